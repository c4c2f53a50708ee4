#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// The view of a node that reacts to a touch: a press inside shows the pressed look (the subtree tinted), a
// release inside clicks: the click sound plays and the node's action goes to the game manager, which runs
// it in the next frame. A click locks further clicks for three frame updates. Check boxes, radio buttons
// and the game's own buttons derive from it.
class UIButton : public UIView {
public:
    // Touch rectangles are at least this many texels of the view's own scale wide and high.
    static constexpr float kMinTouchTexels = 80.0f;
    // A held button whose node moves further than this (UI units) lets go.
    static constexpr float kPressDrift = 0.1f;
    static constexpr const char* kClickSound = "snd/ui_click_simple_01.wav";

    UIButton();
    UIButton(const UIButton&) = default;
    UIButton& operator=(const UIButton&) = default;
    ~UIButton() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    void OnDisabledChanged(bool disabled) override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    virtual void SetPressed(bool pressed);
    virtual void OnClick();

    void SetPressEffect(bool on) { m_pressEffect = on; }
    bool GetPressEffect() const { return m_pressEffect; }
    void TriggerAction();
    void PlayClickSound();
    Engine::Rectangle<float, true> GetTouchRect(bool alwaysEnlarge);
    void ResetButtonState();

    bool IsPressed() const { return m_pressed; }
    int GetClickLockFrames() const { return m_clickLockFrames; }
    const float* GetSavedColor() const { return m_savedColor; }

private:
    void RequestContent(bool afterLoad);
    bool IsInsideTouchRect(const GameMouseInput& input, bool alwaysEnlarge);

    bool m_pressed;
    float m_pressCenterX;
    float m_pressCenterY;
    float m_savedColor[4];
    int m_clickLockFrames;
    bool m_pressEffect;
};

} // namespace Game
