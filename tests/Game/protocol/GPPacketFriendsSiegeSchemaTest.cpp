// The harness over every id of the friend, chat, mail and event group and of the siege, arena, raid and
// connection group: records against the schema, built records zero apart from their header, and every
// answer read through the checked view at its fixed part, one byte short of it and at an odd address.
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/FriendsSiegeRecords.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using Status = GPPacketView::Status;

// True if at least one of the three outgoing bits is set. An id that is both an answer and local,
// such as 2001, counts as built too, so its record also gets the checks for a new object.
bool IsBuilt(const GPPacketInfo& info) {
    return (info.directions & (GPDirection::Request | GPDirection::ChatRequest | GPDirection::Local)) != 0;
}

// Both ends are included. The tests below use it to pick the ids of these two groups from the
// whole catalogue.
bool InRange(uint16_t id) {
    return id >= 2000 && id <= 3560;
}

// Compares one record class with its schema entry. The ASSERT macros only return from this
// function, so a bad record doesn't keep the ones after it from being checked.
template <class R> void CheckRecord(std::set<uint16_t>& seen) {
    // Records are laid directly over received bytes. Alignment 1 is what allows that at an odd
    // address, and the other two traits keep the members in declared order and copyable as plain
    // bytes.
    static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R> && alignof(R) == 1);
    const uint16_t id = R::kPacketID;
    SCOPED_TRACE(id);
    // insert reports false for an id already present, so two record classes with the same id fail
    // here.
    EXPECT_TRUE(seen.insert(id).second);
    const GPPacketInfo* info = GPPacketSchema::Find(id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(sizeof(R), info->size);
    EXPECT_EQ(R::kFixedPart, info->fixedPart);
    // Compares addresses, not contents: the record and the schema must share one field table, so
    // an equal copy would fail.
    EXPECT_EQ(R::kFields.data(), GPPacketSchema::GetFields(id).data());
    EXPECT_EQ(R::kFields.size(), GPPacketSchema::GetFields(id).size());
    EXPECT_TRUE(GPPacketSchema::HasCompleteFields(id));
    // This is a plain runtime branch, so its body is compiled for each record in the lists.
    // Answer-only records must also be default constructible and have GetSize, GetPacketID and
    // GetBytes.
    if (IsBuilt(*info)) {
        R record;
        EXPECT_EQ(record.GetSize(), info->size);
        EXPECT_EQ(record.GetPacketID(), id);
        const uint8_t* bytes = record.GetBytes();
        // Bytes 0 to 3 hold size and id and are skipped; all others, bytes 4 and 5 of the header
        // included, must be zero in a new record.
        for (size_t i = 4; i < sizeof(R); ++i) {
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
        }
        // A built packet reads back through the view as it goes out.
        GPPacketView view(bytes, record.GetSize());
        EXPECT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
        // Equal addresses show that As returns the viewed memory itself and makes no copy.
        EXPECT_EQ(view.As<R>(), &record);
    }
}

// The unnamed list argument serves only to deduce the record types; the comma fold then runs
// CheckRecord for them from left to right.
template <class... R> void CheckRecords(PacketRecordList<R...>, std::set<uint16_t>& seen) {
    (CheckRecord<R>(seen), ...);
}

TEST(GPPacketFriendsSiegeSchemaTest, EveryIdHasItsRecordAndWholeTable) {
    std::set<uint16_t> seen;
    CheckRecords(FriendsRecords{}, seen);
    CheckRecords(SiegeRecords{}, seen);

    std::map<GPPacketGroup, int> groups;
    std::map<uint8_t, int> directions;
    std::set<uint16_t> catalogued;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (InRange(info.id)) {
            catalogued.insert(info.id);
            ++groups[info.group];
            // The chat mark is cleared first, so a marked answer is counted with the plain ones
            // and 2001 lands under Answer and Local together.
            ++directions[info.directions & ~GPDirection::ChatAnswer];
        }
    }
    // Set equality works both ways: an id in the catalogue without a record fails, and so does a
    // record whose id is not catalogued.
    EXPECT_EQ(seen, catalogued);
    // The totals have to move together when a packet is added: 115 + 136 = 251 by group, and 74
    // requests + 3 chat requests + 13 local ones + 161 pure answers = 251 by direction.
    EXPECT_EQ(catalogued.size(), 251u);
    EXPECT_EQ(groups[GPPacketGroup::FriendsChatMailEvents], 115);
    EXPECT_EQ(groups[GPPacketGroup::SiegeArenaRaidConnection], 136);
    EXPECT_EQ(directions[GPDirection::Request], 74);
    EXPECT_EQ(directions[GPDirection::ChatRequest], 3);
    EXPECT_EQ(directions[GPDirection::Local] + directions[GPDirection::Answer | GPDirection::Local], 13);
}

