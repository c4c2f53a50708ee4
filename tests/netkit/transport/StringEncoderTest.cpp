#include "netkit/Exception.h"
#include "transport/Thread.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/StringEncoder.h"
#include "transport/StringEncoderImpl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using namespace Netkit;

namespace StringEncoderTests {

namespace {

std::string Narrow(const StringA& text) {
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

std::wstring Wide(const StringW& text) {
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

} // namespace

TEST(StringEncoderTest, EmptyTextNeverOpensAConverter) {
    // An encoder between encodings that do not exist would throw at its first conversion.
    std::unique_ptr<CStringEncoder> bogus(CStringEncoder::Create("NO-SUCH-ENCODING", "NOR-THIS-ONE"));
    EXPECT_TRUE(StringA2W("", bogus.get()).IsEmpty());
    EXPECT_TRUE(StringW2A(L"", bogus.get()).IsEmpty());
    try {
        StringA2W("x", bogus.get());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "iconv_open exception");
    }
}

TEST(StringEncoderTest, ConvertsBetweenUtf8AndUtf32) {
    struct Case {
        const char* utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"abc", L"abc"},
        {"\xC3\xBC"
         "ber",
         L"\u00FCber"},
        {"\xE2\x82\xAC", L"\u20AC"},
        {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
    };
    for (const Case& c : cases) {
        StringW wide = StringA2W(c.utf8);
        EXPECT_EQ(Wide(wide), c.wide) << c.utf8;
        EXPECT_EQ(Narrow(StringW2A(wide.GetString())), c.utf8);
    }
}

TEST(StringEncoderTest, CharactersOutsideTheBasicPlaneNarrowWithRoomToSpare) {
    std::wstring text(40, static_cast<wchar_t>(0x1F600));
    StringA narrow = StringW2A(text.c_str());
    ASSERT_EQ(narrow.GetLength(), 160);
    EXPECT_EQ(Wide(StringA2W(narrow.GetString())), text);
}

TEST(StringEncoderTest, UnconvertibleInputRaisesTheConversionError) {
    const wchar_t loneSurrogate[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    try {
        StringW2A(loneSurrogate);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "iconv convert error");
    }
    try {
        StringA2W("bad \xFF byte");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "iconv convert error");
    }
    // A failure must not poison the pooled handle for the next caller.
    EXPECT_EQ(Narrow(StringW2A(L"fine")), "fine");
}

TEST(StringEncoderTest, OutputRoomRunningOutIsAFailure) {
    std::unique_ptr<CStringEncoder> encoder(CStringEncoder::Create("UTF-32LE", "UTF-16LE"));
    const wchar_t text[] = {static_cast<wchar_t>(0x1F600)};
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text));
    size_t inLeft = 4;
    char out[2];
    char* outPtr = out;
    size_t outLeft = sizeof(out);
    EXPECT_THROW(encoder->Convert(&in, &inLeft, &outPtr, &outLeft), Exception);
}

TEST(StringEncoderTest, DefaultSetHasItsFourSlots) {
    const char* names[4][2] = {
        {"UTF-8", "UTF-32LE"}, {"UTF-32LE", "UTF-8"}, {"UTF-16LE", "UTF-32LE"}, {"UTF-32LE", "UTF-16LE"}};
    for (int slot = 0; slot < CDefaultStringEncoder::SlotCount; ++slot) {
        CDefaultStringEncoder::Slot s = static_cast<CDefaultStringEncoder::Slot>(slot);
        EXPECT_STREQ(CDefaultStringEncoder::SourceName(s), names[slot][0]);
        EXPECT_STREQ(CDefaultStringEncoder::TargetName(s), names[slot][1]);
    }
}

namespace {

struct ConvertWorker {
    CStringEncoder* encoder;
    std::atomic<int>* failures;
    int index;
};

void ConvertMany(void* context) {
    ConvertWorker* worker = static_cast<ConvertWorker*>(context);
    std::wstring text = L"thread " + std::to_wstring(worker->index) + L" \u00E9\u4E2D" +
                        std::wstring(1, static_cast<wchar_t>(0x1F600));
    for (int i = 0; i < 500; ++i) {
        StringA narrow = StringW2A(text.c_str(), worker->encoder);
        StringW back = StringA2W(narrow.GetString());
        if (Wide(back) != text)
            ++*worker->failures;
    }
}

} // namespace

TEST(StringEncoderTest, ThreadsConvertAtOnceWithPooledHandles) {
    std::unique_ptr<CStringEncoder> encoder(CStringEncoder::Create("UTF-32LE", "UTF-8"));
    std::atomic<int> failures{0};
    const int threadCount = 6;
    ConvertWorker workers[threadCount];
    std::unique_ptr<Thread> threads[threadCount];
    for (int i = 0; i < threadCount; ++i) {
        workers[i] = ConvertWorker{encoder.get(), &failures, i};
        threads[i].reset(new Thread(&ConvertMany, &workers[i]));
        threads[i]->Start();
    }
    for (auto& thread : threads)
        thread->Join();
    EXPECT_EQ(failures.load(), 0);
    // Every handle went back to the pool; no more were opened than threads ran at once.
    CStringEncoderImpl* pool = encoder->GetImpl();
    EXPECT_GE(pool->GetFreeCount(), 1);
    EXPECT_LE(pool->GetFreeCount(), threadCount);
    EXPECT_EQ(pool->GetFreeCount(), pool->GetHighestFreeCount());
}

TEST(StringEncoderTest, SequentialConversionsReuseOneHandle) {
    std::unique_ptr<CStringEncoder> encoder(CStringEncoder::Create("UTF-8", "UTF-32LE"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Wide(StringA2W("reuse", encoder.get())), L"reuse");
    EXPECT_EQ(encoder->GetImpl()->GetFreeCount(), 1);
    EXPECT_EQ(encoder->GetImpl()->GetLowestFreeCount(), 0);
    EXPECT_EQ(encoder->GetImpl()->GetHighestFreeCount(), 1);
}

} // namespace StringEncoderTests
