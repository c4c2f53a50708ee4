/*
 * Sets up what a battle stage shows around the fight: its scene, its title and number, the hero
 * gauges, the drops and the clear screen. UI parts are looked up by node name and characters by
 * object index, and a lookup that finds nothing is passed over. The clear screen follows a path of
 * its own: it waits as a delayed task and asks GameManager for the scene when it runs, so it does
 * not rely on the play that queued it.
 */
#include "Game/battle/CharacterObject.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"

#include <cstring>
#include <string>

namespace Game {

namespace {

constexpr int kGuestPlatform = 2;
// CollectDrops pairs these names with its pickups by position, so both must keep the same order.
const char* const kDropEffectNames[5] = {"coin_effect", "box1_effect", "box2_effect", "card1_effect",
                                         "card2_effect"};
const char* const kTimerNames[6] = {"timer_gold",   "timer_card1",  "timer_card2",
                                    "timer_chest1", "timer_chest2", "timer_ruby"};
const char* const kStarSounds[3] = {"/snd/ui_star.wav", "/snd/ui_star2.wav", "/snd/ui_star3.wav"};

// The area title number of area a, stage n.
int AreaTitleNumber(int a, int n, bool tutorialAreas) {
    // Stages fall into bands of five: 1 to 5 is band 0, 16 to 20 is band 3. Anything else, 0 and
    // 21 upwards included, is band 4.
    const int band = n >= 1 && n <= 5     ? 0
                     : n >= 6 && n <= 10  ? 1
                     : n >= 11 && n <= 15 ? 2
                     : n >= 16 && n <= 20 ? 3
                                          : 4;
    // Areas 8 to 10 have several titles, chosen by band; other areas use their own number. Area 8,
    // stage 17 is band 3 and gives 11, or 10 with tutorialAreas, while area 9, stage 7 gives 13.
    // Bands without a title of their own fall back to one listed in the row.
    if (a == 8) {
        if (tutorialAreas) {
            return band == 0 ? 8 : band == 1 ? 9 : 10;
        }
        constexpr int kRow[5] = {8, 9, 10, 11, 8};
        return kRow[band];
    }
    if (a == 9) {
        constexpr int kRow[5] = {12, 13, 14, 9, 9};
        return kRow[band];
    }
    if (a == 10) {
        constexpr int kRow[5] = {15, 16, 10, 10, 10};
        return kRow[band];
    }
    return a;
}

Engine::PointerTo<UISceneView> ClearTitleSceneView(UINode* node) {
    if (node == nullptr) {
        return {};
    }
    const Engine::PointerTo<UIView>& view = node->GetView();
    // static_cast does not check the type, so the name is compared first; a view of another type
    // gives an empty reference, as a null node does.
    if (!view || std::strcmp(view->GetTypeName(), "UISceneView") != 0) {
        return {};
    }
    return Engine::PointerTo<UISceneView>(static_cast<UISceneView*>(view.Get()));
}

} // namespace

// The full resize uses the width and height stored in the play, so those must be set before a
// stage is loaded.
void BaseBattlePlay::LoadBattleScene(uint32_t sceneId, int number) {
    SetScene(Scene::LoadById(sceneId, number), true);
}

void BaseBattlePlay::WriteStageTitle(bool tutorialAreas) {
    Scene* scene = m_scene.Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> stageName = root->FindNode("stage_name", false);
    if (!stageName) {
        return;
    }
    const int stageId = static_cast<int>(GCClientManager::GetInstance().GetStageId());
    // From 100000 up the area stands before the last four digits: 100312 is area 10, stage 12.
    // Below that it is the hundreds digit: 1803 is area 8, stage 3.
    const int area = stageId >= 100000 ? stageId / 10000 : stageId % 1000 / 100;
    const int number = stageId % 100;
    const std::string key = "txt_area_" + std::to_string(AreaTitleNumber(area, number, tutorialAreas));
    Engine::PointerTo<UINode> title = stageName->FindNode(key, false);
    if (!title) {
        return;
    }
    // Only the matching title is unhidden; a title shown earlier in the same UI tree is not hidden
    // here.
    title->SetFlag(UINode::kFlagHidden, false);
    const float width = title->GetScreenRect().width;
    Engine::PointerTo<UINode> numberNode = root->FindNode("txt_stage_num", false);
    if (!numberNode) {
        return;
    }
    numberNode->SetAnchor(GameManager::GetInstance().GetUIScreenRect(), 6);
    // The number uses the real area, not the title number: area 8, stage 17 reads "8-17" beside
    // the title txt_area_11.
    const std::basic_string<unsigned int> text =
        Engine::StringToU32String(std::to_string(area) + "-" + std::to_string(number));
    numberNode->SetText(UINode::UIString(text.begin(), text.end()));
    UIRect rect = numberNode->GetRect();
    // The number is moved right by the title's width, less half its own. A title 200 wide and a
    // number 40 wide at x 50 give 200 + 50 - 20 = 230.
    rect.x = width + rect.x - rect.width * 0.5f;
    numberNode->SetRect(rect);
}

void BaseBattlePlay::PlaceCameraAtStart() {
    if (m_scene) {
        // Only x goes to 0; z keeps its value until the clamp moves either one inside the scene's
        // limits.
        SetCameraPositionXZ(true, false, true, 0, 0);
        ClampCameraToScene();
    }
}

void BaseBattlePlay::RefreshHeroExpGauges() {
    // Index 0 ends the list. The list may also hold objects that are not characters, hence the
    // null check on each node.
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        CharacterObject* character = CharacterAt(index);
        if (character != nullptr && character->GetKind() == CharacterObject::kKindHero) {
            character->UpdateExpGauge();
        }
    }
}

