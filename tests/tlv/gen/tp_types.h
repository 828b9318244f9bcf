/* Hand-written types and constants of the small test protocol "tp" that the
 * generated structures and tables refer to. */
#pragma once

#include <stdint.h>

enum tp_iei {
	TP_IEI_SEQ = 1,
	TP_IEI_NAME = 2,
	TP_IEI_PEER = 3,
	TP_IEI_ADDR = 4,
	TP_IEI_CAUSE = 5,
};

/* Message type 2 has no definition: it must decode as unsupported. */
enum tp_msg_type {
	TP_MSGT_HELLO = 1,
	TP_MSGT_BYE = 3,
};

struct tp_ie_name {
	uint8_t len;
	char str[16];
};

struct tp_ie_addr {
	uint8_t octets[4];
};

struct tp_ie_cause {
	uint8_t value;
};
