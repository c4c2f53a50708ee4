#include "sdk/payment/CommonUtility.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Alert.h"

#include <memory>

namespace {

CommonUtility::AlertPresenter& PayAlertPresenter() {
    static CommonUtility::AlertPresenter presenter;
    return presenter;
}

} // namespace

void CommonUtility::SetAlertPresenter(AlertPresenter presenter) {
    PayAlertPresenter() = std::move(presenter);
}

void CommonUtility::showAlert(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> completion) {
    if (PayAlertPresenter()) {
        PayAlertPresenter()(title, message, button, std::move(completion));
        return;
    }
    auto alert = std::make_shared<Platform::Alert>(title, message, button, std::vector<std::string>());
    alert->Show([alert, completion](int) mutable {
        if (completion) {
            completion();
        }
        // The alert may not go inside its own completion.
        Platform::MainQueue::GetInstance().Post([alert] {});
        alert.reset();
    });
}
