/*
 * Decides which tutorial step is due, starts and ends steps, and undoes on screen what a skipped
 * step had changed. ReadProgress collects the user's records, FindDueStep applies its ordered
 * rules to them, and StartNextStep hands the result to Start, which stores the step and runs its
 * current sub-step through Process. The state all of this shares is m_step and m_subStep, with
 * kNoStep meaning idle; End puts them back to that. Start accepts a step only while its byte in
 * the user's progress flags is 0.
 */
#include "Game/plays/tutorial/Tutorial.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/login/GPPacket2020.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

// Templates of the two starter heroes: 4001 with 4004, or 4003 with 4006, chosen by the user's
// IsFirstHeroStarterA.
constexpr uint32_t kTutStarterA1 = 4001;
constexpr uint32_t kTutStarterA2 = 4004;
constexpr uint32_t kTutStarterB1 = 4003;
constexpr uint32_t kTutStarterB2 = 4006;

const GCLocalUser* TutUser() {
    return GCClientManager::GetInstance().GetUser();
}

// A null array or an index outside it reads as 1, done, so no rule that needs an open step can
// fire on missing data.
uint8_t TutFlag(const Tutorial::Progress& p, int index) {
    return p.flags != nullptr && index >= 0 && index < GPUserInfo::kTutorialFlagCount ? p.flags[index]
                                                                                      : uint8_t{1};
}

// The node of the current play's scene UI root; empty when any link is missing.
Engine::PointerTo<UINode> TutPlayNode(const char* name) {
    Engine::PointerTo<BaseGamePlay>& play = PlayModuleManager::GetInstance().GetCurrentPlay();
    if (!play) {
        return {};
    }
    Engine::PointerTo<Scene>& scene = play->GetScene();
    if (!scene || !scene->GetUIRoot()) {
        return {};
    }
    return scene->GetUIRoot()->FindNode(name, false);
}

void TutSetFlags(const Engine::PointerTo<UINode>& node, uint32_t mask, bool on) {
    if (node) {
        node->SetFlag(mask, on);
    }
}

void TutPressEffect(const Engine::PointerTo<UINode>& node, bool on) {
    if (!node) {
        return;
    }
    // The cast gives null for a node without a view or with a view that is not a UIButton; such
    // nodes are left as they are.
    if (auto* button = dynamic_cast<UIButton*>(node->GetView().Get())) {
        button->SetPressEffect(on);
    }
}

void TutCloseLayoutOf(const char* name) {
    Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode(name);
    if (node) {
        Action::CloseUIFile(node);
    }
}

// A skill bar and its two buttons unlocked; the buttons' feedback as asked, the bar's own left alone when
// keepBarFeedback.
void TutUnlockSkillBar(const char* bar, bool feedback, bool barToo) {
    Engine::PointerTo<UINode> root = TutPlayNode(bar);
    if (!root) {
        return;
    }
    constexpr uint32_t kLock = UINode::kFlagInputDisabled | UINode::kFlagDisabled;
    // barToo covers only the bar node's own lock flags; the two buttons below are unlocked either
    // way.
    if (barToo) {
        root->SetFlag(kLock, false);
    }
    for (const char* name : {"btn_skill01", "btn_skill02"}) {
        Engine::PointerTo<UINode> button = root->FindNode(name, false);
        TutSetFlags(button, kLock, false);
        TutPressEffect(button, feedback);
    }
}

} // namespace

void Tutorial::CloseGuide() {
    if (m_guide) {
        Action::CloseUIFile(m_guide);
    }
}

uint32_t Tutorial::Start(uint32_t step, uint32_t subStep) {
    GameManager& manager = GameManager::GetInstance();
    // The arrows are hidden and the old guide closed before the checks, so a refused start has
    // these effects too.
    for (const char* arrow : {"tuto_guide_main_vil_b", "tuto_guide_main_vil_g"}) {
        TutSetFlags(manager.FindUINode(arrow), UINode::kFlagHidden, true);
    }
    CloseGuide();
    if (step == 0 || step > kLastStep) {
        return kNoStep;
    }
    const GCLocalUser* user = TutUser();
    if (user == nullptr || user->GetTutorialFlag(static_cast<int>(step)) != 0) {
        return kNoStep;
    }
    // The state is stored first because Process refuses while no step runs. Passing kNoStep skips
    // the comparison of step and sub-step, so the handler runs at whatever sub-step was given. Its
    // result is not looked at: the step number is returned even for a step without a handler.
    SetStep(step, subStep);
    Process(kNoStep, -1);
    return step;
}

