#pragma once

#include <cstdint>

namespace Game {

// Play types; 0 means no play.
using PlayType = uint32_t;

// The one play manager. So far it only knows which kind of play is current, which the scene asks when it
// decides how to clear depth around the UI.
class PlayModuleManager {
public:
    static constexpr PlayType kPlayNone = 0;
    static constexpr PlayType kLastPlayType = 17;

    // Created on first use; lives until the process ends.
    static PlayModuleManager& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    PlayModuleManager() = default;
    PlayModuleManager(const PlayModuleManager&) = delete;
    PlayModuleManager& operator=(const PlayModuleManager&) = delete;

    PlayType GetCurrentPlayType() const { return m_currentPlayType; }
    void SetCurrentPlayType(PlayType type) { m_currentPlayType = type; }

    // The battlefield, limitless tower, siege warfare, tutorial, arena, week dungeon and raid plays. The
    // skill preview shows a battle but is not one.
    static bool IsBattlePlayType(PlayType type);
    bool IsCurrentPlayBattle() const { return IsBattlePlayType(m_currentPlayType); }

private:
    PlayType m_currentPlayType = kPlayNone;
};

} // namespace Game
