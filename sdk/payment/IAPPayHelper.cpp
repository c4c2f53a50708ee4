/*
 * Runs the payment flows from the app's call to the final callback: it checks the arguments,
 * stores the session, fetches the configuration, places the order, hands it to the store and sends
 * the receipt for delivery. Each step is asynchronous and continues from a callback: HTTP replies
 * are sorted by the record's requestKey, and finished key updates by its changeKeyType. The flows
 * share the session in RZGlobalInfoManager, the payment screen and a few members about the running
 * purchase. registerPay has to succeed before pay, LaunchPay or restoreCompletedTransactions does
 * anything. Most endings post kPaymentEnd, on which the helper clears its purchase state and
 * resets the session.
 */
#include "sdk/payment/IAPPayHelper.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/RZGlobalInfoManager.h"

#include <tomcrypt.h>
// libtomcrypt defines a macro named byte, which other headers use as a name.
#undef byte

#include <cmath>
#include <cstdio>

namespace {

const char* const kPayLogTag = "Payment";
// One text serves many different failures. PayWithCode adds the number that tells them apart on
// screen.
const char* const kNetworkFailure = "网络异常，支付失败。";

std::unique_ptr<IAPPayHelper>& PayHelperInstance() {
    // Never destroyed at exit: its destructor unregisters from the HTTP subject, whose own end comes in no
    // order.
    static auto* instance = new std::unique_ptr<IAPPayHelper>();
    return *instance;
}

// Appends the code in brackets: message "m" with code 1094 gives "m(1094)".
std::string PayWithCode(const std::string& message, long code) {
    return message + "(" + std::to_string(code) + ")";
}

// Encodes the receipt for the request record and gives an empty string when the encoder reports an
// error. The buffer needs four characters for each started group of three bytes plus one for the
// terminator: 5 bytes need 4 * ((5 + 2) / 3) + 1 = 9.
std::string PayBase64(const std::string& bytes) {
    unsigned long length = static_cast<unsigned long>(4 * ((bytes.size() + 2) / 3) + 1);
    std::string out(length, '\0');
    if (base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      reinterpret_cast<unsigned char*>(out.data()), &length) != CRYPT_OK) {
        return std::string();
    }
    // On success the encoder has set length to the characters written without the terminator, so
    // this cuts the spare byte off: 9 becomes 8 for a 5-byte input.
    out.resize(length);
    return out;
}

// The match is exact, so "Release" or an empty string is refused. Both registerPay and the common
// parameter check rely on it.
bool PayIsEnv(const std::string& env) {
    return env == "release" || env == "dev" || env == "test";
}

// Builds a fresh record from what the notification carries, with its offerid going into appid. A
// missing entry leaves the field at its default, so the delegate can receive a record with both
// fields empty.
RequestInfoRef PayRecordFromNotification(const Platform::NotificationCenter::UserInfo& info) {
    auto record = std::make_shared<RequestInfo>();
    const auto offer = info.find("offerid");
    const auto product = info.find("productid");
    if (offer != info.end()) {
        record->appid = offer->second;
    }
    if (product != info.end()) {
        record->productid = product->second;
    }
    return record;
}

} // namespace

IAPPayHelper& IAPPayHelper::getIntanceIapHelp() {
    // The holder is filled only after the constructor has returned. Code that runs inside the
    // constructor must therefore not call this method, because it would still find the holder
    // empty and start building another helper.
    if (!PayHelperInstance()) {
        PayHelperInstance().reset(new IAPPayHelper());
    }
    LogClassCall("getInstance");
    return *PayHelperInstance();
}

void IAPPayHelper::LogClassCall(const char* operation) {
    Platform::Log(Platform::LogLevel::Debug, kPayLogTag, "CorraIAPSDK version %s %s",
                  RZGlobalInfoManager::singleton().Version.c_str(), operation);
}

// Empties the holder but keeps the holder itself, so the next getIntanceIapHelp builds a new
// helper. References obtained earlier are dangling after this call.
void IAPPayHelper::ResetInstance() {
    PayHelperInstance().reset();
}

IAPPayHelper::IAPPayHelper() {
    CommonUtility::deleteOldCfgFiles();
    CommonUtility::registerInitVid();
    CommonUtility::registerUid();
    CommonUtility::registerAppUid();
    // The helper hands out its raw pointer here and in the lines below. Every registration made in
    // the constructor needs its counterpart in the destructor, or a later event would call into a
    // destroyed object.
    SingalHttpSubject::getIntanceHttpSubject().registerObserver(this);
    if (AppIAPPayTool* tool = AppIAPPayTool::sharedInstance()) {
        tool->setDelegate(this);
    }
    RZKeyManager::sharedInstance().setObserver(this);
    PayTool::singleton().setLogDelegate(this);
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    // The four handlers are registered under this as owner, which lets the destructor remove them
    // with a single RemoveObserver(this). Their lambdas capture the raw pointer and rely on that
    // removal.
    center.AddObserver(this, kPaymentStart, [this](const std::string&, const auto&) { onPayProcessBegin(); });
    center.AddObserver(this, kPaymentEnd, [this](const std::string&, const auto&) { onPayProcessEnd(); });
    center.AddObserver(this, kJbH5Cancel,
                       [this](const std::string&, const auto& info) { onJbH5Cancel(info); });
    center.AddObserver(this, kJbH5PayOk, [this](const std::string&, const auto& info) { onJbH5PayOk(info); });
}

IAPPayHelper::~IAPPayHelper() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    SingalHttpSubject::getIntanceHttpSubject().unregisterObserver(this);
    if (AppIAPPayTool* tool = AppIAPPayTool::sharedInstance()) {
        // The slot is cleared only while it still holds this helper, so a delegate installed later
        // by other code stays in place. The log delegate below gets the same test.
        if (tool->Delegate() == this) {
            tool->setDelegate(nullptr);
        }
    }
    RZKeyManager::sharedInstance().setObserver(nullptr);
    if (PayTool::singleton().LogDelegate() == this) {
        PayTool::singleton().setLogDelegate(nullptr);
    }
}

bool IAPPayHelper::judgeIsCanPay() {
    LogClassCall("judgeIsCanPay");
    if (!getIntanceIapHelp().m_registered) {
        CommonUtility::showAlert("提示", "请先调用注册接口", "确认");
        return true;
    }
    return AppIAPPayTool::judgeCanPay();
}

void IAPPayHelper::setLocal(const std::string& region) {
    LogClassCall("setLocal");
    RZGlobalInfoManager::singleton().local = region;
}

std::string IAPPayHelper::getVersion() {
    LogClassCall("getVersion");
    return RZGlobalInfoManager::singleton().Version;
}

void IAPPayHelper::setIsEnLog(bool enabled) {
    LogClassCall("setIsEnLog");
    RZGlobalInfoManager::singleton().IsPrintLog = enabled;
}

void IAPPayHelper::logwithMessage(const std::string& text) {
    if (m_delegate != nullptr) {
        m_delegate->log(text);
    }
}

// ---- registration and checks

bool IAPPayHelper::registerPay(const std::string& offerId, const std::string& openId,
                               const std::string& openKey, const std::string& sessionId,
                               const std::string& sessionType, const std::string& pf,
                               const std::string& pfkey, const std::string& env) {
    // The environment is tested before the first write, so a refused registration leaves the
    // previous session, keys and configuration as they were.
    if (!PayIsEnv(env)) {
        return false;
    }
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    session.setCurrentSetting(env);
    session.setOfferID(offerId);
    session.SessionID = sessionId;
    session.SessionType = sessionType;
    session.PfStr = pf;
    session.PfKeyStr = pfkey;
    session.OpenId = openId;
    session.OpenKey = openKey;
    // Keys and configuration are loaded on each registration, even for the same offer and player.
    // storeSession, in contrast, reloads them only when one of the two has changed.
    RZKeyManager::sharedInstance().loadKeyByOfferid(offerId, openId);
    RZConfigManager::sharedInstance().loadByOfferId(offerId, openId);
    // Extra values of an earlier registration must not carry over into this one. The overload with
    // a map fills the field again after this method has returned.
    session.dictExtra.clear();
    if (AppIAPPayTool* tool = AppIAPPayTool::sharedInstance()) {
        // The constructor has set this delegate already, but it may have been replaced since, so
        // registration claims it back before the tool starts working.
        tool->setDelegate(this);
        tool->registerPayment();
    }
    m_registered = true;
    // This comes last because it reads the offer from the session and asks for the pay key, both
    // of which are set up above. Without a key it starts a key update, and the upload follows when
    // that finishes.
    uploadDeviceInfo({{"scene", "login"}});
    return true;
}

// Runs the plain registration first and stores the map afterwards. The order matters, since the
// plain registration clears dictExtra and would wipe a map stored before it. A refused environment
// leaves the map unused.
bool IAPPayHelper::registerPay(const std::string& offerId, const std::string& openId,
                               const std::string& openKey, const std::string& sessionId,
                               const std::string& sessionType, const std::string& pf,
                               const std::string& pfkey, const std::string& env,
                               const std::map<std::string, std::string>& extra) {
    if (!registerPay(offerId, openId, openKey, sessionId, sessionType, pf, pfkey, env)) {
        return false;
    }
    RZGlobalInfoManager::singleton().dictExtra = extra;
    return true;
}

