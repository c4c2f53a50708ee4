#include "sdk/platform/ZELKITJobManger.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"

#include <new>

ZELKITJobManger& ZELKITJobManger::sharedInstance() {
    static ZELKITJobManger manager;
    return manager;
}

void ZELKITJobManger::ResetInstance() {
    ZELKITJobManger& manager = sharedInstance();
    Platform::NotificationCenter::GetDefault().RemoveObserver(&manager);
    manager.~ZELKITJobManger();
    new (&manager) ZELKITJobManger();
}

void ZELKITJobManger::registerJobManger() {
    if (m_registered) {
        return;
    }
    m_registered = true;
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    center.AddObserver(
        this, ZKCommonMethods::kWillEnterForegroundNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { didRegisterThings(); });
    center.AddObserver(
        this, ZKCommonMethods::kDidEnterBackgroundNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { didUnRegisterThings(); });
}

void ZELKITJobManger::didRegisterThings() {
    sharedInstance().startTimer();
}

void ZELKITJobManger::didUnRegisterThings() {
    sharedInstance().stopTimer();
}

void ZELKITJobManger::addJob(std::unique_ptr<ZELKITJob> job) {
    if (job) {
        bool matched = false;
        for (auto& queued : m_jobs) {
            if (queued->jobId == job->jobId) {
                queued->lastUpdateTime = job->lastUpdateTime;
                matched = true;
            }
        }
        if (!matched) {
            m_jobs.push_back(std::move(job));
        }
    }
    startTimer();
}

void ZELKITJobManger::removeJob(const std::string& jobId) {
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
        if ((*it)->jobId == jobId) {
            m_jobs.erase(it);
            break;
        }
    }
    if (m_jobs.empty()) {
        stopTimer();
    }
}

void ZELKITJobManger::startTimer() {
    if (m_timer.IsRunning()) {
        return;
    }
    m_timer.Start(
        kInterval, [] { ZELKITJobManger::sharedInstance().doMangerLoop(); }, true);
}

void ZELKITJobManger::stopTimer() {
    m_timer.Stop();
}

void ZELKITJobManger::doMangerLoop() {
    ZKLOG(" do manger loop");
    // By index: a job may queue further jobs while it runs.
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        const int64_t now = static_cast<int64_t>(Platform::WallClock::Now());
        ZELKITJob* job = m_jobs[i].get();
        if (now - job->lastUpdateTime > job->terminal) {
            job->doMyJob();
        }
    }
}
