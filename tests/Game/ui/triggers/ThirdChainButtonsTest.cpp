// The third button chain's tower friend icons, item evolution and special upgrade, recommended team and
// screenshot sharing on a started game: friend records in the store, item and floor templates from the
// master-data writer, settings as a key/value file, requests read at a kit peer on 127.0.0.1 and the
// shell's calls at the bridge recorder.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPInventory.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "platform/log/Log.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ThirdChainButtonsTests {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

constexpr uint32_t kEvolvingBlade = 6001;
constexpr uint32_t kEvolvedRelic = 7001;

class ThirdChainButtonsTest : public TriggerTests::TriggersGame {
protected:
    Game::GameManager::ButtonChainFields& Fields() { return M().GetButtonChainFields(); }

    // A friend record: nickname, account id with its platform digit, relation state and tower floor.
    static void AddFriend(const std::string& nickname, const std::string& id, uint8_t platform, int32_t state,
                          int32_t floor) {
        GPPacketDataFriend entry;
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes(), nickname.data(), nickname.size());
        std::memcpy(entry.GetBytes() + 36, id.data(), id.size());
        entry.GetBytes()[100] = platform;
        std::memcpy(entry.GetBytes() + 101, &state, 4);
        std::memcpy(entry.GetBytes() + 131, &floor, 4);
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }

    // The tower screen's icon `icon` (grandparent name) with its button, opened.
    NodeRef OpenTowerIcon(const std::string& icon) {
        const NodeRef screen = OpenTree(
            "ui/tower_icons.vyu",
            {.name = "tower_screen",
             .children = {
                 {.name = icon,
                  .children = {{.name = "holder", .children = {{.name = "btn_limit_tower_icon"}}}}}}});
        return NodeOf(screen, "btn_limit_tower_icon");
    }

    // The tower screen's friend panel buttons, opened.
    NodeRef OpenTowerPanelButtons() {
        return OpenTree("ui/tower_panel.vyu",
                        {.name = "tower_panel",
                         .children = {{.name = "friend_list_show"}, {.name = "friend_list_hide"}}});
    }

    // A started game whose tower screen stands on floor 10005, the one after the player's record, with the
    // friend visit panel (UI 381).
    void StartOnTheTowerFloor() {
        WriteTexts("ux/setting.txt", {{"limitless_tower_max_floor", "10100"}});
        m_master.Add(2).U32(4, 10005);
        StartConnected();
        NameTree(381, {.name = "visit",
                       .children = {{.name = "game_nickname"},
                                    {.name = "btn_user_info_limitless"},
                                    {.name = "btn_give_fame_btn_user_info_limitless"}}});
        User().SetTowerRecordStage(10004);
        M().UpdateLimitlessTowerView(true);
        M().GetPlatformUser().userId = "me";
    }

    // Runs a button of that name that sits alone.
    bool Press(const std::string& name) { return TriggerName(name); }

    std::vector<ShellTests::Bytes> Sent(uint16_t id) {
        std::vector<ShellTests::Bytes> found;
        for (const ShellTests::Bytes& packet : TakeRequests()) {
            if (Id(packet) == id) {
                found.push_back(packet);
            }
        }
        return found;
    }
    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }
    static constexpr const char* kSelectLayout =
        "ux/item_enchant/ui_popup_enchant_select_item_special_upgrade.vyu";
    static constexpr const char* kEvolutionLayout = "ux/item_enchant/ui_popup_evolution_upgrade_item.vyu";

    // The item choice, the evolution popup and the three layouts its buttons open.
    void WriteEvolutionLayouts() {
        WriteViewTree(kSelectLayout, {.name = "select"});
        ViewNode popup{.name = "evolution",
                       .children = {{.name = "img_evolution_base_item_icon", .type = "Item Icon"},
                                    {.name = "img_evolution_upgrade_item_icon", .type = "Item Icon"},
                                    {.name = "txt_evolution_upgrade_item_price"}}};
        for (const char* stat : {"txt_option_desc1", "txt_option_value1", "txt_option_desc2",
                                 "txt_option_value2", "txt_upgrade_option_desc1", "txt_upgrade_option_value1",
                                 "txt_upgrade_option_desc2", "txt_upgrade_option_value2"}) {
            popup.children.push_back({.name = stat});
        }
        WriteViewTree(kEvolutionLayout, popup);
        WriteViewTree("ux/item_enchant/ui_popup_upgrade_warning_no_money.vyu",
                      {.name = "no_money", .children = {{.name = "txt_item_name_buy"}}});
        WriteViewTree("ux/item_enchant/ui_item_upgrade_loading.vyu", {.name = "loading"});
        WriteViewTree("ux/item_enchant/ui_popup_special_upgrade_item.vyu",
                      {.name = "special",
                       .children = {{.name = "img_special_upgrade_item_icon_1", .type = "Item Icon"},
                                    {.name = "txt_special_upgrade_item_price"}}});
    }

    // A hero wearing the blade (uid 0x77) in slot 2, selected in the hero list.
    void SelectHeroWearingTheBlade() {
        GCHero* hero = MakeHero(41, 0);
        Wear(hero, 2, 0x500000077ull, kEvolvingBlade, 5);
        const NodeRef list = OpenTree(
            "ui/hero_list.vyu",
            {.name = "heroes", .children = {{.name = "list", .type = "Hero Card Vertical ScrollView"}}});
        ViewAt<Game::UIHeroCardVerticalScrollView>(list, "list")->SetSelectedHero(hero);
    }

    static void ExpectIcon(const NodeRef& root, const char* node, int16_t icon, uint8_t grade) {
        auto* view = ViewAt<Game::UIItemIcon>(root, node);
        ASSERT_NE(view, nullptr) << node;
        EXPECT_EQ(view->GetIcon(), icon) << node;
        EXPECT_EQ(view->GetGrade(), grade) << node;
    }
};

