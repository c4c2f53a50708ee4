// The limitless tower, the siege battle and the siege map on a started game: scenes and layouts written with
// the project's writers, the plays entered through the game manager and the loading play, then driven by
// game events, scripted play updates and frames of the game manager's task queue.
#include "Game/battle/CharacterObject.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/LimitlessTowerPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/SiegeWarfarePlay.h"
#include "Game/plays/SiegeWorldMapPlay.h"
#include "Game/plays/VillagePlay.h"
#include "Game/plays/WorldMapPlay.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/NetClientWrapper.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/engine/render/MeshModels.h"
#include "devworld/KitServerPeer.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/MeshFixture.h"
#include "devworld/NameTableWriter.h"
#include "devworld/SceneFileWriter.h"
#include "devworld/WaveWriter.h"
#include "tests/support/StartedGame.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace TowerSiegePlaysTests {

using Engine::PointerTo;
using Game::GameManager;
using Game::LimitlessTowerPlay;
using Game::PlayModuleManager;
using Game::SiegeWarfarePlay;
using Game::SiegeWorldMapPlay;
using Game::UINode;
using TestSupport::LayoutWriter;

// The two hero templates that Start writes to the master data. Their field 281 holds 11 and 12,
// and the siege result test reads the 12 back as the portrait's model id.
constexpr uint32_t kHeroA = 1001;
constexpr uint32_t kHeroB = 1002;

LayoutWriter::Node N(const std::string& name, const std::string& type = "",
                     std::vector<LayoutWriter::Node> children = {}) {
    return LayoutWriter::SmallNode(name, type, std::move(children));
}

// Takes the node by value and ORs the flag in, so the other flags of the node stay and the caller
// gets the changed copy.
LayoutWriter::Node Hidden(LayoutWriter::Node n) {
    n.flags |= UINode::kFlagHidden;
    return n;
}

// Sets x and width and leaves the other two rectangle values as they are. The gauge and marker
// tests compute their expected positions from these two numbers.
LayoutWriter::Node At(LayoutWriter::Node n, float x, float width) {
    n.rect[0] = x;
    n.rect[2] = width;
    return n;
}

