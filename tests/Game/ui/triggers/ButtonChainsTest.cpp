// The two button chains on a started game: whole-name matching, the requests the buttons send to a kit
// peer on 127.0.0.1, the layouts they open by UI id and the settings they write.
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/core/KeyValueFile.h"
#include "engine/ui/UIButton.h"
#include "engine/core/StringUtil.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

// Most tests follow one pattern: set the game state, press a button by name, then look at the open
// layouts, the requests at the peer and the fields. Looking at the requests also takes them away,
// so each look covers what happened since the last one.
class ButtonChainsTest : public TriggerTests::TriggersGame {
protected:
    // State that the button bodies share from one press to the next, such as the pending quest,
    // the equip kind, the slot mode and the item to upgrade. It lives in the game manager and not
    // in the handler.
    Game::GameManager::ButtonChainFields& Fields() { return M().GetButtonChainFields(); }

    // A quest template of the type and id with its reward kind and value.
    void AddQuest(int16_t type, int16_t id, int16_t rewardKind, uint32_t rewardValue) {
        // The row is written straight into master table 16 by byte offset. The tests add their
        // master rows before they start the game.
        m_master.Add(16).I16(90, type).I16(92, id).I16(104, rewardKind).U32(106, rewardValue);
    }
    // A VIP benefit row with the same value at every grade.
    // A story stage the stage progress tracks at its sequence.
    void AddTrackedStage(uint32_t id, int16_t sequence) {
        // The 1 at offset 118 belongs to what makes the stage a tracked one. Without tracking,
        // setting its stars would have no place to go.
        m_master.Add(14).U32(0, id).I16(88, sequence).I16(118, 1);
    }
    // The ten grades are four-byte values that follow the kind: grade 0 at offset 4, grade 1 at 8,
    // grade 9 at 40.
    void AddVipRow(uint32_t kind, uint32_t value) {
        auto& row = m_master.Add(30).U32(0, kind);
        for (int grade = 0; grade < 10; ++grade) {
            row.U32(4 + 4 * static_cast<size_t>(grade), value);
        }
    }
    // A node of the name with an action text, alone.
    static NodeRef Button(const std::string& name, const std::string& actionText = "") {
        NodeRef node;
        node.Create()->SetName(name);
        node->SetActionText(U32(actionText));
        return node;
    }
    // The result tells whether the name was handled, not whether the body did anything. Refused
    // presses return true as well, so the tests look at layouts and requests to tell them apart.
    bool Press(const std::string& name, const std::string& actionText = "") {
        return Trigger(Button(name, actionText));
    }
    // The growth screen with its target and material lists, a hero chosen in each.
    NodeRef OpenGrowthWithTargetAndMaterial() {
        const NodeRef lists = OpenTree(
            "ui/growth.vyu",
            {.name = "growth",
             .children = {
                 {.name = "target", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName},
                 {.name = "material", .type = Game::UIHeroCardEnchantVerticalScrollView::kLayoutTypeName}}});
        ViewAt<Game::UIHeroCardVerticalScrollView>(lists, "target")
            ->SetSelectedHero(MakeHero(501, 0, 30, 5, 0), 0);
        ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(lists, "material")
            ->SetMaterial(0, MakeHero(502, 0, 30, 5, 0));
        return lists;
    }
    // Layouts by UI id, each an empty tree unless given.
    void NameIds(std::initializer_list<uint32_t> ids) {
        for (const uint32_t id : ids) {
            NameTree(id, {.name = "id" + std::to_string(id)});
        }
    }
    GPInventory& Inventory() { return *User().GetInventory(); }

    // Joins two little-endian bytes. The cast brings negative values back: FF FF is 65535 as an
    // int and -1 as int16_t. The length is not checked, so the caller has to know that the packet
    // is long enough.
    static int16_t I16At(const ShellTests::Bytes& packet, size_t offset) {
        return static_cast<int16_t>(packet[offset] | packet[offset + 1] << 8);
    }
    // Where the value's little-endian bytes begin in the packet; npos when they do not occur.
    static size_t FindLE(const ShellTests::Bytes& packet, uint64_t value, size_t width) {
        for (size_t at = 0; at + width <= packet.size(); ++at) {
            bool same = true;
            for (size_t i = 0; i < width && same; ++i) {
                same = packet[at + i] == static_cast<uint8_t>(value >> (8 * i));
            }
            if (same) {
                return at;
            }
        }
        return std::string::npos;
    }
    // The requests of one id since the last look.
    std::vector<ShellTests::Bytes> Sent(uint16_t id) {
        std::vector<ShellTests::Bytes> found;
        for (const ShellTests::Bytes& packet : TakeRequests()) {
            if (Id(packet) == id) {
                found.push_back(packet);
            }
        }
        return found;
    }
};

// --- The chains ---