TEST_F(ThirdChainButtonsTest, ATowerIconOpensTheVisitOfTheFriendAtItsPlaceOnTheCurrentFloor) {
    StartOnTheTowerFloor();
    ASSERT_EQ(M().GetTowerFloorStageId(), 10005);
    // In the store's (key) order: a, b (state 3: not counted), c (another floor), d, e, f.
    AddFriend("Ann", "a", 1, 1, 10005);
    AddFriend("Bo", "b", 1, 3, 10005);
    AddFriend("Cy", "c", 1, 0, 10006);
    AddFriend("Di", "d", 1, 2, 10005);
    AddFriend("Ed", "e", 2, 0, 10005);
    struct Case {
        const char* icon;
        bool friendList;
        const char* nickname; // null: nothing opens
        const char* account;
    };
    const Case cases[] = {
        {"limit_tower_icon_rank01", false, "Ann", "a_1"},
        {"limit_tower_icon_rank02", false, "Di", "d_1"},
        {"limit_tower_icon_rank03", false, "Ed", "e_2"},
        {"limit_tower_icon_rank04", false, nullptr, nullptr},
        {"friend_list_add_03", true, "Ed", "e_2"},
        {"friend_list_add_03", false, nullptr, nullptr},
        {"friend_list_add_26", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // The panel's show or hide button tells the icons apart, as the player leaves the panel.
        const NodeRef panel = OpenTowerPanelButtons();
        Trigger(NodeOf(panel, c.friendList ? "friend_list_show" : "friend_list_hide"));
        Game::Action::CloseUIFile(panel);
        const NodeRef button = OpenTowerIcon(c.icon);
        EXPECT_TRUE(Trigger(button));
        if (c.nickname == nullptr) {
            EXPECT_TRUE(OpenIds().empty());
        } else {
            ASSERT_EQ(OpenIds(), std::vector<uint32_t>{381});
            const NodeRef visit = OpenRoot("ui/id381.vyu");
            EXPECT_EQ(NodeText(visit, "game_nickname"), c.nickname);
            const NodeRef go = NodeOf(visit, "btn_user_info_limitless");
            EXPECT_EQ(go->GetActionName(), "Go to Visit.");
            EXPECT_EQ(Utf8(go->GetActionText()), c.nickname);
            const NodeRef fame = NodeOf(visit, "btn_give_fame_btn_user_info_limitless");
            EXPECT_EQ(fame->GetActionName(), "Ondri Fame.");
            EXPECT_EQ(Utf8(fame->GetActionText()), c.account);
            Game::Action::CloseUIFile(visit);
        }
        Game::Action::CloseUIFile(OpenRoot("ui/tower_icons.vyu"));
    }
}

// The panel's visit button, pressed, asks for the village of the nickname exactly as the friend record holds
// it: a '&', an escape's look and a line break before a chained command are parts of the name.
TEST_F(ThirdChainButtonsTest, TheTowerFriendsVisitAsksForTheNicknameAsTheRecordHoldsIt) {
    StartOnTheTowerFloor();
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(1);
    struct Case {
        const char* icon;
        const char* nickname;
        const char* id;
        const char* key; // the fame button's, the id with its platform digit
    };
    const Case cases[] = {
        {"limit_tower_icon_rank01", "A&B", "a&", "a&_1"},
        {"limit_tower_icon_rank02", "%41%26", "b%26", "b%26_1"},
        {"limit_tower_icon_rank03", "Li\r\n&Go to Visit.\r\nne", "c", "c_1"},
    };
    for (const Case& c : cases) {
        AddFriend(c.nickname, c.id, 1, 1, 10005);
    }
    TakeRequests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        EXPECT_TRUE(Trigger(OpenTowerIcon(c.icon)));
        ASSERT_EQ(OpenIds(), std::vector<uint32_t>{381});
        const NodeRef visit = OpenRoot("ui/id381.vyu");
        const NodeRef go = NodeOf(visit, "btn_user_info_limitless");
        ASSERT_TRUE(go);
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(go), go->GetActionName(),
                                  go->GetActionText());
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u) << "one visit and no chained command";
        EXPECT_EQ(Id(sent[0]), 2970);
        EXPECT_EQ(TextAt(sent[0], 6, 36), c.nickname);
        const NodeRef fame = NodeOf(visit, "btn_give_fame_btn_user_info_limitless");
        ASSERT_TRUE(fame);
        EXPECT_EQ(Utf8(Game::TriggerText::UnescapeActionName(fame->GetActionText())), c.key);
        Game::Action::CloseUIFile(visit);
        Game::Action::CloseUIFile(OpenRoot("ui/tower_icons.vyu"));
    }
}

