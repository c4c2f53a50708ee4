#pragma once

#include "engine/ui/UITextbox.h"

namespace Game {

// An invisible view that keeps the screen awake while its screen is open: three seconds after it was made
// (or reset) it switches automatic sleep off; a disabled wake-lock node instead allows sleep again when the
// player has the power-saving option on. At unload it puts back the state it found at its load. It is a
// text box only to share the layout's fields; it never draws.
class UIWakeLock : public UITextbox {
public:
    static constexpr float kDelaySeconds = 3.0f;
    static constexpr float kFontScale = 0.22f;

    UIWakeLock() = default;
    UIWakeLock(const UIWakeLock&) = default;
    UIWakeLock& operator=(const UIWakeLock&) = default;
    ~UIWakeLock() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void Render(const UIRenderContext& context) override;
    void OnCopied() override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    UIString GetDisplayText() override;

    float GetElapsed() const { return m_elapsed; }
    bool IsApplied() const { return m_applied; }
    bool GetSavedAutoSleep() const { return m_savedAutoSleep; }

private:
    void UseFixedText();

    float m_elapsed = 0;
    float m_delay = kDelaySeconds;
    bool m_applied = false;
    bool m_savedAutoSleep = true;
};

} // namespace Game
