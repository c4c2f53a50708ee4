// The raid participant list on a started game: the participant answer 3404 through the real packet parser
// fills the raid model and opens the raid detail layout (UI 322) written with the layout writer; the list
// rows (damage order, counts, icons from friend records and messenger entries) and the raid panel around
// it (boss, level, HP, own entry, buttons, countdown) come from the raid model, the master data and the
// local user.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/OndriUserData.h"
#include "Game/manager/SystemMessage.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIHeroDeckIcon.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/screens/UIRaidFriendScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <cstring>
#include <string>
#include <vector>

namespace RaidParticipantTests {
namespace {

using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::NodeRef;
using TriggersII::U;

Game::GameManager& RaidGame() {
    return Game::GameManager::GetInstance();
}

constexpr uint32_t kRaidId = 7;
// The boss panel test ties each stage to its own texts and boss: 40001 gives the name "Boss" with
// hero 5501, 50002 gives "Awake" with hero 5502.
constexpr uint32_t kPlainStage = 40001;
constexpr uint32_t kAwakenedStage = 50002;
// The three heroes get different icon numbers in StartRaid (21, 22 and 23), so an icon read from a
// row tells which source it came from: the packet, a friend record or the local user.
constexpr uint32_t kStrangerHero = 2001;
constexpr uint32_t kFriendHero = 2002;
constexpr uint32_t kMyHero = 2003;
constexpr const char* kRowFile = "ui/raid_row.vyu";
constexpr const char* kScreenFile = "ui/raid_detail.vyu";

// One record of the participant answer. The defaults let a test name only the fields it is about;
// a participant left at the default hero is drawn with icon 21 unless a friend record or the own
// hero takes over.
struct Participant {
    std::string name;
    uint32_t damage = 0;
    int16_t plays = 1;
    uint32_t hero = kStrangerHero;
};

// The raid values a test may vary. Both levels are signed so that negative inputs can be written
// plainly; SetRaid casts them, so -5 travels as the unsigned value with the same 32 bits. State 1
// is the open raid, state 10 the cleared one in the button test.
struct RaidFields {
    uint32_t stage = kPlainStage;
    int32_t level = 0;
    int32_t level2 = 0;
    uint32_t state = 1;
    uint32_t hp = 0;
    uint32_t remain = 0;
};

// The process-wide hero the local user shows as its own (outlives every test's user).
GCHero& MyHero() {
    static GCHero hero;
    return hero;
}

// A test calls StartRaid once, then SetRaid and then Deliver, since the answer opens the screen
// for the raid that is selected at that moment. The static readers below look nodes up by name on
// each call and hold nothing, so they show the screen as it is at that time.
class RaidParticipantListTest : public GuildListsTests::GuildListsGame {
protected:
    // Starts the game with a raid screen. Without rowIcons a row has neither icon cell, which
    // changes how an empty-named stranger is treated. The two boss values go into the row of hero
    // 5501 only; passing 0 for both gives a boss with a maximum of 0 hit points.
    void StartRaid(bool rowIcons = true, uint32_t bossBaseHp = 1000, float bossGrowth = 10.0f) {
        // The 16-bit value at 283 is what the hero icons report back: 61 and 62 for the two
        // bosses, 21 to 23 for the participants' heroes. Changing one here means changing the
        // expected icons in the tests.
        m_master.Add(5).U32(0, 5501).I16(281, 51).I16(283, 61).U32(184, bossBaseHp).F32(196, bossGrowth);
        m_master.Add(5).U32(0, 5502).I16(281, 52).I16(283, 62).U32(184, 3000).F32(196, 20.0f);
        m_master.Add(5).U32(0, kStrangerHero).I16(283, 21);
        m_master.Add(5).U32(0, kFriendHero).I16(283, 22);
        m_master.Add(5).U32(0, kMyHero).I16(283, 23);
        m_master.Add(14).U32(0, kPlainStage);
        m_master.Add(14).U32(0, kAwakenedStage);
        // "Left " carries its own trailing space while the units have none, which is why 3725
        // seconds read "Left 1h2m".
        WriteTexts("ux/ui_text.txt", {{"raid_boss_name", "Boss"},
                                      {"raid_wakeup_boss_name", "Awake"},
                                      {"remain", "Left "},
                                      {"day", "d"},
                                      {"hour", "h"},
                                      {"minute", "m"},
                                      {"second", "s"}});
        std::vector<LayoutWriter::Node> cells = {LNode("raid_play_user_name", "Textbox"),
                                                 LNode("raid_play_count", "Textbox"),
                                                 LNode("raid_damage", "Textbox")};
        if (rowIcons) {
            cells.push_back(LNode("hero_icon", "Hero Icon", {LNode("icon", "Icon")}));
            cells.push_back(LNode("ondri_icon", "Ondri Profile Icon"));
        }
        WriteNodes(kRowFile, LNode("raid_row", "", cells));
        // The list comes last, so a search from the root meets a row's "raid_damage" first.
        WriteNodes(kScreenFile,
                   LNode("raid_detail", "",
                         {GuildListsTests::ScrollBar("hide_scroll_list"), LNode("raid_boss_name", "Textbox"),
                          LNode("hero_raid_icon", "Hero Icon", {LNode("icon", "Icon")}),
                          LNode("raid_try_player_count", "Textbox"), LNode("raid_frist_fine_name", "Textbox"),
                          LNode("raid_boss_level", "Textbox"), LNode("raid_firend_hp_max", "Textbox"),
                          LNode("raid_firend_hp_min", "Textbox"), LNode("gauge_firend_boss_hp", "BarGauge"),
                          LNode("btn_raid_move", "Button"), LNode("btn_raid_reward_recive", "Button"),
                          LNode("hero_icon_me", "Hero Icon", {LNode("icon", "Icon")}),
                          LNode("raid_my_name", "Textbox"), LNode("txt_raid_enter_count", "Textbox"),
                          LNode("raid_play_count_me", "Textbox"), LNode("raid_damage", "Textbox"),
                          LNode("enter_time_update", "Textbox"),
                          GuildListsTests::List("raid_list", "Raid Friend ScrollView", kRowFile)}));
        StartConnected();
        // Layout 322 is the one the participant answer opens, so the name has to be in place
        // before the first Deliver. A test may name another file for 322 afterwards, as the bare
        // layout test does.
        NameLayout(322, kScreenFile);
        const GPUserName me("Me", 0);
        // The name is what marks a participant record as the user's own: a record named "Me" feeds
        // the own panel and the reward button, and no other field of the record says so.
        User().SetName(&me);
        // The hero is shared by all tests of the process, so it is reset before it is set up again
        // and carries nothing over from the test before.
        MyHero().Reset();
        MyHero().Init(kMyHero, 1, 1, 0, 0, 0, 0, 0, GPMDBManager::GetInstance().FindHeroTemplate(kMyHero));
        ASSERT_TRUE(User().SetRepresentativeHero(&MyHero()));
    }

