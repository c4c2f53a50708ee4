#include "Game/plays/tutorial/Tutorial.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/session/GCClientManager.h"

namespace Game {

namespace {

// A step the user's progress bytes do not mark as done starts with the event.
bool StartTutorialStepIfNew(Tutorial& tutorial, uint32_t step) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user != nullptr && user->GetTutorialFlag(static_cast<int>(step)) != 0) {
        return false;
    }
    tutorial.SetStep(step, 0);
    return true;
}

} // namespace

bool Tutorial::OnGameEvent(int eventID) {
    switch (eventID) {
    case 1101:
        return m_step == 1;
    case 1103:
        return m_step == 4;
    case 1105:
        return StartTutorialStepIfNew(*this, 5);
    case 1201:
        return StartTutorialStepIfNew(*this, 18);
    default:
        return false;
    }
}

} // namespace Game
