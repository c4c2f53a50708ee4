#pragma once

#include "Game/manager/ChatLine.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/manager/EventProbability.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/MessageHandler.h"
#include "Game/plays/RaidModel.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/siege/SiegeCastleRecord.h"
#include "Game/social/Friend.h"
#include "Game/social/GuildUI.h"
#include "Game/social/SiegeInfo.h"
#include "Game/screens/TowerBoast.h"
#include "engine/core/ArrayOf.h"
#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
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
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GCHero;
class GPUserInfo;

class GPPacketBase;

class GPMDBCashItemTemplate;
class GPMDBHeroTemplateS;
class GPMDBItemTemplate;
class GPItem;
class GPPacketDataEnchantHero;
class GPPacketDataHero;
class GPMDBSkillTemplate;

class GPDateTime;

namespace Engine {
class Camera;
class KeyValueFile;
class TaskQueue;
} // namespace Engine

namespace Game {

class ResourceFetcher;
class ResourcePatcher;
class UIChattingBox;
class UIChattingBox_Live;
class UICostumeScrollView;
class UIEnchantItemScrollView;
class UIHeroCardEnchantVerticalScrollView;
class UIHeroCardVerticalScrollView;
class UIInventoryItemScrollView;
class UIRaidListScrollView;
class UIRaidShopScrollView;
class UIShopScrollView;
class UIViewGacha;
class UIZoneSelectScrollView;
class Scene;
class UIHandler;
class UINode;
class UIView;
struct SystemMessage;
struct SystemMessageValues;
struct TouchInput;
struct UIKeyInput;
struct ZelkitNotice;
struct SystemMessage;
struct SystemMessageValues;
class CInfo_Device;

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
    // The upper and lower edges of the world the scene's camera may show; the same for every aspect.
    static float GetUIScreenUpperLimit(float /*aspect*/) { return 4.6875f; }
    static float GetUIScreenLowerLimit(float /*aspect*/) { return -3.1249998f; }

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
    // While set, clicks hand no action over: the test sign-in's byte, which its login triggers set.
    bool IsActionLocked() const override { return m_testSignInMode != 0; }
    void SetActionLock(bool locked) { SetTestSignInMode(locked); }
    // The UI handler's split of an action text into its parameter lines.
    Engine::ArrayOf<std::string> SplitActionLines(const std::string& text) const override;

    // --- UI widgets ---
    // The camera of the current play's scene; null while no play exists.
    Engine::PointerTo<Engine::Camera> GetCurrentPlayCamera() const override;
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
    FT_Library GetFreeTypeLibrary() const override { return m_fontLibrary; }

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
    bool RestartTimerIfExpired(uint32_t index);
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
    // A failed server login (GameManagerLogin.cpp). Always true.
    virtual bool OnServerLoginFailed(bool retry);
    // Reconnections re-authenticate after a retried login failure.
    bool IsServerReloginMode() const { return m_serverReloginMode != 0; }
    void SetServerReloginMode(bool on) { m_serverReloginMode = on ? 1 : 0; }
    float GetHeartbeatTimer() const { return m_heartbeatTimer; }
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
    // The shell's messages (GameManagerMessages.cpp). Each goes to the current play's back-button step
    // first; keys, sub-keys and values are matched byte for byte, anything else is ignored. The records
    // are valid only during the call.
    virtual void OnSystemMessage(const SystemMessage* message);
    virtual void OnSystemMessageValues(const SystemMessageValues* message);
    // The shell reports messenger B's app as missing.
    bool IsMoorloNotInstalled() const { return m_moorloNotInstalled != 0; }
    int GetChannelID() const { return m_channelId; }
    void SetMessengerPlatform(int platform) { m_messengerPlatform = platform; }
    // The device texts the shell reported ("DeviceInfo").
    const CInfo_Device& GetDeviceInfo() const;
    // The payment values of the login, in the shell's order (never logged).
    const char* GetPayInfoString1() const { return m_payInfoString1; }
    const char* GetPayInfoString2() const { return m_payInfoString2; }
    const char* GetPayInfoString3() const { return m_payInfoString3; }
    const char* GetPayInfoString4() const { return m_payInfoString4; }
    const char* GetPayInfoString5() const { return m_payInfoString5; }
    bool IsStorePaymentDone() const { return m_storePaymentDone != 0; }
    // The share in progress, stored when a share starts; the share report carries it.
    void SetShareLog(int value1, int value2, const char* text);
    int GetShareLogKind() const { return m_shareLogValue1; }
    int GetShareLogCount() const { return m_shareLogValue2; }
    const char* GetShareLogTarget() const { return m_shareLogText; }
    const std::string& GetScreenshotPath() const { return m_screenshotPath; }
    // The action that waits for the screenshot; it runs once when the shell reports success.
    void SetScreenshotCallback(std::function<void()> callback) { m_screenshotCallback = std::move(callback); }
    bool HasScreenshotCallback() const { return static_cast<bool>(m_screenshotCallback); }
    // Asks the shell to refresh messenger B's login token.
    void RefreshMoorloToken();
    // Opens the message-box layout of the UI id with the texts of two keys of the message table.
    void ShowMessageBox(uint32_t uiId, const std::string& titleKey, const std::string& messageKey);
    // The auto-sleep setting the last pause saved; -1 when none is held.
    int GetSavedAutoSleep() const { return m_savedAutoSleep; }
    bool IsPatchStoppedByPause() const { return m_patchStoppedByPause != 0; }

    // Platform login, user data, friend lists and notices (GameManagerPlatform.cpp). The access token
    // holds at most this many bytes; a longer one is refused, never cut.
    static constexpr std::size_t kMaxAccessTokenLength = 255;
    bool IsPlatformLoginSucceeded() const { return m_platformLoginSucceeded != 0; }
    bool IsPlatformLoginAnswered() const { return m_platformLoginAnswered != 0; }
    // Set by the title once its login buttons are up: the platform login's answer then starts the patch.
    void SetPlatformLoginPending(bool pending) { m_platformLoginPending = pending ? 1 : 0; }
    bool IsPlatformLoginPending() const { return m_platformLoginPending != 0; }
    // Empties the profile's id, nickname and image address and both friend lists.
    void ClearPlatformUserData();
    // The first friend of the messenger-A list with that id; null when none.
    OndriUserData* FindOndriFriend(const char* userId);
    // The same over the publisher-messenger friend list; the list is never changed.
    OndriUserData* FindPlatformFriend(const char* userId);
    const char* GetPlatformAccessToken() const { return m_platformAccessToken; }
    const Engine::ArrayOf<OndriUserData>& GetOndriFriends() const { return m_ondriFriends; }
    const Engine::ArrayOf<OndriUserData>& GetQuenmarFriends() const { return m_quenmarFriends; }
    // The messenger's friend list for the friend state, which marks friends that take no more messages.
    Engine::ArrayOf<OndriUserData>& GetInvitableFriendsForUpdate();
    // The receiver of the last failed fame or invitation message.
    const std::string& GetLastMessengerReceiver() const { return m_lastMessengerReceiver; }

    // Server login (GameManagerLogin.cpp).
    static constexpr int kConnectWaitSteps = 101;
    static constexpr unsigned int kConnectWaitStepMs = 50;
    static constexpr float kAuthLoginDelaySeconds = 1.0f;
    static constexpr int kTestHostPlatformCodeA = 998;
    static constexpr int kTestHostPlatformCodeB = 999;
    static constexpr std::size_t kLoginUserIdSize = 36;
    static constexpr std::size_t kLoginIdSize = 64;
    bool StartServerLogin();
    bool StartServerLoginWithAccount(const char* userId, const char* accessToken, int platform,
                                     const char* value2, const char* value3, const char* value4,
                                     const char* value5);
    // Connects (when asked) and waits for the connection on this thread, running the client every 50 ms
    // for at most 101 steps. Always true: the caller asks the client whether it worked.
    bool ConnectAndWait(bool connect, const char* host, int port);
    bool RetryServerLogin(bool showFailure, const char* host, int port, const char* userId,
                          bool requestGuestAccount);
    // The auth login a re-login held back, once the patch has ended and the login has an id.
    void SendDeferredAuthLogin();
    int GetLoginPlatformCode() const;
    std::string GetExtraAuthText() const;
    // Queues the auth login one second from now.
    void OnSendAuthLogin() override;
    // The login manager sends the auth login again three seconds from now while it waits in state 4.
    void ScheduleAuthLoginRetry();
    void ClearZelkitNotices();
    // The hosts of the two messengers' test servers; an empty host matches nothing.
    void SetLoginTestHosts(const std::string& peltaHost, const std::string& moorloHost);
    // The last re-login's user id, its first 36 bytes (read by length: the field has no terminator when
    // full).
    std::string GetLoginUserId() const;
    // The auth login's 64-byte id field: those 36 bytes, then zeros.
    const char* GetLoginId() const { return m_loginId; }
    // Sets that field from a text, cut to 63 bytes and zero-padded.
    void SetLoginId(const char* id);
    bool IsPlatformSessionReady() const { return m_platformSessionReady != 0; }
    void SetGuestSignInActive(bool active) { m_guestSignInActive = active ? 1 : 0; }
    bool IsGuestSignInActive() const { return m_guestSignInActive != 0; }
    // The auth login with the id in its 64-byte field.
    bool SendAuthLoginWithId(const char* id, std::size_t length);

    // Connection popups and small queries (GameManagerConnection.cpp).
    static constexpr uint32_t kConnectingPopupUIId = 366;
    static constexpr uint32_t kServerRequestPopupUIId = 367;
    static constexpr const char* kServerRequestLayout = "boot2/ux/ui_popup_server_request.vyu";
    void ShowConnectingPopup();
    void CloseConnectingPopup();
    bool IsConnectingPopupOpen() const { return static_cast<bool>(m_connectingPopupNode); }
    bool ConnectGameServer();
    bool ConnectGameServerNow();
    void ShowServerRequestPopup(bool manual);
    void CloseServerRequestPopup();
    bool IsServerRequestPopupOpen() const { return static_cast<bool>(m_serverRequestPopupNode); }
    void ResetAccountCheckButton();
    bool ClearTitleServerRequestWait();
    int GetAppVersion();
    // "v/100.(v%100)/10.v%10".
    std::string GetAppVersionText();
    // Closes the chat layout when it is open and refreshes the live chat line when it is shown.
    void CloseLayout493AndRefreshChat();
    static std::string FormatAppVersion(int version);

    // Server address and time-table files (GameManagerFiles.cpp).
    static constexpr const char* kTimetableFile = "timetable";
    static constexpr const char* kServerAddressFile = "ip.txt";
    static constexpr const char* kSettingsFile = "GameSettings.txt";
    static constexpr std::size_t kTimetableSize = 13;
    const char* GetServerHost() const;
    void LoadServerAddress(std::string& host, int& port, std::string& userId, std::string& password,
                           std::string& characterName);
    void SaveServerAddress(const std::string& host, int port, const std::string& userId,
                           const std::string& password, const std::string& characterName);
    void StartTimetableWait();
    void ClearTimetable();
    double GetTimetableEndTime() const { return m_timetableEndTime; }
    void OnServerInfoPacket(const GPPacketBase* packet);
    void ShowServerEnterFailPopup();
    // --- End of system messages and login.

    // --- Trigger actions, play entries, view finders and the patch progress ---
    // Play entries (GameManagerPlayEntries.cpp). Each unloads what must go, makes the loading play current,
    // gives the target play its scene id (from the stage's template, 1 without one), starts loading
    // (stage, target) and hands the local user record to the loading play, which passes it on.
    void OnEnterGame(int stageId) override;
    // From the skill preview straight to the village; from anywhere else through the loading play.
    void EnterVillagePlay(int stageId) override;
    // A stage the tutorial claims enters the tutorial play instead, with the same camera x.
    void EnterBattlefieldPlay(int stageId, float cameraX) override;
    void EnterLimitlessTowerPlay(int stageId) override;
    void EnterArenaPlay(int stageId) override;
    void EnterSiegeWarfarePlay(int stageId) override;
    virtual void EnterWeekDungeonPlay(int stageId, float cameraX);
    virtual void EnterRaidPlay(int stageId);
    // Keeps the world map's resources; the world map is unloaded only while it is current.
    virtual void EnterSkillPreviewPlay(int stageId, int cameraX);
    // The three menu plays switch without the loading page.
    virtual void EnterSiegeWorldMapPlay();
    virtual void EnterRelationshipsPlay();
    virtual void EnterEncyclopediaPlay();
    virtual void EnterTutorialPlay(int stageId, float cameraX);
    // The village through the loading play, asking the server for the quest list (2050).
    virtual void ReturnToVillageWithQuestRequest(int stageId);
    // Before a battle-start request: 1 a deck hero not ready, 2 an empty current deck, 3 too little
    // stamina (also for a stage without template: nothing says what it costs); `error` is left alone on
    // success.
    bool CheckStageEntry(int stageId, int& error);
    // As CheckStageEntry, with the tower stamina above 0 instead of the stage's cost.
    bool CheckTowerEntry(int stageId, int& error);

