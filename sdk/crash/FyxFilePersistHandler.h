#pragma once

#include "sdk/crash/FyxCrashMetaData.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FyxCrashStrategy;
class FyxExpObj;
class FyxLocalObject;
class FyxLocalStrategy;

// The crash-report SDK's files in Documents/".fyx": one file per crash, the table of crash records, the
// summaries waiting for upload. Writes are atomic and owner-only (folder 0700, files 0600).
class FyxFilePersistHandler {
public:
    using ExpList = std::vector<std::shared_ptr<FyxExpObj>>;
    using Summary = std::shared_ptr<FyxLocalObject>;

    static constexpr const char* kFolderName = ".fyx";
    static constexpr const char* kMetaFile = ".crash_meta.data";
    static constexpr const char* kUserInfoFile = ".user_info.data";
    static constexpr const char* kStrategyFile = ".strategy.data";
    static constexpr const char* kCommonStrategyFile = ".common_strategy.data";
    static constexpr const char* kCrashPrefix = ".crash_";
    // Crashes kept at most: a crash loop cannot fill the disk; the oldest make room.
    static constexpr std::size_t kMaxStoredCrashes = 50;

    static FyxFilePersistHandler& sharedInstance();
    // Tests only: a store made anew (as in a new process).
    static void ResetInstance();

    bool changeDbPath(const std::string& path);
    void loadAllDatas();
    void persistAllCrashMetaDatas();
    bool hasCrash();
    bool saveOneCrash(const std::shared_ptr<FyxExpObj>& crash);
    bool updateOneCrash(const std::shared_ptr<FyxExpObj>& crash);
    bool updateOneCrash(const std::shared_ptr<FyxExpObj>& crash, bool uplaoded);
    bool deleteAllCrashes();
    bool deleteAllInvalidCrashes();
    std::shared_ptr<FyxExpObj> getLatestCrash();
    std::shared_ptr<FyxExpObj> getCrashWithMd5(const std::string& md5);
    bool deleteCrashMeta(const std::shared_ptr<FyxCrashMetaData>& meta);
    bool deleteCrash(const std::shared_ptr<FyxExpObj>& crash);
    bool deleteCrashes(const ExpList& crashes);
    ExpList getAllCrashed(int count);
    ExpList getCrashesNeedDel();
    ExpList getCrashesNeedUpload(int count);
    std::shared_ptr<FyxExpObj> getByMeta(const std::shared_ptr<FyxCrashMetaData>& meta);
    bool saveOneData(const Summary& summary);
    bool deleteDatas(const std::vector<Summary>& summaries);
    std::vector<Summary> getAllDatas();
    int32_t getCurrSize();
    void persistAllUserInfoDatas();
    static int64_t getTimeOfTodayStart();
    // The stored strategies. A common strategy file that cannot be decoded still gives a strategy (the
    // defaults, without modules); a missing file gives none.
    // Both strategy files, read once per process; later loads answer what was read or saved last.
    void loadStrategys();
    bool saveCommonStrategy(const std::shared_ptr<FyxLocalStrategy>& strategy);
    std::shared_ptr<FyxLocalStrategy> loadCommonStrategyFile();
    bool saveStrategy(const std::shared_ptr<FyxCrashStrategy>& strategy);
    std::shared_ptr<FyxCrashStrategy> loadStrategyFile();

    std::string folderPath();
    std::string crashMetaFile();
    // The table's records in its own order (md5 ascending).
    std::vector<std::shared_ptr<FyxCrashMetaData>> GetAllMetas();
    // A free file name for a crash time, of the form ".crash_%@.data".
    std::string CrashFileNameFor(int64_t cashTime);

private:
    FyxFilePersistHandler();
    void DerivePathsLocked();
    bool WriteFileLocked(const std::string& path, const std::string& data);
    static bool IsPlainCrashFileName(const std::string& name);
    static const std::string& KeyOf(const FyxExpObj& crash);

    std::recursive_mutex m_lock;
    std::string m_folderPath;
    std::string m_crashMetaFile;
    std::string m_userinfoFile;
    std::string m_strategyFile;
    std::string m_cmmstrategyFile;
    std::vector<Summary> m_allUserInfos;
    std::map<std::string, std::shared_ptr<FyxCrashMetaData>> m_allCrashMetas;
    // Read before the lock by every caller but the first.
    std::atomic<bool> m_dataLoaded{false};
    bool m_dataLoading = false;
    bool m_strategyLoaded = false;
    std::shared_ptr<FyxCrashStrategy> m_stategyData;
    std::shared_ptr<FyxLocalStrategy> m_commonStrategyData;
    bool m_summariesChanged = false;
};