    static Game::RaidModel& Raids() { return RaidGame().GetRaidModel(); }

    // Replaces the raid list by this one raid and selects it. The same id is used in the record
    // and in both selection calls, so the selected raid is the one just stored. "Finder" comes
    // back on the panel as the text of "raid_frist_fine_name".
    static void SetRaid(const RaidFields& f) {
        GPPacketDataRaidClient raid;
        raid.Set(kRaidId, 99, "Finder", f.stage, static_cast<uint32_t>(f.level),
                 static_cast<uint32_t>(f.level2), f.state, f.hp, f.remain, 0);
        Raids().SetRaids(&raid, 1, true);
        Raids().SetSelectedRaidId(kRaidId);
        Raids().SelectRaid(kRaidId);
    }

    // The participant answer through the parser; its handler opens the raid detail layout.
    void Deliver(const std::vector<Participant>& people) {
        // The answer is a 12-byte head with the count at offset 10, followed by 55 bytes for each
        // participant. Four people make 12 + 220 = 232 bytes, and the third record starts at 12 +
        // 110 = 122.
        PacketBuilder packet(3404, 12 + 55 * people.size());
        packet.U16(10, static_cast<uint16_t>(people.size()));
        for (size_t i = 0; i < people.size(); ++i) {
            const size_t at = 12 + 55 * i;
            // The name field spans bytes 4 to 39 of the record, so longer names are cut at 36
            // bytes. A name of exactly 36 fills the field without a terminator, and the damage
            // follows directly at byte 40.
            for (size_t b = 0; b < people[i].name.size() && b < 36; ++b) {
                packet.U8(at + 4 + b, static_cast<uint8_t>(people[i].name[b]));
            }
            packet.U32(at + 40, people[i].damage)
                .U16(at + 44, static_cast<uint16_t>(people[i].plays))
                .U32(at + 51, people[i].hero);
        }
        // Pushing and processing are separate steps: the tests can look for the screen only after
        // ProcessReceivedPackets has run the handler.
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        RaidGame().ProcessReceivedPackets();
    }

