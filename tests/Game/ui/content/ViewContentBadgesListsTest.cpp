// Fills of the names beginning with p, q and r: player-skill slots, prologue buttons and the present
// friend list; the quest new badges; result previews, raid village buttons and inventory tabs.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIRadioButton.h"
#include "engine/ui/UIScrollView.h"
#include "tests/Game/ui/content/ContentFixture.h"

#include <cstring>

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// Each hero and quest below takes its meaning from the rows SetUp writes. This one is grade 3 with
// icon 51 and has a linked result hero, so a preview can show both sides of an upgrade.
constexpr uint32_t kBadgeHero = 5001;
constexpr uint32_t kBadgeResult = 5002;
// The quest type of the attendance rows. The attendance test also writes it as the text "40" into
// its type lists, so changing it here means changing those strings too.
constexpr int16_t kBadgeAttendance = 40;

// Holds the master data that every test here shares. A test opens a small layout whose node names
// select the content to fill, puts the player or manager into some state, calls Fill for a name
// and then reads the view back. Fill has to be called again after each change of state, since the
// checks look at what the last fill left behind.
class BadgesListsTest : public ContentTests::ContentGame {
protected:
    void SetUp() override {
        ContentGame::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // rows below would be added to a game that was not set up.
        if (HasFatalFailure()) {
            return;
        }
        AddHero({.id = kBadgeHero, .grade = 3, .icon = 51});
        AddHero({.id = kBadgeResult, .grade = 4, .icon = 52});
        // Makes heroes 5050 and 5060, of grades 5 and 6. Neither gets an upgrade row like the one
        // below, which gives the preview test heroes without a result.
        for (uint8_t grade = 5; grade <= 6; ++grade) {
            AddHero({.id = 5000u + grade * 10u, .grade = grade, .icon = 53});
        }
        // Links kBadgeHero to kBadgeResult. The upgrade preview finds icon 52 and grade 4 through
        // this row.
        m_master.Add(4).U32(4, kBadgeHero).U32(8, 0).U32(12, kBadgeResult);
        // Attendance: ids 1..29 and 999, goal 1 each.
        for (int id = 1; id <= 30; ++id) {
            AddQuest(kBadgeAttendance, static_cast<int16_t>(id == 30 ? 999 : id), 0, 0, 1);
        }
        // Three quests of type 1, each with goal 10. Id 1 has category 3, id 2 has category 1 and
        // group 7, and id 3 has category 1 and no group. QuestBadges relies on these differences
        // to light one badge without the other.
        AddQuest(1, 1, 3, 0, 10);
        AddQuest(1, 2, 1, 7, 10);
        AddQuest(1, 3, 1, 0, 10);
        StartWithData();
    }
    // Writes a quest's template row, not a quest the player holds; those come from
    // GPQuestList::AddQuest inside the tests. SetUp adds the rows before StartWithData.
    void AddQuest(int16_t type, int16_t id, int16_t category, uint32_t group, uint32_t goal) {
        m_master.Add(16).I16(4, category).U32(86, group).I16(90, type).I16(92, id).U32(100, goal);
    }
    // A friend record under a key of the test's choosing, so that the store's order is the test's.
    void AddFriend(const std::string& key, const std::string& nickname, const std::string& id,
                   int32_t relation) {
        GPPacketDataFriend entry;
        // The record is filled as raw bytes, so it is zeroed first. The id is copied without a
        // terminator and relies on these zeros to end it. It starts at byte 36 and the relation at
        // byte 101, so an id has to stay below 65 bytes.
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        const GPUserName name(nickname.c_str(), 0);
        std::memcpy(entry.GetBytes(), name.GetBytes(), GPUserName::kSize);
        std::memcpy(entry.GetBytes() + 36, id.data(), id.size());
        // Offset 101 is not a multiple of four, so the value is copied bytewise instead of being
        // written through an int32_t pointer.
        std::memcpy(entry.GetBytes() + 101, &relation, 4);
        GCPacketDataFriend record;
        record.SetData(&entry);
        // Assigning by key means a second friend under the same key would replace the first, so
        // callers need a distinct key for each friend.
        FriendRecordStore::GetInstance().GetMap()[key] = record;
    }
    // One messenger entry arrives as three messages, and the order matters: ItemBegin comes first,
    // and the user id and nickname that follow belong to it. The test sends "Begin" once before
    // the first entry.
    void AddMessengerFriend(const std::string& id, const std::string& nickname) {
        Send("QuenmarFriendList", "ItemBegin", "");
        Send("QuenmarFriendList", "UserID", id.c_str());
        Send("QuenmarFriendList", "Nickname", nickname.c_str());
    }
    // Keeps only the low byte of each code point, so U+4E61 becomes 'a' and U+AC00 becomes a zero
    // byte inside the string. The result is good for comparing with text narrowed in the same way,
    // not for reading.
    static std::string Narrow(const Game::ViewContent::Text& text) {
        std::string out;
        for (unsigned int c : text) {
            out += static_cast<char>(c);
        }
        return out;
    }
};

