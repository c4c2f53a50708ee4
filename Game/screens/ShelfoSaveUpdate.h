#pragma once

#include <string>

namespace Game {

// The save-update popup the shell asks for: queued on the game manager's task queue and shown when the
// task runs.
class ShelfoSaveUpdate {
public:
    struct Request {
        int value1 = 0;
        int value2 = 0;
        std::basic_string<unsigned int> text;
    };

    // Queues the popup's task with the two values and the text.
    static void ShowPopup(int value1, int value2, const std::basic_string<unsigned int>& text);
    // The request of the last task that ran.
    static const Request& GetLastShown();
    // Tests only: forgets the last request (see tests/support/ResetProcessState).
    static void ResetInstance();
};

} // namespace Game
