// The code generator's output for a small protocol definition, its
// arguments and its name-collision check.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include <vexolan/gtlv/gtlv_gen.h>

namespace {

// Runs the generator with ARGS and returns what it printed on stdout.
std::string run_gen(const vexo_gtlv_gen_cfg *cfg, std::vector<const char *> args, int *rc)
{
	// The argument list is rebuilt in the shape main() receives: a program name first, then the
	// caller's arguments, then a null pointer. The const_casts are needed because the entry point
	// takes non-const strings.
	std::vector<char *> argv;
	argv.push_back(const_cast<char *>("gen"));
	for (const char *a : args)
		argv.push_back(const_cast<char *>(a));
	// The terminator is stored but not counted, hence the size() - 1 in the call. For { "h" } the
	// vector holds three pointers and argc is 2.
	argv.push_back(nullptr);

	// Text still buffered from before this point must go to the real stdout now, or it would be
	// flushed into the capture file and break the exact comparisons.
	fflush(stdout);
	// A temporary file holds output of any length without a reader running at the same time, which
	// a pipe would need.
	FILE *capture = tmpfile();
	// This duplicate is the only way back to the original stdout once dup2() replaces the
	// descriptor.
	int saved = dup(STDOUT_FILENO);
	dup2(fileno(capture), STDOUT_FILENO);
	*rc = vexo_gtlv_gen_main(cfg, (int)argv.size() - 1, argv.data());
	// The generator's output may still sit in the stdio buffer, so it has to be flushed while the
	// descriptor points at the capture file. Restoring first would send it to the test log
	// instead.
	fflush(stdout);
	dup2(saved, STDOUT_FILENO);
	close(saved);

	std::string out;
	// The duplicated descriptor shares its file offset with the capture stream, so after the run
	// the position is at the end of the output. Without the rewind nothing would be read.
	rewind(capture);
	char buf[4096];
	size_t n;
	while ((n = fread(buf, 1, sizeof(buf), capture)) > 0)
		out.append(buf, n);
	fclose(capture);
	return out;
}

// The IE used in two places, with its own type, tag base and codec name.
const vexo_gtlv_gen_ie ie_cnt = { "uint16_t", "cnt", "u16", nullptr, nullptr };

// The "val" entry sets the optional flag, a maximum of 2, a mandatory count of 0 and an instance.
// In the output these become val_present, val[2] with val_count, and P_INST_X inside the tag. The
// empty entry ends the list.
const vexo_gtlv_gen_ie_ref inner_ies[] = {
	{ "obj", false, 0, 0, nullptr, &vexo_gtlv_gen_ie_auto },
	{ "val", true, 2, 0, "P_INST_X", &vexo_gtlv_gen_ie_auto },
	{},
};
// With no names given, type, tag and table are derived from the member name "inner": struct
// p_ie_inner, P_IEI_INNER and ies_in_inner. The last field is appended to ref_comment_prefix,
// giving the comment "TS 1.2 7.1" above the struct.
const vexo_gtlv_gen_ie ie_inner = { nullptr, nullptr, nullptr, inner_ies, "7.1" };

// Nesting "inner" here tests the output order: its struct and its table must be printed before
// those of "outer", which refer to them.
const vexo_gtlv_gen_ie_ref outer_ies[] = {
	{ "inner", false, 0, 0, nullptr, &ie_inner },
	{ "cnt", false, 0, 0, nullptr, &ie_cnt },
	{},
};
const vexo_gtlv_gen_ie ie_outer = { nullptr, nullptr, nullptr, outer_ies, nullptr };

// "cnt" is optional here but mandatory in outer_ies, although both use ie_cnt. Presence therefore
// belongs to the reference and not to the definition, and only struct p_msg_req gets cnt_present.
const vexo_gtlv_gen_ie_ref req_ies[] = {
	{ "obj", false, 0, 0, nullptr, &vexo_gtlv_gen_ie_auto },
	{ "cnt", true, 0, 0, nullptr, &ie_cnt },
	{ "outer", false, 0, 0, nullptr, &ie_outer },
	{},
};
// A maximum of 2 with 1 mandatory produces an array and a count but no presence flag, in contrast
// to "val" above.
const vexo_gtlv_gen_ie_ref resp_ies[] = {
	{ "obj", false, 0, 0, nullptr, &vexo_gtlv_gen_ie_auto },
	{ "outer", false, 2, 1, nullptr, &ie_outer },
	{},
};
// The message name is used in lower case for struct p_msg_req and the union member, and in upper
// case for the index P_MSGT_REQ.
const vexo_gtlv_gen_message messages[] = {
	{ "req", req_ies },
	{ "resp", resp_ies },
	{},
};

// Returned by value, so a test can alter its own copy without affecting the others. The messages
// pointer refers to an array of static lifetime and stays valid.
vexo_gtlv_gen_cfg base_cfg()
{
	vexo_gtlv_gen_cfg cfg{};
	cfg.protocol_prefix = "p";
	cfg.ref_comment_prefix = "TS 1.2 ";
	cfg.message_type_c_type = nullptr;
	cfg.message_const_prefix = "P_MSGT_";
	cfg.tag_const_prefix = "P_IEI_";
	cfg.member_type_prefix = "struct p_ie_";
	cfg.h_extra = "#include \"p_types.h\"";
	cfg.c_extra = "#include \"p_gen.h\"";
	cfg.messages = messages;
	cfg.with_enc_to_str = true;
	return cfg;
}

// Compared byte for byte, so tabs, blank lines and the final newline all count. The text starts
// directly after the opening parenthesis to avoid a leading newline.
const char *const expected_h = R"(/* THIS FILE IS GENERATED FROM gtlv_gen.c */
#include <stdint.h>
#include <vexolan/gtlv/gtlv_dec_enc.h>

#include "p_types.h"

/* TS 1.2 7.1 */
struct p_ie_inner {
	struct p_ie_obj obj;
	bool val_present;
	struct p_ie_val val[2];
	unsigned int val_count;
};

struct p_ie_outer {
	struct p_ie_inner inner;
	uint16_t cnt;
};

struct p_msg_req {
	struct p_ie_obj obj;
	bool cnt_present;
	uint16_t cnt;
	struct p_ie_outer outer;
};

struct p_msg_resp {
	struct p_ie_obj obj;
	struct p_ie_outer outer[2];
	unsigned int outer_count;
};

union p_ies {
	struct p_msg_req req;
	struct p_msg_resp resp;
};

const struct vexo_gtlv_coding *p_get_msg_coding(int message_type);

int p_ies_decode(union p_ies *dst, struct vexo_gtlv_load *gtlv, bool tlv_ordered,
	int message_type, vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs);

int p_ies_encode(struct vexo_gtlv_put *gtlv, const union p_ies *src,
	int message_type, vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs);

int p_ies_encode_to_str(char *buf, size_t buflen, const union p_ies *src,
	int message_type, const struct value_string *iei_strs);
)";

