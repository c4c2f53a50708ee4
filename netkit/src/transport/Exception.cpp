#include "Exception.h"

#include <cerrno>
#include <iconv.h>

namespace Netkit {

namespace {

// UTF-32LE to UTF-8 through iconv; false when the text cannot be converted.
bool ConvertWideToUtf8(const StringW& wide, StringA& out) {
    int length = wide.GetLength();
    if (length == 0) {
        out = StringA();
        return true;
    }
    iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    size_t inLeft = static_cast<size_t>(length) * sizeof(wchar_t);
    size_t outSize = static_cast<size_t>(length) * 4;
    StringA result;
    char* outStart = result.GetBuffer(static_cast<int>(outSize));
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(wide.GetString()));
    char* outPtr = outStart;
    size_t outLeft = outSize;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    *outPtr = 0;
    result.ReleaseBuffer();
    out = result;
    return true;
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
    if (!ConvertWideToUtf8(text, m_message))
        throw Exception(NarrowTag(), "iconv convert error");
}

Exception::Exception(const std::exception& source)
    : m_remote(0), m_pVoidSource(nullptr), m_pStdSource(&source), m_exceptionType(Kind_StdException),
      m_message(source.what()) {}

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
