#include "client/HlaEntity.h"

namespace Netkit {

CHlaEntity_C::CHlaEntity_C() : m_internal(new HlaEntityInternal_C()) {}

CHlaEntity_C::~CHlaEntity_C() {
    delete m_internal;
}

} // namespace Netkit
