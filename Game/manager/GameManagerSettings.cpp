// The player's options in "GameSettings.txt": one getter and (mostly) one setter per key. A setter stores,
// saves the whole file, then applies the option and refreshes the open views.
#include "Game/manager/GameManager.h"

#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "platform/audio/AudioEngine.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Game {

namespace {

constexpr const char* kSettingsTag = "Settings";

// These strings are the keys in the player's saved file, spelling included. Changing one leaves
// the stored value unread, and the option falls back to its default.
constexpr const char* kBGMVolume = "Option.BGMVolume";
constexpr const char* kFXVolume = "Option.FXVolume";
constexpr const char* kBGMMute = "Option.BGMMute";
constexpr const char* kFXMute = "Option.FXMute";
constexpr const char* kSkipExtraEffects = "Option.SkipExtraEffects";
constexpr const char* kSkipCriticalEffects = "Option.SkipCriticalEffects";
constexpr const char* kReserveSkillMaxCount = "Option.ReserveSkillMaxCount";
constexpr const char* kSelectFriend = "Option.SelectFriend";
constexpr const char* kAnimationQuality = "Option.AnimationQuality";
constexpr const char* kTextureQualityGameObject = "Option.TextureQualityGameObject";
constexpr const char* kGraphicsQuality = "Option.GraphicsQuality";
constexpr const char* kPowerSavingMode = "Option.PowerSavingMode";
constexpr const char* kVibrateAfterBattleEnd = "Option.VibrateAfterBattleEnd";
constexpr const char* kCharacterAlphaTestValue = "Option.ChracterAlphaTestValue";
constexpr const char* kUseCharacterAlphaBlending = "Option.UseCharacterAlphaBlending";
constexpr const char* kEncyclopedia = "Option.Encyclopedia";
constexpr const char* kWeekDungeonLevel = "Option.WeekDungeonLevel";
constexpr const char* kUserGuestLogin = "Option.UserGuestLogin";
constexpr const char* kRaidSort = "Option.RaidSort";
constexpr const char* kRaidIncrease = "Option.RaidIncrease";
constexpr const char* kRaidSkip = "Option.RaidSkip";
constexpr const char* kRaidBtnHide = "Option.RaidBtnHide";
constexpr const char* kSiegeWareMainLevel = "Option.SiegeWareMainLevel";

// Frames per second of the animation qualities 0, 1 and 2; any other value runs at the last.
constexpr int kQualityFramesPerSecond[3] = {15, 25, 35};

void RefreshViews() {
    RefreshUIViewContents(false);
}

} // namespace

// Both branches open the file object, even with an empty path, so the getters can ask it without a
// check and get their defaults.
void GameManager::OpenSettingsFile(Engine::KeyValueFile& file) {
    // The file carries the guest account.
    file.SetOwnerOnly(true);
    // Without a data directory there is no file: nothing is read, and saving writes nothing.
    if (Engine::GetDataDirectory().empty()) {
        file.Open("", true);
        return;
    }
    file.Open(Engine::DataPath(kSettingsFile), true);
}

// Creates and opens the file on first use and returns the same object afterwards. Getters and
// setters share it, so a stored value is seen by the next read.
Engine::PointerTo<Engine::KeyValueFile>& GameManager::GetSettingsFile() {
    if (!m_settingsFile) {
        m_settingsFile.Create();
        OpenSettingsFile(*m_settingsFile);
    }
    return m_settingsFile;
}

// Writes all options at once, including values set on the file object earlier and not yet saved.
void GameManager::SaveSettings() {
    GetSettingsFile()->Save(true);
}

// Mute wins over the volume but does not erase it: a stored 0.8 with mute on plays at 0, and at
// 0.8 again once mute is off.
void GameManager::ApplyMusicVolume() {
    Engine::KeyValueFile& file = *GetSettingsFile();
    // The default of 0.5 has to match GetOptionBGMVolume, or the screen would show another volume
    // than the one that plays.
    const float volume = file.GetInt(kBGMMute, 0) != 0 ? 0.0f : file.GetFloat(kBGMVolume, 0.5f);
    Platform::AudioEngine::GetInstance().SetMusicVolume(volume);
}

