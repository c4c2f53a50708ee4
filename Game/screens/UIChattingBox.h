#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The chat window's line list. Layout type name "Chatting Box"; its content arrives with its screen.
class UIChattingBox : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Chatting Box";

    UIChattingBox() = default;
    UIChattingBox(const UIChattingBox&) = default;
    UIChattingBox& operator=(const UIChattingBox&) = default;
    ~UIChattingBox() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
};

} // namespace Game
