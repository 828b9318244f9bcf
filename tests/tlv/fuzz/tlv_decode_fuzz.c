/* Fuzz target: arbitrary octets through the TLV readers of both flavours and
 * through table decoding (ordered and unordered, nested lists in either
 * flavour). Whatever decodes is encoded, decoded again and rendered, and
 * must come back the same. */
#include <errno.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <talloc.h>

#include <vexolan/core/msgb.h>
#include <vexolan/core/utils.h>
#include <vexolan/gtlv/gtlv.h>
#include <vexolan/gtlv/gtlv_dec_enc.h>

/* Drives one input through every reading path: LLVMFuzzerTestOneInput copies it, read_all walks
   the copy as a flat list in each flavour, and decode_and_back runs it through msg_ies for each
   pair of flavour and ordering. The tables tie tags to offsets in struct msg and struct inner, and
   the small dec, enc and str callbacks convert the single values found there. An input that does
   not decode is dropped. After a successful decode, a failing encode, a failing second decode or
   one differing byte ends in abort(), which the fuzzer records as a crash. */
struct blob {
	uint8_t len;
	uint8_t data[8];
};

/* Serves both the repeated group g and the single group h. The array size of e must stay equal to
   count_max of tag 7 in inner_ies. */
struct inner {
	uint8_t d;
	bool e_present;
	struct blob e[2];
	unsigned int e_count;
};

/* The sizes of c, o and g repeat the count_max values in msg_ies (3, 2 and 2), so change both
   together. Offsets come from offsetof, so members may change places freely. */
struct msg {
	uint8_t a;
	bool b_present;
	struct blob b;
	uint8_t c[3];
	unsigned int c_count;
	bool o_present;
	uint8_t o[2];
	unsigned int o_count;
	struct inner g[2];
	unsigned int g_count;
	bool h_present;
	struct inner h;
};

static int dec_u8(void *decoded, void *to, const struct vexo_gtlv_load *gtlv)
{
	(void)decoded;
	/* The exact length also guarantees that val[0] exists; an empty value is refused here. */
	if (gtlv->len != 1)
		return -EINVAL;
	*(uint8_t *)to = gtlv->val[0];
	return 0;
}

static int enc_u8(struct vexo_gtlv_put *gtlv, const void *decoded, const void *from)
{
	(void)decoded;
	*msgb_put(gtlv->dst, 1) = *(const uint8_t *)from;
	return 0;
}

static int str_u8(char *buf, size_t len, const void *from)
{
	return snprintf(buf, len, "%u", *(const uint8_t *)from);
}

static int dec_blob(void *decoded, void *to, const struct vexo_gtlv_load *gtlv)
{
	struct blob *b = to;

	(void)decoded;
	/* Must come before the copy: data holds 8 octets, so L=8 is taken and L=9 refused. The bound
	   also makes the cast of the length to uint8_t lossless. */
	if (gtlv->len > sizeof(b->data))
		return -EMSGSIZE;
	memcpy(b->data, gtlv->val, gtlv->len);
	b->len = (uint8_t)gtlv->len;
	return 0;
}

static int enc_blob(struct vexo_gtlv_put *gtlv, const void *decoded, const void *from)
{
	const struct blob *b = from;

	(void)decoded;
	/* msgb_put extends the message by b->len octets and returns where they start. The length is at
	   most 8 here because dec_blob filled the struct. */
	memcpy(msgb_put(gtlv->dst, b->len), b->data, b->len);
	return 0;
}

static int str_blob(char *buf, size_t len, const void *from)
{
	const struct blob *b = from;

	return snprintf(buf, len, "[%s]", vexo_hexdump(b->data, b->len));
}

/* Leaves out the braces so that an entry can add count and presence fields behind it. The offset
   is taken in struct msg, which is why inner_ies spells its entries out. */
#define U8(TAG, MEMB) \
	.tag_inst = { .tag = (TAG) }, .dec_func = dec_u8, .enc_func = enc_u8, .enc_to_str_func = str_u8, \
	.memb_ofs = offsetof(struct msg, MEMB)

/* The all-zero entry ends the table, since no length is passed along with it. Tag 7 combines a
   presence flag with a count: it may be absent or come up to twice. */
static const struct vexo_gtlv_coding inner_ies[] = {
	{ .tag_inst = { .tag = 6 }, .dec_func = dec_u8, .enc_func = enc_u8, .enc_to_str_func = str_u8,
	  .memb_ofs = offsetof(struct inner, d) },
	{ .tag_inst = { .tag = 7 }, .dec_func = dec_blob, .enc_func = enc_blob, .enc_to_str_func = str_blob,
	  .memb_ofs = offsetof(struct inner, e), .memb_array_pitch = sizeof(struct blob),
	  .has_presence_flag = true, .presence_flag_ofs = offsetof(struct inner, e_present),
	  .has_count = true, .count_ofs = offsetof(struct inner, e_count), .count_max = 2 },
	{ 0 }
};

/* Tag 3 must come at least once, while tag 4 may be absent. The group of tag 5 follows the flavour
   and ordering of the outer list; tag 8 sets its own, so a T8L8V message can carry a T16L16V list
   inside. */
