/* Code generator: prints the C structures, coding tables and message-level
 * functions of a protocol definition. */
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <talloc.h>

#include <vexolan/core/panic.h>
#include <vexolan/core/utils.h>
#include <vexolan/gtlv/gtlv_gen.h>

/* The name printed in the first line of every generated file. */
#define SRC_NAME "gtlv_gen.c"

/* Derived member types are cut at this many characters. */
#define MEMBER_TYPE_MAX 254
/* Remembered names are cut at this many characters. */
#define SEEN_NAME_MAX 255

/* Prints C text to stdout in two modes: structure declarations and prototypes, or coding tables
   and function bodies. The entry point sets the file-level configuration and a talloc context for
   derived names, then runs one writer, which walks the message lists and recurses into grouped
   IEs. Names already printed are remembered per pass, so shared definitions come out once. Both
   modes derive names through the same helpers, which keeps the header and the tables in agreement.
   The all-zero definition below leaves every name unset, so an IE using it takes its names from
   its member name. */
const struct vexo_gtlv_gen_ie vexo_gtlv_gen_ie_auto = { 0 };

/* The configuration of the running call. */
static const struct vexo_gtlv_gen_cfg *g_cfg;

/* Names printed in the current pass, each with the definition it was
 * printed for; newest first. */
struct seen_entry {
	struct seen_entry *next;
	char name[SEEN_NAME_MAX + 1];
	/* NULL when the printing function lets unrelated definitions share the name. */
	const struct vexo_gtlv_gen_ie *from_def;
};
static struct seen_entry *g_seen;

/* Temporary names of the running call. */
static void *g_names_ctx;

static void seen_clear(void)
{
	/* The entries are top-level talloc chunks, not children of g_names_ctx, so freeing that
	   context would not release them. The head moves on before the free because e->next is
	   unreadable afterwards. */
	while (g_seen) {
		struct seen_entry *e = g_seen;

		g_seen = e->next;
		talloc_free(e);
	}
}

/* Returns true when NAME was printed already for DEF in this pass, and
 * remembers it otherwise. The same name for another definition would make
 * the output ambiguous: that ends the process. */
static bool gen_check_seen_name(const char *name, const struct vexo_gtlv_gen_ie *def)
{
	struct seen_entry *e;
	char cut[SEEN_NAME_MAX + 1];

	/* The stored names are cut too, so the search has to use an equally cut copy; an uncut
	   300-character name would never match its own entry. */
	vexo_strlcpy(cut, name, sizeof(cut));
	for (e = g_seen; e; e = e->next) {
		if (strcmp(e->name, cut))
			continue;
		/* Callers that pass NULL find NULL here on a repeat and get true, so only a pass that
		   supplies real definitions can reach the error below. */
		if (e->from_def == def)
			return true;
		/* Pushes out the text generated so far, so that it precedes the error when both streams go
		   to the same place. */
		fflush(stdout);
		fprintf(stderr, "ERROR: %s: multiple definitions use the same name: '%s'\n", g_cfg->protocol_prefix,
			name);
		seen_clear();
		talloc_free(g_names_ctx);
		exit(1);
	}

	e = talloc_zero(NULL, struct seen_entry);
	VEXO_ASSERT(e);
	talloc_set_name_const(e, "struct seen_entry");
	vexo_strlcpy(e->name, name, sizeof(e->name));
	e->from_def = def;
	e->next = g_seen;
	g_seen = e;
	return false;
}

/* --- Derived names --- */

static const char *tag_base(const struct vexo_gtlv_gen_ie_ref *ref)
{
	return ref->ie->tag_base ? ref->ie->tag_base : ref->member;
}

/* Falls back in two steps: the explicit codec name, then the tag base, which is itself the member
   name when unset. Several IEs can therefore share one set of functions by naming the same codec. */
static const char *codec_name(const struct vexo_gtlv_gen_ie_ref *ref)
{
	return ref->ie->codec_name ? ref->ie->codec_name : tag_base(ref);
}

/* An explicit type is used as it stands, without prefix or cut. A derived one is allocated in
   g_names_ctx, so callers don't free it and must not keep it beyond the run. */
static const char *member_type(const struct vexo_gtlv_gen_ie_ref *ref)
{
	char *type;

	if (ref->ie->member_type)
		return ref->ie->member_type;
	type = talloc_asprintf(g_names_ctx, "%s%s", g_cfg->member_type_prefix, tag_base(ref));
	VEXO_ASSERT(type);
	if (strlen(type) > MEMBER_TYPE_MAX)
		type[MEMBER_TYPE_MAX] = '\0';
	return type;
}

/* Works on a copy because the names belong to the caller's constant configuration. */
static const char *upper(const char *str)
{
	char *copy = talloc_strdup(g_names_ctx, str);

	VEXO_ASSERT(copy);
	return vexo_str_toupper(copy);
}

