#include "shell/AlertView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Alert.h"

#include <algorithm>
#include <memory>

namespace Shell {
namespace {

// The alerts up; each is freed on a later turn of the main queue after its answer, never inside it.
struct OpenAlert {
    uint64_t id = 0;
    std::unique_ptr<Platform::Alert> alert;
};

std::vector<OpenAlert>& OpenAlerts() {
    static std::vector<OpenAlert> alerts;
    return alerts;
}

uint64_t g_nextAlertId = 1;

void ReleaseAlert(uint64_t id) {
    Platform::MainQueue::GetInstance().Post(
        [id] { std::erase_if(OpenAlerts(), [id](const OpenAlert& open) { return open.id == id; }); });
}

} // namespace

uint64_t ShowWithCompletion(const std::string& title, const std::string& message,
                            const std::string& cancelButton, const std::vector<std::string>& otherButtons,
                            std::function<void(int)> completion) {
    const uint64_t id = g_nextAlertId++;
    auto alert = std::make_unique<Platform::Alert>(title, message, cancelButton, otherButtons);
    Platform::Alert* raw = alert.get();
    OpenAlerts().push_back({id, std::move(alert)});
    raw->Show([id, completion = std::move(completion)](int index) {
        ReleaseAlert(id);
        if (completion) {
            completion(index);
        }
    });
    return id;
}

uint64_t ShowAlert(const std::string& title, const std::string& message, const std::string& button) {
    return ShowWithCompletion(title, message, button, {}, nullptr);
}

bool DismissAlert(uint64_t id) {
    for (OpenAlert& open : OpenAlerts()) {
        if (open.id == id && open.alert->IsVisible()) {
            open.alert->PressButton(0);
            return true;
        }
    }
    return false;
}

void CloseAllAlerts() {
    OpenAlerts().clear();
}

} // namespace Shell
