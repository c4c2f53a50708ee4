// The attendance calendar, the attendance event, the quest windows, the week-dungeon and formation failure
// boxes and the player skill tree in a started game: written layouts with real icon views, quest, hero,
// item, box, skill and VIP records from the master-data writer, texts as key/value files, scripted draws
// and the shell's alert read back from the bridge recorder.
#include "Game/data/records/GCHero.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/screens/ScreenViews.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/triggers/ActionSound.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ViewPopupsGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <cstdlib>

namespace {

using ViewPopupsTests::HeroFields;
using ViewPopupsTests::TypedNode;

// Used both to write the layout and to find the opened page. It is registered under no id in
// Layouts().
constexpr const char* kAttendanceEventFile = "ux/attendance_event/ui_attendance_15_check_event.vyu";

// One shape serves all three calendars; the root name and the file tell them apart, so the test
// can see which kind opened which.
TypedNode AttendanceCalendarLayout(const std::string& name) {
    TypedNode root{name,
                   "",
                   {{"img_pelta_vip", "", {}},
                    {"img_pelta_svip", "", {}},
                    {"attendance_day_txt", "", {}},
                    {"attendance_d-day_txt", "", {}}}};
    // Each day carries both marks, and the view has to hide the ones that do not apply. The days
    // end at 28, so day 30 has no node to mark.
    for (int d = 1; d <= 28; ++d) {
        root.children.push_back(
            {"day_" + std::to_string(d), "", {{"check_past", "", {}}, {"check_day", "", {}}}});
    }
    return root;
}

TypedNode AttendanceEventLayout() {
    TypedNode root{"event", "", {{"txt_main_title", "", {}}, {"txt_sub_title", "", {}}}};
    // Slots are numbered from 1 to 15. The name "img_ complete_blind" has a space in it, and the
    // lookups must spell it the same way or the node counts as not shown.
    for (int i = 1; i <= 15; ++i) {
        root.children.push_back({"mission_" + std::to_string(i),
                                 "",
                                 {{"img_ complete_blind", "", {}},
                                  {"btn_get_reward", "Button", {}},
                                  {"quest_hero_effect", "", {}},
                                  {"img_quest_reward_icon_bg", "ImageView", {}},
                                  {"img_back_mission", "", {}},
                                  {"img_back_reward", "", {}},
                                  {"img_quest_reward_ing_icon", "", {}},
                                  {"img_quest_reward_icon", "Icon", {}},
                                  {"txt_mission_substance", "", {}},
                                  {"txt_reward_substance", "", {}},
                                  {"img_daily_back", "", {}}},
                                 true});
    }
    return root;
}

// Shared by the pages and the learn popups. The "Icon" and "Button" types matter: a node without a
// real icon view would make ViewOf return null.
TypedNode SkillTreeSlot(const std::string& name) {
    return {name,
            "",
            {{"icon_player_skill_lock", "", {}},
             {"player_skill_new", "", {}},
             {"btn_player_skill", "Button", {}},
             {"icon_player_skill_checked", "Icon", {}},
             {"icon_player_skill_unchecked", "Icon", {}}}};
}

// Levels 25 and 40 have one line and the others two, matching tiers with one or two skills:
// 2+2+2+1+2+2+1 = 12. ShownLines cuts the common prefix and keeps this order.
const char* const kSkillTreeLineNames[12] = {
    "ui_icon_player_skill_line_lv10_1", "ui_icon_player_skill_line_lv10_2",
    "ui_icon_player_skill_line_lv15_1", "ui_icon_player_skill_line_lv15_2",
    "ui_icon_player_skill_line_lv20_1", "ui_icon_player_skill_line_lv20_2",
    "ui_icon_player_skill_line_lv25",   "ui_icon_player_skill_line_lv30_1",
    "ui_icon_player_skill_line_lv30_2", "ui_icon_player_skill_line_lv35_1",
    "ui_icon_player_skill_line_lv35_2", "ui_icon_player_skill_line_lv40"};

TypedNode SkillTreePageLayout(int page) {
    TypedNode root{
        "skill" + std::to_string(page),
        "",
        {{"icon_leader_hero", "Icon", {}}, {"txt_ac_level", "", {}}, {"txt_ac_nick_name", "", {}}}};
    // Seven levels, 10 to 40 in steps of 5, on both pages. The nodes keep these names on page 1
    // too, though the level written into them is 35 higher.
    for (int n = 10; n <= 40; n += 5) {
        const std::string label = "txt_player_skill_" + std::to_string(n);
        root.children.push_back({label + "_on", "", {{"txt_player_skill_level_on", "", {}}}});
        root.children.push_back({label + "_off", "", {{"txt_player_skill_level_off", "", {}}}});
    }
    for (int s = 1; s <= 12; ++s) {
        // Numbers run on across the pages: page 0 has 01 to 12 and page 1 has 13 to 24. Numbers
        // below 10 get a leading zero, which SlotStates repeats when it searches.
        const int number = 12 * page + s;
        root.children.push_back(
            SkillTreeSlot(std::string("player_skill_") + (number < 10 ? "0" : "") + std::to_string(number)));
    }
    TypedNode lines{"player_skill_line_all", "", {}};
    for (const char* line : kSkillTreeLineNames) {
        lines.children.push_back({line, "", {}});
    }
    // push_back stores a copy, so the lines have to be added to the node before this.
    root.children.push_back(lines);
    return root;
}

// Both popups use the same nodes. That lets the test see that the free one leaves the ruby text
// empty, although the node for it is there.
TypedNode SkillLearnPopupLayout(const std::string& name) {
    return {name,
            "",
            {{"player_skill_learn_name", "", {}},
             {"btn_skilltree_ruby_learn_txt", "", {}},
             SkillTreeSlot("player_skill_learn_icon")}};
}

// The defaults describe a plain mission of type 7, so a case names only what it varies. Designated
// initialisers must follow the order of the fields.
struct AttendanceMission {
    int16_t type = 7;
    int16_t id = 0;
    uint32_t goal = 10;
    int16_t rewardKind = 1;
    uint32_t rewardId = 0;
    uint32_t icon = 0;
};

// Tests add their records to m_master first and then call StartWithData, which starts the game on
// them; records added later would not be in the data it read.
class GameQuestSkillViewsTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    // Pairs the ids the game opens layouts by with files named for this test. Ids 149 and 150 are
    // the skill pages 0 and 1, so 149 + page finds either.
    static const std::vector<std::pair<uint32_t, std::string>>& Layouts() {
        static const std::vector<std::pair<uint32_t, std::string>> layouts = {
            {409, "ui/cal3.vyu"},       {410, "ui/cal2.vyu"},      {411, "ui/cal1.vyu"},
            {412, "ui/quest.vyu"},      {494, "ui/sp_quest.vyu"},  {416, "ui/formation_limit.vyu"},
            {149, "ui/skill0.vyu"},     {150, "ui/skill1.vyu"},    {414, "ui/learn_ruby.vyu"},
            {415, "ui/learn_free.vyu"}, {498, "ui/remain498.vyu"}, {499, "ui/remain499.vyu"},
            {500, "ui/remain500.vyu"}};
        return layouts;
    }

