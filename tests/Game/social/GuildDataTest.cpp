// The guild data store on its own: first copies of a name, what Clear keeps, join requests moved or built
// from the visited guild, and the castle rankings as the ranking answers store them.
#include "Game/protocol/core/GPWire.h"
#include "Game/social/GCGuildData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The mark and the master name tell two summaries of the same guild name apart, which is how the
// tests see which copy was kept.
GPPacketDataSimpleGuild GuildSummary(const std::string& name, int16_t mark,
                                     const std::string& master = "Boss") {
    GPPacketDataSimpleGuild guild;
    guild.Set(mark, name.c_str(), master.c_str(), 0, 0);
    return guild;
}

// Writes the state at byte 1 and the name at byte 27. No terminator is copied, so the name relies
// on the bytes after it being as the constructor left them.
GCPacketDataGuildMember GuildMember(const std::string& name, uint8_t state) {
    GCPacketDataGuildMember member;
    member.GetBytes()[1] = state;
    std::memcpy(member.GetBytes() + 27, name.data(), name.size());
    return member;
}

// The mark, byte 14 and the join option get distinct values, so the join request test can
// recognise each of them in a summary built from this record.
GPPacketDataGuild GuildRecordNamed(const std::string& name) {
    GPPacketDataGuild guild;
    guild.SetName(name.c_str());
    guild.SetMasterName("Keeper");
    guild.SetMark(9);
    guild.GetBytes()[14] = 0x5A;
    guild.SetJoinOption(1);
    return guild;
}

// Ranking records of an answer, one after the other, named by their place in the answer.
std::vector<GCGuildData::CastleRankRecord> Ranks(const std::vector<int32_t>& points) {
    // The points go in at byte 38 as raw 32 bits. The cast keeps the pattern of a negative number,
    // so -1 is stored as 0xFFFFFFFF and reads back as -1 when taken as signed.
    std::vector<GCGuildData::CastleRankRecord> records(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string name = "g" + std::to_string(i);
        std::memcpy(records[i].GetBytes(), name.data(), name.size());
        GPWire::StoreU32(records[i].GetBytes() + 38, static_cast<uint32_t>(points[i]));
    }
    return records;
}

// The caller keeps n within the set's capacity. With n at 0 the list is empty, which is what the
// cases without ranks expect.
std::vector<std::string> RankNames(const GCGuildData::CastleRankSet& set, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        names.emplace_back(set.entries[static_cast<size_t>(i)].GetGuildName());
    }
    return names;
}

// Compares whole records with a default one, so leftovers in any field count, not just names. When
// first equals the capacity there is nothing to compare and the result is true.
bool ZeroFrom(const GCGuildData::CastleRankSet& set, int first) {
    const GCGuildData::CastleRankRecord zero;
    for (int i = first; i < GCGuildData::CastleRankSet::kMaxEntries; ++i) {
        if (std::memcmp(set.entries[static_cast<size_t>(i)].GetBytes(), zero.GetBytes(),
                        GCGuildData::CastleRankRecord::kSize) != 0) {
            return false;
        }
    }
    return true;
}

TEST(GuildDataTest, TheFirstCopyOfANameStaysAndClearKeepsTheGuildRecords) {
    GCGuildData data;
    data.AddSearchGuild(GuildSummary("Owls", 1));
    data.AddSearchGuild(GuildSummary("Owls", 2));
    data.AddRequestedGuild(GuildSummary("Bats", 3));
    data.AddRequestedGuild(GuildSummary("Bats", 4));
    data.AddMyMember(GuildMember("Ann", 1));
    data.AddMyMember(GuildMember("Ann", 2));
    data.AddVisitMember(GuildMember("Bob", 2));
    data.AddVisitMember(GuildMember("Bob", 3));
    // Each second copy had another mark or state, so reading the first value shows the later one
    // was dropped: Owls came with marks 1 and 2, and 1 is found.
    EXPECT_EQ(data.FindSearchGuild("Owls")->GetMark(), 1);
    EXPECT_EQ(data.FindRequestedGuild("Bats")->GetMark(), 3);
    EXPECT_EQ(data.FindMyMember("Ann")->GetState(), 1);
    EXPECT_EQ(data.GetVisitMembers().at("Bob").GetState(), 2);
    EXPECT_EQ(data.FindSearchGuild("Owl"), nullptr) << "the whole name is the key";

    const GPPacketDataGuild own = GuildRecordNamed("Mine");
    const GPPacketDataGuild visited = GuildRecordNamed("Theirs");
    data.SetMyGuild(&own);
    data.SetVisitGuild(&visited);
    // Setting null after a real record leaves the record in place, as the names read at the end of
    // the test show.
    data.SetMyGuild(nullptr);
    data.SetVisitGuild(nullptr);
    data.recommendRequested = 1;
    const std::vector<int32_t> points = {5};
    // The temporary vector from Ranks lives until the end of this statement, so its data pointer
    // is valid for the call only. The last argument, 0, selects the first ranking set.
    data.SetCastleRanks(Ranks(points).data(), 1, 0);
    data.Clear();
    EXPECT_TRUE(data.GetSearchGuilds().empty());
    EXPECT_TRUE(data.GetRequestedGuilds().empty());
    EXPECT_TRUE(data.GetMyMembers().empty());
    EXPECT_TRUE(data.GetVisitMembers().empty());
    EXPECT_EQ(data.castleRanks[0].requested, 0);
    EXPECT_EQ(data.castleRanks[0].count, 0);
    EXPECT_TRUE(ZeroFrom(data.castleRanks[0], 0));
    EXPECT_EQ(data.GetMyGuild().GetName(), "Mine");
    EXPECT_EQ(data.GetVisitGuild().GetName(), "Theirs");
    EXPECT_EQ(data.recommendRequested, 1);
    // Removing by a null or unknown name is harmless.
    data.RemoveSearchGuild(static_cast<const char*>(nullptr));
    data.RemoveRequestedGuild("nobody");
}

