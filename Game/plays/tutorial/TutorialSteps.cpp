/*
 * Holds the handlers that play out each tutorial step, one sub-step per call. A handler switches
 * on m_subStep, opens or closes guide layouts, locks or reveals UI nodes, sets the battle phase,
 * and stores the sub-step that the next call will run. Battle steps 1, 4, 5 and 18 keep their
 * plain transitions in tables run by RunGuidedTurnSubStep and write out only the sub-steps that do
 * more. A sub-step that leaves m_subStep unchanged runs again on the next call, which is how some
 * of them wait for an answer or retry a report that could not be sent. Steps finish through End,
 * either here or from outside.
 */
#include "Game/plays/tutorial/Tutorial.h"

#include <iterator>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

// Both flags go on and off together, so unlocking with this mask clears whichever of the two was
// set.
constexpr uint32_t kStepsLock = UINode::kFlagInputDisabled | UINode::kFlagDisabled;

GCLocalUser* StepsUser() {
    return GCClientManager::GetInstance().GetUser();
}

// A borrowed pointer for use within the current call; null when the play, its scene or the UI root
// is missing.
UINode* StepsPlayRoot() {
    BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get();
    if (play == nullptr) {
        return nullptr;
    }
    Scene* scene = play->GetScene().Get();
    return scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
}

UINode* StepsManagerRoot() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    return scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
}

// Accepts a null root, so callers can pass the result of StepsPlayRoot or StepsManagerRoot without
// testing it. The empty result is in turn accepted by StepsFlags, StepsFeedback and
// StepsRefreshNode.
Engine::PointerTo<UINode> StepsFind(UINode* root, const char* name) {
    return root != nullptr ? root->FindNode(name, false) : Engine::PointerTo<UINode>();
}

void StepsFlags(const Engine::PointerTo<UINode>& node, uint32_t mask, bool on) {
    if (node) {
        node->SetFlag(mask, on);
    }
}

void StepsFeedback(const Engine::PointerTo<UINode>& node, bool on) {
    if (!node) {
        return;
    }
    if (auto* button = dynamic_cast<UIButton*>(node->GetView().Get())) {
        button->SetPressEffect(on);
    }
}

// Locks (or unlocks) a skill bar and its two buttons; the buttons' feedback as asked.
void StepsSkillBar(UINode* root, const char* bar, bool lock, bool feedback, bool barToo) {
    Engine::PointerTo<UINode> node = StepsFind(root, bar);
    if (!node) {
        return;
    }
    // barToo false leaves the bar node's own flags alone and touches only the buttons.
    if (barToo) {
        node->SetFlag(kStepsLock, lock);
    }
    for (const char* name : {"btn_skill01", "btn_skill02"}) {
        Engine::PointerTo<UINode> button = node->FindNode(name, false);
        StepsFlags(button, kStepsLock, lock);
        StepsFeedback(button, feedback);
    }
}

// Stores the phase number in the stage state's game type; the guided battles move from turn to
// turn through this value.
void StepsPhase(uint32_t phase) {
    GCClientManager::GetInstance().GetStageState()->SetGameType(phase);
}

void StepsPopupsOnce() {
    GameManager& manager = GameManager::GetInstance();
    // The shown mark lives in the game manager, so steps 32 to 36 can all call this and the popups
    // appear once until the mark is cleared.
    if (!manager.ArePendingPopupsShown()) {
        manager.ShowPendingPopups();
        manager.SetPendingPopupsShown(true);
    }
}

void StepsAutoBattleOn() {
    if (GCLocalUser* user = StepsUser()) {
        user->SetAutoBattle(1);
    }
}

// The view of the node fills its content again.
void StepsRefreshView(UIView* view) {
    if (view != nullptr) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(view->GetWeakPointer(), false);
    }
}

void StepsRefreshNode(const Engine::PointerTo<UINode>& node) {
    if (node) {
        StepsRefreshView(node->GetView().Get());
    }
}

void StepsClearMarks(GCLocalUser& user) {
    for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
        if (GCHero* hero = user.GetHero(i)) {
            hero->SetNew(0);
        }
    }
}

// Looks a screen up by the view class's layout type name, then confirms the class with a cast.
// Null means the screen was not found or has another view, and callers must test for it.
template <class View> View* StepsViewOfType(UINode* root) {
    if (root == nullptr) {
        return nullptr;
    }
    Engine::PointerTo<UINode> node = root->FindNodeByType(View::kLayoutTypeName, false);
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

// The first hero of the template in list order; null when none.
GCHero* StepsFirstOfTemplate(const GCLocalUser& user, uint32_t templateId) {
    for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
        GCHero* hero = user.GetHero(i);
        if (hero != nullptr && hero->GetTemplateID() == templateId) {
            return hero;
        }
    }
    return nullptr;
}

