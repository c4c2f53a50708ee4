// The limitless tower's floor panel and the week dungeon popup in a started game: layouts with real hero
// icon, profile icon and tower list views, floor, stage, box, hero and week-dungeon records from one
// master-data file written with the master-data writer, friend records in the real store, setting and UI
// texts as key/value files and the weekday from a fixed clock in UTC.
#include "Game/manager/FriendRecordStore.h"
#include "Game/screens/ScreenViews.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "tests/Game/manager/ViewPopupsGame.h"

#include <cstdlib>
#include <ctime>
#include <cstring>

namespace {

// Stands the list on `count` bare entries with the entry of that slot selected (0: none), as a filled
// tower list would be.
inline void StandTowerListOn(Game::UILimitlessTowerScrollView* list, int slot) {
    // Rows from an earlier case go first, so the list ends with exactly `slot` rows.
    list->RemoveRows();
    for (int i = 0; i < slot; ++i) {
        Engine::PointerTo<Game::UINode> entry;
        entry.Create();
        list->AppendRow(entry);
    }
    // Slots count from 1 and the index from 0: slot 1 gives one row and index 0, while slot 0
    // gives an empty list and -1.
    list->selectedIndex = slot - 1;
}

using ViewPopupsTests::HeroFields;
using ViewPopupsTests::TypedNode;

constexpr const char* kTowerFile = "ui/tower.vyu";
// Registered in SetUp under file id 146, the id by which the week dungeon test opens it; the tower
// layout is opened by its path.
constexpr const char* kWeekDungeonFile = "ui/week.vyu";

// The manager takes its clock as a plain function, which can carry no state, so the time it
// returns has to live in a global that a test sets before each update.
time_t g_towerViewsNow = 0;
time_t TowerViewsClock() {
    return g_towerViewsNow;
}

// Builds one hero icon with the children the tests look at, the ranking edge and the boss mark,
// and six grade stars numbered from 01 to 06. Friend slots and monster slots both use it.
TypedNode TowerHeroIconNode(const std::string& name) {
    TypedNode node{
        name, "Hero Icon", {{"icon", "Icon", {}}, {"ranking_edge", "ImageView", {}}, {"img_boss", "", {}}}};
    for (int g = 1; g <= 6; ++g) {
        node.children.push_back({"img_grade_star_0" + std::to_string(g), "", {}});
    }
    return node;
}

// Builds the tower panel. The tower list has to stay the first child, because the test without a
// list removes the child at that position.
TypedNode TowerLayout() {
    TypedNode root{"tower", "", {{"tower_list", "Limitless ScrollView", {}}}};
    for (const char* name : {"tower_friend_list_add", "friend_list_show", "friend_list_hide"}) {
        root.children.push_back({name, "Button", {}});
    }
    root.children.push_back({"limit_tower_friendmember_dummy", "", {{"limit_tower_friendmember", "", {}}}});
    // Friend slots count from 1. Both kinds of picture, hero icon and messenger profile, are in
    // each slot, so the panel chooses by hiding one of them.
    for (int n = 1; n <= 5; ++n) {
        root.children.push_back({"limit_tower_icon_rank0" + std::to_string(n),
                                 "",
                                 {TowerHeroIconNode("limit_tower_game_icon"),
                                  {"limit_tower_ondri_icon", "Ondri Profile Icon", {}}},
                                 true});
    }
    for (const char* name : {"img_stage_normal", "img_stage_boss", "img_stage_normal_1", "img_stage_boss_1",
                             "limit_tower_reward"}) {
        root.children.push_back({name, "ImageView", {}});
    }
    for (const char* name :
         {"limit_tower_level_info", "secret_reward_gold", "limit_tower_reward_count",
          "limit_tower_reward_count_random", "limit_tower_reward_count_random1", "limit_tower_impossible"}) {
        root.children.push_back({name, "", {}});
    }
    // Monster slots count from 0, unlike the friend slots.
    for (int k = 0; k < 5; ++k) {
        root.children.push_back(TowerHeroIconNode("stage_monster" + std::to_string(k)));
    }
    root.children.push_back({"limit_tower_enter", "Button", {}});
    // The counter and the hint sit inside holders, so a text can be out of sight through its
    // holder as well as through its own flag.
    root.children.push_back({"try_holder", "", {{"txt_try_count", "", {}}}});
    root.children.push_back({"weak_holder", "", {{"txt_weak_desc", "", {}}}});
    return root;
}

// Builds the week dungeon popup: a row with a hero icon, a picture and a today mark for each
// weekday, the level marks, and the description of the chosen stage. The digits are weekdays
// counted from 0 for Sunday.
TypedNode WeekDungeonLayout() {
    TypedNode root{"week", "", {}};
    for (int d = 0; d < 7; ++d) {
        const std::string digit = std::to_string(d);
        root.children.push_back({"reward_hero_icon_" + digit, "Icon", {}});
        root.children.push_back({"reward_icon_" + digit, "ImageView", {}});
        root.children.push_back({"today_reward" + digit, "", {}});
    }
    root.children.push_back({"select_dummy",
                             "",
                             {{"easy_select", "", {}},
                              {"normal_select", "", {}},
                              {"hard_select", "", {}},
                              {"legend_select", "", {}}}});
    root.children.push_back({"reward_text", "", {}});
    // Kept apart until its monsters are added, because push_back stores a copy: children added
    // after that would not reach the root.
    TypedNode description{"description_dummy",
                          "",
                          {{"stage_name", "", {}},
                           {"level_dummy", "", {{"stage_level", "", {}}}},
                           {"goto_weekbattlefield", "Button", {}}}};
    for (int k = 0; k < 5; ++k) {
        description.children.push_back(TowerHeroIconNode("stage_monster" + std::to_string(k)));
    }
    root.children.push_back(description);
    return root;
}

// One floor row of the master data. Tests fill it by position and leave out the tail, so the field
// order matters: {10005, 0, 0, 0, 71} is floor 10005 with random box 71. Zero stands for no reward
// of that kind.
struct TowerFloorReward {
    uint32_t floor = 0;
    int16_t ruby = 0;
    uint32_t gold = 0;
    int16_t fame = 0;
    uint32_t randomBox = 0;
    uint32_t further = 0;
    uint32_t selectBox = 0;
};

// One friend record. The defaults put a friend on stage 10001 with hero 501 and no arena points,
// so a test states little more than what sets a friend apart.
struct TowerFriend {
    std::string id;
    int32_t state = 1;
    int32_t stage = 10001;
    uint32_t hero = 501;
    int32_t arenaPoints = 0;
    uint8_t flags = 0;
};

// Prepares a game whose tower and week dungeon views can be updated by hand. SetUp writes the
// layouts, names and texts; a test then adds its master-data rows, and any layout of its own,
// before StartWithData, opens the layout, sets the user's record or the clock, and calls the
// manager's update method. Friends go into the record store after the start instead. The helpers
// below read back what the nodes show.
class GameTowerViewsTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    void SetUp() override {
        ViewPopupsGame::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // check for it and stop.
        if (HasFatalFailure()) {
            return;
        }
        // The value is copied because setenv may invalidate the pointer from getenv. The flag
        // tells an unset variable from an empty one.
        const char* tz = std::getenv("TZ");
        m_savedTz = tz != nullptr ? tz : "";
        m_hadTz = tz != nullptr;
        // Weekdays are worked out in local time, so without a fixed zone the week dungeon test
        // would depend on the machine: noon on Wednesday in UTC is already Thursday thirteen hours
        // further east.
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed variable.
        tzset();
        // Has to come before any layout is opened, so that the view type names in the layouts give
        // the real screen views.
        Game::RegisterScreenViews();
        // Maps numeric file ids to paths in the data folder; code that opens a layout by id finds
        // it through this table.
        TestSupport::NameTableWriter names;
        names.Add(471, "ui/root.vyu")
            .Add(358, "ui/ready.vyu")
            .Add(365, "ui/wait.vyu")
            .Add(10016, "master.mdb");
        names.Add(10010, "ux/ui_text.txt").Add(10008, "ux/message_text.txt").Add(10009, "ux/setting.txt");
        names.Add(146, kWeekDungeonFile);
        for (const auto& [id, file] : ShellTests::ShellLayouts()) {
            names.Add(id, file);
        }
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteTyped(kTowerFile, TowerLayout());
        WriteTyped(kWeekDungeonFile, WeekDungeonLayout());
        // The second limit is written in hexadecimal to check that form as well: 0x4A39 is 19001.
        WriteTexts("ux/setting.txt",
                   {{"limitless_tower_max_floor", "10100"}, {"limitless_secret_max_floor", "0x4A39"}});
        // Many of these are pieces that the views join around a number or a name: "Floor ", 1 and
        // "F" give "Floor 1F", and "Tries ", 9 and "x" give "Tries 9x". Spaces inside the pieces
        // therefore count.
        std::vector<std::pair<std::string, std::string>> texts = {{"limitless_tower_stage_name", "Floor "},
                                                                  {"limitless_tower_stage_floor", "F"},
                                                                  {"select", "+sel"},
                                                                  {"tower_clear_count", "Tries "},
                                                                  {"tower_clear_count_suffix", "x"},
                                                                  {"!title", "[R]"},
                                                                  {"week_dungeon_star", "*"},
                                                                  {"gold", "Gold"},
                                                                  {"!att_2", "Lv:"},
                                                                  {"easy", "Easy"},
                                                                  {"normal", "Normal"},
                                                                  {"hard", "Hard"}};
        for (int g = 1; g <= 9; ++g) {
            texts.emplace_back("tower_clear_grade" + std::to_string(g), "hint" + std::to_string(g));
        }
        WriteTexts("ux/ui_text.txt", texts);
        g_towerViewsNow = 0;
    }

