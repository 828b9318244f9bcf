/* Reading and writing single TLVs; the two exported tag-length flavours. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <talloc.h>

#include <vexolan/core/msgb.h>
#include <vexolan/core/panic.h>
#include <vexolan/core/utils.h>
#include <vexolan/gtlv/gtlv.h>

/* --- The flavours --- */

static int t8l8v_load_tl(struct vexo_gtlv_load *gtlv, const uint8_t *src_data, size_t src_data_len)
{
	(void)src_data_len; /* the caller made sure tl_min_size octets are there */
	gtlv->tag_inst.tag = src_data[0];
	gtlv->len = src_data[1];
	/* This may point past the source or announce too much; vexo_gtlv_load_next() checks the range
	   afterwards. */
	gtlv->val = src_data + 2;
	return 0;
}

static int t8l8v_store_tl(uint8_t *dst_data, size_t dst_data_avail, const struct vexo_gtlv_tag_inst *tag_inst,
			  size_t len, struct vexo_gtlv_put *gtlv)
{
	(void)gtlv;
	/* All checks come before the first write. An update passes the header already in the buffer as
	   dst_data, and a failure must leave it intact. */
	if (tag_inst->tag > UINT8_MAX)
		return -EINVAL;
	if (len > UINT8_MAX)
		return -EMSGSIZE;
	if (dst_data_avail < 2)
		return -ENOSPC;
	dst_data[0] = (uint8_t)tag_inst->tag;
	dst_data[1] = (uint8_t)len;
	return 2;
}

const struct vexo_gtlv_cfg vexo_t8l8v_cfg = {
	.tl_min_size = 2,
	.load_tl = t8l8v_load_tl,
	.store_tl = t8l8v_store_tl,
};

static int t16l16v_load_tl(struct vexo_gtlv_load *gtlv, const uint8_t *src_data, size_t src_data_len)
{
	(void)src_data_len; /* the caller made sure tl_min_size octets are there */
	/* Big endian: 0x12 0x34 gives 0x1234. */
	gtlv->tag_inst.tag = ((unsigned int)src_data[0] << 8) | src_data[1];
	gtlv->len = ((size_t)src_data[2] << 8) | src_data[3];
	gtlv->val = src_data + 4;
	return 0;
}

static int t16l16v_store_tl(uint8_t *dst_data, size_t dst_data_avail, const struct vexo_gtlv_tag_inst *tag_inst,
			    size_t len, struct vexo_gtlv_put *gtlv)
{
	(void)gtlv;
	if (tag_inst->tag > UINT16_MAX)
		return -EINVAL;
	if (len > UINT16_MAX)
		return -EMSGSIZE;
	if (dst_data_avail < 4)
		return -ENOSPC;
	dst_data[0] = (uint8_t)(tag_inst->tag >> 8);
	dst_data[1] = (uint8_t)tag_inst->tag;
	dst_data[2] = (uint8_t)(len >> 8);
	dst_data[3] = (uint8_t)len;
	return 4;
}

const struct vexo_gtlv_cfg vexo_t16l16v_cfg = {
	.tl_min_size = 4,
	.load_tl = t16l16v_load_tl,
	.store_tl = t16l16v_store_tl,
};

/* --- Reading --- */

/* Octets from the start of the next header to the end of src, or -ENOSPC
 * when the reading position lies outside src. Works on addresses as
 * integers so that a broken state cannot cause pointer overflow. */
static int next_tl_pos(const struct vexo_gtlv_load *gtlv, size_t *ofs)
{
	uintptr_t start = (uintptr_t)gtlv->src.data;
	uintptr_t end = start + gtlv->src.len;
	uintptr_t val = (uintptr_t)gtlv->val;

	/* A null val means that nothing has been read yet, so the next header is at the start. */
	if (!gtlv->val) {
		*ofs = 0;
		return 0;
	}
	/* val > end is tested first so that end - val cannot wrap. Comparing len with that difference
	   also avoids a sum that could overflow. */
	if (val < start || val > end || gtlv->len > end - val)
		return -ENOSPC;
	*ofs = (size_t)(val - start) + gtlv->len;
	return 0;
}

/* Finds the next header: *HDR and *LEFT (octets from it to the end of src)
 * when there is one, *HDR NULL at the end of src. Returns -ENOSPC when the
 * reading position lies outside src and -EBADMSG when the rest is too short
 * for a header. */
