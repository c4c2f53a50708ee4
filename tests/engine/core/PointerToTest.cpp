/*
 * Exercises the strong, weak and indexed references and the header block they share. Create makes
 * an object with its block; strong holders raise both counts, weak holders just the total. The
 * object ends when the last strong holder goes or when Destroy is called, while the block stays
 * until the total reaches zero, so remaining holders can still see that the object is gone. The
 * helper classes record constructions and destructions in static counters, which the fixture
 * resets before each of its tests. The last tests cover what an access through an empty reference
 * logs and returns.
 */
#include "engine/core/IndexTo.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"

#include "platform/log/Log.h"
#include "tests/support/NullPointerAllowance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Engine::IndexTo;
using Engine::PointerTo;
using Engine::WeakPointerTo;

// Tracked counts its constructions and destructions here. Base counts just its destruction, so
// making a plain Base leaves `constructed` alone, and the end of a Derived adds one to `destroyed`
// through its base destructor.
struct Counters {
    int constructed = 0;
    int destroyed = 0;
};

Counters g_counters;

// Not polymorphic on purpose: its destruction through a base or type-erased reference must still run
// the right destructor.
struct Tracked {
    Tracked() { ++g_counters.constructed; }
    // Leaves `next` empty, whereas the defaulted assignment copies it too. The CopyRaw test
    // expects `next` in the copy, so copying through this constructor alone would fail it.
    Tracked(const Tracked& other) : value(other.value), name(other.name) { ++g_counters.constructed; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { ++g_counters.destroyed; }

    // Works from the bare `this`: the reference finds the block through the back-pointer stored
    // behind the object. The object must therefore have been made by Create, not placed on the
    // stack or inside another object.
    PointerTo<Tracked> Self() { return PointerTo<Tracked>(this); }

    int value = 0;
    std::string name;
    // Lets an object own another one, or itself, for the tests on assignment, cycles and copying.
    PointerTo<Tracked> next;
};

struct Base {
    virtual ~Base() { ++g_counters.destroyed; }
    virtual const char* Kind() const { return "Base"; }
    int baseValue = 0;
    std::string label;
    int copiedCalls = 0;
    // Copy calls this on the new object and CopyRaw does not. The hook is optional: Tracked has
    // none and can still be used with Copy.
    void OnCopied() { ++copiedCalls; }
};

struct Derived : Base {
    Derived() { ++g_counters.constructed; }
    ~Derived() override { ++derivedDestroyed; }
    const char* Kind() const override { return "Derived"; }
    std::vector<int> extra{1, 2, 3};
    // Counted apart from `destroyed`, to show that the derived destructor ran and not merely the
    // one of Base.
    static inline int derivedDestroyed = 0;
};

// Three bytes of data, but the alignment pads the size to 64, which also moves the back-pointer.
struct alignas(64) OverAligned {
    unsigned char bytes[3] = {};
};

class PointerToTest : public testing::Test {
protected:
    // Locals die after the checks of a test have run, and their destructors still count. Without
    // the reset those numbers would carry over into the next test.
    void SetUp() override {
        g_counters = {};
        Derived::derivedDestroyed = 0;
    }
};

uint32_t Strong(const Engine::HeaderOfPointerTo* header) {
    return header->strongCount;
}
// Strong holders are included: two strong and one weak give a strong count of 2 and a total of 3.
uint32_t Total(const Engine::HeaderOfPointerTo* header) {
    return header->totalCount;
}

TEST_F(PointerToTest, CreateStoresTheBackPointerBehindTheObject) {
    PointerTo<Tracked> p;
    Tracked* object = p.Create();
    ASSERT_NE(object, nullptr);
    Engine::HeaderOfPointerTo* header = p.GetHeader();
    EXPECT_EQ(Strong(header), 1u);
    EXPECT_EQ(Total(header), 1u);
    EXPECT_EQ(header->object, object);
    // Reads the hidden slot directly, at the object's address plus the offset fixed for its class.
    // The offset must be at least sizeof(Tracked), or the slot would overlap members.
    auto* slot = reinterpret_cast<Engine::HeaderOfPointerTo**>(
        reinterpret_cast<unsigned char*>(object) +
        Engine::Detail::ObjectStorage<Tracked>::kBackPointerOffset);
    EXPECT_GE(Engine::Detail::ObjectStorage<Tracked>::kBackPointerOffset, sizeof(Tracked));
    EXPECT_EQ(*slot, header);

    // Create again: the old object goes, a new block comes.
    WeakPointerTo<Tracked> old = p;
    p.Create();
    EXPECT_NE(p.GetHeader(), header);
    EXPECT_FALSE(old);
    EXPECT_EQ(g_counters.destroyed, 1);
}

TEST_F(PointerToTest, CreateHonoursOverAlignedClasses) {
    PointerTo<OverAligned> p;
    OverAligned* object = p.Create();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % 64, 0u);
    // Finding the block from the raw pointer shows that the slot's place is computed alike for
    // writing and reading, padding included.
    EXPECT_EQ(PointerTo<OverAligned>(object).GetHeader(), p.GetHeader());
}

