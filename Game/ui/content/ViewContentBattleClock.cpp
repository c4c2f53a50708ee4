// The battle HUD's clock: minutes and seconds of the running play; the arena counts its ten minutes down
// and, once they are gone, hands the battle to the arena's time-over handling.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "engine/core/StringUtil.h"

#include <cmath>

namespace Game::ViewContent {

namespace {

constexpr uint32_t kClockModeStory = 2;
constexpr uint32_t kClockModeTower = 3;
constexpr uint32_t kClockModeArena = 6;
constexpr uint32_t kClockModeWeekDungeon = 7;
constexpr PlayType kClockTutorialPlay = 10;
constexpr double kArenaClockSeconds = 600.0;
// The arena battle is loaded; the clock's run-out moves it on to the time-over state.
constexpr uint32_t kArenaClockRunning = 1;
constexpr uint32_t kArenaClockRunOut = 2;
constexpr uint32_t kArenaTimeOverGameType = 29;

Engine::PointerTo<BaseGamePlay> ClockPlay(uint32_t mode) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    switch (mode) {
    case kClockModeTower:
        return plays.GetLimitlessTowerPlay();
    case kClockModeArena:
        return plays.GetArenaPlay();
    case kClockModeWeekDungeon:
        return plays.GetWeekDungeonPlay();
    case kClockModeStory:
        if (plays.GetCurrentPlayType() == kClockTutorialPlay) {
            return plays.GetCurrentPlay();
        }
        return plays.GetBattlefieldPlay();
    default:
        return plays.GetBattlefieldPlay();
    }
}

} // namespace

void FillBattleClock(const NodeRef& node) {
    GCClientManager& clients = GCClientManager::GetInstance();
    const GCLocalUser* user = clients.GetUser();
    if (!node || user == nullptr) {
        return;
    }
    const uint32_t mode = user->GetPlayMode();
    Engine::PointerTo<BaseGamePlay> play = ClockPlay(mode);
    if (!play) {
        return;
    }
    double t = play->GetPlayTime();
    if (mode == kClockModeArena) {
        t = kArenaClockSeconds - t;
        if (t <= 0.0) {
            GameManager& manager = GameManager::GetInstance();
            if (manager.battleResultState == kArenaClockRunning) {
                manager.battleResultState = kArenaClockRunOut;
                clients.GetStageState()->SetGameType(kArenaTimeOverGameType);
            }
            t = 0.0;
        }
    }
    const int minutes = static_cast<int>(std::trunc(t / 60.0));
    const int seconds = static_cast<int>(std::trunc(t)) % 60;
    SetText(node, Bytes(Engine::IntToString(minutes, 2) + ":" + Engine::IntToString(seconds, 2)));
}

} // namespace Game::ViewContent