    void SetUp() override {
        ViewPopupsGame::SetUp();
        // A failed ASSERT in the base's SetUp returns only from there, so this has to be asked
        // before going on with a half-built folder.
        if (HasFatalFailure()) {
            return;
        }
        // Makes the view types known by name, so that "Icon" in a layout becomes a real UIIcon
        // when the file is opened.
        Game::RegisterScreenViews();
        TestSupport::NameTableWriter names;
        names.Add(471, "ui/root.vyu")
            .Add(358, "ui/ready.vyu")
            .Add(365, "ui/wait.vyu")
            .Add(10016, "master.mdb");
        names.Add(10010, "ux/ui_text.txt").Add(10008, "ux/message_text.txt");
        for (const auto& [id, file] : ShellTests::ShellLayouts()) {
            names.Add(id, file);
        }
        for (const auto& [id, file] : Layouts()) {
            names.Add(id, file);
            // Every file first gets a plain layout; those that need content are written again by
            // WriteTyped below, so the two steps must keep this order.
            WriteLayout(file, file);
        }
        // Written once all names are in, because the game resolves its ids through this table.
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteTyped("ui/cal3.vyu", AttendanceCalendarLayout("cal3"));
        WriteTyped("ui/cal2.vyu", AttendanceCalendarLayout("cal2"));
        WriteTyped("ui/cal1.vyu", AttendanceCalendarLayout("cal1"));
        WriteTyped(kAttendanceEventFile, AttendanceEventLayout());
        WriteTyped("ui/skill0.vyu", SkillTreePageLayout(0));
        WriteTyped("ui/skill1.vyu", SkillTreePageLayout(1));
        WriteTyped("ui/learn_ruby.vyu", SkillLearnPopupLayout("learn_ruby"));
        WriteTyped("ui/learn_free.vyu", SkillLearnPopupLayout("learn_free"));
        // Only page 3 has a title text. A key without a text is shown as the key itself, which the
        // tests use to recognise messages. "Learn " and "Rubies " end in a space because a skill
        // name or a price follows.
        WriteTexts("ux/ui_text.txt", {{"attendance_quest_main_title_7_3", "Event page 3"},
                                      {"msgbox_ok_btn", "OK"},
                                      {"!sub_t1", "Learn "},
                                      {"!button1_yes", "Rubies "}});
        WriteTexts("ux/message_text.txt", {{"system_week_dungeon", "system_week_dungeon"},
                                           {"System", "System"},
                                           {"msgbox_restriction_title", "Restricted"},
                                           {"msgbox_security_error_fail_msg", "Security"}});
    }

    void AddMission(const AttendanceMission& f) {
        // Name and reward text carry the id, so mission 33 shows "M33" and "R33" and a slot
        // reveals which record filled it.
        m_master.Add(16)
            .Text(6, "M" + std::to_string(f.id))
            .I16(90, f.type)
            .I16(92, f.id)
            .U32(100, f.goal)
            .I16(104, f.rewardKind)
            .U32(106, f.rewardId)
            .Text(114, "R" + std::to_string(f.id))
            .U32(354, f.icon);
    }
    void AddSkill(uint32_t id, int16_t icon) {
        // The name is the id with an S before it, so "S884" in a popup tells which skill was
        // looked up.
        m_master.Add(10).U32(0, id).Text(4, "S" + std::to_string(id)).I16(95, icon);
    }
    void AddVipBenefit(uint32_t key, uint32_t value) {
        TestSupport::MasterDataRecord& row = m_master.Add(30).U32(0, key);
        // Ten values of four bytes, for grades 0 to 9 at positions 4 to 40. A grade beyond 9, such
        // as 12, therefore has no value here.
        for (size_t grade = 0; grade < 10; ++grade) {
            row.U32(4 + 4 * grade, value);
        }
    }
    template <class V>
    static V* ViewOf(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Engine::PointerTo<Game::UINode> node = root->FindNode(name, true);
        return node ? dynamic_cast<V*>(node->GetView().Get()) : nullptr;
    }
    // Looks at the node's own flag, not at its parents. A missing node counts as not shown, so a
    // mistyped name would satisfy a check for hidden.
    static bool Shown(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Engine::PointerTo<Game::UINode> node = root->FindNode(name, true);
        return node && !node->HasFlag(Game::UINode::kFlagHidden);
    }
};

