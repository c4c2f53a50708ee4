#pragma once

#include "sdk/serial/RequestPacket.h"
#include "sdk/serial/UniAttribute.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace analyticsquib {

// Keys of the envelope's status map; nothing here sets or reads them.
inline constexpr const char* STATUS_RESULT_CODE = "STATUS_RESULT_CODE";
inline constexpr const char* STATUS_RESULT_DESC = "STATUS_RESULT_DESC";

// The request envelope: the packet record with its attributes in `buffer`, framed by a four-byte big-endian
// length that counts itself.
template <class WriterT, class ReaderT, template <class> class Alloc>
class UniPacket : public analyticsplo::RequestPacket, public UniAttribute<WriterT, ReaderT, Alloc> {
public:
    UniPacket() { version = 2; }

    void encode(std::string& out) {
        this->_os.setLength(0);
        doEncode(this->_os);
        const uint64_t total = this->_os.getLength() + 4;
        const char prefix[4] = {static_cast<char>(total >> 24), static_cast<char>(total >> 16),
                                static_cast<char>(total >> 8), static_cast<char>(total)};
        out.assign(prefix, 4);
        out.append(this->_os.getBuffer(), this->_os.getLength());
    }

    void doEncode(analyticsplo::YnxOutputStream<WriterT>& os) {
        if (servantName.empty())
            throw std::runtime_error("ServantName must not be empty");
        if (funcName.empty())
            throw std::runtime_error("FuncName must not be empty");
        os.setLength(0);
        os.write(this->attributes, 0);
        buffer.assign(os.getBuffer(), os.getBuffer() + os.getLength());
        os.setLength(0);
        writeTo(os);
    }

    // The length prefix is not compared with length: the packet's own fields end where they end.
    void decode(const char* data, size_t length) {
        if (length < 4)
            throw std::runtime_error("packet length too short");
        this->_is.setBuffer(data + 4, length - 4);
        readFrom(this->_is);
        this->_is.setBuffer(buffer.data(), buffer.size());
        this->attributes.clear();
        this->_is.read(this->attributes, 0, true);
    }
};

} // namespace analyticsquib
