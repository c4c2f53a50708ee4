#pragma once

#include "sdk/crash/FyxStrategyProcesser.h"

#include <mutex>

// Applies a crash strategy (302) while the crash module is enabled; a new one is put in force and saved.
class FyxCrashStrategyProcesser : public FyxStrategyProcesser {
public:
    static FyxCrashStrategyProcesser& sharedInstance();
    int32_t getProcesserKey() override { return 302; }
    bool processStrategy(const std::shared_ptr<FyxPayloadObject>& strategy) override;

private:
    FyxCrashStrategyProcesser() = default;
    std::mutex m_lock;
};