void BaseBattlePlay::HideAllHeroExpGauges() {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        CharacterObject* character = CharacterAt(index);
        if (character != nullptr && character->GetKind() == CharacterObject::kKindHero) {
            character->HideExpGauge();
        }
    }
}

void BaseBattlePlay::CountGold(int gold) {
    UINode* node = goldText.Get();
    const Engine::PointerTo<UIView> view = node != nullptr ? node->GetView() : Engine::PointerTo<UIView>();
    if (!view || std::strcmp(view->GetTypeName(), "UITextbox") != 0) {
        return;
    }
    UITextbox* text = static_cast<UITextbox*>(view.Get());
    // The target is the box's present number plus the gain: 120 with 30 more counts to 150.
    text->StartNumberCount(static_cast<int>(text->GetNumberValue()) + gold, static_cast<float>(gold), 0.0f,
                           false, false);
}

void BaseBattlePlay::CollectDrops(const DropPickups& pickups) {
    Scene* scene = m_scene.Get();
    if (scene == nullptr) {
        return;
    }
    for (int row = 0; row < 5; ++row) {
        // The search returns one effect at a time and starts over after each removal, so removing
        // the drop is what lets the loop end.
        for (Engine::IndexTo<SceneEffect> drop = scene->FindEffect(kDropEffectNames[row]); drop;
             drop = scene->FindEffect(kDropEffectNames[row])) {
            // The pickup is created first because its position and flip are read from the drop.
            scene->CreateEffectById(pickups[row], drop->GetPosition(), 1.0f, 1.0f, 0.0f, drop->IsFlipped(),
                                    false, true, false);
            scene->RemoveEffect(drop);
        }
    }
}

void BaseBattlePlay::SetDropItem(int index, int dropKind) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->SetDropType(dropKind);
    }
}

void BaseBattlePlay::PlayVictoryPose(int index) {
    if (CharacterObject* character = CharacterAt(index)) {
        character->PlayVictoryIfReal();
    }
}

// The task keeps the address of screen, not a copy, so the caller must pass an object that
// outlives the delay.
void BaseBattlePlay::QueueClearScreen(const ClearScreen& screen, int kind, float delay) {
    // Holds only the kind: it opens the screen on whatever scene is current when it runs.
    const ClearScreen* style = &screen;
    Engine::DelayedCall::Push(GameManager::GetInstance().GetTaskQueue().Get(), delay,
                              [style, kind] { OpenClearScreen(*style, kind); });
}

void BaseBattlePlay::OpenClearScreen(const ClearScreen& screen, int kind) {
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<Scene> scene = manager.GetScene();
    if (!scene) {
        return;
    }
    scene->SetUIHidden(true);
    Engine::PointerTo<UINode> layout = scene->OpenUIById(screen.layout, false, false);
    if (!layout) {
        return;
    }
    // Every timer is suppressed first, then at most one is released, so a kind outside 0 to 5 or a
    // null entry leaves them all suppressed.
    for (const char* name : kTimerNames) {
        if (Engine::PointerTo<UINode> timer = layout->FindNode(name, false)) {
            timer->SetFlag(UINode::kFlagActionSuppressed, true);
        }
    }
    if (kind >= 0 && kind < 6 && screen.timers[kind] != nullptr) {
        if (Engine::PointerTo<UINode> timer = layout->FindNode(screen.timers[kind], false)) {
            timer->SetFlag(UINode::kFlagActionSuppressed, false);
        }
    }
    if (Engine::PointerTo<UINode> title = layout->FindNode("title", false)) {
        // A fixed star counts as grade 3. Otherwise the user's last result decides, and 0, also
        // used when there is no user, plays neither effect nor sound. Grade 2 takes starEffects[1]
        // and ui_star2.wav.
        int grade = 3;
        if (!screen.fixedStar) {
            GCLocalUser* user = GCClientManager::GetInstance().GetUser();
            grade = user != nullptr ? user->GetLastClearStars() : 0;
        }
        if (grade >= 1 && grade <= 3) {
            Action::PlaySceneViewEffectById(ClearTitleSceneView(title.Get()), screen.starEffects[grade - 1],
                                            Engine::Vector3<float>(0, 0, 0), false, false, false, false,
                                            1.0f);
            Action::PlaySound(kStarSounds[grade - 1]);
        }
    }
    // The bonus text is hidden for either reason, guest platform or alternate server mode, but
    // only on screens that ask for it.
    if (screen.hideBonusForGuests && (manager.GetMessengerPlatform() == kGuestPlatform ||
                                      ServerSettings::GetInstance().IsAlternateServerMode())) {
        if (Engine::PointerTo<UINode> bonus = layout->FindNode("txt_pelta_gold", false)) {
            bonus->SetFlag(UINode::kFlagHidden, true);
        }
    }
}

} // namespace Game
