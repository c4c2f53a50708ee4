// The battle plays on a started game: a stage entered through the loading play from a scene file and a
// HUD layout written with the project's writers, then driven frame by frame through the game manager.
#include "Game/battle/CharacterObject.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/battle/ProjectileObject.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GPSkillCoolTime.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/SkillPreviewPlay.h"
#include "Game/plays/TutorialPlay.h"
#include "Game/plays/VillagePlay.h"
#include "Game/plays/WeekDungeonPlay.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "Game/protocol/arena/GPPacketDataArenaEnemyInfo.h"
#include "engine/ui/UIView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/MathUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/support/BattleHudLayout.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "devworld/SceneFileWriter.h"
#include "devworld/WaveWriter.h"
#include "tests/support/StartedGame.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace BattlePlaysTests {

using Engine::PointerTo;
using Game::BaseBattlePlay;
using Game::BattlefieldPlay;
using Game::GameManager;
using Game::PlayModuleManager;
using Game::UIHeroCardPortrait;
using Game::UIHeroInfoPortrait;
using Game::UINode;
using TestSupport::LayoutWriter;

constexpr uint32_t kGuestUser = 7;
// The hero template with a body of known size and with model 3, the model whose "Tap" entry
// WriteTapEntry writes.
constexpr uint32_t kTapTemplate = 1003;
// A hero whose first skill kills: its skill 7105 has a module of kind 6.
constexpr uint32_t kKillerTemplate = 1005;
constexpr uint32_t kKillSkill = 7105;

std::string Text(UINode* node) {
    if (node == nullptr) {
        return "<none>";
    }
    const UINode::UIString& text = node->GetText();
    return std::string(text.begin(), text.end());
}

