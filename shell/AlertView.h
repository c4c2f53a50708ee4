#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Shell {

// The shell's alerts. The alert lives until it is answered; the completion, when given, runs once with the
// pressed button's index, or the cancel button's index when the alert is closed another way. The cancel
// button counts 0, the other buttons follow. The answer is the alert's handle for DismissAlert.
uint64_t ShowWithCompletion(const std::string& title, const std::string& message,
                            const std::string& cancelButton, const std::vector<std::string>& otherButtons,
                            std::function<void(int)> completion);
// An alert whose button only closes it.
uint64_t ShowAlert(const std::string& title, const std::string& message, const std::string& button);
// Presses button 0 of the alert when it is still up; false when it was answered already. Main thread.
bool DismissAlert(uint64_t id);
// Tests only: closes every alert still up without running its completion.
void CloseAllAlerts();

} // namespace Shell