// The step number is gone afterwards, so a caller that still needs it must use it first, as
// FinishSkip does with its switch.
void Tutorial::End() {
    CloseGuide();
    SetStep(kNoStep, 0);
    TutCloseLayoutOf("tutorial_back");
    Action::UpdateUIViewContents(false);
}

bool Tutorial::SendStepDone(uint32_t step, uint8_t done, uint8_t skipped) {
    // Unsigned arithmetic makes one test cover both ends: step 0 wraps to 0xFFFFFFFF and is
    // refused, 99 gives 98 and passes, 100 gives 99 and is refused.
    if (step - 1 > kLastStep - 1) {
        return false;
    }
    GPPacket2020 packet;
    packet.Set(step, done, skipped);
    return GameNetClient::GetInstance().SendPacket(&packet, packet.GetSize()) != 0;
}

bool Tutorial::OnGameEvent(int stageId) {
    switch (stageId) {
    case 1101:
        // Stages 1101 and 1103 count only while their step already runs; nothing is started for
        // them.
        return m_step == 1;
    case 1103:
        return m_step == 4;
    case 1105:
    case 1201: {
        const uint32_t step = stageId == 1105 ? 5 : 18;
        const GCLocalUser* user = TutUser();
        // Testing the flag here keeps a finished step away from Start, whose refusal would still
        // close the open guide.
        if (user == nullptr || user->GetTutorialFlag(static_cast<int>(step)) != 0) {
            return false;
        }
        Start(step, 0);
        return true;
    }
    default:
        return false;
    }
}

// Without a user the defaults go back; their null flags read as all done, so FindDueStep finds
// nothing due.
Tutorial::Progress Tutorial::ReadProgress() {
    Progress p;
    const GCLocalUser* user = TutUser();
    if (user == nullptr) {
        return p;
    }
    // The pointer is borrowed from the user, not a copy of the bytes, so a Progress is meant to be
    // used at once, as FindNextStep does.
    p.flags = user->GetTutorialFlags();
    p.level = user->GetLevel();
    for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
        const GCHero* hero = user->GetHero(i);
        if (hero == nullptr) {
            continue;
        }
        ++p.heroCount;
        // Both marks need a level of exactly 30. A hero at 30 with grade 5 and enchant 5 sets
        // both, one with grade 6 only the first.
        if (hero->GetLevel() == 30) {
            p.heroAtLevel30 = true;
            if (hero->GetGrade() < 6 && hero->GetEnchant() == 5) {
                p.heroReadyToEvolve = true;
            }
        }
    }
    auto* local = const_cast<GCLocalUser*>(user);
    const GPInventory* inventory = local->GetInventory();
    // The counts skip the scan when nothing is unequipped; the scan itself stops at the first
    // match.
    if (inventory->CountUnequipped() > 0 && inventory->GetItemCount() > 0) {
        for (int i = 0; i < inventory->GetItemCount(); ++i) {
            const GPItem* item = inventory->GetItem(i);
            if (item != nullptr && item->GetEquipSlot() == 0 && item->GetItemType() >= 1 &&
                item->GetItemType() <= 3) {
                p.inventoryQualifies = true;
                break;
            }
        }
    }
    p.towerRecord = user->GetTowerRecordStage();
    p.latestStage = GPStageProgress::GetInstance().GetLatestStage();
    return p;
}

// The rules are tried from top to bottom, so their order is the priority when several hold: at
// level 6 with steps 24 and 25 both open, 24 is returned now and 25 once 24 is no longer open.
uint32_t Tutorial::FindDueStep(const Progress& p, bool running) {
    if (running) {
        return kNoStep;
    }
    // Open means 0 and done means exactly 1; any other flag value satisfies neither.
    auto open = [&p](int step) { return TutFlag(p, step) == 0; };
    auto done = [&p](int step) { return TutFlag(p, step) == 1; };
    const uint32_t s = p.latestStage;
    if (open(24) && p.level > 2) {
        return 24;
    }
    if (open(25) && p.level > 5) {
        return 25;
    }
    if (open(14) && p.heroAtLevel30) {
        return 14;
    }
    if (open(15) && p.heroReadyToEvolve) {
        return 15;
    }
    if (open(1)) {
        return 1;
    }
    if (open(3) && p.heroCount > 2) {
        return 3;
    }
    if (open(6) && (done(5) || p.inventoryQualifies)) {
        return 6;
    }
    if (open(7) && done(5) && done(6) && p.towerRecord == 10000) {
        return 7;
    }
    if (open(10) && done(9)) {
        return 10;
    }
    if (open(17) && done(16)) {
        return 17;
    }
    if (open(20) && done(19)) {
        return 20;
    }
    if (open(30) && s >= 3801 && s < 3820) {
        return 30;
    }
    if (open(32) && s >= 3821 && s < 3911) {
        return 32;
    }
    // The ranges of 33, 34 and 35 overlap. At stage 3914 both 33 and 34 fit and 33 goes first;
    // from 3916 on, 35 waits until 34 is no longer open.
    if (open(33) && s >= 3911 && s < 3915) {
        return 33;
    }
    if (open(34) && s >= 3914 && s < 103006) {
        return 34;
    }
    if (open(35) && s >= 3916 && s < 103006) {
        return 35;
    }
    if (open(36) && s >= 103006 && s < 103011) {
        return 36;
    }
    return kNoStep;
}

