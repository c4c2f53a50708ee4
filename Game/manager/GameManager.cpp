/*
 * Keeps one game manager in charge and lets the engine and the shell reach the game through it.
 * GetInstance answers the manager given to SetInstance or else the built-in one, and the engine's
 * four host registrations follow that choice when a manager is installed, destroyed or reset. A
 * widget's action enters at OnTriggerAction and reaches HandleTriggerAction directly or through
 * the task queue, where the current play is asked before the UI handler. GetScene decides which
 * scene node searches and content updates work on. Free-disk-space requests are counted, so
 * another thread can ask while Update measures on the main thread.
 */
#include "Game/manager/GameManager.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/NetClientWrapper.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/RebuildInPlace.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace Game {

namespace {

// Not owned. Null means that GetInstance falls back to the built-in manager.
GameManager* g_installed = nullptr;

// The layout of the own scene's UI root in the name table.
constexpr uint32_t kOwnSceneUIRootId = 471;

// The player-skill ids of the two skill lines.
constexpr int kSkillLineFirstIds[2] = {739, 882};
// With the first ids above, the lines cover 739 to 750 and 882 to 893.
constexpr int kSkillLineLength = 12;

// A widget's action waiting for the next task-queue run. The node is held weakly: closing its layout
// first drops the action.
class OnTriggerActionTask : public Engine::Task {
public:
    void Run() override {
        // An empty pointer has two meanings here: the action never had a node, or its node has
        // died since it was queued. Only the second drops the action, and nodeMissing tells them
        // apart.
        if (nodeMissing == 0 && !node) {
            return;
        }
        if (UINode* object = node.Get()) {
            if (UIEventHandler* handler = object->GetEventHandler()) {
                // A node with its own handler ends the matter here: the handler's answer is not
                // looked at, and the manager is not asked as well.
                handler->OnTriggerAction(node, action, text);
                return;
            }
        }
        GameManager::GetInstance().HandleTriggerAction(node, action, text);
    }

    // Noted at queue time; 1 when the action was queued without a live node.
    uint8_t nodeMissing = 0;
    Engine::WeakPointerTo<UINode> node;
    std::string action;
    std::basic_string<unsigned int> text;
};

} // namespace

GameManager& GameManager::GetInstance() {
    if (g_installed != nullptr) {
        return *g_installed;
    }
    return BuiltIn();
}

GameManager& GameManager::BuiltIn() {
    // The outer static runs the lambda once, so the host registration happens on first use only.
    // Later calls must not repeat it, or they would take the registration away from an installed
    // manager.
    static GameManager& manager = []() -> GameManager& {
        static GameManager builtIn;
        builtIn.RegisterHost();
        return builtIn;
    }();
    return manager;
}

void GameManager::SetInstance(GameManager* manager) {
    g_installed = manager;
    // Goes through GetInstance rather than `manager`, because null has to register the built-in
    // one. The pointer must therefore be stored first.
    GetInstance().RegisterHost();
}

void GameManager::RegisterHost() {
    UIHost::SetHost(this);
    SceneHost::SetHost(this);
    ResourceManagerHost::SetHost(this);
    PatcherEnvironment::Register(this);
}

// Each slot is checked on its own, so a manager that is no longer the host leaves its successor's
// registration alone.
void GameManager::UnregisterHost() {
    if (UIHost::GetHost() == this) {
        UIHost::SetHost(nullptr);
    }
    if (SceneHost::GetHost() == this) {
        SceneHost::SetHost(nullptr);
    }
    if (ResourceManagerHost::GetHost() == this) {
        ResourceManagerHost::SetHost(nullptr);
    }
    if (PatcherEnvironment::GetRegistered() == this) {
        PatcherEnvironment::Register(nullptr);
    }
}

void GameManager::ResetInstance() {
    g_installed = nullptr;
    GameManager& manager = BuiltIn();
    // The scene and the queued actions go while the manager is whole: their nodes may still ask it.
    manager.m_ownScene.Release();
    manager.m_taskQueue.Release();
    manager.m_waitPopupNode.Release();
    manager.m_uiHandler.Release();
    // Every setter saved already; a test's folder may be gone by now, and must not be made again.
    if (Engine::KeyValueFile* settings = manager.m_settingsFile.Get()) {
        settings->SetWriteBack(false);
    }
    manager.m_settingsFile.Release();
    // Carried across the rebuild by hand: the destructor does not end the library, and the
    // constructor starts with a null pointer, so the handle would otherwise be lost.
    const FT_Library fontLibrary = manager.m_fontLibrary;
    Engine::RebuildInPlace(manager);
    manager.m_fontLibrary = fontLibrary;
    // The destructor withdrew the registration; the rebuilt manager is the host again.
    manager.RegisterHost();
}

