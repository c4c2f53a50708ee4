#include "sdk/crash/FyxFilePersistHandler.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxSummaryInfo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

std::mutex g_fyxStoreClassMutex;
std::mutex g_fyxCalendarMutex;
bool g_fyxStoreStale = false;

FyxFilePersistHandler*& FyxStoreSlot() {
    static FyxFilePersistHandler* store = nullptr;
    return store;
}

bool FyxFileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string FyxReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "";
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> FyxListFolder(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

} // namespace

FyxFilePersistHandler& FyxFilePersistHandler::sharedInstance() {
    std::lock_guard<std::mutex> lock(g_fyxStoreClassMutex);
    FyxFilePersistHandler*& slot = FyxStoreSlot();
    if (slot == nullptr) {
        slot = new FyxFilePersistHandler();
    } else if (g_fyxStoreStale) {
        // Rebuilt in place on next use after a reset, so it takes the Documents folder of that time.
        slot->~FyxFilePersistHandler();
        new (slot) FyxFilePersistHandler();
    }
    g_fyxStoreStale = false;
    return *slot;
}

void FyxFilePersistHandler::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_fyxStoreClassMutex);
    FyxFilePersistHandler*& slot = FyxStoreSlot();
    g_fyxStoreStale = slot != nullptr;
}

FyxFilePersistHandler::FyxFilePersistHandler() {
    m_folderPath = Platform::AppFolders::GetInstance().GetDocumentsFolder() + "/" + kFolderName;
    if (!FyxFileExists(m_folderPath)) {
        mkdir(m_folderPath.c_str(), 0700);
    }
    DerivePathsLocked();
}

void FyxFilePersistHandler::DerivePathsLocked() {
    m_crashMetaFile = m_folderPath + "/" + kMetaFile;
    m_userinfoFile = m_folderPath + "/" + kUserInfoFile;
    m_strategyFile = m_folderPath + "/" + kStrategyFile;
    m_cmmstrategyFile = m_folderPath + "/" + kCommonStrategyFile;
}

std::string FyxFilePersistHandler::folderPath() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_folderPath;
}

std::string FyxFilePersistHandler::crashMetaFile() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_crashMetaFile;
}

bool FyxFilePersistHandler::WriteFileLocked(const std::string& path, const std::string& data) {
    // Owner-only from the start, so no other user ever sees the crash texts; replaced whole, so a crash
    // or power cut during the write leaves the stored reports as they were.
    return Platform::WriteFileAtomically(path, data, 0600);
}

const std::string& FyxFilePersistHandler::KeyOf(const FyxExpObj& crash) {
    return crash.storeKey.empty() ? crash.hash : crash.storeKey;
}

bool FyxFilePersistHandler::IsPlainCrashFileName(const std::string& name) {
    const std::string suffix = ".data";
    if (name.size() <= std::strlen(kCrashPrefix) + suffix.size() || name.rfind(kCrashPrefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 || name == kMetaFile) {
        return false;
    }
    return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

std::string FyxFilePersistHandler::CrashFileNameFor(int64_t cashTime) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Whole seconds toward zero.
    const std::string stamp = FyxDeviceUtil::getFullTimeFileStrBy(static_cast<double>(cashTime / 1000));
    auto taken = [this](const std::string& name) {
        for (const auto& [md5, meta] : m_allCrashMetas) {
            if (meta->file == name) {
                return true;
            }
        }
        return false;
    };
    std::string name = std::string(kCrashPrefix) + stamp + ".data";
    // Two crashes in one second must not share a file: the later one gets a numbered name.
    for (int n = 2; taken(name); ++n) {
        name = std::string(kCrashPrefix) + stamp + "-" + std::to_string(n) + ".data";
    }
    return name;
}

bool FyxFilePersistHandler::changeDbPath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!FyxFileExists(path)) {
        FYX_LOG("FYX_INFO: create dir %s", path.c_str());
        if (mkdir(path.c_str(), 0700) != 0) {
            FYX_LOG("FYX_ERROR: error reset db path");
            return false;
        }
    }
    m_folderPath = path;
    FYX_LOG("FYX_INFO: **reset default crash data path %s ", path.c_str());
    DerivePathsLocked();
    return true;
}

