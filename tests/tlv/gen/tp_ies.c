/* The test protocol's per-IE functions that the generated tables call. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <vexolan/core/msgb.h>

#include "tp_gen.h"

/* Converts single values between wire octets and C types, with a decoder, an encoder and a text
   function for each IE. The decoders check the length before they touch the value and return a
   negative errno if it does not fit; the encoders append to the message and assume a valid struct.
   Targets arrive as void pointers, so each cast must agree with the member type that the generated
   table refers to. */
int tp_dec_u16(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv)
{
	uint16_t *v = decode_to;

	(void)decoded_struct;
	if (gtlv->len != 2)
		return -EINVAL;
	*v = (uint16_t)((gtlv->val[0] << 8) | gtlv->val[1]);
	return 0;
}

int tp_enc_u16(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from)
{
	const uint16_t *v = encode_from;
	uint8_t *dst = msgb_put(gtlv->dst, 2);

	(void)decoded_struct;
	/* The high octet goes first, as tp_dec_u16 expects: 0x1234 is written as 12 34. */
	dst[0] = (uint8_t)(*v >> 8);
	dst[1] = (uint8_t)*v;
	return 0;
}

int tp_enc_to_str_u16(char *buf, size_t buflen, const void *encode_from)
{
	return snprintf(buf, buflen, "%u", *(const uint16_t *)encode_from);
}

int tp_dec_name(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv)
{
	struct tp_ie_name *name = decode_to;

	(void)decoded_struct;
	/* An equal length is refused too, because one place is kept for the terminator: str has 16
	   places, so the longest name is 15 octets. */
	if (gtlv->len >= sizeof(name->str))
		return -EMSGSIZE;
	memcpy(name->str, gtlv->val, gtlv->len);
	/* The terminator does not come from the wire; tp_enc_to_str_name needs it for its %s. */
	name->str[gtlv->len] = '\0';
	name->len = (uint8_t)gtlv->len;
	return 0;
}

int tp_enc_name(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from)
{
	const struct tp_ie_name *name = encode_from;

	(void)decoded_struct;
	/* Copies by length, so the terminator stays out of the message: "gw" adds two octets. */
	memcpy(msgb_put(gtlv->dst, name->len), name->str, name->len);
	return 0;
}

int tp_enc_to_str_name(char *buf, size_t buflen, const void *encode_from)
{
	return snprintf(buf, buflen, "%s", ((const struct tp_ie_name *)encode_from)->str);
}

int tp_dec_addr(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv)
{
	struct tp_ie_addr *addr = decode_to;

	(void)decoded_struct;
	/* The copy below always takes four octets, so a shorter value would be read past its end. */
	if (gtlv->len != sizeof(addr->octets))
		return -EINVAL;
	memcpy(addr->octets, gtlv->val, sizeof(addr->octets));
	return 0;
}

int tp_enc_addr(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from)
{
	const struct tp_ie_addr *addr = encode_from;

	(void)decoded_struct;
	memcpy(msgb_put(gtlv->dst, sizeof(addr->octets)), addr->octets, sizeof(addr->octets));
	return 0;
}

int tp_enc_to_str_addr(char *buf, size_t buflen, const void *encode_from)
{
	const uint8_t *o = ((const struct tp_ie_addr *)encode_from)->octets;

	return snprintf(buf, buflen, "%u.%u.%u.%u", o[0], o[1], o[2], o[3]);
}

int tp_dec_cause(void *decoded_struct, void *decode_to, const struct vexo_gtlv_load *gtlv)
{
	(void)decoded_struct;
	if (gtlv->len != 1)
		return -EINVAL;
	((struct tp_ie_cause *)decode_to)->value = gtlv->val[0];
	return 0;
}

int tp_enc_cause(struct vexo_gtlv_put *gtlv, const void *decoded_struct, const void *encode_from)
{
	(void)decoded_struct;
	*msgb_put(gtlv->dst, 1) = ((const struct tp_ie_cause *)encode_from)->value;
	return 0;
}

int tp_enc_to_str_cause(char *buf, size_t buflen, const void *encode_from)
{
	return snprintf(buf, buflen, "%u", ((const struct tp_ie_cause *)encode_from)->value);
}
