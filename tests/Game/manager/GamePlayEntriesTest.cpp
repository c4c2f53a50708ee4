// Entering plays through the real loading play in a started game, with recording plays in place of the
// targets; the loading play's task switching to the target in a later frame; the quest-list request read at
// a kit server; the stage and tower entry checks over stage templates written with the master-data writer.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Clock.h"
#include "devworld/KitServerPeer.h"
#include "devworld/MasterDataWriter.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "tests/support/StartedGame.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::GameManager;
using Game::PlayModuleManager;
using Game::PlayType;

// What the plays heard, "<type>:<event>", in order.
std::vector<std::string> g_entryLog;

// The type goes in as its number, so a load heard by play 7 becomes "7:load"; the tests compare
// these strings letter for letter, order included.
void NoteEntry(PlayType type, const std::string& event) {
    g_entryLog.push_back(std::to_string(type) + ":" + event);
}

// The type the next recording play is made for (references make their objects without arguments).
PlayType g_nextEntryPlayType = 0;

// A play that notes its life cycle and the user record it gets; the battle form notes its camera too.
template <class Base> class EntryPlay : public Base {
public:
    // Takes its type from the global, so g_nextEntryPlayType must be set before Create() runs, as
    // StartWithRecordingPlays does in each round.
    EntryPlay() : Base(g_nextEntryPlayType) {}
    // Neither argument is logged and the base is not called, so a load here brings in nothing and
    // leaves just its note.
    void Load(int, int) override { NoteEntry(this->GetType(), "load"); }
    void Unload() override { NoteEntry(this->GetType(), "unload"); }
    // Left empty without a note, so ending the game adds nothing to the log.
    void Finalize() override {}
    // Logged as "current": this note tells that the play has taken over, while "load" alone tells
    // that it was prepared behind the loading play.
    void OnPlayModuleLoaded() override { NoteEntry(this->GetType(), "current"); }
    // The pointer is tested but not kept, so "no user" would reveal an entry that hands over a
    // null record.
    void SetLocalUser(GCLocalUser* user) override {
        NoteEntry(this->GetType(), user != nullptr ? "user" : "no user");
    }
    // Frames pass through here and Render silently, which lets a test run GameFrame and still find
    // the hand-over note last in the log.
    void Update(double, double, double, double) override {}
    void Render() override {}
};

// Used for the types whose camera and battleMapNumber the tests read; it needs the real
// BaseBattlePlay beneath it for the map number.
class EntryBattlePlay : public EntryPlay<Game::BaseBattlePlay> {
public:
    void SetCameraX(float x) override {
        char text[32];
        // %g drops trailing zeros, so 2.5f is noted as "camera 2.5", 4 as "camera 4" and -1 as
        // "camera -1"; the expected logs are written in that form.
        std::snprintf(text, sizeof text, "camera %g", x);
        NoteEntry(GetType(), text);
        // The value still reaches the base, so the play's own camera state is the same as without
        // the note.
        BaseBattlePlay::SetCameraX(x);
    }
};

constexpr uint32_t kStageWithScene = 501;
// The number expected in battleMapNumber after entering stage 501, which shows that the entry
// looked the template up instead of passing the stage id on.
constexpr uint32_t kStageScene = 42;
// Kept as int16_t because it is written with I16 and compared with the user's 16-bit stamina.
constexpr int16_t kStageCost = 5;

