/*
 * Routes a request to advance the tutorial to the handler of the running step. Process filters the
 * request against m_step and m_subStep, and RunStepHandler picks the handler by m_step alone, so a
 * handler shared by two steps reads m_step again to tell them apart. The OpenGuide overloads
 * record the newest guide layout in m_guide, which is what CloseGuide later closes.
 */
#include "Game/plays/tutorial/Tutorial.h"

#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

namespace Game {

// subStep is a ceiling, not a target: the handler acts on m_subStep. With step 3 at sub-step 1,
// Process(3, 2) runs sub-step 1, while Process(3, 0) is refused because that point has passed.
bool Tutorial::Process(uint32_t step, int32_t subStep) {
    if (!IsRunning()) {
        return false;
    }
    if (step != kNoStep) {
        if (step != m_step) {
            return false;
        }
        // The comparison is signed on purpose; unsigned, -1 would become the largest value and let
        // every sub-step through.
        if (static_cast<int32_t>(m_subStep) > subStep) {
            return false;
        }
    }
    return RunStepHandler();
}

bool Tutorial::RunStepHandler() {
    switch (m_step) {
    case 1:
        return Step1();
    case 3:
        return Step3();
    case 4:
        return Step4();
    case 5:
    case 18:
        return Step5Or18();
    case 6:
        return Step6();
    case 7:
        return Step7();
    case 10:
        return Step10();
    case 14:
    case 15:
        return Step14Or15();
    case 17:
        return Step17();
    case 20:
    case 22:
    case 24:
    case 25:
        return StepSingleGuides();
    case 30:
        return Step30();
    case 32:
        return Step32();
    case 33:
    case 34:
        return Step33Or34();
    case 35:
    case 36:
        return Step35Or36();
    default:
        return false;
    }
}

void Tutorial::OpenGuide(uint32_t layoutId, bool closeFirst) {
    if (closeFirst) {
        CloseGuide();
    }
    // m_guide holds one layout. Without closeFirst, an earlier guide that is still open is
    // forgotten here and CloseGuide no longer reaches it.
    m_guide = Action::OpenUIFileById(layoutId, false);
}

void Tutorial::OpenGuide(const char* path, bool closeFirst) {
    if (closeFirst) {
        CloseGuide();
    }
    m_guide = Action::OpenUIFile(path, false);
}

} // namespace Game
