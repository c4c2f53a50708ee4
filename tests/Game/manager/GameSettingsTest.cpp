// The player's options in "GameSettings.txt" on a started game: what each setter stores, saves and applies,
// and what the start-up pass makes of the stored values.
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/KeyValueFile.h"
#include "platform/audio/AudioEngine.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "tests/support/StartedGame.h"

#include <string>
#include <vector>

namespace {

using Game::GameManager;

// The settings file lies in the test's own folder, so a test can write it before the start, read
// it while the game runs, and find it again after a restart.
class GameSettingsTest : public TestSupport::StartedGame {
protected:
    GameManager& Game() { return GameManager::GetInstance(); }
    Platform::AudioEngine& Audio() { return Platform::AudioEngine::GetInstance(); }
    // The value of the key as the file on disk holds it now.
    std::string OnDisk(const char* key) {
        // A new object opens the file on each call, so a value that was set but not yet saved
        // cannot pass as stored.
        Engine::KeyValueFile file;
        file.Open(m_dir.File("GameSettings.txt").c_str(), false);
        return file.GetString(key, "<missing>");
    }
    // Replaces the whole file. An entry is a key line, a value line and an empty line, and it has
    // to be written before StartGame, which reads it.
    void WriteSettings(const std::string& text) { m_dir.Write("GameSettings.txt", text); }
    // Ends a started game and starts it again on the same folder.
    void Restart() {
        GameFinalize();
        StartGame();
    }
};

TEST_F(GameSettingsTest, AFreshInstallReadsTheDefaults) {
    StartGame();
    GameManager& game = Game();
    EXPECT_FLOAT_EQ(game.GetOptionBGMVolume(), 0.5f);
    EXPECT_FLOAT_EQ(game.GetOptionFXVolume(), 1.0f);
    EXPECT_EQ(game.GetFramesPerSecond(), 35);
    EXPECT_TRUE(game.GetOptionVibrateAfterBattleEnd());
    EXPECT_EQ(game.GetOptionReserveSkillMaxCount(), 1);
    EXPECT_EQ(game.GetOptionSiegeWareMainLevel(), 1);
    EXPECT_EQ(game.GetOptionTextureQualityGameObject(), 2);
    // The start also hands the volumes to the audio engine, so the defaults are heard without a
    // setter call.
    EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Audio().GetEffectsVolume(), 1.0f);
    // The defaults are written out too, floats with ten decimals.
    EXPECT_EQ(OnDisk("Option.BGMVolume"), "0.5000000000");
}

TEST_F(GameSettingsTest, AnimationQualityChoosesTheFrameRate) {
    struct Case {
        const char* stored;
        int framesPerSecond;
    };
    // A number above 2 such as "7" gets the top rate, and text that is no number counts as 0,
    // which gives 15.
    const Case cases[] = {{"0", 15}, {"1", 25}, {"2", 35}, {"7", 35}, {"abc", 15}};
    for (const Case& c : cases) {
        WriteSettings(std::string("Option.AnimationQuality\n") + c.stored + "\n\n");
        StartGame();
        EXPECT_EQ(Game().GetFramesPerSecond(), c.framesPerSecond) << c.stored;
        GameFinalize();
        // The game was ended by hand, so the fixture's flag is set to match before the next start.
        m_started = false;
    }
    // The setter chooses it the same way.
    StartGame();
    Game().SetOptionAnimationQuality(1);
    EXPECT_EQ(Game().GetFramesPerSecond(), 25);
    EXPECT_EQ(OnDisk("Option.AnimationQuality"), "1");
}

TEST_F(GameSettingsTest, VolumesAreClampedForTheEngineAndKeptRawInTheFile) {
    StartGame();
    GameManager& game = Game();
    struct Case {
        float volume;
        float engine;
        const char* file;
    };
    // The engine gets the value limited to 0 to 1, while the file keeps what was asked: 1.5 plays
    // as 1.0 and is stored as 1.5.
    const Case cases[] = {
        {1.5f, 1.0f, "1.5000000000"}, {-0.25f, 0.0f, "-0.2500000000"}, {0.25f, 0.25f, "0.2500000000"}};
    for (const Case& c : cases) {
        game.SetOptionBGMVolume(c.volume, false);
        game.SetOptionFXVolume(c.volume, false);
        EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), c.engine) << c.volume;
        EXPECT_FLOAT_EQ(Audio().GetEffectsVolume(), c.engine) << c.volume;
        EXPECT_EQ(OnDisk("Option.BGMVolume"), c.file);
        EXPECT_EQ(OnDisk("Option.FXVolume"), c.file);
    }
}

