// The text-input dispatcher with delegates that record every call made on them.
#include "engine/ui/IMEDelegate.h"
#include "engine/ui/IMEDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TextInput::IMEDelegate;
using TextInput::IMEDispatcher;

std::vector<std::string> g_calls;

class RecordingDelegate : public IMEDelegate {
public:
    RecordingDelegate(std::string name, bool attach, bool detach)
        : m_name(std::move(name)), m_attach(attach), m_detach(detach) {}

    bool CanAttachWithIME() override {
        Note("CanAttach");
        return m_attach;
    }
    bool CanDetachWithIME() override {
        Note("CanDetach");
        return m_detach;
    }
    void DidAttachWithIME() override { Note("DidAttach"); }
    void DidDetachWithIME() override { Note("DidDetach"); }
    void InsertText(const char* text) override { Note(std::string("Insert:") + text); }
    void DeleteBackward() override { Note("Delete"); }

    void SetAnswers(bool attach, bool detach) {
        m_attach = attach;
        m_detach = detach;
    }

private:
    void Note(const std::string& what) { g_calls.push_back(m_name + "." + what); }

    std::string m_name;
    bool m_attach;
    bool m_detach;
};

// A delegate with the base's answers.
class PlainDelegate : public IMEDelegate {};

class IMEDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        m_before = Dispatcher().GetDelegateCount();
    }
    void TearDown() override {
        // Every delegate made here is gone again.
        EXPECT_EQ(Dispatcher().GetDelegateCount(), m_before);
        EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
    }
    static IMEDispatcher& Dispatcher() { return IMEDispatcher::GetInstance(); }
    std::size_t m_before = 0;
};

TEST_F(IMEDispatcherTest, APlainDelegateRegistersButNeverAttaches) {
    PlainDelegate plain;
    EXPECT_TRUE(Dispatcher().IsRegistered(&plain));
    EXPECT_FALSE(plain.AttachWithIME());
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
    EXPECT_FALSE(plain.DetachWithIME());
    EXPECT_EQ(plain.GetContentText(), nullptr);
}

TEST_F(IMEDispatcherTest, SwitchingAsksBothThenNotifiesInOrder) {
    RecordingDelegate a("A", true, true);
    RecordingDelegate b("B", true, true);
    ASSERT_TRUE(a.AttachWithIME());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.CanAttach", "A.DidAttach"}));
    g_calls.clear();
    ASSERT_TRUE(b.AttachWithIME());
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.CanDetach", "B.CanAttach", "A.DidDetach", "B.DidAttach"}));
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), &b);

    // Attaching the attached one again runs its notifications again.
    g_calls.clear();
    ASSERT_TRUE(b.AttachWithIME());
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"B.CanDetach", "B.CanAttach", "B.DidDetach", "B.DidAttach"}));
    ASSERT_TRUE(b.DetachWithIME());
}

TEST_F(IMEDispatcherTest, ARefusalKeepsTheAttachedDelegate) {
    struct Case {
        bool currentLeaves;
        bool newComes;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, false, {"A.CanDetach", "B.CanAttach"}},
        {false, true, {"A.CanDetach"}},
        {false, false, {"A.CanDetach"}},
    };
    for (const Case& c : cases) {
        RecordingDelegate a("A", true, true);
        RecordingDelegate b("B", c.newComes, true);
        ASSERT_TRUE(a.AttachWithIME());
        a.SetAnswers(true, c.currentLeaves);
        g_calls.clear();
        EXPECT_FALSE(b.AttachWithIME());
        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(Dispatcher().GetAttachedDelegate(), &a);
        // Text still goes to A.
        Dispatcher().DispatchInsertText("x");
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.back(), "A.Insert:x");
        a.SetAnswers(true, true);
        ASSERT_TRUE(a.DetachWithIME());
    }
}

TEST_F(IMEDispatcherTest, DetachingFromTheWrongDelegateChangesNothing) {
    RecordingDelegate a("A", true, true);
    RecordingDelegate b("B", true, true);
    EXPECT_FALSE(Dispatcher().DetachDelegateWithIME(nullptr));
    ASSERT_TRUE(a.AttachWithIME());
    g_calls.clear();
    EXPECT_FALSE(b.DetachWithIME());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), &a);
    // A delegate that will not leave stays attached.
    a.SetAnswers(true, false);
    EXPECT_FALSE(a.DetachWithIME());
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), &a);
    a.SetAnswers(true, true);
    EXPECT_TRUE(a.DetachWithIME());
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.back(), "A.DidDetach");
}

TEST_F(IMEDispatcherTest, TextGoesToTheAttachedDelegateOrIsDropped) {
    RecordingDelegate a("A", true, true);
    Dispatcher().DispatchInsertText("dropped");
    Dispatcher().DispatchDeleteBackward();
    EXPECT_TRUE(g_calls.empty());
    ASSERT_TRUE(a.AttachWithIME());
    g_calls.clear();
    Dispatcher().DispatchInsertText("h\xC3\xA9");
    Dispatcher().DispatchInsertText(nullptr);
    Dispatcher().DispatchDeleteBackward();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Insert:h\xC3\xA9", "A.Delete"}));
    ASSERT_TRUE(a.DetachWithIME());
}

TEST_F(IMEDispatcherTest, DestroyingTheAttachedDelegateLeavesTheDispatcherIdleSilently) {
    auto a = std::make_unique<RecordingDelegate>("A", true, true);
    ASSERT_TRUE(a->AttachWithIME());
    g_calls.clear();
    a.reset();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
    Dispatcher().DispatchInsertText("after");
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(IMEDispatcherTest, RegistrationIsOncePerObjectNewestFirstAndCopiesRegisterThemselves) {
    RecordingDelegate a("A", true, true);
    const std::size_t count = Dispatcher().GetDelegateCount();
    Dispatcher().AddDelegate(&a);
    Dispatcher().AddDelegate(nullptr);
    EXPECT_EQ(Dispatcher().GetDelegateCount(), count);
    {
        RecordingDelegate copy(a);
        EXPECT_TRUE(Dispatcher().IsRegistered(&copy));
        EXPECT_EQ(Dispatcher().GetDelegateCount(), count + 1);
        // Assigning keeps each object's own registration.
        copy = a;
        EXPECT_TRUE(Dispatcher().IsRegistered(&copy));
        ASSERT_TRUE(copy.AttachWithIME());
    }
    EXPECT_EQ(Dispatcher().GetDelegateCount(), count);
    Dispatcher().RemoveDelegate(nullptr);
    // A delegate that left the list cannot attach.
    Dispatcher().RemoveDelegate(&a);
    EXPECT_FALSE(a.AttachWithIME());
    Dispatcher().AddDelegate(&a);
}

} // namespace
