#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Shell {

// The user's server settings: "key = value" lines in servers.txt of the application's config folder
// ($XDG_CONFIG_HOME/kelvarin, else ~/.config/kelvarin), '#' starting a comment. Read at launch, before the
// game's name table: each key given replaces its default, a key left out keeps it. A bad value is logged with
// its key and left out, never used. An "ip_debug.txt" (one host and one port) beside it overrides the name
// table's game server, below game_host and game_port.
//
//   version_url      the version file the title reads first (http or https)
//   content_url      the content server's patch tree, ending in '/' (http or https)
//   game_host, game_port, chat_host, chat_port
//   platform_url     the platform SDK's server (https)
//   payment_url      the payment server (https, no path)
//   ca_file          a PEM CA certificate trusted besides the system's for every TLS connection; a relative
//                    path is taken from the settings file's folder
//   game_server_key, chat_server_key   hex of the public key each connection insists on
class ServerSettingsFile {
public:
    static constexpr const char* kFileName = "servers.txt";

    // servers.txt in the application's config folder.
    static std::string GetDefaultPath();
    // The launch step: reads the default file and applies it.
    static void LoadAndApply();

    // Reads a file, and takes note of an "ip_debug.txt" beside it; false when neither is there (every value
    // stays unset). Bad lines are logged and skipped; either file is skipped, with an error line, when
    // another user owns it or its folder, or their group or others may write them.
    bool Read(const std::string& path);
    // Hands each value that is set to what uses it: the game's server settings, the platform SDK's server
    // URL, the payment SDK's hosts and the trusted CA file of the HTTP requests and web views.
    void Apply() const;

    std::string versionUrl;
    std::string contentUrl;
    std::string gameHost;
    int gamePort = 0;
    std::string chatHost;
    int chatPort = 0;
    // Without a trailing '/'.
    std::string platformUrl;
    // "host" or "host:port".
    std::string paymentHost;
    // Absolute.
    std::string caFile;
    std::vector<uint8_t> gameServerKey;
    std::vector<uint8_t> chatServerKey;
    // The game server's override beside the file, when it passed the check.
    std::string debugServerFile;

private:
    // False (logged) when `value` is not good for `key`; unknown keys are logged too.
    bool Take(const std::string& key, const std::string& value, const std::string& folder);
};

} // namespace Shell
