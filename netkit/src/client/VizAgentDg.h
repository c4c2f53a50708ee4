#pragma once

namespace Netkit {

// The visualisation agent's callbacks to the client. This build runs no agent, so there is nothing to ask.
class IVizAgentDg {
public:
    virtual ~IVizAgentDg() {}
};

} // namespace Netkit
