/* Ending the program on a programming or resource error. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include <vexolan/core/panic.h>

void vexo_panic(const char *fmt, ...)
{
	va_list ap;

	va_start(ap, fmt);
	vfprintf(stderr, fmt, ap);
	va_end(ap);
	fflush(stderr);
	abort();
}