TEST_F(BadgesListsTest, PlayerSkillSlotsFollowTheDeck) {
    ViewNode tree{.name = "hud"};
    for (int i = 1; i <= 5; ++i) {
        tree.children.push_back({.name = "player_skill0" + std::to_string(i)});
    }
    for (ViewNode& child : tree.children) {
        child.type = "ImageView";
    }
    NodeRef root = Open(tree);
    // The occupied deck slots have gaps on purpose. Three heroes in slots 1, 3 and 5 light widgets
    // 01, 02 and 03, which shows that the widgets follow the number of heroes and not their slot
    // numbers.
    for (int slot : {1, 3, 5}) {
        User().GetCurrentDeck()->SetHero(slot, MakeHero(20 + static_cast<uint64_t>(slot), kBadgeHero));
    }
    auto fillAll = [&] {
        for (int i = 1; i <= 5; ++i) {
            Fill(root, "player_skill0" + std::to_string(i));
        }
    };
    fillAll();
    EXPECT_EQ(ShownChildren(NodeOf(root, "hud")),
              (std::vector<std::string>{"player_skill01", "player_skill02", "player_skill03"}));
    GCHero* preview = MakeHero(30, kBadgeHero);
    // The deck still holds its three heroes here, yet only the first widget stays visible: a guest
    // hero takes precedence over the deck.
    User().SetGuestHero(preview);
    fillAll();
    EXPECT_EQ(ShownChildren(NodeOf(root, "hud")), (std::vector<std::string>{"player_skill01"}));
    // Takes the guest off the user again, so that the pointer does not outlast the test's use of
    // it.
    User().SetGuestHero(nullptr);
}

TEST_F(BadgesListsTest, PrologueLiveOnlyInTheVillage) {
    NodeRef root = Open(
        {.name = "menu",
         .children = {{.name = "prologue", .type = "Button"}, {.name = "prologue2", .type = "ImageView"}}});
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    // Any play type other than the village would do for the dimmed state. The button then loses
    // its press effect and its colour drops to 0.3.
    plays.SetCurrentPlayType(3);
    Fill(root, "prologue");
    Fill(root, "prologue2");
    EXPECT_FALSE(ViewAt<Game::UIButton>(root, "prologue")->GetPressEffect());
    EXPECT_FLOAT_EQ(NodeOf(root, "prologue")->GetView()->GetColor()[0], 0.3f);
    EXPECT_FLOAT_EQ(NodeOf(root, "prologue2")->GetView()->GetColor()[0], 1.0f) << "not a button";
    // The same button is filled a second time to show that the fill also undoes the dimming, and
    // does not merely leave a fresh button alone.
    plays.SetCurrentPlayType(Game::PlayModuleManager::kPlayVillage);
    Fill(root, "prologue");
    EXPECT_TRUE(ViewAt<Game::UIButton>(root, "prologue")->GetPressEffect());
    EXPECT_FLOAT_EQ(NodeOf(root, "prologue")->GetView()->GetColor()[0], 1.0f);
}

