#include "Game/screens/ShelfoSaveUpdate.h"

#include "Game/manager/GameManager.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"

namespace Game {

namespace {

ShelfoSaveUpdate::Request& ShelfoLastShown() {
    static ShelfoSaveUpdate::Request request;
    return request;
}

class ShelfoSaveUpdateTask : public Engine::Task {
public:
    const char* GetTypeName() const override { return "ShelfoSaveUpdateTask"; }
    void Run() override { ShelfoLastShown() = request; }

    ShelfoSaveUpdate::Request request;
};

} // namespace

void ShelfoSaveUpdate::ShowPopup(int value1, int value2, const std::basic_string<unsigned int>& text) {
    Engine::PointerTo<ShelfoSaveUpdateTask> task;
    task.Create();
    task->request.value1 = value1;
    task->request.value2 = value2;
    task->request.text = text;
    GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
}

const ShelfoSaveUpdate::Request& ShelfoSaveUpdate::GetLastShown() {
    return ShelfoLastShown();
}

void ShelfoSaveUpdate::ResetInstance() {
    ShelfoLastShown() = Request();
}

} // namespace Game
