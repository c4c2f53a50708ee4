// Answers of the friend, chat, mail, event, siege, arena, raid and connection packets read through the
// checked view: bounded entry counts, fields at any alignment, texts that end inside their field and the
// entries carried in the rest of a packet.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/protocol/friends/GPPacket2011.h"
#include "Game/protocol/mail/GPPacket2051.h"
#include "Game/protocol/heroes/GPPacket2101.h"
#include "Game/protocol/heroes/GPPacket2104.h"
#include "Game/protocol/heroes/GPPacket2111.h"
#include "Game/protocol/heroes/GPPacket2121.h"
#include "Game/protocol/heroes/GPPacket2171.h"
#include "Game/protocol/login/GPPacket2201.h"
#include "Game/protocol/mail/GPPacket2501.h"
#include "Game/protocol/mail/GPPacket2511.h"
#include "Game/protocol/login/GPPacket2810.h"
#include "Game/protocol/friends/GPPacket2901.h"
#include "Game/protocol/friends/GPPacket2921.h"
#include "Game/protocol/friends/GPPacket2971.h"
#include "Game/protocol/friends/GPPacket2981.h"
#include "Game/protocol/login/GPPacket3061.h"
#include "Game/protocol/battle/GPPacket3071.h"
#include "Game/protocol/heroes/GPPacket3151.h"
#include "Game/protocol/heroes/GPPacket3154.h"
#include "Game/protocol/raid/GPPacket3401.h"
#include "Game/protocol/raid/GPPacket3404.h"
#include "Game/protocol/raid/GPPacket3407.h"
#include "Game/protocol/heroes/GPPacket3442.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;
using PacketBytes::PokeText;

// Entries are bounded by min(count, capacity, bytes left / entry size); a negative count means none.
struct CountCase {
    const char* name;
    uint16_t id;
    uint16_t length;
    // Offset of the count field within the whole packet, header included. The bytes in count are
    // copied here with no bounds check, so countAt plus their number must stay within length.
    size_t countAt;
    // The count as raw little-endian bytes, exactly as many as the field is wide. The width
    // matters for negative values: {0xFF, 0xFF} makes a 16-bit field -1, while a lone 0xFF would
    // leave its high byte alone and read as 255.
    std::vector<uint8_t> count;
    int expected;
    // Gets the count under test from a view; Count() below builds it from a record's member
    // function.
    std::function<int(const GPPacketView&)> read;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name when a test
// fails. Without it the parameter would be shown as a dump of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class GPPacketFriendsSiegeCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(GPPacketFriendsSiegeCountTest, BoundsEntries) {
    const CountCase& c = GetParam();
    // The header is given the same length as the buffer, because the view refuses a packet whose
    // size field differs from the bytes received. Each case therefore tests only the count, not
    // the framing.
    auto bytes = Header(c.length, c.id);
    std::copy(c.count.begin(), c.count.end(), bytes.begin() + c.countAt);
    // The view and the records taken from it point into this copy, so it has to live until the
    // last read.
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    // Stops the case here if the packet is refused, so a wrong length in the table shows up with
    // its status text and not as a wrong count.
    ASSERT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
    EXPECT_EQ(c.read(view), c.expected);
}

// Turns a record getter into a reader over a view. R is deduced from the member pointer, so the id
// in the case and the record class named in Count() must belong together. If As gives null the
// reader returns -100, which no case expects, so the test fails on the comparison instead of
// dereferencing null. The member pointer is captured by value, as the lambda outlives this call.
template <class R> std::function<int(const GPPacketView&)> Count(int (R::*count)() const) {
    return [count](const GPPacketView& view) {
        const R* record = view.As<R>();
        return record ? (record->*count)() : -100;
    };
}