TEST_F(ThirdChainButtonsTest, TheItemEvolutionShowsTheItemAndItsResultAndSendsOnlyWhenTheGoldReaches) {
    AddItem({.id = kEvolvingBlade, .name = "Blade", .grade = 6, .type = 1, .attack = 50, .icon = 33});
    AddItem({.id = kEvolvedRelic, .name = "Relic", .grade = 7, .type = 1, .attack = 90, .icon = 34});
    WriteTexts("ux/setting.txt",
               {{"evolution_upgrade_item_gold_6", "12000"}, {"special_upgrade_item_gold_6", "3500"}});
    WriteTexts("ux/ui_text.txt", {{"attack_point", "Attack"}});
    StartConnected();
    // This blade evolves into nothing known.
    ASSERT_EQ(GPMDBManager::GetInstance().FindItemTemplate(kEvolvingBlade)->GetEvolutionTargetID(), 0u);
    SelectHeroWearingTheBlade();
    const std::string select = kSelectLayout;
    const std::string evolution = kEvolutionLayout;
    WriteEvolutionLayouts();

    // No item in the selected slot: nothing is remembered or opened.
    M().SetSelectedEquipSlot(3);
    EXPECT_TRUE(Press("btn_weapon_evolution_upgrade_type1"));
    EXPECT_EQ(M().GetSelectedItemTemplateId(), 0);
    EXPECT_EQ(TopLayout(), "ui/hero_list.vyu");
    M().SetSelectedEquipSlot(2);
    EXPECT_TRUE(Press("btn_weapon_evolution_upgrade_type1"));
    EXPECT_EQ(M().GetSelectedItemTemplateId(), static_cast<int32_t>(kEvolvingBlade));
    EXPECT_EQ(static_cast<uint32_t>(M().GetSelectedItemUid()), 0x77u);
    EXPECT_EQ(TopLayout(), select);

    // The popup replaces the choice and shows the blade, then, once its target is known, the relic.
    EXPECT_TRUE(Press("btn_item_evolution_upgrade"));
    ASSERT_EQ(TopLayout(), evolution);
    NodeRef shown = OpenRoot(evolution);
    EXPECT_FALSE(OpenRoot(select)) << "the choice closed";
    ExpectIcon(shown, "img_evolution_base_item_icon", 33, 6);
    EXPECT_EQ(NodeText(shown, "txt_option_desc1"), "Attack");
    EXPECT_EQ(NodeText(shown, "txt_option_value1"), "50");
    EXPECT_EQ(NodeText(shown, "txt_evolution_upgrade_item_price"), "12,000");
    EXPECT_EQ(NodeText(shown, "txt_upgrade_option_value1"), "") << "no target: the result stays empty";
    Game::Action::CloseUIFile(shown);
}

