#pragma once

#include "sdk/crash/FyxNetRequestDelegate.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class FyxExpObj;

// The crash upload (command 206): one batch of stored crashes at a time, within a budget of stored bytes;
// what does not fit goes two minutes later. The busy flag is what a crash waits on.
class FyxCrashUploadHandler : public FyxNetRequestDelegate {
public:
    static constexpr int64_t kBatchBudget = 30720;
    static constexpr double kFollowUpSeconds = 120.0;

    static FyxCrashUploadHandler& sharedInstance();
    static void ResetInstance();

    bool uploadCrashes();
    bool isUploading() const { return m_uploading.load(); }
    // Async-signal-safe read of the busy flag.
    static bool isUploadingNow();
    bool doUpload();
    std::shared_ptr<FyxRequestPackage> getUploadPkg(int64_t budget);
    std::vector<std::shared_ptr<FyxExpObj>> getCrashToUpload();
    void failWithResponse(std::shared_ptr<FyxError> error,
                          std::shared_ptr<FyxRequestPackage> reqPkg) override;
    void finishWithResponse(std::shared_ptr<FyxResponsePackage> response,
                            std::shared_ptr<FyxRequestPackage> reqPkg) override;

    // How many of the crashes, in order, one batch takes: the first always, each later one while the running
    // sum of stored lengths stays below the budget; the walk stops at the first that reaches it.
    static std::size_t CountWithinBudget(const std::vector<int64_t>& lengths, int64_t budget);

    void SetUploadingForTesting(bool uploading) { m_uploading = uploading; }

private:
    FyxCrashUploadHandler() = default;
    std::atomic<bool> m_uploading{false};
};
