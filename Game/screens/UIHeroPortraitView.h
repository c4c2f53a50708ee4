#pragma once

#include "engine/core/IndexTo.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/ui/UISceneView.h"

namespace Game {

// The body shared by the hero portraits of cards (plain and costume): one hero's animated model, alone in
// the view's own orthographic scene, posed by its model configuration. The hero is chosen with
// SetHeroModel and shown with ResetCharacter; the model is dropped while the node is hidden and built again
// when it is shown. Derived portraits pose it again in LoadCharacter and ask for content under their own
// type names only, so that one view asks once.
class UIHeroPortraitView : public UISceneView {
public:
    static constexpr int kDefaultAnimationNumber = 9;
    static constexpr float kDefaultScale = 1.2f;
    static constexpr float kDefaultYawDegrees = 45.0f;
    static constexpr float kDefaultOffsetZ = -0.3f;
    // The model stands this many UI units in front of the origin, towards the camera.
    static constexpr float kDepthUnits = -4.0f;

    UIHeroPortraitView() = default;
    UIHeroPortraitView(const UIHeroPortraitView&) = default;
    UIHeroPortraitView& operator=(const UIHeroPortraitView&) = default;
    ~UIHeroPortraitView() override;

    void Reset() override;
    // The portrait keeps real time whatever the game speed.
    void Update(double dt, double time) override;
    void OnVisibilityChanged(bool hidden) override;
    bool UsesOwnResourceManager() override;

    // Builds the character from the four values, poses it and adds it to the scene; nothing without a scene.
    virtual void LoadCharacter();

    // Chooses the hero and gives the view a fresh, empty scene with the portrait camera; loads nothing.
    void SetHeroModel(int heroTemplateId, int modelId, int costumeId, int animationNumber);
    // The same, keeping the costume already held.
    void SetHeroModel(int heroTemplateId, int modelId, int animationNumber);
    // Drops the shown model and builds it again, visible or not.
    void ResetCharacter();

    int GetHeroTemplateId() const { return m_heroTemplateId; }
    int GetHeroId() const { return m_heroTemplateId; }
    int GetModelId() const { return m_modelId; }
    int GetCostumeId() const { return m_costumeId; }
    int GetAnimationNumber() const { return m_animationNumber; }
    int GetModelValue() const { return m_animationNumber; }
    int GetCharacterResetCount() const { return m_characterResets; }

    // The scene character of the shown model; empty while none is shown.
    Engine::IndexTo<SceneCharacter>& GetSceneCharacter() { return m_character; }
    void SetSceneCharacter(const Engine::IndexTo<SceneCharacter>& character) { m_character = character; }

    // Scale, turn and place of the shown model from the configuration keys "<prefix>.Scale", ".Yaw" and
    // ".OffsetZ", then its mirror from the node; the turn in radians (0 without a model).
    float PoseCharacter(const char* keyPrefix);
    // The world length of one UI unit at the game's aspect.
    static float WorldUnitsPerUIUnit();

protected:
    // The values back to 0, 0, 0, 9; the character reference is released (the scene keeps its own).
    void Init();
    // A content request when the view is exactly of `typeName` and its node carries the content flag.
    void RequestContentAs(const char* typeName, bool afterLoad);
    void RemoveCharacter();

    Engine::IndexTo<SceneCharacter> m_character;
    int m_heroTemplateId = 0;
    int m_modelId = 0;
    int m_costumeId = 0;
    int m_animationNumber = kDefaultAnimationNumber;
    int m_characterResets = 0;
};

} // namespace Game
