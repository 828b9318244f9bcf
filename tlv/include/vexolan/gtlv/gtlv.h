/* Reading and writing single tag-length-value elements in a pluggable
 * tag-length flavour. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include <vexolan/core/msgb.h>
#include <vexolan/core/utils.h>

#ifdef __cplusplus
extern "C" {
#endif

struct vexo_gtlv_load;
struct vexo_gtlv_put;

/* A tag with an optional instance number; a plain tag is { tag, false, 0 }. */
struct vexo_gtlv_tag_inst {
	unsigned int tag;
	bool instance_present;
	unsigned int instance;
};

/* A tag-length flavour: how headers are read and written. Read-only and
 * shareable. */
struct vexo_gtlv_cfg {
	/* Smallest header size; a rest shorter than this is a broken message. */
	size_t tl_min_size;

	/* Reads the header at SRC_DATA (SRC_DATA_LEN octets left, at least
	 * tl_min_size) and sets gtlv->tag_inst, gtlv->val and gtlv->len.
	 * Returns 0 or a negative error number. */
	int (*load_tl)(struct vexo_gtlv_load *gtlv, const uint8_t *src_data, size_t src_data_len);

	/* Writes the header for TAG_INST and value length LEN at DST_DATA with
	 * DST_DATA_AVAIL octets of room. Returns the octets written, or a
	 * negative error number having written nothing. */
	int (*store_tl)(uint8_t *dst_data, size_t dst_data_avail, const struct vexo_gtlv_tag_inst *tag_inst,
			size_t len, struct vexo_gtlv_put *gtlv);
};

/* One-octet tag, one-octet length. */
extern const struct vexo_gtlv_cfg vexo_t8l8v_cfg;
/* Two-octet tag, two-octet length, each most significant octet first. */
extern const struct vexo_gtlv_cfg vexo_t16l16v_cfg;

/* Read state. Fill cfg and src and set val to NULL, then call
 * vexo_gtlv_load_next() until it fails or leaves val NULL. A plain value:
 * a copy is an independent reader. */
struct vexo_gtlv_load {
	const struct vexo_gtlv_cfg *cfg;
	struct {
		const uint8_t *data;
		size_t len;
	} src;
	/* The current TLV; val is NULL before the first and after the last. */
	struct vexo_gtlv_tag_inst tag_inst;
	const uint8_t *val;
	size_t len;
};

/* Write state. Fill cfg and dst; TLVs are appended at dst's tail. */
struct vexo_gtlv_put {
	const struct vexo_gtlv_cfg *cfg;
	struct msgb *dst;
	/* The last header written: its tag, where it starts and where it ends. */
	struct vexo_gtlv_tag_inst last_tag_inst;
	uint8_t *last_tl;
	uint8_t *last_val;
};

int vexo_gtlv_load_next(struct vexo_gtlv_load *gtlv);
int vexo_gtlv_load_peek_tag(const struct vexo_gtlv_load *gtlv, struct vexo_gtlv_tag_inst *tag);
int vexo_gtlv_load_next_by_tag(struct vexo_gtlv_load *gtlv, unsigned int tag);
int vexo_gtlv_load_next_by_tag_inst(struct vexo_gtlv_load *gtlv, const struct vexo_gtlv_tag_inst *tag_inst);

int vexo_gtlv_put_tl(struct vexo_gtlv_put *gtlv, unsigned int tag, size_t len);
int vexo_gtlv_put_tli(struct vexo_gtlv_put *gtlv, const struct vexo_gtlv_tag_inst *tag_inst, size_t len);
int vexo_gtlv_put_update_tl(struct vexo_gtlv_put *gtlv);

int vexo_gtlv_tag_inst_cmp(const struct vexo_gtlv_tag_inst *a, const struct vexo_gtlv_tag_inst *b);
int vexo_gtlv_tag_inst_to_str_buf(char *buf, size_t buflen, const struct vexo_gtlv_tag_inst *tag_inst,
				  const struct value_string *tag_names);
char *vexo_gtlv_tag_inst_to_str_c(void *ctx, const struct vexo_gtlv_tag_inst *tag_inst,
				  const struct value_string *tag_names);

#ifdef __cplusplus
}
#endif
