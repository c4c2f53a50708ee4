#include "Game/manager/ChatLine.h"
#include "Game/social/ChatText.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"

namespace Game {

void BuildChatLine(const stChatting& record, const Engine::PointerTo<UINode>& target, float width,
                   float sizeFactor) {
    UINode* node = target.Get();
    if (node == nullptr) {
        return;
    }
    node->AttachView(ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
    node->SetFontScale(node->GetFontScale() * sizeFactor);
    stChatting::Text text = GetChatTypePrefix(record.type);
    text += record.name;
    text += static_cast<unsigned int>(':');
    text += static_cast<unsigned int>(' ');
    text += record.message;
    node->SetText(text);
    auto* textbox = dynamic_cast<UITextbox*>(node->GetView().Get());
    const float lineHeight = textbox != nullptr ? textbox->GetLineHeight() : 0.0f;
    node->SetRect(UIRect(-width / 2.0f, lineHeight / 2.0f, 0.0f, lineHeight));
}

} // namespace Game
