#pragma once

#include "Game/manager/CInfo_Device.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/MessageHandler.h"
#include "Game/plays/RaidModel.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/social/Friend.h"
#include "Game/social/GuildUI.h"
#include "Game/social/SiegeInfo.h"
#include "engine/core/ArrayOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/resources/PatcherEnvironment.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/resources/ResourceManagerHost.h"
#include "engine/scene/SceneHost.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIHost.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GPDateTime;

namespace Engine {
class Camera;
class KeyValueFile;
class TaskQueue;
} // namespace Engine

namespace Game {

class ResourceFetcher;
class ResourcePatcher;
class Scene;
class UIHandler;
class UINode;
class UIView;
struct TouchInput;
struct UIKeyInput;
struct ZelkitNotice;

// The central game object and the shell's one door into the game: start-up and shutdown, the frame loop
// (limiter, clocks, login tick, waiting popup, timers, tasks, network tick, the current play), the screen
// geometry and the touches, the player's options in "GameSettings.txt", the resource side (the resource
// version, the free-disk-space handshake with the patcher's worker, the storage-space popup) and the entries
// through which UI widgets hand over their actions and content requests.
//
// It is the engine's host: the UI toolkit, the scene, the resource manager and the resource patcher reach
// the game only through the four host interfaces it implements. The manager GetInstance answers is the
// registered host; SetInstance moves the registration and the destructor withdraws it.
class GameManager : public MessageHandler,
                    public UIEventHandler,
                    public ResourcePatcher::Callback,
                    public UIHost,
                    public SceneHost,
                    public ResourceManagerHost,
                    public PatcherEnvironment {
public:
    using UIRect = UIHost::UIRect;
    using PixelRect = UIHost::PixelRect;
    using UIHost::GetUIScreenHeight;
    using UIHost::GetUIScreenWidth;
    using UIHost::GetWorldScreenHeight;
    using UIHost::GetWorldScreenWidth;
    using UIHost::kDefaultVisibleWidth;
    using UIHost::kUIScreenHeight;
    using UIHost::kWorldScreenWidth;
    using UIHost::ScreenRectToViewPixels;

    // Narrower surfaces are letterboxed to this aspect.
    static constexpr float kNarrowestAspect = 1.5f;

    // The one game manager, created on first use; it lives until the process ends.
    static GameManager& GetInstance();
    // Makes GetInstance answer `manager` (a derived test manager); null restores the built-in one. The
    // manager answered becomes the engine's host.
    static void SetInstance(GameManager* manager);
    // Tests only: uninstalls a test's manager and returns the built-in one to its constructed state, all
    // but its FreeType library, which the resource manager's fonts may still use: ReleaseFontLibrary ends
    // it once they are gone.
    static void ResetInstance();

    GameManager();
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Every member back to its default, all but the own scene, the task queue, the notice list, the
    // platform user and the time-table fields; the UI handler is released.
    void Reset();

    // --- Start-up and shutdown (GameManagerStartup.cpp) ---
    // Once, before Initialize: the data directory (backslashes become slashes), the game-data name tables,
    // the server settings.
    void SetDataDirectory(const char* path);
    // Start-up with the GL surface size: libraries, resources, settings, task queue, UI handler, plays,
    // network objects, the title play, the view size, the options, the per-login objects.
    void Initialize(int width, int height);
    // Tears everything down in order and ends in the reset state; the same object can start again.
    void Finalize();
    // Starts the resource patch, or ends the patch phase at once when it is off or done.
    void StartResourcePatch();
    // The end of the patch phase.
    void OnResourcesReady();
    // Made and started on first use.
    ResourceFetcher* GetResourceFetcher();
    // Lets a patcher that holds for an answer go on; false without a patcher or when its wait had ended.
    bool ClearPatcherStop();
    bool IsResourcePatchEnabled() const { return m_resourcePatchEnabled != 0; }
    void SetResourcePatchEnabled(bool enabled) { m_resourcePatchEnabled = enabled ? 1 : 0; }
    bool AreResourcesReady() const { return m_resourcesReady != 0; }
    bool IsResourcesReadyDone() const { return m_resourcesReadyDone != 0; }

    // --- The resource patcher's reports (the patch-progress screen fills them in) ---
    void OnPatchFileProgress(const char* name, int current, int total) override;
    void OnPatchDownloadProgress(const char* name, double downloadTotal, double downloadNow,
                                 double uploadTotal, double uploadNow) override;
    void OnPatchFinished(bool succeeded) override;
    void OnPatchFailed(int code, const char* message) override;
    void OnPatchCheckBegin() override;
    void OnPatchUpdateStarted() override;
    void OnPatchUpdateFinished() override;
    void OnPatchWaitingForResume() override;
    void OnPatchStart() override;
    void OnPatchEnded() override;

    // --- The frame ---
    // One frame: waits until 1/framesPerSecond has passed since the previous one (at most 60 sleeps of
    // 1 ms, none when `seconds` already reaches it), then Update and Render.
    void Frame(double seconds);
    // Advances the clocks (the frame time clamped to 0.2 s, the game clock scaled by the game speed),
    // answers a free-space request, delivers the patcher's messages, runs the due tasks with the scaled
    // time and updates the scene on screen.
    void Update(double seconds);
    // Clears the surface and draws the scene on screen.
    void Render();
    // The sum of the raw frame times; of the clamped ones; of the clamped and scaled ones.
    double GetTotalTime() const { return m_totalTime; }
    double GetRealTime() const { return m_realTime; }
    double GetGameTime() const { return m_gameTime; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    int GetFramesPerSecond() const { return m_framesPerSecond; }
    // Draws the scene over a cleared surface on this manager's viewport.
    void RenderScene(const Engine::PointerTo<Scene>& scene);
    // The waiting popup (UI id 365), open exactly while its node is kept.
    void ShowWaitPopup();
    void HideWaitPopup();
    bool IsWaitPopupOpen() const { return static_cast<bool>(m_waitPopupNode); }
    double GetGameSpeedFactor() const { return m_gameSpeedFactor; }
    void SetGameSpeedFactor(double factor) { m_gameSpeedFactor = factor; }
    // The touch velocity of the last sample, world units per second.
    float GetTouchVelocityX() const { return m_touchVelocity[0]; }
    float GetTouchVelocityY() const { return m_touchVelocity[1]; }

    // Created when missing or destroyed.
    Engine::PointerTo<Engine::TaskQueue> GetTaskQueue() override;

    // A widget's action. A node with the action-suppressed flag answers false. Delay -1 handles the action
    // at once; any other delay queues it (0: the next task-queue run), asking the node's own handler first.
    using UIEventHandler::OnTriggerAction;
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                         const std::basic_string<unsigned int>& text, float delay) override;
    // The current play, then the UI handler; false while there is neither.
    bool HandleTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                             const std::basic_string<unsigned int>& text) override;
    // The open views of the scene refill their contents (only the top layout's with `topOnly`), then the
    // current play's characters refresh their displays.
    void UpdateUIViewContents(bool topOnly);
    // Hands the request to the UI handler; nothing while there is none.
    void OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> view, bool afterLoad) override;
    // A content node left the screen; forwarded to the UI handler.
    void OnUINodeUnloaded(Engine::WeakPointerTo<UINode> node) override;
    // While set, clicks hand no action over.
    bool IsActionLocked() const override { return m_actionLock != 0; }
    void SetActionLock(bool locked) { m_actionLock = locked ? 1 : 0; }
    // The UI handler's split of an action text into its parameter lines.
    Engine::ArrayOf<std::string> SplitActionLines(const std::string& text) const override;

    // --- UI widgets ---
    // The camera of the current play's scene; null while no play exists.
    Engine::PointerTo<Engine::Camera> GetCurrentPlayCamera() const;
    // The first node of that name under the current scene's UI root, children searched last to first;
    // null without a scene, a root or such a node.
    Engine::PointerTo<UINode> FindUINode(const std::string& name) override;
    // The scene to draw and search: while no play offers one, the manager's own, made on first use with
    // its camera and the UI root of layout 471.
    Engine::PointerTo<Scene>& GetScene();

    // Screen geometry (the fixed sizes and ScreenRectToViewPixels are UIHost's).
    // Sizes of 0 or less are ignored; the plays hear the new size last.
    virtual void SetViewSize(int width, int height);
    // After the GL context was made again: the resource manager forgets its GL names, then the plays.
    virtual void ReloadGraphics();
    // A shell touch in surface pixels, converted to UI units for the current play; dropped without one.
    virtual void OnTouch(const TouchInput* touch);
    // Passed unchanged to the current play.
    virtual void OnKeyInput(const UIKeyInput* key);
    // Low-memory devices (768 MB or less) load the textures of kinds 0, 1 and 2 at level 1.
    void ApplyDeviceMemorySize();
    // The part of the world the current scene's camera shows; centred on the origin without a scene.
    UIRect GetVisibleWorldRect() const override;
    // A UI rectangle on this manager's viewport, with the top counted downwards from the surface's top edge.
    PixelRect GetScreenRectInPixels(const UIRect& rect) const override;
    float GetViewAspect() const override { return m_viewAspect; }
    int GetSurfaceWidth() const { return m_surfaceWidth; }
    int GetSurfaceHeight() const override { return m_surfaceHeight; }
    int GetViewWidth() const { return m_viewWidth; }
    int GetViewHeight() const { return m_viewHeight; }
    int GetViewOffsetY() const { return m_viewOffsetY; }
    const UIRect& GetUIScreenRect() const override { return m_screenRect; }
    const PixelRect& GetViewRect() const override { return m_viewRect; }

    // Makes the FreeType library once (set-up does so before it initialises the resource manager); false
    // when FreeType cannot start. ReleaseFontLibrary ends it (finalisation, after the fonts are gone).
    bool InitializeFontLibrary();
    void ReleaseFontLibrary();
    // Null until InitializeFontLibrary succeeded.
    FT_Library GetFontLibrary() const override { return m_fontLibrary; }

    // The free-space step of the frame update: answers a pending request on the main thread.
    void Update();

    // The patcher whose storage wait the popup ends; not owned.
    void SetResourcePatcher(ResourcePatcher* patcher) override { m_resourcePatcher = patcher; }
    ResourcePatcher* GetResourcePatcher() const override { return m_resourcePatcher; }

    // Any thread (the patcher's worker).
    void SetResourceVersion(int version) override { m_resourceVersion.store(version); }
    int GetResourceVersion() const { return m_resourceVersion.load(); }

    // The free-space handshake, in units of 1,000 bytes. Any thread may request; the next Update on the
    // main thread answers. GetFreeDiskSpace is -1 until the answer to the latest request is in.
    void RequestFreeDiskSpace() override;
    int GetFreeDiskSpace() const override;
    // Makes Update answer with this figure instead of measuring the data directory's file system;
    // a negative value measures again.
    void SetFreeDiskSpaceOverride(int units) { m_freeDiskSpaceOverride.store(units); }

    // Main thread. Opens the storage-space popup unless it is open (kind 1: storage space).
    void ShowStorageSpacePopup(int kind) override;
    // Main thread. Closes the popup; with resume 1 the patcher's storage wait ends.
    void CloseStorageSpacePopup(int resume);
    bool IsStorageSpacePopupOpen() const { return m_storagePopupKind != 0; }
    int GetStorageSpacePopupKind() const { return m_storagePopupKind; }

    // --- Game speed and the options widgets read ---
    // The factor of the scaled game clock: 1.0 unless a battle sets 2.0 or 4.0.
    double GetGameSpeed() const override { return m_gameSpeed; }
    void SetGameSpeed(double speed) { m_gameSpeed = speed; }
    // The player's options, "GameSettings.txt" in the data directory, opened with write-back on first use.
    // The file carries the guest account, so it is written owner-only. Without a data directory it names
    // no file.
    Engine::PointerTo<Engine::KeyValueFile>& GetSettingsFile();

    // --- Options (GameManagerSettings.cpp) ---
    // Each setter stores the value, saves the whole file, then applies what it changes and refreshes the
    // open views (except where noted).
    float GetOptionBGMVolume();
    // Clamped to 0..1 for the audio engine, stored as given. With syncMute, a volume of 0 mutes the music.
    void SetOptionBGMVolume(float volume, bool syncMute);
    float GetOptionFXVolume();
    void SetOptionFXVolume(float volume, bool syncMute);
    bool GetOptionBGMMute();
    void SetOptionBGMMute(int mute);
    bool GetOptionFXMute();
    void SetOptionFXMute(int mute);
    bool GetOptionSkipExtraEffects();
    void SetOptionSkipExtraEffects(int value);
    bool GetOptionSkipCriticalEffects();
    void SetOptionSkipCriticalEffects(int value);
    int GetOptionReserveSkillMaxCount();
    void SetOptionReserveSkillMaxCount(int value);
    int GetOptionSelectFriend();
    void SetOptionSelectFriend(int value);
    // 0, 1, 2: 15, 25, 35 frames per second; anything else 35.
    int GetOptionAnimationQuality();
    void SetOptionAnimationQuality(int value);
    int GetOptionTextureQualityGameObject();
    void SetOptionTextureQualityGameObject(int value);
    // The stored value with fromFile, else the quality in effect.
    int GetOptionGraphicsQuality(bool fromFile);
    void SetOptionGraphicsQuality(int value);
    // "Option.PowerSavingMode": true when the stored number is not 0; false when absent.
    bool GetOptionPowerSavingMode() override;
    // Automatic sleep follows at once, except during a battle play.
    void SetOptionPowerSavingMode(int value);
    bool GetOptionVibrateAfterBattleEnd();
    void SetOptionVibrateAfterBattleEnd(int value);
    int GetOptionEncyclopedia();
    void SetOptionEncyclopedia(int value);
    int GetOptionWeekDungeonLevel();
    void SetOptionWeekDungeonLevel(int value);
    std::string GetOptionUserGuestLogin();
    // No refresh. A value with a line break is refused: it would split the file's key/value lines.
    bool SetOptionUserGuestLogin(const std::string& value);
    int GetOptionRaidSort();
    void SetOptionRaidSort(int value);
    int GetOptionRaidIncrease();
    void SetOptionRaidIncrease(int value);
    int GetOptionRaidSkip();
    void SetOptionRaidSkip(int value);
    bool GetOptionRaidBtnHide();
    void SetOptionRaidBtnHide(int value);
    // At least 1.
    int GetOptionSiegeWareMainLevel();
    void SetOptionSiegeWareMainLevel(int value);
    // Start-up: every option's setter with its getter's value, in a fixed order, then automatic sleep.
    void ApplyOptionSettings();
    int GetCustomBGM() const { return m_customBGM; }
    int GetCustomBG() const { return m_customBG; }

    // --- What the engine's widgets hand to the game's sound and to the shell ---
    void PlaySound(const std::string& path) override;
    void StopSound(const std::string& path) override;
    void SetEditBoxRect(int left, int top, int right, int bottom) override;
    void ShowKeyboard(bool show, int type) override;
    void SetAutoSleep(bool allowed) override;
    bool IsAutoSleepEnabled() const override;
    void OpenWebView(const char* name, int x, int y, int width, int height, const char* url) override;
    void CloseWebView(const char* name) override;

    // --- Scene drawing: the device class and the character drawing options.
    static constexpr int kDefaultDeviceMemorySize = 1024;
    static constexpr int kLowMemoryDeviceSize = 768;
    static constexpr float kDefaultCharacterAlphaTestValue = 200.0f;
    // Megabytes, as the shell reports them; ApplyDeviceMemorySize applies the change.
    void SetDeviceMemorySize(int size) { m_deviceMemorySize = size; }
    int GetDeviceMemorySize() const { return m_deviceMemorySize; }
    bool IsLowMemoryDevice() const override { return m_deviceMemorySize <= kLowMemoryDeviceSize; }
    // The alpha-test threshold of characters, 0..1: the stored "Option.ChracterAlphaTestValue" (0..255)
    // divided by 255.
    float GetOptionChracterAlphaTestValue() const override;
    bool GetOptionUseCharacterAlphaBlending() const override;
    // The play manager's current play is a battle.
    bool IsCurrentPlayBattle() const override;
    // --- End of scene drawing.

    // --- Small services ---
    // 1, 2, 3, ... after Reset.
    uint32_t NextRequestSerial() { return ++m_requestSerial; }
    bool HasPlatformUserID() const { return !m_platformUser.userId.empty(); }
    OndriUserData& GetPlatformUser() { return m_platformUser; }
    Engine::PointerTo<UIHandler>& GetUIHandler() { return m_uiHandler; }
    // The view of the first node of that name under the scene's UI root; empty without one.
    Engine::PointerTo<UIView> FindUIView(const char* name);
    void ClearMemory() {}
    // The per-login game state goes: counters, the guild, siege, arena, raid and friend state, the tutorial.
    void ClearLoginState();
    // Whether countdown timer `index` of the user record has run out at totalTime; it restarts when it has.
    bool RestartTimerIfExpired(int index);
    // The wait before the delayed request 2800.
    float GetIdleRequestDelay() const { return 2.0f; }
    const std::string& GetServerKind() const { return m_serverKind; }
    int GetMessengerPlatform() const { return m_messengerPlatform; }
    int GetGraphicsQuality() const { return m_graphicsQuality; }
    int GetWorldMapZone() const { return m_worldMapZone; }
    void SetWorldMapZone(int zone) { m_worldMapZone = zone; }
    const std::map<int, Engine::ArrayOf<int>>& GetPlayerSkillGroups() const { return m_playerSkillGroups; }
    Tutorial& GetTutorial() { return m_tutorial; }
    ArenaModel& GetArenaModel() { return m_arenaModel; }
    RaidModel& GetRaidModel() { return m_raidModel; }
    Friend& GetFriendState() { return m_friendState; }
    GuildUI& GetGuildUI() { return m_guildUI; }
    SiegeInfo& GetSiegeInfo() { return m_siegeInfo; }
    // Whether the tutorial claims the game event while the battle is at that wave (GameManagerBattle.cpp).
    bool IsTutorialEventAtWave(int eventID, uint32_t wave);
    ZelkitNotice* GetZelkitNotice() { return m_zelkitNotice.get(); }
    bool IsPurchasing() const { return m_purchasing != 0; }
    void SetPurchasing(bool purchasing) { m_purchasing = purchasing ? 1 : 0; }
    void SetWaitPopupHold(bool hold) { m_waitPopupHold = hold ? 1 : 0; }
    uint32_t GetServerRequestCount() const { return m_serverRequestCount; }
    void SetServerRequestCount(uint32_t count) { m_serverRequestCount = count; }
    bool IsAppUpdateNoticeShown() const { return m_appUpdateNoticeShown != 0; }
    // The title's wait-and-retry record.
    void SetTimetable(uint8_t active, double endTime, uint32_t expiredCount) {
        m_timetableActive = active;
        m_timetableEndTime = endTime;
        m_timetableExpiredCount = expiredCount;
    }
    bool IsTimetableActive() const { return m_timetableActive != 0; }
    uint32_t GetTimetableExpiredCount() const { return m_timetableExpiredCount; }
    void SetHeroSort(uint8_t order, uint32_t kind) {
        m_heroSortOrder = order;
        m_heroSortKind = kind;
    }
    int GetRubyConsumeEventId() const { return m_rubyConsumeEventId; }
    float GetUserDataRefreshTimer() const { return m_userDataRefreshTimer; }

    // --- Network objects and the network tick (GameManagerNetwork.cpp) ---
    // Record pools made by the network objects (totals: a second start tops up, never grows them).
    static constexpr int kUserPoolSize = 20;
    static constexpr int kHeroPoolSize = 229;
    static constexpr int kItemPoolSize = 1360;
    static constexpr int kUnitObjectPoolSize = 20;
    static constexpr int kProjectilePoolSize = 100;
    static constexpr int kReceiveBufferCount = 100;
    // Kit client kinds and the silence after which a connection counts as lost.
    static constexpr int kGameServerClientKind = 2;
    static constexpr int kChatClientKind = 3;
    static constexpr int kClientTimeoutMs = 10000;
    // The keep-alive period, the wait of an unanswered request (and of the two long ones), the pause
    // between chat connect attempts, and the refresh retry's period and tries.
    static constexpr float kHeartbeatSeconds = 30.0f;
    static constexpr uint32_t kRequestTimeoutMs = 5000;
    static constexpr uint32_t kLongRequestTimeoutMs = 20000;
    static constexpr uint32_t kChatReconnectDelayMs = 10000;
    static constexpr float kRefreshRetrySeconds = 10.0f;
    static constexpr uint32_t kRefreshRetryTries = 3;

    // Builds the client-side record pools, packet buffers and the game-server and chat clients once;
    // always true.
    bool InitNetworkObjects();
    bool AreNetworkObjectsReady() const { return m_networkObjectsReady != 0; }
    // The network part of Finalize: client data released, both clients disconnected and reset.
    void ShutdownNetwork();
    // The per-frame network tick with the clamped frame time.
    void UpdateNetwork(double seconds);
    // Drains the received-packet queue to the handlers.
    void ProcessReceivedPackets();
    void UpdateChatConnection(uint32_t nowMs);
    void CheckRequestTimeout(uint32_t elapsedMs);
    // The idle step the login manager's tick runs.
    void UpdateIdleConnection(float seconds);
    bool CheckRefreshRetry(float seconds);
    // A failed server login; the login flow fills it in. Always true.
    virtual bool OnServerLoginFailed(bool retry);
    // Reconnections re-authenticate after a retried login failure.
    bool IsServerReloginMode() const { return m_serverReloginMode != 0; }
    void SetServerReloginMode(bool on) { m_serverReloginMode = on ? 1 : 0; }
    float GetHeartbeatTimer() const { return m_heartbeatTimer; }
    // The delayed purchase request 2800 (the billing answer arms it; the purchase stores its argument).
    void SetDelayedRequestPending(bool pending) { m_delayedRequestPending = pending ? 1 : 0; }
    bool IsDelayedRequestPending() const { return m_delayedRequestPending != 0; }
    void SetDelayedRequestArgument(uint32_t argument) { m_delayedRequestArgument = argument; }
    // The user-data refresh 3023, tried three times 10 s apart while the player stays outside title,
    // loading and battle plays.
    void StartRefreshRetry() {
        m_refreshRetryActive = 1;
        m_refreshRetryTimer = 0;
        m_refreshRetryCount = 0;
    }
    bool IsRefreshRetryActive() const { return m_refreshRetryActive != 0; }
    uint32_t GetRefreshRetryCount() const { return m_refreshRetryCount; }
    // Tests: the running clocks the network tick reads (real and scaled time, in seconds).
    void SetNetworkClocksForTest(double realTime, double gameTime);
    // --- End of network.

    // --- System messages, platform and server login, connection popups and address files ---
    // (Least forms the client session needs; the login flow completes them.)
    // The platform login: both send modes 2 and the network on, the address of the server settings kept,
    // a blocking connect, then 3500 (platforms 0, 2) or 3503 (1). With the re-login flag set: true at once.
    bool StartServerLogin();
    // The connect step: only in login state TryConnect with a kept address and no connection in sight.
    bool ConnectGameServer();
    // 0: the link-lost step; any other kind opens the server-request popup.
    void ShowServerRequestPopup(int kind);
    void CloseConnectingPopup() { m_connectingPopupNode.Release(); }
    // 998/999 are the messengers' test servers; otherwise 2, 1, 2 for platforms 0, 1, 2.
    uint32_t GetLoginPlatformCode() const;
    // The 64-byte account id text of the auth login and its extra text (empty in this build).
    const char* GetLoginId() const { return m_loginId; }
    void SetLoginId(const char* id);
    const char* GetExtraAuthText() const { return ""; }
    uint32_t GetChannelID() const { return m_channelID; }
    void SetChannelID(uint32_t id) { m_channelID = id; }
    // The payment-session texts (256, 256, 256, 128, 16 bytes) and the device texts, from the shell.
    const char* GetPayInfoString1() const { return m_payInfo1; }
    const char* GetPayInfoString2() const { return m_payInfo2; }
    const char* GetPayInfoString3() const { return m_payInfo3; }
    const char* GetPayInfoString4() const { return m_payInfo4; }
    const char* GetPayInfoString5() const { return m_payInfo5; }
    const CInfo_Device& GetDeviceInfo() const { return m_deviceInfo; }
    void SetMessengerPlatform(int platform) { m_messengerPlatform = platform; }
    const std::string& GetGameServerHost() const { return m_gameServerHost; }
    int GetGameServerPort() const { return m_gameServerPort; }
    // (Least forms the packet handlers need; the login flow completes them.)
    // Writes "timetable" as a cleared record (13 zero bytes).
    void ClearTimetable();
    // The login manager sends the auth login again three seconds from now while it waits in state 4.
    void ScheduleAuthLoginRetry();
    // Asks the shell to refresh messenger B's login token.
    void RefreshMoorloToken();
    // Opens the message-box layout of the UI id with the texts of two keys of the message table.
    void ShowMessageBox(uint32_t uiId, const std::string& titleKey, const std::string& messageKey);
    // The server-connection popup with the text "server_enter_fail_plz_retry".
    void ShowServerEnterFailPopup();
    // --- End of system messages and login.

    // --- Trigger actions, play entries, view finders and the patch progress ---
    // --- End of trigger actions and play entries.

    // --- Texts and result popups ---
    // --- End of texts and result popups.

    // --- What the plays ask of the manager ---
    // --- End of what the plays ask.

    // --- What the client session and the packet handlers ask of the manager ---
    // The server settings' alternate mode (the title's version match).
    void SetAlternateServerMode(bool on) { m_alternateServerMode = on ? 1 : 0; }
    bool IsAlternateServerMode() const { return m_alternateServerMode != 0; }
    // The 2-second repeat guard of the stage requests: true while it runs; re-armed to 2 s either way.
    bool TestAndRestartRequestCooldown();
    // The raid chosen on the raid screens.
    uint64_t GetSelectedRaidId() const { return m_selectedRaidId; }
    void SetSelectedRaidId(uint64_t id) { m_selectedRaidId = id; }
    // Popups held back until the village shows (none are kept yet).
    void ShowPendingPopups() {}
    // Which deck the deck editor works on: 0 the current one, 1 deck 4, 2 deck 5, 4 deck 3.
    int GetDeckEditMode() const { return m_deckEditMode; }
    void SetDeckEditMode(int mode) { m_deckEditMode = mode; }
    // Set by the hero upgrade requests (2100, 2103, 2110, 2120, 2130).
    bool IsHeroUpgradeRequested() const { return m_heroUpgradeRequested != 0; }
    void SetHeroUpgradeRequested(bool on) { m_heroUpgradeRequested = on ? 1 : 0; }
    // The saved-options flag and the once-per-run village entry (notices, pending popups).
    bool AreOptionsSaved() const { return m_optionsSaved != 0; }
    void SetOptionsSaved(bool saved) { m_optionsSaved = saved ? 1 : 0; }
    bool IsVillageEntered() const { return m_villageEntered != 0; }
    void SetVillageEntered(bool entered) { m_villageEntered = entered ? 1 : 0; }
    // The account snapshot's balance-inquiry value: 0 makes the enter-game-server answer ask for the
    // currency balance.
    void SetBalanceInquiryValue(uint32_t value) { m_balanceInquiryValue = value; }
    uint32_t GetBalanceInquiryValue() const { return m_balanceInquiryValue; }
    // The stamina sync has come: the refresh retry stops.
    void StopRefreshRetry() { m_refreshRetryActive = 0; }
    // Account creation: the name popup (open) or the creation request again with the kept name.
    void ShowCreateAccountPopup(bool open);
    // The account-name check texts "txt_account_0".."txt_account_6": one shown by code, the check button
    // enabled again.
    void ShowAccountNameResult(int code);
    bool IsAccountNameEntered() const { return m_accountNameEntered != 0; }
    // The name the player entered; the creation request is sent again with it.
    void SetAccountNameEntered(const std::string& name) {
        m_createAccountName = name;
        m_accountNameEntered = 1;
    }
    // The account restrictions by kind (2 chatting, 3 arena, 4 siege, 5 tower, 6 login block) with their
    // ends; a restriction is over once the local clock has passed its end to the second.
    void ClearRestrictions() { m_restrictions.clear(); }
    void SetRestriction(uint32_t type, const GPDateTime& end);
    bool HasRestriction(uint32_t type) const { return m_restrictions.count(type) != 0; }
    bool IsRestrictionOver(uint32_t type) const;
    // The restriction message of a kind; the last one shown (0 none) until the message screens land.
    void ShowRestrictionMessage(uint32_t type);
    uint32_t GetShownRestrictionMessage() const { return m_shownRestrictionMessage; }
    // The chat layout (UI id 493) closed for a chat restriction.
    void CloseChatting();
    // An action command asks the logout answer to go back to the login.
    void SetReturnToLoginPending(bool pending) { m_returnToLoginPending = pending ? 1 : 0; }
    bool IsReturnToLoginPending() const { return m_returnToLoginPending != 0; }
    // --- End of what the session and handlers ask.

    // --- What the battle presentation asks of the manager ---
    // The factor the battle's event entries slow the game time down by (1.0 unless an entry changed it).
    double GetTimeScale() const { return m_timeScale; }
    void SetTimeScale(double scale) { m_timeScale = scale; }
    // The effect editor play runs.
    bool IsEffectEditorMode() const { return m_effectEditorMode != 0; }
    void SetEffectEditorMode(bool on) { m_effectEditorMode = on ? 1 : 0; }
    // The player tapped a character in the village or a friend's village.
    bool IsCharacterTapped() const { return m_characterTapped != 0; }
    void SetCharacterTapped(bool on) { m_characterTapped = on ? 1 : 0; }
    // --- End of what the battle presentation asks.