// Works like ApplyMusicVolume, but effects default to full volume, as in GetOptionFXVolume.
void GameManager::ApplyEffectsVolume() {
    Engine::KeyValueFile& file = *GetSettingsFile();
    const float volume = file.GetInt(kFXMute, 0) != 0 ? 0.0f : file.GetFloat(kFXVolume, 1.0f);
    Platform::AudioEngine::GetInstance().SetEffectsVolume(volume);
}

// --- Volumes ---

float GameManager::GetOptionBGMVolume() {
    return GetSettingsFile()->GetFloat(kBGMVolume, 0.5f);
}

// Stores the volume and sends it to the engine. With syncMute the mute follows it: 0 turns mute
// on, any other volume turns it off. Without syncMute the volume reaches the engine whatever the
// mute says.
void GameManager::SetOptionBGMVolume(float volume, bool syncMute) {
    GetSettingsFile()->SetFloat(kBGMVolume, volume);
    SaveSettings();
    if (syncMute) {
        // Needs the volume stored already, because the mute setter reads it back from the file to
        // apply it.
        SetOptionBGMMute(volume == 0.0f ? 1 : 0);
    }
    RefreshViews();
    // The engine clamps to 0..1; the file keeps what was given.
    Platform::AudioEngine::GetInstance().SetMusicVolume(volume);
}

float GameManager::GetOptionFXVolume() {
    return GetSettingsFile()->GetFloat(kFXVolume, 1.0f);
}

// The effects counterpart of SetOptionBGMVolume, with the same order and the same use of syncMute.
void GameManager::SetOptionFXVolume(float volume, bool syncMute) {
    GetSettingsFile()->SetFloat(kFXVolume, volume);
    SaveSettings();
    if (syncMute) {
        SetOptionFXMute(volume == 0.0f ? 1 : 0);
    }
    RefreshViews();
    Platform::AudioEngine::GetInstance().SetEffectsVolume(volume);
}

bool GameManager::GetOptionBGMMute() {
    return GetSettingsFile()->GetInt(kBGMMute, 0) != 0;
}

// Any number other than 0 counts as muted.
void GameManager::SetOptionBGMMute(int mute) {
    GetSettingsFile()->SetInt(kBGMMute, mute);
    SaveSettings();
    RefreshViews();
    // Has to follow the store, as it takes both mute and volume from the file.
    ApplyMusicVolume();
}

bool GameManager::GetOptionFXMute() {
    return GetSettingsFile()->GetInt(kFXMute, 0) != 0;
}

// Leaves the stored effects volume alone, so turning mute off brings it back.
void GameManager::SetOptionFXMute(int mute) {
    GetSettingsFile()->SetInt(kFXMute, mute);
    SaveSettings();
    RefreshViews();
    ApplyEffectsVolume();
}

// --- Plain options: store, save, refresh ---

#define KELVARIN_INT_OPTION(Name, Key, Default)                                                              \
    int GameManager::GetOption##Name() {                                                                     \
        return GetSettingsFile()->GetInt(Key, Default);                                                      \
    }                                                                                                        \
    void GameManager::SetOption##Name(int value) {                                                           \
        GetSettingsFile()->SetInt(Key, value);                                                               \
        SaveSettings();                                                                                      \
        RefreshViews();                                                                                      \
    }
// The getter reads any non-zero number as true, while the setter stores the number as given. A
// stored 5 stays 5 until ApplyOptionSettings writes it back as 1.
#define KELVARIN_BOOL_OPTION(Name, Key, Default)                                                             \
    bool GameManager::GetOption##Name() {                                                                    \
        return GetSettingsFile()->GetInt(Key, Default) != 0;                                                 \
    }                                                                                                        \
    void GameManager::SetOption##Name(int value) {                                                           \
        GetSettingsFile()->SetInt(Key, value);                                                               \
        SaveSettings();                                                                                      \
        RefreshViews();                                                                                      \
    }
// Saves without refreshing the open views, so a screen that depends on such an option has to
// update itself.
#define KELVARIN_QUIET_INT_OPTION(Name, Key, Default)                                                        \
    int GameManager::GetOption##Name() {                                                                     \
        return GetSettingsFile()->GetInt(Key, Default);                                                      \
    }                                                                                                        \
    void GameManager::SetOption##Name(int value) {                                                           \
        GetSettingsFile()->SetInt(Key, value);                                                               \
        SaveSettings();                                                                                      \
    }

