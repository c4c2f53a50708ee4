#pragma once

namespace Game {

// The tower record boast: after a new tower record the floor list offers to share it once.
class TowerBoast {
public:
    // Shows the boast popup when one is pending; the pending mark is used up.
    static void ShowPopup();
};

} // namespace Game
