// Start-up and shutdown of the game manager, and the patch phase between them.
#include "Game/manager/GameManager.h"
#include "Game/manager/TextTags.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/ScreenViews.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceFetcher.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/ui/ViewFactory.h"
#include "platform/audio/AudioEngine.h"

#include <curl/curl.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

namespace Game {

namespace {

// The play current after start-up.
constexpr PlayType kTitlePlay = 12;
// The name-table id of the master-data file.
constexpr uint32_t kMasterDataFileId = 10016;
// The layout opened when the patch phase ends.
constexpr uint32_t kResourcesReadyUIId = 358;

std::string MasterDataFileName() {
    return GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kMasterDataFileId);
}

} // namespace

void GameManager::SetDataDirectory(const char* path) {
    m_timetableActive = 0;
    m_timetableEndTime = 0;
    m_timetableExpiredCount = 0;
    m_platformLoginPending = 0;
    Engine::ConvertBackslashesTo(Engine::GetDataDirectoryBuffer(), path != nullptr ? path : "");
    GameDataNameTable::GetInstance().Load();
    ServerSettings::GetInstance().Load();
    LoadTimetable();
}

void GameManager::Initialize(int width, int height) {
    std::signal(SIGPIPE, SIG_IGN);
    InitializeFontLibrary();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The battle draws from the game's own generator, seeded once here.
    GCRandom::Seed(static_cast<uint64_t>(std::time(nullptr)));
    curl_global_init(CURL_GLOBAL_ALL);

    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    if (ResourceManager* object = resources.Get()) {
        object->SetResourceFolder("res");
        object->Initialize();
    }
    // Before any layout is read, so the screens' views get their classes.
    RegisterScreenViews();
    // The shipped game data, so that a login from the title before any patch finds its stages and heroes.
    // A missing or damaged file is not fatal here: the patch phase loads it again.
    LoadMasterData(MasterDataFileName().c_str());

    m_tutorial.SetStep(Tutorial::kNoStep, 0);

    // A fresh object on the same file: the one Reset read from goes without writing back. Every setter saved
    // already, and its copy may be older than the file.
    if (Engine::KeyValueFile* earlier = m_settingsFile.Get()) {
        earlier->SetWriteBack(false);
    }
    m_settingsFile.Release();
    Engine::PointerTo<Engine::KeyValueFile> settings;
    settings.Create();
    m_settingsFile = settings;
    OpenSettingsFile(*m_settingsFile);

    m_viewWidth = width;
    m_viewHeight = height;
    if (height != 0) {
        m_viewAspect = static_cast<float>(width) / static_cast<float>(height);
    }
    GetTaskQueue();
    m_uiHandler.Create();

    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.CreatePlays(width, height);
    m_platformSessionReady = 0;
    if (m_networkObjectsReady == 0) {
        InitNetworkObjects();
    }
    if (IsEffectEditorMode()) {
        plays.ChangePlay(PlayModuleManager::kPlayLoading, true, true, false);
        if (LoadingPlay* loading = dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get())) {
            loading->StartLoading(1, PlayModuleManager::kPlayEffectEditer);
        }
    } else {
        plays.ChangePlay(kTitlePlay, true, true, false);
    }
    SetViewSize(width, height);
    ApplyOptionSettings();

    m_restrictions.clear();
    m_loginFlags = std::make_unique<uint8_t[]>(2);
    m_gmopNotices.clear();
    if (m_zelkitNotice) {
        m_zelkitNotice->afterLoginNoticesShown = 0;
    }
    m_waitPopupHold = 0;
    m_delayedRequestTimer = 0;
    m_delayedRequestPending = 0;
    m_rubyConsumeEventId = 0;
}

bool GameManager::ClearPatcherStop() {
    return m_resourcePatcher != nullptr && m_resourcePatcher->Resume();
}

void GameManager::Finalize() {
    if (m_taskQueue) {
        m_taskQueue->Clear();
        m_taskQueue.Destroy();
        m_taskQueue.Release();
    }
    m_loginFlags.reset();
    m_restrictions.clear();

    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SortHeroes(m_heroSortOrder, m_heroSortKind);
        user->SetHeroSort(m_heroSortOrder, m_heroSortKind);
    }

    // The effects the UI loaded go with the engine.
    Action::StopAllSounds();
    Platform::AudioEngine::GetInstance().Shutdown();

    // The play manager's scenes hold resources, so they go first.
    m_waitPopupNode.Release();
    PlayModuleManager::DestroyInstance();
    ResourceManager::DestroyInstance();
    ViewFactory::DestroyInstance();

    if (m_resourcePatcher != nullptr && m_ownsResourcePatcher) {
        m_resourcePatcher->Reset();
        delete m_resourcePatcher;
    }
    m_resourcePatcher = nullptr;
    m_ownsResourcePatcher = false;
    if (m_resourceFetcher != nullptr) {
        m_resourceFetcher->Shutdown();
        delete m_resourceFetcher;
        m_resourceFetcher = nullptr;
    }

    ShutdownNetwork();
    GPMDBManager::GetInstance().Clear();
    m_uiHandler.Release();
    if (m_settingsFile) {
        m_settingsFile->Close();
        m_settingsFile.Release();
    }
    curl_global_cleanup();
    ReleaseFontLibrary();
    ServerSettings::Destroy();
    CreateTimeHelper();
    ReleaseTimeHelper();

    ClearLoginState();
    Reset();
}

void GameManager::StartResourcePatch() {
    if (m_resourcesReady == 0 && m_resourcePatchEnabled == 1) {
        if (m_resourcePatcher != nullptr) {
            OnPatchStart();
            return;
        }
        m_resourcePatcher = new ResourcePatcher();
        m_ownsResourcePatcher = true;
        m_resourcePatcher->SetCallback(this);
        m_resourcePatcher->Start();
        return;
    }
    OnResourcesReady();
}

void GameManager::OnResourcesReady() {
    Action::OpenUIFileByIdNoBack(kResourcesReadyUIId, true, false);
    if (m_resourcesReady == 0) {
        m_resourcesReady = 1;
        if (m_resourcePatchEnabled == 0) {
            // Start-up read the same file already; only a failed read there is made again.
            if (!GPMDBManager::GetInstance().IsLoaded()) {
                LoadMasterData(MasterDataFileName().c_str());
            }
            ApplyAfterPatchSettings();
        }
    }
    NativeOnPatchComplete();
    Action::UpdateUIViewContents(false);
    m_resourcesReadyDone = 1;
    SendDeferredAuthLogin();
}

ResourceFetcher* GameManager::GetResourceFetcher() {
    if (m_resourceFetcher == nullptr) {
        m_resourceFetcher = new ResourceFetcher();
        m_resourceFetcher->Start();
    }
    return m_resourceFetcher;
}

} // namespace Game