// A searched name leaves the search list for the requested list. A name that was not searched is
// accepted only when it is the visited guild's, so Theirs is added and Nobody is not. A null name
// changes nothing.
TEST(GuildDataTest, AJoinRequestMovesTheSearchedGuildOrBuildsOneFromTheVisitedGuild) {
    struct Case {
        const char* name; // null: no name
        bool searched;    // the search list holds the name
        bool requestedBefore;
        bool inRequested;
        bool inSearch;
    };
    const Case cases[] = {
        {"Owls", true, false, true, false},
        {"Owls", true, true, true, false}, // the earlier requested entry stays
        {"Theirs", false, false, true, false},
        {"Nobody", false, false, false, false},
        {nullptr, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        GCGuildData data;
        const GPPacketDataGuild visited = GuildRecordNamed("Theirs");
        data.SetVisitGuild(&visited);
        if (c.searched) {
            data.AddSearchGuild(GuildSummary(c.name, 1, "Searched"));
        }
        if (c.requestedBefore) {
            data.AddRequestedGuild(GuildSummary(c.name, 2, "Earlier"));
        }
        data.MarkGuildRequested(c.name);
        // A std::string cannot be made from a null pointer, so the null case looks up the empty
        // name instead.
        const std::string name = c.name != nullptr ? c.name : "";
        const GPPacketDataSimpleGuild* requested = data.FindRequestedGuild(name);
        EXPECT_EQ(requested != nullptr, c.inRequested);
        EXPECT_EQ(data.FindSearchGuild(name) != nullptr, c.inSearch);
        // One entry is expected even when the name was requested before, so marking it again
        // neither adds a second nor replaces the first, whose master is still Earlier.
        EXPECT_EQ(data.GetRequestedGuilds().size(), c.inRequested ? 1u : 0u);
        if (requested != nullptr && c.requestedBefore) {
            EXPECT_EQ(requested->GetMasterName(), "Earlier");
        } else if (requested != nullptr && !c.searched) {
            // Built from the visited guild's record.
            EXPECT_EQ(requested->GetMark(), 9);
            EXPECT_EQ(requested->GetMasterName(), "Keeper");
            EXPECT_EQ(requested->GetByte74(), 0x5Au);
            EXPECT_EQ(requested->GetFlags(), 1);
        }
    }
}

TEST(GuildDataTest, RankingsAreOrderedByPointsWithTheLaterOfEqualPointsFirst) {
    // Points 0 to 50 for records g0 to g50, one more than a set holds. The surplus is cut off
    // before sorting: g50 has the most points but is dropped as the 51st record, and g49 leads.
    std::vector<int32_t> many;
    for (int i = 0; i < 51; ++i) {
        many.push_back(i);
    }
    struct Case {
        const char* name;
        std::vector<int32_t> points;
        int count;
        int previous;
        int storedCount;
        std::vector<std::string> first; // the first names in the set
    };
    // In the signed case 0x80000000 is the lowest 32-bit number and comes last; an unsigned
    // comparison would put -1 first and 7 last. A negative count is stored as given but ranks
    // nothing.
    const Case cases[] = {
        {"equal points", {500, 900, 900}, 3, 0, 3, {"g2", "g1", "g0"}},
        {"signed points", {-1, 7, static_cast<int32_t>(0x80000000u)}, 3, 4, 3, {"g1", "g0", "g2"}},
        {"none", {}, 0, 0, 0, {}},
        {"a negative count", {10}, -3, 1, -3, {}},
        {"more than a set holds", many, 51, 0, 50, {"g49", "g48"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCGuildData data;
        const std::vector<GCGuildData::CastleRankRecord> records = Ranks(c.points);
        data.SetCastleRanks(records.empty() ? nullptr : records.data(), c.count, c.previous);
        // Any previous value other than 0 selects the second set, so 4 works like 1. The other set
        // has to stay untouched.
        const GCGuildData::CastleRankSet& set = data.castleRanks[c.previous != 0 ? 1 : 0];
        const GCGuildData::CastleRankSet& other = data.castleRanks[c.previous != 0 ? 0 : 1];
        EXPECT_EQ(set.requested, 1);
        EXPECT_EQ(set.count, c.storedCount);
        EXPECT_EQ(RankNames(set, static_cast<int>(c.first.size())), c.first);
        // A stored count of -3 would be an index before the array, so the check for empty entries
        // starts at 0 then.
        EXPECT_TRUE(ZeroFrom(set, std::max(c.storedCount, 0)));
        EXPECT_EQ(other.requested, 0);
    }
}

} // namespace