// The copy with the highest UID, the opposite end from the one IsStarterHero accepts. UIDs 12, 30
// and 50 give 50; null when the user has no hero of the template.
GCHero* StepsLargestOfTemplate(const GCLocalUser& user, uint32_t templateId) {
    GCHero* best = nullptr;
    for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
        GCHero* hero = user.GetHero(i);
        if (hero != nullptr && hero->GetTemplateID() == templateId &&
            (best == nullptr || hero->GetUID() > best->GetUID())) {
            best = hero;
        }
    }
    return best;
}

// The hero must not be null: its attack type is read even when no list is found. The list's
// selected index is kept while the hero changes, and the inventory is then sorted for that hero's
// attack type.
void StepsShowHeroInList(GCHero* hero) {
    auto* list = StepsViewOfType<UIHeroCardVerticalScrollView>(StepsManagerRoot());
    if (list != nullptr) {
        list->SetSelectedHero(hero, list->selectedHeroIndex);
        list->UpdateReplaceableDeckSlots(0);
    }
    if (GCLocalUser* user = StepsUser()) {
        user->GetInventory()->SortItemsByMode(hero->GetAttackType());
    }
}

} // namespace

// One sub-step of a guided battle turn, done in this order: the guide closes, the next turn's 400 goes out,
// the battle phase is set, a guide opens, and the sub-step moves on. 0 is no phase and no guide.
struct Tutorial::GuidedTurnSubStep {
    uint32_t subStep;
    bool closeGuide;
    bool post400;
    uint32_t phase;
    uint32_t guide;
    // Matters only when guide is not 0; closeGuide above works on its own, with or without a new
    // guide.
    bool guideClosesFirst;
    // Need not be the following number: a row may jump ahead, such as 30 to 32, or lead to a
    // sub-step that its handler writes out in its switch.
    uint32_t next;
};

// Looks for the row whose subStep equals m_subStep, so the order of the rows has no effect.
// Exactly one row runs per call. A sub-step without a row changes nothing and returns false, which
// is how the end of a guided battle shows, for example sub-step 90 of step 1.
bool Tutorial::RunGuidedTurnSubStep(const GuidedTurnSubStep* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GuidedTurnSubStep& row = rows[i];
        if (row.subStep != m_subStep) {
            continue;
        }
        if (row.closeGuide) {
            CloseGuide();
        }
        if (row.post400) {
            GameNetClient::PostLocalPacket400();
        }
        if (row.phase != 0) {
            StepsPhase(row.phase);
        }
        if (row.guide != 0) {
            OpenGuide(row.guide, row.guideClosesFirst);
        }
        m_subStep = row.next;
        return true;
    }
    return false;
}

// The sub-steps run 0, 1, 2, 10 to 13, 20, then back to 17, 18, 21, 22, 29, 30, 32, 40, 41, 50,
// 51, 52, 59, 60, 62 and 90. Those in the switch need more than a row can express. The jump from
// 20 back to 17 means the numbers do not rise steadily, which matters to callers that pass Process
// a sub-step as a ceiling.
bool Tutorial::Step1() {
    // sub-step, close guide, 400, phase, guide, guide closes the last first, next sub-step
    static constexpr GuidedTurnSubStep kRows[] = {
        {11, false, false, 0, 263, true, 12}, {12, false, false, 5, 0, false, 13},
        {13, false, false, 9, 0, false, 20},  {17, false, false, 0, 265, true, 18},
        {18, false, false, 0, 266, true, 21}, {21, false, false, 0, 267, true, 22},
        {29, true, true, 12, 0, false, 30},   {30, false, false, 34, 268, false, 32},
        {32, false, true, 12, 269, true, 40}, {40, false, false, 5, 0, false, 41},
        {41, false, false, 9, 0, false, 50},  {51, false, false, 0, 271, true, 52},
        {59, false, true, 12, 0, false, 60},  {60, false, false, 34, 272, false, 62},
        {62, true, true, 12, 0, false, 90},
    };
    UINode* gm = StepsManagerRoot();
    switch (m_subStep) {
    case 0:
        StepsFlags(GameManager::GetInstance().FindUINode("tuto_guide_main_vil_b"), UINode::kFlagHidden, true);
        OpenGuide(261, false);
        m_subStep = 1;
        return true;
    case 1:
        // These three buttons are disabled and lose their press effect. FinishSkip does not touch
        // them.
        for (const char* name : {"btn_bigboss", "btn_daydungeon", "btn_go_to_moonland"}) {
            Engine::PointerTo<UINode> node = StepsFind(gm, name);
            StepsFlags(node, UINode::kFlagDisabled, true);
            StepsFeedback(node, false);
        }
        OpenGuide(262, true);
        m_subStep = 2;
        return true;
    case 2:
        CloseGuide();
        // With a user present, auto battle is 1 when ToggleAutoBattle runs, whatever the user had
        // chosen before.
        StepsAutoBattleOn();
        ToggleAutoBattle();
        m_subStep = 10;
        return true;
    case 10: {
        UINode* root = StepsPlayRoot();
        // Both skill bars are locked before the battle phase is set; sub-step 22 frees the buttons
        // of the first and sub-step 52 the second.
        StepsSkillBar(root, "player_skill01", true, false, true);
        StepsSkillBar(root, "player_skill02", true, false, true);
        StepsPhase(30);
        m_subStep = 11;
        return true;
    }
    case 20:
        CloseGuide();
        StepsPhase(32);
        OpenGuide(264, false);
        // Goes back to 17, whose row opens guide 265 over the closed 264 and leads through 18 and
        // 21 to 22.
        m_subStep = 17;
        GCClientManager::GetInstance().GetStageState()->ClearReservedSkills();
        return true;
    case 22:
        // Only the first bar's buttons are freed, with their press effect back on; the second bar
        // stays locked until sub-step 52.
        StepsSkillBar(StepsPlayRoot(), "player_skill01", false, true, false);
        CloseGuide();
        StepsPhase(11);
        m_subStep = 29;
        return true;
    case 31:
    case 61:
        // Handled without any effect: the sub-step stays, so the step waits here until it is moved
        // on from outside.
        return true;
    case 50:
        StepsFlags(StepsFind(gm, "battlefield_skill_tooltip"), UINode::kFlagHidden, true);
        StepsPhase(32);
        OpenGuide(270, true);
        m_subStep = 51;
        return true;
    case 52:
        // This time the bar node is unlocked along with its buttons, and the press effects stay
        // off.
        StepsSkillBar(StepsPlayRoot(), "player_skill02", false, false, true);
        StepsPhase(11);
        m_subStep = 59;
        return true;
    default:
        return RunGuidedTurnSubStep(kRows, std::size(kRows));
    }
}