std::string Text(const UINode* node) {
    if (node == nullptr) {
        return "<none>";
    }
    std::string out;
    for (unsigned int c : node->GetText()) {
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// Queued tasks of the type name.
int QueuedTasks(const char* typeName) {
    const auto& tasks = GameManager::GetInstance().GetTaskQueue()->GetTasks();
    int found = 0;
    // The tasks form a chain of node indexes in which 0 marks the end, so an empty queue has head
    // 0 and the loop does not run.
    for (int index = tasks.head; index != 0; index = tasks.Next(index)) {
        const Engine::Task* task = tasks.nodes[index].element.Get();
        // The conditional operator binds last, so both checks together decide between 1 and 0, and
        // a node without a task adds nothing.
        found += task != nullptr && std::strcmp(task->GetTypeName(), typeName) == 0 ? 1 : 0;
    }
    return found;
}

// A missing node counts as hidden. Expecting false therefore also proves that the node exists,
// while expecting true does not.
bool IsHidden(const UINode* node) {
    return node == nullptr || node->HasFlag(UINode::kFlagHidden);
}

// A 44-byte member record: points, a nickname of up to 36 bytes (not terminated when it fills the field) and
// the representative hero.
void AppendMember(std::vector<uint8_t>& records, int32_t points, const std::string& name, int32_t hero) {
    // The record starts zeroed, so a name shorter than 36 bytes is followed by zero bytes. A
    // 36-byte name runs right up to the hero id at offset 40.
    uint8_t record[44] = {};
    // The cast keeps the bit pattern, so negative points such as -5 pass through the unsigned
    // store unchanged.
    GPWire::StoreU32(record, static_cast<uint32_t>(points));
    std::memcpy(record + 4, name.data(), std::min<size_t>(name.size(), 36));
    GPWire::StoreU32(record + 40, static_cast<uint32_t>(hero));
    records.insert(records.end(), record, record + 44);
}

// Shared fixture in two stages. SetUp writes the files, then a test may change m_settings or
// rewrite a scene, and Start writes the settings and master data and starts the game. Changes
// meant for the start must come before Start; the Enter helpers need the user that Start creates.
class TowerSiegePlaysTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        // Maps numeric file ids to paths. An entry ending in an underscore is the front part of a
        // name: "scene/tower_" goes with the file scene/tower_0001.vyg written below, and
        // "ui/tower_wave_" with ui/tower_wave_2.vyu.
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(471, "ui/root.vyu")
                        .Add(358, "ui/ready.vyu")
                        .Add(365, "ui/wait.vyu")
                        .Add(10016, "master.mdb")
                        .Add(10009, "ux/setting.txt")
                        .Add(10010, "ux/ui_text.txt")
                        .Add(470, "ui/loading_")
                        .Add(20008, "scene/loading.vyg")
                        .Add(362, "ui/battle_end.vyu")
                        .Add(20003, "scene/tower_")
                        .Add(20004, "scene/siege_")
                        .Add(20015, "scene/siege_map.vyg")
                        .Add(20016, "scene/world_map.vyg")
                        .Add(389, "ui/tower_start.vyu")
                        .Add(390, "ui/tower_clear.vyu")
                        .Add(391, "ui/tower_wave_")
                        .Add(392, "ui/tower_first.vyu")
                        .Add(383, "ui/siege_hud.vyu")
                        .Add(384, "ui/siege_result.vyu")
                        .Add(31038, "effect/floor_one.vym")
                        .Add(31039, "effect/floor_two.vym")
                        .Add(31053, "effect/floor_three.vym")
                        .Add(31040, "effect/secret.vym")
                        .Add(31045, "effect/star.vym")
                        .Write(m_dir.File("gamedata.dat")));
        // These layouts need no particular nodes, because the tests look at whether and how often
        // they are open.
        for (const char* file : {"ui/loading_00.vyu", "ui/battle_end.vyu", "ui/tower_first.vyu",
                                 "ui/tower_wave_2.vyu", "ui/tower_wave_3.vyu"}) {
            WriteLayout(file, file);
        }
        WriteNodes("ui/tower_start.vyu", N("tower_start", "", {N("effect_start", "SceneView")}));
        // The clear test checks the flag of each of these six timers, so the layout must hold them
        // all. The title is a scene view because the star effect plays inside it.
        std::vector<LayoutWriter::Node> clear;
        for (const char* timer :
             {"timer_gold", "timer_card1", "timer_card2", "timer_chest1", "timer_chest2", "timer_ruby"}) {
            clear.push_back(N(timer));
        }
        clear.push_back(N("title", "SceneView"));
        WriteNodes("ui/tower_clear.vyu", N("tower_clear", "", clear));
        // The plain floor badge starts visible and the gold one hidden. A battle kind that leaves
        // the badges alone is recognised by this same state.
        std::vector<LayoutWriter::Node> hud = {N("stage_floor_dummy", "", {N("txt_stage_floor", "Textbox")}),
                                               Hidden(N("stage_floor_gold")), N("btn_pause", "ImageView"),
                                               N("btn_chatting", "ImageView")};
        // One bar for each possible wave count from one to three; a three-wave floor is expected
        // to show stagebar_3 and hide stagebar_2.
        for (const char* bar : {"stagebar_1", "stagebar_2", "stagebar_3"}) {
            hud.push_back(N(bar, "", {N("img_knight", "ImageView"), N("img_stagebar_gauge", "BarGauge")}));
        }
        WriteNodes("ui/tower_hud.vyu", N("UI_Root", "", hud));
        // The gauge runs from x -3 over a width of 6, so a share s of the maximum ends at -3 + 6
        // s. The icon and the profile picture are 0.4 and 0.6 wide and sit centred on that end,
        // which puts their x 0.2 and 0.3 to its left.
        WriteNodes("ui/siege_hud.vyu",
                   N("siege_hud", "",
                     {N("siege_my_point", "Textbox"), N("siege_my_point_total", "Textbox"),
                      At(N("siege_damage_gauge", "ImageView"), -3.0f, 6.0f),
                      At(N("siege_damage_gauge_icon", "Icon"), 0.0f, 0.4f),
                      At(N("siege_damage_gauge_ondri", "Ondri Profile Icon"), 0.0f, 0.6f)}));
        // The button starts hidden, so finding it visible later shows that the play revealed it.
        WriteNodes("ui/siege_result.vyu",
                   N("siege_result", "",
                     {Hidden(N("btn_go_siege", "ImageView")), N("siege_base_pt", "Textbox"),
                      N("siege_new_pt", "Textbox"), N("siege_result_hero", "Hero Card Portrait")}));
        WriteNodes("ui/siege_map.vyu", N("UI_Root", "", {N("siege_map")}));
        // Each effect file gets a small model of its own under res, so that a scene view can load
        // it and the tests can read back its file name.
        for (const char* effect : {"effect/floor_one.vym", "effect/floor_two.vym", "effect/floor_three.vym",
                                   "effect/secret.vym", "effect/star.vym"}) {
            PointerTo<TestSupport::MeshFixture::Node> model = TestSupport::MeshFixture::Node::Named("Root");
            TestSupport::MeshFixture::Node::Add(model, MeshModels::CrossedSquaresNode("box", 0.5f));
            Engine::MakeDirectories(m_dir.File("res/effect"));
            ASSERT_TRUE(
                TestSupport::MeshFixture::SaveMeshFile(m_dir.File(std::string("res/") + effect), model));
        }
        // The sound of the three-star title and the three siege greetings; the tests ask whether
        // they were loaded.
        for (const char* sound :
             {"snd/ui_star3.wav", "snd/npc/npc_man/npc_siegewarfare_01.wav",
              "snd/npc/npc_man/npc_siegewarfare_02.wav", "snd/npc/npc_man/npc_siegewarfare_03.wav"}) {
            WriteSound(sound);
        }
        WriteScene("res/scene/loading.vyg", "");
        WriteScene("res/scene/tower_0001.vyg", "ui/tower_hud.vyu");
        WriteScene("res/scene/siege_0001.vyg", "ui/siege_scene.vyu");
        WriteScene("res/scene/siege_map.vyg", "ui/siege_map.vyu");
        // The tag is expected in front of the gain in the siege result, as in "[c](+2,500)".
        WriteTable("ux/ui_text.txt", {{"siege_point_color", "[c]"}});
        // The two numbers in the key are the siege level and the castle level, matching the 2 and
        // 3 that FillSiege sets. The entry stays in memory until Start writes it, so a test can
        // clear it first.
        m_settings = {{"siege_max_point_2_3", "10000"}};
        // The default siege scene has fifteen rank nodes and no step-time node. Tests that need
        // another one write it again before Start.
        WriteSiegeScene(15, "");
    }

    void TearDown() override {
        // The siege map test installs a source that refers to a local variable of the test, so the
        // source must go before anything can draw from it again.
        GCRandom::SetSource(nullptr);
        // The fixture owns the heroes made by NewHero; tests hand out the pointers but do not
        // delete them.
        for (GCHero* hero : m_heroes) {
            delete hero;
        }
        TestSupport::StartedGame::TearDown();
    }

    // The path is relative to the test folder and must already contain "res/", unlike in
    // WriteTable, which adds it. An empty ui leaves the scene without a layout.
    void WriteScene(const std::string& file, const std::string& ui) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File(file)));
        PointerTo<TestSupport::SceneFile::SceneBody> body;
        body.Create();
        if (!ui.empty()) {
            body->UI(ui);
        }
        ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File(file), body));
    }

    void WriteTable(const std::string& file, const std::map<std::string, std::string>& entries) {
        Engine::KeyValueFile table;
        for (const auto& [key, value] : entries) {
            table.SetString(key.c_str(), value.c_str());
        }
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        ASSERT_TRUE(table.SaveAs(m_dir.File("res/" + file).c_str(), false));
        // The save above is explicit, and write-back is switched off before the table goes out of
        // scope.
        table.SetWriteBack(false);
    }

    void WriteSound(const std::string& name) { m_dir.Write("res/" + name, TestSupport::SilentWave(800)); }

    // The siege scene's own UI: the step-time node (absent for an empty text), the day badges and the member
    // rank nodes 1..ranks, each with its icon and tooltip.
    void WriteSiegeScene(int ranks, const std::string& stepText) {
        // Both day badges start hidden, so a visible one proves that the siege load chose it.
        std::vector<LayoutWriter::Node> nodes = {Hidden(N("img_siege_day_3", "ImageView")),
                                                 Hidden(N("img_siege_day_4", "ImageView"))};
        // An empty text leaves the node out altogether instead of writing a blank one, which is
        // how the tests reach the default step time of one second.
        if (!stepText.empty()) {
            nodes.push_back(N("battle_gauge", "Textbox"));
            nodes.back().text = stepText;
        }
        // Rank names count from 1. Each node is 0.5 wide, so a marker centred on a gauge position
        // has its x 0.25 to the left of it.
        for (int k = 1; k <= ranks; ++k) {
            nodes.push_back(Hidden(At(N("siege_guildmember_rank_" + std::to_string(k), "",
                                        {N("siege_guildmember_icon", "Icon"), N("touch_tooltip_siege")}),
                                      0.0f, 0.5f)));
        }
        WriteNodes("ui/siege_scene.vyu", N("UI_Root", "", nodes));
    }

    // Writes the settings and master data, fixes the clock and only then starts the game, so that
    // the start finds them. The user comes last, and User() must not be called before it exists
    // because it dereferences the pointer.
    void Start() {
        WriteTable("ux/setting.txt", m_settings);
        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, kHeroA).I16(281, 11);
        MasterData::AddHero(data, kHeroB).I16(281, 12);
        ASSERT_TRUE(data.Write(m_dir.File("res/master.mdb")));
        // A fixed test time keeps the game clock independent of how long the test really takes.
        Engine::Clock::SetTestTime(1000.0);
        StartGame();
        // The start read the master data the folder holds.
        ASSERT_TRUE(GPMDBManager::GetInstance().IsLoaded());
        GCClientManager::GetInstance().CreateUser();
        // The marker test lists a siege member with this same name to check that the user gets no
        // rank marker.
        const GPUserName me("Me", 1);
        User().SetName(&me);
    }

    // One frame is an update followed by a render, both on the game manager. Time moves by the dt
    // passed in.
    static void Frame(double dt) {
        GameManager::GetInstance().Update(dt);
        GameManager::GetInstance().Render();
    }
    // Runs frames of 0.1 s. Adding 0.5 before the cut to int rounds the count, so 3.9 s gives 39
    // frames even if the product falls slightly below 39.
    static void Advance(double seconds) {
        for (int frames = static_cast<int>(seconds * 10.0 + 0.5); frames > 0; --frames) {
            Frame(0.1);
        }
    }
    static Game::PlayType Current() { return PlayModuleManager::GetInstance().GetCurrentPlayType(); }
    static GCLocalUser& User() { return *GCClientManager::GetInstance().GetUser(); }
    static GCGame& Stage() { return *GCClientManager::GetInstance().GetStageState(); }
    static Game::SiegeInfo& Siege() { return GameManager::GetInstance().GetSiegeInfo(); }
    // The wave index can only be raised, one step at a time. An index at or below the present one
    // changes nothing, so tests have to list their waves in rising order.
    static void SetWave(uint32_t index) {
        while (Stage().GetWaveIndex() < index) {
            Stage().IncWaveIndex();
        }
    }

    // Enters a play through the given game manager method and runs frames until the loading play
    // has handed over. The type passed in must be the kType of Play, since the result is cast to
    // Play without a check at run time.
    template <class Play> Play& EnterThroughLoading(Game::PlayType type, void (GameManager::*enter)(int)) {
        (GameManager::GetInstance().*enter)(10001);
        // The limit of eight frames turns a load that never finishes into a failed expectation
        // instead of an endless loop.
        for (int frame = 0; frame < 8 && Current() != type; ++frame) {
            Frame(0.1);
        }
        // This is an EXPECT because an ASSERT returns without a value, which a function returning
        // a reference cannot do.
        EXPECT_EQ(Current(), type);
        // The play alone: the battle sync's phase machines, which drive it in a game, have tests of their
        // own.
        GCClientManager::GetInstance().StopBattleSync();
        // The play alone: the battle sync's phase machines, which drive it in a game, have tests of their
        // own.
        GCClientManager::GetInstance().StopBattleSync();
        return static_cast<Play&>(*PlayModuleManager::GetInstance().GetCurrentPlay());
    }

    // The record, battle kind and wave count are set before entering, because the badge, the start
    // effect and the gauge are already expected to match them on return. Record 10004 is floor 5,
    // as the floor is the record less 9999.
    LimitlessTowerPlay& EnterTower(uint32_t record, int kind, uint32_t waves) {
        User().SetTowerRecordStage(record);
        GameManager::GetInstance().SetBattleMode(kind);
        Stage().SetWaveCount(waves);
        return EnterThroughLoading<LimitlessTowerPlay>(LimitlessTowerPlay::kType,
                                                       &GameManager::EnterLimitlessTowerPlay);
    }

    SiegeWarfarePlay& EnterSiege() {
        return EnterThroughLoading<SiegeWarfarePlay>(SiegeWarfarePlay::kType,
                                                     &GameManager::EnterSiegeWarfarePlay);
    }

    // The siege state of castle level 3 at siege level 2 with the user's points and members.
    void FillSiege(int32_t points, const std::vector<uint8_t>& members) {
        Game::SiegeInfo& siege = Siege();
        // Siege levels are stored by castle level less one, so the third entry gives castle level
        // 3 the siege level 2.
        const uint8_t levels[8] = {0, 0, 2, 0, 0, 0, 0, 0};
        siege.SetSiegeLevels(0, levels, nullptr);
        siege.ownCastleLevel = 3;
        siege.currentLevel = 3;
        siege.myPoints = points;
        // The member count comes from the 44-byte record size; an empty vector gives zero members.
        siege.SetMembers(members.data(), static_cast<int>(members.size() / 44),
                         static_cast<int>(members.size() / 44));
    }

    // Searches from the root of the play's scene UI, which also reaches nodes of layouts opened on
    // top, such as effect_start in the tower start layout. Gives null when there is no scene, no
    // root or no such node.
    static UINode* Find(Game::BaseGamePlay& play, const std::string& name) {
        PointerTo<UINode> root = play.GetScene() ? play.GetScene()->GetUIRoot() : PointerTo<UINode>();
        return root ? root->FindNode(name, false).Get() : nullptr;
    }

    // Gives null both for a missing node and for a view of another type, so one null check in the
    // test covers both.
    template <class View> static View* ViewOf(UINode* node) {
        return node != nullptr ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }

    // The effect the scene view of the node plays; null when none.
    static Game::SceneEffect* PlayedEffect(UINode* holder) {
        // The effect lives in the small scene owned by the view and is found there under a fixed
        // name. A view that has not created its scene counts as playing nothing.
        Game::UISceneView* view = ViewOf<Game::UISceneView>(holder);
        if (view == nullptr || !view->PeekScene()) {
            return nullptr;
        }
        return view->PeekScene()->FindEffect("SceneViewEffect").Get();
    }

    // The top-level node of the open layout of the file; null when it is not open.
    static UINode* LayoutRoot(const std::string& file) {
        const PointerTo<Game::Scene>& scene = GameManager::GetInstance().GetScene();
        UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
        if (root == nullptr) {
            return nullptr;
        }
        // An opened layout hangs directly below the scene's UI root and carries a reference to its
        // file, so the direct children are enough and nested nodes are not searched.
        for (PointerTo<UINode>& child : root->GetChildren()) {
            if (child && child->GetFileReference() && child->GetFileReference()->GetFileName() == file) {
                return child.Get();
            }
        }
        return nullptr;
    }

    // Counts repeats as well, so a layout opened twice gives 2 and a test expecting 1 notices it.
    int CountOpen(const std::string& file) {
        const std::vector<std::string> layouts = OpenLayouts();
        return static_cast<int>(std::count(layouts.begin(), layouts.end(), file));
    }

    // The hero is stored in m_heroes before it is set up, and TearDown deletes it. The caller gets
    // a borrowed pointer.
    GCHero* NewHero(uint64_t uid, uint32_t templateId) {
        m_heroes.push_back(new GCHero());
        GCHero* hero = m_heroes.back();
        hero->SetType(1);
        hero->SetUID(uid);
        hero->SetTemplateID(templateId);
        return hero;
    }

    // An enemy of the present HP in the next slot of the enemy deck, from the unit pool.
    void AddEnemy(int32_t hp) {
        GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
        GCUnitObject* unit = units.Acquire(true);
        ASSERT_NE(unit, nullptr);
        // The number of enemies added so far makes the UID unique: the first gets 9000, the second
        // 9001.
        unit->SetUID(9000 + static_cast<uint64_t>(m_enemies));
        unit->SetHP(hp);
        ASSERT_TRUE(units.Add(unit, true));
        // AddHero takes slots from 1, hence the increment before use, while GetHero counts from 0:
        // the first enemy goes into slot 1 and is read back with GetHero(0).
        ASSERT_EQ(User().GetEnemyDeck()->AddHero(++m_enemies, unit), 1);
    }

    // Entries for ux/setting.txt. Start writes them once, so a later change has no effect on the
    // running game.
    std::map<std::string, std::string> m_settings;
    std::vector<GCHero*> m_heroes;
    // Number of enemies added, which gives both the next UID and the next deck slot.
    int m_enemies = 0;
};

