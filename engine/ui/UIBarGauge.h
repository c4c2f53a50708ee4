#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// A horizontal bar showing a fraction by scaling its own node along x (the node's anchoring decides which
// end stays): 0 hides the node, any other value v shows minScale + (1 - minScale) x v, minScale keeping
// room for the bar's end caps. Animations move linearly towards a target, after a delay, across full laps
// when the target is above 1. Presses inside are consumed.
class UIBarGauge : public UIView {
public:
    UIBarGauge();
    UIBarGauge(const UIBarGauge&) = default;
    UIBarGauge& operator=(const UIBarGauge&) = default;
    ~UIBarGauge() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Shows v at once; a running animation ends.
    void SetValue(float value);
    // Starts from where the previous animation was heading.
    void StartValueAnimation(float target, float delay, float speed, bool keepFull);
    void SetFill(float value);

    float GetValue() const { return m_value; }
    float GetTargetValue() const { return m_targetValue; }
    float GetDelay() const { return m_delay; }
    float GetSpeed() const { return m_speed; }
    float GetMinScale() const { return m_minScale; }
    void SetMinScale(float scale) { m_minScale = scale; }
    bool GetKeepFull() const { return m_keepFull; }
    bool IsFinished() const { return m_finished; }

private:
    void ResetGaugeFields();

    float m_value;
    float m_targetValue;
    float m_delay;
    float m_speed;
    float m_minScale;
    bool m_keepFull;
    bool m_finished;
};

} // namespace Game