void FyxFilePersistHandler::loadAllDatas() {
    if (m_dataLoaded.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A call made on the way (while the last run's crash is saved) finds the load under way.
    if (m_dataLoaded.load(std::memory_order_relaxed) || m_dataLoading) {
        return;
    }
    m_dataLoading = true;
    // Published only once the list and the table are in place, for callers that skip the lock.
    struct Publish {
        std::atomic<bool>& loaded;
        ~Publish() { loaded.store(true, std::memory_order_release); }
    } publish{m_dataLoaded};
    const bool versionChanged = FyxModelBase::isVersionChanged();
    if (!versionChanged) {
        if (std::optional<Platform::PlistValue> list = Platform::PropertyList::ReadFile(m_userinfoFile)) {
            for (const Platform::PlistValue& element : list->GetArray()) {
                auto summary = std::make_shared<FyxSummaryInfo>();
                summary->setEncodeData(element.GetData());
                m_allUserInfos.push_back(summary);
            }
        }
        FYX_LOG("FYX_INFO: **FYX File Persist**LOADED %d userinfos", static_cast<int>(m_allUserInfos.size()));
    }
    // The table is read in either case: the crash the last run left is saved into it first, as that run
    // would have saved it, and only then does a version change clear the folder.
    if (std::optional<Platform::PlistValue> table = Platform::PropertyList::ReadFile(m_crashMetaFile)) {
        for (const auto& [key, value] : table->GetEntries()) {
            auto meta = std::make_shared<FyxCrashMetaData>();
            meta->setEncodeData(value.GetData());
            // A record must name a plain crash file of the folder; anything else is dropped.
            if (!IsPlainCrashFileName(meta->file)) {
                continue;
            }
            m_allCrashMetas[key] = meta;
        }
    }
    FyxCrashHandler::sharedInstance().RecoverCapturedCrashNow();
    if (versionChanged) {
        FYX_LOG("FYX_INFO: clean old version userinfo and crashes");
        if (FyxFileExists(m_userinfoFile) && unlink(m_userinfoFile.c_str()) != 0) {
            FYX_LOG("FYX_ERROR: clean old version userinfo file failed %s", std::strerror(errno));
        }
        m_allUserInfos.clear();
        deleteAllCrashes();
        return;
    }
    FYX_LOG("FYX_INFO: **FYX File Persist**LOADED %d crashes", static_cast<int>(m_allCrashMetas.size()));
}

void FyxFilePersistHandler::persistAllCrashMetaDatas() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    Platform::PlistValue table = Platform::PlistValue::MakeDictionary();
    for (const auto& [key, meta] : m_allCrashMetas) {
        table.Set(key, Platform::PlistValue::MakeData(meta->encodeData()));
    }
    WriteFileLocked(m_crashMetaFile, Platform::PropertyList::Write(table));
    FYX_LOG("FYX_INFO: persistcrash meta data with count %d", static_cast<int>(m_allCrashMetas.size()));
}

bool FyxFilePersistHandler::hasCrash() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return !m_allCrashMetas.empty();
}

bool FyxFilePersistHandler::saveOneCrash(const std::shared_ptr<FyxExpObj>& crash) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!crash) {
        FYX_LOG("FYX_ERROR: **FYX File Persist**faield to save crash in encoding");
        return false;
    }
    // A full store gives up its oldest crash (by its time) for the new one.
    while (m_allCrashMetas.size() >= kMaxStoredCrashes) {
        auto oldest = m_allCrashMetas.begin();
        for (auto it = m_allCrashMetas.begin(); it != m_allCrashMetas.end(); ++it) {
            if (it->second->time < oldest->second->time) {
                oldest = it;
            }
        }
        FYX_LOG("FYX_WARN: crash store full, dropped the crash of %lld",
                static_cast<long long>(oldest->second->time));
        unlink((m_folderPath + "/" + oldest->second->file).c_str());
        m_allCrashMetas.erase(oldest);
    }
    auto meta = std::make_shared<FyxCrashMetaData>();
    meta->md5 = crash->hash;
    meta->time = crash->time;
    meta->hasNew = true;
    meta->uplaoded = false;
    meta->file = CrashFileNameFor(crash->cashTime);
    const std::string data = crash->encodeData();
    const std::string path = m_folderPath + "/" + meta->file;
    if (!WriteFileLocked(path, data)) {
        FYX_LOG("FYX_ERROR: **FYX File Persist**failed sace crash to path %s", path.c_str());
        return false;
    }
    // With merging off a repeat never takes an earlier crash's record: it is filed under a key of its own.
    std::string key = crash->hash;
    for (int n = 2; m_allCrashMetas.count(key) != 0 && m_allCrashMetas[key]->file != meta->file; ++n) {
        key = crash->hash + "#" + std::to_string(n);
    }
    meta->md5 = key;
    crash->storeKey = key;
    m_allCrashMetas[key] = meta;
    persistAllCrashMetaDatas();
    FYX_LOG("FYX_INFO: **FYX File Persist**SQVED one crash with uid %s md5 %s to path %s",
            crash->expUid.c_str(), crash->hash.c_str(), path.c_str());
    return true;
}

