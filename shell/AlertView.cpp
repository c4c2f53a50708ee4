#include "shell/AlertView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Alert.h"

#include <algorithm>
#include <memory>

namespace Shell {
namespace {

// The alerts up; each is freed on a later turn of the main queue after its answer, never inside it.
std::vector<std::unique_ptr<Platform::Alert>>& OpenAlerts() {
    static std::vector<std::unique_ptr<Platform::Alert>> alerts;
    return alerts;
}

void ReleaseAlert(Platform::Alert* alert) {
    Platform::MainQueue::GetInstance().Post([alert] {
        std::erase_if(OpenAlerts(),
                      [alert](const std::unique_ptr<Platform::Alert>& open) { return open.get() == alert; });
    });
}

} // namespace

void ShowWithCompletion(const std::string& title, const std::string& message, const std::string& cancelButton,
                        const std::vector<std::string>& otherButtons, std::function<void(int)> completion) {
    auto alert = std::make_unique<Platform::Alert>(title, message, cancelButton, otherButtons);
    Platform::Alert* raw = alert.get();
    OpenAlerts().push_back(std::move(alert));
    raw->Show([raw, completion = std::move(completion)](int index) {
        ReleaseAlert(raw);
        if (completion) {
            completion(index);
        }
    });
}

void ShowAlert(const std::string& title, const std::string& message, const std::string& button) {
    ShowWithCompletion(title, message, button, {}, nullptr);
}

void CloseAllAlerts() {
    OpenAlerts().clear();
}

} // namespace Shell