TEST_F(PointerToTest, ReferenceFromThisSharesTheBlock) {
    PointerTo<Tracked> p;
    p.Create();
    PointerTo<Tracked> self = p->Self();
    EXPECT_EQ(self, p);
    EXPECT_EQ(Strong(p.GetHeader()), 2u);
    // A weak reference made from the raw pointer finds the same block but raises just the total,
    // to 3.
    WeakPointerTo<Tracked> weak(p.Get());
    EXPECT_EQ(weak, p);
    EXPECT_EQ(Strong(p.GetHeader()), 2u);
    EXPECT_EQ(Total(p.GetHeader()), 3u);
}

TEST_F(PointerToTest, DestroyIsSeenByEveryHolder) {
    PointerTo<Tracked> a;
    a.Create();
    PointerTo<Tracked> b = a;
    WeakPointerTo<Tracked> w = a;
    // This plain pointer adds no count. It may be read as long as at least one holder remains,
    // which is until b.Release() below.
    Engine::HeaderOfPointerTo* header = a.GetHeader();

    // Ends the object but gives up no reference, so the counts stay at two strong plus one weak.
    b.Destroy();
    EXPECT_EQ(g_counters.destroyed, 1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(w);
    EXPECT_EQ(Strong(header), 2u);
    EXPECT_EQ(Total(header), 3u);

    b.Destroy(); // nothing left to destroy
    a.Release();
    w = Engine::null;
    EXPECT_EQ(Total(header), 1u);
    b.Release(); // frees the block; the leak checker and ASan watch it
    EXPECT_EQ(g_counters.destroyed, 1);
}

TEST_F(PointerToTest, LastStrongReleaseDestroysWhileAWeakHolderRemains) {
    WeakPointerTo<Tracked> w;
    {
        PointerTo<Tracked> p;
        p.Create();
        // When the scope closes, the strong count falls from 1 to 0 and the object ends; `w` still
        // keeps the block, with a total of 1.
        w = p;
    }
    EXPECT_EQ(g_counters.destroyed, 1);
    EXPECT_FALSE(w);
    EXPECT_EQ(Strong(w.GetHeader()), 0u);
    EXPECT_EQ(Total(w.GetHeader()), 1u);
    // A strong reference made from the weak one raises the counts but has no object.
    PointerTo<Tracked> late(w);
    EXPECT_FALSE(late);
    EXPECT_EQ(Strong(w.GetHeader()), 1u);
}

TEST_F(PointerToTest, AssignmentsWithinOneBlockChangeNoCount) {
    PointerTo<Tracked> a;
    a.Create();
    PointerTo<Tracked> b = a;
    WeakPointerTo<Tracked> w = a;
    WeakPointerTo<Tracked> w2 = a;
    Engine::HeaderOfPointerTo* header = a.GetHeader();

    // The aliases make the first assignment to each a true self-assignment. The others have
    // different holders on the same block, so two strong and two weak must remain, a total of 4.
    PointerTo<Tracked>& aliasA = a;
    WeakPointerTo<Tracked>& aliasW = w;
    a = aliasA;
    a = b;
    b = a;
    w = aliasW;
    w = w2;
    w = a;
    EXPECT_EQ(Strong(header), 2u);
    EXPECT_EQ(Total(header), 4u);
    EXPECT_EQ(g_counters.destroyed, 0);
}

TEST_F(PointerToTest, AssigningAMemberOfTheLastHeldObjectIsSafe) {
    PointerTo<Tracked> p;
    p.Create();
    p->next.Create();
    p->next->value = 7;
    // The source of this assignment lives inside the object it destroys. The new block has to be
    // read and counted before the old one is let go, or the source would already be gone.
    p = p->next; // releases the first object, which owned `next`
    ASSERT_TRUE(p);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(Strong(p.GetHeader()), 1u);
    EXPECT_EQ(g_counters.destroyed, 1);
}

TEST_F(PointerToTest, DestroyThroughAReferenceInsideTheObject) {
    PointerTo<Tracked> p;
    p.Create();
    p->next = p; // a cycle; the member reference ends its own object
    // The destructor also destroys `next`, the very reference this call runs on, and that lowers
    // the strong count from 2 to 1. `p` keeps the block alive meanwhile.
    p->next.Destroy();
    EXPECT_EQ(g_counters.destroyed, 1);
    EXPECT_FALSE(p);
    EXPECT_EQ(Strong(p.GetHeader()), 1u);
}

TEST_F(PointerToTest, CopyRawCopiesMembersIntoANewObject) {
    PointerTo<Tracked> shared;
    shared.Create();
    PointerTo<Tracked> p;
    p.Create();
    p->value = 5;
    p->name = "five";
    p->next = shared;

    PointerTo<Tracked> copy = p.CopyRaw();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.GetHeader(), p.GetHeader());
    EXPECT_EQ(copy->value, 5);
    EXPECT_EQ(copy->name, "five");
    EXPECT_EQ(copy->next, shared);
    // The three holders are `shared`, the original's `next` and the copy's `next`: members are
    // copied as references, not cloned.
    EXPECT_EQ(Strong(shared.GetHeader()), 3u);
    // The copy's back-pointer names its own block.
    EXPECT_EQ(PointerTo<Tracked>(copy.Get()).GetHeader(), copy.GetHeader());
}

