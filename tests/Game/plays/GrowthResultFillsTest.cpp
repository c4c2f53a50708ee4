// What the growth results fill in their popups, in a started game on a recording play: layouts written with
// typed nodes and texts, their UI ids and number effects named in the game-data name table, the selected hero
// of a real hero card list, and the deferred tasks run by game frames of 0.1 s.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/heroes/GPPacketDataEnchantHero.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/manager/ManagerViewsGame.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/engine/render/MeshModels.h"

#include <string>
#include <vector>

namespace GrowthResultFillsTests {

// A layout node with its view type, text and children.
struct TextNode {
    // Every field has a default, so a layout description names just what matters to its test. An
    // empty type builds a node without a view, and an empty text is not written to the node.
    std::string name = "";
    std::string type = "";
    std::string text = "";
    std::vector<TextNode> children = {};
    bool hidden = false;
    bool content = false;
};

// Ids that Start() pairs with layout files through Name(). The results open their popups by these
// ids, so a number that differs from the one the game code asks for leaves a test without a popup
// to read.
constexpr uint32_t kCombineLayout = 448;
constexpr uint32_t kBreakLimitLayout = 450;
constexpr uint32_t kLevelUpLayout = 442;
constexpr uint32_t kEnchantUpLayout = 444;
constexpr uint32_t kEnchantLayout = 445;
// This layout gets no id. The gauge test writes it under this path, which must equal the path the
// play opens.
constexpr const char* kStageFile = "ux/enchant/ui_popup_enchant_stage_00.vyu";

// Writes layouts and effect models to disk, so a test can call a growth result, run frames and
// read the views of the popup that opened. Start() comes first in each test, since it starts the
// game and sets m_play.
class GrowthResultFillsTest : public ManagerViewsTests::ManagerViewsGame {
protected:
    void Start() {
        // The heroes differ in grade, model and icon, so a check can tell which one a popup read.
        AddHero({.id = 505, .name = "Vel", .grade = 5, .model = 15, .icon = 41});
        AddHero({.id = 506, .name = "Zed", .grade = 6, .model = 16, .icon = 42});
        AddHero({.id = 507, .name = "Ink", .grade = 2, .model = 17, .icon = 43});
        StartWithData();
        m_play = TestPlays::InstallCurrentPlay(1);
        // Both nodes are named enchant_result but have different view types. The level-up and
        // enchant popups use the first, the limit break and combine popups the second, and a
        // lookup must ask for the matching view class.
        const TextNode portrait{.name = "enchant_result", .type = "Hero Info Portrait"};
        const TextNode cardPortrait{.name = "enchant_result", .type = "Hero Card Portrait"};
        Name(
            kLevelUpLayout, "ui/levelup_result.vyu",
            {.name = "levelup_result", .children = {portrait, {.name = "num_enchant", .type = "SceneView"}}});
        Name(kEnchantUpLayout, "ui/enchant_up.vyu",
             {.name = "enchant_up", .children = {portrait, {.name = "num_enchant", .type = "SceneView"}}});
        // The word "kept" is a marker: a text the result leaves alone still reads "kept"
        // afterwards.
        Name(kEnchantLayout, "ui/enchant_result.vyu",
             {.name = "enchant_result_popup",
              .children = {{.name = "txt_enchant_add", .text = "kept"},
                           {.name = "num_enchant_plus_point", .text = "kept"},
                           portrait}});
        Name(kBreakLimitLayout, "ui/break_limit.vyu",
             {.name = "break_limit",
              .children = {cardPortrait, {.name = "level_limit", .type = "SceneView"}}});
        // The star and the grade nodes start hidden, so the result has to reveal the right ones
        // itself. Had they started visible, a shown star would prove nothing.
        TextNode combine{.name = "combine_result",
                         .children = {{.name = "hero", .type = "Hero Icon"},
                                      {.name = "title"},
                                      {.name = "star_onemore6", .hidden = true},
                                      {.name = "hero_10", .type = "Hero Card Portrait", .content = true},
                                      cardPortrait}};
        for (int grade = 1; grade <= 6; ++grade) {
            combine.children.push_back({.name = "grade_" + std::to_string(grade), .hidden = true});
        }
        Name(kCombineLayout, "ui/combine_result.vyu", combine);
        // Each number effect has a file of its own, so the file name read back from a scene view
        // proves which id was used.
        for (const auto& [id, file] : {std::pair<uint32_t, const char*>{31024, "effect/num_level.vym"},
                                       {31025, "effect/num_enchant.vym"},
                                       {31026, "effect/num_limit.vym"}}) {
            NameLayout(id, file);
            WriteEffect(file);
        }
        WriteEffect("eff/4105.vym");
        WriteEffect("eff/4106.vym");
        WriteTextTree("ui/wait.vyu", {.name = "wait"});
        WriteTextTree("ui/wait_below.vyu", {.name = "wait_below"});
    }

