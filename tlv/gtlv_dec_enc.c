/* Decoding, encoding and text rendering of whole IE lists, driven by
 * coding tables that place each IE in a caller-defined structure. */
#include <errno.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <talloc.h>

#include <vexolan/core/msgb.h>
#include <vexolan/core/panic.h>
#include <vexolan/core/utils.h>
#include <vexolan/gtlv/gtlv.h>
#include <vexolan/gtlv/gtlv_dec_enc.h>

/* The source name handed to the error callback. */
#define SRC_NAME "gtlv_dec_enc.c"

/* Entries that have room for decoded marks in unordered decoding. */
#define MAX_UNORDERED_ENTRIES 4096

/* At most this many value octets are dumped in a report. */
#define REPORT_HEXDUMP_MAX 16

/* What a decoding or encoding call shares with its nested lists. */
struct codec_ctx {
	uint8_t *decoded;   /* the top-level structure */
	size_t size;        /* its size */
	vexo_gtlv_err_cb err_cb;
	void *err_cb_data;
	const struct value_string *iei_strs;
};

/* Reports an error about the IE TI through the callback, if there is one.
 * FMT is the text between "tag ...: " and " (errno: text)". */
#define REPORT(C, TI, RC, FMT, ...) \
	do { \
		const struct vexo_gtlv_tag_inst *_ti = (TI); \
		if (!(C)->err_cb) \
			break; \
		if (_ti->instance_present) \
			(C)->err_cb((C)->err_cb_data, (C)->decoded, SRC_NAME, __LINE__, \
				    "tag 0x%x = %s instance %u: " FMT " (%d: %s)\n", _ti->tag, \
				    get_value_string((C)->iei_strs, _ti->tag), _ti->instance, ##__VA_ARGS__, (RC), \
				    strerror(-(RC))); \
		else \
			(C)->err_cb((C)->err_cb_data, (C)->decoded, SRC_NAME, __LINE__, \
				    "tag 0x%x = %s: " FMT " (%d: %s)\n", _ti->tag, \
				    get_value_string((C)->iei_strs, _ti->tag), ##__VA_ARGS__, (RC), strerror(-(RC))); \
	} while (0)

static bool is_end_marker(const struct vexo_gtlv_coding *e)
{
	return !e->dec_func && !e->enc_func && !e->nested_ies;
}

/* --- Addresses inside the caller's structure --- */

/* Offset from the structure start of a field that lies MEMB_OFS octets
 * into the object at OBJ_OFS and takes FIELD_SIZE octets. Offsets are
 * checked before any pointer is formed: a field outside the structure is a
 * fault of the coding table. */
static size_t field_ofs(const struct codec_ctx *c, size_t obj_ofs, size_t memb_ofs, size_t field_size)
{
	size_t p = obj_ofs;
	size_t end = c->size;
	size_t memb = p + memb_ofs;

	VEXO_ASSERT(memb >= p);
	VEXO_ASSERT(memb < end);
	VEXO_ASSERT(field_size <= end - memb);
	return memb;
}

static void check_object(const struct codec_ctx *c, size_t obj_ofs)
{
	field_ofs(c, obj_ofs, 0, 0);
}

/* Offset of element INDEX of the entry's member; its size is known only to
 * the IE's own functions, so only its start is checked. */
static size_t member_ofs(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_coding *e,
			 unsigned int index)
{
	return field_ofs(c, obj_ofs, (size_t)e->memb_ofs + (size_t)index * e->memb_array_pitch, 1);
}

static bool get_presence(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_coding *e)
{
	/* Read as an octet: a caller's stray value is "present", not undefined. */
	return c->decoded[field_ofs(c, obj_ofs, e->presence_flag_ofs, sizeof(bool))] != 0;
}

static void set_presence(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_coding *e, bool present)
{
	bool *flag = (bool *)(c->decoded + field_ofs(c, obj_ofs, e->presence_flag_ofs, sizeof(bool)));

	*flag = present;
}

static unsigned int get_count(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_coding *e)
{
	unsigned int count;

	memcpy(&count, c->decoded + field_ofs(c, obj_ofs, e->count_ofs, sizeof(count)), sizeof(count));
	return count;
}

static void set_count(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_coding *e,
		      unsigned int count)
{
	memcpy(c->decoded + field_ofs(c, obj_ofs, e->count_ofs, sizeof(count)), &count, sizeof(count));
}

/* --- Decoding --- */

static int decode_list(const struct codec_ctx *c, size_t obj_ofs, struct vexo_gtlv_load *gtlv, bool ordered,
		       const struct vexo_gtlv_coding *ies);

static bool nested_is_ordered(const struct vexo_gtlv_coding *e, bool enclosing_ordered)
{
	switch (e->nested_ordering) {
	case VEXO_GTLV_NESTED_SAME_ORDERING:
		return enclosing_ordered;
	case VEXO_GTLV_NESTED_ORDERED:
		return true;
	case VEXO_GTLV_NESTED_UNORDERED:
		return false;
	}
	VEXO_ASSERT(e->nested_ordering <= VEXO_GTLV_NESTED_UNORDERED);
	return enclosing_ordered;
}

/* Decodes the IE at gtlv into place INDEX of entry E, then marks it present
 * and counts it. */
static int decode_ie(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_load *gtlv, bool ordered,
		     const struct vexo_gtlv_coding *e, unsigned int index)
{
	size_t memb = member_ofs(c, obj_ofs, e, index);
	int rc;

	if (e->nested_ies) {
		struct vexo_gtlv_load inner = {
			.cfg = e->nested_cfg ? e->nested_cfg : gtlv->cfg,
			.src = { .data = gtlv->val, .len = gtlv->len },
		};

		rc = decode_list(c, memb, &inner, nested_is_ordered(e, ordered), e->nested_ies);
		if (rc) {
			REPORT(c, &gtlv->tag_inst, rc, "Error while decoding TLV structure nested inside this IE");
			return rc;
		}
	} else if (!e->dec_func) {
		rc = -EIO;
		REPORT(c, &gtlv->tag_inst, rc, "IE definition lacks a dec_func()");
		return rc;
	} else {
		rc = e->dec_func(c->decoded, c->decoded + memb, gtlv);
		if (rc < 0) {
			if (ordered) {
				REPORT(c, &e->tag_inst, rc, "Error while decoding this IE");
			} else {
				size_t dump_len = gtlv->len < REPORT_HEXDUMP_MAX ? gtlv->len : REPORT_HEXDUMP_MAX;

				REPORT(c, &gtlv->tag_inst, rc, "Error while decoding this IE. L=%zu V=[ %s%s]", gtlv->len,
				       vexo_hexdump(gtlv->val, dump_len), gtlv->len > REPORT_HEXDUMP_MAX ? "..." : "");
			}
			return rc;
		}
	}

	if (e->has_presence_flag)
		set_presence(c, obj_ofs, e, true);
	if (e->has_count)
		set_count(c, obj_ofs, e, get_count(c, obj_ofs, e) + 1);
	return 0;
}

/* An entry whose IE did not come in ordered decoding. */
static int ordered_absent(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_coding *e)
{
	int rc;

	if (e->has_presence_flag) {
		set_presence(c, obj_ofs, e, false);
		return 0;
	}
	if (e->has_count && get_count(c, obj_ofs, e) >= e->count_mandatory)
		return 0;
	rc = -ENOENT;
	REPORT(c, &e->tag_inst, rc, "Missing mandatory IE");
	return rc;
}

/* A mandatory repeated IE needs all its mandatory instances, not just one. */
static int check_mandatory_count(const struct codec_ctx *c, size_t obj_ofs, const struct vexo_gtlv_coding *e)
{
	unsigned int count;
	int rc;

	if (!e->has_count || e->has_presence_flag)
		return 0;
	count = get_count(c, obj_ofs, e);
	if (count >= e->count_mandatory)
		return 0;
	rc = -EINVAL;
	REPORT(c, &e->tag_inst, rc, "%u instances of this IE are mandatory, got %u", e->count_mandatory, count);
	return rc;
}

/* The first entry after E with the same tag and instance that still has a
 * place, or NULL. */
static const struct vexo_gtlv_coding *ordered_next_place(const struct codec_ctx *c, size_t obj_ofs,
							 const struct vexo_gtlv_coding *e)
{
	for (const struct vexo_gtlv_coding *n = e + 1; !is_end_marker(n); n++) {
		if (vexo_gtlv_tag_inst_cmp(&n->tag_inst, &e->tag_inst))
			continue;
		if (!n->has_count || get_count(c, obj_ofs, n) < n->count_max)
			return n;
	}
	return NULL;
}

/* Ordered: the table is walked in order and each entry searches the TLVs
 * forward from the current position. */
static int decode_ordered(const struct codec_ctx *c, size_t obj_ofs, struct vexo_gtlv_load *gtlv,
			  const struct vexo_gtlv_coding *ies)
{
	for (const struct vexo_gtlv_coding *e = ies; !is_end_marker(e); e++) {
		int rc = vexo_gtlv_load_next_by_tag_inst(gtlv, &e->tag_inst);

		if (rc == -ENOENT) {
			rc = ordered_absent(c, obj_ofs, e);
			if (rc)
				return rc;
			continue;
		}
		if (rc) {
			REPORT(c, &e->tag_inst, rc, "Error in TLV structure");
			return rc;
		}

		for (;;) {
			struct vexo_gtlv_tag_inst next_ti;

			/* A full repeated IE passes further instances on to a later
			 * entry for the same tag. The entries in between are not
			 * searched any more, so they count as absent. */
			while (e->has_count && get_count(c, obj_ofs, e) >= e->count_max) {
				const struct vexo_gtlv_coding *next = ordered_next_place(c, obj_ofs, e);

				if (!next) {
					rc = -EOPNOTSUPP;
					REPORT(c, &e->tag_inst, rc,
					       "Only %u instances of this IE are supported per message", e->count_max);
					return rc;
				}
				rc = check_mandatory_count(c, obj_ofs, e);
				for (const struct vexo_gtlv_coding *skipped = e + 1; !rc && skipped < next; skipped++)
					rc = ordered_absent(c, obj_ofs, skipped);
				if (rc)
					return rc;
				e = next;
			}

			rc = decode_ie(c, obj_ofs, gtlv, true, e, e->has_count ? get_count(c, obj_ofs, e) : 0);
			if (rc)
				return rc;
			if (!e->has_count)
				break;

			/* Further instances are taken while they follow one another. */
			if (vexo_gtlv_load_peek_tag(gtlv, &next_ti) || vexo_gtlv_tag_inst_cmp(&next_ti, &e->tag_inst))
				break;
			rc = vexo_gtlv_load_next(gtlv);
			if (rc) {
				REPORT(c, &e->tag_inst, rc, "Error in TLV structure");
				return rc;
			}
		}

		rc = check_mandatory_count(c, obj_ofs, e);
		if (rc)
			return rc;
	}
	return 0;
}

static int too_many_entries(const struct codec_ctx *c, const struct vexo_gtlv_tag_inst *ti)
{
	int rc = -EOPNOTSUPP;

	REPORT(c, ti, rc, "Too many IE definitions for decoding an unordered TLV structure");
	return rc;
}

/* Unordered: each TLV read goes to the first entry for its tag and
 * instance that has room for it. */
static int decode_unordered(const struct codec_ctx *c, size_t obj_ofs, struct vexo_gtlv_load *gtlv,
			    const struct vexo_gtlv_coding *ies)
{
	/* Which single mandatory entries got their IE. */
	bool decoded_mark[MAX_UNORDERED_ENTRIES];
	const struct vexo_gtlv_coding *e;
	size_t i;
	int rc;

	memset(decoded_mark, 0, sizeof(decoded_mark));

	for (;;) {
		const struct vexo_gtlv_coding *take = NULL;
		unsigned int places = 0;

		rc = vexo_gtlv_load_next(gtlv);
		if (rc) {
			REPORT(c, &gtlv->tag_inst, rc, "Decoding IEs failed on or after this tag");
			return rc;
		}
		if (!gtlv->val)
			break;

		for (e = ies, i = 0; !is_end_marker(e); e++, i++) {
			if (vexo_gtlv_tag_inst_cmp(&e->tag_inst, &gtlv->tag_inst))
				continue;
			places += e->has_count ? e->count_max : 1;
			if (e->has_count) {
				/* Optional or not, a repeated IE takes instances up to
				 * its number of places. */
				if (get_count(c, obj_ofs, e) < e->count_max)
					take = e;
			} else if (e->has_presence_flag) {
				if (!get_presence(c, obj_ofs, e))
					take = e;
			} else {
				if (i >= MAX_UNORDERED_ENTRIES)
					return too_many_entries(c, &gtlv->tag_inst);
				if (!decoded_mark[i])
					take = e;
			}
			if (take)
				break;
		}

		if (!take) {
			/* A tag that no entry knows is passed over. */
			if (!places)
				continue;
			rc = -EOPNOTSUPP;
			REPORT(c, &gtlv->tag_inst, rc, "Only %u instances of this IE are supported per message", places);
			return rc;
		}

		rc = decode_ie(c, obj_ofs, gtlv, false, take, take->has_count ? get_count(c, obj_ofs, take) : 0);
		if (rc)
			return rc;
		if (i >= MAX_UNORDERED_ENTRIES)
			return too_many_entries(c, &gtlv->tag_inst);
		decoded_mark[i] = true;
	}

	for (e = ies, i = 0; !is_end_marker(e); e++, i++) {
		if (e->has_presence_flag)
			continue;
		if (e->has_count) {
			unsigned int count = get_count(c, obj_ofs, e);

			if (count < e->count_mandatory) {
				rc = -EINVAL;
				REPORT(c, &e->tag_inst, rc, "%u instances of this IE are mandatory, got %u",
				       e->count_mandatory, count);
				return rc;
			}
			continue;
		}
		if (i >= MAX_UNORDERED_ENTRIES)
			return too_many_entries(c, &e->tag_inst);
		if (!decoded_mark[i]) {
			rc = -EINVAL;
			REPORT(c, &e->tag_inst, rc, "Missing mandatory IE");
			return rc;
		}
	}
	return 0;
}

static int decode_list(const struct codec_ctx *c, size_t obj_ofs, struct vexo_gtlv_load *gtlv, bool ordered,
		       const struct vexo_gtlv_coding *ies)
{
	check_object(c, obj_ofs);
	/* Decoding always starts at the beginning of src. */
	gtlv->val = NULL;
	return ordered ? decode_ordered(c, obj_ofs, gtlv, ies) : decode_unordered(c, obj_ofs, gtlv, ies);
}

int vexo_gtlvs_decode(void *decoded_struct, size_t decoded_struct_size, unsigned int obj_ofs,
		      struct vexo_gtlv_load *gtlv, bool tlv_ordered, const struct vexo_gtlv_coding *ie_coding,
		      vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs)
{
	const struct codec_ctx c = {
		.decoded = decoded_struct,
		.size = decoded_struct_size,
		.err_cb = err_cb,
		.err_cb_data = err_cb_data,
		.iei_strs = iei_strs,
	};

	if (!ie_coding)
		return -EOPNOTSUPP;
	return decode_list(&c, obj_ofs, gtlv, tlv_ordered, ie_coding);
}

/* --- Encoding --- */

static int encode_list(const struct codec_ctx *c, struct vexo_gtlv_put *gtlv, size_t obj_ofs,
		       const struct vexo_gtlv_coding *ies);

/* Appends one TLV for place INDEX of entry E. On error the TLV is taken
 * off the buffer again, so that only complete TLVs stay in it. */
static int encode_ie(const struct codec_ctx *c, struct vexo_gtlv_put *gtlv, size_t obj_ofs,
		     const struct vexo_gtlv_coding *e, unsigned int index)
{
	size_t memb = member_ofs(c, obj_ofs, e, index);
	size_t start_len = msgb_length(gtlv->dst);
	int rc;

	if (!e->nested_ies && !e->enc_func) {
		/* A table made only for decoding cannot encode this IE. */
		rc = -EIO;
		REPORT(c, &e->tag_inst, rc, "Error while encoding this IE");
		return rc;
	}

	rc = vexo_gtlv_put_tli(gtlv, &e->tag_inst, 0);
	if (rc)
		return rc;

	if (e->nested_ies) {
		struct vexo_gtlv_put inner = {
			.cfg = e->nested_cfg ? e->nested_cfg : gtlv->cfg,
			.dst = gtlv->dst,
		};

		rc = encode_list(c, &inner, memb, e->nested_ies);
		if (rc) {
			msgb_trim(gtlv->dst, start_len);
			REPORT(c, &e->tag_inst, rc, "Error while encoding TLV structure nested inside this IE");
			return rc;
		}
	} else {
		rc = e->enc_func(gtlv, c->decoded, c->decoded + memb);
		if (rc < 0) {
			msgb_trim(gtlv->dst, start_len);
			REPORT(c, &e->tag_inst, rc, "Error while encoding this IE");
			return rc;
		}
	}

	rc = vexo_gtlv_put_update_tl(gtlv);
	if (rc) {
		/* The value does not fit the length field: drop the whole TLV
		 * rather than leave a header that misstates its value. */
		msgb_trim(gtlv->dst, start_len);
		return rc;
	}
	return 0;
}

static int encode_list(const struct codec_ctx *c, struct vexo_gtlv_put *gtlv, size_t obj_ofs,
		       const struct vexo_gtlv_coding *ies)
{
	check_object(c, obj_ofs);

	for (const struct vexo_gtlv_coding *e = ies; !is_end_marker(e); e++) {
		unsigned int instances = 1;
		int rc;

		if (e->has_presence_flag && !get_presence(c, obj_ofs, e))
			continue;
		if (e->has_count) {
			if (!e->memb_array_pitch) {
				rc = -EFAULT;
				REPORT(c, &e->tag_inst, rc,
				       "Error in protocol definition: The ie_coding lacks a memb_array_pitch value, cannot be used as multi-IE\n");
				return rc;
			}
			instances = get_count(c, obj_ofs, e);
			/* Checked before anything of this IE is written. */
			if (instances > e->count_max) {
				rc = -EOPNOTSUPP;
				REPORT(c, &e->tag_inst, rc, "Only %u instances of this IE are supported per message",
				       e->count_max);
				return rc;
			}
		}
		for (unsigned int i = 0; i < instances; i++) {
			rc = encode_ie(c, gtlv, obj_ofs, e, i);
			if (rc)
				return rc;
		}
	}
	return 0;
}

int vexo_gtlvs_encode(struct vexo_gtlv_put *gtlv, const void *decoded_struct, size_t decoded_struct_size,
		      unsigned int obj_ofs, const struct vexo_gtlv_coding *ie_coding, vexo_gtlv_err_cb err_cb,
		      void *err_cb_data, const struct value_string *iei_strs)
{
	const struct codec_ctx c = {
		/* Encoding only reads the structure. */
		.decoded = (uint8_t *)decoded_struct,
		.size = decoded_struct_size,
		.err_cb = err_cb,
		.err_cb_data = err_cb_data,
		.iei_strs = iei_strs,
	};

	if (!ie_coding)
		return -EOPNOTSUPP;
	return encode_list(&c, gtlv, obj_ofs, ie_coding);
}

/* --- Rendering as text --- */

/* Text cut at SIZE and always zero-terminated; LEN counts the complete
 * text, written or not. */
struct text_out {
	char *buf;
	size_t size;
	size_t len;
};

static size_t text_room(const struct text_out *o)
{
	return o->len < o->size ? o->size - o->len : 0;
}

static char *text_pos(const struct text_out *o)
{
	return text_room(o) ? o->buf + o->len : NULL;
}

__attribute__((format(printf, 2, 3))) static void text_add(struct text_out *o, const char *fmt, ...)
{
	va_list ap;
	int n;

	va_start(ap, fmt);
	n = vsnprintf(text_pos(o), text_room(o), fmt, ap);
	va_end(ap);
	if (n > 0)
		o->len += (size_t)n;
}

/* After a value fails to render the text ends at LEN; what follows is only counted. */
static void text_stop_at(struct text_out *o, size_t len)
{
	o->len = len;
	if (o->len < o->size) {
		o->buf[o->len] = '\0';
		o->size = o->len + 1;
	}
}

static int render_list(struct text_out *o, const struct codec_ctx *c, size_t obj_ofs,
		       const struct vexo_gtlv_coding *ies);

static void render_value(struct text_out *o, const struct codec_ctx *c, size_t obj_ofs,
			 const struct vexo_gtlv_coding *e, unsigned int index)
{
	size_t memb = member_ofs(c, obj_ofs, e, index);
	size_t start_len = o->len;
	int rc;

	if (e->nested_ies) {
		text_add(o, "{");
		rc = render_list(o, c, memb, e->nested_ies);
		if (rc < 0)
			text_stop_at(o, start_len);
		text_add(o, " }");
	} else if (e->enc_to_str_func) {
		rc = e->enc_to_str_func(text_pos(o), text_room(o), c->decoded + memb);
		if (rc < 0)
			text_stop_at(o, start_len);
		else
			o->len += (size_t)rc;
	} else {
		text_add(o, "(enc_to_str_func==NULL)");
	}
}

static int render_list(struct text_out *o, const struct codec_ctx *c, size_t obj_ofs,
		       const struct vexo_gtlv_coding *ies)
{
	check_object(c, obj_ofs);

	for (const struct vexo_gtlv_coding *e = ies; !is_end_marker(e); e++) {
		unsigned int count = 0;

		if (e->has_presence_flag && !get_presence(c, obj_ofs, e))
			continue;
		if (e->has_count) {
			count = get_count(c, obj_ofs, e);
			if (!count)
				continue;
		}

		text_add(o, " '%s'=", get_value_string(c->iei_strs, e->tag_inst.tag));
		if (!e->has_count) {
			render_value(o, c, obj_ofs, e, 0);
			continue;
		}
		text_add(o, "{ ");
		for (unsigned int i = 0; i < count; i++) {
			if (i >= e->count_max)
				return -EOPNOTSUPP;
			if (i)
				text_add(o, ", ");
			render_value(o, c, obj_ofs, e, i);
		}
		text_add(o, " }");
	}
	return o->len > INT32_MAX ? INT32_MAX : (int)o->len;
}

int vexo_gtlvs_encode_to_str_buf(char *buf, size_t buflen, const void *decoded_struct, size_t decoded_struct_size,
				 unsigned int obj_ofs, const struct vexo_gtlv_coding *ie_coding,
				 const struct value_string *iei_strs)
{
	const struct codec_ctx c = {
		.decoded = (uint8_t *)decoded_struct,
		.size = decoded_struct_size,
		.iei_strs = iei_strs,
	};
	struct text_out o = { .buf = buf, .size = buf ? buflen : 0 };

	if (!ie_coding)
		return -EOPNOTSUPP;
	if (o.size)
		o.buf[0] = '\0';
	return render_list(&o, &c, obj_ofs, ie_coding);
}

char *vexo_gtlvs_encode_to_str_c(void *ctx, const void *decoded_struct, size_t decoded_struct_size,
				 unsigned int obj_ofs, const struct vexo_gtlv_coding *ie_coding,
				 const struct value_string *iei_strs)
{
	static const char name[] = "vexo_gtlvs_encode_to_str_c";
	size_t size = 256;
	char *str;
	int n;

	str = talloc_named_const(ctx, size, name);
	VEXO_ASSERT(str);
	n = vexo_gtlvs_encode_to_str_buf(str, size, decoded_struct, decoded_struct_size, obj_ofs, ie_coding,
					 iei_strs);
	if (n >= 0 && (size_t)n >= size) {
		talloc_free(str);
		size = (size_t)n + 1;
		str = talloc_named_const(ctx, size, name);
		VEXO_ASSERT(str);
		n = vexo_gtlvs_encode_to_str_buf(str, size, decoded_struct, decoded_struct_size, obj_ofs,
						 ie_coding, iei_strs);
	}
	if (n < 0) {
		talloc_free(str);
		str = talloc_strdup(ctx, "ERROR");
		VEXO_ASSERT(str);
		talloc_set_name_const(str, name);
	}
	return str;
}
