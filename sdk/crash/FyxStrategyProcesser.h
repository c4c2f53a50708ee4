#pragma once

#include <cstdint>
#include <memory>

class FyxPayloadObject;

// Applies a strategy of one response type.
class FyxStrategyProcesser {
public:
    virtual int32_t getProcesserKey() = 0;
    virtual bool processStrategy(const std::shared_ptr<FyxPayloadObject>& strategy) = 0;

protected:
    ~FyxStrategyProcesser() = default;
};
