// Hero cards, the hero and select-box popups, the hero enchant list's updates, the disabled node, the item
// upgrade result popup, the raid camera on a play's real scene camera, and the extra-slot popups.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/heroes/GPPacketDataEnchantHero.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/triggers/ActionCustomCamera.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ManagerViewsGame.h"
#include "tests/Game/manager/RecordingPlay.h"

namespace {

using ManagerViewsTests::ViewNode;
using ViewPopupsTests::HeroFields;
using ViewPopupsTests::ItemFields;

// The tests here run the game manager against layout files written for the purpose. A test opens a
// tree, calls the manager through M(), then reads node flags, texts and views back. The helpers
// build the hero card, open the enchant list's screen and list the children left visible. What a
// missing node or a null template does is part of what is tested, so the trees leave nodes out on
// purpose.
class GameHeroCardUpgradeTest : public ManagerViewsTests::ManagerViewsGame {
protected:
    // Builds the card with its portrait, five job icons, six stars, level image and two titles.
    // The child order matters: ShownChildren reports in that order, and the expected lists are
    // compared element by element.
    static ViewNode HeroCard(bool withCardLevel) {
        ViewNode card{.name = "card", .children = {{.name = "card_hero_img", .type = "Icon"}}};
        // The order follows the job numbers used below: job 1 shows melee, job 2 magic and job 5
        // hybrid.
        for (const char* job :
             {"icon_job_melee", "icon_job_magic", "icon_job_tanker", "icon_job_support", "icon_job_hybrid"}) {
            card.children.push_back({.name = job});
        }
        // The stars stop at 6, so a grade 7 hero has no star node that could be shown.
        for (int grade = 1; grade <= 6; ++grade) {
            card.children.push_back({.name = "img_grade_star_0" + std::to_string(grade)});
        }
        card.children.push_back({.name = "img_level"});
        // This node decides the fate of "img_level": with it the level image ends up hidden, on an
        // empty card as on a filled one; without it the image stays.
        if (withCardLevel) {
            card.children.push_back({.name = "card_hero_level"});
        }
        card.children.push_back({.name = "txt_title1"});
        card.children.push_back({.name = "txt_title2"});
        return card;
    }

    // The hero enchant screen: its one node is the list.
    Engine::PointerTo<Game::UINode> OpenEnchantScreen() {
        return OpenTree("ui/hero_enchant.vyu",
                        {.name = "hero_enchant",
                         .children = {{.name = "list", .type = "Hero Card Enchant Vertical ScrollView"}}});
    }
    // The result is a bare pointer into the node's view. It is good only while something still
    // holds that view, which matters once the screen is closed.
    static Game::UIHeroCardEnchantVerticalScrollView*
    EnchantList(const Engine::PointerTo<Game::UINode>& screen) {
        return ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(screen, "list");
    }

