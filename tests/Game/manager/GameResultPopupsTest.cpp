// The shop purchase and cash-shop draw result popups in a started game: real icon, portrait and button
// views in written layouts, templates from the master-data writer, the one-second task run by game frames,
// and the tutorial report and chat notice read back by kit servers on 127.0.0.1.
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayFacade.h"
#include "Game/manager/GameEntries.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/ui/UIButton.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ViewPopupsGame.h"

namespace {

using ViewPopupsTests::HeroFields;
using ViewPopupsTests::ItemFields;
using ViewPopupsTests::TypedNode;

// The caller picks how many star children the node gets: 7 for items and 6 for heroes. The "0" in
// the star names is a fixed prefix, so 3 stars give img_grade_star_01 to img_grade_star_03, and
// the naming holds up to 9. The inner child named "icon" is typed as a plain icon view, which lets
// a test check that the outer icon hands its icon number down.
TypedNode ResultIconNode(const std::string& name, const std::string& type, int stars) {
    TypedNode node{name, type, {{"icon", "Icon", {}}}, true};
    for (int g = 1; g <= stars; ++g) {
        node.children.push_back({"img_grade_star_0" + std::to_string(g), "", {}});
    }
    return node;
}

// Used for both the shop popup and the draw popup, which differ only in the root name. Both retry
// buttons are therefore present in the shop layout too, so a check that the shop popup hides them
// looks at real nodes. The close button is called hero_close_btn in the item layout as well.
TypedNode ItemResultLayout(const std::string& root) {
    return {root,
            "",
            {ResultIconNode("img_item_icon_shop", "Item Icon", 7),
             {"txt_item_name_shop", "", {}},
             {"txt_item_desc_type1", "", {}},
             {"txt_item_desc_type1_num", "", {}},
             {"txt_item_desc_type2", "", {}},
             {"txt_item_desc_type2_num", "", {}},
             {"txt_item_desc_accessory", "", {}},
             {"txt_item_desc_gem", "", {}},
             {"ruby_item_retry_btn", "Button", {}},
             {"fame_item_retry_btn", "Button", {}},
             {"tutorial_btn", "", {}, true},
             {"hero_close_btn", "", {}}}};
}

// Shared by the shop and draw hero popups in the same way as the item layout. Two job icons are
// enough to prove a choice: the hero's own must be shown and the other one not.
TypedNode HeroResultLayout(const std::string& root) {
    TypedNode layout{root,
                     "",
                     {ResultIconNode("img_hero_icon_shop", "Hero Icon", 6),
                      {"txt_hero_name_shop", "", {}},
                      {"job_icon_shop", "", {{"icon_job_melee", "", {}}, {"icon_job_tanker", "", {}}}},
                      {"txt_hero_job_shop", "", {}},
                      {"hero_retry_btn", "Button", {}},
                      {"fame_hero_retry_btn", "Button", {}},
                      {"hero_reward_result_shop", "Hero Card Portrait", {}},
                      {"tutorial_btn", "", {}, true},
                      {"hero_close_btn", "", {}}}};
    for (int g = 1; g <= 6; ++g) {
        // These grade nodes sit directly under the root and are separate from the img_grade_star
        // nodes inside the hero icon. ShownGrades reads only these.
        layout.children.push_back({"grade_" + std::to_string(g), "", {}, true});
    }
    return layout;
}

// Each test starts the game itself with StartWithData, after SetUp has written the layouts, texts
// and templates. A test that needs further rows or a sound file has to write them before that
// call.
class GameResultPopupsTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    static constexpr uint32_t kItem = 700;
    static constexpr uint32_t kHero = 800;
    // This id is the lower bound of the element range written in SetUp, 850 to 899, so it also
    // checks that the bound itself counts. kHero at 800 lies below the range and serves as the
    // ordinary hero.
    static constexpr uint32_t kElementHero = 850;

