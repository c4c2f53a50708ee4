#include "tests/support/ResetProcessState.h"

#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/records/GCUserPool.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/rules/GPGameUtil.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/data/records/GPWildCardList.h"
#include "Game/manager/CInfo_Device.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GCActionLog.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/session/BattleTally.h"
#include "Game/session/ChatNetClient.h"
#include "Game/manager/TextTags.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/session/ServerSettings.h"
#include "Game/social/GCGuildData.h"
#include "Game/screens/ShelfoSaveUpdate.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/content/PolicyPages.h"
#include "Game/session/NetClientWrapper.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/DataPath.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/render/TextureQuality.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/DebugTextOverlay.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/ViewFactory.h"
#include "platform/audio/AudioEngine.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/keychain/Keychain.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIWindow.h"
#include "platform/http/HttpRequest.h"
#include "platform/store/LocalStore.h"
#include "sdk/payment/AppIAPPayTool.h"
#include "sdk/payment/BaseHttp.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/IAPPayHelper.h"
#include "sdk/payment/PayRequests.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZCorraInterface.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/payment/SingalHttpSubject.h"
#include "platform/http/HttpTransport.h"
#include "platform/location/LocationService.h"
#include "platform/push/PushService.h"
#include "sdk/analytics_a/LumarkAnaModel.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxCrashData.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxCrashReportWriter.h"
#include "sdk/crash/FyxCrashUploadHandler.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxDispatch.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNSExpHandler.h"
#include "sdk/crash/FyxNetRequestBase.h"
#include "sdk/crash/FyxNetRequestQueue.h"
#include "sdk/crash/FyxNetworkUtil.h"
#include "sdk/crash/FyxProtocolDataRegister.h"
#include "sdk/crash/FyxReqDataPackage.h"
#include "sdk/crash/FyxSigHandler.h"
#include "sdk/crash/FyxStrategyProcessFactory.h"
#include "sdk/crash/FyxStrategyQueryHandler.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/crash/FyxUserInfoUploadHandler.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIView.h"
#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/AdvertisementPicDBHelper.h"
#include "sdk/platform/AnaDevicesUtil.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/GuestDBHelper.h"
#include "sdk/platform/MWDBHelper.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/PeltaDBHelper.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/TeaCipher.h"
#include "sdk/platform/ZKApnsInterface.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/WebView/DeviceUtils.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "platform/web/UIWebView.h"
#include "sdk/messenger_b/MWApi.h"
#include "sdk/messenger_b/MoorloApiUtil.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/messenger_a/APIBase.h"
#include "sdk/messenger_a/ConfigManager.h"
#include "sdk/messenger_a/OpenApi.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QMWebViewLoadJs.h"
#include "sdk/messenger_a/QXAppidConvert.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "sdk/messenger_a/QuenmarRequest.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/analytics_b/QDLAppMonitorStat.h"
#include "sdk/platform/LocationManager.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/RPImageLoader.h"
#include "sdk/platform/ZKDataCache.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/messenger_a/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiLog.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiTask.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiTaskUploadURLObjectPreviewData.h"
#include "sdk/messenger_a/PeltaApi/PeltaPasteboardMgr.h"
#include "sdk/messenger_a/PeltaApi/PeltaWebViewKit.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/push/YQMPush.h"
#include "platform/log/Log.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/WebViewRegistry.h"
#include "devworld/LoopbackResolver.h"
#include "devworld/TempDir.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "tests/support/NullPointerAllowance.h"

namespace {

// Test programs start with the crash SDK's background work held for the tests to run, as every reset
// leaves it: nothing of that SDK runs on a thread of its own or reaches for the network behind a test.
const bool g_fyxBackgroundHeld = (FyxDispatch::ResetInstance(), true);

} // namespace

