/*
 * Queues a mail sort mode as local packet 871. A missing user and a missing mail box both end as a
 * null box, so one test covers them before the modes are compared.
 */
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/mail/GPPacket871.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"

void PostLocalPacket871(uint32_t mailSortMode) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GPMailBox* box = user != nullptr ? user->GetMailBox() : nullptr;
    if (box == nullptr || box->GetBoxValue() == mailSortMode) {
        return;
    }
    GPPacket871 packet;
    packet.Set(mailSortMode);
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
}