// ---- Limitless tower.

struct FloorCase {
    // Tower record of the user; the floor shown is this number less 9999.
    uint32_t record;
    int kind;
    const char* floorText;
    bool goldBadge;
    // Null means that no start effect may play, in which case the number field is not looked at.
    const char* effect;
    // Number expected as the effect's repeat count. From floor 100 on it is what remains above
    // 100, so floor 151 gives 51.
    uint32_t number;
    bool buttonsHidden;
};

class TowerFloorTest : public TowerSiegePlaysTest, public testing::WithParamInterface<FloorCase> {};

// Enters a floor and checks what the load has set up before any further frame runs: the number,
// the two badges, the two buttons and the start effect.
TEST_P(TowerFloorTest, TheBadgeStartEffectAndButtonsFollowTheFloorAndBattleKind) {
    const FloorCase& c = GetParam();
    Start();
    LimitlessTowerPlay& play = EnterTower(c.record, c.kind, 3);
    EXPECT_EQ(LimitlessTowerPlay::GetFloorNumber(), static_cast<int>(c.record) - 9999);
    EXPECT_EQ(Text(Find(play, "txt_stage_floor")), c.floorText);
    EXPECT_EQ(IsHidden(Find(play, "stage_floor_gold")), !c.goldBadge);
    // The two badges exclude each other: the plain one is hidden exactly when the gold one is
    // expected.
    EXPECT_EQ(IsHidden(Find(play, "stage_floor_dummy")), c.goldBadge);
    EXPECT_EQ(IsHidden(Find(play, "btn_pause")), c.buttonsHidden);
    EXPECT_EQ(IsHidden(Find(play, "btn_chatting")), c.buttonsHidden);
    EXPECT_EQ(CountOpen("ui/tower_start.vyu"), 1);
    Game::SceneEffect* effect = PlayedEffect(Find(play, "effect_start"));
    if (c.effect == nullptr) {
        EXPECT_EQ(effect, nullptr);
        return;
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetFileName(), c.effect);
    // The repeat count carries the number for the effect to show. It does not mean looping, which
    // the next check confirms.
    EXPECT_EQ(effect->GetRepeatCount(), c.number);
    EXPECT_FALSE(effect->IsLooping());
}

// The records sit at the borders of the effect choice. Floor 1 has its own effect and hides the
// buttons, floors 10 and 99 share the second effect with the full floor number, and floors 100 and
// 151 use the third with 0 and 51.
INSTANTIATE_TEST_SUITE_P(
    Floors, TowerFloorTest,
    testing::Values(
        FloorCase{10000, 3, "1", false, "effect/floor_one.vym", 1, true},
        FloorCase{10009, 3, "10", false, "effect/floor_two.vym", 10, false},
        FloorCase{10098, 3, "99", false, "effect/floor_two.vym", 99, false},
        FloorCase{10099, 3, "100", false, "effect/floor_three.vym", 0, false},
        FloorCase{10150, 3, "151", false, "effect/floor_three.vym", 51, false},
        // The secret dungeon: gold badge, the number node untouched, the floor handed to the effect.
        FloorCase{10040, 8, "", true, "effect/secret.vym", 41, false},
        // Another kind leaves the badges as the layout has them and plays no effect.
        FloorCase{10000, 2, "", false, nullptr, 0, true}));

