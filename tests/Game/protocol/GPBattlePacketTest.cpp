// Battle, deck and equipment packets: golden buffers written by hand at literal offsets and read back at an
// odd address, and the limits of the battle result writers.
#include <climits>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/battle/GPPacket340.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/heroes/GPPacket820.h"
#include "Game/protocol/heroes/GPPacket853.h"
#include "Game/protocol/heroes/GPPacket880.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;

// Copies a record's raw bytes into a vector that can be compared or kept as a snapshot. The
// default size takes the whole record; a record that uses only part of its storage passes a
// smaller one, as the 710 test does with GetSize().
template <class R> std::vector<uint8_t> Bytes(const R& r, size_t size = sizeof(R)) {
    // The braces pick the iterator-range constructor, since two pointers cannot become a list of
    // uint8_t values.
    return {r.GetBytes(), r.GetBytes() + size};
}

// Views the copy as a received packet and returns it typed as R. It uses EXPECT because gtest's
// ASSERT macros need a void function, so each caller checks the result for null before reading.
// Keep the OddCopy in a named variable for as long as the returned pointer is used.
template <class R> const R* ReadOdd(const OddCopy& odd) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(odd.Data()) % 2, 1u);
    GPPacketView view(odd.Data(), odd.Size());
    EXPECT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
    return view.As<R>();
}

// Compares the sizes first so that the loop cannot index past the shorter buffer, then stops at
// the first differing byte, whose index is the wire offset to look up. A failed ASSERT leaves this
// helper alone; the calling test goes on.
void ExpectSameBytes(const std::vector<uint8_t>& built, const std::vector<uint8_t>& golden) {
    ASSERT_EQ(built.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        ASSERT_EQ(built[i], golden[i]) << "first difference at byte " << i;
    }
}

// The report starts at byte 31 and its last value is 4107 bytes in, at 31 + 4107 = 4138. The
// 8-byte battle value follows at 4142 and ends the packet at 4150.
TEST(GPBattlePacketTest, TowerReport340) {
    GPBattleReportSummary head;
    head.SetFirstValue(0x11223344);
    GPBattleReport report;
    // Parts passed as null stay zero in the report, except for the -1 markers of the timed
    // entries, which the golden buffer has to list.
    report.Set(&head, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0xA1B2C3D4);

    auto golden = Header(4150, 340);
    Poke(golden, 6, {0x39, 0x4A, 0, 0}); // stage 19001
    Poke(golden, 10, {2, 1, 4});         // deck, auto battle, speed
    Poke(golden, 13, {7, 0, 0, 0});
    // Set is given no separate argument for this 1; the built record has to hold it all the same.
    Poke(golden, 17, {1});
    Poke(golden, 22, {4, 3, 2, 1});
    Poke(golden, 26, {9, 0, 0, 0});
    Poke(golden, 31, {0x44, 0x33, 0x22, 0x11}); // the report's first value
    for (size_t i = 0; i < 10; ++i) {
        // An entry is 12 bytes and its third number is 8 bytes in, so entry 9 has its -1 at 3642 +
        // 108 = 3750.
        Poke(golden, 3642 + 12 * i, {0xFF, 0xFF, 0xFF, 0xFF}); // its ten timed entries end in -1
    }
    Poke(golden, 4138, {0xD4, 0xC3, 0xB2, 0xA1});
    Poke(golden, 4142, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}); // battle value

    GPPacket340 built;
    ASSERT_EQ(built.Set(19001, 2, 1, 4, 7, 0x01020304, 9, &report, 0x1122334455667788ull), 1);
    ExpectSameBytes(Bytes(built), golden);
    // The resend flag is byte 30, just before the report. Comparing the whole record again shows
    // that setting it on a built packet changes that byte alone.
    built.SetResendFlag(1);
    golden[30] = 1;
    ExpectSameBytes(Bytes(built), golden);

    OddCopy odd(golden);
    const GPPacket340* p = ReadOdd<GPPacket340>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetStageID(), 19001u);
    EXPECT_EQ(p->GetResendFlag(), 1u);
    EXPECT_EQ(p->GetReport()->GetHead()->GetFirstValue(), 0x11223344u);
    EXPECT_EQ(p->GetReport()->GetTimedEntry(9)->GetThird(), -1);
    EXPECT_EQ(p->GetReport()->GetValue4107(), 0xA1B2C3D4u);
    EXPECT_EQ(p->GetBattleValue(), 0x1122334455667788ull);

    // A null report makes Set return 0 before anything is stored: the record still equals a newly
    // constructed one, even though the other arguments were usable.
    GPPacket340 refused;
    EXPECT_EQ(refused.Set(19001, 2, 1, 4, 7, 1, 9, nullptr, 5), 0);
    ExpectSameBytes(Bytes(refused), Bytes(GPPacket340()));
}

