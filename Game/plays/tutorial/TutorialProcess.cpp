#include "Game/plays/tutorial/Tutorial.h"

namespace Game {

bool Tutorial::Process(uint32_t step, int32_t subStep) {
    if (!IsRunning()) {
        return false;
    }
    if (step != kNoStep) {
        if (step != m_step) {
            return false;
        }
        if (static_cast<int32_t>(m_subStep) > subStep) {
            return false;
        }
    }
    return RunStepHandler();
}

bool Tutorial::RunStepHandler() {
    // The guided steps come with their screens; until then no step handles its sub-step.
    return false;
}

} // namespace Game