// The font library must be null before the body runs, because Reset releases any library it finds.
// The screen rectangle starts centred on the origin: its left edge is minus half the width and its
// top is half the height.
GameManager::GameManager()
    : m_resourcePatcher(nullptr), m_fontLibrary(nullptr), m_resourceVersion(0), m_freeDiskSpaceRequested(0),
      m_freeDiskSpaceAnswered(0), m_freeDiskSpace(-1), m_freeDiskSpaceOverride(-1), m_storagePopupKind(0),
      m_surfaceWidth(0), m_surfaceHeight(0), m_viewWidth(0), m_viewHeight(0), m_viewAspect(16.0f / 9.0f),
      m_viewOffsetY(0), m_screenRect(-GetUIScreenWidth(16.0f / 9.0f) * 0.5f, kUIScreenHeight * 0.5f,
                                     GetUIScreenWidth(16.0f / 9.0f), kUIScreenHeight) {
    // The tutorial starts with no guide and no step running.
    m_tutorial.Reset();
    Reset();
    m_zelkitNotice = std::make_unique<ZelkitNotice>();
}

void GameManager::Reset() {
    ResetPlayFields();
    m_buttonChainFields = ButtonChainFields{};
    m_attendancePopupPending = 0;
    ResetViewContentFields();
    // Trigger actions and the patch progress.
    m_patchDownloadActive = 0;
    m_alternateServerFlag = 0;
    m_serverKind = "dev";
    m_messengerPlatform = 3;
    m_viewAspect = 16.0f / 9.0f;
    m_framesPerSecond = 60;
    m_gameSpeed = 1.0;
    m_gameSpeedFactor = 1.0;
    m_graphicsQuality = 2;
    m_resourcePatchEnabled = 1;
    m_deviceMemorySize = kDefaultDeviceMemorySize;
    m_worldMapZone = 1;
    m_nodeTriggerFlag = 1;
    m_systemMessageValue = 2;

    // Only the pointers are dropped and nothing is deleted here, so an owned patcher or fetcher
    // has to be disposed of before Reset.
    m_resourcePatcher = nullptr;
    m_ownsResourcePatcher = false;
    m_resourceFetcher = nullptr;
    // A library still held from an earlier start goes with the reset rather than being lost.
    ReleaseFontLibrary();
    m_networkObjectsReady = 0;
    m_serverReloginMode = 0;
    m_heartbeatTimer = 0;
    m_refreshRetryActive = 0;
    m_refreshRetryTimer = 0;
    m_refreshRetryCount = 0;
    m_delayedRequestTimer = 0;
    m_delayedRequestPending = 0;
    m_delayedRequestArgument = 0;
    m_storagePopupKind = 0;
    m_surfaceWidth = 0;
    m_surfaceHeight = 0;
    m_viewWidth = 0;
    m_viewHeight = 0;
    m_viewOffsetY = 0;
    m_totalTime = 0;
    m_realTime = 0;
    m_gameTime = 0;
    m_frameCount = 0;
    m_appUpdateNoticeShown = 0;
    m_userDataRefreshTimer = 0;
    m_dailyResetTimer = 0;
    m_stageRequestCooldown = 0;
    m_serverRequestCount = 0;
    m_purchasing = 0;
    m_waitPopupHold = 0;
    std::fill(m_touchPosition, m_touchPosition + 2, 0.0f);
    std::fill(m_touchSamplePosition, m_touchSamplePosition + 2, 0.0f);
    std::fill(m_touchVelocity, m_touchVelocity + 2, 0.0f);
    m_touchSampleFrames = 0;
    m_resourcesReady = 0;
    m_resourcesReadyDone = 0;
    m_authLoginDeferred = 0;
    m_platformSessionReady = 0;
    m_platformLoginPending = 0;
    m_loginFlags.reset();
    m_rubyConsumeEventId = 0;
    m_selectedStageId = 0;
    m_requestSerial = 0;
    m_heroSortOrder = 0;
    m_heroSortKind = 0;

    m_uiHandler.Release();
    // The popups' open tests look only at these pointers, so releasing them makes the popups count
    // as closed. Their layouts are not closed here.
    m_waitPopupNode.Release();
    m_connectingPopupNode.Release();
    m_serverRequestPopupNode.Release();
    ResetLoginMembers();

    // Emptied first because the loop appends: a second Reset would otherwise list each id twice.
    // Key 0 receives 739 to 750 and key 1 receives 882 to 893.
    m_playerSkillGroups.clear();
    for (int line = 0; line < 2; ++line) {
        Engine::ArrayOf<int>& ids = m_playerSkillGroups[line];
        for (int i = 0; i < kSkillLineLength; ++i) {
            ids.PushBack(kSkillLineFirstIds[line] + i);
        }
    }

    m_friendState.Clear();
    m_guildUI.Reset();
    m_arenaModel.Reset();
    m_siegeInfo.Reset();
    m_raidModel.Reset();
    m_selectedStageId = 0;
    m_alternateServerMode = 0;
    m_raidTargetKey = 0;
    m_deckEditMode = 0;
    m_heroUpgradeRequested = 0;
    m_optionsSaved = 0;
    SetVillageEntered(false);
    ResetViewState();
    m_gmopNotices.clear();
    ResetPendingResults();
    ResetDeckSelection();
    ResetTowerQuestAndSkillViews();
    ResetManagerViewsState();
    ResetSharedScreens();

    // Read back from the settings rather than set to a constant, so the player's saved choice
    // outlives a reset; 0 is the fallback.
    m_customBGM = GetSettingsFile()->GetInt("Option.customBGM", 0);
    m_customBG = GetSettingsFile()->GetInt("Option.customBG", 0);
}

