// The limitless tower's floor list on a started game: the tower top a setting text, floors, boxes and
// heroes from the master-data writer, friend records in the real store, the tower screen and its entry
// layout written with the layout writer (the list includes the entry layout, the scene view "sce_bg"
// stands behind it), settling driven frame by frame through the view's own update.
#include "Game/manager/FriendRecordStore.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISceneView.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace TowerFloorListTests {
namespace {

using GuildListsTests::LHidden;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::NodeRef;
using Tower = Game::UILimitlessTowerScrollView;

// Feeds the tower list from below and reads it from above. Floors and boxes go into the master
// data before StartTower, which writes the texts and the entry layout and connects; friends and
// the tower record are set after that but before OpenTower, since loading fills the entries. From
// then on FocusEntry, Update or Tap move the list, and the results are read from its rows and the
// manager's tower floor number. Positions count from the top, so position k of n shows floor n -
// k, and a selectedIndex of -1 means that no entry is selected.
struct FloorRow {
    // Stage ids are 10000 plus the floor, so 10007 is floor 7. Reward fields left at 0 mean that
    // the floor has no reward of that kind.
    uint32_t stage = 0;
    int16_t ruby = 0;
    uint32_t gold = 0;
    int16_t fame = 0;
    uint32_t randomBox = 0;
    uint32_t selectBox = 0;
};

// The defaults describe a friend of type 1 on floor 1; a test names only what it needs to differ.
struct FriendRow {
    // Copied without a terminator into a zeroed packet at bytes 0 and 36. A key shorter than 36
    // characters therefore ends in a zero byte and stays clear of the second copy.
    std::string key;
    int32_t type = 1;
    int32_t stage = 10001;
    uint32_t hero = 0;
    int32_t points = 0;
    uint8_t flags = 0;
};

class TowerFloorListTest : public GuildListsTests::GuildListsGame {
protected:
    // StartTower writes this layout and OpenTower's list includes it by the same path, so both
    // have to use this constant.
    static constexpr const char* kEntryFile = "ui/tower_entry.vyu";
    static constexpr const char* kScreenFile = "ui/tower_list_screen.vyu";

    // The first argument is a stage id and not a floor count: 10010 is a tower of ten floors,
    // 10000 one with none. The pitch becomes the entry's height, and with it the distance between
    // neighbouring entries.
    void StartTower(int maxStage, float pitch = 1.0f) {
        WriteTexts("ux/setting.txt", {{"limitless_tower_max_floor", std::to_string(maxStage)}});
        WriteTexts("ux/ui_text.txt", {{"limitless_tower_stage_floor", "F"}});
        WriteNodes(kEntryFile, Entry(pitch));
        StartConnected();
        NameLayout(10009, "ux/setting.txt");
    }
    void AddFloor(const FloorRow& f) {
        // The first number of each call is the byte offset in the record. The fields are packed
        // without padding, so the 32-bit gold sits at 10, right behind the 16-bit ruby at 8.
        m_master.Add(2)
            .U32(4, f.stage)
            .I16(8, f.ruby)
            .U32(10, f.gold)
            .I16(14, f.fame)
            .U32(16, f.randomBox)
            .U32(28, f.selectBox);
    }
    // Floors 1..count with a ruby reward each.
    void AddFloors(int count) {
        for (int f = 1; f <= count; ++f) {
            AddFloor({.stage = static_cast<uint32_t>(10000 + f), .ruby = 5});
        }
    }
    static void AddFriend(const FriendRow& f) {
        GPPacketDataFriend entry;
        // Every byte not written below must read as 0, so the packet is cleared before the fields
        // go in.
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes(), f.key.data(), f.key.size());
        std::memcpy(entry.GetBytes() + 36, f.key.data(), f.key.size());
        // Several of these offsets are odd, so the 32-bit values are copied bytewise; writing
        // through an int32_t pointer would be a misaligned access.
        std::memcpy(entry.GetBytes() + 101, &f.type, 4);
        std::memcpy(entry.GetBytes() + 113, &f.points, 4);
        // The grade the server sends beside the points; the ranking edge frames by the points.
        const int32_t grade = 2;
        std::memcpy(entry.GetBytes() + 117, &grade, 4);
        std::memcpy(entry.GetBytes() + 121, &f.hero, 4);
        std::memcpy(entry.GetBytes() + 131, &f.stage, 4);
        entry.GetBytes()[135] = f.flags;
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }

