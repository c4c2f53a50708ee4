#include "netkit/Exception.h"

#include "transport/DefaultStringEncoder.h"

namespace Netkit {

namespace {

// Kit texts are nearly all ASCII, which is its own UTF-8; only other text goes through the encoder. This
// also keeps the encoder's own failure texts from needing the encoder.
StringA ToUtf8(const StringW& wide) {
    const wchar_t* text = wide.GetString();
    int length = wide.GetLength();
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = text[i] > 0 && text[i] < 0x80;
    if (!ascii)
        return StringW2A(text);
    StringA narrow;
    if (length > 0) {
        char* buffer = narrow.GetBuffer(length);
        for (int i = 0; i < length; ++i)
            buffer[i] = static_cast<char>(text[i]);
        buffer[length] = 0;
        narrow.ReleaseBuffer();
    }
    return narrow;
}

// The exception being handled when it is the given object; the handler's reference to it dies with the
// handler, the shared pointer does not.
std::exception_ptr KeepIfInFlight(const std::exception& source) {
    std::exception_ptr current = std::current_exception();
    if (!current)
        return nullptr;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& handled) {
        if (&handled == &source)
            return current;
    } catch (...) {
    }
    return nullptr;
}

} // namespace

Exception::Exception(const wchar_t* format, ...)
    : m_remote(0), m_pVoidSource(nullptr), m_pStdSource(nullptr), m_exceptionType(Kind_Text) {
    StringW text;
    va_list args;
    va_start(args, format);
    try {
        text.FormatV(format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    m_message = ToUtf8(text);
}

Exception::Exception(const std::exception& source)
    : m_remote(0), m_pVoidSource(nullptr), m_pStdSource(KeepIfInFlight(source)),
      m_exceptionType(Kind_StdException), m_message(source.what()) {}

Exception::Exception(void* caught)
    : m_remote(0), m_pVoidSource(caught), m_pStdSource(nullptr), m_exceptionType(Kind_VoidPointer) {}

Exception::Exception(NarrowTag, const char* text)
    : m_remote(0), m_pVoidSource(nullptr), m_pStdSource(nullptr), m_exceptionType(Kind_Text),
      m_message(text) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
    return m_message.GetString();
}

void ThrowInvalidArgument() {
    throw Exception(L"An invalid argument is detected!");
}

void ThrowIndexOutOfRange() {
    throw Exception(L"Array index out of range!");
}

} // namespace Netkit