TEST_F(GameQuestSkillViewsTest, TheCalendarOfTheAttendanceKindMarksThePastDaysAndToday) {
    StartWithData();
    struct Case {
        uint32_t kind;
        int day;
        int platform;
        bool alternate;
        uint8_t vip;
        const char* layout;
        int past;
        int today;
        const char* left;
        const char* badge;
    };
    // Of 28 days, day 28 leaves 27 past and "0" left. Day 30 marks all 28 as past, none as today,
    // and shows "-2" because the count is not held at zero. The badge follows the VIP type, 1 or
    // 16, and disappears on platform 1 or in alternate server mode. Kinds 0 and 4 open nothing.
    const Case cases[] = {
        {3, 1, 0, false, 1, "ui/cal3.vyu", 0, 1, "27", "img_pelta_vip"},
        {2, 28, 0, false, 16, "ui/cal2.vyu", 27, 28, "0", "img_pelta_svip"},
        {1, 30, 0, false, 1, "ui/cal1.vyu", 28, 0, "-2", "img_pelta_vip"},
        {3, 5, 1, false, 1, "ui/cal3.vyu", 4, 5, "23", ""},
        {3, 5, 0, true, 16, "ui/cal3.vyu", 4, 5, "23", ""},
        {0, 5, 0, false, 1, nullptr, 0, 0, "", ""},
        {4, 5, 0, false, 1, nullptr, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.day));
        // Closes windows until one child of the root is left, so OpenRoot below cannot find the
        // calendar of an earlier case.
        while (Manager().GetScene()->GetUIRoot()->GetChildren().count > 1) {
            Manager().GetScene()->CloseTopUI();
        }
        User().SetAttendanceKind(c.kind);
        User().SetPeltaVipType(c.vip);
        Manager().SetMessengerPlatform(c.platform);
        Manager().SetAlternateServerMode(c.alternate);
        Manager().UpdateAttendanceView(c.day);
        if (c.layout == nullptr) {
            // The count stays at the one that was left, so no window of any kind was opened.
            EXPECT_EQ(Manager().GetScene()->GetUIRoot()->GetChildren().count, 1u);
            continue;
        }
        Engine::PointerTo<Game::UINode> root = OpenRoot(c.layout);
        ASSERT_TRUE(root);
        EXPECT_EQ(NodeText(root, "attendance_day_txt"), std::to_string(c.day));
        EXPECT_EQ(NodeText(root, "attendance_d-day_txt"), c.left);
        int past = 0;
        int today = 0;
        for (int d = 1; d <= 28; ++d) {
            Engine::PointerTo<Game::UINode> day = root->FindNode("day_" + std::to_string(d), true);
            past += Shown(day, "check_past") ? 1 : 0;
            // Keeps the last day marked as today, and 0 if none is, as expected for day 30.
            today = Shown(day, "check_day") ? d : today;
            // A day is either past or today; both marks at once would be missed by the two totals.
            EXPECT_FALSE(Shown(day, "check_past") && Shown(day, "check_day")) << d;
        }
        EXPECT_EQ(past, c.past);
        EXPECT_EQ(today, c.today);
        std::string badges;
        for (const char* badge : {"img_pelta_vip", "img_pelta_svip"}) {
            // The names are joined, so two badges at once give a text that matches neither
            // expected value.
            badges += Shown(root, badge) ? badge : "";
        }
        EXPECT_EQ(badges, c.badge);
    }
}

TEST_F(GameQuestSkillViewsTest, TheAttendanceEventFillsThePageOfTheCurrentMission) {
    // The records stop at 39 so that the third page, missions 31 to 45, is filled only in part.
    for (int16_t id = 1; id <= 39; ++id) {
        AddMission({.id = id, .icon = 3});
    }
    // 999 is the final mission, which takes slot 15 of the page whatever number would fall there.
    AddMission({.id = 999, .icon = 9});
    AddHero({501, "Valk", "", 0, 4, 0, 77});
    AddItem({.id = 900, .name = "Blade", .icon = 12});
    m_master.Add(23).U32(0, 80).U8(4, 2).Text(5, "Pick");
    StartWithData();
    GPQuestList& quests = *User().GetQuests();
    // Called before any quest is added, so there is no current mission to derive a page from and
    // page 1 is used.
    EXPECT_EQ(Manager().SetAttendanceQuestTitles(7, true), "attendance_quest_main_title_7_1")
        << "no quest: page 1";
    EXPECT_EQ(Manager().SetAttendanceQuestTitles(8, false), "attendance_quest_sub_title_8_1")
        << "no templates";
    // Mission 4 is in state 2 and 33 in state 1, so the page follows 33. With 15 missions to a
    // page, (33 - 1) / 15 + 1 = 3.
    quests.AddQuest(7, 4, 2, 0, 10, 0);
    quests.AddQuest(7, 33, 1, 0, 10, 0);
    EXPECT_EQ(Manager().SetAttendanceQuestTitles(7, true), "attendance_quest_main_title_7_3");
    EXPECT_EQ(Manager().SetAttendanceQuestTitles(7, false), "attendance_quest_sub_title_7_3");

    // The titles go in as keys and are turned into texts by the view: the main one has a text, the
    // sub one does not and appears as its key.
    Manager().ShowAttendanceCheckEvent(7, Manager().SetAttendanceQuestTitles(7, true),
                                       Manager().SetAttendanceQuestTitles(7, false), false);
    Engine::PointerTo<Game::UINode> root = OpenRoot(kAttendanceEventFile);
    ASSERT_TRUE(root);
    EXPECT_EQ(NodeText(root, "txt_main_title"), "Event page 3");
    EXPECT_EQ(NodeText(root, "txt_sub_title"), "attendance_quest_sub_title_7_3");
    EXPECT_EQ(Manager().GetButtonChainFields().pendingQuestType, 7);
    // The page notes the claimable mission for the button chain, 33 and not the finished 4.
    EXPECT_EQ(Manager().GetButtonChainFields().pendingQuestId, 33);

    struct Slot {
        int slot;
        const char* mission;
        const char* state; // "done", "claim", "future", "" (no template)
    };
    // Slot 1 stands for mission 31, so 33 is slot 3. The missions before it are done even without
    // quest records of their own, and those after it are future. Slots 10 to 14 would be 40 to 44,
    // which have no record, and slot 15 shows 999 instead of 45.
    const Slot slots[] = {{1, "M31", "done"},   {2, "M32", "done"},    {3, "M33", "claim"},
                          {4, "M34", "future"}, {9, "M39", "future"},  {10, "", ""},
                          {14, "", ""},         {15, "M999", "future"}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.slot);
        Engine::PointerTo<Game::UINode> slot = root->FindNode("mission_" + std::to_string(s.slot), true);
        ASSERT_TRUE(slot);
        // Holds for slots without a mission too: they stay visible and only their text is empty.
        EXPECT_FALSE(slot->HasFlag(Game::UINode::kFlagHidden));
        EXPECT_EQ(NodeText(slot, "txt_mission_substance"), s.mission);
        const std::string state = s.state;
        // For a slot without a record only the empty text is fixed; the state of its pictures is
        // left open.
        if (state.empty()) {
            continue;
        }
        Engine::PointerTo<Game::UINode> button = slot->FindNode("btn_get_reward", true);
        EXPECT_EQ(Shown(slot, "img_ complete_blind"), state == "done");
        EXPECT_EQ(Shown(slot, "btn_get_reward"), state == "claim");
        // The button is checked apart from being hidden: it must also be disabled unless the
        // reward can be claimed.
        EXPECT_EQ(button->HasFlag(Game::UINode::kFlagDisabled), state != "claim");
        EXPECT_EQ(Shown(slot, "img_quest_reward_ing_icon"), state == "claim");
        EXPECT_EQ(Shown(slot, "img_quest_reward_icon"), state == "done");
        // This backing appears for done and claimable missions alike, so it cannot tell the two
        // apart.
        EXPECT_EQ(Shown(slot, "img_daily_back"), state != "future");
        EXPECT_EQ(ViewOf<Game::UIView>(slot, "img_quest_reward_icon_bg")->GetCutName(),
                  state == "future" ? "stage_off" : "stage_on");
        // s.mission + 1 steps over the "M": "M33" becomes "33", and the reward text has to be
        // "R33".
        EXPECT_EQ(NodeText(slot, "txt_reward_substance"), "R" + std::string(s.mission + 1));
        EXPECT_EQ(ViewOf<Game::UIIcon>(slot, "img_quest_reward_icon")->GetSheetFile(),
                  "ux/ux_icon_quest_event_01.png");
    }

    // The final mission: current while its quest runs, finished once its state is 2.
    quests.AddQuest(7, 999, 1, 0, 3, 0);
    // The calls from here on refill the page already open, so root and the nodes found in it stay
    // usable and show the new state.
    Manager().ShowAttendanceCheckEvent(7, "a", "b", true);
    Engine::PointerTo<Game::UINode> last = root->FindNode("mission_15", true);
    EXPECT_TRUE(Shown(last, "quest_hero_effect"));
    EXPECT_FALSE(Shown(last, "img_ complete_blind"));
    // Once 999 is current, the numbered missions count as finished: slot 9, future before, is now
    // done.
    EXPECT_TRUE(Shown(root->FindNode("mission_9", true), "img_ complete_blind"));
    // The same type and id again, now in state 2; the page has to take the newer state and drop
    // the effect of the running mission.
    quests.AddQuest(7, 999, 2, 0, 10, 0);
    Manager().ShowAttendanceCheckEvent(7, "a", "b", true);
    EXPECT_TRUE(Shown(last, "img_ complete_blind"));
    EXPECT_FALSE(Shown(last, "quest_hero_effect"));
}