    void SetUp() override {
        ViewPopupsGame::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the writes below would run on a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        WriteTyped("ui/shop_item.vyu", ItemResultLayout("shop_item"));
        WriteTyped("ui/draw_item.vyu", ItemResultLayout("draw_item"));
        WriteTyped("ui/shop_hero.vyu", HeroResultLayout("shop_hero"));
        WriteTyped("ui/draw_hero.vyu", HeroResultLayout("draw_hero"));
        WriteTexts("ux/setting.txt", {{"heroelement_id_min", "850"}, {"heroelement_id_max", "899"}});
        // Only the tanker job gets a text. The stat labels have no row here, and the shop item
        // test expects the bare words attack_point and critical on screen.
        WriteTexts("ux/ui_text.txt", {{"job_name_tanker", "Tank"}});
        // Every value set here is checked in a popup: icon 17, grade 3, attack as "100" and
        // critical as "+4%".
        AddItem(
            {.id = kItem, .name = "Blade", .grade = 3, .type = 1, .attack = 100, .critical = 4, .icon = 17});
        // The name and nick are separate because the popups differ: a shop purchase shows "Aria",
        // a draw shows "Swift Aria". Job 3 is the one shown as "Tank".
        AddHero(
            {.id = kHero, .name = "Aria", .nick = "Swift", .job = 3, .grade = 5, .model = 61, .icon = 23});
        AddHero({.id = kElementHero, .name = "Ember", .grade = 6, .model = 62});
        for (int16_t kind : {1, 2, 11, 12, 13, 14, 93, 96}) {
            // The cash item id is 9000 plus the kind, so a test can work out the id from the kind
            // in its case row: kind 12 is cash item 9012, kind 96 is 9096.
            AddCashItem(static_cast<uint32_t>(9000 + kind), kind);
        }
    }

    Game::GameManager& M() { return Game::GameManager::GetInstance(); }
    // Takes pairs of flag index and value and writes only those flags. The others keep what an
    // earlier call or loop pass left, so a case must name each flag it depends on. In these tests
    // 0 means the step is still due and 1 that it is done.
    void SetTutorialBytes(std::initializer_list<std::pair<int, uint8_t>> bytes) {
        for (const auto& [index, value] : bytes) {
            User().SetTutorialFlag(index, value);
        }
    }
    // Answers null both for a missing node and for a node whose view has another type, so a
    // non-null result also proves that the layout's type name produced the expected view class.
    // The root itself must not be null.
    template <class View> static View* ViewOf(const Engine::PointerTo<Game::UINode>& root, const char* name) {
        Engine::PointerTo<Game::UINode> node = root->FindNode(name, true);
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }
    // Looks only at the node's own hidden flag, not at its parents. A name that is not found
    // counts as not shown, so the names checked here must match those written in the layouts
    // above.
    static bool Shown(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Engine::PointerTo<Game::UINode> node = root->FindNode(name, true);
        return node && !node->HasFlag(Game::UINode::kFlagHidden);
    }
    // Returns the whole list rather than one answer, so comparing it with {5} proves in one step
    // that grade 5 is shown and that the five other grades are not.
    static std::vector<int> ShownGrades(const Engine::PointerTo<Game::UINode>& root) {
        std::vector<int> grades;
        for (int g = 1; g <= 6; ++g) {
            if (Shown(root, "grade_" + std::to_string(g))) {
                grades.push_back(g);
            }
        }
        return grades;
    }
};

TEST_F(GameResultPopupsTest, AShopItemShowsIconNameAndStatsAndTheTutorialButtonWhileItsStepIsDue) {
    StartWithData();
    for (uint8_t done : {0, 1}) {
        // The cast makes the trace print a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(static_cast<int>(done));
        SetTutorialBytes({{6, done}});
        // The first argument selects the kind of result: 0 opens the item popup, while the hero
        // test passes 2 and 1 and gets the hero popup for both.
        M().ShowShopPurchaseResult(0, kItem);
        Engine::PointerTo<Game::UINode> root = OpenRoot("ui/shop_item.vyu");
        ASSERT_TRUE(root);
        Game::UIItemIcon* icon = ViewOf<Game::UIItemIcon>(root, "img_item_icon_shop");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetIcon(), 17);
        EXPECT_EQ(icon->GetGrade(), 3);
        EXPECT_EQ(ViewOf<Game::UIIcon>(root, "icon")->GetIcon(), 17);
        // The grade selects a single star node instead of lighting all up to it: grade 3 shows
        // star 03 while star 02 stays hidden.
        EXPECT_TRUE(Shown(root, "img_grade_star_03"));
        EXPECT_FALSE(Shown(root, "img_grade_star_02"));
        EXPECT_TRUE(Shown(root, "img_item_icon_shop"));
        EXPECT_EQ(NodeText(root, "txt_item_name_shop"), "Blade");
        EXPECT_EQ(NodeText(root, "txt_item_desc_type1"), "attack_point");
        EXPECT_EQ(NodeText(root, "txt_item_desc_type1_num"), "100");
        EXPECT_EQ(NodeText(root, "txt_item_desc_type2"), "critical");
        EXPECT_EQ(NodeText(root, "txt_item_desc_type2_num"), "+4%");
        EXPECT_FALSE(Shown(root, "txt_item_desc_accessory"));
        EXPECT_FALSE(Shown(root, "txt_item_desc_gem"));
        EXPECT_FALSE(Shown(root, "ruby_item_retry_btn"));
        // Flag 6 decides which of the two buttons is on screen. They swap places, so the player
        // sees exactly one of them in either state.
        EXPECT_EQ(Shown(root, "tutorial_btn"), done == 0);
        EXPECT_EQ(Shown(root, "hero_close_btn"), done != 0);
        // Without closing, the popup of the first pass would still be open in the second, and the
        // lookup by file could return the wrong one.
        Game::Action::CloseUIFile(root);
    }
}

