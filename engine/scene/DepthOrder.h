#pragma once

#include <cstddef>
#include <vector>

namespace Game {

// Inserts a scene member before the first one already ordered whose position y is smaller than its own,
// else at the end: members taken in list order come out from the largest y (farthest from the camera) to
// the smallest, members of equal y in list order. Unlike a comparison sort this stays well defined for a
// position that is not a number (such a member goes to the end). T has GetPosition().
template <class T> void InsertFarToNear(std::vector<T*>& ordered, T* member) {
    const float y = member->GetPosition().y;
    std::size_t at = 0;
    while (at < ordered.size() && !(ordered[at]->GetPosition().y < y)) {
        ++at;
    }
    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at), member);
}

} // namespace Game
