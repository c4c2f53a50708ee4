/*
 * Turns the capture file of a crashed run into a stored crash report and looks after the stored
 * reports around an upload. Recovery parses the file into the shared crash record; saveCrashData()
 * then applies the short-name filters, builds the report and saves it, or merges it into a stored
 * one with the same hash. In merge mode a report from today survives its upload with a zero count,
 * so later repeats can still join it. The last crash's time and its need-report mark are kept in
 * the model under their own keys.
 */
#include "sdk/crash/FyxCrashHandler.h"

#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxCrashData.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"

#include <tomcrypt.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>

FyxCrashMessageCallback crashMessageCallback = nullptr;

namespace {

std::mutex g_fyxCrashHandlerMutex;

std::shared_ptr<FyxExpAttachment> FyxMakeAttachment(const std::string& name, const std::string& data) {
    auto attachment = std::make_shared<FyxExpAttachment>();
    attachment->type = 11;
    attachment->fileName = name;
    attachment->data = data;
    return attachment;
}

// One capture record: two key letters, a blank, the length, ':', the bytes, a line break.
bool FyxReadCaptureRecord(const std::string& text, size_t* pos, std::string* key, std::string* value) {
    // For "TY 7:SIGSEGV" and a line break, read from 0, the key is "TY", the digits give 7, the
    // colon is at 4, the value is bytes 5 to 11, and pos ends at 13. As the length rules, a value
    // may itself contain line breaks.
    if (*pos + 4 > text.size()) {
        return false;
    }
    *key = text.substr(*pos, 2);
    if (text[*pos + 2] != ' ') {
        return false;
    }
    size_t at = *pos + 3;
    size_t length = 0;
    bool digits = false;
    // The cap stops the digits before the number can overflow: the largest result is below 2^28 *
    // 10, which fits 32 bits. A longer run of digits then fails the check for ':'.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && length < (1u << 28)) {
        length = length * 10 + static_cast<size_t>(text[at] - '0');
        ++at;
        digits = true;
    }
    // The length is compared with the bytes left after the colon by subtraction, so no sum can
    // wrap. A record cut short is refused whole, and pos and value stay as they were.
    if (!digits || at >= text.size() || text[at] != ':' || length > text.size() - at - 1) {
        return false;
    }
    *value = text.substr(at + 1, length);
    *pos = at + 1 + length;
    // The line break is optional, so a last record that ends right after its bytes still counts.
    if (*pos < text.size() && text[*pos] == '\n') {
        ++*pos;
    }
    return true;
}

} // namespace

FyxCrashHandler& FyxCrashHandler::sharedInstance() {
    std::lock_guard<std::mutex> lock(g_fyxCrashHandlerMutex);
    static FyxCrashHandler* handler = new FyxCrashHandler();
    return *handler;
}

// Rebuilt in place so that references from sharedInstance() stay usable. The recovery flag is a
// member, so it starts anew with the object.
void FyxCrashHandler::ResetInstance() {
    FyxCrashHandler& handler = sharedInstance();
    handler.~FyxCrashHandler();
    new (&handler) FyxCrashHandler();
}

// MD5 of the text as 32 upper-case hex digits. It serves as the key for finding equal crashes, so
// changing the form would stop new crashes from matching stored ones.
std::string FyxCrashHandler::crashHash(const std::string& text) {
    hash_state state;
    unsigned char digest[16];
    md5_init(&state);
    md5_process(&state, reinterpret_cast<const unsigned char*>(text.data()),
                static_cast<unsigned long>(text.size()));
    md5_done(&state, digest);
    char hex[33];
    for (int i = 0; i < 16; ++i) {
        // Each call writes two digits and a terminator that the next call overwrites. The last one
        // starts at 30 and puts its terminator at 32, the final byte of the buffer.
        std::snprintf(hex + i * 2, 3, "%02X", digest[i]);
    }
    return std::string(hex, 32);
}

