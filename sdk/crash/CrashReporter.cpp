/*
 * Takes the host's calls and passes them to the crash SDK's shared model, handler, module, upload
 * handler and report writer, keeping only a few switches itself. The setters for app key, bundle
 * id, version, build number, user id and GUID change the model first and then call
 * RefreshModelTexts, so that the writer works from the new values. install claims a flag that
 * uninstall gives back, and between the two a further install does nothing. The getters for the
 * current crash read the one record held by FyxCrashData.
 */
#include "sdk/crash/CrashReporter.h"

#include "sdk/crash/CrashUploadResultDelegete.h"
#include "sdk/crash/FyxCrashData.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxCrashReportWriter.h"
#include "sdk/crash/FyxCrashUploadHandler.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNetworkUtil.h"

#include <atomic>
#include <new>

namespace {

std::atomic<bool> g_fyxCleanBeforeUpload{false};
std::atomic<bool> g_fyxSymbolicateInProcess{false};
std::atomic<bool> g_fyxUserMachHandler{false};
std::atomic<bool> g_fyxInstalled{false};
std::atomic<bool> g_fyxBuildNumberAppended{false};
// isLastCloseByCrash uses this pair under m_lock, so plain bools do; they hold its answer until
// ResetInstance.
bool g_fyxLastCloseAsked = false;
bool g_fyxLastCloseAnswer = false;

bool FyxUsable(const std::string* text) {
    return text != nullptr && !text->empty();
}

} // namespace

CrashReporter& CrashReporter::sharedInstance() {
    static CrashReporter* reporter = new CrashReporter();
    return *reporter;
}

void CrashReporter::ResetInstance() {
    CrashReporter& reporter = sharedInstance();
    // The object is rebuilt at the same address, so references from sharedInstance stay usable.
    // The switches in this file live outside the object and have to be put back one by one; a new
    // switch needs its line here too.
    reporter.~CrashReporter();
    new (&reporter) CrashReporter();
    g_fyxCleanBeforeUpload = false;
    g_fyxSymbolicateInProcess = false;
    g_fyxUserMachHandler = false;
    g_fyxInstalled = false;
    g_fyxBuildNumberAppended = false;
    g_fyxLastCloseAsked = false;
    g_fyxLastCloseAnswer = false;
    FyxLogging::SetLevel(0);
}

void CrashReporter::install(const std::string* userId, bool uploadAtomatic) {
    // exchange tests and sets in one step, so of two threads installing at once only one goes on.
    // The user id of the refused call is not used.
    if (g_fyxInstalled.exchange(true)) {
        FYX_LOG("FYX_WARN: alerdy installed");
        return;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    if (FyxUsable(userId)) {
        model.setUserid(*userId);
    }
    model.checkVer();
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FyxCrashModule::sharedInstance().enableModule();
    // The flag is read again because an uninstall may have cleared it before the lock was taken;
    // no upload starts then.
    if (uploadAtomatic && g_fyxInstalled && FyxCrashHandler::sharedInstance().expExist()) {
        FyxCrashUploadHandler::sharedInstance().uploadCrashes();
    }
}

void CrashReporter::uninstall() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (g_fyxInstalled) {
        FyxCrashModule::sharedInstance().disableModule();
        // Clearing the flag lets a later install run in full again.
        g_fyxInstalled = false;
    }
}

void CrashReporter::setAppKey(const std::string* key) {
    if (FyxUsable(key)) {
        FyxModelBase::getDefualtAnaModel().setAppId(*key);
        FyxCrashReportWriter::RefreshModelTexts();
    }
}

bool CrashReporter::resetDBPath(const std::string& path) {
    FyxModelBase::getDefualtAnaModel().resetBundlePath(path);
    // The result speaks for the database path alone; the model's bundle path has been changed even
    // when this returns false.
    return FyxFilePersistHandler::sharedInstance().changeDbPath(path);
}