    // An entry `pitch` high holding every node the fill uses.
    static LayoutWriter::Node Entry(float pitch) {
        // The start states are chosen so that the fill has work to do. The highlight, the effect
        // and the arrow begin hidden and have to be shown, while the badges begin shown and have
        // to be hidden on floors without listed friends.
        std::vector<LayoutWriter::Node> children = {LNode("limit_tower_level", "Textbox"),
                                                    LNode("floor_defult"),
                                                    LNode("floor_not_clear"),
                                                    LNode("img_tower_lock"),
                                                    LNode("img_tower_clear", "ImageView"),
                                                    LHidden(LNode("floor_select")),
                                                    LHidden(LNode("imposible_eff", "SceneView")),
                                                    LHidden(LNode("show_rank_arrow"))};
        for (int b = 0; b < 5; ++b) {
            const std::string n = std::to_string(b);
            children.push_back(LNode("show_rank_" + n));
            children.push_back(LNode("rank_friend_img_" + n, "Ondri Profile Icon"));
            children.push_back(LNode("game_show_rank_" + n, "Hero Icon", {LNode("icon", "Icon")}));
        }
        LayoutWriter::Node entry = LNode("tower_entry", "", children);
        // The third and fourth values of the rectangle are width and height; the height is what
        // the list later reports as its item height.
        entry.rect[2] = 1;
        entry.rect[3] = pitch;
        return entry;
    }
    // The second scene view, sce_other, is there for comparison: the list leaves its camera alone,
    // so it gives the unscaled size against which sce_bg is measured.
    NodeRef OpenTower() {
        LayoutWriter::Node list = GuildListsTests::List("tower_list", "Limitless ScrollView", kEntryFile);
        return OpenScreen(
            kScreenFile,
            LNode("tower_screen", "", {LNode("sce_bg", "SceneView"), LNode("sce_other", "SceneView"), list}));
    }
    static Tower* TowerList(const NodeRef& screen) { return ViewAt<Tower>(screen, "tower_list"); }
    // Null when the node's view is not a scene view. The raw pointer doesn't keep the camera
    // alive, so use it only while the screen is open.
    static Engine::Camera* CameraOf(const NodeRef& screen, const std::string& name) {
        auto* view = ViewAt<Game::UISceneView>(screen, name);
        return view != nullptr ? view->GetScene()->GetCamera().Get() : nullptr;
    }
    // The rectangle's y is its top edge and y grows upwards, so the middle lies half a height
    // below it. A result of 0 means that the entry is centred in the list.
    static float CentreOf(Tower& list, int position) {
        const Game::UIRect rect = list.GetRow(position)->GetRect();
        return rect.y - rect.height / 2;
    }
    static bool EntryHidden(Tower& list, int position, const std::string& name) {
        return Hidden(list.GetRow(position)->FindNode(name, true));
    }
};