// Throws when called off the main thread. The controller must be set before pay or LaunchPay, as
// both refuse a null parent with parameterWrong.
void IAPPayHelper::setParentViewController(Platform::UIViewController* controller) {
    if (!Platform::MainQueue::GetInstance().IsMainThread()) {
        throw RZCorraException("RZCorra pay interface only support call from main thread");
    }
    RZGlobalInfoManager::singleton().parentVc = controller;
}

// Common gate of the entries. The wrong thread is treated as a programming error and throws, while
// a missing registration shows an alert and returns false, after which the entry returns without
// telling the delegate. Entries that work without registration pass false.
bool IAPPayHelper::checkMainThreadAndRegister(bool requireRegistration) {
    if (!Platform::MainQueue::GetInstance().IsMainThread()) {
        throw RZCorraException("RZCorra pay interface only support call from main thread");
    }
    if (requireRegistration && !m_registered) {
        CommonUtility::showAlert("提示", "请先调用注册接口", "确认");
        return false;
    }
    return true;
}

// Lets a launch through only if the last accepted one is at least a second away. After an accepted
// call at 10.0, one at 10.6 is refused and does not move the stored time, so one at 11.0 passes
// because 1.0 is not below 1.0. onPayProcessEnd clears the flag, which lets a new purchase start
// at once after an ended one.
bool IAPPayHelper::repeatedCallGuard() {
    const double now = Platform::MainQueue::GetInstance().Now();
    if (m_hasLastLaunch && std::fabs(now - m_lastLaunchUITime) < 1.0) {
        return false;
    }
    m_hasLastLaunch = true;
    m_lastLaunchUITime = now;
    return true;
}

// Collects every problem before answering, so the delegate gets one parameterWrong call with all
// of them. An empty pf and an empty zone give "|pf cannot be null or empty|zoneid cannot be null
// or empty". True means that nothing was found and nobody was called. ignoreProductType is for
// entries that check the type themselves or have none.
bool IAPPayHelper::checkParameterOfProductType(int type, const std::string& offerId,
                                               const std::string& openId, const std::string& openKey,
                                               const std::string& sessionId, const std::string& sessionType,
                                               const std::string& pf, const std::string& pfKey,
                                               const std::string& env, const std::string& zoneId,
                                               bool ignoreProductType) {
    std::string message;
    // The cast folds both limits into one comparison: -1 becomes a huge unsigned number and fails
    // like 5 does, so only 0 to 4 pass.
    if (!ignoreProductType && static_cast<unsigned>(type) > 4u) {
        message += "|product type invalid";
    }
    const std::pair<const std::string*, const char*> required[] = {
        {&offerId, "|offerid cannot be null or empty"},
        {&sessionId, "|sessionid cannot be null or empty"},
        {&sessionType, "|session_type cannot be null or empty"},
        {&pf, "|pf cannot be null or empty"},
        {&pfKey, "|pfkey cannot be null or empty"},
    };
    for (const auto& [value, text] : required) {
        if (value->empty()) {
            message += text;
        }
    }
    if (!PayIsEnv(env)) {
        message += "|env wrong";
    }
    if (openId.empty()) {
        message += "|openid cannot be null or empty";
    }
    if (openKey.empty()) {
        message += "|OpenKey cannot be null or empty";
    }
    if (zoneId.empty()) {
        message += "|zoneid cannot be null or empty";
    }
    if (message.empty()) {
        return true;
    }
    // A screen may still be open from the running flow. Its waiting display is removed, because
    // after a refusal no reply will come to do it.
    if (m_payListViewCtrler != nullptr) {
        m_payListViewCtrler->hideHud(true);
    }
    if (m_delegate != nullptr) {
        m_delegate->parameterWrong(message);
    }
    return false;
}

// Puts the test-environment warning in front of a purchase. In "release" the continuation runs
// before this method returns. Otherwise it is handed to the alert, or is not run at all when the
// GUID service check fails. Callers must therefore put everything that depends on the player's
// consent into the continuation and let it own the data it needs.
void IAPPayHelper::showSandboxAlert(std::function<void()> continuation) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (session.CurrentSetting == "release") {
        continuation();
        return;
    }
    if (CommonUtility::checkGUIDService()) {
        CommonUtility::showAlert(
            "提示",
            std::string("您正在进入测试环境，任何充值将无法在真实游戏中使用。若您不是测试人员，请勿充值。") +
                "版本" + ":" + session.Version,
            "确认", std::move(continuation));
        return;
    }
    CommonUtility::showAlert("提示", "请参阅文档正确设置KeyChain的共享属性", "确认");
}

void IAPPayHelper::storeSession(const std::string& offerId, const std::string& openId,
                                const std::string& openKey, const std::string& sessionId,
                                const std::string& sessionType, const std::string& pf,
                                const std::string& pfkey) {
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    // The comparison has to come before the assignments below, since afterwards old and new values
    // would be equal and the other player's keys would never be loaded. A new openKey or session
    // ID alone does not count as a change.
    const bool changed = session.OfferID != offerId || session.OpenId != openId;
    session.setOfferID(offerId);
    session.OpenKey = openKey;
    session.OpenId = openId;
    session.SessionID = sessionId;
    session.SessionType = sessionType;
    session.PfStr = pf;
    session.PfKeyStr = pfkey;
    if (changed) {
        reloadUser(offerId, openId);
    }
}

// Another offer or player brings its own keys and its own report counter.
void IAPPayHelper::reloadUser(const std::string& offerId, const std::string& openId) {
    RZKeyManager::sharedInstance().loadKeyByOfferid(offerId, openId);
    RZConfigManager::sharedInstance().loadByOfferId(offerId, openId);
}

// ---- common endings

void IAPPayHelper::postEnd() {
    // The helper observes this notification itself: onPayProcessEnd clears the launch guard, the
    // order flag and the key state, and resets the session. Flows therefore call this at their
    // end, once they have finished with the session's values.
    Platform::NotificationCenter::GetDefault().Post(kPaymentEnd);
}

// Shows the text on the payment screen and takes it away after the given delay. Without a screen
// nothing is shown, so in such a flow the delegate callback is the only sign of the failure.
void IAPPayHelper::overlayMessage(const std::string& message, double hideAfter) {
    if (m_payListViewCtrler == nullptr) {
        return;
    }
    m_payListViewCtrler->showMessageHud(true, message, "");
    m_payListViewCtrler->hideHud(true, hideAfter);
}

void IAPPayHelper::dismiss() {
    if (m_payListViewCtrler != nullptr) {
        // The local copy keeps the screen alive while it closes, because onUITotalViewDidClosed
        // drops the helper's own reference.
        std::shared_ptr<UITotalViewController> screen = m_payListViewCtrler;
        screen->dismiss(nullptr);
    }
}

void IAPPayHelper::closeScreenLater(double seconds) {
    // The task holds only a weak reference to m_alive. If the helper is destroyed before the delay
    // has passed, the reference has expired and the task does not touch the helper.
    std::weak_ptr<int> alive = m_alive;
    Platform::MainQueue::GetInstance().PostAfter(seconds, [this, alive] {
        if (!alive.expired()) {
            dismiss();
        }
    });
}

// Ends the flow when the login is no longer accepted and tells the delegate through onLoginExpiry.
// Without a screen the delegate hears it at once. With one, the player first confirms an alert,
// then the screen closes, and only then is the delegate called, so the app can bring up its own
// login without the payment screen in the way.
void IAPPayHelper::loginExpiry(const RequestInfoRef& info, long code) {
    postEnd();
    if (m_payListViewCtrler == nullptr) {
        if (m_delegate != nullptr) {
            m_delegate->onLoginExpiry(info);
        }
        return;
    }
    m_payListViewCtrler->hideHud(true);
    std::weak_ptr<int> alive = m_alive;
    CommonUtility::showAlert(PayWithCode("登陆授权失效，请重新登陆。", code), "", "确定",
                             [this, alive, info] {
                                 if (alive.expired()) {
                                     return;
                                 }
                                 std::shared_ptr<UITotalViewController> screen = m_payListViewCtrler;
                                 // The screen may have been closed while the alert was open. There
                                 // is nothing left to dismiss then, so the delegate is told
                                 // directly instead of from the closing callback.
                                 if (screen == nullptr) {
                                     if (m_delegate != nullptr) {
                                         m_delegate->onLoginExpiry(info);
                                     }
                                     return;
                                 }
                                 screen->dismiss([this, info] {
                                     if (m_delegate != nullptr) {
                                         m_delegate->onLoginExpiry(info);
                                     }
                                 });
                             });
}