bool FyxFilePersistHandler::updateOneCrash(const std::shared_ptr<FyxExpObj>& crash) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!crash) {
        FYX_LOG("FYX_ERROR: error update crash for exp is nil");
        return false;
    }
    auto it = m_allCrashMetas.find(KeyOf(*crash));
    return updateOneCrash(crash, it != m_allCrashMetas.end() && it->second->uplaoded);
}

bool FyxFilePersistHandler::updateOneCrash(const std::shared_ptr<FyxExpObj>& crash, bool uplaoded) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!crash) {
        FYX_LOG("FYX_ERROR: error update crash for exp is nil");
        return false;
    }
    auto it = m_allCrashMetas.find(KeyOf(*crash));
    if (it == m_allCrashMetas.end()) {
        FYX_LOG("FYX_ERROR: error update crash for meta is nil");
        return false;
    }
    std::shared_ptr<FyxCrashMetaData> meta = it->second;
    meta->hasNew = crash->dcount != 0;
    meta->uplaoded = uplaoded;
    meta->time = crash->time;
    crash->storeKey = meta->md5;
    if (meta->file.empty()) {
        meta->file = CrashFileNameFor(crash->cashTime);
    }
    const std::string path = m_folderPath + "/" + meta->file;
    if (!WriteFileLocked(path, crash->encodeData())) {
        FYX_LOG("FYX_ERROR: **FYX File Persist**failed Update crash to path %s", path.c_str());
        return false;
    }
    persistAllCrashMetaDatas();
    FYX_LOG("FYX_INFO: **FYX File Persist**Update one crash with uid %s md5 %s to path %s",
            crash->expUid.c_str(), crash->hash.c_str(), path.c_str());
    return true;
}

bool FyxFilePersistHandler::deleteAllCrashes() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const std::string& name : FyxListFolder(m_folderPath)) {
        if (name.rfind(kCrashPrefix, 0) != 0) {
            continue;
        }
        const std::string path = m_folderPath + "/" + name;
        FYX_LOG("FYX_INFO: delete crash file %s", path.c_str());
        if (unlink(path.c_str()) != 0) {
            FYX_LOG("FYX_ERROR: clean crash file %s failed %s", path.c_str(), std::strerror(errno));
        }
    }
    // The table in memory goes too, or it would name files that are gone.
    m_allCrashMetas.clear();
    return true;
}

bool FyxFilePersistHandler::deleteAllInvalidCrashes() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const std::string& name : FyxListFolder(m_folderPath)) {
        if (name.rfind(kCrashPrefix, 0) != 0 || name == kMetaFile) {
            continue;
        }
        bool named = false;
        for (const auto& [key, meta] : m_allCrashMetas) {
            named = named || meta->file == name;
        }
        if (named) {
            continue;
        }
        const std::string path = m_folderPath + "/" + name;
        FYX_LOG("FYX_INFO: delete invalid crash file %s", path.c_str());
        if (unlink(path.c_str()) != 0) {
            FYX_LOG("FYX_ERROR: clean crash file %s failed %s", path.c_str(), std::strerror(errno));
        }
    }
    return true;
}

std::shared_ptr<FyxExpObj> FyxFilePersistHandler::getByMeta(const std::shared_ptr<FyxCrashMetaData>& meta) {
    if (!meta || !IsPlainCrashFileName(meta->file)) {
        return nullptr;
    }
    const std::string data = FyxReadWholeFile(m_folderPath + "/" + meta->file);
    if (data.empty()) {
        return nullptr;
    }
    auto crash = std::make_shared<FyxExpObj>();
    return crash->setEncodeData(data) ? crash : nullptr;
}

std::shared_ptr<FyxExpObj> FyxFilePersistHandler::getCrashWithMd5(const std::string& md5) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto it = m_allCrashMetas.find(md5);
    if (it == m_allCrashMetas.end()) {
        return nullptr;
    }
    std::shared_ptr<FyxCrashMetaData> meta = it->second;
    if (!FyxFileExists(m_folderPath + "/" + meta->file)) {
        return nullptr;
    }
    std::shared_ptr<FyxExpObj> crash = getByMeta(meta);
    if (!crash) {
        deleteCrashMeta(meta);
        return nullptr;
    }
    crash->storeKey = meta->md5;
    return crash;
}

