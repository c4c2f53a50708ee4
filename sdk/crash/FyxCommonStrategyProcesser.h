#pragma once

#include "sdk/crash/FyxStrategyProcesser.h"

// Applies a common strategy (300): a new one is put in force and saved (unless it lists no module); the
// crash module's upload address follows its key-3 entry when that address is allowed.
class FyxCommonStrategyProcesser : public FyxStrategyProcesser {
public:
    static FyxCommonStrategyProcesser& sharedInstance();
    int32_t getProcesserKey() override { return 300; }
    bool processStrategy(const std::shared_ptr<FyxPayloadObject>& strategy) override;

private:
    FyxCommonStrategyProcesser() = default;
};
