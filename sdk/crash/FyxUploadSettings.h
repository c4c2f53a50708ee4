#pragma once

#include <string>
#include <vector>

// Where the crash-report SDK uploads and with which built-in keys. The address is https on the configured
// upload host; a server-sent address is taken only when it is https on an allowed host. The built-in keys
// are settings (never logged) so that a deployment can change them without a build.
class FyxUploadSettings {
public:
    static constexpr const char* kUploadPath = "/analytics/upload";
    static constexpr const char* kDefaultUploadHost = "fyx.quenmar.com";

    // "host" or "host:port".
    static void setUploadHost(const std::string& host);
    static std::string uploadHost();
    // https://<upload host>/analytics/upload
    static std::string defaultUploadUrl();
    // Hosts a server-sent address may name besides the upload host.
    static void setAllowedHosts(const std::vector<std::string>& hosts);
    // An https URL whose host (with its port) is the upload host or an allowed one.
    static bool isAllowedUrl(const std::string& url);
    // Scheme and host (with port) of a URL, lower-case; empty when it has none.
    static std::string originOf(const std::string& url);

    static void setUploadKey(const std::string& key);
    static std::string uploadKey();
    static void setReplyKey(const std::string& key);
    static std::string replyKey();

    static void ResetInstance();
};