// Answers a reply that asks for another key. The request key is turned into the changeKeyType
// number under which onUpdateSecKey resumes the request, and a key update is started. A second
// demand of the same type in a row ends the flow instead, which prevents an endless cycle of new
// key and refusal. The result is false only for a null record.
bool IAPPayHelper::needNewKey(const RequestInfoRef& info, long code) {
    if (info == nullptr) {
        return false;
    }
    // These numbers must match the switch in onUpdateSecKey. A request whose key is not in the
    // table keeps the number that it already carries.
    static const std::pair<const char*, int> kStates[] = {
        {"order", 5}, {"provide", 2},       {"check", 6},         {"get_username", 1},
        {"mp", 7},    {"pay_goodsinfo", 0}, {"pay_get_config", 8}};
    for (const auto& [key, state] : kStates) {
        if (info->requestKey == key) {
            info->changeKeyType = state;
        }
    }
    // For example, an order refused with 1094 has type 5 while the stored value is -1, so 5 is
    // stored and a new key is requested. If the repeated order is refused again, 5 equals 5 and
    // the flow falls through to the failure below. The stored value returns to -1 when a payment
    // begins or ends.
    if (info->changeKeyType != m_changeKeyStateLastTime) {
        m_changeKeyStateLastTime = info->changeKeyType;
        RZKeyManager::sharedInstance().updateKeyWithRequestInfo(info, info->changeKeyType);
        return true;
    }
    HttpClientHelper::report("sdk.iapchangekey.failure", std::to_string(info->changeKeyType),
                             std::to_string(info->KeyType));
    overlayMessage(PayWithCode(kNetworkFailure, code));
    if (m_delegate != nullptr) {
        m_delegate->onNetWorkEorror(901, info);
    }
    postEnd();
    return true;
}

// ---- entries

void IAPPayHelper::pay(const std::string& offerId, const std::string& openId, const std::string& openKey,
                       const std::string& sessionId, const std::string& sessionType, const std::string& pf,
                       const std::string& pfkey, const std::string& payItem, const std::string& productId,
                       bool isDepositGameCoin, int productType, const std::string& zoneId,
                       const std::string& varItem) {
    // The order of the two tests matters: a call made without registration stops at the first one
    // and does not start the one-second guard. A call refused further down has already started it,
    // so an immediate retry is ignored.
    if (!checkMainThreadAndRegister(true) || !repeatedCallGuard()) {
        return;
    }
    // While a key is being replaced no order is started. The delegate gets code 900 with a null
    // record, since none has been built yet.
    if (RZKeyManager::sharedInstance().updating()) {
        if (m_delegate != nullptr) {
            m_delegate->onOrderFailue(nullptr, "系统繁忙，请稍后再试。", 900);
        }
        return;
    }
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (!checkParameterOfProductType(productType, offerId, openId, openKey, sessionId, sessionType, pf, pfkey,
                                     session.CurrentSetting, zoneId, false)) {
        return;
    }
    // These points are collected apart from the common check. They are reported only when that
    // check has passed, so a caller with mistakes in both groups learns of them in two rounds.
    std::string further;
    if (productId.empty()) {
        further += "|productId cannot be null or empty";
    }
    if (payItem.empty()) {
        further += "|payItem cannot be null or empty";
    }
    if (session.parentVc == nullptr) {
        further += "|please set parent view controller";
    }
    if (!further.empty()) {
        if (m_delegate != nullptr) {
            m_delegate->parameterWrong(further);
        }
        return;
    }
    // The notification sets the remembered key state back to -1, so this purchase may ask for a
    // new key even if the last one already did.
    Platform::NotificationCenter::GetDefault().Post(kPaymentStart);
    // A direct purchase starts without the payment screen. Only the configuration reply may create
    // one, when the purchase has to go through a page.
    m_payListViewCtrler.reset();
    std::weak_ptr<int> alive = m_alive;
    // The continuation may run long after pay has returned, so it captures copies of the
    // arguments, which are only references here. The alive test covers a helper destroyed while
    // the alert was open.
    showSandboxAlert([=, this] {
        if (alive.expired()) {
            return;
        }
        // The session must be stored before getConfig runs, because getConfig fills the record's
        // player fields from the session and not from the arguments.
        storeSession(offerId, openId, openKey, sessionId, sessionType, pf, pfkey);
        RZGlobalInfoManager& current = RZGlobalInfoManager::singleton();
        current.productID = productId;
        current.ZoneId = zoneId;
        auto record = std::make_shared<RequestInfo>();
        record->varItem = varItem;
        record->payitem = payItem;
        record->isDepositGameCoin = isDepositGameCoin;
        record->productType = productType;
        record->productid = productId;
        record->isUi = true;
        // Status 1 makes the configuration reply go on to the purchase of productID. LaunchPay
        // passes 0, which leads to the product list instead.
        getConfig(record, 1);
    });
}

void IAPPayHelper::LaunchPay(const std::string& offerId, const std::string& openId,
                             const std::string& openKey, const std::string& sessionId,
                             const std::string& sessionType, const std::string& pf, const std::string& pfkey,
                             const std::string& zoneId, const std::string& varItem, bool isDepositGameCoin,
                             int productType, const std::string& productIcon,
                             const std::string& productName) {
    if (!checkMainThreadAndRegister(true)) {
        return;
    }
    // Unlike in pay, this test stands before the launch guard, so a call refused because of a
    // running key update does not block a retry within the next second.
    if (RZKeyManager::sharedInstance().updating()) {
        if (m_delegate != nullptr) {
            m_delegate->onOrderFailue(nullptr, "系统繁忙，请稍后再试。", 900);
        }
        return;
    }
    if (!repeatedCallGuard()) {
        return;
    }
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (!checkParameterOfProductType(productType, offerId, openId, openKey, sessionId, sessionType, pf, pfkey,
                                     session.CurrentSetting, zoneId, true)) {
        return;
    }
    std::string further;
    if (session.parentVc == nullptr) {
        further += "|please set parent view controller";
    }
    // The common check was told to skip the type, because only type 0 can be sold through this
    // screen and the message here says so.
    if (productType != 0) {
        further += "|only support Consumable product";
    }
    if (!further.empty()) {
        if (m_payListViewCtrler != nullptr) {
            m_payListViewCtrler->hideHud(true);
        }
        if (m_delegate != nullptr) {
            m_delegate->parameterWrong(further);
        }
        return;
    }
    // The screen is created only after all checks have passed. From here on it reports its events
    // to this helper, and overlayMessage has something to write on.
    m_payListViewCtrler = UITotalViewController::totalControllerWithGameCoinIcon(productIcon, productName);
    m_payListViewCtrler->setDelegate(this);
    std::weak_ptr<int> alive = m_alive;
    // The continuation holds the screen itself, so the one created by this call is presented even
    // if the member has changed by the time the alert is confirmed.
    std::shared_ptr<UITotalViewController> screen = m_payListViewCtrler;
    showSandboxAlert([=, this] {
        if (alive.expired()) {
            return;
        }
        screen->presentViewController([=, this] {
            if (alive.expired()) {
                return;
            }
            // The test runs once the screen is up. If payments are not allowed, confirming the
            // alert closes the screen, and neither the session nor the server has been touched.
            if (!judgeIsCanPay()) {
                CommonUtility::showAlert("不允许支付", "", "确定", [this, alive] {
                    if (!alive.expired()) {
                        dismiss();
                    }
                });
                return;
            }
            storeSession(offerId, openId, openKey, sessionId, sessionType, pf, pfkey);
            RZGlobalInfoManager& current = RZGlobalInfoManager::singleton();
            // The player chooses the product on the screen later, so the product of an earlier
            // direct purchase must not stay in the session.
            current.productID.clear();
            current.ZoneId = zoneId;
            auto record = std::make_shared<RequestInfo>();
            record->varItem = varItem;
            record->isDepositGameCoin = isDepositGameCoin;
            record->productType = productType;
            record->isUi = true;
            // kPaymentStart has not been posted yet on this path. requestGoodsList does that after
            // the configuration has arrived.
            getConfig(record, 0);
        });
    });
}

void IAPPayHelper::restoreCompletedTransactions(const std::string& offerId, const std::string& openId,
                                                const std::string& openKey, const std::string& sessionId,
                                                const std::string& sessionType, const std::string& pf,
                                                const std::string& pfkey, const std::string& zoneId,
                                                const std::string& varItem) {
    if (!checkMainThreadAndRegister(true)) {
        return;
    }
    if (RZKeyManager::sharedInstance().updating()) {
        if (m_delegate != nullptr) {
            m_delegate->onRestorNon_ConsumableFailue(nullptr, "网络异常，恢复失败。", 0);
        }
        return;
    }
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (!checkParameterOfProductType(0, offerId, openId, openKey, sessionId, sessionType, pf, pfkey,
                                     session.CurrentSetting, zoneId, true)) {
        return;
    }
    // The record carries the player's data itself, because it may have to wait for a key update
    // before it is sent.
    auto record = std::make_shared<RequestInfo>();
    record->appid = offerId;
    record->openKey = openKey;
    record->openid = openId;
    record->session_id = sessionId;
    record->session_type = sessionType;
    record->pf = pf;
    record->pfkey = pfkey;
    record->zoneid = zoneId;
    record->varItem = varItem;
    // This has to precede the key test below. For another offer or player it loads that player's
    // keys, and payKey would otherwise be the previous player's.
    storeSession(offerId, openId, openKey, sessionId, sessionType, pf, pfkey);
    session.ZoneId = zoneId;
    Platform::NotificationCenter::GetDefault().Post(kPaymentStart);
    // From 7.0 on, the user name comes from the server first, and the store then restores the
    // payments made under that name.
    if (Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() < 7.0) {
        // Payments before 7.0 carry no user name: the store restores them all.
        AppIAPPayTool::restoreCompletedTransactions();
    } else if (!RZKeyManager::sharedInstance().getProcessor()->payKey().empty()) {
        sendGetUsername(record);
    } else {
        // Type 1 makes onUpdateSecKey call sendGetUsername with this record as soon as a key is
        // there.
        record->changeKeyType = 1;
        RZKeyManager::sharedInstance().updateKeyWithRequestInfo(record, 1);
    }
    HttpClientHelper::report("sdk.iap.repay");
}

