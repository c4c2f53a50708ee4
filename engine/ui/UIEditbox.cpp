/*
 * Keeps what the player types in m_entryText and shows it by writing it to the node's text, so
 * edits to the entry are followed by RefreshText. Text arrives from the dispatcher through
 * InsertText and DeleteBackward, or as key events through OnKeyInput, which count only while
 * m_editing is set. Attaching raises the keyboard and detaching lowers it; detaching also sends
 * the node's action unless kFlagActionSuppressed is set, which is how SetEditing ends an edit
 * quietly. The caret is drawn over the text, timed by a clock that Update advances.
 */
#include "engine/ui/UIEditbox.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/core/StringUtil.h"
#include "engine/render/GLFont.h"
#include "engine/ui/UIKeyInput.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIScreenMetrics.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <string>

namespace Game {

namespace {

constexpr char kReturnKey = '\n';
constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;
// The caret's scissor covers the box and a fifth of its height below it.
constexpr float kCaretClipHeight = 1.2f;

} // namespace

UIEditbox::UIEditbox() {
    // The plain members have no initializers, so this call gives a new box its defined state.
    ResetEditFields();
}

UIEditbox::~UIEditbox() = default;

const char* UIEditbox::GetTypeName() const {
    return "UIEditbox";
}

Engine::WeakPointerTo<UIView> UIEditbox::GetWeakPointer() {
    return Engine::WeakPointerTo<UIEditbox>(this);
}

Engine::PointerTo<UIView> UIEditbox::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIEditbox::CopyRaw() const {
    return Engine::PointerTo<UIEditbox>(const_cast<UIEditbox*>(this)).CopyRaw();
}

void UIEditbox::ResetEditFields() {
    ResetTextFields();
    m_editing = false;
    m_entryText.clear();
    m_caretClock = 0;
    m_keyboardType = 0;
    m_nextKeyboardType = 0;
    m_pressStartedInside = false;
}

void UIEditbox::Reset() {
    ResetEditFields();
    UITextbox::Reset();
}

// Editing.

void UIEditbox::SetEditing(bool on) {
    m_editing = on;
    if (on) {
        // The type chosen with SetKeyboardType takes effect here, before AttachWithIME passes it
        // to the host.
        m_keyboardType = m_nextKeyboardType;
        RefreshText();
        AttachWithIME();
        return;
    }
    UINode* node = OwnerOrReport("UIEditbox::SetEditing");
    if (node == nullptr) {
        return;
    }
    // Holds the node through the detach, because its flag is written again afterwards.
    Engine::PointerTo<UINode> hold(GetOwner());
    // DetachWithIME would send the node's action, so the flag is raised for the length of that
    // call. The earlier value is put back, so a node that had the flag set keeps it.
    const bool suppressed = node->HasFlag(UINode::kFlagActionSuppressed);
    node->SetFlag(UINode::kFlagActionSuppressed, true);
    DetachWithIME();
    node->SetFlag(UINode::kFlagActionSuppressed, suppressed);
}

void UIEditbox::ClearText() {
    m_entryText.clear();
    RefreshText();
}

// Only the shown text is cut; m_entryText stays whole. A limit below 1 shows the entry uncut.
void UIEditbox::RefreshText() {
    UINode* node = OwnerOrReport("UIEditbox::RefreshText");
    if (node == nullptr) {
        return;
    }
    const int most = GetMaxLength();
    if (most >= 1 && m_entryText.size() > static_cast<std::size_t>(most)) {
        node->SetText(m_entryText.substr(0, static_cast<std::size_t>(most)));
    } else {
        node->SetText(m_entryText);
    }
}

// Fills the entry up to the limit and drops the rest: with a limit of 8 and 6 characters entered,
// "hello" adds "he". A limit of zero or less takes no text. The early return also keeps the
// unsigned subtraction below from wrapping.
void UIEditbox::Append(const UIString& text) {
    const int most = GetMaxLength();
    if (text.empty() || most < 0 || m_entryText.size() >= static_cast<std::size_t>(most)) {
        return;
    }
    m_entryText += text.substr(0, static_cast<std::size_t>(most) - m_entryText.size());
    RefreshText();
}

Engine::Rectangle<float, true> UIEditbox::GetTouchRect() {
    UINode* node = OwnerOrReport("UIEditbox::GetTouchRect");
    if (node == nullptr) {
        return {};
    }
    UIRect rect = node->GetScreenRect(nullptr, true);
    const float pixelsPerUnit = GetPixelsPerUnit();
    // Converts texels to UI units: at 400 pixels per unit the minimum is 80 / 400 = 0.2. A scale
    // of zero cannot be divided by, so it sets no minimum.
    const float least = pixelsPerUnit != 0 ? kMinTouchTexels / pixelsPerUnit : 0.0f;
    if (rect.width < least) {
        rect.x -= (least - rect.width) * 0.5f;
        rect.width = least;
    }
    if (rect.height < least) {
        // The growth is centred. y is the top edge and increases upwards, so it is raised where x
        // is lowered: a height of 0.1 with a minimum of 0.2 moves y up by 0.05.
        rect.y += (least - rect.height) * 0.5f;
        rect.height = least;
    }
    return rect;
}

// The dispatcher's side.

void UIEditbox::SendEditBoxRect() {
    UINode* node = OwnerOrReport("UIEditbox edit rectangle");
    if (node == nullptr) {
        return;
    }
    UIRect rect = node->GetScreenRect(nullptr, true);
    rect.height += kKeyboardRectExtra;
    if (UIHost* host = UIHost::GetHost()) {
        const UIHost::PixelRect pixels = host->GetScreenRectInPixels(rect);
        host->SetEditBoxRect(pixels.x, pixels.y, pixels.x + pixels.width, pixels.y + pixels.height);
    }
}

bool UIEditbox::AttachWithIME() {
    if (!TextInput::IMEDelegate::AttachWithIME()) {
        return false;
    }
    // The host gets the rectangle before it is asked for the keyboard, and neither call is made
    // when the base could not attach.
    SendEditBoxRect();
    if (UIHost* host = UIHost::GetHost()) {
        host->ShowKeyboard(true, m_keyboardType);
    }
    return true;
}

bool UIEditbox::DetachWithIME() {
    if (!TextInput::IMEDelegate::DetachWithIME()) {
        return false;
    }
    SendEditBoxRect();
    if (UIHost* host = UIHost::GetHost()) {
        host->ShowKeyboard(false, 0);
    }
    const UINode* node = OwnerOrReport("UIEditbox::DetachWithIME");
    if (node != nullptr && !node->HasFlag(UINode::kFlagActionSuppressed)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnTriggerAction(GetOwner(), node->GetActionName(), node->GetActionText(), 0.0f);
        }
    }
    return true;
}