static const char *message_type_c_type(void)
{
	return g_cfg->message_type_c_type ? g_cfg->message_type_c_type : "int";
}

/* --- Header --- */

static void gen_print_struct_members(const struct vexo_gtlv_gen_ie_ref *ies)
{
	for (const struct vexo_gtlv_gen_ie_ref *ref = ies; ref->ie; ref++) {
		if (ref->optional)
			printf("\tbool %s_present;\n", ref->member);
		printf("\t%s %s", member_type(ref), ref->member);
		/* A repeated IE becomes an array plus its counter; the counter's semicolon comes from the
		   shared printf below. With member foo and count_max 8 the lines end in "foo[8];" and
		   "foo_count;". A count_max of 0 means a single member. */
		if (ref->count_max) {
			printf("[%u];\n", ref->count_max);
			printf("\tunsigned int %s_count", ref->member);
		}
		printf(";\n");
	}
}

/* Structures of grouped IEs, innermost first, each printed once. */
static void gen_print_nested_structs(const struct vexo_gtlv_gen_ie_ref *ies)
{
	for (const struct vexo_gtlv_gen_ie_ref *ref = ies; ref->ie; ref++) {
		const char *type;

		if (!ref->ie->nested_ies)
			continue;
		/* Recursing before printing puts inner structures first, as C needs a complete type for a
		   member held by value. The recursion also runs ahead of the duplicate check, so the
		   nesting of definitions has to be finite. */
		gen_print_nested_structs(ref->ie->nested_ies);

		type = member_type(ref);
		if (gen_check_seen_name(type, NULL))
			continue;
		printf("\n");
		if (ref->ie->ref_comment)
			printf("/* %s%s */\n", g_cfg->ref_comment_prefix ? g_cfg->ref_comment_prefix : "",
			       ref->ie->ref_comment);
		/* The type text is printed unchanged in front of the brace, so for a grouped IE it must
		   already contain the "struct" keyword, from the prefix or the explicit type. */
		printf("%s {\n", type);
		gen_print_struct_members(ref->ie->nested_ies);
		printf("};\n");
	}
}

static void write_h(void)
{
	const char *p = g_cfg->protocol_prefix;
	const char *mt = message_type_c_type();

	printf("/* THIS FILE IS GENERATED FROM %s */\n", SRC_NAME);
	printf("#include <stdint.h>\n");
	printf("#include <vexolan/gtlv/gtlv_dec_enc.h>\n");
	if (g_cfg->h_extra)
		printf("\n%s\n", g_cfg->h_extra);

	seen_clear();
	for (const struct vexo_gtlv_gen_message *m = g_cfg->messages; m->name; m++)
		gen_print_nested_structs(m->ies);

	for (const struct vexo_gtlv_gen_message *m = g_cfg->messages; m->name; m++) {
		printf("\nstruct %s_msg_%s {\n", p, m->name);
		gen_print_struct_members(m->ies);
		printf("};\n");
	}

	/* The message name serves as the union member name as well; write_c() relies on this when it
	   builds offsets such as "name.member". */
	printf("\nunion %s_ies {\n", p);
	for (const struct vexo_gtlv_gen_message *m = g_cfg->messages; m->name; m++)
		printf("\tstruct %s_msg_%s %s;\n", p, m->name, m->name);
	printf("};\n");

	printf("\nconst struct vexo_gtlv_coding *%s_get_msg_coding(%s message_type);\n", p, mt);
	/* These prototypes are separate strings from the definitions in write_c(); a changed parameter
	   has to be changed in both places. */
	printf("\nint %s_ies_decode(union %s_ies *dst, struct vexo_gtlv_load *gtlv, bool tlv_ordered,\n"
	       "\t%s message_type, vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs);\n",
	       p, p, mt);
	printf("\nint %s_ies_encode(struct vexo_gtlv_put *gtlv, const union %s_ies *src,\n"
	       "\t%s message_type, vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs);\n",
	       p, p, mt);
	printf("\nint %s_ies_encode_to_str(char *buf, size_t buflen, const union %s_ies *src,\n"
	       "\t%s message_type, const struct value_string *iei_strs);\n",
	       p, p, mt);
}

/* --- Source --- */

/* Prototypes of the protocol's per-IE functions, each printed once. */
static void gen_print_ie_func_decls(const struct vexo_gtlv_gen_ie_ref *ies)
{
	const char *p = g_cfg->protocol_prefix;

	for (const struct vexo_gtlv_gen_ie_ref *ref = ies; ref->ie; ref++) {
		const char *name;

		/* A grouped IE is coded by its table and gets no functions of its own, but the IEs inside
		   it still need theirs. */
		if (ref->ie->nested_ies) {
			gen_print_ie_func_decls(ref->ie->nested_ies);
			continue;
		}
		name = codec_name(ref);
		if (gen_check_seen_name(name, NULL))
			continue;
		printf("extern int %s_dec_%s(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv);\n",
		       p, name);
		printf("extern int %s_enc_%s(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from);\n",
		       p, name);
		if (g_cfg->with_enc_to_str)
			printf("extern int %s_enc_to_str_%s(char *buf, size_t buflen, const void *encode_from);\n", p,
			       name);
	}
}

