// The game manager's small popups and state in a started game: the back-key test and the request guard
// through game frames, the pending result popups in written layouts with quest, hero and VIP templates from
// the master-data writer, the account and guild name popups (the account request read back at a kit peer
// on 127.0.0.1), the remaining-entry popups and the deck selection state.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/manager/GameEntries.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/SubMesh.h"
#include "engine/scene/Scene.h"
#include "platform/audio/AudioEngine.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UITextbox.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UISceneView.h"
#include "tests/Game/manager/ViewPopupsGame.h"
#include "tests/engine/render/MeshModels.h"

#include <cstdlib>
#include <memory>

namespace {

using ViewPopupsTests::TypedNode;

// Written into the templates by AddQuest and passed again to AddQuestClear. The two must agree, or
// the cleared quest would not find its template.
constexpr int16_t kQuestType = 3;

// All fields start at zero or empty, so a test names only those that matter to it. Designated
// initializers must follow the order of declaration, so moving a field here can break the calls
// below.
struct QuestFields {
    int16_t id = 0;
    int16_t category = 0;
    // With 23 or 24 here, a quest at the head of the cleared list opens no result layout.
    int16_t goalKind = 0;
    // With 1 here a category 1 quest gets the attendance layout in place of the event one, and
    // attendanceEvent becomes the manager's attendance event id.
    int16_t attendance = 0;
    int16_t attendanceEvent = 0;
    uint32_t icon = 0;
    std::string name = "";
};

class GameSmallPopupsTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    // Popup ids of these tests and their layout files.
    static const std::vector<std::pair<uint32_t, std::string>>& SmallLayouts() {
        // Built once, at the first call, by the lambda that is called on the spot. Later calls
        // return the same list.
        static const std::vector<std::pair<uint32_t, std::string>> layouts = [] {
            std::vector<std::pair<uint32_t, std::string>> list = {
                {362, "ui/start.vyu"},          {31050, "effect/start.vym"}, {31051, "effect/level.vym"},
                {393, "ui/create_account.vyu"}, {394, "ui/guild_error.vyu"}, {400, "ui/level_up.vyu"},
                {402, "ui/hero_master.vyu"}};
            for (uint32_t id : {373u, 374u, 375u, 376u, 395u, 396u, 397u, 398u, 399u}) {
                list.emplace_back(id, "ui/p" + std::to_string(id) + ".vyu");
            }
            // Three ids for each of the four modes, starting at 495 + 3 * (mode - 1). The first is
            // for a player without a VIP grade, the second for entries used up, the third for
            // entries left. Mode 2 thus has 498, 499 and 500.
            for (uint32_t id = 495; id <= 506; ++id) {
                list.emplace_back(id, "ui/remain" + std::to_string(id) + ".vyu");
            }
            return list;
        }();
        return layouts;
    }