// Without the request flag the stored position is ignored: the first case passes 7 and still lands
// on entry 0.
TEST_F(TowerFloorListTest, LoadingCentresTheRequestedFloorOrElseTheTopOne) {
    AddFloors(10);
    StartTower(10010);
    struct Case {
        bool request;
        int position;
        int selected;
    };
    const Case cases[] = {{false, 7, 0}, {true, 3, 3}, {true, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        M().SetTowerListScrollRequest(c.request ? 1 : 0, c.position);
        const NodeRef screen = OpenTower();
        Tower* list = TowerList(screen);
        ASSERT_NE(list, nullptr);
        EXPECT_STREQ(list->GetTypeName(), "UILimitlessTowerScrollView");
        EXPECT_EQ(list->GetRowCount(), 10);
        EXPECT_EQ(list->selectedIndex, c.selected);
        // This is the position plus one, counted from the top, not the floor number: at position 3
        // of 10 it returns 4, while the tower shows floor 7.
        EXPECT_EQ(list->GetSelectedFloor(), c.selected + 1);
        EXPECT_NEAR(CentreOf(*list, c.selected), 0.0f, 1e-4f);
        // The request is used up by loading. If it stayed set, the next opening would jump to the
        // old position again.
        EXPECT_EQ(M().GetTowerListScrollFlag(), 0);
        // The tower screen shows the selected floor: entry k of 10 is floor 10 - k.
        EXPECT_EQ(M().GetTowerFloorNumber(), 10 - c.selected);
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(TowerFloorListTest, SettlingGlidesToTheNearestEntryAndSelectsItOnArrival) {
    AddFloors(10);
    StartTower(10010);
    const NodeRef screen = OpenTower();
    Tower* list = TowerList(screen);
    ASSERT_NE(list, nullptr);
    struct Case {
        // Given in entries rather than units: 2.3 stops the list three tenths of an entry past
        // entry 2, from where it has to glide back.
        float offset;
        int target;
    };
    // 2.5 lies as near entry 2 as entry 3: the earlier one wins.
    const Case cases[] = {{2.3f, 2}, {2.5f, 2}, {1.6f, 2}, {6.2f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Puts the selection back to 0. Three cases in a row end on entry 2, and without this step
        // the later ones would see no change of selection.
        list->FocusEntry(0);
        list->snapTargetSlot = -1;
        // Offsets count in entry pitches: the pitch is the entry layout's measured height.
        list->SetScrollOffset(false, true, 0, c.offset * list->GetItemHeight());
        bool selectedOnce = false;
        // 200 frames of a sixtieth are a little over three seconds, enough for the glide to finish
        // before the checks after the loop.
        for (int frame = 0; frame < 200; ++frame) {
            // Measured before the update, because the question is how far away the entry was when
            // the frame that selects it began.
            const float before = std::fabs(CentreOf(*list, c.target));
            const int was = list->selectedIndex;
            list->Update(1.0 / 60.0, 1.0);
            if (list->selectedIndex != was) {
                EXPECT_FALSE(selectedOnce);
                selectedOnce = true;
                EXPECT_EQ(list->selectedIndex, c.target);
                // Selection comes just before the glide ends: the entry is already within 0.01 of
                // the centre but still more than 0.0001 away. Selecting at the start of the glide
                // would fail the first bound, waiting for an exact stop the second.
                EXPECT_LT(before, 0.01f);
                EXPECT_GT(before, 0.0001f);
            }
        }
        EXPECT_TRUE(selectedOnce);
        // The list comes to rest on the entry itself and not just near it: for target 6 the offset
        // is six item heights.
        EXPECT_NEAR(list->GetScrollOffsetY(), static_cast<float>(c.target) * list->GetItemHeight(), 1e-3f);
        EXPECT_EQ(M().GetTowerFloorNumber(), 10 - c.target);
    }
}

// The limit applies to the size of the speed in either direction, and 3.0 itself still holds: plus
// or minus 2.9 settles, plus or minus 3.0 does not.
TEST_F(TowerFloorListTest, ASpeedOfThreeOrMoreHoldsTheSettling) {
    AddFloors(10);
    StartTower(10010);
    const NodeRef screen = OpenTower();
    Tower* list = TowerList(screen);
    ASSERT_NE(list, nullptr);
    struct Case {
        float speed;
        bool settles;
    };
    const Case cases[] = {{3.0f, false}, {-3.0f, false}, {2.9f, true}, {-2.9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        list->FocusEntry(0);
        list->snapTargetSlot = -1;
        // Entry 2 within the selection distance; a frame of no time moves nothing, so the speed stays.
        list->SetScrollOffset(false, true, 0, 2 * list->GetItemHeight() + 0.005f);
        list->SetVelocity(0, c.speed);
        list->Update(0.0, 1.0);
        EXPECT_EQ(list->selectedIndex, c.settles ? 2 : 0);
        // Stops the list, so that the next case doesn't begin with the speed left over from this
        // one.
        list->SetVelocity(0, 0);
    }
}

// Two separate effects on one camera: its z follows the centred floor, and its width and height
// are scaled by the screen's aspect.
TEST_F(TowerFloorListTest, TheBackgroundCameraFollowsTheFloorAndWidensWithTheScreen) {
    AddFloors(100);
    StartTower(10100, 0.8f);
    // 1950 by 900 is an aspect of 19.5 to 9, about 2.167. Divided by 16 to 9, about 1.778, that
    // gives the factor 1.21875 expected below.
    M().SetViewSize(1950, 900);
    const NodeRef screen = OpenTower();
    Tower* list = TowerList(screen);
    ASSERT_NE(list, nullptr);
    Engine::Camera* camera = CameraOf(screen, "sce_bg");
    const Engine::Camera* plain = CameraOf(screen, "sce_other");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(camera->GetOrthographicWidth(), plain->GetOrthographicWidth() * 1.21875f);
    EXPECT_FLOAT_EQ(camera->GetOrthographicHeight(), plain->GetOrthographicHeight() * 1.21875f);
    // The camera's z is the pitch times the floor of the centred entry.
    const float pitch = list->GetItemHeight();
    EXPECT_NEAR(camera->GetPosition().z, pitch * 100, 1e-3f);
    // Positions run against floors: of 100 entries, 99 is floor 1 and 50 is floor 50, so z falls
    // as the list moves down.
    list->FocusEntry(99);
    EXPECT_NEAR(camera->GetPosition().z, pitch, 1e-3f);
    list->FocusEntry(50);
    EXPECT_NEAR(camera->GetPosition().z, pitch * 50, 1e-3f);

    struct Case {
        double aspect;
        float factor;
    };
    // The factor is the aspect divided by 16 / 9 but not less than 0.935. 4 / 3 would give 0.75
    // and a square screen 0.5625; both are raised to 0.935.
    const Case cases[] = {{4.0 / 3.0, 0.935f}, {16.0 / 9.0, 1.0f}, {19.5 / 9.0, 1.21875f}, {1.0, 0.935f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Tower::CameraFactor(c.aspect), c.factor) << c.aspect;
    }
}

// Selecting by tap and centring are separate: a tap changes selectedIndex while the scroll
// position and the shown floor stay where they were. FocusEntry changes all three.
TEST_F(TowerFloorListTest, ATapBesideEveryEntrySelectsNoneAndTheSelectedPositionIsThenTheTop) {
    AddFloors(5);
    StartTower(10005);
    M().SetTowerListScrollRequest(1, 4);
    const NodeRef screen = OpenTower();
    Tower* list = TowerList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->selectedIndex, 4);
    const float entryY = Centre(list->GetRow(4)).second;
    const Game::UIRect bottom = list->GetRow(4)->GetScreenRect();
    // A tap on entry 3 selects it without scrolling or moving the tower screen; below the bottom entry,
    // still inside the list: none.
    const Game::UIRect view = screen->FindNode("tower_list", true)->GetScreenRect();
    const float tapX = view.x + view.width * 0.75f;
    // The rectangle's y is its top edge, so taking off the height gives the lower edge of the
    // bottom entry, and another 0.3 puts the tap in the empty space under it.
    const float besideY = bottom.y - bottom.height - 0.3f;
    // Both conditions guard the setup: a point outside the list, or one on entry 3, would make the
    // later tap test something else.
    ASSERT_TRUE(view.IsIntersect(tapX, besideY));
    ASSERT_FALSE(list->GetRow(3)->GetScreenRect().IsIntersect(tapX, besideY));
    Tap(*list, tapX, Centre(list->GetRow(3)).second);
    EXPECT_EQ(list->selectedIndex, 3);
    // Still floor 1, the floor of the centred entry 4. Entry 3 is floor 2, so a tap that moved the
    // tower would show 2 here.
    EXPECT_EQ(M().GetTowerFloorNumber(), 1);
    Tap(*list, tapX, besideY);
    EXPECT_EQ(list->selectedIndex, -1);
    EXPECT_EQ(list->GetSelectedFloor(), 0);
    // The two getters treat a missing selection differently: GetSelectedFloor turns -1 into 0, a
    // number no entry has, while GetSelectedIndex falls back to 0, which is the top entry.
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_NEAR(CentreOf(*list, 4), 0.0f, 1e-4f);
    EXPECT_NEAR(Centre(list->GetRow(4)).second, entryY, 1e-4f);
    // What the selection button does: the selected position, the top one without a selection.
    list->FocusEntry(list->GetSelectedIndex());
    EXPECT_EQ(list->selectedIndex, 0);
    EXPECT_NEAR(CentreOf(*list, 0), 0.0f, 1e-4f);
    EXPECT_EQ(M().GetTowerFloorNumber(), 5);
    // A refill keeps the selected position and centres it again.
    list->FocusEntry(3);
    // Rebuilds the entries, so both the selection and the scroll position have to be restored from
    // the position held before.
    list->UpdateContent();
    EXPECT_EQ(list->GetRowCount(), 5);
    EXPECT_EQ(list->selectedIndex, 3);
    EXPECT_NEAR(CentreOf(*list, 3), 0.0f, 1e-4f);
}

TEST_F(TowerFloorListTest, EntriesShowLockedCurrentAndClearedFloors) {
    // Carries ruby and gold at once, so the icon check further down also shows that ruby wins over
    // gold.
    AddFloor({.stage = 10001, .ruby = 10, .gold = 500});
    AddFloor({.stage = 10002, .gold = 500});
    AddFloor({.stage = 10003, .fame = 3});
    StartTower(10003);
    struct Case {
        // The last cleared stage. The floor after it is the current one and those above that are
        // locked: with 10001, floor 1 is cleared, floor 2 current and floor 3 locked.
        uint32_t record;
        std::vector<std::string> labels; // top floor first; "" = label hidden
        std::vector<bool> locked;        // floor_not_clear and img_tower_lock shown
        std::vector<bool> highlighted;   // floor_select shown
        std::vector<bool> effect;        // imposible_eff shown
    };
    const Case cases[] = {
        // Floor 2 current; the top floor also highlighted: the load's selection moved it from floor 1.
        {10001, {"", "2F", "1F"}, {true, false, false}, {true, true, false}, {false, true, false}},
        // Floor 1 current: the load's selection moves the highlight off it to the top floor.
        {10000, {"", "", "1F"}, {true, true, false}, {true, false, false}, {false, false, true}},
        // Every floor cleared: no current floor, no effect.
        {10003, {"3F", "2F", "1F"}, {false, false, false}, {true, false, false}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        User().SetTowerRecordStage(c.record);
        const NodeRef screen = OpenTower();
        Tower* list = TowerList(screen);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 3);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const bool labelled = !c.labels[k].empty();
            EXPECT_EQ(EntryHidden(*list, k, "limit_tower_level"), !labelled);
            if (labelled) {
                EXPECT_EQ(TextOf(list->GetRow(k)->FindNode("limit_tower_level", true)), c.labels[k]);
            }
            // Two pairs of nodes swap places: an open floor shows floor_defult and
            // img_tower_clear, a locked one floor_not_clear and img_tower_lock. Checking all four
            // catches an entry that shows both states or neither.
            EXPECT_EQ(EntryHidden(*list, k, "floor_defult"), c.locked[k]);
            EXPECT_EQ(EntryHidden(*list, k, "img_tower_clear"), c.locked[k]);
            EXPECT_EQ(EntryHidden(*list, k, "floor_not_clear"), !c.locked[k]);
            EXPECT_EQ(EntryHidden(*list, k, "img_tower_lock"), !c.locked[k]);
            EXPECT_EQ(EntryHidden(*list, k, "floor_select"), !c.highlighted[k]);
            EXPECT_EQ(EntryHidden(*list, k, "imposible_eff"), !c.effect[k]);
        }
        // The cleared or current floors carry their reward kind.
        if (!c.locked[2]) {
            EXPECT_EQ(list->GetRow(2)->FindNode("img_tower_clear", true)->GetView()->GetCutName(),
                      "icon_ruby");
        }
        // Skipped for the record 10000, where floor 2 is locked and its clear icon is hidden.
        if (!c.locked[1]) {
            EXPECT_EQ(list->GetRow(1)->FindNode("img_tower_clear", true)->GetView()->GetCutName(),
                      "icon_gold");
        }
        Game::Action::CloseUIFile(screen);
    }
}

// An empty tower must also withstand the calls that normally move it: neither focusing entry 0 nor
// a frame may select anything or reach for a row that doesn't exist.
TEST_F(TowerFloorListTest, ATowerWithoutFloorsStaysEmpty) {
    StartTower(10000);
    const NodeRef screen = OpenTower();
    Tower* list = TowerList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(list->selectedIndex, -1);
    EXPECT_EQ(list->GetSelectedFloor(), 0);
    list->FocusEntry(0);
    list->Update(0.1, 1.0);
    EXPECT_EQ(list->GetSelectedFloor(), 0);
}

TEST_F(TowerFloorListTest, FriendsOnAFloorFillAtMostFiveBadges) {
    AddFloors(8);
    // The hero that the friends refer to by id 501; written before the start, like the floors.
    m_master.Add(5).U32(0, 501).I16(283, 12);
    StartTower(10008);
    // Six friends on floor 7, one of them of a kind that is never listed, one on another floor.
    for (const char* key : {"a", "b", "c", "d", "e", "f"}) {
        // Six friends compete for five badges, so one is dropped. They share hero and points,
        // which keeps the checks independent of who is left out or in which order they appear.
        AddFriend({.key = key, .type = 1, .stage = 10007, .hero = 501, .points = 650});
    }
    // The only friend on floor 6, and of type 3. Entry 2 showing neither badges nor arrow
    // therefore means that this type is not listed.
    AddFriend({.key = "g", .type = 3, .stage = 10006, .hero = 501});
    const NodeRef screen = OpenTower();
    Tower* list = TowerList(screen);
    ASSERT_NE(list, nullptr);
    // Entry 1 is floor 7, entry 2 floor 6.
    EXPECT_FALSE(EntryHidden(*list, 1, "show_rank_arrow"));
    for (int b = 0; b < 5; ++b) {
        const std::string n = std::to_string(b);
        EXPECT_FALSE(EntryHidden(*list, 1, "show_rank_" + n)) << b;
        // A friend of kind 1 has no messenger picture: the hero icon shows.
        EXPECT_FALSE(EntryHidden(*list, 1, "game_show_rank_" + n)) << b;
        EXPECT_TRUE(EntryHidden(*list, 1, "rank_friend_img_" + n)) << b;
        EXPECT_TRUE(EntryHidden(*list, 2, "show_rank_" + n)) << b;
        const NodeRef badge = list->GetRow(1)->FindNode("game_show_rank_" + n, true);
        auto* hero = badge ? dynamic_cast<Game::UIHeroIcon*>(badge->GetView().Get()) : nullptr;
        // Fatal on purpose, since the next line reads through the pointer. It is null when the
        // badge is missing or its view is not a hero icon.
        ASSERT_NE(hero, nullptr) << b;
        // 650 is the friend's points. The grade of 2 written beside them in the packet must not
        // end up here.
        EXPECT_EQ(hero->GetRankingEdge(), 650) << b;
    }
    EXPECT_TRUE(EntryHidden(*list, 2, "show_rank_arrow"));
}

// The order is ruby, gold, fame, random box, selection box, and the first one present decides. The
// function is static and works on plain numbers, so no game has to be started.
TEST_F(TowerFloorListTest, TheRewardIconFollowsTheFirstRuleThatApplies) {
    struct Case {
        int ruby, gold, fame, box, boxKind, boxGrade;
        bool boxFound;
        // A selection box is read by its type alone: 1 and 2 give the hero icons, 3 and 4 the
        // chests, and 5 gives none. A random box needs kind and grade: as a hero box it gives
        // icon_hero_02 at grade 3 and icon_hero_01 at grade 4.
        int select, selectType;
        bool selectFound;
        const char* cut;
    };
    const Case cases[] = {
        {10, 500, 0, 0, 0, 0, false, 0, 0, false, "icon_ruby"},
        {0, 500, 0, 0, 0, 0, false, 0, 0, false, "icon_gold"},
        {0, 0, 2, 0, 0, 0, false, 0, 0, false, "icon_fame"},
        {0, 0, 0, 70, 1, 3, true, 0, 0, false, "icon_hero_02"},
        {0, 0, 0, 70, 1, 4, true, 0, 0, false, "icon_hero_01"},
        {0, 0, 0, 70, 2, 3, true, 0, 0, false, "icon_chest_02"},
        {0, 0, 0, 70, 2, 5, true, 0, 0, false, "icon_chest_01"},
        // A random box decides alone, even when it names no record.
        {0, 0, 0, 70, 0, 0, false, 80, 1, true, nullptr},
        {0, 0, 0, 0, 0, 0, false, 80, 1, true, "icon_hero_02"},
        {0, 0, 0, 0, 0, 0, false, 80, 2, true, "icon_hero_01"},
        {0, 0, 0, 0, 0, 0, false, 80, 3, true, "icon_chest_02"},
        {0, 0, 0, 0, 0, 0, false, 80, 4, true, "icon_chest_01"},
        {0, 0, 0, 0, 0, 0, false, 80, 5, true, nullptr},
        {0, 0, 0, 0, 0, 0, false, 80, 1, false, nullptr},
        {0, 0, 0, 0, 0, 0, false, 0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        const char* cut = Tower::RewardCutName(c.ruby, c.gold, c.fame, c.box, c.boxKind, c.boxGrade,
                                               c.boxFound, c.select, c.selectType, c.selectFound);
        // The string comparison accepts null on either side: two nulls are equal, and null against
        // a name fails, so "no icon" can stand in the table like any other result.
        EXPECT_STREQ(cut, c.cut) << c.ruby << " " << c.gold << " " << c.box << " " << c.select << " "
                                 << c.selectType;
    }
}

TEST_F(TowerFloorListTest, BoxRecordsFromTheMasterDataNameTheRewardIcon) {
    // Kind 1 at offset 8 and grade 4 at offset 10 make this a hero box that leads to icon_hero_01.
    // The selection box below has type 3 and leads to icon_chest_02.
    m_master.Add(17).U32(4, 71).I16(8, 1).I16(10, 4).Text(12, "Hero box");
    m_master.Add(23).U32(0, 80).U8(4, 3).Text(5, "Pick");
    AddFloor({.stage = 10001, .randomBox = 71});
    AddFloor({.stage = 10002, .selectBox = 80});
    StartTower(10002);
    // Counts both floors as cleared, so neither entry is locked and both carry their reward icon.
    User().SetTowerRecordStage(10002);
    const NodeRef screen = OpenTower();
    Tower* list = TowerList(screen);
    ASSERT_NE(list, nullptr);
    // Row 1 is floor 1 with the random box, row 0 is floor 2 with the selection box, since the top
    // floor comes first.
    EXPECT_EQ(list->GetRow(1)->FindNode("img_tower_clear", true)->GetView()->GetCutName(), "icon_hero_01");
    EXPECT_EQ(list->GetRow(0)->FindNode("img_tower_clear", true)->GetView()->GetCutName(), "icon_chest_02");
}

} // namespace
} // namespace TowerFloorListTests