private:
    static GameManager& BuiltIn();
    int MeasureFreeDiskSpace() const;
    // The frame loop's parts (GameManagerFrame.cpp).
    void ShowForcedUpdateNotice();
    void UpdateWaitPopup(uint32_t playType, int loginResult);
    void UpdateUserDataRefresh(float dt);
    void UpdateDailyReset(float dt);
    void SampleTouchVelocity(double dt);
    // Settings: opens the file of the data directory owner-only with write-back on; saves it whole.
    static void OpenSettingsFile(Engine::KeyValueFile& file);
    void SaveSettings();
    void ApplyMusicVolume();
    void ApplyEffectsVolume();
    // The engine's interfaces answer this manager; Unregister withdraws only its own registrations.
    void RegisterHost();
    void UnregisterHost();

    // The patcher's environment: the server settings and the master data, reached only through it.
    void GetPatchPath(std::string& out) const override;
    void GetFullPatchPath(std::string& out) const override;
    void GetVersionNumbers(int* full, int* newest, int* masterData) const override;
    void SetDownloadVersion(int version) override;
    bool IsFileDownloaded(const std::string& address) const override;
    void MarkFileDownloaded(const std::string& address) override;
    bool LoadMasterData(const char* fileName) override;
    void ClearMasterData() override;

    // Built with the manager; Reset resets them.
    Tutorial m_tutorial;
    Friend m_friendState;
    GuildUI m_guildUI;
    ArenaModel m_arenaModel;
    SiegeInfo m_siegeInfo;
    RaidModel m_raidModel;

    ResourcePatcher* m_resourcePatcher;
    // The patcher StartResourcePatch made; one handed in by SetResourcePatcher belongs to its caller.
    bool m_ownsResourcePatcher = false;
    ResourceFetcher* m_resourceFetcher = nullptr;
    FT_Library m_fontLibrary;
    std::atomic<int> m_resourceVersion;
    // Requests and answers are counted, so the worker never takes an answer older than its request.
    std::atomic<uint32_t> m_freeDiskSpaceRequested;
    std::atomic<uint32_t> m_freeDiskSpaceAnswered;
    std::atomic<int> m_freeDiskSpace;
    std::atomic<int> m_freeDiskSpaceOverride;
    int m_storagePopupKind;

    Engine::PointerTo<Engine::TaskQueue> m_taskQueue;
    uint8_t m_actionLock;
    int m_surfaceWidth;
    int m_surfaceHeight;
    int m_viewWidth;
    int m_viewHeight;
    float m_viewAspect;
    int m_viewOffsetY;
    UIRect m_screenRect;
    PixelRect m_viewRect;

    // The frame.
    double m_totalTime = 0;
    double m_realTime = 0;
    double m_gameTime = 0;
    uint32_t m_frameCount = 0;
    // The frame limiter's target; the animation-quality option chooses it.
    int m_framesPerSecond = 60;
    uint8_t m_appUpdateNoticeShown = 0;
    float m_userDataRefreshTimer = 0;
    float m_dailyResetTimer = 0;
    float m_stageRequestCooldown = 0;
    Engine::PointerTo<UINode> m_waitPopupNode;
    Engine::PointerTo<UINode> m_connectingPopupNode;
    Engine::PointerTo<UINode> m_serverRequestPopupNode;
    uint32_t m_serverRequestCount = 0;
    uint8_t m_purchasing = 0;
    uint8_t m_waitPopupHold = 0;

    // Touches: the last position in surface pixels, the one of the last velocity sample, the velocity.
    float m_touchPosition[2] = {0, 0};
    float m_touchSamplePosition[2] = {0, 0};
    float m_touchVelocity[2] = {0, 0};
    uint32_t m_touchSampleFrames = 0;

    // --- Game speed and the options widgets read ---
    double m_gameSpeed = 1.0;
    double m_gameSpeedFactor = 1.0;
    Engine::PointerTo<Engine::KeyValueFile> m_settingsFile;
    int m_graphicsQuality = 2;
    int m_customBGM = 0;
    int m_customBG = 0;

    // UI widgets.
    Engine::PointerTo<Scene> m_ownScene;
    Engine::PointerTo<UIHandler> m_uiHandler;

    // Scene drawing.
    int m_deviceMemorySize = kDefaultDeviceMemorySize;

    // Start-up and the patch phase.
    uint8_t m_resourcePatchEnabled = 1;
    uint8_t m_resourcesReady = 0;
    uint8_t m_resourcesReadyDone = 0;
    uint8_t m_platformSessionReady = 0;
    uint8_t m_platformLoginPending = 0;
    // The per-login objects: the UI commands' map and two flag bytes.
    std::unique_ptr<std::map<std::string, std::string>> m_commandValues;
    std::unique_ptr<uint8_t[]> m_loginFlags;
    int m_rubyConsumeEventId = 0;

    // The title's wait-and-retry record; Reset leaves it.
    uint8_t m_timetableActive = 0;
    double m_timetableEndTime = 0;
    uint32_t m_timetableExpiredCount = 0;

    // Shared state.
    std::string m_serverKind = "dev";
    int m_messengerPlatform = 3;
    int m_worldMapZone = 1;
    uint8_t m_nodeTriggerFlag = 1;
    uint32_t m_systemMessageValue = 2;
    uint32_t m_selectedStageId = 0;
    uint32_t m_requestSerial = 0;
    uint8_t m_heroSortOrder = 0;
    uint32_t m_heroSortKind = 0;
    std::map<int, Engine::ArrayOf<int>> m_playerSkillGroups;
    // Reset leaves these two.
    OndriUserData m_platformUser;
    std::unique_ptr<ZelkitNotice> m_zelkitNotice;

    // Network objects and the network tick.
    uint8_t m_networkObjectsReady = 0;
    uint8_t m_serverReloginMode = 0;
    float m_heartbeatTimer = 0;
    uint8_t m_refreshRetryActive = 0;
    float m_refreshRetryTimer = 0;
    uint32_t m_refreshRetryCount = 0;
    float m_delayedRequestTimer = 0;
    uint8_t m_delayedRequestPending = 0;
    uint32_t m_delayedRequestArgument = 0;

    // System messages, platform and server login, connection popups and address files.
    char m_loginId[64] = {};
    uint32_t m_channelID = 0;
    char m_payInfo1[256] = {};
    char m_payInfo2[256] = {};
    char m_payInfo3[256] = {};
    char m_payInfo4[128] = {};
    char m_payInfo5[16] = {};
    CInfo_Device m_deviceInfo;
    std::string m_gameServerHost;
    int m_gameServerPort = 0;
    // End of system messages and login.

    // Trigger actions, play entries, view finders and the patch progress.
    // End of trigger actions and play entries.

    // Texts and result popups.
    // End of texts and result popups.

    // What the plays ask of the manager.
    // End of what the plays ask.

    // What the client session and the packet handlers ask of the manager.
    uint8_t m_alternateServerMode = 0;
    uint64_t m_selectedRaidId = 0;
    int m_deckEditMode = 0;
    uint8_t m_heroUpgradeRequested = 0;
    uint8_t m_optionsSaved = 0;
    uint8_t m_villageEntered = 0;
    uint32_t m_balanceInquiryValue = 0;
    uint8_t m_accountNameEntered = 0;
    std::string m_createAccountName;
    uint8_t m_returnToLoginPending = 0;
    uint32_t m_shownRestrictionMessage = 0;
    std::map<uint32_t, std::array<uint8_t, 16>> m_restrictions;
    // End of what the session and handlers ask.

    // What the battle presentation asks of the manager.
    double m_timeScale = 1.0;
    uint8_t m_effectEditorMode = 0;
    uint8_t m_characterTapped = 0;
    // End of what the battle presentation asks.
};

} // namespace Game
