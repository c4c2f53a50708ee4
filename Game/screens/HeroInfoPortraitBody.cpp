/*
 * Adds an info pose, a delayed victory animation and touch handling to a hero portrait view that
 * is passed into the calls. ReadRole has to run first, because LoadCharacter and OnMouseInput
 * branch on the flags it sets. LoadCharacter poses the model and, outside the hero slots, starts
 * the plain loop and queues a task that brings in the victory after the delay. OnMouseInput turns
 * the model by dragging outside the hero slots and passes a press on a hero slot to OnHeroTap,
 * which tests the model's box and opens the skill popup.
 */
#include "Game/screens/HeroInfoPortraitBody.h"

#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroPortraitView.h"
#include "engine/core/MathUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneViewCallback.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {

// Plays the victory once with its start event and eight timed sound events, then the plain loop behind it.
// It holds the model and the callback it was queued with: a model removed from its scene or a callback
// destroyed meanwhile is seen as empty, and then nothing plays.
class PlayVictoryAnimationTask : public Engine::Task {
public:
    void Run() override {
        SceneCharacter* model = character.Get();
        UISceneViewCallback* events = callback.Get();
        if (model == nullptr || events == nullptr) {
            return;
        }
        // Stopping comes before the new animation starts, so its own sounds are not cut. It also
        // happens when the victory file then turns out to be missing.
        if (stopSoundsFirst) {
            events->StopSounds();
        }
        // The model id is read from the callback, where LoadCharacter stored it before queueing;
        // the task has no copy of its own.
        const int m = static_cast<int>(events->GetModelId());
        ResourceManager& resources = *ResourceManager::GetInstance();
        const int item = model->PlayAnimationFile(
            resources.GetAnimationFileName(m, victoryAnimationNumber, costumeId).c_str(), 0);
        // Without a victory file the plain loop already playing stays.
        if (item <= 0) {
            return;
        }
        // The callback and the events attach to the item the play call returned, so they can only
        // follow a successful start.
        model->SetAnimationCallback(item, Engine::PointerTo<Engine::AnimationMeshCallback>(callback));
        model->AddAnimationEvent(item, "OnVictory", 0);
        // Adds OnVictory.Slot1 to OnVictory.Slot8, timed by config values in frames. The divisor
        // is a float, so 45 frames give 1.5 s and not 1.
        for (int n = 1; n <= HeroInfoPortraitBody::kVictorySlotCount; ++n) {
            const std::string name = "OnVictory.Slot" + Engine::IntToString(n, 0);
            const int frames = resources.GetModelConfigInt(m, (name + ".TimeOffset").c_str(), 0, costumeId);
            model->AddAnimationEvent(
                item, name, static_cast<float>(frames / HeroInfoPortraitBody::kEventFramesPerSecond));
        }
        model->PlayAnimationFile(
            resources.GetAnimationFileName(m, HeroInfoPortraitBody::kPlainAnimation, costumeId).c_str(), 3);
    }

    // LoadCharacter fills these fields between creating the task and pushing it.
    Engine::PointerTo<SceneCharacter> character;
    Engine::PointerTo<UISceneViewCallback> callback;
    int costumeId = 0;
    int victoryAnimationNumber = 0;
    bool stopSoundsFirst = false;
};

} // namespace

// Flags are only raised here, never cleared, and a view without an owner node leaves them as they
// were. `detailName` must not be null, since it is compared with a std::string.
void HeroInfoPortraitBody::ReadRole(const UIHeroPortraitView& view, const char* detailName) {
    const UINode* node = view.GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    const std::string& name = node->GetName();
    if (name == "hero_01" || name == "hero_02" || name == "hero_03") {
        isHeroSlot = true;
    }
    if (name == detailName) {
        isHeroDetail = true;
    }
}

