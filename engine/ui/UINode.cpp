/*
 * Runs a tree of UI nodes, each with an optional view that draws and handles input. Calls enter at
 * a node and travel to its view and children: updates and drawing go through the child list from
 * head to tail, input from tail to head, so the child drawn last is asked first. The list is
 * linked by slot index, with 0 as its end. Screen rectangles are cached per node, so a change of
 * parent or surface size has to invalidate them. The displayed text is derived from the stored
 * text and is rebuilt when that changes.
 */
#include "engine/ui/UINode.h"

#include "engine/ui/UIHost.h"
#include "engine/ui/UIScreenMetrics.h"

#include "engine/core/NullPointerHooks.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIKeyInput.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIView.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace Game {

namespace {

constexpr const char* kDefaultFontName = "font/default.ttf";

void SetFour(float* out, float a, float b, float c, float d) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}

UIString DecodeUTF8(const UTF8String& text) {
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

// Runs `visit` on every child; a reference whose object is gone takes the missing-object path.
template <class Visit> void ForEachChild(UINode::ChildList& children, const char* where, Visit visit) {
    for (int index = children.head; index != 0; index = children.Next(index)) {
        Engine::PointerTo<UINode> child = children.Item(index);
        if (UINode* node = child.Get()) {
            visit(*node);
        } else {
            Engine::OnNullPointerAccess(where);
        }
    }
}

// The same over a snapshot of the list, for visits that may change it.
template <class Visit>
void ForEachChildOfCopy(const UINode::ChildList& children, const char* where, Visit visit) {
    UINode::ChildList copy(children);
    ForEachChild(copy, where, visit);
}

} // namespace

UINode::UINode() {
    ResetFields();
}

UINode::~UINode() = default;

// Covers the plain settings only; name, texts, parent and children keep their values, and the view
// and caches are left to Reset.
void UINode::ResetFields() {
    m_typeName.clear();
    m_anchorOffsetX = 0;
    m_anchorOffsetY = 0;
    SetFour(m_textColor, 1, 1, 1, 1);
    m_actionName.clear();
    m_reserved = 0;
    m_flags = kDefaultFlags;
    m_nodeScale = 1;
    m_fontName.clear();
    m_fontScale = 0.5f;
    m_textAlignment = 1;
    m_rect = UIRect();
    m_userData = 0;
    m_anchorMode = kDefaultAnchorMode;
    m_localScale[0] = m_localScale[1] = 1;
    m_accumulatedScale[0] = m_accumulatedScale[1] = 1;
    SetFour(m_tintColor, 1, 1, 1, 1);
    m_fadeDuration = 0;
    m_fadeElapsed = 0;
    m_darknessPulseOn = 0;
    m_darknessPulseDown = 0;
    m_tintPulseOn = 0;
    m_tintPulseDown = 0;
}

void UINode::Reset() {
    ResetFields();
    m_view.Release();
    m_fileReference.Release();
    m_caches.Forget();
}

void UINode::Clear() {
    if (UIView* view = m_view.Get()) {
        view->Reset();
    }
    m_children.ResetIntern();
    Reset();
}

void UINode::Caches::Forget() {
    screenValid = 0;
    screenEmpty = 0;
    cellsInitialized = 0;
    centreEmpty = 0;
    screenRect = UIRect();
    centreRect = UIRect();
    cells.reset();
}

// Unlike Forget, this keeps allocated cell storage and only sets its computed marks to 0. The
// sizeof covers all marks only as long as computed is an array member, not a pointer.
void UINode::Caches::Invalidate() {
    screenValid = 0;
    if (cells) {
        std::memset(cells->computed, 0, sizeof cells->computed);
    } else {
        cellsInitialized = 0;
    }
}

Engine::WeakPointerTo<UINode> UINode::GetSelf() const {
    return Engine::WeakPointerTo<UINode>(const_cast<UINode*>(this));
}

// Tree.

