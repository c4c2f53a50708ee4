#include "Game/manager/GameManager.h"

#include "Game/data/GPMDBManager.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"

#include <GLES2/gl2.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/statvfs.h>

namespace Game {

namespace {

// Free space is reported in units of 1,000 bytes and capped at this many units.
constexpr int kFreeSpaceCap = 1000000;

GameManager* g_installed = nullptr;
// The built-in manager once made; a stand-in that goes hands the patcher's environment back to it.
GameManager* g_builtIn = nullptr;

// The layout of the own scene's UI root in the name table.
constexpr uint32_t kOwnSceneUIRootId = 471;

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
    static GameManager& manager = []() -> GameManager& {
        static GameManager builtIn;
        g_builtIn = &builtIn;
        PatcherEnvironment::Register(&builtIn);
        return builtIn;
    }();
    return manager;
}

void GameManager::SetInstance(GameManager* manager) {
    g_installed = manager;
    PatcherEnvironment::Register(&GetInstance());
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
        g_installed = nullptr;
    }
    if (PatcherEnvironment::GetRegistered() == this) {
        PatcherEnvironment::Register(g_builtIn != this ? g_builtIn : nullptr);
    }
}

void GameManager::Finalize() {
    ViewFactory::DestroyInstance();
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

GameManager::PixelRect GameManager::ScreenRectToViewPixels(const UIRect& r, const PixelRect& v,
                                                           const UIRect& s) {
    const float bottom = static_cast<float>(v.y - v.height);
    const float vw = static_cast<float>(v.width);
    const float vh = static_cast<float>(v.height);
    const int left = static_cast<int>(static_cast<float>(v.x) + vw * (r.x / s.width + 0.5f));
    const int right = static_cast<int>(static_cast<float>(v.x) + vw * ((r.x + r.width) / s.width + 0.5f));
    const int low = static_cast<int>(bottom + vh * ((r.y - r.height) / s.height + 0.5f));
    const int high = static_cast<int>(bottom + vh * (r.y / s.height + 0.5f));
    return PixelRect(left, high, right - left, high - low);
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
