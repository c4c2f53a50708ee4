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
bool GCPacketParser::OnPacket442(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket452(const GPPacketView&) {
    return false;
}