TEST(GPPacketFriendsSiegeSchemaTest, ChatConnectionAnswersAreMarked) {
    std::set<uint16_t> chat;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (InRange(info.id) && (info.directions & GPDirection::ChatAnswer) != 0) {
            chat.insert(info.id);
            // The mark only adds to the answer bit and never replaces it, so code that tests for
            // Answer alone still sees these packets.
            EXPECT_NE(info.directions & GPDirection::Answer, 0) << info.id;
        }
    }
    EXPECT_EQ(chat, (std::set<uint16_t>{2001, 2002, 2011, 2014, 2015}));
    // The chat line also comes from the client itself.
    EXPECT_NE(GPPacketSchema::Find(2001)->directions & GPDirection::Local, 0);
    // Tests the whole mask, not one bit: 2000 may have no direction besides the chat request.
    EXPECT_EQ(GPPacketSchema::Find(2000)->directions, GPDirection::ChatRequest);
}

TEST(GPPacketFriendsSiegeSchemaTest, RetainedRequestsHaveTheirResendFlag) {
    // Maps a packet id to the offset of its one-byte resend flag. An id in range that isn't listed
    // must have no such flag, so giving one to another packet needs an entry here.
    const std::map<uint16_t, uint16_t> flags = {
        {2020, 12}, {2100, 58}, {2103, 23}, {2110, 22}, {2120, 22}, {2130, 22}, {2160, 54},
        {2170, 23}, {2180, 14}, {2200, 24}, {3090, 17}, {3160, 14}, {3163, 14}, {3166, 22},
        {3172, 31}, {3175, 31}, {3411, 37}, {3419, 18}, {3422, 15}, {3426, 14}, {3429, 14},
    };
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (!InRange(info.id)) {
            continue;
        }
        const GPPacketField* flag = GPPacketSchema::FindResendFlag(info.id);
        auto expected = flags.find(info.id);
        if (expected == flags.end()) {
            EXPECT_EQ(flag, nullptr) << info.id;
            continue;
        }
        ASSERT_NE(flag, nullptr) << info.id;
        EXPECT_EQ(flag->offset, expected->second) << info.id;
        EXPECT_EQ(flag->type, GPFieldType::U8);
    }
    // 2806 is retained too, as 7131 bytes with nothing in them.
    const GPPacketInfo* info2806 = GPPacketSchema::Find(2806);
    EXPECT_EQ(info2806->size, 7131);
    // With all its fields marked unused, 2806 has no flag to find, which is why it is missing from
    // the map above.
    for (const GPPacketField& f : GPPacketSchema::GetFields(2806)) {
        EXPECT_NE(f.flags & GPFieldFlag::Unused, 0) << f.name;
    }
}