// Order matters in this fixture: SetUp writes the master data, StartWithRecordingPlays starts the
// game on it and then swaps the plays, and MakeCurrent sets the scene for each case.
class GamePlayEntriesTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        // The base goes first, since m_dir is used below to place the master data.
        StartedGame::SetUp();
        // The log is a global and outlives a test, so notes from an earlier one would otherwise
        // open this one's log.
        g_entryLog.clear();
        // One stage template: scene 42, stamina cost 5.
        TestSupport::MasterDataWriter master;
        // The first argument of each field call is its position in the record. The file has to be
        // on disk before StartGame, which reads it.
        master.Add(14).U32(0, kStageWithScene).U32(94, kStageScene).I16(118, kStageCost);
        ASSERT_TRUE(master.Write(m_dir.File("res/master.mdb")));
    }

    GameManager& Game() { return GameManager::GetInstance(); }
    PlayModuleManager& Plays() { return PlayModuleManager::GetInstance(); }
    // The cast gives null if the loading play were of another class; the callers use the result
    // unchecked and rely on this slot never being replaced.
    Game::LoadingPlay* Loading() { return dynamic_cast<Game::LoadingPlay*>(Plays().GetLoadingPlay().Get()); }

    // Starts the game with the master data and recording plays of every type but the loading play.
    void StartWithRecordingPlays() {
        // The plays are replaced after the start, so the recording plays take the place of the
        // ones the game made for itself. A failed ASSERT below leaves only this helper, and the
        // calling test would go on.
        StartGame();
        // The start read the master data the folder holds.
        ASSERT_TRUE(GPMDBManager::GetInstance().IsLoaded());
        for (PlayType type = 1; type <= PlayModuleManager::kLastPlayType; ++type) {
            // The loading play stays real because the tests read its target type and pageShown,
            // and because it must carry out the later switch itself.
            if (type == PlayModuleManager::kPlayLoading) {
                continue;
            }
            // Has to come before either Create() below, whose constructor reads it.
            g_nextEntryPlayType = type;
            // Type 14 is named apart from the battle types because the skill preview is expected
            // to get a camera and map number 17, which only the battle form can show.
            if (PlayModuleManager::IsBattlePlayType(type) || type == 14) {
                Engine::PointerTo<EntryBattlePlay> play;
                play.Create();
                Plays().SetPlay(type, play);
            } else {
                Engine::PointerTo<EntryPlay<Game::BaseGamePlay>> play;
                play.Create();
                Plays().SetPlay(type, play);
            }
        }
    }

    // Makes `type` current quietly.
    void MakeCurrent(PlayType type) {
        Plays().ChangePlay(type, false, false, true);
        // The change itself may note an unload or a "current"; dropping them makes the log start
        // with the entry under test.
        g_entryLog.clear();
    }

    Game::BaseBattlePlay* Battle(PlayType type) {
        // Gives null for types that hold the plain recording play, such as 1, 4, 5 and 6, so
        // callers use it to tell whether a map number exists.
        return dynamic_cast<Game::BaseBattlePlay*>(Plays().GetPlay(type).Get());
    }

    // The user's heroes outlive the game's end, which still reads them.
    std::vector<std::unique_ptr<GCHero>> m_heroes;
};

