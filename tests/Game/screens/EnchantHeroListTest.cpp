// The enchant screen's material list on a started game: the heroes each list mode offers, the cards of the
// base hero and the target, the targets kept by uid, the gold of the targets, the sort of the screen, and the
// result view filled from a real enchant answer.
#include "Game/data/records/GCHeroPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/HeroListGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace HeroListTests {
namespace {

constexpr uint32_t kBaseLine = 2001;   // grade 5
constexpr uint32_t kOtherLine = 2002;  // grade 5
constexpr uint32_t kGradeSix = 2003;   // grade 6
constexpr uint32_t kStandIn = 5024;    // grade 3
constexpr uint32_t kSixStandIn = 5025; // grade 3

// Fixture for the material list. A test calls Start for the data and layouts, makes its heroes,
// opens the screen with OpenEnchant, and then reads the cards through Shown, by uid and row, or
// through CardOfUid, by node.
class EnchantHeroListTest : public HeroListGame {
protected:
    // Fills one hero record by byte offset. The id goes in twice, at 0 and at 4, and the grade at
    // 170. The other values are constant, so the test heroes' templates differ by id and grade
    // alone.
    void HeroTemplate(uint32_t id, uint8_t grade) {
        m_master.Add(5)
            .U32(0, id)
            .U32(4, id)
            .Text(8, "Hero")
            .I16(168, 1)
            .U8(170, grade)
            .I16(281, 7)
            .I16(283, 5);
    }
    // Adds one price row, found by the base's grade, its enchant level and the material's grade.
    // Start adds rows for grade 5 on grade 5 only, so a test that prices another pairing must add
    // its own.
    void EnchantGold(uint8_t grade, uint8_t level, uint8_t material, uint32_t gold) {
        m_master.Add(3).U8(4, grade).U8(5, level).U8(6, material).U32(11, gold);
    }

    // Run this before making heroes, because their templates are added here. The master rows are
    // added before StartWithData, and the layouts are written last.
    void Start() {
        for (uint32_t id : {kBaseLine, kOtherLine}) {
            HeroTemplate(id, 5);
        }
        HeroTemplate(kGradeSix, 6);
        HeroTemplate(kStandIn, 3);
        HeroTemplate(kSixStandIn, 3);
        // Indexed by enchant level 0 to 5. Level 2 breaks the even steps with 1500, so a sum that
        // used a neighbouring level by mistake would stand out.
        const uint32_t gold[6] = {100, 200, 1500, 400, 500, 600};
        for (uint8_t level = 0; level <= 5; ++level) {
            EnchantGold(5, level, 5, gold[level]);
        }
        // One record holds the two grade-5 ids and the grade-6 id together, at offsets 4, 8 and
        // 12.
        m_master.Add(4).U32(4, kBaseLine).U32(8, kOtherLine).U32(12, kGradeSix);
        StartWithData();
        WriteScreen();
        WriteEnchantScreen();
    }

    // The numbers start at 1, and the names card_1 to card_3 are the ones Shown and CardOfUid
    // search for. A renamed card would read as hidden in Shown.
    static LayoutWriter::Node MaterialCard(int n) {
        LayoutWriter::Node check = ListNode("check", "ImageView");
        return ListNode("card_" + std::to_string(n), "Hero Card",
                        {ListNode("btn_card", "Button"), check, ListNode("card_hero_party", "ImageView"),
                         ListNode("team_all", "ImageView")});
    }

    // The hero list and the material list of three cards a row side by side.
    void WriteEnchantScreen() {
        LayoutWriter::Node row = ListNode("row", "", {MaterialCard(1), MaterialCard(2), MaterialCard(3)});
        row.rect[3] = kRowHeight;
        WriteNodes("ui/enchant_row.vyu", row);
        LayoutWriter::Node materials = ListNode("materials", "Hero Card Enchant Vertical ScrollView");
        materials.rect[3] = kListHeight;
        materials.flags = Game::UINode::kFlagScrollY;
        // The list takes its rows from this included layout, so the row file is written before the
        // screen that names it.
        materials.include = "ui/enchant_row.vyu";
        WriteNodes("ui/enchant_screen.vyu", ListNode("enchant", "", {List("hero_list"), materials}));
    }

