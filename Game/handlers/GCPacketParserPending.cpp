#include "Game/handlers/GCPacketParser.h"

// Handlers of packets whose effects are not built yet: they take the packet and change nothing.

bool GCPacketParser::OnPacket13(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket16(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket19(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket51(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket52(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket261(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket262(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket270(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket280(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket300(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket301(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket303(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket304(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket306(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket307(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket311(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket312(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket320(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket330(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket341(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket342(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3071(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3072(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3073(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3074(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3081(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3082(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3091(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3092(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket1356(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket351(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket352(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket360(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket370(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket381(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket382(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket442(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket452(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3062(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket100(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2031(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2032(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2051(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2052(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2791(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2792(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2801(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2802(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2810(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2811(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2901(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2902(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2921(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2922(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2931(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2932(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2941(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2942(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket27(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket28(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2961(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2962(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2971(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2972(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2981(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2982(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2952(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2965(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket2967(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket1367(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3202(const GPPacketView&) {
    return false;
}