// Every case runs in the same game, one after the other, so each round has to set up what the one
// before may have changed.
TEST_F(GamePlayEntriesTest, EachEntryUnloadsLoadsAndHandsOverAsTabled) {
    StartWithRecordingPlays();
    struct Case {
        const char* what;
        PlayType current;
        // The entry is kept as a callable since the entry methods differ in name and arguments.
        std::function<void(GameManager&)> enter;
        std::vector<std::string> log;
        PlayType target;
        bool pageShown;
        int mapNumber; // the target's battle map number afterwards; 0: not a battle play
    };
    // Zero can mean "no map number" because no battle case below expects 0.
    const int kNone = 0;
    // Two unloads may lead a log. From siege world map 4 to siege warfare they read "1:unload",
    // "4:unload": first a fixed play, then the current one. From village 1 both hit the same play,
    // hence "1:unload" twice. The week dungeon and the raid unload their own play first, 16 or 17.
    // An unknown stage such as 999 still enters, with map number 1.
    const std::vector<Case> cases = {
        {"battlefield",
         1,
         [](GameManager& m) { m.EnterBattlefieldPlay(kStageWithScene, 2.5f); },
         {"1:unload", "1:unload", "7:load", "7:user", "7:camera 2.5"},
         7,
         true,
         kStageScene},
        {"battlefield, no template",
         1,
         [](GameManager& m) { m.EnterBattlefieldPlay(999, -1); },
         {"1:unload", "1:unload", "7:load", "7:user", "7:camera -1"},
         7,
         true,
         1},
        {"limitless tower",
         1,
         [](GameManager& m) { m.EnterLimitlessTowerPlay(kStageWithScene); },
         {"1:unload", "1:unload", "8:load", "8:user"},
         8,
         true,
         kStageScene},
        {"arena",
         1,
         [](GameManager& m) { m.EnterArenaPlay(kStageWithScene); },
         {"1:unload", "1:unload", "11:load", "11:user", "11:camera 0"},
         11,
         true,
         kStageScene},
        {"siege warfare",
         4,
         [](GameManager& m) { m.EnterSiegeWarfarePlay(kStageWithScene); },
         {"1:unload", "4:unload", "9:load", "9:user"},
         9,
         true,
         kStageScene},
        {"week dungeon",
         1,
         [](GameManager& m) { m.EnterWeekDungeonPlay(kStageWithScene, 1.5f); },
         {"16:unload", "1:unload", "16:load", "16:user", "16:camera 1.5"},
         16,
         true,
         kStageScene},
        {"raid",
         1,
         [](GameManager& m) { m.EnterRaidPlay(kStageWithScene); },
         {"17:unload", "1:unload", "17:load", "17:user"},
         17,
         true,
         kStageScene},
        {"tutorial",
         1,
         [](GameManager& m) { m.EnterTutorialPlay(kStageWithScene, 4); },
         {"1:unload", "1:unload", "10:load", "10:user", "10:camera 4"},
         10,
         true,
         kStageScene},
        {"skill preview from the village keeps it",
         1,
         [](GameManager& m) { m.EnterSkillPreviewPlay(7, 3); },
         {"14:load", "14:user", "14:camera 3"},
         14,
         true,
         17},
        {"skill preview from the world map unloads it",
         3,
         [](GameManager& m) { m.EnterSkillPreviewPlay(7, 3); },
         {"3:unload", "14:load", "14:user", "14:camera 3"},
         14,
         true,
         17},
        {"siege world map from the encyclopedia",
         6,
         [](GameManager& m) { m.EnterSiegeWorldMapPlay(); },
         {"6:unload", "4:load"},
         4,
         false,
         kNone},
        {"siege world map from the village",
         1,
         [](GameManager& m) { m.EnterSiegeWorldMapPlay(); },
         {"4:load"},
         4,
         false,
         kNone},
        {"relationships", 6, [](GameManager& m) { m.EnterRelationshipsPlay(); }, {"5:load"}, 5, false, kNone},
        {"encyclopedia", 5, [](GameManager& m) { m.EnterEncyclopediaPlay(); }, {"6:load"}, 6, false, kNone},
        {"village through the loading play",
         7,
         [](GameManager& m) { m.EnterVillagePlay(0); },
         {"7:unload", "1:load"},
         1,
         true,
         kNone},
    };
    for (const Case& c : cases) {
        MakeCurrent(c.current);
        // Set to 1 first, so a case expecting false proves that the entry cleared it and did not
        // merely find it cleared.
        Loading()->pageShown = 1;
        if (Game::BaseBattlePlay* battle = Battle(c.target)) {
            // -7 is no expected map number, so a value left from an earlier case cannot pass for
            // one set by this entry.
            battle->battleMapNumber = -7;
        }
        c.enter(Game());
        // The loading play's own load and current notes are not the plays'.
        EXPECT_EQ(g_entryLog, c.log) << c.what;
        // Even with the target loaded, the entry stops at the loading play; the target waits there
        // until a later frame.
        EXPECT_EQ(Plays().GetCurrentPlayType(), PlayModuleManager::kPlayLoading) << c.what;
        EXPECT_EQ(Loading()->GetTargetType(), c.target) << c.what;
        EXPECT_EQ(Loading()->pageShown != 0, c.pageShown) << c.what;
        if (c.mapNumber != kNone) {
            EXPECT_EQ(Battle(c.target)->battleMapNumber, c.mapNumber) << c.what;
        }
    }
}