void CrashReporter::setBundleId(const std::string* bundleId) {
    if (!FyxUsable(bundleId)) {
        return;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    model.setBundleId(*bundleId);
    // The bundle id stands in as app id only while there is none. After setBundleId with "a.b" and
    // then "c.d" the app id is still "a.b"; setAppKey replaces it at any time.
    if (model.appId().empty()) {
        model.setAppId(*bundleId);
    }
    FyxCrashReportWriter::RefreshModelTexts();
}

void CrashReporter::setBundleVer(const std::string* version) {
    if (!FyxUsable(version)) {
        return;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    // This replaces the whole version text, including a build number appended earlier, and
    // setStrInternalBuildNumber does not append a second time. Set the version before the build
    // number.
    model.setAppVersion(*version);
    model.checkVer();
    FyxCrashReportWriter::RefreshModelTexts();
}

void CrashReporter::setStrInternalBuildNumber(const std::string* build) {
    FyxCrashHandler& handler = FyxCrashHandler::sharedInstance();
    // The handler's copy follows every call, and null empties it; the version in the model is
    // extended only once.
    handler.strBuildStr = build != nullptr ? *build : "";
    if (build == nullptr) {
        return;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    // The model's lock covers reading the version and writing it back, so another holder of that
    // lock cannot change it in between.
    std::lock_guard<std::recursive_mutex> lock(model.GetLock());
    // Without the flag a second call would extend the text again: version "2.0" with build "57"
    // gives "2.0-57", and a repeat would give "2.0-57-57".
    if (!g_fyxBuildNumberAppended.exchange(true)) {
        model.setAppVersion(model.appVersion() + "-" + *build);
        FyxCrashReportWriter::RefreshModelTexts();
    }
}

void CrashReporter::setUserId(const std::string* userId) {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    // Setting the same id again ends here, so insertUserChangeSm runs only for a real change, and
    // by then the model has the new id.
    if (!FyxUsable(userId) || *userId == model.userid()) {
        return;
    }
    model.setUserid(*userId);
    FyxCrashModule::sharedInstance().insertUserChangeSm();
    FyxCrashReportWriter::RefreshModelTexts();
}

void CrashReporter::setGUID(const std::string* guid) {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    // Same rule as for the user id: null, empty or unchanged does nothing.
    if (!FyxUsable(guid) || *guid == model.guid()) {
        return;
    }
    model.setGuid(*guid);
    FyxCrashModule::sharedInstance().insertUserChangeSm();
    FyxCrashReportWriter::RefreshModelTexts();
}

void CrashReporter::setLogLevel(int level) {
    FyxLogging::SetLevel(level);
}

bool CrashReporter::isLastCloseByCrash() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The handler is asked once. A yes is followed by persisting a no, so asking the handler again
    // could not give the same answer; the kept one serves later calls.
    if (!g_fyxLastCloseAsked) {
        g_fyxLastCloseAsked = true;
        FyxCrashHandler& handler = FyxCrashHandler::sharedInstance();
        g_fyxLastCloseAnswer = handler.hasLastCrashNeedReport();
        if (g_fyxLastCloseAnswer) {
            handler.persistLastCrashNeedReport(false);
        }
    }
    return g_fyxLastCloseAnswer;
}

bool CrashReporter::setExcludeShortName(const std::vector<std::string>& names, bool saveAndUpload) {
    FyxCrashHandler& handler = FyxCrashHandler::sharedInstance();
    handler.excludeSave = saveAndUpload;
    // The new list replaces the earlier one, so an empty list removes all exclusions.
    handler.excludeShortNames = names;
    return true;
}

bool CrashReporter::setIncludeShortName(const std::vector<std::string>& names) {
    FyxCrashHandler::sharedInstance().includeShortNames = names;
    return true;
}

std::vector<std::string> CrashReporter::getCrashStackShortNames() {
    const auto& names = FyxCrashData::expData().crashStackShortNames;
    // The names may be unset; the caller then gets an empty list, otherwise a copy of its own.
    return names ? *names : std::vector<std::string>();
}

std::string CrashReporter::getCurrentException() {
    return FyxCrashData::expData().exp;
}

std::string CrashReporter::getCrashStack() {
    const auto& stack = FyxCrashData::expData().errorStack;
    return stack ? *stack : "";
}

std::string CrashReporter::getCrashLog() {
    const auto& log = FyxCrashData::expData().crashlog;
    return log ? *log : "";
}

void CrashReporter::setNSException(const std::string& name, const std::string& reason) {
    FyxCrashData& record = FyxCrashData::expData();
    // The name fills both exp and type, the reason fills error; other fields of the record keep
    // what they had.
    record.exp = name;
    record.type = std::make_shared<std::string>(name);
    record.error = std::make_shared<std::string>(reason);
}

void CrashReporter::printCrashStack() {
    FYX_LOG("%s", getCrashStack().c_str());
}

// Returns how many bytes of UTF-8 text fit into `limit` UTF-16 units without splitting a
// character. For "aé😀" (1, 2 and 4 bytes) and a limit of 3, the first two use 2 units, the last
// needs 2 more, so the result is 3 bytes.
std::size_t CrashReporter::CutLength(const char* text, std::size_t length, std::size_t limit) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < length) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        // A stray continuation byte (0x80 to 0xBF) counts as one character of width 1, so the loop
        // moves on even in malformed text.
        std::size_t width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text shrinks to the bytes that are left, so the
        // result never passes `length`.
        if (at + width > length) {
            width = length - at;
        }
        // Four-byte sequences lie outside the basic plane and take a surrogate pair in UTF-16.
        const std::size_t cost = width == 4 ? 2 : 1;
        if (units + cost > limit) {
            break;
        }
        units += cost;
        at += width;
    }
    return at;
}

