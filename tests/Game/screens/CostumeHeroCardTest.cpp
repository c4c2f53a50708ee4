// The costume shop's hero card on a started game: titles and icon from the hero template, the new or
// limited badge from the first decisive costume of the line, display only.
#include "Game/screens/UIHeroCardCostume.h"
#include "Game/screens/UIIcon.h"
#include "tests/Game/screens/CostumeChatGame.h"

namespace CostumeChatTests {

namespace {

// Adds hero and costume records for four lines, writes a layout with a single costume card, and
// checks what the card shows and keeps for the template it is given. The fixture prepares data,
// texts and layout, and each test opens its own copy of the layout and works on the view found in
// it. A call to SetHeroTemplate drives both the card's badge flags and the visibility and text of
// its child nodes, so the tests read both sides and expect them to agree. By the cases used here,
// costume states 2 and 3 decide nothing, 1 gives the new badge and 5 the limited one.
class CostumeHeroCardTest : public CostumeChatGame {
protected:
    void SetUp() override {
        CostumeChatGame::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so this one has to stop
        // by itself before it writes to a game that is not ready.
        if (HasFatalFailure()) {
            return;
        }
        AddLineHero(4001, 10, 6, "Aria");
        AddLineHero(4002, 20, 6, "Bren");
        AddLineHero(4003, 30, 5, "Cole");
        AddLineHero(4004, 40, 4, "Dane");
        // Line 10: states 2, 1, 4 in ascending id; line 20: 3, 5, 1; line 30: only ended sales; 40: none.
        for (const CostumeRow& c : std::vector<CostumeRow>{{.id = 103, .group = 10, .state = 4},
                                                           {.id = 101, .group = 10, .state = 2},
                                                           {.id = 102, .group = 10, .state = 1},
                                                           {.id = 201, .group = 20, .state = 3},
                                                           {.id = 202, .group = 20, .state = 5},
                                                           {.id = 203, .group = 20, .state = 1},
                                                           {.id = 301, .group = 30, .state = 2},
                                                           {.id = 302, .group = 30, .state = 3}}) {
            AddCostume(c);
        }
        WriteTexts("ux/ui_text.txt",
                   {{"six_grade", "<6>"}, {"six_grade_nick", "<6n>"}, {"five_grade", "<5>"}});
        // The star and both badges start hidden, so a visible one must have been shown by the card
        // and not by the layout.
        WriteNodes("ui/costume_card.vyu",
                   Layout("cards", "",
                          {Layout("card", "Hero Card Costume",
                                  {Layout("txt_title1", "Textbox"), Layout("txt_title2", "Textbox"),
                                   Layout("card_hero_img", "Icon"),
                                   HiddenNode(Layout("img_grade_star_06", "ImageView")),
                                   HiddenNode(Layout("card_new_costume", "ImageView")),
                                   HiddenNode(Layout("card_limit_costume", "ImageView"))})}));
        StartWithData();
    }
};

struct BadgeCase {
    uint32_t hero;
    bool newBadge;
    bool limitedBadge;
};

TEST_F(CostumeHeroCardTest, TheFirstDecisiveCostumeGivesOneBadgeAndAReusedCardKeepsNone) {
    const NodePtr root = Game::Action::OpenUIFile("ui/costume_card.vyu", false);
    auto* card = ViewOf<Game::UIHeroCardCostume>(root, "card");
    ASSERT_NE(card, nullptr);
    const std::vector<BadgeCase> cases = {
        {4001, true, false}, {4002, false, true},  {4003, false, false},
        {4001, true, false}, {4004, false, false}, {4002, false, true},
    };
    // One card goes through all the cases, so each step also checks that the previous badge is
    // gone: 4004 has no costumes and follows 4001, which had the new badge.
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.hero);
        card->SetHeroTemplate(c.hero);
        EXPECT_EQ(card->GetHeroTemplateId(), static_cast<int>(c.hero));
        EXPECT_EQ(card->HasNewCostume(), c.newBadge);
        EXPECT_EQ(card->HasLimitedCostume(), c.limitedBadge);
        EXPECT_EQ(Hidden(root, "card_new_costume"), !c.newBadge);
        EXPECT_EQ(Hidden(root, "card_limit_costume"), !c.limitedBadge);
        EXPECT_FALSE(Hidden(root, "img_grade_star_06"));
        const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(c.hero);
        // The titles are compared with what the manager builds from the same template, so these
        // checks also work for 4004, whose grade 4 has no text written in SetUp.
        EXPECT_EQ(NodeText(root, "txt_title1"), Utf8(M().GetHeroGradeNickName(hero, true)));
        EXPECT_EQ(NodeText(root, "txt_title2"), Utf8(M().GetHeroGradeName(hero, true)));
        EXPECT_FALSE(Hidden(root, "txt_title1"));
        EXPECT_FALSE(Hidden(root, "card_hero_img"));
    }
    // rfind with position 0 is a prefix test. The last case was 4002 with grade 6, so the title
    // must begin with the text written for six_grade.
    EXPECT_EQ(NodeText(root, "txt_title2").rfind("<6>", 0), 0u);

    // A copy carries the template id and the flags.
    const Engine::PointerTo<Game::UIView> copy = card->Copy();
    auto* copied = dynamic_cast<Game::UIHeroCardCostume*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetHeroTemplateId(), 4002);
    EXPECT_TRUE(copied->HasLimitedCostume());

    // A template the master data does not know: titles and icon hidden, no badge.
    card->SetHeroTemplate(9999);
    EXPECT_FALSE(card->HasNewCostume() || card->HasLimitedCostume());
    for (const char* name :
         {"txt_title1", "txt_title2", "card_hero_img", "card_new_costume", "card_limit_costume"}) {
        EXPECT_TRUE(Hidden(root, name)) << name;
    }
    card->ClearCard();
    EXPECT_EQ(card->GetHeroTemplateId(), 0);
}

TEST_F(CostumeHeroCardTest, TouchesAreNotHandledAndHoldingNeverSelects) {
    const NodePtr root = Game::Action::OpenUIFile("ui/costume_card.vyu", false);
    auto* card = ViewOf<Game::UIHeroCardCostume>(root, "card");
    ASSERT_NE(card, nullptr);
    card->SetHeroTemplate(4001);
    // With long press switched on, a press that never starts cannot be explained by the option
    // being off.
    card->longPressEnabled = 1;
    const Game::UIRect rect = root->FindNode("card", true)->GetScreenRect();
    const float x = rect.x + rect.width / 2;
    // The rectangle's y is its top edge and y grows upwards, so half the height is subtracted to
    // reach the centre.
    const float y = rect.y - rect.height / 2;
    EXPECT_FALSE(card->OnMouseInput(Down(x, y), false));
    card->Update(2.0, 2.0);
    EXPECT_EQ(card->pressActive, 0);
    EXPECT_EQ(M().selectedCardUID, 0u);
    EXPECT_FALSE(card->OnMouseInput(Up(x, y), false));
}

} // namespace

} // namespace CostumeChatTests