// Stages 1101, 1103 and 1105 can turn a battlefield entry into the tutorial play, 10; otherwise it
// goes to the battlefield play, 7.
TEST_F(GamePlayEntriesTest, TheBattlefieldOffersItsStageToTheTutorialFirst) {
    StartWithRecordingPlays();
    struct Case {
        uint32_t step;    // the tutorial step running
        uint8_t stepFive; // the user's progress byte 5
        int stage;
        PlayType target;
    };
    // Stage 1101 is taken in step 1 but not in step 2, and 1103 in step 4. With no step running,
    // 1105 is taken only while progress byte 5 is 0; with the byte at 1, or with stage 1102, the
    // battlefield opens.
    const Case cases[] = {
        {1, 0, 1101, 10},
        {2, 0, 1101, 7},
        {4, 0, 1103, 10},
        {Game::Tutorial::kNoStep, 0, 1105, 10},
        {Game::Tutorial::kNoStep, 1, 1105, 7},
        {Game::Tutorial::kNoStep, 0, 1102, 7},
    };
    for (const Case& c : cases) {
        MakeCurrent(1);
        // Set again each round because an accepted stage can move the tutorial on: 1105 leaves it
        // in step 5, which would falsify the next case.
        Game().GetTutorial().SetStep(c.step, 0);
        GCClientManager::GetInstance().GetUser()->SetTutorialFlag(5, c.stepFive);
        Game().EnterBattlefieldPlay(c.stage, 6);
        EXPECT_EQ(Loading()->GetTargetType(), c.target) << c.stage << " in step " << c.step;
        // back() on an empty vector is undefined, so the test stops here if nothing was logged.
        ASSERT_FALSE(g_entryLog.empty());
        // The camera value 6 has to reach whichever play was chosen, so the detour through the
        // tutorial must pass it on.
        EXPECT_EQ(g_entryLog.back(), std::to_string(c.target) + ":camera 6") << c.stage;
    }
    // 1105 started step 5.
    Game().GetTutorial().SetStep(Game::Tutorial::kNoStep, 0);
    // With this byte at 1 the entry below would go to the battlefield and start no step.
    GCClientManager::GetInstance().GetUser()->SetTutorialFlag(5, 0);
    Game().EnterBattlefieldPlay(1105, 0);
    EXPECT_EQ(Game().GetTutorial().GetStep(), 5u);
}

TEST_F(GamePlayEntriesTest, EnteringTheGameHidesTheNoticeLoadsTheVillageAndFreesTheLoginButtons) {
    StartWithRecordingPlays();
    MakeCurrent(12);
    // Set busy beforehand, so the 0 checked at the end must come from OnEnterGame.
    Game().GetUIHandler()->loginBusy = 1;
    // Emptied so that the count of one below covers this call alone and not what the start sent
    // over the bridge.
    TestSupport::Bridge().calls.clear();
    Game().OnEnterGame(3);
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeHideScrollNotice").size(), 1u);
    // There is no "1:current" yet: the village is loaded and has its user, but is only the loading
    // play's target.
    EXPECT_EQ(g_entryLog, (std::vector<std::string>{"12:unload", "1:load", "1:user"}));
    EXPECT_EQ(Loading()->GetTargetType(), 1u);
    EXPECT_EQ(Game().GetUIHandler()->loginBusy, 0);
}

