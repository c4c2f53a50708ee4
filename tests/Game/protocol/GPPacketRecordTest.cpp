/*
 * Checks how packet records take null arguments, copy whole buffers, read counted sub-records and
 * append entries. The null cases run through one parameterised test: a case carries a closure that
 * builds a record, calls its Set with one null pointer and compares the bytes before and after.
 * The append tests use two records declared here over small field tables of their own, where the
 * fields are looked up by name. For the variable one the order of calls matters: entries are added
 * first, the size is then recomputed, and after that the packet is read through a view.
 */
#include "Game/protocol/core/GPPacketRecord.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/login/GPPacket17.h"
#include "Game/protocol/login/GPPacket20.h"
#include "Game/protocol/connection/GPPacket220.h"
#include "Game/protocol/connection/GPPacket223.h"
#include "Game/protocol/battle/GPPacket230.h"
#include "Game/protocol/friends/GPPacket26.h"
#include "Game/protocol/login/GPPacket260.h"
#include "Game/protocol/login/GPPacket261.h"
#include "Game/protocol/battle/GPPacket290.h"
#include "Game/protocol/login/GPPacket30.h"
#include "Game/protocol/login/GPPacket40.h"
#include "Game/protocol/connection/GPPacket5.h"
#include "Game/protocol/login/GPPacket50.h"
#include "Game/protocol/login/GPPacket60.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {
namespace GPPacketRecordTests {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;

// The request and local sizes, written out rather than taken from the schema.
static_assert(sizeof(GPPacket5) == 10 && sizeof(GPPacket17) == 78 && sizeof(GPPacket20) == 170 &&
              sizeof(GPPacket26) == 75 && sizeof(GPPacket30) == 110 && sizeof(GPPacket40) == 115 &&
              sizeof(GPPacket50) == 1163 && sizeof(GPPacket60) == 54 && sizeof(GPPacket220) == 90 &&
              sizeof(GPPacket223) == 90 && sizeof(GPPacket260) == 28 && sizeof(GPPacket290) == 4282 &&
              sizeof(GPPacket230) == 14);

// Takes the concrete record type, because sizeof(R) decides how many bytes are copied; through a
// base reference it would be the size of the base. The braces pick the iterator-pair constructor,
// as pointers cannot become uint8_t list elements.
template <class R> std::vector<uint8_t> Bytes(const R& r) {
    return {r.GetBytes(), r.GetBytes() + sizeof(R)};
}

// The std::function hides the packet type, so cases for different records fit into one list of
// parameters.
struct NullCase {
    const char* name;
    std::function<bool()> refusedAndUnchanged;
};

// gtest finds this by argument-dependent lookup and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const NullCase& c, std::ostream* os) {
    *os << c.name;
}

// Set is held by value, since the closure runs long after the call that made it. A case passes
// when Set returns 0 and the record still has the bytes it was constructed with, so a partial
// write before the refusal fails it too.
template <class R, class F> std::function<bool()> Refuses(F set) {
    return [set] {
        R record;
        std::vector<uint8_t> before = Bytes(record);
        return set(record) == 0 && Bytes(record) == before;
    };
}

// Lets the Text30 case pass a real name, so that its null text alone can cause the refusal. At
// namespace scope it is usable in the case lambdas without a capture.
const GPUserName kName("Rhea", 1);
const GPDateTime kTime;
const GPBattleReport kReport;

class GPPacketSetNullTest : public testing::TestWithParam<NullCase> {};