    // The mode is set before the screen opens, since loading already works with it. The base can
    // be selected only once the hero list exists, which is after the load, so the material list is
    // filled again at the end. A null base is allowed.
    NodeRef OpenEnchant(uint32_t mode, GCHero* base) {
        M().SetHeroGrowthMode(mode);
        const NodeRef screen = OpenScreen("ui/enchant_screen.vyu");
        ListOf(screen)->SetSelectedHero(base);
        Materials(screen)->UpdateContent();
        return screen;
    }
    static Game::UIHeroCardEnchantVerticalScrollView* Materials(const NodeRef& screen) {
        return ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(screen, "materials");
    }
    // The uids on the shown cards, row by row; "-" for a hidden card.
    static std::vector<std::string> Shown(Game::UIHeroCardEnchantVerticalScrollView& list) {
        // Gives three entries for each row, so the size is a multiple of three and entry i belongs
        // to row i / 3. A missing card, or one without a hero card view, also reads as "-".
        std::vector<std::string> out;
        for (const NodeRef& row : Rows(list)) {
            for (int n = 1; n <= 3; ++n) {
                const NodeRef card = row->FindNode("card_" + std::to_string(n), true);
                auto* view = card ? dynamic_cast<Game::UIHeroCard*>(card->GetView().Get()) : nullptr;
                out.push_back(IsShown(card) && view != nullptr ? std::to_string(view->heroUID) : "-");
            }
        }
        return out;
    }
    // Returns an empty NodeRef when no visible card carries the uid, so callers test the result
    // before using it.
    static NodeRef CardOfUid(Game::UIHeroCardEnchantVerticalScrollView& list, uint64_t uid) {
        for (const NodeRef& row : Rows(list)) {
            for (int n = 1; n <= 3; ++n) {
                const NodeRef card = row->FindNode("card_" + std::to_string(n), true);
                auto* view = card ? dynamic_cast<Game::UIHeroCard*>(card->GetView().Get()) : nullptr;
                // The uid alone is not enough: a hidden card in a reused row does not count as
                // showing its hero.
                if (view != nullptr && view->heroUID == uid && IsShown(card)) {
                    return card;
                }
            }
        }
        return {};
    }
};

TEST_F(EnchantHeroListTest, ModeOneOffersEveryHeroButStandInsDecksTheLeaderAndTheBase) {
    Start();
    GCHero* base = MakeHero(1, kBaseLine);
    std::vector<GCHero*> offered;
    for (uint64_t uid = 10; uid < 18; ++uid) {
        offered.push_back(MakeHero(uid, kOtherLine));
        offered.back()->SetNew(1);
    }
    MakeHero(20, kStandIn);
    MakeHero(21, kSixStandIn);
    // Two different decks are used, so a check that looked at the first deck alone would let hero
    // 23 through.
    Deck(0).SetHero(1, MakeHero(22, kOtherLine));
    Deck(4).SetHero(1, MakeHero(23, kOtherLine));
    User().SetRepresentativeHero(MakeHero(24, kOtherLine));

    const NodeRef screen = OpenEnchant(1, base);
    auto* list = Materials(screen);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> shown = Shown(*list);
    ASSERT_EQ(shown.size(), 9u) << "eight heroes take three rows";
    EXPECT_EQ(shown.back(), "-") << "the third row's third card is hidden";
    std::vector<std::string> expected;
    for (GCHero* hero : offered) {
        expected.push_back(std::to_string(hero->GetUID()));
    }
    // The "-" is dropped before sorting because it would otherwise move to the front. Both sides
    // are then sorted as strings, which makes this a test of which heroes are offered and not of
    // their order.
    shown.pop_back();
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    for (GCHero* hero : offered) {
        EXPECT_EQ(hero->IsNew(), 0) << "mode 1 clears the new marks";
    }

    // At the tutorial's enchant step the marks stay.
    offered[0]->SetNew(1);
    M().GetTutorial().SetStep(10, 3);
    // The mode and the heroes are as before, so the tutorial step is what keeps the mark this
    // time.
    list->UpdateContent();
    EXPECT_EQ(offered[0]->IsNew(), 1);
}

// The first row of the previous fill is taken over: its card hidden for want of a hero shows again once a
// hero comes; rows after the first cards filled are fresh copies.
TEST_F(EnchantHeroListTest, ARefillShowsTheHiddenCardOfATakenOverRowAgain) {
    Start();
    GCHero* base = MakeHero(1, kBaseLine);
    MakeHero(10, kOtherLine);
    MakeHero(11, kOtherLine);
    const NodeRef screen = OpenEnchant(1, base);
    auto* list = Materials(screen);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> shown = Shown(*list);
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(shown[2], "-");
    ASSERT_FALSE(Rows(*list).empty());
    // Keeps the node itself, so that the refill can be checked for reusing this row and not just
    // for showing the same heroes.
    const NodeRef first = Rows(*list)[0];
    MakeHero(12, kOtherLine);
    MakeHero(13, kOtherLine);
    list->UpdateContent();
    shown = Shown(*list);
    ASSERT_EQ(shown.size(), 6u);
    // Four heroes need two rows, or six entries: 0 to 3 are filled, and 4 and 5 are the hidden
    // rest of the second row.
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 4, shown.end()), (std::vector<std::string>{"-", "-"}));
    shown.resize(4);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "12", "13"}));
    ASSERT_EQ(Rows(*list).size(), 2u);
    EXPECT_EQ(Rows(*list)[0], first);
    // Three cards filled are not fewer than the one row before: the second row is a copy.
    const std::vector<NodeRef> before = Rows(*list);
    // The heroes have not changed since the last fill, so any difference in the rows below comes
    // from how the list builds them.
    list->UpdateContent();
    ASSERT_EQ(Rows(*list).size(), 2u);
    EXPECT_EQ(Rows(*list)[0], before[0]);
    EXPECT_NE(Rows(*list)[1], before[1]);
}