// Different limits decide different cases. Capacity: 2201 holds 11 heroes of 31 bytes from offset
// 44, ending at 385 where the count sits, so 12 reads as 11; 2051 stays at 100 even with 90 more
// bytes. Bytes left: 3404 has 12 + 2 * 55 - 1 = 121 bytes, and (121 - 12) / 55 gives 1 entry; 3151
// with 15 bytes gives (15 - 7) / 12 = 0. Sign: 0x80 in a one-byte count is -128 and gives 0. The
// case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GPPacketFriendsSiegeCountTest,
    testing::Values(
        CountCase{"Purchase2201With12", 2201, 517, 385, {12}, 11, Count(&GPPacket2201::GetHeroCount)},
        CountCase{"Purchase2201WithMinus1", 2201, 517, 385, {0xFF}, 0, Count(&GPPacket2201::GetHeroCount)},
        CountCase{
            "QuestList2051With101", 2051, 1210, 6, {101, 0, 0, 0}, 100, Count(&GPPacket2051::GetQuestCount)},
        CountCase{"QuestList2051InALongerPacket",
                  2051,
                  1300,
                  6,
                  {101, 0, 0, 0},
                  100,
                  Count(&GPPacket2051::GetQuestCount)},
        CountCase{"FriendList2901Claiming100With3",
                  2901,
                  14 + 3 * 142,
                  12,
                  {100, 0},
                  3,
                  Count(&GPPacket2901::GetFriendCount)},
        CountCase{"FriendList2901WithMinus1",
                  2901,
                  14 + 3 * 142,
                  12,
                  {0xFF, 0xFF},
                  0,
                  Count(&GPPacket2901::GetFriendCount)},
        CountCase{
            "Heroes3442Claiming250", 3442, 6055, 26, {250, 0, 0, 0}, 199, Count(&GPPacket3442::GetHeroCount)},
        CountCase{
            "Raids3401WithMinus1", 3401, 10 + 2 * 75, 8, {0xFF, 0xFF}, 0, Count(&GPPacket3401::GetRaidCount)},
        CountCase{"Raids3401With2", 3401, 10 + 2 * 75, 8, {2, 0}, 2, Count(&GPPacket3401::GetRaidCount)},
        CountCase{"Participants3404WithMinus1",
                  3404,
                  12 + 55,
                  10,
                  {0xFF, 0xFF},
                  0,
                  Count(&GPPacket3404::GetParticipantCount)},
        CountCase{"Participants3404OneByteShortOfTheSecond",
                  3404,
                  12 + 2 * 55 - 1,
                  10,
                  {2, 0},
                  1,
                  Count(&GPPacket3404::GetParticipantCount)},
        CountCase{"Mails2501Claiming60",
                  2501,
                  24 + 50 * 106,
                  16,
                  {60, 0, 0, 0},
                  50,
                  Count(&GPPacket2501::GetMailCount)},
        CountCase{
            "Mails2501WithoutEntries", 2501, 24, 16, {5, 0, 0, 0}, 0, Count(&GPPacket2501::GetMailCount)},
        CountCase{"DeckHeroes2981Claiming101",
                  2981,
                  4446,
                  42,
                  {101, 0, 0, 0},
                  100,
                  Count(&GPPacket2981::GetDeckHeroCount)},
        CountCase{"Costumes3151With3", 3151, 7 + 3 * 12, 6, {3}, 3, Count(&GPPacket3151::GetCostumeCount)},
        CountCase{"Costumes3151InTheReadExtent", 3151, 15, 6, {3}, 0, Count(&GPPacket3151::GetCostumeCount)},
        CountCase{
            "Costumes3151WithMinus1", 3151, 7 + 3 * 12, 6, {0x80}, 0, Count(&GPPacket3151::GetCostumeCount)},
        CountCase{
            "Waves3071Claiming5", 3071, 1003, 10, {5, 0, 0, 0}, 3, Count(&GPPacket3071::GetWaveRecordCount)},
        CountCase{"Enchant2101Materials",
                  2101,
                  97 + 3 * 16,
                  93,
                  {9, 0, 0, 0},
                  3,
                  Count(&GPPacket2101::GetMaterialResultCount)},
        CountCase{"Enchant2101Heroes", 2101, 97, 27, {9, 0, 0, 0}, 2, Count(&GPPacket2101::GetHeroCount)}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(GPPacketFriendsSiegeReadTest, FriendList2901Entries) {
    auto bytes = Header(14 + 3 * 142, 2901);
    Poke(bytes, 6, {4, 0, 0, 0});
    Poke(bytes, 10, {1, 1});
    // Claims 100 friends while the packet holds three. GetCount returns the claim as sent, and
    // GetFriendCount returns what can be read, so loops over entries must use the latter.
    Poke(bytes, 12, {100, 0});
    // Entries start at 14 and take 142 bytes, so this is byte 36 of the third entry, at 14 + 284 +
    // 36 = 334. A wrong entry size would move the third entry and miss the text.
    PokeText(bytes, 14 + 2 * 142 + 36, "third-key");
    OddCopy odd(bytes);
    // The view is a temporary that ends with this statement. The record pointer stays usable
    // because it points into odd, not into the view.
    const GPPacket2901* p = GPPacketView(odd.Data(), odd.Size()).As<GPPacket2901>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetListKind(), 4u);
    EXPECT_EQ(p->GetCount(), 100);
    ASSERT_EQ(p->GetFriendCount(), 3);
    EXPECT_EQ(p->GetFriend(2)->GetName(), "third-key");
    // The index is checked against the readable count of 3, not the claimed 100, so the first
    // index past the data gives null.
    EXPECT_EQ(p->GetFriend(3), nullptr);
}