// The gauge target is the share of waves reached, counting the current one: index 0 of three waves
// gives 1/3, index 1 gives 2/3 and index 2 gives 1. The speed is 0.4 divided by the wave count,
// here 0.1333.
TEST_F(TowerSiegePlaysTest, TheTowerGaugeAndBannersFollowTheWavesOfAThreeWaveFloor) {
    Start();
    LimitlessTowerPlay& play = EnterTower(10004, 3, 3);
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_tower.mp3");
    ASSERT_TRUE(play.GetTowerBarGauge());
    EXPECT_EQ(play.GetTowerBarGauge().Get(), play.GetStageBarGauge().Get());
    EXPECT_FALSE(IsHidden(Find(play, "stagebar_3")));
    EXPECT_TRUE(IsHidden(Find(play, "stagebar_2")));
    Game::UIBarGauge* gauge = ViewOf<Game::UIBarGauge>(play.GetTowerBarGauge().Get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->GetTargetValue(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(gauge->GetSpeed(), 0.13333334f);
    EXPECT_FALSE(play.IsLastWaveReached());

    struct Step {
        uint32_t wave;
        const char* banner;
        float target;
        bool last;
    };
    // Wave indexes count from 0 and banners from 1, so index 1 opens the banner of wave 2. The
    // last step repeats index 2 to show that the same wave does not open its banner again.
    const Step steps[] = {{1, "ui/tower_wave_2.vyu", 2.0f / 3.0f, false},
                          {2, "ui/tower_wave_3.vyu", 1.0f, true},
                          {2, nullptr, 1.0f, true}};
    // Banners already opened stay open during the test, so the expected number is a running total.
    int banners = 0;
    for (const Step& s : steps) {
        SetWave(s.wave);
        // This call makes the play look at the wave index and move the gauge and banner along.
        // Raising the index alone does not do it.
        play.HideHeroExpGauges();
        if (s.banner != nullptr) {
            ++banners;
            EXPECT_EQ(CountOpen(s.banner), 1) << s.wave;
        }
        EXPECT_EQ(CountOpen("ui/tower_wave_2.vyu") + CountOpen("ui/tower_wave_3.vyu"), banners) << s.wave;
        EXPECT_FLOAT_EQ(gauge->GetTargetValue(), s.target) << s.wave;
        EXPECT_EQ(play.IsLastWaveReached(), s.last) << s.wave;
    }
}

// With one wave the share is 1/1 from the start and the speed is the whole 0.4. Neither hiding nor
// showing the experience gauges may open a banner, because no second wave follows.
TEST_F(TowerSiegePlaysTest, AOneWaveFloorFillsItsGaugeAtOnceAndNeverOpensABanner) {
    Start();
    LimitlessTowerPlay& play = EnterTower(10004, 3, 1);
    Game::UIBarGauge* gauge = ViewOf<Game::UIBarGauge>(play.GetTowerBarGauge().Get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->GetTargetValue(), 1.0f);
    EXPECT_FLOAT_EQ(gauge->GetSpeed(), 0.4f);
    play.HideHeroExpGauges();
    EXPECT_TRUE(play.IsLastWaveReached());
    play.ShowHeroExpGauges(500);
    EXPECT_EQ(CountOpen("ui/tower_wave_1.vyu") + CountOpen("ui/tower_wave_2.vyu"), 0);
}

// A layout opens for a drop set on an existing character during wave index 0. Indexes that name no
// character and drops in later waves leave the count alone.
TEST_F(TowerSiegePlaysTest, FirstWaveDropsOpenTheirLayoutOncePerCharacter) {
    Start();
    LimitlessTowerPlay& play = EnterTower(10004, 3, 2);
    const Engine::Vector3<float> at(1, 0, 0);
    std::vector<int> indexes;
    for (int k = 0; k < 3; ++k) {
        GCUnitObject* unit = GCUnitObjectPool::GetInstance().Acquire(true);
        ASSERT_NE(unit, nullptr);
        unit->SetUID(700 + static_cast<uint64_t>(k));
        ASSERT_TRUE(GCUnitObjectPool::GetInstance().Add(unit, true));
        play.AddUnitCharacter(unit, &at);
        // An index of 0 means that no object was found, so the check after this line makes sure
        // that the character really entered the play.
        indexes.push_back(play.FindUnitObject(700 + k));
        ASSERT_NE(indexes.back(), 0);
    }
    struct Case {
        uint32_t wave;
        int index;
        int drop;
        int layouts;
    };
    // The layout count is cumulative. The first two characters raise it to 1 and 2, the indexes 0
    // and 999 match nobody, and in wave 1 the third character adds nothing, so it stays at 2.
    const Case cases[] = {
        {0, indexes[0], 2, 1}, {0, indexes[1], 4, 2}, {0, 0, 1, 2}, {0, 999, 1, 2}, {1, indexes[2], 3, 2}};
    for (const Case& c : cases) {
        SetWave(c.wave);
        play.SetCharacterDropItem(c.index, c.drop);
        EXPECT_EQ(CountOpen("ui/tower_first.vyu"), c.layouts) << c.index;
        // Runs only where the index names a character. The third one shows that the drop type is
        // stored in wave 1 too, although no layout opens for it.
        if (Game::CharacterObject* character = play.CharacterAt(c.index)) {
            EXPECT_EQ(character->GetDropType(), c.drop);
        }
    }
}

// A reward kind with the one timer that stays active for it; null when the kind belongs to none of
// the six timers.
struct ClearCase {
    int kind;
    const char* open;
};

class TowerClearTest : public TowerSiegePlaysTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(TowerClearTest, FourSecondsAfterAClearOnlyTheKindsTimerActsUnderTheThreeStarTitle) {
    const ClearCase& c = GetParam();
    Start();
    LimitlessTowerPlay& play = EnterTower(10004, 3, 1);
    // Taken before the clear, so that the same node can be checked as visible during the wait and
    // as hidden once the clear layout is up.
    UINode* hud = LayoutRoot("ui/tower_start.vyu");
    ASSERT_NE(hud, nullptr);
    play.OnClearStageReward(c.kind);
    // The two advances enclose the four-second delay: nothing may be open after 3.9 s, and at 4.1
    // s the layout must be there.
    Advance(3.9);
    EXPECT_EQ(CountOpen("ui/tower_clear.vyu"), 0);
    EXPECT_FALSE(IsHidden(hud));
    Advance(0.2);
    ASSERT_EQ(CountOpen("ui/tower_clear.vyu"), 1);
    EXPECT_TRUE(IsHidden(hud)) << "the layouts open before are hidden";
    EXPECT_FALSE(IsHidden(LayoutRoot("ui/tower_clear.vyu")));
    for (const char* timer :
         {"timer_gold", "timer_ruby", "timer_chest1", "timer_chest2", "timer_card1", "timer_card2"}) {
        UINode* node = Find(play, timer);
        ASSERT_NE(node, nullptr);
        // The name is turned into a string for the comparison, since comparing two char pointers
        // would compare addresses.
        const bool open = c.open != nullptr && std::string(c.open) == timer;
        // Timers of other kinds are held back by the suppress flag. They are still in the layout,
        // so the test looks at the flag and not at whether they are hidden.
        EXPECT_EQ(node->HasFlag(UINode::kFlagActionSuppressed), !open) << timer;
    }
    Game::SceneEffect* star = PlayedEffect(Find(play, "title"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetFileName(), "effect/star.vym");
    EXPECT_TRUE(Game::Action::IsSoundLoaded("/snd/ui_star3.wav"));
}

// Covers four of the valid kinds, then 6 and -1, which lie outside the known ones and must leave
// every timer suppressed.
INSTANTIATE_TEST_SUITE_P(Kinds, TowerClearTest,
                         testing::Values(ClearCase{0, "timer_gold"}, ClearCase{1, "timer_ruby"},
                                         ClearCase{2, "timer_chest1"}, ClearCase{5, "timer_card2"},
                                         ClearCase{6, nullptr}, ClearCase{-1, nullptr}));

// The play keeps its own camera position beside the live camera. The test moves the live camera
// away and sees from the kept position whether the battle end has taken it over: yes when the
// units win, no when the heroes win.
TEST_F(TowerSiegePlaysTest, TheBattleEndSavesTheEffectStateOnlyWhenTheUnitsWin) {
    Start();
    struct Case {
        bool heroes;
        bool units;
        bool saved;
        const char* music;
    };
    const Case cases[] = {{false, true, true, "snd/bgm_01_tower.mp3"},
                          {true, false, false, "snd/bgm_03_victory.mp3"}};
    for (const Case& c : cases) {
        // The tower is entered again for each case, so the second starts with tower music and a
        // fresh camera and not with what the first battle end left behind.
        LimitlessTowerPlay& play = EnterTower(10004, 3, 1);
        Engine::Camera* camera = play.GetScene()->GetCamera().Get();
        ASSERT_NE(camera, nullptr);
        const Engine::Vector3<float> before = play.GetCameraPosition();
        camera->SetPosition(before + Engine::Vector3<float>(1.5f, 0, 0.25f));
        play.OnBattleEnd(c.heroes, c.units, false);
        const Engine::Vector3<float> saved = play.GetCameraPosition();
        // An exact comparison works because both sides come from the same float addition of 1.5.
        EXPECT_EQ(saved.x == before.x + 1.5f, c.saved) << c.units;
        EXPECT_EQ(Game::Action::GetBGMPath(), c.music) << c.heroes;
    }
}

TEST_F(TowerSiegePlaysTest, TheClearCameraGlidesStraightToItsMarkTwoSecondsLater) {
    Start();
    LimitlessTowerPlay& play = EnterTower(10004, 3, 1);
    Engine::Camera* camera = play.GetScene()->GetCamera().Get();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3<float> start(4.0f, camera->GetPosition().y, 1.0f);
    camera->SetPosition(start);
    play.OnShowClearDungeonAnimation();
    EXPECT_EQ(QueuedTasks("CameraWorkTask"), 1);
    Advance(1.9);
    EXPECT_EQ(camera->GetPosition().x, start.x) << "nothing before two seconds";
    // The task runs at 2.0 s and queues the glide, which starts from there on the next frame.
    Advance(0.1);
    // Read after the frame that reaches two seconds, so the elapsed time below counts from the
    // start of the glide.
    const double glideStart = GameManager::GetInstance().GetGameTime();
    // Thirty frames make 3.0 s, longer than the 2.5 s glide, so the last steps also check that the
    // camera stops at its mark. At step 10, t is 1.0 / 2.5 = 0.4, which puts x at 4 * 0.6 = 2.4
    // and z at 1 - 0.4 * 8 = -2.2.
    for (int step = 1; step <= 30; ++step) {
        Frame(0.1);
        const float t =
            std::min(1.0f, static_cast<float>((GameManager::GetInstance().GetGameTime() - glideStart) / 2.5));
        const Engine::Vector3<float> at = camera->GetPosition();
        EXPECT_NEAR(at.x, start.x * (1.0f - t), 0.05f) << step;
        EXPECT_NEAR(at.z, start.z + t * (-7.0f - start.z), 0.05f) << step;
        EXPECT_FLOAT_EQ(at.y, start.y) << step;
    }
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().z, -7.0f);
}

TEST_F(TowerSiegePlaysTest, APlaySwitchBeforeTheCameraWorkCancelsIt) {
    Start();
    LimitlessTowerPlay& play = EnterTower(10004, 3, 1);
    // Holding the scene by a counted pointer keeps it and its camera alive after the play has
    // switched, so the position can still be read at the end.
    Engine::PointerTo<Game::Scene> scene = play.GetScene();
    Engine::Camera* camera = scene->GetCamera().Get();
    const Engine::Vector3<float> start(3.0f, camera->GetPosition().y, 1.0f);
    camera->SetPosition(start);
    play.OnShowClearDungeonAnimation();
    Advance(1.0);
    PlayModuleManager::GetInstance().ChangePlay(SiegeWorldMapPlay::kType, false, false, true);
    // One second of the delay is left and the glide would take 2.5 s, so four seconds are enough
    // for a task that was not cancelled to move the camera.
    Advance(4.0);
    EXPECT_EQ(camera->GetPosition().x, start.x);
    EXPECT_EQ(camera->GetPosition().z, start.z);
    EXPECT_EQ(QueuedTasks("MoveCameraTask"), 0);
    EXPECT_EQ(QueuedTasks("CameraWorkTask"), 0);
}

// ---- Siege warfare.

TEST_F(TowerSiegePlaysTest, SiegeMembersAreKeptHighestFirstWithLaterTiesAhead) {
    Start();
    // The records are added out of order. Sorted by points they give 70, 50, 50, -5, and of the
    // two with 50 the one added later comes first. The negative entry shows that points are
    // compared as signed numbers.
    std::vector<uint8_t> records;
    AppendMember(records, 50, "first", kHeroA);
    AppendMember(records, -5, "negative", kHeroA);
    AppendMember(records, 50, "second", kHeroA);
    AppendMember(records, 70, std::string(36, 'n'), kHeroB);
    Game::SiegeInfo& siege = Siege();
    siege.SetMembers(records.data(), 4, 4);
    // A name filling its field is read within it, its last byte standing for the terminator.
    const std::string order[] = {std::string(35, 'n'), "second", "first", "negative"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(siege.GetMember(i), nullptr);
        EXPECT_EQ(siege.GetMember(i)->GetNickname(), order[i]) << i;
    }
    // The list has a fixed number of places. Index 4 is inside it but unused, so it gives an empty
    // entry, while 30 and -1 are outside and give null.
    EXPECT_EQ(siege.GetMember(4)->GetPoints(), 0u);
    EXPECT_EQ(siege.GetMember(30), nullptr);
    EXPECT_EQ(siege.GetMember(-1), nullptr);
    // Setting no members clears the old entries: the first place is still there but has no hero.
    siege.SetMembers(nullptr, 0, 0);
    EXPECT_EQ(siege.GetMember(0)->GetHeroTemplateID(), 0u);

    const uint8_t levels[8] = {1, 2, 3, 0, 0, 0, 0, 3};
    siege.SetSiegeLevels(0, levels, nullptr);
    // The castle level picks entry level - 1: level 3 reads the third value, 3, and level 8 the
    // last one, also 3. The levels 0, 9 and -1 lie outside the eight entries and give 0.
    const std::pair<int32_t, uint8_t> cases[] = {{0, 0}, {1, 1}, {3, 3}, {8, 3}, {9, 0}, {-1, 0}};
    for (const auto& [level, expected] : cases) {
        siege.currentLevel = level;
        EXPECT_EQ(siege.GetSiegeLevel(), expected) << level;
    }
}

// Inputs for one total: the user's earlier points, the HP of the three waves, the current wave
// index, the HP left on each enemy and the damage to the boss.
struct PointsCase {
    int32_t before;
    int waveHP[3];
    uint32_t wave;
    std::vector<int32_t> enemies;
    int32_t bossDamage;
    int expected;
};

class SiegePointsTest : public TowerSiegePlaysTest, public testing::WithParamInterface<PointsCase> {};

// The total adds the earlier points, the full HP of finished waves, the HP already taken in the
// current wave and the boss damage. The enemies on the field stand for HP that has not been taken
// yet.
TEST_P(SiegePointsTest, TheTotalIsThePointsBeforeWithTheHPTakenAndTheBossDamage) {
    const PointsCase& c = GetParam();
    Start();
    FillSiege(c.before, {});
    SiegeWarfarePlay& play = EnterSiege();
    for (int w = 0; w < 3; ++w) {
        play.SetWaveHP(w, c.waveHP[w]);
        EXPECT_EQ(play.GetWaveHP(w), c.waveHP[w]);
    }
    SetWave(c.wave);
    for (int32_t hp : c.enemies) {
        AddEnemy(hp);
    }
    Stage().AddBossDamage(c.bossDamage);
    EXPECT_EQ(play.ComputeTotalPoints(), c.expected);
}

// First case: 1000 + 5000 - 3000 = 3000. Second: 5000 + 6000 + 0 + 4500 = 15500. Fourth: 5000 +
// 6000 - 1000 = 10000, without the third wave. In the last case the index is past the three waves,
// so 19000 + 10 counts and the remaining enemy takes nothing off.
INSTANTIATE_TEST_SUITE_P(
    Totals, SiegePointsTest,
    testing::Values(PointsCase{1000, {5000, 0, 0}, 0, {1000, 2000}, 0, 3000},
                    // The last wave with the invulnerable boss: its HP untouched, its damage counted apart.
                    PointsCase{0, {5000, 6000, 8000}, 2, {8000}, 4500, 15500},
                    // The current wave not started yet: every finished wave counts whole.
                    PointsCase{100, {5000, 0, 0}, 1, {3000}, 0, 5100},
                    // The walk stops at the current wave.
                    PointsCase{0, {5000, 6000, 8000}, 1, {1000}, 0, 10000},
                    PointsCase{0, {5000, 6000, 8000}, 3, {1000}, 10, 19010}));

TEST_F(TowerSiegePlaysTest, TheSiegeLoadReadsItsMaximumHudAndDay) {
    Start();
    FillSiege(1000, {});
    // This option makes the profile picture appear on the gauge; the next test leaves it out and
    // expects the picture to be hidden.
    User().SetOptionFlag(1);
    GameManager::GetInstance().GetPlatformUser().profileImageUrl = "https://img.example/p.png";
    GameManager::GetInstance().GetPlatformUser().userId = "user-7";
    GCHero* hero = NewHero(31, kHeroB);
    ASSERT_TRUE(User().SetRepresentativeHero(hero));
    // Set beforehand so that the check after entering shows that the siege load clears it.
    GameManager::GetInstance().SetSiegeWaveWon(true);
    SiegeWarfarePlay& play = EnterSiege();
    EXPECT_FALSE(GameManager::GetInstance().IsSiegeWaveWon());
    EXPECT_EQ(play.GetMaxPoints(), 10000) << "siege_max_point_2_3";
    EXPECT_FLOAT_EQ(play.GetGaugeX(), -3.0f);
    EXPECT_FLOAT_EQ(play.GetGaugeWidth(), 6.0f);
    // The scene has no battle_gauge node here, so the step time is the default of one second.
    EXPECT_FLOAT_EQ(play.GetPointStepDuration(), 1.0f);
    // The display starts from the points the user brought along, so the first animation counts up
    // from 1000 and not from 0.
    EXPECT_EQ(play.GetPointAnimFrom(), 1000);
    EXPECT_FALSE(IsHidden(Find(play, "img_siege_day_3")));
    EXPECT_TRUE(IsHidden(Find(play, "img_siege_day_4")));
    EXPECT_EQ(CountOpen("ui/siege_hud.vyu"), 1);
    UINode* profile = Find(play, "siege_damage_gauge_ondri");
    EXPECT_FALSE(IsHidden(profile));
    Game::UIOndriProfileIcon* picture = ViewOf<Game::UIOndriProfileIcon>(profile);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetImageURL(), "https://img.example/p.png");
    EXPECT_EQ(picture->GetUserId(), "user-7");
    Game::UIIcon* icon = ViewOf<Game::UIIcon>(Find(play, "siege_damage_gauge_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetSheetPrefix().find("ux_icon_hero_s_"), std::string::npos);
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_siege.mp3");
    EXPECT_FLOAT_EQ(play.GetScene()->GetCamera()->GetPosition().x, 0.0f);
}

TEST_F(TowerSiegePlaysTest, WithoutTheProfileOptionOrTheMaximumSettingTheGaugeStillShows) {
    // Must happen before Start, which writes the settings file. Without the entry the load leaves
    // the maximum at 0, not at the default.
    m_settings.clear();
    Start();
    FillSiege(1000, {});
    SiegeWarfarePlay& play = EnterSiege();
    EXPECT_EQ(play.GetMaxPoints(), 0);
    EXPECT_TRUE(IsHidden(Find(play, "siege_damage_gauge_ondri")));
    play.Update(0, 0, 50.0, 50.0);
    EXPECT_FLOAT_EQ(Find(play, "siege_damage_gauge")->GetRect().width, 6.0f) << "any positive total fills it";
    // Finalize puts the maximum back to the default, which differs from the 0 that the load had
    // set.
    play.Finalize();
    EXPECT_EQ(play.GetMaxPoints(), SiegeWarfarePlay::kDefaultMaxPoints);
}

// The total shown moves from a start value to the present total over the step time, and the gain
// is that total less the 1000 points brought along. The times are passed to Update directly, so no
// frames run in between.
TEST_F(TowerSiegePlaysTest, ThePointDisplayMovesLinearlyAndAChangeStretchesTheRunningAnimation) {
    Start();
    FillSiege(1000, {});
    SiegeWarfarePlay& play = EnterSiege();
    play.SetWaveHP(0, 5000);
    AddEnemy(3000);
    struct Step {
        double now;
        int32_t enemyHP;
        const char* gain;
        const char* total;
    };
    // 1000 -> 3000 from 50.0; at 50.5 the total becomes 4000: the animation gets one more step, its start
    // moved back by a step and its start value kept, so the display goes on from 1000 and ends at 51.0.
    const Step steps[] = {{50.0, 3000, "0", "1000"},    {50.5, 3000, "1000", "2000"},
                          {50.5, 2000, "2250", "3250"}, {50.75, 2000, "2625", "3625"},
                          {51.0, 2000, "3000", "4000"}, {60.0, 2000, "3000", "4000"}};
    for (const Step& s : steps) {
        // The enemy's HP is changed before the update, as the update derives the total from it:
        // 1000 + 5000 - 2000 = 4000.
        User().GetEnemyDeck()->GetHero(0)->SetHP(s.enemyHP);
        play.Update(0, 0, s.now, s.now);
        EXPECT_EQ(Text(Find(play, "siege_my_point")), s.gain) << s.now;
        EXPECT_EQ(Text(Find(play, "siege_my_point_total")), s.total) << s.now;
    }
    // Once the end is reached the start time goes back to 0, meaning that no animation runs, and
    // the next one will begin from 4000.
    EXPECT_EQ(play.GetPointAnimStart(), 0.0);
    EXPECT_EQ(play.GetPointAnimFrom(), 4000);
}

struct StepCase {
    const char* text;
    float step;
    // Seconds between the two updates after which the full total must be shown; 0 means already at
    // the first moment.
    double doneAfter;
};

class SiegeStepTest : public TowerSiegePlaysTest, public testing::WithParamInterface<StepCase> {};

TEST_P(SiegeStepTest, TheStepTimeComesFromTheBattleGaugeNode) {
    const StepCase& c = GetParam();
    // Replaces the default scene and has to come before the play is entered, since the step time
    // is expected right after entry.
    WriteSiegeScene(3, c.text);
    Start();
    FillSiege(0, {});
    SiegeWarfarePlay& play = EnterSiege();
    EXPECT_FLOAT_EQ(play.GetPointStepDuration(), c.step);
    // There are no enemies on the field, so the whole 800 counts as taken and becomes the target
    // of the animation.
    play.SetWaveHP(0, 800);
    // The first update notices the new total and begins the animation; the second moves to the
    // moment when it should be over.
    play.Update(0, 0, 20.0, 20.0);
    play.Update(0, 0, 20.0 + c.doneAfter, 20.0 + c.doneAfter);
    EXPECT_EQ(Text(Find(play, "siege_my_point_total")), "800") << c.text;
    EXPECT_EQ(play.GetPointAnimDuration(), 0.0);
}

// A text that is no number gives 0, and a negative number is kept as it is. Neither leaves any
// time to animate over, so the total appears without a delay.
INSTANTIATE_TEST_SUITE_P(Steps, SiegeStepTest,
                         testing::Values(StepCase{"", 1.0f, 1.0}, StepCase{"0.5", 0.5f, 0.5},
                                         // No time to animate over: the total shows at once.
                                         StepCase{"soon", 0.0f, 0.0}, StepCase{"-2", -2.0f, 0.0}));

// The share is cut at 1: 15000 of 10000 fills the gauge up to x 3, and the icon and the picture
// stay centred there instead of running past the end.
TEST_F(TowerSiegePlaysTest, ATotalAboveTheMaximumFillsTheGaugeWithTheRidersAtItsEnd) {
    Start();
    FillSiege(15000, {});
    User().SetOptionFlag(1);
    SiegeWarfarePlay& play = EnterSiege();
    play.Update(0, 0, 30.0, 30.0);
    const Game::UIRect fill = Find(play, "siege_damage_gauge")->GetRect();
    EXPECT_FLOAT_EQ(fill.x, -3.0f);
    EXPECT_FLOAT_EQ(fill.width, 6.0f);
    EXPECT_FLOAT_EQ(Find(play, "siege_damage_gauge_icon")->GetRect().x, 3.0f - 0.2f);
    EXPECT_FLOAT_EQ(Find(play, "siege_damage_gauge_ondri")->GetRect().x, 3.0f - 0.3f);
    // Changes the points while the play runs. The share becomes 2500 / 10000 = 0.25, so the fill
    // is 6 * 0.25 = 1.5 wide and ends at -3 + 1.5 = -1.5.
    FillSiege(2500, {});
    play.Update(0, 0, 40.0, 40.0);
    // The update at 40.0 starts the change, and this one, five seconds later, is well past the
    // step time, so the final value is on display.
    play.Update(0, 0, 45.0, 45.0);
    EXPECT_FLOAT_EQ(Find(play, "siege_damage_gauge")->GetRect().width, 1.5f);
    EXPECT_FLOAT_EQ(Find(play, "siege_damage_gauge_icon")->GetRect().x, -1.5f - 0.2f);
}

// Number of other members with a hero, whether the user is listed too, the rank nodes in the scene
// and the markers expected to show.
struct MarkerCase {
    int others;
    bool userListed;
    int ranks;
    int markers;
};

class SiegeMarkerTest : public TowerSiegePlaysTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(SiegeMarkerTest, OtherMembersWithHeroesGetRankMarkersAlongTheGauge) {
    const MarkerCase& c = GetParam();
    WriteSiegeScene(c.ranks, "");
    Start();
    std::vector<uint8_t> records;
    // Points 10000 - 500 i; an empty entry and, when asked, the user in between.
    for (int i = 0; i < c.others; ++i) {
        AppendMember(records, 10000 - 500 * i, "member" + std::to_string(i), i % 2 == 0 ? kHeroA : kHeroB);
        // The two extra entries go in after the second member, and their points put them between
        // the first with 10000 and the second with 9500. If either of them took a marker, marker 2
        // and those after it would be off.
        if (i == 1) {
            AppendMember(records, 9700, "nohero", 0);
            if (c.userListed) {
                AppendMember(records, 9600, "Me", kHeroA);
            }
        }
    }
    FillSiege(0, records);
    SiegeWarfarePlay& play = EnterSiege();
    EXPECT_EQ(play.GetMarkerCount(), c.markers);
    for (int k = 1; k <= c.ranks; ++k) {
        UINode* rank = Find(play, "siege_guildmember_rank_" + std::to_string(k));
        ASSERT_NE(rank, nullptr);
        // Rank nodes start hidden in the layout, and only as many as there are markers are
        // revealed, from 1 upwards.
        EXPECT_EQ(IsHidden(rank), k > c.markers) << k;
        if (k > c.markers) {
            continue;
        }
        // Marker k shows member k - 1 of the others, highest first.
        const int i = k - 1;
        // The third marker shows 9000 points: the share is 0.9, the gauge position -3 + 5.4 = 2.4,
        // and with half the node width taken off x is 2.15.
        const float share = std::min(1.0f, (10000.0f - 500.0f * static_cast<float>(i)) / 10000.0f);
        EXPECT_FLOAT_EQ(rank->GetRect().x, -3.0f + 6.0f * share - 0.25f) << k;
        UINode* tooltip = rank->FindNode("touch_tooltip_siege", false).Get();
        ASSERT_NE(tooltip, nullptr);
        const std::string number = std::to_string(k);
        // The tooltip's action text carries the rank number, which tells a touch on one marker
        // from a touch on another.
        EXPECT_EQ(tooltip->GetActionText(), UINode::UIString(number.begin(), number.end()));
        Game::UIIcon* icon = ViewOf<Game::UIIcon>(rank->FindNode("siege_guildmember_icon", false).Get());
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->GetSheetPrefix().find("ux_icon_hero_s_"), std::string::npos) << k;
    }
}

// Thirteen others with fifteen nodes give twelve markers, so twelve is the upper limit; with five
// nodes, the nodes are the limit. Listing the user does not change the eleven markers of the first
// case.
INSTANTIATE_TEST_SUITE_P(Members, SiegeMarkerTest,
                         testing::Values(MarkerCase{11, false, 15, 11}, MarkerCase{13, false, 15, 12},
                                         MarkerCase{13, false, 5, 5}, MarkerCase{11, true, 15, 11},
                                         MarkerCase{0, false, 3, 0}));

struct ResultCase {
    uint32_t before;
    uint32_t after;
    const char* total;
    const char* change;
};

class SiegeResultTest : public TowerSiegePlaysTest, public testing::WithParamInterface<ResultCase> {};

// The points before and after the battle are handed to the game manager, and the clear then opens
// the result layout after four seconds. The total shown is the value after the battle.
TEST_P(SiegeResultTest, FourSecondsAfterTheClearTheResultShowsTheTotalAndTheGain) {
    const ResultCase& c = GetParam();
    Start();
    FillSiege(0, {});
    GCHero* hero = NewHero(31, kHeroB);
    // Set before the siege is entered, so the portrait can be checked for the costume as well as
    // for the hero.
    hero->SetCostumeID(55);
    ASSERT_TRUE(User().SetRepresentativeHero(hero));
    SiegeWarfarePlay& play = EnterSiege();
    GameManager::GetInstance().SetBattlePoints(c.before, c.after);
    play.OnClearStageReward(3);
    Advance(3.9);
    EXPECT_EQ(CountOpen("ui/siege_result.vyu"), 0);
    Advance(0.2);
    ASSERT_EQ(CountOpen("ui/siege_result.vyu"), 1);
    EXPECT_FALSE(IsHidden(Find(play, "btn_go_siege")));
    EXPECT_EQ(Text(Find(play, "siege_base_pt")), c.total);
    EXPECT_EQ(Text(Find(play, "siege_new_pt")), c.change);
    Game::UIHeroCardPortrait* portrait = ViewOf<Game::UIHeroCardPortrait>(Find(play, "siege_result_hero"));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetHeroId(), static_cast<int>(kHeroB));
    // Comes from the master data, where Start gave the second hero template a 12 in field 281.
    EXPECT_EQ(portrait->GetModelId(), 12);
    EXPECT_EQ(portrait->GetCostumeId(), 55);
    EXPECT_EQ(portrait->GetModelValue(), 9);
    // The character in the portrait is set up once, so filling the layout does not build it again.
    EXPECT_EQ(portrait->GetCharacterResetCount(), 1);
}

// The first two cases are each other's reverse and both show +2,500: the change is the distance
// between the two values, always with a plus sign. Thousands are grouped by commas, also in the
// change.
INSTANTIATE_TEST_SUITE_P(Results, SiegeResultTest,
                         testing::Values(ResultCase{9500, 12000, "12,000", "[c](+2,500)"},
                                         ResultCase{12000, 9500, "9,500", "[c](+2,500)"},
                                         ResultCase{0, 1234567, "1,234,567", "[c](+1,234,567)"},
                                         ResultCase{0, 0, "0", "[c](+0)"}));

TEST_F(TowerSiegePlaysTest, TheSiegeSharesTheClearCameraAndHidesExperienceGauges) {
    Start();
    FillSiege(0, {});
    SiegeWarfarePlay& play = EnterSiege();
    Engine::Camera* camera = play.GetScene()->GetCamera().Get();
    camera->SetPosition(Engine::Vector3<float>(2.0f, camera->GetPosition().y, 0.0f));
    play.OnShowClearDungeonAnimation();
    // Two seconds of delay and 2.5 seconds of glide fit into these five seconds, so the camera is
    // already at its mark.
    Advance(5.0);
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().z, -7.0f);
    // The play keeps HP for the wave indexes 0 to 2. Setting another index is ignored, and reading
    // one gives 0.
    const int outside[] = {-1, 3, 100};
    for (int wave : outside) {
        play.SetWaveHP(wave, 77);
        EXPECT_EQ(play.GetWaveHP(wave), 0) << wave;
    }
}