    void SetUp() override {
        ViewPopupsGame::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so this one has to
        // check and stop by itself.
        if (HasFatalFailure()) {
            return;
        }
        // The popup game's names again, with this fixture's layouts.
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        for (const auto& [id, file] : SmallLayouts()) {
            names.Add(id, file);
            // The ids from 10000 up belong to the two effect files. They are meshes, written
            // further down, and must not be filled with a layout.
            if (id < 10000) {
                WriteLayout(file, file);
            }
        }
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));

        // The typed layouts from here on come after the loop, which wrote a plain layout under the
        // same file names. The other way round, the plain ones would replace them.
        WriteTyped("ui/create_account.vyu", {"create_account", "", {{"edit_create_account", "Editbox", {}}}});
        TypedNode guild{"guild_error", "", {{"txt_guild_create_error_title", "", {}}}};
        // Eleven lines, for the codes 0 to 10, so that a test can check that one line shows and
        // the other ten do not.
        for (int i = 0; i <= 10; ++i) {
            guild.children.push_back({"txt_guild_error_" + std::to_string(i), "", {}});
        }
        WriteTyped("ui/guild_error.vyu", guild);
        WriteTyped("ui/start.vyu", {"start", "", {{"effect_start", "SceneView", {}}}});
        WriteTyped("ui/level_up.vyu", {"level_up", "", {{"eff_number_level", "SceneView", {}}}});
        for (const char* effect : {"effect/start.vym", "effect/level.vym"}) {
            Engine::PointerTo<TestSupport::MeshFixture::Node> model =
                TestSupport::MeshFixture::Node::Named("Root");
            // The node name "box" is what the level number test looks for in the loaded model.
            TestSupport::MeshFixture::Node::Add(model, MeshModels::CrossedSquaresNode("box", 0.5f));
            // The directory has to exist before the mesh file can be saved into it.
            Engine::MakeDirectories(m_dir.File("res/effect"));
            ASSERT_TRUE(
                TestSupport::MeshFixture::SaveMeshFile(m_dir.File(std::string("res/") + effect), model));
        }
        WriteTyped("ui/hero_master.vyu", {"hero_master", "", {{"txt_hero_master", "", {}}}});
        TypedNode quest{"quest", "", {{"txt_quest_reward", "", {}}, {"quest_reward_icon", "Icon", {}}}};
        for (const char* file : {"ux/ui_result_questclear.vyu", "ux/ui_result_questclear_event.vyu",
                                 "ux/ui_result_questclear_attandance.vyu"}) {
            // The three result layouts have the same children and differ only in file and root
            // name, so one tree is written three times.
            quest.name = file;
            WriteTyped(file, quest);
        }
        const char* modes[] = {"arena", "day_dungeon", "random", "siege"};
        for (int mode = 0; mode < 4; ++mode) {
            const std::string prefix = std::string("txt_") + modes[mode] + "_remain_";
            // Here mode counts from 0, so the files are 497, 500, 503 and 506: those for entries
            // left. Only they get the count and unlimited nodes; the other remaining-entry layouts
            // stay plain.
            WriteTyped("ui/remain" + std::to_string(497 + 3 * mode) + ".vyu",
                       {"remain", "", {{prefix + "count", "Textbox", {}}, {prefix + "unlimited", "", {}}}});
        }
        // Short marks stand for the text pieces, so an expected string such as "<b>Slay~cleared"
        // shows which pieces were joined and in what order.
        WriteTexts("ux/ui_text.txt", {{"!button1_no", "<b>"},
                                      {"ui_result_questclear_01", "~cleared"},
                                      {"ui_result_questclear_05", "~and"},
                                      {"ui_result_questclear_06", "~more"},
                                      {"!stats_name", "<s>"},
                                      {"hero_master_name_front", "Master "},
                                      {"hero_master_name", "!"},
                                      {"hero_multi_master_name_front_pre", "Masters "},
                                      {"hero_multi_master_name_front", ","},
                                      {"hero_multi_master_name_back_pre", "~+"},
                                      {"hero_multi_master_name_back", "~others"},
                                      {"guild_create_error_title", "Create failed"},
                                      {"guild_check_name_error_title", "Name check failed"}});
    }

    // Adds one row to table 16, each value at its byte offset in the record. The tests call it
    // before StartWithData, so that the templates are there when the game starts.
    void AddQuest(const QuestFields& f) {
        m_master.Add(16)
            .I16(4, f.category)
            .Text(6, f.name)
            .I16(90, kQuestType)
            .I16(92, f.id)
            .I16(94, f.goalKind)
            .I16(96, f.attendance)
            .U32(354, f.icon)
            .I16(364, f.attendanceEvent);
    }
    // VIP benefit row `key` with the same value for grades 1..10.
    void AddVipBenefit(uint32_t key, uint32_t value) {
        TestSupport::MasterDataRecord& row = m_master.Add(30).U32(0, key);
        for (int grade = 0; grade < 10; ++grade) {
            // The key takes the first 4 bytes, so grade 1 lies at offset 4 and grade 10 at 4 + 4 *
            // 9 = 40.
            row.U32(4 + 4 * static_cast<size_t>(grade), value);
        }
    }

    Game::GameManager& M() { return Game::GameManager::GetInstance(); }
    Game::UINode& UIRoot() { return *M().GetScene()->GetUIRoot(); }
    // The files opened since the last call.
    std::vector<std::string> NewLayouts() {
        // Returns the tail of the open list behind the count kept from the last call. With 2
        // layouts seen and 3 open now, only the third is returned.
        std::vector<std::string> open = OpenLayouts();
        // After a layout was closed the list can be shorter than the kept count. The min then
        // gives an empty result where the iterator would otherwise run past the end.
        std::vector<std::string> fresh(
            open.begin() + static_cast<std::ptrdiff_t>(std::min(m_openSeen, open.size())), open.end());
        // Also lowers the count after a close. A test that closes a layout therefore calls
        // NewLayouts once more, or the next opened layout would be missed.
        m_openSeen = open.size();
        return fresh;
    }
    static bool Visible(Game::UINode& root, const std::string& name) {
        // A node that does not exist counts as not visible, so a false alone does not prove that
        // the node is there. Only the node's own flag is looked at, not those of its parents.
        Engine::PointerTo<Game::UINode> node = root.FindNode(name, true);
        return node && !node->HasFlag(Game::UINode::kFlagHidden);
    }

    size_t m_openSeen = 0;
};

TEST_F(GameSmallPopupsTest, TheBackKeyClosesOnlyAnOpenedLayoutWithoutTheNoBackMark) {
    StartGame();
    Engine::PointerTo<Game::UINode> root = M().GetScene()->GetUIRoot();
    ASSERT_TRUE(root);
    // Closes whatever the start opened until a single layout is left, the case in which the back
    // key must not close anything.
    while (root->GetChildren().count > 1) {
        M().GetScene()->CloseTopUI();
    }
    EXPECT_FALSE(M().IsTopUIBackClosable()) << "one layout only";
    Engine::PointerTo<Game::UINode> popup = M().GetScene()->OpenUI("ui/p373.vyu", false, false);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(M().IsTopUIBackClosable());
    popup->SetFlag(Game::Action::kFlagNoBack, true);
    EXPECT_FALSE(M().IsTopUIBackClosable());
    // Taken off before the next mark is set, so that the second refusal can come only from
    // kFlagScreenFixed.
    popup->SetFlag(Game::Action::kFlagNoBack, false);
    popup->SetFlag(Game::UINode::kFlagScreenFixed, true);
    EXPECT_FALSE(M().IsTopUIBackClosable());

    // Both ends of the special kinds with their outer neighbours: 57 and 62 are in, 56 and 63 are
    // out. The value -1 checks that a negative kind is out too.
    const std::pair<int16_t, bool> kinds[] = {{56, false}, {57, true}, {62, true}, {63, false}, {-1, false}};
    for (const auto& [kind, special] : kinds) {
        EXPECT_EQ(Game::GameManager::IsSpecialCashItemKind(kind), special) << kind;
    }
    EXPECT_NE(M().GetFreeTypeLibrary(), nullptr);
}