TEST_F(GameResultPopupsTest, AShopHeroShowsItsOneStarAndPortraitAndAnElementHeroReportsItsStepOnce) {
    StartWithData();
    ConnectToPeer();
    // Discards whatever starting and connecting have sent, so the counts below cover only what the
    // popups send.
    TakeRequests();
    // Flag 3 is the hero step, done here, which keeps the tutorial button away. Flag 13 is the
    // element hero step and is still due.
    SetTutorialBytes({{3, 1}, {13, 0}});
    M().ShowShopPurchaseResult(2, kHero);
    Engine::PointerTo<Game::UINode> root = OpenRoot("ui/shop_hero.vyu");
    ASSERT_TRUE(root);
    EXPECT_EQ(ShownGrades(root), std::vector<int>{5});
    EXPECT_EQ(NodeText(root, "txt_hero_name_shop"), "Aria");
    EXPECT_FALSE(Shown(root, "hero_retry_btn"));
    EXPECT_FALSE(Shown(root, "tutorial_btn"));
    Game::UIHeroIcon* icon = ViewOf<Game::UIHeroIcon>(root, "img_hero_icon_shop");
    EXPECT_EQ(icon->GetIcon(), 23);
    EXPECT_EQ(icon->GetGrade(), 5);
    Game::UIHeroCardPortrait* portrait = ViewOf<Game::UIHeroCardPortrait>(root, "hero_reward_result_shop");
    EXPECT_EQ(portrait->GetHeroId(), static_cast<int>(kHero));
    EXPECT_EQ(portrait->GetModelId(), 61);
    EXPECT_EQ(portrait->GetModelValue(), 9);
    EXPECT_EQ(portrait->GetCharacterResetCount(), 1);
    // Step 13 is due, yet hero 800 is outside 850 to 899, so neither the note nor a request may
    // appear.
    EXPECT_EQ(CountOpen("ui/element.vyu"), 0);
    EXPECT_TRUE(TakeRequests().empty());

    // An element hero while step 13 is due: the note opens and the step goes out as done.
    M().ShowShopPurchaseResult(1, kElementHero);
    EXPECT_EQ(CountOpen("ui/element.vyu"), 1);
    std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 2020);
    // The request has a six-byte header, then the step as 32 bits at 6, the value 1 at 10 and a
    // zero byte at 11.
    ASSERT_EQ(sent[0].size(), 13u);
    EXPECT_EQ(U32At(sent[0], 6), 13u);
    EXPECT_EQ(sent[0][10], 1);
    EXPECT_EQ(sent[0][11], 0);
    // The test marks the step as done itself. The count stays at 1 afterwards because the first
    // note is still open, so a second note would raise it to 2.
    SetTutorialBytes({{13, 1}});
    M().ShowShopPurchaseResult(1, kElementHero);
    EXPECT_EQ(CountOpen("ui/element.vyu"), 1);
    EXPECT_TRUE(TakeRequests().empty());

    // No template: the portrait gets model 0 and no star shows.
    M().ShowShopPurchaseResult(1, 4242);
    root = OpenRoot("ui/shop_hero.vyu");
    EXPECT_TRUE(ShownGrades(root).empty());
    EXPECT_EQ(ViewOf<Game::UIHeroCardPortrait>(root, "hero_reward_result_shop")->GetModelId(), 0);
}

// The kind gives the cash item id and tutorialDone goes into flag 6. The two booleans are the
// expected visibility of the ruby and fame retry buttons; both false means the popup offers no
// retry.
struct ItemDrawCase {
    int16_t cashKind;
    uint8_t tutorialDone;
    bool ruby;
    bool fame;
};

