/*
 * Keeps the plays in slots indexed by type and moves the game from one to another. CreatePlays
 * fills the slots, LoadPlay and UnloadPlay work on one slot, and ChangePlay joins them into a
 * switch that ends with the new play being told it is current. The current play is held twice, in
 * its slot and in m_currentPlay, and both have to stay in step. Calls into a play can come back
 * into the manager, so handles or the whole list are copied before such calls. Shutdown takes the
 * current play first and then walks the slots in a fixed order.
 */
#include "Game/plays/PlayModuleManager.h"

#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/plays/EffectEditerPlay.h"
#include "Game/plays/EncyclopediaPlay.h"
#include "Game/plays/FriendPlay.h"
#include "Game/plays/LimitlessTowerPlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/RaidPlay.h"
#include "Game/plays/RelationshipsPlay.h"
#include "Game/plays/SiegeWarfarePlay.h"
#include "Game/plays/SiegeWorldMapPlay.h"
#include "Game/plays/SkillPreviewPlay.h"
#include "Game/plays/TutorialPlay.h"
#include "Game/plays/VillagePlay.h"
#include "Game/plays/WeekDungeonPlay.h"
#include "Game/plays/WorldMapPlay.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/core/RebuildInPlace.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

// The member order of the plays; references are released in reverse.
constexpr PlayType kPlayMemberOrder[] = {12, 13, 1, 16, 7, 8, 14, 9, 3, 4, 5, 6, 15, 10, 2, 11, 17};

// Fills an empty slot and leaves a filled one alone, so a play placed earlier by SetPlay survives
// CreatePlays. Create is called on a handle of the concrete type, since the slot knows just the
// base class.
template <class T> void CreatePlayOnce(Engine::PointerTo<BaseGamePlay>& slot) {
    if (!slot) {
        Engine::PointerTo<T> play;
        play.Create();
        slot = play;
    }
}

} // namespace

PlayModuleManager& PlayModuleManager::GetInstance() {
    static PlayModuleManager manager;
    return manager;
}

// Naming GetInstance here means that a manager nobody has used yet is constructed first.
void PlayModuleManager::DestroyInstance() {
    Engine::RebuildInPlace(GetInstance());
}

void PlayModuleManager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

PlayModuleManager::PlayModuleManager() = default;

PlayModuleManager::~PlayModuleManager() {
    FinalizeAll();
}

// A second call updates the stored size and fills empty slots, but doesn't send OnResize to the
// plays already made. The order of creation differs from kPlayMemberOrder, which governs the
// release alone.
void PlayModuleManager::CreatePlays(int width, int height) {
    m_width = width;
    m_height = height;
    CreatePlayOnce<MainPlay>(m_plays[12]);
    CreatePlayOnce<LoadingPlay>(m_plays[13]);
    CreatePlayOnce<VillagePlay>(m_plays[1]);
    CreatePlayOnce<WeekDungeonPlay>(m_plays[16]);
    CreatePlayOnce<BattlefieldPlay>(m_plays[7]);
    CreatePlayOnce<LimitlessTowerPlay>(m_plays[8]);
    CreatePlayOnce<SkillPreviewPlay>(m_plays[14]);
    CreatePlayOnce<SiegeWarfarePlay>(m_plays[9]);
    CreatePlayOnce<WorldMapPlay>(m_plays[3]);
    CreatePlayOnce<SiegeWorldMapPlay>(m_plays[4]);
    CreatePlayOnce<TutorialPlay>(m_plays[10]);
    CreatePlayOnce<FriendPlay>(m_plays[2]);
    CreatePlayOnce<ArenaPlay>(m_plays[11]);
    CreatePlayOnce<RelationshipsPlay>(m_plays[5]);
    CreatePlayOnce<EncyclopediaPlay>(m_plays[6]);
    CreatePlayOnce<RaidPlay>(m_plays[17]);
    // Outside this mode slot 15 stays empty, and code that walks the slots has to skip it.
    if (GameManager::GetInstance().IsEffectEditorMode()) {
        CreatePlayOnce<EffectEditerPlay>(m_plays[15]);
    }
}

void PlayModuleManager::LoadPlay(PlayType type) {
    if (!IsPlayType(type)) {
        return;
    }
    // Held: the play may replace itself while it loads. A play that was never made (the effect editor
    // outside its mode, or a play an answer names before the plays are made) is skipped at once, without
    // the empty-reference wait that would stall the frame.
    Engine::PointerTo<BaseGamePlay> play = m_plays[type];
    if (BaseGamePlay* object = play.Get()) {
        object->Load(m_width, m_height);
    }
}

