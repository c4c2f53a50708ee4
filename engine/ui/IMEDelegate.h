#pragma once

namespace TextInput {

// Base of every object that can take keyboard text. Constructing one registers it with the dispatcher and
// destroying it unregisters it; a copy registers as a new delegate. The base answers no to attaching and
// detaching, so a class that wants text says yes to both.
class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Through the dispatcher; false when it refuses.
    virtual bool AttachWithIME();
    virtual bool DetachWithIME();
    virtual bool CanAttachWithIME();
    virtual void DidAttachWithIME();
    virtual bool CanDetachWithIME();
    virtual void DidDetachWithIME();
    // Zero-terminated UTF-8; the delegate measures it itself.
    virtual void InsertText(const char* text);
    virtual void DeleteBackward();
    // Null when the delegate keeps no text of its own.
    virtual const char* GetContentText();
    // Keyboard notifications; nothing sends them yet.
    virtual void KeyboardWillShow();
    virtual void KeyboardDidShow();
    virtual void KeyboardWillHide();
    virtual void KeyboardDidHide();

protected:
    IMEDelegate();
    IMEDelegate(const IMEDelegate& other);
    // Registration belongs to the object, not to what it holds: assigning keeps it.
    IMEDelegate& operator=(const IMEDelegate&) { return *this; }
};

} // namespace TextInput
