/*
 * Ties a delegate's lifetime to its entry in the dispatcher, forwards attach and detach requests
 * there, and gives the other hooks defaults that refuse or do nothing.
 */
#include "engine/ui/IMEDelegate.h"

#include "engine/ui/IMEDispatcher.h"

namespace TextInput {

IMEDelegate::IMEDelegate() {
    IMEDispatcher::GetInstance().AddDelegate(this);
}

// A member-wise copy would leave the new address unregistered, and the dispatcher refuses to
// attach an unregistered delegate.
IMEDelegate::IMEDelegate(const IMEDelegate& /*other*/) {
    IMEDispatcher::GetInstance().AddDelegate(this);
}

IMEDelegate::~IMEDelegate() {
    // GetInstance could return a dispatcher already destroyed at exit when a delegate with static
    // lifetime outlives it.
    if (IMEDispatcher* dispatcher = IMEDispatcher::GetLiveInstance()) {
        dispatcher->RemoveDelegate(this);
    }
}

bool IMEDelegate::AttachWithIME() {
    return IMEDispatcher::GetInstance().AttachDelegateWithIME(this);
}

bool IMEDelegate::DetachWithIME() {
    return IMEDispatcher::GetInstance().DetachDelegateWithIME(this);
}

bool IMEDelegate::CanAttachWithIME() {
    return false;
}

void IMEDelegate::DidAttachWithIME() {}

bool IMEDelegate::CanDetachWithIME() {
    return false;
}

void IMEDelegate::DidDetachWithIME() {}
void IMEDelegate::InsertText(const char* /*text*/) {}
void IMEDelegate::DeleteBackward() {}

const char* IMEDelegate::GetContentText() {
    return nullptr;
}

void IMEDelegate::KeyboardWillShow() {}
void IMEDelegate::KeyboardDidShow() {}
void IMEDelegate::KeyboardWillHide() {}
void IMEDelegate::KeyboardDidHide() {}

} // namespace TextInput
