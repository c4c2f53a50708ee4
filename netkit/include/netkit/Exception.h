#pragma once

#include <cstdint>
#include <exception>

#include "netkit/KitString.h"

namespace Netkit {

// The kit's one exception class. Kind 1 is made from a printf-style wide text; kinds 2 and 4 wrap what an
// application callback threw (a std::exception, or a void pointer).
class Exception : public std::exception {
public:
    enum Kind { Kind_Text = 1, Kind_StdException = 2, Kind_VoidPointer = 4 };

    explicit Exception(const wchar_t* format, ...);
    explicit Exception(const std::exception& source);
    explicit Exception(void* caught);
    Exception(const Exception& other) = default;
    Exception& operator=(const Exception& other) = default;
    ~Exception() override;

    // The message as UTF-8; an empty string when there is none.
    const char* what() const noexcept override;

    int32_t GetKind() const { return m_exceptionType; }
    const StringA& GetMessage() const { return m_message; }
    // The remote host the client attributes the failure to; 0 until the client sets it.
    uint32_t GetRemote() const { return m_remote; }
    void SetRemote(uint32_t remote) { m_remote = remote; }
    void* GetCaughtPointer() const { return m_pVoidSource; }
    // The source of kind 2, kept alive with this object when it was the exception being handled (a copy
    // outlives the handler that made it); null for any other source, which the caller owns.
    const std::exception_ptr& GetStdSource() const { return m_pStdSource; }

private:
    struct NarrowTag {};
    Exception(NarrowTag, const char* text);

    uint32_t m_remote;
    void* m_pVoidSource;
    std::exception_ptr m_pStdSource;
    int32_t m_exceptionType;
    StringA m_message;
};

[[noreturn]] void ThrowInvalidArgument();
[[noreturn]] void ThrowIndexOutOfRange();

} // namespace Netkit