    void TearDown() override {
        // The test's clock is taken off before the base class takes the game down.
        Manager().SetWeekdayClock(nullptr);
        ViewPopupsGame::TearDown();
        // The environment belongs to the whole process, so the zone is put back as it was,
        // including the case where it was not set.
        if (m_hadTz) {
            setenv("TZ", m_savedTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Offsets are bytes within the row and the fields are packed: the two-byte ruby at 8 is
    // followed directly by the four-byte gold at 10. The width of each call has to match its
    // field, or it would overwrite the next one.
    void AddFloor(const TowerFloorReward& f) {
        m_master.Add(2)
            .U32(4, f.floor)
            .I16(8, f.ruby)
            .U32(10, f.gold)
            .I16(14, f.fame)
            .U32(16, f.randomBox)
            .U32(20, f.further)
            .U32(28, f.selectBox);
    }
    // Monster ids lie four bytes apart from offset 126, so the third one is at 134. Slots beyond
    // the given list are not written.
    void AddStage(uint32_t id, const std::string& name, std::vector<uint32_t> monsters) {
        TestSupport::MasterDataRecord& row = m_master.Add(14).U32(0, id).Text(8, name);
        for (size_t k = 0; k < monsters.size(); ++k) {
            row.U32(126 + 4 * k, monsters[k]);
        }
    }
    // A hero added here shows the boss mark in the monster test, while one added with AddHero does
    // not.
    void AddBossHero(uint32_t id, uint8_t grade, int16_t icon) {
        m_master.Add(5).U32(0, id).Text(8, "Boss").U8(170, grade).U8(171, 1).I16(283, icon);
    }
    // The kind chooses the picture: in the reward test a box of kind 1 and grade 3 gives a hero
    // picture, and one of kind 2 gives a chest.
    void AddRandomBox(uint32_t id, int16_t kind, int16_t grade, const std::string& name) {
        m_master.Add(17).U32(4, id).I16(8, kind).I16(10, grade).Text(12, name);
    }
    // Type 3 shows a chest and type 2 a hero; for another type, such as 9, the name appears but
    // the picture stays as it was.
    void AddSelectBox(uint32_t id, uint8_t type, const std::string& name) {
        m_master.Add(23).U32(0, id).U8(4, type).Text(5, name);
    }
    // Ids are 40000 plus 100 times the weekday plus the level: 40302 is Wednesday, level 2, and
    // 40004 is Sunday, level 4.
    void AddWeekDungeon(uint32_t id, uint32_t hero, uint32_t box, uint32_t gold) {
        m_master.Add(22).U32(4, id).U32(8, hero).U32(16, box).U32(20, gold);
    }

    static void AddFriend(const TowerFriend& f) {
        GPPacketDataFriend entry;
        // Just some of the fields are written below, so the rest have to be zero; this also ends
        // the id, which is copied without a terminator.
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes() + 36, f.id.data(), f.id.size());
        entry.GetBytes()[100] = 1;
        // The numbers lie at odd offsets, so they are copied bytewise instead of through a pointer
        // to an integer.
        std::memcpy(entry.GetBytes() + 101, &f.state, 4);
        std::memcpy(entry.GetBytes() + 113, &f.arenaPoints, 4);
        // The grade the server sent beside the points; the ranking edge frames by the points.
        const int32_t grade = f.arenaPoints != 0 ? 2 : 0;
        std::memcpy(entry.GetBytes() + 117, &grade, 4);
        std::memcpy(entry.GetBytes() + 121, &f.hero, 4);
        std::memcpy(entry.GetBytes() + 131, &f.stage, 4);
        entry.GetBytes()[135] = f.flags;
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }

    Engine::PointerTo<Game::UINode> OpenTower() {
        return Manager().GetScene()->OpenUI(kTowerFile, false, false);
    }
    // Gives null both when there is no such node and when its view is of another type, so callers
    // that use the result directly rely on the layout having that view.
    template <class V>
    static V* ViewOf(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Engine::PointerTo<Game::UINode> node = root->FindNode(name, true);
        return node ? dynamic_cast<V*>(node->GetView().Get()) : nullptr;
    }
    static std::string Cut(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Game::UIView* view = ViewOf<Game::UIView>(root, name);
        // The marker text keeps a node without a view apart from a view whose cut name is empty.
        return view != nullptr ? view->GetCutName() : "(no view)";
    }
    // Joins the names of the pictures that are visible. One visible picture gives its own name,
    // while two at once give a longer string that matches no expected value.
    static std::string ShownPicture(const Engine::PointerTo<Game::UINode>& root) {
        std::string shown;
        for (const char* name :
             {"img_stage_normal", "img_stage_boss", "img_stage_normal_1", "img_stage_boss_1"}) {
            shown += Hidden(root, name) ? "" : name;
        }
        return shown;
    }

    std::string m_savedTz;
    bool m_hadTz = false;
};

TEST_F(GameTowerViewsTest, TheFloorFollowsTheRecordOrTheSelectedEntry) {
    // These are the floors around which the picture or the secret gold changes, and the last
    // floor.
    for (uint32_t floor : {10001u, 10005u, 10006u, 10089u, 10090u, 10091u, 10100u}) {
        AddFloor({floor, 1});
        AddStage(floor, "floor", {});
    }
    // Secret reward rows. In the cases below floors 1 and 5 show the 500 of row 19001 and floor 6
    // shows the 600 of row 19002; the high floors have no row and show nothing.
    AddFloor({19001, 0, 500});
    AddFloor({19002, 0, 600});
    StartWithData();
    Engine::PointerTo<Game::UINode> root = OpenTower();
    ASSERT_TRUE(root);
    EXPECT_EQ(Manager().GetLimitlessTowerMaxFloor(), 10100);
    EXPECT_EQ(Manager().GetLimitlessSecretMaxFloor(), 0x4A39);
    // `next` asks for the floor after the user's record; otherwise the selected list entry
    // decides. `selected` is a slot counted from 1, as StandTowerListOn takes it.
    struct Case {
        bool next;
        uint32_t record;
        int selected;
        int floor;
        int stageId;
        const char* picture;
        const char* title;
        const char* gold;
        bool cleared;
        bool enter;
    };
    // Record 10000 means no floor cleared, so the next is 10001. A record at the last floor,
    // 10100, stays there, marked as cleared and without the enter button. The first list entry is
    // the top floor, 100. Floors 90 and 100 use a boss picture, and from 91 on the second pair of
    // pictures is used.
    const Case cases[] = {
        {true, 10000, 0, 1, 10001, "img_stage_normal", "Floor 1F", "500", false, true},
        {true, 10100, 0, 100, 10100, "img_stage_boss_1", "Floor 100F", "", true, false},
        {false, 10000, 1, 100, 10100, "img_stage_boss_1", "Floor 100F", "", false, false},
        {true, 10088, 0, 89, 10089, "img_stage_normal", "Floor 89F", "", false, true},
        {true, 10089, 0, 90, 10090, "img_stage_boss", "Floor 90F", "", false, true},
        {true, 10090, 0, 91, 10091, "img_stage_normal_1", "Floor 91F", "", false, true},
        {true, 10004, 0, 5, 10005, "img_stage_normal", "Floor 5F", "500", false, true},
        {true, 10005, 0, 6, 10006, "img_stage_normal", "Floor 6F", "600", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(c.next ? " next" : " selected"));
        User().SetTowerRecordStage(c.record);
        StandTowerListOn(ViewOf<Game::UILimitlessTowerScrollView>(root, "tower_list"), c.selected);
        // One opened panel serves all the cases, so a gold text left from an earlier one has to go
        // before a floor without gold is checked.
        root->FindNode("secret_reward_gold", true)->SetText({});
        // The panel state and the battle mode start at values other than the expected ones, so the
        // checks show that the update set them.
        Manager().SetTowerFriendPanelOpen(1);
        Manager().SetBattleMode(0);
        Manager().UpdateLimitlessTowerView(c.next);
        EXPECT_EQ(Manager().GetBattleMode(), 3);
        EXPECT_EQ(Manager().GetTowerFriendPanelOpen(), 0);
        EXPECT_EQ(Manager().GetTowerFloorNumber(), c.floor);
        EXPECT_EQ(Manager().GetTowerFloorStageId(), c.stageId);
        EXPECT_EQ(ShownPicture(root), c.picture);
        EXPECT_EQ(NodeText(root, "limit_tower_level_info"), c.title);
        EXPECT_EQ(NodeText(root, "secret_reward_gold"), c.gold);
        EXPECT_EQ(!Hidden(root, "limit_tower_impossible"), c.cleared);
        EXPECT_EQ(!Hidden(root, "limit_tower_enter"), c.enter);
        // The holder and the text inside it both have to be visible for the counter to be seen.
        EXPECT_EQ(!Hidden(root, "try_holder") && !Hidden(root, "txt_try_count"), c.enter);
    }
}

TEST_F(GameTowerViewsTest, WithoutTheTowerListOnlyTheFloorAndThePanelStateAreSet) {
    AddFloor({10001, 1});
    AddStage(10001, "floor", {});
    TypedNode layout = TowerLayout();
    // Removes the tower list, which TowerLayout puts first.
    layout.children.erase(layout.children.begin());
    WriteTyped("ui/tower_without_list.vyu", layout);
    StartWithData();
    Engine::PointerTo<Game::UINode> root =
        Manager().GetScene()->OpenUI("ui/tower_without_list.vyu", false, false);
    ASSERT_TRUE(root);
    User().SetTowerRecordStage(10000);
    Manager().UpdateLimitlessTowerView(true);
    EXPECT_EQ(Manager().GetTowerFloorNumber(), 1);
    EXPECT_EQ(Manager().GetTowerFloorStageId(), 10001);
    // With no friends on the floor a full update would hide this button. That it is still visible,
    // and the level text below still empty, shows that the update stopped before it touched the
    // panel.
    EXPECT_FALSE(Hidden(root, "friend_list_show"));
    EXPECT_EQ(NodeText(root, "limit_tower_level_info"), "");
}

TEST_F(GameTowerViewsTest, TheRewardFollowsItsPrecedence) {
    struct Case {
        TowerFloorReward reward;
        const char* cut;
        const char* count;
        const char* names;
    };
    // The order is ruby, gold, fame, random box, select box, and the first one set wins: floor
    // 10001 has the first three and shows ruby. A random box id without a record, as on 10006,
    // does not fall through to the select box, and neither does a floor with `further` set, as on
    // 10007.
    const Case cases[] = {
        {{10001, 5, 7, 3}, "icon_ruby", "x5", ""},
        {{10002, 0, 7, 3}, "icon_gold", "x7", ""},
        {{10003, 0, 0, 3, 70}, "icon_fame", "x3", ""},
        {{10004, 0, 0, 0, 70}, "icon_hero_02", "", "Box A"},
        {{10005, 0, 0, 0, 71}, "icon_chest_01", "", "Box B"},
        {{10006, 0, 0, 0, 99, 0, 80}, "before", "", ""},
        {{10007, 0, 0, 0, 0, 5, 80}, "before", "", ""},
        {{10008, 0, 0, 0, 0, 0, 80}, "icon_chest_02", "", "Pick+sel"},
        {{10009, 0, 0, 0, 0, 0, 81}, "icon_hero_01", "", "Hero+sel"},
        {{10010, 0, 0, 0, 0, 0, 82}, "before", "", "Odd+sel"},
    };
    for (const Case& c : cases) {
        AddFloor(c.reward);
    }
    AddRandomBox(70, 1, 3, "Box A");
    AddRandomBox(71, 2, 5, "Box B");
    AddSelectBox(80, 3, "Pick");
    AddSelectBox(81, 2, "Hero");
    AddSelectBox(82, 9, "Odd");
    StartWithData();
    Engine::PointerTo<Game::UINode> root = OpenTower();
    ASSERT_TRUE(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.floor);
        // The view is shared by the cases, so a known name is put in first; finding "before"
        // afterwards means that the update left the picture alone.
        ViewOf<Game::UIView>(root, "limit_tower_reward")->SetCutName("before");
        // The update shows the floor after the record, so the record is set one below the floor
        // wanted.
        User().SetTowerRecordStage(c.reward.floor - 1);
        Manager().UpdateLimitlessTowerView(true);
        EXPECT_EQ(Cut(root, "limit_tower_reward"), c.cut);
        // Text left in a hidden node is not seen by the player, so a hidden count is treated as
        // empty.
        EXPECT_EQ(Hidden(root, "limit_tower_reward_count") ? "" : NodeText(root, "limit_tower_reward_count"),
                  c.count);
        for (const char* name : {"limit_tower_reward_count_random", "limit_tower_reward_count_random1"}) {
            EXPECT_EQ(Hidden(root, name) ? "" : NodeText(root, name), c.names) << name;
        }
    }
}

TEST_F(GameTowerViewsTest, FriendsOnTheFloorFillTheSlotsInKeyOrder) {
    AddFloor({10001, 1});
    AddHero({501, "Knight", "", 0, 4, 0, 77});
    StartWithData();
    Manager().GetPlatformUser().userId = "me";
    // The messenger's friend list arrives as a sequence of separate messages. The second ItemBegin
    // comes without an ItemEnd for f2, and still both friends have to be counted.
    for (const auto& [sub, value] :
         std::vector<std::pair<const char*, const char*>>{{"Begin", ""},
                                                          {"ItemBegin", ""},
                                                          {"user_id", "f2"},
                                                          {"profile_image_url", "http://p/f2"},
                                                          {"ItemBegin", ""},
                                                          {"user_id", "f3"},
                                                          {"profile_image_url", "http://p/f3"},
                                                          {"ItemEnd", ""},
                                                          {"End", ""}}) {
        Send("OndriFriendList", sub, value);
    }
    ASSERT_EQ(Manager().GetOndriFriends().count, 2u);
    // Seven of the nine count for this floor: f5 is left out for its state 3 and f6 for standing
    // on another stage. Five fill the slots, and the two left over, f8 and f9, give the "2"
    // checked below.
    const TowerFriend friends[] = {{"f1", 1, 10001, 501, 650, 0},
                                   {"f2", 2, 10001, 501, 0, 1},
                                   {"f3", 1, 10001, 501, 0, 1},
                                   {"f4", 0, 10001, 999, 0, 1},
                                   {"f5", 3, 10001},
                                   {"f6", 1, 10002},
                                   {"f7", 1},
                                   {"f8", 1},
                                   {"f9", 1}};
    for (const TowerFriend& f : friends) {
        AddFriend(f);
    }
    Engine::PointerTo<Game::UINode> root = OpenTower();
    ASSERT_TRUE(root);
    User().SetTowerRecordStage(10000);
    Manager().UpdateLimitlessTowerView(true);

    // `edge` holds arena points and not a grade; zero points mean that the edge is hidden.
    struct Slot {
        const char* name;
        bool profile;
        int icon;
        int edge;
        const char* url;
    };
    // f1, f2, f3, f4, f7: f4's hero has no template, f3's state hides its messenger picture.
    const Slot slots[] = {{"limit_tower_icon_rank01", false, 77, 650, ""},
                          {"limit_tower_icon_rank02", true, 77, 0, "http://p/f2"},
                          {"limit_tower_icon_rank03", false, 77, 0, ""},
                          {"limit_tower_icon_rank04", false, 0, 0, ""},
                          {"limit_tower_icon_rank05", false, 77, 0, ""}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.name);
        Engine::PointerTo<Game::UINode> slot = root->FindNode(s.name, true);
        ASSERT_TRUE(slot);
        EXPECT_FALSE(slot->HasFlag(Game::UINode::kFlagHidden));
        EXPECT_EQ(Hidden(slot, "limit_tower_game_icon"), s.profile);
        EXPECT_EQ(Hidden(slot, "limit_tower_ondri_icon"), !s.profile);
        auto* hero = ViewOf<Game::UIHeroIcon>(slot, "limit_tower_game_icon");
        auto* profile = ViewOf<Game::UIOndriProfileIcon>(slot, "limit_tower_ondri_icon");
        ASSERT_TRUE(hero != nullptr && profile != nullptr);
        // Checked for hero slots too: f3 has a picture address in the messenger list, but its slot
        // must not carry it.
        EXPECT_EQ(profile->GetImageURL(), s.url);
        if (!s.profile) {
            EXPECT_EQ(hero->GetIcon(), s.icon);
            EXPECT_EQ(hero->GetRankingEdge(), s.edge);
            EXPECT_EQ(Hidden(slot, "ranking_edge"), s.edge == 0);
            // The expected frame is worked out by the manager from the points, so the test does
            // not repeat the grade limits.
            EXPECT_EQ(Cut(slot, "ranking_edge"),
                      "arena_line_" +
                          std::to_string(Game::GameManager::GetInstance().GetArenaGradeOfPoints(s.edge)));
        }
    }
    EXPECT_FALSE(Hidden(root, "friend_list_show"));
    EXPECT_TRUE(Hidden(root, "friend_list_hide"));
    EXPECT_TRUE(Hidden(root, "tower_friend_list_add"));
    EXPECT_FALSE(Hidden(root, "limit_tower_friendmember_dummy"));
    EXPECT_EQ(NodeText(root, "limit_tower_friendmember"), "2");

