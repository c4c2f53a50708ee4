#include "Game/manager/GameManager.h"

#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Clock.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/RebuildInPlace.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexturePool.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"

#include <GLES2/gl2.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/statvfs.h>

#include <algorithm>

namespace Game {

namespace {

// Free space is reported in units of 1,000 bytes and capped at this many units.
constexpr int kFreeSpaceCap = 1000000;

GameManager* g_installed = nullptr;

// The layout of the own scene's UI root in the name table.
constexpr uint32_t kOwnSceneUIRootId = 471;

// The longest frame time the clocks (other than the total) advance by: the float 0.2 widened.
constexpr double kMaxFrameTime = static_cast<double>(0.2f);
// The frame limiter's sleeps.
constexpr int kMaxFrameWaits = 60;
constexpr unsigned int kFrameWaitMilliseconds = 1;

// A widget's action waiting for the next task-queue run. The node is held weakly: closing its layout
// first drops the action.
class OnTriggerActionTask : public Engine::Task {
public:
    void Run() override {
        if (nodeMissing == 0 && !node) {
            return;
        }
        if (UINode* object = node.Get()) {
            if (UIEventHandler* handler = object->GetEventHandler()) {
                handler->OnTriggerAction(node, action, text);
                return;
            }
        }
        GameManager::GetInstance().HandleTriggerAction(node, action, text);
    }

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
    static GameManager& manager = []() -> GameManager& {
        static GameManager builtIn;
        builtIn.RegisterHost();
        return builtIn;
    }();
    return manager;
}

void GameManager::SetInstance(GameManager* manager) {
    g_installed = manager;
    GetInstance().RegisterHost();
}

void GameManager::RegisterHost() {
    UIHost::SetHost(this);
    SceneHost::SetHost(this);
    ResourceManagerHost::SetHost(this);
    PatcherEnvironment::Register(this);
}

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
    const FT_Library fontLibrary = manager.m_fontLibrary;
    Engine::RebuildInPlace(manager);
    manager.m_fontLibrary = fontLibrary;
    // The destructor withdrew the registration; the rebuilt manager is the host again.
    manager.RegisterHost();
}

GameManager::GameManager()
    : m_resourcePatcher(nullptr), m_fontLibrary(nullptr), m_resourceVersion(0), m_freeDiskSpaceRequested(0),
      m_freeDiskSpaceAnswered(0), m_freeDiskSpace(-1), m_freeDiskSpaceOverride(-1), m_storagePopupKind(0),
      m_actionLock(0), m_surfaceWidth(0), m_surfaceHeight(0), m_viewWidth(0), m_viewHeight(0),
      m_viewAspect(16.0f / 9.0f), m_viewOffsetY(0),
      m_screenRect(-GetUIScreenWidth(16.0f / 9.0f) * 0.5f, kUIScreenHeight * 0.5f,
                   GetUIScreenWidth(16.0f / 9.0f), kUIScreenHeight) {}

GameManager::~GameManager() {
    if (g_installed == this) {
        // GetInstance falls back to the built-in manager, which becomes the host again.
        SetInstance(nullptr);
    }
    UnregisterHost();
}

void GameManager::Finalize() {
    ViewFactory::DestroyInstance();
}

// --- The frame ---

void GameManager::Frame(double seconds) {
    const Engine::Clock clock;
    const double start = clock.GetSeconds();
    const double frameTime = 1.0 / m_framesPerSecond;
    for (int waits = 0; waits < kMaxFrameWaits; ++waits) {
        if (clock.GetSeconds() - start + seconds >= frameTime) {
            break;
        }
        clock.Sleep(kFrameWaitMilliseconds);
    }
    Update(seconds);
    Render();
}

void GameManager::Update(double seconds) {
    // The forced-update notice will come first.
    m_totalTime += seconds;
    Update();
    // The login manager's tick and the waiting popup will follow here.
    const double dt = std::min(seconds, kMaxFrameTime);
    m_realTime += dt;
    const double scaled = dt * m_gameSpeed;
    m_gameTime += scaled;
    ++m_frameCount;
    if (m_resourcePatcher != nullptr) {
        m_resourcePatcher->ProcessMessages();
    }
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        resources->Update(dt);
    }
    // The user-data refresh and the daily reset will come before the tasks.
    if (Engine::TaskQueue* queue = m_taskQueue.Get()) {
        queue->Run(static_cast<float>(scaled));
    }
    // The network tick will come here; a current play will update itself and its own scene instead.
    Engine::PointerTo<Scene> scene = GetScene();
    if (Scene* object = scene.Get()) {
        object->Update(scaled, m_gameTime);
    }
}

