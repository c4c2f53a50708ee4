// The siege lists on a started game: the kind by node name, ranks and badges of the castle rankings and of
// the siege members, grouped points and guild marks, the castle-ranking request at the game-server peer and
// the refill of a 1367 answer through the parser, the guildless message box, the own visit button, names
// kept whole and escaped in action texts, and the siege-hero slots with their selection.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UISiegeScrollView.h"
#include "Game/social/SiegeInfo.h"
#include "engine/ui/UIButton.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/GuildListsGame.h"

namespace GuildListsTests {
namespace {

constexpr const char* kSiegeRankRowFile = "ui/siege_rank_row.vyu";
constexpr const char* kSiegeMemberRowFile = "ui/siege_member_row.vyu";
constexpr const char* kSiegeHeroRowFile = "ui/siege_hero_row.vyu";

struct SiegeGuild {
    std::string name;
    int16_t mark = 0;
    int32_t points = 0;
};

struct SiegeMember {
    std::string name;
    int32_t points = 0;
    uint32_t hero = 0;
};

class SiegeListsTest : public GuildListsGame {
protected:
    void StartSiege() {
        Start();
        // Badges and groups as the item layouts show them before a fill.
        std::vector<LayoutWriter::Node> badges = {
            LNode("ranking_no_1to3", "",
                  {LHidden(LNode("ranking_number1", "ImageView")),
                   LHidden(LNode("ranking_number2", "ImageView")),
                   LHidden(LNode("ranking_number3", "ImageView"))}),
            LHidden(LNode("ranking_no_4to", "", {LNode("ranking_number4to", "Textbox")}))};
        std::vector<LayoutWriter::Node> rank = badges;
        rank.push_back(LNode("ranking_number"));
        for (const char* name : {"guild_name", "seige_guild_point"}) {
            rank.push_back(LNode(name, "Textbox"));
        }
        rank.push_back(LNode("guild_info_btn", "Button"));
        rank.push_back(LNode("guild_mark", "Icon"));
        WriteNodes(kSiegeRankRowFile, LNode("siege_rank_row", "", rank));
        std::vector<LayoutWriter::Node> member = badges;
        for (const char* name : {"guildmember_name", "seige_guild_member_point"}) {
            member.push_back(LNode(name, "Textbox"));
        }
        member.push_back(LNode("siege_visit", "Button"));
        member.push_back(LNode("siege_hero_icon", "Hero Icon", {LNode("icon", "Icon")}));
        WriteNodes(kSiegeMemberRowFile, LNode("siege_member_row", "", member));
        std::vector<LayoutWriter::Node> hero = {LNode("icon_hero", "Hero Icon", {LNode("icon", "Icon")})};
        for (const char* name :
             {"soldier_npc_level", "soldier_npc_grade", "soldier_npc_name", "soldier_npc_gold"}) {
            hero.push_back(LNode(name, "Textbox"));
        }
        hero.push_back(LNode("soldier_npc_btn", "Button"));
        hero.push_back(LHidden(LNode("img_wildcard_btn_cancel", "ImageView")));
        hero.push_back(LNode("img_wildcard_btn_with", "ImageView"));
        WriteNodes(kSiegeHeroRowFile, LNode("siege_hero_row", "", hero));
    }

    NodeRef OpenSiegeList(const std::string& listName, const std::string& rowFile) {
        return OpenScreen(
            "ui/siege_" + listName + ".vyu",
            LNode("siege_screen", "",
                  {ScrollBar("hide_scroll_list"), List(listName, "Siege ScrollView", rowFile)}));
    }
    static Game::UISiegeScrollView* SiegeList(const NodeRef& screen, const std::string& name) {
        return ViewAt<Game::UISiegeScrollView>(screen, name);
    }
    static std::vector<NodeRef> Items(Game::UISiegeScrollView& list) {
        std::vector<NodeRef> items;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            items.push_back(list.GetRow(i));
        }
        return items;
    }
    static std::string ChildText(const NodeRef& item, const char* name) {
        return TextOf(item->FindNode(name, false));
    }
    static std::string ActionOf(const NodeRef& item, const char* name) {
        NodeRef node = item->FindNode(name, false);
        return node ? TriggersII::Utf8(node->GetActionText()) : "<no node>";
    }
    static bool ShownIn(const NodeRef& item, const char* name) {
        return !Hidden(item->FindNode(name, false));
    }
    // The badge an item shows: 1..3, or the text of the rank from 4 on.
    static std::string Badge(const NodeRef& item) {
        for (const char* badge : {"ranking_number1", "ranking_number2", "ranking_number3"}) {
            if (ShownIn(item, badge)) {
                return ShownIn(item, "ranking_no_4to") ? "both" : std::string(badge).substr(14);
            }
        }
        if (!ShownIn(item, "ranking_no_1to3") && ShownIn(item, "ranking_no_4to")) {
            return ChildText(item, "ranking_number4to");
        }
        return "none";
    }