// ---- Siege map.

class SiegeMapTest : public TowerSiegePlaysTest {
protected:
    // Starts a local server peer and connects the game's network client to it. Tests that only
    // need networking switched on set the flag themselves and do without the peer.
    void Connect() {
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        TestSupport::KitServerPeer::Config config;
        config.protocolVersion = NetClientWrapper::kProtocolVersion;
        m_peer = std::make_unique<TestSupport::KitServerPeer>(config);
        ASSERT_TRUE(GameNetClient::GetInstance().Connect("127.0.0.1", m_peer->Port()));
        // The wait uses the real clock, as the game's clock is set to a test time. The connection
        // makes progress only while FrameMove is called, hence the loop instead of a single long
        // sleep.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!GameNetClient::GetInstance().IsConnected() && std::chrono::steady_clock::now() < deadline) {
            GameNetClient::GetInstance().FrameMove();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(GameNetClient::GetInstance().IsConnected());
    }

    // The game packets the peer received up to and including a 2050 sent now as a marker: id and the u32
    // at offset 6 (0 when shorter).
    std::vector<std::pair<uint16_t, uint32_t>> SentUpToMarker() {
        // The marker request goes out last. Once it has arrived, whatever the game sent before it
        // has arrived too, so the test can also show that something was not sent.
        EXPECT_TRUE(GameNetClient::GetInstance().SendRequest2050());
        std::vector<std::pair<uint16_t, uint32_t>> sent;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            // The snapshot holds every message since the connection began, so the list is built
            // anew on each try.
            sent.clear();
            for (const TestSupport::KitServerPeer::Bytes& message : m_peer->Snapshot(0).opened) {
                // One leading byte, which must be 2, comes before the packet. That shifts the
                // packet's offsets by one: the id at 2 is read from byte 3, and the value at 6
                // from byte 7, which takes at least 11 bytes.
                if (message.size() >= 7 && message[0] == 2) {
                    const uint16_t id = static_cast<uint16_t>(message[3] | message[4] << 8);
                    const uint32_t value = message.size() >= 11 ? GPWire::LoadU32(message.data() + 7) : 0;
                    sent.emplace_back(id, value);
                }
            }
            // Markers of earlier calls are still in the list, so the wait ends when there is one
            // more than those already counted.
            if (std::count_if(sent.begin(), sent.end(), [](const auto& p) { return p.first == 2050; }) >
                m_markers) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++m_markers;
        // Returns what came after the previous call, so each case sees just its own packets and
        // the marker.
        std::vector<std::pair<uint16_t, uint32_t>> fresh(sent.begin() + static_cast<std::ptrdiff_t>(m_seen),
                                                         sent.end());
        m_seen = sent.size();
        return fresh;
    }