// The record holds 5 groups of 15 entries of 41 bytes from byte 34. Entry 14 of group 4 ends at
// 3068 + 41 = 3109, directly before the two flags that close the 3111 bytes, so a wrong stride or
// entry size shows up here.
TEST(GPBattlePacketTest, SkillResult610WithTheLastEntry) {
    auto golden = Header(3111, 610);
    Poke(golden, 6, {1});
    Poke(golden, 10, {0xBB, 0xAA});
    Poke(golden, 18, {0xB9, 0x0B}); // skill 3001
    Poke(golden, 22, {11});
    Poke(golden, 26, {2});
    Poke(golden, 30, {14});
    // group 4, index 14: 34 + 4 x 615 + 14 x 41
    Poke(golden, 3068, {2});
    Poke(golden, 3072, {8, 7, 6, 5, 4, 3, 2, 1});
    Poke(golden, 3080, {6});
    Poke(golden, 3081, {0xF4, 0x01}); // amount 500
    Poke(golden, 3089, {1});          // died
    Poke(golden, 3090, {1});          // code
    Poke(golden, 3094, {7});
    Poke(golden, 3098, {8});
    Poke(golden, 3102, {9});
    Poke(golden, 3107, {3, 4});
    Poke(golden, 3109, {1, 1}); // hit flag, critical flag

    GPPacket610 built;
    // The index has to be set before the entry is written: the writers take the group as an
    // argument but read the index from the record. It also travels in the packet, at byte 30.
    built.SetEntryIndex(14);
    ASSERT_TRUE(built.SetEffectEntryWithPair(2, 0x0102030405060708ull, 6, 500, 1, 1, 7, 8, 9, 4, 3, 4));
    built.SetCaster(1, 0xAABB, 11, 1);
    built.SetSkillID(3001);
    built.SetTargetKind(2);
    built.SetCriticalFlag(1);
    ExpectSameBytes(Bytes(built), golden);

    OddCopy odd(golden);
    const GPPacket610* p = ReadOdd<GPPacket610>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetEntryIndex(), 14);
    const GPPacketDataSkillEffect* e = p->GetEntry(4, 14);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetUID(), 0x0102030405060708ull);
    EXPECT_EQ(e->GetAmount(), 500u);
    EXPECT_EQ(e->GetDiedFlag(), 1u);
    EXPECT_EQ(e->GetModuleID(), 0u);
    EXPECT_EQ(e->GetValueZ(), 9u);
    EXPECT_EQ(e->GetByte3(), 4u);
    EXPECT_EQ(p->GetEntry(0, 0)->GetObjectType(), 0u);
    // Group 5 and index 15 are the first values past the end, and both give null instead of a
    // neighbouring entry.
    EXPECT_EQ(p->GetEntry(5, 0), nullptr);
    EXPECT_EQ(p->GetEntry(4, 15), nullptr);
    EXPECT_EQ(p->GetCriticalFlag(), 1u);
}

// Every writer of the skill result at one place; each answers whether it wrote.
bool WriteAll(GPPacket610& p, int group) {
    // The group's place in the argument list differs between the writers: eighth here, last in the
    // next three, and tenth in the pair writer, before the pair. None of them moves the index, so
    // the five calls target the same entry.
    bool a = p.SetEffectEntry(1, 2, 3, 4, 5, 6, 7, group, 8, 9, 10);
    bool b = p.SetValueEntry(1, 2, 5, 6, 8, 9, 10, group);
    bool c = p.SetCodeEntry(1, 2, 6, group);
    bool d = p.SetEffectEntryKind5(1, 2, 4, 5, 6, 8, 9, 10, group);
    bool e = p.SetEffectEntryWithPair(1, 2, 3, 4, 1, 6, 8, 9, 10, group, 1, 1);
    // The five results are gathered before they are compared, so one refusal does not keep the
    // later writers from running. Once they agree, any one of them can stand for the rest.
    EXPECT_TRUE(a == b && b == c && c == d && d == e);
    return a;
}