TEST_F(BadgesListsTest, PresentFriendListSortedByGroup) {
    Send("QuenmarFriendList", "Begin", "");
    // Store order is by key; the list is by group and nickname.
    const struct {
        const char* nickname;
        const char* id;
        int32_t relation;
        bool messenger;
    } friends[] = {
        {"zed", "m_zed", 0, true},
        {"Anna", "m_anna", 2, true},
        {"7even", "m_7even", 0, true},
        {"\xE4\xB9\xA1x", "m_cjk", 0, true},    // U+4E61: low byte 'a'
        {"\xEA\xB0\x80y", "m_hangul", 0, true}, // U+AC00: low byte 0
        {"zed", "m_zed2", 0, true},             // the same nickname again
        {"bob", "m_bob", 1, true},              // relation 1: left out
        {"carl", "m_carl", 0, false},           // no messenger entry
        {"amp", "m_a&Quit\r\nx", 0, true},
    };
    // Starting at 10 gives the nine friends the keys k10 to k18. With two digits throughout, the
    // order of the strings is the order of the table; starting at 1 would put a k10 before k2.
    int order = 10;
    for (const auto& f : friends) {
        AddFriend("k" + std::to_string(order++), f.nickname, f.id, f.relation);
        if (f.messenger) {
            AddMessengerFriend(f.id, std::string("M-") + f.nickname);
        }
    }
    // The list's item template is the layout it includes.
    WriteViewTree("ui/present_row.vyu", {.name = "row",
                                         .children = {{.name = "ondri_nickname", .type = "Textbox"},
                                                      {.name = "game_nickname", .type = "Textbox"},
                                                      {.name = "btn_ondri_gift", .type = "Button"}}});
    // The screen's list includes it, so the list's load takes it.
    NodeRef screen;
    // The screen is built from nodes by hand because the list needs a file reference to its row
    // layout. It is saved under res/ and then opened by its path without that prefix, so the load
    // goes through the real file.
    screen.Create()->SetName("present");
    screen->SetRect(Game::UIRect(-1, 1, 2, 2));
    NodeRef listNode;
    listNode.Create()->SetName("present_ondri_friend_list");
    listNode->SetRect(Game::UIRect(-1, 1, 2, 2));
    listNode->AttachView(Game::ViewFactory::GetInstance().CreateView("ScrollView"), "ScrollView");
    Engine::PointerTo<Game::UIFileReference> rows;
    rows.Create()->SetFileName("ui/present_row.vyu");
    listNode->SetFileReference(rows);
    screen->AddChild(listNode, true);
    ASSERT_TRUE(Engine::SaveChunkedFile(m_dir.File("res/ui/present.vyu").c_str(),
                                        Game::UINode::kTagLayoutRoot, screen));
    NodeRef root = Game::Action::OpenUIFile("ui/present.vyu", false);
    // Passing true asks for the full fill, which builds the rows. The refresh at the end of the
    // test passes false.
    Fill(root, "present_ondri_friend_list", true);
    auto* list = ViewAt<Game::UIScrollView>(root, "present_ondri_friend_list");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> games;
    std::vector<std::string> gifts;
    for (const NodeRef& row : NodeOf(root, "present_ondri_friend_list")->GetChildren()) {
        games.push_back(TextOf(row, "game_nickname"));
        gifts.push_back(Engine::WStringToString(NodeOf(row, "btn_ondri_gift")->GetActionText()));
    }
    const std::string cjk = Narrow(Engine::UTF8ToU32String("(\xE4\xB9\xA1x)"));
    const std::string hangul = Narrow(Engine::UTF8ToU32String("(\xEA\xB0\x80y)"));
    // Six of nine friends remain: bob and carl drop out, and the two zeds give one row. Anna leads
    // through relation 2, ahead of every relation 0 friend. The others go by the first character
    // of the nickname: Hangul, Latin letters, other scripts, then digits. Within the Latin group
    // amp comes before zed, although zed was stored first.
    EXPECT_EQ(games, (std::vector<std::string>{"(Anna)", hangul, "(amp)", "(zed)", cjk, "(7even)"}));
    // The id reaches the action text escaped, and reads back whole.
    ASSERT_EQ(gifts.size(), 6u);
    EXPECT_EQ(gifts[0], "m_anna");
    // Row 2 is amp, whose id holds '&' and a line break. Action texts are split at line breaks, so
    // the raw id would not survive as a single name.
    EXPECT_EQ(gifts[2].find_first_of("&\r\n"), std::string::npos);
    EXPECT_EQ(
        Engine::WStringToString(Game::TriggerText::UnescapeActionName(Game::ViewContent::Bytes(gifts[2]))),
        "m_a&Quit\r\nx");
    // The gift button's text names its friend: the gift trigger finds them and closes the list for its
    // confirmation.
    NodeRef firstGift;
    for (const NodeRef& row : NodeOf(root, "present_ondri_friend_list")->GetChildren()) {
        firstGift = NodeOf(row, "btn_ondri_gift");
        break;
    }
    ASSERT_TRUE(firstGift);
    ASSERT_FALSE(OpenLayouts().empty());
    // Read before the trigger runs. The confirmation may open a layout of its own, so the check
    // afterwards searches all open layouts for this name instead of comparing their number.
    const std::string listFile = OpenLayouts().back();
    Game::GameManager::GetInstance().GetUIHandler()->OnTriggerActionByNodeName(
        Engine::WeakPointerTo<Game::UINode>(firstGift), "", firstGift->GetActionText());
    const std::vector<std::string> open = OpenLayouts();
    EXPECT_EQ(std::count(open.begin(), open.end(), listFile), 0);
    // The gift trigger closed the list, so the refresh check needs a newly opened and fully filled
    // one.
    root = Game::Action::OpenUIFile("ui/present.vyu", false);
    Fill(root, "present_ondri_friend_list", true);

    // A refresh leaves the list as it is.
    FriendRecordStore::GetInstance().GetMap().clear();
    Fill(root, "present_ondri_friend_list", false);
    EXPECT_EQ(NodeOf(root, "present_ondri_friend_list")->GetChildren().count, 6u);
}