static int locate_next_tl(const struct vexo_gtlv_load *gtlv, const uint8_t **hdr, size_t *left)
{
	size_t ofs;
	int rc;

	rc = next_tl_pos(gtlv, &ofs);
	if (rc)
		return rc;
	*left = gtlv->src.len - ofs;
	*hdr = *left ? gtlv->src.data + ofs : NULL;
	/* Nothing left is a clean end; one or more octets, but fewer than a header, is an error. */
	if (*left && *left < gtlv->cfg->tl_min_size)
		return -EBADMSG;
	return 0;
}

static int call_load_tl(struct vexo_gtlv_load *gtlv, const uint8_t *hdr, size_t left)
{
	VEXO_ASSERT(gtlv->cfg->load_tl);
	/* Flavours without instances set only the tag, so an instance from an earlier TLV has to be
	   cleared here. */
	gtlv->tag_inst = (struct vexo_gtlv_tag_inst){ 0 };
	return gtlv->cfg->load_tl(gtlv, hdr, left);
}

int vexo_gtlv_load_next(struct vexo_gtlv_load *gtlv)
{
	const uint8_t *hdr;
	size_t left;
	uintptr_t start = (uintptr_t)gtlv->src.data;
	uintptr_t end = start + gtlv->src.len;
	uintptr_t val;
	int rc;

	rc = locate_next_tl(gtlv, &hdr, &left);
	if (rc)
		return rc;
	if (!hdr) {
		/* A null val also means the start, so a further call after the end reads the first TLV
		   again. */
		gtlv->val = NULL;
		return 0;
	}
	rc = call_load_tl(gtlv, hdr, left);
	if (rc)
		return rc;
	/* The value the flavour announced must lie inside src. */
	val = (uintptr_t)gtlv->val;
	/* A val equal to end is fine with len 0: that is an empty TLV in last place. */
	if (!gtlv->val || val < start || val > end || gtlv->len > end - val)
		return -EBADMSG;
	return 0;
}

int vexo_gtlv_load_peek_tag(const struct vexo_gtlv_load *gtlv, struct vexo_gtlv_tag_inst *tag)
{
	/* The flavour's function writes into the state it is given, so it gets a copy and the caller's
	   position stays. */
	struct vexo_gtlv_load peek = *gtlv;
	const uint8_t *hdr;
	size_t left;
	int rc;

	rc = locate_next_tl(&peek, &hdr, &left);
	if (rc)
		return rc;
	if (!hdr)
		return -ENOENT;
	/* The value's range is not checked here, so a tag can be peeked although reading its TLV would
	   fail. */
	if (call_load_tl(&peek, hdr, left))
		return -EBADMSG;
	if (tag)
		*tag = peek.tag_inst;
	return 0;
}

int vexo_gtlv_load_next_by_tag_inst(struct vexo_gtlv_load *gtlv, const struct vexo_gtlv_tag_inst *tag_inst)
{
	/* The search moves a copy, which replaces the caller's state only on a match. After an error
	   or -ENOENT the caller can search again from the same place. */
	struct vexo_gtlv_load search = *gtlv;
	int rc;

	for (;;) {
		rc = vexo_gtlv_load_next(&search);
		if (rc)
			return rc;
		if (!search.val)
			return -ENOENT;
		if (!vexo_gtlv_tag_inst_cmp(&search.tag_inst, tag_inst)) {
			*gtlv = search;
			return 0;
		}
	}
}

int vexo_gtlv_load_next_by_tag(struct vexo_gtlv_load *gtlv, unsigned int tag)
{
	/* instance_present is left false, so TLVs that carry an instance are passed over. */
	const struct vexo_gtlv_tag_inst ti = { .tag = tag };

	return vexo_gtlv_load_next_by_tag_inst(gtlv, &ti);
}

/* --- Writing --- */

int vexo_gtlv_put_tli(struct vexo_gtlv_put *gtlv, const struct vexo_gtlv_tag_inst *tag_inst, size_t len)
{
	uint8_t *tl;
	int rc;

	VEXO_ASSERT(gtlv->cfg->store_tl);
	/* Kept from before msgb_put() moves the tail: this is where the header starts. */
	tl = gtlv->dst->tail;
	rc = gtlv->cfg->store_tl(tl, msgb_tailroom(gtlv->dst), tag_inst, len, gtlv);
	/* The buffer has not grown and the last_* fields still describe the header before. */
	if (rc < 0)
		return rc;
	msgb_put(gtlv->dst, (size_t)rc);
	gtlv->last_tag_inst = *tag_inst;
	gtlv->last_tl = tl;
	gtlv->last_val = gtlv->dst->tail;
	return 0;
}