// The effect the scene view of the layout's node plays; null when none.
Game::SceneEffect* PlayedEffect(const Engine::PointerTo<Game::UINode>& layout, const char* node) {
    Engine::PointerTo<Game::UINode> holder =
        layout ? layout->FindNode(node, true) : Engine::PointerTo<Game::UINode>();
    // The cast gives null when the node holds another kind of view, so a wrong layout ends in the
    // null result and not in a crash.
    Game::UISceneView* view = holder ? dynamic_cast<Game::UISceneView*>(holder->GetView().Get()) : nullptr;
    if (view == nullptr || !view->PeekScene()) {
        return nullptr;
    }
    // The caller gets a plain pointer to an effect that belongs to the view's scene. It must not
    // be used after the layout has closed.
    return view->PeekScene()->FindEffect("SceneViewEffect").Get();
}

TEST_F(GameSmallPopupsTest, TheStartAndLevelUpEffectsPlayInTheirSceneViews) {
    StartWithData();
    M().PlayStartEffect();
    Game::SceneEffect* start = PlayedEffect(OpenRoot("ui/start.vyu"), "effect_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetFileName(), "effect/start.vym");
    EXPECT_FLOAT_EQ(start->GetScaleA(), 1.0f);
    EXPECT_FALSE(start->IsLooping());

    User().SetLevel(37);
    // The level-up popup has no call of its own here: the pending mark makes the next
    // ShowQuestClearResult open it.
    M().SetLevelUpPopupPending(true);
    M().ShowQuestClearResult();
    Game::SceneEffect* level = PlayedEffect(OpenRoot("ui/level_up.vyu"), "eff_number_level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetFileName(), "effect/level.vym");
    // The level is handed to the effect as its repeat count, and a count that is not kEndless also
    // means that the effect does not loop.
    EXPECT_EQ(level->GetRepeatCount(), 37u);
    EXPECT_FALSE(level->IsLooping());
    level->SetRepeatCount(Game::SceneEffect::kEndless);
    EXPECT_TRUE(level->IsLooping());
    // Tasks still waiting in the queue are dropped here and not left to run after the test.
    M().GetTaskQueue()->Clear();
}

TEST_F(GameSmallPopupsTest, TheLevelNumberEffectShowsTheLevelAsItsTextureFrame) {
    StartWithData();
    User().SetLevel(37);
    M().SetLevelUpPopupPending(true);
    M().ShowQuestClearResult();
    Game::SceneEffect* level = PlayedEffect(OpenRoot("ui/level_up.vyu"), "eff_number_level");
    ASSERT_NE(level, nullptr);
    // The repeat count of 37 also serves as a fixed texture frame, with the frame animation off.
    // That is how the model comes to show the player's level as a number.
    EXPECT_EQ(level->GetFixedFrame(), 37);
    EXPECT_FALSE(level->GetAnimateTextureFrames());
    // Drawn by the popup's scene view with the game's scene: every draw hands the number to the model.
    for (int frame = 0; frame < 3; ++frame) {
        // Each pass lets 0.4 s go by. An animated texture would move on in that time, while the
        // fixed frame has to read 37 at every draw.
        GameFrame(0.4);
        M().RenderScene(M().GetScene());
        ASSERT_TRUE(level->GetMeshNode());
        Engine::MeshNode* box = level->GetMeshNode()->FindNamedNode("box");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->mesh);
        ASSERT_GT(box->mesh->subMeshes.count, 0u);
        // The first sub-mesh is where the number arrives, and only by drawing; this is why
        // RenderScene comes before the check.
        EXPECT_EQ(box->mesh->subMeshes.Item(box->mesh->subMeshes.head)->texCoordFrame, 37u) << frame;
    }
    level->SetRepeatCount(Game::SceneEffect::kEndless);
    EXPECT_EQ(level->GetFixedFrame(), -1) << "an endless effect runs its texture frames";
    EXPECT_TRUE(level->GetAnimateTextureFrames());
    M().GetTaskQueue()->Clear();
}

TEST_F(GameSmallPopupsTest, PlatformFriendsAreFoundByExactBytesAndTheListStays) {
    StartGame();
    // One friend takes three messages: a begin, its fields and an end.
    Send("QuenmarFriendList", "ItemBegin");
    Send("QuenmarFriendList", "UserID", "Friend-A");
    Send("QuenmarFriendList", "ItemEnd");
    // Taken before the searches and compared again after them, since a search that finds nothing
    // must not add an entry.
    const size_t count = M().GetQuenmarFriends().count;
    ASSERT_GE(count, 1u);
    EXPECT_NE(M().FindPlatformFriend("Friend-A"), nullptr);
    EXPECT_EQ(M().FindPlatformFriend("friend-a"), nullptr);
    EXPECT_EQ(M().FindPlatformFriend("Friend-"), nullptr);
    // A null id is allowed and finds nobody.
    EXPECT_EQ(M().FindPlatformFriend(nullptr), nullptr);
    EXPECT_EQ(M().GetQuenmarFriends().count, count);
}

TEST_F(GameSmallPopupsTest, TheStageRequestGuardRunsTwoSecondsFromTheLastAttempt) {
    StartGame();
    auto advance = [](double seconds) {
        // Steps of 0.1 s. The 0.5 rounds to the nearest whole number, because a product such as
        // 2.1 * 10 may lie just below it and would be cut to one frame too few.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            GameFrame(0.1);
        }
    };
    // False means that the request may go out. The same call starts the guard, so asking is never
    // without effect.
    EXPECT_FALSE(M().TestAndRestartRequestCooldown());
    advance(1.5);
    EXPECT_TRUE(M().TestAndRestartRequestCooldown()) << "1.5 s later: refused and restarted";
    advance(1.5);
    // 3 s have passed since the first attempt but only 1.5 s since the refused one. A guard
    // counting from the first attempt would have answered false here.
    EXPECT_TRUE(M().TestAndRestartRequestCooldown()) << "2 s count from the refused attempt";
    advance(2.1);
    EXPECT_FALSE(M().TestAndRestartRequestCooldown());
}

