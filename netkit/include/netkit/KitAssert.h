#pragma once

namespace Netkit {

// Reports a broken internal invariant (the kit source, the function and the expression) on standard
// error and stops the process. Used for programming errors only, never for run-time conditions.
[[noreturn]] void AssertFailed(const char* source, const char* function, const char* expression);

} // namespace Netkit

#define NETKIT_ASSERT(source, expr)                                                                          \
    do {                                                                                                     \
        if (!(expr))                                                                                         \
            ::Netkit::AssertFailed(source, __func__, #expr);                                                 \
    } while (0)

// For checks whose reported expression text is fixed apart from the code that tests it.
#define NETKIT_ASSERT_TEXT(source, expr, text)                                                               \
    do {                                                                                                     \
        if (!(expr))                                                                                         \
            ::Netkit::AssertFailed(source, __func__, text);                                                  \
    } while (0)
