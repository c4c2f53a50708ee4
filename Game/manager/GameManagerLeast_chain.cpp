// The hero growth screens' openers as the button chains use them.
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {

constexpr int kGrowthEnchant = 1;
constexpr int kGrowthCombine = 2;
constexpr int kGrowthSlotUnlock = 5;
constexpr int kSlotUnlockGrade = 6;
constexpr int kMaxHeroEnchant = 5;

} // namespace

// Opens the screen for a growth mode and notes the mode for the button chain. Modes other than
// combine need a hero selected in the card list and do nothing without one.
void GameManager::OpenHeroGrowthScreen(int mode) {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = GetHeroCardVerticalScrollView();
    const GCHero* target = list ? list->GetSelectedHero() : nullptr;
    // Combine alone may go on with a null target, because its case never reads it; a new case that
    // does must not be let through here.
    if (target == nullptr && mode != kGrowthCombine) {
        return;
    }
    switch (mode) {
    case kGrowthEnchant:
        // At enchant 5 popup 346 opens instead of the screen, and the stored growth mode stays as
        // it was.
        if (target->GetEnchant() >= kMaxHeroEnchant) {
            Action::OpenUIFileById(346, false);
            return;
        }
        m_buttonChainFields.growthMode = kGrowthEnchant;
        Action::OpenUIFileById(347, true);
        break;
    case kGrowthCombine:
        m_buttonChainFields.growthMode = kGrowthCombine;
        Action::OpenUIFileById(350, true);
        break;
    case kGrowthSlotUnlock:
        // Below grade 6 nothing opens and the mode is left alone.
        if (target->GetGrade() >= kSlotUnlockGrade) {
            m_buttonChainFields.growthMode = kGrowthSlotUnlock;
            Action::OpenUIFileById(345, true);
        }
        break;
    default:
        break;
    }
}

void GameManager::OpenHeroSlotUnlock() {
    OpenHeroGrowthScreen(kGrowthSlotUnlock);
}

void GameManager::OpenHeroCombine() {
    OpenHeroGrowthScreen(kGrowthCombine);
}

} // namespace Game
