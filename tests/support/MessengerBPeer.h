#pragma once

#include "platform/foundation/PlistValue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Stands in for the messenger-B app. Installed, it owns the schemes "moorvin" and "moorlo" in the app-URL
// layer and records every URL the host opens in it; a test scripts what it does with each. It reads and
// writes the pasteboards in the messenger's layout ("content" under the host's app id: the general
// pasteboard from iOS 7 on, "moorlo_data" and "moorlo_file" below) with the platform's own property-list
// code, not the SDK's, and answers by opening "<appid>://..." URLs, which reach the host on a later
// main-queue turn. It can also do its work in a child process, so named pasteboards must outlive a process.
class MessengerBPeer {
public:
    static constexpr const char* kAppIdentifier = "com.moorlo.messenger";

    struct Message {
        Platform::PlistValue dictionary;
        // Below iOS 7 the object bytes from "moorlo_file"; from iOS 7 on the entry's "fileData".
        std::string fileData;
    };

    MessengerBPeer() = default;
    ~MessengerBPeer();
    MessengerBPeer(const MessengerBPeer&) = delete;
    MessengerBPeer& operator=(const MessengerBPeer&) = delete;

    // `supportsApi` false installs only "moorvin" (an old messenger app).
    void Install(bool supportsApi = true);
    void Uninstall();

    // Called with each URL the host opens in the messenger app, after it was recorded.
    void SetReaction(std::function<void(const std::string& url)> reaction) {
        m_reaction = std::move(reaction);
    }
    const std::vector<std::string>& GetOpenedUrls() const { return m_opened; }

    // Takes the host's message for `appId` off the pasteboards, as the messenger app reads it (emptied).
    static std::optional<Message> TakeMessage(const std::string& appId, bool ios7);
    // Puts a message for `appId` on the pasteboards.
    static bool PutMessage(const std::string& appId, const Platform::PlistValue& dictionary,
                           const std::string& fileData, bool ios7);
    // A message dictionary with the common keys of an answer or request of the messenger app.
    static Platform::PlistValue MakeMessage(int command, int result, const std::string& account = "");

    // Opens a URL in the host, as the messenger app.
    static bool OpenInHost(const std::string& url);

    // Runs `work` in a child process and waits for it; true when it exited with 0.
    static bool RunInChildProcess(const std::function<bool()>& work);

private:
    std::vector<std::string> m_opened;
    std::function<void(const std::string& url)> m_reaction;
    bool m_installed = false;
};

} // namespace TestSupport