int UINode::AddChild(const Engine::PointerTo<UINode>& child, bool ordered) {
    UINode* node = child.Get();
    if (node == nullptr) {
        return 0;
    }
    // The child gets its parent and scale before it is linked, and its transform is invalidated
    // once both are set.
    node->SetParent(GetSelf());
    node->SetScale(m_nodeScale);
    node->InvalidateTransform(true, true);
    // The head is drawn first and asked for input last, so an unordered child lands behind its
    // siblings.
    if (!ordered) {
        return m_children.InsertHead(child);
    }
    if (node->HasFlag(kFlagStayOnTop)) {
        return m_children.InsertTail(child);
    }
    // Walks back over the stay-on-top nodes at the tail. With A, B and a stay-on-top T in the
    // list, a new C goes after B: A, B, C, T. If no ordinary sibling turns up, the child becomes
    // the head.
    for (int index = m_children.tail; index != 0; index = m_children.Previous(index)) {
        const UINode* sibling = m_children.Item(index).Get();
        if (sibling == nullptr || !sibling->HasFlag(kFlagStayOnTop)) {
            return m_children.InsertAfter(index, child);
        }
    }
    return m_children.InsertHead(child);
}

void UINode::RemoveChildAt(int index) {
    // Slot 0 is the list end and a freed slot holds no child; unlinking either would damage the
    // links.
    if (index <= 0 || static_cast<uint32_t>(index) >= m_children.capacity || m_children.IsFree(index)) {
        return;
    }
    if (UINode* child = m_children.Item(index).Get()) {
        child->m_parent = Engine::null;
    }
    m_children.UnLink(index);
    m_children.FreeItem(index);
    InvalidateTransform(true, false);
}

void UINode::RemoveAllChildren() {
    m_children.ResetIntern();
}

// Two nodes go stale: the old parent's screen rectangle and this node's own caches. The child
// lists are not touched here; AddChild and RemoveChildAt see to those.
void UINode::SetParent(const Engine::WeakPointerTo<UINode>& parent) {
    if (UINode* old = m_parent.Get()) {
        old->m_caches.screenValid = 0;
    }
    m_parent = parent;
    m_caches.Invalidate();
}

void UINode::AttachView(const Engine::PointerTo<UIView>& view, const std::string& typeName) {
    m_typeName = typeName;
    m_view = view;
    if (UIView* object = m_view.Get()) {
        object->SetOwner(GetSelf());
    }
    // The node's children are dropped with the old view, so new ones have to be added after this
    // call, not before it.
    m_fileReference.Release();
    m_children.ResetIntern();
}

// Search.

Engine::PointerTo<UINode> UINode::FindNode(const std::string& name, bool reverse) {
    // Depth-first, with the node itself ahead of its children. Among equal names the first one met
    // wins, and reverse starts from the tail instead of the head.
    if (m_name == name) {
        return Engine::PointerTo<UINode>(this);
    }
    for (int index = reverse ? m_children.tail : m_children.head; index != 0;
         index = reverse ? m_children.Previous(index) : m_children.Next(index)) {
        if (UINode* child = m_children.Item(index).Get()) {
            Engine::PointerTo<UINode> found = child->FindNode(name, reverse);
            if (found) {
                return found;
            }
        }
    }
    return {};
}

// Compares the type name stored by AttachView, not what the view's GetTypeName returns.
Engine::PointerTo<UINode> UINode::FindNodeByType(const std::string& typeName, bool reverse) {
    if (m_typeName == typeName) {
        return Engine::PointerTo<UINode>(this);
    }
    for (int index = reverse ? m_children.tail : m_children.head; index != 0;
         index = reverse ? m_children.Previous(index) : m_children.Next(index)) {
        if (UINode* child = m_children.Item(index).Get()) {
            Engine::PointerTo<UINode> found = child->FindNodeByType(typeName, reverse);
            if (found) {
                return found;
            }
        }
    }
    return {};
}

Engine::PointerTo<UINode> UINode::FindNearestNode(const std::string& name, bool reverse,
                                                  const UINode* excluded) {
    if (m_name == name) {
        return Engine::PointerTo<UINode>(this);
    }
    for (int index = reverse ? m_children.tail : m_children.head; index != 0;
         index = reverse ? m_children.Previous(index) : m_children.Next(index)) {
        UINode* child = m_children.Item(index).Get();
        if (child != nullptr && child != excluded) {
            Engine::PointerTo<UINode> found = child->FindNode(name, reverse);
            if (found) {
                return found;
            }
        }
    }
    // Nothing found below, so the parent searches next and skips the branch just finished. With B
    // and D under A, and C under B, a search for D from C tries C, then B without C, then A
    // without B, and finds D.
    if (UINode* parent = m_parent.Get()) {
        return parent->FindNearestNode(name, reverse, this);
    }
    return {};
}