// Sub-step 0 decides whether the guide is needed, 1 to 3 lead through changing the deck, and from
// 4 on the handler answers false.
bool Tutorial::Step3() {
    GCLocalUser* user = StepsUser();
    switch (m_subStep) {
    case 0: {
        CloseGuide();
        // The sub-step stays at 0, so the next call tries again with a user.
        if (user == nullptr) {
            return true;
        }
        const bool pairA = user->IsFirstHeroStarterA();
        const uint32_t t1 = pairA ? 4001 : 4003;
        const uint32_t t2 = pairA ? 4004 : 4006;
        int starters = 0;
        for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
            GCHero* hero = user->GetHero(i);
            if (hero == nullptr) {
                continue;
            }
            // Counts copies of the starter templates and marks each other hero as new in the same
            // pass. The marks are set even when the step turns out not to be needed.
            if (hero->GetTemplateID() == t1 || hero->GetTemplateID() == t2) {
                ++starters;
            } else {
                hero->SetNew(1);
            }
        }
        // More than two copies, such as 4001 twice and 4004 once, reports the step as done and
        // skipped and opens no guide.
        if (starters > 2) {
            SendStepDone(3, 1, 1);
            m_subStep = 1;
            return true;
        }
        user->SortHeroesBySavedOrder();
        OpenGuide(273, true);
        m_subStep = 1;
        return true;
    }
    case 1:
        CloseGuide();
        // Opened without OpenGuide, so m_guide does not hold this layout and CloseGuide cannot
        // close it; sub-step 3 closes it as the top layout instead.
        Action::OpenUIFileById(274, false);
        m_subStep = 2;
        return true;
    case 2: {
        auto* list = StepsViewOfType<UIHeroCardVerticalScrollView>(StepsManagerRoot());
        if (list != nullptr && list->GetSelectedHero() != nullptr) {
            // The sub-step stays at 2 after the request, so a further call sends it again;
            // sub-step 3 has to be set from outside.
            SendDeckFightingPower(GetCurrentDeckIndex(), 1, list->GetSelectedHero()->GetUID(), 3);
        }
        return true;
    }
    case 3: {
        Action::CloseTopUIFile();
        auto* list = StepsViewOfType<UIHeroCardVerticalScrollView>(StepsManagerRoot());
        if (list != nullptr && list->GetSelectedHero() != nullptr) {
            list->UpdateReplaceableDeckSlots(0);
        }
        OpenGuide(275, false);
        m_subStep = 4;
        return true;
    }
    default:
        return false;
    }
}

