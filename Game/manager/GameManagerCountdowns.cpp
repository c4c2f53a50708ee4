// The nine countdown timers of the user record on the game clock, and the remaining-time texts.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

#include <string>

namespace Game {

namespace {

constexpr uint32_t kCountdownTimerCount = 9;

GCLocalUser* CountdownUser(uint32_t index) {
    return index < kCountdownTimerCount ? GCClientManager::GetInstance().GetUser() : nullptr;
}

GameManager::ViewText CountdownUIText(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : GameManager::ViewText();
}

void CountdownAppendNumber(GameManager::ViewText& text, int value) {
    text += Engine::StringToU32String(std::to_string(value));
}

} // namespace

void GameManager::SetTimerRemaining(uint32_t timer, double seconds) {
    if (GCLocalUser* user = CountdownUser(timer)) {
        user->SetTimerEnd(static_cast<int>(timer), GetGameClock() + seconds);
    }
}

void GameManager::SetTimerDuration(uint32_t timer, double seconds) {
    if (GCLocalUser* user = CountdownUser(timer)) {
        user->SetTimerDuration(static_cast<int>(timer), seconds);
    }
}

double GameManager::GetTimerRemaining(uint32_t timer) {
    const GCLocalUser* user = CountdownUser(timer);
    return user != nullptr ? user->GetTimerRemaining(static_cast<int>(timer), GetGameClock()) : 0.0;
}

double GameManager::GetTimerProgress(uint32_t timer) {
    const GCLocalUser* user = CountdownUser(timer);
    if (user == nullptr) {
        return 0.0;
    }
    const double ratio = user->GetTimerRatio(static_cast<int>(timer), GetGameClock());
    return ratio < 0.0 ? 0.0 : ratio > 1.0 ? 1.0 : ratio;
}

bool GameManager::RestartTimerIfExpired(uint32_t index) {
    GCLocalUser* user = CountdownUser(index);
    return user != nullptr && user->RestartTimerIfFinished(static_cast<int>(index), GetGameClock());
}

bool GameManager::IsTimerFinished(uint32_t index) {
    if (index != 1 && index != 2) {
        return true;
    }
    const GCLocalUser* user = CountdownUser(index);
    return user == nullptr || user->IsTimerFinished(static_cast<int>(index), GetGameClock());
}

GameManager::ViewText GameManager::MakeRemainTimeText(int seconds, int units) {
    ViewText text;
    if (seconds < 1) {
        return text;
    }
    int count = 0;
    if (seconds >= 86400) {
        CountdownAppendNumber(text, seconds / 86400);
        text += CountdownUIText("day");
        count = 1;
    }
    if (seconds % 86400 >= 3600 && count < units) {
        CountdownAppendNumber(text, seconds % 86400 / 3600);
        text += CountdownUIText("hour");
        ++count;
    }
    if (seconds % 3600 >= 60 && count < units) {
        CountdownAppendNumber(text, seconds % 3600 / 60);
        text += CountdownUIText("minute");
        ++count;
    }
    if (seconds % 60 >= 1 && count < units) {
        CountdownAppendNumber(text, seconds % 60);
        text += CountdownUIText("second");
    }
    return text;
}

GameManager::ViewText GameManager::MakeLastTimeText(int minutes, bool agoForm, int maxUnits) {
    ViewText text;
    if (agoForm && minutes < 1) {
        minutes = 1;
    }
    if (minutes < 1) {
        return text;
    }
    const int days = minutes / 1440;
    const int hours = minutes % 1440 / 60;
    const int rest = minutes % 60;
    const ViewText blank = Engine::StringToU32String(" ");
    if (agoForm) {
        text = CountdownUIText("last_time") + blank;
        int count = 0;
        if (days > 0) {
            CountdownAppendNumber(text, days);
            text += CountdownUIText("day");
            count = 1;
        }
        if (hours > 0 && count < maxUnits) {
            CountdownAppendNumber(text, hours);
            text += CountdownUIText("hour");
            ++count;
        }
        if (rest > 0 && count < maxUnits) {
            CountdownAppendNumber(text, rest);
            text += CountdownUIText("minute");
        }
        text += CountdownUIText("time_before");
        return text;
    }
    if (days > 0 || hours >= 23) {
        // 23 hours and more below a day already read as a day.
        CountdownAppendNumber(text, days > 0 ? days : 1);
        return blank + text + CountdownUIText("day");
    }
    if (hours > 0) {
        CountdownAppendNumber(text, hours);
        return blank + text + CountdownUIText("hour");
    }
    CountdownAppendNumber(text, rest);
    return blank + text + CountdownUIText("minute");
}

} // namespace Game