TEST_F(GameSmallPopupsTest, PendingResultsShowOneKindPerCallInOrder) {
    AddQuest({.id = 1, .category = 2, .icon = 9, .name = "Slay"});
    AddHero({.id = 801, .name = "Aria"});
    StartWithData();
    // Takes in what the start opened, so that later calls return only the popups under test.
    NewLayouts();

    // A running tutorial holds everything.
    M().SetChapterNotice(true, 1210);
    M().SetLevelUpPopupPending(true);
    M().AddQuestClear(kQuestType, 1);
    // Sets the tutorial to a step, which makes it count as running until the Reset below.
    M().GetTutorial().SetStep(4, 0);
    M().ShowQuestClearResult();
    EXPECT_TRUE(NewLayouts().empty());
    EXPECT_TRUE(M().IsChapterNoticePending());
    EXPECT_EQ(M().GetQuestClearCount(), 1);
    M().GetTutorial().Reset();

    M().ShowQuestClearResult();
    // With three results waiting, the chapter notice goes first, the level-up second and the quest
    // clear third. Each call opens one layout and clears only its own mark.
    EXPECT_EQ(NewLayouts(), std::vector<std::string>{"ui/p396.vyu"});
    EXPECT_FALSE(M().IsChapterNoticePending());
    M().ShowQuestClearResult();
    EXPECT_EQ(NewLayouts(), std::vector<std::string>{"ui/level_up.vyu"});
    EXPECT_FALSE(M().IsLevelUpPopupPending());
    M().ShowQuestClearResult();
    EXPECT_EQ(NewLayouts(), std::vector<std::string>{"ux/ui_result_questclear.vyu"});
    EXPECT_EQ(M().GetQuestClearCount(), 0);

    GCClientManager& clients = GCClientManager::GetInstance();
    // The id is that of the hero template added above, which is where the name in the text comes
    // from.
    ASSERT_TRUE(clients.AddPendingQuestClear(801));
    M().SetHeroMasterCount(1);
    M().ShowQuestClearResult();
    EXPECT_EQ(NewLayouts(), std::vector<std::string>{"ui/hero_master.vyu"});
    // Made of "<s>", "Master ", the hero's name and "!", the form used for a single hero.
    EXPECT_EQ(NodeText(OpenRoot("ui/hero_master.vyu"), "txt_hero_master"), "<s>Master Aria!");
    EXPECT_EQ(clients.GetPendingQuestClearCount(), 0);
    EXPECT_EQ(M().GetHeroMasterCount(), 1) << "kept";
    M().ShowQuestClearResult();
    // The hero master count is still 1, so it is the empty list that stops the popup, not the
    // count.
    EXPECT_TRUE(NewLayouts().empty()) << "a cleared list shows nothing";

    // An unlisted chapter stage keeps its flag and holds back what follows.
    M().SetChapterNotice(true, 1111);
    // Added behind a notice that cannot be shown. The call stops at that notice, so this quest is
    // still counted afterwards.
    M().AddQuestClear(kQuestType, 1);
    M().ShowQuestClearResult();
    EXPECT_TRUE(NewLayouts().empty());
    EXPECT_TRUE(M().IsChapterNoticePending());
    EXPECT_EQ(M().GetQuestClearCount(), 1);
}

