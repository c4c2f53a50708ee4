#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// Turns a touch on its node's area into the node's action, like a button without a pressed look, sound or
// click lock. The node's disabled flag picks the mode:
// - tap (enabled): a press inside arms the sensor and goes on to the nodes below; a release inside the
//   armed sensor fires and is taken;
// - hold (disabled): a press inside starts a 0.4 s timer of frame time over the game speed, fired when
//   it runs out; any release first cancels it.
class UITouchSensor : public UIView {
public:
    static constexpr float kHoldSeconds = 0.4f;
    // The area is at least this many texels of the view's own scale wide and high.
    static constexpr float kMinTouchTexels = 80.0f;

    UITouchSensor() = default;
    UITouchSensor(const UITouchSensor&) = default;
    UITouchSensor& operator=(const UITouchSensor&) = default;
    ~UITouchSensor() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Hands the node's action to the game manager for the next task-queue run.
    virtual void Trigger();

    // The node's screen rectangle, widened about its centre to the least size unless the node asks for
    // exact touches.
    Engine::Rectangle<float, true> GetTouchRect();

    float GetHoldTimer() const { return m_holdTimer; }
    bool IsArmed() const { return m_armed; }

    // While set, a pressed (armed) touch moving inside also fires; cleared by Reset.
    uint8_t firesWhilePressed = 0;

private:
    float m_holdTimer = 0;
    bool m_armed = false;
};

} // namespace Game
