/* Value-to-name tables and string helpers. */
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <vexolan/core/utils.h>

const char *get_value_string(const struct value_string *vs, uint32_t val)
{
	static _Thread_local char unknown[32];

	/* A NULL table goes straight to the unknown text; of duplicate values the first entry wins. */
	for (; vs && vs->str; vs++) {
		if (vs->value == val)
			return vs->str;
	}
	snprintf(unknown, sizeof(unknown), "unknown 0x%x", val);
	return unknown;
}

const char *vexo_hexdump(const uint8_t *buf, size_t len)
{
	/* Holds 1365 octets: the last one starts at 4092, and 4092 + 4 just fits. */
	static _Thread_local char out[4096];
	size_t pos = 0;

	out[0] = '\0';
	/* Three characters per octet plus the terminating zero. */
	for (size_t i = 0; i < len && pos + 4 <= sizeof(out); i++)
		pos += (size_t)snprintf(out + pos, sizeof(out) - pos, "%02x ", buf[i]);
	return out;
}

char *vexo_str_toupper(char *str)
{
	/* The cast matters, as toupper is undefined for negative char values. */
	for (char *c = str; c && *c; c++)
		*c = (char)toupper((unsigned char)*c);
	return str;
}

size_t vexo_strlcpy(char *dst, const char *src, size_t size)
{
	size_t len = strlen(src);

	if (size) {
		/* With size 4, "abcdef" is stored as "abc" and 6 is returned. */
		size_t n = len < size ? len : size - 1;
		memcpy(dst, src, n);
		dst[n] = '\0';
	}
	return len;
}
