#pragma once

#include <atomic>

// The crash upload. The transport is not here yet: starting an upload only counts the request, so the
// facade's automatic upload can be seen; the busy flag is what a crash waits on.
class FyxCrashUploadHandler {
public:
    static FyxCrashUploadHandler& sharedInstance();
    static void ResetInstance();

    bool uploadCrashes();
    bool isUploading() const { return m_uploading.load(); }
    // Async-signal-safe read of the busy flag.
    static bool isUploadingNow();
    int UploadRequestsForTesting() const { return m_requests.load(); }
    void SetUploadingForTesting(bool uploading) { m_uploading = uploading; }

private:
    FyxCrashUploadHandler() = default;
    std::atomic<bool> m_uploading{false};
    std::atomic<int> m_requests{0};
};