TEST_F(BadgesListsTest, QuestBadges) {
    NodeRef root = Open({.name = "village",
                         .children = {{.name = "quest_btn_new", .type = "ImageView"},
                                      {.name = "quest_event_btn_new", .type = "ImageView"},
                                      {.name = "quest_ruby_consume_event_btn_new", .type = "ImageView"}}});
    GPQuestList& quests = *User().GetQuests();
    // The third argument is the state and the fifth the progress. Quest 2 therefore starts with
    // its goal of 10 reached but in state 0, which is not enough for either badge.
    quests.AddQuest(1, 2, 0, 0, 10, 0);
    Fill(root, "quest_btn_new");
    Fill(root, "quest_event_btn_new");
    EXPECT_TRUE(IsHidden(root, "quest_btn_new"));
    EXPECT_TRUE(IsHidden(root, "quest_event_btn_new")) << "state 0";
    // GetQuest takes the position in the held list, not the quest id: position 0 is id 2 and
    // position 1, added next, is id 1. State 1 lights the event badge only, because id 2 belongs
    // to group 7 and does not count for the plain badge.
    quests.GetQuest(0)->SetState(1);
    quests.AddQuest(1, 1, 0, 0, 9, 0);
    Fill(root, "quest_btn_new");
    Fill(root, "quest_event_btn_new");
    EXPECT_TRUE(IsHidden(root, "quest_btn_new")) << "progress 9 of 10";
    EXPECT_FALSE(IsHidden(root, "quest_event_btn_new"));
    // Ids 1 and 3 now both stand at 10 of 10 and neither has a group, so the plain badge is due.
    quests.GetQuest(1)->SetProgress(10);
    quests.AddQuest(1, 3, 1, 0, 10, 0);
    Fill(root, "quest_btn_new");
    EXPECT_FALSE(IsHidden(root, "quest_btn_new"));

    M().SetRubyConsumedAmount(300);
    M().SetRubyConsumeRewardFlag(1, 0);
    Fill(root, "quest_ruby_consume_event_btn_new");
    EXPECT_TRUE(IsHidden(root, "quest_ruby_consume_event_btn_new"));
    // The consumed amount stays at 300 over both fills. Only the reward flag changes, from 1 to 0,
    // and that alone brings the badge out.
    M().SetRubyConsumeRewardFlag(0, 0);
    Fill(root, "quest_ruby_consume_event_btn_new");
    EXPECT_FALSE(IsHidden(root, "quest_ruby_consume_event_btn_new"));
}

