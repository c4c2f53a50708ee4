/*
 * Keeps one object factory for each reply command, checked when it is registered and looked up
 * when a reply is decoded.
 */
#include "sdk/crash/FyxProtocolDataRegister.h"

#include "sdk/crash/FyxLog.h"

FyxProtocolDataRegister& FyxProtocolDataRegister::sharedInstance() {
    static FyxProtocolDataRegister* registry = new FyxProtocolDataRegister();
    return *registry;
}

void FyxProtocolDataRegister::ResetInstance() {
    FyxProtocolDataRegister& registry = sharedInstance();
    std::lock_guard<std::mutex> lock(registry.m_mutex);
    registry.m_factories.clear();
}

void FyxProtocolDataRegister::registResponseObjectType(const Factory& factory, int32_t key) {
    if (!factory) {
        return;
    }
    // Builds one throwaway object to test its type. This runs before the lock, since the mutex is
    // not recursive and the factory is foreign code. A null object fails the cast and is refused
    // too.
    const std::shared_ptr<FyxPayloadObject> probe = factory();
    const FyxPayloadObject* object = probe.get();
    if (dynamic_cast<const FyxLocalObjInitWithQuibProtocol*>(object) == nullptr) {
        FYX_LOG("FYX_ERROR: FyxProtocolDataRegister::: clazz %s did not implemnt protocol "
                "FyxLocalObjInitWithQuibProtocol",
                object != nullptr ? typeid(*object).name() : "nil");
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second registration for the same key replaces the first.
    m_factories[key] = factory;
}

FyxProtocolDataRegister::Factory FyxProtocolDataRegister::getResponseObjectType(int32_t key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_factories.find(key);
    // Returns a copy, so the caller can run the factory without the lock; an empty one means the
    // key is unknown.
    return it != m_factories.end() ? it->second : Factory();
}