Engine::PointerTo<UINode> UINode::FindAncestor(const std::string& name) const {
    for (UINode* node = m_parent.Get(); node != nullptr; node = node->m_parent.Get()) {
        if (node->m_name == name) {
            return Engine::PointerTo<UINode>(node);
        }
    }
    return {};
}

// Text.

void UINode::RebuildDisplayText() {
    m_displayText.clear();
    m_displayText.reserve(m_text.size() + m_text.size() / 2);
    const std::size_t length = m_text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned int c = m_text[i];
        // Replaces "[@key]" by the UI text of that key. In "Hi [@NAME]!" the marker opens at 3 and
        // closes at 9, the key is characters 5 to 8, and copying goes on at 10. Inserted text is
        // not scanned again, and a marker without a closing bracket is copied as it stands.
        if (c == '[' && i + 1 < length && m_text[i + 1] == '@') {
            std::size_t close = i + 2;
            while (close < length && m_text[close] != ']') {
                ++close;
            }
            if (close < length) {
                std::string key;
                key.reserve(close - i - 2);
                for (std::size_t k = i + 2; k < close; ++k) {
                    key.push_back(static_cast<char>(m_text[k] & 0xFF));
                }
                m_displayText += DecodeUTF8(ResourceManager::GetInstance()->GetUIText(key));
                i = close;
                continue;
            }
        }
        m_displayText.push_back(c);
    }
}

void UINode::SetText(const UIString& text) {
    if (m_text == text) {
        return;
    }
    m_text = text;
    // ReplaceText reads this copy, which keeps its markers after they have been replaced in
    // m_text.
    m_templateText = text;
    RebuildDisplayText();
    if (UIView* view = m_view.Get()) {
        view->OnTextChanged();
    }
}

void UINode::SetTextByKey(const char* key) {
    SetText(DecodeUTF8(ResourceManager::GetInstance()->GetUIText(key != nullptr ? key : "")));
}

void UINode::SetTextFromTable(const char* table, const char* key) {
    const std::string wanted = key != nullptr ? key : "";
    ResourceManager* manager = ResourceManager::GetInstance().Get();
    // A null table selects the message texts; a null key is looked up as the empty string.
    const UTF8String text =
        table != nullptr ? manager->GetText(table, wanted) : manager->GetMessageText(wanted);
    SetText(DecodeUTF8(text));
}

void UINode::ReplaceText(const UIString& from, const UIString& to) {
    // Starts from the template, not from m_text. With the template "Score {0}", replacing {0} by 5
    // and later by 6 gives "Score 5" and then "Score 6". A call for another marker also starts
    // from the template, so the earlier replacement is not kept.
    UIString replaced = Engine::ReplaceAllU32(m_templateText, from, to);
    if (replaced == m_text) {
        return;
    }
    m_text = std::move(replaced);
    RebuildDisplayText();
    if (UIView* view = m_view.Get()) {
        view->OnTextChanged();
    }
}

void UINode::ReplaceText(const std::string& from, const UIString& to) {
    ReplaceText(Engine::StringToU32String(from), to);
}

void UINode::SetTextAlignment(int alignment) {
    m_textAlignment = alignment;
    if (UIView* view = m_view.Get()) {
        view->OnTextAlignmentChanged();
    }
}

void UINode::SetFontName(const char* name) {
    m_fontName = name != nullptr ? name : "";
    if (UIView* view = m_view.Get()) {
        view->OnFontChanged(true, false);
    }
}

// An unset font stays stored as an empty name; the fallback is filled in here, and only on
// request.
std::string UINode::GetFontName(bool useDefault) const {
    if (useDefault && m_fontName.empty()) {
        return kDefaultFontName;
    }
    return m_fontName;
}

