#pragma once

#include <cstdint>

namespace Game {

class UIView;

// The tower record boast: after a new tower record the floor list offers to share it once. The game
// manager holds one; both flags start clear.
class TowerBoast {
public:
    // A boast waits to be shown (set by the tower record answer).
    void SetPending(bool pending) { m_pending = pending ? 1 : 0; }
    bool IsPending() const { return m_pending != 0; }
    // Set by the actions that leave a battle for a screen of their own: the next village entry shows no
    // boast and clears the flag instead.
    void SetSkipNext(bool skip) { m_skipNext = skip ? 1 : 0; }
    bool IsSkipNext() const { return m_skipNext != 0; }
    // Shows the pending boast's popup; the pending mark is used up.
    void ShowPopup();
    // View content: the player's own entry of the boast list, filled into the view.
    void FillMyRecord(UIView* view);

private:
    uint8_t m_pending = 0;
    uint8_t m_skipNext = 0;
};

} // namespace Game