// The last argument is the value for a key the file lacks: vibration, for example, is on until the
// player turns it off.
KELVARIN_BOOL_OPTION(SkipExtraEffects, kSkipExtraEffects, 0)
KELVARIN_BOOL_OPTION(SkipCriticalEffects, kSkipCriticalEffects, 0)
KELVARIN_INT_OPTION(ReserveSkillMaxCount, kReserveSkillMaxCount, 1)
KELVARIN_INT_OPTION(SelectFriend, kSelectFriend, 0)
KELVARIN_INT_OPTION(TextureQualityGameObject, kTextureQualityGameObject, 2)
KELVARIN_BOOL_OPTION(VibrateAfterBattleEnd, kVibrateAfterBattleEnd, 1)
KELVARIN_INT_OPTION(Encyclopedia, kEncyclopedia, 0)
KELVARIN_INT_OPTION(WeekDungeonLevel, kWeekDungeonLevel, 0)
KELVARIN_QUIET_INT_OPTION(RaidSort, kRaidSort, 0)
KELVARIN_QUIET_INT_OPTION(RaidIncrease, kRaidIncrease, 0)
KELVARIN_QUIET_INT_OPTION(RaidSkip, kRaidSkip, 0)
KELVARIN_BOOL_OPTION(RaidBtnHide, kRaidBtnHide, 0)

#undef KELVARIN_INT_OPTION
#undef KELVARIN_BOOL_OPTION
#undef KELVARIN_QUIET_INT_OPTION

// --- Options with an effect of their own ---

int GameManager::GetOptionAnimationQuality() {
    return GetSettingsFile()->GetInt(kAnimationQuality, 2);
}

// Stores the quality and derives the frame rate from it.
void GameManager::SetOptionAnimationQuality(int value) {
    GetSettingsFile()->SetInt(kAnimationQuality, value);
    SaveSettings();
    // Set first as the fallback, then replaced only for 0 to 2: quality 0 gives 15 frames per
    // second, while 7 stays at 35. The test also keeps the table index in range.
    m_framesPerSecond = kQualityFramesPerSecond[2];
    const int stored = GetSettingsFile()->GetInt(kAnimationQuality, 2);
    if (stored >= 0 && stored <= 2) {
        m_framesPerSecond = kQualityFramesPerSecond[stored];
    }
    RefreshViews();
}

// Reads either the file or the value held in memory. Start-up passes true, because the setter it
// calls next is what fills the member.
int GameManager::GetOptionGraphicsQuality(bool fromFile) {
    return fromFile ? GetSettingsFile()->GetInt(kGraphicsQuality, 2) : m_graphicsQuality;
}

void GameManager::SetOptionGraphicsQuality(int value) {
    GetSettingsFile()->SetInt(kGraphicsQuality, value);
    SaveSettings();
    // Updated before the views refresh, so that a view asking for the value in memory gets the new
    // one.
    m_graphicsQuality = value;
    RefreshViews();
}

bool GameManager::GetOptionPowerSavingMode() {
    return GetSettingsFile()->GetInt(kPowerSavingMode, 0) != 0;
}

// During a battle the choice is only stored and the sleep setting is left alone.
void GameManager::SetOptionPowerSavingMode(int value) {
    GetSettingsFile()->SetInt(kPowerSavingMode, value);
    SaveSettings();
    RefreshViews();
    // A battle play keeps the screen awake and restores the choice when it ends.
    if (!PlayModuleManager::GetInstance().IsCurrentPlayBattle()) {
        SetAutoSleep(value != 0);
    }
}

// The file holds 0 to 255 and the result is scaled to 0 to 1: a stored 51 gives 0.2.
float GameManager::GetOptionChracterAlphaTestValue() const {
    // The cast is needed because GetSettingsFile may create the file object on first use, which a
    // const method could not do.
    Engine::PointerTo<Engine::KeyValueFile>& file = const_cast<GameManager*>(this)->GetSettingsFile();
    return file->GetFloat(kCharacterAlphaTestValue, kDefaultCharacterAlphaTestValue) / 255.0f;
}

bool GameManager::GetOptionUseCharacterAlphaBlending() const {
    Engine::PointerTo<Engine::KeyValueFile>& file = const_cast<GameManager*>(this)->GetSettingsFile();
    return file->GetInt(kUseCharacterAlphaBlending, 0) != 0;
}