    void Name(uint32_t id, const std::string& file, const TextNode& tree) {
        NameLayout(id, file);
        WriteTextTree(file, tree);
    }

    void WriteTextTree(const std::string& file, const TextNode& tree) {
        // Layout names contain folders, so these are made before saving. A failed assertion leaves
        // only this function; the calling test goes on, marked as failed.
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        ASSERT_TRUE(Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot,
                                            Build(tree)));
    }

    void WriteEffect(const std::string& file) {
        Engine::PointerTo<TestSupport::MeshFixture::Node> model =
            TestSupport::MeshFixture::Node::Named("Root");
        TestSupport::MeshFixture::Node::Add(model, MeshModels::CrossedSquaresNode("box", 0.5f));
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        ASSERT_TRUE(TestSupport::MeshFixture::SaveMeshFile(m_dir.File("res/" + file), model));
    }

    // A hero card list in the scene whose selected hero is `hero` (null: a list without a selection).
    void SelectHero(GCHero* hero) {
        // The results take the selected hero from the list in the scene, so a real list layout is
        // opened. A test that calls this in a loop must close the list after each pass, or an
        // older selection stays in the scene.
        Engine::PointerTo<Game::UINode> list = OpenTree(
            "ui/hero_list.vyu",
            {.name = "hero_list", .children = {{.name = "list", .type = "Hero Card Vertical ScrollView"}}});
        auto* view = ViewAt<Game::UIHeroCardVerticalScrollView>(list, "list");
        ASSERT_NE(view, nullptr);
        view->SetSelectedHero(hero);
    }

    // The waiting layouts a result closes: "wait_below" under "wait".
    static void OpenWaits() {
        // The order puts "wait" on top: a result that closes one layout removes it and leaves
        // "wait_below".
        Game::Action::OpenUIFile("ui/wait_below.vyu", false);
        Game::Action::OpenUIFile("ui/wait.vyu", false);
    }
    bool IsOpen(const std::string& file) { return static_cast<bool>(OpenRoot(file)); }

    // The number effect the scene view of the node plays; null when none.
    static Game::SceneEffect* NumberEffect(const Engine::PointerTo<Game::UINode>& root, const char* node) {
        // A missing view and a view without a scene both give null, so callers assert on the
        // result before reading it.
        auto* view = ViewAt<Game::UISceneView>(root, node);
        if (view == nullptr || !view->PeekScene()) {
            return nullptr;
        }
        return view->PeekScene()->FindEffect("SceneViewEffect").Get();
    }

    Game::UIHeroCardPortrait* Portrait(const Engine::PointerTo<Game::UINode>& root, const char* node) {
        return ViewAt<Game::UIHeroCardPortrait>(root, node);
    }

    TestPlays::RecordingPlay* m_play = nullptr;

private:
    // Builds the live nodes depth first: a child is complete with its own subtree before its
    // parent takes it. The tree is then saved to a file, so the tests also go through the loading
    // of a layout.
    static Engine::PointerTo<Game::UINode> Build(const TextNode& tree) {
        Engine::PointerTo<Game::UINode> node;
        node.Create()->SetName(tree.name);
        node->SetRect(Game::UIRect(-1, 1, 2, 2));
        if (!tree.type.empty()) {
            // The type string must be a name the view factory knows, because the view is created
            // from it.
            node->AttachView(Game::ViewFactory::GetInstance().CreateView(tree.type), tree.type);
        }
        if (!tree.text.empty()) {
            node->SetText(Engine::UTF8ToU32String(tree.text));
        }
        node->SetFlag(Game::UINode::kFlagHidden, tree.hidden);
        node->SetFlag(Game::UINode::kFlagContent, tree.content);
        for (const TextNode& child : tree.children) {
            node->AddChild(Build(child), true);
        }
        return node;
    }
};

