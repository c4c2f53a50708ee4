#include "Game/screens/UICostumeScrollView.h"

namespace Game {

int UICostumeScrollView::GetSelectedCostumeID() const {
    return selectedCostumeID;
}

void UICostumeScrollView::SetSelectedCostumeID(int id) {
    selectedCostumeID = id;
}

} // namespace Game