// Empty when no guest login is stored.
std::string GameManager::GetOptionUserGuestLogin() {
    return GetSettingsFile()->GetString(kUserGuestLogin, std::string());
}

// Returns false and leaves the stored value alone when the text holds a line break or a null
// character. A line break would split the entry in the text file, and a null would cut the value
// short at c_str().
bool GameManager::SetOptionUserGuestLogin(const std::string& value) {
    // The null is searched for separately, because the set given to find_first_of ends at its
    // first null.
    if (value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos) {
        // The value is an account id: it is not logged.
        Platform::Log(Platform::LogLevel::Warning, kSettingsTag, "guest login with a line break refused");
        return false;
    }
    GetSettingsFile()->SetString(kUserGuestLogin, value.c_str());
    SaveSettings();
    return true;
}

// Never below 1: a stored 0 or -3 is read as 1.
int GameManager::GetOptionSiegeWareMainLevel() {
    return std::max(1, GetSettingsFile()->GetInt(kSiegeWareMainLevel, 1));
}

// Stores the number without a limit, since the getter applies the lower bound, and leaves the open
// views as they are.
void GameManager::SetOptionSiegeWareMainLevel(int value) {
    GetSettingsFile()->SetInt(kSiegeWareMainLevel, value);
    SaveSettings();
}

// --- Start-up ---

void GameManager::ApplyOptionSettings() {
    // Each option read here goes back through its setter, which writes defaults into the file and
    // applies the effects. syncMute is false so that the volume does not overwrite the saved mute:
    // a muted 0.5 would otherwise be unmuted.
    SetOptionBGMVolume(GetOptionBGMVolume(), false);
    SetOptionFXVolume(GetOptionFXVolume(), false);
    // The mutes come after the volumes, because the volume setters send the plain volume to the
    // engine and only this step silences it again.
    SetOptionBGMMute(GetOptionBGMMute() ? 1 : 0);
    SetOptionFXMute(GetOptionFXMute() ? 1 : 0);
    // For the on/off options the trip through bool turns any non-zero number into 1.
    SetOptionSkipExtraEffects(GetOptionSkipExtraEffects() ? 1 : 0);
    SetOptionSkipCriticalEffects(GetOptionSkipCriticalEffects() ? 1 : 0);
    SetOptionReserveSkillMaxCount(GetOptionReserveSkillMaxCount());
    SetOptionSelectFriend(GetOptionSelectFriend());
    SetOptionAnimationQuality(GetOptionAnimationQuality());
    // Passing false would return only the value in memory and write that over the stored one.
    SetOptionGraphicsQuality(GetOptionGraphicsQuality(true));
    SetOptionPowerSavingMode(GetOptionPowerSavingMode() ? 1 : 0);
    SetOptionVibrateAfterBattleEnd(GetOptionVibrateAfterBattleEnd() ? 1 : 0);

    // The threshold is kept in 0..255 as a whole number. Cut from the stored number itself: a way through
    // the 0..1 value would turn some whole numbers (200 among them) into the one below.
    Engine::KeyValueFile& file = *GetSettingsFile();
    // A stored 128.7 becomes 128. This value and the next are set on the file directly; the save
    // inside SetOptionEncyclopedia then writes them out.
    file.SetInt(kCharacterAlphaTestValue,
                static_cast<int>(file.GetFloat(kCharacterAlphaTestValue, kDefaultCharacterAlphaTestValue)));
    file.SetInt(kUseCharacterAlphaBlending, GetOptionUseCharacterAlphaBlending() ? 1 : 0);

    SetOptionEncyclopedia(GetOptionEncyclopedia());
    SetOptionWeekDungeonLevel(GetOptionWeekDungeonLevel());
    SetOptionUserGuestLogin(GetOptionUserGuestLogin());
    SetOptionRaidSort(GetOptionRaidSort());
    SetOptionRaidIncrease(GetOptionRaidIncrease());
    SetOptionRaidSkip(GetOptionRaidSkip());
    SaveSettings();
    SetOptionRaidBtnHide(GetOptionRaidBtnHide() ? 1 : 0);
    // Applied without the battle check of SetOptionPowerSavingMode, so the stored choice takes
    // effect whatever the current play is.
    SetAutoSleep(GetOptionPowerSavingMode());
}

} // namespace Game