TEST(GPPacketFriendsSiegeReadTest, Purchase2201AtAnyAlignment) {
    auto bytes = Header(517, 2201);
    // Little-endian: 0xE9, 0x03 is 0x03E9, which is 1001.
    Poke(bytes, 6, {0xE9, 0x03, 0, 0});
    Poke(bytes, 10, {1});
    Poke(bytes, 11, {0x11, 0, 0, 0, 0, 0, 0, 0}); // item uid
    Poke(bytes, 39, {1, 0, 0, 0});                // item kind
    // Heroes start at 44 and take 31 bytes each, so this is byte 8 of the second one. 0x29, 0x23
    // is 0x2329, or 9001.
    Poke(bytes, 44 + 31 + 8, {0x29, 0x23, 0, 0}); // hero 1: template 9001
    Poke(bytes, 385, {2});
    // 0xFFFB has its top bit set, so this checks that the 16-bit field is read as signed; an
    // unsigned read would give 65531.
    Poke(bytes, 398, {0xFB, 0xFF}); // stamina -5
    Poke(bytes, 485, {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01});
    // First and last byte of the trailing area: 497 to 516 makes the 20 bytes expected below, and
    // 516 is the last byte of the 517-byte packet.
    Poke(bytes, 497, {0xAA});
    Poke(bytes, 516, {0xBB});
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    const GPPacket2201* p = view.As<GPPacket2201>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCashItemID(), 1001u);
    EXPECT_EQ(p->GetItem()->GetItemUID(), 0x11u);
    EXPECT_EQ(p->GetItemKind(), 1u);
    EXPECT_EQ(p->GetHeroEntryCount(), 2);
    ASSERT_EQ(p->GetHeroCount(), 2);
    EXPECT_EQ(p->GetHero(1)->GetTemplateID(), 9001u);
    EXPECT_EQ(p->GetStaminaToAdd(), -5);
    EXPECT_EQ(p->GetPurchaseSerial(), 0x0123456789ABCDEFull);
    // Reads the same eight bytes through the schema's field table, so the record's member and the
    // table entry must agree on offset and width. FindField is dereferenced unchecked, which
    // relies on the name being in the table.
    EXPECT_EQ(view.ReadInteger(*view.FindField("PurchaseSerial")), 0x0123456789ABCDEFll);
    ASSERT_EQ(p->GetShopBytes().size(), 20u);
    EXPECT_EQ(p->GetShopBytes().front(), 0xAA);
    EXPECT_EQ(p->GetShopBytes().back(), 0xBB);
}