TEST_F(ButtonChainsTest, OnlyAWholeListedNameIsHandledAndTheFirstChainThenAsksTheThird) {
    StartConnected();
    // The fields second and third hold what the two chains answer when asked directly, and first
    // what the whole way through Trigger answers. A trailing space, a cut name and "btn_skip_1x"
    // are refused on all three ways, which shows that neither prefixes nor longer names match.
    struct Case {
        const char* name;
        bool second;
        bool third;
        bool first;
    };
    // A capital first letter never reaches the button chains; the first chain answers it alone.
    const Case cases[] = {
        {"btn_equip", true, false, true},       {"btn_equip ", false, false, false},
        {"Btn_equip", false, false, true},      {"btn_equi", false, false, false},
        {"btn_customBG", true, false, true},    {"btn_customBGM", true, false, true},
        {"btn_exceed_brag", false, true, true}, {"battlefield_pause_button_raid", false, true, true},
        {"btn_skip_1x", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeRef node = Button(c.name);
        EXPECT_EQ(Handler().OnTriggerActionByNodeName_b(Engine::WeakPointerTo<Game::UINode>(node)), c.second);
        EXPECT_EQ(Handler().OnTriggerActionByNodeName_b_2(Engine::WeakPointerTo<Game::UINode>(node), "", {}),
                  c.third);
        EXPECT_EQ(Trigger(node), c.first);
    }
    // A listed name whose body finds nothing to do is still handled, and sends nothing.
    Fields().equipKind = 7;
    EXPECT_TRUE(
        Handler().OnTriggerActionByNodeName_b(Engine::WeakPointerTo<Game::UINode>(Button("btn_equip"))));
    EXPECT_EQ(Fields().equipKind, 7);
    EXPECT_TRUE(TakeRequestIds().empty());
}

TEST_F(ButtonChainsTest, TablesOfPricesPagesAndSteps) {
    struct PriceCase {
        int key;
        std::optional<int> day;
        std::optional<int> week;
    };
    // One key serves both functions: the day price takes it as stage 40000 + key, the week price
    // as the difficulty level. The week has prices at 1 and 4 but none from 5 up, the day still
    // has one at 8, and 0, 9 and -1 have none in either.
    const PriceCase prices[] = {
        {0, std::nullopt, std::nullopt},
        {1, 12, 300},
        {4, 200, 2400},
        {5, 300, std::nullopt},
        {8, 2400, std::nullopt},
        {9, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
    };
    for (const PriceCase& c : prices) {
        EXPECT_EQ(Game::DayDungeonRetryPrice(40000 + c.key), c.day) << c.key;
        EXPECT_EQ(Game::WeekDungeonRejoinPrice(c.key), c.week) << c.key;
    }
    // The leading part of the stage id does not choose the price: 41108 costs the same 2400 as
    // 40008, and 40100 has no price, just like 40000.
    EXPECT_EQ(Game::DayDungeonRetryPrice(40003), 60);
    EXPECT_EQ(Game::DayDungeonRetryPrice(41108), 2400);
    EXPECT_EQ(Game::DayDungeonRetryPrice(40100), std::nullopt);

    // The price is 5 rubies for each started minute: 60 seconds are one minute and cost 5, 61
    // seconds start a second one and cost 10. Zero and negative times cost nothing.
    const std::pair<int, int> cooldowns[] = {{0, 0},   {1, 5},    {59, 5},   {60, 5},
                                             {61, 10}, {120, 10}, {121, 15}, {-3, 0}};
    for (const auto& [seconds, rubies] : cooldowns) {
        EXPECT_EQ(Game::SkipCooldownPrice(seconds), rubies) << seconds;
    }

    struct PageCase {
        std::vector<uint32_t> slots;
        int page;
    };
    // Fourteen slots make two pages of seven, and the first empty slot decides. Seven filled slots
    // still give page 0, the eighth gives page 1. The gap at index 3 keeps page 0 although later
    // slots are filled, and a full tree stays on page 1.
    const PageCase pages[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0}, {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 1}, {{1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 1},
    };
    for (const PageCase& c : pages) {
        EXPECT_EQ(Game::SkillTreePageOf(c.slots.data(), static_cast<int>(c.slots.size())), c.page);
    }

    struct StepCase {
        int index;
        int count;
        const char* direction;
        int result;
    };
    // The index runs from 0 to count inclusive, so a count of 3 has four positions: next from 3
    // wraps to 0 and prev from 0 wraps to 3. The direction must match exactly; "Next" and an empty
    // text leave the index alone. With a count of 0 it stays at 0.
    const StepCase steps[] = {
        {0, 3, "next", 1}, {3, 3, "next", 0}, {0, 3, "prev", 3}, {2, 3, "prev", 1},
        {2, 3, "", 2},     {2, 3, "Next", 2}, {0, 0, "next", 0}, {0, 0, "prev", 0},
    };
    for (const StepCase& c : steps) {
        EXPECT_EQ(Game::StepCustomIndex(c.index, c.count, c.direction), c.result) << c.index << c.direction;
    }

    struct IconCase {
        const char* name;
        bool friendList;
        int slot;
    };
    // The two-digit number counts from 1 and the slot from 0: rank05 is slot 4 and add_25 is slot
    // 24. The flag decides which prefix is accepted. A number past 5 or 25, a missing leading zero
    // or the other list's prefix gives -1.
    const IconCase icons[] = {
        {"limit_tower_icon_rank01", false, 0},  {"limit_tower_icon_rank05", false, 4},
        {"limit_tower_icon_rank06", false, -1}, {"limit_tower_icon_rank1", false, -1},
        {"friend_list_add_25", true, 24},       {"friend_list_add_26", true, -1},
        {"friend_list_add_01", false, -1},      {"limit_tower_icon_rank03", true, -1},
    };
    for (const IconCase& c : icons) {
        EXPECT_EQ(Game::TowerIconSlot(c.name, c.friendList), c.slot) << c.name;
    }
}

// --- Rewards and hero choices ---

TEST_F(ButtonChainsTest, AQuestRewardTouchedInALayoutIsClaimedInTheNextFrameOrWaitsForAHero) {
    // Quest 9 has a plain reward. Quest 10 has reward kind 8, a hero the player picks, and its
    // value 77 is the id of the select box that offers the choice.
    AddQuest(4, 9, 2, 500);
    AddQuest(4, 10, 8, 77);
    StartConnected();
    WriteViewTree("ux/enchant/ui_herocontrol_select.vyu",
                  {.name = "herocontrol_select", .children = {{.name = "btn_select_hero"}}});
    const NodeRef screen =
        OpenTree("ui/quest.vyu", {.name = "quest", .children = {{.name = "btn_get_reward"}}});
    const NodeRef button = NodeOf(screen, "btn_get_reward");
    ASSERT_TRUE(button);

    Fields().pendingQuestType = 4;
    Fields().pendingQuestId = 9;
    // This goes in through the manager, as a touch in a layout does, and takes effect in the next
    // frame. Press would run the handler at once and skip that delay.
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), "", {}, 0.0f);
    RunFrames(1);
    const std::vector<ShellTests::Bytes> claims = Sent(2030);
    ASSERT_EQ(claims.size(), 1u);
    // The claim carries the quest type at byte 7, the quest id at 9 and the chosen hero at 11,
    // which is 0 for a plain reward.
    EXPECT_EQ(I16At(claims[0], 7), 4);
    EXPECT_EQ(I16At(claims[0], 9), 9);
    EXPECT_EQ(U32At(claims[0], 11), 0u);
    // Sending the claim clears the pending quest, so another touch does not claim it a second
    // time.
    EXPECT_EQ(Fields().pendingQuestType, 0);
    EXPECT_EQ(Fields().pendingQuestId, 0);
    EXPECT_TRUE(M().IsAttendancePopupPending()) << "the reward request marks the attendance refill";

    // A hero of the player's choice: the selection opens and the quest stays pending, touch after touch.
    Fields().pendingQuestId = 10;
    Fields().pendingQuestType = 4;
    // Two touches show that opening the selection does not use up the pending quest. It has to
    // survive until the choice is confirmed.
    for (int touch = 0; touch < 2; ++touch) {
        M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), "", {}, 0.0f);
        RunFrames(1);
        const NodeRef selection = OpenRoot("ux/enchant/ui_herocontrol_select.vyu");
        ASSERT_TRUE(selection);
        // The selection's button gets the quest claim as its action text. That is how the general
        // hero selection later leads back to this quest.
        EXPECT_EQ(Utf8(NodeOf(selection, "btn_select_hero")->GetActionText()),
                  "btn_select_hero_quest_reward");
        EXPECT_TRUE(Sent(2030).empty());
        EXPECT_EQ(Fields().pendingQuestType, 4);
        EXPECT_EQ(Fields().pendingQuestId, 10);
        EXPECT_EQ(M().GetSelectBoxId(), 77);
    }
    // The choice's confirmation claims that quest with the hero.
    M().SetSelectBoxChoice(1234);
    EXPECT_TRUE(Press("btn_select_hero_quest_reward"));
    const std::vector<ShellTests::Bytes> chosen = Sent(2030);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(I16At(chosen[0], 7), 4);
    EXPECT_EQ(I16At(chosen[0], 9), 10);
    EXPECT_EQ(U32At(chosen[0], 11), 1234u);
    EXPECT_TRUE(M().IsAttendancePopupPending()) << "the hero choice's claim marks the attendance refill";
    EXPECT_EQ(Fields().pendingQuestType, 0);

    // A quest without a template sends nothing.
    Fields().pendingQuestType = 5;
    Fields().pendingQuestId = 1;
    EXPECT_TRUE(Press("btn_get_reward"));
    EXPECT_TRUE(Sent(2030).empty());
}

