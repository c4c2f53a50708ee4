#pragma once

namespace Netkit {

class IHlaDelegate_C;

// The client's entity-replication host, made by the first HlaSetDelegate.
class CHlaSessionHost_C {
public:
    CHlaSessionHost_C() : m_delegate(nullptr) {}
    CHlaSessionHost_C(const CHlaSessionHost_C&) = delete;
    CHlaSessionHost_C& operator=(const CHlaSessionHost_C&) = delete;

    void SetDelegate(IHlaDelegate_C* delegate) { m_delegate = delegate; }
    IHlaDelegate_C* GetDelegate() const { return m_delegate; }
    // The per-frame step: replication is driven by received messages, so there is nothing to do here.
    void HlaFrameMove() {}

private:
    IHlaDelegate_C* m_delegate;
};

} // namespace Netkit
