#include "netkit/Exception.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using Netkit::Exception;

TEST(ExceptionTest, Kinds) {
    Exception text(L"code %d in %ls", 7, L"Überall");
    EXPECT_EQ(text.GetKind(), 1);
    EXPECT_STREQ(text.what(), "code 7 in \xC3\x9C"
                              "berall");
    EXPECT_EQ(text.GetRemote(), 0u);

    std::runtime_error source("boom");
    Exception wrapped(source);
    EXPECT_EQ(wrapped.GetKind(), 2);
    EXPECT_STREQ(wrapped.what(), "boom");
    EXPECT_FALSE(wrapped.GetStdSource()) << "a source nobody threw stays its owner's";

    int thing = 0;
    Exception caught(static_cast<void*>(&thing));
    EXPECT_EQ(caught.GetKind(), 4);
    EXPECT_STREQ(caught.what(), "");
    EXPECT_EQ(caught.GetCaughtPointer(), &thing);

    Exception copy(text);
    copy.SetRemote(5);
    EXPECT_STREQ(copy.what(), text.what());
    EXPECT_EQ(copy.GetRemote(), 5u);
}

// A wrapper made in a handler and kept past it still reaches its source, which the handler's end would
// otherwise free.
TEST(ExceptionTest, AWrapperKeepsTheHandledSourceAlive) {
    std::optional<Exception> kept;
    try {
        throw std::out_of_range("gone with the handler");
    } catch (const std::exception& e) {
        kept.emplace(e);
    }
    ASSERT_TRUE(kept->GetStdSource());
    Exception copy(*kept);
    kept.reset();
    try {
        std::rethrow_exception(copy.GetStdSource());
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "gone with the handler");
    }
    EXPECT_EQ(copy.GetKind(), 2);
    EXPECT_STREQ(copy.what(), "gone with the handler");
}

TEST(ExceptionTest, ThrowHelpers) {
    try {
        Netkit::ThrowInvalidArgument();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "An invalid argument is detected!");
    }
    try {
        Netkit::ThrowIndexOutOfRange();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Array index out of range!");
    }
}

TEST(ExceptionTest, UnconvertibleTextRaisesTheConversionError) {
    // A lone surrogate is not a Unicode scalar value, so it has no UTF-8 form.
    try {
        Exception bad(L"bad %lc", static_cast<wint_t>(0xD800));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "iconv convert error");
    }
}
