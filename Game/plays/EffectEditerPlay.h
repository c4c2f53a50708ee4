#pragma once

#include "Game/plays/BaseGamePlay.h"

class GCHero;
class GCLocalUser;
class GCUnitObject;
class GPMoveObject;

namespace Game {

// Play type 15 (effect-editor mode only): a hero and an opposing unit of one template standing face to face,
// and a camera the user drags, flings and zooms. It builds its own records in the local user's decks and the
// pools and hands them back when it is finalised.
class EffectEditerPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 15;
    static constexpr uint32_t kScene = 20007;
    static constexpr int kTemplate = 4001;
    static constexpr float kDragPerPixel = 0.01f;
    static constexpr float kZoomPerWheel = -0.001f;
    static constexpr float kFlingDecay = 3.0f;
    static constexpr float kFlingStop = 0.1f;

    EffectEditerPlay();
    ~EffectEditerPlay() override;

    const char* GetTypeName() const override { return "EffectEditerPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override { SaveEffectState(); }
    void OnMouseInput(const GameMouseInput& input) override;
    // Every action goes on to the UI handler.
    bool OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string&,
                         const std::basic_string<unsigned int>&) override {
        return false;
    }

    void Reset();
    // The hero (the unit) of the template replaces the held one; 0 only removes. Nothing without a user.
    void SetEditorHero(int templateId);
    void SetEditorUnit(int templateId);
    // Between the two, at the hero's depth, clamped to the scene.
    void CenterCamera();

    // The glide after a fling, one frame of dt seconds: the velocity decays and small components stop.
    static Engine::Vector3<float> DecayFling(const Engine::Vector3<float>& velocity, float dt);

    GCHero* GetEditorHero() const { return m_hero; }
    GCUnitObject* GetEditorUnit() const { return m_unit; }
    bool IsDragging() const { return m_dragging != 0; }
    const Engine::Vector3<float>& GetFlingVelocity() const { return m_fling; }

private:
    GCLocalUser* m_localUser = nullptr;
    GCHero* m_hero = nullptr;
    uint8_t m_dragging = 0;
    Engine::Vector3<float> m_fling{0, 0, 0};
    GCUnitObject* m_unit = nullptr;
};

} // namespace Game