void UINode::SetFontScale(float scale) {
    m_fontScale = scale;
    if (UIView* view = m_view.Get()) {
        view->OnFontChanged(false, true);
    }
}

void UINode::SetTextColor(const float rgba[4]) {
    std::memcpy(m_textColor, rgba, sizeof m_textColor);
}

void UINode::SetTintColor(const float rgba[4]) {
    std::memcpy(m_tintColor, rgba, sizeof m_tintColor);
}

// Appearance.

void UINode::SetAlpha(float alpha) {
    // Writes one value to the whole subtree, over whatever alpha each view had.
    if (UIView* view = m_view.Get()) {
        view->SetAlpha(alpha);
    }
    ForEachChild(m_children, "UINode::SetAlpha", [alpha](UINode& child) { child.SetAlpha(alpha); });
}

void UINode::SetColorOnSubtree(const float rgba[4], bool withAlpha) {
    if (UIView* view = m_view.Get()) {
        // Without withAlpha each view keeps its own alpha and takes only the three colour parts.
        view->SetColor(rgba[0], rgba[1], rgba[2], withAlpha ? rgba[3] : view->GetColor()[3]);
    }
    ForEachChildOfCopy(m_children, "UINode::SetColor",
                       [rgba, withAlpha](UINode& child) { child.SetColorOnSubtree(rgba, withAlpha); });
}