// One call of the enchant result. levelUp picks the layout: a plain gain opens the popup with the
// two texts, a new level the one with the number effect. Null or -2 turns off the checks that
// belong to the other layout.
struct EnchantCase {
    const char* what;
    bool levelUp;
    bool selected;
    const char* layout;
    const char* added;     // "txt_enchant_add"; null: not in the layout
    const char* plusPoint; // "num_enchant_plus_point"; null: not in the layout
    int repeat;            // the number the enchant number effect shows, -1 none; -2: no effect in the layout
};

TEST_F(GrowthResultFillsTest, TheEnchantResultShowsTheGainOrTheNewLevelOfTheSelectedHero) {
    Start();
    GCHero selected;
    // With 1299 points the popup shows whole percents, 1299 / 100 = 12. Enchant 4 holds the number
    // effect on frame 3, one below the value.
    selected.SetEnchant(4);
    selected.SetEnchantPoint(1299);
    // The (+35%) comes from the last argument of the call and needs no selection. The plus-point
    // text and the frame come from the selected hero, so without one they stay at "kept" and -1.
    const EnchantCase cases[] = {
        {"gain, selected hero", false, true, "ui/enchant_result.vyu", "(+35%)", "12%", -2},
        {"gain, no selection", false, false, "ui/enchant_result.vyu", "(+35%)", "kept", -2},
        {"level up, selected hero", true, true, "ui/enchant_up.vyu", nullptr, nullptr, 3},
        {"level up, no selection", true, false, "ui/enchant_up.vyu", nullptr, nullptr, -1},
    };
    for (const EnchantCase& c : cases) {
        SCOPED_TRACE(c.what);
        SelectHero(c.selected ? &selected : nullptr);
        OpenWaits();
        // Raised by hand, so the check below can see that the result lowers it.
        M().SetHeroUpgradeRequested(true);
        Game::PlayShowEnchantResult(506, 3, c.levelUp, 35);
        // 15 frames reach 1.5 s, just short of the delay, and the next 2 reach 1.7 s. The spare
        // frame on each side absorbs rounding in the summed frame times.
        RunFrames(15);
        EXPECT_TRUE(IsOpen("ui/wait.vyu")) << "the result comes 1.6 s after the answer";
        RunFrames(2);
        ASSERT_TRUE(IsOpen(c.layout));
        Engine::PointerTo<Game::UINode> root = OpenRoot(c.layout);
        EXPECT_FALSE(IsOpen("ui/wait.vyu"));
        EXPECT_TRUE(IsOpen("ui/wait_below.vyu")) << "one layout closes";
        EXPECT_FALSE(M().IsHeroUpgradeRequested());
        if (c.added != nullptr) {
            EXPECT_EQ(NodeText(root, "txt_enchant_add"), c.added);
            EXPECT_EQ(NodeText(root, "num_enchant_plus_point"), c.plusPoint);
        }
        // The -1 case still demands an effect with the right file; only -2 skips the block.
        if (c.repeat >= -1) {
            Game::SceneEffect* number = NumberEffect(root, "num_enchant");
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->GetFileName(), "effect/num_enchant.vym");
            EXPECT_EQ(number->GetFixedFrame(), c.repeat);
        }
        auto* portrait = ViewAt<Game::UIHeroInfoPortrait>(root, "enchant_result");
        ASSERT_NE(portrait, nullptr);
        // The portrait follows the call, hero 506 and costume 3, with model 16 from the hero data.
        // It is the same with and without a selection.
        EXPECT_EQ(portrait->GetHeroTemplateId(), 506);
        EXPECT_EQ(portrait->GetModelId(), 16);
        EXPECT_EQ(portrait->GetCostumeId(), 3);
        EXPECT_EQ(portrait->GetAnimationNumber(), 9);
        EXPECT_EQ(portrait->GetVictoryAnimation(), 109);
        EXPECT_GE(portrait->GetCharacterResetCount(), 1);
        // A popup left open would satisfy the next pass without the result having opened anything,
        // and the old list could supply the wrong hero.
        Game::Action::CloseUIFile(root);
        Game::Action::CloseUIFile(OpenRoot("ui/wait_below.vyu"));
        Game::Action::CloseUIFile(OpenRoot("ui/hero_list.vyu"));
    }
}