TEST_F(ThirdChainButtonsTest, TheEvolutionResultAndTheGoldCheckFollowTheRememberedItem) {
    AddItem({.id = kEvolvedRelic, .name = "Relic", .grade = 7, .type = 1, .attack = 90, .icon = 34});
    // The blade's evolution target (its last field) is the relic.
    m_master.Add(8)
        .U32(0, kEvolvingBlade)
        .Text(4, "Blade")
        .U8(84, 6)
        .I16(85, 1)
        .U32(87, 50)
        .I16(115, 33)
        .U32(769, kEvolvedRelic);
    WriteTexts("ux/setting.txt",
               {{"evolution_upgrade_item_gold_6", "12000"}, {"special_upgrade_item_gold_6", "3500"}});
    WriteTexts("ux/ui_text.txt", {{"attack_point", "Attack"}});
    StartConnected();
    const std::string evolution = kEvolutionLayout;
    WriteEvolutionLayouts();
    // The blade is remembered the way a player picks it: its slot, then the evolution button.
    SelectHeroWearingTheBlade();
    M().SetSelectedEquipSlot(2);
    EXPECT_TRUE(Press("btn_weapon_evolution_upgrade_type1"));
    ASSERT_EQ(TopLayout(), kSelectLayout);

    EXPECT_TRUE(Press("btn_item_evolution_upgrade"));
    const NodeRef shown = OpenRoot(evolution);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(OpenRoot(kSelectLayout));
    ExpectIcon(shown, "img_evolution_base_item_icon", 33, 6);
    ExpectIcon(shown, "img_evolution_upgrade_item_icon", 34, 7);
    EXPECT_EQ(NodeText(shown, "txt_option_value1"), "50");
    EXPECT_EQ(NodeText(shown, "txt_upgrade_option_desc1"), "Attack");
    EXPECT_EQ(NodeText(shown, "txt_upgrade_option_value1"), "90");
    EXPECT_EQ(NodeText(shown, "txt_upgrade_option_desc2"), Utf8(M().GetItemSubStatName(kEvolvedRelic)));

    // The evolution itself: short of the price by one gold warns and sends nothing.
    struct Case {
        uint64_t gold;
        const char* opened;
        bool sends;
    };
    for (const Case& c : {Case{11999, "ux/item_enchant/ui_popup_upgrade_warning_no_money.vyu", false},
                          Case{12000, "ux/item_enchant/ui_item_upgrade_loading.vyu", true}}) {
        SCOPED_TRACE(c.gold);
        User().GetInventory()->SetGold(c.gold);
        TakeRequests();
        const size_t before = OpenLayouts().size();
        EXPECT_TRUE(Press("btn_evolution_upgrade_item"));
        EXPECT_EQ(OpenLayouts().size(), before) << "one layout closed, one opened";
        EXPECT_EQ(TopLayout(), c.opened);
        const std::vector<ShellTests::Bytes> sent = Sent(2180);
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(U32At(sent[0], 6), 0x77u);
            EXPECT_EQ(U32At(sent[0], 10), 5u) << "the worn item's whole uid";
        } else {
            EXPECT_EQ(NodeText(OpenRoot(c.opened), "txt_item_name_buy"), "[@!title][@evolution_impossible]");
        }
    }

    // The special upgrade's price follows the grade of the remembered item.
    EXPECT_TRUE(Press("btn_item_special_upgrade"));
    const NodeRef special = OpenRoot("ux/item_enchant/ui_popup_special_upgrade_item.vyu");
    ASSERT_TRUE(special);
    ExpectIcon(special, "img_special_upgrade_item_icon_1", 33, 6);
    EXPECT_EQ(NodeText(special, "txt_special_upgrade_item_price"), "3,500");
}