TEST(GPBattlePacketTest, SkillResultWritersRefuseOutsideTheGroupsAndIndexes) {
    struct Case {
        int32_t index;
        int group;
        bool writes;
    };
    // The pair 15, 0 matters most. Without a check it would land at 34 + 15 x 41 = 649, which is
    // entry 0 of group 1: still inside the record, but the wrong entry.
    const Case cases[] = {{0, 0, true},  {14, 4, true},  {15, 0, false},        {-1, 0, false},
                          {0, 5, false}, {0, -1, false}, {INT32_MIN, 2, false}, {100, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " group " << c.group);
        GPPacket610 p;
        p.SetEntryIndex(c.index);
        // Taken after SetEntryIndex, because the index is itself part of the record's bytes and
        // would otherwise count as a change.
        std::vector<uint8_t> before = Bytes(p);
        EXPECT_EQ(WriteAll(p, c.group), c.writes);
        if (!c.writes) {
            EXPECT_EQ(Bytes(p), before);
        }
    }
}

// Both calls write entry 0 of group 0, since the index starts at 0 and is not advanced. The second
// must replace the whole entry, so that the kind, amount and other values of the first do not
// survive in fields SetCodeEntry has no argument for.
TEST(GPBattlePacketTest, SkillResultWritersZeroWhatTheyDoNotList) {
    GPPacket610 p;
    ASSERT_TRUE(p.SetEffectEntry(1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10));
    ASSERT_TRUE(p.SetCodeEntry(11, 12, 13, 0));
    const GPPacketDataSkillEffect* e = p.GetEntry(0, 0);
    EXPECT_EQ(e->GetObjectType(), 11u);
    EXPECT_EQ(e->GetCode(), 13u);
    EXPECT_EQ(e->GetEntryKind(), 0u);
    EXPECT_EQ(e->GetAmount(), 0u);
    EXPECT_EQ(e->GetValueX(), 0u);
    EXPECT_EQ(e->GetCancelByte(), 0u);

    // This writer has no kind argument and stores 5 by itself. The final 1 is the group, and 50
    // ends up as the module ID.
    ASSERT_TRUE(p.SetEffectEntryKind5(1, 2, 40, 50, 60, 70, 0, 0, 1));
    EXPECT_EQ(p.GetEntry(1, 0)->GetEntryKind(), 5u);
    EXPECT_EQ(p.GetEntry(1, 0)->GetModuleID(), 50u);

    p.AdvanceEntryIndex();
    EXPECT_EQ(p.GetEntryIndex(), 1);
    // Advancing at the largest int32_t leaves the index where it is; adding one would be signed
    // overflow.
    p.SetEntryIndex(INT32_MAX);
    p.AdvanceEntryIndex();
    EXPECT_EQ(p.GetEntryIndex(), INT32_MAX);
}

TEST(GPBattlePacketTest, PassiveResult600RefusesTheEleventhEntry) {
    using Adder = bool (*)(GPPacket600&);
    // Lambdas without captures convert to the plain function pointer, which lets the five
    // differently shaped calls share one loop. Each passes 2 as the UID, which the check on entry
    // 9 relies on.
    const Adder adders[] = {
        [](GPPacket600& p) { return p.AddEffectEntry(1, 2, 3, 4, 5, 6, 7, 8, 9, 10); },
        [](GPPacket600& p) { return p.AddValueEntry(1, 2, 5, 6, 8, 9, 10); },
        [](GPPacket600& p) { return p.AddCodeEntry(1, 2, 6); },
        [](GPPacket600& p) { return p.AddEffectEntryKind5(1, 2, 4, 5, 6, 8, 9, 10); },
        [](GPPacket600& p) { return p.AddEffectEntryWithPair(1, 2, 3, 4, 1, 6, 8, 9, 10, 1, 1); },
    };
    for (Adder add : adders) {
        GPPacket600 p;
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(add(p)) << i;
        }
        // The snapshot covers the count as well as the entries, so a refused eleventh call may not
        // even raise the count.
        std::vector<uint8_t> full = Bytes(p);
        EXPECT_FALSE(add(p));
        EXPECT_EQ(Bytes(p), full);
        EXPECT_EQ(p.GetCount(), 10u);
        EXPECT_EQ(p.GetEntryCount(), 10);
        EXPECT_EQ(p.GetEntry(9)->GetUID(), 2u);
        EXPECT_EQ(p.GetEntry(10), nullptr);
    }
    // Entries sit from 38, 41 bytes each.
    GPPacket600 p;
    // These two calls use different writers on one record, to show that they append to the same
    // list: the second entry starts at 38 + 41 = 79, with its kind at 91 and its module ID at 96.
    p.AddEffectEntryWithPair(1, 2, 6, 300, 1, 1, 0, 0, 0, 0, 0);
    p.AddEffectEntryKind5(2, 3, 40, 50, 197, 40, 0, 0);
    EXPECT_EQ(GPWire::LoadU32(p.GetBytes() + 34), 2u);
    EXPECT_EQ(p.GetBytes()[38 + 41 + 12], 5);
    EXPECT_EQ(GPWire::LoadU32(p.GetBytes() + 38 + 41 + 17), 50u);
}