    // View finders (GameManagerFinders.cpp): the view of the first node of that view type under the
    // current scene's UI root, children searched last to first, so the latest layout wins; empty when
    // absent.
    Engine::PointerTo<UIHeroCardVerticalScrollView> GetHeroCardVerticalScrollView();
    Engine::PointerTo<UIShopScrollView> GetShopScrollView();
    Engine::PointerTo<UIChattingBox> GetChattingBox();
    Engine::PointerTo<UIChattingBox_Live> GetChattingBoxLive();
    Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> GetHeroCardEnchantVerticalScrollView();
    Engine::PointerTo<UIRaidListScrollView> GetRaidListScrollView();
    Engine::PointerTo<UIRaidShopScrollView> GetRaidShopScrollView();
    Engine::PointerTo<UIViewGacha> GetGachaView();
    Engine::PointerTo<UIInventoryItemScrollView> GetInventoryItemScrollView();
    Engine::PointerTo<UIEnchantItemScrollView> GetItemEnchantScrollView();
    Engine::PointerTo<UICostumeScrollView> GetCostumeScrollView();
    // The hero list's selection; null and 0 while the list is not open.
    GCHero* GetSelectedHero();
    int GetSelectedHeroIndex();
    // The cash-item id of the shop list's selection; 0 while the list is closed or nothing is selected.
    int GetSelectedShopItemId();
    // Whether the gacha view shows the pending quest-clear popup when it goes; nothing while it is closed.
    void SetGachaQuestPopupPending(bool pending);
    // The hero list refreshes the hero's deck slot (all five after a removal), then, when asked, every
    // open view refills.
    void OnDeckHeroAdded(GPDeck* deck, GPMoveObject* hero, bool refresh) override;
    void OnDeckHeroRemoved(GPMoveObject* hero, bool refresh) override;
    // Deck membership by uid over the local user's decks; false for a null hero or without a user.
    bool IsHeroInDeck(const GPMoveObject* hero, bool currentOnly);
    bool IsHeroInDeckIndex(const GPMoveObject* hero, int deck);
    bool IsHeroInDeck3(const GPMoveObject* hero) { return IsHeroInDeckIndex(hero, 3); }
    bool IsHeroInDeck4(const GPMoveObject* hero) { return IsHeroInDeckIndex(hero, 4); }
    bool IsHeroInDeck5(const GPMoveObject* hero) { return IsHeroInDeckIndex(hero, 5); }
    // Appends 1..3 for each of the decks 0..2 holding the hero; `out` is not cleared.
    void GetDecksWithHero(const GPMoveObject* hero, std::vector<int>& out);

    // The patch screen (GameManagerPatch.cpp): UI 357 and its four nodes.
    static constexpr uint32_t kPatchScreenUIId = 357;
    // The text file of the patch-failure box.
    static constexpr uint32_t kPatchTextFileId = 10028;
    // Set by every download report, cleared by the patch start and the finish; the patch screen's pictures
    // turn only while it is set.
    bool IsPatchDownloadActive() const { return m_patchDownloadActive != 0; }
    // The after-patch step of a game without the resource patch: switches from the server settings (the
    // alternate server hides the friend invitations and the cash events), the chat list's values, the send
    // modes and the user's skill-logic mask.
    void ApplyAfterPatchSettings();
    bool IsAlternateServer() const { return m_alternateServerFlag != 0; }
    // --- End of trigger actions and play entries.

    // --- Texts and result popups ---
    // --- End of texts and result popups.

    // --- What the plays ask of the manager ---
    // Per-battle fields a play's Load clears: the character-tapped flag, the two battle result values and the
    // heroes-exterminated flag.
    void ClearBattleFields() {
        m_characterTapped = 0;
        m_battleResultValues[0] = 0;
        m_battleResultValues[1] = 0;
        m_heroesExterminated = 0;
    }
    int GetBattleResultValue(int which) const { return m_battleResultValues[which & 1]; }
    void SetBattleResultValue(int which, int value) { m_battleResultValues[which & 1] = value; }
    // All heroes are down; the play time stops.
    bool AreHeroesExterminated() const { return m_heroesExterminated != 0; }
    void SetHeroesExterminated(bool down) { m_heroesExterminated = down ? 1 : 0; }
    // While the pending popups are shown, leaving a play resets the live chat's show time.
    bool ArePendingPopupsShown() const { return m_pendingPopupsShown != 0; }
    void SetPendingPopupsShown(bool shown) { m_pendingPopupsShown = shown ? 1 : 0; }
    // The client manager's blocking error layout is open: the back key does nothing.
    bool IsBlockingErrorShown() const { return m_blockingErrorShown != 0; }
    void SetBlockingErrorShown(bool shown) { m_blockingErrorShown = shown ? 1 : 0; }
    // Set by node triggers that open a layout; the back key clears it when it closes the top layout.
    bool IsTriggerLayoutOpen() const { return m_triggerLayoutOpen != 0; }
    void SetTriggerLayoutOpen(bool open) { m_triggerLayoutOpen = open ? 1 : 0; }
    // The effect editor play exists only in this mode; set before Initialize.
    bool IsEffectEditorMode() const { return m_effectEditorMode != 0; }
    void SetEffectEditorMode(bool on) { m_effectEditorMode = on ? 1 : 0; }
    // 0 none, 1 an arena or raid play has loaded, 3 a local arena result was pushed, 4 its answer arrived.
    uint32_t battleResultState = 0;
    // The plays' fields back to their defaults (Reset); the effect-editor mode stays.
    void ResetPlayFields();
    // The platform login has answered; it succeeded.
    void SetPlatformLoginResult(bool answered, bool succeeded) {
        m_platformLoginAnswered = answered ? 1 : 0;
        m_platformLoginSucceeded = succeeded ? 1 : 0;
    }
    void SetMoorloNotInstalled(bool missing) { m_moorloNotInstalled = missing ? 1 : 0; }
    // --- End of what the plays ask.

    // --- What the client session and the packet handlers ask of the manager ---
    // The server settings' alternate mode (the title's version match).
    void SetAlternateServerMode(bool on) { m_alternateServerMode = on ? 1 : 0; }
    bool IsAlternateServerMode() const { return m_alternateServerMode != 0; }
    // The raid chosen on the raid screens.
    uint64_t GetRaidTargetKey() const { return m_raidTargetKey; }
    void SetRaidTargetKey(uint64_t key) { m_raidTargetKey = key; }
    // Popups held back until the village shows (none are kept yet).
    void ShowPendingPopups();
    // The one deck mode of every deck screen (hero control, hero detail, formation, deck slots, skill
    // buttons): 0 the current deck, 1 deck 4, 2 deck 5, 4 deck 3.
    int GetDeckEditMode() const { return m_deckEditMode; }
    void SetDeckEditMode(int mode) { m_deckEditMode = mode; }
    // Set by the hero upgrade requests (2100, 2103, 2110, 2120, 2130).
    bool IsHeroUpgradeRequested() const { return m_heroUpgradeRequested != 0; }
    void SetHeroUpgradeRequested(bool on) { m_heroUpgradeRequested = on ? 1 : 0; }
    // The saved-options flag and the once-per-run village entry (notices, pending popups).
    bool AreOptionsSaved() const { return m_optionsSaved != 0; }
    void SetOptionsSaved(bool saved) { m_optionsSaved = saved ? 1 : 0; }
    // The after-login platform notices were shown on a village entry: the platform notice record's flag,
    // which a log-out clears so that the next login shows them again.
    bool IsVillageEntered() const;
    void SetVillageEntered(bool entered);
    // The account snapshot's balance-inquiry value: 0 makes the enter-game-server answer ask for the
    // currency balance.
    void SetBalanceInquiryValue(uint32_t value) { m_balanceInquiryValue = value; }
    uint32_t GetBalanceInquiryValue() const { return m_balanceInquiryValue; }
    // The stamina sync has come: the refresh retry stops.
    void StopRefreshRetry() { m_refreshRetryActive = 0; }
    // The account restrictions by kind (2 chatting, 3 arena, 4 siege, 5 tower, 6 login block) with their
    // local end dates. An entry stays after its end has passed; it is over once the local clock is later
    // than its end in every given component (a zero component is skipped, equal is not over). The table
    // is emptied by Initialize and Finalize.
    void ClearRestrictions() { m_restrictions.clear(); }
    void SetRestriction(uint32_t type, const GPDateTime& end);
    bool HasRestriction(uint32_t type) const { return m_restrictions.count(type) != 0; }
    bool IsRestrictionOver(uint32_t type) const;
    // Opens a further restriction box (UI id 530) naming the kind and its end; nothing without an entry.
    void ShowRestrictionMessage(uint32_t type);
    // The clock the restriction checks read as local time; an empty one is the wall clock.
    void SetRestrictionClock(std::function<std::time_t()> clock) { m_restrictionClock = std::move(clock); }
    // The event notice's popup: kinds 2011..2043 open their layout (UI ids 547..557) outside the tutorial
    // and the name entry; the kind and value are kept for the popup's content.
    void ShowPackageOffer(int packageId, int value);
    // The ruby-consume event: its value, seven reward flags and the one-shot opening of its layout.
    void SetRubyConsumeEventId(int value) { m_rubyConsumeEventId = value; }
    static constexpr int kRubyConsumeRewardSteps = 7;
    bool IsRubyConsumePopupPending() const { return m_rubyConsumePopupPending != 0; }
    void SetRubyConsumePopupPending(bool pending) { m_rubyConsumePopupPending = pending ? 1 : 0; }
    // Which costume layout the costume answer opens: 1 the hero's shop (UI id 254), 0 the general shop (UI
    // id 336), -1 none. Until a shop asks, none: the costume list the server pushes at login opens nothing.
    int GetCostumeListMode() const { return m_costumeListMode; }
    void SetCostumeListMode(int mode) { m_costumeListMode = mode; }
    // Places the deck's heroes (-1: the current deck) in the village.
    void ApplyVillageDeck(int deckIndex);
    // The hero list sorted by its saved order and the hero views refreshed.
    void OnUserDataLoaded();
    // The cash-event notice flag the account snapshot clears.
    void SetCashEventNoticeFlag(uint8_t flag) { m_cashEventNoticeFlag = flag; }
    uint8_t GetCashEventNoticeFlag() const { return m_cashEventNoticeFlag; }
    // The option text the shell handed over; the snapshot re-derives option bit 2 of the user from it
    // (a number: not 0 sets it, 0 clears it; no text leaves the bit as it is).
    void SetShellOptionText(const std::string& text) { m_shellOptionText = text; }
    void SyncShellOption(GPUserInfo* user) const;
    // A buffer kept across the login with its two counters; the snapshot frees it.
    void KeepPendingBuffer(const uint8_t* data, size_t size);
    void ClearPendingBuffer();
    size_t GetPendingBufferSize() const { return m_pendingBuffer.size(); }
    uint32_t GetPendingCount() const { return m_pendingCount; }
    uint32_t GetPendingUsed() const { return m_pendingUsed; }
    // A counter and two flags of the session the snapshot starts afresh.
    void SetSnapshotMarks(uint32_t counter, uint8_t flagA, uint8_t flagB) {
        m_snapshotCounter = counter;
        m_snapshotFlagA = flagA;
        m_snapshotFlagB = flagB;
    }
    uint32_t GetSnapshotCounter() const { return m_snapshotCounter; }
    uint8_t GetSnapshotFlagA() const { return m_snapshotFlagA; }
    uint8_t GetSnapshotFlagB() const { return m_snapshotFlagB; }
    // --- End of what the session and handlers ask.

