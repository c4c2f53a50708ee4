#include "sdk/serial/RequestPacket.h"

namespace analyticsplo {

YNX_DEFINE_WRITE_TO(RequestPacket, YNX_FIELDS_ANALYTICSPLO_REQUEST_PACKET)

void RequestPacket::readFrom(YnxReader& is) {
    YNX_FIELDS_ANALYTICSPLO_REQUEST_PACKET(YNX_FIELD_READ)
}

} // namespace analyticsplo
