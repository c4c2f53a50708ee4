// The raid list on a started game: raids in the real raid model, stages and boss heroes from the
// master-data writer, the raid screen and its row layout written with the layout writer, the tab switched
// by the real command, the detail button's action run through the UI handler and its request read back
// at the kit server on 127.0.0.1.
#include "Game/data/records/GCHero.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/screens/UIRaidListScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/screens/GuildListsGame.h"
#include "tests/Game/social/FriendScreenGame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace RaidListTests {
namespace {

using GuildListsTests::LHidden;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::NodeRef;
using RaidList = Game::UIRaidListScrollView;

constexpr uint32_t kRaidStage = 50001;
constexpr uint32_t kBossHero = 900;

struct RaidRow {
    uint32_t index = 1;
    int64_t key = 0;
    std::string finder = "";
    uint32_t type = 1;
    uint32_t remain = 600;
    uint8_t flag = 0;
    uint32_t level = 0;
    uint32_t level2 = 0;
    uint32_t hp = 100;
    uint32_t stage = kRaidStage;
};

GPPacketDataRaidClient RaidRecord(const RaidRow& r) {
    GPPacketDataRaidClient raid;
    std::memset(raid.GetBytes(), 0, GPPacketDataRaidClient::kSize);
    raid.Set(r.index, static_cast<uint64_t>(r.key), r.finder.c_str(), r.stage, r.level, r.level2, r.type,
             r.hp, r.remain, r.flag);
    return raid;
}

void AddFriendRecord(const FriendScreenTests::FriendFields& fields) {
    FriendRecordStore::GetInstance().Add(FriendScreenTests::FriendRecord(fields));
}

// A friend record under the player's own name, as the finder of the player's own raid would match.
void AddOwnFriendRecord(uint32_t hero) {
    AddFriendRecord({.nick = "Me", .id = "me-platform-id", .hero = hero});
}

class RaidListTest : public GuildListsTests::GuildListsGame {
protected:
    static constexpr const char* kRowFile = "ui/raid_row.vyu";
    static constexpr const char* kBareRowFile = "ui/raid_row_bare.vyu";

    void StartRaids() {
        m_master.Add(14).U32(0, kRaidStage).Text(8, "Dragon").U32(654, kBossHero);
        m_master.Add(5).U32(0, kBossHero).U32(184, 2000).I16(281, 3).I16(283, 44);
        m_master.Add(5).U32(0, 901).I16(283, 45);
        WriteTexts("ux/ui_text.txt",
                   {{"day", "d"}, {"hour", "h"}, {"minute", "m"}, {"second", "s"}, {"remain", "left"}});
        WriteNodes(kRowFile, Row(true));
        WriteNodes(kBareRowFile, Row(false));
        StartConnected();
    }
    // Every node the fill uses; without `hp` the row has no "raid_hp_min".
    static LayoutWriter::Node Row(bool hp) {
        std::vector<LayoutWriter::Node> children = {
            LNode("raid_boss_name", "Textbox"),
            LNode("hero_icon", "Hero Icon", {LNode("icon", "Icon")}),
            LNode("raid_frist_fine_name", "Textbox"),
            LNode("enter_time", "Textbox"),
            LNode("raid_clear_img", "ImageView"),
            LNode("raid_boss_level", "Textbox"),
            LNode("raid_hp_max", "Textbox"),
            LNode("gauge_boss_hp", "BarGauge"),
            LNode("btn_raid_detail_info", "Button"),
            LNode("hero_icon_finder", "Hero Icon", {LNode("icon", "Icon")}),
            LNode("ondri_icon_finder", "Ondri Profile Icon"),
            LHidden(LNode("img_itemselection", "ImageView"))};
        if (hp) {
            children.push_back(LNode("raid_hp_min", "Textbox"));
        }
        return LNode("raid_row", "", children);
    }
    NodeRef OpenRaids(const std::string& rowFile = kRowFile) {
        return OpenScreen("ui/raid_screen.vyu",
                          LNode("raid_screen", "",
                                {GuildListsTests::ScrollBar("hide_scroll_list"),
                                 GuildListsTests::List("raid_list", "Raid List ScrollView", rowFile)}));
    }
    Game::RaidModel& Raids() { return M().GetRaidModel(); }
    void SetRaids(const std::vector<RaidRow>& rows) {
        std::vector<GPPacketDataRaidClient> raids;
        for (const RaidRow& r : rows) {
            raids.push_back(RaidRecord(r));
        }
        Raids().SetRaids(raids.data(), static_cast<int>(raids.size()), true);
    }
    static RaidList* List(const NodeRef& screen) { return ViewAt<RaidList>(screen, "raid_list"); }
    static std::string RowText(RaidList& list, int row, const std::string& name) {
        return TextOf(list.GetRow(row)->FindNode(name, true));
    }
    static std::vector<std::string> Finders(RaidList& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            names.push_back(RowText(list, i, "raid_frist_fine_name"));
        }
        return names;
    }
    // What a touch on the node does: its action with its action text through the UI handler.
    void Press(const NodeRef& node) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node.Get()), node->GetActionName(),
                                  node->GetActionText());
    }
};

