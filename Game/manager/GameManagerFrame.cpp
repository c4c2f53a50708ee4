// The frame loop: the limiter, the update in its fixed order and the drawing of the current play.
#include "Game/manager/GameManager.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexturePool.h"
#include "engine/resources/ResourceFetcher.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/ui/UINode.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace Game {

namespace {

// The longest frame time the clocks (other than the total) advance by: the float 0.2 widened.
constexpr double kMaxFrameTime = static_cast<double>(0.2f);
// The frame limiter's sleeps.
constexpr int kMaxFrameWaits = 60;
// Together with the limit of 60 waits, this asks for at most 60 ms of sleep per frame, though a
// single sleep may last longer than requested.
constexpr unsigned int kFrameWaitMilliseconds = 1;
// The waiting popup's layout.
constexpr uint32_t kWaitPopupUIId = 365;
constexpr uint32_t kFrameTitlePlay = 12;
constexpr uint32_t kFrameLoadingPlay = 13;
// Seconds of play between two refreshes of the platform user data.
constexpr float kUserDataRefreshSeconds = 600.0f;
// The countdown timer of the daily reset.
constexpr int kDailyResetTimer = 6;
// The visible world width, and the frames between two touch-velocity samples.
constexpr float kWorldWidth = 11.111111f;
// SampleTouchVelocity multiplies the frame time by a literal 3.0 to get its window, so the two
// numbers must change together.
constexpr uint32_t kTouchSampleFrames = 3;
constexpr const char* kBootTextFile = "boot2/ux/ui_text.txt";

std::string TextOf(const UTF8String& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

// Sleeps until the passed time plus the time spent here fills one frame. At 50 frames per second a
// frame is 0.020 s; with 0.012 s passed in, about 0.008 s is slept. The slept time is not added to
// what Update receives.
void GameManager::Frame(double seconds) {
    const Engine::Clock clock;
    const double start = clock.GetSeconds();
    const double frameTime = 1.0 / m_framesPerSecond;
    // The count bounds the wait, so a very low frame rate setting cannot hold the thread for the
    // whole frame time.
    for (int waits = 0; waits < kMaxFrameWaits; ++waits) {
        if (clock.GetSeconds() - start + seconds >= frameTime) {
            break;
        }
        clock.Sleep(kFrameWaitMilliseconds);
    }
    Update(seconds);
    Render();
}

// Advances everything by one frame. Login and the wait popup come first, then the clocks, the
// resource messages, the timers, the tasks, the network and last the play, which therefore sees
// this frame's clocks and the messages already handled.
void GameManager::Update(double seconds) {
    ShowForcedUpdateNotice();
    // The total takes the full time, before the clamp below, so it keeps up with long stalls while
    // the other clocks fall behind.
    m_totalTime += seconds;
    Update();

    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    // Read before the login tick, so the popup logic works with the play that was current when the
    // frame began.
    const uint32_t playType = plays.GetCurrentPlayType();
    const int loginResult = Game_Login_Manager::GetInstance().Tick(static_cast<float>(seconds));
    UpdateWaitPopup(playType, loginResult);

    // After a stall of 1.5 s the clocks and the play advance by 0.2 s only, which keeps a single
    // step small.
    const double dt = std::min(seconds, kMaxFrameTime);
    if (m_stageRequestCooldown > 0.0) {
        m_stageRequestCooldown -= dt;
        if (m_stageRequestCooldown <= 0.0) {
            m_stageRequestCooldown = 0.0;
        }
    }
    m_realTime += dt;
    // A battle sync pause stops game time but not real time. With dt 0.02, speed 2 and factor 1,
    // the scaled step is 0.04, and 0 during the pause.
    const double paused = IsBattleSyncPaused() ? 0.0 : 1.0;
    const double scaled = dt * m_gameSpeed * m_gameSpeedFactor * paused;
    m_gameTime += scaled;
    ++m_frameCount;

    if (m_resourcePatcher != nullptr) {
        m_resourcePatcher->ProcessMessages();
    }
    if (m_resourceFetcher != nullptr) {
        m_resourceFetcher->ProcessMessages();
    }
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        resources->Update(dt);
    }

    UpdateUserDataRefresh(static_cast<float>(dt));
    UpdateDailyReset(static_cast<float>(dt));

    // Tasks run on the scaled step, so their delays stretch or shrink with the game speed and
    // stand still during a sync pause.
    if (Engine::TaskQueue* queue = m_taskQueue.Get()) {
        queue->Run(static_cast<float>(scaled));
    }
    UpdateNetwork(dt);

    // Held: the play may switch plays while it updates.
    Engine::PointerTo<BaseGamePlay> play = plays.GetCurrentPlay();
    // The play gets both steps and both clocks, so it can drive some things by real time and
    // others by game time.
    if (BaseGamePlay* object = play.Get()) {
        object->Update(dt, scaled, m_realTime, m_gameTime);
    }
    // A play without a scene of its own leaves the manager's scene on screen, which updates here.
    if (play ? !play->GetScene() : true) {
        Engine::PointerTo<Scene> scene = GetScene();
        if (Scene* object = scene.Get()) {
            object->Update(scaled, m_gameTime);
        }
    }
    SampleTouchVelocity(dt);
}

void GameManager::ShowForcedUpdateNotice() {
    // Tested on every frame; once the flag is set, the dialog is not opened again from here.
    if (m_appUpdateNoticeShown != 0 || !GCClientManager::GetInstance().IsBelowRequiredVersion()) {
        return;
    }
    m_appUpdateNoticeShown = 1;
    std::string title = "msgbox_appupdate_essential_title";
    std::string message = "msgbox_appupdate_essential_msg";
    // Without a resource manager the dialog shows the text keys themselves.
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        title = TextOf(resources->GetText(kBootTextFile, title));
        message = TextOf(resources->GetText(kBootTextFile, message));
    }
    NativeShowUpdateDialog(title.c_str(), message.c_str(), true);
}