    static std::vector<uint8_t> RankRecords(const std::vector<SiegeGuild>& guilds) {
        std::vector<uint8_t> bytes(46 * guilds.size(), 0);
        for (size_t i = 0; i < guilds.size(); ++i) {
            uint8_t* record = bytes.data() + 46 * i;
            std::memcpy(record, guilds[i].name.data(), std::min<size_t>(guilds[i].name.size(), 36));
            GPWire::StoreU16(record + 36, static_cast<uint16_t>(guilds[i].mark));
            GPWire::StoreU32(record + 38, static_cast<uint32_t>(guilds[i].points));
        }
        return bytes;
    }
    static void SetRanks(const std::vector<SiegeGuild>& guilds, bool previous) {
        const std::vector<uint8_t> bytes = RankRecords(guilds);
        std::vector<GCGuildData::CastleRankRecord> records(guilds.size());
        for (size_t i = 0; i < records.size(); ++i) {
            std::memcpy(records[i].GetBytes(), bytes.data() + 46 * i, 46);
        }
        GCGuildData::GetInstance().SetCastleRanks(records.data(), static_cast<int>(guilds.size()),
                                                  previous ? 1 : 0);
    }
    void SetSiegeMembers(const std::vector<SiegeMember>& members) {
        std::vector<uint8_t> bytes(44 * members.size(), 0);
        for (size_t i = 0; i < members.size(); ++i) {
            uint8_t* record = bytes.data() + 44 * i;
            GPWire::StoreU32(record, static_cast<uint32_t>(members[i].points));
            std::memcpy(record + 4, members[i].name.data(), std::min<size_t>(members[i].name.size(), 36));
            GPWire::StoreU32(record + 40, members[i].hero);
        }
        M().GetSiegeInfo().SetMembers(bytes.data(), static_cast<int>(members.size()),
                                      static_cast<int>(members.size()));
    }
    void SetLevels(int32_t shown, int32_t guild) {
        Game::SiegeInfo& siege = M().GetSiegeInfo();
        siege.currentLevel = shown;
        siege.ownCastleLevel = guild;
    }
    void DeliverPacket(const PacketBuilder& packet) {
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    }
};

TEST_F(SiegeListsTest, TheNodeNameChoosesTheKind) {
    StartSiege();
    SetLevels(1, 2);
    const std::pair<const char*, int> kinds[] = {{"guild_scroll_siege_season", 1},
                                                 {"guild_scroll_siege_member", 2},
                                                 {"guild_scroll_siege_prev", 3},
                                                 {"guild_scroll_siege_hero", 4},
                                                 {"guild_scroll_siege_other", 0}};
    SetGuildIndex(5);
    for (const auto& [name, kind] : kinds) {
        const NodeRef screen = OpenSiegeList(name, kSiegeRankRowFile);
        Game::UISiegeScrollView* list = SiegeList(screen, name);
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(list->GetListKind(), kind) << name;
        ASSERT_TRUE(list->scrollBarNode) << name;
        EXPECT_EQ(list->scrollBarNode->GetName(), "hide_scroll_list") << name;
        EXPECT_EQ(M().GetSiegeInfo().GetTabView(kind).Get(), kind != 0 ? list : nullptr) << name;
        Game::Action::CloseUIFile(screen);
    }
    for (int tab : {0, 5}) {
        EXPECT_FALSE(M().GetSiegeInfo().GetTabView(tab)) << tab;
    }
}

TEST_F(SiegeListsTest, RankingsShareRanksOfEqualPointsAndShowBadgesPointsAndMarks) {
    StartSiege();
    SetLevels(1, 2);
    struct Case {
        std::vector<int32_t> points;
        std::vector<std::string> badges;
    };
    const Case cases[] = {
        {{900, 900, 700, 700, 700, 100}, {"1", "1", "3", "3", "3", "6"}},
        {{500, 400, 400, 300}, {"1", "2", "2", "4"}},
        {{300, 400, 500, 400}, {"1", "2", "2", "4"}},
        {{-5, 1234567, 999}, {"1", "2", "3"}},
    };
    for (bool previous : {false, true}) {
        const char* name = previous ? "guild_scroll_siege_prev" : "guild_scroll_siege_season";
        for (const Case& c : cases) {
            std::vector<SiegeGuild> guilds;
            for (size_t i = 0; i < c.points.size(); ++i) {
                guilds.push_back({"G" + std::to_string(i), static_cast<int16_t>(i), c.points[i]});
            }
            SetRanks(guilds, previous);
            const NodeRef screen = OpenSiegeList(name, kSiegeRankRowFile);
            Game::UISiegeScrollView* list = SiegeList(screen, name);
            ASSERT_NE(list, nullptr);
            std::vector<std::string> badges;
            for (const NodeRef& item : Items(*list)) {
                badges.push_back(Badge(item));
            }
            EXPECT_EQ(badges, c.badges) << name << " " << c.points.size();
            Game::Action::CloseUIFile(screen);
        }
    }
    // Grouped points and the mark's icon of the 8 x 8 sheet, highest points first.
    SetRanks({{"Low", 0, 999}, {"High", 6, 1234567}}, false);
    const NodeRef screen = OpenSiegeList("guild_scroll_siege_season", kSiegeRankRowFile);
    Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_season");
    ASSERT_NE(list, nullptr);
    const std::vector<NodeRef> items = Items(*list);
    ASSERT_EQ(items.size(), 2u);
    const std::pair<const char*, const char*> texts[] = {{"High", "1,234,567"}, {"Low", "999"}};
    const int icons[] = {7, 1};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ChildText(items[i], "guild_name"), texts[i].first);
        EXPECT_EQ(ChildText(items[i], "seige_guild_point"), texts[i].second);
        auto* mark = dynamic_cast<Game::UIIcon*>(items[i]->FindNode("guild_mark", false)->GetView().Get());
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetSheetPrefix(), "ux/ux_icon_guildmark_");
        EXPECT_EQ(mark->GetSheetRows(), 8);
        EXPECT_EQ(mark->GetSheetColumns(), 8);
        EXPECT_EQ(mark->GetIcon(), icons[i]);
    }
    // Thumb: the track (5) over the items, never below 0.4; the bar shows after the refill.
    EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, 2.5f);
    EXPECT_TRUE(list->IsScrollBarVisible());
}