// The codec functions are declared once, in order of first use: obj, u16, then val, which is
// reached only through outer and inner. Offsets in the nested tables are relative to their own
// struct, while those in the message tables are relative to union p_ies.
const char *const expected_c = R"(/* THIS FILE IS GENERATED FROM gtlv_gen.c */
#include <stddef.h>
#include <errno.h>
#include <vexolan/core/utils.h>
#include <vexolan/gtlv/gtlv.h>
#include <vexolan/gtlv/gtlv_dec_enc.h>
#include <vexolan/gtlv/gtlv_gen.h>

#include "p_gen.h"

extern int p_dec_obj(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv);
extern int p_enc_obj(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from);
extern int p_enc_to_str_obj(char *buf, size_t buflen, const void *encode_from);
extern int p_dec_u16(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv);
extern int p_enc_u16(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from);
extern int p_enc_to_str_u16(char *buf, size_t buflen, const void *encode_from);
extern int p_dec_val(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv);
extern int p_enc_val(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from);
extern int p_enc_to_str_val(char *buf, size_t buflen, const void *encode_from);

static const struct vexo_gtlv_coding ies_in_inner[] = {
	{ { P_IEI_OBJ },
	  .memb_ofs = offsetof(struct p_ie_inner, obj),
	  .dec_func = p_dec_obj,
	  .enc_func = p_enc_obj,
	  .enc_to_str_func = p_enc_to_str_obj,
	},
	{ { P_IEI_VAL, true, P_INST_X },
	  .memb_ofs = offsetof(struct p_ie_inner, val),
	  .dec_func = p_dec_val,
	  .enc_func = p_enc_val,
	  .enc_to_str_func = p_enc_to_str_val,
	  .memb_array_pitch = VEXO_MEMB_ARRAY_PITCH(struct p_ie_inner, val),
	  .has_count = true, .count_max = 2,
	  .count_mandatory = 0,
	  .count_ofs = offsetof(struct p_ie_inner, val_count),
	  .has_presence_flag = true,
	  .presence_flag_ofs = offsetof(struct p_ie_inner, val_present),
	},
	{}
};