// The kind decides where a reward icon comes from: the mission's own icon, or the record named by
// rewardId.
TEST_F(GameQuestSkillViewsTest, MissionRewardIconsByKind) {
    struct Case {
        AttendanceMission mission;
        std::string sheet;
        int icon;
    };
    // Kind 4 shows the mission's icon, 18, from the second sheet. Kind 5 does so only if box 70
    // exists; 71 does not, and the icon stays empty. Kind 6 takes hero 501's icon 77, kind 7 item
    // 900's icon 12. Kind 8 depends on the record's byte: 2 gives icon 5 and 4 gives icon 7. Kind
    // 9 sets nothing.
    const Case cases[] = {
        {{.id = 1, .rewardKind = 4, .icon = 18}, "ux/ux_icon_quest_event_02.png", 18},
        {{.id = 2, .rewardKind = 5, .rewardId = 70, .icon = 5}, "ux/ux_icon_quest_event_01.png", 5},
        {{.id = 3, .rewardKind = 5, .rewardId = 71, .icon = 5}, "", 0},
        {{.id = 4, .rewardKind = 6, .rewardId = 501}, "ux/img_heroicon/ux_icon_hero_077.png", 77},
        {{.id = 5, .rewardKind = 7, .rewardId = 900}, "ux/ux_icon_item_01.png", 12},
        {{.id = 6, .rewardKind = 8, .rewardId = 80}, "ux/ux_icon_quest_event_01.png", 5},
        {{.id = 7, .rewardKind = 8, .rewardId = 81}, "ux/ux_icon_quest_event_01.png", 7},
        {{.id = 8, .rewardKind = 9, .rewardId = 80}, "", 0},
    };
    // All kinds are laid out as missions of one page, so a single opening fills every case.
    for (const Case& c : cases) {
        AddMission(c.mission);
    }
    AddHero({501, "Valk", "", 0, 4, 0, 77});
    AddItem({.id = 900, .name = "Blade", .icon = 12});
    m_master.Add(17).U32(4, 70).I16(8, 1).Text(12, "Box");
    m_master.Add(23).U32(0, 80).U8(4, 2).Text(5, "Pick");
    m_master.Add(23).U32(0, 81).U8(4, 4).Text(5, "Pick4");
    StartWithData();
    // Mission 1 becomes the current one, which opens page 1, where slot number and mission id are
    // the same.
    User().GetQuests()->AddQuest(7, 1, 1, 0, 0, 0);
    Manager().ShowAttendanceCheckEvent(7, "a", "b", false);
    Engine::PointerTo<Game::UINode> root = OpenRoot(kAttendanceEventFile);
    ASSERT_TRUE(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission.id);
        Engine::PointerTo<Game::UINode> slot =
            root->FindNode("mission_" + std::to_string(c.mission.id), true);
        auto* icon = ViewOf<Game::UIIcon>(slot, "img_quest_reward_icon");
        // Stops before the reads below, which would go through a null pointer if the slot had no
        // icon view.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetSheetFile(), c.sheet);
        EXPECT_EQ(icon->GetIcon(), c.icon);
    }
}

TEST_F(GameQuestSkillViewsTest, TheQuestWindowsChooseTheirTabAndAVoice) {
    const std::string voices[] = {"/snd/npc/npc_man/npc_quest_01.wav", "/snd/npc/npc_man/npc_quest_02.wav"};
    for (const std::string& voice : voices) {
        // The leading slash is cut to write the file inside the test folder; the game asks for the
        // sound with the slash.
        WriteSound(voice.substr(1));
    }
    StartWithData();
    GPQuestList& quests = *User().GetQuests();
    struct Case {
        int pending;
        uint8_t completed;
        uint32_t completedTab;
        unsigned seed;
        int tab;
        uint32_t listTab;
    };
    // A pending tab of 2 wins and is written to the list value as well. Without one, the completed
    // flag decides: value 4 opens tab 4, while 0 and 1 fall back to tab 2. With the flag at 0,
    // value 5 is not used for the tab. In those cases the list value stays as it was.
    const Case cases[] = {
        {2, 0, 0, 3, 2, 2}, {0, 0, 5, 4, 2, 5}, {0, 1, 4, 7, 4, 4}, {0, 1, 1, 10, 2, 1}, {0, 1, 0, 1, 2, 0}};
    // The voice is the C library's draw; the battle's generator is never asked.
    GCRandom::SetSource([] {
        ADD_FAILURE() << "a quest window drew from the battle's generator";
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completedTab);
        // Forgets the sounds loaded in earlier rounds; otherwise both voices would soon count as
        // loaded.
        Game::Action::ResetSoundState();
        quests.SetListFlag(c.completed);
        quests.SetListValue(c.completedTab);
        Manager().SetPendingQuestTab(c.pending);
        Manager().SetQuestWindowRequested(true);
        // The seed is set twice: once to learn the first draw, then again so that the window gets
        // that same draw. An odd number picks the second voice, an even one the first.
        std::srand(c.seed);
        const int draw = std::rand();
        std::srand(c.seed);
        // Windows of earlier rounds stay open, so the test looks for one more instead of exactly
        // one.
        const int open = CountOpen("ui/quest.vyu");
        Manager().OpenQuestWindow();
        EXPECT_EQ(CountOpen("ui/quest.vyu"), open + 1);
        EXPECT_EQ(Manager().GetQuestTab(), c.tab);
        EXPECT_EQ(quests.GetListValue(), c.listTab);
        // The request is used up by opening: the pending tab and the flag are cleared, so the next
        // opening does not repeat this one.
        EXPECT_EQ(Manager().GetPendingQuestTab(), 0);
        EXPECT_FALSE(Manager().IsQuestWindowRequested());
        EXPECT_EQ(Game::Action::IsSoundLoaded(voices[1]), draw % 2 == 1);
        EXPECT_EQ(Game::Action::IsSoundLoaded(voices[0]), draw % 2 == 0);
    }
    // The source is static and would otherwise stay in place after this test.
    GCRandom::SetSource(nullptr);
    // A tab of 3 set beforehand shows that the SP window, unlike the quest window, leaves the tab
    // alone.
    Manager().SetQuestTab(3);
    Manager().SetSPQuestWindowRequested(true);
    Manager().OpenSPQuestWindow();
    EXPECT_EQ(CountOpen("ui/sp_quest.vyu"), 1);
    EXPECT_FALSE(Manager().IsSPQuestWindowRequested());
    EXPECT_EQ(Manager().GetQuestTab(), 3);
}