    // Looks at direct children and at their own hidden flag alone, so a grandchild does not appear
    // in the list and a hidden parent above root makes no difference.
    static std::vector<std::string> ShownChildren(const Engine::PointerTo<Game::UINode>& root) {
        std::vector<std::string> shown;
        for (Engine::PointerTo<Game::UINode>& child : root->GetChildren()) {
            if (!child->HasFlag(Game::UINode::kFlagHidden)) {
                shown.push_back(child->GetName());
            }
        }
        return shown;
    }
};

TEST_F(GameHeroCardUpgradeTest, HeroCardsShowTheTemplateOrEmptyThemselves) {
    // The three heroes cover a middle star, the last star and a grade past the stars.
    AddHero({.id = 501, .name = "Aria", .nick = "Swift ", .job = 2, .grade = 3, .icon = 42});
    AddHero({.id = 506, .name = "Zed", .nick = "Grim ", .job = 1, .grade = 6, .icon = 7});
    AddHero({.id = 507, .name = "Odd", .nick = "", .job = 5, .grade = 7, .icon = 9});
    // Texts exist for grade 3 alone. There the title is text plus name, "3* " + "Aria". Grade 6
    // finds no text, so its key stands in: "six_grade" + "Zed" gives "six_gradeZed".
    WriteTexts("ux/ui_text.txt", {{"three_grade", "3* "}, {"three_grade_nick", "[3] "}});
    StartWithData();
    const GPMDBManager& master = GPMDBManager::GetInstance();
    struct Case {
        const char* what;
        uint32_t hero; // 0: empty card
        bool withCardLevel;
        // Names in the order HeroCard adds them, not in the order the fill shows them.
        std::vector<std::string> shown;
        const char* title1;
        const char* title2;
    };
    const std::vector<Case> cases = {
        {"empty", 0, true, {}, "", ""},
        // Without "card_hero_level" the level image stays.
        {"empty, no card level", 0, false, {"img_level"}, "", ""},
        {"grade 3",
         501,
         true,
         {"card_hero_img", "icon_job_magic", "img_grade_star_03", "txt_title1", "txt_title2"},
         "[3] Swift ",
         "3* Aria"},
        {"grade 6",
         506,
         false,
         {"card_hero_img", "icon_job_melee", "img_grade_star_06", "img_level", "txt_title1", "txt_title2"},
         "six_grade_nickGrim ",
         "six_gradeZed"},
        {"grade 7 shows no star",
         507,
         true,
         {"card_hero_img", "icon_job_hybrid", "txt_title1", "txt_title2"},
         "Unknow_Nick",
         "UnknowOdd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::PointerTo<Game::UINode> opened = OpenTree("ui/card.vyu", HeroCard(c.withCardLevel));
        Engine::PointerTo<Game::UINode> card = NodeOf(opened, "card");
        ASSERT_TRUE(card);
        // Hero 0 becomes a null template, which must empty the card instead of leaving what the
        // layout showed.
        M().FillHeroCard(card, c.hero != 0 ? master.FindHeroTemplate(c.hero) : nullptr);
        EXPECT_EQ(ShownChildren(card), c.shown);
        EXPECT_EQ(NodeText(card, "txt_title1"), c.title1);
        EXPECT_EQ(NodeText(card, "txt_title2"), c.title2);
        // One case is enough for the portrait's file name: icon 42 is padded to three digits,
        // giving "042".
        if (c.hero == 501) {
            Game::UIIcon* icon = ViewAt<Game::UIIcon>(card, "card_hero_img");
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->GetSheetFile(), "ux/img_heroicon/ux_icon_hero_042.png");
        }
        // The next case writes another tree under the same file name, so this card is closed
        // before that one opens.
        Game::Action::CloseUIFile(opened);
    }
    M().FillHeroCard(Engine::PointerTo<Game::UINode>(), master.FindHeroTemplate(501)); // no card: nothing
}

TEST_F(GameHeroCardUpgradeTest, SelectionPopupsOpenTheirLayoutAndStartWithoutAChoice) {
    StartGame();
    // The two select boxes are opened by UI id and need their ids tied to a file. The hero control
    // popup is found by its path without such a tie.
    NameLayout(Game::GameManager::kSelectBoxPopupUIId, "ui/select_box.vyu");
    NameLayout(Game::GameManager::kSelectBoxPopupAltUIId, "ui/select_box_alt.vyu");
    WriteLayout("ui/select_box.vyu", "select_box");
    WriteLayout("ui/select_box_alt.vyu", "select_box_alt");
    // The button is there to receive the action text that the opening call passes along.
    WriteViewTree("ux/enchant/ui_herocontrol_select.vyu",
                  {.name = "hero_select", .children = {{.name = "btn_select_hero", .type = "Button"}}});
    struct Case {
        int id;
        std::function<void()> open;
        const char* layout;
    };
    // Ids 13, 4, 13 differ from one case to the next, so an id left over from the case before
    // would fail the check.
    const std::vector<Case> cases = {
        {13, [&] { M().OpenHeroControlSelect(13, "btn_select_hero_eventbox_req"); },
         "ux/enchant/ui_herocontrol_select.vyu"},
        {4, [&] { M().OpenSelectBoxPopup(4); }, "ui/select_box.vyu"},
        {13, [&] { M().OpenSelectBoxPopupAlt(13); }, "ui/select_box_alt.vyu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // A choice is planted before the popup opens. Without it the 0 below could be a start
        // value and would not show that opening resets the choice.
        M().SetSelectBoxChoice(801);
        c.open();
        EXPECT_EQ(M().GetSelectBoxChoice(), 0);
        EXPECT_EQ(M().GetSelectBoxId(), c.id);
        ASSERT_FALSE(OpenLayouts().empty());
        // The newest layout is last. The search text includes the extension, so
        // "ui/select_box.vyu" cannot match "ui/select_box_alt.vyu".
        EXPECT_NE(OpenLayouts().back().find(c.layout), std::string::npos) << OpenLayouts().back();
    }
    // None of the popups was closed, so the first one is still found beneath the two opened after
    // it.
    Engine::PointerTo<Game::UINode> select = OpenRoot("ux/enchant/ui_herocontrol_select.vyu");
    EXPECT_EQ(Utf8(NodeOf(select, "btn_select_hero")->GetActionText()), "btn_select_hero_eventbox_req");
}

TEST_F(GameHeroCardUpgradeTest, TheHeroEnchantListHearsTheAnswerOnlyWhileOpen) {
    StartGame();
    // The first UID needs more than 32 bits: cut to 32 it would read 1, and the comparison below
    // would fail.
    GPPacketDataEnchantHero first, second;
    first.Set(0x100000001ull, 5, 100, 1, 0);
    second.Set(2, 7, 200, 1, 1);
    GPPacketDataHero removed;
    removed.Set(0x100000001ull, 501, 0, 1, 0, 0, 0, 0, 0, 2);
    // Null marks an empty slot, in the five results as in the six removed heroes. The filled slots
    // point at the locals above.
    const GPPacketDataEnchantHero* results[5] = {&first, &second, nullptr, nullptr, nullptr};
    const GPPacketDataHero* removedHeroes[6] = {&removed, nullptr, nullptr, nullptr, nullptr, nullptr};

    M().ClearHeroEnchantTarget(); // no list: nothing happens
    M().SetHeroEnchantResult(results, removedHeroes, 1);

    Engine::PointerTo<Game::UINode> screen = OpenEnchantScreen();
    auto* list = EnchantList(screen);
    ASSERT_NE(list, nullptr);
    GCHero hero;
    hero.SetUID(77);
    // The list gets a target first, so that the 0 after the clear is a change and not its start
    // state.
    list->SetEnchantTarget(&hero);
    M().ClearHeroEnchantTarget();
    EXPECT_EQ(list->GetEnchantTargetUid(0), 0u);
    M().SetHeroEnchantResult(results, removedHeroes, 1);
    // The list keeps copies: the answer's buffer does not outlive its handler.
    first.Set(9, 9, 9, 9, 9);
    // The source now holds nines. A list that had kept the pointer would return 9 here instead of
    // the UID it was given. Slot 2 was passed as null and reads back as null.
    ASSERT_NE(list->GetEnchantResult(0), nullptr);
    EXPECT_EQ(list->GetEnchantResult(0)->GetHeroUID(), 0x100000001ull);
    ASSERT_NE(list->GetEnchantResult(1), nullptr);
    EXPECT_EQ(list->GetEnchantResult(1)->GetValue(), 200u);
    EXPECT_EQ(list->GetEnchantResult(2), nullptr);
    ASSERT_NE(list->GetRemovedHeroRecord(0), nullptr);
    EXPECT_EQ(list->GetRemovedHeroRecord(0)->GetHeroUID(), 0x100000001ull);
    // The count is the last argument of SetHeroEnchantResult, not a count of the six slots.
    EXPECT_EQ(list->GetRemovedHeroCount(), 1u);

    // Closed, the list hears nothing more.
    Engine::PointerTo<Game::UIView> kept = NodeOf(screen, "list")->GetView();
    // "kept" holds the view through the close, so the bare list pointer can still be used. The
    // target is then set on the list directly. The manager's clear must not reach it, which is why
    // 77 survives.
    Game::Action::CloseUIFile(screen);
    list->SetEnchantTarget(&hero);
    M().ClearHeroEnchantTarget();
    EXPECT_EQ(list->GetEnchantTargetUid(0), 77u);
}

TEST_F(GameHeroCardUpgradeTest, EveryHeroOperationAnswerLeavesTheEnchantListWithoutATarget) {
    StartGame();
    Engine::PointerTo<Game::UINode> screen = OpenEnchantScreen();
    auto* list = EnchantList(screen);
    ASSERT_NE(list, nullptr);
    GCHero hero;
    hero.SetUID(77);
    // Answers about a hero the pool does not hold, without entries: only the list's target changes.
    struct Case {
        // One answer: the packet id, the length of the packet to build, and the handler that takes
        // it.
        uint16_t id;
        size_t size;
        bool (*handler)(const GPPacketView&);
    };
    const Case cases[] = {{2101, 97, &GCPacketParser::OnPacket2101},
                          {2104, 35 + 31, &GCPacketParser::OnPacket2104},
                          {2111, 123 + 52, &GCPacketParser::OnPacket2111},
                          {2121, 29, &GCPacketParser::OnPacket2121},
                          {2131, 131 + 52, &GCPacketParser::OnPacket2131}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The answer before has cleared the target, so it is set again. The check that follows
        // makes sure that the 0 at the end comes from this handler.
        list->SetEnchantTarget(&hero);
        ASSERT_EQ(list->GetEnchantTargetUid(0), 77u);
        PacketBuilder answer(c.id, c.size);
        // An evolution names its template: a 0 would be the failed result, which closes the top layout.
        answer.U32(22, c.id == 2131 ? 501 : 0);
        // The handler is called directly and not through the packet queue, so its effect can be
        // read on the next line without running a frame.
        c.handler(GPPacketView(answer.Data(), answer.Size()));
        EXPECT_EQ(list->GetEnchantTargetUid(0), 0u);
    }
}

TEST_F(GameHeroCardUpgradeTest, TheEvolutionResultOpensItsLayoutWithTheNewHerosIconNameAndGrade) {
    AddHero({.id = 506, .name = "Zed", .grade = 4, .icon = 42});
    StartWithData();
    TestPlays::InstallCurrentPlay(1);
    NameLayout(452, "ui/evolution_result.vyu");
    ViewNode result{
        .name = "evolution_result",
        .children = {{.name = "hero", .type = "Hero Icon"}, {.name = "title"}, {.name = "enchant_result"}}};
    // The grade nodes start hidden. A visible "grade_4" therefore proves that the popup showed it,
    // and the others prove that it showed no second one.
    for (int grade = 1; grade <= 6; ++grade) {
        result.children.push_back({.name = "grade_" + std::to_string(grade), .hidden = true});
    }
    WriteViewTree("ui/evolution_result.vyu", result);

    Game::PlayShowEvolutionResult(506);
    EXPECT_FALSE(OpenRoot("ui/evolution_result.vyu")) << "the result waits for the evolution's effect";
    // The call has only scheduled the popup. It has to be open once these 31 frames have run.
    RunFrames(31);
    Engine::PointerTo<Game::UINode> root = OpenRoot("ui/evolution_result.vyu");
    ASSERT_TRUE(root);
    auto* icon = ViewAt<Game::UIHeroIcon>(root, "hero");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIcon(), 42);
    EXPECT_EQ(icon->GetGrade(), 4);
    EXPECT_EQ(NodeText(root, "title"), "Zed");
    for (int grade = 1; grade <= 6; ++grade) {
        EXPECT_EQ(Hidden(root, "grade_" + std::to_string(grade)), grade != 4) << grade;
    }
}

TEST_F(GameHeroCardUpgradeTest, ReleasingTheDisabledNodeClearsItsFlagAndDarkness) {
    StartGame();
    M().ReleaseDisabledNode(); // none kept: nothing happens
    // The label sits inside the button, so the test can see whether darkness is gone from the
    // children too and not just from the node handed over.
    Engine::PointerTo<Game::UINode> root = OpenTree(
        "ui/disabled.vyu",
        {.name = "disabled",
         .children = {
             {.name = "btn", .type = "ImageView", .children = {{.name = "label", .type = "ImageView"}}}}});
    Engine::PointerTo<Game::UINode> button = NodeOf(root, "btn");
    // Flag and darkness are put on by hand. The manager is merely told which node to release and
    // did not disable it itself.
    button->SetFlag(Game::UINode::kFlagDisabled, true);
    button->SetDarkness(0.6f);
    M().SetDisabledNode(button);
    M().ReleaseDisabledNode();
    EXPECT_FALSE(button->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_EQ(button->GetView()->GetDarkness(), 0.0f);
    EXPECT_EQ(NodeOf(root, "label")->GetView()->GetDarkness(), 0.0f);
    // The kept node is dropped as well, which puts the manager back in the state where a release
    // has nothing to do.
    EXPECT_FALSE(M().GetDisabledNode());
}

// One popup opening. "offerNext" is the argument, "offered" says whether "6item_onemore" is
// visible, and the last two are image cut names. A reCount of "old" means that the popup set no
// cut.
struct UpgradeCase {
    const char* what;
    uint32_t item;
    bool offerNext;
    bool offered;
    const char* topaz;
    const char* reCount;
};

TEST_F(GameHeroCardUpgradeTest, TheUpgradeResultOffersOneMoreByGradeTypeAndOffer) {
    // Type 1 items of grades 5 to 7 and type 4 items of grades 4 and 5 stand on both sides of each
    // limit that decides about the offer.
    for (const ItemFields& item :
         std::vector<ItemFields>{{.id = 6, .name = "Blade", .grade = 6, .type = 1, .attack = 50, .icon = 33},
                                 {.id = 5, .name = "Sword", .grade = 5, .type = 1, .attack = 40},
                                 {.id = 7, .name = "Relic", .grade = 7, .type = 1, .attack = 90},
                                 {.id = 45, .name = "Ring", .grade = 5, .type = 4, .critical = 3},
                                 {.id = 44, .name = "Band", .grade = 4, .type = 4, .critical = 2}}) {
        AddItem(item);
    }
    // The topaz count comes from the setting for the item's grade. "25" gives "x25", the
    // hexadecimal "0x10" gives "x16", and grade 5 has no setting, so it shows "x0".
    WriteTexts("ux/setting.txt",
               {{"special_upgrade_item_topaz_6", "25"}, {"special_upgrade_item_topaz_7", "0x10"}});
    WriteTexts("ux/ui_text.txt", {{"attack_point", "Attack"}});
    StartWithData();
    NameLayout(Game::GameManager::kItemUpgradeResultUIId, "ui/upgrade_result.vyu");
    // The two optional nodes can be left out, because the end of the test checks how the popup
    // copes without them.
    auto tree = [](bool withReCount, bool withType2) {
        ViewNode root{.name = "upgrade_result",
                      .children = {{.name = "img_item_icon", .type = "Item Icon"},
                                   {.name = "txt_item_name"},
                                   {.name = "txt_item_desc_type1"},
                                   {.name = "txt_item_desc_type1_num"},
                                   {.name = "txt_item_desc_type2_num"},
                                   {.name = "6item_onemore",
                                    .children = {{.name = "img_topaz_count", .type = "ImageView"}}},
                                   {.name = "btn_itemupgrade_result_close", .type = "Button"}}};
        if (withType2) {
            root.children.push_back({.name = "txt_item_desc_type2"});
        }
        if (withReCount) {
            root.children.push_back({.name = "img_item_upgrade_re_count", .type = "ImageView"});
        }
        return root;
    };
    WriteViewTree("ui/upgrade_result.vyu", tree(true, true));
    // For type 1 the offer needs grade 6 or more, and the grade 6 pair shows that it needs
    // offerNext too. The grade 5 accessory is offered although offerNext is false. The topaz cut
    // is set even where the offer is hidden, as with "x1800" at grade 4.
    const std::vector<UpgradeCase> cases = {
        {"grade-6 weapon offered", 6, true, true, "x25", "x180"},
        {"grade-6 weapon not offered", 6, false, false, "x25", "x180"},
        {"grade-5 weapon never", 5, true, false, "x0", "old"},
        {"grade-7 weapon", 7, true, true, "x16", "X2400"},
        {"grade-5 accessory whatever the offer", 45, false, true, "x1800", "old"},
        {"grade-4 accessory never", 44, true, false, "x1800", "old"},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The UID goes past 32 bits: item 6 gets 0x100000006, which would read 6 if it were
        // narrowed on the way.
        const uint64_t uid = 0x100000000ull + c.item;
        M().ShowItemUpgradeResult(static_cast<int>(c.item), uid, c.offerNext);
        Engine::PointerTo<Game::UINode> popup = OpenRoot("ui/upgrade_result.vyu");
        ASSERT_TRUE(popup);
        EXPECT_EQ(M().GetUpgradeResultItemUid(), uid);
        EXPECT_EQ(M().GetUpgradeResultTemplateId(), static_cast<int>(c.item));
        EXPECT_EQ(M().GetUpgradeResultGrade(),
                  GPMDBManager::GetInstance().FindItemTemplate(c.item)->GetGrade());
        EXPECT_EQ(Hidden(popup, "6item_onemore"), !c.offered);
        EXPECT_EQ(NodeOf(popup, "img_topaz_count")->GetView()->GetCutName(), c.topaz);
        // An untouched re-count image has an empty cut name, translated here into the table's
        // "old".
        const std::string reCut = NodeOf(popup, "img_item_upgrade_re_count")->GetView()->GetCutName();
        EXPECT_EQ(reCut.empty() ? std::string("old") : reCut, c.reCount);
        // The close button carries the argument and not the outcome: the grade 5 weapon has "1"
        // here while its offer is hidden.
        EXPECT_EQ(Utf8(NodeOf(popup, "btn_itemupgrade_result_close")->GetActionText()),
                  c.offerNext ? "1" : "0");
        // Closing makes the next OpenRoot find a fresh popup, whose re-count image has no cut left
        // over from this case.
        Game::Action::CloseUIFile(popup);
    }

    // The name, icon and stat lines of the grade-6 weapon.
    M().ShowItemUpgradeResult(6, 1, true);
    Engine::PointerTo<Game::UINode> popup = OpenRoot("ui/upgrade_result.vyu");
    EXPECT_EQ(NodeText(popup, "txt_item_name"), "Blade");
    EXPECT_EQ(NodeText(popup, "txt_item_desc_type1"), "Attack");
    EXPECT_EQ(NodeText(popup, "txt_item_desc_type1_num"), "50");
    auto* icon = ViewAt<Game::UIItemIcon>(popup, "img_item_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIcon(), 33);
    EXPECT_EQ(icon->GetGrade(), 6);
    Game::Action::CloseUIFile(popup);

    // Template 0: the popup opens and both members hold 0; nothing is filled.
    M().ShowItemUpgradeResult(0, 0, true);
    popup = OpenRoot("ui/upgrade_result.vyu");
    ASSERT_TRUE(popup);
    // The members held 6 and 1 from the popup before, so the zeros show that they are overwritten
    // even when there is no item.
    EXPECT_EQ(M().GetUpgradeResultTemplateId(), 0);
    EXPECT_EQ(M().GetUpgradeResultItemUid(), 0u);
    EXPECT_EQ(NodeText(popup, "txt_item_name"), "");
    EXPECT_EQ(Utf8(NodeOf(popup, "btn_itemupgrade_result_close")->GetActionText()), "");
    Game::Action::CloseUIFile(popup);

    // Without the re-count node the grade reads 0; without a stat node nothing is filled.
    for (const bool withType2 : {true, false}) {
        SCOPED_TRACE(withType2);
        // The same file is rewritten with fewer nodes, which works because the popup opened from
        // it has been closed.
        WriteViewTree("ui/upgrade_result.vyu", tree(false, withType2));
        M().ShowItemUpgradeResult(7, 3, true);
        popup = OpenRoot("ui/upgrade_result.vyu");
        // Item 7 has grade 7, yet the grade is 0 in both passes, whereas the UID is kept in both.
        // Only the name depends on the stat node.
        EXPECT_EQ(M().GetUpgradeResultGrade(), 0);
        EXPECT_EQ(M().GetUpgradeResultItemUid(), 3u);
        EXPECT_EQ(NodeText(popup, "txt_item_name"), withType2 ? "Relic" : "");
        Game::Action::CloseUIFile(popup);
    }
}

TEST_F(GameHeroCardUpgradeTest, ExtraSlotSuccessOpensTheHeroOrItemPopup) {
    StartGame();
    WriteLayout("ux/extra_slot/ui_popup_extra_hero_slot_success.vyu", "hero_slot");
    WriteLayout("ux/extra_slot/ui_popup_extra_item_slot_success.vyu", "item_slot");
    for (const bool heroSlot : {true, false}) {
        // Comparing the list before and after proves that exactly one layout was added. The hero
        // popup stays open, so the second pass starts from a longer list.
        const std::vector<std::string> before = OpenLayouts();
        M().ShowExtraSlotSuccess(heroSlot);
        const std::vector<std::string> after = OpenLayouts();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_NE(after.back().find(heroSlot ? "extra_hero_slot_success" : "extra_item_slot_success"),
                  std::string::npos);
    }
}

// Fixture for moves of the current play's camera. A raid move and a custom move both change x, z
// and zoom and leave the height y alone, so the expected positions keep the y that the camera had.
class GameRaidCameraTest : public ManagerViewsTests::ManagerViewsGame {
protected:
    // A play of its own real scene and camera, current.
    Engine::Camera& StartWithCameraPlay() {
        // The dragon offset is x 12, written in hexadecimal, and z -5. From the start point (3,
        // 20, 7) that leads to (15, 20, 2).
        WriteTexts("ux/setting.txt", {{"raid_dragon_point_x", "0xC"}, {"raid_dragon_point_z", "-5"}});
        StartGame();
        // A fixed start time makes the length of a glide depend on the frames run and not on how
        // fast the test runs.
        Engine::Clock::SetTestTime(1000.0);
        m_play = TestPlays::InstallCurrentPlay(1);
        // The scene and its camera must exist before the next line, which dereferences the play
        // camera without a check.
        m_play->GetScene().Create()->ResetCamera();
        Engine::Camera& camera = *M().GetCurrentPlayCamera();
        // Three different coordinates, so swapped axes would show in the results.
        camera.SetPosition(Engine::Vector3<float>(3, 20, 7));
        return camera;
    }
    // Null until StartWithCameraPlay has run; the test without a play camera leaves it so.
    TestPlays::RecordingPlay* m_play = nullptr;
};

TEST_F(GameRaidCameraTest, WithoutAPlayCameraTheGettersAnswerZeroAndMovesDoNothing) {
    StartGame();
    // Leaves the game without a play camera. The assertion after it guards the test's premise,
    // since the zeros below mean nothing if a camera is still there.
    Game::PlayModuleManager::GetInstance().ChangePlay(0, false, false, true);
    ASSERT_FALSE(M().GetCurrentPlayCamera());
    EXPECT_EQ(M().GetCameraZoom(), 0.0f);
    EXPECT_EQ(M().GetCameraPosition(), Engine::Vector3<float>(0, 0, 0));
    M().MoveRaidCamera(0.5f, true);
    Game::Action::MoveCustomCamera(1, 2, 3, 0);
    // A raid move is applied in a later frame and not in the call, so frames have to run before
    // "does nothing" is proved.
    RunFrames(2);
    EXPECT_FALSE(M().GetCurrentPlayCamera());
}

TEST_F(GameRaidCameraTest, TheDragonMoveLandsOnTheSettingsOffsetAndReturnUsesTheSavedPoint) {
    Engine::Camera& camera = StartWithCameraPlay();
    EXPECT_EQ(M().GetCameraZoom(), 1.0f) << "a reset camera's custom zoom";
    EXPECT_EQ(M().GetCameraPosition(), Engine::Vector3<float>(3, 20, 7));

    // Zoom 1 and the point (3, 20, 7) are saved before the move, because afterwards the camera no
    // longer holds them.
    M().SetRaidCameraZoom(M().GetCameraZoom());
    M().SetRaidCameraPosition(M().GetCameraPosition());
    M().MoveRaidCamera(0.5f, true);
    EXPECT_EQ(M().GetCameraZoom(), 0.5f) << "the zoom at once";
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(3, 20, 7)) << "the move waits for the task run";
    RunFrames(1);
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(15, 20, 2));
    // The zoom also sets the visible width: 0.5 means half the world screen width.
    EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), 0.5f * Game::GameManager::kWorldScreenWidth);
    EXPECT_EQ(m_play->GetCameraPosition(), Engine::Vector3<float>(15, 20, 2));

    // The camera is put somewhere unrelated first. Undoing the offset from here would give x -8 -
    // 12 = -20, so landing on x 3 proves that the saved point is used. The height stays 30 and
    // does not return to the saved 20.
    camera.SetPosition(Engine::Vector3<float>(-8, 30, 40));
    M().MoveRaidCamera(M().GetRaidCameraZoom(), false);
    RunFrames(1);
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(3, 30, 7)) << "saved x and z, its own height";
    EXPECT_EQ(M().GetCameraZoom(), 1.0f);
}