TEST_F(ButtonChainsTest, TheHeroConfirmationTakesTheSelectionsTriggerName) {
    AddHero({.id = 301, .name = "Knight", .grade = 3});
    StartConnected();
    NameTree(120,
             {.name = "confirm", .children = {{.name = "btn_select_hero_req"}, {.name = "select_deck"}}});
    struct Case {
        uint32_t chosen;
        std::string text;
        bool opens;
    };
    // A choice of 0 means that no hero was picked, and nothing opens. Otherwise the confirmation's
    // button takes the pressed button's action text as its name, so a later touch triggers that
    // request. An empty text also replaces the name, and the old one is gone.
    const Case cases[] = {
        {0, "btn_select_hero_req", false}, {301, "btn_select_hero_quest_req", true}, {301, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        M().SetSelectBoxChoice(static_cast<int>(c.chosen));
        // Confirmations of earlier cases stay open, so the count is compared with the one before
        // the press.
        const size_t before = OpenIds().size();
        EXPECT_TRUE(Press("btn_select_hero", c.text));
        ASSERT_EQ(OpenIds().size(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            const NodeRef root = OpenRoot("ui/id120.vyu");
            ASSERT_TRUE(root);
            EXPECT_FALSE(NodeOf(root, "btn_select_hero_req"));
            if (!c.text.empty()) {
                EXPECT_TRUE(NodeOf(root, c.text));
            }
        }
    }
}

TEST_F(ButtonChainsTest, TheLuckyBoxRequestCarriesTheChosenHeroOnlyOnceABoxHasBeenOpened) {
    StartConnected();
    // The login answer leaves one lucky box.
    PacketBuilder login(81, 2744);
    login.U32(1606, 1);
    GCPacketParser::OnPacket81(GPPacketView(login.Data(), login.Size()));
    ASSERT_EQ(User().GetLuckyBoxState(), 1u);
    M().SetSelectBoxChoice(301);
    EXPECT_TRUE(Press("btn_select_hero_luckybox_req"));
    std::vector<ShellTests::Bytes> sent = Sent(3300);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(U32At(sent[0], 6), 0u) << "no box opened since the start";

    // The choice counts only while the lucky-box value the box answers keep (boxes left) is 1.
    struct Case {
        uint32_t left;
        uint32_t hero;
    };
    // The choice 301 is set once, before the loop. The last case repeats 1 after 2 and 0 to show
    // that those values hold the hero back without forgetting it.
    const Case cases[] = {{1, 301}, {2, 0}, {0, 0}, {1, 301}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // A lucky box opened (nothing granted).
        PacketBuilder opened(3301, 159);
        opened.U32(6, 5).U32(14, c.left);
        GCPacketParser::OnPacket3301(GPPacketView(opened.Data(), opened.Size()));
        EXPECT_TRUE(Press("btn_select_hero_luckybox_req"));
        sent = Sent(3300);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(U32At(sent[0], 6), c.hero);
    }
}

TEST_F(ButtonChainsTest, ClosingTheEvolutionInfoReloadsTheHeroBookPortraitWithItsHero) {
    AddHero({.id = 301, .name = "Knight", .grade = 3, .model = 44});
    StartConnected();
    NameTree(140, {.name = "book", .children = {{.name = "hero_portrait", .type = "Hero Card Portrait"}}});
    const NodeRef book = Game::Action::OpenUIFileById(140, false);
    ASSERT_TRUE(book);
    auto* portrait = dynamic_cast<Game::UIHeroCardPortrait*>(NodeOf(book, "hero_portrait")->GetView().Get());
    ASSERT_NE(portrait, nullptr);
    // Opening the layout may have reset the character already, so the later check is for one more
    // reset than this count.
    const int resetsBefore = portrait->GetCharacterResetCount();
    // The handler's field says which hero the book shows. The portrait has to end up with this
    // hero and with model 44 from its master row.
    Handler().heroBookHeroID = 301;
    EXPECT_TRUE(Press("btn_hero_evol_info_close"));
    EXPECT_EQ(portrait->GetHeroId(), 301);
    EXPECT_EQ(portrait->GetModelId(), 44);
    EXPECT_EQ(portrait->GetModelValue(), 9);
    EXPECT_EQ(portrait->GetCharacterResetCount(), resetsBefore + 1) << "the character loads again";
}

// --- Village, formation and dungeon buttons ---

TEST_F(ButtonChainsTest, EachFormationButtonChoosesTheFormationThatTheUpgradeSends) {
    StartConnected();
    NameIds({123, 124});
    const char* const buttons[] = {"btn_enchant_fomation_01", "btn_enchant_fomation_02",
                                   "btn_enchant_fomation_03", "btn_enchant_fomation_04"};
    // The buttons count from 1 and the formations from 0, so "_01" chooses and sends 0. Layout 123
    // stays open under 124: the upgrade closes just its own popup.
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(buttons[index]);
        EXPECT_TRUE(Press("btn_recommend_formation"));
        ASSERT_EQ(OpenIds(), std::vector<uint32_t>{123});
        EXPECT_TRUE(Press(buttons[index]));
        EXPECT_EQ(M().GetSelectedFormation(), index);
        EXPECT_EQ(OpenIds(), (std::vector<uint32_t>{123, 124}));
        EXPECT_TRUE(Press("btn_upgrade_fomation"));
        EXPECT_EQ(OpenIds(), std::vector<uint32_t>{123}) << "the upgrade closes its popup";
        const std::vector<ShellTests::Bytes> sent = Sent(3200);
        ASSERT_EQ(sent.size(), 1u);
        // Eight bytes are a six-byte head and the two-byte formation index, so there is no room
        // for anything else in the request.
        ASSERT_EQ(sent[0].size(), 8u);
        EXPECT_EQ(I16At(sent[0], 6), index);
        // Closes 123 again, because the next round expects it to be the single open layout.
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(ButtonChainsTest, LeavingTheEnchantScreenSortsTheHeroesBySavedSortAndGoesToTheVillage) {
    StartConnected();
    // Levels 5, 30, 12 for uids 1, 2, 3; sort 7 orders by level.
    MakeHero(1, 0, 5);
    MakeHero(2, 0, 30);
    MakeHero(3, 0, 12);
    struct Case {
        uint8_t direction;
        std::vector<uint64_t> order;
    };
    // Direction 1 sorts the levels downwards, 30, 12, 5, which are uids 2, 3, 1. Direction 0 sorts
    // them upwards, 5, 12, 30, which are uids 1, 3, 2.
    for (const Case& c : {Case{1, {2, 3, 1}}, Case{0, {1, 3, 2}}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        M().SetHeroSort(c.direction, 7);
        EXPECT_TRUE(Press("btn_gotovillage_enchant"));
        std::vector<uint64_t> order;
        for (int i = 0; i < User().GetHeroCount(); ++i) {
            order.push_back(User().GetHero(i)->GetUID());
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(User().GetHeroSortOrder(), c.direction);
        EXPECT_EQ(User().GetHeroSortMode(), 7u);
        // The village return is posted locally.
        std::vector<uint16_t> posted;
        GCPacketParser& parser = GCPacketParser::GetInstance();
        // Reads the queue until it is empty, which also clears it for the next case. The packet id
        // is in bytes 2 and 3, low byte first. Each buffer goes back to the free pool it is shared
        // through; otherwise the pool would lose it.
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            posted.push_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8));
            parser.GetFreePool()->Push(buffer);
        }
        EXPECT_EQ(posted, std::vector<uint16_t>{391});
    }
}

TEST_F(ButtonChainsTest, TheDifficultyButtonsStoreTheLevelAndFillTheWeekDungeonAgainEveryTime) {
    // A week-dungeon stage for every weekday and level, so the fill finds today's whatever the day.
    for (uint32_t day = 0; day < 7; ++day) {
        for (uint32_t level = 1; level <= 4; ++level) {
            AddStage(40000 + 100 * day + level, 0);
        }
    }
    StartConnected();
    struct Case {
        const char* button;
        int level;
    };
    // The hard button comes twice in a row on purpose: choosing the level that is already set must
    // fill the screen again.
    const Case cases[] = {{"btn_week_hard", 3},
                          {"btn_week_hard", 3},
                          {"btn_week_easy", 1},
                          {"btn_week_legend", 4},
                          {"btn_week_normal", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both values are set to something the button must replace, so a result left over from the
        // case before cannot pass.
        M().SetWeekDungeonStageId(0);
        M().SetBattleMode(2);
        EXPECT_TRUE(Press(c.button));
        EXPECT_EQ(M().GetOptionWeekDungeonLevel(), c.level);
        EXPECT_EQ(M().GetWeekDungeonStageId() % 100, c.level) << "the screen was filled for the level";
        EXPECT_EQ(M().GetBattleMode(), 7);
        // Saved at once: the file on disk holds the level.
        Engine::KeyValueFile file;
        file.Open(m_dir.File("GameSettings.txt").c_str(), false);
        EXPECT_EQ(file.GetString("Option.WeekDungeonLevel", "<missing>"), std::to_string(c.level));
    }
}

TEST_F(ButtonChainsTest, TheWeekRejoinPaysTheDifficultysPriceOnlyWhenTheRubiesReachIt) {
    AddStage(40203, 0);
    StartConnected();
    NameIds({139, 500, 501});
    DeckHero(11, User().GetCurrentDeckIndex(), 1, true);
    M().SetWeekDungeonStageId(40203);
    M().SetOptionWeekDungeonLevel(3); // 900 rubies
    struct Case {
        uint32_t rubies;
        std::vector<uint32_t> open; // after the two layouts 500 and 501
        bool enters;
    };
    // With 899 rubies the press closes 501 and opens 139 over 500, and nothing is sent. With 900
    // both layouts close and the entry goes out. 2400 rubies would pay for a higher difficulty,
    // yet the price sent stays 900.
    const Case cases[] = {{899, {500, 139}, false}, {900, {}, true}, {2400, {}, true}};
    // Layouts that were open before the cases stay open; the loop below closes down to this count.
    const size_t base = OpenLayouts().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rubies);
        // The peer never answers, so the request of the case before would still count as pending
        // and hold back the next one. The mark is cleared and the frames let the guard time run
        // out.
        GCClientManager::GetInstance().SetPendingRequest(false, 0); // no answer comes from the peer
        RunFrames(21);                                              // past the request guard
        while (OpenLayouts().size() > base) {
            Game::Action::CloseTopUIFile();
        }
        TakeRequests();
        Inventory().SetRuby(c.rubies);
        Game::Action::OpenUIFileById(500, false);
        Game::Action::OpenUIFileById(501, false);
        EXPECT_TRUE(Press("btn_week_rejoin"));
        EXPECT_EQ(OpenIds(), c.open);
        const std::vector<ShellTests::Bytes> entries = Sent(3070);
        ASSERT_EQ(entries.size(), c.enters ? 1u : 0u);
        if (c.enters) {
            // The stage id and the price are looked for anywhere in the packet, so these checks do
            // not fix the layout of the entry.
            EXPECT_NE(FindLE(entries[0], 40203, 4), std::string::npos);
            EXPECT_NE(FindLE(entries[0], 900, 4), std::string::npos) << "the price, not the rubies held";
        }
    }
}

TEST_F(ButtonChainsTest, TheRaidRewardIsRequestedOnlyForRaidType10) {
    StartConnected();
    NameIds({116});
    Game::RaidModel& raids = M().GetRaidModel();
    // Lets the two raids into the model without further conditions.
    raids.SetAcceptAllRaids(true);
    for (const uint32_t type : {10u, 2u}) {
        GPPacketDataRaidClient raid;
        raid.Set(type == 10 ? 41 : 42, 0, "Me", 9001, 0, 0, type, 100, 0, 0);
        raids.AddRaid(&raid);
    }
    struct Case {
        uint32_t raidId;
        bool requests;
    };
    // Raid 41 has type 10 and is requested. Raid 42 has type 2, and 43 is not in the model. Both
    // of these open one layout instead and send nothing.
    for (const Case c : {Case{41, true}, Case{42, false}, Case{43, false}}) {
        SCOPED_TRACE(c.raidId);
        raids.SetSelectedRaidId(c.raidId);
        const size_t before = OpenIds().size();
        EXPECT_TRUE(Press("btn_raid_reward_recive"));
        const std::vector<ShellTests::Bytes> sent = Sent(3419);
        ASSERT_EQ(sent.size(), c.requests ? 1u : 0u);
        if (c.requests) {
            EXPECT_NE(FindLE(sent[0], 41, 4), std::string::npos);
        }
        EXPECT_EQ(OpenIds().size(), before + (c.requests ? 0 : 1));
    }
}

TEST_F(ButtonChainsTest, TheAttendanceBoardShowsTheDaysAndTheRest) {
    StartConnected();
    ViewNode board{.name = "board",
                   .children = {{.name = "attendance_day_txt"}, {.name = "attendance_d-day_txt"}}};
    // The board has 28 day cells, named day_1 to day_28 without leading zeros, each with its two
    // marks.
    for (int n = 1; n <= 28; ++n) {
        board.children.push_back({.name = "day_" + std::to_string(n),
                                  .children = {{.name = "check_past"}, {.name = "check_day"}}});
    }
    NameTree(117, board);
    NameTree(118, board);
    NameTree(119, board);
    struct Case {
        uint32_t kind;
        int days;
        uint32_t uiId;
        const char* rest;
    };
    // Kinds 3, 2 and 1 open 117, 118 and 119; kind 4 has no board. The rest is 28 less the days
    // and is not held at zero: 5 days leave 23, and 30 days give -2.
    const Case cases[] = {
        {3, 0, 117, "28"}, {2, 28, 118, "0"}, {1, 30, 119, "-2"}, {1, 5, 119, "23"}, {4, 5, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        User().SetAttendanceKind(c.kind);
        User().SetAttendanceValue(static_cast<uint32_t>(c.days));
        const size_t before = OpenIds().size();
        EXPECT_TRUE(Press("btn_attendance_check_btn"));
        if (c.uiId == 0) {
            EXPECT_EQ(OpenIds().size(), before);
            // A kind without a board leaves nothing to read or close.
            continue;
        }
        ASSERT_EQ(TopId(), c.uiId);
        const NodeRef root = OpenRoot("ui/id" + std::to_string(c.uiId) + ".vyu");
        EXPECT_EQ(Utf8(NodeOf(root, "attendance_day_txt")->GetText()), std::to_string(c.days));
        EXPECT_EQ(Utf8(NodeOf(root, "attendance_d-day_txt")->GetText()), c.rest);
        for (int n = 1; n <= 28; ++n) {
            const NodeRef cell = NodeOf(root, "day_" + std::to_string(n));
            // The past mark shows on day n when n is at most the day count: with 5 it is on days 1
            // to 5, with 30 on all 28, with 0 on none. The mark for the current day stays hidden.
            EXPECT_EQ(ShownIn(cell, "check_past"), n <= c.days) << n;
            EXPECT_FALSE(ShownIn(cell, "check_day")) << n;
        }
        Game::Action::CloseUIFile(root);
    }
}

// --- Login ---

TEST_F(ButtonChainsTest, TheTitleStartRunsOnceAndOnlyWhenTheTitleAllowsIt) {
    StartConnected();
    NameRestrictionBox();
    const NodeRef title =
        OpenTree("ui/title.vyu", {.name = "title", .children = {{.name = "sce_start_game", .hidden = true}}});
    const NodeRef start = NodeOf(title, "sce_start_game");
    M().SetPlatformLoginPending(true);
    // These two send the start down the guest re-login with the stored guest id, so no account has
    // to be typed or asked from the platform.
    Handler().guestTestChosen = 1;
    M().SetOptionUserGuestLogin("guest-77");

    // Hidden start button: nothing starts.
    EXPECT_TRUE(Press("btn_login_using_ondri_id"));
    EXPECT_EQ(Handler().loginBusy, 0);
    EXPECT_TRUE(BridgeCalls("NativeCloseBanner").empty());

    // An account block in force shows only its message.
    start->SetFlag(Game::UINode::kFlagHidden, false);
    GPDateTime end;
    // An end far in the future keeps the block in force whatever the clock of the machine says.
    end.Set(2999, 1, 1, 0, 0, 0);
    M().SetRestriction(6, end);
    EXPECT_TRUE(Press("btn_login_using_ondri_id"));
    EXPECT_EQ(RestrictionMessages(), std::vector<std::string>{"msgbox_restriction_block_msg"});
    EXPECT_EQ(Handler().loginBusy, 0);
    // Without this the block would also stop the re-login that follows.
    M().ClearRestrictions();

    // The guest re-login, once however often the button is touched.
    for (int touch = 0; touch < 2; ++touch) {
        EXPECT_TRUE(Press("btn_login_using_ondri_id"));
        EXPECT_EQ(Handler().loginBusy, 1);
        EXPECT_TRUE(M().IsTestSignInMode());
        // The number of banner calls is 2 after the first touch and still 2 after the second. The
        // busy mark stops the second touch before it reaches the banner.
        EXPECT_EQ(BridgeCalls("NativeCloseBanner").size(), 2u);
    }
    // The deactivation's auth login carries the guest id for a guest account, else the platform's id.
    M().GetPlatformUser().userId = "platform-5";
    for (const bool guest : {true, false}) {
        M().SetTestSignInMode(guest);
        EXPECT_TRUE(Press("btn_deactivate_login"));
        const std::vector<ShellTests::Bytes> sent = Sent(20);
        ASSERT_EQ(sent.size(), 1u);
        // The account id is searched for in the whole packet as bytes. The string is built from a
        // range, so zero bytes inside the packet do not cut it short.
        const std::string bytes(sent[0].begin(), sent[0].end());
        EXPECT_NE(bytes.find(guest ? "guest-77" : "platform-5"), std::string::npos);
    }
    // Cancelling the account creation frees the title again.
    EXPECT_TRUE(Press("btn_account_creation_cancel"));
    EXPECT_EQ(Handler().loginBusy, 0);
    // The looks for request 20 took the earlier requests away, so what is left is what the cancel
    // sent.
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{3010});
}

TEST_F(ButtonChainsTest, TheTestGuestLoginPutsTheGameIntoTestSignIn) {
    StartConnected();
    M().SetOptionUserGuestLogin("guest-77");
    M().GetPlatformUser().userId = "platform-5";
    // Before and after the test guest login: the messenger picture box and the deactivation's account.
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "after the test guest login" : "before it");
        if (pressed) {
            EXPECT_TRUE(Press("btn_guest_login_ok_test"));
            // Clears what the guest login sent, so that the count further down covers the
            // deactivation's request alone.
            TakeRequests();
        }
        // The page is opened anew in both rounds, since the box gets its flags when its layout
        // opens.
        const NodeRef page =
            OpenTree("ui/messenger.vyu",
                     {.name = "messenger", .children = {{.name = "checkbox_ondri_img", .type = "Checkbox"}}});
        const NodeRef box = NodeOf(page, "checkbox_ondri_img");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagDisabled), pressed);
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagActionSuppressed), pressed);
        Game::Action::CloseUIFile(page);
        EXPECT_TRUE(Press("btn_deactivate_login"));
        const std::vector<ShellTests::Bytes> sent = Sent(20);
        ASSERT_EQ(sent.size(), 1u);
        const std::string bytes(sent[0].begin(), sent[0].end());
        EXPECT_NE(bytes.find(pressed ? "guest-77" : "platform-5"), std::string::npos);
    }
}