// Each answer may lead to a message box, a token refresh, a window of its own or nothing, and each
// case also checks that the other outcomes did not happen.
TEST_F(GameQuestSkillViewsTest, FailureAnswersShowTheirBoxes) {
    StartWithData();
    enum Fn { Enter, Retry, Report, Formation };
    struct Case {
        Fn fn;
        int result;
        int payment;
        // Title and message are both empty when no box is expected, since a missing box is read as
        // an empty text below.
        const char* title;
        const char* message; // empty: no box
        int tokenRefreshes;
        const char* layout;
    };
    // A payment code counts only with the payment result, 10 on entering and 4 on retrying: 2
    // reports missing rubies, 3 refreshes the token without a box, and another code such as 7
    // becomes part of the message key. The same number can mean different things per function: 2
    // is the time message for Enter and Report but silent for Retry. Results such as 0, 12 or -1
    // show nothing.
    const Case cases[] = {
        {Enter, 1, 0, "system_week_dungeon", "week_dungeon_retry", 0, nullptr},
        {Enter, 2, 0, "system_week_dungeon", "week_dungeon_enter_fail_time", 0, nullptr},
        {Enter, 4, 0, "system_week_dungeon", "week_dungeon_not_enter", 0, nullptr},
        {Enter, 5, 0, "system_week_dungeon", "week_dungeon_deck_fail", 0, nullptr},
        {Enter, 6, 0, "system_week_dungeon", "week_dungeon_deck_fail", 0, nullptr},
        {Enter, 7, 0, "system_week_dungeon", "week_dungeon_account_level", 0, nullptr},
        {Enter, 8, 0, "system_week_dungeon", "week_dungeon_retry", 0, nullptr},
        {Enter, 9, 0, "", "", 0, nullptr},
        {Enter, 10, 2, "system_week_dungeon", "week_dungeon_not_ruby", 0, nullptr},
        {Enter, 10, 7, "system_week_dungeon", "err_msg_corra_7", 0, nullptr},
        {Enter, 10, 3, "", "", 1, nullptr},
        {Enter, 0, 0, "", "", 0, nullptr},
        {Enter, 12, 0, "", "", 0, nullptr},
        {Enter, -1, 0, "", "", 0, nullptr},
        {Enter, 3, 0, "", "", 0, "ui/remain498.vyu"},
        {Retry, 1, 0, "system_week_dungeon", "week_dungeon_retry", 0, nullptr},
        {Retry, 3, 0, "system_week_dungeon", "week_dungeon_retry", 0, nullptr},
        {Retry, 2, 0, "", "", 0, nullptr},
        {Retry, 4, 2, "system_week_dungeon", "week_dungeon_not_ruby", 0, nullptr},
        {Retry, 4, 3, "", "", 1, nullptr},
        {Report, 1, 0, "system_week_dungeon", "week_dungeon_deck_fail", 0, nullptr},
        {Report, 2, 0, "system_week_dungeon", "week_dungeon_enter_fail_time", 0, nullptr},
        {Report, 4, 0, "", "", 0, nullptr},
        {Formation, 0, 0, "System", "week_dungeon_retry", 0, nullptr},
        {Formation, 3, 0, "System", "week_dungeon_retry", 0, nullptr},
        {Formation, 4, 0, "", "", 0, "ui/formation_limit.vyu"},
        {Formation, 5, 0, "", "", 0, nullptr},
        {Formation, -1, 0, "", "", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fn) + ":" + std::to_string(c.result) + "/" + std::to_string(c.payment));
        // Starts each case with one child under the root, which the count of open windows at the
        // end relies on.
        while (Manager().GetScene()->GetUIRoot()->GetChildren().count > 1) {
            Manager().GetScene()->CloseTopUI();
        }
        // The recorder keeps adding calls over all cases, so the expected number is compared with
        // the difference from here.
        const size_t refreshes = TestSupport::Bridge().CallsNamed("NativeRefreshMoorloToken").size();
        switch (c.fn) {
        case Enter:
            Manager().ShowWeekDungeonEnterError(c.result, c.payment);
            break;
        case Retry:
            Manager().ShowWeekDungeonRetryError(c.result, c.payment);
            break;
        case Report:
            Manager().ShowWeekDungeonResultError(c.result);
            break;
        case Formation:
            Manager().ShowFormationUpgradeError(c.result);
            break;
        }
        // Null when no box is open, which the checks below turn into empty texts.
        Engine::PointerTo<Game::UINode> box = OpenRoot("ui/message_box.vyu");
        EXPECT_EQ(box ? NodeText(box, "txt_error_msg") : "", c.message);
        EXPECT_EQ(box ? NodeText(box, "txt_error_title") : "", c.title);
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeRefreshMoorloToken").size() - refreshes,
                  static_cast<size_t>(c.tokenRefreshes));
        const size_t expectedOpen = (box ? 1u : 0u) + (c.layout != nullptr ? 1u : 0u);
        // The one child left from the start, plus the box, plus the window, if expected. An
        // additional window of any other kind would make the count too high.
        EXPECT_EQ(Manager().GetScene()->GetUIRoot()->GetChildren().count, 1 + expectedOpen);
        if (c.layout != nullptr) {
            EXPECT_TRUE(OpenRoot(c.layout));
        }
    }
    // All these failures stay inside the game's own windows; none may raise the shell's alert.
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes.empty());
}

