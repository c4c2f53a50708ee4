// Countdown timers on the server clock, arena grades and their texts, remaining-time texts, the raid leave
// report and the arena battle set-up.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/PlayFacade.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

#include <string>

namespace Game {

namespace {

constexpr int kArenaGradeCuts = 7;
constexpr int kArenaPlayMode = 6;

double TimerClockNow() {
    return static_cast<double>(GCClientManager::GetInstance().GetTimeSec());
}

int ArenaSettingInt(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(Engine::UTF8ToNarrowString(std::string(text.begin(), text.end())));
}

GameManager::ViewText ArenaUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : GameManager::ViewText();
}

void AppendNumber(GameManager::ViewText& text, int value) {
    text += Engine::StringToU32String(std::to_string(value));
}

} // namespace

void GameManager::SetTimerRemaining(int timer, int seconds) {
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SetTimerEnd(timer, TimerClockNow() + static_cast<double>(seconds));
    }
}

void GameManager::SetTimerDuration(int timer, int seconds) {
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SetTimerDuration(timer, static_cast<double>(seconds));
    }
}

double GameManager::GetTimerRemaining(int timer) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetTimerRemaining(timer, TimerClockNow()) : 0.0;
}

float GameManager::GetTimerProgress(int timer) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return 0.0f;
    }
    const double ratio = user->GetTimerRatio(timer, TimerClockNow());
    return static_cast<float>(ratio < 0.0 ? 0.0 : ratio > 1.0 ? 1.0 : ratio);
}

int GameManager::GetArenaGrade(int points, bool topCheck) {
    int grade = kArenaGradeCuts + 1;
    for (int k = 1; k <= kArenaGradeCuts; ++k) {
        if (ArenaSettingInt("arena_point_cut_" + std::to_string(k)) > points) {
            grade = k;
            break;
        }
    }
    if (grade == kArenaGradeCuts + 1) {
        const bool top =
            topCheck ? points == m_arenaModel.GetTopPoints() : points > ArenaModel::kNoTopPoints - 1;
        if (top) {
            grade = kArenaGradeCuts + 2;
        }
    }
    return grade;
}

GameManager::ViewText GameManager::GetArenaGradeText(int grade) {
    return ArenaUIText("[@arena_lv_" + std::to_string(grade) + "]");
}

GameManager::ViewText GameManager::MakeRemainTimeText(int seconds, int units) {
    ViewText text;
    if (seconds < 1) {
        return text;
    }
    int count = 0;
    if (seconds >= 86400) {
        AppendNumber(text, seconds / 86400);
        text += ArenaUIText("day");
        count = 1;
    }
    if (seconds % 86400 >= 3600 && count < units) {
        AppendNumber(text, seconds % 86400 / 3600);
        text += ArenaUIText("hour");
        ++count;
    }
    if (seconds % 3600 >= 60 && count < units) {
        AppendNumber(text, seconds % 3600 / 60);
        text += ArenaUIText("minute");
        ++count;
    }
    if (seconds % 60 >= 1 && count < units) {
        AppendNumber(text, seconds % 60);
        text += ArenaUIText("second");
    }
    return text;
}

bool GameManager::SendRequest3416(uint32_t raidId, uint64_t accountId) {
    return GameNetClient::GetInstance().SendRequest3416(raidId, accountId);
}

void GameManager::SetupArenaBattle(int playMode, uint32_t stageId, bool) {
    if (GCGame* state = GCClientManager::GetInstance().GetStageState()) {
        state->SetSpeedLocked(true);
    }
    Game::SetGameSpeed(1.0);
    if (playMode == kArenaPlayMode) {
        EnterArenaPlay(static_cast<int>(stageId));
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SetPlayMode(static_cast<uint8_t>(playMode));
    }
}

} // namespace Game