// The test sign-in is a run without touches: once it began, a button's click sounds and locks but hands no
// action over.
TEST_F(ButtonChainsTest, AfterTheTestGuestLoginAButtonsClickHandsNoActionOver) {
    // The sound file has to exist, because the test uses the loaded sound as proof that the click
    // was taken.
    WriteSound(Game::UIButton::kClickSound);
    StartConnected();
    NameTree(198, {.name = "recommend"});
    User().GetTutorialFlags()[4] = 1;
    M().SetOptionUserGuestLogin("guest-77");
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "after the test guest login" : "before it");
        if (signedIn) {
            EXPECT_TRUE(Press("btn_guest_login_ok_test"));
            TakeRequests();
        }
        const NodeRef screen =
            OpenTree("ui/team_button.vyu",
                     {.name = "team", .children = {{.name = "btn_recommend_team", .type = "Button"}}});
        auto* button = ViewAt<Game::UIButton>(screen, "btn_recommend_team");
        ASSERT_NE(button, nullptr);
        // Forgets the sounds loaded so far, so the check below sees this round's click and not the
        // one before.
        Game::Action::ResetSoundState();
        // The click goes through the button view itself. Press would call the handler directly and
        // miss the place where the action is held back.
        button->OnClick();
        RunFrames(2);
        EXPECT_TRUE(Game::Action::IsSoundLoaded(Game::UIButton::kClickSound));
        // Before the sign-in the click opens layout 198. After it the sound still loads, so the
        // click was taken, but the layout does not open.
        EXPECT_EQ(CountOpen("ui/id198.vyu"), signedIn ? 0 : 1);
        Game::Action::CloseUIFileById(198);
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(ButtonChainsTest, TheTypedLoginRefusesIdsTheAddressFileCannotCarry) {
    StartConnected();
    const NodeRef title = OpenTree("ui/title.vyu", {.name = "title", .children = {{.name = "edit_userid"}}});
    M().SetPlatformLoginPending(true);
    // The address file separates its fields with spaces, so an id with a space or tab would be
    // read back as two fields and an empty one would shift the rest. The last id holds a character
    // outside ASCII, written as its UTF-8 bytes.
    for (const char* typed : {"two words", "tab\there", "", "caf\xC3\xA9"}) {
        SCOPED_TRACE(typed);
        NodeOf(title, "edit_userid")->SetText(Engine::UTF8ToU32String(typed));
        EXPECT_TRUE(Press("btn_login"));
        EXPECT_EQ(Handler().loginBusy, 0);
    }
    // Four refused presses make four calls: the banner is closed before the id is checked, and the
    // refusal comes after that.
    EXPECT_EQ(BridgeCalls("NativeCloseBanner").size(), 4u);
    EXPECT_TRUE(Sent(20).empty());
}