static const struct vexo_gtlv_coding ies_in_outer[] = {
	{ { P_IEI_INNER },
	  .memb_ofs = offsetof(struct p_ie_outer, inner),
	  .nested_ies = ies_in_inner,
	},
	{ { P_IEI_CNT },
	  .memb_ofs = offsetof(struct p_ie_outer, cnt),
	  .dec_func = p_dec_u16,
	  .enc_func = p_enc_u16,
	  .enc_to_str_func = p_enc_to_str_u16,
	},
	{}
};

static const struct vexo_gtlv_coding ies_in_msg_req[] = {
	{ { P_IEI_OBJ },
	  .memb_ofs = offsetof(union p_ies, req.obj),
	  .dec_func = p_dec_obj,
	  .enc_func = p_enc_obj,
	  .enc_to_str_func = p_enc_to_str_obj,
	},
	{ { P_IEI_CNT },
	  .memb_ofs = offsetof(union p_ies, req.cnt),
	  .dec_func = p_dec_u16,
	  .enc_func = p_enc_u16,
	  .enc_to_str_func = p_enc_to_str_u16,
	  .has_presence_flag = true,
	  .presence_flag_ofs = offsetof(union p_ies, req.cnt_present),
	},
	{ { P_IEI_OUTER },
	  .memb_ofs = offsetof(union p_ies, req.outer),
	  .nested_ies = ies_in_outer,
	},
	{}
};

static const struct vexo_gtlv_coding ies_in_msg_resp[] = {
	{ { P_IEI_OBJ },
	  .memb_ofs = offsetof(union p_ies, resp.obj),
	  .dec_func = p_dec_obj,
	  .enc_func = p_enc_obj,
	  .enc_to_str_func = p_enc_to_str_obj,
	},
	{ { P_IEI_OUTER },
	  .memb_ofs = offsetof(union p_ies, resp.outer),
	  .nested_ies = ies_in_outer,
	  .memb_array_pitch = VEXO_MEMB_ARRAY_PITCH(union p_ies, resp.outer),
	  .has_count = true, .count_max = 2,
	  .count_mandatory = 1,
	  .count_ofs = offsetof(union p_ies, resp.outer_count),
	},
	{}
};

static const struct vexo_gtlv_coding *msg_defs[] = {	[P_MSGT_REQ] = ies_in_msg_req,
	[P_MSGT_RESP] = ies_in_msg_resp,
};

const struct vexo_gtlv_coding *p_get_msg_coding(int message_type)
{
	if (message_type >= ARRAY_SIZE(msg_defs))
		return NULL;
	return msg_defs[message_type];
}

int p_ies_decode(union p_ies *dst, struct vexo_gtlv_load *gtlv, bool tlv_ordered,
	int message_type,
	vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs)
{
	return vexo_gtlvs_decode(dst, sizeof(*dst), 0, gtlv, tlv_ordered, p_get_msg_coding(message_type),
		err_cb, err_cb_data, iei_strs);
}