// The sub-steps run 0, 3, 10, 12, 20, 21, 22, 29, 30, 32, 40, 41, 52, 90 and 91. The switch takes
// those that touch the wildcard and its container; the table carries the turns between them.
bool Tutorial::Step4() {
    // sub-step, close guide, 400, phase, guide, guide closes the last first, next sub-step
    static constexpr GuidedTurnSubStep kRows[] = {
        {0, false, false, 0, 276, true, 3},     {12, false, false, 9, 0, false, 20},
        {20, false, false, 32, 278, true, 21},  {29, false, true, 12, 0, false, 30},
        {30, false, false, 34, 280, false, 32}, {32, true, true, 12, 0, false, 40},
        {40, false, false, 5, 0, false, 41},    {41, false, false, 9, 0, false, 52},
        {52, false, false, 11, 0, false, 90},   {90, true, false, 0, 0, false, 91},
    };
    GameManager& manager = GameManager::GetInstance();
    switch (m_subStep) {
    case 3: {
        CloseGuide();
        // The old choice is cleared before row 0 is selected, so the battle begins from a known
        // wildcard selection.
        manager.ClearSelectedWildcard();
        const Engine::PointerTo<Scene>& scene = manager.GetScene();
        UINode* sceneRoot = scene ? scene->GetUIRoot().Get() : nullptr;
        const Engine::PointerTo<UINode> wildcards =
            sceneRoot != nullptr ? sceneRoot->FindNodeByType(UINormalSelectDeck::kLayoutTypeName, true)
                                 : Engine::PointerTo<UINode>();
        // Without the deck view no row is selected, but the step still moves on.
        if (auto* list =
                wildcards ? dynamic_cast<UINormalSelectDeck*>(wildcards->GetView().Get()) : nullptr) {
            list->SelectRow(0);
        }
        m_subStep = 10;
        return true;
    }
    case 10: {
        ChangeSecondBattleFlag(true, false);
        Action::UpdateUIViewContents(false);
        UINode* root = StepsPlayRoot();
        // The wildcard is locked and its action suppressed while guide 277 explains the turn.
        // ContainerView_71 is disabled too, until sub-step 21 releases it.
        StepsFlags(StepsFind(root, "wildcard_00"), kStepsLock | UINode::kFlagActionSuppressed, true);
        OpenGuide(277, false);
        StepsFlags(StepsFind(root, "ContainerView_71"), UINode::kFlagActionSuppressed | UINode::kFlagDisabled,
                   true);
        StepsPhase(5);
        m_subStep = 12;
        return true;
    }
    case 21: {
        UINode* root = StepsPlayRoot();
        // The wildcard node is now hidden as well as locked, while ContainerView_71 loses all
        // three of its blocking flags and becomes usable.
        StepsFlags(StepsFind(root, "wildcard_00"),
                   UINode::kFlagHidden | kStepsLock | UINode::kFlagActionSuppressed, true);
        OpenGuide(279, true);
        m_subStep = 22;
        StepsFlags(StepsFind(root, "ContainerView_71"),
                   UINode::kFlagActionSuppressed | UINode::kFlagDisabled | UINode::kFlagHidden, false);
        return true;
    }
    case 22:
        // The packet and the reservation mark both come before phase 11, so the reserved wildcard
        // is in place when the phase changes.
        PostLocalPacket3555();
        // The wildcard is reserved, as its button's reservation would leave it.
        manager.GetButtonChainFields().wildCardReserved = 1;
        CloseGuide();
        StepsPhase(11);
        m_subStep = 29;
        return true;
    // Waiting points: the call counts as handled and the sub-step stays.
    case 50:
    case 51:
        return true;
    default:
        return RunGuidedTurnSubStep(kRows, std::size(kRows));
    }
}