TEST_F(GameQuestSkillViewsTest, NoEntryLeftFillsTheDailyCounterAndTheSecurityFailureEndsTheGame) {
    // Key 7 holds the limit of entries, here 5 for each grade from 0 to 9.
    AddVipBenefit(7, 5);
    StartWithData();
    struct Case {
        uint8_t vipGrade;
        int counter;
        const char* layout;
    };
    // Without a limit for the grade the counter is 0 and no entry is left either.
    const Case cases[] = {{3, 5, "ui/remain499.vyu"}, {12, 0, "ui/remain499.vyu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vipGrade);
        while (Manager().GetScene()->GetUIRoot()->GetChildren().count > 1) {
            Manager().GetScene()->CloseTopUI();
        }
        User().SetVipGrade(c.vipGrade);
        // Starts at 1, which neither case expects, so both results must have been written by the
        // call below.
        User().SetDailyCount(2, 1);
        Manager().ShowWeekDungeonEnterError(11, 0);
        // The counter is raised to the limit, so the count the client holds agrees with the answer
        // that no entry is left.
        EXPECT_EQ(User().GetDailyCount(2), c.counter);
        EXPECT_TRUE(OpenRoot(c.layout));
    }

    // Set to running first, so the pause found afterwards comes from this answer.
    SetBattleSyncPaused(false);
    Manager().ShowWeekDungeonResultError(5);
    EXPECT_TRUE(IsBattleSyncPaused());
    const TestSupport::NativeBridgeRecorder::MessageBox alert{"Restricted", "Security", "OK", "",
                                                              "",           "",         true};
    // The size is asserted before element 0 is read, and also shows that the alert came just once.
    ASSERT_EQ(TestSupport::Bridge().messageBoxes.size(), 1u);
    EXPECT_EQ(TestSupport::Bridge().messageBoxes[0], alert);
}

// Adds the skills of both pages and a leading hero; the tests then set what is learned through
// Learn and read the page back as short strings.
class GameSkillTreeTest : public GameQuestSkillViewsTest {
protected:
    void StartWithSkills() {
        // Twelve skills for page 0 with icons 39 to 50, and below twelve for page 1 with icons 82
        // to 93. Skill and slot run in step: 740 is the second slot of page 0, 883 the second of
        // page 1.
        for (uint32_t id = 739; id <= 750; ++id) {
            AddSkill(id, static_cast<int16_t>(id - 700));
        }
        for (uint32_t id = 882; id <= 893; ++id) {
            AddSkill(id, static_cast<int16_t>(id - 800));
        }
        // A real skill that belongs to no slot, used to test a learned id that fits neither choice
        // of its tier.
        AddSkill(999, 99);
        AddHero({501, "Valk", "", 0, 4, 0, 77});
        StartWithData();
        // The leader needs a template with an icon, 77 here, for the page's header picture. The
        // hero is a fixture member, so the pointer given to the user outlasts this helper.
        m_leader.SetTemplateID(501);
        User().SetRepresentativeHero(&m_leader);
    }
    void Learn(std::vector<uint32_t> skills, int preset = 1) {
        User().SetSkillPresetIndex(static_cast<uint8_t>(preset));
        // All 14 tiers are written, seven per page. Those past the end of the list get 0, which
        // wipes what an earlier case had learned.
        for (int tier = 0; tier < 14; ++tier) {
            User().SetPlayerSkill(preset, tier, tier < static_cast<int>(skills.size()) ? skills[tier] : 0);
        }
    }
    // Per slot of the page: 'L' locked, 'N' new (not learned), 'C' learned, 'U' not learned, '?' else.
    static std::string SlotStates(const Engine::PointerTo<Game::UINode>& root, int page) {
        std::string states;
        for (int s = 1; s <= 12; ++s) {
            const int number = 12 * page + s;
            Engine::PointerTo<Game::UINode> slot = root->FindNode(
                std::string("player_skill_") + (number < 10 ? "0" : "") + std::to_string(number), true);
            // The lock is asked first and must stand alone; with any other picture beside it the
            // slot is '?'.
            if (Shown(slot, "icon_player_skill_lock")) {
                states += Shown(slot, "icon_player_skill_checked") ||
                                  Shown(slot, "icon_player_skill_unchecked") ||
                                  Shown(slot, "player_skill_new")
                              ? '?'
                              : 'L';
            } else if (Shown(slot, "player_skill_new")) {
                // A new skill must also show its grey icon, since it can be learned but is not
                // learned yet.
                states += Shown(slot, "icon_player_skill_unchecked") ? 'N' : '?';
            } else if (Shown(slot, "icon_player_skill_checked")) {
                states += Shown(slot, "icon_player_skill_unchecked") ? '?' : 'C';
            } else {
                states += Shown(slot, "icon_player_skill_unchecked") ? 'U' : '?';
            }
        }
        return states;
    }
    static std::string ShownLines(const Engine::PointerTo<Game::UINode>& root) {
        std::string lines;
        for (const char* line : kSkillTreeLineNames) {
            if (Shown(root, line)) {
                // Leaves the short end of the name and a space, so
                // "ui_icon_player_skill_line_lv10_2" becomes "lv10_2 "; the expected texts keep
                // the space at the end.
                lines += std::string(line).substr(std::string("ui_icon_player_skill_line_").size()) + " ";
            }
        }
        return lines;
    }

    GCHero m_leader;
};

// The tiers form one chain of 14: a tier opens when the one before it is learned, and page 1
// begins only after the last tier of page 0.
TEST_F(GameSkillTreeTest, TiersAreLearnedInOrderOnBothPages) {
    StartWithSkills();
    struct Case {
        int page;
        std::vector<uint32_t> learned;
        int level;
        const char* states;
        const char* lines;
        int levelsShown;
    };
    // Skills 740, 741 and 744 fill the first three tiers: "UC", "CU", "UC". Slot 7, the only skill
    // of tier 4, becomes 'N' although level 22 is below its 25; the rest is locked. Three levels
    // are lit: 10, 15 and 20. Page 1 stays locked while 750 is missing. At level 50 it lights 45
    // and 50, at 75 all seven.
    const Case cases[] = {
        {0, {}, 22, "NNLLLLLLLLLL", "", 3},
        {0, {740, 741, 744}, 22, "UCCUUCNLLLLL", "lv10_2 lv15_1 lv20_2 ", 3},
        {0,
         {739, 742, 743, 745, 747, 748, 750},
         40,
         "CUUCCUCUCCUC",
         "lv10_1 lv15_2 lv20_1 lv25 lv30_2 lv35_1 lv40 ",
         7},
        {1, {739, 742, 743, 745, 747, 748}, 40, "LLLLLLLLLLLL", "", 0},
        {1, {739, 742, 743, 745, 747, 748, 750}, 50, "NNLLLLLLLLLL", "", 2},
        {1, {739, 742, 743, 745, 747, 748, 750, 883}, 75, "UCNNLLLLLLLL", "lv10_2 ", 7},
        // A learned id of neither skill of its tier leaves the tier as the page's layout had it.
        {0, {999}, 22, "??NNLLLLLLLL", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        while (Manager().GetScene()->GetUIRoot()->GetChildren().count > 1) {
            Manager().GetScene()->CloseTopUI();
        }
        Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFileById(149 + c.page, false);
        ASSERT_TRUE(root);
        Learn(c.learned);
        User().SetLevel(static_cast<int16_t>(c.level));
        // Learned skills and level are set before this, since the page is filled from the user's
        // current state.
        Manager().UpdatePlayerSkillView(c.page);
        EXPECT_EQ(Manager().GetSkillTreePage(), c.page);
        EXPECT_EQ(SlotStates(root, c.page), c.states);
        EXPECT_EQ(ShownLines(root), c.lines);
        int levelsShown = 0;
        for (int t = 0; t < 7; ++t) {
            const std::string label = "txt_player_skill_" + std::to_string(10 + 5 * t);
            Engine::PointerTo<Game::UINode> on = root->FindNode(label + "_on", true);
            Engine::PointerTo<Game::UINode> off = root->FindNode(label + "_off", true);
            // Page 1 continues 35 levels higher: its third tier, t = 2, needs 35 + 10 + 10 = 55.
            // The on and off labels carry the same number.
            const std::string required = std::to_string(35 * c.page + 10 + 5 * t);
            EXPECT_EQ(NodeText(on, "txt_player_skill_level_on"), required);
            EXPECT_EQ(NodeText(off, "txt_player_skill_level_off"), required);
            // Counts the lit labels. They follow the user's level alone, not what has been
            // learned.
            levelsShown += on->HasFlag(Game::UINode::kFlagHidden) ? 0 : 1;
        }
        EXPECT_EQ(levelsShown, c.levelsShown);
        for (int tier = 0; tier < 14; ++tier) {
            // The manager holds its own copy of the learned ids, for both pages whichever one is
            // shown, with 0 for an unlearned tier.
            EXPECT_EQ(Manager().GetPlayerSkillSlot(tier),
                      tier < static_cast<int>(c.learned.size()) ? static_cast<int>(c.learned[tier]) : 0);
        }
        EXPECT_EQ(NodeText(root, "txt_ac_level"), std::to_string(c.level));
        EXPECT_EQ(ViewOf<Game::UIIcon>(root, "icon_leader_hero")->GetSheetFile(),
                  "ux/img_heroicon/ux_icon_hero_077.png");
    }
    // The icons of a page: the skill-tree sheet, the not-learned one tinted grey.
    Learn({});
    Manager().UpdatePlayerSkillView(0);
    Engine::PointerTo<Game::UINode> slot = OpenRoot("ui/skill0.vyu")->FindNode("player_skill_02", true);
    auto* unchecked = ViewOf<Game::UIIcon>(slot, "icon_player_skill_unchecked");
    EXPECT_EQ(unchecked->GetSheetFile(), "ux/ux_icon_skilltree_01.png");
    // The second slot of page 0 is skill 740, which StartWithSkills gave the icon 740 - 700 = 40.
    EXPECT_EQ(unchecked->GetIcon(), 40);
    EXPECT_FLOAT_EQ(unchecked->GetColor()[0], 0.4f);
}

TEST_F(GameSkillTreeTest, TheLearnAnswerStoresThePresetAndRefillsTheOpenPage) {
    StartWithSkills();
    Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFileById(149, false);
    ASSERT_TRUE(root);
    // Nothing is learned and the page is filled once, so the states seen after the answer must
    // come from the packet.
    Learn({});
    User().SetLevel(22);
    Manager().UpdatePlayerSkillView(0);
    ASSERT_EQ(SlotStates(root, 0), "NNLLLLLLLLLL");
    // Preset 1 learns three tiers; the tree level and the ruby after the purchase.
    PacketBuilder answer(3101, 75);
    // The learned ids start at 6 with four bytes per tier, so the 14 tiers end at 6 + 56 = 62,
    // where the tree level follows, then the ruby at 66. The preset is the last of the 75 bytes,
    // at 74.
    answer.U32(6, 740).U32(10, 741).U32(14, 744).U32(62, 3).U32(66, 90).U8(74, 1);
    EXPECT_TRUE(GCPacketParser::OnPacket3101(GPPacketView(answer.Data(), answer.Size())));
    // Tiers count from 0, so the third id sent, 744, is found at index 2 of preset 1.
    EXPECT_EQ(User().GetPlayerSkill(1, 2), 744u);
    EXPECT_EQ(User().GetInventory()->GetRuby(), 90u);
    EXPECT_EQ(Manager().GetPlayerSkillSlot(2), 744);
    // The test makes no call to UpdatePlayerSkillView after the answer; handling the packet has to
    // refill the page.
    EXPECT_EQ(SlotStates(root, 0), "UCCUUCNLLLLL") << "the open page shows what was learned";
}

TEST_F(GameSkillTreeTest, LearnPopupsKeepTheSkillTierAndPrice) {
    StartWithSkills();
    // -1 stands for "no popup opened yet", as tier 0 is a valid tier.
    EXPECT_EQ(Manager().GetSkillLearnTier(), -1);
    const int prices[] = {12, 30, 60, 120, 210, 390, 660, 960, 1260, 1620, 2160, 3000, 3900, 4800};
    for (int tier = 0; tier < 14; ++tier) {
        EXPECT_EQ(Game::GameManager::GetPlayerSkillLearnCost(tier), prices[tier]) << tier;
    }
    // Tiers outside 0 to 13 cost 0 and do not read past the price table.
    EXPECT_EQ(Game::GameManager::GetPlayerSkillLearnCost(-1), 0);
    EXPECT_EQ(Game::GameManager::GetPlayerSkillLearnCost(14), 0);

    // Tier 9 is the tenth price, 1620. The popup stores skill, tier and price in the manager, from
    // where the learning step can take them.
    Manager().OpenPlayerSkillRubyLearnPopup(9, 884);
    EXPECT_EQ(Manager().GetSkillLearnSkillId(), 884);
    EXPECT_EQ(Manager().GetSkillLearnTier(), 9);
    EXPECT_EQ(Manager().GetSkillLearnCost(), 1620);
    Engine::PointerTo<Game::UINode> ruby = OpenRoot("ui/learn_ruby.vyu");
    ASSERT_TRUE(ruby);
    EXPECT_EQ(NodeText(ruby, "player_skill_learn_name"), "Learn S884");
    EXPECT_EQ(NodeText(ruby, "btn_skilltree_ruby_learn_txt"), "Rubies 1620");
    // The popup shows the skill as it looks once learned: the coloured icon alone, without lock or
    // grey icon.
    EXPECT_FALSE(Shown(ruby, "icon_player_skill_lock"));
    EXPECT_FALSE(Shown(ruby, "icon_player_skill_unchecked"));
    EXPECT_TRUE(Shown(ruby, "icon_player_skill_checked"));
    // The slot only displays the skill here, so its button must not react.
    EXPECT_TRUE(ruby->FindNode("btn_player_skill", true)->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_EQ(ViewOf<Game::UIIcon>(ruby, "icon_player_skill_checked")->GetIcon(), 84);

    // The free popup overwrites all that the ruby popup stored, and its price of 0 must replace
    // the 1620 from above.
    Manager().OpenPlayerSkillLearnPopup(9, 885);
    EXPECT_EQ(Manager().GetSkillLearnCost(), 0);
    EXPECT_EQ(Manager().GetSkillLearnSkillId(), 885);
    Engine::PointerTo<Game::UINode> free = OpenRoot("ui/learn_free.vyu");
    ASSERT_TRUE(free);
    EXPECT_EQ(NodeText(free, "player_skill_learn_name"), "Learn S885");
    EXPECT_EQ(NodeText(free, "btn_skilltree_ruby_learn_txt"), "");

    // Finalising ends in the reset state.
    GameFinalize();
    // The game was ended by hand just above, so the fixture's mark of a running game is taken
    // back.
    m_started = false;
    // The manager is still there after the game's end, and its values have to match those of a
    // manager that never opened a popup.
    EXPECT_EQ(Manager().GetSkillLearnTier(), -1);
    EXPECT_EQ(Manager().GetSkillLearnCost(), 0);
}

// Each picture comes as a normal and a small version, with a file or sheet number derived from the
// icon number, and a costume that cannot be shown falls back to the hero's own picture.
TEST_F(GameQuestSkillViewsTest, HeroAndCostumeIconsPickTheirSheets) {
    AddHero({501, "Valk", "", 0, 4, 0, 77});
    // Costume 31 has icon 5, 32 exists with icon 0, and 33 is not written at all, which gives the
    // two different ways to the fallback.
    m_master.Add(25).U32(0, 31).U32(107, 5);
    m_master.Add(25).U32(0, 32).U32(107, 0);
    StartWithData();
    Engine::PointerTo<Game::UINode> node;
    node.Create()->SetName("icon");
    // The view is attached to a node made by hand because the icon shows and hides itself through
    // its node's flag; no layout is needed for that.
    node->AttachView(Game::ViewFactory::GetInstance().CreateView("Icon"), "Icon");
    auto* icon = dynamic_cast<Game::UIIcon*>(node->GetView().Get());
    ASSERT_NE(icon, nullptr);
    GCHero hero;
    hero.SetTemplateID(501);
    struct Case {
        const char* what;
        bool costume;
        uint32_t costumeId;
        bool small;
        std::string sheet;
        bool hidden;
    };
    // Hero icon 77 has the normal file 077 but the small sheet 002, and costume icon 5 has file
    // 005 and small sheet 001. Costume 32 with icon 0 and the missing 33 both end at the hero's
    // pictures, in the size that was asked for.
    const Case cases[] = {
        {"hero, normal", false, 0, false, "ux/img_heroicon/ux_icon_hero_077.png", false},
        {"hero, small", false, 0, true, "ux/ux_icon_hero_s_002.png", false},
        {"costume, normal", true, 31, false, "ux/img_costume_hero_icon/ux_icon_hero_costume_005.png", false},
        {"costume, small", true, 31, true,
         "ux/img_costume_hero_icon/small_size/ux_icon_hero_costume_s_001.png", false},
        {"costume without icon", true, 32, false, "ux/img_heroicon/ux_icon_hero_077.png", false},
        {"missing costume", true, 33, true, "ux/ux_icon_hero_s_002.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each call, so a visible node afterwards proves that setting an icon also
        // shows it.
        node->SetFlag(Game::UINode::kFlagHidden, true);
        // The hero is reused over the cases, so its costume has to be set each time, with 0 for
        // none.
        hero.SetCostumeID(c.costumeId);
        if (c.costume) {
            icon->SetCostumeHeroIcon(&hero, c.small);
        } else {
            icon->SetHeroIcon(GPMDBManager::GetInstance().FindHeroTemplate(501), c.small);
        }
        EXPECT_EQ(icon->GetSheetFile(), c.sheet);
        EXPECT_EQ(node->HasFlag(Game::UINode::kFlagHidden), c.hidden);
    }
    // Null is allowed: it empties the icon number and hides the node instead of leaving the last
    // picture up.
    icon->SetHeroIcon(nullptr, false);
    EXPECT_TRUE(node->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_EQ(icon->GetIcon(), 0);
    // Made visible again, or the hidden node checked next would only be what the first null left
    // behind.
    node->SetFlag(Game::UINode::kFlagHidden, false);
    icon->SetCostumeHeroIcon(nullptr, true);
    EXPECT_TRUE(node->HasFlag(Game::UINode::kFlagHidden));

    // The profile icon keeps what it was given; null counts as empty.
    Game::UIOndriProfileIcon profile;
    profile.SetImageURL("http://p/a", "a");
    EXPECT_EQ(profile.GetImageURL(), "http://p/a");
    EXPECT_EQ(profile.GetUserId(), "a");
    // Given after real values, so the empty texts show that null clears what was stored before.
    profile.SetImageURL(nullptr, nullptr);
    EXPECT_EQ(profile.GetImageURL(), "");
    EXPECT_EQ(profile.GetUserId(), "");
}

} // namespace
