#pragma once

#include "engine/ui/IMEDelegate.h"
#include "engine/ui/UITextbox.h"

namespace Game {

// The text-entry view: a text box the player touches to type into. A press inside its touch rectangle
// starts editing: the box attaches to the text-input dispatcher, tells the shell where it is and raises the
// keyboard. Typed text is appended up to maxLength characters and shown through the node's text, with a
// blinking caret. A press elsewhere, SetEditing(false) and an unload end editing silently; the keyboard's
// return key hides the keyboard and queues the node's action instead (unless the node has flag 21).
class UIEditbox : public UITextbox, public TextInput::IMEDelegate {
public:
    // Keyboard types asked of the shell.
    enum KeyboardType : int {
        kKeyboardDefault = 0,
        kKeyboardASCII = 1,
        kKeyboardDefault2 = 2,
        kKeyboardDecimal = 3
    };
    // Touch rectangles are at least this many texels of the view's own scale wide and high.
    static constexpr float kMinTouchTexels = 80.0f;
    // The shell gets the box this much taller (UI units, downwards).
    static constexpr float kKeyboardRectExtra = 0.25f;
    static constexpr float kCaretWidth = 0.005f;
    static constexpr float kCaretPeriod = 1.0f;
    static constexpr float kCaretOnTime = 0.5f;

    UIEditbox();
    UIEditbox(const UIEditbox&) = default;
    UIEditbox& operator=(const UIEditbox&) = default;
    ~UIEditbox() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void Render(const UIRenderContext& context) override;
    // The game's content for the box, unless the player is typing into it or has typed into it.
    void UpdateContent() override;
    void OnUINodeUnloaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;

    // The dispatcher's side.
    bool AttachWithIME() override;
    bool DetachWithIME() override;
    bool CanAttachWithIME() override;
    bool CanDetachWithIME() override;
    void InsertText(const char* text) override;
    void DeleteBackward() override;
    const char* GetContentText() override;

    // Starts or ends editing from game code; ending never triggers the node's action.
    void SetEditing(bool on);
    void ResetEditFields();
    // Taken when editing next starts.
    void SetKeyboardType(int type) { m_nextKeyboardType = type; }
    void ClearText();
    // Shows the entry (its first maxLength characters) as the node's text.
    void RefreshText();
    Engine::Rectangle<float, true> GetTouchRect();

    bool IsEditing() const { return m_editing; }
    const UIString& GetEntryText() const { return m_entryText; }
    float GetCaretClock() const { return m_caretClock; }
    int GetKeyboardType() const { return m_keyboardType; }
    int GetNextKeyboardType() const { return m_nextKeyboardType; }
    bool HasPressStartedInside() const { return m_pressStartedInside; }

private:
    // The node's screen rectangle made taller, for the shell.
    void SendEditBoxRect();
    void Append(const UIString& text);
    void RenderCaret(const UIRenderContext& context);

    bool m_editing;
    UIString m_entryText;
    float m_caretClock;
    int m_keyboardType;
    int m_nextKeyboardType;
    bool m_pressStartedInside;
};

} // namespace Game