TEST_F(GrowthResultFillsTest, TheLevelUpCountsTheExtraLevelsAndTheLimitBreakTheNewCap) {
    Start();
    GCHero selected;
    // The limit break call carries just a hero id and a costume, so the 70 it shows has to come
    // from the selected hero.
    selected.SetMaxLevel(70);
    SelectHero(&selected);

    // The level-up acts at once and closes nothing.
    OpenWaits();
    // The 7 becomes the repeat count of the number effect. No frame runs before the popup is
    // looked up, so a deferred opening would fail here.
    Game::PlayShowLevelUpResult(505, 2, 7);
    Engine::PointerTo<Game::UINode> levelUp = OpenRoot("ui/levelup_result.vyu");
    ASSERT_TRUE(levelUp);
    EXPECT_TRUE(IsOpen("ui/wait.vyu"));
    Game::SceneEffect* levels = NumberEffect(levelUp, "num_enchant");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->GetFileName(), "effect/num_level.vym");
    EXPECT_EQ(levels->GetRepeatCount(), 7u);
    auto* victory = ViewAt<Game::UIHeroInfoPortrait>(levelUp, "enchant_result");
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->GetVictoryAnimation(), 109);
    EXPECT_EQ(victory->GetCostumeId(), 2);
    Game::Action::CloseUIFile(levelUp);

    // The limit break waits three seconds, closes both waiting layouts and counts to the cap.
    Game::PlayShowBreakLimitResult(505, 2);
    RunFrames(29);
    // 29 frames are 2.9 s, and the next 2 make 3.1 s. The waiting layouts are still those opened
    // before the level-up.
    EXPECT_FALSE(IsOpen("ui/break_limit.vyu"));
    RunFrames(2);
    Engine::PointerTo<Game::UINode> limit = OpenRoot("ui/break_limit.vyu");
    ASSERT_TRUE(limit);
    EXPECT_FALSE(IsOpen("ui/wait.vyu"));
    EXPECT_FALSE(IsOpen("ui/wait_below.vyu"));
    // The list was opened before the two waiting layouts, so its survival shows that the limit
    // break closes no third one.
    EXPECT_TRUE(IsOpen("ui/hero_list.vyu"));
    Game::SceneEffect* cap = NumberEffect(limit, "level_limit");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->GetFileName(), "effect/num_limit.vym");
    EXPECT_EQ(cap->GetRepeatCount(), 70u);
    Game::UIHeroCardPortrait* portrait = Portrait(limit, "enchant_result");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetHeroTemplateId(), 505);
    EXPECT_EQ(portrait->GetModelId(), 15);
    EXPECT_EQ(portrait->GetCostumeId(), 2);
}

// uid is the full 64-bit id and keptUid the 32-bit part the manager remembers. The kept values
// describe the manager after the call, which need not be the hero on show.
struct CombineCase {
    const char* what;
    uint32_t hero;
    long long uid;
    bool starShown;
    uint32_t keptUid;
    int keptTemplate;
};

