#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The short live chat strip over the other screens. Layout type name "Chatting Box Live"; its content arrives
// with its screen.
class UIChattingBox_Live : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Chatting Box Live";

    UIChattingBox_Live() = default;
    UIChattingBox_Live(const UIChattingBox_Live&) = default;
    UIChattingBox_Live& operator=(const UIChattingBox_Live&) = default;
    ~UIChattingBox_Live() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Shows the live line with the newest chat line's text.
    void Refresh();
    int GetRefreshCount() const { return m_refreshCount; }

private:
    int m_refreshCount = 0;
};

} // namespace Game
