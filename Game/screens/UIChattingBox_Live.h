#pragma once

#include "engine/ui/UIImageView.h"

namespace Game {

// The live chat line over the game screens: the newest chat message for five seconds after it arrived
// (stamped on the client clock by the chat receiver), while the full chat box is closed. It comes up with a
// short downward nudge and swallows presses on itself. Layout type name "Chatting Box Live".
class UIChattingBox_Live : public UIImageView {
public:
    static constexpr const char* kLayoutTypeName = "Chatting Box Live";
    // How long a message shows, in client milliseconds; exactly this long still shows.
    static constexpr uint32_t kShowMs = 5000;
    // The nudge's length in seconds: the line moves down with the frame time, then springs back.
    static constexpr float kNudgeSeconds = 0.1f;

    UIChattingBox_Live() = default;
    UIChattingBox_Live(const UIChattingBox_Live&) = default;
    UIChattingBox_Live& operator=(const UIChattingBox_Live&) = default;
    ~UIChattingBox_Live() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;

    // Shows the line with the game manager's newest chat record; a hidden line starts a nudge. Nothing
    // while a tutorial step runs or no message is pending.
    void Refresh();
    // Hides the line at once, back at its home y; the pending message stays for a later refresh.
    void Hide();

    bool IsNudging() const { return m_nudging; }
    float GetHomeY() const { return m_homeY; }

private:
    void MoveToHomeY();

    Engine::PointerTo<UINode> m_textContainer;
    bool m_nudging = false;
    float m_nudgeLeft = 0.0f;
    float m_homeY = 0.0f;
};

} // namespace Game
