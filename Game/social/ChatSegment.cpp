// Rich pieces of a chat line: included layouts with a text over a tappable background, and the links.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/social/ChatText.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"

namespace Game {

namespace {

// Added to the measured text width before the width factor is applied, so a background is always
// wider than its text when the factor is 1 or more.
constexpr float kChatSegmentTextMargin = 0.1f;
constexpr float kChatSegmentHeightFactor = 1.1f;
constexpr float kChatSegmentImageYFactor = 0.825f;
constexpr float kChatSegmentGradeGap = 0.02f;
constexpr float kChatSegmentGradeYFactor = 0.75f;
constexpr float kChatSegmentGradeTail = 0.025f;
constexpr int kChatSegmentAlignCentre = 3;

// Ids in the UI name table, one layout for each link kind. Only the hero and item layouts have a
// grade icon switched on by AddChatLinkSegment.
constexpr uint32_t kChatLinkNpcLayout = 474;
constexpr uint32_t kChatLinkItemLayout = 475;
constexpr uint32_t kChatLinkOtherLayout = 476;
constexpr uint32_t kChatLinkHeroLayout = 477;

ChatString ChatSegmentCutAtNul(const ChatString& text) {
    const std::size_t end = text.find(0u);
    return end == ChatString::npos ? text : text.substr(0, end);
}

// Answers the first icon that is not hidden, trying grade 4, then 5, then 6. AddChatLinkSegment
// makes the wanted one visible beforehand; with none visible the segment is measured without an
// icon.
Engine::PointerTo<UINode> ChatSegmentGradeIcon(UINode& segment) {
    for (const char* name : {"grade_04", "grade_05", "grade_06"}) {
        Engine::PointerTo<UINode> icon = segment.FindNode(name, false);
        if (icon && !icon->HasFlag(UINode::kFlagHidden)) {
            return icon;
        }
    }
    return {};
}

// Places text, background and grade icon; answers the background's final width.
float ChatSegmentMeasure(UINode& textNode, UITextbox& textbox, UINode& image, UINode* gradeIcon,
                         float fontScale, const ChatString& text, float widthFactor, float gradeScale) {
    // Scale and text are set first because the width and line height read next depend on them.
    textNode.SetFontScale(fontScale);
    textNode.SetText(ChatSegmentCutAtNul(text));
    const float textWidth = textbox.GetTextWidth();
    const float lineHeight = textbox.GetLineHeight();

    // With a text width of 2, a line height of 0.4 and a factor of 1.05 the background gets y
    // 0.33, width (2 + 0.1) * 1.05 = 2.205 and height 0.44.
    UIRect imageRect(0.0f, kChatSegmentImageYFactor * lineHeight,
                     (textWidth + kChatSegmentTextMargin) * widthFactor,
                     kChatSegmentHeightFactor * lineHeight);
    image.SetRect(imageRect);

    // The text node gets the background's width and starts half of it to the left, at -1.1025 for
    // a width of 2.205, so that centred text sits in the middle of the background.
    UIRect textRect = textNode.GetRect();
    textRect.x = -imageRect.width / 2.0f;
    textRect.y = textRect.height / 2.0f;
    textRect.width = imageRect.width;
    textNode.SetRect(textRect);
    textNode.SetTextAlignment(kChatSegmentAlignCentre);

    if (gradeIcon != nullptr) {
        const UIRect old = gradeIcon->GetRect();
        // Continuing those numbers, the icon's x is 2 + 0.1 + 0.02 * 1.05 = 2.121. Its width is
        // the layout's own times gradeScale, and its height is the background's.
        const UIRect iconRect(textWidth + kChatSegmentTextMargin + kChatSegmentGradeGap * widthFactor,
                              kChatSegmentGradeYFactor * imageRect.height, old.width * gradeScale,
                              imageRect.height);
        gradeIcon->SetRect(iconRect);
        // The background grows to reach behind the icon: 2.205 plus an icon of 0.2 plus 0.025
        // makes 2.43. The text rectangle was set from the narrower width, so the text stays
        // centred beside the icon and not under it.
        imageRect.width += iconRect.width + kChatSegmentGradeTail;
        image.SetRect(imageRect);
    }
    return imageRect.width;
}

} // namespace

// Includes the layout in the segment node, measures and places its parts, wires the command to the
// background and appends the segment to the line. Callers create the node and the layout reference
// and choose the layout file before the call.
void BuildChatSegment(const Engine::PointerTo<UITextbox>& lineText, const Engine::PointerTo<UINode>& segment,
                      const Engine::PointerTo<UIFileReference>& layout, float& cursor, const ChatString& text,
                      const ChatString& command, int32_t actionId, float widthFactor, float gradeScale) {
    UINode* node = segment.Get();
    UINode* line = lineText ? lineText->GetOwner().Get() : nullptr;
    // Leaves both line and cursor untouched, so the next piece starts where this one would have.
    if (node == nullptr || line == nullptr) {
        return;
    }
    // The view, the file reference and the content update come before the lookups below, which
    // search the nodes that the layout brings in.
    node->AttachView(ViewFactory::GetInstance().CreateView("ContainerView"), "ContainerView");
    node->SetFileReference(layout);
    node->UpdateViewContents();
    node->SetRect(UIRect(cursor, 0.0f, 0.0f, 0.0f));
    node->SetFlag(UINode::kFlagCovering, false);

    Engine::PointerTo<UINode> textNode = node->FindNode("text", false);
    Engine::PointerTo<UINode> image = node->FindNode("image", false);
    Engine::PointerTo<UINode> gradeIcon = ChatSegmentGradeIcon(*node);
    auto* textbox = textNode ? dynamic_cast<UITextbox*>(textNode->GetView().Get()) : nullptr;
    float advance = 0.0f;
    if (textbox != nullptr && image) {
        // The line's font scale is used, so the segment's text matches the plain pieces beside it.
        advance = ChatSegmentMeasure(*textNode, *textbox, *image, gradeIcon.Get(), line->GetFontScale(), text,
                                     widthFactor, gradeScale);
        std::string name;
        // Keeps the low byte of each character. The commands passed in this code are plain ASCII,
        // so nothing is lost; a character above 0xFF would be changed.
        for (const unsigned int c : command) {
            name.push_back(static_cast<char>(c & 0xFF));
        }
        // The background carries only its kind's command, with a plain number as its parameter.
        image->SetActionName(name);
        image->SetActionText(Engine::UTF8ToU32String(std::to_string(actionId)));
        image->SetFlag(UINode::kFlagExactTouch, true);
    }
    // Ordered insertion appends: the pieces stay in the order they were built.
    line->AddChild(segment, true);
    // The next piece starts after the background, icon included. If "text" or "image" is absent
    // the segment is still a child of the line, but advance is 0.
    cursor += advance;
}

// Chooses name, command, layout and grade icon from the link kind, then hands them to
// BuildChatSegment.
void AddChatLinkSegment(const Engine::PointerTo<UITextbox>& lineText, float& cursor, int32_t linkKind,
                        int32_t linkId, float widthFactor, float gradeScale) {
    // Remains the command when the kind is not 1 to 3 or when the hero or item id has no template;
    // the display text is then empty too.
    ChatString command = Engine::UTF8ToU32String("0");
    ChatString display;
    Engine::PointerTo<UINode> node;
    node.Create();
    Engine::PointerTo<UIFileReference> layout;
    layout.Create();
    // 0 means that no layout was chosen, as with an unknown hero or item, and no file name is set.
    uint32_t layoutId = 0;
    const char* gradeIcon = nullptr;
    GameManager& manager = GameManager::GetInstance();
    const GPMDBManager& master = GPMDBManager::GetInstance();
    switch (linkKind) {
    case 1:
        if (const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(static_cast<uint32_t>(linkId))) {
            display = manager.GetHeroDisplayName(hero, true);
            command = Engine::UTF8ToU32String("Open Hero link.");
            layoutId = kChatLinkHeroLayout;
            const int grade = hero->GetGrade();
            // Grade 4 shows its icon only for a hero whose IsHidden() is 1; grades 5 and 6 show
            // theirs regardless. Any other hero has none.
            gradeIcon = grade == 4 && hero->IsHidden() == 1 ? "grade_04"
                        : grade == 5                        ? "grade_05"
                        : grade == 6                        ? "grade_06"
                                                            : nullptr;
        }
        break;
    case 2:
        // The command table's name has no full stop; with one the link would run nothing.
        command = Engine::UTF8ToU32String("Open Npc link");
        // No name is looked up for an NPC, so the display text stays empty and the id travels only
        // as the action id.
        layoutId = kChatLinkNpcLayout;
        break;
    case 3:
        if (const GPMDBItemTemplate* item = master.FindItemTemplate(static_cast<uint32_t>(linkId))) {
            display = manager.GetItemDisplayName(item, true);
            command = Engine::UTF8ToU32String("Open Item link.");
            layoutId = kChatLinkItemLayout;
            const int grade = item->GetGrade();
            // Items have icons for grades 5 and 6 only; unlike heroes, grade 4 never shows one.
            gradeIcon = grade == 5 ? "grade_05" : grade == 6 ? "grade_06" : nullptr;
        }
        break;
    default:
        layoutId = kChatLinkOtherLayout;
        break;
    }
    if (layoutId != 0) {
        layout->SetFileName(
            GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, layoutId).c_str());
    }
    if (gradeIcon != nullptr) {
        // The file is loaded early so that its root can be searched and the icon made visible
        // before BuildChatSegment looks for a visible one.
        layout->LoadReferencedFile();
        if (const Engine::PointerTo<UINode>& root = layout->GetRootNode()) {
            if (Engine::PointerTo<UINode> icon = root->FindNode(gradeIcon, false)) {
                icon->SetFlag(UINode::kFlagHidden, false);
            }
        }
    }
    BuildChatSegment(lineText, node, layout, cursor, display, command, linkId, widthFactor, gradeScale);
}

} // namespace Game