TEST_F(ButtonChainsTest, TheTypedLoginReachesTheServerTheUserNamesInEveryEnvironment) {
    // The peer is started without a connection, because the login itself has to make it. A game
    // that is already connected would prove nothing about the address used.
    StartWithData();
    StartPeer();
    // A live build ("real"): neither its fixed ports nor its environment keep the login from the user's
    // server.
    TestSupport::Bridge().serverEnvironment = 3;
    // The user's server is set before Load, so that loading the live environment has a chance to
    // override it. The port is the one the peer got for this run.
    ServerSettings& settings = ServerSettings::GetInstance();
    ServerSettings::UserServers servers;
    servers.gameHost = "127.0.0.1";
    servers.gamePort = m_peer->Port();
    settings.SetUserServers(servers);
    settings.Load();
    ASSERT_FALSE(settings.IsDevelopment());
    const NodeRef title = OpenTree("ui/title.vyu", {.name = "title", .children = {{.name = "edit_userid"}}});
    NodeOf(title, "edit_userid")->SetText(Engine::UTF8ToU32String("tester"));
    M().SetPlatformLoginPending(true);
    // A first start: no address file yet.
    ASSERT_FALSE(std::filesystem::exists(m_dir.File("ip.txt")));
    EXPECT_TRUE(Press("btn_login"));
    EXPECT_EQ(Handler().loginBusy, 1);
    ASSERT_TRUE(GameNetClient::GetInstance().IsConnected());
    const std::vector<ShellTests::Bytes> logins = Sent(20);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_NE(std::string(logins[0].begin(), logins[0].end()).find("tester"), std::string::npos);
    // The typed id is remembered, with the empty password and character name of a first start.
    EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File("ip.txt")),
              "127.0.0.1 " + std::to_string(m_peer->Port()) + " tester  ");
}

TEST_F(ButtonChainsTest, GuildChatTakesOverFromChannelChat) {
    StartConnected();
    GCClientManager& clients = GCClientManager::GetInstance();
    struct Case {
        uint32_t guild;
        uint32_t kind;
        uint32_t after;
    };
    // Without a guild, index 0, the room kind stays 3. With guild 12 it goes from 3 to 4, and a
    // second move from 4 stays at 4.
    for (const Case c : {Case{0, 3, 3}, Case{12, 3, 4}, Case{12, 4, 4}}) {
        User().SetGuildIndex(c.guild);
        clients.SetChatRoomKind(c.kind);
        EXPECT_TRUE(Press("btn_channel_guild_move"));
        EXPECT_EQ(clients.GetChatRoomKind(), c.after);
    }
}

// --- Items ---

TEST_F(ButtonChainsTest, EquipFollowsTheItemTypeAndTheHerosOpenSlots) {
    for (int16_t type = 1; type <= 8; ++type) {
        // Templates 701 to 708 have the item types 1 to 8, so a case finds its template as 700 +
        // type.
        AddItem({.id = static_cast<uint32_t>(700 + type), .grade = 2, .type = type});
    }
    StartConnected();
    NameIds({135, 136, 137, 138, 403});
    WriteViewTree("ux/ui_popup_equipitem.vyu", {.name = "equip"});
    const NodeRef lists = OpenTree(
        "ui/inventory.vyu",
        {.name = "inventory",
         .children = {{.name = "items", .type = Game::UIInventoryItemScrollView::kLayoutTypeName},
                      {.name = "heroes", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName}}});
    struct Case {
        int16_t type;
        uint8_t unlockFlags;
        int kind;
        uint32_t uiId;
    };
    // Flag 0x10 opens the second weapon slot and 0x20 the second armour slot. With the flag the
    // press asks for the slot first, 135 or 137, and leaves the kind at -1; without it the kind is
    // set and the equip popup opens at once. A uiId of 0 means that no layout is opened by id.
    const Case cases[] = {
        {1, 0, 1, 136}, {2, 0x10, -1, 135}, {3, 0, 2, 138},  {3, 0x20, -1, 137},
        {4, 0, 3, 0},   {6, 0, -1, 403},    {7, 0x40, 6, 0}, {8, 0, -1, 0},
    };
    uint64_t uid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GCHero* hero = MakeHero(100 + uid, 0, 1, 0, c.unlockFlags);
        ViewAt<Game::UIHeroCardVerticalScrollView>(lists, "heroes")->SetSelectedHero(hero, 0);
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        item->SetUID(uid++);
        item->SetTemplateID(static_cast<uint32_t>(700 + c.type));
        // The item has to be in the pool and in the inventory before the list is refreshed, and
        // the list refreshed before the item is selected in it.
        ASSERT_TRUE(GCItemPool::GetInstance().Add(item, true));
        ASSERT_EQ(Inventory().AddItem(item), GPInventory::kAddDone);
        auto* items = ViewAt<Game::UIInventoryItemScrollView>(lists, "items");
        items->Refresh();
        items->SetSelectedItem(item);
        // A value the button never sets in these cases, so an untouched kind can be told from a
        // chosen one.
        Fields().equipKind = -1;
        const std::vector<uint32_t> before = OpenIds();
        EXPECT_TRUE(Press("btn_equip"));
        EXPECT_EQ(Fields().equipKind, c.kind);
        const std::vector<uint32_t> after = OpenIds();
        if (c.uiId != 0) {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back(), c.uiId);
        } else {
            EXPECT_EQ(after.size(), before.size());
        }
    }
}