TEST_F(SiegeListsTest, ARankingItemWithoutTheBadgeNodeKeepsItsBadges) {
    StartSiege();
    SetLevels(1, 2);
    WriteNodes("ui/plain_rank_row.vyu",
               LNode("row", "",
                     {LNode("ranking_no_1to3", "", {LHidden(LNode("ranking_number1", "ImageView"))}),
                      LHidden(LNode("ranking_no_4to", "", {LNode("ranking_number4to", "Textbox")})),
                      LNode("guild_name", "Textbox")}));
    SetRanks({{"A", 0, 5}, {"B", 0, 4}, {"C", 0, 3}, {"D", 0, 2}}, false);
    const NodeRef screen = OpenSiegeList("guild_scroll_siege_season", "ui/plain_rank_row.vyu");
    Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_season");
    ASSERT_NE(list, nullptr);
    for (const NodeRef& item : Items(*list)) {
        EXPECT_FALSE(ShownIn(item, "ranking_number1"));
        EXPECT_TRUE(ShownIn(item, "ranking_no_1to3"));
        EXPECT_FALSE(ShownIn(item, "ranking_no_4to"));
    }
}

TEST_F(SiegeListsTest, TheGuildsOwnCastleAsksForEachRankingOnceAndTheAnswerRefillsTheList) {
    StartSiege();
    struct Case {
        const char* name;
        int32_t shown;
        int32_t guild;
        bool sent;
        uint8_t previous;
    };
    const Case cases[] = {
        {"guild_scroll_siege_season", 3, 3, true, 0},  {"guild_scroll_siege_season", 3, 3, false, 0},
        {"guild_scroll_siege_prev", 3, 3, true, 1},    {"guild_scroll_siege_prev", 3, 3, false, 1},
        {"guild_scroll_siege_member", 3, 3, false, 0}, {"guild_scroll_siege_hero", 3, 3, false, 0},
    };
    SetGuildIndex(5);
    M().GetSiegeInfo().siegeLevels[2] = 6;
    SetLevels(3, 4);
    for (const char* name : {"guild_scroll_siege_season", "guild_scroll_siege_prev"}) {
        Game::Action::CloseUIFile(OpenSiegeList(name, kSiegeRankRowFile));
    }
    EXPECT_TRUE(SentIds().empty()) << "another castle than the guild's asks for nothing";
    for (const Case& c : cases) {
        SetLevels(c.shown, c.guild);
        PassSeconds(2);
        const NodeRef screen = OpenSiegeList(c.name, kSiegeRankRowFile);
        const std::vector<Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.name;
        if (c.sent) {
            EXPECT_EQ(Id(sent[0]), 1366);
            EXPECT_EQ(SizeOf(sent[0]), 12);
            EXPECT_EQ(U32At(sent[0], 6), 3u);
            EXPECT_EQ(U8At(sent[0], 10), c.previous);
            EXPECT_EQ(U8At(sent[0], 11), 6) << "the guild's siege level of the castle";
        }
        Game::Action::CloseUIFile(screen);
    }
    // The answer for the guild's castle is kept and refills the open list of its season.
    for (uint8_t season : {0, 1}) {
        const char* name = season != 0 ? "guild_scroll_siege_prev" : "guild_scroll_siege_season";
        const NodeRef screen = OpenSiegeList(name, kSiegeRankRowFile);
        Game::UISiegeScrollView* list = SiegeList(screen, name);
        ASSERT_NE(list, nullptr);
        const std::vector<SiegeGuild> guilds = {{"Owls", 1, 10}, {"Bats", 2, 30}, {"Cats", 3, 20}};
        const std::vector<uint8_t> records = RankRecords(guilds);
        PacketBuilder answer(1367, 16 + records.size());
        answer.U8(6, season).U32(7, 3).U32(11, 30).U8(15, 3);
        for (size_t i = 0; i < records.size(); ++i) {
            answer.U8(16 + i, records[i]);
        }
        DeliverPacket(answer);
        std::vector<std::string> names;
        for (const NodeRef& item : Items(*list)) {
            names.push_back(ChildText(item, "guild_name"));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Bats", "Cats", "Owls"})) << name;
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(SiegeListsTest, AUserWithoutAGuildGetsTheMessageBoxAndAnEmptyMemberList) {
    StartSiege();
    SetLevels(1, 1);
    SetSiegeMembers({{"A", 5, 1001}});
    SetGuildIndex(0);
    const NodeRef screen = OpenSiegeList("guild_scroll_siege_member", kSiegeMemberRowFile);
    Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_member");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 0);
    const NodeRef box = OpenRoot("ui/message_box.vyu");
    ASSERT_TRUE(box);
    EXPECT_EQ(TextOf(box->FindNode("txt_error_msg", true)), "err_msg_siege_not_join_guild");
    Game::Action::CloseUIFile(box);
    list->FillList(true);
    EXPECT_TRUE(OpenRoot("ui/message_box.vyu")) << "every fill shows it again";
}

TEST_F(SiegeListsTest, MembersShowRanksNamesAndTheOwnEntrysInertVisitButton) {
    StartSiege();
    SetLevels(1, 1);
    SetGuildIndex(5);
    GCHero* leader = GCHeroPool::GetInstance().Acquire(true);
    leader->SetUID(77);
    leader->Init(1002, 1, 1, 0, 0, 0, 0, 0, GPMDBManager::GetInstance().FindHeroTemplate(1002));
    ASSERT_TRUE(GCHeroPool::GetInstance().Add(leader, true));
    User().SetRepresentativeHero(leader);
    const std::string longName(36, 'L');
    SetSiegeMembers({{"Me2", 100, 1001},
                     {"Me", 700, 9999},
                     {longName, 700, 1001},
                     {"A&Go to quest battle.", 900, 1001},
                     {"x\r\ny", 50, 1001}});
    const NodeRef screen = OpenSiegeList("guild_scroll_siege_member", kSiegeMemberRowFile);
    Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_member");
    ASSERT_NE(list, nullptr);
    struct Row {
        std::string name;
        std::string badge;
        std::string points;
        std::string action;
        bool own;
        int icon;
    };
    const Row rows[] = {
        {"A&Go to quest battle.", "1", "900", "A%26Go to quest battle.", false, 7},
        // A name filling its field reads up to the field's last byte.
        {longName.substr(0, 35), "2", "700", longName.substr(0, 35), false, 7},
        {"Me", "2", "700", "Me", true, 12},
        {"Me2", "4", "100", "Me2", false, 7},
        {"x\r\ny", "5", "50", "x%0D%0Ay", false, 7},
    };
    const std::vector<NodeRef> items = Items(*list);
    ASSERT_EQ(items.size(), std::size(rows));
    for (size_t i = 0; i < items.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ChildText(items[i], "guildmember_name"), r.name);
        EXPECT_EQ(Badge(items[i]), r.badge);
        EXPECT_EQ(ChildText(items[i], "seige_guild_member_point"), r.points);
        EXPECT_EQ(ActionOf(items[i], "siege_visit"), r.action);
        const NodeRef visit = items[i]->FindNode("siege_visit", false);
        EXPECT_EQ(visit->HasFlag(Game::UINode::kFlagActionSuppressed), r.own);
        EXPECT_FLOAT_EQ(visit->GetView()->GetDarkness(), r.own ? 0.5f : 0.0f);
        EXPECT_EQ(dynamic_cast<Game::UIButton*>(visit->GetView().Get())->GetPressEffect(), !r.own);
        auto* icon =
            dynamic_cast<Game::UIHeroIcon*>(items[i]->FindNode("siege_hero_icon", false)->GetView().Get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetIcon(), r.own ? 12 : r.icon);
    }
}

TEST_F(SiegeListsTest, EscapedGuildNamesReadBackWholeAtTheInformationButton) {
    StartSiege();
    SetLevels(1, 2);
    const std::string names[] = {"A&Go to quest battle.", "x\ny", "100%26", std::string(36, 'Q')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SetRanks({{name, 0, 1}}, false);
        const NodeRef screen = OpenSiegeList("guild_scroll_siege_season", kSiegeRankRowFile);
        Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_season");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 1);
        const std::string shown = name.substr(0, 35);
        EXPECT_EQ(ChildText(list->GetRow(0), "guild_name"), shown);
        PassSeconds(2);
        EXPECT_TRUE(Trigger(list->GetRow(0)->FindNode("guild_info_btn", false)));
        const Bytes sent = SentOne();
        EXPECT_EQ(Id(sent), 1329);
        // The request's name record holds 31 bytes of it and its terminator.
        EXPECT_EQ(TextAt(sent, 6, 32), shown.substr(0, 31));
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(SiegeListsTest, SiegeHeroSlotsFillFromTheValueTableAndToggleTheirSelection) {
    WriteTexts("ux/setting.txt", {{"siege_hero_max", "0x3"},
                                  {"siege_hero_i_0", "1001"},
                                  {"siege_hero_i_1", "1002"},
                                  {"siege_hero_i_2", "1001"},
                                  {"siege_hero_l_0", "Lv. 10"},
                                  {"siege_hero_g_0", "1500000"},
                                  {"siege_hero_g_1", "999"}});
    StartSiege();
    SetLevels(1, 2);
    const NodeRef screen = OpenSiegeList("guild_scroll_siege_hero", kSiegeHeroRowFile);
    Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_hero");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(ChildText(list->GetRow(0), "soldier_npc_level"), "Lv. 10");
    EXPECT_EQ(ChildText(list->GetRow(0), "soldier_npc_gold"), "1,500,000");
    EXPECT_EQ(ChildText(list->GetRow(1), "soldier_npc_gold"), "999");
    auto* icon =
        dynamic_cast<Game::UIHeroIcon*>(list->GetRow(1)->FindNode("icon_hero", false)->GetView().Get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIcon(), 12);
    EXPECT_EQ(icon->heroTemplateId, 1002u);
    auto selection = [&] {
        std::string shown;
        for (const NodeRef& item : Items(*list)) {
            const bool cancel = ShownIn(item, "img_wildcard_btn_cancel");
            const bool with = ShownIn(item, "img_wildcard_btn_with");
            shown += cancel && !with ? "c" : with && !cancel ? "w" : "?";
        }
        return shown;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ActionOf(list->GetRow(i), "soldier_npc_btn"), std::to_string(i));
    }
    EXPECT_EQ(selection(), "www");
    // Presses of the buttons, each through the node-name trigger.
    const std::pair<int, const char*> presses[] = {
        {1, "wcw"}, {1, "www"}, {1, "wcw"}, {2, "wwc"}, {2, "www"}};
    for (const auto& [slot, shown] : presses) {
        EXPECT_TRUE(Trigger(list->GetRow(slot)->FindNode("soldier_npc_btn", false)));
        EXPECT_EQ(selection(), shown) << slot;
    }
    // Moving the selection refills the two items concerned and leaves item 0 alone.
    list->ToggleSiegeHeroSelection(1);
    list->GetRow(0)->FindNode("soldier_npc_level", false)->SetText(TriggersII::U("mark"));
    list->ToggleSiegeHeroSelection(2);
    EXPECT_EQ(selection(), "wwc");
    EXPECT_EQ(ChildText(list->GetRow(0), "soldier_npc_level"), "mark");
    // A refill shows the selection again.
    list->FillList(true);
    EXPECT_EQ(selection(), "wwc");
    EXPECT_EQ(ChildText(list->GetRow(0), "soldier_npc_level"), "Lv. 10");
}

TEST_F(SiegeListsTest, AHeroSlotWithoutATemplateKeepsItsLayout) {
    WriteTexts("ux/setting.txt",
               {{"siege_hero_max", "2"}, {"siege_hero_i_0", "4242"}, {"siege_hero_i_1", "1001"}});
    StartSiege();
    SetLevels(1, 2);
    const NodeRef screen = OpenSiegeList("guild_scroll_siege_hero", kSiegeHeroRowFile);
    Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_hero");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(ActionOf(list->GetRow(0), "soldier_npc_btn"), "");
    EXPECT_EQ(ActionOf(list->GetRow(1), "soldier_npc_btn"), "1");
    list->ToggleSiegeHeroSelection(0);
    EXPECT_FALSE(ShownIn(list->GetRow(0), "img_wildcard_btn_cancel"));
}

} // namespace
} // namespace GuildListsTests

namespace GuildListsTests {
namespace {

TEST_F(SiegeListsTest, ARefillGoesToTheTopShowsTheBarAndSizesTheThumb) {
    StartSiege();
    SetLevels(1, 2);
    LayoutWriter::Node thumb = LNode("hide_scroll_bar", "ImageView");
    thumb.rect[1] = 2;
    thumb.rect[3] = 4;
    const std::pair<int, float> cases[] = {{20, 0.4f}, {5, 0.8f}, {0, 4.0f}};
    for (const auto& [count, height] : cases) {
        std::vector<SiegeGuild> guilds;
        for (int i = 0; i < count; ++i) {
            guilds.push_back({"G" + std::to_string(i), 0, 100 - i});
        }
        SetRanks(guilds, false);
        const NodeRef screen =
            OpenScreen("ui/siege_thumb.vyu",
                       LNode("siege_screen", "",
                             {LNode("hide_scroll_list", "", {thumb}),
                              List("guild_scroll_siege_season", "Siege ScrollView", kSiegeRankRowFile)}));
        Game::UISiegeScrollView* list = SiegeList(screen, "guild_scroll_siege_season");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetRowCount(), count);
        EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, height) << count;
        EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().y, 2.0f) << "the top of its travel";
        EXPECT_TRUE(list->IsScrollBarVisible());
        list->Update(0.61, 0);
        EXPECT_FALSE(list->IsScrollBarVisible()) << "gone after 0.6 s";
        // A copy keeps the kind and shares the bar and the thumb.
        Engine::PointerTo<Game::UIView> copy = list->CopyRaw();
        auto* copied = dynamic_cast<Game::UISiegeScrollView*>(copy.Get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->GetListKind(), 1);
        EXPECT_EQ(copied->scrollBarNode.Get(), list->scrollBarNode.Get());
        EXPECT_EQ(copied->scrollThumbNode.Get(), list->scrollThumbNode.Get());
        Game::Action::CloseUIFile(screen);
    }
}

} // namespace
} // namespace GuildListsTests
