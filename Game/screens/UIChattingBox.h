#pragma once

#include "Game/manager/ChatLine.h"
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

    // The name of each line node.
    static constexpr const char* kLineNodeName = "chat_line";
    // Appends one line node for the record, formatted from its type prefix, name and message.
    void AddLine(const stChatting& line);
    // Removes the oldest line node.
    void RemoveFirstLine();
    int GetLineCount() const;

    // The live line gives way to the open chat box: hidden when the box's layout loads.
    void OnUINodeLoaded() override;
};

} // namespace Game