TEST_F(PointerToTest, CopyRawOfNoObjectCreatesNothing) {
    PointerTo<Tracked> empty;
    EXPECT_FALSE(empty.CopyRaw());
    PointerTo<Tracked> destroyed;
    destroyed.Create();
    destroyed.Destroy();
    EXPECT_FALSE(destroyed.CopyRaw());
    EXPECT_FALSE(destroyed.Copy());
    // The single construction is the Create above. Neither the never-filled nor the destroyed
    // reference makes an object to copy into.
    EXPECT_EQ(g_counters.constructed, 1);
}

TEST_F(PointerToTest, CopyRunsThePostCopyStepOnTheCopyOnly) {
    PointerTo<Base> p;
    p.Create();
    p->label = "x";
    PointerTo<Base> raw = p.CopyRaw();
    PointerTo<Base> copy = p.Copy();
    EXPECT_EQ(raw->copiedCalls, 0);
    // The counter is copied as 0 with the other members and raised once afterwards.
    EXPECT_EQ(copy->copiedCalls, 1);
    EXPECT_EQ(copy->label, "x");
    EXPECT_EQ(p->copiedCalls, 0);
}

TEST_F(PointerToTest, TransformWithoutObject) {
    PointerTo<Base> p;
    // Passing false means that an empty reference stays empty: no object, no block.
    EXPECT_EQ(p.TransformToDerivedType<Derived>(false), nullptr);
    EXPECT_FALSE(p);
    EXPECT_EQ(p.GetHeader(), nullptr);
    EXPECT_EQ(g_counters.constructed, 0);

    // With true, a Base is created first and then replaced by a Derived, which explains the one
    // destruction below.
    Derived* derived = p.TransformToDerivedType<Derived>(true);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(p.Get(), derived);
    EXPECT_STREQ(p->Kind(), "Derived");
    EXPECT_EQ(g_counters.destroyed, 1); // the plain Base made first
    EXPECT_EQ(Strong(p.GetHeader()), 1u);
}

