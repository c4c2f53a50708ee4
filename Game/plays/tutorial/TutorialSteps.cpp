#include "Game/plays/tutorial/Tutorial.h"

#include "Game/protocol/login/GPPacket2020.h"
#include "Game/session/GameNetClient.h"

namespace Game {

void Tutorial::End() {
    SetStep(kNoStep, 0);
}

bool Tutorial::SendStepDone(uint32_t step, uint8_t done, uint8_t skipped) {
    if (step < 1 || step > 99) {
        return false;
    }
    GPPacket2020 packet;
    packet.Set(step, done, skipped);
    return GameNetClient::GetInstance().SendPacket(&packet, packet.GetSize()) != 0;
}

} // namespace Game