    // Null means either that no open layout has a "raid_list" node or that its view is of another
    // class. Tests use the null to prove that the raid detail is closed.
    static Game::UIRaidFriendScrollView* List() {
        const NodeRef node = RaidGame().FindUINode("raid_list");
        return node ? dynamic_cast<Game::UIRaidFriendScrollView*>(node->GetView().Get()) : nullptr;
    }
    // The search starts at the row's own node because every row repeats the same cell names; a
    // search from the scene would not tell the rows apart.
    static std::string Cell(Game::UIRaidFriendScrollView& list, int row, const char* name) {
        const NodeRef node = list.GetRow(row);
        return TextOf(node ? node->FindNode(name, true) : NodeRef());
    }
    // Returns null when the row, the cell or a view of the asked class is absent. Callers that use
    // the result without a check rely on a layout that has the cell.
    template <class View>
    static View* CellView(Game::UIRaidFriendScrollView& list, int row, const char* name) {
        const NodeRef node = list.GetRow(row) ? list.GetRow(row)->FindNode(name, true) : NodeRef();
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }
    // The row is used without a check, so call this only after the row count has been asserted.
    static bool CellHidden(Game::UIRaidFriendScrollView& list, int row, const char* name) {
        return Hidden(list.GetRow(row)->FindNode(name, true));
    }
    static std::string Scene(const char* name) { return TextOf(RaidGame().FindUINode(name)); }
    // A missing gauge reads -1, which keeps it apart from a real 0, the reading for a boss with a
    // maximum of 0 hit points.
    static float Gauge() {
        const NodeRef node = RaidGame().FindUINode("gauge_firend_boss_hp");
        auto* gauge = node ? dynamic_cast<Game::UIBarGauge*>(node->GetView().Get()) : nullptr;
        return gauge != nullptr ? gauge->GetValue() : -1.0f;
    }