GameManager::~GameManager() {
    // Must come before UnregisterHost. Once the built-in manager has taken the slots, the
    // withdrawal below finds nothing of its own; the other way round, the engine would be without
    // a host in between.
    if (g_installed == this) {
        // GetInstance falls back to the built-in manager, which becomes the host again.
        SetInstance(nullptr);
    }
    UnregisterHost();
}

Engine::PointerTo<Engine::TaskQueue> GameManager::GetTaskQueue() {
    if (!m_taskQueue) {
        m_taskQueue.Create();
    }
    return m_taskQueue;
}

// True means the action was accepted, not that something handled it: the immediate path ignores
// HandleTriggerAction's answer, and the queued path cannot know it yet. An action without a live
// node skips the suppression test.
bool GameManager::OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                  const std::basic_string<unsigned int>& text, float delay) {
    if (const UINode* object = node.Get()) {
        if (object->HasFlag(UINode::kFlagActionSuppressed)) {
            return false;
        }
    }
    // An exact comparison with the marker value. A delay of 0 is still queued, so its action runs
    // after the caller has returned, and so is any other negative delay.
    if (delay == -1.0f) {
        // Goes to the manager in charge, which need not be this object; the queued task does the
        // same when it runs.
        GetInstance().HandleTriggerAction(node, action, text);
        return true;
    }
    Engine::PointerTo<OnTriggerActionTask> task;
    task.Create();
    task->nodeMissing = node ? 0 : 1;
    task->delay = delay;
    task->node = node;
    task->action = action;
    task->text = text;
    GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
    return true;
}

bool GameManager::HandleTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                      const std::basic_string<unsigned int>& text) {
    // Held: the play may be switched while it handles the action.
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
    if (BaseGamePlay* object = play.Get(); object != nullptr && object->OnTriggerAction(node, action, text)) {
        return true;
    }
    // A local copy keeps the handler alive during the call, since an action that leads to Reset
    // releases the member.
    Engine::PointerTo<UIHandler> handler = m_uiHandler;
    return handler ? handler->OnTriggerAction(node, action, text) : false;
}

void GameManager::OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> view, bool afterLoad) {
    Engine::PointerTo<UIHandler> handler = m_uiHandler;
    if (handler) {
        handler->OnUIViewContentUpdateNeeded(view, afterLoad);
    }
}

void GameManager::OnUINodeUnloaded(Engine::WeakPointerTo<UINode> node) {
    Engine::PointerTo<UIHandler> handler = m_uiHandler;
    if (handler) {
        handler->OnUINodeUnloaded(node);
    }
}

void GameManager::UpdateUIViewContents(bool topOnly) {
    // GetScene makes the manager's own scene when no play offers one, so even a refresh can create
    // it.
    Engine::PointerTo<Scene> scene = GetScene();
    if (Scene* object = scene.Get()) {
        object->UpdateUIContents(topOnly);
    }
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
    if (BaseGamePlay* object = play.Get()) {
        object->UpdateCharacterUI();
    }
}

