/* Message buffer allocation. */
#include <string.h>

#include <talloc.h>

#include <vexolan/core/msgb.h>

struct msgb *msgb_alloc_c(const void *ctx, uint32_t size, const char *name)
{
	/* sizeof leaves out the flexible _data member, so the storage is added to it. */
	struct msgb *msg = talloc_named_const(ctx, sizeof(*msg) + size, name ? name : "msgb");

	if (!msg)
		return NULL;
	/* Clears the header only; the storage keeps undefined octets until written. */
	memset(msg, 0, sizeof(*msg));
	msg->data_len = size;
	msg->head = msg->_data;
	msg->data = msg->_data;
	msg->tail = msg->_data;
	/* The pointer is kept, not copied, so the text must outlive the buffer. */
	msg->name = name;
	return msg;
}

struct msgb *msgb_alloc(uint32_t size, const char *name)
{
	return msgb_alloc_c(NULL, size, name);
}

void msgb_free(struct msgb *msg)
{
	talloc_free(msg);
}