    // Builds a friend record byte by byte: name at 0, account at 36, state at 101, hero at 121,
    // flags at 135. In the icon test state 2 is a messenger friend and state 1 a game friend, and
    // flags 1 permits the picture.
    static void AddFriend(const std::string& nick, const std::string& account, int32_t state, uint32_t hero,
                          uint8_t flags) {
        GPPacketDataFriend data;
        uint8_t* bytes = data.GetBytes();
        // Clearing first gives the bytes not set below a defined value and also ends the account,
        // which is copied without a terminator.
        std::memset(bytes, 0, GPPacketDataFriend::kSize);
        const GPUserName name(nick.c_str(), 0);
        std::memcpy(bytes, &name, sizeof name);
        std::memcpy(bytes + 36, account.data(), account.size());
        GPWire::StoreU32(bytes + 101, static_cast<uint32_t>(state));
        GPWire::StoreU32(bytes + 121, hero);
        bytes[135] = flags;
        GCPacketDataFriend record;
        record.SetData(&data);
        // Stored under the account, so a second record for the same account replaces the first.
        // The account is also the text that must equal a messenger id for a picture to be found:
        // "ann_id" appears in both.
        FriendRecordStore::GetInstance().GetMap()[account] = record;
    }
    // A messenger friend the shell reports in the publisher's friend list, or one only invitable (the
    // messenger's own list, which spells its fields apart).
    static void AddMessenger(const std::string& id, const std::string& url, bool invitableOnly = false) {
        const char* key = invitableOnly ? "OndriFriendList" : "QuenmarFriendList";
        // "ItemBegin" goes first, because the id and picture address that follow belong to the
        // entry it begins. Each call therefore adds one complete entry.
        SendShell(key, "ItemBegin", "");
        SendShell(key, invitableOnly ? "user_id" : "UserID", id.c_str());
        SendShell(key, invitableOnly ? "profile_image_url" : "ProfileImageUrl", url.c_str());
    }
    static void SendShell(const char* key, const char* subKey, const char* value) {
        Game::SystemMessage message;
        message.key = key;
        message.subKey = subKey;
        message.value = value;
        GamePushSystemMessage(&message);
    }
};

// Ann and Bob tie at 10 and keep the order in which they were delivered. Cid's 3000000000 lies
// above the signed 32-bit limit of 2147483647, so a signed comparison or print would misplace or
// misprint him. Me is sent with 0 plays: the row shows at least 1, the own panel the plain 0.
TEST_F(RaidParticipantListTest, RowsComeInDamageOrderWithTheirCountsAndTheOwnNumbersStayApart) {
    StartRaid();
    SetRaid({.hp = 10});
    Deliver({{.name = "Ann", .damage = 10, .plays = 3},
             {.name = "Me", .damage = 30, .plays = 0},
             {.name = "Bob", .damage = 10, .plays = 2},
             {.name = "Cid", .damage = 3000000000u, .plays = 1}});
    Game::UIRaidFriendScrollView* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetTypeName(), "UIRaidFriendScrollView");
    ASSERT_EQ(list->GetRowCount(), 4);
    const char* const names[] = {"Cid", "Me", "Ann", "Bob"};
    const char* const damages[] = {"3000000000", "30", "10", "10"};
    const char* const plays[] = {"1", "1", "3", "2"};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Cell(*list, r, "raid_play_user_name"), names[r]);
        EXPECT_EQ(Cell(*list, r, "raid_damage"), damages[r]);
        EXPECT_EQ(Cell(*list, r, "raid_play_count"), plays[r]);
    }
    // The own panel shows the record's own count (0) and damage; no row's cell took them.
    EXPECT_EQ(Scene("raid_play_count_me"), "0");
    EXPECT_EQ(Scene("txt_raid_enter_count"), "0");
    EXPECT_EQ(Cell(*list, 0, "raid_damage"), "3000000000");
    // With false the lookup does not descend into the list's rows: it finds the panel's own
    // "raid_damage" with 30, where row 0 has 3000000000 under the same name.
    const NodeRef outside = RaidGame().FindUINode("raid_detail")->FindNode("raid_damage", false);
    EXPECT_EQ(TextOf(outside), "30");
    EXPECT_EQ(Scene("raid_try_player_count"), "4");
    EXPECT_EQ(Scene("raid_my_name"), "Me");
    EXPECT_EQ(Scene("raid_frist_fine_name"), "Finder");
    ASSERT_TRUE(list->scrollBarNode);
    EXPECT_EQ(list->scrollBarNode->GetName(), "hide_scroll_list");
    // The load selects the first row.
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

