#pragma once

#include "engine/core/WeakPointerTo.h"

#include <string>

namespace Game {

class UIBarGauge;
class UINode;

// The app market's update popup (UI 479): the market's message, the size of the normal and the saving
// update and a progress gauge. The shell's message queues it; one instance remembers the open popup's nodes
// (weakly, so a closed popup is not kept alive). Nothing in the game advances the gauge.
class ShelfoSaveUpdate {
public:
    using Text = std::basic_string<unsigned int>;

    // Queues the popup's task on the game manager's task queue; it opens within the next frame update.
    static void ShowPopup(int normalBytes, int savingBytes, Text message);
    // Opens and fills the popup unless one is already open (a message then is dropped). A saving size of
    // 0 shows the normal size.
    static void OpenPopup(int normalBytes, int savingBytes, const Text& message);
    // The two update buttons: both only clear the progress text.
    static void OnUpdateButton();
    static void ClearProgressText();
    // The instance, created by the first popup; null before.
    static ShelfoSaveUpdate* GetInstance();
    // Tests only: no instance again (see tests/support/ResetProcessState).
    static void ResetInstance();

    double GetNormalSize() const { return m_normalSize; }
    double GetSavingSize() const { return m_savingSize; }
    bool IsPopupOpen() const;

private:
    Engine::WeakPointerTo<UINode> m_popup;
    Engine::WeakPointerTo<UIBarGauge> m_gauge;
    Engine::WeakPointerTo<UINode> m_progressText;
    double m_normalSize = 0.0;
    double m_savingSize = 0.0;
};

} // namespace Game
