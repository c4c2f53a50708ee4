/*
 * Declares the process-wide lookup from a response type to its strategy processor.
 */
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

class FyxStrategyProcesser;

// Response type to the processor that applies its strategies.
class FyxStrategyProcessFactory {
public:
    static FyxStrategyProcessFactory& sharedInstance();
    static void ResetInstance();
    bool registProcesser(FyxStrategyProcesser* processer);
    FyxStrategyProcesser* getProcesserForKey(int32_t key);

private:
    FyxStrategyProcessFactory() = default;
    std::mutex m_lock;
    // Plain pointers, not owned; a registered processor has to stay alive while it can be looked
    // up.
    std::map<int32_t, FyxStrategyProcesser*> m_processers;
};