// Decides on each frame whether the wait popup is up. A login result of 0 changes nothing, the
// title play with a running time limit has its own branch, a result of 2 shows or hides the popup,
// and other results show it once the resources are ready.
void GameManager::UpdateWaitPopup(uint32_t playType, int loginResult) {
    if (loginResult == 0) {
        return;
    }
    if (playType == kFrameTitlePlay && m_timetableActive != 0) {
        // The end time is in the seconds of Engine::Clock, so whoever sets it must use that clock
        // and not the game or real time kept here.
        if (m_timetableEndTime < Engine::Clock().GetSeconds()) {
            m_timetableEndTime = 0;
            // Clearing the flag makes the expiry happen once; from the next frame on, the login
            // result alone decides about the popup.
            m_timetableActive = 0;
            ++m_timetableExpiredCount;
            if (UIHandler* handler = m_uiHandler.Get()) {
                handler->loginBusy = 0;
            }
            if (m_resourcesReady != 0) {
                std::string title = "msgbox_fail_login_server_title";
                std::string message = "msgbox_fail_login_server_msg";
                std::string button = "msgbox_ok_btn";
                if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
                    title = TextOf(resources->GetUIText(title));
                    message = TextOf(resources->GetUIText(message));
                    button = TextOf(resources->GetUIText(button));
                }
                NativeShowMessageBox(title.c_str(), message.c_str(), button.c_str(), "", nullptr, nullptr,
                                     false);
            }
        }
        // This also runs on the frame in which the limit expires, so the popup can be up together
        // with the message box.
        if (m_resourcesReady != 0) {
            ShowWaitPopup();
        }
        return;
    }
    if (loginResult == 2) {
        if (GameNetClient::GetInstance().GetLoginState() == GameNetClient::None) {
            m_serverRequestCount = 0;
        }
        // A purchase or an explicit hold keeps the popup up even though the login result would let
        // it close.
        if (m_purchasing != 0 || m_waitPopupHold != 0) {
            ShowWaitPopup();
        } else {
            HideWaitPopup();
        }
        return;
    }
    if (m_resourcesReady != 0) {
        ShowWaitPopup();
    }
}

// The timer keeps growing while a refresh is not allowed, so after a long battle the refresh comes
// on the first frame of a permitted play instead of 600 seconds later.
void GameManager::UpdateUserDataRefresh(float dt) {
    m_userDataRefreshTimer += dt;
    if (m_userDataRefreshTimer <= kUserDataRefreshSeconds || m_platformUser.userId.empty()) {
        return;
    }
    const uint32_t type = PlayModuleManager::GetInstance().GetCurrentPlayType();
    if (type == kFrameTitlePlay || type == kFrameLoadingPlay || PlayModuleManager::IsBattlePlayType(type)) {
        return;
    }
    m_userDataRefreshTimer = 0;
    NativeRefreshUserData();
}