void UINode::SetColor(const float rgba[4], bool withAlpha) {
    // The local copy covers a caller that passes a pointer into a view's colour, such as the one
    // GetColor returns: the recursion writes to views while it still reads rgba.
    const float colour[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    SetColorOnSubtree(colour, withAlpha);
}

void UINode::SetDarkness(float darkness) {
    if (UIView* view = m_view.Get()) {
        view->SetDarkness(darkness);
    }
    ForEachChildOfCopy(m_children, "UINode::SetDarkness",
                       [darkness](UINode& child) { child.SetDarkness(darkness); });
}

// A positive duration only arms the fade, and Update carries it out. Update ignores a duration of
// 0, so in that case the alpha is set at once.
void UINode::FadeOut(float duration) {
    m_fadeDuration = duration;
    m_fadeElapsed = 0;
    if (duration == 0) {
        SetAlpha(0);
    }
}

void UINode::CancelFade() {
    m_fadeDuration = 0;
    m_fadeElapsed = 0;
    SetAlpha(1);
}

void UINode::SetCutName(const char* name) {
    if (UIView* view = m_view.Get()) {
        view->SetCutName(name);
    }
}

// Broadcasts.

void UINode::NotifyVisibilityChanged(bool hidden) {
    if (UIView* view = m_view.Get()) {
        view->OnVisibilityChanged(hidden);
    }
    ForEachChild(m_children, "UINode::NotifyVisibilityChanged",
                 [hidden](UINode& child) { child.NotifyVisibilityChanged(hidden); });
}

void UINode::NotifyDisabledChanged(bool disabled) {
    if (UIView* view = m_view.Get()) {
        view->OnDisabledChanged(disabled);
    }
    ForEachChild(m_children, "UINode::NotifyDisabledChanged",
                 [disabled](UINode& child) { child.NotifyDisabledChanged(disabled); });
}

void UINode::SetInputDisabled(bool disabled) {
    SetFlag(kFlagInputDisabled, disabled);
    ForEachChild(m_children, "UINode::SetInputDisabled",
                 [disabled](UINode& child) { child.SetInputDisabled(disabled); });
}

void UINode::SetScreenFixed(bool fixed) {
    SetFlag(kFlagScreenFixed, fixed);
    ForEachChild(m_children, "UINode::SetScreenFixed",
                 [fixed](UINode& child) { child.SetScreenFixed(fixed); });
}

void UINode::UpdateViewContents() {
    // Children go first, so a view hears of its load after the views below it have.
    ForEachChild(m_children, "UINode::UpdateViewContents", [](UINode& child) { child.UpdateViewContents(); });
    if (UIView* view = m_view.Get()) {
        view->OnUINodeLoaded();
    }
    if (HasFlag(kFlagScreenFixed)) {
        SetScreenFixed(true);
    }
}

void UINode::RefreshContents() {
    ForEachChild(m_children, "UINode::RefreshContents", [](UINode& child) { child.RefreshContents(); });
    if (UIView* view = m_view.Get()) {
        view->UpdateContent();
    }
}

void UINode::NotifyUnloaded() {
    ForEachChild(m_children, "UINode::NotifyUnloaded", [](UINode& child) { child.NotifyUnloaded(); });
    // The host hears of the unload after the content nodes below have been reported and before
    // this node's own view is told.
    if (HasFlag(kFlagContent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUINodeUnloaded(GetSelf());
        }
    }
    if (UIView* view = m_view.Get()) {
        view->OnUINodeUnloaded();
    }
}

void UINode::OnResize(int width, int height) {
    // Dropped first so that the view's OnResize does not read a rectangle cached for the old size.
    m_caches.Invalidate();
    if (UIView* view = m_view.Get()) {
        view->OnResize(width, height);
    }
    ForEachChild(m_children, "UINode::OnResize",
                 [width, height](UINode& child) { child.OnResize(width, height); });
}

void UINode::InvalidateGLResources() {
    if (UIView* view = m_view.Get()) {
        view->OnGraphicsReloaded();
    }
    ForEachChild(m_children, "UINode::InvalidateGLResources",
                 [](UINode& child) { child.InvalidateGLResources(); });
}

// Frame.

namespace {

// One step of a pulse between 0 and 1: up while `down` is 0, turning at the ends.
float Pulse(float value, double dt, uint8_t& down) {
    // At 0.95 going up with a step of 0.1, the sum 1.05 is held at 1 and the direction turns, so
    // the next step gives 0.9.
    value = static_cast<float>(down == 0 ? value + dt : value - dt);
    if (value < 0) {
        value = 0;
        down = 0;
    }
    if (value > 1) {
        value = 1;
        down = 1;
    }
    return value;
}

} // namespace

void UINode::Update(double dt, double time) {
    if (m_fadeDuration > 0) {
        m_fadeElapsed = static_cast<float>(static_cast<double>(m_fadeElapsed) + dt);
        // With a duration of 2 and 0.5 elapsed the alpha is 0.75; the clamp holds a late last
        // frame at 0.
        float alpha = 1.0f - m_fadeElapsed / m_fadeDuration;
        alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
        SetAlpha(alpha);
        if (m_fadeElapsed >= m_fadeDuration) {
            m_fadeDuration = 0;
            m_fadeElapsed = 0;
        }
    }
    // Freezing stops only this node's view; its fade, its pulses and its children go on.
    if (UIView* view = m_view.Get(); view != nullptr && !HasFlag(kFlagFrozen)) {
        Engine::PointerTo<UIView> hold = m_view;
        if (HasFlag(kFlagRefreshEveryFrame)) {
            view->UpdateContent();
        }
        view->Update(dt, time);
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        Engine::PointerTo<UINode> child = m_children.Item(index);
        if (UINode* node = child.Get()) {
            node->Update(dt, time);
        }
    }
    if (m_darknessPulseOn != 0) {
        const UIView* view = m_view.Get();
        SetDarkness(Pulse(view != nullptr ? view->GetDarkness() : 1.0f, dt, m_darknessPulseDown));
    }
    if (m_tintPulseOn != 0) {
        const float alpha = Pulse(m_tintColor[3], dt, m_tintPulseDown);
        // The tint becomes red with the pulsing alpha, and Render multiplies it into what this
        // subtree draws. Each child also gets its view's colour with that alpha, and SetColor
        // spreads it over everything below the child.
        SetFour(m_tintColor, 1, 0, 0, alpha);
        ForEachChildOfCopy(m_children, "UINode::Update", [alpha](UINode& child) {
            const UIView* view = child.m_view.Get();
            const float* own = view != nullptr ? view->GetColor() : nullptr;
            const float colour[4] = {own != nullptr ? own[0] : 1.0f, own != nullptr ? own[1] : 1.0f,
                                     own != nullptr ? own[2] : 1.0f, alpha};
            child.SetColor(colour, true);
        });
    }
}

void UINode::Render(const UIRenderContext& context) {
    if (HasFlag(kFlagHidden) && context.renderHidden == 0) {
        return;
    }
    const UIRect screen = GetScreenRect(nullptr, true);
    // A miss ends the draw for the whole subtree, not just for this node's view.
    if (!screen.IsIntersect(context.clipRect)) {
        return;
    }
    UIRenderContext own = context;
    for (int i = 0; i < 4; ++i) {
        // Tints multiply down the tree, as children receive this context: from a context alpha of
        // 1, a node tinted 0.5 draws with 0.5 and its child, also tinted 0.5, with 0.25.
        own.color[i] = context.color[i] * m_tintColor[i];
    }

    const bool clips = HasFlag(kFlagClip);
    GLboolean scissorWasOn = GL_FALSE;
    GLint savedBox[4] = {0, 0, 0, 0};
    if (clips) {
        const UIScreenMetrics metrics = UIScreenMetrics::FromManager();
        const UIHost::PixelRect pixels =
            UIHost::ScreenRectToViewPixels(screen, metrics.viewport, metrics.screen);
        // Saved because an ancestor may be clipping too and needs its box back for its later
        // children.
        scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, savedBox);
        glEnable(GL_SCISSOR_TEST);
        // PixelRect has its top edge in y, while glScissor wants the lower left corner: a top of
        // 700 and a height of 200 give 500.
        glScissor(pixels.x, pixels.y - pixels.height, pixels.width, pixels.height);
    }

    // One held reference serves all three calls, so PostRenderChildren reaches the view that got
    // PreRenderChildren even if m_view changes in between.
    Engine::PointerTo<UIView> view = m_view;
    if (UIView* object = view.Get()) {
        object->Render(own);
    }
    // UIMask depends on this pairing: it draws no mark for a node without children, and once it
    // has drawn one, PostRenderChildren must follow to clear it.
    if (m_children.count > 0) {
        if (UIView* object = view.Get()) {
            object->PreRenderChildren(own);
        }
        for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
            Engine::PointerTo<UINode> child = m_children.Item(index);
            if (UINode* node = child.Get()) {
                node->Render(own);
            }
        }
        if (UIView* object = view.Get()) {
            object->PostRenderChildren(own);
        }
    }

    if (clips) {
        glScissor(savedBox[0], savedBox[1], savedBox[2], savedBox[3]);
        if (scissorWasOn == GL_FALSE) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
}

