#include "sdk/serial/BufferReader.h"

#include "sdk/serial/YnxException.h"

namespace analyticsplo {

void BufferReader::throwOverflow() const {
    ThrowYnxDecode("buffer overflow when peekBuf, over %u.", static_cast<unsigned>(_len));
}

} // namespace analyticsplo
