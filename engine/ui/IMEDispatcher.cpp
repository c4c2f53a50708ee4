/*
 * Keeps the list of registered delegates and routes keyboard input to the single attached one.
 * Delegates enter and leave the list from their constructors and destructors, and only a listed
 * one can be attached. Attaching and detaching ask for consent first, then change the attached
 * pointer, then notify, so a callback sees the state already changed.
 */
#include "engine/ui/IMEDispatcher.h"

#include "engine/ui/IMEDelegate.h"

#include <algorithm>
#include <new>

namespace TextInput {

namespace {

IMEDispatcher* g_live = nullptr;

} // namespace

IMEDispatcher& IMEDispatcher::GetInstance() {
    static IMEDispatcher dispatcher;
    return dispatcher;
}

void IMEDispatcher::ResetInstance() {
    IMEDispatcher& dispatcher = GetInstance();
    // Rebuilding in the same storage keeps earlier GetInstance references usable and leaves a live
    // object for the static destructor at exit.
    dispatcher.~IMEDispatcher();
    new (&dispatcher) IMEDispatcher();
}

IMEDispatcher::IMEDispatcher() {
    g_live = this;
}

IMEDispatcher* IMEDispatcher::GetLiveInstance() {
    return g_live;
}

IMEDispatcher::~IMEDispatcher() {
    m_attached = nullptr;
    m_delegates.clear();
    g_live = nullptr;
}

bool IMEDispatcher::IsRegistered(const IMEDelegate* delegate) const {
    return delegate != nullptr &&
           std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void IMEDispatcher::AddDelegate(IMEDelegate* delegate) {
    if (delegate == nullptr || IsRegistered(delegate)) {
        return;
    }
    m_delegates.insert(m_delegates.begin(), delegate);
}

void IMEDispatcher::RemoveDelegate(IMEDelegate* delegate) {
    auto found = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (delegate == nullptr || found == m_delegates.end()) {
        return;
    }
    // Without this, the next dispatched text would go to a delegate that may already be destroyed.
    if (m_attached == delegate) {
        m_attached = nullptr;
    }
    m_delegates.erase(found);
}

bool IMEDispatcher::AttachDelegateWithIME(IMEDelegate* delegate) {
    if (!IsRegistered(delegate)) {
        return false;
    }
    if (IMEDelegate* current = m_attached) {
        // The current delegate is asked first; if it refuses, the new one isn't asked. Attaching
        // the delegate that is already attached takes this path too, so it needs both consents and
        // gets both notifications.
        if (!current->CanDetachWithIME() || !delegate->CanAttachWithIME()) {
            return false;
        }
        m_attached = nullptr;
        current->DidDetachWithIME();
    } else if (!delegate->CanAttachWithIME()) {
        return false;
    }
    m_attached = delegate;
    delegate->DidAttachWithIME();
    return true;
}

bool IMEDispatcher::DetachDelegateWithIME(IMEDelegate* delegate) {
    // The null test matters when nothing is attached: a null argument would then equal m_attached
    // and be dereferenced.
    if (delegate == nullptr || delegate != m_attached || !delegate->CanDetachWithIME()) {
        return false;
    }
    m_attached = nullptr;
    delegate->DidDetachWithIME();
    return true;
}

void IMEDispatcher::DispatchInsertText(const char* utf8Text) {
    if (utf8Text != nullptr && m_attached != nullptr) {
        m_attached->InsertText(utf8Text);
    }
}

void IMEDispatcher::DispatchDeleteBackward() {
    if (m_attached != nullptr) {
        m_attached->DeleteBackward();
    }
}

} // namespace TextInput