// The skill preview leaves the village loaded when entered from it, so the way back needs no
// loading play. Compare the entry from 7 in the table above, which reloads the village.
TEST_F(GamePlayEntriesTest, FromTheSkillPreviewTheVillageComesAtOnceWithoutReload) {
    StartWithRecordingPlays();
    MakeCurrent(14);
    Game().EnterVillagePlay(2);
    // The absence of "1:load" is the point here: the village becomes current inside the call
    // itself.
    EXPECT_EQ(g_entryLog, (std::vector<std::string>{"14:unload", "1:current"}));
    EXPECT_EQ(Plays().GetCurrentPlayType(), 1u);
}

TEST_F(GamePlayEntriesTest, TheLoadingPlaySwitchesToItsTargetInALaterFrame) {
    StartWithRecordingPlays();
    MakeCurrent(1);
    // The engine's clock is put on a fixed test time, so the switch does not depend on how fast
    // the machine runs.
    Engine::Clock::SetTestTime(1000.0);
    Game().EnterArenaPlay(kStageWithScene);
    EXPECT_EQ(Plays().GetCurrentPlayType(), PlayModuleManager::kPlayLoading);
    // At most 30 frames of 0.1, 3 seconds of game time; the loop ends at the switch, and a play
    // that never comes fails the check after it instead of hanging.
    for (int frame = 0; frame < 30 && Plays().GetCurrentPlayType() != 11; ++frame) {
        GameFrame(0.1);
    }
    EXPECT_EQ(Plays().GetCurrentPlayType(), 11u);
    ASSERT_FALSE(g_entryLog.empty());
    EXPECT_EQ(g_entryLog.back(), "11:current");
}

// Each case asks both checks about the same deck, so their differences come from stamina and the
// stage template alone.
TEST_F(GamePlayEntriesTest, StageAndTowerEntryChecks) {
    StartWithRecordingPlays();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    std::vector<std::unique_ptr<GCHero>>& heroes = m_heroes;
    for (uint64_t uid = 1; uid <= 6; ++uid) {
        // The vector owns the heroes while the user is given raw pointers, which is why they live
        // in the fixture and not in this test body.
        heroes.push_back(std::make_unique<GCHero>());
        heroes.back()->SetUID(uid);
        heroes.back()->SetHeroState(1);
        user->AddHero(heroes.back().get());
    }
    // The checks look at the current deck, and the cases below fill deck 1.
    user->SetCurrentDeckIndex(1);
    struct Case {
        const char* what;
        std::vector<int> deckHeroes; // indexes of the heroes in the current deck
        // An index into the six heroes, not into the deck, so hero 5 can be unready while the deck
        // holds only hero 0.
        int notReady;                // index of a hero not ready, -1 none
        int16_t stamina;
        int16_t towerStamina;
        uint32_t stage;
        bool stageOk;
        int stageError;
        bool towerOk;
        int towerError;
    };
    // Errors: 1 for a hero not ready, 2 for an empty deck, 3 for stamina or a missing template.
    // The empty deck also lacks stamina yet gives 2, so the deck is judged first. Stamina 5 meets
    // the cost of 5, and 4 fails. The tower asks for tower stamina, not a template, so stage 777
    // passes there with 1.
    const Case cases[] = {
        {"five ready, stamina equal to the cost",
         {0, 1, 2, 3, 4},
         -1,
         kStageCost,
         1,
         kStageWithScene,
         true,
         -1,
         true,
         -1},
        {"one ready hero", {2}, -1, 9, 3, kStageWithScene, true, -1, true, -1},
        {"a deck hero not ready", {0, 1}, 1, 9, 3, kStageWithScene, false, 1, false, 1},
        {"a hero outside the deck not ready", {0}, 5, 9, 3, kStageWithScene, true, -1, true, -1},
        {"an empty deck with too little stamina", {}, -1, 0, 0, kStageWithScene, false, 2, false, 2},
        {"stamina one below the cost, no tower stamina",
         {0},
         -1,
         static_cast<int16_t>(kStageCost - 1),
         0,
         kStageWithScene,
         false,
         3,
         false,
         3},
        {"a stage without template", {0}, -1, 99, 1, 777, false, 3, true, -1},
    };
    for (const Case& c : cases) {
        GCDeck* deck = user->GetDeck(1);
        // Without the reset a shorter deck would keep heroes of the case before, and the
        // empty-deck case would not be empty.
        deck->Reset();
        for (size_t i = 0; i < c.deckHeroes.size(); ++i) {
            // Deck slots count from 1 and the list from 0, so {2} puts the third hero into slot 1.
            deck->SetHero(static_cast<int>(i) + 1, heroes[static_cast<size_t>(c.deckHeroes[i])].get());
        }
        for (size_t i = 0; i < heroes.size(); ++i) {
            // All six are written each round, 3 for the one not ready and 1 for the rest, so an
            // unready hero is ready again in the next case.
            heroes[i]->SetHeroState(static_cast<int>(i) == c.notReady ? 3 : 1);
        }
        user->SetStamina(c.stamina);
        user->SetTowerStamina(c.towerStamina);
        // A passing check is expected to leave the -1 standing.
        int error = -1;
        EXPECT_EQ(Game().CheckStageEntry(static_cast<int>(c.stage), error), c.stageOk) << c.what;
        EXPECT_EQ(error, c.stageError) << c.what;
        // Reset, since the stage check may have written a code that the tower check would seem to
        // have given.
        error = -1;
        EXPECT_EQ(Game().CheckTowerEntry(static_cast<int>(c.stage), error), c.towerOk) << c.what;
        EXPECT_EQ(error, c.towerError) << c.what;
    }
}