void GameManager::Render() {
    // A current play will draw itself instead; until then the manager draws its own scene the same way.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Engine::PointerTo<Scene> scene = GetScene();
    Scene* object = scene.Get();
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
    const float viewport[4] = {static_cast<float>(m_viewRect.x), static_cast<float>(m_viewRect.y),
                               static_cast<float>(m_viewRect.width), static_cast<float>(m_viewRect.height)};
    std::copy(viewport, viewport + 4, context.secondVector);
    context.programPool = Engine::PointerTo<Engine::GLProgramPool>(resources->GetProgramPool());
    context.texturePool = Engine::PointerTo<Engine::GLTexturePool>(resources->GetTexturePool());
    object->Render(context, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

Engine::PointerTo<Engine::TaskQueue> GameManager::GetTaskQueue() {
    if (!m_taskQueue) {
        m_taskQueue.Create();
    }
    return m_taskQueue;
}

bool GameManager::OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                  const std::basic_string<unsigned int>& text, float delay) {
    if (const UINode* object = node.Get()) {
        if (object->HasFlag(UINode::kFlagActionSuppressed)) {
            return false;
        }
    }
    if (delay == -1.0f) {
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

bool GameManager::HandleTriggerAction(Engine::WeakPointerTo<UINode> /*node*/, const std::string& /*action*/,
                                      const std::basic_string<unsigned int>& /*text*/) {
    // Neither a current play nor a UI handler exists yet.
    return false;
}

void GameManager::OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> /*view*/, bool /*afterLoad*/) {}

void GameManager::OnUINodeUnloaded(Engine::WeakPointerTo<UINode> /*node*/) {}

Engine::ArrayOf<std::string> GameManager::SplitActionLines(const std::string& text) const {
    return UIHandler::SplitActionLines(text);
}

// --- UI widgets ---

Engine::PointerTo<Engine::Camera> GameManager::GetCurrentPlayCamera() const {
    // Plays come later; without one there is no play camera.
    return {};
}

Engine::PointerTo<UINode> GameManager::FindUINode(const std::string& name) {
    const Engine::PointerTo<Scene>& scene = GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNode(name, true) : Engine::PointerTo<UINode>();
}

Engine::PointerTo<Scene>& GameManager::GetScene() {
    // Plays come later; until then the manager's own scene is the one.
    if (!m_ownScene) {
        Scene* scene = m_ownScene.Create();
        scene->ResetCamera();
        if (Engine::Camera* camera = scene->GetCamera().Get()) {
            camera->SetPosition(Engine::Vector3<float>(0, -1000, 0));
            camera->SetOrientation(Engine::Vector3<float>(0, 1, 0), Engine::Vector3<float>(0, 0, 1));
            camera->SetDirection(Engine::Vector3<float>(0, 1, 0), 0.0f);
            camera->SetMode(Engine::Camera::kModeDirection);
        }
        scene->LoadUIRoot(
            GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kOwnSceneUIRootId).c_str());
    }
    return m_ownScene;
}

void GameManager::SetViewSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // No surface to lay anything out on; the geometry stays as it was.
        return;
    }
    m_surfaceWidth = width;
    m_surfaceHeight = height;
    m_viewWidth = width;
    m_viewHeight = height;
    m_viewAspect = static_cast<float>(width) / static_cast<float>(height);
    m_viewOffsetY = 0;
    if (m_viewAspect < kNarrowestAspect) {
        m_viewAspect = kNarrowestAspect;
        m_viewHeight = static_cast<int>(static_cast<double>(width) / 1.5);
        m_viewOffsetY = static_cast<int>((height - m_viewHeight) * 0.5);
    }
    glViewport(0, m_viewOffsetY, width, m_viewHeight);
    m_viewRect = PixelRect(0, m_viewOffsetY + m_viewHeight, m_viewWidth, m_viewHeight);
    const float uiWidth = GetUIScreenWidth(m_viewAspect);
    m_screenRect = UIRect(-uiWidth * 0.5f, kUIScreenHeight * 0.5f, uiWidth, kUIScreenHeight);
}

