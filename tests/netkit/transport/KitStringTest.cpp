#include "netkit/Exception.h"
#include "netkit/KitString.h"
#include "transport/Thread.h"

#include <gtest/gtest.h>

#include <string>

using Netkit::StringA;
using Netkit::StringW;

TEST(KitStringTest, WritingThroughGetBufferCopiesASharedBuffer) {
    StringW original(L"hello");
    StringW copy(original);
    EXPECT_EQ(original.GetString(), copy.GetString());
    EXPECT_EQ(original.GetRefCount(), 2u);

    wchar_t* buffer = copy.GetBuffer(5);
    buffer[0] = L'J';
    copy.ReleaseBuffer();

    EXPECT_STREQ(original.GetString(), L"hello");
    EXPECT_STREQ(copy.GetString(), L"Jello");
    EXPECT_NE(original.GetString(), copy.GetString());
    EXPECT_EQ(original.GetRefCount(), 1u);
    EXPECT_EQ(copy.GetRefCount(), 1u);
}

TEST(KitStringTest, GetBufferWriterSetsTheRealLength) {
    StringW text;
    wchar_t* buffer = text.GetBuffer(10);
    wcscpy(buffer, L"abc");
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_STREQ(text.GetString(), L"abc");
}

TEST(KitStringTest, ShareFromEmptyReleasesTheLastReference) {
    StringW target(L"owned");
    StringW empty;
    target.ShareFrom(empty);
    // The old buffer is freed (leak checking would see it otherwise) and no buffer is left.
    EXPECT_FALSE(target.HasBuffer());
    EXPECT_EQ(target.GetLength(), 0);
    EXPECT_EQ(target.GetString(), StringW::EmptyConstant());

    StringW self(L"same");
    self.ShareFrom(self);
    EXPECT_STREQ(self.GetString(), L"same");
    EXPECT_EQ(self.GetRefCount(), 1u);

    target.ReleaseTombstone();
    EXPECT_EQ(target.GetString(), StringW::EmptyConstant());
}

TEST(KitStringTest, ConstructorLength) {
    struct Case {
        int length;
        const wchar_t* expected;
    } cases[] = {{0, L"abc"}, {-5, L"abc"}, {2, L"ab"}, {9, L"abc"}, {3, L"abc"}};
    for (const Case& c : cases) {
        StringW text(L"abc", c.length);
        EXPECT_STREQ(text.GetString(), c.expected) << c.length;
        EXPECT_EQ(text.GetLength(), static_cast<int>(wcslen(c.expected))) << c.length;
    }
    // A zero inside the counted characters shortens the string.
    const wchar_t withZero[] = {L'a', 0, L'b', 0};
    EXPECT_EQ(StringW(withZero, 3).GetLength(), 1);
    EXPECT_FALSE(StringW(L"").HasBuffer());
    EXPECT_FALSE(StringW(nullptr).HasBuffer());
}

TEST(KitStringTest, LeftSharesWhenItTakesEverything) {
    StringW text(L"abc");
    StringW none = text.Left(0);
    EXPECT_EQ(none.GetLength(), 0);
    EXPECT_EQ(text.Left(-3).GetLength(), 0);
    EXPECT_STREQ(text.Left(2).GetString(), L"ab");
    EXPECT_NE(text.Left(2).GetString(), text.GetString());
    EXPECT_EQ(text.Left(3).GetString(), text.GetString());
    EXPECT_EQ(text.Left(7).GetString(), text.GetString());
}

TEST(KitStringTest, TruncateKeepsAPrivateBuffer) {
    StringW text(L"abcdef");
    StringW shared(text);
    shared.Truncate(0);
    EXPECT_TRUE(shared.HasBuffer());
    EXPECT_EQ(shared.GetRefCount(), 1u);
    EXPECT_EQ(shared.GetLength(), 0);
    EXPECT_STREQ(text.GetString(), L"abcdef");

    text.Truncate(3);
    EXPECT_STREQ(text.GetString(), L"abc");

    StringW empty;
    empty.Truncate(0);
    EXPECT_TRUE(empty.HasBuffer());
    EXPECT_EQ(empty.GetLength(), 0);
}