    // Works like EnterThroughLoading but for an entry method that takes no argument, and it leaves
    // the battle sync alone.
    SiegeWorldMapPlay& EnterMap() {
        GameManager::GetInstance().EnterSiegeWorldMapPlay();
        for (int frame = 0; frame < 8 && Current() != SiegeWorldMapPlay::kType; ++frame) {
            Frame(0.1);
        }
        EXPECT_EQ(Current(), SiegeWorldMapPlay::kType);
        return static_cast<SiegeWorldMapPlay&>(*PlayModuleManager::GetInstance().GetCurrentPlay());
    }

    // The manager holds the village play even while another play is current, so a test can set its
    // flag from outside.
    static Game::VillagePlay& Village() {
        return static_cast<Game::VillagePlay&>(*PlayModuleManager::GetInstance().GetVillagePlay());
    }

    std::unique_ptr<TestSupport::KitServerPeer> m_peer;
    // Number of packets already handed out by SentUpToMarker, where the next call begins.
    size_t m_seen = 0;
    int m_markers = 0;
};

TEST_F(SiegeMapTest, TheVillagesSiegeFlagAsksForTheOwnCastleOnceAndAVoiceGreetsEachEntry) {
    Start();
    Connect();
    int draw = 0;
    // The source reads the variable by reference, so each case sets its own draw without
    // installing a new source.
    GCRandom::SetSource([&draw] { return draw; });
    struct Case {
        bool flag;
        int32_t castle;
        int draw;
        std::vector<std::pair<uint16_t, uint32_t>> sent;
        const char* voice;
    };
    const std::pair<uint16_t, uint32_t> marker{2050, 0};
    // The greeting is the draw's remainder by three: 4 gives 1, 8 gives 2, 7 gives 1, and -3 gives
    // 0. Packet 1369 carries the castle level as its value and goes out when the flag is set and
    // there is a castle.
    const Case cases[] = {
        {false, 3, 0, {marker}, SiegeWorldMapPlay::kGreetings[0]},
        {false, 3, 4, {marker}, SiegeWorldMapPlay::kGreetings[1]},
        {true, 3, 8, {{1369, 3}, marker}, SiegeWorldMapPlay::kGreetings[2]},
        // The flag was consumed: nothing more.
        {false, 3, -3, {marker}, SiegeWorldMapPlay::kGreetings[0]},
        // No castle: the flag goes, nothing is asked.
        {true, -1, 7, {marker}, SiegeWorldMapPlay::kGreetings[1]},
    };
    for (const Case& c : cases) {
        draw = c.draw;
        Siege().ownCastleLevel = c.castle;
        if (c.flag) {
            Village().SetReturnToSiege();
        }
        // Forgets the voices loaded by earlier cases; otherwise the check for the two voices that
        // must not be loaded would find them.
        Game::Action::ResetSoundState();
        const int fills = Siege().mapFills;
        EnterMap();
        EXPECT_EQ(Siege().mapFills, fills + 1);
        EXPECT_EQ(Village().GetReturnFlag(Game::VillagePlay::kReturnSiege), 0);
        EXPECT_EQ(SentUpToMarker(), c.sent) << c.draw;
        for (const char* voice : SiegeWorldMapPlay::kGreetings) {
            EXPECT_EQ(Game::Action::IsSoundLoaded(voice), std::string(voice) == c.voice) << c.draw;
        }
        EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_siege.mp3");
    }
}

