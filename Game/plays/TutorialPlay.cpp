/*
 * Runs the tutorial battle on top of BaseBattlePlay. Load builds the scene and HUD and then hides
 * controls according to the current tutorial step, while Update watches for the skill tooltip and
 * tells the tutorial when it is on screen. The drop, gauge, pose and reward overrides pass their
 * work to base helpers, with this play's own pickup ids and clear screen. The tutorial state
 * itself lives in GameManager, so this class only reads the step and calls Process.
 */
#include "Game/plays/TutorialPlay.h"

#include "Game/battle/CharacterObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr uint32_t kTutorialBattleScene = 20002;
constexpr BaseBattlePlay::DropPickups kTutorialPickups = {31046, 31052, 31047, 31048, 31049};
constexpr uint32_t kTooltipStep = 1;
constexpr uint32_t kTooltipSubStep = 18;

// A name that is not in the layout is ignored, so one list of names can serve layouts that lack
// some of the nodes.
void HideNodeOf(UINode* root, const char* name) {
    if (Engine::PointerTo<UINode> node = root->FindNode(name, false)) {
        node->SetFlag(UINode::kFlagHidden, true);
    }
}

} // namespace

const BaseBattlePlay::ClearScreen TutorialPlay::kClearScreen = {
    382,
    {"timer_gold", "timer_chest2", "timer_chest1", "timer_card2", "timer_card1"},
    {31043, 31044, 31045},
    false,
    false};

TutorialPlay::TutorialPlay() : BaseBattlePlay(kType) {
    Reset();
}

TutorialPlay::~TutorialPlay() {
    ReleaseScene();
    Finalize();
}

void TutorialPlay::Reset() {
    BaseBattlePlay::Reset();
    m_lastHeroCharacter.Release();
    m_scene.Release();
}

void TutorialPlay::Finalize() {
    BaseBattlePlay::Finalize();
    Reset();
}

void TutorialPlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    LoadBattleScene(kTutorialBattleScene, static_cast<int>(battleMapNumber));
    LoadBattleHud();
    Scene* scene = m_scene.Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    // Without a UI root there is nothing to hide, and the stage title is not written either.
    if (root == nullptr) {
        return;
    }
    // Step 1 hides both nodes, steps 5 and 18 keep "wildcard_00", and the other steps keep both.
    // The pause and chat buttons below are hidden in every step.
    switch (GameManager::GetInstance().GetTutorial().GetStep()) {
    case 1:
        HideNodeOf(root, "ContainerView_72");
        HideNodeOf(root, "wildcard_00");
        break;
    case 5:
    case 18:
        HideNodeOf(root, "ContainerView_72");
        break;
    default:
        break;
    }
    HideNodeOf(root, "btn_pause");
    HideNodeOf(root, "btn_chatting");
    WriteStageTitle(true);
}

void TutorialPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseBattlePlay::Update(dt, scaledDt, realTotal, gameTotal);
    GameManager& manager = GameManager::GetInstance();
    Tutorial& tutorial = manager.GetTutorial();
    // Checked on each update before any node lookup, so the search by name runs only while the
    // tutorial stands at step 1, sub-step 18.
    if (!tutorial.IsStep(kTooltipStep, kTooltipSubStep)) {
        return;
    }
    Scene* scene = manager.GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    Engine::PointerTo<UINode> tooltip =
        root != nullptr ? root->FindNode("battlefield_skill_tooltip", false) : Engine::PointerTo<UINode>();
    // The tooltip has to exist and be visible: a node that is in the layout but still hidden does
    // not move the tutorial on.
    if (tooltip && !tooltip->HasFlag(UINode::kFlagHidden)) {
        tutorial.Process(Tutorial::kNoStep, -1);
    }
}

void TutorialPlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
    PlaceCameraAtStart();
}

void TutorialPlay::OnMouseInput(const GameMouseInput& input) {
    BaseBattlePlay::OnMouseInput(input);
}

void TutorialPlay::SetCharacterDropItem(int index, int dropKind) {
    SetDropItem(index, dropKind);
}

void TutorialPlay::ShowHeroExpGauges(int gold) {
    RefreshHeroExpGauges();
    CountGold(gold);
    CollectDrops(kTutorialPickups);
}

void TutorialPlay::HideHeroExpGauges() {
    HideAllHeroExpGauges();
}

void TutorialPlay::PlayCharacterVictoryPose(int index) {
    PlayVictoryPose(index);
}

void TutorialPlay::SetCharacterGaugeVisible(int index, bool) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->SetGaugeVisible(false, false, false);
    }
}

void TutorialPlay::OnClearStageReward(int kind) {
    QueueClearScreen(kClearScreen, kind);
}

} // namespace Game