TEST_F(GameSmallPopupsTest, TheQuestClearLayoutTextAndCountFollowTheFirstTemplate) {
    AddQuest({.id = 1, .category = 2, .icon = 9, .name = "Slay"});
    AddQuest({.id = 2, .category = 1, .name = "Event"});
    AddQuest({.id = 3, .category = 1, .attendance = 1, .attendanceEvent = 42, .name = "Visit"});
    AddQuest({.id = 4, .category = 1, .goalKind = 23, .name = "Hidden"});
    AddQuest({.id = 5, .category = 1, .goalKind = 24, .name = "Hidden"});
    StartWithData();
    NewLayouts();
    struct Case {
        int16_t first;
        int count;
        std::vector<std::string> opened;
        std::string text;
    };
    // The first quest decides everything. With three in the list the text names the first and
    // counts the others, 3 - 1 = 2. Category 2 takes the plain layout and category 1 the event or
    // attendance one. Goal kinds 23 and 24 and the unknown id 99 open nothing.
    const Case cases[] = {
        {1, 1, {"ux/ui_result_questclear.vyu"}, "<b>Slay~cleared"},
        {1, 3, {"ux/ui_result_questclear.vyu"}, "<b>Slay~and<b>2~more"},
        {2, 1, {"ux/ui_result_questclear_event.vyu"}, "<b>Event~cleared"},
        {3, 1, {"ux/ui_result_questclear_attandance.vyu"}, "<b>Visit~cleared"},
        {4, 2, {}, ""},
        {5, 1, {}, ""},
        {99, 2, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        for (int i = 0; i < c.count; ++i) {
            // The quests after the first all have id 1, which could be shown by itself. Row {4, 2}
            // thus proves that a hidden first quest also drops the ones behind it.
            M().AddQuestClear(kQuestType, i == 0 ? c.first : 1);
        }
        M().ShowQuestClearResult();
        EXPECT_EQ(NewLayouts(), c.opened);
        EXPECT_EQ(M().GetQuestClearCount(), 0) << "the whole list is dropped";
        if (!c.opened.empty()) {
            Engine::PointerTo<Game::UINode> root = OpenRoot(c.opened[0]);
            EXPECT_EQ(NodeText(root, "txt_quest_reward"), c.text);
            Engine::PointerTo<Game::UINode> icon = root->FindNode("quest_reward_icon", true);
            Game::UIIcon* view = dynamic_cast<Game::UIIcon*>(icon->GetView().Get());
            ASSERT_NE(view, nullptr);
            // Only template 1 has an icon, 9. The others leave the view at 0.
            EXPECT_EQ(view->GetIcon(), c.first == 1 ? 9 : 0);
            M().GetScene()->CloseUI(root);
            NewLayouts();
        }
    }
    // Set by the attendance quest in the fourth row and not reset by the rows after it.
    EXPECT_EQ(M().GetAttendanceEventId(), 42);
}

TEST_F(GameSmallPopupsTest, AQuestClearStopsTheSoundsAndPicksItsVoiceByTheDrawsParity) {
    AddQuest({.id = 1, .category = 2, .name = "Slay"});
    AddQuest({.id = 4, .category = 1, .goalKind = 23, .name = "Hidden"});
    StartWithData();
    const std::string voices[] = {"/snd/npc/npc_man/npc_quest_clear_01.wav",
                                  "/snd/npc/npc_man/npc_quest_clear_02.wav"};
    for (const std::string& voice : voices) {
        // The game's sound names begin with a slash, while the files are written by a relative
        // path, so the first character is left out.
        WriteSound(voice.substr(1));
    }
    WriteSound("snd/ui/event_gold.wav");
    // The voice is the C library's draw; the battle's generator is never asked.
    GCRandom::SetSource([] {
        ADD_FAILURE() << "a quest clear drew from the battle's generator";
        return 0;
    });
    struct Case {
        int16_t quest;
        unsigned seed;
        bool shown;
    };
    const Case cases[] = {{1, 1, true}, {1, 2, true}, {1, 3, true}, {4, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::srand(c.seed);
        // Draws ahead what the game will draw: the lowest bit picks voice 0 or 1. A hidden quest
        // plays none, noted as -1.
        const int voice = c.shown ? std::rand() & 1 : -1;
        // The same seed again, so that the draw inside ShowQuestClearResult gives the same number
        // as the one just taken.
        std::srand(c.seed);
        // Something has to be playing first, or the stop could not be seen: without it the engine
        // would hold this sound too.
        Game::Action::PlaySound("/snd/ui/event_gold.wav");
        M().AddQuestClear(kQuestType, c.quest);
        M().ShowQuestClearResult();
        // The sounds were stopped: only the chosen voice is loaded in the audio engine.
        EXPECT_EQ(Platform::AudioEngine::GetInstance().GetEffectCount(), voice >= 0 ? 1 : 0);
        for (int v = 0; v < 2; ++v) {
            EXPECT_EQ(Game::Action::IsSoundLoaded(voices[v]), v == voice) << v;
        }
        // Each row must start with no sound loaded, because the checks count the loaded effects.
        Game::Action::StopAllSounds();
        Game::Action::ResetSoundState();
    }
    // The source stays in force beyond this test, so the failing one has to be taken out again.
    GCRandom::SetSource(nullptr);
}

TEST_F(GameSmallPopupsTest, SeveralHeroMastersAreCountedInOneText) {
    AddHero({.id = 801, .name = "Aria"});
    StartWithData();
    GCClientManager& clients = GCClientManager::GetInstance();
    // Only 801 has a template. The other two are merely counted, so their names are not needed.
    for (uint32_t id : {801u, 802u, 803u}) {
        ASSERT_TRUE(clients.AddPendingQuestClear(id));
    }
    M().SetHeroMasterCount(3);
    M().ShowQuestClearResult();
    // The first hero by name and the rest as a number, 3 - 1 = 2, with the "<s>" mark before each
    // of the two parts.
    EXPECT_EQ(NodeText(OpenRoot("ui/hero_master.vyu"), "txt_hero_master"), "<s>Masters Aria,<s>~+2~others");
}

TEST_F(GameSmallPopupsTest, TheAccountPopupEditsEightCharactersAndTheRequestGoesOutWithoutIt) {
    StartGame();
    ConnectToPeer();
    // Drops whatever was sent while connecting, so that the checks below see only what the popup
    // calls send.
    TakeRequests();
    NewLayouts();
    M().ShowCreateAccountPopup(true);
    EXPECT_EQ(NewLayouts(), std::vector<std::string>{"ui/create_account.vyu"});
    Engine::PointerTo<Game::UINode> edit =
        OpenRoot("ui/create_account.vyu")->FindNode("edit_create_account", true);
    Game::UIEditbox* box = dynamic_cast<Game::UIEditbox*>(edit->GetView().Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetMaxLength(), 8);
    EXPECT_TRUE(box->IsEditing());
    // Opening the popup sends nothing by itself.
    EXPECT_TRUE(TakeRequests().empty());

    // With this mode on, the call that passes false opens no layout and sends the request at once.
    M().SetTestSignInMode(true);
    M().ShowCreateAccountPopup(false);
    EXPECT_TRUE(NewLayouts().empty());
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 40);
    // 115 = 6 for the header, 36 for the name record, 4 for the platform code, 64 for the text, 4
    // for the number 2 and 1 for the last byte.
    ASSERT_EQ(sent[0].size(), 115u);
    // After the header: the name record (36 bytes) and the text (64) empty, the platform code, 2 and 1.
    const ShellTests::Bytes& p = sent[0];
    // Puts four bytes together with the lowest first. The top one is widened to unsigned before
    // the shift, because a value of 0x80 or more would not fit a signed int at that place.
    auto u32 = [&p](size_t at) {
        return p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<uint32_t>(p[at + 3]) << 24;
    };
    // Counting 36 zeros in 36 bytes says that the whole record is empty.
    EXPECT_EQ(std::count(p.begin() + 6, p.begin() + 42, 0), 36);
    EXPECT_EQ(u32(42), static_cast<uint32_t>(M().GetLoginPlatformCode()));
    EXPECT_EQ(std::count(p.begin() + 46, p.begin() + 110, 0), 64);
    EXPECT_EQ(u32(110), 2u);
    EXPECT_EQ(sent[0].back(), 1);
}

TEST_F(GameSmallPopupsTest, TheAccountNameResultShowsTheLineOfItsCode) {
    StartGame();
    TypedNode lines{"account", "", {}};
    for (int i = 0; i < 7; ++i) {
        lines.children.push_back({"txt_account_" + std::to_string(i), "", {}});
    }
    WriteTyped("ui/account.vyu", lines);
    ASSERT_TRUE(M().GetScene()->OpenUI("ui/account.vyu", false, false));
    const std::pair<int, int> shown[] = {{0, 0}, {1, 4}, {2, 1},  {3, 6},  {4, 5},
                                         {5, 5}, {6, 2}, {7, -1}, {-1, -1}};
    for (const auto& [code, line] : shown) {
        SCOPED_TRACE(code);
        EXPECT_EQ(M().ShowAccountNameResult(code), line >= 0);
        // All seven lines are checked each time, so the line of the code before must have been
        // hidden again.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(Visible(UIRoot(), "txt_account_" + std::to_string(i)), i == line) << i;
        }
    }
}

