#include "Game/plays/PlayModuleManager.h"

#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/MainPlay.h"
#include "engine/core/RebuildInPlace.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

PlayModuleManager& PlayModuleManager::GetInstance() {
    static PlayModuleManager manager;
    return manager;
}

void PlayModuleManager::DestroyInstance() {
    Engine::RebuildInPlace(GetInstance());
}

void PlayModuleManager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

PlayModuleManager::PlayModuleManager() = default;

PlayModuleManager::~PlayModuleManager() {
    // The current play first: its clear step may still ask for the others.
    m_currentPlay.Release();
    m_plays.clear();
}

void PlayModuleManager::CreatePlays(int width, int height) {
    m_width = width;
    m_height = height;
    if (!m_plays[kPlayMain]) {
        Engine::PointerTo<MainPlay> title;
        title.Create();
        m_plays[kPlayMain] = title;
    }
}

void PlayModuleManager::ChangePlay(PlayType type, bool clearOld, bool reload, bool force) {
    if (type == m_currentPlayType && m_currentPlay && !force) {
        return;
    }
    Engine::PointerTo<BaseGamePlay> old = m_currentPlay;
    if (clearOld && old) {
        old->Clear();
        if (reload) {
            if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
                resources->Reset();
            }
        }
    }
    m_currentPlayType = type;
    m_currentPlay = GetPlay(type);
    // Held here: the play may replace itself in the manager while it loads.
    Engine::PointerTo<BaseGamePlay> play = m_currentPlay;
    if (!play) {
        return;
    }
    if (reload) {
        play->Init(m_width, m_height);
    }
    play->OnLoaded();
}

Engine::PointerTo<BaseGamePlay> PlayModuleManager::GetPlay(PlayType type) const {
    const auto found = m_plays.find(type);
    return found != m_plays.end() ? found->second : Engine::PointerTo<BaseGamePlay>();
}

void PlayModuleManager::SetPlay(PlayType type, const Engine::PointerTo<BaseGamePlay>& play) {
    m_plays[type] = play;
    if (type == m_currentPlayType) {
        m_currentPlay = play;
    }
}

void PlayModuleManager::UnloadPlay(PlayType type) {
    if (Engine::PointerTo<BaseGamePlay> play = GetPlay(type)) {
        play->Clear();
    }
}

void PlayModuleManager::OnResize(int width, int height) {
    m_width = width;
    m_height = height;
    // A copy: a play may change the list while it resizes.
    const std::map<PlayType, Engine::PointerTo<BaseGamePlay>> plays = m_plays;
    for (const auto& [type, play] : plays) {
        if (play) {
            play->OnResize(width, height);
        }
    }
}

void PlayModuleManager::OnGraphicsReloaded() {
    const std::map<PlayType, Engine::PointerTo<BaseGamePlay>> plays = m_plays;
    for (const auto& [type, play] : plays) {
        if (play) {
            play->OnGraphicsReloaded();
        }
    }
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

} // namespace Game