// Builds a small resource folder, starts the game on it and offers the steps the tests share. The
// folder has to be complete before StartGame, since the start reads the name table and the master
// data. Tests then enter a play, push packets or touch nodes, and let time pass through Frame and
// Advance. Helpers that contain ASSERT macros return void, so their results come back through
// reference parameters or the game's own state.
class BattlePlaysTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        // The game asks for its files by number, and this table gives the names. Some entries are
        // beginnings of names: "ui/loading_" is completed to ui/loading_00.vyu and "scene/battle_"
        // to scene/battle_0001.vyg. A test that opens a layout missing here adds its entry itself.
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(471, "ui/root.vyu")
                        .Add(358, "ui/ready.vyu")
                        .Add(365, "ui/wait.vyu")
                        .Add(10016, "master.mdb")
                        .Add(10009, "ux/setting.txt")
                        .Add(470, "ui/loading_")
                        .Add(20008, "scene/loading.vyg")
                        .Add(20002, "scene/battle_")
                        .Add(362, "ui/battle_end.vyu")
                        .Add(439, "ui/stage_boss.vyu")
                        .Add(440, "ui/stage.vyu")
                        .Add(441, "ui/clear.vyu")
                        .Add(382, "ui/tutorial_clear.vyu")
                        .Add(455, "ui/banner_last.vyu")
                        .Add(456, "ui/banner_next.vyu")
                        .Add(457, "ui/banner.vyu")
                        .Add(458, "ui/lose_week.vyu")
                        .Add(459, "ui/lose_siege.vyu")
                        .Add(460, "ui/lose_arena.vyu")
                        .Add(461, "ui/lose.vyu")
                        .Add(30004, "ui/tips_3")
                        .Add(20005, "scene/week.vyg")
                        .Add(377, "ui/week_loading.vyu")
                        .Add(378, "ui/week_clear.vyu")
                        .Write(m_dir.File("gamedata.dat")));
        for (const char* file :
             {"ui/loading_00.vyu", "ui/battle_end.vyu", "ui/stage_boss.vyu", "ui/stage.vyu",
              "ui/banner_last.vyu", "ui/banner_next.vyu", "ui/banner.vyu"}) {
            WriteLayout(file, file);
        }
        WriteHud();
        WriteClearLayout("ui/clear.vyu");
        WriteClearLayout("ui/tutorial_clear.vyu");
        WriteClearLayout("ui/week_clear.vyu");
        for (const char* file :
             {"ui/lose_week.vyu", "ui/lose_siege.vyu", "ui/lose_arena.vyu", "ui/lose.vyu"}) {
            WriteDefeatLayout(file);
        }
        Engine::MakeDirectories(m_dir.File("res/scene"));
        PointerTo<TestSupport::SceneFile::SceneBody> loading;
        loading.Create();
        ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File("res/scene/loading.vyg"), loading));
        Engine::MakeDirectories(m_dir.File("res/map"));
        PointerTo<TestSupport::SceneFile::SceneBody> village;
        village.Create()->UI("ui/root.vyu");
        ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File("res/map/map_0001.vyg"), village));
        // One scene body with the battle HUD serves three files: the stage battles, map 17 of the
        // skill preview, and the week dungeon.
        PointerTo<TestSupport::SceneFile::SceneBody> battle;
        battle.Create()->UI("ui/hud.vyu");
        for (const char* file :
             {"res/scene/battle_0001.vyg", "res/scene/battle_0017.vyg", "res/scene/week.vyg"}) {
            ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File(file), battle));
        }
        // Hero templates 1001 (model 1) and 1002 (model 2).
        TestSupport::MasterDataWriter data;
        // The two heroes differ in their model, so replacing a character by template 1002 can be
        // seen in the model id changing from 1 to 2.
        MasterData::AddHero(data, 1001).I16(281, 1);
        MasterData::AddHero(data, 1002).I16(281, 2);
        // A hero of model 3 with a body a touch can land on (width 1.6, height 2).
        MasterData::AddHero(data, kTapTemplate).I16(281, 3).F32(245, 1.6f).F32(249, 2.0f);
        MasterData::AddHero(data, kKillerTemplate).I16(281, 1).U32(269, kKillSkill);
        MasterData::AddSkill(data, kKillSkill);
        MasterData::AddAbnormal(data, 9105, kKillSkill, 0).I16(12, 6);
        // The stage the village is entered with, and a day-dungeon stage.
        MasterData::AddStage(data, 1, 0, 1);
        MasterData::AddStage(data, 40103, 0, 1);
        ASSERT_TRUE(data.Write(m_dir.File("res/master.mdb")));
        // The clock is fixed before the start, so choices made from the time come out the same in
        // each run. The stage music, for one, depends on whether the second is even.
        Engine::Clock::SetTestTime(1000.0);
        StartGame();
        // The start read the master data the folder holds.
        ASSERT_TRUE(GPMDBManager::GetInstance().IsLoaded());
        ASSERT_NE(GPMDBManager::GetInstance().FindHeroTemplate(1002), nullptr);
        // User() dereferences the client manager's user without a check, so it has to exist before
        // any test body runs.
        GCClientManager::GetInstance().CreateUser();
        // The start may have switched the sleep setting. Clearing the record lets the stage test
        // expect exactly one call.
        TestSupport::Bridge().autoSleep.clear();
    }

    void TearDown() override {
        // The heroes live until here because decks and characters work on the pointers they were
        // given. A test that makes one a guest hero or unit takes it back first.
        for (GCHero* hero : m_heroes) {
            delete hero;
        }
        TestSupport::StartedGame::TearDown();
    }

    void WriteHud() { WriteNodes("ui/hud.vyu", TestSupport::BattleHudLayout()); }

    void WriteClearLayout(const std::string& file) {
        std::vector<LayoutWriter::Node> nodes;
        for (const char* timer :
             {"timer_gold", "timer_card1", "timer_card2", "timer_chest1", "timer_chest2", "timer_ruby"}) {
            nodes.push_back(LayoutWriter::SmallNode(timer));
        }
        nodes.push_back(LayoutWriter::SmallNode("title", "SceneView"));
        nodes.push_back(LayoutWriter::SmallNode("btn_village", "ImageView"));
        // The action name is what a touch of this button triggers, so the layout itself leads back
        // to the village.
        nodes.back().actionName = "Go to village.";
        // The root carries the file's name, which is how the tests find an open layout in the
        // scene's tree.
        WriteNodes(file, LayoutWriter::SmallNode(file, "", nodes));
    }

    void WriteDefeatLayout(const std::string& file) {
        std::vector<LayoutWriter::Node> group;
        for (const char* button :
             {"btn_village_again", "btn_try_again", "btn_post_stage", "btn_world_map_again",
              "btn_limitless_tower_lose", "btn_visit_enemy", "btn_go_arena", "btn_go_arena_restart"}) {
            group.push_back(LayoutWriter::SmallNode(button, "ImageView"));
        }
        // The eight follow-up buttons sit together inside the reward group, while the retry
        // buttons added below are its neighbours.
        std::vector<LayoutWriter::Node> nodes = {LayoutWriter::SmallNode("group_reward", "", group)};
        for (const char* node : {"btn_go_friend_battle", "btn_go_siege", "btn_retry_adv", "btn_retry_tower",
                                 "btn_retry_open_popup", "image_lose_game", "arena_add_fame"}) {
            const std::string name = node;
            std::vector<LayoutWriter::Node> cost;
            // The price textbox lies inside its retry button, so hiding the button takes the price
            // away with it.
            if (name == "btn_retry_adv" || name == "btn_retry_tower") {
                cost.push_back(LayoutWriter::SmallNode(
                    name == "btn_retry_adv" ? "txt_topaz_count_adv" : "txt_topaz_count_tower", "Textbox"));
            }
            nodes.push_back(LayoutWriter::SmallNode(node, "ImageView", cost));
            // Shown only by the mode that offers them.
            if (std::string(node) == "btn_go_friend_battle" || std::string(node) == "btn_go_siege") {
                nodes.back().flags |= UINode::kFlagHidden;
            }
        }
        for (const char* node : {"txt_ruby_count", "txt_game_tip", "txt_lose_game_title",
                                 "txt_lose_game_des1", "txt_lose_game_des7", "arena_base_pt", "arena_new_pt",
                                 "arena_topaz_pt", "siege_base_pt", "siege_new_pt"}) {
            nodes.push_back(LayoutWriter::SmallNode(node, "Textbox"));
        }
        // Both portrait kinds are put into each defeat layout, so one screen can be checked for
        // the arena's and the siege's way of showing a hero.
        nodes.push_back(LayoutWriter::SmallNode("arena_lose_hero", "Hero Info Portrait"));
        nodes.push_back(LayoutWriter::SmallNode("siege_result_hero", "Hero Card Portrait"));
        WriteNodes(file, LayoutWriter::SmallNode(file, "", nodes));
    }

    // One frame of the game: its update (tasks, the current play) and its render.
    static void Frame(double dt) {
        GameManager::GetInstance().Update(dt);
        GameManager::GetInstance().Render();
    }

    // Frames of 0.1 s (the frame clamps longer steps) until the seconds have passed.
    static void Advance(double seconds) {
        // Adding a half before the cut rounds to the nearest count: 2.1 s becomes 21.5 and so 21
        // frames. A time below 0.05 s gives no frame, so short steps call Frame directly.
        for (int frames = static_cast<int>(seconds * 10.0 + 0.5); frames > 0; --frames) {
            Frame(0.1);
        }
    }

    static uint32_t GameNow() { return GCClientManager::GetInstance().GetGameTimeMs(); }

    static Game::PlayType Current() { return PlayModuleManager::GetInstance().GetCurrentPlayType(); }

    static GCLocalUser& User() { return *GCClientManager::GetInstance().GetUser(); }

    // Enters the stage through the game manager and the loading play; the stage play, current.
    BattlefieldPlay& EnterStage(uint32_t stageId, uint32_t waves) {
        // The stage id and the wave count are set before the entry, because the play has its title
        // and stage bar ready once it is current: 1305 with three waves reads "3-5" and shows
        // stagebar_3.
        GCGame& stage = *GCClientManager::GetInstance().GetStageState();
        stage.SetStageID(stageId);
        stage.SetWaveCount(waves);
        GameManager::GetInstance().EnterBattlefieldPlay(static_cast<int>(stageId), 0);
        // The loading play needs several frames to hand over. The loop ends as soon as the stage
        // play is current, and eight frames are the limit after which the expectation below
        // reports the failure.
        for (int frame = 0; frame < 8 && Current() != BattlefieldPlay::kType; ++frame) {
            Frame(0.1);
        }
        EXPECT_EQ(Current(), BattlefieldPlay::kType);
        // The play alone: the battle sync's phase machines, which drive it in a game, have tests of their
        // own.
        GCClientManager::GetInstance().StopBattleSync();
        // The play alone: the battle sync's phase machines, which drive it in a game, have tests of their
        // own.
        GCClientManager::GetInstance().StopBattleSync();
        return static_cast<BattlefieldPlay&>(*PlayModuleManager::GetInstance().GetCurrentPlay());
    }

    // Answers null when the play has no scene, the scene no root, or the tree no such node. Text
    // and Hidden accept that null, so callers can pass the result straight on.
    static UINode* Hud(BaseBattlePlay& play, const std::string& name) {
        PointerTo<UINode> root = play.GetScene() ? play.GetScene()->GetUIRoot() : PointerTo<UINode>();
        return root ? root->FindNode(name, false).Get() : nullptr;
    }

    static UINode* InButton(BaseBattlePlay& play, int k, const std::string& name) {
        // Buttons count from 0 here and from 1 in the layout: k = 0 is player_skill01.
        UINode* button = Hud(play, "player_skill0" + std::to_string(k + 1));
        return button != nullptr ? button->FindNode(name, false).Get() : nullptr;
    }

    // A missing node counts as hidden. Expecting false therefore proves that the node exists and
    // shows, while expecting true does not prove that it exists.
    static bool Hidden(UINode* node) { return node == nullptr || node->HasFlag(UINode::kFlagHidden); }
    // Walks up to the root, for nodes that vanish because a parent was hidden while their own flag
    // stayed clear. Unlike Hidden, it answers false for null.
    static bool HiddenWithAncestor(UINode* node) {
        for (; node != nullptr; node = node->GetParent().Get()) {
            if (node->HasFlag(UINode::kFlagHidden)) {
                return true;
            }
        }
        return false;
    }

    // The hero starts with template 1001 and model 1, which the master data holds. The fixture
    // owns it and TearDown deletes it, so a test must not.
    GCHero* NewHero(uint64_t uid, uint8_t grade = 5) {
        m_heroes.push_back(new GCHero());
        GCHero* hero = m_heroes.back();
        hero->SetType(1);
        hero->SetUID(uid);
        hero->SetTemplateID(1001);
        hero->SetModelID(1);
        hero->SetGrade(grade);
        return hero;
    }

    // A ready hero added by the hero answer (change kind 1), in the first deck.
    static void AddReadyDeckHero(uint64_t uid) {
        // The hero arrives as a packet, so the user's records own it, unlike those from NewHero.
        // The packets are processed at once, without a frame.
        const PacketBuilder heroes =
            PacketBuilder(250, 10 + 31).U32(6, 1).U64(10, uid).U32(18, 1001).U8(22, 1).U16(23, 3).U32(37, 1);
        GCPacketParser::GetInstance().PushPacket(heroes.Data(), static_cast<int>(heroes.Size()),
                                                 GCPacketSource::GameServer);
        GameManager::GetInstance().ProcessReceivedPackets();
        // The user must have no hero before the call, so a test can use this helper once.
        ASSERT_EQ(User().GetHeroCount(), 1);
        ASSERT_EQ(User().GetDeck(0)->AddHero(1, User().GetHero(0)), 1);
    }
    // The village, entered through the loading play.
    static void EnterVillage() {
        Game::Action::GoToVillage();
        // Up to four seconds of frames for the loading play; a village that is already current
        // ends the loop sooner.
        for (int frame = 0; frame < 40 && Current() != Game::VillagePlay::kType; ++frame) {
            Frame(0.1);
        }
        ASSERT_EQ(Current(), Game::VillagePlay::kType);
    }
    // The player's touch of the node: its action, or its node-name trigger.
    static void Touch(const PointerTo<UINode>& node) {
        ASSERT_TRUE(node);
        // The action and text are taken from the node as the layout holds them. A node made with
        // just a name passes no action, and its name then decides what happens.
        GameManager::GetInstance().OnTriggerAction(Engine::WeakPointerTo<UINode>(node), node->GetActionName(),
                                                   node->GetActionText(), -1.0f);
    }
    // The game server's peer, connected in send mode 2; it leaves the week-dungeon entries (3070) unanswered.
    static void ConnectEntryPeer(TestSupport::GameServerPeer& peer) {
        // Silence is set before connecting, so that no entry request is answered by the peer and
        // the test alone decides which answer the game gets, by pushing it into the parser.
        peer.SetStep(3070, TestSupport::GameServerPeer::Step::Silent);
        GCClientManager::GetInstance().SetNetworkEnabled(true);
        GCClientManager::GetInstance().SetGameSendMode(2);
        ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    }
    // The stage and the ruby price of the next week-dungeon entry the peer receives.
    static void NextEntry(TestSupport::GameServerPeer& peer, uint32_t& stage, uint32_t& price) {
        TestSupport::GameServerPeer::Packet entry;
        ASSERT_TRUE(peer.WaitForPacket(3070, &entry));
        // The price is read from bytes 11 to 14, so 15 bytes are the least the packet may have.
        // The values are copied out because neither offset is a multiple of four.
        ASSERT_GE(entry.bytes.size(), 15u);
        std::memcpy(&stage, entry.bytes.data() + 6, sizeof stage);
        std::memcpy(&price, entry.bytes.data() + 11, sizeof price);
    }

    // Model 3's entry "Tap": an effect, a sound, a background layer and a camera zoom.
    void WriteTapEntry() {
        // The entry gives four different things to observe, so a reduced presentation can be told
        // from a full one by which of them come. It must be written before the first character of
        // model 3 plays it.
        Engine::KeyValueFile config;
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"Tap.PlayEffect", "eff/tap.vym"},
                                         {"Tap.Anchor", "SourceFoot"},
                                         {"Tap.PlaySound", "snd/tap.wav"},
                                         {"Tap.SetLayer", "bg/tap_dark.vys"},
                                         {"Tap.CameraScaling", "2"}}) {
            config.SetString(key, value);
        }
        Engine::MakeDirectories(m_dir.File("res/cfg"));
        ASSERT_TRUE(config.SaveAs(m_dir.File("res/cfg/h_0003.txt").c_str(), false));
        config.SetWriteBack(false);
        // The sound needs a real file behind it, or the check for a loaded sound would fail for a
        // reason of its own.
        m_dir.Write("res/snd/tap.wav", TestSupport::SilentWave(800));
    }
    GCHero* TapHero(uint64_t uid) {
        GCHero* hero = NewHero(uid);
        // The template gives the touchable body and the model leads to the entry file, so both
        // have to change from what NewHero set.
        hero->SetTemplateID(kTapTemplate);
        hero->SetModelID(3);
        return hero;
    }
    // The "Tap" entry played on the play's newest character: whether the layer, the zoom, the effect and the
    // sound came.
    struct TapShown {
        bool layer;
        bool zoom;
        bool effect;
        bool sound;
    };
    // The list's tail is taken as the character, so the hero to test must be the object added
    // last. Without a camera or a character there the result has nothing set and a failure is
    // recorded.
    static TapShown PlayTapEntry(Game::BaseGamePlay& play) {
        TapShown shown{};
        Game::Scene* scene = play.GetScene().Get();
        Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr;
        auto* hero = dynamic_cast<Game::CharacterObject*>(play.ObjectAt(play.GetObjects().tail));
        if (camera == nullptr || hero == nullptr) {
            ADD_FAILURE() << "no camera or no character";
            return shown;
        }
        // Everything is judged by comparing with the state just before the entry, so it works the
        // same on a village and a battle scene.
        const std::string background = scene->GetBackgroundSpriteName();
        const float width = camera->GetOrthographicWidth();
        const uint32_t effects = scene->GetEffects().count;
        // An earlier play of the entry may have left the sound loaded. Stopping it first makes the
        // later check speak of this play alone.
        Game::Action::StopSound("snd/tap.wav");
        hero->PlayEventEntry("Tap", Engine::PointerTo<Game::CharacterObject>());
        shown.layer = scene->GetBackgroundSpriteName() != background;
        // Counted before any frame runs, since frames may end or add effects.
        shown.effect = scene->GetEffects().count == effects + 1;
        shown.sound = Game::Action::IsSoundLoaded("snd/tap.wav");
        // The zoom moves over time, so the camera's width is compared after five frames, while the
        // layer, the effect and the sound are read straight after the call.
        Advance(0.5);
        shown.zoom = camera->GetOrthographicWidth() != width;
        return shown;
    }

    // The entry played on a hero of model 3 that a stage battle, entered now, adds.
    TapShown PlayTapEntryInStage(uint64_t uid) {
        // Entering a new play is part of what is tested: a reduction left from the village or the
        // preview would show in the battle's result.
        BattlefieldPlay& stage = EnterStage(1305, 3);
        const Engine::Vector3<float> at(0, 0, 0);
        stage.AddCharacter(&User(), TapHero(uid), &at);
        return PlayTapEntry(stage);
    }

    bool HasLayout(const std::string& file) {
        const std::vector<std::string> layouts = OpenLayouts();
        return std::find(layouts.begin(), layouts.end(), file) != layouts.end();
    }

    // Owner of the heroes made by NewHero. Decks, characters and guest slots hold pointers to
    // them.
    std::vector<GCHero*> m_heroes;
};

