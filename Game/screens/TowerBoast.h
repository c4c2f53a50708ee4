#pragma once

#include <cstdint>
#include <string>

class GCLocalUser;

namespace Game {

class UIView;

// The tower record boast: after a new tower record the game offers once to boast about the floor to the
// messenger friends whose record lies exactly one stage below. The game manager holds one; both flags
// start clear.
class TowerBoast {
public:
    using Text = std::basic_string<unsigned int>;

    // A boast waits to be shown (set by the stage-clear answer).
    void SetPending(bool pending) { m_pending = pending ? 1 : 0; }
    bool IsPending() const { return m_pending != 0; }
    // Set by the actions that leave a battle for a screen of their own: the next village entry shows no
    // boast and clears the flag instead.
    void SetSkipNextCheck(bool skip) { m_skipNext = skip ? 1 : 0; }
    bool IsSkipNextCheck() const { return m_skipNext != 0; }
    // Uses up the pending mark, then opens the popup (UI 482) when at least one friend was just passed.
    void ShowPopup();
    // View content: the player's own entry of the boast list, filled into the view.
    void FillMyRecord(UIView* view);
    // A friend row's boast button: asks for confirmation (UI 484), handing the account-id text on.
    void ShowBoastConfirm(const Text& accountText);
    // The confirmation: sends the floor to that messenger friend through the shell and records the share.
    // Only an account text of the form id "_" digit is sent.
    void SendBoast(const Text& accountText);
    // The floor shown for the player's own record: -1 when there is none.
    static int ShownFloor(const GCLocalUser& user);

private:
    uint8_t m_pending = 0;
    uint8_t m_skipNext = 0;
};

} // namespace Game