    // --- What the battle presentation asks of the manager ---
    // The factor the battle's event entries slow the game time down by (1.0 unless an entry changed it): the
    // game speed factor the frame multiplies the game time by.
    double GetTimeScale() const { return m_gameSpeedFactor; }
    void SetTimeScale(double scale) { m_gameSpeedFactor = scale; }
    // The player tapped a character in the village or a friend's village; a play's load clears it.
    bool IsCharacterTapped() const { return m_characterTapped != 0; }
    void SetCharacterTapped(bool on) { m_characterTapped = on ? 1 : 0; }
    // --- End of what the battle presentation asks.

    // --- Texts, result popups and chat (game-manager views) ---
    using ViewText = std::basic_string<unsigned int>;
    // Item and hero texts (GameManagerTexts.cpp): master data and UI text keys into the UI's text. A
    // missing template gives "Unknow" (a literal for the item stats and the full name, a key for grades).
    ViewText GetItemMainStatName(uint32_t itemId);
    int GetItemMainStatValue(const GPMDBItemTemplate* item, uint8_t level);
    ViewText GetItemMainStatValueText(uint32_t itemId, int level);
    ViewText GetItemSubStatName(uint32_t itemId);
    int GetItemSubStatValue(const GPMDBItemTemplate* item);
    ViewText GetItemSubStatValueText(uint32_t itemId);
    ViewText GetItemMainStatPrefix(uint32_t itemId);
    ViewText GetItemSubStatPrefix(uint32_t itemId);
    ViewText GetItemDisplayName(const GPMDBItemTemplate* item, bool withName);
    ViewText GetHeroGradeName(const GPMDBHeroTemplateS* hero, bool withName);
    ViewText GetHeroGradeNickName(const GPMDBHeroTemplateS* hero, bool withNick);
    ViewText GetHeroDisplayName(const GPMDBHeroTemplateS* hero, bool shortForm);
    ViewText GetHeroFullName(uint32_t heroId);
    ViewText GetJobNameText(int job);
    // The hero template's name, and its second text (the nick) that follows it.
    ViewText GetHeroTemplateNameText(const GPMDBHeroTemplateS* hero);
    ViewText GetHeroTemplateSubText(const GPMDBHeroTemplateS* hero);

    // Shared popup helpers: a layout with "txt_error_title" and "txt_error_msg"; the NoBack form marks
    // its root so the back key leaves it open. Both answer the layout's root.
    Engine::PointerTo<UINode> ShowErrorPopup(const std::string& layout, const ViewText& title,
                                             const ViewText& message);
    Engine::PointerTo<UINode> ShowErrorPopupNoBack(const std::string& layout, const ViewText& title,
                                                   const ViewText& message);
    // The "icon_job_*" node of the hero's job (element variants for element heroes) shown, the others
    // hidden.
    void SetJobIcon(const Engine::PointerTo<UINode>& iconNode, const GPMDBHeroTemplateS* hero);
    // The item panels' own lines: hidden, and for their item types the four generic stat nodes too.
    void FillAccessoryDescription(const Engine::PointerTo<UINode>& root, const GPMDBItemTemplate* item,
                                  int level);
    void FillGemDescription(const Engine::PointerTo<UINode>& root, const GPMDBItemTemplate* item,
                            uint32_t itemId, int level);
    // The id lies in "heroelement_id_min".."heroelement_id_max" of the setting table.
    bool IsElementHero(uint32_t heroId);

    // Error popups by result code (GameManagerPopups.cpp): UI 403 with the family's title and the
    // message of the code.
    static constexpr uint32_t kErrorBoxUIId = 403;
    void ShowEquipItemError(int code);
    void ShowPostError(int code);
    void ShowBuyItemError(int code, int subCode);
    void ShowHeroDeckAddError(int code);
    void ShowQuestError(int code);
    void OpenPopup406();
    void OpenPopup407();
    void OpenPopup408();
    void OnGuestAccountIssued(const char* accountId, int value) {
        (void)accountId;
        (void)value;
    }
    // Connected: to the village. Otherwise the login again with the address file's server; the file is
    // rewritten with the account id only when that worked.
    void RetryGuestSignIn(const std::string& accountId, bool requestGuestAccount);

    // Chat lines and operations notices (GameManagerChat.cpp).
    static constexpr int kMaxChatLines = 49;
    static constexpr uint32_t kGmBannerUIId = 368;
    static constexpr uint32_t kGmopNoticeUIId = 528;
    void AddChatMessage(int32_t type, const char* name, const char* message, int32_t route,
                        int32_t routeSource, int32_t linkKind, int32_t linkId, int32_t reasonCode);
    const Engine::ListOf<stChatting>& GetChatMessages() const { return m_chatMessages; }
    uint32_t GetLastChatTimeMs() const { return m_lastChatTimeMs; }
    void SetLastChatTimeMs(uint32_t ms) { m_lastChatTimeMs = ms; }
    std::pair<ViewText, bool>& PushGmopNotice(const ViewText& text, bool quitOnClose);
    std::list<std::pair<ViewText, bool>>& GetGmopNotices() { return m_gmopNotices; }
    // The command "Close GMOP Popup.": the front notice goes; the next opens without the no-back mark. A
    // notice that quits on close empties the queue and quits.
    void CloseGmopNotice();

    // Mail and quest rewards (GameManagerRewards.cpp). Kinds 1 gem, 2 gold, 3 key, 4 fame, 10 topaz.
    static constexpr uint32_t kRewardPopupUIId = 369;
    void ClearPendingRewards();
    void AddPendingReward(int32_t kind, int32_t amount);
    void MarkPendingReward(int32_t kind, int32_t flag);
    void ShowMailReceivedRewards();
    void RequestNextMailReward();
    void RequestNextQuestReward();
    void SetPostReceiveAllEnabled(bool enabled);
    void RefreshMailPage();
    void ShowRewardResult(int32_t kind, uint32_t id, bool refreshMail);
    // The quest and mail answers' name for the same popup of a received item (kind 0) or hero.
    void ShowAcquiredObject(int32_t kind, uint32_t templateId, bool refreshMail) {
        ShowRewardResult(kind, templateId, refreshMail);
    }
    // The header-only quest list request (2050).
    void RequestQuestList();
    bool IsReceiveAllActive() const { return m_receiveAllActive != 0; }
    void SetReceiveAllActive(bool active) { m_receiveAllActive = active ? 1 : 0; }
    uint32_t GetQuestRewardCursor() const { return m_questRewardCursor; }
    int32_t GetMailPage() const { return m_mailPage; }
    void SetMailPage(int32_t page) { m_mailPage = page; }
    int32_t GetMailTab() const { return m_mailTab; }
    void SetMailTab(int32_t tab) { m_mailTab = tab; }

    // Shop purchase and cash-shop draw results (GameManagerPopups.cpp).
    void ShowShopPurchaseResult(int32_t kind, uint32_t id);
    virtual void ShowCashShopDrawResult(bool show, uint32_t cashItemId, uint32_t itemTemplateId,
                                        uint32_t heroTemplateId, uint8_t noRetry, bool shopTab8);
    // Queues the task that makes "hero_retry_btn" usable again one second from now.
    void OnItemBuyingResultDelay();

    // Friend-hero report and event list (GameManagerRewards.cpp). The name field is 64 bytes and need not
    // end in a zero.
    static constexpr uint32_t kMaxEventProbabilities = 1024;
    void SendFriendHeroUsed(const char* nameField, uint8_t nameFlag, bool wildCard);
    void ClearEventProbabilities();
    int GetEventProbabilityCount() const { return static_cast<int>(m_eventProbabilities.count); }
    // A copy of the entry at the index; an empty entry past the end (the list stays as it is).
    stEventProbability GetEventProbability(uint32_t index) const;
    // The event-buff button shows while it is set; the login data's clear resets it with the list.
    bool IsEventProbabilityFlagSet() const { return m_eventProbabilityFlag != 0; }
    // --- End of texts, result popups and chat.

    // --- Small popups and state (GameManagerSmallPopups.cpp) ---
    // UI 362 with effect 31050 in its "effect_start"; nothing is kept.
    void PlayStartEffect();
    // The top layout is one the scene opened without the no-back mark (false with fewer than two).
    bool IsTopUIBackClosable();
    // Kinds 57..62.
    static bool IsSpecialCashItemKind(int16_t kind);
    // The 2-second repeat guard of the stage requests: true while it runs; re-armed to 2 s either way.
    bool TestAndRestartRequestCooldown();

    // The first pending result (chapter notice, level-up, quest clears, hero master), unless the tutorial
    // holds them.
    void ShowQuestClearResult();
    void AddQuestClear(int type, int id);
    void ClearQuestClears();
    int GetQuestClearCount() const { return static_cast<int>(m_questClearTypes.count); }
    void SetChapterNotice(bool pending, int stage) {
        m_chapterNoticePending = pending ? 1 : 0;
        m_chapterNoticeStage = stage;
    }
    // The stage-entry commands keep the latest reachable story stage; the stage-clear answer marks the
    // notice pending when that stage was the one played.
    void SetChapterNoticeStage(int stage) { m_chapterNoticeStage = stage; }
    void SetChapterNoticePending() { m_chapterNoticePending = 1; }
    bool IsChapterNoticePending() const { return m_chapterNoticePending != 0; }
    int GetChapterNoticeStage() const { return m_chapterNoticeStage; }
    void SetLevelUpPopupPending(bool pending) { m_levelUpPopupPending = pending ? 1 : 0; }
    bool IsLevelUpPopupPending() const { return m_levelUpPopupPending != 0; }
    void SetHeroMasterCount(int count) { m_heroMasterCount = count; }
    int GetHeroMasterCount() const { return m_heroMasterCount; }
    // The attendance event of the last attendance quest shown: the attendance quest type.
    int GetAttendanceEventId() const { return m_attendanceQuestType; }

    // Account creation: UI 393 with its 8-character name box editing (open), else the creation request at
    // once with the two (empty) request texts.
    void ShowCreateAccountPopup(bool openPopup);
    // Hides "txt_account_0".."_6" and shows the line of code 0..6; false for other codes.
    bool ShowAccountNameResult(int code);
    // An empty root becomes the scene's UI root (in the caller's pointer too).
    bool ShowGuildNameError(Engine::PointerTo<UINode>& root, bool creating, int code);
    void ShowGuildNameErrorPopup(bool creating, int code);

    // Modes 1 arena, 2 day dungeon, 3 random mode, 4 siege.
    void UpdateRemainCountTexts(int mode);
    void ShowRandomLevelUpResult(int kind);

    static constexpr int kSavedDeckCount = 6;
    // The n-th occupied slot (from 1) of the current deck; null for 0, above 5 or too few heroes.
    GPMoveObject* GetCurrentDeckHero(int n);
    void ClearSelectedWildcard();
    void SetSelectedWildcard(uint32_t index) { m_selectedWildcard = index; }
    uint32_t GetSelectedWildcard() const { return m_selectedWildcard; }
    void SetPreviousWildcard(uint32_t index) { m_previousWildcard = index; }
    uint32_t GetPreviousWildcard() const { return m_previousWildcard; }
    void SetWildcardActive(int active) { m_wildcardActive = static_cast<uint8_t>(active); }
    uint8_t IsWildcardActive() const { return m_wildcardActive; }
    // Decks 0..5; others answer 0 and change nothing.
    void SetSavedDeckFormation(int deck, int formation);
    int GetSavedDeckFormation(int deck) const;
    // Cached until the zone view unloads; searched in the scene's UI while empty.
    Engine::PointerTo<UIZoneSelectScrollView> GetZoneSelectScrollView();
    void SetZoneSelectScrollView(const Engine::PointerTo<UIZoneSelectScrollView>& view);
    bool IsWorldMapLevelOpen(int level) const;
    // --- End of small popups and state.