uint32_t Tutorial::FindNextStep() const {
    if (IsRunning()) {
        return kNoStep;
    }
    return FindDueStep(ReadProgress(), false);
}

bool Tutorial::StartNextStep() {
    const uint32_t step = FindNextStep();
    if (step == kNoStep) {
        return false;
    }
    return Start(step, 0) != kNoStep;
}

// Not a pure query: a due step sends the game to the village. The step itself is not started here;
// StartNextStep does that.
bool Tutorial::HasNextStep() {
    if (FindNextStep() == kNoStep) {
        return false;
    }
    Action::GoToVillage();
    return true;
}

bool Tutorial::FinishSkip() {
    if (!IsRunning()) {
        return false;
    }
    TutCloseLayoutOf("tutorial_skip_pop_up");
    TutCloseLayoutOf("tutorial_skip_btn");
    CloseGuide();
    // This has to run before End, which clears m_step.
    switch (m_step) {
    case 1:
        // The first bar gets its buttons back with press effects and its own flags untouched; the
        // second is unlocked as a whole with the effects off. Sub-steps 22 and 52 of Step1 unlock
        // them the same way.
        TutUnlockSkillBar("player_skill01", true, false);
        TutUnlockSkillBar("player_skill02", false, true);
        TutSetFlags(TutPlayNode("ContainerView_71"), UINode::kFlagHidden, false);
        TutSetFlags(TutPlayNode("ContainerView_72"), UINode::kFlagHidden, false);
        TutSetFlags(TutPlayNode("wildcard_00"), UINode::kFlagHidden, true);
        TutSetFlags(GameManager::GetInstance().FindUINode("tuto_guide_main_vil_b"), UINode::kFlagHidden,
                    false);
        break;
    case 4:
    case 10:
        TutCloseLayoutOf("tutorial_back");
        break;
    case 5:
        TutSetFlags(TutPlayNode("ContainerView_71"), UINode::kFlagHidden, false);
        TutSetFlags(TutPlayNode("ContainerView_72"), UINode::kFlagHidden, false);
        break;
    case 18:
        TutSetFlags(TutPlayNode("ContainerView_72"), UINode::kFlagHidden, false);
        break;
    default:
        break;
    }
    End();
    Action::UnpauseGame();
    const PlayType type = PlayModuleManager::GetInstance().GetCurrentPlayType();
    // Play types 7 to 11 stay where they are; from any other type the village is loaded.
    if (type < 7 || type > 11) {
        Action::GoToVillage();
    }
    return true;
}

// Among the user's heroes with the same template, the smallest UID wins. With three heroes of
// template 4001 and UIDs 50, 12 and 30, only the one with 12 is accepted.
bool Tutorial::IsStarterHero(const GCHero* hero) const {
    const GCLocalUser* user = TutUser();
    if (hero == nullptr || user == nullptr) {
        return false;
    }
    const bool pairA = user->IsFirstHeroStarterA();
    const uint32_t t1 = pairA ? kTutStarterA1 : kTutStarterB1;
    const uint32_t t2 = pairA ? kTutStarterA2 : kTutStarterB2;
    const uint32_t t = hero->GetTemplateID();
    if (t != t1 && t != t2) {
        return false;
    }
    uint64_t smallest = UINT64_MAX;
    bool found = false;
    for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
        const GCHero* other = user->GetHero(i);
        // Less-or-equal lets even a UID equal to the starting value count as a match.
        if (other != nullptr && other->GetTemplateID() == t && other->GetUID() <= smallest) {
            smallest = other->GetUID();
            found = true;
        }
    }
    return found && hero->GetUID() == smallest;
}

} // namespace Game