// An entry is 16 bytes: an 8-byte UID, then two 4-byte values. Entry 9 therefore starts at 154,
// and its parts are read at 154, 162 and 166.
TEST(GPBattlePacketTest, CoolTimes700RefuseTheEleventhEntry) {
    GPPacket700 p;
    for (uint32_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(p.AddEntry(100 + i, 3000 + i, 1000 * i));
    }
    std::vector<uint8_t> full = Bytes(p);
    EXPECT_FALSE(p.AddEntry(1, 2, 3));
    EXPECT_EQ(Bytes(p), full);
    EXPECT_EQ(GPWire::LoadU32(full.data() + 6), 10u);
    // entry 9 at 10 + 9 x 16
    EXPECT_EQ(GPWire::LoadU64(full.data() + 154), 109u);
    EXPECT_EQ(GPWire::LoadU32(full.data() + 162), 3009u);
    EXPECT_EQ(GPWire::LoadU32(full.data() + 166), 9000u);
    EXPECT_EQ(p.GetEntry(9)->GetTime(), 9000u);
    EXPECT_EQ(p.GetEntry(10), nullptr);
}

// The size depends on the entries: 22 bytes before the list and 22 for each entry, so five make 22
// + 5 x 22 = 132.
TEST(GPBattlePacketTest, EffectRemoval710WithFiveEntries) {
    auto golden = Header(132, 710);
    Poke(golden, 6, {2});
    Poke(golden, 10, {0x99});
    Poke(golden, 18, {5});
    for (size_t i = 0; i < 5; ++i) {
        size_t at = 22 + 22 * i;
        Poke(golden, at, {static_cast<uint8_t>(100 + i)});
        Poke(golden, at + 4, {static_cast<uint8_t>(200 + i)});
        Poke(golden, at + 8, {static_cast<uint8_t>(i)});
        Poke(golden, at + 12, {static_cast<uint8_t>(2 * i)});
        Poke(golden, at + 16, {static_cast<uint8_t>(3 * i)});
        Poke(golden, at + 20, {1, static_cast<uint8_t>(i & 1)});
    }

    GPPacket710 built;
    built.Reset();
    built.SetObject(2, 0x99);
    for (uint32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(built.AddEntry(100 + i, 200 + i, i, 2 * i, 3 * i, 1, static_cast<uint8_t>(i & 1)));
    }
    // Call this after the last AddEntry. Reset leaves the size at the full 2200 bytes, and adding
    // entries does not shrink it, so without this step the header would not say 132.
    built.UpdateSize();
    EXPECT_EQ(built.GetSize(), 132);
    // Only the used part is compared; the record's storage goes on past the fifth entry.
    ExpectSameBytes(Bytes(built, built.GetSize()), golden);

    OddCopy odd(golden);
    const GPPacket710* p = ReadOdd<GPPacket710>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetEntryCount(), 5);
    EXPECT_EQ(p->GetEntry(4)->GetModuleID(), 104u);
    EXPECT_EQ(p->GetEntry(4)->GetValueC(), 12u);
    EXPECT_EQ(p->GetEntry(3)->GetSecondFlag(), 1u);
    EXPECT_EQ(p->GetEntry(5), nullptr);
}

// Covers both ends of the size range: 22 bytes with no entry, and 22 + 99 x 22 = 2200 with the
// list full.
TEST(GPBattlePacketTest, EffectRemoval710Limits) {
    GPPacket710 p;
    p.UpdateSize();
    EXPECT_EQ(p.GetSize(), 22);
    EXPECT_EQ(p.GetEntryCount(), 0);

    p.Reset();
    EXPECT_EQ(p.GetSize(), 2200);
    for (int i = 0; i < 99; ++i) {
        ASSERT_TRUE(p.AddEntry(static_cast<uint32_t>(i), 1, 0, 0, 0, 1, 0)) << i;
    }
    std::vector<uint8_t> full = Bytes(p);
    EXPECT_FALSE(p.AddEntry(1000, 1, 0, 0, 0, 1, 0));
    EXPECT_EQ(Bytes(p), full);
    // With 99 entries the computed size equals the one Reset sets, so nothing is trimmed.
    p.UpdateSize();
    EXPECT_EQ(p.GetSize(), 2200);
    EXPECT_EQ(p.GetEntryCount(), 99);
    EXPECT_EQ(p.GetEntry(98)->GetModuleID(), 98u);

    // After Reset the record is empty and full-sized again.
    p.Reset();
    EXPECT_EQ(p.GetCount(), 0u);
    EXPECT_EQ(p.GetSize(), 2200);
    ASSERT_TRUE(p.AddEntry(7, 1, 0, 0, 0, 1, 0));
    EXPECT_EQ(p.GetEntry(0)->GetModuleID(), 7u);
    p.UpdateSize();
    EXPECT_EQ(p.GetSize(), 44);
}

