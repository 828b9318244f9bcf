// Helpers shared by the TLV library's unit tests: owned message buffers,
// octet strings and a recorder for the codec's error reports.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <vexolan/core/msgb.h>
#include <vexolan/gtlv/gtlv_dec_enc.h>

using Bytes = std::vector<uint8_t>;

struct MsgbDeleter {
	void operator()(msgb *m) const { msgb_free(m); }
};
using MsgbPtr = std::unique_ptr<msgb, MsgbDeleter>;

inline MsgbPtr make_msgb(uint32_t size = 1024)
{
	return MsgbPtr(msgb_alloc(size, "tlv test"));
}

inline Bytes msgb_bytes(const msgb *m)
{
	return Bytes(m->data, m->data + msgb_length(m));
}

inline void msgb_append(msgb *m, const Bytes &b)
{
	uint8_t *dst = msgb_put(m, b.size());
	for (size_t i = 0; i < b.size(); i++)
		dst[i] = b[i];
}

inline std::string hex(const Bytes &b)
{
	std::string s;
	char o[4];
	for (uint8_t v : b) {
		snprintf(o, sizeof(o), "%02x", v);
		s += o;
	}
	return s;
}

// Records every report of the codec, formatted, with its source name and
// the structure pointer it came with.
struct ErrLog {
	std::vector<std::string> texts;
	std::vector<std::string> files;
	std::vector<void *> structs;

	static void cb(void *data, void *decoded_struct, const char *file, int line, const char *fmt, ...)
		__attribute__((format(printf, 5, 6)))
	{
		(void)line;
		auto *log = static_cast<ErrLog *>(data);
		char buf[1024];
		va_list ap;
		va_start(ap, fmt);
		vsnprintf(buf, sizeof(buf), fmt, ap);
		va_end(ap);
		log->texts.emplace_back(buf);
		log->files.emplace_back(file);
		log->structs.push_back(decoded_struct);
	}

	std::string all() const
	{
		std::string s;
		for (const auto &t : texts)
			s += t;
		return s;
	}
};

// A reader over B in flavour CFG, positioned before the first TLV.
inline vexo_gtlv_load make_load(const vexo_gtlv_cfg *cfg, const Bytes &b)
{
	vexo_gtlv_load l{};
	l.cfg = cfg;
	l.src.data = b.data();
	l.src.len = b.size();
	l.val = nullptr;
	return l;
}

// A flavour with instance numbers, for the parts of the codec that only
// such flavours reach: octet 0 tag, octet 1 instance (0xff: none), octet 2
// length.
extern const vexo_gtlv_cfg test_tilv_cfg;