TEST_F(BattlePlaysTest, AStageEnteredThroughTheLoadingPlayShowsItsHudTitleAndMusic) {
    BattlefieldPlay& play = EnterStage(1305, 3);
    Frame(0.02);
    const std::vector<std::string> layouts = OpenLayouts();
    EXPECT_NE(std::find(layouts.begin(), layouts.end(), "ui/stage_boss.vyu"), layouts.end());
    EXPECT_FALSE(Hidden(Hud(play, "txt_area_3")));
    EXPECT_TRUE(Hidden(Hud(play, "txt_area_1")));
    EXPECT_EQ(Text(Hud(play, "txt_stage_num")), "3-5");
    // The wave count picks the bar: with three waves stagebar_3 shows and the other two stay
    // hidden.
    EXPECT_TRUE(Hidden(Hud(play, "stagebar_1")));
    EXPECT_TRUE(Hidden(Hud(play, "stagebar_2")));
    EXPECT_FALSE(Hidden(Hud(play, "stagebar_3")));
    ASSERT_TRUE(play.GetStageBarGauge());
    // The gauge starts with a sliver instead of zero. It moves to a fraction of the wave count
    // when a wave ends.
    EXPECT_FLOAT_EQ(static_cast<Game::UIBarGauge*>(play.GetStageBarGauge()->GetView().Get())->GetValue(),
                    0.001f);
    EXPECT_TRUE(Hud(play, "stage_times")->HasFlag(UINode::kFlagRefreshEveryFrame));
    EXPECT_EQ(Text(Hud(play, "txt_gold")), "0");
    // The halves are frozen at first, since no cool time is running on a freshly entered stage.
    for (int k = 0; k < BaseBattlePlay::kSkillButtons; ++k) {
        EXPECT_TRUE(InButton(play, k, "cooltime_left_view")->HasFlag(UINode::kFlagFrozen)) << k;
    }
    // 1000 s on the clock is even and the selected stage is not above 3800.
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_02_battle_01.mp3");
    EXPECT_EQ(TestSupport::Bridge().autoSleep, std::vector<bool>{false});
    // The knight rides on the gauge's end.
    const Game::UIRect fill = play.GetStageBarGauge()->GetScreenRect();
    // The knight's centre lies 0.05 units inside the right end of the gauge, so its left edge is
    // that end less 0.05 and half its own width.
    EXPECT_NEAR(play.GetStageBarKnight()->GetRect().x,
                fill.x + fill.width - 0.05f - play.GetStageBarKnight()->GetRect().width * 0.5f, 1e-4f);
}

// A stage id with the area node, the number text and the title layout it should produce. Just the
// named area node is checked to be visible.
struct TitleCase {
    uint32_t stage;
    const char* areaNode;
    const char* number;
    const char* layout;
};

class StageTitleTest : public BattlePlaysTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(StageTitleTest, TheAreaTitleAndNumberFollowTheStageId) {
    const TitleCase& c = GetParam();
    BattlefieldPlay& play = EnterStage(c.stage, 1);
    EXPECT_FALSE(Hidden(Hud(play, c.areaNode)));
    EXPECT_EQ(Text(Hud(play, "txt_stage_num")), c.number);
    const std::vector<std::string> layouts = OpenLayouts();
    EXPECT_NE(std::find(layouts.begin(), layouts.end(), c.layout), layouts.end());
    EXPECT_EQ(Hud(play, "txt_stage_num")->GetAnchorMode(), 6);
}

// The last two digits are the stage number and the hundreds digit the area: 1305 and 2305 both
// read "3-5", though the first alone opens the boss layout. The area node does not simply repeat
// the area: 1812 reads "8-12" under txt_area_10, but 1821 reads "8-21" under txt_area_8. The
// six-digit 103006 reads "10-6".
INSTANTIATE_TEST_SUITE_P(Stages, StageTitleTest,
                         testing::Values(TitleCase{1305, "txt_area_3", "3-5", "ui/stage_boss.vyu"},
                                         TitleCase{1306, "txt_area_3", "3-6", "ui/stage.vyu"},
                                         TitleCase{2305, "txt_area_3", "3-5", "ui/stage.vyu"},
                                         TitleCase{1812, "txt_area_10", "8-12", "ui/stage.vyu"},
                                         TitleCase{1821, "txt_area_8", "8-21", "ui/stage.vyu"},
                                         TitleCase{1916, "txt_area_9", "9-16", "ui/stage.vyu"},
                                         TitleCase{103006, "txt_area_16", "10-6", "ui/stage.vyu"}));

// A wiped-out party stops the play time while the defeat screen offers the paid continue; the continue's
// answer takes the offer back and the resumed fight's time runs again.
TEST_F(BattlePlaysTest, ThePaidContinueOfAWipedOutPartyLetsThePlayTimeRunAgain) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    User().SetPlayMode(2);
    Advance(0.5);
    play.OnExterminateHero();
    // The defeat screen opens two seconds after the party fell, so 21 frames are just enough.
    Advance(2.1);
    ASSERT_TRUE(HasLayout("ui/lose.vyu")) << "the defeat screen with its continue";
    const double stopped = play.GetPlayTime();
    Advance(1.0);
    // Exact equality is right here: a clock that stands adds nothing, so there is no rounding to
    // allow for.
    ASSERT_EQ(play.GetPlayTime(), stopped) << "the time stands while the party is down";

    // The game server takes the topaz for the battlefield continue.
    const PacketBuilder answer = PacketBuilder(3164, 18).U32(14, 3);
    GCPacketParser::GetInstance().PushPacket(answer.Data(), static_cast<int>(answer.Size()),
                                             GCPacketSource::GameServer);
    // One frame lets the manager take the packet from the queue. The time after it is measured
    // separately, and asking for half a second out of one leaves room for the moment of resuming.
    Frame(0.1);
    Advance(1.0);
    EXPECT_GT(play.GetPlayTime(), stopped + 0.5);
}

TEST_F(BattlePlaysTest, CharactersAreFoundAddedReplacedAndRemovedByTheirNodes) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    GCHero* hero = NewHero(501);
    GCHero* other = NewHero(502);
    ASSERT_TRUE(User().SetRepresentativeHero(hero));
    play.SetLocalUser(&User());
    const Engine::Vector3<float> at(1, 0, 0);
    play.AddCharacter(&User(), hero, &at);
    // The same hero is added twice on purpose. That gives two nodes with uid 501, and a lookup
    // finds the first of them.
    play.AddCharacter(&User(), hero, &at);
    play.AddCharacter(nullptr, other, &at);
    const int first = play.FindHeroObject(501);
    // Index 0 stands for "not found" in the lookups, so it is not a usable node.
    ASSERT_NE(first, 0);
    EXPECT_EQ(play.GetRepresentativeHeroUid(), 501u);
    // Hero, unit and object ids are looked up apart: the uid of a hero is not found as a unit or
    // as an object id.
    EXPECT_EQ(play.FindUnitObject(501), 0);
    EXPECT_EQ(play.FindObjectById(501), 0);
    // The stage play leaves the gauge as the character made it.
    EXPECT_TRUE(play.CharacterAt(first)->IsGaugeWanted());

    // Only the first of the two is replaced; the new one goes to the tail.
    hero->SetCostumeID(77);
    // The list goes from 501, 501, 502 to 501, 502, 501: the first node is removed and the new
    // character joins at the end. The record takes the new template and model, and costume 77
    // moves to the stored one while none is worn.
    play.ReplaceCharacter(&User(), hero, 1002, true, false);
    EXPECT_EQ(hero->GetModelID(), 2u);
    EXPECT_EQ(hero->GetTemplateID(), 1002u);
    EXPECT_EQ(hero->GetCostumeID(), 0u);
    EXPECT_EQ(hero->GetStoredCostumeID(), 77u);
    const int second = play.FindHeroObject(501);
    EXPECT_NE(second, first);
    EXPECT_EQ(play.GetObjects().Next(second), play.FindHeroObject(502));
    // Without the template nothing changes.
    play.ReplaceCharacter(&User(), hero, 99999, true, true);
    EXPECT_EQ(play.FindHeroObject(501), second);
    EXPECT_EQ(hero->GetStoredCostumeID(), 77u);

    // Another user index keeps the representative uid; the own one clears it.
    play.RemoveCharacter(User().GetUserIndex() + 1, 501);
    EXPECT_EQ(play.GetRepresentativeHeroUid(), 501u);
    const int last = play.FindHeroObject(501);
    ASSERT_NE(last, 0);
    play.RemoveCharacter(User().GetUserIndex(), 501);
    EXPECT_EQ(play.GetRepresentativeHeroUid(), 0u);
    EXPECT_EQ(play.FindHeroObject(501), 0);
    // An event naming the removed node as its target finds an empty target, not node 0.
    const int remaining = play.FindHeroObject(502);
    // `last` now names a freed node. Events may arrive after their character has gone, so the play
    // has to cope with such an index on either side of the event.
    play.OnCharacterNormalAttackBegin(remaining, last);
    play.OnCharacterDamaged(remaining, last, 10, 0, true, 0);
    play.OnCharacterMoveBegin(last, remaining, 0);
    // The freed node is taken again by the next insertion.
    play.AddCharacter(nullptr, hero, &at);
    // Of the nodes freed so far, the most recently freed one is used first. An index is therefore
    // good only until its character is removed; later it can name another one.
    EXPECT_EQ(play.FindHeroObject(501), last);

    play.RemoveAllHeroCharacters(User().GetUserIndex());
    EXPECT_EQ(play.FindHeroObject(501), 0);
    EXPECT_EQ(play.FindHeroObject(502), 0);
    EXPECT_EQ(play.GetObjects().count, 0u);
}