// The slot keeps its play, so the same instance can be loaded again later.
void PlayModuleManager::UnloadPlay(PlayType type) {
    if (!IsPlayType(type)) {
        return;
    }
    Engine::PointerTo<BaseGamePlay> play = m_plays[type];
    if (BaseGamePlay* object = play.Get()) {
        object->Unload();
        object->Finalize();
    }
}

// Example: from 1 to 7 with unloadCurrent and reload, play 1 gets Unload and Finalize, the
// resources are reset, play 7 gets Load, the current type becomes 7 and play 7 gets
// OnPlayModuleLoaded. On the first switch the current type is 0, which UnloadPlay ignores.
void PlayModuleManager::ChangePlay(PlayType type, bool unloadCurrent, bool reload, bool force) {
    if (!force && type == m_currentPlayType) {
        return;
    }
    if (unloadCurrent) {
        UnloadPlay(m_currentPlayType);
        // The reset sits between the old play's unload and the new play's load; after the load it
        // would hit what the new play has just brought in. Without unloadCurrent it is skipped, as
        // the old play is still loaded.
        if (reload) {
            if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
                resources->Reset();
            }
        }
    }
    if (reload) {
        LoadPlay(type);
    }
    m_currentPlayType = type;
    // Emptied before the type is checked, so a type outside 1 to 17 can't leave the old play
    // current.
    m_currentPlay.Release();
    if (IsPlayType(type)) {
        m_currentPlay = m_plays[type];
    }
    // Held: the play may switch plays while it starts.
    Engine::PointerTo<BaseGamePlay> play = m_currentPlay;
    if (BaseGamePlay* object = play.Get()) {
        object->OnPlayModuleLoaded();
    }
}

Engine::PointerTo<BaseGamePlay> PlayModuleManager::GetPlay(PlayType type) const {
    return IsPlayType(type) ? m_plays[type] : Engine::PointerTo<BaseGamePlay>();
}

// Swaps the reference without calling Load, Unload or Finalize on either play.
void PlayModuleManager::SetPlay(PlayType type, const Engine::PointerTo<BaseGamePlay>& play) {
    if (!IsPlayType(type)) {
        return;
    }
    m_plays[type] = play;
    // Without this GetCurrentPlay would go on returning the replaced play.
    if (type == m_currentPlayType) {
        m_currentPlay = play;
    }
}

void PlayModuleManager::OnResize(int width, int height) {
    m_width = width;
    m_height = height;
    // A copy: a play may change the list while it resizes.
    const auto plays = m_plays;
    for (const Engine::PointerTo<BaseGamePlay>& play : plays) {
        if (BaseGamePlay* object = play.Get()) {
            object->OnResize(width, height);
        }
    }
}

void PlayModuleManager::OnGraphicsReloaded() {
    const auto plays = m_plays;
    for (const Engine::PointerTo<BaseGamePlay>& play : plays) {
        if (BaseGamePlay* object = play.Get()) {
            object->OnGraphicsReloaded();
        }
    }
}

// Compares the type, not the play: while ChangePlay is still loading the tutorial this is false,
// and it turns true before OnPlayModuleLoaded.
bool IsTutorialPlayActive() {
    return PlayModuleManager::GetInstance().GetCurrentPlayType() == TutorialPlay::kType;
}

bool PlayModuleManager::IsBattlePlayType(PlayType type) {
    switch (type) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 16:
    case 17:
        return true;
    default:
        return false;
    }
}

// GetCurrentPlayType keeps its value while the plays finalise; the closing Reset clears it.
void PlayModuleManager::FinalizeAll() {
    if (m_currentPlay) {
        m_currentPlay->Unload();
        // The play may have lost itself while it unloaded.
        if (BaseGamePlay* object = m_currentPlay.Get()) {
            object->Finalize();
        }
        m_currentPlay.Destroy();
        m_currentPlay.Release();
    }
    // Goes from type 17 back to type 12, the first in the list. The list names each type from 1 to
    // 17 once, so a new type must be added there to be finalised.
    for (auto it = std::rbegin(kPlayMemberOrder); it != std::rend(kPlayMemberOrder); ++it) {
        Engine::PointerTo<BaseGamePlay>& play = m_plays[*it];
        if (BaseGamePlay* object = play.Get()) {
            object->Finalize();
        }
        play.Release();
    }
    Reset();
}

// Drops references without Unload or Finalize, which is why FinalizeAll does those first.
void PlayModuleManager::Reset() {
    m_width = 0;
    m_height = 0;
    m_currentPlay.Release();
    for (Engine::PointerTo<BaseGamePlay>& play : m_plays) {
        play.Release();
    }
    m_currentPlayType = kPlayNone;
}

} // namespace Game
