/* Ending the program on a programming or resource error. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Prints the formatted text to stderr and aborts; never returns. */
void vexo_panic(const char *fmt, ...)
	__attribute__((noreturn, format(printf, 1, 2)));

/* Checks a condition that only a programming error can break. The text of
 * the failed condition names the source so that a report can be traced. */
#define VEXO_ASSERT(cond) \
	do { \
		if (!(cond)) \
			vexo_panic("Assert failed %s %s:%d\n", #cond, __FILE_NAME__, __LINE__); \
	} while (0)

#ifdef __cplusplus
}
#endif