// "Real equip item." works on the slot the slot choice picked, not on the card the item screens show.
TEST_F(ButtonChainsTest, RealEquipTakesTheSlotTheSlotChoicePicked) {
    AddItem({.id = 711, .grade = 3, .type = 1});
    AddItem({.id = 712, .grade = 2, .type = 1});
    AddItem({.id = 713, .grade = 5, .type = 1});
    AddItem({.id = 714, .grade = 3, .type = 3});
    StartConnected();
    NameIds({135, 137, 138, 340});
    const NodeRef lists = OpenTree(
        "ui/inventory.vyu",
        {.name = "inventory",
         .children = {{.name = "items", .type = Game::UIInventoryItemScrollView::kLayoutTypeName},
                      {.name = "heroes", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName}}});
    // Second weapon and armour slots open; a weaker weapon in slot 1, a better one in slot 4.
    GCHero* hero = MakeHero(0x5151, 0, 1, 0, 0x30);
    Wear(hero, 1, 0x7001, 712, 1);
    Wear(hero, 4, 0x7004, 713, 1);
    ViewAt<Game::UIHeroCardVerticalScrollView>(lists, "heroes")->SetSelectedHero(hero, 0);
    // Makes slot 1 the card on show, deliberately not the slot picked later. Equipping by this
    // card would compare with the weaker weapon and send the request without a warning.
    ASSERT_TRUE(Press("btn_card_item_01"));
    ASSERT_EQ(M().GetSelectedEquipSlot(), 1);

    struct Case {
        uint32_t templateId;
        uint64_t uid;
        uint32_t choiceId;
        uint8_t mode;
    };
    // Mode 4 is the second weapon slot and mode 5 the second armour slot; this is the byte the
    // request must end up with.
    for (const Case c : {Case{711, 0x8811, 135, 4}, Case{714, 0x8814, 137, 5}}) {
        SCOPED_TRACE(c.templateId);
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        item->SetUID(c.uid);
        item->SetTemplateID(c.templateId);
        ASSERT_TRUE(GCItemPool::GetInstance().Add(item, true));
        ASSERT_EQ(Inventory().AddItem(item), GPInventory::kAddDone);
        auto* items = ViewAt<Game::UIInventoryItemScrollView>(lists, "items");
        items->Refresh();
        items->SetSelectedItem(item);
        TakeRequests();

        EXPECT_TRUE(Press("btn_equip"));
        ASSERT_EQ(TopId(), c.choiceId);
        EXPECT_TRUE(Press("btn_slot_equim_2"));
        ASSERT_EQ(TopId(), 138u);
        if (c.templateId == 711) {
            // Compared with the better weapon of slot 4: the warning, no request.
            Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Real equip item.", {});
            EXPECT_EQ(TopId(), 340u);
            EXPECT_TRUE(Sent(880).empty());
        }
        // The argument "1" is the player's yes to the warning. With it the same action sends the
        // request without comparing again.
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Real equip item.", U32("1"));
        const std::vector<ShellTests::Bytes> equips = Sent(880);
        ASSERT_EQ(equips.size(), 1u);
        // Guards the read of byte 22. The hero's uid takes bytes 6 to 13, the item's uid 14 to 21,
        // and the mode follows.
        ASSERT_GE(equips[0].size(), 23u);
        EXPECT_EQ(FindLE(equips[0], 0x5151, 8), 6u);
        EXPECT_EQ(FindLE(equips[0], c.uid, 8), 14u);
        EXPECT_EQ(equips[0][22], c.mode);
    }
}