// The item chosen in the inventory is the one the evolution or upgrade sends, and the item an answer shows is
// the one the result's close button announces and the topaz upgrade works on: one item being upgraded from
// the choice through the answer.
TEST_F(ThirdChainButtonsTest, TheItemChosenInTheInventoryIsUpgradedAndTheAnswersItemIsAnnounced) {
    constexpr uint32_t kPlainBlade = 6002;
    AddItem({.id = kEvolvingBlade, .name = "Blade", .grade = 6, .type = 1, .attack = 50, .icon = 33});
    AddItem({.id = kPlainBlade, .name = "Plain", .grade = 6, .type = 1, .attack = 40, .icon = 35});
    AddItem({.id = kEvolvedRelic, .name = "Relic", .grade = 7, .type = 1, .attack = 90, .icon = 34});
    WriteTexts("ux/setting.txt", {{"evolution_upgrade_item_gold_6", "12000"}});
    StartConnected();
    ConnectChat();
    WriteEvolutionLayouts();
    for (uint32_t id : {143u, 144u, 145u}) {
        NameTree(id, {.name = "upgrade_" + std::to_string(id)});
    }
    ViewNode result{.name = "upgrade_result",
                    .children = {{.name = "img_item_icon", .type = "Item Icon"},
                                 {.name = "6item_onemore"},
                                 {.name = "btn_itemupgrade_result_close"}}};
    for (const char* text : {"txt_item_name", "txt_item_desc_type1", "txt_item_desc_type1_num",
                             "txt_item_desc_type2", "txt_item_desc_type2_num"}) {
        result.children.push_back({.name = text});
    }
    NameTree(418, result);
    const NodeRef lists =
        OpenTree("ui/inventory.vyu",
                 {.name = "inventory",
                  .children = {{.name = "items", .type = Game::UIInventoryItemScrollView::kLayoutTypeName}}});
    User().GetInventory()->SetGold(1'000'000);

    struct Case {
        std::vector<const char*> buttons; // from the inventory's choice to the request
        uint16_t request;
        uint16_t answer;
        uint32_t newTemplate;
        uint32_t kind; // of the notice the close button sends
    };
    const Case cases[] = {
        {{"btn_evolution_upgrade", "btn_item_evolution_upgrade", "btn_evolution_upgrade_item"},
         2180,
         2181,
         kEvolvedRelic,
         119},
        {{"btn_item_upgrade", "btn_upgrade_item_req"}, 2170, 2171, kEvolvedRelic, 118},
        {{"btn_item_upgrade", "btn_upgrade_item_req"}, 2170, 2171, kPlainBlade, 107},
    };
    uint64_t uid = 0x5'0000'0070ull;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + " to " + std::to_string(c.newTemplate));
        // The chosen item; from the second case on, the case before left its own result in the upgrade
        // pair, which must not be used.
        const uint64_t chosen = ++uid;
        GPItem* item = GCItemPool::GetInstance().Acquire(true);
        item->SetUID(chosen);
        item->SetTemplateID(kEvolvingBlade);
        ASSERT_TRUE(GCItemPool::GetInstance().Add(item, true));
        ASSERT_EQ(User().GetInventory()->AddItem(item), GPInventory::kAddDone);
        auto* items = ViewAt<Game::UIInventoryItemScrollView>(lists, "items");
        ASSERT_NE(items, nullptr);
        items->Refresh();
        items->SetSelectedItem(item);
        TakeRequests();
        for (const char* button : c.buttons) {
            EXPECT_TRUE(Press(button)) << button;
        }
        const std::vector<ShellTests::Bytes> sent = Sent(c.request);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(U32At(sent[0], 6) | static_cast<uint64_t>(U32At(sent[0], 10)) << 32, chosen);

        // The answer: the chosen item goes, the new one comes, and the result shows it.
        const uint64_t fresh = chosen + 0x100;
        PacketBuilder answer(c.answer, 39 + 64);
        answer.U64(6, chosen).U64(27, 500'000).U32(35, 2);
        answer.U64(39, chosen).U32(39 + 16, kEvolvingBlade).U32(39 + 28, 2);
        answer.U64(71, fresh).U32(71 + 16, c.newTemplate).U32(71 + 28, 1);
        ASSERT_TRUE(Deliver(answer));
        RunFrames(31);
        ASSERT_EQ(TopId(), 418u);
        const NodeRef shown = OpenRoot("ui/id418.vyu");
        const NodeRef close = NodeOf(shown, "btn_itemupgrade_result_close");
        ASSERT_TRUE(close);
        TakeChatPackets();
        EXPECT_TRUE(Handler().OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(close), "",
                                                        close->GetActionText()));
        const std::vector<ShellTests::Bytes> notices = TakeChatPackets();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(Id(notices[0]), 2010);
        EXPECT_EQ(U32At(notices[0], 6), 0u) << "no hero";
        EXPECT_EQ(U32At(notices[0], 10), c.newTemplate) << "the item the answer made";
        EXPECT_EQ(U32At(notices[0], 14), c.kind);
        EXPECT_NE(TopId(), 418u) << "the result closed";

        // The topaz upgrade offered next works on the same item.
        TakeRequests();
        EXPECT_TRUE(Press("btn_topaz_change_item"));
        ASSERT_EQ(Sent(3178).size(), 1u);
        ASSERT_TRUE(Deliver(PacketBuilder(3179, 14).U64(6, 0x2000000000000000ull + chosen)));
        const std::vector<ShellTests::Bytes> retry = Sent(3172);
        ASSERT_EQ(retry.size(), 1u);
        EXPECT_EQ(U32At(retry[0], 14) | static_cast<uint64_t>(U32At(retry[0], 18)) << 32, fresh);
    }
}