static const struct vexo_gtlv_coding msg_ies[] = {
	{ U8(1, a) },
	{ .tag_inst = { .tag = 2 }, .dec_func = dec_blob, .enc_func = enc_blob, .enc_to_str_func = str_blob,
	  .memb_ofs = offsetof(struct msg, b),
	  .has_presence_flag = true, .presence_flag_ofs = offsetof(struct msg, b_present) },
	{ U8(3, c), .memb_array_pitch = 1, .has_count = true, .count_ofs = offsetof(struct msg, c_count),
	  .count_max = 3, .count_mandatory = 1 },
	{ U8(4, o), .memb_array_pitch = 1, .has_count = true, .count_ofs = offsetof(struct msg, o_count),
	  .count_max = 2, .has_presence_flag = true, .presence_flag_ofs = offsetof(struct msg, o_present) },
	{ .tag_inst = { .tag = 5 }, .nested_ies = inner_ies, .memb_ofs = offsetof(struct msg, g),
	  .memb_array_pitch = sizeof(struct inner), .has_count = true, .count_ofs = offsetof(struct msg, g_count),
	  .count_max = 2 },
	{ .tag_inst = { .tag = 8 }, .nested_ies = inner_ies, .memb_ofs = offsetof(struct msg, h),
	  .has_presence_flag = true, .presence_flag_ofs = offsetof(struct msg, h_present),
	  .nested_cfg = &vexo_t16l16v_cfg, .nested_ordering = VEXO_GTLV_NESTED_UNORDERED },
	{ 0 }
};

/* One list serves both tables because their tags do not overlap: 6 and 7 occur in inner_ies, the
   others in msg_ies. */
static const struct value_string names[] = {
	{ 1, "A" }, { 2, "B" }, { 3, "C" }, { 4, "O" }, { 5, "G" }, { 6, "D" }, { 7, "E" }, { 8, "H" }, { 0, NULL },
};

/* Formats every report, so that each format meets its arguments. */
static void err_cb(void *data, void *decoded, const char *file, int line, const char *fmt, ...)
{
	char buf[512];
	va_list ap;

	(void)data;
	(void)decoded;
	(void)file;
	(void)line;
	va_start(ap, fmt);
	/* Text beyond 511 characters is cut and the result is thrown away; what counts is that the
	   arguments are read as the format says. */
	vsnprintf(buf, sizeof(buf), fmt, ap);
	va_end(ap);
}

static void read_all(const struct vexo_gtlv_cfg *cfg, const uint8_t *data, size_t size)
{
	struct vexo_gtlv_load l = { .cfg = cfg, .src = { data, size } };
	/* Being volatile keeps the compiler from dropping the reads below, which exist for their
	   memory access alone. */
	volatile uint8_t sink = 0;
	struct vexo_gtlv_tag_inst ti;
	char buf[32];

	/* There are two ways out: an error return for a malformed TLV, or success without a value at
	   the end of the input. */
	while (!vexo_gtlv_load_next(&l) && l.val) {
		/* Touch the last value octet: it must lie inside the input. */
		if (l.len)
			sink ^= l.val[l.len - 1];
		vexo_gtlv_load_peek_tag(&l, &ti);
		vexo_gtlv_tag_inst_to_str_buf(buf, sizeof(buf), &l.tag_inst, names);
	}
	(void)sink;

	if (size) {
		/* A null val is the state the reader started in, so the search by tag begins again at the
		   first TLV. The size check above is needed because the input's first octet serves as the
		   wanted tag. */
		l.val = NULL;
		while (!vexo_gtlv_load_next_by_tag(&l, data[0]))
			;
	}
}

static void decode_and_back(const struct vexo_gtlv_cfg *cfg, bool ordered, const uint8_t *data, size_t size)
{
	struct vexo_gtlv_load l = { .cfg = cfg, .src = { data, size } };
	struct msg m, again;
	struct msgb *out;
	struct vexo_gtlv_put p;
	char text[64];
	char *str;

	/* Array places that stay unused and padding are never written by the decoder, so both structs
	   must start zeroed for the memcmp below to be meaningful. */
	memset(&m, 0, sizeof(m));
	if (vexo_gtlvs_decode(&m, sizeof(m), 0, &l, ordered, msg_ies, err_cb, NULL, names))
		return;

	/* The largest message is far smaller: in T16L16V, tags 1 to 4 take 5 + 12 + 15 + 10 octets,
	   two groups of tag 5 take 66 and tag 8 takes 33, 141 in all. Lack of room therefore cannot
	   explain a failed encode. */
	out = msgb_alloc(4096, "fuzz");
	p = (struct vexo_gtlv_put){ .cfg = cfg, .dst = out };
	if (vexo_gtlvs_encode(&p, &m, sizeof(m), 0, msg_ies, err_cb, NULL, names))
		abort();

	/* The encoding is in table order: both modes read it back alike. */
	memset(&again, 0, sizeof(again));
	/* Replaces the whole reader, so that no position from the first pass is carried over. */
	l = (struct vexo_gtlv_load){ .cfg = cfg, .src = { out->data, msgb_length(out) } };
	if (vexo_gtlvs_decode(&again, sizeof(again), 0, &l, ordered, msg_ies, err_cb, NULL, names))
		abort();
	if (memcmp(&m, &again, sizeof(m)))
		abort();

	/* The small buffer makes longer texts take the truncation path; the text itself is not
	   compared. */
	vexo_gtlvs_encode_to_str_buf(text, sizeof(text), &m, sizeof(m), 0, msg_ies, names);
	/* With a null talloc context the string has no parent, so it must be freed here. */
	str = vexo_gtlvs_encode_to_str_c(NULL, &m, sizeof(m), 0, msg_ies, names);
	talloc_free(str);
	msgb_free(out);
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	/* A copy of exactly SIZE octets, so that any read past it is caught. */
	uint8_t *copy = malloc(size ? size : 1);

	if (!copy)
		return 0;
	memcpy(copy, data, size);
	read_all(&vexo_t8l8v_cfg, copy, size);
	read_all(&vexo_t16l16v_cfg, copy, size);
	for (int ordered = 0; ordered <= 1; ordered++) {
		decode_and_back(&vexo_t8l8v_cfg, ordered, copy, size);
		decode_and_back(&vexo_t16l16v_cfg, ordered, copy, size);
	}
	free(copy);
	return 0;
}
