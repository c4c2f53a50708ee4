/*
 * Looks up a sound for an animation event in the model configuration, plays it through the UI host
 * and keeps its path so that the destructor can stop it.
 */
#include "engine/ui/UISceneViewCallback.h"

#include "engine/ui/UIHost.h"

#include "engine/resources/ResourceManager.h"

#include <algorithm>

namespace Game {

UISceneViewCallback::~UISceneViewCallback() {
    StopSounds();
}

void UISceneViewCallback::OnAnimationEvent(int /*item*/, const Engine::AnimationMesh::AnimationEvent& event,
                                           float /*time*/) {
    const std::string key = event.name + ".PlaySound";
    const std::string value = ResourceManager::GetInstance()->GetModelConfigString(
        static_cast<int>(m_modelId), key.c_str(), "", static_cast<int>(m_costumeId));
    if (value.empty()) {
        return;
    }
    if (UIHost* host = UIHost::GetHost()) {
        host->PlaySound(value);
    }
    // Listed even when there is no host; the search keeps repeats out, so StopSounds asks once for
    // each path.
    if (std::find(m_playedSounds.begin(), m_playedSounds.end(), value) == m_playedSounds.end()) {
        m_playedSounds.push_back(value);
    }
}

// A repeated call sends the stops again.
void UISceneViewCallback::StopSounds() {
    UIHost* host = UIHost::GetHost();
    for (const std::string& path : m_playedSounds) {
        if (host != nullptr) {
            host->StopSound(path);
        }
    }
}

} // namespace Game
