#pragma once

#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/resources/PatcherEnvironment.h"
#include "engine/resources/ResourceManagerHost.h"
#include "engine/scene/SceneHost.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIHost.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Engine {
class Camera;
class KeyValueFile;
class TaskQueue;
} // namespace Engine

namespace Game {

class ResourcePatcher;
class Scene;
class UINode;
class UIView;

// The central game object. So far: the frame (clocks, the task queue, the scene's update and drawing), the
// resource side (the resource version, the free-disk-space handshake with the patcher's worker, the
// storage-space popup), the screen geometry and the entries through which UI widgets hand over their
// actions and content requests.
//
// It is the engine's host: the UI toolkit, the scene, the resource manager and the resource patcher reach
// the game only through the four host interfaces it implements. The manager GetInstance answers is the
// registered host; SetInstance moves the registration and the destructor withdraws it.
class GameManager : public UIEventHandler,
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

    // Ends the game: the view factory goes.
    void Finalize();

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
    virtual void SetViewSize(int width, int height);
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
    Engine::PointerTo<Engine::KeyValueFile>& GetSettingsFile();
    // "Option.PowerSavingMode": true when the stored number is not 0; false when absent.
    bool GetOptionPowerSavingMode() override;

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
    // Megabytes, as the shell reports them.
    void SetDeviceMemorySize(int size) { m_deviceMemorySize = size; }
    int GetDeviceMemorySize() const { return m_deviceMemorySize; }
    bool IsLowMemoryDevice() const override { return m_deviceMemorySize <= kLowMemoryDeviceSize; }
    // The alpha-test threshold of characters, 0..1 (the setting is in 0..255).
    float GetOptionChracterAlphaTestValue() const override {
        return m_optionCharacterAlphaTestValue / 255.0f;
    }
    bool GetOptionUseCharacterAlphaBlending() const override {
        return m_optionUseCharacterAlphaBlending != 0;
    }
    // The play manager's current play is a battle.
    bool IsCurrentPlayBattle() const override;
    void SetOptionChracterAlphaTestValue(float value) { m_optionCharacterAlphaTestValue = value; }
    void SetOptionUseCharacterAlphaBlending(bool on) { m_optionUseCharacterAlphaBlending = on ? 1 : 0; }
    // --- End of scene drawing.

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

private:
    static GameManager& BuiltIn();
    int MeasureFreeDiskSpace() const;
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

    ResourcePatcher* m_resourcePatcher;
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
    // The frame limiter's target; the option settings will choose it.
    int m_framesPerSecond = 60;

    // --- Game speed and the options widgets read ---
    double m_gameSpeed = 1.0;
    Engine::PointerTo<Engine::KeyValueFile> m_settingsFile;

    // UI widgets.
    Engine::PointerTo<Scene> m_ownScene;

    // Scene drawing.
    int m_deviceMemorySize = kDefaultDeviceMemorySize;
    float m_optionCharacterAlphaTestValue = kDefaultCharacterAlphaTestValue;
    int m_optionUseCharacterAlphaBlending = 0;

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
};

} // namespace Game