TEST_F(GameSmallPopupsTest, GuildNameErrorsGoIntoTheRenamePopupOrAPopupOfTheirOwn) {
    StartGame();
    NewLayouts();
    // True asks for the title of a failed creation; false, used further down, gives that of a
    // failed name check.
    M().ShowGuildNameErrorPopup(true, 4);
    EXPECT_EQ(NewLayouts(), std::vector<std::string>{"ui/guild_error.vyu"});
    Engine::PointerTo<Game::UINode> popup = OpenRoot("ui/guild_error.vyu");
    EXPECT_EQ(NodeText(popup, "txt_guild_create_error_title"), "Create failed");
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(Visible(*popup, "txt_guild_error_" + std::to_string(i)), i == 4) << i;
    }
    // Code 12 has no line: everything hidden, the title set, false.
    Engine::PointerTo<Game::UINode> root = popup;
    EXPECT_FALSE(M().ShowGuildNameError(root, false, 12));
    EXPECT_EQ(NodeText(popup, "txt_guild_create_error_title"), "Name check failed");
    EXPECT_FALSE(Visible(*popup, "txt_guild_error_4"));
    M().GetScene()->CloseUI(popup);
    NewLayouts();

    // With the rename popup open the error goes there, as a name check, whatever the caller asked.
    WriteTyped("ui/rename.vyu", {"rename",
                                 "",
                                 {{"guildname_change_checkbtn", "", {}},
                                  {"txt_guild_create_error_title", "", {}},
                                  {"txt_guild_error_5", "", {}, true}}});
    ASSERT_TRUE(M().GetScene()->OpenUI("ui/rename.vyu", false, false));
    NewLayouts();
    // Asks for the creation title, yet the rename popup must show the name check one, and no new
    // layout may open.
    M().ShowGuildNameErrorPopup(true, 5);
    EXPECT_TRUE(NewLayouts().empty());
    Engine::PointerTo<Game::UINode> rename = OpenRoot("ui/rename.vyu");
    EXPECT_EQ(NodeText(rename, "txt_guild_create_error_title"), "Name check failed");
    EXPECT_TRUE(Visible(*rename, "txt_guild_error_5"));
    // Passed without a layout, in which case the call works on the whole UI and finds the line in
    // the open rename popup.
    Engine::PointerTo<Game::UINode> empty;
    EXPECT_TRUE(M().ShowGuildNameError(empty, true, 5));
    EXPECT_EQ(empty.Get(), M().GetScene()->GetUIRoot().Get()) << "the caller's pointer is filled";
}

