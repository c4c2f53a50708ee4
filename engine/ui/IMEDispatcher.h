#pragma once

#include <vector>

namespace TextInput {

class IMEDelegate;

// Hands the platform keyboard's text and backspaces to the one attached delegate. Every delegate registers
// itself on construction; at most one is attached. The dispatcher owns none of them. Main thread only.
class IMEDispatcher {
public:
    static IMEDispatcher& GetInstance();
    // Tests only: no delegates and none attached, as constructed. Delegates still alive stay unaware.
    static void ResetInstance();

    // Most recently registered first; registering twice keeps one entry.
    void AddDelegate(IMEDelegate* delegate);
    // A removed delegate that was attached is dropped without a detach notification.
    void RemoveDelegate(IMEDelegate* delegate);
    // The attached delegate must agree to leave and the new one to come; a refusal changes nothing.
    bool AttachDelegateWithIME(IMEDelegate* delegate);
    bool DetachDelegateWithIME(IMEDelegate* delegate);
    // Dropped while nothing is attached.
    void DispatchInsertText(const char* utf8Text);
    void DispatchDeleteBackward();

    IMEDelegate* GetAttachedDelegate() const { return m_attached; }
    bool IsRegistered(const IMEDelegate* delegate) const;
    std::size_t GetDelegateCount() const { return m_delegates.size(); }

    IMEDispatcher(const IMEDispatcher&) = delete;
    IMEDispatcher& operator=(const IMEDispatcher&) = delete;

private:
    IMEDispatcher();
    ~IMEDispatcher();
    friend class IMEDelegate;
    // Null once the process-wide dispatcher has been destroyed at exit, so late delegates skip it.
    static IMEDispatcher* GetLiveInstance();

    std::vector<IMEDelegate*> m_delegates;
    IMEDelegate* m_attached = nullptr;
};

} // namespace TextInput
