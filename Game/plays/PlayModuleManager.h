#pragma once

#include "engine/core/PointerTo.h"

#include <array>
#include <cstdint>

namespace Game {

class BaseGamePlay;
class ArenaPlay;
class BattlefieldPlay;
class EffectEditerPlay;
class EncyclopediaPlay;
class FriendPlay;
class LimitlessTowerPlay;
class RaidPlay;
class RelationshipsPlay;
class SiegeWarfarePlay;
class SiegeWorldMapPlay;
class SkillPreviewPlay;
class TutorialPlay;
class VillagePlay;
class WeekDungeonPlay;
class WorldMapPlay;

// Play types; 0 means no play.
using PlayType = uint32_t;

// The one play manager: it keeps one instance of every play for the whole run, of which at most one is
// current, loads, unloads and switches them, and passes size changes and a lost GL context on to all of
// them. Main thread only.
class PlayModuleManager {
public:
    static constexpr PlayType kPlayNone = 0;
    static constexpr PlayType kPlayVillage = 1;
    static constexpr PlayType kPlayMain = 12;
    static constexpr PlayType kPlayLoading = 13;
    static constexpr PlayType kPlayEffectEditer = 15;
    static constexpr PlayType kLastPlayType = 17;

    // Created on first use.
    static PlayModuleManager& GetInstance();
    // Shuts the plays down (FinalizeAll) and forgets the manager; the next GetInstance makes it afresh.
    static void DestroyInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    PlayModuleManager();
    virtual ~PlayModuleManager();
    PlayModuleManager(const PlayModuleManager&) = delete;
    PlayModuleManager& operator=(const PlayModuleManager&) = delete;

    // Stores the surface size and creates the plays (none is loaded); the effect editor only in the game
    // manager's effect-editor mode. Plays made already stay.
    void CreatePlays(int width, int height);
    // The play of that type gets Load with the surface size; Unload then Finalize. Types 0 and above 17
    // are ignored.
    void LoadPlay(PlayType type);
    void UnloadPlay(PlayType type);
    // Switches the current play: nothing when it already is current unless `force`; with unloadCurrent
    // the old play is unloaded (and with reload too the resource pools are reset); with reload the new play
    // is loaded; then it becomes current and hears OnPlayModuleLoaded. The old type is reported until the
    // switch; a type without a play leaves none current.
    void ChangePlay(PlayType type, bool unloadCurrent, bool reload, bool force);
    // May hold no play.
    Engine::PointerTo<BaseGamePlay>& GetCurrentPlay() { return m_currentPlay; }
    PlayType GetCurrentPlayType() const { return m_currentPlayType; }
    // The play of that type; an empty reference for 0 and types above 17.
    Engine::PointerTo<BaseGamePlay> GetPlay(PlayType type) const;
    // Puts `play` in the place of the play of `type` (a test's recording play, for one).
    void SetPlay(PlayType type, const Engine::PointerTo<BaseGamePlay>& play);
    // Tests of other areas only: names a current type without switching.
    void SetCurrentPlayType(PlayType type) { m_currentPlayType = type; }

    Engine::PointerTo<BaseGamePlay>& GetVillagePlay() { return m_plays[1]; }
    Engine::PointerTo<BaseGamePlay>& GetFriendPlay() { return m_plays[2]; }
    Engine::PointerTo<BaseGamePlay>& GetWorldMapPlay() { return m_plays[3]; }
    Engine::PointerTo<BaseGamePlay>& GetSiegeWorldMapPlay() { return m_plays[4]; }
    Engine::PointerTo<BaseGamePlay>& GetRelationshipsPlay() { return m_plays[5]; }
    Engine::PointerTo<BaseGamePlay>& GetEncyclopediaPlay() { return m_plays[6]; }
    Engine::PointerTo<BaseGamePlay>& GetBattlefieldPlay() { return m_plays[7]; }
    Engine::PointerTo<BaseGamePlay>& GetLimitlessTowerPlay() { return m_plays[8]; }
    Engine::PointerTo<BaseGamePlay>& GetSiegeWarfarePlay() { return m_plays[9]; }
    Engine::PointerTo<BaseGamePlay>& GetTutorialPlay() { return m_plays[10]; }
    Engine::PointerTo<BaseGamePlay>& GetArenaPlay() { return m_plays[11]; }
    Engine::PointerTo<BaseGamePlay>& GetMainPlay() { return m_plays[12]; }
    Engine::PointerTo<BaseGamePlay>& GetLoadingPlay() { return m_plays[13]; }
    Engine::PointerTo<BaseGamePlay>& GetSkillPreviewPlay() { return m_plays[14]; }
    Engine::PointerTo<BaseGamePlay>& GetEffectEditerPlay() { return m_plays[15]; }
    Engine::PointerTo<BaseGamePlay>& GetWeekDungeonPlay() { return m_plays[16]; }
    Engine::PointerTo<BaseGamePlay>& GetRaidPlay() { return m_plays[17]; }

    // Stores the size first, so a play loaded afterwards gets it; then every made play hears it.
    virtual void OnResize(int width, int height);
    virtual void OnGraphicsReloaded();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // The battlefield, limitless tower, siege warfare, tutorial, arena, week dungeon and raid plays. The
    // skill preview shows a battle but is not one.
    static bool IsBattlePlayType(PlayType type);
    bool IsCurrentPlayBattle() const { return IsBattlePlayType(m_currentPlayType); }

private:
    // The shutdown: the current play unloads and goes at once, then the others finalise and go.
    void FinalizeAll();
    // Size 0 x 0, every reference emptied, no current type.
    void Reset();
    static bool IsPlayType(PlayType type) { return type >= 1 && type <= kLastPlayType; }

    int m_width = 0;
    int m_height = 0;
    // Indexed by type; index 0 stays empty.
    std::array<Engine::PointerTo<BaseGamePlay>, kLastPlayType + 1> m_plays;
    Engine::PointerTo<BaseGamePlay> m_currentPlay;
    PlayType m_currentPlayType = kPlayNone;
};

} // namespace Game