// Steps 5 and 18 share the opening 0, 10, 11, 12, 13, 20, 21 and the ending 32, 40, 41, 52, 90,
// 91. Between them step 5 goes from 21 to 29 and straight to 32, while step 18 shows one more
// guide at 21, passes 22 and 29, and stops at 30 for guide 309.
bool Tutorial::Step5Or18() {
    // sub-step, close guide, 400, phase, guide, guide closes the last first, next sub-step
    static constexpr GuidedTurnSubStep kStep5Rows[] = {
        {0, true, false, 0, 0, false, 10},     {11, false, false, 0, 281, true, 12},
        {12, false, false, 5, 0, false, 13},   {13, false, false, 9, 0, false, 20},
        {20, false, false, 32, 282, true, 21}, {29, false, true, 12, 0, false, 32},
        {32, true, true, 12, 0, false, 40},    {40, false, false, 5, 0, false, 41},
        {41, false, false, 9, 0, false, 52},   {52, false, false, 11, 0, false, 90},
        {90, true, false, 0, 0, false, 91},
    };
    static constexpr GuidedTurnSubStep kStep18Rows[] = {
        {0, true, false, 0, 0, false, 10},     {11, false, false, 0, 306, true, 12},
        {12, false, false, 5, 0, false, 13},   {13, false, false, 9, 0, false, 20},
        {20, false, false, 32, 307, true, 21}, {21, false, false, 0, 308, true, 22},
        {29, false, true, 12, 0, false, 30},   {30, false, false, 34, 309, false, 32},
        {32, true, true, 12, 0, false, 40},    {40, false, false, 5, 0, false, 41},
        {41, false, false, 9, 0, false, 52},   {52, false, false, 11, 0, false, 90},
        {90, true, false, 0, 0, false, 91},
    };
    const bool five = m_step == 5;
    switch (m_subStep) {
    case 10:
        // Step 5 passes through the toggle before the battle; step 18 leaves auto battle alone
        // until sub-step 22 turns it on.
        if (five) {
            StepsAutoBattleOn();
            ToggleAutoBattle();
        }
        StepsPhase(30);
        m_subStep = 11;
        return true;
    case 21:
        if (!five) {
            // For step 18 sub-step 21 is a plain row, so control leaves the switch and reaches the
            // table below.
            break;
        }
        CloseGuide();
        if (UINode* root = StepsPlayRoot()) {
            // The containers reappear here; when step 5 is skipped before this point, FinishSkip
            // reveals the same two.
            StepsFlags(StepsFind(root, "ContainerView_72"), UINode::kFlagHidden, false);
            StepsFlags(StepsFind(root, "ContainerView_71"), UINode::kFlagHidden, false);
            StepsRefreshNode(StepsFind(root, "battlefield_speed_2x"));
        }
        StepsPhase(11);
        m_subStep = 29;
        return true;
    case 22: {
        if (five) {
            // Step 5 goes from 21 to 29, so 22 is no sub-step of its own.
            return false;
        }
        UINode* root = StepsPlayRoot();
        StepsFlags(StepsFind(root, "ContainerView_71"), UINode::kFlagHidden, false);
        StepsFlags(StepsFind(root, "ContainerView_72"), UINode::kFlagHidden, false);
        // The setting changes before btn_auto is refreshed, so the button fills its view from the
        // new value.
        StepsAutoBattleOn();
        StepsRefreshNode(StepsFind(root, "btn_auto"));
        StepsPhase(11);
        m_subStep = 29;
        return true;
    }
    default:
        break;
    }
    return five ? RunGuidedTurnSubStep(kStep5Rows, std::size(kStep5Rows))
                : RunGuidedTurnSubStep(kStep18Rows, std::size(kStep18Rows));
}

// Leads to the second hero in the list and has the first unequipped item put on. When there is
// nothing to put on, the step is reported done from sub-step 3 and the guide goes on to its last
// page.
bool Tutorial::Step6() {
    GCLocalUser* user = StepsUser();
    GameManager& manager = GameManager::GetInstance();
    switch (m_subStep) {
    case 0: {
        CloseGuide();
        if (user != nullptr) {
            StepsClearMarks(*user);
            const GPItem* first = user->GetInventory()->GetItem(0);
            const int kind = first != nullptr ? first->GetItemType() : 0;
            // The type of the first item picks the arrangement: type 2 passes 0, anything else
            // passes 1. An empty inventory gives kind 0 and therefore also 1.
            user->ArrangeHeroesForStarter(kind != 2 ? 1 : 0);
        }
        OpenGuide(285, false);
        m_subStep = 1;
        return true;
    }
    case 1:
        OpenGuide(286, true);
        m_subStep = 2;
        return true;
    case 2: {
        // Index 1 is the second hero in the order left by sub-step 0. Without one the call counts
        // as handled and the sub-step stays at 2.
        GCHero* hero = user != nullptr ? user->GetHero(1) : nullptr;
        if (hero == nullptr) {
            return true;
        }
        Action::OpenHeroDetail(hero->GetUID(), 0);
        StepsShowHeroInList(hero);
        OpenGuide(287, false);
        m_subStep = 3;
        return true;
    }
    case 3: {
        Engine::PointerTo<UIInventoryItemScrollView> view = manager.GetInventoryItemScrollView();
        // No user, no unequipped item or no inventory view: the step is reported as done and moves
        // on without an equipment request. The result of the report is not checked.
        if (user == nullptr || user->GetInventory()->CountUnequipped() == 0 || !view) {
            SendStepDone(6, 1, 0);
            m_subStep = 4;
            return true;
        }
        view->SetSelectedIndex(0);
        OpenGuide(288, false);
        // Only the request path leaves the sub-step at 3; a view without rows takes the same way
        // out as an empty inventory.
        if (view->GetRowCount() > 0) {
            manager.SetSelectedEquipSlot(0);
            // The equipment request; its answer moves the step on.
            manager.FillItemChangeInfo();
        } else {
            SendStepDone(6, 1, 0);
            m_subStep = 4;
        }
        return true;
    }
    case 4:
        // Two layouts are closed from the top of the stack, not through CloseGuide, so guide 289
        // can replace m_guide without closing anything first.
        Action::CloseTopUIFile();
        Action::CloseTopUIFile();
        OpenGuide(289, false);
        m_subStep = 5;
        return true;
    default:
        return false;
    }
}