void IAPPayHelper::launchMpInfo(const std::string& offerId, const std::string& openId,
                                const std::string& openKey, const std::string& sessionId,
                                const std::string& sessionType, const std::string& pf,
                                const std::string& pfkey, const std::string& zoneId,
                                const std::string& varItem) {
    if (!checkMainThreadAndRegister(false)) {
        return;
    }
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    // Compared before setOfferID and the assignments further down, which would hide the change.
    // The reload itself waits until the parameters have passed their check.
    const bool changed = session.OfferID != offerId || session.OpenId != openId;
    session.setOfferID(offerId);
    auto record = std::make_shared<RequestInfo>();
    record->appid = offerId;
    record->openKey = openKey;
    record->openid = openId;
    record->session_id = sessionId;
    record->session_type = sessionType;
    record->pf = pf;
    record->pfkey = pfkey;
    record->requestKey = "mp";
    record->zoneid = zoneId;
    record->varItem = varItem;
    session.OpenId = openId;
    session.OpenKey = openKey;
    session.SessionID = sessionId;
    session.SessionType = sessionType;
    session.PfStr = pf;
    session.PfKeyStr = pfkey;
    session.ZoneId = zoneId;
    // The address and the request key stay on the record. If the server asks for a new key,
    // onUpdateSecKey restarts this same record under type 7 without setting them again.
    record->url = session.RequestMpUrl();
    if (!checkParameterOfProductType(0, offerId, openId, openKey, sessionId, sessionType, pf, pfkey,
                                     session.CurrentSetting, zoneId, true)) {
        return;
    }
    if (changed) {
        reloadUser(offerId, openId);
    }
    HttpClientHelper::start(record);
    HttpClientHelper::report("sdk.iap.mplaunch");
}

// Fetches the product list for the app itself, without a payment screen and without requiring
// registration. The last argument, isUi = false, sends both the list and its failures to
// m_getProductDelegate instead of the screen.
void IAPPayHelper::LaunchGoodsList(const std::string& offerId, const std::string& openId,
                                   const std::string& openKey, const std::string& sessionId,
                                   const std::string& sessionType, const std::string& pf,
                                   const std::string& pfkey, const std::string& zoneId,
                                   const std::string& varItem, bool isDepositGameCoin, int productType) {
    if (!checkMainThreadAndRegister(false)) {
        return;
    }
    m_payListViewCtrler.reset();
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (!checkParameterOfProductType(productType, offerId, openId, openKey, sessionId, sessionType, pf, pfkey,
                                     session.CurrentSetting, zoneId, true)) {
        return;
    }
    if (productType != 0) {
        if (m_delegate != nullptr) {
            m_delegate->parameterWrong("|only support Consumable product");
        }
        return;
    }
    // requestGoodsList stores the same session once more. That second call finds offer and player
    // unchanged, so keys and configuration are not loaded twice.
    storeSession(offerId, openId, openKey, sessionId, sessionType, pf, pfkey);
    session.productID.clear();
    session.ZoneId = zoneId;
    requestGoodsList(offerId, openId, openKey, sessionId, sessionType, pf, pfkey, zoneId, "", varItem,
                     isDepositGameCoin, productType, false);
}

// ---- requests

void IAPPayHelper::getConfig(const RequestInfoRef& info, int status) {
    // The reply brings back only the record, so the purpose of this request is kept in a member: 0
    // for the product list on the screen, 1 for a direct purchase. The success and failure
    // handling of "pay_get_config" both read it.
    m_getCfgStatus = status;
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    info->appid = session.OfferID;
    info->openid = session.OpenId;
    info->openKey = session.OpenKey;
    info->session_id = session.SessionID;
    info->session_type = session.SessionType;
    info->pf = session.PfStr;
    info->pfkey = session.PfKeyStr;
    info->zoneid = session.ZoneId;
    info->changeKeyType = 8;
    // Without a key the request is not sent. onUpdateSecKey calls this method again under type 8
    // with the stored status, and the fields above are then filled once more from the session.
    if (RZKeyManager::sharedInstance().getProcessor()->payKey().empty()) {
        RZKeyManager::sharedInstance().updateKeyWithRequestInfo(info, 8);
        return;
    }
    info->requestKey = "pay_get_config";
    info->url = session.GetConfigUrl();
    HttpClientHelper::start(info);
    HttpClientHelper::report("sdk.iap.getcfg.begin", std::string(), std::string());
}

// Sends the order, or requests a key first and is called again by onUpdateSecKey under type 5. The
// request key and address are set only when the order is really sent, so either route produces the
// same request.
void IAPPayHelper::payOrder(const RequestInfoRef& info) {
    info->changeKeyType = 5;
    if (RZKeyManager::sharedInstance().getProcessor()->payKey().empty()) {
        RZKeyManager::sharedInstance().updateKeyWithRequestInfo(info, 5);
        return;
    }
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    info->requestKey = "order";
    info->url = session.OrderAndDistUrl();
    info->appid = session.OfferID;
    HttpClientHelper::start(info);
}

// Sends a paid receipt to the server. It does not test for a key itself: completeTransaction does
// that before the call, and onUpdateSecKey calls it after an update. A record without a bill
// number is reported with an empty one.
void IAPPayHelper::distributeGoods(const RequestInfoRef& info) {
    info->url = RZGlobalInfoManager::singleton().OrderAndDistUrl();
    info->requestKey = "provide";
    HttpClientHelper::start(info);
    HttpClientHelper::report("sdk.iapprovide.providebegin", info->applicationUserName,
                             info->billno.value_or(""));
}

// Asks for the user name under which the store should restore payments. The reply's Application
// value is handed to the store in onSuccessReply, so this is the first step of a restore and not a
// complete one.
void IAPPayHelper::sendGetUsername(const RequestInfoRef& info) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    info->requestKey = "get_username";
    info->url = session.GetUsernameUrl();
    info->changeKeyType = 1;
    info->appid = session.OfferID;
    info->openKey = session.OpenKey;
    HttpClientHelper::start(info);
}

// Prepares the record of one restored purchase from the session. The address is still missing and
// is set by restoreGoods, while restoreTransaction adds the receipt and the product.
RequestInfoRef IAPPayHelper::createRequestInfo() {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    auto info = std::make_shared<RequestInfo>();
    info->openid = session.OpenId;
    info->openKey = session.OpenKey;
    info->session_id = session.SessionID;
    info->session_type = session.SessionType;
    info->pf = session.PfStr;
    info->pfkey = session.PfKeyStr;
    info->productType = 1;
    info->requestKey = "check";
    info->appid = session.OfferID;
    return info;
}

// Rewrites the player's fields from the session before sending, so the check runs under the
// current login even if the record was filled earlier.
void IAPPayHelper::restoreGoods(const RequestInfoRef& info) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    info->appid = session.OfferID;
    info->openKey = session.OpenKey;
    info->openid = session.OpenId;
    info->session_id = session.SessionID;
    info->session_type = session.SessionType;
    info->pf = session.PfStr;
    info->pfkey = session.PfKeyStr;
    info->requestKey = "check";
    info->url = session.CheckUrl();
    HttpClientHelper::start(info);
    HttpClientHelper::report("sdk.iap.restorebegin", info->applicationUserName);
}

// Sends the given pairs as a side request of registration. Its failures are ignored in onFinish
// and onError, so they cannot end a purchase or show a message.
void IAPPayHelper::uploadDeviceInfo(const std::vector<std::pair<std::string, std::string>>& context) {
    auto info = std::make_shared<RequestInfo>();
    info->context = context;
    info->appid = RZGlobalInfoManager::singleton().OfferID;
    // Type 9 leads from the finished key update to doUploadDeviceInfo, with this same record and
    // its context.
    info->changeKeyType = 9;
    if (RZKeyManager::sharedInstance().getProcessor()->payKey().empty()) {
        RZKeyManager::sharedInstance().updateKeyWithRequestInfo(info, 9);
        return;
    }
    doUploadDeviceInfo(info);
}

void IAPPayHelper::doUploadDeviceInfo(const RequestInfoRef& info) {
    info->requestKey = "report_record";
    info->url = RZGlobalInfoManager::singleton().ReportRecordUrl();
    info->changeKeyType = 9;
    HttpClientHelper::start(info);
}