int vexo_gtlv_put_tl(struct vexo_gtlv_put *gtlv, unsigned int tag, size_t len)
{
	const struct vexo_gtlv_tag_inst ti = { .tag = tag };

	return vexo_gtlv_put_tli(gtlv, &ti, len);
}

int vexo_gtlv_put_update_tl(struct vexo_gtlv_put *gtlv)
{
	int rc;

	/* Without a header written there is nothing to update. */
	if (!gtlv->last_tl || !gtlv->last_val)
		return -EINVAL;
	VEXO_ASSERT(gtlv->cfg->store_tl);
	/* The space offered is just the old header, so a rewrite cannot run into the value. The length
	   is everything from last_val to the tail. */
	rc = gtlv->cfg->store_tl(gtlv->last_tl, (size_t)(gtlv->last_val - gtlv->last_tl), &gtlv->last_tag_inst,
				 (size_t)(gtlv->dst->tail - gtlv->last_val), gtlv);
	if (rc < 0)
		return rc;
	gtlv->last_val = gtlv->last_tl + rc;
	return 0;
}

/* --- Tags with instance --- */

static int cmp_uint(unsigned int a, unsigned int b)
{
	/* Compared rather than subtracted, since an unsigned difference wraps: 0xffffffff against 1
	   must give 1. */
	return a < b ? -1 : (a > b ? 1 : 0);
}

int vexo_gtlv_tag_inst_cmp(const struct vexo_gtlv_tag_inst *a, const struct vexo_gtlv_tag_inst *b)
{
	int rc;

	/* Covers two null pointers as well, so below at most one of them is null. */
	if (a == b)
		return 0;
	if (!a)
		return -1;
	if (!b)
		return 1;
	rc = cmp_uint(a->tag, b->tag);
	if (rc)
		return rc;
	rc = cmp_uint(a->instance_present, b->instance_present);
	if (rc)
		return rc;
	/* Without an instance the number carries no meaning and must not make equal tags differ. */
	if (!a->instance_present)
		return 0;
	return cmp_uint(a->instance, b->instance);
}

int vexo_gtlv_tag_inst_to_str_buf(char *buf, size_t buflen, const struct vexo_gtlv_tag_inst *tag_inst,
				  const struct value_string *tag_names)
{
	int n;

	if (tag_names)
		n = snprintf(buf, buflen, "%s", get_value_string(tag_names, tag_inst->tag));
	else
		n = snprintf(buf, buflen, "%u", tag_inst->tag);
	if (n < 0 || !tag_inst->instance_present)
		return n;

	size_t done = (size_t)n;
	/* When the first part already filled the buffer, the rest is only counted. For "123[45]" with
	   a buflen of 3, "12" is written, done is 3, and the 4 counted here make the result 7. */
	int m = snprintf(done < buflen ? buf + done : NULL, done < buflen ? buflen - done : 0, "[%u]",
			 tag_inst->instance);
	if (m < 0)
		return m;
	return n + m;
}

char *vexo_gtlv_tag_inst_to_str_c(void *ctx, const struct vexo_gtlv_tag_inst *tag_inst,
				  const struct value_string *tag_names)
{
	static const char name[] = "vexo_gtlv_tag_inst_to_str_c";
	size_t size = 64;
	char *str;
	int n;

	str = talloc_named_const(ctx, size, name);
	VEXO_ASSERT(str);
	n = vexo_gtlv_tag_inst_to_str_buf(str, size, tag_inst, tag_names);
	/* A result equal to size is cut too, as the terminator needs one octet more. */
	if (n >= 0 && (size_t)n >= size) {
		talloc_free(str);
		size = (size_t)n + 1;
		str = talloc_named_const(ctx, size, name);
		VEXO_ASSERT(str);
		n = vexo_gtlv_tag_inst_to_str_buf(str, size, tag_inst, tag_names);
	}
	if (n < 0) {
		talloc_free(str);
		str = talloc_strdup(ctx, "ERROR");
		VEXO_ASSERT(str);
		/* talloc_strdup() names the chunk after its text; this gives it the same name as the other
		   results. */
		talloc_set_name_const(str, name);
	}
	return str;
}
