#pragma once

#include "sdk/crash/FyxPayloadProtocols.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// Command numbers of replies mapped to the factories of the objects that decode their payloads.
class FyxProtocolDataRegister {
public:
    using Factory = std::function<std::shared_ptr<FyxPayloadObject>()>;

    static FyxProtocolDataRegister& sharedInstance();
    static void ResetInstance();

    // A factory whose objects do not read the tagged format is refused with a log line.
    void registResponseObjectType(const Factory& factory, int32_t key);
    Factory getResponseObjectType(int32_t key);

private:
    FyxProtocolDataRegister() = default;
    std::mutex m_mutex;
    std::map<int32_t, Factory> m_factories;
};
