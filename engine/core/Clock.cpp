#include "engine/core/Clock.h"

#include <sys/time.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace Engine {

// Holds nothing; every operation goes to the process-wide time source.
struct Clock::Private {};

namespace {

struct TimeSource {
    std::mutex mutex;
    bool frozen = false;
    double frozenSeconds = 0.0;
    double offsetSeconds = 0.0;
};

// Worker threads read the clock while a test moves it, hence the lock.
TimeSource& GetTimeSource() {
    static TimeSource source;
    return source;
}

double SystemSeconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

} // namespace

Clock::Clock() : m_private(new Private) {}

Clock::~Clock() {
    delete m_private;
}

Clock::Clock(const Clock&) : m_private(new Private) {}

Clock& Clock::operator=(const Clock&) {
    return *this;
}

double Clock::GetSeconds() const {
    TimeSource& source = GetTimeSource();
    std::lock_guard<std::mutex> lock(source.mutex);
    if (source.frozen) {
        return source.frozenSeconds;
    }
    return SystemSeconds() + source.offsetSeconds;
}

void Clock::Sleep(unsigned int milliseconds) const {
    TimeSource& source = GetTimeSource();
    {
        std::lock_guard<std::mutex> lock(source.mutex);
        if (source.frozen) {
            source.frozenSeconds += milliseconds / 1000.0;
            milliseconds = 0;
        }
    }
    if (milliseconds == 0) {
        // Lets other threads run, so a loop polling a frozen clock does not starve them.
        std::this_thread::yield();
        return;
    }
    // Milliseconds in 64 bits: a long wait cannot overflow into a short one, and interruptions resume.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Clock::SetTestTime(double seconds) {
    TimeSource& source = GetTimeSource();
    std::lock_guard<std::mutex> lock(source.mutex);
    source.frozen = true;
    source.frozenSeconds = seconds;
}

void Clock::AdvanceTestTime(double seconds) {
    TimeSource& source = GetTimeSource();
    std::lock_guard<std::mutex> lock(source.mutex);
    if (source.frozen) {
        source.frozenSeconds += seconds;
    } else {
        source.offsetSeconds += seconds;
    }
}

void Clock::UseSystemTime() {
    TimeSource& source = GetTimeSource();
    std::lock_guard<std::mutex> lock(source.mutex);
    source.frozen = false;
    source.frozenSeconds = 0.0;
    source.offsetSeconds = 0.0;
}

} // namespace Engine