Engine::ArrayOf<std::string> GameManager::SplitActionLines(const std::string& text) const {
    // A static call, so it also works while there is no UI handler.
    return UIHandler::SplitActionLines(text);
}

// --- UI widgets ---

Engine::PointerTo<Engine::Camera> GameManager::GetCurrentPlayCamera() const {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
    BaseGamePlay* object = play.Get();
    Scene* scene = object != nullptr ? object->GetScene().Get() : nullptr;
    return scene != nullptr ? scene->GetCamera() : Engine::PointerTo<Engine::Camera>();
}

Engine::PointerTo<UIView> GameManager::FindUIView(const char* name) {
    // A null name becomes an empty one, because a std::string must not be built from a null
    // pointer.
    Engine::PointerTo<UINode> node = FindUINode(name != nullptr ? name : "");
    return node ? node->GetView() : Engine::PointerTo<UIView>();
}

Engine::PointerTo<UINode> GameManager::FindUINode(const std::string& name) {
    const Engine::PointerTo<Scene>& scene = GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNode(name, true) : Engine::PointerTo<UINode>();
}

// The reference points into the current play or at this manager's member. Copy the pointer if the
// scene must outlast a switch of plays.
Engine::PointerTo<Scene>& GameManager::GetScene() {
    Engine::PointerTo<BaseGamePlay>& play = PlayModuleManager::GetInstance().GetCurrentPlay();
    if (BaseGamePlay* object = play.Get()) {
        Engine::PointerTo<Scene>& scene = object->GetScene();
        if (scene) {
            return scene;
        }
    }
    if (!m_ownScene) {
        // Create fills the member before the UI root loads below, so a GetScene call made during
        // that load finds this scene instead of starting another.
        Scene* scene = m_ownScene.Create();
        scene->ResetCamera();
        if (Engine::Camera* camera = scene->GetCamera().Get()) {
            // The camera stands at y = -1000 and looks along +y towards the origin, so x and z
            // span the picture.
            camera->SetPosition(Engine::Vector3<float>(0, -1000, 0));
            camera->SetOrientation(Engine::Vector3<float>(0, 1, 0), Engine::Vector3<float>(0, 0, 1));
            camera->SetDirection(Engine::Vector3<float>(0, 1, 0), 0.0f);
            camera->SetMode(Engine::Camera::kModeDirection);
            // The visible world of the default screen, so screen-fixed UI keeps its size on this scene.
            camera->SetOrthographicParams(kDefaultVisibleWidth, kUIScreenHeight,
                                          camera->GetOrthographicNear(), camera->GetOrthographicFar());
        }
        scene->LoadUIRoot(
            GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kOwnSceneUIRootId).c_str());
    }
    return m_ownScene;
}

bool GameManager::InitializeFontLibrary() {
    if (m_fontLibrary == nullptr && FT_Init_FreeType(&m_fontLibrary) != 0) {
        // Back to null after a failure, so the caller sees false and a later call tries again.
        m_fontLibrary = nullptr;
    }
    return m_fontLibrary != nullptr;
}

void GameManager::ReleaseFontLibrary() {
    if (m_fontLibrary != nullptr) {
        // FreeType destroys the library's remaining faces with it, so the fonts using them must be
        // gone first.
        FT_Done_FreeType(m_fontLibrary);
        m_fontLibrary = nullptr;
    }
}

void GameManager::Update() {
    // The count is read once, before measuring. If it is 5 here and rises to 6 meanwhile, 5 is
    // recorded as answered, readers still get -1, and the next Update measures again.
    const uint32_t request = m_freeDiskSpaceRequested.load();
    if (request != m_freeDiskSpaceAnswered.load()) {
        m_freeDiskSpace.store(MeasureFreeDiskSpace());
        // Stored after the figure: a reader that sees equal counts must not pick up the value from
        // before the measurement.
        m_freeDiskSpaceAnswered.store(request);
    }
}

void GameManager::RequestFreeDiskSpace() {
    // Cleared before the count rises. In the other order, a quick Update could answer first and
    // have its figure overwritten by -1.
    m_freeDiskSpace.store(-1);
    m_freeDiskSpaceRequested.fetch_add(1);
}