void IAPPayHelper::requestGoodsList(const std::string& offerId, const std::string& openId,
                                    const std::string& openKey, const std::string& sessionId,
                                    const std::string& sessionType, const std::string& pf,
                                    const std::string& pfkey, const std::string& zoneId,
                                    const std::string& payItem, const std::string& varItem,
                                    bool isDepositGameCoin, int productType, bool isUi) {
    auto record = std::make_shared<RequestInfo>();
    record->isUi = isUi;
    record->appid = offerId;
    record->openKey = openKey;
    record->openid = openId;
    record->session_id = sessionId;
    record->session_type = sessionType;
    record->pf = pf;
    record->pfkey = pfkey;
    record->zoneid = zoneId;
    record->isDepositGameCoin = isDepositGameCoin;
    record->productType = productType;
    record->varItem = varItem;
    record->payitem = payItem;
    record->isChangeKey = false;
    // As in the restore, the session comes before the key test, so that payKey belongs to the
    // player given in the arguments.
    storeSession(offerId, openId, openKey, sessionId, sessionType, pf, pfkey);
    RZGlobalInfoManager::singleton().ZoneId = zoneId;
    // Posted for each list request, a refresh from the screen included, so each one may ask for a
    // new key again.
    Platform::NotificationCenter::GetDefault().Post(kPaymentStart);
    if (RZKeyManager::sharedInstance().getProcessor()->payKey().empty()) {
        record->changeKeyType = 0;
        RZKeyManager::sharedInstance().updateKeyWithRequestInfo(record, 0);
        return;
    }
    requestGoodsInfo(record);
}

// Uses the same address as the marketing request. Only requestKey tells the two apart, both when
// the request object is chosen and when the reply is sorted.
void IAPPayHelper::requestGoodsInfo(const RequestInfoRef& info) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    info->requestKey = "pay_goodsinfo";
    info->url = session.RequestMpUrl();
    info->appid = session.OfferID;
    HttpClientHelper::start(info);
}

// The screen's events know the product but not the login, so the player's data is taken from the
// session here for both the native and the web page.
void IAPPayHelper::storePurchase(const std::string& payItem, const std::string& productId, bool deposit,
                                 int productType, const std::string& zoneId, const std::string& varItem) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    AppIAPPayTool::pay(session.OfferID, session.OpenId, session.OpenKey, session.SessionID,
                       session.SessionType, session.PfStr, session.PfKeyStr, payItem, productId, deposit,
                       productType, zoneId, varItem);
}

// ---- replies

void IAPPayHelper::onFinish(BaseHttpResovle& resolve) {
    const RequestInfoRef info = resolve.Info;
    // Key replies are not handled here. Their outcome arrives through onUpdateSecKey,
    // onKeyUpdateError or onUpdateKeyNetworkError, and a reply without a record cannot be assigned
    // to a flow.
    if (info == nullptr || info->requestKey == "changekey") {
        return;
    }
    const std::string& key = info->requestKey;
    if (!resolve.IsEorror) {
        onSuccessReply(resolve);
        // An empty or non-numeric text gives 0, which means that no refresh is wanted.
        const long refresh = std::strtol(resolve.needChaneKey.c_str(), nullptr, 10);
        if (refresh != 0) {
            // The refresh follows the success handling and stands on its own: with a null record,
            // onUpdateSecKey finds nothing to resume, so the finished request is not repeated.
            RZKeyManager::sharedInstance().updateKeyWithRequestInfo(nullptr, 4);
        }
        return;
    }
    // This test stands before the login and key codes on purpose. A failed report must neither
    // open the login alert nor use up the key attempt of a running purchase.
    if (key == "report" || key == "report_record") {
        return;
    }
    const long code = resolve.EorrorCode;
    const std::string& message = resolve.EorrorMessage;
    // These codes and the two below are handled alike for all the remaining requests, so the
    // branches further down do not see them.
    if (code == 1002 || code == 1018) {
        loginExpiry(info, code);
        return;
    }
    // needNewKey either resumes the request after a key update or ends the flow itself, so no
    // failure callback is due here.
    if (code == 1094 || code == 1099) {
        needNewKey(info, code);
        return;
    }
    if (key == "order") {
        if (m_delegate != nullptr) {
            m_delegate->onOrderFailue(info, message, Platform::ClampedInteger<int>(code));
        }
        overlayMessage(PayWithCode(kNetworkFailure, code));
        postEnd();
    } else if (key == "provide") {
        // A delivery error is not always a failure, as code 5004 counts as delivered, so one
        // method judges both outcomes.
        onDeliveryReply(resolve);
    } else if (key == "mp") {
        if (m_delegate != nullptr) {
            m_delegate->onLaunMpFailue(info, message, Platform::ClampedInteger<int>(code));
        }
        HttpClientHelper::report("sdk.iap.mpfailure", std::to_string(code), message);
    } else if (key == "pay_goodsinfo") {
        // A list requested by the app has no screen to write on. Its failure goes to the list
        // delegate only, and the payment delegate is not called.
        if (!info->isUi) {
            if (m_getProductDelegate != nullptr) {
                m_getProductDelegate->onLaunProductListFailue(info, message,
                                                              Platform::ClampedInteger<int>(code));
            }
            return;
        }
        overlayMessage(PayWithCode(kNetworkFailure, code));
        // The message and the closing of the screen are separate steps. The delay leaves the
        // player two seconds to read before the screen goes.
        closeScreenLater(2.0);
        // An empty Mall_url means that the mall is the native page, otherwise it is a web page.
        // The report names the one that could not be shown.
        HttpClientHelper::report(RZGlobalInfoManager::singleton().Mall_url.empty()
                                     ? "sdk.iap.mallpage.native.loadfailure"
                                     : "sdk.iap.mallpage.h5.loadfailure");
        if (m_delegate != nullptr) {
            m_delegate->onOrderFailue(info, message, Platform::ClampedInteger<int>(code));
        }
        postEnd();
    } else if (key == "check" || key == "get_username") {
        if (m_delegate != nullptr) {
            m_delegate->onRestorNon_ConsumableFailue(info, message, Platform::ClampedInteger<int>(code));
        }
        HttpClientHelper::report("sdk.iap.restorefailure", std::to_string(code), message);
        postEnd();
    } else if (key == "pay_get_config") {
        HttpClientHelper::report("sdk.iap.getcfg.failure", std::string(), std::to_string(m_getCfgStatus));
        // Only status 0 has a screen waiting for the list. In a direct purchase no screen exists
        // at this point, so just the delegate is told.
        if (m_getCfgStatus == 0) {
            overlayMessage(PayWithCode(kNetworkFailure, code));
            closeScreenLater(2.0);
            HttpClientHelper::report(RZGlobalInfoManager::singleton().Mall_url.empty()
                                         ? "sdk.iap.mallpage.native.loadfailure"
                                         : "sdk.iap.mallpage.h5.loadfailure");
        }
        if (m_delegate != nullptr) {
            m_delegate->onOrderFailue(info, message, Platform::ClampedInteger<int>(code));
        }
        postEnd();
    } else {
        // The keys known to HttpFactory are all dealt with above, so only a record with some other
        // key ends here. The delegate gets -1 for it.
        overlayMessage(PayWithCode(kNetworkFailure, code));
        closeScreenLater(2.0);
        if (m_delegate != nullptr) {
            m_delegate->onNetWorkEorror(-1, info);
        }
        postEnd();
    }
}