// Asks the static rule directly, without a screen, so the deck, leader and card handling of a fill
// play no part. The hero same matches the base in template and in both numbers after it, while
// other differs in all three.
TEST_F(EnchantHeroListTest, EachModeHasItsOwnMaterials) {
    Start();
    GCHero* base = MakeHero(1, kBaseLine, 30, 5);
    GCHero* same = MakeHero(2, kBaseLine, 30, 5);
    GCHero* other = MakeHero(3, kOtherLine, 10, 0);
    GCHero* six = MakeHero(4, kGradeSix);
    GCHero* sixStandIn = MakeHero(5, kSixStandIn);
    GCHero* standIn = MakeHero(6, kStandIn);
    using View = Game::UIHeroCardEnchantVerticalScrollView;
    struct Case {
        uint32_t mode;
        const GCHero* hero;
        bool offered;
    };
    // Modes 2 and 3 are opposites here: 2 takes same and refuses other, and 3 does the reverse.
    // Modes 0 and 6 accept even the base itself, which mode 1 refuses.
    const Case cases[] = {
        {0, base, true},     {1, base, false}, {1, other, true},      {1, standIn, false}, {2, same, true},
        {2, other, false},   {3, other, true}, {3, same, false},      {4, same, true},     {4, other, false},
        {4, standIn, false}, {5, six, false},  {5, sixStandIn, true}, {5, same, false},    {6, base, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(View::QualifiesAsMaterial(*c.hero, base, c.mode), c.offered)
            << "mode " << c.mode << " hero " << c.hero->GetUID();
    }
    // A grade-6 base takes grade-6 heroes and the stand-ins of its modes.
    GCHero* sixBase = MakeHero(7, kGradeSix);
    // Both heroes were refused in these same modes for the grade-5 base, so the grade of the base
    // decides the answer.
    EXPECT_TRUE(View::QualifiesAsMaterial(*six, sixBase, 5));
    EXPECT_TRUE(View::QualifiesAsMaterial(*standIn, sixBase, 4));
    // Without a base hero modes 2 to 5 offer nothing.
    for (uint32_t mode = 2; mode <= 5; ++mode) {
        // With a base, same is accepted in modes 2 and 4, so there its refusal comes from the
        // missing base and not from the hero.
        EXPECT_FALSE(View::QualifiesAsMaterial(*same, nullptr, mode)) << mode;
    }
}

// Uses mode 0, which offers the base as well, so the base, the target and an ordinary hero have
// cards in one list. The ordinary hero sits in a deck to show that the party mark is separate from
// being chosen.
TEST_F(EnchantHeroListTest, TheBaseAndTheTargetAreGreyAndCheckedAndTheOthersSetTheTarget) {
    Start();
    GCHero* base = MakeHero(1, kBaseLine);
    GCHero* target = MakeHero(2, kOtherLine);
    GCHero* plain = MakeHero(3, kOtherLine);
    Deck(1).SetHero(1, plain);
    const NodeRef screen = OpenEnchant(0, base);
    auto* list = Materials(screen);
    // No refill is asked for after this call; the cards read below must already show the new
    // target.
    M().SetEnchantTarget(target->GetUID());
    EXPECT_EQ(list->GetEnchantTarget()[0], target);
    for (GCHero* hero : {base, target, plain}) {
        const NodeRef card = CardOfUid(*list, hero->GetUID());
        ASSERT_TRUE(card) << hero->GetUID();
        const bool chosen = hero != plain;
        const NodeRef button = card->FindNode("btn_card", true);
        EXPECT_EQ(button->GetActionName(), chosen ? "Set enchant target lift" : "Set enchant target.");
        // A free card's button carries its hero's uid as text, "3" for plain, for the action to
        // name the target. The buttons of the base and the target carry none.
        EXPECT_EQ(button->GetActionText(),
                  chosen ? Game::UIString() : Engine::StringToU32String(std::to_string(hero->GetUID())));
        EXPECT_FLOAT_EQ(button->GetView()->GetColor()[0], chosen ? 0.4f : 1.0f);
        const NodeRef check = card->FindNode("check", true);
        EXPECT_EQ(IsShown(check), chosen);
        // Only the button is dimmed to 0.4. The check mark on the same card keeps its full colour.
        EXPECT_FLOAT_EQ(check->GetView()->GetColor()[0], 1.0f);
        EXPECT_EQ(IsShown(card->FindNode("card_hero_party", true)), hero == plain);
        EXPECT_TRUE(IsShown(card->FindNode("team_all", true))) << "the deck mark is the party node here";
    }
}

TEST_F(EnchantHeroListTest, TargetsAreKeptByUidSoAReusedRecordIsNoMaterial) {
    Start();
    GCHero* base = MakeHero(1, kBaseLine, 1, 3);
    const NodeRef screen = OpenEnchant(0, base);
    auto* list = Materials(screen);
    GCHero* first = MakeHero(2, kOtherLine);
    GCHero* third = MakeHero(3, kOtherLine);
    // Slots 0 and 2 are filled first and slot 1 later, so the slots have to hold with a gap
    // between them.
    list->SetMaterial(0, first);
    list->SetMaterial(2, third);
    EXPECT_EQ(list->GetSelectedHero(), third);
    // Levels 3, 4 and 4 price the three targets: a step at level 4 prices the next at 4 again.
    list->SetMaterial(1, MakeHero(4, kOtherLine));
    // Level 3 costs 400, level 4 costs 500, and the third target is priced at level 4 again,
    // giving 1400. Moving on to level 5 would give 1500.
    EXPECT_EQ(list->CalculateEnchantGold(), 400 + 500 + 500);
    // Reads the sum kept by the last calculation; it does not work it out again.
    EXPECT_EQ(list->GetEnchantGold(), 1400);

    // The target is consumed and its record serves a new hero while the screen stays open.
    ASSERT_NE(User().RemoveHeroByUID(third->GetUID()), nullptr);
    // The hero leaves the user's heroes before its record goes back to the pool, so the user holds
    // no released record. From here on, third must not be read.
    ASSERT_TRUE(GCHeroPool::GetInstance().RemoveAndRelease(third, true));
    GCHero* reused = MakeHero(99, kOtherLine);
    // Slot 2 still stands for uid 3, which no hero has now, so it gives null. A slot that kept the
    // pointer could give hero 99 instead.
    EXPECT_EQ(list->GetEnchantTarget()[2], nullptr);
    // With slot 2 empty, the selected hero is the one in slot 1, uid 4.
    EXPECT_EQ(list->GetSelectedHero(), list->GetEnchantTarget()[1]);
    list->UpdateContent();
    EXPECT_FALSE(CardOfUid(*list, 99) && IsShown(CardOfUid(*list, 99)->FindNode("check", true)))
        << "the new hero in the old record is no target";
    EXPECT_NE(list->GetSelectedHero(), reused);
}

TEST_F(EnchantHeroListTest, LoadingSortsForTheScreenAndUnloadingPutsTheSortAndModeBack) {
    Start();
    MakeHero(1, kBaseLine);
    // Order 1 and mode 3 both differ from the 0 and 6 that the screen sets, so the change on load
    // and the return on close can both be seen.
    User().SetHeroSort(1, 3);
    const NodeRef screen = OpenEnchant(2, nullptr);
    EXPECT_EQ(User().GetHeroSortOrder(), 0);
    EXPECT_EQ(User().GetHeroSortMode(), 6u);
    EXPECT_TRUE(Rows(*Materials(screen)).empty()) << "mode 2 offers nothing without a base hero";
    // A second load (a resize) keeps the player's own sort for the unload.
    Materials(screen)->OnUINodeLoaded();
    // Had the second load saved the sort again, it would have stored the screen's own 0 and 6, and
    // this close would put those back instead of 1 and 3.
    Game::Action::CloseUIFile(screen);
    EXPECT_EQ(User().GetHeroSortOrder(), 1);
    EXPECT_EQ(User().GetHeroSortMode(), 3u);
    EXPECT_EQ(M().GetHeroGrowthMode(), 0u);
}

// Adds the server's side. Answer feeds an enchant packet through the parser, ShowResult opens the
// result layout by its action, and Text and Shown read its nodes. WriteResult must run before
// ShowResult.
class EnchantResultTest : public EnchantHeroListTest {
protected:
    // The enchant answer for the hero: success, level and points, then the material records.
    struct Material {
        uint64_t uid;
        // Gauge gain in whole percent, while a hero's own enchant points are in hundredths: 2000
        // points with a gain of 30 here is shown as 50%.
        int16_t points;
        uint32_t gold;
        // 0 marks a material that was given back; up is 1 when the material raised the level by
        // one.
        uint8_t used;
        uint8_t up;
    };
    // Builds the packet and has it processed before returning, so callers can check the effects at
    // once. A nonzero consumed adds one entry for that hero, written with the template kOtherLine,
    // so the uid should belong to such a hero.
    void Answer(uint64_t hero, bool success, uint8_t level, int16_t points,
                const std::vector<Material>& materials, uint64_t consumed = 0) {
        // 97 fixed bytes, then 16 for each material: four materials make 161.
        PacketBuilder answer(2101, 97 + 16 * materials.size());
        answer.U8(6, success ? 1 : 0).U64(7, hero).U8(15, level).U16(16, static_cast<uint16_t>(points));
        answer.U64(18, 5000).U32(27, consumed != 0 ? 1 : 0);
        if (consumed != 0) {
            answer.U64(31, consumed).U32(31 + 8, kOtherLine).U16(31 + 13, 1).U32(31 + 27, 2);
        }
        answer.U32(93, static_cast<uint32_t>(materials.size()));
        size_t at = 97;
        for (const Material& m : materials) {
            // The fields fill the 16 bytes exactly: uid 0 to 7, points 8 and 9, gold 10 to 13,
            // used 14, up 15. The second record therefore starts at byte 113.
            answer.U64(at, m.uid).U16(at + 8, static_cast<uint16_t>(m.points)).U32(at + 10, m.gold);
            answer.U8(at + 14, m.used).U8(at + 15, m.up);
            at += 16;
        }
        // A failed ASSERT leaves only this function; the calling test runs on.
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(answer.Data(), static_cast<int>(answer.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    }

    void WriteResult() {
        std::vector<LayoutWriter::Node> nodes = {
            ListNode("result_base_hero", "Hero Card"), ListNode("txt_enchant", "Textbox"),
            ListNode("txt_enchant_point", "Textbox"),  ListNode("txt_total_gold", "Textbox"),
            ListNode("txt_return_gold", "Textbox"),
        };
        for (int n = 0; n < 5; ++n) {
            const std::string i = std::to_string(n);
            nodes.push_back(
                ListNode("result_material_" + i, "Hero Card", {ListNode("face_" + i, "ImageView")}));
            nodes.push_back(ListNode("txt_gold_" + i, "Textbox"));
            // The two text names repeat in all five groups, so a lookup has to start from the
            // group node, not from the root.
            nodes.push_back(
                ListNode("enchant_success_" + i, "",
                         {ListNode("pre_enchant", "Textbox"), ListNode("next_enchant", "Textbox")}));
            nodes.push_back(ListNode("enchant_fail_point_" + i, "Textbox"));
            nodes.push_back(ListNode("return_hero_" + i, "ImageView"));
        }
        // Rows 0, 1 and 2 are read below as HP, attack and defence.
        for (int n = 0; n < 4; ++n) {
            for (const char* prefix : {"num_old_", "num_new_", "num_delta_"}) {
                nodes.push_back(ListNode(prefix + std::to_string(n), "Textbox"));
            }
        }
        WriteNodes("ui/enchant_result.vyu", ListNode("result", "", nodes));
    }
    NodeRef ShowResult() {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Enchant Result.",
                                  Engine::StringToU32String("ui/enchant_result.vyu"));
        const std::vector<std::string> open = OpenLayouts();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The empty
        // check keeps back() off an empty vector.
        EXPECT_EQ(open.empty() ? std::string() : open.back(), "ui/enchant_result.vyu");
        return OpenRoot("ui/enchant_result.vyu");
    }
    static std::string Text(const NodeRef& root, const std::string& name) {
        const NodeRef node = root->FindNode(name, true);
        return node ? Engine::WStringToString(node->GetText()) : "<none>";
    }
    // This overload hides the base fixture's Shown for lists inside the derived tests.
    static bool Shown(const NodeRef& root, const std::string& name) {
        return IsShown(root->FindNode(name, true));
    }
};

TEST_F(EnchantResultTest, AGaugeOnlyMaterialAndTheGoldGivenBack) {
    Start();
    WriteResult();
    GCHero* base = MakeHero(1, kBaseLine, 1, 2);
    base->SetEnchantPoint(2000);
    GCHero* material = MakeHero(2, kOtherLine);
    const NodeRef screen = OpenEnchant(0, base);
    Materials(screen)->SetEnchantTarget(material);
    // The values of the last raise; the gauge-only answer leaves them.
    Game::GameManager::OperationSnapshot before = M().GetOperationSnapshot();
    before.enchant = 2;
    before.enchantPoint = 2000;
    M().SetOperationSnapshot(before);
    // Must come before the answer, which clears the target. One target at level 2 costs 1500, and
    // the result later takes the 1200 spent from it to show 300 given back.
    Materials(screen)->CalculateEnchantGold();
    // The level stays at 2 and the points become 4550, shown as 45% with the rest cut off. The
    // material's own line shows the old 20% plus its 30.
    Answer(1, false, 2, 4550, {{2, 30, 1200, 1, 0}}, 2);
    EXPECT_EQ(GCHeroPool::GetInstance().Find(2, true), nullptr) << "the material was consumed";
    EXPECT_EQ(Materials(screen)->GetEnchantTargetUid(0), 0u) << "the answer clears the target";
    EXPECT_EQ(Materials(screen)->GetEnchantGold(), 1500);

    const NodeRef result = ShowResult();
    EXPECT_EQ(Text(result, "txt_enchant"), "+2");
    EXPECT_EQ(Text(result, "txt_enchant_point"), "( +45% )");
    EXPECT_EQ(Text(result, "txt_gold_0"), "1200");
    EXPECT_EQ(Text(result, "enchant_fail_point_0"), "( +50% )");
    EXPECT_TRUE(Shown(result, "enchant_fail_point_0"));
    EXPECT_FALSE(Shown(result, "enchant_success_0"));
    EXPECT_FALSE(Shown(result, "return_hero_0"));
    EXPECT_FLOAT_EQ(result->FindNode("face_0", true)->GetView()->GetColor()[0], 0.4f);
    EXPECT_EQ(Text(result, "txt_total_gold"), "1200");
    EXPECT_EQ(Text(result, "txt_return_gold"), "300");
    // One material was sent, so slots 1 to 4 must hide all five of their nodes.
    for (int n = 1; n < 5; ++n) {
        for (const char* prefix :
             {"result_material_", "txt_gold_", "enchant_success_", "enchant_fail_point_", "return_hero_"}) {
            EXPECT_FALSE(Shown(result, prefix + std::to_string(n))) << prefix << n;
        }
    }
    // The same screen again from the kept records.
    const std::string total = Text(result, "txt_total_gold");
    ShowResult();
    EXPECT_EQ(Text(OpenRoot("ui/enchant_result.vyu"), "txt_total_gold"), total);
}

TEST_F(EnchantResultTest, RaisesGivenBackMaterialsAndStatChanges) {
    Start();
    WriteResult();
    GCHero* base = MakeHero(1, kBaseLine, 1, 1);
    base->SetEnchantPoint(500);
    for (uint64_t uid = 2; uid <= 5; ++uid) {
        MakeHero(uid, kOtherLine);
    }
    const NodeRef screen = OpenEnchant(0, base);
    (void)screen;
    // Read before the answer so that it can be compared with the old value on the result screen.
    const int hpBefore = base->GetBaseMaxHP();
    // Two raises after a gauge and a given-back hero; the raise saves the values before it.
    Answer(1, true, 3, 0, {{2, 10, 100, 1, 0}, {3, 0, 150, 0, 0}, {4, 0, 200, 1, 1}, {5, 0, 250, 1, 1}});
    // The changes are made by hand on the base, relative to the values saved by the raise, so the
    // differences are known: +150, -3 and 0.
    base->SetBaseMaxHP(hpBefore + 150);
    base->SetBaseAttack(M().GetOperationSnapshot().attack - 3);
    base->SetBaseDefence(M().GetOperationSnapshot().defence);

    const NodeRef result = ShowResult();
    EXPECT_EQ(Text(result, "enchant_fail_point_0"), "( +15% )");
    EXPECT_TRUE(Shown(result, "return_hero_1"));
    EXPECT_FALSE(Shown(result, "txt_gold_1"));
    EXPECT_FLOAT_EQ(result->FindNode("face_1", true)->GetView()->GetColor()[0], 0.4f);
    // 100 + 150 + 200 + 250 makes 700, although the 150 has no visible line of its own.
    EXPECT_EQ(Text(result, "txt_total_gold"), "700") << "a given-back material's gold still counts";
    // The steps are counted from the saved level 1. The gauge and given-back records before this
    // one do not move it, so slot 2 shows 1 to 2 and slot 3 shows 2 to 3.
    const NodeRef second = result->FindNode("enchant_success_2", true);
    EXPECT_EQ(Engine::WStringToString(second->FindNode("pre_enchant", true)->GetText()), "+1");
    EXPECT_EQ(Engine::WStringToString(second->FindNode("next_enchant", true)->GetText()), "+2");
    const NodeRef third = result->FindNode("enchant_success_3", true);
    EXPECT_EQ(Engine::WStringToString(third->FindNode("pre_enchant", true)->GetText()), "+2");
    EXPECT_EQ(Engine::WStringToString(third->FindNode("next_enchant", true)->GetText()), "+3");
    EXPECT_EQ(Text(result, "num_delta_0"), "enchant_increase(+150)");
    // The plus sign is part of the text, so a loss of 3 reads as +-3.
    EXPECT_EQ(Text(result, "num_delta_1"), "enchant_increase(+-3)");
    EXPECT_EQ(Text(result, "num_delta_2"), "enchant_increase(+0)");
    EXPECT_EQ(Text(result, "num_old_0"), "enchant_text" + std::to_string(hpBefore));
}

} // namespace
} // namespace HeroListTests
