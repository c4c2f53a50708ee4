#pragma once

#include "platform/foundation/RepeatingTimer.h"

#include <memory>
#include <string>
#include <vector>

class ZELKITJob;

// Runs the queued jobs from a repeating 300-second timer of the main loop while the app is in the
// foreground. The timer's first firing is immediate when it starts.
class ZELKITJobManger {
public:
    static constexpr double kInterval = 300.0;

    static ZELKITJobManger& sharedInstance();
    // Tests only: no jobs, no timer, no registration.
    static void ResetInstance();

    // Starts the timer on every return to the foreground and stops it on every move to the background.
    void registerJobManger();
    // The notification handlers: the foreground starts the timer, the background stops it.
    void didRegisterThings();
    void didUnRegisterThings();
    void addJob(std::unique_ptr<ZELKITJob> job);
    void removeJob(const std::string& jobId);
    void startTimer();
    void stopTimer();
    bool IsTimerRunning() const { return m_timer.IsRunning(); }
    void doMangerLoop();
    const std::vector<std::unique_ptr<ZELKITJob>>& GetJobs() const { return m_jobs; }

private:
    ZELKITJobManger() = default;

    std::vector<std::unique_ptr<ZELKITJob>> m_jobs;
    Platform::RepeatingTimer m_timer;
    bool m_registered = false;
};