void HeroInfoPortraitBody::LoadCharacter(UIHeroPortraitView& view, bool stopSoundsFirst) {
    Engine::IndexTo<SceneCharacter>& character = view.GetSceneCharacter();
    if (!character) {
        return;
    }
    // The pose's angle becomes the starting yaw, so a later drag continues from it instead of
    // jumping.
    yaw = view.PoseCharacter(isHeroSlot && !isHeroDetail ? "Info2Portrait" : "InfoPortrait");
    // Hero slots play no victory. A victory number of 0 skips the whole block, the restart of the
    // plain loop included.
    if (!isHeroSlot && victoryAnimationNumber != 0) {
        ResourceManager& resources = *ResourceManager::GetInstance();
        character->LoadAnimation("");
        // The plain loop covers the delay and stays on when the task finds no victory file.
        character->PlayAnimationFile(
            resources.GetAnimationFileName(view.GetModelId(), kPlainAnimation, view.GetCostumeId()).c_str(),
            1);
        Engine::PointerTo<PlayVictoryAnimationTask> task;
        task.Create();
        task->delay = kVictoryDelay;
        task->character = character;
        task->callback = view.GetAnimationCallback();
        task->costumeId = view.GetCostumeId();
        task->victoryAnimationNumber = victoryAnimationNumber;
        task->stopSoundsFirst = stopSoundsFirst;
        // The id must be stored before the task runs, because Run builds its file names from it.
        if (UISceneViewCallback* events = view.GetAnimationCallback().Get()) {
            events->SetModelId(static_cast<uint32_t>(view.GetModelId()));
        }
        GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
    }
    const UINode* node = view.GetOwner().Get();
    character->SetFlipped(node != nullptr && node->HasFlag(UINode::kFlagMirrorX));
}

// Returns `result` unchanged except for a press on this node, which gives true, and a press on a
// hero slot, where OnHeroTap's answer replaces it.
bool HeroInfoPortraitBody::OnMouseInput(UIHeroPortraitView& view, const GameMouseInput& input, bool result) {
    UINode* node = view.GetOwner().Get();
    if (node == nullptr) {
        return result;
    }
    const bool firstFingerDown = input.began != 0 && input.button == 0;
    // Only the press has to be inside the node; a drag once begun goes on outside it.
    if (firstFingerDown && !isHeroSlot &&
        node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY)) {
        isDragging = true;
        result = true;
    }
    const bool firstFingerUp = input.ended != 0 && input.button == 0;
    // The drag ends when the first button is released or when an event carries no position.
    if (!firstFingerUp && input.hasPosition != 0) {
        if (isDragging && input.moved != 0) {
            // One unit of screen movement is one unit of yaw: from 10, a move of 40 gives 50.
            yaw += input.screenDeltaX;
            if (SceneCharacter* character = view.GetSceneCharacter().Get()) {
                character->SetRotation(yaw);
            }
        }
    } else {
        isDragging = false;
    }
    if (firstFingerDown && isHeroSlot) {
        return OnHeroTap(view, input);
    }
    return result;
}

bool HeroInfoPortraitBody::OnHeroTap(UIHeroPortraitView& view, const GameMouseInput& input) {
    SceneCharacter* character = view.GetSceneCharacter().Get();
    Scene* scene = view.PeekScene().Get();
    Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr;
    UINode* node = view.GetOwner().Get();
    if (character == nullptr || camera == nullptr || node == nullptr) {
        return false;
    }
    GameManager& manager = GameManager::GetInstance();
    const int viewport[4] = {0, 0, manager.GetViewWidth(), manager.GetViewHeight()};
    // This uses input.x and input.y, while the drag test above uses screenX and screenY; the two
    // pairs are not interchangeable here.
    const Engine::Vector3<float> world = Engine::UnprojectScreenPoint(
        input.x, input.y, camera->GetViewMatrix() * camera->GetProjectionMatrix(), viewport);

    // The offsets run from the node's centre to the scene rectangle's centre. With centres at x
    // 100 (scene) and 180 (node), ox is -80, so a model at x 0 is tested at x 80.
    const UIRect sceneRect = scene->GetUIRect();
    const UIRect nodeRect = node->GetScreenRectUnscaled();
    const float ox = (sceneRect.x + sceneRect.width / 2) - (nodeRect.x + nodeRect.width / 2);
    const float oz = (sceneRect.y - sceneRect.height / 2) - (nodeRect.y - nodeRect.height / 2);
    const float width = character->GetSize() * character->GetScale();
    const float height = character->GetHeight() * character->GetScale();
    const Engine::Vector3<float>& p = character->GetPosition();
    // The box reaches half the width to both sides and the full height up from the model's
    // position. Taking min and max keeps left below right when a negative scale makes the width
    // negative.
    const float left = std::min(p.x - ox - width / 2, p.x - ox + width / 2);
    const float right = std::max(p.x - ox - width / 2, p.x - ox + width / 2);
    const float bottom = p.z - oz;
    const float top = p.z - oz + height;
    const bool hit = world.x > left && world.x < right && world.z > bottom && world.z < top;
    if (!hit) {
        return false;
    }
    manager.ShowSkillInfoPopup(view.GetHeroTemplateId(), kSkillPopupLevel, false, true);
    return true;
}

} // namespace Game
