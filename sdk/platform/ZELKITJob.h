#pragma once

#include <cstdint>
#include <string>

// A job of the background job manager: it runs when more than `terminal` seconds have passed since its
// last-update time; adding a job whose id is queued only moves the queued one's time.
// What the job manager asks of a job.
class ZELKITJobProtocol {
public:
    virtual ~ZELKITJobProtocol() = default;
    virtual void doMyJob() = 0;
};

class ZELKITJob : public ZELKITJobProtocol {
public:
    ZELKITJob();
    ~ZELKITJob() override;
    void doMyJob() override;

    bool isRequesting = false;
    int64_t lastUpdateTime = 0;
    int64_t terminal = 0;
    std::string jobId = "zelkitjob";

protected:
    // The current wall time in whole seconds.
    static int64_t NowSeconds();
};

// Refreshes an expired messenger-B access token, or logs a guest in again.
class ZELKITTokenJobs : public ZELKITJob {
public:
    ZELKITTokenJobs();
    ~ZELKITTokenJobs() override;
    void doMyJob() override;
    // Stores the current time under "checktime" (on every return to the foreground).
    static void saveCheckTime();
};

// Retries the notice pictures whose download failed.
class ZELKITPicDownLoadJobs : public ZELKITJob {
public:
    ZELKITPicDownLoadJobs();
    void doMyJob() override;
};

// Fetches the notices.
class ZELKITAnnouncementJob : public ZELKITJob {
public:
    ZELKITAnnouncementJob();
    void doMyJob() override;
};

// Fetches the ad data.
class ZELKITAdvertisementJob : public ZELKITJob {
public:
    ZELKITAdvertisementJob();
    void doMyJob() override;
};