// Looks at the reset timer about once a second. The early return stands before the addition, so
// the seconds count only while a user is fully logged in.
void GameManager::UpdateDailyReset(float dt) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || user->IsLoginComplete() == 0) {
        return;
    }
    m_dailyResetTimer += dt;
    if (m_dailyResetTimer <= 1.0f) {
        return;
    }
    m_dailyResetTimer = 0;
    // A true result has also restarted the timer, so the daily counts are cleared once per expiry.
    if (RestartTimerIfExpired(kDailyResetTimer)) {
        user->ClearDailyCounts();
        RefreshUIViewContents(false);
    }
}

// Measures the touch speed in world units per second over three frames. With an aspect of 16:9 the
// world is 6.25 units high; on 1080 pixels, a move of 54 pixels is 0.3125 units, and over 0.05 s
// that gives 6.25.
void GameManager::SampleTouchVelocity(double dt) {
    if (++m_touchSampleFrames < kTouchSampleFrames) {
        return;
    }
    m_touchSampleFrames = 0;
    // World units per pixel of viewport height.
    const float k = m_viewHeight > 0 ? (kWorldWidth / m_viewAspect) / static_cast<float>(m_viewHeight) : 0.0f;
    // The window is the current frame's time times three, not a sum of the three frames, so uneven
    // frames make the speed approximate.
    const float sampleTime = static_cast<float>(dt * 3.0);
    // A zero time step gives a speed of 0 instead of a division by zero.
    const float inverse = sampleTime > 0.0f ? 1.0f / sampleTime : 0.0f;
    m_touchVelocity[0] = k * (m_touchPosition[0] - m_touchSamplePosition[0]) * inverse;
    m_touchVelocity[1] = inverse * k * (m_touchPosition[1] - m_touchSamplePosition[1]);
    m_touchSamplePosition[0] = m_touchPosition[0];
    m_touchSamplePosition[1] = m_touchPosition[1];
}

// A current play draws everything itself; the manager's own scene is drawn only when there is no
// play. The local pointer keeps the play alive while it draws.
void GameManager::Render() {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
    if (BaseGamePlay* object = play.Get()) {
        object->Render();
        return;
    }
    RenderScene(GetScene());
}

void GameManager::RenderScene(const Engine::PointerTo<Scene>& scene) {
    // Clearing comes before the checks below, so a missing scene, camera or resource manager
    // leaves a black frame and not the previous picture.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Held: drawing must not end the scene.
    Engine::PointerTo<Scene> held = scene;
    Scene* object = held.Get();
    Engine::Camera* camera = object != nullptr ? object->GetCamera().Get() : nullptr;
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (camera == nullptr || resources == nullptr) {
        return;
    }
    SceneRenderContext context;
    context.threshold = 0.001f;
    std::fill(context.color, context.color + 4, 1.0f);
    context.viewMatrix = camera->GetViewMatrix();
    context.projectionMatrix = camera->GetProjectionMatrix();
    const UIRect world = GetVisibleWorldRect();
    const float worldRect[4] = {world.x, world.y, world.width, world.height};
    std::copy(worldRect, worldRect + 4, context.viewRect);
    // These are the viewport's pixels, while viewRect above holds the visible part of the world in
    // world units.
    const float viewport[4] = {static_cast<float>(m_viewRect.x), static_cast<float>(m_viewRect.y),
                               static_cast<float>(m_viewRect.width), static_cast<float>(m_viewRect.height)};
    std::copy(viewport, viewport + 4, context.secondVector);
    context.programPool = Engine::PointerTo<Engine::GLProgramPool>(resources->GetProgramPool());
    context.texturePool = Engine::PointerTo<Engine::GLTexturePool>(resources->GetTexturePool());
    object->Render(context, 0);
    // Writing to the depth buffer must be on again before the next frame, because glClear leaves
    // the depth buffer untouched while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// May be called on every frame: the kept node shows that the popup is already open and prevents a
// second one.
void GameManager::ShowWaitPopup() {
    if (m_waitPopupNode) {
        return;
    }
    m_waitPopupNode = Action::OpenUIFileByIdNoBack(kWaitPopupUIId, false, true);
}

void GameManager::HideWaitPopup() {
    if (!m_waitPopupNode) {
        return;
    }
    Action::CloseUIFile(m_waitPopupNode);
    // Dropping the node is what lets ShowWaitPopup open the popup again.
    m_waitPopupNode.Release();
    // The request count is reset only when a popup was really closed; the early return above
    // leaves it alone.
    m_serverRequestCount = 0;
}

} // namespace Game