TEST_F(GameResultPopupsTest, AnItemDrawShowsTheRetryButtonOfItsKindOnceTheItemTutorialIsDone) {
    StartWithData();
    // Kind 12 leads to the fame button and kinds 11, 13 and 14 to the ruby one. The rows for 12
    // and 14 with the tutorial not done show that the flag overrides the kind. Kind 1 gets no item
    // retry button even with the tutorial done.
    const std::vector<ItemDrawCase> cases = {
        {12, 0, false, false}, {12, 1, false, true},  {11, 1, true, false}, {13, 1, true, false},
        {14, 1, true, false},  {14, 0, false, false}, {1, 1, false, false}};
    for (const ItemDrawCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cashKind << "/" << static_cast<int>(c.tutorialDone));
        SetTutorialBytes({{6, c.tutorialDone}});
        // Sets the guide going again on each pass, since a pass with the step due ends it.
        // Otherwise a later check that it is still running would fail because of an earlier case.
        M().GetTutorial().SetStep(4, 0);
        M().ShowCashShopDrawResult(true, 9000 + static_cast<uint32_t>(c.cashKind), kItem, 0, 0, false);
        Engine::PointerTo<Game::UINode> root = OpenRoot("ui/draw_item.vyu");
        ASSERT_TRUE(root);
        EXPECT_EQ(Shown(root, "ruby_item_retry_btn"), c.ruby);
        EXPECT_EQ(Shown(root, "fame_item_retry_btn"), c.fame);
        EXPECT_EQ(NodeText(root, "txt_item_name_shop"), "Blade");
        EXPECT_EQ(Shown(root, "tutorial_btn"), c.tutorialDone == 0);
        EXPECT_EQ(Shown(root, "hero_close_btn"), c.tutorialDone != 0);
        // The guide ends only while the item step is due.
        EXPECT_EQ(M().GetTutorial().IsRunning(), c.tutorialDone != 0);
        Game::Action::CloseUIFile(root);
    }
}

// noRetry is passed straight to the popup and tutorialDone goes into flag 3. The expected results
// cover the two hero retry buttons, which are separate nodes.
struct HeroDrawCase {
    int16_t cashKind;
    uint8_t noRetry;
    uint8_t tutorialDone;
    bool heroRetry;
    bool fameRetry;
};

// Two flags on the same button are followed here. The hidden flag depends on the case, while the
// disabled flag is set in each case and falls away after the wait, even when the button is hidden
// or the fame button is the one shown.
TEST_F(GameResultPopupsTest, AHeroDrawKeepsItsRetryButtonDisabledForOneSecondAndItsHiddenFlag) {
    StartWithData();
    // The second row is the one that shows the hero button. The first differs from it only in
    // noRetry and the third only in the tutorial flag, so each is proved to hide the button alone.
    // Kind 2 switches to the fame button, and kind 96 has neither.
    const std::vector<HeroDrawCase> cases = {{1, 1, 1, false, false},
                                             {1, 0, 1, true, false},
                                             {1, 0, 0, false, false},
                                             {2, 0, 1, false, true},
                                             {96, 0, 1, false, false}};
    for (const HeroDrawCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cashKind << "/" << static_cast<int>(c.noRetry) << "/"
                                          << static_cast<int>(c.tutorialDone));
        SetTutorialBytes({{3, c.tutorialDone}});
        M().ShowCashShopDrawResult(true, 9000 + static_cast<uint32_t>(c.cashKind), 0, kHero, c.noRetry,
                                   false);
        Engine::PointerTo<Game::UINode> root = OpenRoot("ui/draw_hero.vyu");
        ASSERT_TRUE(root);
        EXPECT_EQ(Shown(root, "hero_retry_btn"), c.heroRetry);
        EXPECT_EQ(Shown(root, "fame_hero_retry_btn"), c.fameRetry);
        EXPECT_EQ(NodeText(root, "txt_hero_name_shop"), "Swift Aria");
        EXPECT_EQ(NodeText(root, "txt_hero_job_shop"), "Tank");
        EXPECT_TRUE(Shown(root, "icon_job_tanker"));
        EXPECT_FALSE(Shown(root, "icon_job_melee"));
        EXPECT_EQ(ShownGrades(root), std::vector<int>{5});
        Engine::PointerTo<Game::UINode> retry = root->FindNode("hero_retry_btn", true);
        EXPECT_TRUE(retry->HasFlag(Game::UINode::kFlagDisabled));
        EXPECT_FALSE(dynamic_cast<Game::UIButton*>(retry->GetView().Get())->GetPressEffect());
        // Game time: frames of 0.2 s, the task waits 1.0 s.
        for (int frame = 0; frame < 4; ++frame) {
            GameFrame(0.2);
        }
        // Four frames add up to 0.8 s, which is short of the wait, so the button must still be
        // disabled.
        EXPECT_TRUE(retry->HasFlag(Game::UINode::kFlagDisabled));
        // Three more frames reach 1.4 s. The margin keeps the test from depending on whether five
        // additions of 0.2 land on exactly 1.0, or on which frame runs the task.
        for (int frame = 0; frame < 3; ++frame) {
            GameFrame(0.2);
        }
        EXPECT_FALSE(retry->HasFlag(Game::UINode::kFlagDisabled));
        EXPECT_TRUE(dynamic_cast<Game::UIButton*>(retry->GetView().Get())->GetPressEffect());
        // The task lifts only the disabled flag. A button hidden by its case must not appear when
        // the second is over.
        EXPECT_EQ(Shown(root, "hero_retry_btn"), c.heroRetry);
        Game::Action::CloseUIFile(root);
    }
}

