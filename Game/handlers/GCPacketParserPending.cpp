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
bool GCPacketParser::OnPacket391(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket392(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket400(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket410(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket420(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket430(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket441(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket442(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket451(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket452(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket460(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket470(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket480(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket490(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket500(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket510(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket520(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket530(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket540(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket550(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket560(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket730(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket740(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket750(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket570(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket580(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket581(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket582(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket600(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket610(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket611(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket620(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket630(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket635(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket640(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket650(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket660(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket670(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket680(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket690(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket700(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket710(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket720(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket760(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket770(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket780(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket781(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket790(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket800(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket811(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket812(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket821(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket822(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket831(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket832(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket841(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket842(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket851(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket852(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket854(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket855(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket861(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket862(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket871(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket872(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket881(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket882(const GPPacketView&) {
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
