/* Code generator: prints the structures, coding tables and message-level
 * functions of a protocol definition as a C header or source. */
#pragma once

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

struct vexo_gtlv_gen_ie;

/* One IE in a message or grouped IE. Arrays end with an element whose ie
 * is NULL. */
struct vexo_gtlv_gen_ie_ref {
	const char *member;
	/* The member gets a bool <member>_present. */
	bool optional;
	/* Non-zero: the member is an array of this many with <member>_count. */
	unsigned int count_max;
	unsigned int count_mandatory;
	/* Instance constant; NULL for a plain tag. */
	const char *instance;
	const struct vexo_gtlv_gen_ie *ie;
};

/* An IE definition, shared by every place that uses it. NULL fields are
 * derived from the member name. */
struct vexo_gtlv_gen_ie {
	const char *member_type;
	const char *tag_base;
	const char *codec_name;
	/* A grouped IE holding this list. */
	const struct vexo_gtlv_gen_ie_ref *nested_ies;
	const char *ref_comment;
};

/* A message; arrays end with an element whose name is NULL. */
struct vexo_gtlv_gen_message {
	const char *name;
	const struct vexo_gtlv_gen_ie_ref *ies;
};

struct vexo_gtlv_gen_cfg {
	const char *protocol_prefix;
	const char *ref_comment_prefix;
	/* Type of the message-level functions' message_type; NULL: int. */
	const char *message_type_c_type;
	const char *message_const_prefix;
	const char *tag_const_prefix;
	const char *member_type_prefix;
	const char *h_extra;
	const char *c_extra;
	const struct vexo_gtlv_gen_message *messages;
	bool with_enc_to_str;
};

/* An IE whose type, tag constant and function names follow from its
 * member name. */
extern const struct vexo_gtlv_gen_ie vexo_gtlv_gen_ie_auto;

/* Prints the header (argv[1] "h") or the source ("c") to stdout and
 * returns 0; returns 1 without printing on other arguments. */
int vexo_gtlv_gen_main(const struct vexo_gtlv_gen_cfg *cfg, int argc, char *const argv[]);

#ifdef __cplusplus
}
#endif