TEST(KitStringTest, Trims) {
    StringW blanks(L" \t \n ");
    StringW blanks2(blanks);
    blanks.TrimLeft();
    blanks2.TrimRight();
    EXPECT_EQ(blanks.GetLength(), 0);
    EXPECT_EQ(blanks2.GetLength(), 0);

    StringW padded(L"  mid dle \t");
    StringW keep(padded);
    padded.TrimLeft();
    EXPECT_STREQ(padded.GetString(), L"mid dle \t");
    padded.TrimRight();
    EXPECT_STREQ(padded.GetString(), L"mid dle");
    EXPECT_STREQ(keep.GetString(), L"  mid dle \t");

    // Nothing to trim: the shared buffer stays shared.
    StringW plain(L"plain");
    StringW other(plain);
    plain.TrimLeft();
    plain.TrimRight();
    EXPECT_EQ(plain.GetString(), other.GetString());
}

TEST(KitStringTest, SetMaxLength) {
    StringW text(L"abcdef");
    text.SetMaxLength(3);
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_STREQ(text.GetString(), L"abc");
    text.SetMaxLength(0);
    EXPECT_FALSE(text.HasBuffer());
    EXPECT_THROW(text.SetMaxLength(-1), Netkit::Exception);
}

TEST(KitStringTest, FormatAtAndBeyondTheLimit) {
    StringW wide;
    std::wstring exact(1023, L'x');
    wide.Format(L"%ls", exact.c_str());
    EXPECT_EQ(wide.GetLength(), 1023);

    std::wstring longer(3000, L'y');
    wide.Format(L"<%ls>", longer.c_str());
    EXPECT_EQ(wide.GetLength(), 1023);
    EXPECT_EQ(wide.GetString()[0], L'<');
    EXPECT_EQ(wide.GetString()[1022], L'y');

    StringA narrow;
    std::string narrowLonger(3000, 'z');
    narrow.Format("%s", narrowLonger.c_str());
    EXPECT_EQ(narrow.GetLength(), 1023);

    StringW formatted;
    formatted.Format(L"%ls", L"");
    EXPECT_EQ(formatted.GetLength(), 0);
    formatted.Format(L"%d-%ls", 42, L"ok");
    EXPECT_STREQ(formatted.GetString(), L"42-ok");
    EXPECT_THROW(formatted.Format(nullptr), Netkit::Exception);
    EXPECT_STREQ(formatted.GetString(), L"42-ok");
}

TEST(KitStringTest, AppendAndCompare) {
    StringW text(L"ab");
    text += L"cd";
    text += text;
    EXPECT_STREQ(text.GetString(), L"abcdabcd");
    EXPECT_TRUE(text == StringW(L"abcdabcd"));
    EXPECT_TRUE(text != StringW(L"abcd"));
}

namespace {
struct SharedStringWork {
    const StringW* source;
    int rounds;
};

void CopyAndRelease(void* context) {
    SharedStringWork* work = static_cast<SharedStringWork*>(context);
    for (int i = 0; i < work->rounds; ++i) {
        StringW copy(*work->source);
        StringW other;
        other.ShareFrom(copy);
        copy.ReleaseTombstone();
    }
}
} // namespace

TEST(KitStringTest, CopiesReleasedOnManyThreads) {
    StringW* source = new StringW(L"shared between threads");
    SharedStringWork work{source, 20000};
    Netkit::Thread a(&CopyAndRelease, &work), b(&CopyAndRelease, &work), c(&CopyAndRelease, &work);
    a.Start();
    b.Start();
    c.Start();
    a.Join();
    b.Join();
    c.Join();
    EXPECT_EQ(source->GetRefCount(), 1u);
    delete source;
}
