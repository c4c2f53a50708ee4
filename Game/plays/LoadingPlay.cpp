/*
 * Shows a loading page while the next play is loaded, then switches to that play through a queued
 * task. StartLoading picks the page, notes the target and starts its loading; Update adds up time
 * and Render counts frames until the wait is over. From StartLoading on, the overridden character
 * events and lookups go to the target instead of this play, so objects added during loading end up
 * where they will be used. Load sets the time back to zero and has to run before the wait that
 * Update measures.
 */
#include "Game/plays/LoadingPlay.h"

#include "Game/data/rules/GCRandom.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cstring>

namespace Game {

namespace {

// Hands over to the loaded target (run on the frame after the loading play decided to).
void HandOverToLoadedPlay(PlayType targetType) {
    // The play is changed first, so the village or battle calls below run after the switch.
    PlayModuleManager::GetInstance().ChangePlay(targetType, true, false, false);
    switch (targetType) {
    case 1:
        GCClientManager::GetInstance().OnVillageEntered();
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14:
    case 16:
    case 17:
        GCClientManager::GetInstance().StartBattleSync();
        break;
    // A type not listed, such as 12, is switched to without any session call.
    default:
        break;
    }
}

int LoadingPageCount() {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    // Without a resource manager the answer is 0, which StartLoading turns into one page.
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText("random_loding_page");
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

} // namespace

LoadingPlay::~LoadingPlay() {
    ResetOwnFields();
}

void LoadingPlay::ResetOwnFields() {
    m_loadingTime = 0;
    m_renderCount = 0;
    pageShown = 1;
}

void LoadingPlay::StartLoading(int /*pageKind*/, PlayType targetType) {
    // With the page switched off no scene or layout is loaded, but the target is still set and
    // loaded below.
    if (pageShown != 0) {
        Engine::PointerTo<Scene> scene = Scene::LoadById(kLoadingSceneId, -1);
        int count = LoadingPageCount();
        // The draw needs at least one page to choose from, so a count of 0 becomes 1.
        if (count == 0) {
            count = 1;
        }
        const int page = GCRandom::Below(count);
        const std::string path = GameDataNameTable::GetInstance().GetName(0, kPageLayoutNameId) +
                                 Engine::IntToString(page, 2) + ".vyu";
        if (Scene* object = scene.Get()) {
            object->LoadUIRoot(path.c_str());
        }
        SetScene(scene, true);
    }
    m_targetType = targetType;
    // Types outside the play range, and 13 itself, leave no target. Releasing the pointer matters:
    // a target kept from an earlier loading would go on receiving events, and one pointing at this
    // play would make GetScene call itself without end.
    if (targetType >= 1 && targetType <= PlayModuleManager::kLastPlayType && targetType != kType) {
        m_targetPlay = PlayModuleManager::GetInstance().GetPlay(targetType);
    } else {
        m_targetPlay.Release();
    }
    // Neither Load nor ResetOwnFields clears this flag. Left at 1, it would keep Update from
    // queueing the next hand-over.
    m_taskQueued = 0;
    PlayModuleManager::GetInstance().LoadPlay(targetType);
}

void LoadingPlay::SetLocalUser(GCLocalUser* user) {
    if (BaseGamePlay* target = m_targetPlay.Get()) {
        target->SetLocalUser(user);
    }
}

void LoadingPlay::AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) {
    if (BaseGamePlay* target = m_targetPlay.Get()) {
        target->AddCharacter(owner, hero, position);
    }
}

void LoadingPlay::AddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* position) {
    if (BaseGamePlay* target = m_targetPlay.Get()) {
        target->AddUnitCharacter(unit, position);
    }
}

void LoadingPlay::MoveCharacter(int index, const Engine::Vector3<float>& destination) {
    if (BaseGamePlay* target = m_targetPlay.Get()) {
        target->MoveCharacter(index, destination);
    }
}

void LoadingPlay::ResetCharacterPosition(int index) {
    if (BaseGamePlay* target = m_targetPlay.Get()) {
        target->ResetCharacterPosition(index);
    }
}

void LoadingPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    m_loadingTime = 0;
}

void LoadingPlay::Finalize() {
    BaseGamePlay::Finalize();
    ResetOwnFields();
}

void LoadingPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseGamePlay::Update(dt, scaledDt, realTotal, gameTotal);
    m_loadingTime += static_cast<float>(dt);
    // m_scene is read directly, because GetScene returns the target's scene while there is a
    // target, and the gauge belongs to this play's page.
    if (Scene* scene = m_scene.Get()) {
        if (UINode* root = scene->GetUIRoot().Get()) {
            Engine::PointerTo<UINode> gauge = root->FindNode("gauge_loading_progress", false);
            // static_cast checks nothing at run time, so the type name is compared first; a node
            // of this name with another kind of view is left alone.
            if (gauge && gauge->GetView() &&
                std::strcmp(gauge->GetView()->GetTypeName(), "UIBarGauge") == 0) {
                static_cast<UIBarGauge*>(gauge->GetView().Get())
                    ->SetValue(std::clamp(m_loadingTime / kMinimumSeconds, 0.0f, 1.0f));
            }
        }
    }
    // With a page only time counts: steps of 0.2 s give 0.2 (gauge about 0.67, wait) and then 0.4
    // (gauge held at 1, go on). Without a page two renders are enough, even after 0.05 s.
    if (m_loadingTime <= kMinimumSeconds && (pageShown != 0 || m_renderCount < 2)) {
        return;
    }
    // One hand-over per loading: a target that never becomes current (13) must not queue a task a frame.
    if (m_taskQueued != 0) {
        return;
    }
    m_taskQueued = 1;
    // The switch is left to the task queue instead of being made inside this play's own Update.
    // The type is captured by value, so the task needs neither this object nor its later
    // m_targetType.
    Engine::DelayedCall::Push(
        GameManager::GetInstance().GetTaskQueue().Get(), 0.0f,
        [targetType = m_targetType] { HandOverToLoadedPlay(targetType); }, "LoadingTask");
}

void LoadingPlay::Render() {
    if (pageShown != 0) {
        BaseGamePlay::Render();
    }
    // Counted even when nothing is drawn, since the wait without a page depends on it.
    ++m_renderCount;
}

Engine::PointerTo<Scene>& LoadingPlay::GetScene() {
    if (BaseGamePlay* target = m_targetPlay.Get()) {
        return target->GetScene();
    }
    return m_scene;
}

// Gives 0, meaning no object, when there is no target.
int LoadingPlay::FindHeroObject(long long uid) {
    BaseGamePlay* target = m_targetPlay.Get();
    return target != nullptr ? target->FindHeroObject(uid) : 0;
}

int LoadingPlay::FindUnitObject(long long uid) {
    BaseGamePlay* target = m_targetPlay.Get();
    return target != nullptr ? target->FindUnitObject(uid) : 0;
}

} // namespace Game