TEST_F(BattlePlaysTest, AProjectileIsLinkedAtItsLaunchAndGoesAtItsHit) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    GCHero* archer = NewHero(41);
    GCHero* target = NewHero(42);
    const Engine::Vector3<float> at(0, 0, 0);
    play.AddCharacter(nullptr, archer, &at);
    play.AddCharacter(nullptr, target, &at);
    // A known source with a kind of the table, then an unknown source, then a kind above the table.
    struct Launch {
        int32_t id;
        uint64_t source;
        int kind;
    };
    // Made at full size at once, so the addresses passed to the play stay the same while the
    // records are filled in.
    std::vector<GCProjectile> records(3);
    const Launch launches[3] = {{71, 41, 0}, {72, 99, 3}, {73, 41, 13}};
    for (int i = 0; i < 3; ++i) {
        // Source 99 belongs to no character on the field, so projectile 72 is launched without one
        // to start from.
        records[i].Set(0, 1, launches[i].source, 1, 42, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr);
        records[i].SetID(launches[i].id);
        play.OnCharacterProjectile(&records[i], launches[i].kind, &at);
    }
    // Two characters and three projectiles: neither the unknown source nor the kind above the
    // table stops a projectile from being made.
    EXPECT_EQ(play.GetObjects().count, 5u);
    for (const Launch& launch : launches) {
        const int index = play.FindObjectById(launch.id);
        ASSERT_NE(index, 0) << launch.id;
        EXPECT_EQ(static_cast<Game::ProjectileObject*>(play.ObjectAt(index))->projectileKind, launch.kind);
        EXPECT_EQ(play.GetObjects().tail == index, launch.id == 73);
    }
    // Every hit removes its projectile, the one whose source is gone too; an unknown id changes nothing.
    play.RemoveCharacter(0, 41);
    for (int32_t id : {71, 72, 73, 74}) {
        play.OnCharacterHit(id);
        EXPECT_EQ(play.FindObjectById(id), 0) << id;
    }
    // The archer was removed and the three hits took the projectiles, so the target alone is left.
    // The hit with id 74 removed nothing.
    EXPECT_EQ(play.GetObjects().count, 1u);
}

TEST_F(BattlePlaysTest, QueuedSoundsPlayOncePerFrameInOrder) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    play.QueueSound("snd/a.wav");
    play.QueueSound("snd/a.wav");
    play.QueueSound("snd/b.wav");
    // A name already waiting is not queued again, and the first request keeps its place. The next
    // frame empties the queue, after which the same sound can be asked for again.
    EXPECT_EQ(play.GetSoundQueue(), (std::vector<std::string>{"snd/a.wav", "snd/b.wav"}));
    Frame(0.02);
    EXPECT_TRUE(play.GetSoundQueue().empty());
}

TEST_F(BattlePlaysTest, RestoringTheEffectStateShowsTheCharactersInTheNextTaskTurn) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    GCHero* hero = NewHero(601);
    const Engine::Vector3<float> at(0, 0, 0);
    play.AddCharacter(nullptr, hero, &at);
    Game::CharacterObject* character = play.CharacterAt(play.FindHeroObject(601));
    Game::SceneCharacter* model = character->GetSceneCharacterRef().Get();
    ASSERT_NE(model, nullptr);
    play.SetCharactersVisible(false);
    EXPECT_TRUE(model->IsHidden());
    // A slowed game gives the restore something to undo. The time scale returns inside the call,
    // while the characters wait for the next frame's tasks.
    GameManager::GetInstance().SetTimeScale(0.5);
    play.RestoreEffectState();
    EXPECT_TRUE(model->IsHidden());
    EXPECT_EQ(GameManager::GetInstance().GetTimeScale(), 1.0);
    Frame(0.02);
    EXPECT_FALSE(model->IsHidden());
}

TEST_F(BattlePlaysTest, RestoringTheEffectStateGlidesTheCameraBackOverThreeTenths) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    Engine::Camera* camera = play.GetScene()->GetCamera().Get();
    ASSERT_NE(camera, nullptr);
    const float saved = play.GetCameraPosition().x;
    // The camera is moved and zoomed away while the play's own camera position, read just before,
    // stays as the place to return to.
    play.SetCameraX(saved + 3.0f);
    camera->SetCustomZoom(2.0f);
    play.RestoreEffectState();
    Advance(0.1); // the glide starts in this frame's task turn
    Advance(0.1);
    // About a third of the way after this frame, so the position must lie clearly between both
    // ends. The margins of 0.1 rule out a camera that has not moved and one that jumped back.
    EXPECT_GT(camera->GetPosition().x, saved + 0.1f);
    EXPECT_LT(camera->GetPosition().x, saved + 2.9f);
    Advance(0.3);
    // Three more frames pass the end of the glide, which must land exactly on the saved position
    // and on zoom 1.
    EXPECT_FLOAT_EQ(camera->GetPosition().x, saved);
    EXPECT_FLOAT_EQ(camera->GetCustomZoom(), 1.0f);
}

// Times in milliseconds: the skill's full cool time, what is left of it, and the text expected.
struct CountdownCase {
    uint32_t coolTime;
    uint32_t remaining;
    const char* shown; // null: hidden
};

class CountdownTest : public BattlePlaysTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, LongCoolTimesCountDownInWholeSeconds) {
    const CountdownCase& c = GetParam();
    BattlefieldPlay& play = EnterStage(1101, 1);
    GCHero* hero = NewHero(701);
    // Deck slot 2 is the one the first button shows.
    User().GetCurrentDeck()->SetHero(2, hero);
    GPSkillCoolTime* entry = hero->GetSkillCoolTime()->GetEntry(0);
    // The entry holds the time at which the skill is ready, not a duration, so the remaining time
    // is added to the present game time.
    entry->Set(9, GameNow() + c.remaining);
    entry->SetCoolTime(c.coolTime);
    Frame(0); // starts the wipe
    EXPECT_EQ(play.GetCoolWipeState(0, 0), 0.0f);
    // The first frame puts the wipe at 0 and the second works out the rest. A step of zero seconds
    // keeps the game time still, so the remaining time is exact to the millisecond.
    Frame(0);
    UINode* countdown = InButton(play, 0, "cooltime_txt_1");
    if (c.shown == nullptr) {
        EXPECT_TRUE(Hidden(countdown));
    } else {
        EXPECT_FALSE(Hidden(countdown));
        EXPECT_EQ(Text(countdown), c.shown);
    }
}

// The number appears from a cool time of 14000 on and is the whole seconds left plus one: 999
// gives 1, 1000 gives 2 and 14000 gives 15. The reader therefore does not see a 0 while the skill
// is still cooling.
INSTANTIATE_TEST_SUITE_P(CoolTimes, CountdownTest,
                         testing::Values(CountdownCase{13999, 5000, nullptr}, CountdownCase{14000, 5000, "6"},
                                         CountdownCase{20000, 1, "1"}, CountdownCase{20000, 999, "1"},
                                         CountdownCase{20000, 1000, "2"}, CountdownCase{20000, 14000, "15"}));

TEST_F(BattlePlaysTest, CoolTimesFillTheButtonsFromTheFirstAndTurnTheHalves) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    const uint32_t now = GameNow();
    GCHero* slot1 = NewHero(801);
    GCHero* slot3 = NewHero(803);
    GCHero* slot4 = NewHero(804);
    GPDeck* deck = User().GetCurrentDeck();
    // Slots 2, 4 and 5 are filled and slot 3 is left empty. The heroes move up, so they use
    // buttons 0, 1 and 2 without a gap.
    deck->SetHero(2, slot1);
    deck->SetHero(4, slot3);
    deck->SetHero(5, slot4);
    // Slot 1: half of 10 s gone; slot 3: three quarters; slot 4: ready before the battle.
    slot1->GetSkillCoolTime()->GetEntry(0)->Set(5, now + 5000);
    slot1->GetSkillCoolTime()->GetEntry(0)->SetCoolTime(10000);
    slot3->GetSkillCoolTime()->GetEntry(0)->Set(6, now + 2500);
    slot3->GetSkillCoolTime()->GetEntry(0)->SetCoolTime(10000);
    // The ready time is set to now - 1 further down, and the value is unsigned, so now must be
    // large enough for that to stay above zero.
    ASSERT_GT(now, 1u);
    slot4->GetSkillCoolTime()->GetEntry(0)->Set(7, now);
    slot4->GetSkillCoolTime()->GetEntry(0)->SetCoolTime(10000);
    Frame(0);
    Frame(0);
    // With 5000 of 10000 ms left the wipe stands at 0.5, and with 2500 left at 0.75. Up to the
    // middle the right half is still to be seen; past it the right half is gone and the left one
    // remains.
    EXPECT_FLOAT_EQ(play.GetCoolWipeState(0, 0), 0.5f);
    EXPECT_FALSE(Hidden(InButton(play, 0, "cooltime_right_view")));
    EXPECT_FLOAT_EQ(play.GetCoolWipeState(1, 0), 0.75f);
    EXPECT_TRUE(Hidden(InButton(play, 1, "cooltime_right_view")));
    EXPECT_FALSE(Hidden(InButton(play, 1, "cooltime_left_view")));
    // Ready at the start: idle, halves hidden, no wipe ever started.
    EXPECT_EQ(play.GetCoolWipeState(2, 0), -1.0f);
    EXPECT_TRUE(Hidden(InButton(play, 2, "cooltime_left_view")));
    // No second skill: its halves and countdown are hidden; buttons 3 and 4 are untouched.
    EXPECT_TRUE(Hidden(InButton(play, 0, "cooltime_txt_2")));
    EXPECT_EQ(play.GetCoolWipeState(3, 0), -1.0f);

    // The ready time passes: the wipe ends idle with its halves hidden.
    slot1->GetSkillCoolTime()->GetEntry(0)->Set(5, now - 1);
    Frame(0);
    EXPECT_EQ(play.GetCoolWipeState(0, 0), -1.0f);
    EXPECT_TRUE(Hidden(InButton(play, 0, "cooltime_left_view")));

    // A fallen hero hides its halves.
    slot3->SetHeroState(2);
    Frame(0);
    EXPECT_TRUE(Hidden(InButton(play, 1, "cooltime_left_view")));
    EXPECT_TRUE(Hidden(InButton(play, 1, "cooltime_right_view")));
}

TEST_F(BattlePlaysTest, APreviewHeroUsesTheFirstButtonOnlyWithATarget) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    const uint32_t now = GameNow();
    GCHero* deckHero = NewHero(901);
    User().GetCurrentDeck()->SetHero(1, deckHero);
    // The hero in slot 1 is cooling down as well, so a value from the deck would show if the
    // button fell back to it while the guest hero has no target.
    deckHero->GetSkillCoolTime()->GetEntry(0)->Set(5, now + 5000);
    deckHero->GetSkillCoolTime()->GetEntry(0)->SetCoolTime(10000);
    GCHero* preview = NewHero(902);
    preview->GetSkillCoolTime()->GetEntry(0)->Set(8, now + 2000);
    preview->GetSkillCoolTime()->GetEntry(0)->SetCoolTime(4000);
    User().SetGuestHero(preview);
    Frame(0);
    EXPECT_EQ(play.GetCoolWipeState(0, 0), -1.0f);
    GCHero* target = NewHero(903);
    User().SetGuestUnit(target);
    // The target completes the pair. As with deck heroes, one frame starts the wipe and the next
    // gives its value: 2000 of 4000 ms left is 0.5.
    Frame(0);
    Frame(0);
    EXPECT_FLOAT_EQ(play.GetCoolWipeState(0, 0), 0.5f);
    EXPECT_TRUE(Hidden(InButton(play, 0, "cooltime_left_view")) == false);
    EXPECT_TRUE(Hidden(InButton(play, 0, "cooltime_txt_2")));
    // The guest pointers are taken back before TearDown deletes the heroes behind them.
    User().SetGuestHero(nullptr);
    User().SetGuestUnit(nullptr);
    EXPECT_EQ(User().GetGuestHero(), nullptr);
}

