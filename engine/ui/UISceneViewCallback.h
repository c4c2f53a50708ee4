#pragma once

#include "engine/render/AnimationMeshCallback.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// Plays the sounds that a model's animation events name: the model configuration's value of the event's
// name followed by ".PlaySound". Every sound played is kept once, in first-played order, and stopped when
// the callback goes. Scene-view portraits hand one to the models they load.
class UISceneViewCallback : public Engine::AnimationMeshCallback {
public:
    UISceneViewCallback() = default;
    UISceneViewCallback(const UISceneViewCallback&) = default;
    UISceneViewCallback& operator=(const UISceneViewCallback&) = default;
    ~UISceneViewCallback() override;

    void OnAnimationEvent(int item, const Engine::AnimationMesh::AnimationEvent& event, float time) override;

    void SetModelId(uint32_t modelId) { m_modelId = modelId; }
    uint32_t GetModelId() const { return m_modelId; }
    uint32_t GetCostumeId() const { return m_costumeId; }
    // Stops every sound played so far; the list stays.
    void StopSounds();
    const std::vector<std::string>& GetPlayedSounds() const { return m_playedSounds; }

private:
    uint32_t m_modelId = 0;
    uint32_t m_costumeId = 0;
    std::vector<std::string> m_playedSounds;
};

} // namespace Game