void CrashReporter::setAttachLog(const char* text, std::size_t length) {
    if (text == nullptr) {
        return;
    }
    // During a crash the text goes straight to the writer; the handler's string is left alone,
    // since assigning to it could allocate memory.
    if (FyxCrashReportWriter::InCrash()) {
        // The network probe is off during a crash: the smaller limit holds.
        FyxCrashReportWriter::SetCrashAttachLog(text, CutLength(text, length, kAttachLimitOther));
        return;
    }
    const std::size_t limit = FyxNetworkUtil::activeWLAN() ? kAttachLimitWLAN : kAttachLimitOther;
    std::string& attachLog = FyxCrashHandler::sharedInstance().attachLog;
    // The writer is given the handler's cut copy, not the caller's buffer, so the assignment has
    // to come first.
    attachLog.assign(text, CutLength(text, length, limit));
    // Prepared for the handler, which only writes it out.
    FyxCrashReportWriter::SetCrashAttachLog(attachLog.data(), attachLog.size());
}

void CrashReporter::setAttachLog(const std::string* text) {
    // Null keeps the earlier log, while an empty string replaces it with nothing. The size is
    // passed along, so zero bytes inside the text do not end it.
    if (text != nullptr) {
        setAttachLog(text->data(), text->size());
    }
}

bool CrashReporter::uploadCrashes(std::shared_ptr<CrashUploadResultDelegete> delegate) {
    // Set before the upload starts, so that the upload can already find it; null takes the earlier
    // delegate away. The true returned below does not tell how the upload went.
    setDelegate(std::move(delegate));
    FyxCrashUploadHandler::sharedInstance().uploadCrashes();
    return true;
}

std::vector<std::shared_ptr<FyxExpObj>> CrashReporter::getCrashToUpload() {
    return FyxCrashUploadHandler::sharedInstance().getCrashToUpload();
}

bool CrashReporter::checkCrash() {
    return FyxCrashHandler::sharedInstance().expExist();
}

bool CrashReporter::cleanCrashRecord() {
    return FyxCrashHandler::sharedInstance().cleanAllCrashReport();
}

bool CrashReporter::cleanCrashRecords(const std::vector<std::shared_ptr<FyxExpObj>>& crashes) {
    return FyxCrashHandler::sharedInstance().cleanCrashReports(crashes);
}

std::shared_ptr<CrashUploadResultDelegete> CrashReporter::delegate() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The copy made under the lock keeps the delegate alive for the caller even if setDelegate
    // replaces it right after.
    return m_delegate;
}

void CrashReporter::setDelegate(std::shared_ptr<CrashUploadResultDelegete> delegate) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_delegate = std::move(delegate);
}

void CrashReporter::setExpMergeUpload(bool merge) {
    m_mergeExp = merge;
}

bool CrashReporter::isExpMergeUpload() {
    // With the common strategy's useServer the crash strategy's switch decides over the host's.
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    // Held in local shared pointers, so both strategies stay alive until the answer is read. If
    // either is unset, the host's switch decides.
    std::shared_ptr<FyxLocalStrategy> common = module.localStrategy();
    std::shared_ptr<FyxCrashStrategy> crash = module.strategy();
    if (common && common->useServer && crash) {
        return crash->isMerge;
    }
    return m_mergeExp;
}

void CrashReporter::setCleanBeforeUpload(bool value) {
    g_fyxCleanBeforeUpload = value;
}

bool CrashReporter::isCleanBeforeUpload() {
    return g_fyxCleanBeforeUpload;
}

void CrashReporter::setEnableSymbolicateInProcess(bool value) {
    g_fyxSymbolicateInProcess = value;
}

bool CrashReporter::isEnableSymbolicateInProcess() {
    return g_fyxSymbolicateInProcess;
}

void CrashReporter::setUserMachHandler(bool value) {
    g_fyxUserMachHandler = value;
}

bool CrashReporter::userMachHandler() {
    return g_fyxUserMachHandler;
}

std::string CrashReporter::GetAppKey() const {
    return FyxModelBase::getDefualtAnaModel().appId();
}

bool CrashReporter::IsInstalled() const {
    return g_fyxInstalled;
}

std::string CrashReporter::GetAttachLog() const {
    return FyxCrashHandler::sharedInstance().attachLog;
}

std::string CrashReporter::GetUserId() const {
    return FyxModelBase::getDefualtAnaModel().userid();
}
