/* Table-driven decoding, encoding and text rendering of IE lists. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include <vexolan/gtlv/gtlv.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reports one decoding or encoding error; FMT is a printf format. */
typedef void (*vexo_gtlv_err_cb)(void *data, void *decoded_struct, const char *file, int line, const char *fmt,
				 ...) __attribute__((format(printf, 5, 6)));

/* How a nested IE list is decoded. */
enum vexo_gtlv_nested_ordering {
	VEXO_GTLV_NESTED_SAME_ORDERING = 0,
	VEXO_GTLV_NESTED_ORDERED = 1,
	VEXO_GTLV_NESTED_UNORDERED = 2,
};

/* Decodes the value of the IE at gtlv into DECODE_TO; 0 or a negative error. */
typedef int (*vexo_gtlv_dec_func)(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv);
/* Appends the value of ENCODE_FROM to gtlv->dst; 0 or a negative error. */
typedef int (*vexo_gtlv_enc_func)(struct vexo_gtlv_put *gtlv, const void *decoded_struct,
				  const void *encode_from);
/* Renders ENCODE_FROM as text, snprintf-style. */
typedef int (*vexo_gtlv_enc_to_str_func)(char *buf, size_t buflen, const void *encode_from);

/* One IE of a coding table. A table ends with an entry whose dec_func,
 * enc_func and nested_ies are all NULL. Offsets are relative to the
 * object of the list (the structure start plus the list's object offset). */
struct vexo_gtlv_coding {
	struct vexo_gtlv_tag_inst tag_inst;

	vexo_gtlv_dec_func dec_func;
	vexo_gtlv_enc_func enc_func;
	vexo_gtlv_enc_to_str_func enc_to_str_func;

	unsigned int memb_ofs;
	/* Distance between two elements of a repeated IE's member array. */
	unsigned int memb_array_pitch;

	/* Optional IE: a bool at presence_flag_ofs says whether it is present. */
	bool has_presence_flag;
	unsigned int presence_flag_ofs;

	/* Repeated IE: an unsigned int count at count_ofs, count_max places. */
	bool has_count;
	unsigned int count_ofs;
	unsigned int count_max;
	unsigned int count_mandatory;

	/* The value is a list of TLVs coded by this table, in nested_cfg's
	 * flavour (NULL: the enclosing one). Takes precedence over the
	 * functions above. */
	const struct vexo_gtlv_coding *nested_ies;
	const struct vexo_gtlv_cfg *nested_cfg;
	enum vexo_gtlv_nested_ordering nested_ordering;
};

int vexo_gtlvs_decode(void *decoded_struct, size_t decoded_struct_size, unsigned int obj_ofs,
		      struct vexo_gtlv_load *gtlv, bool tlv_ordered, const struct vexo_gtlv_coding *ie_coding,
		      vexo_gtlv_err_cb err_cb, void *err_cb_data, const struct value_string *iei_strs);

int vexo_gtlvs_encode(struct vexo_gtlv_put *gtlv, const void *decoded_struct, size_t decoded_struct_size,
		      unsigned int obj_ofs, const struct vexo_gtlv_coding *ie_coding, vexo_gtlv_err_cb err_cb,
		      void *err_cb_data, const struct value_string *iei_strs);

int vexo_gtlvs_encode_to_str_buf(char *buf, size_t buflen, const void *decoded_struct, size_t decoded_struct_size,
				 unsigned int obj_ofs, const struct vexo_gtlv_coding *ie_coding,
				 const struct value_string *iei_strs);

char *vexo_gtlvs_encode_to_str_c(void *ctx, const void *decoded_struct, size_t decoded_struct_size,
				 unsigned int obj_ofs, const struct vexo_gtlv_coding *ie_coding,
				 const struct value_string *iei_strs);

#ifdef __cplusplus
}
#endif