void IAPPayHelper::onSuccessReply(BaseHttpResovle& resolve) {
    const RequestInfoRef info = resolve.Info;
    const std::string& key = info->requestKey;
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (key == "order") {
        auto* order = dynamic_cast<PayOrderResovle*>(&resolve);
        // The bill number is set in any case, if need be to an empty string, which makes the
        // dereferences of billno below valid.
        info->billno = order != nullptr ? order->Billno : std::string();
        // Marks that an order of this session is under way. completeTransaction reads the flag to
        // tell a payment for this order from one the store hands over later.
        m_hasOrder = true;
        const bool allowed = AppIAPPayTool::judgeCanPay();
        AppIAPPayTool::payWithProduct(info);
        if (m_delegate != nullptr) {
            m_delegate->onOrderFinish(*info->billno, info);
        }
        HttpClientHelper::report("sdk.iap.order", std::nullopt, *info->billno);
        if (!allowed) {
            // The store takes no payment now: the purchase ends here rather than waiting for nothing.
            if (m_delegate != nullptr) {
                m_delegate->onIAPPayFailue(info, Platform::StoreError{"SKErrorDomain", 4, "不允许支付"});
            }
            postEnd();
        }
    } else if (key == "provide") {
        onDeliveryReply(resolve);
    } else if (key == "get_username") {
        auto* user = dynamic_cast<PayGetusernameResovle*>(&resolve);
        // With the name known, the store can restore the payments made under it. Each one then
        // comes back through restoreTransaction and is checked with the server.
        AppIAPPayTool::restoreCompletedTransactionsWithApplicationUsername(user != nullptr ? user->Application
                                                                                           : "");
    } else if (key == "check") {
        if (m_delegate != nullptr) {
            m_delegate->onRestorNon_ConsumableFinish(info);
        }
        HttpClientHelper::report("sdk.iap.restoresuccess", std::nullopt, info->billno.value_or(""));
        postEnd();
    } else if (key == "mp") {
        auto* mp = dynamic_cast<PayMpResovle*>(&resolve);
        // The record is built only for a delegate that declares it wants it. The success report is
        // sent either way.
        if (m_delegate != nullptr && m_delegate->RespondsToLaunMpFinish() && mp != nullptr) {
            MpInfo record{
                mp->Rate,      mp->Mplist, mp->MpValueList, mp->MpPresentList, mp->Frist_present_count,
                mp->BeginTime, mp->EndTime};
            m_delegate->onLaunMpFinish(info, record);
        }
        HttpClientHelper::report("sdk.iap.mpsuccess");
    } else if (key == "pay_goodsinfo") {
        if (info->isUi) {
            if (m_payListViewCtrler != nullptr) {
                // The cast shares ownership, so the reply outlives this call. Its products and its
                // record serve later purchases and refreshes from the screen. shared_from_this
                // requires that the resolver is held by a shared_ptr, as HttpFactory creates it.
                m_payListViewCtrler->setGoodsResolve(
                    std::dynamic_pointer_cast<PayGoodsResovle>(resolve.shared_from_this()));
                // The native page is ready at once. A web page is still loading, so its waiting
                // display stays until onH5LoadSucess or one of the page error handlers removes it.
                if (session.Mall_url.empty()) {
                    m_payListViewCtrler->hideHud(true);
                }
                m_payListViewCtrler->showMall(true);
            }
        } else if (m_getProductDelegate != nullptr) {
            m_getProductDelegate->onLaunProductListFinish(info, resolve.content);
        }
    } else if (key == "pay_get_config") {
        HttpClientHelper::report("sdk.iap.getcfg.success", std::string(), std::to_string(m_getCfgStatus));
        // The configuration was fetched for the mall, so the next step is the product list. The
        // player comes from the session and the purchase options from the record that LaunchPay
        // created.
        if (m_getCfgStatus == 0) {
            requestGoodsList(session.OfferID, session.OpenId, session.OpenKey, session.SessionID,
                             session.SessionType, session.PfStr, session.PfKeyStr, session.ZoneId, "",
                             info->varItem, info->isDepositGameCoin, info->productType, true);
            return;
        }
        // All three are needed for a purchase through a page: a product, another path from the
        // configuration and a controller to present on. If one is missing, the purchase goes to
        // the store below.
        if (!session.productID.empty() && !session.otherPath.empty() && session.parentVc != nullptr) {
            if (m_delegate != nullptr) {
                // No order has been placed with the server on this path, so the delegate gets this
                // fixed text where a bill number would otherwise stand.
                m_delegate->onOrderFinish("fake order", info);
            }
            m_payListViewCtrler = UITotalViewController::totalControllerWithGameCoinIcon("", "");
            m_payListViewCtrler->setDelegate(this);
            m_payListViewCtrler->setInfo(info);
            // The callback keeps its own reference to the screen and does not go through the
            // member, which may change before the presentation is complete.
            std::shared_ptr<UITotalViewController> screen = m_payListViewCtrler;
            screen->presentViewController([screen] { screen->showMall(true); });
            return;
        }
        AppIAPPayTool::pay(session.OfferID, session.OpenId, session.OpenKey, session.SessionID,
                           session.SessionType, session.PfStr, session.PfKeyStr, info->payitem,
                           session.productID, info->isDepositGameCoin, info->productType, session.ZoneId,
                           info->varItem);
    }
}

// Closes a delivery for success and failure alike. Success and code 5004 both count as delivered:
// the store transaction is finished and the delegate hears onDistributeGoodsFinish. With any other
// code the transaction is left unfinished and the delegate hears the failure. Both ways end in
// postEnd.
void IAPPayHelper::onDeliveryReply(BaseHttpResovle& resolve) {
    const RequestInfoRef info = resolve.Info;
    const long code = resolve.IsEorror ? resolve.EorrorCode : 0;
    const std::string billno = info->billno.value_or("");
    if (!resolve.IsEorror || code == 5004) {
        // An unfinished transaction is offered again by the store, so it is finished only once the
        // server has settled the delivery. Finishing it earlier would lose a paid purchase whose
        // goods never arrived.
        AppIAPPayTool::finishTransaction(info->skpaymentTransaction);
        if (!resolve.IsEorror) {
            Platform::Log(Platform::LogLevel::Debug, kPayLogTag,
                          "provide is sucess kill Transaction  is finish!!!!!!");
        } else {
            Platform::Log(Platform::LogLevel::Debug, kPayLogTag,
                          "errorcode=%ld kill Transaction  is finish!!!!!!", code);
            if (m_payListViewCtrler != nullptr) {
                m_payListViewCtrler->showMessageHud(true, "支付成功", "");
                m_payListViewCtrler->hideHud(true, 2.0);
            }
        }
        if (m_delegate != nullptr) {
            m_delegate->onDistributeGoodsFinish(info);
        }
        HttpClientHelper::report("sdk.iapprovide.success", std::nullopt, billno);
        if (!resolve.IsEorror && m_payListViewCtrler != nullptr) {
            if (m_payListViewCtrler->goodsResolve() != nullptr) {
                m_payListViewCtrler->setPaySucceded();
            }
            // Without a result page nothing else would remove the waiting display. With one it
            // stays until that page has loaded.
            if (RZGlobalInfoManager::singleton().Result_url.empty()) {
                m_payListViewCtrler->hideHud(true);
            }
        }
        // The order is settled, so a transaction arriving after this belongs to an earlier payment
        // and is marked as a repeated delivery.
        m_hasOrder = false;
        postEnd();
        return;
    }
    if (m_delegate != nullptr) {
        m_delegate->onDistributeGoodsFailue(info, resolve.EorrorMessage, Platform::ClampedInteger<int>(code));
    }
    if (m_payListViewCtrler != nullptr) {
        // For these two codes the text speaks of a possible delay and suggests logging in again,
        // rather than calling the payment failed.
        if (code == 10001 || code == 5002) {
            m_payListViewCtrler->showMessageHud(
                true, "", PayWithCode("当前网络较慢，到帐可能延迟，建议退出帐号重新登录。", code));
        } else {
            // The goods did not arrive: the transaction stays for a later delivery, and the player is not
            // told the payment succeeded.
            m_payListViewCtrler->showMessageHud(true, PayWithCode(kNetworkFailure, code), "");
        }
        m_payListViewCtrler->hideHud(true, 2.0);
    }
    HttpClientHelper::report("sdk.iapprovide.failure", resolve.EorrorMessage, billno);
    postEnd();
}

// Ends a flow whose request failed without going through the code handling of onFinish: neither
// the login nor the key codes are looked at here. The delegate gets a number for the step: 3 for
// "provide", 4 for "check", 5 for "mp" and 1 for the others. failedTransaction uses 2 for the
// store's network errors. The player sees the resolver's own code instead.
void IAPPayHelper::onError(BaseHttpResovle& resolve) {
    const RequestInfoRef info = resolve.Info;
    if (info == nullptr) {
        return;
    }
    const std::string& key = info->requestKey;
    if (key == "report" || key == "changekey" || key == "report_record") {
        return;
    }
    int code = 1;
    if (key == "provide") {
        code = 3;
    } else if (key == "check") {
        code = 4;
    } else if (key == "mp") {
        code = 5;
    } else if (key == "pay_goodsinfo") {
        // Without a screen the list delegate is told and nothing else happens. If there is no such
        // delegate, the case is treated like a failure on the screen.
        if (!info->isUi && m_getProductDelegate != nullptr) {
            m_getProductDelegate->onLaunProductListFailue(info, kNetworkFailure, 0);
            return;
        }
        overlayMessage(PayWithCode(kNetworkFailure, resolve.EorrorCode));
        postEnd();
        return;
    }
    if (m_delegate != nullptr) {
        m_delegate->onNetWorkEorror(code, info);
    }
    overlayMessage(PayWithCode(kNetworkFailure, resolve.EorrorCode));
    postEnd();
}

// ---- store tool

void IAPPayHelper::receiveProducts(const std::vector<Platform::StoreProduct>& products) {
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    // The copy keeps the purchase's record alive for the whole method, even if a callback replaces
    // or resets the session's one.
    const RequestInfoRef current = session.Info;
    if (products.empty()) {
        overlayMessage(kNetworkFailure);
        if (m_delegate != nullptr) {
            m_delegate->onGetProductInfoFailue(current);
        }
        postEnd();
        return;
    }
    // The products belong to the purchase held in the session. Without its record there is no
    // player or item to order for.
    if (current == nullptr) {
        return;
    }
    for (const Platform::StoreProduct& product : products) {
        // Each product gets a record of its own, as the order changes its key, address and bill
        // number. Fields that the constructor does not take are copied below.
        auto order = std::make_shared<RequestInfo>(
            current->openid, current->openKey, current->session_id, current->session_type, current->pf,
            current->pfkey, current->productid, current->productType, current->payitem);
        order->appid = current->appid;
        order->isDepositGameCoin = current->isDepositGameCoin;
        order->zoneid = current->zoneid;
        order->varItem = current->varItem;
        order->isChangeKey = false;
        // The total is quantity times unit price, written with two decimals: 3 pieces at 6 give
        // "18.00".
        const float amount = static_cast<float>(current->Quantity()) * static_cast<float>(product.price);
        char amt[64];
        std::snprintf(amt, sizeof amt, "%.2f", static_cast<double>(amount));
        order->amt = amt;
        // The amount also goes to the session's record, because completeTransaction builds a new
        // record for the delivery and reads the amount and currency from there.
        current->amt = amt;
        session.amt = amt;
        session.quantity = current->Quantity();
        // Takes the text after the first '=' and cuts it at a second one, if there is any:
        // "zh_CN@currency=CNY" gives "CNY". An identifier without '=' leaves the currency unset.
        const std::size_t equals = product.priceLocaleIdentifier.find('=');
        if (equals != std::string::npos) {
            std::string currency = product.priceLocaleIdentifier.substr(equals + 1);
            currency = currency.substr(0, currency.find('='));
            order->currencyType = currency;
            current->currencyType = currency;
        }
        char stamp[32];
        // Now() is scaled to whole milliseconds, so 1700000000.25 becomes 1700000000250. The text
        // in the session and the number in the record come from this one reading and therefore
        // agree.
        const unsigned long long milliseconds =
            static_cast<unsigned long long>(Platform::WallClock::Now() * 1000.0);
        std::snprintf(stamp, sizeof stamp, "%llu", milliseconds);
        session.Currtime = stamp;
        order->ts = static_cast<double>(milliseconds);
        order->product = product;
        payOrder(order);
    }
}

