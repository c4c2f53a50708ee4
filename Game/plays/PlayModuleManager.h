#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <map>

namespace Game {

class BaseGamePlay;

// Play types; 0 means no play.
using PlayType = uint32_t;

// The one play manager: it makes the plays, keeps which one is current and switches between them, and
// passes size changes and a lost GL context on to all of them. Main thread only.
class PlayModuleManager {
public:
    static constexpr PlayType kPlayNone = 0;
    static constexpr PlayType kPlayMain = 12;
    static constexpr PlayType kPlayLoading = 13;
    static constexpr PlayType kLastPlayType = 17;

    // Created on first use; lives until the process ends.
    static PlayModuleManager& GetInstance();
    // The plays go at once; the manager is made afresh on next use.
    static void DestroyInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    PlayModuleManager();
    virtual ~PlayModuleManager();
    PlayModuleManager(const PlayModuleManager&) = delete;
    PlayModuleManager& operator=(const PlayModuleManager&) = delete;

    // Remembers the surface size and makes every play there is (those made already stay).
    void CreatePlays(int width, int height);
    // Makes the play of `type` current; nothing when it already is, unless `force`. clearOld runs the old
    // play's clear step (with reload the resource pools are reset too); reload initialises the new play for
    // the surface size. The new play then hears that it is loaded. A type without a play leaves no play
    // current.
    void ChangePlay(PlayType type, bool clearOld, bool reload, bool force);
    // May hold no play.
    Engine::PointerTo<BaseGamePlay>& GetCurrentPlay() { return m_currentPlay; }
    Engine::PointerTo<BaseGamePlay> GetPlay(PlayType type) const;
    // Puts `play` in the place of the play of `type` (a test's recording play, for one).
    void SetPlay(PlayType type, const Engine::PointerTo<BaseGamePlay>& play);
    // Runs the clear step of the play of that type.
    void UnloadPlay(PlayType type);

    virtual void OnResize(int width, int height);
    virtual void OnGraphicsReloaded();

    PlayType GetCurrentPlayType() const { return m_currentPlayType; }
    void SetCurrentPlayType(PlayType type) { m_currentPlayType = type; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // The battlefield, limitless tower, siege warfare, tutorial, arena, week dungeon and raid plays. The
    // skill preview shows a battle but is not one.
    static bool IsBattlePlayType(PlayType type);
    bool IsCurrentPlayBattle() const { return IsBattlePlayType(m_currentPlayType); }

private:
    PlayType m_currentPlayType = kPlayNone;
    Engine::PointerTo<BaseGamePlay> m_currentPlay;
    std::map<PlayType, Engine::PointerTo<BaseGamePlay>> m_plays;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Game
