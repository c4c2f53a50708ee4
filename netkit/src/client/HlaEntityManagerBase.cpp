#include "client/HlaEntityManagerBase.h"

namespace Netkit {

CHlaEntityManagerBase_C::CHlaEntityManagerBase_C() : m_ownerHost(nullptr) {}

CHlaEntityManagerBase_C::~CHlaEntityManagerBase_C() {}

} // namespace Netkit