// A reset forgets the selection; leaving the raid detail refreshes the other open views (a deck icon
// redraws its empty slot).
TEST_F(RaidParticipantListTest, AResetForgetsTheSelectionAndLeavingRefreshesTheOpenViews) {
    StartRaid();
    SetRaid({});
    WriteNodes("ui/deck_panel.vyu",
               LNode("deck_panel", "", {LNode("deck_1", "Hero Deck Icon", {LNode("icon", "Icon")})}));
    // The deck panel is opened before the raid detail, so it is still open when layout 322 closes
    // and can show whether the refresh reached it.
    const NodeRef panel = Game::Action::OpenUIFile("ui/deck_panel.vyu", false);
    ASSERT_TRUE(panel);
    auto* deckIcon = dynamic_cast<Game::UIHeroDeckIcon*>(panel->FindNode("deck_1", true)->GetView().Get());
    ASSERT_NE(deckIcon, nullptr);
    Deliver({{.name = "Ann", .damage = 10}, {.name = "Bob", .damage = 5}});
    Game::UIRaidFriendScrollView* list = List();
    ASSERT_NE(list, nullptr);
    // Row 1 and an armed tap both differ from the state after loading, where row 0 is selected, so
    // the checks below can pass only if Reset clears them.
    list->SelectIndex(1);
    list->tapArmed = true;
    list->Reset();
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_FALSE(list->tapArmed);

    // The number is set to 0 behind the icon's back. Only a redraw of the empty slot brings it
    // back to 1, so the 1 read after closing proves that the refresh ran.
    deckIcon->SetPartyDeckNumber(0);
    Game::Action::CloseUIFileById(322);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(deckIcon->GetPartyDeckNumber(), 1);
}

// Every participant is sent with the stranger hero, so icon 21 means the packet's hero was used,
// 22 the hero of the friend record and 23 the local user's own. The picture wins only if the
// friend is a messenger friend, permits it and stands in the publisher's list; otherwise the row
// falls back to a hero.
TEST_F(RaidParticipantListTest, EachRowTakesItsIconFromTheFirstCaseThatApplies) {
    StartRaid();
    SetRaid({});
    // An unrelated entry comes first, so Ann's picture can be right only if it is looked up by id
    // and not taken from the head of the list.
    AddMessenger("other", "http://127.0.0.1:9/other.png");
    AddMessenger("ann_id", "http://127.0.0.1:9/ann.png");
    AddMessenger("bea_id", "http://127.0.0.1:9/bea.png", true);
    AddFriend("Ann", "ann_id", 2, kFriendHero, 1); // messenger friend, picture allowed
    AddFriend("Bea", "bea_id", 2, kFriendHero, 1); // messenger friend only on the invitable list
    AddFriend("Cal", "cal_id", 2, kFriendHero, 0); // picture not allowed
    AddFriend("Dan", "dan_id", 1, kFriendHero, 1); // game friend
    // Hero 9999 has no master row, so Eve shows neither icon; the row does not fall back to the
    // hero sent in the packet.
    AddFriend("Eve", "eve_id", 1, 9999, 0);        // game friend without a hero template
    // The icon number is compared only where hero is true; the 0 in the other cases is filler.
    struct Case {
        const char* name;
        bool picture;
        bool hero;
        int icon;
    };
    const Case cases[] = {
        {"Ann", true, false, 0},  {"Bea", false, true, 22}, {"Cal", false, true, 22},
        {"Dan", false, true, 22}, {"Eve", false, false, 0}, {"Me", false, true, 23},
        {"Zed", false, true, 21},
    };
    std::vector<Participant> people;
    // Damage falls from 100 to 94 in table order. The list sorts by damage, so row r belongs to
    // cases[r] and the checks can use one index for both.
    uint32_t damage = 100;
    for (const Case& c : cases) {
        people.push_back({.name = c.name, .damage = damage--});
    }
    people.push_back({.name = "", .damage = 1}); // an empty-named stranger: dropped
    Deliver(people);
    Game::UIRaidFriendScrollView* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 7);
    EXPECT_EQ(Scene("raid_try_player_count"), "7");
    for (int r = 0; r < 7; ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cell(*list, r, "raid_play_user_name"), c.name);
        EXPECT_EQ(!CellHidden(*list, r, "ondri_icon"), c.picture);
        EXPECT_EQ(!CellHidden(*list, r, "hero_icon"), c.hero);
        if (c.hero) {
            EXPECT_EQ(CellView<Game::UIHeroIcon>(*list, r, "hero_icon")->GetIcon(), c.icon);
        }
    }
    auto* picture = CellView<Game::UIOndriProfileIcon>(*list, 0, "ondri_icon");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetImageURL(), "http://127.0.0.1:9/ann.png");
    EXPECT_EQ(picture->GetUserId(), "ann_id");
    EXPECT_EQ(CellView<Game::UIHeroIcon>(*list, 3, "hero_icon")->heroTemplateId, kFriendHero);
    EXPECT_EQ(CellView<Game::UIHeroIcon>(*list, 6, "hero_icon")->heroTemplateId, kStrangerHero);
}