TEST_F(PointerToTest, TransformKeepsTheBlockForEarlierHolders) {
    PointerTo<Base> p;
    p.Create();
    p->baseValue = 42;
    p->label = "kept";
    WeakPointerTo<Base> weak = p;
    PointerTo<Base> other = p;
    Engine::HeaderOfPointerTo* header = p.GetHeader();

    // The object is replaced inside its block: the header and both counts stay, and the object
    // pointer it holds changes. Other holders, weak ones included, reach the Derived at once,
    // while a raw pointer to the old Base would dangle.
    Derived* derived = p.TransformToDerivedType<Derived>(false);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(p.GetHeader(), header);
    EXPECT_EQ(Strong(header), 2u);
    EXPECT_EQ(Total(header), 3u);
    EXPECT_EQ(weak.Get(), derived);
    EXPECT_EQ(other.Get(), derived);
    EXPECT_STREQ(weak->Kind(), "Derived");
    EXPECT_EQ(derived->baseValue, 42);
    EXPECT_EQ(derived->label, "kept");
    EXPECT_EQ(g_counters.destroyed, 1);

    // The derived object is found from its own `this` and ends as a Derived.
    EXPECT_EQ(PointerTo<Derived>(derived).GetHeader(), header);
    p.Release();
    other.Release();
    EXPECT_EQ(Derived::derivedDestroyed, 1);
    EXPECT_FALSE(weak);
}

TEST_F(PointerToTest, BaseReferencesShareTheBlockOfTheDerivedObject) {
    PointerTo<Derived> d;
    d.Create();
    PointerTo<Base> b = d;
    WeakPointerTo<Base> w = d;
    EXPECT_EQ(b.GetHeader(), d.GetHeader());
    EXPECT_EQ(Strong(d.GetHeader()), 2u);
    // Releasing the Derived reference first leaves the end of the object to a Base reference,
    // which must still run the Derived destructor.
    d.Release();
    b.Release();
    EXPECT_EQ(Derived::derivedDestroyed, 1);
    EXPECT_FALSE(w);
}

TEST_F(PointerToTest, RawPointerOfAnotherClassGivesNoReference) {
    PointerTo<Derived> d;
    d.Create();
    Base* asBase = d.Get();
    // The back-pointer sits behind the Derived, not behind a Base.
    PointerTo<Base> wrong(asBase);
    EXPECT_FALSE(wrong);
    EXPECT_EQ(Strong(d.GetHeader()), 1u);
}

TEST_F(PointerToTest, TypeErasedReferenceRunsTheDestructor) {
    PointerTo<char> erased;
    {
        PointerTo<Tracked> p;
        p.Create();
        p->name = std::string(100, 'x'); // heap memory the leak checker would see
        // A holder of char knows nothing about Tracked, so the block itself has to remember how to
        // destroy its object.
        erased = p;
        EXPECT_EQ(Strong(p.GetHeader()), 2u);
        PointerTo<Tracked> back;
        // Turns the erased reference back into a typed one on the same block, making a third
        // strong holder beside `p` and `erased`.
        back.BuildFromVoidPointer(erased);
        EXPECT_EQ(back, p);
        EXPECT_EQ(Strong(p.GetHeader()), 3u);
    }
    EXPECT_EQ(g_counters.destroyed, 0);
    erased.Release();
    EXPECT_EQ(g_counters.destroyed, 1);

    PointerTo<char> erasedDerived;
    {
        PointerTo<Derived> d;
        d.Create();
        erasedDerived = d;
    }
    // Assigning null lets go of the block just as Release does.
    erasedDerived = Engine::null;
    EXPECT_EQ(Derived::derivedDestroyed, 1);
}

