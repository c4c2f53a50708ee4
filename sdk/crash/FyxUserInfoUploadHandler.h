#pragma once

#include "sdk/crash/FyxNetRequestDelegate.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class FyxSummaryInfo;
class FyxUserInfoPackage;

// The user-info upload (command 110): the held start summary and the stored summaries in one package.
class FyxUserInfoUploadHandler : public FyxNetRequestDelegate {
public:
    static FyxUserInfoUploadHandler& sharedInstance();
    static void ResetInstance();

    bool isUploading();
    std::shared_ptr<FyxUserInfoPackage> getStartUploadData();
    void startUserInfoUpload();
    void finishWithResponse(std::shared_ptr<FyxResponsePackage> response,
                            std::shared_ptr<FyxRequestPackage> reqPkg) override;
    void failWithResponse(std::shared_ptr<FyxError> error,
                          std::shared_ptr<FyxRequestPackage> reqPkg) override;
    bool cleanUserInfoData(const std::shared_ptr<FyxUserInfoPackage>& package);
    bool checkTodayUploaded();

    std::shared_ptr<FyxSummaryInfo> startSm();
    void setStartSm(std::shared_ptr<FyxSummaryInfo> summary);
    int64_t lastUploadTime();
    void setLastUploadTime(int64_t time);

private:
    // After a package that did not arrive: its start summary goes to the store instead of being lost.
    void KeepUnsentStartSm();

    FyxUserInfoUploadHandler() = default;

    std::recursive_mutex m_lock;
    std::mutex m_startSmLock;
    std::shared_ptr<FyxSummaryInfo> m_startSm;
    // The held start summary while the package that carries it is on its way.
    std::shared_ptr<FyxSummaryInfo> m_sentStartSm;
    int64_t m_lastUploadTime = 0;
    bool m_busy = false;
    bool m_firstBuilt = false;
    int32_t m_recordCount = 0;
    std::string m_lastUploadDay;
};