// Each topaz button chooses the retry that the ticket answer sends, with what its screen still shows: the
// worn item of the selected slot, the item of the upgrade result, the last combined hero.
TEST_F(ThirdChainButtonsTest, EachTopazButtonsTicketSendsItsRetryWithWhatItsScreenShows) {
    AddItem({.id = kEvolvingBlade, .name = "Blade", .grade = 6, .type = 1, .attack = 50, .icon = 33});
    StartConnected();
    NameTree(418, {.name = "upgrade_result"});
    NameTree(448, {.name = "combine_result"});
    WriteEvolutionLayouts();
    SelectHeroWearingTheBlade();
    EXPECT_TRUE(Press("btn_card_item_02"));
    EXPECT_EQ(M().GetSelectedEquipSlot(), 2);
    // The blade becomes the item the item buttons work on.
    EXPECT_TRUE(Press("btn_weapon_evolution_upgrade_type1"));
    // The upgrade result, then the combine result, as their answers show them.
    Game::PlayShowItemUpgradeResult(static_cast<int>(kEvolvingBlade), 0x600000088ull, true);
    RunFrames(31);
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{418});
    Game::PlayShowCombineResult(4001, 0x700000009ll);
    RunFrames(31);
    ASSERT_FALSE(OpenIds().empty());
    EXPECT_EQ(OpenIds().back(), 448u);
    TakeRequests();
    std::vector<std::string> logged;
    Platform::SetLogSink([&](Platform::LogLevel, const char* tag, const char* message) {
        logged.push_back(std::string(tag) + ": " + message);
    });
    struct Case {
        const char* button;
        uint16_t request;
        size_t size;
        uint64_t at14; // the u64 at 14 where the request carries one
    };
    // The buttons that close the top layout come last: the hero list stays open for the take-off.
    const Case cases[] = {{"btn_topaz_change_item", 3172, 32, 0x600000088ull},
                          {"btn_topaz_change_hero", 3166, 23, 9},
                          {"btn_un_equip_item_req", 3175, 32, 41},
                          {"btn_topaz_retry_battle", 3163, 15, 0},
                          {"btn_topaz_retry_tower", 3160, 15, 0}};
    uint64_t ticket = 0x1000000000000000ull;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(Press(c.button));
        EXPECT_EQ(Sent(3178).size(), 1u);
        ++ticket;
        ASSERT_TRUE(Deliver(PacketBuilder(3179, 14).U64(6, ticket)));
        EXPECT_EQ(M().GetPendingTopazKind(), 0) << "the kind is used once";
        const std::vector<ShellTests::Bytes> sent = Sent(c.request);
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].size(), c.size);
        EXPECT_EQ(U32At(sent[0], 6) | static_cast<uint64_t>(U32At(sent[0], 10)) << 32, ticket);
        if (c.size > 15) {
            EXPECT_EQ(U32At(sent[0], 14) | static_cast<uint64_t>(U32At(sent[0], 18)) << 32, c.at14);
        }
        if (c.request == 3175) {
            EXPECT_EQ(U32At(sent[0], 22) | static_cast<uint64_t>(U32At(sent[0], 26)) << 32, 0x500000077ull);
            EXPECT_EQ(sent[0][30], 2) << "the worn item's slot";
        }
    }
    // A second ticket without a new offer sends nothing.
    ASSERT_TRUE(Deliver(PacketBuilder(3179, 14).U64(6, ++ticket)));
    EXPECT_TRUE(TakeRequests().empty());
    // The tickets are never logged.
    Platform::SetLogSink(nullptr);
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find("115292150460684697"), std::string::npos) << line;
        EXPECT_EQ(line.find("1000000000000000"), std::string::npos) << line;
    }
}