TEST_F(PointerToTest, IndexToIsAStrongReferenceWithAnIndex) {
    IndexTo<Tracked> item;
    EXPECT_EQ(item.index, -1);
    PointerTo<Tracked> p;
    p.Create();
    IndexTo<Tracked> linked(p, 4);
    EXPECT_EQ(Strong(p.GetHeader()), 2u);
    IndexTo<Tracked> copy = linked;
    EXPECT_EQ(copy.index, 4);
    EXPECT_EQ(Strong(p.GetHeader()), 3u);
    // Drops the reference but keeps the index, so an index of 0 or more does not prove that an
    // object is held.
    copy = Engine::null;
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.index, 4);
    linked.Release();
    p.Release();
    EXPECT_EQ(g_counters.destroyed, 1);
}

// The game waits four seconds at each empty access; the test programs run with the wait off.
TEST(NullPointerHooks, DefaultWaitIsFourSecondsAndTestsRunWithoutIt) {
    EXPECT_DOUBLE_EQ(Engine::kDefaultNullPointerWaitSeconds, 4.0);
    EXPECT_DOUBLE_EQ(Engine::GetNullPointerWaitSeconds(), 0.0);
}

// Collects log lines while it lives. The sink captures `this`, so the object must stay in place,
// and the destructor removes the sink before `lines` goes away.
struct LogCapture {
    LogCapture() {
        savedLevel = Platform::GetLogLevel();
        Platform::SetLogLevel(Platform::LogLevel::Debug);
        Platform::SetLogSink([this](Platform::LogLevel, const char* tag, const char* message) {
            lines.push_back(std::string(tag) + ": " + message);
        });
    }
    ~LogCapture() {
        Platform::SetLogSink(nullptr);
        Platform::SetLogLevel(savedLevel);
    }
    Platform::LogLevel savedLevel;
    std::vector<std::string> lines;
};

TEST_F(PointerToTest, NullAccessLogsEachOccurrenceOnceAndYieldsNoObject) {
    LogCapture log;
    TestSupport::NullPointerAllowance allowance;
    PointerTo<Tracked> destroyed;
    destroyed.Create();
    WeakPointerTo<Tracked> weak = destroyed;
    destroyed.Destroy();
    Engine::HeaderOfPointerTo* header = destroyed.GetHeader();
    PointerTo<Tracked> empty;

    // Calling the operator by name returns the pointer without following it. The three cases are a
    // reference never filled, one whose object was destroyed, and a weak one to the same destroyed
    // object.
    EXPECT_EQ(empty.operator->(), nullptr);
    EXPECT_EQ(destroyed.operator->(), nullptr);
    EXPECT_EQ(weak.operator->(), nullptr);
    // Failed accesses leave the counts alone: `destroyed` is the strong holder, and `weak` makes
    // the total 2.
    EXPECT_EQ(Strong(header), 1u);
    EXPECT_EQ(Total(header), 2u);
    ASSERT_EQ(log.lines.size(), 3u);
    for (const std::string& line : log.lines) {
        EXPECT_NE(line.find("Engine: null pointer access in "), std::string::npos) << line;
        EXPECT_NE(line.find("PointerTo"), std::string::npos) << line;
        EXPECT_NE(line.find("called from"), std::string::npos) << line;
    }

    // The test run has the stall off; the hook is reached all the same.
    PointerTo<Tracked> fromNull(static_cast<Tracked*>(nullptr));
    WeakPointerTo<Tracked> weakFromNull(static_cast<Tracked*>(nullptr));
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(weakFromNull);
    EXPECT_EQ(fromNull.GetHeader(), nullptr);
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_NE(log.lines[3].find("reference made from a null pointer"), std::string::npos) << log.lines[3];
    EXPECT_NE(log.lines[4].find("WeakPointerTo"), std::string::npos) << log.lines[4];
    EXPECT_EQ(allowance.Count(), 5u);
}

} // namespace