TEST_F(BattlePlaysTest, TheWaveCameraMovesFourUnitsPerGameSecondAndLandsOnTheTarget) {
    BattlefieldPlay& play = EnterStage(1101, 3);
    Engine::Camera* camera = play.GetScene()->GetCamera().Get();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3<float> start = camera->GetPosition();
    play.OnNextWave(10.0f);
    EXPECT_TRUE(play.IsCameraMoving());
    // 24 frames of 0.1 s at four units a second make 9.6 of the 10 units. The next step would go
    // on to 10.0, which is where the camera lands and the move ends.
    for (int frame = 0; frame < 24; ++frame) {
        Frame(0.1);
    }
    EXPECT_TRUE(play.IsCameraMoving());
    EXPECT_NEAR(camera->GetPosition().x, start.x + 9.6f, 1e-3f);
    Frame(0.1);
    EXPECT_FALSE(play.IsCameraMoving());
    EXPECT_FLOAT_EQ(camera->GetPosition().x, start.x + 10.0f);
    // A second move mid-way starts from where the camera is.
    play.OnNextWave(10.0f);
    Advance(0.5);
    const float midway = camera->GetPosition().x;
    play.OnNextWave(10.0f);
    // The distance is added to the camera's present position. Half a second into the move that is
    // short of the old target, so the two distances do not add up.
    EXPECT_FLOAT_EQ(play.GetCameraTarget().x, midway + 10.0f);
    // The gauge animates to (index + 1) / count.
    auto* gauge = static_cast<Game::UIBarGauge*>(play.GetStageBarGauge()->GetView().Get());
    // OnNextWave does not raise the wave index itself. It is still 0 here, which gives (0 + 1) /
    // 3.
    EXPECT_FLOAT_EQ(gauge->GetTargetValue(), 1.0f / 3.0f);
}

struct BannerCase {
    uint32_t stage;
    uint32_t waveCount;
    bool lastWave;
    const char* layout;
};

class WaveBannerTest : public BattlePlaysTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(WaveBannerTest, TheBannerFollowsTheStageAndTheWave) {
    const BannerCase& c = GetParam();
    // Rows enter through the same stage, 1101, and the stage id is changed after the first wave.
    // That way just the choice of the banner depends on the row.
    BattlefieldPlay& play = EnterStage(1101, c.waveCount);
    const size_t before = OpenLayouts().size();
    play.OnNextWave(10.0f); // the first change opens none
    EXPECT_EQ(OpenLayouts().size(), before);
    GCGame& stage = *GCClientManager::GetInstance().GetStageState();
    stage.SetStageID(c.stage);
    if (c.lastWave) {
        // Raises the index until it names the last wave: with three waves it stops at 2.
        while (stage.GetWaveIndex() + 1 < stage.GetWaveCount()) {
            stage.IncWaveIndex();
        }
    }
    play.OnNextWave(10.0f);
    const std::vector<std::string> layouts = OpenLayouts();
    ASSERT_EQ(layouts.size(), before + 1);
    EXPECT_EQ(layouts.back(), c.layout);
}

// Stage 105 shows both answers for one stage, the last wave against an earlier one. 106 and 1005
// end with the plain banner on their last wave, and 100010 gets the last-wave banner with two
// waves.
INSTANTIATE_TEST_SUITE_P(Stages, WaveBannerTest,
                         testing::Values(BannerCase{105, 3, true, "ui/banner_last.vyu"},
                                         BannerCase{105, 3, false, "ui/banner_next.vyu"},
                                         BannerCase{1005, 3, true, "ui/banner.vyu"},
                                         BannerCase{100010, 2, true, "ui/banner_last.vyu"},
                                         BannerCase{106, 3, true, "ui/banner.vyu"}));

struct ClearCase {
    int kind;
    uint8_t stars;
    const char* open; // the timer left unblocked, or null
};

// The reward kind and the star grade go in, and the timers of the opened screen are read. The star
// grade is stored on the user before the reward arrives.
class ClearScreenTest : public BattlePlaysTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(ClearScreenTest, TheClearScreenUnblocksOnlyTheKindsTimer) {
    const ClearCase& c = GetParam();
    BattlefieldPlay& play = EnterStage(1101, 1);
    User().SetLastClearStars(c.stars);
    play.OnClearStageReward(c.kind);
    // The screen opens between 2.2 and 2.4 seconds after the reward, so it is looked for on both
    // sides of that moment.
    Advance(2.2);
    EXPECT_FALSE(HasLayout("ui/clear.vyu"));
    Advance(0.2);
    ASSERT_TRUE(HasLayout("ui/clear.vyu"));
    // The HUD is hidden through a parent, so the skill button's own flag would not tell.
    EXPECT_TRUE(HiddenWithAncestor(Hud(play, "player_skill01")));
    UINode* layout = play.GetScene()->GetUIRoot()->FindNode("ui/clear.vyu", true).Get();
    ASSERT_NE(layout, nullptr);
    for (const char* timer :
         {"timer_gold", "timer_card1", "timer_card2", "timer_chest1", "timer_chest2", "timer_ruby"}) {
        const bool open = c.open != nullptr && std::string(timer) == c.open;
        // A timer that is not chosen has its action suppressed. Kind 7 with no stars chooses none,
        // so all six stay suppressed.
        EXPECT_EQ(layout->FindNode(timer, false)->HasFlag(UINode::kFlagActionSuppressed), !open) << timer;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClearScreenTest,
                         testing::Values(ClearCase{2, 3, "timer_chest1"}, ClearCase{1, 2, "timer_chest2"},
                                         ClearCase{0, 1, "timer_gold"}, ClearCase{7, 0, nullptr}));

TEST_F(BattlePlaysTest, AClearAnswerLeadsThroughTheClearScreenAndItsVillageButtonBackToTheVillage) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    // The game server's answer to the victory report: stage 1101 cleared with three stars.
    TestSupport::GameServerPeer::Bytes clear = TestSupport::GameServerPeer::ZeroRecord(300);
    // The star byte written below is number 155, so the record must have at least 156 bytes.
    ASSERT_GE(clear.size(), 156u);
    const uint32_t stage = 1101;
    std::memcpy(clear.data() + 6, &stage, sizeof stage);
    // The user's present level is sent back, so the answer brings no change of level into the
    // test.
    const int16_t level = User().GetLevel();
    std::memcpy(clear.data() + 27, &level, sizeof level);
    clear[155] = 3;
    GCPacketParser::GetInstance().PushPacket(clear.data(), static_cast<int>(clear.size()),
                                             GCPacketSource::GameServer);
    Frame(0.1);
    EXPECT_EQ(User().GetLastClearStars(), 3) << "the clear screen's star grade";
    EXPECT_FALSE(HasLayout("ui/clear.vyu"));
    // With the frame that handled the packet this makes 2.5 seconds, past the delay of the clear
    // screen. The packet alone leads there; the test does not call the reward itself.
    Advance(2.4);
    ASSERT_TRUE(HasLayout("ui/clear.vyu"));
    UINode* layout = play.GetScene()->GetUIRoot()->FindNode("ui/clear.vyu", true).Get();
    ASSERT_NE(layout, nullptr);
    PointerTo<UINode> button = layout->FindNode("btn_village", false);
    ASSERT_TRUE(button);

    // The player touches the clear screen's "Go to village.": the loading play, then the village on its
    // own scene, read from the resource folder.
    GameManager::GetInstance().OnTriggerAction(Engine::WeakPointerTo<UINode>(button), button->GetActionName(),
                                               button->GetActionText(), 0.0f);
    for (int frame = 0; frame < 40 && Current() != 1u; ++frame) {
        Frame(0.1);
    }
    ASSERT_EQ(Current(), 1u);
    PointerTo<Game::Scene> village = PlayModuleManager::GetInstance().GetVillagePlay()->GetScene();
    ASSERT_TRUE(village);
    EXPECT_EQ(village->GetUIRootName(), "ui/root.vyu");
    EXPECT_FALSE(HasLayout("ui/clear.vyu"));
}

TEST_F(BattlePlaysTest, ATappedVillageHeroPlaysOnlyEffectAndSoundUntilTheNextPlayLoads) {
    WriteTapEntry();
    Game::Action::GoToVillage();
    for (int frame = 0; frame < 40 && Current() != Game::VillagePlay::kType; ++frame) {
        Frame(0.1);
    }
    ASSERT_EQ(Current(), Game::VillagePlay::kType);
    Game::BaseGamePlay& village = *PlayModuleManager::GetInstance().GetCurrentPlay();
    // Both are dereferenced below, and a village without a camera could not place the touch.
    ASSERT_TRUE(village.GetScene() && village.GetScene()->GetCamera());
    // The player's finger lifts at the screen's centre, over a hero standing where the village finds that
    // touch in its scene: the hero's box spans half its width either side in x and its height up from its
    // foot in y, and its foot's y is its depth.
    Game::GameMouseInput touch;
    touch.ended = 1;
    // The centre of the screen, in pixels. The hero is placed to fit the touch, so the test does
    // not depend on the view's size or on where the village camera stands.
    touch.x = village.GetWidth() / 2;
    touch.y = village.GetHeight() / 2;
    Engine::Camera& camera = *village.GetScene()->GetCamera();
    const int viewport[4] = {0, 0, village.GetWidth(), village.GetHeight()};
    const Engine::Vector3<float> point = Engine::UnprojectScreenPoint(
        touch.x, touch.y, camera.GetViewMatrix() * camera.GetProjectionMatrix(), viewport);
    // The body is two units high, so a foot one unit below the point puts the touch at the middle
    // of its height, and the equal x puts it at the middle of its width.
    const Engine::Vector3<float> foot(point.x, 0, point.y - 1.0f);
    village.AddCharacter(&User(), TapHero(801), &foot);
    // The touch marks the hero as tapped in the village, and that mark reduces the entry played
    // next. The hero was added just before, so it is also the tail PlayTapEntry takes.
    village.OnMouseInput(touch);
    const TapShown tapped = PlayTapEntry(village);
    EXPECT_FALSE(tapped.layer) << "the background stays";
    EXPECT_FALSE(tapped.zoom) << "the camera stays";
    EXPECT_TRUE(tapped.effect);
    EXPECT_TRUE(tapped.sound);

    // The next play loads: the whole entry again.
    const TapShown next = PlayTapEntryInStage(802);
    EXPECT_TRUE(next.layer);
    EXPECT_TRUE(next.zoom);
    EXPECT_TRUE(next.effect);
    EXPECT_TRUE(next.sound);
}