TEST(GPPacketFriendsSiegeSchemaTest, FieldsAddedForTheirHandlers) {
    struct Added {
        uint16_t id;
        const char* name;
        uint16_t offset;
        GPFieldType type;
    };
    const Added added[] = {
        {3442, "DeckFormations", 5801, GPFieldType::Array},
        {3442, "DeckSlotHeroUIDs", 5807, GPFieldType::Array},
        {3442, "FormationLevels", 6047, GPFieldType::Array},
        {3154, "CostumeID", 6, GPFieldType::U32},
        {3154, "PutOnHeroUID", 10, GPFieldType::U64},
        {3154, "TakeOffHeroUID", 18, GPFieldType::U64},
        {2101, "HeroEntryCount", 27, GPFieldType::U32},
        {2101, "MaterialCount", 93, GPFieldType::U32},
        {2111, "HeroEntryCount", 26, GPFieldType::U32},
        {2121, "HeroEntryCount", 25, GPFieldType::U32},
        {2131, "HeroEntryCount", 34, GPFieldType::U32},
        {2171, "ItemEntryCount", 35, GPFieldType::U32},
        {2181, "ItemEntryCount", 35, GPFieldType::U32},
        {2501, "MailRecordCount", 16, GPFieldType::U32},
    };
    // Name, offset and type are checked together, because handlers depend on all three. The test
    // for null comes first so that a renamed field is reported by id and name.
    for (const Added& a : added) {
        const GPPacketField* f = GPPacketSchema::FindField(a.id, a.name);
        ASSERT_NE(f, nullptr) << a.id << " " << a.name;
        EXPECT_EQ(f->offset, a.offset) << a.id << " " << a.name;
        EXPECT_EQ(f->type, a.type) << a.id << " " << a.name;
    }
    EXPECT_EQ(GPPacketSchema::Find(3442)->size, 6055);
    // The levels begin at 6047 and take eight bytes, so their end is the end of the record; a
    // longer array would need a larger packet size.
    EXPECT_EQ(GPPacketSchema::FindField(3442, "FormationLevels")->End(), 6055u);
    EXPECT_EQ(GPPacketSchema::Find(3154)->size, 26);
}

// Every readable field of a valid view: scalars, texts, areas, rest areas and every entry.
void ReadEverything(const GPPacketView& view) {
    for (const GPPacketField& f : view.GetFields()) {
        (void)view.ReadInteger(f);
        std::string_view text = view.ReadText(f);
        if (f.type == GPFieldType::Text) {
            // Strictly less than the width, since the last byte of a text field never counts as
            // text.
            EXPECT_LT(text.size(), f.width) << f.name;
        }
        std::span<const uint8_t> bytes = view.ReadBytes(f);
        // An empty span may carry a null pointer, so its end is not compared with the packet's
        // end.
        if (!bytes.empty()) {
            EXPECT_LE(bytes.data() + bytes.size(), view.GetData() + view.GetLength()) << f.name;
        }
        if (f.type == GPFieldType::Array) {
            int n = view.CountEntries(f);
            for (int i = 0; i < n; ++i) {
                std::span<const uint8_t> entry = view.GetEntry(f, i);
                ASSERT_EQ(entry.size(), f.entrySize);
                EXPECT_LE(entry.data() + entry.size(), view.GetData() + view.GetLength()) << f.name;
            }
            // The index equal to the count is the first invalid one and must give an empty span.
            EXPECT_TRUE(view.GetEntry(f, n).empty());
        }
    }
}

