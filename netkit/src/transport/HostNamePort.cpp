#include "netkit/HostNamePort.h"

#include "transport/DefaultStringEncoder.h"

namespace Netkit {

const HostNamePort HostNamePort::NotSet("", 0xFFFF);

StringW HostNamePort::ToText() const {
    StringW text = StringA2W(m_hostName.GetString());
    StringW port;
    port.Format(L":%d", static_cast<int>(m_port));
    text += port;
    return text;
}

} // namespace Netkit
