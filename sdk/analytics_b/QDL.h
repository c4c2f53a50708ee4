#pragma once

#include <map>
#include <string>
#include <vector>

// Analytics SDK B's configuration, as far as the platform SDK sets it.
class QDLConfig {
public:
    static QDLConfig& getInstance();
    void setAutoExceptionCaught(bool value) { m_autoExceptionCaught = value; }
    void setChannel(const std::string& channel) { m_channel = channel; }
    void setDebugEnable(bool value) { m_debug = value; }
    bool GetAutoExceptionCaught() const { return m_autoExceptionCaught; }
    const std::string& GetChannel() const { return m_channel; }
    bool GetDebugEnable() const { return m_debug; }
    static void ResetInstance();

private:
    bool m_autoExceptionCaught = false;
    std::string m_channel;
    bool m_debug = false;
};

// Analytics SDK B. It sends nothing: it keeps what it was given.
class QDL {
public:
    static constexpr const char* kVersion = "1.4.2";
    struct Event {
        std::string name;
        std::map<std::string, std::string> props;
    };

    // An empty key starts nothing; a second key is appended after "|".
    static void startWithAppkey(const std::string& key);
    // False (and statistics off) when its own version is lower than `version`.
    static bool startWithAppkey(const std::string& key, const std::string& version);
    static void trackCustomKeyValueEvent(const std::string& name,
                                         const std::map<std::string, std::string>& props);
    static void reportPelta(const std::string& account);
    static void reportAppMonitorStat(const class QDLAppMonitorStat& stat);

    static const std::string& GetAppKey();
    static const std::vector<Event>& GetEvents();
    static const std::vector<std::string>& GetReportedAccounts();
    static void ResetInstance();
};
