#pragma once

#include <cstdint>

namespace Netkit {

class CHlaEntity_C;
class CHlaSessionHost_C;

// Makes the application's entities of one span of class ids. A manager serves one host at a time.
class CHlaEntityManagerBase_C {
public:
    CHlaEntityManagerBase_C();
    virtual ~CHlaEntityManagerBase_C();
    CHlaEntityManagerBase_C(const CHlaEntityManagerBase_C&) = delete;
    CHlaEntityManagerBase_C& operator=(const CHlaEntityManagerBase_C&) = delete;

    // A new entity of the class, or null when the class is not this manager's.
    virtual CHlaEntity_C* CreateEntity(uint16_t classID) = 0;
    // The span of class ids this manager makes, both ends included.
    virtual uint16_t GetFirstClassID() = 0;
    virtual uint16_t GetLastClassID() = 0;

    // Null until attached.
    CHlaSessionHost_C* m_ownerHost;
};

} // namespace Netkit
