// The invite ladder, the wild-card hero and the skill preview's name bar and button group.
#include "Game/data/records/GCGame.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/ui/content/ContentFixture.h"

#include <cstring>
#include <filesystem>

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// Template ids and skill ids are made up for these tests. The asserts tell heroes and skills apart
// by the grade, icon and name in their rows, so those values must stay distinct.
constexpr uint32_t kPreviewHero = 3101;
constexpr uint32_t kFriendHero = 3102;
constexpr uint32_t kStrike = 411;
constexpr uint32_t kGuard = 412;

// Builds a small world for the panel tests: two hero templates that differ in grade, name and
// icon, two skills with icons 31 and 32, and one text. The tests open a view tree, set state on
// the manager, user or stage, call Fill for one named row, and then read the nodes that row is
// expected to change.
class PanelsContentTest : public ContentTests::ContentGame {
protected:
    void SetUp() override {
        ContentGame::SetUp();
        // A fatal assert in the base SetUp only returns from that function, so this check keeps
        // the rows below from being added to a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        // The name bar test reads this row back as "***Sir Arin": the text of three_grade for
        // grade 3, the title at 88, then the name at 8. The skill at 269 supplies icon 31 for
        // icon_skill01.
        m_master.Add(5)
            .U32(0, kPreviewHero)
            .Text(8, "Arin")
            .Text(88, "Sir")
            .U8(170, 3)
            .U32(269, kStrike)
            .U32(273, kGuard);
        // Grade 4 and icon 6 are what the wild-card test expects as img_grade_star_04 and
        // GetIcon() == 6.
        m_master.Add(5).U32(0, kFriendHero).Text(8, "Bel").U8(170, 4).I16(283, 6);
        AddSkill(kStrike, 31);
        AddSkill(kGuard, 32);
        WriteTexts("ux/ui_text.txt", {{"three_grade", "***"}});
        StartWithData();
    }
    // A friend of the messenger list who also has a game record.
    void AddFriendInGame(const std::string& id) {
        // The caller must have sent "Begin" for the list first; this adds just one item to it.
        Send("QuenmarFriendList", "ItemBegin", "");
        Send("QuenmarFriendList", "UserID", id.c_str());
        GPPacketDataFriend entry;
        // The zero fill supplies the terminator, since the copy below takes only id.size() bytes.
        // The id starts at byte 36 and byte 100 is written afterwards, so an id must stay below 64
        // characters.
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes() + 36, id.data(), id.size());
        entry.GetBytes()[100] = 1;
        const int32_t state = 1;
        // Offset 101 is not aligned for an int32_t, so the value is copied bytewise instead of
        // stored through a cast pointer.
        std::memcpy(entry.GetBytes() + 101, &state, 4);
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }
};

// One fill of invite_reward has to update its sibling nodes for all five steps. With 25 friends,
// steps 10 and 20 are reached and 40, 60 and 80 are not.
TEST_F(PanelsContentTest, InviteLadderBySteps) {
    Send("QuenmarFriendList", "Begin", "");
    for (int i = 0; i < 25; ++i) {
        AddFriendInGame("friend" + std::to_string(i));
    }
    ASSERT_EQ(M().CountPlatformFriendsInGame(), 25);
    // Index 0 belongs to the step of 10 friends, so only that reward counts as taken.
    User().GetInviteRewardFlags()[0] = 1;
    ViewNode ladder{.name = "ladder"};
    for (int step : {10, 20, 40, 60, 80}) {
        ladder.children.push_back({.name = "btn_friend_" + std::to_string(step), .type = "Button"});
        ladder.children.push_back(
            {.name = std::to_string(step) + "_reward_complete", .type = "ImageView", .hidden = true});
    }
    ladder.children.push_back({.name = "invite_reward", .type = "ImageView"});
    NodeRef root = Open(ladder);
    // Disabled beforehand, so the case for btn_friend_20 proves that the fill enables a reached
    // step rather than merely leaving it alone.
    NodeOf(root, "btn_friend_20")->SetFlag(Game::UINode::kFlagDisabled, true);
    Fill(root, "invite_reward");
    struct Case {
        const char* name;
        bool disabled;
        bool hidden;
    };
    // A taken reward shows its complete mark but leaves its button enabled. Step 20 is reached but
    // not taken, so its mark stays hidden.
    const Case cases[] = {
        {"10_reward_complete", false, false}, {"btn_friend_10", false, false},
        {"btn_friend_20", false, false},      {"btn_friend_40", true, false},
        {"btn_friend_60", true, false},       {"btn_friend_80", true, false},
        {"20_reward_complete", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NodeOf(root, c.name)->HasFlag(Game::UINode::kFlagDisabled), c.disabled) << c.name;
        EXPECT_EQ(IsHidden(root, c.name), c.hidden) << c.name;
    }
}