TEST_P(GPPacketSetNullTest, ReturnsZeroAndWritesNothing) {
    EXPECT_TRUE(GetParam().refusedAndUnchanged());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPPacketSetNullTest,
    testing::Values(
        NullCase{"Text17", Refuses<GPPacket17>([](GPPacket17& p) { return p.Set(1, 2, nullptr); })},
        NullCase{"UserID20",
                 Refuses<GPPacket20>([](GPPacket20& p) { return p.Set(1, 2, nullptr, 2, "t", 0, 0, 0); })},
        NullCase{"LoginText20",
                 Refuses<GPPacket20>([](GPPacket20& p) { return p.Set(1, 2, "u", 2, nullptr, 0, 0, 0); })},
        NullCase{"Name30", Refuses<GPPacket30>([](GPPacket30& p) { return p.Set(nullptr, 1, "t"); })},
        NullCase{"Text30", Refuses<GPPacket30>([](GPPacket30& p) { return p.Set(&kName, 1, nullptr); })},
        NullCase{"Name40", Refuses<GPPacket40>([](GPPacket40& p) { return p.Set(nullptr, 1, "t", 2, 1); })},
        NullCase{"Name60", Refuses<GPPacket60>([](GPPacket60& p) { return p.Set(1, nullptr, 1); })},
        NullCase{"Text220", Refuses<GPPacket220>([](GPPacket220& p) { return p.Set(1, nullptr, 1, 1, 2); })},
        NullCase{"Text223", Refuses<GPPacket223>([](GPPacket223& p) { return p.Set(1, nullptr, 1, 1, 2); })},
        NullCase{"Time260", Refuses<GPPacket260>([](GPPacket260& p) { return p.Set(1, 1, nullptr, 0); })},
        NullCase{"Report290",
                 Refuses<GPPacket290>([](GPPacket290& p) { return p.Set(1, 1, 1, 1, 1, nullptr, 1); })}),
    [](const testing::TestParamInfo<NullCase>& info) { return info.param.name; });

TEST(GPPacketRecordTest, NameRecordsAndBuffersAreCopiedWhole) {
    GPUserName name("Rhea", 0x01020304);
    name.GetBytes()[20] = 0x7F; // a byte after the name's terminator still travels
    std::string key(64, 'k');   // a full 64-byte buffer, no terminator
    GPPacket30 p30;
    ASSERT_EQ(p30.Set(&name, 2, key.c_str()), 1);
    // The layout is 6 + 36 = 42 for the u32 and 42 + 4 = 46 for the text, which ends at 110, the
    // size of the record.
    EXPECT_EQ(std::memcmp(p30.GetBytes() + 6, name.GetBytes(), 36), 0);
    EXPECT_EQ(std::memcmp(p30.GetBytes() + 46, key.data(), 64), 0);

    GPPacket26 p26;
    p26.Set(2, key.c_str(), 1);
    EXPECT_EQ(std::memcmp(p26.GetBytes() + 10, key.data(), 64), 0);
    EXPECT_EQ(p26.GetFriendKey().size(), 63u);
    // A null key still builds the packet, with the key left zero.
    GPPacket26 noKey;
    noKey.Set(1, nullptr, 0);
    EXPECT_EQ(noKey.GetKind(), 1u);
    EXPECT_EQ(noKey.GetFriendKey(), "");
}

TEST(GPPacketRecordTest, StageAccepted261ReadsItsWavesAndBattleValue) {
    auto bytes = Header(1032, 261);
    Poke(bytes, 6, {0x11, 0x27, 0, 0});                         // stage 10001
    Poke(bytes, 10, {2, 0, 0, 0});                              // two waves
    Poke(bytes, 24, {0xF6, 0xFF});                              // stamina -10
    Poke(bytes, 28 + 8, {2, 0, 0, 0});                          // wave 0: two spawns
    // A wave is 332 bytes, a 12-byte head and five spawns of 64. Spawn 1 of wave 0 is at 28 + 12 +
    // 64 = 104, and three waves end at 28 + 3 * 332 = 1024, where the battle value starts.
    Poke(bytes, 28 + 12 + 64, {0x29, 0x23, 0, 0});              // wave 0, spawn 1: hero 9001
    Poke(bytes, 28 + 332 + 4, {0x64, 0, 0, 0});                 // wave 1: stored value 100
    Poke(bytes, 1024, {0xEF, 0xBE, 0xAD, 0xDE, 0, 0, 0, 0x80}); // battle value
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    const GPPacket261* p = view.As<GPPacket261>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetStageID(), 10001u);
    EXPECT_EQ(p->GetStamina(), -10);
    ASSERT_EQ(p->GetWaveRecordCount(), 2);
    EXPECT_EQ(p->GetWave(0)->GetSpawn(1)->GetHeroTemplateID(), 9001u);
    // The spawn count stored in wave 0 is 2, so index 2 gives null although the record has room
    // for it.
    EXPECT_EQ(p->GetWave(0)->GetSpawn(2), nullptr);
    EXPECT_EQ(p->GetWave(1)->GetStoredValue(), 100u);
    EXPECT_EQ(p->GetWave(2), nullptr);
    EXPECT_EQ(p->GetBattleValue(), 0x80000000DEADBEEFull);

    Poke(bytes, 10, {9, 0, 0, 0}); // more waves than the three records
    OddCopy many(bytes);
    EXPECT_EQ(GPPacketView(many.Data(), many.Size()).As<GPPacket261>()->GetWaveRecordCount(), 3);
}