// Percent-escapes each byte outside letters, digits and the legal set: "a b" becomes "a%20b", and
// "%" itself becomes "%25". A non-ASCII UTF-8 character yields one escape per byte.
std::string FyxCrashHandler::escapeText(const std::string& text) {
    static const char legal[] = "!$&'()*+,-./:;=?@_~#";
    std::string out;
    for (unsigned char c : text) {
        // The test for 0 is needed because strchr also finds the terminator of the legal set,
        // which would let a zero byte through.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          (c != 0 && std::strchr(legal, c) != nullptr);
        if (keep) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Needs a filled record; without a type there is no crash to save. False also means that a
// short-name filter dropped the crash.
bool FyxCrashHandler::saveCrashData() {
    FyxCrashData& record = FyxCrashData::expData();
    if (!record.type) {
        return false;
    }
    // Done before the filters, so the time of the last crash is kept even for a crash that is then
    // dropped.
    persistLastCrashTime(record.time);
    const auto& shortNames = record.crashStackShortNames;
    // With include names set, at least one stack image must contain one of them as a substring:
    // "Core" matches "GameCore". A record without a list of short names skips both filters and is
    // saved.
    if (!includeShortNames.empty() && shortNames) {
        bool matched = false;
        for (const std::string& include : includeShortNames) {
            for (const std::string& name : *shortNames) {
                if (name.find(include) != std::string::npos) {
                    FYX_LOG("FYX_INFO: crash stack contains include shortname %s, will log crash",
                            name.c_str());
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) {
            return false;
        }
    }
    bool excluded = false;
    if (!excludeShortNames.empty() && shortNames) {
        for (const std::string& exclude : excludeShortNames) {
            for (const std::string& name : *shortNames) {
                if (name.find(exclude) != std::string::npos) {
                    FYX_LOG("FYX_WARN: crash stack contains exclude shortname %s, will not log crash",
                            name.c_str());
                    excluded = true;
                    break;
                }
            }
        }
    }
    // An excluded crash is dropped unless excludeSave is set. In that case it is stored, but not
    // marked as needing a report.
    if (excluded && !excludeSave) {
        return false;
    }
    if (!excluded) {
        persistLastCrashNeedReport(true);
    }
    std::shared_ptr<FyxExpObj> crash = generateExpUploadObj();
    // Passed by address because a merge replaces the new crash with the stored one. The attachment
    // code below must work on that object, or its text would be lost with the discarded copy.
    persistCrashToFile(&crash);
    // The host's callback ran in the crashed process; its text came with the capture file.
    if (!attachLog.empty()) {
        if (!crash->attachmentList) {
            crash->attachmentList = std::make_shared<std::vector<std::shared_ptr<FyxExpAttachment>>>();
        }
        std::shared_ptr<FyxExpAttachment> target;
        for (const auto& attachment : *crash->attachmentList) {
            if (attachment && attachment->fileName == "crash_attach.log") {
                target = attachment;
            }
        }
        // A merged crash may already carry this attachment from an earlier occurrence; it is then
        // reused and its text replaced, so there is no second one.
        if (!target) {
            target = FyxMakeAttachment("crash_attach.log", "");
            crash->attachmentList->push_back(target);
        }
        target->data = attachLog;
        // The crash has already been saved above, so the added text needs an update of the stored
        // entry.
        FyxFilePersistHandler::sharedInstance().updateOneCrash(crash);
    }
    FyxFilePersistHandler::sharedInstance().persistAllUserInfoDatas();
    return true;
}

// Combines the crash record with the device and app data of the model. Missing texts become "nil",
// so the fields are filled even when the capture file held little.
std::shared_ptr<FyxExpObj> FyxCrashHandler::generateExpUploadObj() {
    FyxCrashData& record = FyxCrashData::expData();
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    auto crash = std::make_shared<FyxExpObj>();
    crash->time = record.time;
    // The local time stays in time, and cashTime gets the server-corrected one: with time 1000 and
    // a delta of 50, cashTime is 1050.
    const int64_t delta = model.serverTimeDelta();
    crash->cashTime = delta != 0 ? record.time + delta : record.time;
    crash->dcount = 1;
    crash->crashType = "100";
    crash->exceptionType = record.type ? *record.type : "";
    crash->excepitonAddress = record.address;
    // App id, version, build, type and stack offsets decide which crashes are equal. The message
    // and the thread are left out, so crashes differing only in those share a hash, while a new
    // app version starts a new one.
    crash->hash = crashHash(model.appId() + model.appVersion() + model.appVerbuild() +
                            (record.type ? *record.type : "") + (record.addresses ? *record.addresses : ""));
    crash->expUid = FyxDeviceUtil::generateUUID();
    crash->threadName = record.thread.empty() ? "nil" : record.thread;
    crash->callStack = record.errorStack ? *record.errorStack : "nil";
    crash->causedBy = record.error ? *record.error : "nil";
    crash->appName = record.processName;
    crash->appUUID = record.processUUID;
    crash->appArch = record.processArch;
    crash->appBaseAddr = record.processAddr;
    if (record.crashBinInfos) {
        crash->appInfoList = std::make_shared<std::vector<std::shared_ptr<FyxAppInfo>>>();
        for (const CrashBinInfo& bin : *record.crashBinInfos) {
            auto info = std::make_shared<FyxAppInfo>();
            info->processName = bin.processName;
            info->processUUID = bin.processUUID;
            info->cpuArchVersion = bin.processArch;
            info->processBaseAddr = bin.processAddr;
            crash->appInfoList->push_back(info);
        }
    }
    crash->runInfo = std::make_shared<FyxRunInfo>();
    // These values are sampled while the report is built. For a recovered crash they describe the
    // process doing the recovery, not the one that crashed.
    crash->runInfo->cpu = FyxDeviceUtil::getCpuUsage();
    crash->runInfo->freeMem = static_cast<int64_t>(FyxDeviceUtil::getFreeMemory());
    crash->runInfo->freeStorage = static_cast<int64_t>(FyxDeviceUtil::getFreeSpace());
    crash->runInfo->freeSDCard = static_cast<int64_t>(FyxDeviceUtil::getFreeSDCard());
    crash->mobileInfo = std::make_shared<FyxMobileInfo>();
    // First choice is the guid, then the open UDID, then a fixed word, so symbol and guid are
    // never empty.
    const std::string guid = !model.guid().empty()       ? model.guid()
                             : !model.openudid().empty() ? model.openudid()
                                                         : "unkown";
    crash->mobileInfo->symbol = guid;
    crash->mobileInfo->guid = guid;
    crash->mobileInfo->diskSzie = model.diskSize();
    crash->mobileInfo->memSize = model.memSize();
    crash->mobileInfo->model = model.hardwareModel();
    crash->mobileInfo->osVer = model.osVer();
    crash->mobileInfo->cpuType = model.cpuArch();
    if (!model.openudid().empty()) {
        crash->mobileInfo->valueMap["openuuid"] = model.openudid();
    }
    if (!model.idfv().empty()) {
        crash->mobileInfo->valueMap["idfv"] = model.idfv();
    }
    crash->contactInfo = std::make_shared<FyxContactInfo>();
    crash->contactInfo->qua = escapeText(model.userid().empty() ? "nil" : model.userid());
    crash->contactInfo->other = escapeText(model.deviceName().empty() ? "nil" : model.deviceName());
    crash->contactInfo->all = crash->contactInfo->qua + ";" + crash->contactInfo->other;
    crash->attachmentList = std::make_shared<std::vector<std::shared_ptr<FyxExpAttachment>>>();
    if (record.crashlog) {
        crash->attachmentList->push_back(FyxMakeAttachment("crash.log", *record.crashlog));
    }
    return crash;
}

// Without merging each crash is saved on its own. With merging, a stored crash with the same hash
// absorbs the new one, and the caller's pointer is switched to it.
bool FyxCrashHandler::persistCrashToFile(std::shared_ptr<FyxExpObj>* crash) {
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    if (!CrashReporter::sharedInstance().isExpMergeUpload()) {
        FYX_LOG("FYX_INFO: save one crash");
        return store.saveOneCrash(*crash);
    }
    std::shared_ptr<FyxExpObj> stored = store.getCrashWithMd5((*crash)->hash);
    if (!stored) {
        FYX_LOG("FYX_INFO: save one crash");
        return store.saveOneCrash(*crash);
    }
    // The merged report takes the id and, below, the cashTime of the newest occurrence, while its
    // time, stack and other details stay those of the stored crash.
    stored->expUid = (*crash)->expUid;
    if (stored->attachmentList) {
        std::shared_ptr<FyxExpAttachment> times;
        for (const auto& attachment : *stored->attachmentList) {
            if (attachment && attachment->fileName == "crash_times.log") {
                times = attachment;
                break;
            }
        }
        // For equal crashes with cashTime 100, 200 and 300, the second creates the attachment with
        // "200" and the third makes it "200;300". The count is then 3 and cashTime 300; the first
        // time is not in the list.
        if (times) {
            times->data = times->data + ";" + std::to_string((*crash)->cashTime);
        } else {
            // The new attachment goes into a copy that then replaces the list, so other holders of
            // the old vector do not see it grow.
            auto copy =
                std::make_shared<std::vector<std::shared_ptr<FyxExpAttachment>>>(*stored->attachmentList);
            copy->push_back(FyxMakeAttachment("crash_times.log", std::to_string((*crash)->cashTime)));
            stored->attachmentList = copy;
        }
    }
    stored->crashType = "200";
    stored->dcount += 1;
    stored->cashTime = (*crash)->cashTime;
    *crash = stored;
    FYX_LOG("FYX_INFO: merge save one crash");
    return store.updateOneCrash(stored);
}

void FyxCrashHandler::persistLastCrashNeedReport(bool value) {
    FyxModelBase::getDefualtAnaModel().persistKey(kLastCrashReportedKey, value);
}

// Recovery comes first because saving a recovered crash is what sets this mark. After a version
// change the mark is removed and the answer is false.
bool FyxCrashHandler::hasLastCrashNeedReport() {
    recoverCapturedCrash();
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    if (FyxModelBase::isVersionChanged()) {
        model.unSetKey(kLastCrashReportedKey);
        return false;
    }
    Platform::PlistValue value;
    return model.getKeyValue(kLastCrashReportedKey, &value) && (value.IsBoolean() || value.IsNumber()) &&
           value.GetBoolean();
}

// A capture file without a time leaves 0 in the record; skipping it keeps the last known time.
void FyxCrashHandler::persistLastCrashTime(int64_t time) {
    if (time > 0) {
        FyxModelBase::getDefualtAnaModel().persistKey(kLastCrashTimeKey, time);
    }
}

// Gives 0 when no time is stored, when the value is not a number, or after a version change, which
// also removes the key. A time from a capture file appears here only after recovery has run.
int64_t FyxCrashHandler::getLastCrashTime() {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    if (FyxModelBase::isVersionChanged()) {
        model.unSetKey(kLastCrashTimeKey);
        return 0;
    }
    Platform::PlistValue value;
    return model.getKeyValue(kLastCrashTimeKey, &value) && value.IsNumber() ? value.GetInteger() : 0;
}

// To be called with the crashes that were uploaded. Without merging they are deleted. With
// merging, only those from before today go, and the rest stay as targets for repeats.
bool FyxCrashHandler::doUploadPostProcess(const ExpList& crashes) {
    if (!CrashReporter::sharedInstance().isExpMergeUpload()) {
        return cleanCrashReports(crashes);
    }
    if (crashes.empty()) {
        return true;
    }
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    const int64_t today = getTimeOfTodayStart();
    bool all = true;
    for (const auto& crash : crashes) {
        if (!crash) {
            continue;
        }
        if (crash->time >= today) {
            // The uploaded occurrences are counted already, so the next merge starts from 0 and
            // makes it 1.
            crash->dcount = 0;
            // The store call stands before the && so that it runs for every crash, even after an
            // earlier one has failed.
            all = store.updateOneCrash(crash, true) && all;
            FYX_LOG("FYX_INFO: update exp with count to %d", crash->dcount);
        } else {
            all = store.deleteCrash(crash) && all;
            FYX_LOG("FYX_INFO: cleaned exp with count %d", crash->dcount);
        }
    }
    return all;
}

bool FyxCrashHandler::cleanCrashReports(const ExpList& crashes) {
    if (!crashes.empty()) {
        FyxFilePersistHandler::sharedInstance().deleteCrashes(crashes);
        for (const auto& crash : crashes) {
            FYX_LOG("FYX_INFO: cleaned exps with  count %d", crash ? crash->dcount : 0);
        }
    }
    return true;
}

bool FyxCrashHandler::cleanAllCrashReport() {
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    // An empty store counts as success and is not touched.
    return store.hasCrash() ? store.deleteAllCrashes() : true;
}

// Recovery runs first so that a crash of the previous run is included. If the last run ended by a
// crash, the answer is true without looking at the store.
bool FyxCrashHandler::expExist() {
    recoverCapturedCrash();
    if (CrashReporter::sharedInstance().isLastCloseByCrash()) {
        return true;
    }
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    // Old crashes are removed before the store is asked, so they do not count as existing ones.
    cleanInvalidExp();
    return store.hasCrash();
}

FyxCrashHandler::ExpList FyxCrashHandler::getCrashedNeedUpload(int32_t count) {
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    return CrashReporter::sharedInstance().isExpMergeUpload() ? store.getCrashesNeedUpload(count)
                                                              : store.getAllCrashed(count);
}

// Only merge mode leaves uploaded crashes in the store, so only there are outdated ones looked
// for. Having none to delete is a success.
bool FyxCrashHandler::cleanInvalidExp() {
    if (!CrashReporter::sharedInstance().isExpMergeUpload()) {
        return true;
    }
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    const ExpList old = store.getCrashesNeedDel();
    return old.empty() ? true : store.deleteCrashes(old);
}

int64_t FyxCrashHandler::getTimeOfTodayStart() {
    return FyxFilePersistHandler::getTimeOfTodayStart();
}

// Loads the store, then returns the result that RecoverCapturedCrashNow() left in the flag.
bool FyxCrashHandler::recoverCapturedCrash() {
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    return m_recoveredCrash;
}

// Runs at most once per handler object and returns true only if a crash was recovered and passed
// the filters. A second call returns false whatever the first one found; m_recoveredCrash keeps
// that result.
bool FyxCrashHandler::RecoverCapturedCrashNow() {
    {
        // The lock covers only the flag. The mutex is not recursive and sharedInstance() takes it
        // too, so holding it while saving would deadlock as soon as a call came back that way.
        std::lock_guard<std::mutex> lock(g_fyxCrashHandlerMutex);
        if (m_recovered) {
            return false;
        }
        m_recovered = true;
    }
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    const std::string path = store.folderPath() + "/" + kCaptureFileName;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    file.close();
    if (text.empty()) {
        std::remove(path.c_str());
        return false;
    }
    FyxCrashData& record = FyxCrashData::expData();
    size_t pos = 0;
    std::string key;
    std::string value;
    CrashBinInfo bin;
    // Stops at the first malformed or cut-off record and keeps what was read before it. A file
    // that broke off early still gives a crash if its type was read. Unknown keys are skipped.
    while (FyxReadCaptureRecord(text, &pos, &key, &value)) {
        if (key == "TY") {
            record.type = std::make_shared<std::string>(value);
        } else if (key == "ER") {
            record.error = std::make_shared<std::string>(value);
        } else if (key == "AD") {
            record.address = value;
        } else if (key == "TH") {
            record.thread = value;
        } else if (key == "CT") {
            record.crashThread = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
        } else if (key == "TM") {
            record.time = std::strtoll(value.c_str(), nullptr, 10);
        } else if (key == "ST") {
            record.appendCrashStackLine(value);
        } else if (key == "OF") {
            record.appendCrashStackAddress(std::strtoull(value.c_str(), nullptr, 10));
        } else if (key == "LG") {
            // No line break is added, as the logged bytes carry their own; stack lines above get
            // one for each record.
            record.appendLogString(value, false);
        } else if (key == "HD") {
            record.handler = value;
        } else if (key == "EX") {
            record.exp = value;
        } else if (key == "KS") {
            record.appendStackShortName(&value);
        } else if (key == "AS") {
            record.appendAllStackShortName(&value);
        } else if (key == "PN") {
            record.processName = value;
        } else if (key == "PU") {
            record.processUUID = value;
        } else if (key == "PA") {
            record.processArch = value;
        } else if (key == "PB") {
            record.processAddr = value;
        } else if (key == "BN") {
            bin.processName = value;
        } else if (key == "BU") {
            bin.processUUID = value;
        } else if (key == "BA") {
            bin.processArch = value;
        } else if (key == "BB") {
            // The base address closes an image: name, uuid and arch must come before it, since
            // this record is what adds the entry to the list.
            record.addCrashBinInfo(bin.processName, bin.processArch, bin.processUUID, value);
        } else if (key == "XL") {
            // Kept in the handler, not in the crash record; saveCrashData() attaches it after the
            // crash is stored.
            attachLog = value;
        }
    }
    // Saved before the store's first read, as the crashed run would have saved it.
    m_recoveredCrash = saveCrashData();
    // Removed only after the save, so a run that dies in between finds the file again next time. A
    // crash dropped by the filters loses its file too.
    std::remove(path.c_str());
    return m_recoveredCrash;
}