// Input.

bool UINode::OnMouseInput(const GameMouseInput& input) {
    if (HasFlag(kFlagHidden)) {
        return false;
    }
    Engine::PointerTo<UIView> view = m_view;
    UIView* object = view.Get();
    bool childHandled = false;
    // A view limits its children: they are asked only if it finds the input inside. A node without
    // a view asks them regardless.
    if (object == nullptr || (m_children.count > 0 && object->IsMouseInputInside(input))) {
        for (int index = m_children.tail; index != 0; index = m_children.Previous(index)) {
            Engine::PointerTo<UINode> child = m_children.Item(index);
            UINode* node = child.Get();
            if (node != nullptr && node->OnMouseInput(input)) {
                childHandled = true;
                break;
            }
        }
    }
    if (childHandled) {
        if (object != nullptr) {
            // The view learns that a child took the input; its answer is dropped, as the input
            // already counts as handled.
            object->OnMouseInput(input, true);
        }
        return true;
    }
    return object != nullptr && object->OnMouseInput(input, false);
}

bool UINode::OnKeyInput(const UIKeyInput& key) {
    Engine::PointerTo<UIView> view = m_view;
    UIView* object = view.Get();
    // Children are offered the key without an inside test, tail first, until one takes it. The
    // view comes after them, whether or not a child took the key, but its answer counts only if
    // none did.
    for (int index = m_children.tail; index != 0; index = m_children.Previous(index)) {
        Engine::PointerTo<UINode> child = m_children.Item(index);
        UINode* node = child.Get();
        if (node != nullptr && node->OnKeyInput(key)) {
            if (object != nullptr) {
                object->OnKeyInput(key);
            }
            return true;
        }
    }
    return object != nullptr && object->OnKeyInput(key);
}

} // namespace Game
