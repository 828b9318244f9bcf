/* Message buffer: one contiguous storage with a content window
 * [data, tail) that grows at its tail. The storage never moves, so pointers
 * into it stay valid while the buffer lives. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vexolan/core/panic.h>

#ifdef __cplusplus
extern "C" {
#endif

struct msgb {
	uint8_t *head;      /* start of the storage */
	uint8_t *data;      /* first octet of the content */
	uint8_t *tail;      /* one past the last octet of the content */
	uint32_t data_len;  /* size of the storage */
	const char *name;   /* what the buffer is for, for reports */
	uint8_t _data[];
};

/* Allocates a buffer with SIZE octets of storage as a talloc child of CTX
 * (may be NULL); the content starts empty at the start of the storage.
 * Returns NULL when the memory cannot be had. */
struct msgb *msgb_alloc_c(const void *ctx, uint32_t size, const char *name);

/* As msgb_alloc_c() without a parent context. */
struct msgb *msgb_alloc(uint32_t size, const char *name);

/* Frees the buffer; NULL is ignored. */
void msgb_free(struct msgb *msg);

/* Octets of content. */
static inline size_t msgb_length(const struct msgb *msg)
{
	return (size_t)(msg->tail - msg->data);
}

/* Octets that can still be appended at the tail. */
static inline size_t msgb_tailroom(const struct msgb *msg)
{
	return (size_t)(msg->head + msg->data_len - msg->tail);
}

/* Extends the content by LEN octets at the tail and returns where they
 * start. Appending past the storage is a programming error: the program
 * ends rather than writing out of bounds. */
static inline uint8_t *msgb_put(struct msgb *msg, size_t len)
{
	uint8_t *start = msg->tail;

	if (msgb_tailroom(msg) < len)
		vexo_panic("msgb(%p \"%s\"): not enough tail room to put %zu octets (%zu left)\n",
			   (void *)msg, msg->name ? msg->name : "", len, msgb_tailroom(msg));
	msg->tail += len;
	return start;
}

/* Cuts the content to its first LEN octets; a LEN beyond the content is a
 * programming error. */
static inline void msgb_trim(struct msgb *msg, size_t len)
{
	if (len > msgb_length(msg))
		vexo_panic("msgb(%p \"%s\"): cannot trim %zu octets of content to %zu\n",
			   (void *)msg, msg->name ? msg->name : "", msgb_length(msg), len);
	msg->tail = msg->data + len;
}

#ifdef __cplusplus
}
#endif
