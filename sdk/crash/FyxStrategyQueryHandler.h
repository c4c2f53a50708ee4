#pragma once

#include "sdk/crash/FyxNetRequestDelegate.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class FyxMixPackage;

// The strategy query (command 200): sent at start, on return to the foreground once the interval has
// passed, and a minute after a failure while no common strategy is known. It carries the waiting
// summaries under key 110.
class FyxStrategyQueryHandler : public FyxNetRequestDelegate {
public:
    static constexpr int32_t kDefaultIntervalSeconds = 21600;
    static constexpr double kRetrySeconds = 60.0;

    static FyxStrategyQueryHandler& sharedInstance();
    static void ResetInstance();

    void checkStrategyQuery(double time);
    void startStrategyQuery();
    void finishWithResponse(std::shared_ptr<FyxResponsePackage> response,
                            std::shared_ptr<FyxRequestPackage> reqPkg) override;
    void failWithResponse(std::shared_ptr<FyxError> error,
                          std::shared_ptr<FyxRequestPackage> reqPkg) override;
    void failQuery(const std::shared_ptr<FyxRequestPackage>& reqPkg);
    bool processCommonStrategy(const std::shared_ptr<FyxResponsePackage>& response);
    bool processCommonMixStrategy(const std::shared_ptr<FyxMixPackage>& mix);
    bool processOtherStrategy(const std::shared_ptr<FyxResponsePackage>& response);
    bool processOtherMixStrategy(const std::shared_ptr<FyxMixPackage>& mix);

    // Seconds between two queries for a strategy's interval in hours (none: 0).
    static int32_t IntervalSecondsFor(int32_t hours);
    bool IsQuerying() const { return m_querying.load(); }
    double LastSuccessTime() const { return m_lastSuccess.load(); }

private:
    FyxStrategyQueryHandler() = default;
    std::recursive_mutex m_lock;
    std::atomic<bool> m_querying{false};
    std::atomic<double> m_lastSuccess{0.0};
};