// A play mode with the layout its defeat opens, the buttons that must show, and those that must be
// hidden or absent.
struct DefeatCase {
    const char* name;
    uint32_t mode;
    const char* layout;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

class DefeatScreenTest : public BattlePlaysTest, public testing::WithParamInterface<DefeatCase> {
protected:
    // Runs a defeat in the given mode up to its screen and answers that screen's root, or null
    // when no layout is open. The play entered is the stage play for each mode, and the mode on
    // the user decides which layout comes. Values a screen shows, such as points or costs, must be
    // set before the call.
    UINode* OpenDefeat(uint32_t mode) {
        BattlefieldPlay& play = EnterStage(1101, 1);
        User().SetPlayMode(mode);
        play.OnExterminateHero();
        EXPECT_TRUE(GameManager::GetInstance().AreHeroesExterminated());
        // 0.1 s before the two seconds are over, the battle-end layout is still the newest. Two
        // frames later the defeat screen has opened.
        Advance(1.9);
        const std::vector<std::string> ended = OpenLayouts();
        EXPECT_EQ(ended.empty() ? std::string() : ended.back(), "ui/battle_end.vyu");
        Advance(0.2);
        const std::vector<std::string> layouts = OpenLayouts();
        if (layouts.empty()) {
            ADD_FAILURE() << "no layout open";
            return nullptr;
        }
        // The newest layout is looked up by its own file name, so callers can read which screen
        // came from the node's name.
        return play.GetScene()->GetUIRoot()->FindNode(layouts.back(), true).Get();
    }
};

TEST_P(DefeatScreenTest, EachModeOpensItsLayoutAndFollowUpButtons) {
    const DefeatCase& c = GetParam();
    UINode* layout = OpenDefeat(c.mode);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetName(), c.layout);
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_05_bluesound.mp3");
    for (const char* name : c.shown) {
        EXPECT_FALSE(Hidden(layout->FindNode(name, false).Get())) << name;
    }
    for (const char* name : c.hidden) {
        EXPECT_TRUE(Hidden(layout->FindNode(name, false).Get())) << name;
    }
}

// Stage and Tower share a layout file but not their retry button. Raid and SkillPreview expect the
// same buttons as each other, without the village one. WeekDungeon and Siege have a layout of
// their own, and neither offers the plain retry.
INSTANTIATE_TEST_SUITE_P(
    Modes, DefeatScreenTest,
    testing::Values(DefeatCase{"Stage",
                               2,
                               "ui/lose.vyu",
                               {"btn_retry_adv", "btn_village_again", "btn_try_again", "btn_post_stage",
                                "btn_world_map_again"},
                               {"btn_retry_tower", "btn_limitless_tower_lose"}},
                    DefeatCase{"Tower",
                               3,
                               "ui/lose.vyu",
                               {"btn_retry_tower", "btn_village_again", "btn_limitless_tower_lose"},
                               {"btn_retry_adv", "btn_try_again", "btn_world_map_again"}},
                    DefeatCase{"WeekDungeon",
                               7,
                               "ui/lose_week.vyu",
                               {"btn_village_again", "btn_world_map_again"},
                               {"btn_retry_adv", "btn_retry_tower", "btn_try_again"}},
                    DefeatCase{"Raid",
                               9,
                               "ui/lose.vyu",
                               {"btn_try_again", "btn_post_stage", "btn_world_map_again"},
                               {"btn_village_again", "btn_retry_adv", "btn_retry_tower"}},
                    DefeatCase{"SkillPreview",
                               5,
                               "ui/lose.vyu",
                               {"btn_try_again", "btn_post_stage", "btn_world_map_again"},
                               {"btn_village_again", "btn_retry_adv", "btn_retry_tower"}},
                    DefeatCase{"Siege",
                               4,
                               "ui/lose_siege.vyu",
                               {"btn_village_again", "btn_go_siege"},
                               {"btn_try_again", "btn_retry_adv"}}),
    [](const testing::TestParamInfo<DefeatCase>& info) { return std::string(info.param.name); });

TEST_F(DefeatScreenTest, TheContinueCostsTheSettingsTopazOfTheStageOrTowerFloor) {
    Engine::KeyValueFile settings;
    // No two costs are equal, so a wrong result tells which setting was read instead.
    const std::pair<const char*, const char*> costs[] = {
        {"topaz_count_battlefield_easy", "11"},    {"topaz_count_battlefield_normal", "12"},
        {"topaz_count_battlefield_hard", "13"},    {"topaz_count_battlefield_level_8", "18"},
        {"topaz_count_battlefield_level_9", "19"}, {"topaz_count_tower_level_2", "32"},
        {"topaz_count_tower_level_3", "33"},       {"topaz_count_tower_level_5", "35"}};
    for (const auto& [key, value] : costs) {
        settings.SetString(key, value);
    }
    Engine::MakeDirectories(m_dir.File("res/ux"));
    // The game is already running when the file is written, so the costs below show that the
    // settings are read after the start.
    ASSERT_TRUE(settings.SaveAs(m_dir.File("res/ux/setting.txt").c_str(), false));
    settings.SetWriteBack(false);
    struct Case {
        uint32_t stage;
        int battlefield;
        int tower;
    };
    // A stage has a cost on one side at most. 1005 and 31430 take the easy price, 2001 the normal
    // one and 3040 the hard one, while 3038 and 3039 have settings of their own. 4030 and 5001
    // cost nothing. On the tower side 20010 takes level 2, 20012 and 20015 take level 3, and 19005
    // takes level 5.
    const Case cases[] = {{1005, 11, 0},  {2001, 12, 0},  {3038, 18, 0},  {3039, 19, 0},
                          {3040, 13, 0},  {4030, 0, 0},   {5001, 0, 0},   {31430, 11, 0},
                          {20012, 0, 33}, {20010, 0, 32}, {19005, 0, 35}, {20015, 0, 33}};
    GameManager& manager = GameManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        manager.SetSelectedStageId(c.stage);
        EXPECT_EQ(manager.GetBattlefieldTopazCount(), c.battlefield);
        EXPECT_EQ(manager.GetTowerTopazCount(), c.tower);
    }
    // The price follows the selected stage, not the stage 1101 that OpenDefeat enters, so the
    // screen shows 18.
    manager.SetSelectedStageId(3038);
    UINode* layout = OpenDefeat(2);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(Text(layout->FindNode("txt_topaz_count_adv", false).Get()), "x18");
}

TEST_F(DefeatScreenTest, TheWeekDungeonRetryCostsTheLevelsRubies) {
    // Stage 40103 has stage number 3, whose retry costs 60 rubies. It is set apart from the battle
    // that OpenDefeat enters.
    GameManager::GetInstance().SetWeekDungeonStageId(40103);
    UINode* layout = OpenDefeat(7);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(Text(layout->FindNode("txt_ruby_count", false).Get()), "x60");
}

TEST_F(DefeatScreenTest, ArenaPointsFallAndAFriendBattleHidesThem) {
    GameManager& manager = GameManager::GetInstance();
    // The points before and after the battle. The screen shows the new total, 1470, and in colour
    // the difference, 1470 - 1500 = -30.
    manager.SetBattlePoints(1500, 1470);
    manager.SetArenaFameGained(5);
    UINode* layout = OpenDefeat(6);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetName(), "ui/lose_arena.vyu");
    EXPECT_EQ(Text(layout->FindNode("arena_base_pt", false).Get()), "1470");
    EXPECT_EQ(Text(layout->FindNode("arena_new_pt", false).Get()), "arena_point_color_lose(-30)");
    EXPECT_EQ(layout->FindNode("arena_add_fame", false)->GetView()->GetCutName(), "+5");
    EXPECT_EQ(Text(layout->FindNode("arena_topaz_pt", false).Get()), "x0");
    EXPECT_FALSE(Hidden(layout->FindNode("btn_go_arena", false).Get()));
    EXPECT_TRUE(Hidden(layout->FindNode("btn_go_friend_battle", false).Get()));
}

TEST_F(DefeatScreenTest, AFriendBattleHidesThePointsAndOffersTheFriendBattle) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetBattlePoints(1500, 1470);
    manager.GetArenaModel().SetFriendBattle(true);
    GPPacketDataArenaEnemyInfo opponent;
    opponent.SetName("Rival");
    // The opponent's name is kept as the user to visit, which is what the last expectation reads.
    manager.GetArenaModel().SetOpponent(opponent, 900);
    UINode* layout = OpenDefeat(6);
    ASSERT_NE(layout, nullptr);
    for (const char* name :
         {"arena_base_pt", "arena_new_pt", "arena_add_fame", "btn_go_arena", "btn_go_arena_restart"}) {
        EXPECT_TRUE(Hidden(layout->FindNode(name, false).Get())) << name;
    }
    EXPECT_FALSE(Hidden(layout->FindNode("btn_go_friend_battle", false).Get()));
    // The topaz text stays in a friend battle, although the points and the fame around it go.
    EXPECT_FALSE(Hidden(layout->FindNode("arena_topaz_pt", false).Get()));
    const std::u32string& visit = manager.GetFriendState().GetVisitUserId();
    EXPECT_EQ(std::string(visit.begin(), visit.end()), "Rival");
}

TEST_F(DefeatScreenTest, SiegePointsRiseWithThousandsSeparators) {
    // The second number is the new total, so the gain is 13450 - 12000 = 1450. Total and gain both
    // get a separator, and a gain carries a plus sign.
    GameManager::GetInstance().SetBattlePoints(12000, 13450);
    UINode* layout = OpenDefeat(4);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(Text(layout->FindNode("siege_base_pt", false).Get()), "13,450");
    EXPECT_EQ(Text(layout->FindNode("siege_new_pt", false).Get()), "siege_point_color(+1,450)");
}

// The arena's loser shows the hero record's own model standing (pose 79, no victory); the siege result shows
// the template's model in pose 9; without a representative hero both portraits stay as laid out.
TEST_F(DefeatScreenTest, TheResultPortraitsShowTheRepresentativeHero) {
    GCHero* hero = NewHero(77);
    hero->SetTemplateID(1002);
    // The record's model 7 differs from model 2 of its template 1002, so the two portraits show
    // which source each one uses. Costume 3 comes from the record in both.
    hero->SetModelID(7);
    hero->SetCostumeID(3);
    ASSERT_TRUE(User().SetRepresentativeHero(hero));
    UINode* layout = OpenDefeat(6);
    ASSERT_NE(layout, nullptr);
    auto* arena =
        dynamic_cast<UIHeroInfoPortrait*>(layout->FindNode("arena_lose_hero", false)->GetView().Get());
    auto* siege =
        dynamic_cast<UIHeroCardPortrait*>(layout->FindNode("siege_result_hero", false)->GetView().Get());
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(siege, nullptr);
    EXPECT_EQ(arena->GetHeroTemplateId(), 1002);
    EXPECT_EQ(arena->GetModelId(), 7);
    EXPECT_EQ(arena->GetCostumeId(), 3);
    EXPECT_EQ(arena->GetAnimationNumber(), 79);
    EXPECT_EQ(arena->GetVictoryAnimation(), 0);
    // The model is set up once per portrait. A higher count would mean that the character was
    // built again for each value passed to it.
    EXPECT_EQ(arena->GetCharacterResetCount(), 1);
    EXPECT_EQ(siege->GetModelId(), 2);
    EXPECT_EQ(siege->GetCostumeId(), 3);
    EXPECT_EQ(siege->GetAnimationNumber(), 9);
    EXPECT_EQ(siege->GetCharacterResetCount(), 1);
}

