#pragma once

#include <optional>
#include <string>

// Receives the payment SDK's log lines (the flow controller).
class ILogDelegate {
public:
    virtual ~ILogDelegate() = default;
    virtual void logwithMessage(const std::string& text) = 0;
};

// The payment SDK's logger: a line goes to the log when the session's log switch is on, and always to the
// log delegate. It also builds the addresses of the H5 pages from the session; they carry the open key and
// the session id and are never logged.
class PayTool {
public:
    static PayTool& singleton();
    static void releaseInstance();

    // Paths (with their query) of the list, result and channel pages; nothing when the page's directory is
    // empty. `now` is the time in seconds since 1970 that the query's "ts" carries.
    static std::optional<std::string> getH5ListPagePathByDirectory(const std::string& directory,
                                                                   const std::string& gameName, bool deposit,
                                                                   const std::string& mpJson,
                                                                   const std::string& productListJson,
                                                                   bool landscape, long long now);
    static std::optional<std::string>
    getH5ResultPagePathByDirectory(const std::string& directory, const std::string& gameName, bool deposit,
                                   const std::string& mpJson, const std::string& productListJson,
                                   const std::string& productId, const std::string& itemCount, bool landscape,
                                   long long now);
    static std::optional<std::string>
    getH5ChannelPagePathWithgameName(const std::string& gameName, bool deposit, const std::string& productId,
                                     const std::string& payItem, const std::string& varItem, bool landscape,
                                     long long now);
    // The production host in "release", the sandbox host otherwise.
    static std::string getH5Host();
    // "https://" + host + the path, with what a URL cannot carry percent-escaped (the query's JSON stays
    // readable otherwise).
    static std::string H5Url(const std::string& host, const std::string& path);

    void AppleLog(const std::string& text);
    void setLogDelegate(ILogDelegate* delegate) { m_delegate = delegate; }
    ILogDelegate* LogDelegate() const { return m_delegate; }

private:
    ILogDelegate* m_delegate = nullptr;
};
