#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Shell {

// The shell's alerts. The alert lives until it is answered; the completion, when given, runs once with the
// pressed button's index, or the cancel button's index when the alert is closed another way. The cancel
// button counts 0, the other buttons follow.
void ShowWithCompletion(const std::string& title, const std::string& message, const std::string& cancelButton,
                        const std::vector<std::string>& otherButtons, std::function<void(int)> completion);
// An alert whose button only closes it.
void ShowAlert(const std::string& title, const std::string& message, const std::string& button);
// Tests only: closes every alert still up without running its completion.
void CloseAllAlerts();

} // namespace Shell