bool Tutorial::Step7() {
    GameManager& manager = GameManager::GetInstance();
    switch (m_subStep) {
    case 0:
        OpenGuide(290, true);
        // The target counts down as progress grows: with a maximum floor of 100, progress 0 asks
        // for row 99 and progress 30 for row 69.
        manager.SetTowerListScrollRequest(1, manager.GetLimitlessTowerMaxFloor() - 1 -
                                                 static_cast<int>(GetStageProgress()));
        m_subStep = 1;
        return true;
    case 1:
        CloseGuide();
        ChangeSecondBattleFlag(true, false);
        Action::UpdateUIViewContents(false);
        OpenGuide(291, false);
        m_subStep = 2;
        return true;
    case 2:
        CloseGuide();
        m_subStep = 3;
        return true;
    default:
        return false;
    }
}

// Guides the user through enchanting a starter hero with the newest hero of template 1103 as the
// target of attention. Sub-steps 0 to 2 lead to the hero's detail, 3 opens the enchant screen, 4
// picks the 1103 hero and 5 records the step as done. A user without the needed heroes leaves
// through the end of sub-step 2.
bool Tutorial::Step10() {
    constexpr uint32_t kEnchantHero = 1103;
    GCLocalUser* user = StepsUser();
    GameManager& manager = GameManager::GetInstance();
    switch (m_subStep) {
    case 0:
        if (user != nullptr) {
            // All marks are cleared first, so the 1103 hero with the highest UID is the only one
            // marked as new.
            StepsClearMarks(*user);
            if (GCHero* hero = StepsLargestOfTemplate(*user, kEnchantHero)) {
                hero->SetNew(1);
            }
            user->ArrangeHeroesForStarter(1);
        }
        OpenGuide(292, true);
        m_subStep = 1;
        return true;
    case 1:
        OpenGuide(293, true);
        m_subStep = 2;
        return true;
    case 2: {
        // The guide needs three heroes or more, the first starter of the user's pair and a hero of
        // template 1103. If one is missing, control falls through to the report below.
        if (user != nullptr && user->GetHeroCount() > 2) {
            const uint32_t t1 = user->IsFirstHeroStarterA() ? 4001 : 4003;
            GCHero* starter = StepsFirstOfTemplate(*user, t1);
            if (starter != nullptr) {
                Action::OpenHeroDetail(starter->GetUID(), 0);
            }
            if (starter != nullptr && StepsFirstOfTemplate(*user, kEnchantHero) != nullptr) {
                StepsShowHeroInList(starter);
                OpenGuide(294, true);
                m_subStep = 3;
                return true;
            }
        }
        // When the report cannot be sent, the step keeps running at sub-step 2 and the next call
        // tries again.
        if (SendStepDone(10, 1, 0)) {
            End();
        }
        return true;
    }
    case 3:
        CloseGuide();
        manager.OpenHeroEnchant();
        if (user != nullptr) {
            // The sort mode is stored and applied before the view is refreshed, so the list is
            // filled in the new order.
            user->SetHeroSort(1, 6);
            user->SortHeroes(1, 6);
        }
        if (Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> view =
                manager.GetHeroCardEnchantVerticalScrollView()) {
            StepsRefreshView(view.Get());
        }
        OpenGuide(295, false);
        m_subStep = 4;
        return true;
    case 4:
        CloseGuide();
        if (user != nullptr) {
            // Finds the same hero that sub-step 0 marked, provided no hero of that template was
            // added or removed since.
            if (GCHero* hero = StepsLargestOfTemplate(*user, kEnchantHero)) {
                manager.SetEnchantTarget(hero->GetUID());
            }
        }
        m_subStep = 5;
        return true;
    case 5:
        if (user != nullptr) {
            // Sets the user's own progress byte directly, without a report from here. From then on
            // Start refuses step 10 and FindDueStep no longer returns it.
            user->GetTutorialFlags()[10] = 1;
        }
        OpenGuide(296, true);
        m_subStep = 6;
        return true;
    default:
        return false;
    }
}