/* Prints one table entry per IE. The offsets are written as offsetof() expressions, leaving the
   numbers to the compiler of the generated code. For a message, struct_type is the union and
   memb_prefix is "name."; for a group, struct_type is its own structure and the prefix is empty,
   so offsets count from the start of that structure. */
static void gen_print_ie_codings(const struct vexo_gtlv_gen_ie_ref *ies, const char *struct_type,
				 const char *memb_prefix)
{
	const char *p = g_cfg->protocol_prefix;
	const char *tab = "\t";

	for (const struct vexo_gtlv_gen_ie_ref *ref = ies; ref->ie; ref++) {
		const char *name = codec_name(ref);

		printf("%s{ { %s%s", tab, g_cfg->tag_const_prefix, upper(tag_base(ref)));
		/* The instance is printed as source text, so it may be a constant's name. Without it the
		   remaining tag fields are zero-initialized, which makes a plain tag. */
		if (ref->instance)
			printf(", true, %s", ref->instance);
		printf(" },\n");
		printf("%s  .memb_ofs = offsetof(%s, %s%s),\n", tab, struct_type, memb_prefix, ref->member);
		if (ref->ie->nested_ies) {
			/* Must name the array exactly as gen_print_nested_ie_tables() does, hence tag_base()
			   in both. */
			printf("%s  .nested_ies = ies_in_%s,\n", tab, tag_base(ref));
		} else {
			printf("%s  .dec_func = %s_dec_%s,\n", tab, p, name);
			printf("%s  .enc_func = %s_enc_%s,\n", tab, p, name);
			/* When text rendering is off, the initializer omits this field and it stays NULL. */
			if (g_cfg->with_enc_to_str)
				printf("%s  .enc_to_str_func = %s_enc_to_str_%s,\n", tab, p, name);
		}
		if (ref->count_max) {
			printf("%s  .memb_array_pitch = VEXO_MEMB_ARRAY_PITCH(%s, %s%s),\n", tab, struct_type,
			       memb_prefix, ref->member);
			printf("%s  .has_count = true, .count_max = %u,\n", tab, ref->count_max);
			printf("%s  .count_mandatory = %u,\n", tab, ref->count_mandatory);
			printf("%s  .count_ofs = offsetof(%s, %s%s_count),\n", tab, struct_type, memb_prefix,
			       ref->member);
		}
		if (ref->optional) {
			printf("%s  .has_presence_flag = true,\n", tab);
			printf("%s  .presence_flag_ofs = offsetof(%s, %s%s_present),\n", tab, struct_type,
			       memb_prefix, ref->member);
		}
		printf("%s},\n", tab);
	}
}

/* Coding tables of grouped IEs, innermost first, each printed once. */
static void gen_print_nested_ie_tables(const struct vexo_gtlv_gen_ie_ref *ies)
{
	for (const struct vexo_gtlv_gen_ie_ref *ref = ies; ref->ie; ref++) {
		if (!ref->ie->nested_ies)
			continue;
		/* Inner tables go first because the outer initializer refers to them by name, and C
		   requires the declaration before that use. */
		gen_print_nested_ie_tables(ref->ie->nested_ies);

		/* The table name carries only the tag base, so the definition is passed along: reusing one
		   definition is skipped quietly, while two definitions with the same base end the run. */
		if (gen_check_seen_name(tag_base(ref), ref->ie))
			continue;
		printf("\nstatic const struct vexo_gtlv_coding ies_in_%s[] = {\n", tag_base(ref));
		gen_print_ie_codings(ref->ie->nested_ies, member_type(ref), "");
		/* The empty entry has NULL functions and no nested table, which marks the end of the list. */
		printf("\t{}\n");
		printf("};\n");
	}
}