namespace TestSupport {

namespace {

// The game: the play state and the client records first, since the local user hands its records back to
// the pools; then the master data before the tables it fills (its Clear reaches into them); the server
// settings while the data directory still names the folder their download record belongs to.
void ResetGame() {
    Game::Action::StopAllSounds();
    Game::Action::ResetSoundState();
    Game::Action::ResetShakeRandom();
    Game::Action::ResetMusicState();
    GCClientManager::ResetInstance();
    GCProjectilePool::ResetInstance();
    GCUnitObjectPool::ResetInstance();
    GCHeroPool::ResetInstance();
    GCItemPool::ResetInstance();
    GCUserPool::ResetInstance();
    GPWildCardList::ResetInstance();
    GCCostumeList::ResetInstance();
    GPChatServerList::ResetInstance();
    FriendRecordStore::ResetInstance();
    GCGuildData::ResetInstance();
    GCActionLog::ResetInstance();
    GPGameUtil::ResetInstance();
    Game::PlayModuleManager::ResetInstance();

    GPMDBManager::ResetInstance();
    GPGameRule::ResetInstance();
    GPFormationPositionTable::ResetInstance();
    GCStageTable::ResetInstance();
    GCItemCollectionTable::ResetInstance();
    GPStageProgress::ResetInstance();

    ServerSettings::ResetInstance();
    GameNetClient::ResetInstance();
    ChatNetClient::ResetInstance();
    // After both connections: their kit clients feed the parser until they are gone.
    GCPacketParser::ResetInstance();
    GCSkillManager::ResetInstance();
    BattleTally::ResetInstance();
    Game_Login_Manager::ResetInstance();
    GCRandom::SetSource(nullptr);
    GCRandom::Seed(0);
    SetAutoSleep(false);
    SetQuitApplicationHook(nullptr);
    Game::CInfo_Device::ResetInstance();
    Game::ShelfoSaveUpdate::ResetInstance();
    Game::ViewContent::ResetPolicyPageAddresses();
}

// The game manager's scene and queued tasks hold scenes, effects and views drawn with the resource
// manager's pools, so they go first; the resource manager's fonts were made with the game manager's
// FreeType library, so that library ends last.
void ResetGameManagerAndResources() {
    // The overlay's font comes from the resource manager's pool.
    Game::ResetDebugOverlay();
    Game::GameManager::ResetInstance();
    Game::ViewFactory::ResetInstance();
    Game::ResourceManager::DestroyInstance();
    Game::GameManager::GetInstance().ReleaseFontLibrary();
}

void ResetEngine() {
    Game::GameDataNameTable::ResetInstance();
    Game::ReleaseTimeHelper();
    TextInput::IMEDispatcher::ResetInstance();
    Engine::Clock::UseSystemTime();
    Engine::SetNullPointerWaitSeconds(GetNullPointerWaitForRun());
    Engine::SetTextureQualityLevel0(Engine::kDefaultTextureQualityLevel);
    Engine::SetTextureQualityLevel1(Engine::kDefaultTextureQualityLevel);
    Engine::SetTextureQualityLevel2(Engine::kDefaultTextureQualityLevel);
    Engine::GetDataDirectoryBuffer()[0] = '\0';
}

// The kit's services (client manager, timer thread, pools, RSA provider) stay: they hold nothing of a
// test once its clients are gone, and other holders may still reference them. Only what tests change goes
// back.
void ResetKit() {
    Netkit::CNetConfig::ResetRunTimeValues();
    Netkit::CGlobalTimerThread::SetTestClockOffsetMs(0);
    UseLoopbackResolver();
}

void ResetPlatform() {
    // The sink first: a test's sink may hold what the test has already let go.
    Platform::SetLogSink(nullptr);
    // An in-game web page a test left open holds itself and stays on the display over the next tests: it
    // closes, its slide dropped with the other animations below. Its closing posts notices, which the
    // observers of tests already gone must not get.
    if (std::shared_ptr<ZKGameWebViewController> presented = ZKGameWebViewController::GetPresented()) {
        Platform::NotificationCenter::ResetInstance();
        presented->dismiss();
    }
    ZKPlatform::ResetInstance();
    ZKGameWebViewController::ResetSettings();
    DeviceUtils::ResetInstance();
    LVActionSheet::ResetWindow();
    ZKInterfaceImpl::ResetInstance();
    PeltaApiTask::ResetInstance();
    PeltaApi::ResetInstance();
    PeltaApiDatastore::ResetInstance();
    PeltaPasteboardMgr::ResetInstance();
    PeltaWebViewKit::ResetInstance();
    PeltaApiTaskUploadURLObjectPreviewData::SetUploadAddress(
        PeltaApiTaskUploadURLObjectPreviewData::kDefaultUploadAddress);
    PeltaApiLogFile::ResetInstance();
    OpenApi::ResetInstance();
    ConfigManager::ResetInstance();
    QuenmarRequest::ResetInstance();
    APIBase::ResetInstance();
    QMSdkSettings::ResetInstance();
    QMWebViewLoadJs::clear();
    QXAppidConvert::ResetInstance();
    QmApiTool::SetRandomSourceForTesting(nullptr);
    ZELKITJobManger::ResetInstance();
    YQMPush::ResetInstance();
    ZKApnsInterface::ResetInstance();
    // The payment SDK: the facade and the flow controller first (it unhooks itself from the others), the
    // requests last.
    Quenmar::Corra::IAP::RZCorraInterface::ResetInstance();
    IAPPayHelper::ResetInstance();
    AppIAPPayTool::ResetInstance();
    RZKeyManager::ResetInstance();
    RZGlobalInfoManager::ResetInstance();
    HttpClientHelper::ResetInstance();
    CommonUtility::ResetInstance();
    PayOrderRequest::SetOrderSig(PayOrderRequest::kDefaultOrderSig);
    BaseHttp::SetTimeoutSeconds(BaseHttp::kDefaultTimeoutSeconds);
    SingalHttpSubject::releaseInstance();
    RZConfigManager::ResetInstance();
    PayTool::releaseInstance();
    Platform::LocalStore::ResetInstance();
    // The crash SDK: handlers out first, then its singletons as a new process would find them. The module
    // is made again on first use, registering its reply types and processors anew.
    FyxDispatch::ResetInstance();
    FyxNetRequestBase::defaultQueue().Clear();
    FyxCrashModule::ResetInstance();
    FyxStrategyQueryHandler::ResetInstance();
    FyxUserInfoUploadHandler::ResetInstance();
    FyxStrategyProcessFactory::ResetInstance();
    FyxReqDataPackage::ResetInstance();
    FyxUploadSettings::ResetInstance();
    FyxSigHandler::ResetInstance();
    FyxNSExpHandler::ResetInstance();
    CrashReporter::ResetInstance();
    FyxCrashHandler::ResetInstance();
    FyxCrashData::ResetInstance();
    FyxCrashReportWriter::ResetInstance();
    FyxCrashUploadHandler::ResetInstance();
    FyxFilePersistHandler::ResetInstance();
    FyxModelBase::ResetInstance();
    FyxNetworkUtil::ResetInstance();
    FyxDeviceUtil::ResetInstance();
    FyxProtocolDataRegister::ResetInstance();
    crashMessageCallback = nullptr;
    LumarkAnaModel::ResetInstance();
    MWApi::ResetInstance();
    MoorloApiUtil::ResetInstance();
    MessageDBHelper::ResetInstance();
    PicDBHelper::ResetInstance();
    AdvertisementPicDBHelper::ResetInstance();
    AdvertisementDBHelper::ResetInstance();
    GuestDBHelper::ResetInstance();
    PeltaDBHelper::ResetInstance();
    MWDBHelper::ResetInstance();
    PermissionDBHeper::ResetInstance();
    DBHelper::ResetInstance();
    AnaDevicesUtil::ResetInstance();
    TeaSettings::ResetInstance();
    OpenApiCommon::ResetInstance();
    LocationManager::ResetInstance();
    OpenApiHttp::ResetInstance();
    PushHelper::ResetInstance();
    AnnouncementManager::ResetInstance();
    RPImageLoader::ResetInstance();
    ZELKITImgManger::ResetInstance();
    ZKDataCache::ResetInstance();
    Platform::UIView::ResetAnimations();
    Platform::UIWindowScreen::ResetInstance();
    Platform::Alert::SetHostFrame(0, 0, 0, 0);
    Platform::UIApplication::ResetInstance();
    Platform::UIDevice::ResetInstance();
    Platform::ScreenFacts::ResetInstance();
    Platform::UIWindow::ResetInstance();
    Platform::TextMeasure::ResetInstance();
    AnalyticsInterface::ResetInstance();
    QDLConfig::ResetInstance();
    QDL::ResetInstance();
    QDLAppMonitorStat::ResetInstance();
    CrashReporter::ResetInstance();
    Platform::AppUrl::ResetInstance();
    Platform::UrlOpener::ResetInstance();
    // The route watcher posts to the main queue: it stops before the queue is reset.
    Platform::Reachability::ResetInstance();
    // Transfers are dropped before the queue their answers go to.
    Platform::HttpTransport::ResetInstance();
    Platform::HttpRequest::SetDefaultCaFile(Platform::HttpRequest::kDefaultCaFile);
    Platform::MainQueue::ResetInstance();
    Platform::NotificationCenter::ResetInstance();
    Platform::UserDefaults::ResetInstance();
    Platform::Pasteboard::ResetInstance();
    Platform::AppInfo::ResetInstance();
    // The servers' kept keys: each test meets its own servers. Only the run's own copy is removed, before
    // the folders are reset (asking for the path fixes the folders again).
    {
        const std::string pins = NetClientWrapper::ServerKeyFilePath();
        const std::string& run = TestSupport::TempDir::ForProcess().Path();
        if (pins.compare(0, run.size() + 1, run + "/") == 0) {
            std::remove(pins.c_str());
        }
    }
    Platform::AppFolders::ResetInstance();
    Platform::PushService::ResetInstance();
    Platform::LocationService::ResetInstance();
    Platform::WallClock::UseSystemTime();
    Platform::AudioEngine::ResetInstance();
    Platform::KeyboardState::ResetInstance();
    Platform::WebViewRegistry::ResetInstance();
    Platform::UIWebView::SetTrustedCaFile(Platform::UIWebView::kDefaultTrustedCaFile);
    Platform::UIWebView::SetHostWindow(0);
    Platform::Keychain::ResetInstance();
    Platform::SetLogSink(nullptr);
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Off);
    // Benchmarks and fuzz targets link the shell's bridge, not the recorder: they have no recording to reset.
    if (&ResetBridge != nullptr) {
        ResetBridge();
    }
}

} // namespace

void ResetProcessState() {
    // The log's sink before anything that may log: a test's sink may hold what the test has already let go
    // (the game's reset logs the idle timer's change, for one).
    Platform::SetLogSink(nullptr);
    // The shell first: its views and timers reach into the game.
    if (&ResetShellState != nullptr) {
        ResetShellState();
    }
    ResetGame();
    ResetGameManagerAndResources();
    ResetEngine();
    ResetKit();
    ResetPlatform();
}

} // namespace TestSupport