TEST_F(GameResultPopupsTest, ADrawOfNeitherOpensItsLayoutAndPlaysTheGoldSound) {
    WriteSound("snd/ui/event_gold.wav");
    StartWithData();
    // The failed draw comes first on purpose: once the successful one has opened the layout and
    // loaded the sound, these two checks could no longer tell whether a failure leaves both alone.
    Game::ShowGachaResult(false, 9001, 0, 0, 0, true);
    EXPECT_EQ(CountOpen("ui/draw_tab8.vyu"), 0);
    EXPECT_FALSE(Game::Action::IsSoundLoaded("/snd/ui/event_gold.wav"));
    Game::ShowGachaResult(true, 9001, 0, 0, 0, true);
    EXPECT_EQ(CountOpen("ui/draw_tab8.vyu"), 1);
    EXPECT_TRUE(Game::Action::IsSoundLoaded("/snd/ui/event_gold.wav"));
    // The same cash item with the last argument false opens draw_none instead of draw_tab8, so
    // that argument picks the layout when neither an item nor a hero came.
    M().ShowCashShopDrawResult(true, 9001, 0, 0, 0, false);
    EXPECT_EQ(CountOpen("ui/draw_none.vyu"), 1);
}

// The purchase answer shows a single draw with the values it carries: the hero drawn, its flag byte that
// keeps the retry hidden, and the bonus tab when nothing came; the refusal shows nothing.
TEST_F(GameResultPopupsTest, ThePurchaseAnswersShowTheDrawTheyCarry) {
    // The extra 8 is what makes an empty draw of this cash item open draw_tab8; the rows from
    // SetUp do not set it.
    AddCashItem(9108, 1, 8);
    StartWithData();
    struct Case {
        uint32_t cashItem;
        uint32_t hero;
        uint8_t noRetry;
        const char* layout;
        bool heroRetry;
    };
    const Case cases[] = {{9001, kHero, 1, "ui/draw_hero.vyu", false},
                          {9001, kHero, 0, "ui/draw_hero.vyu", true},
                          {9108, 0, 0, "ui/draw_tab8.vyu", false}};
    uint64_t purchase = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cashItem << "/" << static_cast<int>(c.noRetry));
        PacketBuilder answer(2201, 517);
        // Each setter takes the byte offset first. The purchase number goes up before use, so the
        // three answers carry 501, 502 and 503 and none repeats an earlier one.
        answer.U32(6, c.cashItem).U8(472, c.noRetry).U64(485, ++purchase);
        if (c.hero != 0) {
            // The drawn hero's record starts at 44, with its own 64-bit id first, the hero
            // template 8 bytes in, at 52, and a 16-bit value 13 bytes in, at 57. The bytes at 43
            // and 385 are set only when a hero came.
            answer.U8(43, 1).U8(385, 1).U64(44, purchase).U32(44 + 8, c.hero).U16(44 + 13, 3);
        }
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(answer.Data(), static_cast<int>(answer.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
        Engine::PointerTo<Game::UINode> root = OpenRoot(c.layout);
        ASSERT_TRUE(root);
        if (c.hero != 0) {
            EXPECT_EQ(NodeText(root, "txt_hero_name_shop"), "Swift Aria");
            EXPECT_EQ(Shown(root, "hero_retry_btn"), c.heroRetry);
        }
        // Also needed for the refusal check below, which expects no open layout with "draw_" in
        // its name.
        Game::Action::CloseUIFile(root);
    }

    PacketBuilder refusal(2202, 14);
    refusal.U32(6, 1);
    ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(refusal.Data(), static_cast<int>(refusal.Size()),
                                                         GCPacketSource::GameServer));
    M().ProcessReceivedPackets();
    // Matches on the shared part of the name, so it covers the item, hero, tab and empty draw
    // layouts at once.
    for (const std::string& file : OpenLayouts()) {
        EXPECT_EQ(file.find("draw_"), std::string::npos) << file;
    }
}

