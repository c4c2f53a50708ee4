/*
 * Fills a scroll list with text nodes, one for each line of the notices whose id equals the
 * holder's current category. Loading the node starts the work: OnUINodeLoaded marks the matching
 * tab button and hands each matching notice to AddNotice, which splits it into lines for
 * AddTextLine to build, measure and append. Render records the pixel scale that AddTextLine uses
 * for its text, so lines built before the first draw take the screen's scale instead.
 */
#include "Game/screens/UINoticeScrollView.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/ZelkitNotice.h"
#include "engine/core/ArrayOf.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIScreenMetrics.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"

#include <vector>

namespace Game {

const float UINoticeScrollView::kTitleColor[4] = {205.0f / 255.0f, 155.0f / 255.0f, 56.0f / 255.0f, 1.0f};
const float UINoticeScrollView::kContentColor[4] = {179.0f / 255.0f, 160.0f / 255.0f, 125.0f / 255.0f, 1.0f};

namespace {

constexpr int kNoticeLeftAlignment = 1;

// Gives an empty pointer when there is no scene or no UI root, so callers test the result before
// using it.
Engine::PointerTo<UINode> NoticeSceneNode(const char* name) {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNode(name, true) : Engine::PointerTo<UINode>();
}

void NoticeCheck(const char* name, bool checked) {
    if (Engine::PointerTo<UINode> button = NoticeSceneNode(name)) {
        button->SetFlag(UINode::kFlagChecked, checked);
    }
}

// The splitter works on unsigned bytes, so the text is copied into that string type and each piece
// is copied back.
std::vector<std::string> NoticeLines(const std::string& text) {
    const std::basic_string<unsigned char> bytes(text.begin(), text.end());
    const Engine::ArrayOf<std::basic_string<unsigned char>> pieces = Engine::SplitUTF8String(bytes, '\n');
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < pieces.count; ++i) {
        lines.emplace_back(pieces[i].begin(), pieces[i].end());
    }
    return lines;
}

} // namespace

UINoticeScrollView::UINoticeScrollView() {
    ResetScrollState();
}

UINoticeScrollView::~UINoticeScrollView() {
    ResetScrollState();
}

const char* UINoticeScrollView::GetTypeName() const {
    return "UINoticeScrollView";
}

Engine::WeakPointerTo<UIView> UINoticeScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UINoticeScrollView>(this);
}

// The raw copy comes first and OnCopied then runs on the new object, not on this one. An empty raw
// copy is returned as it is.
Engine::PointerTo<UIView> UINoticeScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

// The CopyRaw called here is the smart pointer's own, not this method, so there is no recursion.
// The const_cast is there only because the pointer type takes a non-const object.
Engine::PointerTo<UIView> UINoticeScrollView::CopyRaw() const {
    return Engine::PointerTo<UINoticeScrollView>(const_cast<UINoticeScrollView*>(this)).CopyRaw();
}

void UINoticeScrollView::Reset() {
    ResetScrollState();
    UIScrollView::Reset();
}

void UINoticeScrollView::Render(const UIRenderContext& context) {
    textRenderScale = UIScreenMetrics::FromContext(context).PixelsPerUnitY();
    UIView::Render(context);
}

void UINoticeScrollView::UpdateContent() {
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
}

void UINoticeScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    node->SetFlag(UINode::kFlagScrollY, true);
    GameManager& manager = GameManager::GetInstance();
    manager.OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    // Without a holder the list gets no lines and the tab buttons keep their flags, but scrolling
    // is already on and the content update already requested.
    const ZelkitNotice* holder = manager.GetZelkitNotice();
    if (holder == nullptr) {
        return;
    }
    ResetScrollState();
    // Read once, so the tab buttons and the filter below agree even if the holder's category
    // changes while lines are built. A category that is neither board leaves both check flags
    // untouched.
    const int shown = holder->noticeCategory;
    if (shown == kSecondBoard) {
        NoticeCheck("notice_Button_1", false);
        NoticeCheck("notice_Button_2", true);
    } else if (shown == kFirstBoard) {
        NoticeCheck("notice_Button_1", true);
        NoticeCheck("notice_Button_2", false);
    }
    // A copy: building lines may run code that changes the holder.
    const std::vector<ZelkitNotice::Notice> notices = holder->notices;
    for (size_t i = 0; i < notices.size(); ++i) {
        // Ids are stored as text and compared as numbers: "244" matches a shown category of 244.
        if (Engine::UTF8ToInt(notices[i].noticeId) == shown) {
            AddNotice(notices[i].title, notices[i].content);
        }
        if (i + 1 < notices.size()) {
            AddTextLine("", kTitleColor, kTitleFontScale);
        }
    }
}

void UINoticeScrollView::AddNotice(const std::string& title, const std::string& content) {
    for (const std::string& line : NoticeLines(title)) {
        AddTextLine(line, kTitleColor, kTitleFontScale);
    }
    // Taken by value because the line is trimmed in place. "\r\rtext\r" becomes "text"; a line of
    // carriage returns alone becomes empty and still produces an item, which keeps the blank row.
    for (std::string line : NoticeLines(content)) {
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        size_t start = 0;
        while (start < line.size() && line[start] == '\r') {
            ++start;
        }
        AddTextLine(line.substr(start), kContentColor, kContentFontScale);
    }
}

void UINoticeScrollView::AddTextLine(const std::string& text, const float color[4], float fontScale) {
    UINode* list = GetOwner().Get();
    if (list == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> line;
    line.Create();
    line->SetFontName(kFontFile);
    line->SetFontScale(fontScale);
    line->SetTextColor(color);
    line->AttachView(ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
    line->SetText(Engine::UTF8ToU32String(text));
    UITextbox* textbox = dynamic_cast<UITextbox*>(line->GetView().Get());
    float height = 0;
    if (textbox != nullptr) {
        // The wrap width has to be set before LayoutText, which breaks the text by it. A list 400
        // wide on screen wraps at 0.9 * 400 = 360.
        textbox->SetWrapWidth(kWrapFactor * list->GetScreenRect().width);
        textbox->LayoutText();
    }
    line->SetTextAlignment(kNoticeLeftAlignment);
    if (textbox != nullptr) {
        const float scale =
            textRenderScale > 0 ? textRenderScale : UIScreenMetrics::FromManager().PixelsPerUnitY();
        textbox->PrepareTextRenderer(scale);
        // The height is read only after layout and renderer preparation. If the created view is
        // not a UITextbox, it stays 0 and the item takes no height.
        height = textbox->GetTextHeight();
    }
    UIRect rect = line->GetRect();
    rect.x = -0.5f * list->GetRect().width;
    rect.y = 0.5f * height;
    rect.width = 0;
    rect.height = height;
    line->SetRect(rect);
    const int childIndex = list->AddChild(line, true);
    // The item stores the index that AddChild returned, so the node must join the list first.
    m_items.InsertTail(Engine::IndexTo<UINode>(line, childIndex));
}

} // namespace Game