TEST_F(GameSettingsTest, AVolumeOfZeroWithSyncMuteMutesAndAnyOtherUnmutes) {
    StartGame();
    GameManager& game = Game();
    // The second argument ties the mute option to the volume: 0 sets it and 0.3 below clears it.
    game.SetOptionBGMVolume(0.0f, true);
    EXPECT_EQ(OnDisk("Option.BGMMute"), "1");
    EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.0f);
    game.SetOptionBGMVolume(0.3f, true);
    EXPECT_EQ(OnDisk("Option.BGMMute"), "0");
    EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.3f);
    // Without syncMute the volume applies even while muted.
    game.SetOptionFXMute(1);
    EXPECT_FLOAT_EQ(Audio().GetEffectsVolume(), 0.0f);
    game.SetOptionFXVolume(0.6f, false);
    EXPECT_FLOAT_EQ(Audio().GetEffectsVolume(), 0.6f);
    // The mute option stays on although the effects are audible again, because the volume was set
    // without syncMute.
    EXPECT_TRUE(game.GetOptionFXMute());
}

TEST_F(GameSettingsTest, AStoredMuteWinsAtStartAndKeepsTheStoredVolume) {
    // Both are stored: the mute silences the engine at the start, but the option still reports 0.8
    // for a later unmute.
    WriteSettings("Option.BGMMute\n1\n\nOption.BGMVolume\n0.8\n\n");
    StartGame();
    EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Game().GetOptionBGMVolume(), 0.8f);
    // Rewritten from the float read back: ten decimals of 0.8f.
    EXPECT_EQ(OnDisk("Option.BGMVolume"), "0.8000000119");
}

TEST_F(GameSettingsTest, ASetterStoresAndSavesBeforeItRefreshesAndAppliesAfter) {
    StartGame();
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    std::vector<std::string> seen;
    // The hook runs in the middle of the setter, which makes the order visible: it records what is
    // on disk and what the engine plays at that moment.
    play->onRefresh = [&] {
        seen.push_back(OnDisk("Option.BGMVolume") + " " + std::to_string(Audio().GetMusicVolume()));
    };
    Game().SetOptionBGMVolume(0.75f, false);
    // One refresh, with the new 0.75 already on disk and the engine still at the default 0.5.
    EXPECT_EQ(seen, std::vector<std::string>{"0.7500000000 0.500000"});
    EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.75f);

    // Each plain option refreshes once and is on disk by then; the raid choices and the guest login do not
    // refresh.
    struct Case {
        const char* key;
        void (*set)(GameManager&);
        bool refreshes;
    };
    // Some of these options, such as ReserveSkillMaxCount, are 1 by default. Setting the same
    // value again still has to refresh.
    const Case cases[] = {
        {"Option.SkipExtraEffects", [](GameManager& g) { g.SetOptionSkipExtraEffects(1); }, true},
        {"Option.SkipCriticalEffects", [](GameManager& g) { g.SetOptionSkipCriticalEffects(1); }, true},
        {"Option.ReserveSkillMaxCount", [](GameManager& g) { g.SetOptionReserveSkillMaxCount(1); }, true},
        {"Option.SelectFriend", [](GameManager& g) { g.SetOptionSelectFriend(1); }, true},
        {"Option.TextureQualityGameObject", [](GameManager& g) { g.SetOptionTextureQualityGameObject(1); },
         true},
        {"Option.GraphicsQuality", [](GameManager& g) { g.SetOptionGraphicsQuality(1); }, true},
        {"Option.VibrateAfterBattleEnd", [](GameManager& g) { g.SetOptionVibrateAfterBattleEnd(1); }, true},
        {"Option.Encyclopedia", [](GameManager& g) { g.SetOptionEncyclopedia(1); }, true},
        {"Option.WeekDungeonLevel", [](GameManager& g) { g.SetOptionWeekDungeonLevel(1); }, true},
        {"Option.RaidBtnHide", [](GameManager& g) { g.SetOptionRaidBtnHide(1); }, true},
        {"Option.RaidSort", [](GameManager& g) { g.SetOptionRaidSort(1); }, false},
        {"Option.RaidIncrease", [](GameManager& g) { g.SetOptionRaidIncrease(1); }, false},
        {"Option.RaidSkip", [](GameManager& g) { g.SetOptionRaidSkip(1); }, false},
        {"Option.SiegeWareMainLevel", [](GameManager& g) { g.SetOptionSiegeWareMainLevel(1); }, false},
    };
    for (const Case& c : cases) {
        seen.clear();
        // Replaced for each case so that it reads that case's key. One "1" in the list means one
        // refresh after the save, and an empty list means none.
        play->onRefresh = [&] { seen.push_back(OnDisk(c.key)); };
        c.set(Game());
        EXPECT_EQ(seen, c.refreshes ? std::vector<std::string>{"1"} : std::vector<std::string>{}) << c.key;
        EXPECT_EQ(OnDisk(c.key), "1") << c.key;
    }
    EXPECT_EQ(Game().GetGraphicsQuality(), 1);
    EXPECT_EQ(Game().GetOptionTextureQualityGameObject(), 1);
}

