// Chat records into laid-out lines: the channel text, the sender's link, text pieces and the links of an
// acquisition notice, left to right along one line.
#include "Game/manager/ChatLine.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"

namespace Game {

namespace {

// Value handed to SetTextAlignment for both the line node and its text pieces; the rich segments
// use a different one.
constexpr int kChatLineAlignLeft = 1;
constexpr uint32_t kChatUserLinkLayout = 472;
constexpr float kChatLinkWidthFactor = 1.05f;
constexpr float kChatLinkGradeFactor = 4.0f;

// The text box of a line node, as the line builder attached it.
Engine::PointerTo<UITextbox> ChatLineTextbox(UINode& node) {
    // A node whose view is not a text box gives an empty handle, which callers test before they
    // measure or add pieces.
    auto* textbox = dynamic_cast<UITextbox*>(node.GetView().Get());
    return textbox != nullptr ? Engine::PointerTo<UITextbox>(textbox) : Engine::PointerTo<UITextbox>();
}

ChatString ChatLineUIText(const char* key) {
    return ResourceManager::GetInstance()->GetUITextU32(key);
}

// Picks the phrase before the broadcast piece. The first group matches the kinds that
// BroadcastText names by stage or box, the second its raid-make kinds: 110 gives the "where" text,
// 113 the "make" text. A kind listed in neither, such as 2 or 117, takes the "use" text.
const char* ChatLineMiddleKey(int32_t broadcastKind) {
    switch (broadcastKind) {
    case 100:
    case 101:
    case 108:
    case 110:
    case 116:
        return "chat_get_hero_or_item_middle_where";
    case 111:
    case 112:
    case 113:
    case 114:
    case 115:
        return "chat_get_hero_or_item_make";
    default:
        return "chat_get_hero_or_item_middle_use";
    }
}

// Name link, then "channel : text": the normal composition, and the guild one with the guild's channel.
void ChatLineSpoken(const stChatting& record, UINode& line, const Engine::PointerTo<UITextbox>& lineText,
                    int channelKind) {
    // BuildChatLine has already written the channel prefix on this node. It is cleared because the
    // message is now shown by child pieces, and the prefix would otherwise appear a second time.
    line.SetText(ChatString());
    // The x position inside the line node where the next piece starts. Each Add call moves it on
    // by the width it used, so the calls must run in reading order.
    float cursor = 0.0f;
    AddChatUserLink(1.0f, lineText, GetChatNameTag(), record.name, cursor);
    ChatString text = GetChatChannelPrefix(channelKind);
    text += Engine::UTF8ToU32String(" : ");
    text += record.message;
    AddChatTextSegment(line.GetFontScale(), lineText, text, cursor);
}

// Shows the message exactly as the record holds it, with neither sender link nor channel prefix in
// front.
void ChatLineStoredText(const stChatting& record, UINode& line,
                        const Engine::PointerTo<UITextbox>& lineText) {
    line.SetText(ChatString());
    float cursor = 0.0f;
    AddChatTextSegment(line.GetFontScale(), lineText, record.message, cursor);
}

} // namespace

// Prepares the line node as a text box, sizes it to one line of text, then lets the composition
// for the record's type fill it with child pieces. A null line is ignored.
void BuildChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line, float width,
                   float pixelsPerUnit) {
    UINode* node = line.Get();
    if (node == nullptr) {
        return;
    }
    node->AttachView(ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
    // The value stays the caller's; the setter runs once more now that the text box view is
    // attached.
    node->SetFontScale(node->GetFontScale());
    node->SetTextAlignment(kChatLineAlignLeft);
    const Engine::PointerTo<UITextbox> lineText = ChatLineTextbox(*node);
    // Stays 0 when the node has no text box, which gives the line a rectangle without height.
    float lineHeight = 0.0f;
    if (lineText) {
        // The renderer is prepared for this pixel density before the line height is read from the
        // text box.
        lineText->PrepareTextRenderer(pixelsPerUnit);
        lineHeight = lineText->GetLineHeight();
    }
    // Order is x, y, width, height. A width of 6 and a line height of 0.4 give (-3, 0.2, 0, 0.4):
    // the line starts at the left edge, and its own width stays 0.
    node->SetRect(UIRect(-width / 2.0f, lineHeight / 2.0f, 0.0f, lineHeight));
    // Types 1 to 5 replace this text with pieces or a stored message. For another type it stays,
    // so the line shows the error text that GetChatChannelPrefix returns.
    node->SetText(GetChatChannelPrefix(record.type));
    node->NotifyTransformChanged(true, false);
    if (!lineText) {
        return;
    }
    switch (record.type) {
    case 1:
        BuildNormalChatLine(record, line, lineText);
        break;
    case 2:
        // Guild messages read like normal ones, under the guild's channel text.
        ChatLineSpoken(record, *node, lineText, 2);
        break;
    case 3:
        BuildAcquisitionChatLine(record, line, lineText);
        break;
    case 4:
        BuildGmChatLine(record, line, lineText);
        break;
    case 5:
        BuildSystemChatLine(record, line, lineText);
        break;
    default:
        break;
    }
}

void BuildNormalChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                         const Engine::PointerTo<UITextbox>& lineText) {
    // The type is tested again because this function is also declared for callers that do not come
    // through BuildChatLine's switch.
    if (record.type == 1 && line) {
        ChatLineSpoken(record, *line, lineText, 1);
    }
}

void BuildAcquisitionChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                              const Engine::PointerTo<UITextbox>& lineText) {
    if (record.type != 3 || !line) {
        return;
    }
    UINode& node = *line;
    node.SetText(ChatString());
    float cursor = 0.0f;
    const float fontScale = node.GetFontScale();
    // The notice uses the prefix of kind 1, not of its own type 3, and puts it in front of each of
    // the three fixed phrases.
    const ChatString channel = GetChatChannelPrefix(1);
    AddChatUserLink(1.0f, lineText, GetChatNameTag(), record.name, cursor);
    AddChatTextSegment(fontScale, lineText, channel + ChatLineUIText("chat_get_hero_or_item_first"), cursor);
    AddChatTextSegment(fontScale, lineText, channel + ChatLineUIText(ChatLineMiddleKey(record.route)),
                       cursor);
    // The place or means goes between the middle and last phrases; the link to what was obtained
    // closes the line.
    AddChatBroadcastSegment(record, lineText, cursor, 1.0f);
    AddChatTextSegment(fontScale, lineText, channel + ChatLineUIText("chat_get_hero_or_item_last"), cursor);
    AddChatLinkSegment(lineText, cursor, record.linkKind, record.linkId, kChatLinkWidthFactor,
                       kChatLinkGradeFactor * fontScale);
}

void BuildGmChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                     const Engine::PointerTo<UITextbox>& lineText) {
    if (record.type == 4 && line) {
        ChatLineStoredText(record, *line, lineText);
    }
}

void BuildSystemChatLine(const stChatting& record, const Engine::PointerTo<UINode>& line,
                         const Engine::PointerTo<UITextbox>& lineText) {
    if (record.type == 5 && line) {
        ChatLineStoredText(record, *line, lineText);
    }
}

void AddChatUserLink(float widthFactor, const Engine::PointerTo<UITextbox>& lineText,
                     const ChatString& nameTag, const ChatString& nickname, float& cursor) {
    Engine::PointerTo<UINode> node;
    node.Create();
    Engine::PointerTo<UIFileReference> layout;
    layout.Create()->SetFileName(
        GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kChatUserLinkLayout).c_str());
    // Must run before the image is looked up: it includes the layout that contains "image" and
    // writes the action id 0 as its action text, which the nickname then replaces.
    BuildChatSegment(lineText, node, layout, cursor, nameTag + nickname,
                     Engine::UTF8ToU32String("Open User link."), 0, widthFactor, 1.0f);
    if (Engine::PointerTo<UINode> image = node->FindNode("image", false)) {
        // The nickname comes from the chat server: escaped, it cannot add a command of its own.
        image->SetActionText(TriggerText::EscapeActionName(nickname));
    }
}

void AddChatTextSegment(float fontScale, const Engine::PointerTo<UITextbox>& lineText, const ChatString& text,
                        float& cursor) {
    // The line node is reached through the text box's owner. Without it nothing is added and the
    // cursor stays where it was.
    UINode* line = lineText ? lineText->GetOwner().Get() : nullptr;
    if (line == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> node;
    node.Create()->AttachView(ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
    // The text is cut at the first zero character, so anything stored behind a terminator is not
    // shown. Without one the whole text is used.
    const std::size_t end = text.find(0u);
    node->SetText(end == ChatString::npos ? text : text.substr(0, end));
    node->SetRect(UIRect(cursor, 0.0f, 0.0f, 0.0f));
    node->SetFontScale(fontScale);
    node->SetTextAlignment(kChatLineAlignLeft);
    node->NotifyTransformChanged(true, false);
    line->AddChild(node, true);
    const Engine::PointerTo<UITextbox> piece = ChatLineTextbox(*node);
    // Measured only after text and font scale are set, since both decide the width. A piece
    // without a text box takes no room.
    cursor += piece ? piece->GetTextWidth() : 0.0f;
}

} // namespace Game