TEST_F(GrowthResultFillsTest, TheCombineResultShowsTheNewHeroAndKeepsItsLowUid) {
    Start();
    // The cases share the manager's memory, so their order matters. 0x700000009 keeps its low 32
    // bits, 9. Uid 0 stores nothing, so the third case still finds 0x12 and hero 505 from the
    // second.
    const CombineCase cases[] = {
        {"grade 6 shows one more star", 506, 0x700000009ll, true, 9u, 506},
        {"grade 5 hides it", 505, 0x12ll, false, 0x12u, 505},
        {"no uid keeps the last combined hero", 507, 0, false, 0x12u, 505},
    };
    const GPMDBManager& master = GPMDBManager::GetInstance();
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWaits();
        Game::PlayShowCombineResult(static_cast<int>(c.hero), c.uid);
        RunFrames(31);
        Engine::PointerTo<Game::UINode> root = OpenRoot("ui/combine_result.vyu");
        ASSERT_TRUE(root);
        EXPECT_FALSE(IsOpen("ui/wait.vyu"));
        EXPECT_TRUE(IsOpen("ui/wait_below.vyu")) << "the combine closes one layout";
        EXPECT_EQ(M().GetLastCombinedHeroUid(), c.keptUid);
        EXPECT_EQ(M().GetLastCombinedTemplateId(), c.keptTemplate);
        const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(c.hero);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(Hidden(root, "star_onemore6"), !c.starShown);
        EXPECT_EQ(NodeText(root, "title"), hero->GetName());
        auto* icon = ViewAt<Game::UIHeroIcon>(root, "hero");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetIcon(), hero->GetIconID());
        EXPECT_EQ(icon->GetGrade(), hero->GetGrade());
        // Exactly one grade node may show: for hero 507, of grade 2, grade_2 is visible and the
        // other five stay hidden.
        for (int grade = 1; grade <= 6; ++grade) {
            EXPECT_EQ(Hidden(root, "grade_" + std::to_string(grade)), grade != hero->GetGrade()) << grade;
        }
        Game::UIHeroCardPortrait* portrait = Portrait(root, "enchant_result");
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->GetHeroTemplateId(), static_cast<int>(c.hero));
        EXPECT_EQ(portrait->GetAnimationNumber(), 9);
        // The combined hero's model, filled when the layout loaded.
        Game::UIHeroCardPortrait* model = Portrait(root, "hero_10");
        ASSERT_NE(model, nullptr);
        // This holds for uid 0 as well: the model is then 507, while the manager still remembers
        // 505.
        EXPECT_EQ(model->GetHeroTemplateId(), static_cast<int>(c.hero));
        Game::Action::CloseUIFile(root);
        Game::Action::CloseUIFile(OpenRoot("ui/wait_below.vyu"));
    }
}