TEST_F(GameRaidCameraTest, ACustomMoveGlidesOverGameTimeAndANewerOneReplacesIt) {
    Engine::Camera& camera = StartWithCameraPlay();
    // The arguments are x, z, zoom and duration. Five frames cover half of the one second: x from
    // 3 to 13 is at 8, z from 7 to -3 at 2, zoom from 1 to 2 at 1.5. A frame is thus a tenth of a
    // second.
    Game::Action::MoveCustomCamera(13, -3, 2.0f, 1.0f);
    RunFrames(5);
    EXPECT_NEAR(camera.GetPosition().x, 8.0f, 1e-3f);
    EXPECT_NEAR(camera.GetPosition().z, 2.0f, 1e-3f);
    EXPECT_NEAR(camera.GetCustomZoom(), 1.5f, 1e-3f);
    // Eleven frames make 1.1 seconds, past the end, so the camera has to stop exactly on the
    // target and not run beyond it.
    RunFrames(6);
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(13, 20, -3));
    EXPECT_EQ(camera.GetCustomZoom(), 2.0f);

    // The second move has no duration and replaces the first before a frame has run. Twelve frames
    // are longer than the first one's second, so a glide still alive would have pulled the camera
    // towards 100.
    Game::Action::MoveCustomCamera(100, 100, 1.0f, 1.0f);
    Game::Action::MoveCustomCamera(-1, 4, 0.75f, 0.0f);
    RunFrames(12);
    EXPECT_EQ(camera.GetPosition(), Engine::Vector3<float>(-1, 20, 4));
    EXPECT_EQ(camera.GetCustomZoom(), 0.75f);
}

} // namespace