TEST_F(SiegeMapTest, GoToVillageSwitchesWithoutReloadAndPostsTheLocalPacket) {
    Start();
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    SiegeWorldMapPlay& map = EnterMap();
    ASSERT_TRUE(map.GetScene());
    // The siege map does not handle the world map action: it returns false and the play stays the
    // same.
    EXPECT_FALSE(map.OnTriggerAction({}, "Go to world map.", {}));
    EXPECT_EQ(Current(), SiegeWorldMapPlay::kType);

    Game::GameMouseInput touch;
    touch.began = 1;
    touch.screenX = 0.25f;
    map.OnMouseInput(touch);
    EXPECT_EQ(map.GetLastMouseInput().screenX, 0.0f) << "the map keeps no copy of a touch";

    GPPool<GCPacketBuffer>* queue = GCPacketParser::GetInstance().GetReceivedQueue();
    // Empties the queue first, so that the packets counted after the switch come from the village
    // action alone. Each buffer goes back to the free pool, as popping takes it out of the queue.
    while (GCPacketBuffer* buffer = queue->Pop(true)) {
        GCPacketParser::GetInstance().GetFreePool()->Push(buffer);
    }
    EXPECT_TRUE(map.OnTriggerAction({}, "Go to village.", {}));
    EXPECT_EQ(Current(), Game::VillagePlay::kType);
    std::vector<int> ids;
    while (GCPacketBuffer* buffer = queue->Pop(true)) {
        // The packet id is two bytes at offset 2, low byte first.
        ids.push_back(buffer->bytes[2] | (buffer->bytes[3] << 8));
        GCPacketParser::GetInstance().GetFreePool()->Push(buffer);
    }
    EXPECT_EQ(ids, std::vector<int>{3558});
    EXPECT_FALSE(map.GetScene()) << "unloaded on the way out";
}

