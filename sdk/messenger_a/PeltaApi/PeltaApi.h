#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PeltaApiAdItem;
class PeltaApiMessage;

// -1 not opened (or a request of the wrong class), 0 handed over, 1 messenger missing, 2 not supported,
// 3 illegal message type, 4 no object, 5 object refused, 6 no plug-in scheme, 7 waits for its preview.
using PeltaApiSendResultCode = std::int32_t;

// Messenger A's message API: registration as a plug-in of the messenger, the capability probes, the send
// decision and the decoding of incoming URLs. Main thread only.
class PeltaApi {
public:
    static constexpr const char* kInstalledProbe = "mpelta://";
    static constexpr const char* kApiProbe = "mpeltaapi://";
    static constexpr const char* kWalletProbe = "mpeltaapiwallet://";
    static constexpr const char* kAddFriendProbe = "mpeltaopensdkfriend://";
    static constexpr const char* kKWAProbe = "mpeltakwa://";
    static constexpr const char* kBindingGroupProbe = "mpeltagamebindinggroup://";
    // The messenger app's identifier in the app-URL layer: answers and requests come only from it.
    static constexpr const char* kPeltaAppIdentifier = "com.quenmar.mpelta";
    static constexpr const char* kDefaultInstallURL = "https://apps.quenmar.com/app/mpelta";
    static constexpr std::size_t kMaxIcons = 2;

    static void registerPeltaConnectAppId(const std::optional<std::string>& appId);
    static void registerPeltaConnectOpenId(const std::optional<std::string>& openId);
    static void registerPeltaUin(const std::optional<std::string>& uin);
    // Leaves the app's metadata (with up to two icons) on the registration board; keeps the scheme.
    static void registerPluginWithId(const std::optional<std::string>& scheme);

    // The limits of a link message; each refusal is logged.
    static bool checkPeltaApiURLMessage(const PeltaApiMessage* message);
    static PeltaApiSendResultCode sendMessage(const std::shared_ptr<PeltaApiMessage>& message);
    static std::shared_ptr<PeltaApiMessage>
    handleOpenURL(const std::string& url, const std::string& sourceApplication, const void* annotation);
    static std::shared_ptr<PeltaApiMessage> handleOpenURL(const std::string& url);
    static std::optional<std::vector<std::shared_ptr<PeltaApiAdItem>>> getAdItemArray();

    static bool isPeltaInstalled();
    static bool isPeltaSupportApi();
    static bool isPeltaSupportApiForWallet();
    static bool isPeltaSupportAddFriend();
    static bool isPeltaSupportApiForKWA();
    static bool isPeltaSupportApiForGameConsortiumBindingGroup();
    static std::string getPeltaInstallURL();
    static bool openPeltaApp();

    // Whether a sent message (or the web share page) may still answer; answers arriving otherwise are
    // refused.
    static bool IsAwaitingAnswer();
    static void SetAwaitingAnswer(bool awaiting);
    // Tests only: nothing awaited, the default store page.
    static void ResetInstance();
    static void SetInstallURL(const std::string& url);
};