TEST(GPPacketFriendsSiegeReadTest, RaidAccepted3407AtAnyAlignment) {
    auto bytes = Header(1019, 3407);
    // 0xC351 is 50001.
    Poke(bytes, 6, {0x51, 0xC3, 0, 0});
    Poke(bytes, 15, {0x06, 0});
    // Wave records start at 19 and take 324 bytes each, which puts the third at 19 + 648 = 667.
    // The first four bytes of a record are its spawn count.
    Poke(bytes, 19 + 2 * 324, {3, 0, 0, 0}); // wave record 2: three spawns
    // The last eight bytes of the 1019-byte packet. Each byte differs, so a swapped order or a
    // read one byte off changes the value; the high 0x88 also sets the top bit of the unsigned
    // result.
    Poke(bytes, 1011, {1, 2, 3, 4, 5, 6, 7, 0x88});
    OddCopy odd(bytes);
    const GPPacket3407* p = GPPacketView(odd.Data(), odd.Size()).As<GPPacket3407>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetStageID(), 50001u);
    EXPECT_EQ(p->GetStamina(), 6);
    ASSERT_EQ(p->GetWaveRecordCount(), 3);
    EXPECT_EQ(p->GetWave(2)->GetUsedSpawnCount(), 3);
    EXPECT_EQ(p->GetWave(3), nullptr);
    EXPECT_EQ(p->GetBattleValue(), 0x8807060504030201ull);
}

TEST(GPPacketFriendsSiegeReadTest, WeekDungeonAccepted3071Waves) {
    auto bytes = Header(1003, 3071);
    Poke(bytes, 10, {3, 0, 0, 0});
    // Spawn count of wave 1, at 19 + 324 = 343. Wave 2 gets no spawns, yet its record is still
    // returned below: null depends on the index alone, not on whether a wave is used.
    Poke(bytes, 19 + 324, {2, 0, 0, 0});
    Poke(bytes, 999, {0x10, 0, 0, 0});
    OddCopy odd(bytes);
    const GPPacket3071* p = GPPacketView(odd.Data(), odd.Size()).As<GPPacket3071>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetWaveRecordCount(), 3);
    EXPECT_EQ(p->GetWave(1)->GetUsedSpawnCount(), 2);
    EXPECT_NE(p->GetWave(2), nullptr);
    EXPECT_EQ(p->GetWave(3), nullptr);
    // A negative index must be refused as well, since it would otherwise point in front of the
    // first record.
    EXPECT_EQ(p->GetWave(-1), nullptr);
    EXPECT_EQ(p->GetDailyCount2(), 16u);
}

