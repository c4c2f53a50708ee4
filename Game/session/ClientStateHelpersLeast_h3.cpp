/*
 * Queues a mail sort mode as local packet 871; the user test comes first because the mail box is
 * reached through the user, and an equal mode posts nothing.
 */
#include "Game/session/ClientStateHelpers.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/mail/GPPacket871.h"
#include "Game/session/GCClientManager.h"

void PostLocalPacket871(uint32_t mode) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || user->GetMailBox()->GetBoxValue() == mode) {
        return;
    }
    GPPacket871 packet;
    packet.Set(mode);
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
}
