#pragma once

#include "sdk/messenger_a/PeltaApi/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaBaseReq.h"

#include <memory>
#include <string>

class PeltaApiMessage;

// Receives the messenger's requests (show, get) and its answers to sent messages.
class PeltaApiInterfaceDelegate {
public:
    virtual ~PeltaApiInterfaceDelegate() = default;
    virtual void onReq(const PeltaBaseReq& request) = 0;
    virtual void onResp(const PeltaBaseResp& response) = 0;
};

// The request/response face of the message API.
class PeltaApiInterface {
public:
    static PeltaApiSendResultCode sendReq(const std::shared_ptr<PeltaBaseReq>& request);
    static PeltaApiSendResultCode sendMessageToPeltaWithReq(const std::shared_ptr<PeltaBaseReq>& request);
    static PeltaApiSendResultCode SendMessageToPeltaRequest(const std::shared_ptr<PeltaApiMessage>& message);
    static PeltaApiSendResultCode sendResp(const std::shared_ptr<PeltaBaseResp>& response);
    static PeltaApiSendResultCode sendGetMessageFromPeltaResp(const std::shared_ptr<PeltaBaseResp>& response);
    static PeltaApiSendResultCode
    sendShowMessageFromPeltaResp(const std::shared_ptr<PeltaBaseResp>& response);
    static PeltaApiSendResultCode
    responseToGetMessageFromPelta(const std::shared_ptr<PeltaApiMessage>& message);
    static PeltaApiSendResultCode
    responseToShowMessageFromPelta(const std::shared_ptr<PeltaApiMessage>& message);

    // True when the URL was one of the message API's and reached the delegate. Requests count only from
    // the messenger app, answers only while a sent message awaits one (from the browser for the web page).
    static bool handleOpenURL(const std::string& url, PeltaApiInterfaceDelegate* delegate);
    static void showMessageRequestFromPelta(const std::shared_ptr<PeltaApiObject>& object,
                                            PeltaApiInterfaceDelegate* delegate);
    static void getMessageRequestFromPelta(PeltaApiInterfaceDelegate* delegate);
    static bool responseToSendMessageToPelta(const std::shared_ptr<PeltaApiObject>& object,
                                             PeltaApiInterfaceDelegate* delegate);

    static bool isPeltaInstalled() { return PeltaApi::isPeltaInstalled(); }
    static bool isPeltaSupportApi() { return PeltaApi::isPeltaSupportApi(); }
    static bool openPelta() { return PeltaApi::openPeltaApp(); }
    static std::string getPeltaInstallUrl() { return PeltaApi::getPeltaInstallURL(); }
};