GameManager::UIRect GameManager::GetVisibleWorldRect() const {
    // No scene yet: the default camera centred on the origin.
    const float width = kDefaultVisibleWidth;
    const float height = kUIScreenHeight;
    return UIRect(-width * 0.5f, height * 0.5f, width, height);
}

GameManager::PixelRect GameManager::GetScreenRectInPixels(const UIRect& rect) const {
    const PixelRect p = ScreenRectToViewPixels(rect, m_viewRect, m_screenRect);
    return PixelRect(p.x, m_surfaceHeight - p.y, p.width, p.height);
}

bool GameManager::InitializeFontLibrary() {
    if (m_fontLibrary == nullptr && FT_Init_FreeType(&m_fontLibrary) != 0) {
        m_fontLibrary = nullptr;
    }
    return m_fontLibrary != nullptr;
}

void GameManager::ReleaseFontLibrary() {
    if (m_fontLibrary != nullptr) {
        FT_Done_FreeType(m_fontLibrary);
        m_fontLibrary = nullptr;
    }
}

void GameManager::Update() {
    const uint32_t request = m_freeDiskSpaceRequested.load();
    if (request != m_freeDiskSpaceAnswered.load()) {
        m_freeDiskSpace.store(MeasureFreeDiskSpace());
        m_freeDiskSpaceAnswered.store(request);
    }
}

void GameManager::RequestFreeDiskSpace() {
    m_freeDiskSpace.store(-1);
    m_freeDiskSpaceRequested.fetch_add(1);
}

int GameManager::GetFreeDiskSpace() const {
    if (m_freeDiskSpaceAnswered.load() != m_freeDiskSpaceRequested.load()) {
        return -1;
    }
    return m_freeDiskSpace.load();
}

int GameManager::MeasureFreeDiskSpace() const {
    const int forced = m_freeDiskSpaceOverride.load();
    if (forced >= 0) {
        return forced;
    }
    struct statvfs info;
    const std::string directory = Engine::GetDataDirectory();
    if (statvfs(directory.empty() ? "." : directory.c_str(), &info) != 0) {
        return kFreeSpaceCap;
    }
    const unsigned long long bytes =
        static_cast<unsigned long long>(info.f_bavail) * static_cast<unsigned long long>(info.f_frsize);
    if (bytes > 1000000000ull) {
        return kFreeSpaceCap;
    }
    return static_cast<int>(bytes / 1000ull);
}

// --- Game speed and the options widgets read ---

Engine::PointerTo<Engine::KeyValueFile>& GameManager::GetSettingsFile() {
    if (!m_settingsFile) {
        m_settingsFile.Create();
        m_settingsFile->Open(Engine::DataPath("GameSettings.txt"), true);
    }
    return m_settingsFile;
}

bool GameManager::GetOptionPowerSavingMode() {
    return GetSettingsFile()->GetInt("Option.PowerSavingMode", 0) != 0;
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

void GameManager::ShowStorageSpacePopup(int kind) {
    if (m_storagePopupKind == 0) {
        m_storagePopupKind = kind;
    }
}

void GameManager::CloseStorageSpacePopup(int resume) {
    m_storagePopupKind = 0;
    if (m_resourcePatcher != nullptr && resume == 1) {
        m_resourcePatcher->ReleaseStorageWait();
    }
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

void GameManager::SetDownloadVersion(int version) {
    ServerSettings::GetInstance().SetResourceVersion(version);
}

bool GameManager::IsFileDownloaded(const std::string& address) const {
    return ServerSettings::GetInstance().IsFileDownloaded(address);
}

void GameManager::MarkFileDownloaded(const std::string& address) {
    ServerSettings::GetInstance().MarkFileDownloaded(address);
}

bool GameManager::LoadMasterData(const char* fileName) {
    GPMDBManager& masterData = GPMDBManager::GetInstance();
    // Load only adds to the tables: every reload starts from empty ones, whatever loaded before.
    masterData.Clear();
    return masterData.Load(fileName);
}

void GameManager::ClearMasterData() {
    GPMDBManager::GetInstance().Clear();
}

} // namespace Game