    // Two friends left: the other slots and the more-friends marks go.
    FriendRecordStore::GetInstance().ClearFriends();
    AddFriend({"f1"});
    AddFriend({"f2", 2, 10001, 501, 0, 1});
    Manager().UpdateLimitlessTowerView(true);
    for (int n = 1; n <= 5; ++n) {
        // Slots 1 and 2 stay and 3 to 5 are hidden again, although the update before had filled
        // them.
        EXPECT_EQ(Hidden(root, "limit_tower_icon_rank0" + std::to_string(n)), n > 2) << n;
    }
    EXPECT_TRUE(Hidden(root, "friend_list_show"));
    EXPECT_TRUE(Hidden(root, "limit_tower_friendmember_dummy"));
}

TEST_F(GameTowerViewsTest, MonstersAndTheTryCounterOfTheNextFloor) {
    AddFloor({10001, 1});
    AddBossHero(602, 5, 61);
    AddHero({603, "Imp", "", 0, 2, 0, 63});
    // Hero 999 has no record. Its slot is hidden and the later monsters keep their places instead
    // of moving up, which the last two checks confirm.
    AddStage(10001, "first", {602, 603, 999, 603, 603});
    StartWithData();
    Engine::PointerTo<Game::UINode> root = OpenTower();
    ASSERT_TRUE(root);
    // The second monster's node showed a boss before.
    root->FindNode("stage_monster1", true)
        ->FindNode("img_boss", true)
        ->SetFlag(Game::UINode::kFlagHidden, false);
    User().SetTowerRecordStage(10000);
    struct Case {
        uint32_t tries;
        const char* counter;
        const char* hint;
    };
    // The hint starts at ten tries: 9 gives none and 10 the first. With 250 tries the ninth and
    // last hint is shown.
    const Case cases[] = {{9, "Tries 9x", ""}, {10, "Tries 10x", "hint1"}, {250, "Tries 250x", "hint9"}};
    for (const Case& c : cases) {
        User().SetTowerTryCount(c.tries);
        Manager().UpdateLimitlessTowerView(true);
        EXPECT_EQ(NodeText(root, "txt_try_count"), c.counter);
        // A hidden holder counts as no hint, whatever text is still inside it.
        EXPECT_EQ(Hidden(root, "weak_holder") ? "" : NodeText(root, "txt_weak_desc"), c.hint);
    }
    Engine::PointerTo<Game::UINode> boss = root->FindNode("stage_monster0", true);
    Engine::PointerTo<Game::UINode> imp = root->FindNode("stage_monster1", true);
    auto* bossIcon = dynamic_cast<Game::UIHeroIcon*>(boss->GetView().Get());
    auto* impIcon = dynamic_cast<Game::UIHeroIcon*>(imp->GetView().Get());
    ASSERT_TRUE(bossIcon != nullptr && impIcon != nullptr);
    // Grade and icon come from the hero row added above, found through the template id in the
    // stage row.
    EXPECT_EQ(bossIcon->heroTemplateId, 602u);
    EXPECT_EQ(bossIcon->GetGrade(), 5);
    EXPECT_EQ(bossIcon->GetIcon(), 61);
    EXPECT_FALSE(Hidden(boss, "img_boss"));
    EXPECT_EQ(impIcon->GetIcon(), 63);
    EXPECT_TRUE(Hidden(imp, "img_boss"));
    EXPECT_TRUE(Hidden(root, "stage_monster2"));
    EXPECT_FALSE(Hidden(root, "stage_monster3"));
}

