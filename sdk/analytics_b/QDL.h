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
    void setSendPeriodMinutes(int minutes) { m_sendPeriodMinutes = minutes; }
    // 5: events are stored and sent once a send period has passed since the last sending.
    void setReportStrategy(int strategy) { m_reportStrategy = strategy; }
    // The one statistics switch: while it is off the SDK starts, records and reports nothing. A failed
    // version check turns it off too.
    void setStatEnable(bool value) { m_statEnable = value; }
    int GetSendPeriodMinutes() const { return m_sendPeriodMinutes; }
    int GetReportStrategy() const { return m_reportStrategy; }
    bool GetStatEnable() const { return m_statEnable; }
    bool GetAutoExceptionCaught() const { return m_autoExceptionCaught; }
    const std::string& GetChannel() const { return m_channel; }
    bool GetDebugEnable() const { return m_debug; }
    static void ResetInstance();

private:
    bool m_autoExceptionCaught = false;
    std::string m_channel;
    bool m_debug = false;
    int m_sendPeriodMinutes = 0;
    int m_reportStrategy = 0;
    bool m_statEnable = true;
};

// Analytics SDK B. It sends nothing: it keeps what it was given.
class QDL {
public:
    static constexpr const char* kVersion = "1.4.2";
    struct Event {
        std::string name;
        std::map<std::string, std::string> props;
        std::vector<std::string> args;
    };

    // While the statistics switch is off, none of these calls starts or keeps anything.
    // An empty key starts nothing; a second key is appended after "|".
    static void startWithAppkey(const std::string& key);
    // False (and statistics off) when its own version is lower than `version`.
    static bool startWithAppkey(const std::string& key, const std::string& version);
    static void trackCustomKeyValueEvent(const std::string& name,
                                         const std::map<std::string, std::string>& props);
    // An event with a list of arguments.
    static void trackCustomEvent(const std::string& name, const std::vector<std::string>& args);
    static void reportPelta(const std::string& account);
    // A record without an interface is refused with a console line (while the console log is on).
    static void reportAppMonitorStat(const class QDLAppMonitorStat& stat);

    static const std::string& GetAppKey();
    static const std::vector<Event>& GetEvents();
    static const std::vector<std::string>& GetReportedAccounts();
    static void ResetInstance();
};