void IAPPayHelper::receiveProductsFail(const Platform::StoreError& error) {
    if (m_delegate != nullptr) {
        m_delegate->onIAPPayFailue(RZGlobalInfoManager::singleton().Info, error);
    }
    overlayMessage(PayWithCode(kNetworkFailure, error.code));
    postEnd();
}

void IAPPayHelper::completeTransaction(const Platform::StoreTransactionRef& transaction,
                                       const std::string& receipt) {
    // The receipt is read here for its product and transaction ID, while the server gets the
    // unread bytes in Base64 form.
    const ReceiptInfo read = AppIAPPayTool::resloveReceipt(receipt);
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    auto delivery = std::make_shared<RequestInfo>();
    delivery->receipt = PayBase64(receipt);
    delivery->openKey = session.OpenKey;
    delivery->openid = session.OpenId;
    delivery->appid = session.OfferID;
    delivery->session_id = session.SessionID;
    delivery->session_type = session.SessionType;
    delivery->pf = session.PfStr;
    delivery->pfkey = session.PfKeyStr;
    delivery->skpaymentTransaction = transaction;
    delivery->productid = read.ProductId;
    // A payment that the store hands over without a running purchase has no such record. The
    // amount and currency are then left out.
    if (session.Info != nullptr) {
        if (!session.Info->amt.empty()) {
            delivery->amt = session.Info->amt;
        }
        if (!session.Info->currencyType.empty()) {
            delivery->currencyType = session.Info->currencyType;
        }
    }
    if (transaction != nullptr && !transaction->applicationUsername.empty()) {
        delivery->applicationUserName = transaction->applicationUsername;
    }
    HttpClientHelper::report("sdk.iap.paysuccess", delivery->applicationUserName, read.Transactionid);
    // Without an order from this session the payment was made earlier, for example before a
    // restart, and the server is told that this is a repeated delivery.
    delivery->isReprovide = !m_hasOrder;
    if (RZKeyManager::sharedInstance().getProcessor()->payKey().empty()) {
        // The paid receipt travels in the record that waits for the key. onUpdateSecKey passes it
        // to distributeGoods under type 2, so the receipt is not read again.
        delivery->changeKeyType = 2;
        RZKeyManager::sharedInstance().updateKeyWithRequestInfo(delivery, 2);
    } else {
        distributeGoods(delivery);
    }
    if (m_delegate != nullptr) {
        // This tells the delegate only that the store has taken the payment. Whether the goods
        // arrived follows later through the distribute callbacks.
        m_delegate->onIAPPaymentSucess(delivery);
    }
}

void IAPPayHelper::failedTransaction(const Platform::StoreTransactionRef& transaction) {
    const RequestInfoRef current = RZGlobalInfoManager::singleton().Info;
    const Platform::StoreError error = transaction != nullptr ? transaction->error : Platform::StoreError();
    // Code 2 is treated as the player's own cancellation. The screen says so without a number, and
    // the delegate still gets onIAPPayFailue in order to end its side.
    if (error.code == 2) {
        overlayMessage("支付取消");
        if (m_delegate != nullptr) {
            m_delegate->onIAPPayFailue(current, error);
        }
    } else {
        if (m_delegate != nullptr) {
            // A connection problem inside the store reaches the delegate as a network error with
            // number 2 instead of as a refused payment.
            if (error.domain == "NSURLErrorDomain") {
                m_delegate->onNetWorkEorror(2, current);
            } else {
                m_delegate->onIAPPayFailue(current, error);
            }
        }
        overlayMessage(PayWithCode(kNetworkFailure, error.code));
    }
    HttpClientHelper::report("sdk.iap.payfailure", std::to_string(error.code), error.localizedDescription);
    postEnd();
}

// Called for one restored transaction at a time, and each gets a record and a check request of its
// own. Without a transaction the receipt is still sent, with the product and user name left at
// their defaults.
void IAPPayHelper::restoreTransaction(const Platform::StoreTransactionRef& transaction,
                                      const std::string& receipt) {
    RequestInfoRef record = createRequestInfo();
    record->receipt = PayBase64(receipt);
    if (transaction != nullptr) {
        record->productid = transaction->productIdentifier;
        record->applicationUserName = transaction->applicationUsername;
    }
    restoreGoods(record);
}

void IAPPayHelper::restoreTransactionFail(const Platform::StoreError& error) {
    if (m_delegate != nullptr) {
        m_delegate->getrestoreInfoFailue(error);
    }
    postEnd();
}

// ---- key manager

void IAPPayHelper::onUpdateSecKey(const std::string&, const std::string&, const std::string&,
                                  const RequestInfoRef& original, const std::string& offerId,
                                  const std::string& openId) {
    // Resumes the request that was waiting for a key. The record's changeKeyType says which step
    // to repeat, and the record still carries the data of that step, so the flow goes on where it
    // stopped. A new kind of request that can wait for a key needs a case here and, for repeats
    // after a refusal, an entry in needNewKey.
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    // The login may have changed while the key was on its way. The waiting request belongs to the
    // previous offer or player and must not continue in the new session, so only a message is
    // shown.
    if (offerId != session.OfferID || openId != session.OpenId) {
        overlayMessage(kNetworkFailure);
        return;
    }
    // The refresh requested by a successful reply has no request behind it, so there is nothing to
    // continue.
    if (original == nullptr) {
        return;
    }
    switch (original->changeKeyType) {
    case 0:
        requestGoodsInfo(original);
        break;
    case 1:
        sendGetUsername(original);
        break;
    case 2:
        distributeGoods(original);
        break;
    case 5:
        payOrder(original);
        break;
    case 6:
        // This does not go through restoreGoods, which would overwrite the player's fields. The
        // record is sent again as it was first filled.
        original->requestKey = "check";
        original->url = session.CheckUrl();
        HttpClientHelper::start(original);
        HttpClientHelper::report("sdk.iap.restorebegin", original->applicationUserName);
        break;
    case 7:
        // launchMpInfo has already set the key and address of this record, so starting it again is
        // enough.
        HttpClientHelper::start(original);
        HttpClientHelper::report("sdk.iap.mplaunch");
        break;
    case 8:
        // The stored status is passed back in, so the reply still leads to the list or to the
        // purchase, as the entry intended.
        getConfig(original, m_getCfgStatus);
        break;
    case 9:
        doUploadDeviceInfo(original);
        break;
    default:
        break;
    }
}

void IAPPayHelper::onKeyUpdateError(long code, const std::string& message, const RequestInfoRef& requestInfo,
                                    const std::string& offerId, const std::string& openId) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    // An update that belongs to another login shows the message but does not end the flow that may
    // be running for the current one.
    if (offerId != session.OfferID || openId != session.OpenId) {
        overlayMessage(PayWithCode(kNetworkFailure, code));
        return;
    }
    // The same two codes as in onFinish, because a login can also be found expired while a key is
    // being fetched.
    if (code == 1002 || code == 1018) {
        loginExpiry(requestInfo, code);
        return;
    }
    if (m_delegate != nullptr) {
        m_delegate->onOrderFailue(requestInfo, message, Platform::ClampedInteger<int>(code));
    }
    overlayMessage(PayWithCode(kNetworkFailure, code));
    postEnd();
}

// Handles a key update that broke off on the network. Two numbers are involved: the delegate gets
// the key manager's code, and the player sees the one from the resolver.
void IAPPayHelper::onUpdateKeyNetworkError(long code, BaseHttpResovle& resolve, const std::string& offerId,
                                           const std::string& openId) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (offerId != session.OfferID || openId != session.OpenId) {
        overlayMessage(PayWithCode(kNetworkFailure, resolve.EorrorCode));
        return;
    }
    if (m_delegate != nullptr) {
        m_delegate->onNetWorkEorror(Platform::ClampedInteger<int>(code), resolve.Info);
    }
    overlayMessage(PayWithCode(kNetworkFailure, resolve.EorrorCode));
    postEnd();
}

// ---- payment screen