TEST_F(GameSmallPopupsTest, RemainingEntriesPickTheLayoutByVipGradeAndWhatIsLeft) {
    // Three benefits of 5 and one of 1000000, which belongs to mode 3 and is shown as unlimited
    // instead of as a number.
    AddVipBenefit(3, 5);
    AddVipBenefit(7, 5);
    AddVipBenefit(9, 1000000);
    AddVipBenefit(12, 5);
    StartWithData();
    NewLayouts();
    struct Case {
        int mode;
        uint8_t grade;
        int used;
        std::string opened;
        std::string count;
        bool countShown;
        bool unlimitedShown;
    };
    // Grade 0 opens the first layout of its mode, 495. Mode 4 has used 5 of 5 and opens 505. Mode
    // 2 has used 2 of 5, so 500 opens with the count 3. Mode 3 opens 503, where the unlimited node
    // replaces the count.
    const Case cases[] = {
        {1, 0, 0, "ui/remain495.vyu", "", true, true},
        {4, 3, 5, "ui/remain505.vyu", "", true, true},
        {2, 3, 2, "ui/remain500.vyu", "3", true, false},
        {3, 3, 2, "ui/remain503.vyu", "", false, true},
    };
    const char* modes[] = {"arena", "day_dungeon", "random", "siege"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        User().SetVipGrade(c.grade);
        User().SetDailyCount(c.mode, c.used);
        M().UpdateRemainCountTexts(c.mode);
        EXPECT_EQ(NewLayouts(), std::vector<std::string>{c.opened});
        Engine::PointerTo<Game::UINode> root = OpenRoot(c.opened);
        const std::string prefix = std::string("txt_") + modes[c.mode - 1] + "_remain_";
        // Only the layouts for entries left were written with these nodes. For 495 and 505 the
        // last three columns are therefore not checked.
        if (root->FindNode(prefix + "count", true)) {
            EXPECT_EQ(Visible(*root, prefix + "count"), c.countShown);
            EXPECT_EQ(Visible(*root, prefix + "unlimited"), c.unlimitedShown);
            if (!c.count.empty()) {
                EXPECT_EQ(NodeText(root, prefix + "count"), c.count);
            }
        }
    }
    // There are four modes, and a number above them opens nothing.
    M().UpdateRemainCountTexts(5);
    EXPECT_TRUE(NewLayouts().empty());
}

TEST_F(GameSmallPopupsTest, RandomModeResultsOpenTheirPopupOrUseUpTheEntries) {
    AddVipBenefit(9, 4);
    StartWithData();
    NewLayouts();
    for (int kind = 1; kind <= 4; ++kind) {
        M().ShowRandomLevelUpResult(kind);
        // Kinds 1 to 4 open the popups 373 to 376, which is 372 + kind; kind 5 opens none.
        EXPECT_EQ(NewLayouts(), std::vector<std::string>{"ui/p" + std::to_string(372 + kind) + ".vyu"});
    }
    M().ShowRandomLevelUpResult(5);
    EXPECT_TRUE(NewLayouts().empty());
    const std::pair<uint8_t, std::pair<int, std::string>> full[] = {{2, {4, "ui/remain502.vyu"}},
                                                                    {0, {0, "ui/remain501.vyu"}}};
    for (const auto& [grade, expected] : full) {
        User().SetVipGrade(grade);
        // Starts at 1, so that both expected results, 4 and 0, show that the count was
        // overwritten.
        User().SetDailyCount(3, 1);
        // Result 8 sets the used entries to the full benefit. Grade 2 has 4 of them, so 4 are used
        // and 502 opens. Grade 0 has no benefit, so the count becomes 0 and 501 opens.
        M().ShowRandomLevelUpResult(8);
        EXPECT_EQ(User().GetDailyCount(3), expected.first);
        EXPECT_EQ(NewLayouts(), std::vector<std::string>{expected.second});
    }
}

