/* Definition of the test protocol "tp"; prints its header ("h") or source
 * ("c") through the code generator. */
#include <stddef.h>

#include <vexolan/gtlv/gtlv_gen.h>

/* Describes a protocol as a tree of constant tables: tp_cfg points to the messages, a message to
   its list of IEs, and an IE such as peer to a further list of its own. Each list ends with an
   all-zero entry. main passes the tree and the command line to the generator. */
static const struct vexo_gtlv_gen_ie ie_seq = {
	.member_type = "uint16_t",
	.codec_name = "u16",
};

/* An automatic IE takes its names from the member: name becomes struct tp_ie_name with
   tp_dec_name, tp_enc_name and tp_enc_to_str_name. */
static const struct vexo_gtlv_gen_ie_ref peer_ies[] = {
	{ .member = "name", .ie = &vexo_gtlv_gen_ie_auto },
	{ .member = "addr", .optional = true, .count_max = 2, .ie = &vexo_gtlv_gen_ie_auto },
	{ 0 }
};

static const struct vexo_gtlv_gen_ie ie_peer = {
	.nested_ies = peer_ies,
	.ref_comment = "peer description",
};

static const struct vexo_gtlv_gen_ie_ref hello_ies[] = {
	{ .member = "seq", .ie = &ie_seq },
	{ .member = "name", .optional = true, .ie = &vexo_gtlv_gen_ie_auto },
	{ .member = "peer", .count_max = 2, .count_mandatory = 1, .ie = &ie_peer },
	{ 0 }
};

static const struct vexo_gtlv_gen_ie_ref bye_ies[] = {
	{ .member = "seq", .ie = &ie_seq },
	{ .member = "cause", .optional = true, .ie = &vexo_gtlv_gen_ie_auto },
	{ 0 }
};

static const struct vexo_gtlv_gen_message tp_messages[] = {
	{ .name = "hello", .ies = hello_ies },
	{ .name = "bye", .ies = bye_ies },
	{ 0 }
};

static const struct vexo_gtlv_gen_cfg tp_cfg = {
	.protocol_prefix = "tp",
	.ref_comment_prefix = "see ",
	.message_type_c_type = "enum tp_msg_type",
	.message_const_prefix = "TP_MSGT_",
	.tag_const_prefix = "TP_IEI_",
	.member_type_prefix = "struct tp_ie_",
	.h_extra = "#include \"tp_types.h\"",
	.c_extra = "#include \"tp_gen.h\"",
	.messages = tp_messages,
	.with_enc_to_str = true,
};

int main(int argc, char **argv)
{
	return vexo_gtlv_gen_main(&tp_cfg, argc, argv);
}