TEST_F(BadgesListsTest, AttendanceBadgeByCurrentBlock) {
    NodeRef root = Open(
        {.name = "village",
         .children = {
             {.name = "one", .children = {{.name = "quest_btn_attandance_new", .type = "ImageView"}}},
             {.name = "all", .children = {{.name = "quest_btn_attandance_new_all", .type = "ImageView"}}}}});
    // The type is set on the parent node, since the badge reads it from there and not from its own
    // action text.
    NodeOf(root, "one")->SetActionText(Game::ViewContent::Bytes(std::to_string(kBadgeAttendance)));
    GPQuestList& quests = *User().GetQuests();
    struct Case {
        std::vector<std::pair<int16_t, uint32_t>> held; // id, progress
        bool shown;
    };
    // The goal is 1, so progress 1 means done. In the first case the last quest held is 17, which
    // picks days 16 to 30; day 16 is done there, so the badge shows. In the second the last is 5,
    // which picks days 1 to 15; the finished day 16 lies outside and day 5 is open, so it stays
    // hidden.
    const Case cases[] = {
        // The last held quest of the type picks the block of 15 days that is looked at.
        {{{16, 1}, {17, 0}}, true},
        {{{16, 1}, {5, 0}}, false},
        {{{16, 0}, {15, 1}}, true},
        {{{15, 1}, {17, 0}}, false},
        // 999 stands for day 30, the last day of block 2.
        {{{999, 1}}, true},
        {{{29, 0}, {999, 1}}, true},
        {{{16, 0}, {29, 0}}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        quests.Reset();
        for (const auto& [id, progress] : c.held) {
            // The state is 0 throughout. For attendance the progress decides alone, unlike the
            // event badge in QuestBadges.
            quests.AddQuest(kBadgeAttendance, id, 0, 0, progress, 0);
        }
        Fill(root, "quest_btn_attandance_new");
        EXPECT_EQ(!IsHidden(root, "quest_btn_attandance_new"), c.shown)
            << c.held.size() << " " << (c.held.empty() ? 0 : c.held[0].first);
    }
    // The whole list: the count line, then the types; a missing type line counts as type 0.
    quests.Reset();
    quests.AddQuest(kBadgeAttendance, 3, 0, 0, 1, 0);
    struct AllCase {
        const char* text;
        bool shown;
    };
    // Day 3 of type 40 is done, so a text shows the badge when type 40 is among the lines it
    // counts. "0\r\n40" reads no type line at all and stays hidden, "3\r\n40" still finds 40
    // although two lines are missing, and "&40" does not read as 40.
    for (const AllCase& c :
         {AllCase{"2\r\n5\r\n40", true}, AllCase{"2\r\n5\r\n7", false}, AllCase{"0\r\n40", false},
          AllCase{"3\r\n40", true}, AllCase{"1\r\n&40", false}}) {
        NodeOf(root, "all")->SetActionText(Game::ViewContent::Bytes(c.text));
        Fill(root, "quest_btn_attandance_new_all");
        EXPECT_EQ(!IsHidden(root, "quest_btn_attandance_new_all"), c.shown) << c.text;
    }
    // Taken out of its tree, the one-type badge has no type to read and keeps what it showed.
    const NodeRef badge = NodeOf(root, "quest_btn_attandance_new");
    NodeOf(root, "one")->RemoveAllChildren();
    badge->SetParent(Engine::WeakPointerTo<Game::UINode>());
    // Both starting states are tried, because a fill that simply hid or showed the badge would
    // pass with one of them.
    for (const bool shown : {true, false}) {
        badge->SetFlag(Game::UINode::kFlagHidden, !shown);
        // Calls the handler directly, as Fill looks its node up by name under a root and this one
        // has none.
        Handler().OnUIViewContentUpdateNeeded(badge->GetView()->GetWeakPointer(), false);
        EXPECT_EQ(!badge->HasFlag(Game::UINode::kFlagHidden), shown);
    }
}

TEST_F(BadgesListsTest, ResultPreviewsAndStars) {
    ViewNode stars = DetailTests::Stars("result_grade", 6);
    stars.type = "ImageView";
    NodeRef root = Open({.name = "upgrade",
                         .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                                      {.name = "result_deck_03", .type = "Hero Icon"},
                                      {.name = "result_deck", .type = "Hero Icon"},
                                      {.name = "result_deck_02", .type = "Hero Icon"},
                                      stars}});
    auto* heroes = ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes");
    // The icons and stars do not follow the selection by themselves, so each new selected hero
    // needs this whole round again.
    auto fill = [&] {
        for (const char* row : {"result_deck_03", "result_deck", "result_deck_02", "result_grade"}) {
            Fill(root, row);
        }
    };
    // The previews take their hero from the card list's selection. This one has level 25 and
    // enchant level 2, so the "after" icon is expected at 3 with the same icon 51, while the
    // upgrade icon switches to the linked hero.
    heroes->SetSelectedHero(MakeHero(11, kBadgeHero, 25, 2), 0);
    fill();
    auto* before = ViewAt<Game::UIHeroIcon>(root, "result_deck_03");
    auto* after = ViewAt<Game::UIHeroIcon>(root, "result_deck");
    auto* upgraded = ViewAt<Game::UIHeroIcon>(root, "result_deck_02");
    EXPECT_EQ(before->GetEnchantLevel(), 2);
    EXPECT_EQ(before->GetLevel(), 25);
    EXPECT_EQ(after->GetEnchantLevel(), 3);
    EXPECT_EQ(after->GetIcon(), 51);
    EXPECT_EQ(upgraded->GetIcon(), 52);
    EXPECT_EQ(upgraded->GetGrade(), 4);
    EXPECT_EQ(ShownChildren(NodeOf(root, "result_grade")), (std::vector<std::string>{"img_grade_star_04"}));
    // Enchant level 5 leaves the "after" icon empty, and hero 5050 has no upgrade row, so that
    // icon is empty as well. The star is still 06: it comes from the selected hero's own grade
    // plus one, 5 + 1, and not from the upgrade preview.
    heroes->SetSelectedHero(MakeHero(12, 5050, 25, 5), 0);
    fill();
    EXPECT_EQ(after->GetIcon(), 0);
    EXPECT_EQ(after->GetEnchantLevel(), 0);
    EXPECT_EQ(before->GetEnchantLevel(), 5);
    EXPECT_EQ(upgraded->GetGrade(), 0);
    EXPECT_EQ(ShownChildren(NodeOf(root, "result_grade")), (std::vector<std::string>{"img_grade_star_06"}));
    // Grade 6 plus one would be 7, which has no star image, so no star is shown.
    heroes->SetSelectedHero(MakeHero(13, 5060, 25, 0), 0);
    fill();
    EXPECT_TRUE(ShownChildren(NodeOf(root, "result_grade")).empty());
}