TEST_F(GameTowerViewsTest, TheWeekDungeonPopupFollowsTheWeekdayAndTheLevel) {
    AddHero({501, "Valk", "", 0, 4, 0, 55});
    AddRandomBox(70, 2, 1, "Chest");
    AddRandomBox(71, 1, 1, "HeroBox");
    // The rows ending in 01 are the easy dungeons that fill the weekday row, here for Sunday to
    // Thursday; Friday and Saturday have none. Monday's has both a box and gold, and gold is
    // shown. Thursday's hero 999 has no record, and the gold beside it is not shown in its place.
    AddWeekDungeon(40001, 501, 0, 0);
    AddWeekDungeon(40101, 0, 70, 300);
    AddWeekDungeon(40201, 0, 70, 0);
    AddWeekDungeon(40301, 0, 71, 0);
    AddWeekDungeon(40401, 999, 0, 300);
    AddWeekDungeon(40004, 0, 0, 1234);
    AddWeekDungeon(40302, 501, 0, 0);
    AddStage(40301, "Wed Easy", {501, 999, 501, 501, 501});
    AddStage(40302, "Wed Normal", {501, 501, 501, 501, 501});
    AddStage(40004, "Sun Legend", {501, 999, 501, 501, 501});
    StartWithData();
    // From here on the weekday comes from g_towerViewsNow, which each case sets before its update.
    Manager().SetWeekdayClock(&TowerViewsClock);
    Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFileById(146, false);
    ASSERT_TRUE(root);
    // The three times are at noon UTC, well away from a change of day: 1797422400 divided by 86400
    // leaves 43200 seconds, which is twelve hours.
    constexpr time_t kWednesday = 1797422400;
    constexpr time_t kSunday = 1797163200;
    constexpr time_t kSaturday = 1797681600;
    // `today` counts from 0 for Sunday. A null `levelText` means that the level holder is hidden;
    // an empty one means that it is shown without text.
    struct Case {
        time_t now;
        int level;
        int today;
        int stageId;
        const char* mark;
        const char* reward;
        const char* name;
        const char* levelText;
        bool startEnabled;
        int monstersShown;
    };
    // The order matters, since the last case expects what the third one left. Level 0 uses the
    // easy stage, 40301, but marks no level, shows no monsters and keeps the start button
    // disabled. On Sunday hero 999 has no record, so four of the five monsters are shown. In
    // "[R]Valk *4" the 4 is the hero's grade.
    const Case cases[] = {
        {kWednesday, 0, 3, 40301, "", "", "Wed Easy", nullptr, false, 0},
        {kSunday, 4, 0, 40004, "legend_select", "[R]Gold 1234", "Sun Legend", "", true, 4},
        {kWednesday, 2, 3, 40302, "normal_select", "[R]Valk *4", "Wed Normal", "Lv:Normal", true, 5},
        // No stage for Saturday: the row is refreshed, the stage id stays.
        {kSaturday, 1, 6, 40302, "normal_select", "[R]Valk *4", "Wed Normal", "Lv:Normal", true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageId);
        g_towerViewsNow = c.now;
        Manager().SetOptionWeekDungeonLevel(c.level);
        // Cleared so that the 7 below, the week dungeon's mode, has to come from this update.
        Manager().SetBattleMode(0);
        Manager().UpdateWeekDungeonView();
        EXPECT_EQ(Manager().GetBattleMode(), 7);
        EXPECT_EQ(Manager().GetWeekDungeonStageId(), c.stageId);
        // Exactly one of the seven marks may be visible, so the mark of the previous case has to
        // be hidden again.
        for (int d = 0; d < 7; ++d) {
            EXPECT_EQ(Hidden(root, "today_reward" + std::to_string(d)), d != c.today) << d;
        }
        // The row shows every weekday's easy reward.
        EXPECT_FALSE(Hidden(root, "reward_hero_icon_0"));
        EXPECT_EQ(ViewOf<Game::UIIcon>(root, "reward_hero_icon_0")->GetIcon(), 55);
        EXPECT_EQ(Cut(root, "reward_icon_1"), "icon_gold");
        EXPECT_EQ(Cut(root, "reward_icon_2"), "icon_chest_01");
        // Sunday has a hero and so no picture. Wednesday's box is of the hero kind, which shows
        // neither in this row; Thursday's hero has no record, and Friday has no row at all.
        for (const char* none : {"reward_icon_0", "reward_icon_3", "reward_hero_icon_3", "reward_icon_4",
                                 "reward_hero_icon_4", "reward_icon_5"}) {
            EXPECT_TRUE(Hidden(root, none)) << none;
        }
        // Joined as in ShownPicture, so two marks visible at once would match no case.
        std::string marks;
        for (const char* name : {"easy_select", "normal_select", "hard_select", "legend_select"}) {
            marks += Hidden(root, name) ? "" : name;
        }
        EXPECT_EQ(marks, c.mark);
        EXPECT_EQ(Hidden(root, "reward_text") ? "" : NodeText(root, "reward_text"), c.reward);
        EXPECT_EQ(NodeText(root, "stage_name"), c.name);
        EXPECT_EQ(!Hidden(root, "level_dummy"), c.levelText != nullptr);
        if (c.levelText != nullptr) {
            EXPECT_EQ(NodeText(root, "stage_level"), c.levelText);
        }
        Engine::PointerTo<Game::UINode> start = root->FindNode("goto_weekbattlefield", true);
        EXPECT_EQ(start->HasFlag(Game::UINode::kFlagDisabled), !c.startEnabled);
        // The disabled button is also darkened; the first colour component, 0.4 against 1.0,
        // stands for the whole tint.
        EXPECT_FLOAT_EQ(start->GetView()->GetColor()[0], c.startEnabled ? 1.0f : 0.4f);
        int shown = 0;
        for (int k = 0; k < 5; ++k) {
            Engine::PointerTo<Game::UINode> monster =
                root->FindNode("stage_monster" + std::to_string(k), true);
            // The boss mark is checked on visible monsters alone, because a hidden one may keep
            // whatever state it had.
            if (!monster->HasFlag(Game::UINode::kFlagHidden)) {
                ++shown;
                EXPECT_TRUE(Hidden(monster, "img_boss")) << k;
            }
        }
        EXPECT_EQ(shown, c.monstersShown);
    }
}

} // namespace
