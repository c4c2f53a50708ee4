#pragma once

namespace Game {

class UIView;

// The tower record boast: after a new tower record the floor list offers to share it once.
class TowerBoast {
public:
    // Shows the boast popup when one is pending; the pending mark is used up.
    static void ShowPopup();

    // View content: the player's own entry of the boast list, filled into the view.
    static void FillMyRecord(UIView* view);
};

} // namespace Game