// The counterpart to the icon test: there the empty-named stranger is dropped from eight sent
// records, here the rows have no icon cells and both records stay, in the list as well as in the
// player count.
TEST_F(RaidParticipantListTest, WithoutIconNodesAnEmptyNamedStrangerKeepsItsRow) {
    StartRaid(false);
    SetRaid({});
    Deliver({{.name = "Zed", .damage = 2}, {.name = "", .damage = 1}});
    Game::UIRaidFriendScrollView* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(Scene("raid_try_player_count"), "2");
}

// The expected levels fit value / 5 + 1 with a cap of 99, where the plain stage takes level and
// the awakened stage level2. So 10 gives 3, 494 gives 98 + 1 = 99, and 495 would give 100 but
// stays at 99. Division truncates toward zero: -4 gives 0 + 1 = 1, -5 gives -1 + 1 = 0.
TEST_F(RaidParticipantListTest, TheBossPanelFollowsTheStageAndLevelValue) {
    StartRaid();
    struct Case {
        uint32_t stage;
        int32_t level;
        int32_t level2;
        std::string name;
        int bossIcon;
        uint32_t bossHero;
        std::string shownLevel;
    };
    const Case cases[] = {
        {kAwakenedStage, 900, 10, "Awake", 62, 5502, "3"}, {kPlainStage, 494, 10, "Boss", 61, 5501, "99"},
        {kPlainStage, 495, 0, "Boss", 61, 5501, "99"},     {kPlainStage, 0, 0, "Boss", 61, 5501, "1"},
        {kPlainStage, 4, 0, "Boss", 61, 5501, "1"},        {kPlainStage, -4, 0, "Boss", 61, 5501, "1"},
        {kPlainStage, -5, 0, "Boss", 61, 5501, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetRaid({.stage = c.stage, .level = c.level, .level2 = c.level2, .hp = 500});
        Deliver({{.name = "Zed", .damage = 1}});
        EXPECT_EQ(Scene("raid_boss_name"), c.name);
        EXPECT_EQ(Scene("raid_boss_level"), c.shownLevel);
        auto* bossIcon =
            dynamic_cast<Game::UIHeroIcon*>(RaidGame().FindUINode("hero_raid_icon")->GetView().Get());
        ASSERT_NE(bossIcon, nullptr);
        EXPECT_EQ(bossIcon->GetIcon(), c.bossIcon);
        EXPECT_EQ(bossIcon->heroTemplateId, c.bossHero);
        // The maximum is a hero of the boss template at the shown level, made by the same calls.
        const GPMDBHeroTemplateS* boss = GPMDBManager::GetInstance().FindHeroTemplate(c.bossHero);
        GCHero expected;
        expected.Reset();
        // The expected hero takes the level from the expected text, so the comparison also covers
        // the lowest shown level, 0.
        expected.Init(c.bossHero, 1, static_cast<int16_t>(std::stoi(c.shownLevel)), 0, 0, 0, 0, 0, boss);
        expected.SetModelID(static_cast<uint32_t>(boss->GetModelID()));
        expected.InitStatsFromTemplate(boss, 1.0f);
        const int32_t maxHp = expected.GetMaxHP();
        EXPECT_EQ(Scene("raid_firend_hp_max"), std::to_string(maxHp));
        EXPECT_EQ(Scene("raid_firend_hp_min"), "500");
        EXPECT_FLOAT_EQ(Gauge(), maxHp != 0 ? 500.0f / static_cast<float>(maxHp) : 0.0f);
        // Closing the layout lets the next Deliver open a fresh one; otherwise the lookups by name
        // could meet nodes of the previous case.
        Game::Action::CloseTopUIFile();
    }
}

// The move button belongs to the open raid. The reward button needs two things at once, state 10
// and an own entry in the answer, so the third case shows neither button.
TEST_F(RaidParticipantListTest, TheButtonsFollowTheRaidStateAndTheOwnEntry) {
    StartRaid();
    struct Case {
        const char* what;
        uint32_t state;
        std::vector<Participant> people;
        bool move;
        bool reward;
    };
    const Case cases[] = {
        {"open raid", 1, {{.name = "Me", .damage = 5}}, true, false},
        {"cleared with the own entry", 10, {{.name = "Me", .damage = 5}}, false, true},
        {"cleared without it", 10, {{.name = "Zed", .damage = 5}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaid({.state = c.state});
        Deliver(c.people);
        EXPECT_EQ(!Hidden(RaidGame().FindUINode("btn_raid_move")), c.move);
        EXPECT_EQ(!Hidden(RaidGame().FindUINode("btn_raid_reward_recive")), c.reward);
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(RaidParticipantListTest, TheEntryCountdownIsSetAndThenKeptCurrentEveryFrame) {
    StartRaid();
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the text stops at the minutes.
    SetRaid({.remain = 3725});
    Deliver({{.name = "Zed", .damage = 1}});
    const NodeRef countdown = RaidGame().FindUINode("enter_time_update");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(TextOf(countdown), "Left 1h2m");
    EXPECT_TRUE(Flag(countdown, Game::UINode::kFlagRefreshEveryFrame));
    EXPECT_EQ(Scene("raid_play_count_me"), "0") << "without the own record its numbers read 0";
    EXPECT_EQ(TextOf(RaidGame().FindUINode("raid_detail")->FindNode("raid_damage", false)), "0");
    // From then on the node's content fill writes the countdown anew, frame by frame.
    countdown->SetText(U("stale"));
    GameFrame(1.0 / 30);
    EXPECT_EQ(TextOf(countdown).rfind("Left 1h", 0), 0u) << TextOf(countdown);
}

// The wait is kept as a start time in milliseconds, taken from the play time in seconds that is
// passed to Update. A start of 0 means that no wait is running.
TEST_F(RaidParticipantListTest, TheFriendListGateOpensOnTheFirstFrameMoreThanFiveSecondsLater) {
    StartRaid();
    SetRaid({});
    Deliver({{.name = "Ann", .damage = 10}});
    Game::UIRaidFriendScrollView* list = List();
    ASSERT_NE(list, nullptr);
    // An open gate starts no wait.
    list->Update(0.016, 2.0);
    EXPECT_EQ(list->refreshStartTime, 0u);
    EXPECT_TRUE(Raids().IsFriendListRefreshAllowed());

    Raids().SetFriendListRefreshAllowed(false);
    struct Step {
        double playTime;
        uint32_t start;
        bool allowed;
    };
    // The steps build on each other and must run in this order. The start stays at 2500 from the
    // first sighting on; at 7.500 exactly 5000 ms have passed and the gate stays shut, at 7.501 it
    // opens and the start returns to 0. At 9.0 the open gate begins no new wait.
    const Step steps[] = {
        {2.500, 2500, false}, {4.0, 2500, false}, {7.500, 2500, false}, {7.501, 0, true}, {9.0, 0, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.playTime);
        list->Update(0.016, s.playTime);
        EXPECT_EQ(list->refreshStartTime, s.start);
        EXPECT_EQ(Raids().IsFriendListRefreshAllowed(), s.allowed);
    }
    // The list gate is the raid list's own and stays as it was.
    EXPECT_TRUE(Raids().IsListRefreshAllowed());

    // A reset forgets a running wait: the next sighting starts it again.
    Raids().SetFriendListRefreshAllowed(false);
    list->Update(0.016, 10.0);
    ASSERT_EQ(list->refreshStartTime, 10000u);
    list->Reset();
    EXPECT_EQ(list->refreshStartTime, 0u);
    list->Update(0.016, 14.0);
    EXPECT_EQ(list->refreshStartTime, 14000u);
    // Had the first start of 10000 survived the reset, 6 s would have passed by now and the gate
    // would be open.
    list->Update(0.016, 16.0);
    EXPECT_FALSE(Raids().IsFriendListRefreshAllowed()) << "16 s is only 2 s after the wait started again";
}

TEST_F(RaidParticipantListTest, AFullLengthNameAndABossWithoutHitPoints) {
    StartRaid(true, 0, 0.0f);
    SetRaid({.hp = 40});
    // Exactly the size of the name field, so the text has no terminator before the damage bytes
    // begin.
    const std::string longName(36, 'N');
    Deliver({{.name = longName, .damage = 1}});
    Game::UIRaidFriendScrollView* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 1);
    // 36 bytes without a terminator: the name ends inside its field, nothing after it is read.
    const std::string shown = Cell(*list, 0, "raid_play_user_name");
    // The name may lose its last byte to a terminator, so 35 or 36 characters are both accepted;
    // what is shown must still be a prefix of the name.
    EXPECT_GE(shown.size(), 35u);
    EXPECT_LE(shown.size(), 36u);
    EXPECT_EQ(longName.compare(0, shown.size(), shown), 0) << shown;
    EXPECT_EQ(Scene("raid_firend_hp_max"), "0");
    EXPECT_EQ(Scene("raid_firend_hp_min"), "40");
    // With a maximum of 0 the gauge reads 0 instead of the result of a division by zero, while the
    // 40 current hit points are still shown.
    EXPECT_FLOAT_EQ(Gauge(), 0.0f);
}

TEST_F(RaidParticipantListTest, WithoutPanelNodesOrWithIconsOfAnotherClassTheRowsStillCome) {
    StartRaid();
    // This row has no cells for damage or play count, and its "hero_icon" is a text box; the
    // profile icon alone is not enough for the icon work.
    WriteNodes("ui/raid_bare_row.vyu",
               LNode("raid_row", "",
                     {LNode("raid_play_user_name", "Textbox"), LNode("hero_icon", "Textbox"),
                      LNode("ondri_icon", "Ondri Profile Icon")}));
    WriteNodes("ui/raid_bare.vyu",
               LNode("raid_bare", "",
                     {GuildListsTests::List("raid_list", "Raid Friend ScrollView", "ui/raid_bare_row.vyu")}));
    // Names 322 anew after StartRaid gave it the full screen, so the answer opens a layout that
    // holds nothing but the list.
    NameLayout(322, "ui/raid_bare.vyu");
    SetRaid({.state = 10});
    Deliver({{.name = "Zed", .damage = 2}, {.name = "", .damage = 1}});
    Game::UIRaidFriendScrollView* list = List();
    ASSERT_NE(list, nullptr);
    // A "hero_icon" that is no hero icon counts as missing: no icon work, and the empty name keeps its row.
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(Cell(*list, 0, "raid_play_user_name"), "Zed");
    // The bare layout has no "hide_scroll_list" node, so the list is left without a scroll bar and
    // still fills its rows.
    EXPECT_FALSE(list->scrollBarNode);
}

} // namespace
} // namespace RaidParticipantTests