TEST(GPPacketFriendsSiegeSchemaTest, EveryAnswerIsReadOnlyWhenWholeAndAtAnyAddress) {
    int answers = 0;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (!InRange(info.id) || (info.directions & GPDirection::Answer) == 0) {
            continue;
        }
        ++answers;
        SCOPED_TRACE(info.id);
        // Exactly the fixed part, every byte 0xA5 so that counts and texts are at their largest.
        std::vector<uint8_t> bytes = Header(info.fixedPart, info.id);
        std::fill(bytes.begin() + 6, bytes.end(), 0xA5);
        OddCopy odd(bytes);
        GPPacketView view(odd.Data(), odd.Size());
        ASSERT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
        // Compares with the address of the catalogue entry, which is why the loop takes info by
        // reference; a copy would never match.
        EXPECT_EQ(view.GetInfo(), &info);
        ReadEverything(view);

        // The whole read extent, plus bytes beyond it.
        std::vector<uint8_t> longer = Header(info.size + 9, info.id);
        // 0x5A has its top bit clear, so a signed count filled with it is a large positive number
        // that must be cut to what fits. Under 0xA5 a signed count reads as negative.
        std::fill(longer.begin() + 6, longer.end(), 0x5A);
        OddCopy oddLonger(longer);
        GPPacketView longView(oddLonger.Data(), oddLonger.Size());
        ASSERT_TRUE(longView.IsValid());
        ReadEverything(longView);

        // One byte short of the fixed part.
        std::vector<uint8_t> shorter = Header(info.fixedPart - 1, info.id);
        OddCopy oddShort(shorter);
        GPPacketView shortView(oddShort.Data(), oddShort.Size());
        // A fixed part of 6 is the bare header, so one byte less is 5 and can't hold even that:
        // TooShort. From 7 upwards the header is whole and the missing byte belongs to the fields:
        // BelowFixedPart.
        EXPECT_EQ(shortView.GetStatus(), info.fixedPart > 6 ? Status::BelowFixedPart : Status::TooShort);

        // A header size that differs from the length, either way.
        std::vector<uint8_t> mismatch = bytes;
        // The size field is little-endian, low byte first. Here it claims one byte more than the
        // buffer holds.
        mismatch[0] = static_cast<uint8_t>(info.fixedPart + 1);
        mismatch[1] = static_cast<uint8_t>((info.fixedPart + 1) >> 8);
        EXPECT_EQ(GPPacketView(mismatch.data(), mismatch.size()).GetStatus(), Status::SizeMismatch);
        // Now the reverse: the buffer grows by one byte while the header goes back to the fixed
        // part, so one byte is left over.
        mismatch.push_back(0);
        mismatch[0] = static_cast<uint8_t>(info.fixedPart);
        mismatch[1] = static_cast<uint8_t>(info.fixedPart >> 8);
        EXPECT_EQ(GPPacketView(mismatch.data(), mismatch.size()).GetStatus(), Status::SizeMismatch);
    }
    EXPECT_EQ(answers, 161 + 1) << "with the chat line, which also arrives";
}

// Rest areas are spans bounded by the received length.
TEST(GPPacketFriendsSiegeSchemaTest, RestAreasEndWithThePacket) {
    // Maps an id to the offset where its rest area starts. Ids in range that are not listed must
    // not end in such an area.
    const std::map<uint16_t, uint16_t> rests = {
        {2031, 167}, {2104, 35}, {2111, 123}, {2121, 29}, {2131, 131}, {2141, 26},  {2151, 26}, {2161, 29},
        {2171, 39},  {2181, 39}, {2650, 6},   {2808, 6},  {3425, 6},   {3091, 139}, {3173, 43}, {3537, 10},
    };
    int found = 0;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (!InRange(info.id)) {
            continue;
        }
        std::span<const GPPacketField> fields = GPPacketSchema::GetFields(info.id);
        // Only the last field can be the rest area, as it runs to the packet's end. The test for
        // an empty table comes first because back() on an empty span is undefined.
        bool hasRest = !fields.empty() && fields.back().IsRest();
        auto expected = rests.find(info.id);
        ASSERT_EQ(hasRest, expected != rests.end()) << info.id;
        if (!hasRest) {
            continue;
        }
        ++found;
        EXPECT_EQ(fields.back().offset, expected->second);
        // Nothing, a single byte and an odd larger amount after the fixed part. For 2121 an extra
        // of 77 makes 29 + 77 = 106 bytes and a rest of exactly 77, so the rest must start where
        // the fixed part ends.
        for (uint16_t extra : {0, 1, 77}) {
            std::vector<uint8_t> bytes = Header(static_cast<uint16_t>(info.fixedPart + extra), info.id);
            OddCopy odd(bytes);
            GPPacketView view(odd.Data(), odd.Size());
            ASSERT_TRUE(view.IsValid());
            std::span<const uint8_t> rest = view.ReadBytes(fields.back());
            EXPECT_EQ(rest.size(), extra) << info.id;
            if (extra != 0) {
                // The rest points into the received buffer itself, so it is valid only as long as
                // that buffer. The check is left out for an empty rest, whose pointer carries no
                // meaning.
                EXPECT_EQ(rest.data(), odd.Data() + expected->second);
            }
        }
    }
    EXPECT_EQ(found, 16);
}

} // namespace
