/*
 * Runs the title's boot sequence one step per frame, from the version file through login and
 * server information to the title screen. Update adds the frame time to stepTimer and acts on
 * state; the helper methods do the work of a step and choose the next state. Failed steps open the
 * server-request popup and stay in a failure state until serverRequestWait is zero again, then go
 * back to an earlier step. Steps measured by stepTimer need it set to zero on entry, or they
 * inherit the time of the step before.
 */
#include "Game/plays/MainPlay.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr uint32_t kVersionFileName = 10005;
constexpr uint32_t kTitleLayoutId = 338;
// Shared by all MainPlay objects and untouched by ResetOwnFields, so a value that was set holds
// for later title plays too.
unsigned int versionRetryPauseMs = MainPlay::kDefaultVersionRetryPauseMs;
constexpr const char* kTitleTextFile = "boot2/ux/ui_text.txt";
constexpr const char* kIntroMusic = "boot2/snd/bgm_00_intro.mp3";
constexpr const char* kIntroMusicCopyFolder = "tmp/boot2/snd";
constexpr const char* kIntroMusicCopy = "tmp/boot2/snd/bgm_00_intro.mp3";

std::string TitleText(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    // Without a resource manager the key itself is returned, so a dialog shows the key instead of
    // an empty text.
    if (resources == nullptr) {
        return key;
    }
    const UTF8String text = resources->GetText(kTitleTextFile, key);
    return std::string(text.begin(), text.end());
}

} // namespace

void MainPlay::SetVersionRetryPauseMs(unsigned int milliseconds) {
    versionRetryPauseMs = milliseconds;
}

MainPlay::~MainPlay() {
    ResetOwnFields();
}

void MainPlay::ResetOwnFields() {
    serverRequestWait = 0;
    stepTimer = 0;
    state = kStart;
    versionKnown = 0;
}

void MainPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    ResetOwnFields();
    SetScene(Scene::LoadFromFile(ResourcePath("boot1/main.vyg").c_str()), true);
    GameManager& manager = GameManager::GetInstance();
    manager.ClearPlatformUserData();
    // ShowTitle acts as soon as this flag is set. A value left from an earlier title would open
    // the title screen before this one is ready.
    if (UIHandler* handler = manager.GetUIHandler().Get()) {
        handler->titleReady = 0;
    }
    stepTimer = 0;
}

void MainPlay::Finalize() {
    BaseGamePlay::Finalize();
    ResetOwnFields();
}

void MainPlay::OnPlayModuleLoaded() {
    Action::OpenUIFile("boot1/ux/ui_title_bi_00.vyu", true);
}

// Sets the wait flag together with the popup; the failure states would otherwise leave again on
// the next frame.
void MainPlay::OpenServerRequestPopup() {
    GameManager::GetInstance().ShowServerRequestPopup(1);
    serverRequestWait = 1;
}

void MainPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseGamePlay::Update(dt, scaledDt, realTotal, gameTotal);
    stepTimer += static_cast<float>(dt);
    GameManager& manager = GameManager::GetInstance();
    switch (state) {
    case kStart:
        // CheckVersionFile does nothing while this is set, so a new run has to clear it.
        versionKnown = 0;
        stepTimer = 0;
        state = kVersionFile;
        break;
    case kVersionFile:
        // The limit covers all tries together, because failed checks leave stepTimer running. At
        // 5.0 s exactly the step still goes on.
        if (stepTimer > kStepTimeout) {
            manager.ShowServerRequestPopup(1);
            state = kVersionFileFailed;
            serverRequestWait = 1;
        }
        // A check that succeeds in the timeout's frame still moves on, the popup staying open.
        CheckVersionFile();
        break;
    case kVersionFileFailed:
        if (serverRequestWait == 0) {
            // A retry gets a full 5 seconds again; with the old time kept, the popup would reopen
            // on the next frame.
            stepTimer = 0;
            state = kVersionFile;
        }
        break;
    case kStartPlatformLogin:
        NativeInitPlatform();
        state = kPlatformLogin;
        break;
    case kPlatformLogin:
        if (manager.IsPlatformLoginAnswered()) {
            // An answered login also ends a popup wait that is still marked, so the flag cannot
            // hold up a later failure state.
            serverRequestWait = 0;
            state = kConnect;
        }
        break;
    case kPlatformDataFailed:
        if (serverRequestWait == 0) {
            state = kStartPlatformLogin;
        }
        break;
    case kConnect:
        // The settings' game server: a first start has no login state or kept address to go by.
        manager.ConnectGameServerNow();
        // WaitConnection measures its limits from this point, and each retry passes through here
        // for a fresh count.
        stepTimer = 0;
        state = kConnecting;
        break;
    case kConnecting:
        WaitConnection();
        break;
    case kServerInfo:
        WaitServerInfo();
        break;
    case kConnectionFailed:
        if (serverRequestWait == 0) {
            state = kConnect;
        }
        break;
    case kAppUpdateCheck:
        CheckAppUpdate();
        break;
    case kReady:
        state = kTitle;
        break;
    case kTitle:
        ShowTitle();
        break;
    // kDone and kUpdateDialog have no work per frame. The second is left through
    // OnUpdateRecommendCancelled.
    default:
        break;
    }
}

// Makes one attempt per call and runs inside the frame, pause included. A failed download leaves
// state as it is, so Update calls again on the next frame until the step's limit is passed.
void MainPlay::CheckVersionFile() {
    if (versionKnown != 0) {
        return;
    }
    const GameDataNameTable& names = GameDataNameTable::GetInstance();
    const std::string url = ServerSettings::GetInstance().GetTitleVersionFileUrl();
    // The name table names the file: a name leaving the data folder gives no path, and the check fails as
    // a download that cannot be written.
    const Engine::DataPath path(names.GetName(0, kVersionFileName));
    Engine::Clock clock;
    {
        // The inner block ends the downloader's life before the file is opened for reading.
        ResourcePatcher downloader;
        if (path.IsEmpty() || downloader.Download(url.c_str(), path.c_str(), true, false) != 0) {
            clock.Sleep(versionRetryPauseMs);
            return;
        }
    }
    // Read afresh each time: a cached copy would keep the version of an earlier boot.
    Engine::KeyValueFile versionFile;
    versionFile.Open(path.c_str(), false);
    if (!versionFile.HasKey("ver")) {
        clock.Sleep(versionRetryPauseMs);
    }
    const int remote = versionFile.GetInt("ver", 0);
    const int local = static_cast<int>(GCClientManager::GetInstance().GetAppVersion());
    GameManager::GetInstance().SetAlternateServerMode(false);
    // Only equal numbers switch the settings over: with 120 remote and 120 local they are
    // reloaded, while 121 or 119 remote leaves them as they were.
    if (remote == local) {
        ServerSettings& settings = ServerSettings::GetInstance();
        // The mode is set before Load, so that the settings are read with it in force.
        settings.SetAlternateServerMode(true);
        settings.Load();
    }
    versionKnown = 1;
    state = kStartPlatformLogin;
}

void MainPlay::WaitConnection() {
    GameNetClient& client = GameNetClient::GetInstance();
    // An attempt under way may take 5 seconds, but with neither an attempt nor a connection the
    // limit is 3. An attempt that ends without a connection after 1 s brings the popup once 3 s
    // are passed; one that ends after 4 s brings it on the next check.
    if (client.IsConnecting()) {
        if (stepTimer > kStepTimeout) {
            client.Disconnect(true);
            // The pending request is cleared along with the connection, since its answer can no
            // longer arrive over it.
            GCClientManager::GetInstance().SetPendingRequest(false, 0);
            OpenServerRequestPopup();
            state = kConnectionFailed;
        }
    } else if (client.IsConnected()) {
        ServerSettings::GetInstance().RequestServerInfo();
        stepTimer = 0;
        state = kServerInfo;
    } else if (stepTimer > kNoAttemptTimeout) {
        OpenServerRequestPopup();
        state = kConnectionFailed;
    }
}