std::shared_ptr<FyxExpObj> FyxFilePersistHandler::getLatestCrash() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::shared_ptr<FyxCrashMetaData> latest;
    for (const auto& [key, meta] : m_allCrashMetas) {
        if (meta->time > 0 && (!latest || meta->time > latest->time)) {
            latest = meta;
        }
    }
    return latest ? getCrashWithMd5(latest->md5) : nullptr;
}

bool FyxFilePersistHandler::deleteCrashMeta(const std::shared_ptr<FyxCrashMetaData>& meta) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!meta) {
        return false;
    }
    FYX_LOG("FYX_INFO: deleta one crash meta %s", meta->md5.c_str());
    if (m_allCrashMetas.erase(meta->md5) != 0) {
        persistAllCrashMetaDatas();
    }
    if (!IsPlainCrashFileName(meta->file)) {
        return false;
    }
    const std::string path = m_folderPath + "/" + meta->file;
    if (FyxFileExists(path) && unlink(path.c_str()) != 0) {
        FYX_LOG("FYX_ERROR: remove crash file when delete meta failed %s", std::strerror(errno));
        return false;
    }
    return true;
}

bool FyxFilePersistHandler::deleteCrash(const std::shared_ptr<FyxExpObj>& crash) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!crash) {
        FYX_LOG("FYX_ERROR: faield delete crash with nil exp");
        return false;
    }
    FYX_LOG("FYX_INFO: deleta one crash %s", crash->hash.c_str());
    auto it = m_allCrashMetas.find(KeyOf(*crash));
    if (it == m_allCrashMetas.end()) {
        FYX_LOG("FYX_ERROR: faield delete crash with hash %s", crash->hash.c_str());
        return false;
    }
    const std::string path = m_folderPath + "/" + it->second->file;
    if (FyxFileExists(path) && unlink(path.c_str()) != 0) {
        FYX_LOG("FYX_ERROR: remove crash file failed %s", std::strerror(errno));
    }
    m_allCrashMetas.erase(it);
    persistAllCrashMetaDatas();
    return true;
}

bool FyxFilePersistHandler::deleteCrashes(const ExpList& crashes) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (crashes.empty()) {
        FYX_LOG("FYX_ERROR: faield delete crashes with nil exps");
        return false;
    }
    for (const auto& crash : crashes) {
        if (!crash) {
            continue;
        }
        FYX_LOG("FYX_INFO: deleta one crash %s", crash->hash.c_str());
        auto it = m_allCrashMetas.find(KeyOf(*crash));
        if (it == m_allCrashMetas.end()) {
            FYX_LOG("FYX_ERROR: faield delete crash with hash %s", crash->hash.c_str());
            continue;
        }
        const std::string path = m_folderPath + "/" + it->second->file;
        if (FyxFileExists(path) && unlink(path.c_str()) != 0) {
            FYX_LOG("FYX_ERROR: remove crash file failed %s", std::strerror(errno));
        }
        m_allCrashMetas.erase(it);
    }
    persistAllCrashMetaDatas();
    return true;
}

FyxFilePersistHandler::ExpList FyxFilePersistHandler::getAllCrashed(int count) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ExpList crashes;
    if (count < 1) {
        return crashes;
    }
    for (const std::shared_ptr<FyxCrashMetaData>& meta : GetAllMetas()) {
        if (static_cast<int>(crashes.size()) >= count) {
            break;
        }
        if (!FyxFileExists(m_folderPath + "/" + meta->file)) {
            continue;
        }
        std::shared_ptr<FyxExpObj> crash = getByMeta(meta);
        if (!crash) {
            deleteCrashMeta(meta);
            continue;
        }
        // Each crash is updated and deleted through its own record.
        crash->storeKey = meta->md5;
        crashes.push_back(crash);
    }
    return crashes;
}

FyxFilePersistHandler::ExpList FyxFilePersistHandler::getCrashesNeedDel() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ExpList crashes;
    const int64_t today = getTimeOfTodayStart();
    for (const std::shared_ptr<FyxCrashMetaData>& meta : GetAllMetas()) {
        if (!meta->hasNew && meta->time < today) {
            if (std::shared_ptr<FyxExpObj> crash = getByMeta(meta)) {
                crash->storeKey = meta->md5;
                crashes.push_back(crash);
            }
        }
    }
    return crashes;
}

