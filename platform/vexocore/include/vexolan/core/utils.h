/* Small helpers shared by the core library's users: array sizes, member
 * pitches, value-to-name tables and string utilities. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Number of elements of an array (not of a pointer). */
#define ARRAY_SIZE(x) (sizeof(x) / sizeof((x)[0]))

/* Distance in octets between two consecutive elements of the array member
 * MEMB of TYPE. MEMB may be a nested designator such as "msg.ies". Usable in
 * constant initialisers; nothing is evaluated. */
#define VEXO_MEMB_ARRAY_PITCH(TYPE, MEMB) (sizeof(((TYPE *)0)->MEMB[0]))

/* One entry of a value-to-name table; a table ends with an entry whose str
 * is NULL. */
struct value_string {
	uint32_t value;
	const char *str;
};

/* Name of VAL in VS, or a text "unknown 0x<hex>" in a per-thread buffer
 * that the next call overwrites. VS may be NULL. */
const char *get_value_string(const struct value_string *vs, uint32_t val);

/* Octets as lower-case hex, each followed by one blank ("01 ab "), in a
 * per-thread buffer that the next call overwrites. Long dumps are cut. */
const char *vexo_hexdump(const uint8_t *buf, size_t len);

/* Turns STR into upper case in place and returns it. */
char *vexo_str_toupper(char *str);

/* Copies SRC into DST of SIZE octets, cut and always zero-terminated when
 * SIZE is not 0. Returns strlen(SRC), so a result >= SIZE means it was cut. */
size_t vexo_strlcpy(char *dst, const char *src, size_t size);

#ifdef __cplusplus
}
#endif