// A quest reward answer shows the item or hero it brings in the same result popup as a shop purchase.
TEST_F(GameResultPopupsTest, AQuestRewardAnswerShowsTheItemOrHeroItBrings) {
    StartWithData();
    struct Case {
        const char* what;
        bool item;
        const char* layout;
        const char* nameNode;
        const char* name;
    };
    uint64_t uid = 600;
    for (const Case& c : {Case{"item", true, "ui/shop_item.vyu", "txt_item_name_shop", "Blade"},
                          Case{"hero", false, "ui/shop_hero.vyu", "txt_hero_name_shop", "Aria"}}) {
        SCOPED_TRACE(c.what);
        PacketBuilder answer(2031, 179);
        if (c.item) {
            // The item record starts at 51 behind its marker byte at 50, and the item template is
            // 16 bytes in, at 67.
            answer.U8(50, 1).U64(51, ++uid).U32(51 + 16, kItem);
        } else {
            // The hero record has the same inner offsets as in the purchase answer, 8 and 13, but
            // starts at 84, so the template lands at 92.
            answer.U8(83, 1).U64(84, ++uid).U32(84 + 8, kHero).U16(84 + 13, 3);
        }
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(answer.Data(), static_cast<int>(answer.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
        Engine::PointerTo<Game::UINode> root = OpenRoot(c.layout);
        ASSERT_TRUE(root);
        EXPECT_EQ(NodeText(root, c.nameNode), c.name);
        Game::Action::CloseUIFile(root);
    }
}

// For a row with sent false, route and kind are not compared with anything; they only describe the
// case.
struct NoticeCase {
    uint32_t cashItem;
    uint32_t item;
    uint32_t hero;
    bool sent;
    uint32_t route;
    uint32_t kind;
};

TEST_F(GameResultPopupsTest, TheChatNoticeNamesTheDrawAndItsRoute) {
    StartWithData();
    ConnectChat();
    TakeChatPackets();
    // Cash item 12345 has no template, and the last row brings neither item nor hero. The row for
    // 9012 carries both an item and a hero, and must open the item layout.
    const std::vector<NoticeCase> cases = {
        // The grade-5 hero is announced on routes 2 and 3 only, the grade-3 item on none (the acquisition
        // rule); the others show their result without a notice.
        {9093, 0, kHero, false, 109, 93}, {9096, 0, kHero, false, 1, 96}, {9001, 0, kHero, true, 2, 1},
        {9002, 0, kHero, true, 3, 2},     {9011, kItem, 0, false, 4, 11}, {9012, kItem, kHero, false, 5, 12},
        {12345, 0, kHero, false, 0, 0},   {9001, 0, 0, false, 0, 0},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cashItem << " " << c.item << " " << c.hero);
        // The popups are not closed in this loop, so each pass compares with the list taken just
        // before it. One more entry proves that exactly one popup opened, and the newest stands at
        // the back.
        const std::vector<std::string> before = OpenLayouts();
        M().ShowCashShopDrawResult(true, c.cashItem, c.item, c.hero, 0, false);
        const std::vector<std::string> after = OpenLayouts();
        ASSERT_EQ(after.size(), before.size() + 1);
        if (c.item != 0) {
            EXPECT_NE(after.back().find("draw_item"), std::string::npos) << "the item wins over the hero";
        }
        const std::vector<ShellTests::Bytes> sent = TakeChatPackets();
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Id(sent[0]), 2010);
        // After the six-byte header come five 32-bit values: hero, item, route, kind and a zero,
        // which makes 26 bytes. For cash item 9002 they read 800, 0, 3, 2, 0.
        ASSERT_EQ(sent[0].size(), 26u);
        EXPECT_EQ(U32At(sent[0], 6), c.hero);
        EXPECT_EQ(U32At(sent[0], 10), c.item);
        EXPECT_EQ(U32At(sent[0], 14), c.route);
        EXPECT_EQ(U32At(sent[0], 18), c.kind);
        EXPECT_EQ(U32At(sent[0], 22), 0u);
    }
}

} // namespace
