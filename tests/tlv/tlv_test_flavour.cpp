// A tag-instance-length flavour used only by the tests.
#include <cerrno>

#include "tlv_test_support.h"

namespace {

// Gives the tests a flavour with instance numbers: one function parses a three-octet header into
// the reader, the other checks and writes one, and both take 0xff in the second octet as no
// instance.
constexpr uint8_t NO_INSTANCE = 0xff;

int tilv_load_tl(vexo_gtlv_load *gtlv, const uint8_t *src, size_t left)
{
	(void)left;
	gtlv->tag_inst.tag = src[0];
	gtlv->tag_inst.instance_present = src[1] != NO_INSTANCE;
	gtlv->tag_inst.instance = src[1] != NO_INSTANCE ? src[1] : 0;
	gtlv->len = src[2];
	gtlv->val = src + 3;
	return 0;
}

int tilv_store_tl(uint8_t *dst, size_t avail, const vexo_gtlv_tag_inst *ti, size_t len, vexo_gtlv_put *gtlv)
{
	(void)gtlv;
	// Instance 255 is refused because it would read back as no instance; 254 is the highest.
	if (ti->tag > 0xff || (ti->instance_present && ti->instance >= NO_INSTANCE))
		return -EINVAL;
	if (len > 0xff)
		return -EMSGSIZE;
	if (avail < 3)
		return -ENOSPC;
	dst[0] = (uint8_t)ti->tag;
	dst[1] = ti->instance_present ? (uint8_t)ti->instance : NO_INSTANCE;
	dst[2] = (uint8_t)len;
	return 3;
}

} // namespace

const vexo_gtlv_cfg test_tilv_cfg = { 3, tilv_load_tl, tilv_store_tl };