bool UIEditbox::CanAttachWithIME() {
    return true;
}

bool UIEditbox::CanDetachWithIME() {
    return true;
}

void UIEditbox::InsertText(const char* text) {
    if (text == nullptr) {
        return;
    }
    std::string bytes(text);
    // Text is cut at the first newline: "ab", newline, "cd" enters "ab", drops "cd" and detaches.
    // Searching the UTF-8 bytes cannot split a character, since a newline byte does not occur
    // inside a multi-byte sequence.
    const std::size_t end = bytes.find(kReturnKey);
    const bool returnKey = end != std::string::npos;
    if (returnKey) {
        bytes.resize(end);
    }
    // Appending comes before the detach, so the action sent by the detach finds the node's text up
    // to date.
    Append(Engine::UTF8ToU32String(bytes));
    if (returnKey) {
        DetachWithIME();
    }
}

void UIEditbox::DeleteBackward() {
    if (!m_entryText.empty()) {
        // The entry holds code points, not bytes, so a multi-byte character goes in one call.
        m_entryText.pop_back();
        RefreshText();
    }
}

const char* UIEditbox::GetContentText() {
    return "";
}

void UIEditbox::UpdateContent() {
    // A refresh of the screen's contents (a packet's, the daily reset's) would put the game's text, a saved
    // id say, in place of what the player typed: the box would show it, and its owner read it, instead.
    if (m_editing || !m_entryText.empty()) {
        return;
    }
    UITextbox::UpdateContent();
}

// Node events.

void UIEditbox::OnUINodeUnloaded() {
    m_pressStartedInside = false;
    SetEditing(false);
}

bool UIEditbox::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UITextbox::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = OwnerOrReport("UIEditbox::OnMouseInput");
    if (node == nullptr) {
        return false;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    if (input.began != 0 && input.button == 0) {
        if (GetTouchRect().IsIntersect(input.screenX, input.screenY) &&
            !node->HasFlag(UINode::kFlagInputDisabled)) {
            m_pressStartedInside = true;
            m_editing = true;
            m_keyboardType = m_nextKeyboardType;
            RefreshText();
            AttachWithIME();
            return true;
        }
        m_pressStartedInside = false;
        // A press outside, or on a node with input disabled, ends editing but is reported as
        // unhandled, so it is not taken from other views.
        SetEditing(false);
        return false;
    }
    if (input.ended != 0 && input.button == 0) {
        // A drag that began in the box may end outside it without ending the edit; the release
        // ends it only when neither the press nor the release was inside.
        if (!m_pressStartedInside && !GetTouchRect().IsIntersect(input.screenX, input.screenY)) {
            SetEditing(false);
        }
        m_pressStartedInside = false;
    }
    return false;
}