// The values are packed, not kept in fixed places: 5, 1 << 32 and 9 sit next to each other at 11,
// 19 and 27, and the skipped zeros leave no gap. The last value stays at 51, after room for five.
TEST(GPBattlePacketTest, DeckSet853) {
    auto golden = Header(55, 853);
    Poke(golden, 6, {3});
    Poke(golden, 7, {3, 0, 0, 0});
    Poke(golden, 11, {5});
    Poke(golden, 19, {0, 0, 0, 0, 1}); // 1 << 32
    Poke(golden, 27, {9});
    Poke(golden, 51, {0x0D, 0x0C, 0x0B, 0x0A});

    GPPacket853 built;
    built.Set(3, 0x0A0B0C0D);
    // The action command appends each of its five values only when it is at least 1.
    for (uint64_t value : {5ull, 0ull, 1ull << 32, 0ull, 9ull}) {
        if (value >= 1) {
            ASSERT_EQ(built.AddValue(value), 1);
        }
    }
    ExpectSameBytes(Bytes(built), golden);

    OddCopy odd(golden);
    const GPPacket853* p = ReadOdd<GPPacket853>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetValueCount(), 3);
    EXPECT_EQ(p->GetValue(1), 1ull << 32);
    // Index 3 is past the three stored values and reads as 0, so a caller has to use the count to
    // tell a missing value from a zero.
    EXPECT_EQ(p->GetValue(3), 0u);
    EXPECT_EQ(p->GetLastValue(), 0x0A0B0C0Du);

    // Two more values, 10 and 11, fill the record to its limit of five; the sixth is refused and
    // leaves the bytes alone.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(built.AddValue(10 + i), 1);
    }
    std::vector<uint8_t> full = Bytes(built);
    EXPECT_EQ(built.AddValue(99), 0);
    EXPECT_EQ(Bytes(built), full);
    EXPECT_EQ(built.GetCount(), 5);
    EXPECT_EQ(built.GetValue(4), 11u);
}

TEST(GPBattlePacketTest, Equip880) {
    auto golden = Header(28, 880);
    Poke(golden, 6, {1, 2, 3, 4, 5, 6, 7, 8});
    Poke(golden, 14, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80});
    Poke(golden, 22, {3});
    Poke(golden, 23, {0xFE, 0xFF, 0xFF, 0xFF});
    // The closing 1 is not among the four arguments of Set; the record supplies it.
    Poke(golden, 27, {1});

    GPPacket880 built;
    built.Set(0x0807060504030201ull, 0x8070605040302010ull, 3, 0xFFFFFFFE);
    ExpectSameBytes(Bytes(built), golden);

    OddCopy odd(golden);
    const GPPacket880* p = ReadOdd<GPPacket880>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSecondUID(), 0x8070605040302010ull);
    EXPECT_EQ(p->GetSlot(), 3u);
    EXPECT_EQ(p->GetValue(), 0xFFFFFFFEu);
    EXPECT_EQ(p->GetOne(), 1u);
}

TEST(GPBattlePacketTest, Formations820) {
    // The sixth value has four different bytes, which pins the width and the byte order; the first
    // five fit in one byte, so the loop below pokes only their low byte.
    const uint32_t formations[6] = {1, 2, 3, 4, 1, 0x01020304};
    GPPacket820 built;
    ASSERT_EQ(built.Set(formations), 1);
    auto golden = Header(30, 820);
    for (size_t deck = 0; deck < 5; ++deck) {
        Poke(golden, 6 + 4 * deck, {static_cast<uint8_t>(formations[deck])});
    }
    Poke(golden, 26, {4, 3, 2, 1});
    ExpectSameBytes(Bytes(built), golden);
    EXPECT_EQ(built.GetFormation(5), 0x01020304u);
    EXPECT_EQ(built.GetFormation(6), 0u);

    GPPacket820 refused;
    EXPECT_EQ(refused.Set(nullptr), 0);
    ExpectSameBytes(Bytes(refused), Bytes(GPPacket820()));
}

} // namespace