    // Battle plays
    // The stage picked last for a battle; it chooses the battle music.
    uint32_t GetSelectedStageId() const { return m_selectedStageId; }
    void SetSelectedStageId(uint32_t stageId) { m_selectedStageId = stageId; }
    // The week-dungeon popup stores its stage; a battle entered otherwise sets it here.
    void SetWeekDungeonStageId(int stageId) { m_weekDungeonStageId = stageId; }
    // The arena or siege points before and after the last battle, and the fame an arena battle gave.
    uint32_t GetBattlePointsBefore() const { return m_battlePointsBefore; }
    uint32_t GetBattlePointsAfter() const { return m_battlePointsAfter; }
    void SetBattlePoints(uint32_t before, uint32_t after) {
        m_battlePointsBefore = before;
        m_battlePointsAfter = after;
    }
    uint32_t GetArenaFameGained() const { return m_arenaFameGained; }
    void SetArenaFameGained(uint32_t fame) { m_arenaFameGained = fame; }
    // --- Tower, week dungeon, attendance and quest windows, failure boxes, player skill tree ---
    // (GameManagerTowerViews.cpp, GameManagerQuestWindows.cpp, GameManagerFailureBoxes.cpp,
    // GameManagerSkillTree.cpp)
    // The tower screen's floor: the next floor to climb (next) or the one selected in the tower list.
    void UpdateLimitlessTowerView(bool next);
    // The setting texts "limitless_tower_max_floor" (the top floor's stage id) and
    // "limitless_secret_max_floor", read on every call; 0 when they do not parse.
    int GetLimitlessTowerMaxFloor();
    int GetLimitlessSecretMaxFloor();
    // One store for the kind of the next battle: 2 story/world-map stage, 3 tower floor, 4 siege, 7 week
    // dungeon, 8 secret tower stage, 9 raid (0 after the per-login reset). It is also the return kind the
    // village reads when the player comes back.
    void SetLimitlessTowerFloor(int mode) { m_battleMode = mode; }
    void SetBattleMode(int mode) { m_battleMode = mode; }
    void SetReturnKind(int kind) { m_battleMode = kind; }
    int GetBattleMode() const { return m_battleMode; }
    int GetTowerFloorNumber() const { return m_towerFloorNumber; }
    int GetTowerFloorStageId() const { return m_towerFloorStageId; }
    // The week dungeon popup from today's local weekday and "Option.WeekDungeonLevel".
    void UpdateWeekDungeonView();
    int GetWeekDungeonStageId() const { return m_weekDungeonStageId; }
    // The day dungeon is the week dungeon: the stage being played, which its retry and rejoin buttons ask.
    int GetDayDungeonStageId() const { return m_weekDungeonStageId; }
    // The clock the weekday is read from; null restores the system clock. Reset leaves it.
    using WeekdayClock = time_t (*)();
    void SetWeekdayClock(WeekdayClock clock) { m_weekdayClock = clock; }
    // The attendance calendar of the user's attendance kind, marked up to `day`.
    void UpdateAttendanceView(int day);
    // Opens (or, with refresh, fills in place) the attendance event of the quest type on the page of the
    // player's current mission.
    void ShowAttendanceCheckEvent(int questType, std::string mainKey, std::string subKey, bool refresh);
    void FillAttendanceMissions(int questType, std::string mainKey, std::string subKey,
                                Engine::PointerTo<UINode> root, int pageCount, int page);
    // "attendance_quest_main_title_" or "attendance_quest_sub_title_" + type + "_" + page.
    std::string SetAttendanceQuestTitles(int questType, bool main);
    // The quest window (UI 412) and the SP quest window (UI 494), each with a quest-giver voice.
    void OpenQuestWindow();
    void OpenSPQuestWindow();
    int GetQuestTab() const { return m_questTab; }
    void SetQuestTab(int tab) { m_questTab = tab; }
    int GetPendingQuestTab() const { return m_pendingQuestTab; }
    void SetPendingQuestTab(int tab) { m_pendingQuestTab = tab; }
    bool IsQuestWindowRequested() const { return m_questWindowRequested != 0; }
    void SetQuestWindowRequested(bool on) { m_questWindowRequested = on ? 1 : 0; }
    bool IsSPQuestWindowRequested() const { return m_spQuestWindowRequested != 0; }
    void SetSPQuestWindowRequested(bool on) { m_spQuestWindowRequested = on ? 1 : 0; }
    // The refusals of the week-dungeon entry (3072), retry (3082) and result report (3092) and of the
    // formation upgrade (3202).
    void ShowWeekDungeonEnterError(int result, int paymentCode);
    void ShowWeekDungeonRetryError(int result, int paymentCode);
    void ShowWeekDungeonResultError(int result);
    void ShowFormationUpgradeError(int result);
    // The player skill tree: page 0 or 1 from the current preset.
    static constexpr int kPlayerSkillTierCount = 14;
    void UpdatePlayerSkillView(int page);
    void UpdatePlayerSkillTier(const Engine::PointerTo<UINode>& slotA, const Engine::PointerTo<UINode>& slotB,
                               int learnedSkill, int skillA, int skillB, bool isNew);
    void SetPlayerSkillIcon(const Engine::PointerTo<UINode>& slot, bool locked, bool learned, int skillId,
                            bool isNew);
    void OpenPlayerSkillRubyLearnPopup(int tier, int skillId);
    void OpenPlayerSkillLearnPopup(int tier, int skillId);
    // Null when the page has no entry.
    const Engine::ArrayOf<int>* GetPlayerSkillGroup(int page) const;
    void SetSkillTreePage(int page) { m_skillTreePage = page; }
    int GetSkillTreePage() const { return m_skillTreePage; }
    // The ruby price of a tier 0..13; 0 outside.
    static int GetPlayerSkillLearnCost(int tier);
    int GetPlayerSkillSlot(int tier) const {
        return tier >= 0 && tier < kPlayerSkillTierCount ? m_playerSkillSlots[tier] : 0;
    }
    int GetSkillLearnSkillId() const { return m_skillLearnSkillId; }
    int GetSkillLearnTier() const { return m_skillLearnTier; }
    int GetSkillLearnCost() const { return m_skillLearnCost; }
    // --- End of tower, week dungeon, quest windows and skill tree.

    // Rename results, formation screens, item enchant, hero cards and selection popups, raid camera and
    // extra slots, item upgrade result
    // A rename answer's result code (and payment sub-code for 800) as a box of UI 403.
    void ShowGuildRenameResult(int result, int paymentCode);
    // The village play reloads its lists when next loaded.
    void RequestVillageRefresh();
    // The mark chosen in the guild's name popups (creation and rename), -1 while none is.
    int GetSelectedGuildMark() const { return m_selectedGuildMark; }
    void SetSelectedGuildMark(int mark) { m_selectedGuildMark = mark; }
    // The 0-based mark of the player's own guild, from the guild record the guild answers stored; -1
    // without a guild or while no record of the current guild has arrived. A popup's choice never shows
    // here: the guild takes a mark only through the server's record.
    int GetMyGuildMarkIndex() const;
    static constexpr uint32_t kFormationUpgradeListUIId = 123;
    static constexpr uint32_t kFormationUpgradePopupUIId = 124;
    static constexpr uint32_t kFormationUpgradeResultUIId = 417;
    static constexpr int kFormationCount = 4;
    static constexpr int kMaxFormationLevel = 40;
    // The master-data key of a formation's record at a level.
    static int FormationRecordKey(int index, int level) { return level + kMaxFormationLevel * index; }
    void UpdateFormationUpgradeList();
    void UpdateFormationBonusTexts();
    void FillFormationUpgradePopup();
    void ShowFormationUpgradeResult();
    int GetSelectedFormation() const { return m_selectedFormation; }
    void SetSelectedFormation(int index) { m_selectedFormation = index; }
    // Full 64-bit uids: a uid above 32 bits never names another item.
    void SetEnchantItem(uint64_t uid, int level, int exp, int templateId);
    // Fills the open item enchant popup; a null material shows "no_material".
    void UpdateItemEnchantView(const GPItem* material);
    void ClearEnchantMaterialMarks();
    uint64_t GetEnchantItemUid() const { return m_enchantItemUid; }
    int GetEnchantItemLevel() const { return m_enchantItemLevel; }
    int GetEnchantItemExp() const { return m_enchantItemExp; }
    int GetEnchantItemTemplateId() const { return m_enchantItemTemplateId; }
    uint64_t GetEnchantMaterialUid() const { return m_enchantMaterialUid; }
    int GetEnchantMaterialTemplateId() const { return m_enchantMaterialTemplateId; }
    int GetEnchantMaterialLevel() const { return m_enchantMaterialLevel; }
    static constexpr uint32_t kSelectBoxPopupUIId = 421;
    static constexpr uint32_t kSelectBoxPopupAltUIId = 422;
    // Empties the card for a null hero.
    void FillHeroCard(const Engine::PointerTo<UINode>& card, const GPMDBHeroTemplateS* hero);
    void OpenHeroControlSelect(int selectBoxId, const std::string& triggerName);
    void OpenSelectBoxPopup(int selectBoxId);
    void OpenSelectBoxPopupAlt(int selectBoxId);
    int GetSelectBoxId() const { return m_selectBoxId; }
    int GetSelectBoxChoice() const { return m_selectBoxChoice; }
    void SetSelectBoxChoice(int choice) { m_selectBoxChoice = choice; }
    // Reach the hero enchant list only while it is open.
    void ClearHeroEnchantTarget();
    void SetHeroEnchantResult(const GPPacketDataEnchantHero* const results[5],
                              const GPPacketDataHero* const removed[6], uint32_t count);
    Engine::PointerTo<UINode>& GetDisabledNode() { return m_disabledNode; }
    void SetDisabledNode(const Engine::PointerTo<UINode>& node) { m_disabledNode = node; }
    void ReleaseDisabledNode();
    // The current play's camera: custom zoom and position, 0 without a camera.
    float GetCameraZoom() const;
    Engine::Vector3<float> GetCameraPosition() const;
    // Sets the zoom and jumps (on the next task run) to the dragon point, or back to the saved x and z.
    void MoveRaidCamera(float zoom, bool toDragon);
    float GetRaidCameraZoom() const { return m_raidCameraZoom; }
    void SetRaidCameraZoom(float zoom) { m_raidCameraZoom = zoom; }
    const Engine::Vector3<float>& GetRaidCameraPosition() const { return m_raidCameraPosition; }
    void SetRaidCameraPosition(const Engine::Vector3<float>& position) { m_raidCameraPosition = position; }
    void ShowExtraSlotSuccess(bool heroSlot);
    static constexpr uint32_t kItemUpgradeResultUIId = 418;
    void ShowItemUpgradeResult(int itemTemplateId, uint64_t itemUid, bool offerNext);
    // The shown item is the upgrade item from then on (the button chains' pair).
    int GetUpgradeResultTemplateId() const { return m_buttonChainFields.upgradeItemTemplateId; }
    uint64_t GetUpgradeResultItemUid() const { return m_buttonChainFields.upgradeItemUid; }
    uint8_t GetUpgradeResultGrade() const { return m_upgradeResultGrade; }
    // --- End of rename results, formations, enchant, hero cards, raid camera and item upgrade.