// The village with the quest list asked of a kit server on 127.0.0.1.
TEST_F(GamePlayEntriesTest, ReturningToTheVillageWithQuestsSends2050) {
    StartWithRecordingPlays();
    MakeCurrent(7);
    Engine::Clock::SetTestTime(1000.0);
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetNetworkEnabled(true);
    clients.GetUser()->SetUserIndex(7);
    TestSupport::KitServerPeer::Config config;
    // The peer is given the client's own version constant so that both ends agree when it changes.
    config.protocolVersion = NetClientWrapper::kProtocolVersion;
    TestSupport::KitServerPeer peer(config);
    ASSERT_TRUE(GameNetClient::GetInstance().Connect("127.0.0.1", peer.Port()));
    // One limit of 10 seconds covers both waiting loops. It uses real time because the engine's
    // clock was fixed above and would not end them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!GameNetClient::GetInstance().IsConnected() && std::chrono::steady_clock::now() < deadline) {
        // The client is polled by hand here, since no game frames run while the test waits.
        GameNetClient::GetInstance().FrameMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Separates a connection that never came up from a request that was never sent.
    ASSERT_TRUE(GameNetClient::GetInstance().IsConnected());

    Game().ReturnToVillageWithQuestRequest(4);
    EXPECT_EQ(Loading()->GetTargetType(), 1u);
    std::vector<uint16_t> ids;
    while (std::chrono::steady_clock::now() < deadline) {
        ids.clear();
        for (const TestSupport::KitServerPeer::Bytes& message : peer.Snapshot(0).opened) {
            // The length is tested first so that the bytes read below exist; messages starting
            // with another byte are passed over.
            if (message.size() >= 7 && message[0] == 2) {
                // The id lies in bytes 3 and 4, low byte first: 2 and 8 give 2 | 8 << 8 = 2 + 2048
                // = 2050.
                ids.push_back(static_cast<uint16_t>(message[3] | message[4] << 8));
            }
        }
        if (!ids.empty()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An exact list: a timeout leaves it empty and fails, and so does a second message found
    // beside the first.
    EXPECT_EQ(ids, std::vector<uint16_t>{2050});
}

} // namespace