TEST_F(GameSettingsTest, PowerSavingModeIsNotAppliedInABattlePlay) {
    StartGame();
    std::vector<bool>& sleep = TestSupport::Bridge().autoSleep;
    // Drops what the start itself recorded, so that only the setter's calls remain.
    sleep.clear();
    // Play type 7 is a battle and type 1 below is not. In the battle the option is saved but the
    // device's sleep setting is left alone.
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(7);
    Game().SetOptionPowerSavingMode(1);
    EXPECT_TRUE(sleep.empty());
    EXPECT_EQ(OnDisk("Option.PowerSavingMode"), "1");
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(1);
    // The stored value is already 1, yet it is applied now, so the setter does not skip an
    // unchanged value.
    Game().SetOptionPowerSavingMode(1);
    EXPECT_EQ(sleep, std::vector<bool>{true});
}

TEST_F(GameSettingsTest, TheAlphaTestValueIsReadOver255AndRewrittenWhole) {
    struct Case {
        const char* stored;
        const char* rewritten;
        float value;
    };
    // The fraction is cut before the division: "127.5" becomes 127, and 127 / 255 is about 0.498.
    const Case cases[] = {
        {"127.5", "127", 127.0f / 255}, {"200", "200", 200.0f / 255}, {"255", "255", 1.0f}, {"0", "0", 0.0f}};
    for (const Case& c : cases) {
        WriteSettings(std::string("Option.ChracterAlphaTestValue\n") + c.stored + "\n\n");
        StartGame();
        EXPECT_EQ(OnDisk("Option.ChracterAlphaTestValue"), c.rewritten) << c.stored;
        EXPECT_FLOAT_EQ(Game().GetOptionChracterAlphaTestValue(), c.value) << c.stored;
        GameFinalize();
        m_started = false;
    }
}

TEST_F(GameSettingsTest, SiegeMainLevelIsAtLeastOne) {
    // Zero, a negative number and text that is no number all end at 1, so code that reads the
    // level need not expect less.
    for (const char* stored : {"0", "-3", "abc"}) {
        WriteSettings(std::string("Option.SiegeWareMainLevel\n") + stored + "\n\n");
        StartGame();
        EXPECT_EQ(Game().GetOptionSiegeWareMainLevel(), 1) << stored;
        GameFinalize();
        m_started = false;
    }
}

TEST_F(GameSettingsTest, TheGuestLoginRefusesLineBreaksAndStoresEmptyAsEmpty) {
    StartGame();
    EXPECT_TRUE(Game().SetOptionUserGuestLogin("guest-42"));
    // The file is split by lines, so a line break inside the value could pass its rest off as
    // another key, here the music volume.
    for (const char* bad : {"a\nOption.BGMVolume", "a\r", "\n"}) {
        EXPECT_FALSE(Game().SetOptionUserGuestLogin(bad));
        // A refused value leaves the stored one in place.
        EXPECT_EQ(Game().GetOptionUserGuestLogin(), "guest-42");
    }
    EXPECT_EQ(OnDisk("Option.BGMVolume"), "0.5000000000");
    EXPECT_TRUE(Game().SetOptionUserGuestLogin(""));
    // Reads the raw text, because the marker written for an empty value is what matters here.
    EXPECT_NE(
        TestSupport::TempDir::Read(m_dir.File("GameSettings.txt")).find("Option.UserGuestLogin\n$EMPTY\n"),
        std::string::npos);
    Restart();
    // After a restart the marker is read back as an empty string and not as its own text.
    EXPECT_EQ(Game().GetOptionUserGuestLogin(), "");
}

} // namespace