int p_ies_encode(struct vexo_gtlv_put *gtlv, const union p_ies *src,
	int message_type, vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs)
{
	return vexo_gtlvs_encode(gtlv, src, sizeof(*src), 0, p_get_msg_coding(message_type),
		err_cb, err_cb_data, iei_strs);
}

int p_ies_encode_to_str(char *buf, size_t buflen, const union p_ies *src,
	int message_type, const struct value_string *iei_strs)
{
	return vexo_gtlvs_encode_to_str_buf(buf, buflen, src, sizeof(*src), 0, p_get_msg_coding(message_type), iei_strs);
}
)";

TEST(TlvGen, PrintsHeader)
{
	const vexo_gtlv_gen_cfg cfg = base_cfg();
	// Starting at -1 ensures that the 0 checked below was really returned by the generator.
	int rc = -1;
	EXPECT_EQ(expected_h, run_gen(&cfg, { "h" }, &rc));
	EXPECT_EQ(0, rc);
}

TEST(TlvGen, PrintsSource)
{
	const vexo_gtlv_gen_cfg cfg = base_cfg();
	int rc = -1;
	EXPECT_EQ(expected_c, run_gen(&cfg, { "c" }, &rc));
	EXPECT_EQ(0, rc);
}

TEST(TlvGen, RepeatedRunsGiveTheSameOutput)
{
	// The list of printed names starts empty on every call.
	const vexo_gtlv_gen_cfg cfg = base_cfg();
	int rc = -1;
	// The output of this first run is dropped; it only leaves behind whatever state a run could
	// leave. Names that survived it would change what the next run prints.
	run_gen(&cfg, { "c" }, &rc);
	EXPECT_EQ(expected_c, run_gen(&cfg, { "c" }, &rc));
	EXPECT_EQ(expected_h, run_gen(&cfg, { "h" }, &rc));
}

size_t count_of(const std::string &s, const std::string &what)
{
	size_t n = 0;
	// The search resumes one character after the last hit, so overlapping matches count too: "aa"
	// occurs twice in "aaa".
	for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + 1))
		n++;
	return n;
}

TEST(TlvGen, MessageTypeAndRenderFunctionsFollowTheConfiguration)
{
	vexo_gtlv_gen_cfg cfg = base_cfg();
	cfg.message_type_c_type = "enum p_msg_type";
	cfg.with_enc_to_str = false;
	cfg.h_extra = nullptr;
	cfg.c_extra = nullptr;
	int rc = -1;

	const std::string h = run_gen(&cfg, { "h" }, &rc);
	// The four places are the coding lookup, decode, encode and the message-level render function,
	// which is declared even with with_enc_to_str off.
	EXPECT_EQ(4u, count_of(h, "enum p_msg_type message_type"));
	EXPECT_EQ(0u, count_of(h, "int message_type"));
	EXPECT_EQ(0u, count_of(h, "p_types.h"));
	// Position 0 means the header begins with this text. It also fixes that a null h_extra leaves
	// just one blank line before the first struct.
	EXPECT_EQ(0u, h.find("/* THIS FILE IS GENERATED FROM gtlv_gen.c */\n"
			     "#include <stdint.h>\n"
			     "#include <vexolan/gtlv/gtlv_dec_enc.h>\n"
			     "\n/* TS 1.2 7.1 */\nstruct p_ie_inner {\n"));

	const std::string c = run_gen(&cfg, { "c" }, &rc);
	EXPECT_EQ(4u, count_of(c, "enum p_msg_type message_type"));
	// The trailing underscore matters: it matches p_enc_to_str_obj and .enc_to_str_func, but not
	// p_ies_encode_to_str.
	EXPECT_EQ(0u, count_of(c, "enc_to_str_"));
	// The message-level render function is there regardless.
	EXPECT_EQ(1u, count_of(c, "\nint p_ies_encode_to_str(char *buf"));
	EXPECT_EQ(1u, count_of(c, "#include <vexolan/gtlv/gtlv_gen.h>\n\nextern int p_dec_obj("));
}