// The siege mode is used here, and its portrait must be untouched: no template and no set-up of a
// character.
TEST_F(DefeatScreenTest, WithoutARepresentativeHeroThePortraitsStayAsLaidOut) {
    UINode* layout = OpenDefeat(4);
    ASSERT_NE(layout, nullptr);
    auto* siege =
        dynamic_cast<UIHeroCardPortrait*>(layout->FindNode("siege_result_hero", false)->GetView().Get());
    ASSERT_NE(siege, nullptr);
    EXPECT_EQ(siege->GetHeroTemplateId(), 0);
    EXPECT_EQ(siege->GetCharacterResetCount(), 0);
}

TEST_F(DefeatScreenTest, TipFiveComesFromTheThirdCutFile) {
    GCRandom::SetSource([] { return 5; });
    UINode* layout = OpenDefeat(2);
    // The fixed source is taken back before the assertions, so a failure that ends the test early
    // cannot leave it in place for later tests.
    GCRandom::SetSource(nullptr);
    ASSERT_NE(layout, nullptr);
    Game::UIView* image = layout->FindNode("image_lose_game", false)->GetView().Get();
    EXPECT_EQ(image->GetCutFile(), "ui/tips_3");
    // Titles count from 1, so a draw of 5 gives number 06. The descriptions run on without a gap
    // from 41 in the first box to 47 in the seventh.
    EXPECT_EQ(Text(layout->FindNode("txt_lose_game_title", false).Get()), "game_tip_title_06");
    EXPECT_EQ(Text(layout->FindNode("txt_lose_game_des1", false).Get()), "game_tip_description_41");
    EXPECT_EQ(Text(layout->FindNode("txt_lose_game_des7", false).Get()), "game_tip_description_47");
}

TEST_F(BattlePlaysTest, LeavingWithinTwoSecondsOpensNoDefeatScreen) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    User().SetPlayMode(2);
    play.OnExterminateHero();
    Advance(1.0);
    PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    // One second before the change and 1.2 after it add up to 2.2, past the moment at which the
    // defeat screen would have opened. The pending opening must not reach the next play.
    Advance(1.2);
    EXPECT_FALSE(HasLayout("ui/lose.vyu"));
}

// Enters a battle play through one of the game manager's enter operations; that play, current.
template <class Enter> BaseBattlePlay& EnterBattle(Game::PlayType type, Enter enter) {
    // The counterpart of EnterStage for the other battle plays. Stage ids or a tutorial step that
    // the play reads must be set by the caller beforehand, and unlike EnterStage the battle sync
    // is left running.
    enter(GameManager::GetInstance());
    for (int frame = 0; frame < 8 && PlayModuleManager::GetInstance().GetCurrentPlayType() != type; ++frame) {
        GameManager::GetInstance().Update(0.1);
        GameManager::GetInstance().Render();
    }
    EXPECT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), type);
    return static_cast<BaseBattlePlay&>(*PlayModuleManager::GetInstance().GetCurrentPlay());
}

struct TutorialNodesCase {
    uint32_t step;
    std::vector<const char*> hidden;
    std::vector<const char*> shown;
};

class TutorialBattleTest : public BattlePlaysTest, public testing::WithParamInterface<TutorialNodesCase> {};

TEST_P(TutorialBattleTest, TheStepHidesItsControlsAndNoStageLayoutOpens) {
    const TutorialNodesCase& c = GetParam();
    // The step is set before the play is entered, since it decides which controls the HUD shows
    // from the beginning.
    GameManager::GetInstance().GetTutorial().SetStep(c.step, 0);
    GCClientManager::GetInstance().GetStageState()->SetStageID(1101);
    BaseBattlePlay& play = EnterBattle(Game::TutorialPlay::kType,
                                       [](GameManager& manager) { manager.EnterTutorialPlay(1101, 0); });
    for (const char* name : c.hidden) {
        EXPECT_TRUE(Hidden(Hud(play, name))) << name;
    }
    for (const char* name : c.shown) {
        EXPECT_FALSE(Hidden(Hud(play, name))) << name;
    }
    EXPECT_FALSE(HasLayout("ui/stage.vyu"));
    EXPECT_FALSE(HasLayout("ui/stage_boss.vyu"));
    EXPECT_FALSE(Hidden(Hud(play, "txt_area_1")));
    EXPECT_EQ(Text(Hud(play, "txt_stage_num")), "1-1");
    // A character asked to show its gauge keeps it hidden and forgets the wish.
    GCHero* hero = NewHero(31);
    const Engine::Vector3<float> at(0, 0, 0);
    play.AddCharacter(nullptr, hero, &at);
    const int index = play.FindHeroObject(31);
    // Here the wish is dropped at once, whereas the stage play leaves a character's gauge wanted.
    play.SetCharacterGaugeVisible(index, true);
    EXPECT_FALSE(play.CharacterAt(index)->IsGaugeWanted());
    // The tutorial belongs to the manager, not to the play, so it is ended before the test leaves.
    GameManager::GetInstance().GetTutorial().End();
}

// Pause and chat stay hidden in the three steps. Step 1 also hides both other controls, step 18
// one of them, and step 4 neither.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialBattleTest,
    testing::Values(
        TutorialNodesCase{1, {"ContainerView_72", "wildcard_00", "btn_pause", "btn_chatting"}, {}},
        TutorialNodesCase{4, {"btn_pause", "btn_chatting"}, {"ContainerView_72", "wildcard_00"}},
        TutorialNodesCase{18, {"ContainerView_72", "btn_pause", "btn_chatting"}, {"wildcard_00"}}));

TEST_F(BattlePlaysTest, TheWeekDungeonShowsItsDayAreaMusicAndClearScreen) {
    // Stage 40203 is day area node 3 at level node 3. The node for level 12 is checked as hidden
    // to show that the others do not appear with it.
    GameManager::GetInstance().SetWeekDungeonStageId(40203);
    BaseBattlePlay& play = EnterBattle(Game::WeekDungeonPlay::kType,
                                       [](GameManager& manager) { manager.EnterWeekDungeonPlay(40203, 0); });
    EXPECT_TRUE(HasLayout("ui/week_loading.vyu"));
    EXPECT_FALSE(Hidden(Hud(play, "txt_day_area_3")));
    EXPECT_FALSE(Hidden(Hud(play, "txt_day_area_level")));
    EXPECT_FALSE(Hidden(Hud(play, "txt_day_area_lev_3")));
    EXPECT_TRUE(Hidden(Hud(play, "txt_day_area_lev_12")));
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_weekdungeon.mp3");
    // The wave reward leaves the gold as it is.
    play.ShowHeroExpGauges(300);
    EXPECT_EQ(static_cast<Game::UITextbox*>(play.GetGoldText()->GetView().Get())->GetNumberTarget(), 0.0f);
    User().SetLastClearStars(0);
    play.OnClearStageReward(1);
    Advance(2.4);
    ASSERT_TRUE(HasLayout("ui/week_clear.vyu"));
    UINode* layout = play.GetScene()->GetUIRoot()->FindNode("ui/week_clear.vyu", true).Get();
    ASSERT_NE(layout, nullptr);
    // Kind 1 without stars opens the first chest timer here. On the stage's clear screen the same
    // kind with two stars opens the second.
    EXPECT_FALSE(layout->FindNode("timer_chest1", false)->HasFlag(UINode::kFlagActionSuppressed));
    EXPECT_TRUE(layout->FindNode("timer_chest2", false)->HasFlag(UINode::kFlagActionSuppressed));
}

// A Monday at noon UTC, the same weekday in every time zone within eleven hours of it.
time_t DayDungeonMonday() {
    // The value is 20801.5 days after the epoch, which was a Thursday. 20801 leaves 4 when divided
    // by 7, so it is a Monday, and the half day makes it noon.
    return 1797249600;
}

// A day-dungeon battle lost: the offer of another try prices the stage the week-dungeon popup chose, and the
// rejoin enters that stage again at the difficulty's price.
TEST_F(BattlePlaysTest, ALostDayDungeonOffersAndRejoinsTheStageThePopupChose) {
    constexpr uint32_t kStage = 40103; // Monday, hard
    constexpr uint64_t kHero = 71;
    GameManager& manager = GameManager::GetInstance();
    // The difficulty button names no day, so the weekday clock must be fixed for "btn_week_hard"
    // to lead to 40103.
    manager.SetWeekdayClock(&DayDungeonMonday);
    Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 126, "ui/retry_offer.vyu");
    WriteNodes("ui/retry_offer.vyu",
               LayoutWriter::SmallNode(
                   "ui/retry_offer.vyu", "",
                   {LayoutWriter::SmallNode("txt_ruby_description", "Textbox"),
                    LayoutWriter::SmallNode("btn_retry_weekdungeon", "ImageView",
                                            {LayoutWriter::SmallNode("txt_ruby_count", "Textbox")}),
                    LayoutWriter::SmallNode("btn_week_rejoin", "ImageView")}));
    AddReadyDeckHero(kHero);

    EnterVillage();
    PointerTo<UINode> hard;
    // A bare node is enough for the touch, because the popup's button works by its name and not by
    // an action of its layout.
    hard.Create()->SetName("btn_week_hard");
    Touch(hard);
    // The server starts the stage with the rubies the player holds.
    const PacketBuilder start =
        PacketBuilder(3071, 1003).U32(6, kStage).U32(10, 1).U8(14, 0).U16(15, 10).U32(995, 2000);
    GCPacketParser::GetInstance().PushPacket(start.Data(), static_cast<int>(start.Size()),
                                             GCPacketSource::GameServer);
    for (int frame = 0; frame < 40 && Current() != Game::WeekDungeonPlay::kType; ++frame) {
        Frame(0.1);
    }
    ASSERT_EQ(Current(), Game::WeekDungeonPlay::kType);
    // The battle sync would go on with the fight by itself; stopped, the defeat called below is
    // what ends the battle.
    GCClientManager::GetInstance().StopBattleSync();
    auto& play = static_cast<BaseBattlePlay&>(*PlayModuleManager::GetInstance().GetCurrentPlay());
    play.OnExterminateHero();
    // The defeat screen needs a little over two seconds, about 21 of these 40 frames.
    for (int frame = 0; frame < 40 && !HasLayout("ui/lose_week.vyu"); ++frame) {
        Frame(0.1);
    }
    ASSERT_TRUE(HasLayout("ui/lose_week.vyu"));
    const PointerTo<UINode> root = play.GetScene()->GetUIRoot();
    Touch(root->FindNode("ui/lose_week.vyu", true)->FindNode("btn_retry_open_popup", false));
    const PointerTo<UINode> offer = root->FindNode("ui/retry_offer.vyu", true);
    ASSERT_TRUE(offer);
    // Stage number 3 of the day dungeon: 60 rubies.
    EXPECT_EQ(Text(offer->FindNode("txt_ruby_description", false).Get()),
              "day_dungeon_continue_ment_1!button1_no60day_dungeon_continue_ment_2");
    EXPECT_EQ(Text(offer->FindNode("txt_ruby_count", true).Get()), "!button1_yes60");

    TestSupport::GameServerPeer peer;
    // The peer is connected after the first entry has been made. The first 3070 it receives is
    // therefore the rejoin and not the earlier start.
    ConnectEntryPeer(peer);
    Touch(offer->FindNode("btn_week_rejoin", false));
    uint32_t stage = 0;
    uint32_t price = 0;
    NextEntry(peer, stage, price);
    EXPECT_EQ(stage, kStage);
    EXPECT_EQ(price, 900u) << "the hard difficulty's rejoin";
}