// The world map's two markers, the portraits in the next stage's and the next boss stage's
// "play_focus_ef", stand upright at their scene's origin: no tilt and no depth, unlike a card's portrait.
TEST_F(TowerSiegePlaysTest, TheWorldMapsMarkersStandPlainlyAtTheOrigin) {
    // Two stage nodes with a portrait each, one for the next stage and one for the next boss
    // stage. Both portraits have the same name, so the test has to look for them below their
    // stage.
    WriteNodes("ui/world_map_scene.vyu", N("UI_Root", "",
                                           {N("stage_0", "", {N("play_focus_ef", "Hero Card Portrait")}),
                                            N("stage_5", "", {N("play_focus_ef", "Hero Card Portrait")})}));
    WriteScene("res/scene/world_map.vyg", "ui/world_map_scene.vyu");
    Start();
    ASSERT_TRUE(User().SetRepresentativeHero(NewHero(31, kHeroB)));
    auto& village = static_cast<Game::VillagePlay&>(*PlayModuleManager::GetInstance().GetVillagePlay());
    // Takes the way a player would, through the village's own action, then runs frames until
    // loading is over.
    village.OnTriggerAction({}, "Go to world map.", {});
    for (int frame = 0; frame < 8 && Current() != Game::WorldMapPlay::kType; ++frame) {
        Frame(0.1);
    }
    ASSERT_EQ(Current(), Game::WorldMapPlay::kType);
    Game::BaseGamePlay& map = *PlayModuleManager::GetInstance().GetCurrentPlay();
    // Latest stage 0 without stages: the focus on "stage_0", the boss marker on "stage_5".
    for (const char* stage : {"stage_0", "stage_5"}) {
        // Adds the stage name to any failure inside the loop, since both rounds run the same
        // checks.
        SCOPED_TRACE(stage);
        UINode* node = Find(map, stage);
        ASSERT_NE(node, nullptr);
        auto* portrait = ViewOf<Game::UIHeroCardPortrait>(node->FindNode("play_focus_ef", false).Get());
        ASSERT_NE(portrait, nullptr);
        Game::SceneCharacter* character = portrait->GetSceneCharacter().Get();
        ASSERT_NE(character, nullptr);
        EXPECT_TRUE(character->IsPlainPlacement());
        // Elements 12 to 14 of the matrix hold the translation, which must be zero for a marker at
        // the origin.
        const Engine::Matrix4<float>& m = character->GetModelMatrix();
        EXPECT_FLOAT_EQ(m.m[12], 0.0f);
        EXPECT_FLOAT_EQ(m.m[13], 0.0f);
        EXPECT_FLOAT_EQ(m.m[14], 0.0f);
        // Turned about the vertical axis only: the vertical axis keeps its full length.
        EXPECT_FLOAT_EQ(m.m[10], character->GetScale());
    }
}

} // namespace TowerSiegePlaysTests
