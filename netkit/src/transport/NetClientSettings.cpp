#include "netkit/NetClientSettings.h"

#include "netkit/NetConfig.h"

namespace Netkit {

void CNetClientSettings::SetDefaults() {
    m_fallbackMethod = 0;
    m_messageMaxLengthA = 65536;
    m_messageMaxLengthB = 65536;
    m_defaultTimeoutTimeMs = 60000;
    m_directP2PStartCondition = static_cast<uint32_t>(CNetConfig::ServerSettingsDefaultEnum);
    m_overSendSuspectingThresholdInBytes = static_cast<uint32_t>(CNetConfig::ServerSettingsDefaultNumber);
    m_flag7 = true;
    m_sessionKeyBits = 128;
    m_streamKeyBits = 0;
    m_flag10 = false;
    m_flag11 = true;
    m_flag12 = CNetConfig::ServerSettingsDefaultFlag;
    m_flag13 = CNetConfig::ServerSettingsDefaultFlag2;
    m_logLevel = 0;
    m_flag14 = true;
    m_peerPingReportOn = false;
    m_flag16 = false;
}

} // namespace Netkit