    // Operation answers: hero values before an operation and the marks the answers leave
    struct OperationSnapshot {
        int16_t enchantPoint = 0;
        uint8_t enchant = 0;
        int32_t maxHP = 0;
        int32_t attack = 0;
        int32_t defence = 0;
        int16_t attackSpeed = 0;
        int16_t level = 0;
    };
    const OperationSnapshot& GetOperationSnapshot() const { return m_operationSnapshot; }
    void SetOperationSnapshot(const OperationSnapshot& snapshot) { m_operationSnapshot = snapshot; }
    // Read when the combine result closes; cleared by the enchant screen's close.
    bool IsCombineResultShown() const { return m_combineResultShown != 0; }
    void SetCombineResultShown(bool shown) { m_combineResultShown = shown ? 1 : 0; }
    // The item enchant flag is the material pick's mark: the popup's opening and the enchant answer, which
    // both leave the popup without a material, clear it, so the next pick starts afresh.
    bool GetItemEnchantFlag() const { return itemEnchantMaterialPick.selected; }
    void SetItemEnchantFlag(bool flag) { itemEnchantMaterialPick.selected = flag; }
    // The purchase id of the last purchase answer handled (0 at start): the same purchase never grants twice.
    uint64_t GetLastPurchaseID() const { return m_lastPurchaseID; }
    void SetLastPurchaseID(uint64_t id) { m_lastPurchaseID = id; }
    // Set by the shop screens, sent as the last field of the purchase request.
    uint32_t GetShopPurchaseContext() const { return m_shopPurchaseContext; }
    void SetShopPurchaseContext(uint32_t value) { m_shopPurchaseContext = value; }
    // The topaz retry waiting for its ticket: 0 none, 1 battlefield continue, 2 tower continue, 3 item
    // take-off, 4 item upgrade, 5 combine retry, 6 arena retry.
    int32_t GetPendingTopazKind() const { return m_pendingTopazKind; }
    void SetPendingTopazKind(int32_t kind) { m_pendingTopazKind = kind; }
    // The seven castle records of the last siege map answer.
    static constexpr int kSiegeCastleCount = 7;
    const SiegeCastleRecord* GetSiegeCastles() const { return m_siegeCastles; }
    SiegeCastleRecord* GetSiegeCastles() { return m_siegeCastles; }
    // What the siege and arena result answers leave for the result screens.
    struct OperationResultBlock {
        uint32_t first = 0;
        uint32_t second = 0;
        int32_t arenaA = 0;
        int32_t arenaB = 0;
    };
    OperationResultBlock& GetOperationResultBlock() { return m_operationResultBlock; }
    // --- End of operation answers.
    // Requests and battle reports
    // The requests' anti-repeat guard: false when the slot (0..6) was let through less than `seconds` ago on
    // the client manager's frame clock; otherwise the slot takes the current time and the answer is true.
    // Other slots are refused.
    static constexpr int kRequestGuardSlots = 7;
    bool IsRequestAllowed(uint32_t slot, uint32_t seconds);
    // The battle serial of the last entered battle (stage, tower, arena or raid), sent back by its report.
    uint64_t GetBattleSerial() const { return m_battleSerial; }
    void SetBattleSerial(uint64_t serial) { m_battleSerial = serial; }
    // The siege entry zeroes the damage value, each siege wave's report stores its damage; the siege value is
    // the home level the siege answers mark, and goes out with every wave's report.
    uint32_t GetSiegeDamage() const { return m_siegeDamage; }
    void SetSiegeDamage(uint32_t damage) { m_siegeDamage = damage; }
    uint32_t GetSiegeValue() const { return static_cast<uint32_t>(m_siegeInfo.ownCastleLevel); }
    void SetSiegeValue(uint32_t value) { m_siegeInfo.ownCastleLevel = static_cast<int32_t>(value); }
    // --- End of requests and battle reports.
    // Battle computation: the leader's stat by level.
    // The leader bonus of a hero template at a level; 0 or less gives none.
    int32_t CalcHeroAbilityValue(uint32_t templateID, int level) const;
    // Battle turn answers: the refused-skill tooltip, the skill preview's attack labels, the equip sound,
    // the slot chosen on the hero detail and the skill-button lock (GameManagerBattleTurn.cpp).
    // The tooltip text key of a refused skill button (codes 2..8; other codes show nothing).
    void ShowSkillRefusalTooltip(int code);
    static const char* SkillRefusalTooltipKey(int code);
    // The skill preview names the attack it shows (0 normal, 1 critical); the current play names a skill.
    void NotifyPreviewAttack(int kind);
    void NotifyBattleAttack(uint32_t skillID);
    // The equip sound of an item template's sound number.
    void PlayItemWearSound(int soundNumber);
    uint8_t GetItemSortOrderValue() const { return m_itemSortOrderValue; }
    void SetItemSortOrderValue(uint8_t order) { m_itemSortOrderValue = order; }
    // The skill-button lock: the skill preview's demonstration byte under the name the back-to-idle answer
    // clears it by.
    // Tutorial, hubs and growth results: the marks the village, the world map, the tutorial steps and the
    // growth popups keep here.
    // The tower floor list scrolls to the entry when it next loads while the flag is set.
    void SetTowerListScrollRequest(uint8_t flag, int entry) {
        m_towerListScrollFlag = flag;
        m_towerListScrollEntry = entry;
    }
    uint8_t GetTowerListScrollFlag() const { return m_towerListScrollFlag; }
    int GetTowerListScrollEntry() const { return m_towerListScrollEntry; }
    // Set by the village when it arrives with nothing to reopen (or a level step due); read and cleared by
    // the village arrival.
    uint8_t GetVillageTutorialCheck() const { return m_villageTutorialCheck; }
    void SetVillageTutorialCheck(uint8_t check) { m_villageTutorialCheck = check; }
    // Once per login: the first world-map visit focuses the latest stage.
    uint8_t IsMapFocused() const { return m_worldMapFocused; }
    void SetMapFocused(uint8_t focused) { m_worldMapFocused = focused; }
    uint8_t GetReturnShortcutMark() const { return m_returnShortcutMark; }
    void SetReturnShortcutMark(uint8_t mark) { m_returnShortcutMark = mark; }
    uint8_t IsTowerBoastPending() const { return m_towerBoast.IsPending() ? 1 : 0; }
    void SetTowerBoastPending(uint8_t pending) { m_towerBoast.SetPending(pending != 0); }
    // The last combined hero (uid's low 32 bits) and its template, read by the combine screens.
    uint32_t GetLastCombinedHeroUid() const { return m_lastCombinedHeroUid; }
    int GetLastCombinedTemplateId() const { return m_lastCombinedTemplateId; }
    void SetLastCombinedHero(uint32_t uid, int templateId) {
        m_lastCombinedHeroUid = uid;
        m_lastCombinedTemplateId = templateId;
    }
    // The village music; nothing while a tutorial step runs.
    void PlayVillageBGM();
    // Pending popups the hubs ask for once their screen is up; each does nothing while nothing waits.
    bool ShowPendingQuestClearPopup();
    bool ShowPendingQuestClearPopupIfAny();
    bool ShowPendingAttendancePopup();
    void OpenEncyclopedia();
    // The enchant screen for the hero selected in the hero-card list.
    void OpenHeroEnchant();
    void SetEnchantTarget(uint64_t heroUid);
    // --- End of tutorial, hubs and growth results.
    // Arena and raid (GameManagerArena.cpp): countdown timers of the user record on the server clock, the
    // arena grades, remaining-time texts, the raid leave report and the arena battle set-up.
    // Timer k ends that many seconds from now (never below 0); its full duration; what is left of it.
    void SetTimerRemaining(uint32_t timer, double seconds);
    void SetTimerDuration(uint32_t timer, double seconds);
    double GetTimerRemaining(uint32_t timer);
    // Remaining / duration, 0..1.
    double GetTimerProgress(uint32_t timer);
    // Grade 1..9 by the ten settings "arena_point_cut_1".."arena_point_cut_10"; with the top check, 9 for
    // the arena model's top points.
    int GetArenaGrade(int points, bool topCheck);
    // The UI text of "[@arena_lv_" + grade + "]".
    ViewText GetArenaGradeText(int grade);
    // The largest `units` units of the seconds ("day", "hour", "minute", "second" texts), largest first.
    ViewText MakeRemainTimeText(int seconds, int units);
    bool SendRequest3416(uint32_t raidId, uint64_t accountId);
    // Locks the game speed at 1.0 and, for play mode 6, enters the arena play on the stage.
    void SetupArenaBattle(int playMode, uint32_t stageId, bool friendBattle);
    // The bonus points of the last arena battle (the result answer keeps them for the win screen).
    int32_t GetArenaBonusPoints() const { return m_arenaBonusPoints; }
    void SetArenaBonusPoints(int32_t points) { m_arenaBonusPoints = points; }
    // --- End of arena and raid.
    // --- Battle sync: the siege wave verdict ---
    // Set when a siege wave was won, cleared when it was lost, just before the wave's report. The answer to
    // the report goes on to the wave-cleared steps while it is set and ends the battle while clear; the
    // answer and the siege play's load clear it.
    bool IsSiegeWaveWon() const { return m_siegeWaveWon != 0; }
    void SetSiegeWaveWon(bool won) { m_siegeWaveWon = won ? 1 : 0; }
    // Hero and item detail marks and the logout flag (GameManagerDetailMarks.cpp).
    // Hides the group and its stars "img_grade_star_01".."07", then shows the grade's star and the group;
    // a grade outside 1..7 leaves the group hidden.
    void ShowGradeStar(const Engine::PointerTo<UINode>& group, int grade);
    // Hides the group and its marks "enchant_+1".."5", then shows the level's mark and the group; a level
    // outside 1..5 leaves the group hidden.
    void ShowEnchantMark(const Engine::PointerTo<UINode>& group, int level);
    // Set by the log-out trigger, cleared when the logout answer returns to the login.
    bool IsLoggingOut() const { return m_loggingOut != 0; }
    void SetIsLoggingOut(bool on) { m_loggingOut = on ? 1 : 0; }
    // The equipment slot selected on the hero detail and inventory screens; 0 none.
    int32_t GetSelectedEquipSlot() const { return m_selectedEquipSlot; }
    void SetSelectedEquipSlot(int32_t slot) { m_selectedEquipSlot = slot; }
    // Battle start and pay-out answers: the battle's end marks, the quest and purchase bytes the answers
    // set and clear, and the popups they ask for (GameManagerPayouts.cpp).
    // Set at the last wave's end, when the battle's outcome is known: the play time stops. Every battle
    // start clears it (the siege's too, whose last wave leaves it clear).
    bool IsBattleFinished() const { return m_battleFinished != 0; }
    void SetBattleFinished(bool finished) { m_battleFinished = finished ? 1 : 0; }
    // The battle offers its paid continue while the party lies wiped out: the offer is the
    // heroes-exterminated mark, and the paid continue's answer takes it back so the resumed fight's play time
    // runs again.
    bool IsContinueOffered() const { return AreHeroesExterminated(); }
    void SetContinueOffered(bool offered) { SetHeroesExterminated(offered); }
    bool IsQuestRewardPending() const { return m_questRewardPending != 0; }
    void SetQuestRewardPending(bool pending) { m_questRewardPending = pending ? 1 : 0; }
    void AddCompletedQuestNotice(int type, int id) { AddQuestClear(type, id); }
    // The quest tab a caller asked for becomes the list's and the window's tab.
    void ApplyPendingQuestTab();
    void RefreshQuestScrollView();
    void MarkPendingRewardKind(int32_t kind) { MarkPendingReward(kind, 1); }
    // The purchase the shop action left to perform once the server lets it start.
    void SetPurchaseCallable(std::function<void()> purchase) { m_purchaseCallable = std::move(purchase); }
    bool HasPurchaseCallable() const { return static_cast<bool>(m_purchaseCallable); }
    // Runs the stored purchase once and leaves the store empty.
    void RunPurchaseCallable();
    // The verification retry is the delayed request 2800: armed here, the idle tick sends it 2 s later.
    bool IsVerifyRetryPending() const { return m_delayedRequestPending != 0; }
    void SetVerifyRetryPending(bool pending) { m_delayedRequestPending = pending ? 1 : 0; }
    bool IsCancelNoticePending() const { return m_cancelNoticePending != 0; }
    void SetCancelNoticePending(bool pending) { m_cancelNoticePending = pending ? 1 : 0; }
    void ClearBillingVerifyFlags() {
        m_delayedRequestPending = 0;
        m_cancelNoticePending = 0;
    }
    // The cash package popup of packages 11..43, outside tutorials.
    void UpdateCashPackageEvent(int kind, int eventState);
    // Closes the layout holding "ImageView_69" and tells the server (3432).
    void ClosePackageImageAndRefresh();
    // The fame answer names the friend the messenger popup it opens writes to: the user id (cut to the
    // 64-byte fame target, zero-padded) and the platform, which "Send fame messanger." reads back.
    void SetMessageTarget(const char* userId);
    void SetMessageTargetPlatform(int platform) { m_fameMessagePlatform = static_cast<int8_t>(platform); }

    // Topaz cost of continuing a lost fight
    // The settings' topaz cost of continuing the selected adventure stage (0 for a stage outside the three
    // difficulties) and the selected tower floor.
    int GetBattlefieldTopazCount() const;
    int GetTowerTopazCount() const;