TEST(TlvGen, WrongArgumentsPrintNothing)
{
	const vexo_gtlv_gen_cfg cfg = base_cfg();
	// The cases cover a missing argument, an empty one, wrong case and longer words that merely
	// begin with a valid letter, so only an exact "h" or "c" may be accepted.
	for (const auto &args : std::vector<std::vector<const char *>>{ {}, { "hh" }, { "x" }, { "" }, { "H" }, { "cc" } }) {
		int rc = -1;
		EXPECT_EQ("", run_gen(&cfg, args, &rc));
		EXPECT_EQ(1, rc);
	}
	// Further arguments after a good one do not matter.
	int rc = -1;
	EXPECT_EQ(expected_h, run_gen(&cfg, { "h", "extra" }, &rc));
	EXPECT_EQ(0, rc);
}

// Two grouped IEs of different definitions that share the tag base "grp".
const vexo_gtlv_gen_ie_ref grp_a_ies[] = { { "x", false, 0, 0, nullptr, &vexo_gtlv_gen_ie_auto }, {} };
const vexo_gtlv_gen_ie_ref grp_b_ies[] = { { "y", false, 0, 0, nullptr, &vexo_gtlv_gen_ie_auto }, {} };
const vexo_gtlv_gen_ie grp_a = { nullptr, "grp", nullptr, grp_a_ies, nullptr };
const vexo_gtlv_gen_ie grp_b = { nullptr, "grp", nullptr, grp_b_ies, nullptr };
// Both members resolve to the table name ies_in_grp and struct p_ie_grp, though their contents
// differ.
const vexo_gtlv_gen_ie_ref clash_ies[] = {
	{ "first", false, 0, 0, nullptr, &grp_a },
	{ "second", false, 0, 0, nullptr, &grp_b },
	{},
};
const vexo_gtlv_gen_message clash_messages[] = { { "m", clash_ies }, {} };

TEST(TlvGenDeathTest, SameNameForDifferentDefinitionsEndsTheProcess)
{
	vexo_gtlv_gen_cfg cfg = base_cfg();
	cfg.messages = clash_messages;
	// The arguments are built by hand because run_gen() could not restore stdout or return
	// anything once the process exits.
	char *argv[] = { const_cast<char *>("gen"), const_cast<char *>("c"), nullptr };
	auto run = [&] {
		// What was printed before the error is of no interest here.
		if (!freopen("/dev/null", "w", stdout))
			abort();
		vexo_gtlv_gen_main(&cfg, 2, argv);
	};
	// The statement runs in a child process, so neither the exit nor the redirected stdout reaches
	// the other tests. The pattern is matched against stderr and anchored at both ends, so no
	// further message may appear there.
	EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
		    "^ERROR: p: multiple definitions use the same name: 'grp'\n$");
}

TEST(TlvGen, SameDefinitionUnderTwoMembersIsPrintedOnce)
{
	// Both entries point to the same grp_a object, so the repeated name "grp" is no collision
	// here. The table is printed once and referenced by both members.
	const vexo_gtlv_gen_ie_ref twice_ies[] = {
		{ "first", false, 0, 0, nullptr, &grp_a },
		{ "second", false, 0, 0, nullptr, &grp_a },
		{},
	};
	const vexo_gtlv_gen_message twice[] = { { "m", twice_ies }, {} };
	vexo_gtlv_gen_cfg cfg = base_cfg();
	cfg.messages = twice;
	int rc = -1;
	const std::string c = run_gen(&cfg, { "c" }, &rc);
	EXPECT_EQ(0, rc);
	EXPECT_EQ(1u, count_of(c, "static const struct vexo_gtlv_coding ies_in_grp[]"));
	EXPECT_EQ(2u, count_of(c, ".nested_ies = ies_in_grp,"));
	const std::string h = run_gen(&cfg, { "h" }, &rc);
	EXPECT_EQ(1u, count_of(h, "struct p_ie_grp {"));
}

} // namespace