TEST_F(GameSmallPopupsTest, DeckSelectionStateAndTheWorldMapLevels) {
    StartWithData();
    // The test owns the heroes, and the deck is only given plain pointers to them.
    std::vector<std::unique_ptr<GCHero>> heroes;
    GCDeck* deck = User().GetCurrentDeck();
    ASSERT_NE(deck, nullptr);
    for (int slot : {2, 4}) {
        heroes.push_back(std::make_unique<GCHero>());
        ASSERT_EQ(deck->AddHero(slot, heroes.back().get()), 1);
    }
    // The number counts the heroes in the deck, not the slots: with slots 2 and 4 filled, hero 1
    // is in slot 2 and hero 2 in slot 4. There is no third, and 0 or a negative number gives null.
    EXPECT_EQ(M().GetCurrentDeckHero(1), heroes[0].get());
    EXPECT_EQ(M().GetCurrentDeckHero(2), heroes[1].get());
    for (int n : {0, 3, 6, -1}) {
        EXPECT_EQ(M().GetCurrentDeckHero(n), nullptr) << n;
    }
    // Taken out by slot before the heroes are destroyed at the end of the test, as the user's deck
    // would otherwise keep pointers to them.
    deck->RemoveHero(2);
    deck->RemoveHero(4);

    M().SetSelectedWildcard(4);
    M().SetPreviousWildcard(2);
    M().SetWildcardActive(1);
    EXPECT_EQ(M().GetSelectedWildcard(), 4u);
    M().ClearSelectedWildcard();
    // One sum checks the selected wildcard, the previous one and the active mark together.
    EXPECT_EQ(M().GetSelectedWildcard() + M().GetPreviousWildcard() + M().IsWildcardActive(), 0u);

    for (int d = 0; d < 6; ++d) {
        M().SetSavedDeckFormation(d, 10 + d);
    }
    // There are six places, 0 to 5. A write outside them is ignored, and a read outside them gives
    // 0 and not the 99.
    M().SetSavedDeckFormation(6, 99);
    M().SetSavedDeckFormation(-1, 99);
    EXPECT_EQ(M().GetSavedDeckFormation(5), 15);
    EXPECT_EQ(M().GetSavedDeckFormation(6), 0);
    EXPECT_EQ(M().GetSavedDeckFormation(-1), 0);

    GPStageProgress& progress = GPStageProgress::GetInstance();
    EXPECT_TRUE(M().IsWorldMapLevelOpen(9)) << "no latest stage: every level";
    uint8_t clears[450] = {};
    uint8_t stars[450] = {};
    clears[1] = 1;
    progress.SetProgressArrays(clears, stars);
    ASSERT_EQ(progress.AddStage(2014, 2015, 1, GPStageProgress::kLatestStageKind), 1);
    // The second stage becomes the latest one, and the world map levels are judged by it: 1 and 2
    // are open and 3 is not, while without a latest stage even 9 was.
    ASSERT_EQ(progress.AddStage(2015, 0, 2, GPStageProgress::kLatestStageKind), 1);
    ASSERT_EQ(progress.GetLatestStage(), 2015u);
    EXPECT_TRUE(M().IsWorldMapLevelOpen(1));
    EXPECT_TRUE(M().IsWorldMapLevelOpen(2));
    EXPECT_FALSE(M().IsWorldMapLevelOpen(3));
    // The progress object is shared by the whole program, so the stages added here must not stay
    // for other tests.
    progress.Clear();
    // The two arrays are locals of this test, so the progress must be given null before they go
    // out of scope.
    progress.SetProgressArrays(nullptr, nullptr);
}

TEST_F(GameSmallPopupsTest, TheZoneViewIsCachedUntilItsNodeUnloads) {
    StartGame();
    // The failed search must not be remembered as an answer, because the same call has to find the
    // view once a layout with one is open.
    EXPECT_FALSE(M().GetZoneSelectScrollView()) << "none in the UI: nothing cached";
    WriteTyped("ui/zones.vyu", {"zones", "", {{"zone_list", "Zone Select ScrollView", {}}}});
    Engine::PointerTo<Game::UINode> layout = M().GetScene()->OpenUI("ui/zones.vyu", false, false);
    ASSERT_TRUE(layout);
    Engine::PointerTo<Game::UIZoneSelectScrollView> view = M().GetZoneSelectScrollView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view.Get(), layout->FindNode("zone_list", true)->GetView().Get());
    M().GetScene()->CloseUI(layout);
    // The test's own references are given up, so that neither of them keeps the layout or its view
    // alive after the close.
    layout.Release();
    view.Release();
    EXPECT_FALSE(M().GetZoneSelectScrollView()) << "the unload emptied the cache and nothing is left to find";
}

} // namespace
