/*
 * Maps a response type to the processor registered for it, under one mutex. Processors are not
 * owned: they must outlive their registration.
 */
#include "sdk/crash/FyxStrategyProcessFactory.h"

#include "sdk/crash/FyxStrategyProcesser.h"

FyxStrategyProcessFactory& FyxStrategyProcessFactory::sharedInstance() {
    static FyxStrategyProcessFactory* factory = new FyxStrategyProcessFactory();
    return *factory;
}

void FyxStrategyProcessFactory::ResetInstance() {
    FyxStrategyProcessFactory& factory = sharedInstance();
    std::lock_guard<std::mutex> lock(factory.m_lock);
    // Forgets the processors without deleting them.
    factory.m_processers.clear();
}

bool FyxStrategyProcessFactory::registProcesser(FyxStrategyProcesser* processer) {
    if (processer == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    // A later processor with the same key replaces the earlier one. getProcesserKey runs under the
    // lock, which is not recursive, so it must not call this factory.
    m_processers[processer->getProcesserKey()] = processer;
    return true;
}

FyxStrategyProcesser* FyxStrategyProcessFactory::getProcesserForKey(int32_t key) {
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_processers.find(key);
    return found == m_processers.end() ? nullptr : found->second;
}