// The day dungeon's start reads the entry bytes the answers write: a start answer of a level value marks the
// chosen difficulty's entry free, so the next start enters at no price; the result answer's bytes spend it,
// and the start shows the difficulty's ruby price instead.
TEST_F(BattlePlaysTest, TheDayDungeonStartEntersFreeOnTheEntryTheAnswersWrote) {
    constexpr uint32_t kStage = 40103; // Monday, hard: entry 3, 900 rubies
    GameManager& manager = GameManager::GetInstance();
    manager.SetWeekdayClock(&DayDungeonMonday);
    Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 218, "ui/day_ready.vyu");
    LayoutWriter::Node start = LayoutWriter::SmallNode("btn_gotobattlefield", "ImageView");
    // The start button works by its action name, unlike the difficulty button, which is a bare
    // named node.
    start.actionName = "Go to battlefield.";
    WriteNodes("ui/day_ready.vyu",
               LayoutWriter::SmallNode("ui/day_ready.vyu", "",
                                       {LayoutWriter::SmallNode("txt_revive_cash_description", "Textbox"),
                                        LayoutWriter::SmallNode("txt_revive_cash_ruby", "Textbox"), start}));
    AddReadyDeckHero(71);
    User().GetInventory()->SetLimit(50);
    TestSupport::GameServerPeer peer;
    ConnectEntryPeer(peer);
    PointerTo<UINode> hard;
    hard.Create()->SetName("btn_week_hard");
    EnterVillage();
    Touch(hard);

    // An answer of the server and its effect: the play it leads to, and whether the next start is
    // free. The cases build on each other, since the second spends the free entry the first one
    // granted, so their order matters.
    struct Case {
        const char* what;
        PacketBuilder answer;
        Game::PlayType play; // the play the answer leaves current
        bool free;
    };
    const Case cases[] = {
        {"the start answer of level value 1 marks the hard entry",
         PacketBuilder(3071, 1003).U32(6, kStage).U32(10, 1).U8(14, 0).U16(15, 10).U32(991, 1).U32(995, 2000),
         Game::WeekDungeonPlay::kType, true},
        {"the result answer's bytes spend it", PacketBuilder(3091, 144), Game::VillagePlay::kType, false},
    };
    double now = 1000.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GCPacketParser::GetInstance().PushPacket(c.answer.Data(), static_cast<int>(c.answer.Size()),
                                                 GCPacketSource::GameServer);
        // Handles the answer. The loop after it waits for the play the answer leads to; the result
        // answer leaves the village current, so there it ends at once.
        Frame(0.1);
        for (int frame = 0; frame < 40 && Current() != c.play; ++frame) {
            Frame(0.1);
        }
        ASSERT_EQ(Current(), c.play);
        GCClientManager::GetInstance().StopBattleSync();
        // The choice is made again from the village for each case, which sets the dungeon stage
        // anew before the start popup opens.
        EnterVillage();
        Touch(hard);
        ASSERT_EQ(manager.GetWeekDungeonStageId(), static_cast<int>(kStage));
        const PointerTo<UINode> ready = Game::Action::OpenUIFileById(218, false);
        ASSERT_TRUE(ready);
        // Each start two seconds after the last, past the start button's request guard.
        now += 2.0;
        Engine::Clock::SetTestTime(now);
        GCClientManager::GetInstance().SetTimeMs(static_cast<uint32_t>(now * 1000.0));
        Touch(ready->FindNode("btn_gotobattlefield", false));
        const std::string price = Text(ready->FindNode("txt_revive_cash_ruby", false).Get());
        if (c.free) {
            EXPECT_EQ(price, "");
            uint32_t stage = 0;
            // Begins at 1, so the 0 expected below must have come from the packet.
            uint32_t paid = 1;
            NextEntry(peer, stage, paid);
            EXPECT_EQ(stage, kStage);
            EXPECT_EQ(paid, 0u) << "a free entry";
        } else {
            // With a price to pay, the touch shows it on the popup. The test ends there and waits
            // for no entry request.
            EXPECT_EQ(price, "!button1_yes900");
        }
    }
}

// A previewed skill that kills reduces the presentation of its own action only: the end of the skill's
// action clears the mark, so a later stage battle's character swaps the layer and zooms the camera again.
TEST_F(BattlePlaysTest, AKillingPreviewSkillLeavesTheNextBattlesPresentationWhole) {
    WriteTapEntry();
    // The preview's buttons are recognised by their names, so nodes without a layout can stand in
    // for them.
    auto named = [](const std::string& name) {
        PointerTo<UINode> node;
        node.Create()->SetName(name);
        return node;
    };
    // The book's hero is the one the preview shows, so it has to be chosen before the preview
    // button is touched.
    GameManager::GetInstance().GetUIHandler()->heroBookHeroID = kKillerTemplate;
    Touch(named("btn_skill_freeview"));
    for (int frame = 0; frame < 40 && Current() != Game::SkillPreviewPlay::kType; ++frame) {
        Frame(0.1);
    }
    ASSERT_EQ(Current(), Game::SkillPreviewPlay::kType);
    GCClientManager::GetInstance().StopBattleSync();
    const GCHero* hero = User().GetGuestHero();
    ASSERT_NE(hero, nullptr);
    // The preview needs both: the guest hero uses the skill and the guest unit is its target.
    ASSERT_NE(User().GetGuestUnit(), nullptr);
    Touch(named("btn_skill01"));
    Frame(0.1);
    // Checked while the skill's action still runs. Without the mark being set here, the battle's
    // full presentation at the end would prove nothing.
    ASSERT_TRUE(GCClientManager::GetInstance().GetAnimationEventFlag())
        << "the kill mark reduces the skill's action";
    // The skill's action ends.
    const PacketBuilder end = PacketBuilder(690, 18).U32(6, hero->GetType()).U64(10, hero->GetUID());
    ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(end.Data(), static_cast<int>(end.Size()),
                                                         GCPacketSource::Local));
    Frame(0.1);

    const TapShown shown = PlayTapEntryInStage(803);
    // The layer and the zoom are what a reduced presentation leaves out, so they are the two that
    // tell whether the mark is gone.
    EXPECT_TRUE(shown.layer);
    EXPECT_TRUE(shown.zoom);
}

TEST_F(BattlePlaysTest, TheSkillPreviewLoadsMapSeventeenAtCameraTwentyOne) {
    BaseBattlePlay& play = EnterBattle(Game::SkillPreviewPlay::kType,
                                       [](GameManager& manager) { manager.EnterSkillPreviewPlay(1101, 21); });
    EXPECT_EQ(play.battleMapNumber, 17u);
    ASSERT_TRUE(play.GetScene());
    EXPECT_EQ(play.GetScene()->GetUIRootName(), "ui/hud.vyu");
    // The second argument of the entry is the camera's x position: 21 arrives as it was given.
    EXPECT_FLOAT_EQ(play.GetScene()->GetCamera()->GetPosition().x, 21.0f);
}

// The fixed random draw and the uid of the hero whose victory is expected to be heard.
struct BestCase {
    int draw;
    uint64_t heard;
};

class BattleEndTest : public BattlePlaysTest, public testing::WithParamInterface<BestCase> {};

TEST_P(BattleEndTest, TheBestLivingWinnerPosesWithSound) {
    BattlefieldPlay& play = EnterStage(1101, 1);
    const Engine::Vector3<float> at(0, 0, 0);
    // Grade 6 and added last, so this hero would compete for the sound if the dead were not left
    // out.
    GCHero* dead = NewHero(4, 6);
    dead->SetActionState(GPMoveObject::kDeadState);
    // Added in uid order, which is the order in which the best are compared: grade 5 first, then
    // the two of grade 6.
    for (GCHero* hero : {NewHero(1, 5), NewHero(2, 6), NewHero(3, 6), dead}) {
        play.AddCharacter(nullptr, hero, &at);
    }
    // The lambda copies the row's number, so each draw during the battle's end has the same
    // result.
    GCRandom::SetSource([draw = GetParam().draw] { return draw; });
    play.OnBattleEnd(true, false, true);
    GCRandom::SetSource(nullptr);
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_03_victory.mp3");
    for (uint64_t uid = 1; uid <= 3; ++uid) {
        Game::CharacterObject* character = play.CharacterAt(play.FindHeroObject(static_cast<long long>(uid)));
        EXPECT_TRUE(character->IsVictoryPlayed()) << uid;
        // The three living winners all pose, but one is heard. Uid 1 has the lower grade and stays
        // silent whatever is drawn.
        EXPECT_EQ(character->IsSoundEnabled(), uid == GetParam().heard) << uid;
    }
    EXPECT_FALSE(play.CharacterAt(play.FindHeroObject(4))->IsVictoryPlayed());
    // A second end neither restarts the music nor repeats a victory.
    play.OnBattleEnd(true, false, false);
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_03_victory.mp3");
}

// An odd draw keeps the first grade-6 hero, an even one moves to the later one; grade 5 is never heard.
INSTANTIATE_TEST_SUITE_P(Draws, BattleEndTest, testing::Values(BestCase{1, 2}, BestCase{2, 3}));

} // namespace BattlePlaysTests