// Several requests made before one Update share its answer. Before the first request both counts
// are 0, and the initial figure is -1 as well.
int GameManager::GetFreeDiskSpace() const {
    if (m_freeDiskSpaceAnswered.load() != m_freeDiskSpaceRequested.load()) {
        return -1;
    }
    return m_freeDiskSpace.load();
}

int GameManager::MeasureFreeDiskSpace() const {
    const int forced = m_freeDiskSpaceOverride.load();
    // An override of 0 counts as a figure, so a full disk can be simulated.
    return forced >= 0 ? forced : NativeGetFreeDiskSpace();
}

// --- What the engine's widgets hand to the game's sound and to the shell ---

void GameManager::PlaySound(const std::string& path) {
    Action::PlaySound(path);
}

void GameManager::StopSound(const std::string& path) {
    Action::StopSound(path);
}

void GameManager::SetEditBoxRect(int left, int top, int right, int bottom) {
    NativeSetEditBoxRect(left, top, right, bottom);
}

void GameManager::ShowKeyboard(bool show, int type) {
    NativeShowKeyboard(show, type);
}

// The leading :: selects the global function; without it the call would find this member and
// recurse without end. The getter below depends on the same.
void GameManager::SetAutoSleep(bool allowed) {
    ::SetAutoSleep(allowed);
}

bool GameManager::IsAutoSleepEnabled() const {
    return ::IsAutoSleepEnabled();
}

void GameManager::OpenWebView(const char* name, int x, int y, int width, int height, const char* url) {
    NativeOpenWebView(name, x, y, width, height, url);
}

void GameManager::CloseWebView(const char* name) {
    NativeCloseWebView(name);
}

bool GameManager::IsCurrentPlayBattle() const {
    return PlayModuleManager::GetInstance().IsCurrentPlayBattle();
}

// --- The patcher's environment ---

void GameManager::GetPatchPath(std::string& out) const {
    ServerSettings::GetInstance().GetPatchPath(out);
}

void GameManager::GetFullPatchPath(std::string& out) const {
    ServerSettings::GetInstance().GetFullPatchPath(out);
}

void GameManager::GetVersionNumbers(int* full, int* newest, int* masterData) const {
    ServerSettings::GetInstance().GetVersionNumbers(full, newest, masterData);
}

// Changes the server settings' version only; this manager's own m_resourceVersion is set
// separately through SetResourceVersion.
void GameManager::SetDownloadVersion(int version) {
    ServerSettings::GetInstance().SetResourceVersion(version);
}

bool GameManager::IsFileDownloaded(const std::string& address) const {
    return ServerSettings::GetInstance().IsFileDownloaded(address);
}

void GameManager::MarkFileDownloaded(const std::string& address) {
    ServerSettings::GetInstance().MarkFileDownloaded(address);
}

bool GameManager::IsProgramStateFile(const std::string& relativePath) const {
    // The three fixed names must equal the whole relative path, so "sub/ip.txt" does not match
    // them. The server settings, the network client and the shell then each test for their own
    // files.
    return relativePath == kServerAddressFile || relativePath == kTimetableFile ||
           relativePath == kSettingsFile || ServerSettings::IsStateFile(relativePath) ||
           NetClientWrapper::IsServerKeyFile(relativePath) || NativeIsShellCachesFile(relativePath.c_str());
}

bool GameManager::LoadMasterData(const char* fileName) {
    GPMDBManager& masterData = GPMDBManager::GetInstance();
    // Load only adds to the tables: every reload starts from empty ones, whatever loaded before.
    masterData.Clear();
    // The old tables are already gone at this point, so a failed load does not bring the earlier
    // data back.
    return masterData.Load(fileName);
}

void GameManager::ClearMasterData() {
    GPMDBManager::GetInstance().Clear();
}

} // namespace Game

// --- The shell's entry points ---

void GameInitialize(int width, int height) {
    // Each entry point asks GetInstance anew, so a manager installed between two shell calls
    // receives the second one.
    Game::GameManager::GetInstance().Initialize(width, height);
}

void GameFinalize() {
    Game::GameManager::GetInstance().Finalize();
}

void GameReloadGraphics() {
    Game::GameManager::GetInstance().ReloadGraphics();
}

void GameFrame(double seconds) {
    Game::GameManager::GetInstance().Frame(seconds);
}

void GameSetViewSize(int width, int height) {
    Game::GameManager::GetInstance().SetViewSize(width, height);
}

void GameTouch(const Game::TouchInput* touch) {
    Game::GameManager::GetInstance().OnTouch(touch);
}