TEST_F(BadgesListsTest, RaidButtonsAndInventoryTabs) {
    NodeRef root = Open({.name = "village",
                         .children = {{.name = "raid_btn_vil_go_to", .type = "Button"},
                                      {.name = "raid_rare_btn_vil_go_to", .type = "Button"},
                                      {.name = "tabs",
                                       .children = {{.name = "rbtn_item_tab", .type = "RadioButton"},
                                                    {.name = "rbtn_jewel_tab", .type = "RadioButton"}}},
                                      {.name = "img_align_btn_back", .type = "ImageView"}}});
    // The two raids differ only in their first and seventh arguments. Each case passes a count
    // with the array, so a count of 1 offers the first raid alone and 2 offers both.
    std::vector<GPPacketDataRaidClient> raids(2);
    raids[0].Set(1, 0, "Me", 9001, 0, 0, 1, 100, 0, 0);
    raids[1].Set(2, 0, "Me", 9001, 0, 0, 2, 100, 0, 0);
    struct Case {
        int count;
        int16_t level;
        int option;
        bool normal;
        bool rare;
    };
    // Each condition is tested by changing one value: level 11 shows a button where 10 does not,
    // and the hide option removes it even at 11. With both raids present the rare button replaces
    // the normal one, so the two never show together in these cases.
    for (const Case& c :
         {Case{0, 11, 0, false, false}, Case{1, 11, 0, true, false}, Case{1, 10, 0, false, false},
          Case{2, 11, 0, false, true}, Case{2, 10, 0, false, false}, Case{2, 11, 1, false, false}}) {
        M().GetRaidModel().SetRaids(raids.data(), c.count, true);
        User().SetLevel(c.level);
        M().SetOptionRaidBtnHide(c.option);
        Fill(root, "raid_btn_vil_go_to");
        Fill(root, "raid_rare_btn_vil_go_to");
        EXPECT_EQ(!IsHidden(root, "raid_btn_vil_go_to"), c.normal) << c.count << " " << c.level;
        EXPECT_EQ(!IsHidden(root, "raid_rare_btn_vil_go_to"), c.rare) << c.count << " " << c.level;
    }

    M().SetInventoryTab(1);
    Fill(root, "rbtn_item_tab", true);
    Fill(root, "rbtn_jewel_tab", true);
    EXPECT_FALSE(ViewAt<Game::UIRadioButton>(root, "rbtn_item_tab")->IsChecked());
    EXPECT_TRUE(ViewAt<Game::UIRadioButton>(root, "rbtn_jewel_tab")->IsChecked());
    // This image is never filled by name here; filling the tab buttons is what hides it.
    EXPECT_TRUE(IsHidden(root, "img_align_btn_back"));
    // The stored tab changes to 0, but the fills below are refreshes. The jewel tab stays checked,
    // so a refresh does not pull the player's choice back to the stored tab.
    M().SetInventoryTab(0);
    Fill(root, "rbtn_item_tab", false);
    Fill(root, "rbtn_jewel_tab", false);
    EXPECT_TRUE(ViewAt<Game::UIRadioButton>(root, "rbtn_jewel_tab")->IsChecked());
    EXPECT_TRUE(IsHidden(root, "img_align_btn_back"));
}

} // namespace