TEST_F(RaidListTest, EachTabListsItsRaids) {
    StartRaids();
    SetRaids({{.index = 1, .finder = "plain"},
              {.index = 2, .finder = "flagged", .flag = 100},
              {.index = 3, .finder = "cleared", .type = 10, .remain = 0},
              {.index = 4, .finder = "hidden", .type = 11},
              {.index = 5, .finder = "expired", .type = 1, .remain = 0},
              {.index = 6, .finder = "expired2", .type = 2, .remain = 0},
              {.index = 7, .finder = "nostage", .stage = 123},
              {.index = 8, .finder = "flagged10", .type = 10, .flag = 100}});
    const NodeRef screen = OpenRaids();
    RaidList* list = List(screen);
    ASSERT_NE(list, nullptr);
    struct Case {
        std::string tab;
        std::vector<std::string> finders;
    };
    const Case cases[] = {{"0", {"plain"}},
                          {"1", {"flagged"}},
                          {"2", {"cleared", "flagged10"}},
                          {"7", {"cleared", "flagged10"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Raid Select to tab.",
                                  Engine::StringToU32String(c.tab));
        EXPECT_EQ(Finders(*list), c.finders);
        EXPECT_EQ(list->selectedIndex, 0);
    }
    // A cleared raid with no time left: its mark and an empty time.
    EXPECT_FALSE(Hidden(list->GetRow(0)->FindNode("raid_clear_img", true)));
    EXPECT_EQ(RowText(*list, 0, "enter_time"), "");
    EXPECT_EQ(RowText(*list, 0, "raid_boss_name"), "Dragon");
    // A general refresh of the open views leaves the list alone.
    const NodeRef row = list->GetRow(0);
    Game::Action::UpdateUIViewContents(false);
    EXPECT_EQ(list->GetRow(0), row);
}

TEST_F(RaidListTest, RowsShowLevelTimeHpAndTheDetailAction) {
    StartRaids();
    SetRaids({{.index = 12, .key = 345, .finder = "x", .remain = 90, .level = 12, .hp = 250},
              {.index = 13, .key = -7, .finder = "y", .type = 2, .level = 12, .level2 = 495}});
    const NodeRef screen = OpenRaids();
    RaidList* list = List(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 2);
    // The model puts type-2 raids first.
    EXPECT_EQ(RowText(*list, 1, "raid_boss_level"), "3");
    EXPECT_EQ(RowText(*list, 0, "raid_boss_level"), "99");
    EXPECT_TRUE(Hidden(list->GetRow(1)->FindNode("raid_clear_img", true)));
    EXPECT_EQ(RowText(*list, 1, "enter_time"), TriggersII::Utf8(M().MakeRemainTimeText(90, 2)) + "left");
    auto* icon =
        dynamic_cast<Game::UIHeroIcon*>(list->GetRow(1)->FindNode("hero_icon", true)->GetView().Get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->heroTemplateId, kBossHero);

    const int max = std::stoi(RowText(*list, 1, "raid_hp_max"));
    EXPECT_GT(max, 0);
    EXPECT_EQ(RowText(*list, 1, "raid_hp_min"), "250");
    auto* gauge =
        dynamic_cast<Game::UIBarGauge*>(list->GetRow(1)->FindNode("gauge_boss_hp", true)->GetView().Get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->GetValue(), 250.0f / static_cast<float>(max));

    // Each row's time comes through the model's selected raid: the deadline is left at the last listed raid's
    // (raid 12's 90 seconds, not raid 13's 600).
    EXPECT_NE(Raids().GetSelectedRaidDeadline(), 0u);
    EXPECT_GT(Raids().GetSelectedRaidRemainSeconds(), 0);
    EXPECT_LE(Raids().GetSelectedRaidRemainSeconds(), 90);

    struct Case {
        int row;
        std::string text;
        uint32_t index;
        uint64_t key;
    };
    const Case cases[] = {{1, "12\r\n345", 12, 345}, {0, "13\r\n-7", 13, static_cast<uint64_t>(-7)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const NodeRef button = list->GetRow(c.row)->FindNode("btn_raid_detail_info", true);
        EXPECT_EQ(button->GetActionName(), "Set Raid Detail Info.");
        EXPECT_EQ(TriggersII::Utf8(button->GetActionText()), c.text);
        TakeRequests();
        Press(button);
        const std::vector<TriggersII::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Id(sent[0]), 3403);
        EXPECT_EQ(U32At(sent[0], 6), c.index);
        EXPECT_EQ(M().GetRaidTargetKey(), c.key);
    }
}

TEST_F(RaidListTest, LevelsComeFromTheTypesValueCappedAt99) {
    struct Case {
        uint32_t type, level, level2;
        int shown;
    };
    const Case cases[] = {{1, 0, 0, 1},    {1, 4, 0, 1},  {1, 5, 0, 2},  {1, 12, 0, 3}, {1, 494, 0, 99},
                          {1, 495, 0, 99}, {2, 12, 2, 1}, {2, 0, 12, 3}, {10, 12, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(RaidList::BossLevel(RaidRecord({.type = c.type, .level = c.level, .level2 = c.level2})),
                  c.shown)
            << c.type << " " << c.level << " " << c.level2;
    }
}

TEST_F(RaidListTest, ARowWithoutTheCurrentHpShowsNoHpAndCarriesNoAction) {
    StartRaids();
    SetRaids({{.index = 12, .key = 345, .finder = "x"}});
    const NodeRef screen = OpenRaids(kBareRowFile);
    RaidList* list = List(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(RowText(*list, 0, "raid_hp_max"), "");
    auto* gauge =
        dynamic_cast<Game::UIBarGauge*>(list->GetRow(0)->FindNode("gauge_boss_hp", true)->GetView().Get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetValue(), 0.0f);
    const NodeRef button = list->GetRow(0)->FindNode("btn_raid_detail_info", true);
    EXPECT_EQ(button->GetActionName(), "");
    EXPECT_TRUE(button->GetActionText().empty());
}

TEST_F(RaidListTest, ABossWithoutHpShowsAnEmptyGauge) {
    m_master.Add(14).U32(0, 50003).Text(8, "Shade").U32(654, 902);
    m_master.Add(5).U32(0, 902).I16(283, 46);
    StartRaids();
    SetRaids({{.index = 1, .finder = "x", .hp = 50, .stage = 50003}});
    const NodeRef screen = OpenRaids();
    RaidList* list = List(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(RowText(*list, 0, "raid_hp_max"), "0");
    auto* gauge =
        dynamic_cast<Game::UIBarGauge*>(list->GetRow(0)->FindNode("gauge_boss_hp", true)->GetView().Get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetValue(), 0.0f);
}

TEST_F(RaidListTest, TheThumbShrinksWithTheRowsDownToItsLeast) {
    StartRaids();
    struct Case {
        int raids;
        float thumb;
    };
    const Case cases[] = {{0, 5.0f}, {10, 0.5f}, {20, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raids);
        std::vector<RaidRow> rows;
        for (int i = 0; i < c.raids; ++i) {
            rows.push_back({.index = static_cast<uint32_t>(i + 1), .finder = std::to_string(i)});
        }
        SetRaids(rows);
        const NodeRef screen = OpenRaids();
        RaidList* list = List(screen);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), c.raids);
        ASSERT_TRUE(list->scrollThumbNode);
        EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, c.thumb);
        Game::Action::CloseUIFile(screen);
    }
}

// The thumb measures the list by its drawn (scaled) height, as the quest list's does.
TEST_F(RaidListTest, TheThumbMeasuresTheListByItsScaledHeight) {
    StartRaids();
    std::vector<RaidRow> rows;
    for (int i = 0; i < 20; ++i) {
        rows.push_back({.index = static_cast<uint32_t>(i + 1), .finder = std::to_string(i)});
    }
    SetRaids(rows);
    const NodeRef screen = OpenRaids();
    RaidList* list = List(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->scrollThumbNode);
    const NodeRef node = screen->FindNode("raid_list", true);
    node->SetScale(0.5f);
    const float v = node->GetScreenRect().height;
    ASSERT_NE(v, node->GetScreenRectUnscaled().height);
    const float u = node->GetScreenRectUnscaled().height;
    const float p = list->GetItemHeight();
    list->SetScrollOffset(false, true, 0, v / 2 - p / 2 + 0.25f * (20 * p - v));
    list->Update(0, 0);
    const float o = list->GetScrollOffsetY();
    const float t = std::clamp((o - v / 2 + p / 2) / (20 * p - v), 0.0f, 1.0f);
    const float unscaled = std::clamp((o - u / 2 + p / 2) / (20 * p - u), 0.0f, 1.0f);
    ASSERT_GT(std::fabs(t - unscaled), 1e-3f) << "the two heights must place the thumb apart";
    const Engine::Rectangle<float, true> track = list->scrollThumbRect;
    EXPECT_NEAR(list->scrollThumbNode->GetRect().y,
                track.y - t * (track.height - list->scrollThumbNode->GetRect().height), 1e-4);
}

TEST_F(RaidListTest, TheRequestGateOpensOnTheFirstFrameMoreThanFiveSecondsLater) {
    StartRaids();
    const NodeRef screen = OpenRaids();
    RaidList* list = List(screen);
    ASSERT_NE(list, nullptr);
    Raids().SetListRefreshAllowed(false);
    struct Step {
        double playTime;
        uint32_t start;
        bool allowed;
    };
    const Step steps[] = {
        {1.000, 1000, false}, {3.0, 1000, false}, {6.000, 1000, false}, {6.001, 0, true}, {7.0, 0, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.playTime);
        list->Update(0.016, s.playTime);
        EXPECT_EQ(list->refreshStartTime, s.start);
        EXPECT_EQ(Raids().IsListRefreshAllowed(), s.allowed);
    }
    // The list arrival stops the timer, closes the gate and refills the list with its first row selected.
    SetRaids({{.index = 1, .finder = "a"}, {.index = 2, .finder = "b"}});
    list->SetRefreshTimer(2000);
    list->selectedIndex = 1;
    Raids().SetAcceptAllRaids(false);
    Raids().SetRefreshInPlace(true);
    Raids().OnRaidListReceived();
    EXPECT_EQ(list->refreshStartTime, 0u);
    EXPECT_FALSE(Raids().IsListRefreshAllowed());
    EXPECT_EQ(Finders(*list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list->selectedIndex, 0);
}

TEST_F(RaidListTest, TheFinderIconShowsTheFinderAsTheFriendRecordsKnowIt) {
    StartRaids();
    const GPUserName me("Me", 0);
    User().SetName(&me);
    AddFriendRecord({.nick = "Pal", .id = "pal-id", .hero = 901});
    AddFriendRecord({.nick = "Ghost", .id = "ghost-id", .hero = 4242});
    // Two records of one nickname: the later in key order decides.
    AddFriendRecord({.nick = "Twin", .id = "twin-a", .hero = 4242});
    AddFriendRecord({.nick = "Twin", .id = "twin-b", .hero = 901});
    // Messenger friend records are kept only for a player logged in through the messenger platform.
    M().GetPlatformUser().userId = "me-platform";
    // Messenger friends with the picture flag: one on the platform friend list, one only on the invitable
    // list (which the finder icon never reads), one on the platform list without the flag.
    AddFriendRecord({.nick = "Ondo", .id = "ondo-id", .state = 2, .hero = 901, .messengerFlags = 1});
    AddFriendRecord({.nick = "Invi", .id = "invi-id", .state = 2, .hero = 901, .messengerFlags = 1});
    AddFriendRecord({.nick = "Plain", .id = "plain-id", .state = 2, .hero = 901});
    auto platformEntry = [](const char* list, const char* idKey, const char* id, const char* urlKey) {
        Send(list, "ItemBegin", "");
        Send(list, idKey, id);
        Send(list, urlKey, "http://127.0.0.1:1/p.png");
    };
    platformEntry("QuenmarFriendList", "UserID", "ondo-id", "ProfileImageUrl");
    platformEntry("QuenmarFriendList", "UserID", "plain-id", "ProfileImageUrl");
    platformEntry("OndriFriendList", "user_id", "invi-id", "profile_image_url");
    SetRaids({{.index = 5, .finder = "Twin"},
              {.index = 1, .finder = "Pal"},
              {.index = 2, .finder = "Ghost"},
              {.index = 3, .finder = "Nobody"},
              {.index = 4, .finder = "Me"},
              {.index = 6, .finder = "Ondo"},
              {.index = 7, .finder = "Invi"},
              {.index = 8, .finder = "Plain"}});
    const NodeRef screen = OpenRaids();
    RaidList* list = List(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 8);
    struct Case {
        int row;
        bool hero;
        uint32_t heroTemplate;
        const char* picture;
    };
    // A friend with a known hero shows it; an unknown hero, a stranger and the local user without a
    // representative hero show nothing; a friend on the platform friend list with the picture flag shows its
    // picture, one known only to the invitable list or without the flag shows its hero.
    const Case cases[] = {{0, true, 901, nullptr}, {1, true, 901, nullptr}, {2, false, 0, nullptr},
                          {3, false, 0, nullptr},  {4, false, 0, nullptr},  {5, false, 0, "ondo-id"},
                          {6, true, 901, nullptr}, {7, true, 901, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const NodeRef hero = list->GetRow(c.row)->FindNode("hero_icon_finder", true);
        const NodeRef picture = list->GetRow(c.row)->FindNode("ondri_icon_finder", true);
        EXPECT_EQ(Hidden(hero), !c.hero);
        EXPECT_EQ(Hidden(picture), c.picture == nullptr);
        if (c.hero) {
            EXPECT_EQ(dynamic_cast<Game::UIHeroIcon*>(hero->GetView().Get())->heroTemplateId, c.heroTemplate);
        }
        if (c.picture != nullptr) {
            EXPECT_EQ(dynamic_cast<Game::UIOndriProfileIcon*>(picture->GetView().Get())->GetUserId(),
                      c.picture);
        }
    }
}

// The player's own raid shows the player's representative hero, whether or not a friend record carries the
// player's name; with a record of the player's name and no representative hero it is still the player's
// icon (empty), never the record's hero as another user's.
TEST_F(RaidListTest, TheOwnFinderShowsTheRepresentativeHero) {
    StartRaids();
    const GPUserName me("Me", 0);
    User().SetName(&me);
    // The record's hero exists in the master data, so another user's row would show it.
    const uint32_t recordHero = 901;
    AddOwnFriendRecord(recordHero);
    SetRaids({{.index = 4, .finder = "Me"}});
    {
        const NodeRef screen = OpenRaids();
        RaidList* list = List(screen);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 1);
        const NodeRef hero = list->GetRow(0)->FindNode("hero_icon_finder", true);
        EXPECT_FALSE(Hidden(hero));
        EXPECT_NE(dynamic_cast<Game::UIHeroIcon*>(hero->GetView().Get())->heroTemplateId, recordHero);
        Game::Action::CloseTopUIFile();
    }
    FriendRecordStore::GetInstance().Clear();
    ASSERT_TRUE(User().SetRepresentativeHero(MakeHero(77, 901)));
    for (bool record : {false, true}) {
        SCOPED_TRACE(record);
        if (record) {
            AddOwnFriendRecord(4242);
        }
        SetRaids({{.index = 4, .finder = "Me"}});
        const NodeRef screen = OpenRaids();
        RaidList* list = List(screen);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 1);
        EXPECT_FALSE(Hidden(list->GetRow(0)->FindNode("hero_icon_finder", true)));
        EXPECT_TRUE(Hidden(list->GetRow(0)->FindNode("ondri_icon_finder", true)));
        Game::Action::CloseTopUIFile();
    }
}

} // namespace
} // namespace RaidListTests
