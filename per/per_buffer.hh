// Bit-level buffer support of X.691 aligned PER on top of the runtime's TTCN_Buffer.
#ifndef PER_PER_BUFFER_HH
#define PER_PER_BUFFER_HH

#include <TTCN3.hh>

// Thrown when PER decoding runs past the end of its input. The coding dispatch catches it and
// ends the decoding quietly; the incomplete-message error has been reported before the throw.
class PER_Buffer_Exception {};

// Moves the read position to the next octet boundary (nothing when already on one). With
// `strict`, running past the end of the data throws PER_Buffer_Exception.
void PER_octet_align(TTCN_Buffer& buf, bool strict);

#endif