// Both steps mark the heroes concerned and open the first hero's detail. Only step 14 has a third
// page; step 15 rests at sub-step 2.
bool Tutorial::Step14Or15() {
    const bool fourteen = m_step == 14;
    GCLocalUser* user = StepsUser();
    switch (m_subStep) {
    case 0:
        if (user != nullptr) {
            StepsClearMarks(*user);
            for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
                GCHero* hero = user->GetHero(i);
                if (hero == nullptr || hero->GetLevel() < 30) {
                    continue;
                }
                // Step 14 marks each hero at level 30 or above; step 15 also wants a grade below 6
                // and an enchant of at least 5. A level 30 hero with grade 6 is marked by step 14
                // only.
                if (fourteen || (hero->GetGrade() < 6 && hero->GetEnchant() >= 5)) {
                    hero->SetNew(1);
                }
            }
            user->SortHeroesBySavedOrder();
        }
        OpenGuide(fourteen ? 297 : 301, true);
        m_subStep = 1;
        return true;
    case 1: {
        // The skip button goes away here, before the detail screen opens.
        Engine::PointerTo<UINode> skip = GameManager::GetInstance().FindUINode("tutorial_skip_btn");
        if (skip) {
            Action::CloseUIFile(skip);
        }
        // Index 0 is read after the sort in sub-step 0, so this is the head of the saved order.
        if (GCHero* first = user != nullptr ? user->GetHero(0) : nullptr) {
            Action::OpenHeroDetail(first->GetUID(), 0);
        }
        CloseGuide();
        Action::OpenUIFileById(fourteen ? 298 : 302, false);
        m_subStep = 2;
        return true;
    }
    case 2: {
        if (!fourteen) {
            // Step 15 has no further page: the call is handled and the sub-step stays at 2.
            return true;
        }
        CloseGuide();
        auto* list = StepsViewOfType<UIHeroCardEnchantVerticalScrollView>(StepsManagerRoot());
        UINode* listNode = list != nullptr ? list->GetOwner().Get() : nullptr;
        // Guide 299 needs at least one entry in the enchant list; an empty or missing list shows
        // 300 instead.
        const bool any = listNode != nullptr && listNode->GetChildren().count > 0;
        Action::OpenUIFileById(any ? 299 : 300, false);
        m_subStep = 3;
        return true;
    }
    default:
        return false;
    }
}

// Three guides in a row, then one free draw request if it is available. The step ends whether or
// not a draw was due; only a request that fails to go out keeps it at sub-step 3.
bool Tutorial::Step17() {
    switch (m_subStep) {
    case 0:
        OpenGuide(303, false);
        m_subStep = 1;
        return true;
    case 1:
        OpenGuide(304, true);
        m_subStep = 2;
        return true;
    case 2:
        OpenGuide(529, true);
        m_subStep = 3;
        return true;
    case 3: {
        CloseGuide();
        // 0 stands for no matching item; the first template with shop tab 1 and kind 1 is taken.
        uint32_t freeDraw = 0;
        for (const GPMDBCashItemTemplate* item : GPMDBManager::GetInstance().GetCashItemTemplateList()) {
            if (item != nullptr && item->GetShopTab() == 1 && item->GetKind() == 1) {
                freeDraw = item->GetID();
                break;
            }
        }
        const GCLocalUser* user = StepsUser();
        // The order of the conditions matters: the request goes out only when an item was found
        // and timer 1 has finished. If sending fails, guide 529 reopens and the sub-step stays, so
        // the next call tries again. With no item or a running timer nothing is sent and the step
        // ends.
        if (freeDraw != 0 && user != nullptr &&
            user->IsTimerFinished(1, GameManager::GetInstance().GetTotalTime()) &&
            !GameNetClient::GetInstance().SendRequest2203(freeDraw, 0, 0, 1)) {
            OpenGuide(529, false);
            return true;
        }
        m_subStep = 4;
        CloseGuide();
        End();
        return true;
    }
    case 4:
        CloseGuide();
        End();
        return true;
    default:
        return false;
    }
}

// Runs the steps that consist of one or two guides from a table, one row per step. For step 24
// sub-step 0 opens 313, 1 opens 314 and 2 answers true without doing anything more.
bool Tutorial::StepSingleGuides() {
    struct Guides {
        uint32_t step;
        uint32_t first;
        uint32_t second; // 0: sub-step 1 only marks done
        bool closeBeforeSecond;
        bool twoDone; // sub-step 2 answers done
    };
    static constexpr Guides kGuides[] = {
        {20, 310, 0, false, true},
        {22, 311, 312, false, false},
        {24, 313, 314, false, true},
        {25, 315, 316, true, false},
    };
    for (const Guides& g : kGuides) {
        if (g.step != m_step) {
            continue;
        }
        switch (m_subStep) {
        case 0:
            OpenGuide(g.first, false);
            m_subStep = 1;
            return true;
        case 1:
            if (g.second == 0) {
                // Step 20 has a single guide, so it rests at sub-step 1 until it is ended from
                // outside.
                return true;
            }
            // Only step 25 closes its first guide here. For steps 22 and 24 m_guide simply moves
            // to the second layout, and the first is no longer closed through it.
            if (g.closeBeforeSecond) {
                CloseGuide();
            }
            OpenGuide(g.second, false);
            m_subStep = 2;
            return true;
        case 2:
            return g.twoDone;
        default:
            return false;
        }
    }
    return false;
}