    // Card tooltips and the tower friend panel
    // The skill of a hero template in "card_tooltip" beside the node: slot 1 first active, 2 second active, 3
    // first passive; hidden first, left hidden when the template, slot or skill is missing.
    void ShowHeroSkillTooltip(const Engine::PointerTo<UINode>& node, uint32_t heroTemplateId, int skillSlot,
                              bool forceRight);
    // The same for the hero selected in the hero card list, placed towards the screen centre.
    void ShowSelectedHeroSkillTooltip(const Engine::PointerTo<UINode>& node, int skillSlot);
    // The item the selected hero wears in slot 1..6 (3 accessory, 6 sixth slot); an empty closed slot says
    // why in the nearest "touch_tooltip_text".
    void ShowEquipSlotTooltip(const Engine::PointerTo<UINode>& node, int slot);
    // An item template at a level in "card_tooltip": hidden first, left hidden for an unknown template.
    void ShowEquipItemTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId, int level);
    void ShowAccessoryTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId, int level);
    void ShowSecondAccessoryTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId,
                                    int level);
    // 1 while the tower screen's friend panel is open.
    uint8_t GetTowerFriendPanelOpen() const { return m_towerFriendPanelOpen; }
    void SetTowerFriendPanelOpen(uint8_t open) { m_towerFriendPanelOpen = open; }
    // Login waiting screen and title-screen helpers of the button chains (GameManagerLoginWait.cpp).
    // Sounds and music stop, the device may sleep again, the waiting layout opens full screen with its
    // progress nodes hidden.
    void ShowLoginWaitScreen();
    // The platform's login token for the auth login; this platform has none, so the text is empty.
    std::string FetchLoginToken() const;
    // The selections and marks the button chains keep between touches; back to these values on Reset.
    struct ButtonChainFields {
        // The quest whose reward is claimed next; a hero reward keeps it until the hero is chosen.
        int32_t pendingQuestType = 0;
        int32_t pendingQuestId = 0;
        // The special quest list's choice: an index into the user's quest list.
        int32_t attainQuestIndex = 0;
        // The mail whose hero reward waits for the player's choice.
        uint64_t heroRewardMailId = 0;
        uint8_t luckyBoxFlag = 1;
        // What the pending equip replaces (1..6).
        int32_t equipKind = 0;
        // The item being upgraded, its whole uid kept: chosen by the upgrade and evolution buttons, then the
        // item the upgrade answer shows; the evolution, topaz and result buttons read it as the selected
        // item.
        uint64_t upgradeItemUid = 0;
        int32_t upgradeItemTemplateId = 0;
        // The extra slot the slot confirmation is about (4 weapon, 5 armour); the kind-4 enchant sends it.
        int32_t slotMode = 0;
        // The last skill learn request was paid with rubies; its answer reads it.
        uint8_t skillPaidWithRubies = 0;
        // Battle screen: the wildcard is reserved.
        uint8_t wildCardReserved = 0;
        // The stage's full-inventory notice is open.
        uint8_t inventoryFullFlag = 0;
        uint8_t wifiGuideFlag = 0;
    };
    ButtonChainFields& GetButtonChainFields() { return m_buttonChainFields; }
    // The selected item of the evolution, special-upgrade and topaz buttons: the item being upgraded.
    void SetSelectedItem(uint64_t uid, int32_t templateId) {
        m_buttonChainFields.upgradeItemUid = uid;
        m_buttonChainFields.upgradeItemTemplateId = templateId;
    }
    uint64_t GetSelectedItemUid() const { return m_buttonChainFields.upgradeItemUid; }
    int32_t GetSelectedItemTemplateId() const { return m_buttonChainFields.upgradeItemTemplateId; }
    // The hero sort kept before the sort screens changed it.
    uint8_t GetSavedHeroSortOrder() const { return m_heroSortOrder; }
    uint32_t GetSavedHeroSortKind() const { return m_heroSortKind; }
    // The custom village music and background chosen on the option screen (their settings are written by
    // the caller).
    void SetCustomBGM(int index) { m_customBGM = index; }
    void SetCustomBG(int index) { m_customBG = index; }

    // The trigger actions' shared state.
    // The user's experience just before a battle request, for the result screen.
    uint32_t GetBattleExpSnapshot() const { return m_battleExpSnapshot; }
    void SetBattleExpSnapshot(uint32_t exp) { m_battleExpSnapshot = exp; }
    // Which deck the deck screens choose for (9: raid).
    int GetDeckSelectMode() const { return m_deckSelectMode; }
    void SetDeckSelectMode(int mode) { m_deckSelectMode = mode; }
    // The attendance event to fill again once the current popup goes: a quest reward request marks it
    // (the reward-request flag; the hero choice's claim calls it the quest-reward-sent flag), for the
    // attendance quest type the event shows; the back button clears the mark.
    void SetPendingAttendancePopup(int questType) {
        m_attendancePopupPending = 1;
        m_attendanceQuestType = questType;
    }
    void SetRewardRequestFlag() { m_attendancePopupPending = 1; }
    bool IsAttendancePopupPending() const { return m_attendancePopupPending != 0; }
    int GetPendingAttendanceQuestType() const { return m_attendanceQuestType; }
    void ClearPendingAttendancePopup() { m_attendancePopupPending = 0; }
    // The hero template shown by the skill preview (0: none).
    uint32_t GetSkillPreviewHeroId() const { return m_skillPreviewHeroId; }
    void SetSkillPreviewHeroId(uint32_t id) { m_skillPreviewHeroId = id; }

    // Guild form, chat block and the event list
    // The guild-creation form's two rule agreements; the creation tab clears both.
    bool IsGuildNameRuleAgreed() const { return m_guildNameRuleAgreed != 0; }
    void SetGuildNameRuleAgreed(bool agreed) { m_guildNameRuleAgreed = agreed ? 1 : 0; }
    bool IsGuildNoticeRuleAgreed() const { return m_guildNoticeRuleAgreed != 0; }
    void SetGuildNoticeRuleAgreed(bool agreed) { m_guildNoticeRuleAgreed = agreed ? 1 : 0; }
    // The chat block: state 2 holds until the client time untilMs; other states block nothing.
    static constexpr int kChatBlocked = 2;
    void SetChatBlock(int state, uint32_t untilMs) {
        m_chatBlockState = state;
        m_chatBlockUntilMs = untilMs;
    }
    int GetChatBlockState() const { return m_chatBlockState; }
    // False while a block holds, after its system line went to the chat; a block that ran out is lifted.
    bool CheckChatBlock();
    // Appends an event (the list holds it by value); at kMaxEventProbabilities nothing is added.
    void AddEventProbability(const stEventProbability& event);
    void SetEventProbabilityFlag(bool on) { m_eventProbabilityFlag = on ? 1 : 0; }
    // --- Shared screens: message boxes, countdowns, the request guard and per-login reset, item and hero
    // texts, village entry, screen state, grades, growth openers, shop checks, the arena battle ---
    // Message boxes (GameManagerMessageBoxes.cpp). The message-table text of the message key (the key's own
    // bytes when it has none) under the title "[@!title]" + the title key's text.
    void ShowMessageBoxByPath(const std::string& layoutPath, const std::string& titleKey,
                              const std::string& messageKey);
    // Countdown timers 0..8 of the user record on the game clock (GameManagerCountdowns.cpp). Outside 0..8
    // or without a user: nothing is set, reads give 0, IsTimerFinished true for timers other than 1 and 2.
    double GetGameClock() const { return m_totalTime; }
    // Its whole seconds, for the times the user record keeps as 32-bit seconds on it.
    uint32_t GetGameClockSeconds() const {
        return m_totalTime <= 0.0            ? 0u
               : m_totalTime >= 4294967295.0 ? 4294967295u
                                             : static_cast<uint32_t>(m_totalTime);
    }
    bool IsTimerFinished(uint32_t index);
    // " N day|hour|minute" (one unit) or "last_time N day N hour N minute time_before" (agoForm).
    ViewText MakeLastTimeText(int minutes, bool agoForm, int maxUnits);
    // Item and hero texts (GameManagerItemTexts.cpp).
    ViewText GetHeroAbilityStatName(uint32_t heroTemplateId);
    // The inventory's tab: 0 equipment, 1 jewels.
    uint32_t GetInventoryTab() const { return m_inventoryTab; }
    void SetInventoryTab(uint32_t tab) { m_inventoryTab = tab; }
    // Village entry (GameManagerVillageEntry.cpp). Each result test answers whether it opened the result
    // popup.
    bool ShowPendingResultPopup();
    void ShowFriendHelpPopup();
    void ShowDailyPackagePopup(bool skip);
    // Test sign-in: set by the login triggers just before they log in with the stored guest account, kept
    // until the reset. A run without touches: clicks hand no action over (the action lock), the account
    // creation answer opens no popup, the deactivation speaks for the guest id, and the village-entry popups
    // and the messenger options stay off.
    bool IsTestSignInMode() const { return m_testSignInMode != 0; }
    void SetTestSignInMode(bool on) { m_testSignInMode = on ? 1 : 0; }
    bool IsCashEventHidden() const { return m_cashEventHidden != 0; }
    void SetCashEventHidden(bool hidden) { m_cashEventHidden = hidden ? 1 : 0; }
    bool IsLoginPopupsShown() const { return m_loginPopupsShown != 0; }
    void SetLoginPopupsShown(bool shown) { m_loginPopupsShown = shown ? 1 : 0; }
    uint32_t GetPendingAttendanceDays() const { return m_pendingAttendanceDays; }
    void SetPendingAttendanceDays(uint32_t days) { m_pendingAttendanceDays = days; }
    bool IsDailyPackageChecked() const { return m_dailyPackageChecked != 0; }
    void SetDailyPackageChecked(bool checked) { m_dailyPackageChecked = checked ? 1 : 0; }
    // Screen state and small screen operations (GameManagerScreenState.cpp).
    // The stage skips a skip button chose (1 or 10): the confirmation popups' "Go to VIP Skip." asks for
    // them.
    uint32_t GetSkipCount() const { return m_skipCount; }
    void SetSkipCount(uint32_t count) { m_skipCount = count; }
    uint32_t GetVipSkipCount() const { return m_skipCount; }
    uint32_t GetRaidTargetId() const { return m_raidTargetId; }
    void SetRaidTargetId(uint32_t id) { m_raidTargetId = id; }
    uint32_t GetCostumeShopHero() const { return m_costumeShopHeroId; }
    void SetCostumeShopHero(uint32_t heroTemplateId) { m_costumeShopHeroId = heroTemplateId; }
    uint32_t GetGachaHighGradeCount() const { return m_gachaHighGradeCount; }
    // The two flags of the billing-verify answer: the retry (1) and the cancel notice (2).
    void SetBillingVerifyFlag(int index, bool on);
    bool GetBillingVerifyFlag() const { return m_delayedRequestPending != 0; }
    bool GetBillingVerifyFlag2() const { return m_cancelNoticePending != 0; }
    // The cash item of the purchase being started: the argument the verification request 2800 carries.
    uint32_t GetPendingShopItemId() const { return m_delayedRequestArgument; }
    void SetPendingShopItemId(uint32_t id) { m_delayedRequestArgument = id; }
    bool GetBoastShareFlag() const { return m_boastShareFlag != 0; }
    void SetBoastShareFlag(bool on) { m_boastShareFlag = on ? 1 : 0; }
    // The friend record of the last fame message: 64 bytes copied in (a null record clears it).
    static constexpr std::size_t kFameMessageTargetSize = 64;
    void SetFameMessageTarget(const void* record);
    const uint8_t* GetFameMessageTarget() const { return m_fameMessageTarget; }
    void SetFameMessagePlatform(int8_t platform) { m_fameMessagePlatform = platform; }
    int8_t GetFameMessagePlatform() const { return m_fameMessagePlatform; }
    uint32_t GetRubyConsumedAmount() const { return m_rubyConsumedAmount; }
    void SetRubyConsumedAmount(uint32_t amount) { m_rubyConsumedAmount = amount; }
    // Steps 0..6; others read 0 and are not written.
    void SetRubyConsumeRewardFlag(uint8_t value, int index) {
        if (index >= 0 && index < kRubyConsumeRewardSteps) {
            m_rubyConsumeRewardFlags[index] = value;
        }
    }
    uint8_t GetRubyConsumeRewardFlag(int index) const {
        return index >= 0 && index < kRubyConsumeRewardSteps ? m_rubyConsumeRewardFlags[index] : uint8_t{0};
    }
    // The re-login close command asked the server to log out; the logout answer then goes back to the
    // login and clears it, and until then the command does not ask again.
    bool IsReturnToLoginRequested() const { return m_returnToLoginRequested != 0; }
    void SetReturnToLoginRequested(bool on) { m_returnToLoginRequested = on ? 1 : 0; }
    bool IsAccountChangeRequested() const { return m_accountChangeRequested != 0; }
    void SetAccountChangeRequested(bool on) { m_accountChangeRequested = on ? 1 : 0; }
    uint32_t GetPendingBillingVerify() const { return m_pendingBillingVerify; }
    void SetPendingBillingVerify(uint32_t value) { m_pendingBillingVerify = value; }
    // The share in progress: kind, sub-kind and a text of at most 63 bytes, cut at a UTF-8 boundary.
    void SetBoastKind(uint32_t kind) { m_shareLogValue1 = static_cast<int>(kind); }
    void SetBoastSubKind(uint32_t kind) { m_shareLogValue2 = static_cast<int>(kind); }
    void SetBoastText(const char* text);
    void SetScreenshotPath(const std::string& path) { m_screenshotPath = path; }
    // The layout named by the UI text of the key, opened not full screen.
    Engine::PointerTo<UINode> OpenUIFileByUITextKey(const std::string& key);
    void RefreshCostumeScrollView();
    // The gacha answer's records (31 bytes each, at most `count`, none for a negative count) into the
    // user's gacha results (at most 11); counts grades 4 and up; starts the gacha view.
    static constexpr std::size_t kGachaRecordSize = 31;
    void ShowGachaResult(const Engine::PointerTo<UINode>& root, uint16_t gachaKind, int count,
                         const uint8_t* records);
    Game::TowerBoast& GetTowerBoast() { return m_towerBoast; }
    // Arena and siege grades (GameManagerGrades.cpp).
    int GetArenaGradeOfPoints(int points) { return GetArenaGrade(points, false); }
    void LoadSiegeGradeCuts(int kind, int level);
    int GetSiegeGrade(int kind, int level, int points);
    int GetSiegeGradePoints(int kind, int level, int grade);
    int GetSiegeNextGradePoints(int kind, int level, int grade);
    ViewText GetSiegeGradeText(int grade);
    // Hero growth, equipment and book openers (GameManagerGrowthOpeners.cpp).
    void OpenHeroTranscendence();
    void OpenHeroUpgrade();
    // "Equip item.": false only when the item does not fit the hero's attack type.
    bool FillItemChangeInfo();
    void RefreshZoneNewMarks();
    uint32_t GetHeroGrowthMode() const { return m_heroGrowthMode; }
    void SetHeroGrowthMode(uint32_t mode) { m_heroGrowthMode = mode; }
    // Shop purchase check and package offers (GameManagerShopCheck.cpp). 0 handled or passed on, 1 short of
    // rubies, 2 of fame, 3 of siege or VIP points.
    int CheckShopPurchase(const GPMDBCashItemTemplate* item, const Engine::PointerTo<UINode>& node);
    uint32_t GetPackageOfferId() const { return m_packageOfferId; }
    uint32_t GetPackageOfferValue() const { return m_packageOfferValue; }
    uint32_t GetPackageTier() const { return m_packageTier; }
    void SetPackageTier(uint32_t tier) { m_packageTier = tier; }
    int GetMonthPackageShopItemId(int kind) const;
    int GetMonthPackageId(int kind) const;
    void BuyMonthPackage(int kind);
    // Arena battle finish (GameManagerArenaBattle.cpp).
    void FinishArenaBattle(bool won);
    // --- End of shared screens.

    // Battle entry commands' state: the start button and what the result screens read.
    // The stage entered last (the latest reachable story stage at that moment is the chapter notice stage).
    uint32_t GetEnteredStageId() const { return m_enteredStageId; }
    void SetEnteredStageId(uint32_t stageId) { m_enteredStageId = stageId; }
    // Leaving the enchant screen closes a third layer while set (the limit-break, evolution and combine-retry
    // answers set it, the enchant list sets it by its base hero).
    bool IsEnchantExtraLayer() const { return m_enchantExtraLayer != 0; }
    void SetEnchantExtraLayer(bool on) { m_enchantExtraLayer = on ? 1 : 0; }
    // A text tooltip over the battle screen ("battlefield_skill_tooltip2").
    void ShowBattleTooltip(const std::basic_string<unsigned int>& text);
    // The quest screen's event tab, and the flag the quest tab's change clears.
    int GetQuestEventTab() const { return m_eventQuestTab; }
    void SetQuestEventTab(int tab) { m_eventQuestTab = tab; }
    bool IsQuestTabFlag() const { return m_questTabFromRecord != 0; }
    void SetQuestTabFlag(bool on) { m_questTabFromRecord = on ? 1 : 0; }
    // The enchanted hero's maximum HP, attack, defence and level before the enchant (index 0..3), kept by
    // the enchant and level-up answers for the result screen.
    static constexpr int kEnchantValueCount = 4;
    int GetValueBeforeEnchant(int index) const {
        return index >= 0 && index < kEnchantValueCount ? m_valuesBeforeEnchant[index] : 0;
    }
    void SetValuesBeforeEnchant(int maxHp, int attack, int defence, int level) {
        m_valuesBeforeEnchant[0] = maxHp;
        m_valuesBeforeEnchant[1] = attack;
        m_valuesBeforeEnchant[2] = defence;
        m_valuesBeforeEnchant[3] = level;
    }
    // The two counters a kind-1 enchant clears, and the hero-enchant option: the extra slot the slot
    // confirmation chose (the slot mode), the byte the kind-4 enchant (the extra-slot request) sends,
    // which also picks the upgrade close button's result popup.
    int GetEnchantCounter(int index) const { return m_enchantCounters[index == 0 ? 0 : 1]; }
    void SetEnchantCounter(int index, int value) { m_enchantCounters[index == 0 ? 0 : 1] = value; }
    uint8_t GetEnchantKind4Value() const { return static_cast<uint8_t>(m_buttonChainFields.slotMode); }
    void SetEnchantKind4Value(uint8_t value) { m_buttonChainFields.slotMode = value; }
    // The attendance quest type "Attendance Quest." opened last, or the event of the attendance quest
    // whose clear was shown last.
    int GetAttendanceQuestType() const { return m_attendanceQuestType; }
    void SetAttendanceQuestType(int questType) { m_attendanceQuestType = questType; }
    // View content fills (Game/ui/content): what they read of the manager (GameManagerViewContent.cpp).
    // The application version as "major.minor.patch".
    std::string GetVersionText();
    // The mode of the hero-card list of the current scene; 0 without the list.
    int GetHeroCardListMode();
    // The player's publisher-messenger friends that have a friend record in the game.
    int CountPlatformFriendsInGame();
    // Set with the server settings: the friend-invite buttons are hidden (review environment).
    bool IsFriendInviteHidden() const { return m_friendInviteHidden != 0; }
    void SetFriendInviteHidden(bool hidden) { m_friendInviteHidden = hidden ? 1 : 0; }
    // The hero template the last hero combination produced.
    uint32_t GetCombineResultHeroTemplateId() const { return m_combineResultHeroTemplateId; }
    void SetCombineResultHeroTemplateId(uint32_t id) { m_combineResultHeroTemplateId = id; }
    // A skill-preview demonstration plays: set by the preview's skill buttons (the skill-used flag), cleared
    // with the skill-button lock when a unit goes back to idle; while set the preview group is hidden.
    bool IsSkillPreviewPlaying() const { return m_skillPreviewPlaying != 0; }
    void SetSkillPreviewPlaying(bool playing) { m_skillPreviewPlaying = playing ? 1 : 0; }
    // Back to their defaults, from Reset.
    void ResetViewContentFields();
    // Screen and return commands: the back-button block and the mail sort mode copied when the mail screen
    // opens (GameManagerScreenCommands.cpp).
    bool IsBackButtonBlocked() const;
    void SetBackButtonBlocked(bool blocked);
    void SetMailSortMode(int mode);
    uint8_t m_backButtonBlocked = 0;
    int32_t m_mailSortMode = 0;
    // Type filters of the inventory list and the enchant item list (0 shows every kind).
    int GetInventoryTypeFilter() const { return m_inventoryTypeFilter; }
    void SetInventoryTypeFilter(int filter) { m_inventoryTypeFilter = filter; }
    int GetEnchantItemTypeFilter() const { return m_enchantItemTypeFilter; }
    void SetEnchantItemTypeFilter(int filter) { m_enchantItemTypeFilter = filter; }
    int32_t m_inventoryTypeFilter = 0;
    int32_t m_enchantItemTypeFilter = 0;

    // Battle HUD tooltip, hero information popup and the long-pressed hero card
    // (GameManagerBattleTooltip.cpp, GameManagerHeroInfoPopup.cpp). The UI text "tooltip_skill_check" +
    // index; index 14 while the wild card is reserved stays as back-up.
    void ShowSkillCheckTooltip(int index);
    // Why a skill found no target, by the skill's target rule; reason is the failed check's code.
    void ShowSkillNoTargetTooltip(int reason, const GPMDBSkillTemplate* skill);
    // Ends the back-up message; hidden at once while it is the text on screen.
    void ReleaseBattleTooltipBackUp();
    // The UTF-8 UI text of the key in the battle HUD tooltip.
    void ShowBattleTooltipUIText(const char* key);
    // UI 343 for a hero template: its skill touch areas tagged with the id, filled as a hero-book page.
    void ShowSkillInfoPopup(int heroTemplateID, int level, bool withoutPortrait, bool dimBackground);
    // The hero card a long press selected (0: none).
    uint64_t selectedCardUID = 0;
    // Set when a battle command opens a ready or deck layout: the deck screen's header waits for its next
    // fill while set, and the fill clears it.
    void SetDeckHeaderRefresh(uint8_t flag) { deckHeaderRefresh = flag; }
    uint8_t GetDeckHeaderRefresh() const { return deckHeaderRefresh; }
    uint8_t deckHeaderRefresh = 0;

    // Item enchant: whether a material is picked from the item list, its entry and the entry before it.
    struct ItemEnchantMaterialPick {
        bool selected = false;
        int entry = 0;
        int previousEntry = 0;
    };
    ItemEnchantMaterialPick itemEnchantMaterialPick;

    // Item enchant material list: leaving it forgets the material the popup showed.
    void ClearEnchantMaterialUid();

    // Chat system notices: the client's own lines, posted through the chat line handler as kind 5 "System".
    bool CanSendChat() const;
    void ShowChatChannelError(int code);
    void OnChatChannelMoved(int channel);
    void PostChatSystemNotice(const std::string& text);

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
    bool IsProgramStateFile(const std::string& relativePath) const override;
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
    double m_stageRequestCooldown = 0;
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
    // A re-login's auth login held back until the patch ends and the login has an id.
    uint8_t m_authLoginDeferred = 0;
    uint8_t m_platformSessionReady = 0;
    uint8_t m_platformLoginPending = 0;
    // The per-login two flag bytes.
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
    void OnMessageBoxButton(const std::string& buttonId);
    void OnStorePayResult(const std::string& subKey);
    void OnBillingVerifyRequest(const std::string& value, int kind);
    void OnScreenshotMessage(const std::string& subKey, const std::string& value);
    void UnhideLoginButtons();
    void PauseForBackground();
    void ResumeFromBackground();
    // The platform keys; false when the key is none of them.
    bool OnPlatformMessage(const std::string& key, const std::string& subKey, const std::string& value);
    void OnLoginProcessFailed(const std::string& subKey, const std::string& value);
    void ShowPlatformLoginFailureBox(const char* titleKey, const char* messageKey, const char* buttonId);
    void GoBackToOndriLogin();
    void OnUserDataMessage(const std::string& subKey, const std::string& value);
    void OnFriendListMessage(Engine::ArrayOf<OndriUserData>& list, bool quenmarSpelling,
                             const std::string& subKey, const std::string& value);
    void OnNoticeMessage(const std::string& subKey, const std::string& value);
    void OnMessengerMessage(const std::string& key, const std::string& subKey, const std::string& value);
    // The account login of the platform's values; false when none could be sent.
    bool SendAccountLogin(const std::string& loginName);
    Engine::PointerTo<UINode> OpenServerRequestLayout(const char* buttonName);
    // SetDataDirectory's read of "timetable".
    void LoadTimetable();
    // Reset's part: the login flags and marks, the storage popup.
    void ResetLoginMembers();

    uint8_t m_moorloNotInstalled = 0;
    int m_channelId = 0;
    char m_payInfoString1[256] = {};
    char m_payInfoString2[256] = {};
    char m_payInfoString3[256] = {};
    char m_payInfoString4[128] = {};
    char m_payInfoString5[16] = {};
    uint8_t m_storePaymentDone = 0;
    int m_shareLogValue1 = 0;
    int m_shareLogValue2 = 0;
    char m_shareLogText[64] = {};
    std::string m_screenshotPath;
    std::function<void()> m_screenshotCallback;
    // Process-wide: Reset leaves them.
    int m_savedAutoSleep = -1;
    uint8_t m_patchStoppedByPause = 0;
    std::string m_lastMessengerReceiver;

    char m_platformAccessToken[kMaxAccessTokenLength + 1] = {};
    uint8_t m_platformLoginSucceeded = 0;
    uint8_t m_platformLoginAnswered = 0;
    Engine::ArrayOf<OndriUserData> m_ondriFriends;
    Engine::ArrayOf<OndriUserData> m_quenmarFriends;

    char m_loginUserId[kLoginUserIdSize] = {};
    char m_loginId[kLoginIdSize] = {};
    uint8_t m_guestSignInActive = 0;
    std::string m_peltaTestHost;
    std::string m_moorloTestHost;
    Engine::PointerTo<UINode> m_storagePopupNode;
    // End of system messages and login.

    // Trigger actions, play entries, view finders and the patch progress.
    // Unloads `unload` (none for 0), then the loading play with the reload flags, the target's scene id,
    // StartLoading and the user record.
    void EnterThroughLoadingPlay(uint32_t unload, uint32_t target, int stageId, bool clearOld);
    // The target play's scene camera x.
    static void SetPlayCameraX(uint32_t type, float x);
    bool CheckDeckReady(GCLocalUser* user, int& error);
    // Hides the patch screen's four nodes that are there.
    void HidePatchNodes();
    uint8_t m_patchDownloadActive = 0;
    uint8_t m_alternateServerFlag = 0;
    // End of trigger actions and play entries.

    // Texts and result popups.
    // End of texts and result popups.

    // What the plays ask of the manager.
    int m_battleResultValues[2] = {0, 0};
    uint8_t m_heroesExterminated = 0;
    uint8_t m_pendingPopupsShown = 0;
    uint8_t m_blockingErrorShown = 0;
    uint8_t m_triggerLayoutOpen = 0;
    uint8_t m_effectEditorMode = 0;
    // End of what the plays ask.

    // What the client session and the packet handlers ask of the manager.
    uint8_t m_alternateServerMode = 0;
    uint64_t m_raidTargetKey = 0;
    int m_deckEditMode = 0;
    uint8_t m_heroUpgradeRequested = 0;
    uint8_t m_optionsSaved = 0;
    uint32_t m_balanceInquiryValue = 0;
    // The command guards' table, made empty at each Initialize and dropped at Finalize.
    std::map<uint32_t, GPDateTime> m_restrictions;
    std::function<std::time_t()> m_restrictionClock;
    uint8_t m_rubyConsumeRewardFlags[kRubyConsumeRewardSteps] = {};
    uint8_t m_rubyConsumePopupPending = 0;
    int m_costumeListMode = -1;
    uint8_t m_cashEventNoticeFlag = 0;
    std::string m_shellOptionText;
    std::vector<uint8_t> m_pendingBuffer;
    uint32_t m_pendingCount = 0;
    uint32_t m_pendingUsed = 0;
    uint32_t m_snapshotCounter = 0;
    uint8_t m_snapshotFlagA = 0;
    uint8_t m_snapshotFlagB = 0;
    // End of what the session and handlers ask.

    // Small popups and state.
    void ShowFirstQuestClear();
    void ShowHeroMaster();
    Engine::PointerTo<UINode> OpenRemainLayout(uint32_t uiId);
    void ResetPendingResults();
    void ResetDeckSelection();
    uint8_t m_chapterNoticePending = 0;
    int m_chapterNoticeStage = 0;
    uint8_t m_levelUpPopupPending = 0;
    Engine::ArrayOf<int> m_questClearTypes;
    Engine::ArrayOf<int> m_questClearIds;
    int m_heroMasterCount = 0;
    uint32_t m_selectedWildcard = 0;
    uint32_t m_previousWildcard = 0;
    uint8_t m_wildcardActive = 0;
    int m_savedDeckFormations[kSavedDeckCount] = {};
    Engine::PointerTo<UIZoneSelectScrollView> m_zoneSelectScrollView;
    // End of small popups and state.

    // What the battle presentation asks of the manager.
    uint8_t m_characterTapped = 0;
    // End of what the battle presentation asks.

    // Texts, result popups and chat.
    // Chat and rewards back to empty (Reset and a new login).
    void ResetViewState();
    void ShowErrorBox(const char* titleKey, const char* messageKey, bool postError);
    void ShowGmBanner(const ViewText& text);
    Engine::ListOf<stChatting> m_chatMessages;
    uint32_t m_lastChatTimeMs = 0;
    std::list<std::pair<ViewText, bool>> m_gmopNotices;
    uint8_t m_receiveAllActive = 0;
    // In the order of kinds 2, 1, 3, 4, 10.
    uint32_t m_pendingRewardAmounts[5] = {};
    uint8_t m_pendingRewardFlags[5] = {};
    uint32_t m_questRewardCursor = 0;
    int32_t m_mailPage = 0;
    int32_t m_mailTab = 0;
    Engine::ArrayOf<stEventProbability> m_eventProbabilities;
    uint8_t m_eventProbabilityFlag = 0;
    // End of texts, result popups and chat.
    // Battle plays
    uint32_t m_battlePointsBefore = 0;
    uint32_t m_battlePointsAfter = 0;
    uint32_t m_arenaFameGained = 0;

    // Tower, week dungeon, attendance and quest windows, player skill tree.
    void ResetTowerQuestAndSkillViews();
    void ShowWeekDungeonPaymentError(int paymentCode);
    // Pages of the attendance event of a type and the page of the player's current mission (both 1 when
    // the type has no templates or the player holds no quest of it).
    void GetAttendancePages(int questType, int& pageCount, int& page);
    void OpenPlayerSkillPopup(uint32_t uiId, int tier, int skillId, int cost);
    int m_battleMode = 0;
    int m_towerFloorNumber = 0;
    int m_towerFloorStageId = 0;
    int m_weekDungeonStageId = 0;
    WeekdayClock m_weekdayClock = nullptr;
    int m_questTab = 0;
    int m_pendingQuestTab = 0;
    uint8_t m_questWindowRequested = 0;
    uint8_t m_spQuestWindowRequested = 0;
    int m_skillTreePage = 0;
    int m_playerSkillSlots[kPlayerSkillTierCount] = {};
    int m_skillLearnSkillId = 0;
    int m_skillLearnTier = -1;
    int m_skillLearnCost = 0;
    // End of tower, week dungeon, quest windows and skill tree.

    // Rename results, formation screens, item enchant, hero cards and selection popups, raid camera and
    // extra slots, item upgrade result
    void ResetManagerViewsState();
    int m_selectedGuildMark = -1;
    int m_selectedFormation = 0;
    uint64_t m_enchantItemUid = 0;
    int m_enchantItemLevel = 0;
    int m_enchantItemExp = 0;
    int m_enchantItemTemplateId = 0;
    uint64_t m_enchantMaterialUid = 0;
    int m_enchantMaterialTemplateId = 0;
    int m_enchantMaterialLevel = 0;
    int m_selectBoxId = 0;
    int m_selectBoxChoice = 0;
    Engine::PointerTo<UINode> m_disabledNode;
    float m_raidCameraZoom = 0;
    Engine::Vector3<float> m_raidCameraPosition;
    uint8_t m_upgradeResultGrade = 0;
    // End of rename results, formations, enchant, hero cards, raid camera and item upgrade.
    // Operation answers.
    OperationSnapshot m_operationSnapshot;
    uint8_t m_combineResultShown = 0;
    uint64_t m_lastPurchaseID = 0;
    uint32_t m_shopPurchaseContext = 0;
    int32_t m_pendingTopazKind = 0;
    SiegeCastleRecord m_siegeCastles[kSiegeCastleCount];
    OperationResultBlock m_operationResultBlock;
    // End of operation answers.

    // Requests and battle reports
    uint32_t m_requestGuardTimes[kRequestGuardSlots] = {};
    uint64_t m_battleSerial = 0;
    uint32_t m_siegeDamage = 0;
    // End of requests and battle reports.

    // Battle turn answers
    uint8_t m_itemSortOrderValue = 0;
    // Tutorial, hubs and growth results
    uint8_t m_towerListScrollFlag = 0;
    int m_towerListScrollEntry = 0;
    uint8_t m_villageTutorialCheck = 0;
    uint8_t m_worldMapFocused = 0;
    uint8_t m_returnShortcutMark = 0;
    uint32_t m_lastCombinedHeroUid = 0;
    int m_lastCombinedTemplateId = 0;
    // End of tutorial, hubs and growth results.
    // Arena and raid.
    int32_t m_arenaBonusPoints = 0;

    // --- Battle sync: the siege wave verdict ---
    uint8_t m_siegeWaveWon = 0;
    // Hero and item detail marks and the logout flag.
    uint8_t m_loggingOut = 0;
    int32_t m_selectedEquipSlot = 0;
    // Battle start and pay-out answers.
    uint8_t m_battleFinished = 0;
    uint8_t m_questRewardPending = 0;
    std::function<void()> m_purchaseCallable;
    uint8_t m_cancelNoticePending = 0;
    uint8_t m_loginPopupsShown = 0;
    // Tower friend panel.
    uint8_t m_towerFriendPanelOpen = 0;
    // Button chain selections.
    ButtonChainFields m_buttonChainFields;
    // Battle entry checks and the trigger actions' shared state.
    uint32_t m_battleExpSnapshot = 0;
    int m_deckSelectMode = 0;
    uint8_t m_attendancePopupPending = 0;
    uint32_t m_skillPreviewHeroId = 0;
    // Guild form, chat block and the event list
    uint8_t m_guildNameRuleAgreed = 0;
    uint8_t m_guildNoticeRuleAgreed = 0;
    int m_chatBlockState = 0;
    uint32_t m_chatBlockUntilMs = 0;
    // Shared screens.
    uint8_t m_testSignInMode = 0;
    uint32_t m_inventoryTab = 0;
    uint8_t m_cashEventHidden = 0;
    uint32_t m_pendingAttendanceDays = 0;
    uint8_t m_dailyPackageChecked = 0;
    uint32_t m_skipCount = 0;
    uint32_t m_raidTargetId = 0;
    uint32_t m_costumeShopHeroId = 0;
    uint32_t m_gachaHighGradeCount = 0;
    uint8_t m_boastShareFlag = 0;
    uint8_t m_fameMessageTarget[kFameMessageTargetSize] = {};
    int8_t m_fameMessagePlatform = 0;
    uint32_t m_rubyConsumedAmount = 0;
    uint8_t m_returnToLoginRequested = 0;
    uint8_t m_accountChangeRequested = 0;
    uint32_t m_pendingBillingVerify = 0;
    uint32_t m_packageOfferId = 0;
    uint32_t m_packageOfferValue = 0;
    uint32_t m_packageTier = 0;
    uint32_t m_heroGrowthMode = 0;
    int16_t m_elementHeroIdMin = 0;
    int16_t m_elementHeroIdMax = 0;
    int m_arenaPointCuts[10] = {};
    int m_siegePointCuts[4][8][5] = {};
    Game::TowerBoast m_towerBoast;
    // Reset's part: the shared screens' fields.
    void ResetSharedScreens();
    // Battle entry commands' state.
    uint32_t m_enteredStageId = 0;
    uint8_t m_enchantExtraLayer = 0;
    int m_eventQuestTab = 0;
    uint8_t m_questTabFromRecord = 0;
    int m_valuesBeforeEnchant[kEnchantValueCount] = {};
    int m_enchantCounters[2] = {};
    int m_attendanceQuestType = 0;
    // View content fills.
    uint8_t m_friendInviteHidden = 0;
    uint32_t m_combineResultHeroTemplateId = 0;
    uint8_t m_skillPreviewPlaying = 0;
};

} // namespace Game