TEST(GPPacketFriendsSiegeReadTest, HeroesAndDecks3442) {
    // The parts follow each other without gaps: 199 heroes of 29 bytes from 30 to 5801, six
    // formation bytes to 5807, thirty 8-byte slot uids to 6047, and four 16-bit levels to 6055.
    // Changing the size of one part moves all those behind it.
    auto bytes = Header(6055, 3442);
    Poke(bytes, 6, {7, 0, 0, 0});
    Poke(bytes, 18, {0x99, 0, 0, 0, 0, 0, 0, 0});
    Poke(bytes, 26, {2, 0, 0, 0});
    Poke(bytes, 30 + 29 + 0, {0x99});     // hero 1 uid
    Poke(bytes, 30 + 29 + 27, {0x3C, 0}); // hero 1 level cap 60
    Poke(bytes, 5801 + 5, {3});           // deck 5 formation
    // Slots form one flat array across the decks, so this is index 29, the last of thirty, at 5807
    // + 232 = 6039.
    Poke(bytes, 5807 + 8 * 29, {0x99});   // deck 5, slot 5
    Poke(bytes, 6047 + 6, {0xFF, 0xFF});  // formation level 3: -1
    OddCopy odd(bytes);
    const GPPacket3442* p = GPPacketView(odd.Data(), odd.Size()).As<GPPacket3442>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetOwnerUserIndex(), 7u);
    EXPECT_EQ(p->GetRepresentativeHeroUID(), 0x99u);
    ASSERT_EQ(p->GetHeroCount(), 2);
    EXPECT_EQ(p->GetHero(1)->GetHeroUID(), 0x99u);
    EXPECT_EQ(p->GetHero(1)->GetMaxLevel(), 60);
    EXPECT_EQ(p->GetDeckFormation(5), 3u);
    EXPECT_EQ(p->GetDeckSlotHeroUID(29), 0x99u);
    EXPECT_EQ(p->GetFormationLevel(3), -1);
    // Index 4 is one past the four levels that fit in the last eight bytes. Out of range gives 0,
    // so a caller can't tell it from a stored level of 0.
    EXPECT_EQ(p->GetFormationLevel(4), 0);
    // The read extent is the whole record: a packet that stops after the heroes is refused.
    EXPECT_FALSE(GPPacketView(bytes.data(), 5801).IsValid());
}

TEST(GPPacketFriendsSiegeReadTest, Costumes3151And3154) {
    auto list = Header(7 + 2 * 12, 3151);
    Poke(list, 6, {2});
    // Entry 1 starts at 7 + 12 = 19: eight bytes of wearer uid, then four bytes of costume id,
    // 0x0B being 11.
    Poke(list, 7 + 12, {0x44, 0, 0, 0, 0, 0, 0, 0, 0x0B, 0, 0, 0});
    OddCopy oddList(list);
    const GPPacket3151* p = GPPacketView(oddList.Data(), oddList.Size()).As<GPPacket3151>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetCostumeCount(), 2);
    EXPECT_EQ(p->GetCostume(1)->GetWearerUID(), 0x44u);
    EXPECT_EQ(p->GetCostume(1)->GetCostumeID(), 11u);

    auto change = Header(26, 3154);
    Poke(change, 6, {0x0C, 0, 0, 0});
    // The two hero uids get different values so that swapping put on and take off would fail the
    // test.
    Poke(change, 10, {1, 0, 0, 0, 0, 0, 0, 0});
    Poke(change, 18, {2, 0, 0, 0, 0, 0, 0, 0});
    OddCopy oddChange(change);
    const GPPacket3154* c = GPPacketView(oddChange.Data(), oddChange.Size()).As<GPPacket3154>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetCostumeID(), 12u);
    EXPECT_EQ(c->GetPutOnHeroUID(), 1u);
    EXPECT_EQ(c->GetTakeOffHeroUID(), 2u);
    // The vector from Header is a temporary, but it lives to the end of the full expression, so
    // the view can still check its bytes.
    EXPECT_FALSE(GPPacketView(Header(6, 3154).data(), 6).IsValid())
        << "a header-only 3154 has nothing to apply";
}