TEST_F(ThirdChainButtonsTest, TheRecommendedTeamWaitsForItsTutorialStep) {
    StartConnected();
    NameTree(198, {.name = "recommend"});
    NameTree(403, {.name = "box", .children = {{.name = "txt_error_title"}, {.name = "txt_error_msg"}}});
    User().GetTutorialFlags()[4] = 0;
    EXPECT_TRUE(Press("btn_recommend_team"));
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{403});
    Game::Action::CloseTopUIFile();
    User().GetTutorialFlags()[4] = 1;
    EXPECT_TRUE(Press("btn_recommend_team"));
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{198});
}

TEST_F(ThirdChainButtonsTest, ShareButtonsSendTheScreenshotToAFriendOrAFeedAndMarkTheShare) {
    StartConnected();
    M().SetScreenshotPath("/tmp/shot.png");
    struct Case {
        const char* button;
        const char* target;
        int kind;
        bool flagCleared;
    };
    const Case cases[] = {{"btn_boast_pelta", "0", 1, false},
                          {"btn_boast_moorlo", "0", 1, false},
                          {"btn_boast_b_risk", "1", 2, true},
                          {"btn_boast_moment", "1", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TestSupport::ResetBridge();
        M().SetBoastShareFlag(true);
        M().SetBoastKind(0);
        M().SetBoastSubKind(0);
        M().SetBoastText("old text");
        EXPECT_TRUE(Press(c.button));
        const auto shares = BridgeCalls("NativeShareScreenShot");
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(shares[0].args, (std::vector<std::string>{c.target, "/tmp/shot.png"}));
        EXPECT_EQ(M().GetShareLogKind(), 1);
        EXPECT_EQ(M().GetShareLogCount(), c.kind);
        EXPECT_STREQ(M().GetShareLogTarget(), "");
        EXPECT_EQ(M().GetBoastShareFlag(), !c.flagCleared);
    }
    // The brag button is handled and does nothing.
    TestSupport::ResetBridge();
    EXPECT_TRUE(Press("btn_exceed_brag"));
    EXPECT_TRUE(BridgeCalls("NativeShareScreenShot").empty());
}

} // namespace ThirdChainButtonsTests