TEST_F(PanelsContentTest, WildCardHero) {
    ViewNode stars{.name = "wildcard_00"};
    for (int i = 1; i <= 6; ++i) {
        stars.children.push_back({.name = "img_grade_star_0" + std::to_string(i)});
    }
    NodeRef root = Open({.name = "battle", .children = {stars, {.name = "icon_wildcard", .type = "Icon"}}});
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    struct Case {
        uint8_t useToday;
        uint8_t options;
        uint32_t friendHero;
        uint8_t called;
        bool shown;
    };
    const Case cases[] = {
        {1, 0x00, kFriendHero, 0, false}, // the daily hero without the option: none
        {0, 0x00, kFriendHero, 0, true},  // the friend's hero
        {0, 0x00, kFriendHero, 1, false}, // already called onto the field
        {0, 0x00, 0, 0, false},           {0, 0x00, 9999, 0, false}, // no template
    };
    for (const Case& c : cases) {
        // Shown again before each fill, so a hidden result comes from that fill and not from the
        // case before.
        NodeOf(root, "wildcard_00")->SetFlag(Game::UINode::kFlagHidden, false);
        game->SetUseTodayHero(c.useToday);
        User().SetOptionFlags(c.options);
        game->SetSelectedWildCard(c.friendHero, 1, 0, "pal", 0);
        game->SetWildCardState(c.called);
        Fill(root, "icon_wildcard");
        EXPECT_EQ(!IsHidden(root, "wildcard_00"), c.shown) << int(c.useToday) << " " << c.friendHero;
    }
    // The last case left hero 9999 selected, which has no template. The star of grade 4 and icon 6
    // therefore come from an earlier fill with kFriendHero: a fill without a hero hides the panel
    // but does not clear its contents.
    game->SetWildCardState(0);
    Fill(root, "icon_wildcard");
    EXPECT_EQ(ShownChildren(NodeOf(root, "wildcard_00")), std::vector<std::string>{"img_grade_star_04"});
    EXPECT_EQ(ViewAt<Game::UIIcon>(root, "icon_wildcard")->GetIcon(), 6);
}

TEST_F(PanelsContentTest, PreviewGroupFollowsTheDemonstration) {
    GCHero* hero = MakeHero(41, kPreviewHero);
    User().SetGuestHero(hero);
    NodeRef root = Open(DetailTests::PreviewScreen());
    struct Case {
        const char* row;
        bool playing;
    };
    // The playing state flips with each case, so every fill has to reverse the group's visibility.
    // The order also lets each of the two rows hide the group once and show it once.
    for (const Case& c : {Case{"icon_skill01", true}, Case{"icon_skill03", false}, Case{"icon_skill03", true},
                          Case{"icon_skill01", false}}) {
        M().SetSkillPreviewPlaying(c.playing);
        Fill(root, c.row);
        for (const char* name : DetailTests::kPreviewGroup) {
            EXPECT_EQ(IsHidden(root, name), c.playing) << c.row << " " << name;
        }
        // Triple 2 is hidden with the group, never shown by it.
        EXPECT_TRUE(IsHidden(root, "btn_skill02")) << c.row;
        EXPECT_TRUE(IsHidden(root, "frame02")) << c.row;
    }
    EXPECT_EQ(ViewAt<Game::UIIcon>(root, "icon_skill01")->GetIcon(), 31);

    // While the tutorial runs the chat button keeps its visibility.
    M().SetSkillPreviewPlaying(true);
    // The group must be hidden by this fill before the tutorial starts; otherwise a chat button
    // that stays hidden could not be told from one that was never touched.
    Fill(root, "icon_skill03");
    M().SetSkillPreviewPlaying(false);
    M().GetTutorial().SetStep(1, 0);
    Fill(root, "icon_skill03");
    EXPECT_TRUE(IsHidden(root, "btn_chatting"));
    EXPECT_FALSE(IsHidden(root, "btn_skill03"));
    // The user must not keep a pointer to this test's hero after the test ends.
    User().SetGuestHero(nullptr);
}

TEST_F(PanelsContentTest, PreviewNameBar) {
    // The text width can only be measured with a real font. The node names it as font/sans.ttf,
    // relative to res, and copy_file throws if the system font is absent.
    std::filesystem::create_directories(m_dir.File("res/font"));
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               m_dir.File("res/font/sans.ttf"),
                               std::filesystem::copy_options::overwrite_existing);
    GCHero* hero = MakeHero(42, kPreviewHero);
    User().SetGuestHero(hero);
    NodeRef root = Open(DetailTests::PreviewScreen());
    NodeRef name = NodeOf(root, "ihero_name_preview");
    name->SetFontName("font/sans.ttf");
    Fill(root, "ihero_name_preview");
    EXPECT_EQ(name->GetText(), Engine::UTF8ToU32String("***Sir Arin"));
    const float width = ViewAt<Game::UITextbox>(root, "ihero_name_preview")->GetTextWidth();
    EXPECT_GT(width, 0.0f);
    const Game::UIRect back = NodeOf(root, "hero_name_back_box")->GetRect();
    // The bar is sized from the measured text. For a name box at x 100 with width 200 and a text
    // width of 50, the bar is 60 wide and starts at 100 + 100 - 5 = 195.
    EXPECT_FLOAT_EQ(back.width, 1.2f * width);
    EXPECT_FLOAT_EQ(back.x, name->GetRect().x + 0.5f * name->GetRect().width - 0.1f * width);
    EXPECT_EQ(ShownChildren(NodeOf(root, "grp_grade")), std::vector<std::string>{"img_grade_star_03"});
    User().SetGuestHero(nullptr);
}

} // namespace