TEST(GPPacketFriendsSiegeReadTest, EntriesInTheRestOfThePacket) {
    // 2121: the count at 25 names three hero entries, two and a half of which arrived.
    auto limit = Header(29 + 2 * 31 + 15, 2121);
    // After the 29 fixed bytes come 2 * 31 + 15 = 77 bytes. The count claims three heroes, but 77
    // / 31 leaves two whole ones.
    Poke(limit, 25, {3, 0, 0, 0});
    Poke(limit, 29 + 31 + 8, {0x2A, 0, 0, 0});
    OddCopy oddLimit(limit);
    const GPPacket2121* p2121 = GPPacketView(oddLimit.Data(), oddLimit.Size()).As<GPPacket2121>();
    ASSERT_NE(p2121, nullptr);
    // The raw rest area keeps the 15 bytes of the cut entry; only the entry count drops them.
    EXPECT_EQ(p2121->GetRecords().size(), 2u * 31 + 15);
    ASSERT_EQ(p2121->GetHeroCount(), 2);
    EXPECT_EQ(p2121->GetHero(1)->GetTemplateID(), 42u);
    EXPECT_EQ(p2121->GetHero(2), nullptr);

    // 2171: item entry 1 is the new item, with its kind after the 28 item bytes.
    auto upgrade = Header(39 + 2 * 32, 2171);
    Poke(upgrade, 35, {2, 0, 0, 0});
    // Entries start at 39 and take 32 bytes: 28 of item, then a 4-byte kind. Entry 1 starts at 71,
    // its template id is at 87 (0x37 is 55) and its kind at 99.
    Poke(upgrade, 39 + 32 + 16, {0x37, 0, 0, 0});
    Poke(upgrade, 39 + 32 + 28, {1, 0, 0, 0});
    OddCopy oddUpgrade(upgrade);
    const GPPacket2171* p2171 = GPPacketView(oddUpgrade.Data(), oddUpgrade.Size()).As<GPPacket2171>();
    ASSERT_NE(p2171, nullptr);
    ASSERT_EQ(p2171->GetItemCount(), 2);
    EXPECT_EQ(p2171->GetItem(1)->GetTemplateID(), 55u);
    EXPECT_EQ(p2171->GetItemKind(1), 1u);
    // Past the last entry the kind comes back as 0, not as an error, so the index has to be
    // compared with GetItemCount where that difference matters.
    EXPECT_EQ(p2171->GetItemKind(2), 0u);

    // 2104 and 2111 without anything after their fixed fields.
    auto bare = Header(35, 2104);
    OddCopy oddBare(bare);
    const GPPacket2104* p2104 = GPPacketView(oddBare.Data(), oddBare.Size()).As<GPPacket2104>();
    ASSERT_NE(p2104, nullptr);
    // A packet that ends with its fixed part is still valid; its rest area is empty and the hero
    // inside it is null.
    EXPECT_TRUE(p2104->GetRecords().empty());
    EXPECT_EQ(p2104->GetHero(), nullptr);
    // 52 bytes after the fixed 123 are enough for one hero book update, whose first value lies at
    // the start of the rest area.
    auto book = Header(123 + 52, 2111);
    Poke(book, 123, {9, 0, 0, 0});
    OddCopy oddBook(book);
    const GPPacket2111* p2111 = GPPacketView(oddBook.Data(), oddBook.Size()).As<GPPacket2111>();
    ASSERT_NE(p2111, nullptr);
    ASSERT_NE(p2111->GetHeroBookUpdate(), nullptr);
    EXPECT_EQ(p2111->GetHeroBookUpdate()->GetFirstValue(), 9u);
}