TEST_F(ButtonChainsTest, EnchantAndUpgradeCheckTheGoldAgainstThePrice) {
    AddItem({.id = 801, .grade = 3, .type = 1});
    AddItem({.id = 802, .grade = 1, .type = 1});
    StartConnected();
    NameIds({130, 131, 132, 133, 134, 143, 144});
    // Both prices come from the game rules for grade 3, the grade of item 801, so the checks hold
    // when the rules change their amounts.
    const int enchantPrice = GPGameRule::GetInstance().GetItemEnchantCost(3);
    const int upgradePrice = GPGameRule::GetInstance().GetItemCost3(3);

    // Without a material neither enchant button asks for gold or sends.
    M().SetEnchantItem(0x1'8000'0005ull, 1, 0, 801);
    struct MaterialCase {
        const char* button;
        uint32_t uiId;
    };
    for (const MaterialCase c :
         {MaterialCase{"btn_enchant_item", 132}, MaterialCase{"btn_enchant_item_req", 130}}) {
        EXPECT_TRUE(Press(c.button));
        EXPECT_EQ(TopId(), c.uiId);
    }
    EXPECT_TRUE(Sent(2160).empty());

    // With a material the price decides between the confirmation and the shortage.
    OpenTree(
        "ui/enchant_panel.vyu",
        {.name = "enchant_panel", .children = {{.name = "material_enchant_item"}, {.name = "no_material"}}});
    GPItem material;
    material.SetUID(0x2'0000'0009ull);
    material.SetTemplateID(802);
    // The view update is what stores the material's uid for the later request. The panel opened
    // before it has the two nodes that show a material or its absence.
    M().UpdateItemEnchantView(&material);
    ASSERT_EQ(M().GetEnchantMaterialUid(), 0x2'0000'0009ull);
    // Gold equal to the price is enough and opens the confirmation 134. One less opens the
    // shortage 133.
    for (const auto& [gold, uiId] :
         {std::pair<uint64_t, uint32_t>{static_cast<uint64_t>(enchantPrice), 134},
          std::pair<uint64_t, uint32_t>{static_cast<uint64_t>(enchantPrice) - 1, 133}}) {
        Inventory().SetGold(gold);
        EXPECT_TRUE(Press("btn_enchant_item"));
        EXPECT_EQ(TopId(), uiId) << gold;
    }
    // The request carries both whole uids, whatever the preview could compute.
    EXPECT_TRUE(Press("btn_enchant_item_req"));
    EXPECT_EQ(TopId(), 131u);
    const std::vector<ShellTests::Bytes> enchants = Sent(2160);
    ASSERT_EQ(enchants.size(), 1u);
    // The offset of the first uid is found and not fixed, but the material's uid has to follow it
    // directly, 8 bytes further on.
    const size_t base = FindLE(enchants[0], 0x1'8000'0005ull, 8);
    ASSERT_NE(base, std::string::npos);
    EXPECT_EQ(FindLE(enchants[0], 0x2'0000'0009ull, 8), base + 8);

    // Exact gold upgrades; one less opens the shortage and sends nothing.
    Fields().upgradeItemUid = 0xFFFF'FFFF'8000'0001ull;
    Fields().upgradeItemTemplateId = 801;
    for (const auto& [gold, uiId] :
         {std::pair<uint64_t, uint32_t>{static_cast<uint64_t>(upgradePrice), 144},
          std::pair<uint64_t, uint32_t>{static_cast<uint64_t>(upgradePrice) - 1, 143}}) {
        SCOPED_TRACE(gold);
        Inventory().SetGold(gold);
        EXPECT_TRUE(Press("btn_upgrade_item_req"));
        EXPECT_EQ(TopId(), uiId);
        const std::vector<ShellTests::Bytes> upgrades = Sent(2170);
        // Layout 144 goes with one sent request and the shortage 143 with none.
        ASSERT_EQ(upgrades.size(), uiId == 144 ? 1u : 0u);
        if (!upgrades.empty()) {
            EXPECT_NE(FindLE(upgrades[0], 0xFFFF'FFFF'8000'0001ull, 8), std::string::npos);
        }
    }
}

// The upgrade close button picks its result by the hero-enchant option, the byte the kind-4 enchant sends.
TEST_F(ButtonChainsTest, TheUpgradeCloseButtonOpensTheUpgradeResultForOptionFour) {
    StartConnected();
    NameIds({141, 142});
    // Option 4 leads to 141; 5 and 0 lead to 142, so everything tried besides 4 shares one result.
    const std::pair<uint8_t, uint32_t> cases[] = {{4, 141}, {5, 142}, {0, 142}};
    for (const auto& [option, uiId] : cases) {
        SCOPED_TRACE(option);
        M().SetEnchantKind4Value(option);
        // The button closes whatever is on top before it opens its result, so each case gives it a
        // layout of its own to close.
        OpenTree("ui/upgrade_top.vyu", {.name = "upgrade_top"});
        EXPECT_TRUE(Press("btn_hero_upgrade_close_btn"));
        EXPECT_EQ(CountOpen("ui/upgrade_top.vyu"), 0) << "the top layout closes first";
        EXPECT_EQ(TopId(), uiId);
        Game::Action::CloseTopUIFile();
    }
}

// --- Growth ---

TEST_F(ButtonChainsTest, TheSlotButtonsWeighGoldAndGreyTheOpenSlots) {
    StartConnected();
    NameIds({163, 164, 165, 169, 171});
    NameTree(170, {.name = "slots", .children = {{.name = "btn_slot_weapon"}, {.name = "btn_slot_armor"}}});
    const NodeRef lists = OpenGrowthWithTargetAndMaterial();

    struct SlotCase {
        uint64_t gold;
        uint32_t uiId;
        int slotMode;
    };
    // The slot costs 100 gold: 99 opens the shortage 163 and leaves the slot mode at 0, while 100
    // opens 165 and sets mode 4 for the weapon slot.
    for (const SlotCase c : {SlotCase{99, 163, 0}, SlotCase{100, 165, 4}}) {
        Fields().slotMode = 0;
        Inventory().SetGold(c.gold);
        // The button sits in a popup of its own, which it closes first.
        OpenTree("ui/slot_choice.vyu", {.name = "slot_choice"});
        EXPECT_TRUE(Press("btn_slot_weapon"));
        EXPECT_EQ(TopId(), c.uiId);
        EXPECT_EQ(Fields().slotMode, c.slotMode);
    }

    // This button asks for 150000 gold. One less opens the shortage 171, the exact amount gets to
    // the slot popup 170.
    Inventory().SetGold(149999);
    EXPECT_TRUE(Press("btn_enchant_execute_04"));
    EXPECT_EQ(TopId(), 171u);
    Inventory().SetGold(150000);
    struct GreyCase {
        uint8_t unlockFlags;
        bool weaponOpen;
        bool armorOpen;
    };
    // With no flag both buttons can be used. 0x10 disables the weapon button and 0x20 alone the
    // armour button; with both bits, 0x30, it is the weapon button that is disabled.
    for (const GreyCase c : {GreyCase{0, true, true}, GreyCase{0x10, false, true},
                             GreyCase{0x30, false, true}, GreyCase{0x20, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.unlockFlags));
        GCHero* hero = MakeHero(600 + c.unlockFlags, 0, 30, 5, c.unlockFlags);
        // The popup reads the slots of the hero chosen as target, so the hero with the flags of
        // this case has to be selected before the press.
        ViewAt<Game::UIHeroCardVerticalScrollView>(lists, "target")->SetSelectedHero(hero, 0);
        EXPECT_TRUE(Press("btn_enchant_execute_04"));
        ASSERT_EQ(TopId(), 170u);
        const NodeRef popup = OpenRoot("ui/id170.vyu");
        EXPECT_EQ(!NodeOf(popup, "btn_slot_weapon")->HasFlag(Game::UINode::kFlagDisabled), c.weaponOpen);
        EXPECT_EQ(!NodeOf(popup, "btn_slot_armor")->HasFlag(Game::UINode::kFlagDisabled), c.armorOpen);
        Game::Action::CloseUIFile(popup);
    }
}

// The slot the confirmation was opened for is the one the extra-slot request (kind-4 enchant) asks for.
TEST_F(ButtonChainsTest, TheExtraSlotRequestAsksForTheSlotItsConfirmationWasOpenedFor) {
    StartConnected();
    NameIds({165, 168});
    const NodeRef lists = OpenGrowthWithTargetAndMaterial();
    Inventory().SetGold(100);
    // Armour comes first, so a byte fixed at the weapon's 4 fails in the first case and a byte
    // left over from it fails in the second.
    const std::pair<const char*, uint8_t> cases[] = {{"btn_slot_armor", 5}, {"btn_slot_weapon", 4}};
    for (const auto& [button, slot] : cases) {
        SCOPED_TRACE(button);
        OpenTree("ui/slot_choice.vyu", {.name = "slot_choice"});
        EXPECT_TRUE(Press(button));
        // The argument 4 is the enchant kind of the extra slot. The slot itself is not passed; it
        // comes from what the button before stored, and goes out at byte 22.
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Enchant hero.", U32("4"));
        const std::vector<ShellTests::Bytes> requests = Sent(2103);
        ASSERT_EQ(requests.size(), 1u);
        ASSERT_GE(requests[0].size(), 23u);
        EXPECT_EQ(requests[0][22], slot);
        Game::Action::CloseTopUIFile();
    }
}

// --- Skills, mail and raids ---

TEST_F(ButtonChainsTest, SkillLearnsStayInsideTheTreeAndMarkRubyPayments) {
    // A value of 0 at all grades takes ruby learning away from the player, which the last press of
    // the test relies on.
    AddVipRow(11, 0);
    StartConnected();
    NameIds({486});
    struct Case {
        int slot;
        bool sends;
    };
    // The tree has 14 slots, 0 to 13. The cases take both ends and the values just past them, 14
    // and -1, which send nothing.
    for (const Case c : {Case{13, true}, Case{14, false}, Case{-1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.slot);
        M().OpenPlayerSkillLearnPopup(c.slot, 321);
        // Removes requests left from opening the popup, so that a count of 0 or 1 belongs to the
        // press.
        TakeRequests();
        EXPECT_TRUE(Press("btn_skilltree_learn"));
        EXPECT_EQ(Sent(3100).size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(Fields().skillPaidWithRubies, 0);
        }
    }
    // The paid learn sends the stored slot even out of the tree, and marks the payment for the answer.
    M().OpenPlayerSkillRubyLearnPopup(0, 321);
    ASSERT_EQ(M().GetSkillLearnCost(), 12);
    EXPECT_TRUE(Press("btn_skilltree_ruby_real_learn"));
    EXPECT_EQ(Sent(3100).size(), 1u);
    EXPECT_EQ(Fields().skillPaidWithRubies, 1);
    // A VIP grade without ruby learning gets its popup whatever the rubies.
    Inventory().SetRuby(100000);
    EXPECT_TRUE(Press("btn_skilltree_ruby_learn"));
    EXPECT_EQ(TopId(), 486u);
}

TEST_F(ButtonChainsTest, MailPagesFollowTheTotalAndRaidsCheckLevelAndRubies) {
    StartConnected();
    NameIds({196, 205});
    // With 100 mails page 2 is the last, so next stays there and asks for nothing.
    User().GetMailBox()->SetTotalMailCount(100);
    M().SetMailPage(2);
    EXPECT_TRUE(Press("btn_page_next"));
    EXPECT_EQ(M().GetMailPage(), 2);
    EXPECT_TRUE(Sent(2500).empty());
    EXPECT_TRUE(Press("btn_page_before"));
    EXPECT_EQ(M().GetMailPage(), 1);
    std::vector<ShellTests::Bytes> pages = Sent(2500);
    ASSERT_EQ(pages.size(), 1u);
    // The button's page counts from 1 and the request's from 0: page 1 is sent as 0 and page 2 as
    // 1.
    EXPECT_EQ(U32At(pages[0], 10), 0u);
    // Already on the first page, so this press must send nothing. The count of one request after
    // the next press confirms it.
    EXPECT_TRUE(Press("btn_page_before"));
    EXPECT_EQ(M().GetMailPage(), 1);
    EXPECT_TRUE(Press("btn_page_next"));
    EXPECT_EQ(M().GetMailPage(), 2);
    pages = Sent(2500);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(U32At(pages[0], 10), 1u);
    User().GetMailBox()->SetTotalMailCount(0);
    M().SetMailPage(1);
    EXPECT_TRUE(Press("btn_page_next"));
    EXPECT_EQ(M().GetMailPage(), 1);

    // Level 10 is still too low and gets popup 196; level 11 gets the list.
    User().SetLevel(10);
    EXPECT_TRUE(Press("btn_bigboss"));
    EXPECT_EQ(TopId(), 196u);
    EXPECT_TRUE(Sent(3400).empty());
    User().SetLevel(11);
    // The list's request guard counts from the client clock's start.
    RunFrames(11);
    EXPECT_TRUE(Press("btn_bigboss"));
    std::vector<ShellTests::Bytes> lists = Sent(3400);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(U32At(lists[0], 6), 100u);

    Game::RaidModel& raids = M().GetRaidModel();
    raids.SetAcceptAllRaids(true);
    GPPacketDataRaidClient raid;
    raid.Set(51, 0, "Me", 9001, 0, 0, 1, 100, 0, 0);
    raids.AddRaid(&raid);
    raids.SetSelectedRaidId(51);
    // Entering costs 50 rubies. With 49 popup 205 opens and the battle mode does not become 9.
    Inventory().SetRuby(49);
    EXPECT_TRUE(Press("btn_raid_over_enter"));
    EXPECT_EQ(TopId(), 205u);
    EXPECT_NE(M().GetBattleMode(), 9);
    Inventory().SetRuby(50);
    const size_t open = OpenIds().size();
    EXPECT_TRUE(Press("btn_raid_over_enter"));
    EXPECT_EQ(M().GetBattleMode(), 9);
    // Popup 205 from the refused press may still be open below, so the check accepts either fewer
    // open layouts or another one on top.
    EXPECT_TRUE(OpenIds().size() < open || TopId() != 205u);
}

// --- Stage skips ---

TEST_F(ButtonChainsTest, SkipsNeedThreeStarsSkipsLeftAndTheirVipGrade) {
    AddTrackedStage(1101, 1);
    // Row 14 gives 5 skips a day at any grade, so the number left is 5 less the number used.
    AddVipRow(14, 5);
    StartConnected();
    NameIds({507, 509, 522, 525, 526, 527, 533});
    // Ties the shared stage progress to this user's arrays. It has to come before SetStageStars,
    // which writes into them.
    GPStageProgress::GetInstance().SetProgressArrays(User().GetStageClearCounts(), User().GetStageStars());
    M().SetSelectedStageId(1101);
    User().SetVipGrade(1);
    struct Case {
        int stars;
        int used;
        const char* button;
        uint32_t uiId;
    };
    // Two stars stop both buttons at 525. With 5 used none are left: 522 for one run and 533 for
    // ten. With 0 used 5 are left, too few for ten. A use count of -5 leaves 5 + 5 = 10, which
    // gets past that check and on to 507.
    const Case cases[] = {
        {2, 0, "btn_skip_1", 525},  {2, 0, "btn_skip_10", 525}, {3, 5, "btn_skip_1", 522},
        {3, 5, "btn_skip_10", 533}, {3, 0, "btn_skip_10", 533}, {3, -5, "btn_skip_10", 507},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.stars) + " " + std::to_string(c.used));
        GPStageProgress::GetInstance().SetStageStars(1101, c.stars);
        User().SetDailyCount(5, c.used);
        EXPECT_TRUE(Press(c.button));
        EXPECT_EQ(TopId(), c.uiId);
    }
    EXPECT_TRUE(Sent(302).empty());

    // Ending the cooldown costs 5 rubies a started minute.
    struct RubyCase {
        int seconds;
        uint32_t rubies;
        bool sends;
    };
    // 61 seconds are two started minutes and cost 10, so 9 rubies open a popup and send nothing.
    // At 0 seconds the price is 0 and the request goes out even without rubies.
    for (const RubyCase c :
         {RubyCase{61, 10, true}, RubyCase{61, 9, false}, RubyCase{60, 5, true}, RubyCase{0, 0, true}}) {
        SCOPED_TRACE(c.seconds);
        M().SetTimerRemaining(8, c.seconds);
        Inventory().SetRuby(c.rubies);
        const size_t before = OpenIds().size();
        EXPECT_TRUE(Press("btn_skip_time_del_ruby"));
        EXPECT_EQ(Sent(305).size(), c.sends ? 1u : 0u);
        EXPECT_EQ(OpenIds().size(), before + (c.sends ? 0 : 1));
    }
}

// One run of the confirmation test: the button, how full the two lists are, the popup that this
// leads to and the number of runs the request must ask for.
struct SkipCase {
    const char* button;
    int heroes;   // the hero list holds 99
    int itemRoom; // free item slots
    uint32_t popup;
    uint32_t count;
};

// Adds the parameter to the fixture, so that each SkipCase runs as a test of its own on a newly
// started game.
class SkipConfirmationTest : public ButtonChainsTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(SkipConfirmationTest, TheConfirmationAsksForTheRunsItsButtonChose) {
    const SkipCase& c = GetParam();
    AddTrackedStage(1101, 1);
    // Row 14 at 20 leaves enough daily skips for ten runs, and row 15 at 1 is present so that the
    // ten-run button gets as far as its popup. Three stars and 50 stamina clear the way as well.
    AddVipRow(14, 20);
    AddVipRow(15, 1);
    StartConnected();
    NameIds({c.popup});
    GPStageProgress::GetInstance().SetProgressArrays(User().GetStageClearCounts(), User().GetStageStars());
    GPStageProgress::GetInstance().SetStageStars(1101, 3);
    M().SetSelectedStageId(1101);
    User().SetVipGrade(1);
    User().SetStamina(50);
    for (int uid = 1; uid <= c.heroes; ++uid) {
        MakeHero(static_cast<uint64_t>(uid), 0);
    }
    Inventory().SetLimit(c.itemRoom);
    EXPECT_TRUE(Press(c.button));
    ASSERT_EQ(TopId(), c.popup);
    EXPECT_TRUE(Sent(302).empty()) << "the popup only asks";
    // One skip count under both its names.
    EXPECT_EQ(M().GetSkipCount(), c.count);
    EXPECT_EQ(M().GetVipSkipCount(), static_cast<int>(c.count));
    // The popup's confirmation.
    const NodeRef popup = OpenRoot("ui/id" + std::to_string(c.popup) + ".vyu");
    ASSERT_TRUE(popup);
    // The confirmation passes no number: the count comes from what the button stored before the
    // popup opened.
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(popup), "Go to VIP Skip.", {});
    const std::vector<ShellTests::Bytes> skips = Sent(302);
    ASSERT_EQ(skips.size(), 1u);
    ASSERT_GE(skips[0].size(), 14u);
    EXPECT_EQ(U32At(skips[0], 6), 1101u);
    EXPECT_EQ(U32At(skips[0], 10), c.count);
}

