#pragma once

#include "engine/ui/UITextbox.h"

namespace Game {

// An invisible view that triggers its node's action once, a number of seconds after its layout loaded:
// the node's text holds the delay (0 or less: at the load itself; -1 handled inside the load; empty: at
// the first update). It is a text box only to share the layout's text fields; it never draws.
class UITimer : public UITextbox {
public:
    // The delay of an empty text: the action fires at the first update.
    static constexpr float kFirstUpdateDelay = 0.00001f;

    UITimer() = default;
    UITimer(const UITimer&) = default;
    UITimer& operator=(const UITimer&) = default;
    ~UITimer() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void Render(const UIRenderContext& context) override;
    void OnUINodeLoaded() override;
    UIString GetDisplayText() override;

    float GetElapsed() const { return m_elapsed; }
    float GetDelay() const { return m_delay; }
    bool HasFired() const { return m_fired; }

private:
    void Trigger(float delay);

    float m_elapsed = 0;
    // Before the first load -1: a timer updated before it loaded fires at that update.
    float m_delay = -1;
    bool m_fired = false;
};

} // namespace Game