// Received texts end inside their field: a field of non-zero bytes reads as width - 1 bytes.
TEST(GPPacketFriendsSiegeReadTest, ReceivedTextsEndInsideTheirField) {
    struct TextCase {
        uint16_t id;
        const char* field;
        uint16_t width;
    };
    const TextCase texts[] = {
        {2921, "Name", 36},      {2971, "Name", 36},      {2931, "FriendKey", 64}, {2932, "FriendKey", 64},
        {2941, "FriendKey", 64}, {2942, "FriendKey", 64}, {2961, "FriendKey", 64}, {2962, "FriendKey", 64},
        {2971, "FriendKey", 64}, {2001, "Text", 200},
    };
    // A field without a zero byte is the worst case for a text reader, which could run on into the
    // next field. For a width of 36 the text must read as 35 characters.
    for (const TextCase& t : texts) {
        const GPPacketInfo* info = GPPacketSchema::Find(t.id);
        auto bytes = Header(info->size, t.id);
        // Starts after the six header bytes; overwriting the size or id would make the view refuse
        // the packet before any text is read.
        std::fill(bytes.begin() + 6, bytes.end(), 'n');
        OddCopy odd(bytes);
        GPPacketView view(odd.Data(), odd.Size());
        ASSERT_TRUE(view.IsValid()) << t.id;
        const GPPacketField* f = view.FindField(t.field);
        ASSERT_NE(f, nullptr) << t.id << " " << t.field;
        EXPECT_EQ(f->width, t.width);
        EXPECT_EQ(view.ReadText(*f).size(), t.width - 1u) << t.id << " " << t.field;
    }

    // The name is the last field here, 6 + 36 = 42, so nothing follows it that could end the text.
    // The limit has to come from the field's own width.
    auto bytes2921 = Header(42, 2921);
    std::memset(bytes2921.data() + 6, 'n', 36);
    OddCopy odd2921(bytes2921);
    EXPECT_EQ(GPPacketView(odd2921.Data(), odd2921.Size()).As<GPPacket2921>()->GetName(),
              std::string(35, 'n'));

    // The names in name records keep 31 of their 32 bytes.
    auto line = Header(251, 2001);
    // The name record sits at a different offset in each packet: 10 in 2001, 6 in 2011 and 14 in
    // 3061. The outer GetName returns that record and the inner one its text.
    std::memset(line.data() + 10, 'r', 32);
    auto notice = Header(62, 2011);
    std::memset(notice.data() + 6, 'r', 32);
    auto rename = Header(93, 3061);
    std::memset(rename.data() + 14, 'r', 32);
    OddCopy oddLine(line), oddNotice(notice), oddRename(rename);
    EXPECT_EQ(GPPacketView(oddLine.Data(), oddLine.Size()).As<GPPacket2001>()->GetName()->GetName().size(),
              31u);
    EXPECT_EQ(
        GPPacketView(oddNotice.Data(), oddNotice.Size()).As<GPPacket2011>()->GetName()->GetName().size(),
        31u);
    EXPECT_EQ(
        GPPacketView(oddRename.Data(), oddRename.Size()).As<GPPacket3061>()->GetName()->GetName().size(),
        31u);
}

TEST(GPPacketFriendsSiegeReadTest, IndexedValues) {
    // Ten 32-bit values follow the header: value i is at 6 + 4 * i, so 7 is at 34 and 9 at 42,
    // ending at 46. Index 10 is therefore the first one outside and reads as 0.
    auto bytes = Header(46, 2810);
    Poke(bytes, 34, {11, 0, 0, 0}); // value 7
    Poke(bytes, 42, {9, 0, 0, 0});  // value 9
    OddCopy odd(bytes);
    const GPPacket2810* p = GPPacketView(odd.Data(), odd.Size()).As<GPPacket2810>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetValue(7), 11u);
    EXPECT_EQ(p->GetValue(9), 9u);
    EXPECT_EQ(p->GetValue(0), 0u);
    EXPECT_EQ(p->GetValue(10), 0u);

    auto mail = Header(197, 2511);
    // Currency 4 lies at 56 + 4 * 4 = 72.
    Poke(mail, 56 + 16, {5, 0, 0, 0});
    Poke(mail, 81, {0x21});
    // The item kind follows the 28 item bytes that start at 81.
    Poke(mail, 109, {2, 0, 0, 0});
    OddCopy oddMail(mail);
    const GPPacket2511* m = GPPacketView(oddMail.Data(), oddMail.Size()).As<GPPacket2511>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetCurrency(4), 5u);
    EXPECT_EQ(m->GetCurrency(5), 0u);
    EXPECT_EQ(m->GetItem()->GetItemUID(), 0x21u);
    EXPECT_EQ(m->GetItemKind(), 2u);
}

} // namespace