// The first case has 5 free item slots for ten runs and gets 535. The second has a full hero list
// of 99 and gets 523 for a single run.
INSTANTIATE_TEST_SUITE_P(Buttons, SkipConfirmationTest,
                         testing::Values(SkipCase{"btn_skip_10", 0, 5, 535, 10},
                                         SkipCase{"btn_skip_1", 99, 50, 523, 1}),
                         [](const testing::TestParamInfo<SkipCase>& info) {
                             // The button's name becomes part of the test's name. Test names allow
                             // letters, digits and underscores and must be unique within the
                             // suite, so two cases with the same button would need something added
                             // here.
                             return std::string(info.param.button);
                         });

// --- Sound ---

TEST_F(ButtonChainsTest, TheMusicVolumeStepsThroughItsStoredTextAndMutesOnlyAtZero) {
    StartConnected();
    Engine::KeyValueFile& settings = *M().GetSettingsFile();
    M().SetOptionBGMVolume(0.5f, true);
    // Five steps of a tenth from 0.5 do not land on zero: the volume goes through its stored text,
    // and a rest below 0.00000002 remains. It counts as sound, so the mute setting stays 0 until
    // the sixth press reaches exactly 0.
    for (int press = 1; press <= 5; ++press) {
        EXPECT_TRUE(Press("bg_sound_-"));
    }
    EXPECT_GT(M().GetOptionBGMVolume(), 0.0f);
    EXPECT_LT(M().GetOptionBGMVolume(), 0.00000002f);
    EXPECT_EQ(settings.GetInt("Option.BGMMute", -1), 0);
    EXPECT_TRUE(Press("bg_sound_-"));
    EXPECT_EQ(M().GetOptionBGMVolume(), 0.0f);
    EXPECT_EQ(settings.GetInt("Option.BGMMute", -1), 1);
    // Ten steps lead from 0 to 1. The two extra presses show that the volume stops at 1 and that
    // the first step up took the mute away.
    for (int press = 0; press < 12; ++press) {
        EXPECT_TRUE(Press("bg_sound_+"));
    }
    EXPECT_EQ(M().GetOptionBGMVolume(), 1.0f);
    EXPECT_EQ(settings.GetInt("Option.BGMMute", -1), 0);
}

TEST_F(ButtonChainsTest, CustomMusicCyclesAndABackgroundBringsItsMusic) {
    // A background's text holds its path and, after the comma, the number of its music: background
    // 1 brings music 2. The texts have to be written before the game starts.
    WriteTexts("ux/ui_text.txt", {{"custom_BGM_count", "3"},
                                  {"custom_BG_count", "2"},
                                  {"custom_BG_1", "bg/a.vys,2"},
                                  {"custom_BG_2", "bg/main_00.vys,3"}});
    StartConnected();
    Engine::KeyValueFile& settings = *M().GetSettingsFile();
    std::vector<int> seen;
    for (int press = 0; press < 5; ++press) {
        EXPECT_TRUE(Press("btn_customBGM", "next"));
        seen.push_back(M().GetCustomBGM());
    }
    // A count of 3 gives the four values 0 to 3, so the fourth press returns to 0 and the fifth is
    // at 1 again. The two prev presses then go over 0 back to 3.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(settings.GetInt("Option.customBGM", -1), 1);
    EXPECT_TRUE(Press("btn_customBGM", "prev"));
    EXPECT_TRUE(Press("btn_customBGM", "prev"));
    EXPECT_EQ(M().GetCustomBGM(), 3);

    EXPECT_TRUE(Press("btn_customBG", "next"));
    EXPECT_EQ(M().GetCustomBG(), 1);
    // The music was at 3 after the presses above. Choosing background 1 replaces it with the 2
    // from that background's text and stores both settings.
    EXPECT_EQ(M().GetCustomBGM(), 2);
    EXPECT_EQ(settings.GetInt("Option.customBG", -1), 1);
    EXPECT_EQ(settings.GetInt("Option.customBGM", -1), 2);
    // An unknown direction is still a handled press but moves nothing.
    EXPECT_TRUE(Press("btn_customBG", "sideways"));
    EXPECT_EQ(M().GetCustomBG(), 1);
}

} // namespace