bool UIEditbox::OnKeyInput(const UIKeyInput& key) {
    if (UITextbox::OnKeyInput(key)) {
        return true;
    }
    if (!m_editing) {
        return false;
    }
    if (key.hasKey != 0) {
        // Backspace is consumed even when the entry is empty.
        if (key.keyCode == kKeyBackspace) {
            if (!m_entryText.empty()) {
                m_entryText.pop_back();
            }
            RefreshText();
            return true;
        }
        // Return sends the action without detaching, so the box goes on editing.
        if (key.keyCode == kKeyReturn) {
            if (const UINode* node = OwnerOrReport("UIEditbox::OnKeyInput")) {
                if (UIHost* host = UIHost::GetHost()) {
                    host->OnTriggerAction(GetOwner(), node->GetActionName(), node->GetActionText(), 0.0f);
                }
            }
            return true;
        }
        return false;
    }
    if (key.hasText != 0) {
        // Codes 13 and 8 delivered as text are dropped, since they would otherwise be entered as
        // characters. A text event is reported as unhandled even when its text was appended.
        const bool keyCharacter =
            key.text.size() == 1 && (key.text[0] == static_cast<unsigned int>(kKeyReturn) ||
                                     key.text[0] == static_cast<unsigned int>(kKeyBackspace));
        if (!keyCharacter) {
            Append(key.text);
        }
    }
    return false;
}

// Frame.

void UIEditbox::Update(double dt, double time) {
    UITextbox::Update(dt, time);
    m_caretClock = static_cast<float>(static_cast<double>(m_caretClock) + dt);
    if (m_caretClock > kCaretPeriod) {
        // Starts over at zero instead of carrying the excess: 0.99 plus a step of 0.03 gives 0,
        // not 0.02.
        m_caretClock = 0;
    }
}

void UIEditbox::Render(const UIRenderContext& context) {
    UITextbox::Render(context);
    RenderCaret(context);
}

void UIEditbox::RenderCaret(const UIRenderContext& context) {
    UINode* node = OwnerOrReport("UIEditbox::Render");
    if (node == nullptr) {
        return;
    }
    const UIScreenMetrics metrics = UIScreenMetrics::FromContext(context);
    UIRect box = node->GetScreenRect(nullptr, true);
    box.height *= kCaretClipHeight;
    const UIHost::PixelRect pixels = UIHost::ScreenRectToViewPixels(box, metrics.viewport, metrics.screen);

    // Scissor state is global to the GL context, so the switch and the box are both saved here and
    // restored at the end. A return added in between would leave later drawing clipped to this
    // box.
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint savedBox[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, savedBox);
    glEnable(GL_SCISSOR_TEST);
    // glScissor takes the lower-left corner in pixels counted from the bottom, while pixels.y is
    // the top edge, hence the subtraction.
    glScissor(pixels.x, pixels.y - pixels.height, pixels.width, pixels.height);

    const int alignment = node->GetTextAlignment();
    // Other alignments get no caret, and neither does the second half of each blink period.
    if (m_editing && m_caretClock < kCaretOnTime && (alignment == 1 || alignment == 4)) {
        float sx = 0;
        float sy = 0;
        node->GetEffectiveScale(sx, sy);
        const float pixelScale = metrics.PixelsPerUnitY();
        const float unitsPerPixel = metrics.UnitsPerPixelX();
        UIRect caret;
        if (alignment == 1) {
            const float x =
                box.x + static_cast<float>(GetLineWidth(0, false, pixelScale)) * unitsPerPixel * sx;
            // box.height already includes the factor 1.2. For a node 0.1 high it is 0.12, so the
            // caret starts 0.036 below the top and is 0.084 high, ending at the clip's lower edge.
            caret = UIRect(x, box.y - 0.3f * box.height, kCaretWidth, 0.7f * box.height);
        } else {
            const uint32_t count = GetLines().count;
            // With no lines, the unsigned count - 1 would wrap to a huge index.
            const unsigned int last = count > 0 ? count - 1 : 0;
            const float n = static_cast<float>(last);
            const float x =
                box.x + static_cast<float>(GetLineWidth(last, false, pixelScale)) * unitsPerPixel * sx;
            const Engine::GLFont* font = GetFont().Get();
            const float f =
                (font != nullptr ? static_cast<float>(font->GetPixelHeight()) : 0.0f) * unitsPerPixel;
            // Steps down from the top by one line advance per line before the last. With f = 0.04,
            // spacing 1 and three lines, n is 2 and the advance is 0.032 + 0.01 = 0.042, so the
            // caret's top lies 0.01 + 0.084 = 0.094 below box.y.
            caret =
                UIRect(x, box.y - 0.25f * f - n * (0.8f * f + 0.25f * f * GetLineSpacing()), kCaretWidth, f);
        }
        DrawRectOutline(context, caret);
    }

    glScissor(savedBox[0], savedBox[1], savedBox[2], savedBox[3]);
    if (scissorWasOn == GL_FALSE) {
        glDisable(GL_SCISSOR_TEST);
    }
}

} // namespace Game
