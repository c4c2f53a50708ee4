#pragma once

#include "platform/foundation/PlistValue.h"

#include <mutex>
#include <string>

// Analytics A's key store: a property-list dictionary in Documents/".fyx.plist", written whole, owner-only,
// replaced by rename. Only what the crash SDK reads of it is here.
class LumarkAnaModel {
public:
    static constexpr const char* kFileName = ".fyx.plist";

    static LumarkAnaModel& getDefault();
    static void ResetInstance();

    std::string getKey(const std::string& key);
    // In memory; the next whole write puts it into the file.
    void setKey(const std::string& key, const std::string& value);
    bool persistAllKey();

private:
    LumarkAnaModel() = default;
    void EnsureLoaded();
    std::string Path() const;

    std::mutex m_mutex;
    Platform::PlistValue m_store;
    bool m_loaded = false;
};