void MainPlay::WaitServerInfo() {
    GameNetClient& client = GameNetClient::GetInstance();
    // The limit is tested before the answer, so information that arrives in the frame that passes
    // 5 seconds counts as a failure and the player has to retry.
    if (stepTimer > kStepTimeout) {
        OpenServerRequestPopup();
        state = kConnectionFailed;
        stepTimer = 0;
        client.Disconnect(true);
        GCClientManager::GetInstance().SetPendingRequest(false, 0);
    } else if (ServerSettings::GetInstance().HasServerInfo()) {
        stepTimer = 0;
        state = kAppUpdateCheck;
        GCClientManager::GetInstance().SetPendingRequest(false, 0);
        // The real login connects again later.
        client.Disconnect(true);
    }
}

// Below neither version the boot goes on to kReady. Below either one it stops in kUpdateDialog,
// and the dialog opened here is for the case where the update is recommended but not required.
void MainPlay::CheckAppUpdate() {
    GCClientManager& client = GCClientManager::GetInstance();
    const bool recommended = client.IsBelowRecommendedVersion();
    const bool essential = client.IsBelowRequiredVersion();
    if (recommended && !essential) {
        const std::string title = TitleText("msgbox_appupdate_recommend_title");
        const std::string message = TitleText("msgbox_appupdate_recommend_msg");
        NativeShowUpdateDialog(title.c_str(), message.c_str(), false);
    }
    state = (recommended || essential) ? kUpdateDialog : kReady;
}

void MainPlay::ShowTitle() {
    GameManager& manager = GameManager::GetInstance();
    UIHandler* handler = manager.GetUIHandler().Get();
    // Called every frame in kTitle; nothing happens until the handler exists and has its ready
    // flag set.
    if (handler == nullptr || handler->titleReady == 0) {
        return;
    }
    handler->titleReady = 0;
    Action::StopBGM();
    if (!manager.IsResourcePatchEnabled()) {
        Action::PlayBGM(kIntroMusic, true);
    } else {
        // The patch may replace files under boot2 while the music plays.
        Engine::MakeDirectories(ResourcePath(kIntroMusicCopyFolder).c_str());
        Engine::CopyFile(ResourcePath(kIntroMusic).c_str(), ResourcePath(kIntroMusicCopy).c_str());
        Action::PlayBGM(kIntroMusicCopy, true);
    }
    // The old layout has to be closed before the title opens, because closing the top file
    // afterwards would take the new title away.
    Action::CloseTopUIFile();
    // A login that has already succeeded needs no title layout with login buttons, so the resource
    // patch starts at once.
    if (!manager.IsPlatformLoginSucceeded()) {
        Engine::PointerTo<UINode> root = Action::OpenUIFileById(kTitleLayoutId, true);
        if (manager.IsMoorloNotInstalled() && root) {
            Engine::PointerTo<UINode> button = root->FindNearestNode("btn_Moorlo_login", false, nullptr);
            if (button) {
                button->SetFlag(UINode::kFlagHidden, true);
            }
        }
    } else {
        manager.StartResourcePatch();
    }
    // The platform login's answer now closes the title and starts the patch.
    manager.SetPlatformLoginPending(true);
    // Ends the sequence: the music, layout and patch steps above run once per boot.
    state = kDone;
}

void MainPlay::OnUpdateRecommendCancelled() {
    // The state test makes a repeated or late cancel harmless to the sequence, which would
    // otherwise jump back to kReady from a later step.
    if (GCClientManager::GetInstance().IsBelowRecommendedVersion() && state == kUpdateDialog) {
        state = kReady;
    }
}

void MainPlay::OnPlatformDataFailed(int kind) {
    // Other kinds neither open the popup nor disturb the current state.
    if (kind != 1 && kind != 2) {
        return;
    }
    GameManager::GetInstance().ShowServerRequestPopup(1);
    state = kPlatformDataFailed;
}

} // namespace Game