TEST_F(GrowthResultFillsTest, TheEnchantGaugeStartsFromTheOldPointsAndRunsEachMaterialInTurn) {
    Start();
    // hero_00 shows the hero being enchanted and hero_01 the material. txt_gauge_speed holds the
    // seconds of one gauge fill as text.
    TextNode stage{.name = "enchant_stage",
                   .children = {{.name = "hero_00", .type = "Hero Card Portrait"},
                                {.name = "hero_01", .type = "Hero Card Portrait"},
                                {.name = "enchant_gauge", .type = "BarGauge"},
                                {.name = "enchant_gauge_txt", .type = "Textbox"},
                                {.name = "enchant_effect_success", .type = "SceneView"},
                                {.name = "enchant_effect", .type = "SceneView"},
                                {.name = "txt_gauge_speed", .text = "2.5"},
                                {.name = "enchant_image"}}};
    // The point nodes go below enchant_image, reached as the last child, so enchant_image must
    // stay at the end of the list above.
    for (int i = 0; i <= 5; ++i) {
        stage.children.back().children.push_back({.name = "enchant_point_" + std::to_string(i)});
    }
    WriteTextTree(kStageFile, stage);
    // The answer names a material by uid alone, so the hero must be in the pool for the stage to
    // find template 507 and costume 4.
    GCHero* material = GCHeroPool::GetInstance().Acquire(true);
    ASSERT_NE(material, nullptr);
    material->SetUID(0x900000001ull);
    material->SetTemplateID(507);
    material->SetCostumeID(4);
    ASSERT_TRUE(GCHeroPool::GetInstance().Add(material, true));
    // The state before the enchant, from which the gauge must start: 2599 / 100 gives 25 percent,
    // and enchant 2 picks enchant_point_2.
    M().SetOperationSnapshot({.enchantPoint = 2599, .enchant = 2});
    // Entry 0 gains 30 points, entry 1 failed, entry 3 raises the level; 2 and 4 are missing.
    GPPacketDataEnchantHero entries[5];
    // The second argument is the gain, the fourth marks success and the fifth a new level. Entry 1
    // carries 50 points although it failed, so counting it would show in the totals.
    entries[0].Set(0x900000001ull, 30, 0, 1, 0);
    entries[1].Set(0x900000001ull, 50, 0, 0, 0);
    entries[3].Set(0x900000002ull, 10, 0, 1, 1);
    GPPacketDataEnchantHero* answer[5] = {&entries[0], &entries[1], nullptr, &entries[3], nullptr};
    OpenWaits();
    m_play->ShowEnchantState(505, 6, answer);

    Engine::PointerTo<Game::UINode> root = OpenRoot(kStageFile);
    ASSERT_TRUE(root);
    EXPECT_FALSE(IsOpen("ui/wait.vyu"));
    EXPECT_TRUE(IsOpen("ui/wait_below.vyu"));
    auto* gauge = ViewAt<Game::UIBarGauge>(root, "enchant_gauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->GetValue(), 0.25f) << "2599 points are 25 percent";
    EXPECT_EQ(NodeText(root, "enchant_gauge_txt"), "25");
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(Hidden(root, "enchant_point_" + std::to_string(i)), i != 2) << i;
    }
    Game::UIHeroCardPortrait* target = Portrait(root, "hero_00");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetHeroTemplateId(), 505);
    EXPECT_EQ(target->GetCostumeId(), 6);
    Game::UIHeroCardPortrait* used = Portrait(root, "hero_01");
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->GetHeroTemplateId(), 507);
    EXPECT_EQ(used->GetCostumeId(), 4);

    std::vector<std::pair<std::string, float>> queued;
    // A started game may hold other tasks as well, so only the enchant steps are collected.
    for (const Engine::PointerTo<Engine::Task>& task : M().GetTaskQueue()->GetTasks()) {
        if (std::string(task->GetTypeName()) == "ShowEnchantStateTask") {
            queued.emplace_back(task->GetTypeName(), task->delay);
        }
    }
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_FLOAT_EQ(queued[0].second, 0.0f);
    // The entry's index sets the delay, not its place among the successes: 3 * 2.9 = 8.7 s, where
    // the second success would get 2.9 s.
    EXPECT_FLOAT_EQ(queued[1].second, 3 * (2.5f + 0.4f)) << "the gauge seconds come from the layout";

    // The first material fills from 25 to 55 over the gauge seconds; the number counts along.
    RunFrames(1);
    // An entry's gain counts in whole percents, 25 + 30 = 55, whereas the 2599 of the snapshot
    // counts hundredths.
    EXPECT_FLOAT_EQ(gauge->GetTargetValue(), 0.55f);
    auto* number = ViewAt<Game::UITextbox>(root, "enchant_gauge_txt");
    ASSERT_NE(number, nullptr);
    EXPECT_FLOAT_EQ(number->GetNumberTarget(), 55.0f);

    // The level-raising material starts from 55 and fills to the top; its effect then shows the new level.
    RunFrames(87);
    // 88 frames make 8.8 s, so the step due at 8.7 s has begun. Its 10 points alone would lead to
    // 65; the new level sends both targets to the top instead.
    EXPECT_FLOAT_EQ(gauge->GetTargetValue(), 1.0f);
    EXPECT_FLOAT_EQ(number->GetNumberTarget(), 100.0f);
    // These frames reach 11.4 s, past the end of the fill at 8.7 + 2.5 = 11.2 s.
    RunFrames(26);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(Hidden(root, "enchant_point_" + std::to_string(i)), i != 3) << i;
    }
    // It was the last one: the level-up result follows 0.6 s after the gauge seconds.
    RunFrames(7);
    // By now 12.1 s have run, and the popup was due at about 11.2 + 0.6 = 11.8 s.
    EXPECT_TRUE(IsOpen("ui/enchant_up.vyu"));
}

} // namespace GrowthResultFillsTests
