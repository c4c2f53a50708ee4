#include "Game/screens/ShelfoSaveUpdate.h"

#include "Game/manager/GameManager.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/TaskQueue.h"

namespace Game {

namespace {

ShelfoSaveUpdate::Request& ShelfoLastShown() {
    static ShelfoSaveUpdate::Request request;
    return request;
}

} // namespace

void ShelfoSaveUpdate::ShowPopup(int value1, int value2, const std::basic_string<unsigned int>& text) {
    ShelfoSaveUpdate::Request request;
    request.value1 = value1;
    request.value2 = value2;
    request.text = text;
    Engine::DelayedCall::Push(
        GameManager::GetInstance().GetTaskQueue().Get(), 0.0f, [request] { ShelfoLastShown() = request; },
        "ShelfoSaveUpdateTask");
}

const ShelfoSaveUpdate::Request& ShelfoSaveUpdate::GetLastShown() {
    return ShelfoLastShown();
}

void ShelfoSaveUpdate::ResetInstance() {
    ShelfoLastShown() = Request();
}

} // namespace Game