bool Tutorial::Step30() {
    static constexpr const char* kGuides[] = {"ux/tutorial/8stage/tutorial_village_map.vyu",
                                              "ux/tutorial/8stage/tutorial_village_map_02.vyu",
                                              "ux/tutorial/8stage/tutorial_village_map_03_timer.vyu"};
    // Keeps the index below inside the three paths. After the third guide m_subStep is 3 and the
    // handler answers false.
    if (m_subStep > 2) {
        return false;
    }
    OpenGuide(kGuides[m_subStep], true);
    ++m_subStep;
    return true;
}

// Two talks with the UI hidden between them, then the report and the change to play 13. The UI
// hidden in sub-step 1 is shown again only in sub-step 2, so the two belong together.
bool Tutorial::Step32() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    switch (m_subStep) {
    case 0:
        OpenGuide("ux/tutorial/9stage/tutorial_9stg_01_talk_1.vyu", true);
        m_subStep = 1;
        return true;
    case 1:
        if (scene != nullptr) {
            scene->SetUIHidden(true);
        }
        m_subStep = 2;
        return true;
    case 2:
        // The first talk stayed open while the UI was hidden; it closes here as the second one
        // opens.
        OpenGuide("ux/tutorial/9stage/tutorial_9stg_02_talk_1.vyu", true);
        if (scene != nullptr) {
            scene->SetUIHidden(false);
        }
        m_subStep = 3;
        return true;
    case 3: {
        // A report that cannot be sent opens the closing talk and leaves the sub-step at 3, so a
        // later call sends it again.
        if (!SendStepDone(32, 1, 0)) {
            Action::OpenUIFile("ux/tutorial/9stage/tutorial_9stg_02_talk_end.vyu", false);
            return true;
        }
        Action::CloseTopUIFile();
        CloseGuide();
        // The step ends before the play changes, so no tutorial step is running when loading
        // starts.
        End();
        StepsPopupsOnce();
        PlayModuleManager& plays = PlayModuleManager::GetInstance();
        plays.ChangePlay(13, false, true, false);
        // Without a LoadingPlay the play still changes and only the loading start is left out. The
        // page counter is reset before StartLoading.
        if (LoadingPlay* loading = dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get())) {
            loading->pageShown = 0;
            loading->StartLoading(0, 3);
        }
        return true;
    }
    default:
        return false;
    }
}

bool Tutorial::Step33Or34() {
    const bool thirtyFour = m_step == 34;
    // The key is looked up on each call for step 34, before any sub-step, so with it present no
    // guide of that step opens and nothing is reported. Step 33 never reads it.
    if (thirtyFour) {
        Engine::PointerTo<Engine::KeyValueFile> config =
            ResourceManager::GetInstance()->GetTextFile("../config.txt");
        if (config && config->HasKey("Skip_Tutorial_9_14Stage")) {
            return false;
        }
    }
    switch (m_subStep) {
    case 0:
        OpenGuide(thirtyFour ? "ux/scenario/9_14stg/tutorial_9_14stg_1.vyu"
                             : "ux/scenario/9_10stg/tutorial_9_10stg_1.vyu",
                  true);
        m_subStep = 1;
        return true;
    case 1:
        // The report needs m_step, so it goes out before End clears it. On failure the step stays
        // at sub-step 1, ready to send again, and the closing layout opens outside m_guide.
        if (SendStepDone(m_step, 1, 0)) {
            CloseGuide();
            End();
            StepsPopupsOnce();
        } else {
            Action::OpenUIFile(thirtyFour ? "ux/scenario/9_14stg/tutorial_9_14stg_end.vyu"
                                          : "ux/scenario/9_10stg/tutorial_9_10stg_end.vyu",
                               false);
        }
        return true;
    default:
        return false;
    }
}

// Unlike steps 33 and 34, the report is sent once and its result ignored: sub-step 1 moves on
// regardless, and the step ends on the call after that.
bool Tutorial::Step35Or36() {
    switch (m_subStep) {
    case 0:
        OpenGuide(m_step == 35 ? "ux/scenario/10stg/tutorial_10stg_1.vyu"
                               : "ux/scenario/10_5stg/tutorial_10_5stg_1.vyu",
                  true);
        m_subStep = 1;
        return true;
    case 1:
        CloseGuide();
        SendStepDone(m_step, 1, 0);
        m_subStep = 2;
        return true;
    case 2:
        // End comes first, so the pending popups appear when no tutorial step is running.
        End();
        StepsPopupsOnce();
        return true;
    default:
        return false;
    }
}

} // namespace Game