void IAPPayHelper::onRequstPay(const GameProductModel* item) {
    if (item == nullptr) {
        overlayMessage(kNetworkFailure);
        return;
    }
    if (item->productId.empty() || m_payListViewCtrler == nullptr) {
        return;
    }
    m_payListViewCtrler->showWaitingHud(true, "正在支付...", "");
    // The record of the list reply holds the options LaunchPay was called with: deposit flag,
    // type, zone and varItem. If no list has been stored, the defaults false, 0 and empty texts
    // are used.
    const std::shared_ptr<PayGoodsResovle>& goods = m_payListViewCtrler->goodsResolve();
    const RequestInfoRef context = goods != nullptr ? goods->Info : nullptr;
    // The coin count of the chosen product is passed as the pay item, so the price list decides
    // what is bought and not the call that opened the screen.
    storePurchase(item->coinCount, item->productId, context ? context->isDepositGameCoin : false,
                  context ? context->productType : 0, context ? context->zoneid : "",
                  context ? context->varItem : "");
}

void IAPPayHelper::onH5RequestPayProduct(const std::string& productId, const std::string& itemCount,
                                         const std::string& zoneId, bool deposit,
                                         const std::string& productType) {
    // The values come from the web page as text. An incomplete request is dropped before the
    // waiting display goes up, which would otherwise have nothing to end it.
    if (productId.empty() || itemCount.empty() || zoneId.empty() || productType.empty()) {
        return;
    }
    // The page names the type in words. A name that has no number gives a negative value, and the
    // request is dropped like an incomplete one.
    const int type = PayProductTypeFromName(productType);
    if (type < 0) {
        return;
    }
    if (m_payListViewCtrler != nullptr) {
        m_payListViewCtrler->showWaitingHud(true, "正在支付...", "");
    }
    const std::shared_ptr<PayGoodsResovle> goods =
        m_payListViewCtrler != nullptr ? m_payListViewCtrler->goodsResolve() : nullptr;
    // The page supplies everything except varItem, which is taken from the list reply, or left
    // empty if there is none.
    storePurchase(itemCount, productId, deposit, type, zoneId,
                  goods != nullptr && goods->Info != nullptr ? goods->Info->varItem : "");
}

void IAPPayHelper::onRefreshRepay() {
    if (m_payListViewCtrler == nullptr) {
        return;
    }
    m_payListViewCtrler->showWaitingHud(true, "努力加载中...", "");
    // Held as a copy, since context below refers into its record. The list stays valid while the
    // new request is prepared, even if the screen lets go of it.
    const std::shared_ptr<PayGoodsResovle> goods = m_payListViewCtrler->goodsResolve();
    if (goods == nullptr || goods->Info == nullptr) {
        return;
    }
    const RequestInfo& context = *goods->Info;
    // The refresh repeats the list request with the player and options of the last one, and the
    // reply replaces the products on the screen. The offer comes from the session.
    requestGoodsList(RZGlobalInfoManager::singleton().OfferID, context.openid, context.openKey,
                     context.session_id, context.session_type, context.pf, context.pfkey, context.zoneid, "",
                     context.varItem, context.isDepositGameCoin, context.productType, true);
}

// Called when a web page is ready. The waiting display goes for each page, but only the list and
// result pages are reported.
void IAPPayHelper::onH5LoadSucess(const std::string& page) {
    if (m_payListViewCtrler != nullptr) {
        m_payListViewCtrler->hideHud(true, 0.5);
    }
    if (page == "list") {
        HttpClientHelper::report("sdk.iap.mallpage.h5.loadsucess");
    } else if (page == "result") {
        HttpClientHelper::report("sdk.iap.resultpage.h5.loadsucess");
    }
}

void IAPPayHelper::onUITotalViewWillOpened() {
    if (m_uiDelegate != nullptr) {
        m_uiDelegate->onUIPageVisableStateChanged(true);
    }
    // The native mall has no load event, so opening the screen counts as loaded. For a web mall
    // onH5LoadSucess sends the report.
    if (RZGlobalInfoManager::singleton().Mall_url.empty()) {
        HttpClientHelper::report("sdk.iap.mallpage.native.loadsucess");
    }
}

void IAPPayHelper::onUITotalViewDidClosed() {
    // A container closing while the next purchase's is already up (opened during its slide down) leaves
    // the new one in place.
    if (m_payListViewCtrler != nullptr && !m_payListViewCtrler->isClosing()) {
        return;
    }
    if (m_uiDelegate != nullptr) {
        m_uiDelegate->onUIPageVisableStateChanged(false);
    }
    // Dropping the reference here lets the closed screen go. The methods that dismiss it hold
    // copies of their own, so it is not destroyed in the middle of its closing.
    m_payListViewCtrler.reset();
}

// ---- notifications

void IAPPayHelper::onPayProcessBegin() {
    // -1 equals none of the key types from 0 to 9, so the first refusal in a new payment leads to
    // a key update and not straight to the failure.
    m_changeKeyStateLastTime = -1;
}

void IAPPayHelper::onPayProcessEnd() {
    m_changeKeyStateLastTime = -1;
    // The double-tap guard only holds back repeats of a running purchase: after its end the next call is a
    // new purchase, and dropping it silently would leave its caller waiting for a result that never comes.
    m_hasLastLaunch = false;
    m_hasOrder = false;
    // Done last and for every ending. Whatever a later step needs from the session has to be
    // copied into a record before postEnd is called.
    RZGlobalInfoManager::singleton().reset();
}

void IAPPayHelper::onJbH5Cancel(const std::map<std::string, std::string>& info) {
    const RequestInfoRef record = PayRecordFromNotification(info);
    // Uses code 2, the number that failedTransaction also treats as a cancellation, so the app can
    // handle both routes alike.
    const Platform::StoreError error{"RZCorra", 2, ""};
    std::shared_ptr<UITotalViewController> screen = m_payListViewCtrler;
    const auto tell = [this, record, error] {
        if (m_delegate != nullptr) {
            m_delegate->onIAPPayFailue(record, error);
        }
    };
    if (screen == nullptr) {
        tell();
        return;
    }
    // With a screen open, the delegate is told from the closing callback, after the screen has
    // gone. The callback holds its own copies of the record and the error.
    screen->dismiss(tell);
}

// The page has completed the payment itself, so no receipt is sent from here. The delegate hears
// the payment at once and the delivery only after the screen has closed, in the same order as in a
// store purchase.
void IAPPayHelper::onJbH5PayOk(const std::map<std::string, std::string>& info) {
    const RequestInfoRef record = PayRecordFromNotification(info);
    if (m_delegate != nullptr) {
        m_delegate->onIAPPaymentSucess(record);
    }
    const auto tell = [this, record] {
        if (m_delegate != nullptr) {
            m_delegate->onDistributeGoodsFinish(record);
        }
    };
    std::shared_ptr<UITotalViewController> screen = m_payListViewCtrler;
    if (screen == nullptr) {
        tell();
        return;
    }
    screen->dismiss(tell);
}

namespace {

// Shows the failure for two seconds and switches the mall page off. The screen itself stays open,
// so the player can leave it or try again.
void IAPPayHelperShowPageFailure(const std::shared_ptr<UITotalViewController>& screen, long code) {
    if (screen == nullptr) {
        return;
    }
    screen->showMessageHud(true, "网络异常，支付失败。(" + std::to_string(code) + ")", "");
    screen->hideHud(true, 2.0);
    screen->showMall(false);
}

// An error as the pages describe it: its domain, code and details.
std::string PayH5ErrorDescription(const PayH5Error& error) {
    std::string text = "Error Domain=" + error.domain + " Code=" + std::to_string(error.code);
    if (!error.userInfo.empty()) {
        text += " UserInfo={";
        // Starts empty so that no comma stands before the first pair. Domain "D", code 3 and the
        // details a=1 and b=2 give "Error Domain=D Code=3 UserInfo={a=1, b=2}", and without
        // details the last part is left out.
        const char* separator = "";
        for (const auto& [key, value] : error.userInfo) {
            text += separator + key + "=" + value;
            separator = ", ";
        }
        text += "}";
    }
    return text;
}

} // namespace

// The list and result pages report their errors; other pages (the channel page) only show them.
void IAPPayHelper::onH5PageError(const std::string& page, const PayH5Error& error) {
    // Comes before the page is told apart, so the player sees the failure on each kind of page.
    // This report carries only the code and domain, while a failed load below adds the full
    // description.
    IAPPayHelperShowPageFailure(m_payListViewCtrler, error.code);
    if (page == "list") {
        HttpClientHelper::report("sdk.iap.mallpage.h5.pageerror", std::to_string(error.code), error.domain);
    } else if (page == "result") {
        HttpClientHelper::report("sdk.iap.resultpage.h5.pageerror", std::to_string(error.code), error.domain);
    }
}

void IAPPayHelper::onH5PageLoadError(const std::string& page, const PayH5Error& error) {
    IAPPayHelperShowPageFailure(m_payListViewCtrler, error.code);
    // The domain stands in front of the description and again inside it: "domain:D, desc:Error
    // Domain=D Code=3" for an error without details. Anything that reads the report can take the
    // domain from the front without parsing the rest.
    const std::string detail = "domain:" + error.domain + ", desc:" + PayH5ErrorDescription(error);
    if (page == "list") {
        HttpClientHelper::report("sdk.iap.mallpage.h5.loadfailure", std::to_string(error.code), detail);
    } else if (page == "result") {
        HttpClientHelper::report("sdk.iap.resultpage.h5.loadfailure", std::to_string(error.code), detail);
    }
}