// Entry arrays with adders and a size that follows the entries, on layouts made up for the test.
class TestEntry16 : public GPRecordBytes<16> {
public:
    static constexpr const char* kRecordName = "TestEntry16";
};
class TestEntry22 : public GPRecordBytes<22> {
public:
    static constexpr const char* kRecordName = "TestEntry22";
};
// Ten entries of 16 bytes from offset 10 end at 170. The record name and width given here match
// TestEntry16, and the count is kept in the field named last.
inline constexpr GPPacketField kListFields[] = {
    GPFields::U32("Count", 6),
    GPFields::Entries("Entries", 10, "TestEntry16", 16, 10, "Count"),
};
// With room for 99 entries the packet is 22 + 99 * 22 = 2200 bytes, the size a fresh one reports
// below.
inline constexpr GPPacketField kVariableFields[] = {
    GPFields::Bytes("Object", 6, 12),
    GPFields::U32("Count", 18),
    GPFields::Entries("Entries", 22, "TestEntry22", 22, 99, "Count"),
};
inline constexpr GPPacketFieldSet kTestSets[] = {{700, kListFields}, {710, kVariableFields}};

class TestList : public GPPacketRecord<700, kTestSets> {
public:
    TestEntry16* Add() { return AppendEntry<TestEntry16>("Entries"); }
    int Count() const { return EntryCountOf<TestEntry16>("Entries"); }
};
class TestVariable : public GPPacketRecord<710, kTestSets> {
public:
    TestEntry22* Add() { return AppendEntry<TestEntry22>("Entries"); }
    void UpdateSize() { SetSizeFromEntries<TestEntry22>("Entries"); }
};

TEST(GPPacketRecordTest, AddersRefuseWhenFull) {
    TestList list;
    for (int i = 0; i < 10; ++i) {
        TestEntry16* entry = list.Add();
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->GetBytes() - list.GetBytes(), 10 + 16 * i);
    }
    std::vector<uint8_t> full(list.GetBytes(), list.GetBytes() + sizeof(TestList));
    // The eleventh add must touch neither the entries nor the count, which a caller would
    // otherwise send as 11.
    EXPECT_EQ(list.Add(), nullptr);
    EXPECT_EQ(std::memcmp(list.GetBytes(), full.data(), full.size()), 0) << "a refused add changes nothing";
    EXPECT_EQ(list.Count(), 10);
}

TEST(GPPacketRecordTest, VariablePacketGoesOutWithItsEntriesOnly) {
    TestVariable packet;
    EXPECT_EQ(packet.GetSize(), 2200);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(packet.Add(), nullptr);
    }
    // Appending does not bring the size down, so this comes after the last Add: five entries give
    // 22 + 110 = 132.
    packet.UpdateSize();
    EXPECT_EQ(packet.GetSize(), 22 + 22 * 5);
    GPPacketView view(packet.GetBytes(), packet.GetSize());
    EXPECT_TRUE(view.IsValid());
}

} // namespace GPPacketRecordTests
} // namespace