static void write_c(void)
{
	const char *p = g_cfg->protocol_prefix;
	const char *mt = message_type_c_type();
	char *union_type;

	printf("/* THIS FILE IS GENERATED FROM %s */\n", SRC_NAME);
	printf("#include <stddef.h>\n");
	printf("#include <errno.h>\n");
	printf("#include <vexolan/core/utils.h>\n");
	printf("#include <vexolan/gtlv/gtlv.h>\n");
	printf("#include <vexolan/gtlv/gtlv_dec_enc.h>\n");
	printf("#include <vexolan/gtlv/gtlv_gen.h>\n");
	/* The fixed includes above don't declare the protocol's union or tag constants, so c_extra is
	   the place to bring them in, ahead of the tables that use them. */
	if (g_cfg->c_extra)
		printf("\n%s\n", g_cfg->c_extra);
	printf("\n");

	seen_clear();
	for (const struct vexo_gtlv_gen_message *m = g_cfg->messages; m->name; m++)
		gen_print_ie_func_decls(m->ies);

	/* Codec names and table names are separate sets. Without this reset, a codec "foo" remembered
	   with NULL would clash with a group whose tag base is "foo" and end the process. */
	seen_clear();
	for (const struct vexo_gtlv_gen_message *m = g_cfg->messages; m->name; m++)
		gen_print_nested_ie_tables(m->ies);

	union_type = talloc_asprintf(g_names_ctx, "union %s_ies", p);
	VEXO_ASSERT(union_type);
	for (const struct vexo_gtlv_gen_message *m = g_cfg->messages; m->name; m++) {
		char *memb_prefix = talloc_asprintf(g_names_ctx, "%s.", m->name);

		VEXO_ASSERT(memb_prefix);
		printf("\nstatic const struct vexo_gtlv_coding ies_in_msg_%s[] = {\n", m->name);
		gen_print_ie_codings(m->ies, union_type, memb_prefix);
		printf("\t{}\n};\n");
	}

	/* Designated initializers place each table at its message type's value. With types 1 and 4 the
	   array has five entries, and 0, 2 and 3 are NULL, so a lookup of a gap gives NULL just like
	   one past the end. */
	printf("\nstatic const struct vexo_gtlv_coding *msg_defs[] = {");
	for (const struct vexo_gtlv_gen_message *m = g_cfg->messages; m->name; m++)
		printf("\t[%s%s] = ies_in_msg_%s,\n", g_cfg->message_const_prefix, upper(m->name), m->name);
	printf("};\n");

	/* With the default int type, a negative message type is converted to a large unsigned value in
	   the comparison with ARRAY_SIZE, and so yields NULL too. */
	printf("\nconst struct vexo_gtlv_coding *%s_get_msg_coding(%s message_type)\n"
	       "{\n"
	       "\tif (message_type >= ARRAY_SIZE(msg_defs))\n"
	       "\t\treturn NULL;\n"
	       "\treturn msg_defs[message_type];\n"
	       "}\n",
	       p, mt);
	printf("\nint %s_ies_decode(union %s_ies *dst, struct vexo_gtlv_load *gtlv, bool tlv_ordered,\n"
	       "\t%s message_type,\n"
	       "\tvexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs)\n"
	       "{\n"
	       "\treturn vexo_gtlvs_decode(dst, sizeof(*dst), 0, gtlv, tlv_ordered, %s_get_msg_coding(message_type),\n"
	       "\t\terr_cb, err_cb_data, iei_strs);\n"
	       "}\n",
	       p, p, mt, p);
	printf("\nint %s_ies_encode(struct vexo_gtlv_put *gtlv, const union %s_ies *src,\n"
	       "\t%s message_type, vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs)\n"
	       "{\n"
	       "\treturn vexo_gtlvs_encode(gtlv, src, sizeof(*src), 0, %s_get_msg_coding(message_type),\n"
	       "\t\terr_cb, err_cb_data, iei_strs);\n"
	       "}\n",
	       p, p, mt, p);
	printf("\nint %s_ies_encode_to_str(char *buf, size_t buflen, const union %s_ies *src,\n"
	       "\t%s message_type, const struct value_string *iei_strs)\n"
	       "{\n"
	       "\treturn vexo_gtlvs_encode_to_str_buf(buf, buflen, src, sizeof(*src), 0, %s_get_msg_coding(message_type), iei_strs);\n"
	       "}\n",
	       p, p, mt, p);
}

/* Expects "h" or "c" as the first argument and ignores further ones; a missing or different
   argument returns 1 before anything is printed. The running state is file-level, so calls must
   not overlap. */
int vexo_gtlv_gen_main(const struct vexo_gtlv_gen_cfg *cfg, int argc, char *const argv[])
{
	bool header;

	if (argc < 2 || !argv[1])
		return 1;
	if (!strcmp(argv[1], "h"))
		header = true;
	else if (!strcmp(argv[1], "c"))
		header = false;
	else
		return 1;

	g_cfg = cfg;
	/* Collects all derived names, so the helpers can allocate freely and one talloc_free() at the
	   end releases them together. */
	g_names_ctx = talloc_named_const(NULL, 0, "vexo_gtlv_gen_main");
	VEXO_ASSERT(g_names_ctx);
	if (header)
		write_h();
	else
		write_c();
	seen_clear();
	talloc_free(g_names_ctx);
	g_names_ctx = NULL;
	g_cfg = NULL;
	return 0;
}