FyxFilePersistHandler::ExpList FyxFilePersistHandler::getCrashesNeedUpload(int count) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ExpList crashes;
    if (count < 1) {
        return crashes;
    }
    const int64_t today = getTimeOfTodayStart();
    for (const std::shared_ptr<FyxCrashMetaData>& meta : GetAllMetas()) {
        if (static_cast<int>(crashes.size()) >= count) {
            break;
        }
        const bool due = !meta->uplaoded || (meta->time < today && meta->hasNew);
        if (!due) {
            continue;
        }
        if (std::shared_ptr<FyxExpObj> crash = getByMeta(meta)) {
            crash->storeKey = meta->md5;
            crashes.push_back(crash);
        }
    }
    return crashes;
}

std::vector<std::shared_ptr<FyxCrashMetaData>> FyxFilePersistHandler::GetAllMetas() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<std::shared_ptr<FyxCrashMetaData>> metas;
    for (const auto& [key, meta] : m_allCrashMetas) {
        metas.push_back(meta);
    }
    return metas;
}

bool FyxFilePersistHandler::saveOneData(const Summary& summary) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_allUserInfos.push_back(summary);
    m_summariesChanged = true;
    return true;
}

bool FyxFilePersistHandler::deleteDatas(const std::vector<Summary>& summaries) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const Summary& summary : summaries) {
        std::erase(m_allUserInfos, summary);
    }
    m_summariesChanged = true;
    persistAllUserInfoDatas();
    return true;
}

std::vector<FyxFilePersistHandler::Summary> FyxFilePersistHandler::getAllDatas() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_allUserInfos;
}

int32_t FyxFilePersistHandler::getCurrSize() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return static_cast<int32_t>(m_allUserInfos.size());
}

void FyxFilePersistHandler::persistAllUserInfoDatas() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_summariesChanged) {
        return;
    }
    Platform::PlistValue list = Platform::PlistValue::MakeArray();
    for (const Summary& summary : m_allUserInfos) {
        if (summary) {
            list.Append(Platform::PlistValue::MakeData(summary->encodeData()));
        }
    }
    WriteFileLocked(m_userinfoFile, Platform::PropertyList::Write(list));
    FYX_LOG("FYX_INFO: persist userinfo data with count %d", static_cast<int>(list.Size()));
    m_summariesChanged = false;
}

int64_t FyxFilePersistHandler::getTimeOfTodayStart() {
    std::lock_guard<std::mutex> lock(g_fyxCalendarMutex);
    const time_t now = static_cast<time_t>(std::floor(Platform::WallClock::Now()));
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm)) * 1000;
}

void FyxFilePersistHandler::loadStrategys() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_strategyLoaded) {
        return;
    }
    m_strategyLoaded = true;
    // What could not be decoded keeps the defaults and whatever came before the failure.
    if (FyxFileExists(m_cmmstrategyFile)) {
        m_commonStrategyData = std::make_shared<FyxLocalStrategy>();
        if (!m_commonStrategyData->setEncodeData(FyxReadWholeFile(m_cmmstrategyFile))) {
            FYX_LOG("FYX_ERROR: load common strategy failed");
        }
    }
    if (FyxFileExists(m_strategyFile)) {
        m_stategyData = std::make_shared<FyxCrashStrategy>();
        if (!m_stategyData->setEncodeData(FyxReadWholeFile(m_strategyFile))) {
            FYX_LOG("FYX_ERROR: load crash strategy failed");
        }
    }
}

bool FyxFilePersistHandler::saveCommonStrategy(const std::shared_ptr<FyxLocalStrategy>& strategy) {
    if (!strategy) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_commonStrategyData = strategy;
    const bool written = WriteFileLocked(m_cmmstrategyFile, strategy->encodeData());
    if (written) {
        FYX_LOG("FYX_INFO: saved common strategy ");
    }
    return written;
}

std::shared_ptr<FyxLocalStrategy> FyxFilePersistHandler::loadCommonStrategyFile() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    loadStrategys();
    return m_commonStrategyData;
}

bool FyxFilePersistHandler::saveStrategy(const std::shared_ptr<FyxCrashStrategy>& strategy) {
    if (!strategy) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_stategyData = strategy;
    const bool written = WriteFileLocked(m_strategyFile, strategy->encodeData());
    if (written) {
        FYX_LOG("FYX_INFO: saved crash strategy ");
    }
    return written;
}

std::shared_ptr<FyxCrashStrategy> FyxFilePersistHandler::loadStrategyFile() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    loadStrategys();
    return m_stategyData;
}
