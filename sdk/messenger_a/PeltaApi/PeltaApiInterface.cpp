/*
 * Translates between typed requests and responses and the numbered messages that PeltaApi sends
 * and decodes. Outgoing calls check the class, wrap the payload in a message of a fixed type and
 * hand it to PeltaApi::sendMessage. Incoming URLs are decoded, matched with the app that opened
 * them and switched on the message type to a delegate call or a send. The awaiting flag held by
 * PeltaApi ties both ways together: an answer needs it set, and an accepted answer clears it.
 */
#include "sdk/messenger_a/PeltaApi/PeltaApiInterface.h"

#include "platform/foundation/AppUrl.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaWebViewKit.h"

PeltaApiSendResultCode PeltaApiInterface::sendReq(const std::shared_ptr<PeltaBaseReq>& request) {
    // The type number is a first filter; the class itself is checked in the next method, which may
    // also be called directly.
    if (!request || request->type != 1) {
        return -1;
    }
    return sendMessageToPeltaWithReq(request);
}

PeltaApiSendResultCode
PeltaApiInterface::sendMessageToPeltaWithReq(const std::shared_ptr<PeltaBaseReq>& request) {
    // This check must come before the static_cast below, which does no checking of its own.
    if (!request || !request->isMemberOfClass<SendMessageToPeltaReq>()) {
        return -1;
    }
    const auto& send = static_cast<const SendMessageToPeltaReq&>(*request);
    return SendMessageToPeltaRequest(PeltaApiMessage::messageWithObject(send.message, 5));
}

PeltaApiSendResultCode
PeltaApiInterface::SendMessageToPeltaRequest(const std::shared_ptr<PeltaApiMessage>& message) {
    return PeltaApi::sendMessage(message);
}

PeltaApiSendResultCode PeltaApiInterface::sendResp(const std::shared_ptr<PeltaBaseResp>& response) {
    if (!response) {
        return -1;
    }
    // Response types have their own numbering: 0 goes out as a message of type 2 and 1 as a
    // message of type 4.
    if (response->type == 0) {
        return sendShowMessageFromPeltaResp(response);
    }
    if (response->type == 1) {
        return sendGetMessageFromPeltaResp(response);
    }
    return -1;
}

PeltaApiSendResultCode
PeltaApiInterface::sendGetMessageFromPeltaResp(const std::shared_ptr<PeltaBaseResp>& response) {
    if (!response || !response->isMemberOfClass<GetMessageFromPeltaResp>()) {
        return -1;
    }
    const auto& get = static_cast<const GetMessageFromPeltaResp&>(*response);
    return responseToGetMessageFromPelta(PeltaApiMessage::messageWithObject(get.message, 4));
}

PeltaApiSendResultCode
PeltaApiInterface::sendShowMessageFromPeltaResp(const std::shared_ptr<PeltaBaseResp>& response) {
    if (!response || !response->isMemberOfClass<ShowMessageFromPeltaResp>()) {
        return -1;
    }
    // This reply reports an outcome and no content, so the error code and text move into a new
    // result object.
    auto result = std::make_shared<PeltaApiResultObject>();
    result->error = response->result;
    result->errorDescription = response->errorDescription;
    return responseToShowMessageFromPelta(PeltaApiMessage::messageWithObject(result, 2));
}

PeltaApiSendResultCode
PeltaApiInterface::responseToGetMessageFromPelta(const std::shared_ptr<PeltaApiMessage>& message) {
    return PeltaApi::sendMessage(message);
}

PeltaApiSendResultCode
PeltaApiInterface::responseToShowMessageFromPelta(const std::shared_ptr<PeltaApiMessage>& message) {
    return PeltaApi::sendMessage(message);
}

namespace {

// The app-URL layer names who opened the URL during a delivery; outside one nobody is named.
bool PeltaSourceIs(const std::string& expected) {
    const std::string& source = Platform::AppUrl::GetInstance().GetSourceApplication();
    return source.empty() || source == expected;
}

} // namespace

bool PeltaApiInterface::handleOpenURL(const std::string& url, PeltaApiInterfaceDelegate* delegate) {
    const bool webAnswer = PeltaWebViewKit::canHanleOpenUrlFromSafari(url);
    const auto message = PeltaApi::handleOpenURL(url);
    // Limits the type to 1 to 6, on which the default branch of the switch relies.
    if (!message || message->type < 1 || message->type > 6) {
        return false;
    }
    // An answer from the web page is expected from the browser recorded by PeltaWebViewKit,
    // everything else from the messenger app.
    const std::string expectedSource = webAnswer ? PeltaWebViewKit::instance().browserIdentifier
                                                 : std::string(PeltaApi::kPeltaAppIdentifier);
    if (!PeltaSourceIs(expectedSource)) {
        return false;
    }
    switch (message->type) {
    case 1:
        // Counts as handled even when the delegate is null; the same holds for type 3.
        showMessageRequestFromPelta(message->object, delegate);
        return true;
    case 3:
        getMessageRequestFromPelta(delegate);
        return true;
    case 6:
        // A second answer to the same message ends here, because the first one cleared the flag.
        if (!PeltaApi::IsAwaitingAnswer()) {
            return false;
        }
        // The flag is cleared after a valid result object. A message with a missing or different
        // object leaves it set, so a proper answer can still be accepted later.
        if (responseToSendMessageToPelta(message->object, delegate)) {
            PeltaApi::SetAwaitingAnswer(false);
            return true;
        }
        return false;
    case 2:
        // Types 2 and 4 are passed to sendMessage, and 0 alone counts as handled; with code 1,
        // messenger missing, the URL is reported as not handled.
        return responseToShowMessageFromPelta(message) == 0;
    case 4:
        return responseToGetMessageFromPelta(message) == 0;
    // Types 1, 2, 3, 4 and 6 have their own cases, so this is type 5.
    default:
        return SendMessageToPeltaRequest(message) == 0;
    }
}

void PeltaApiInterface::showMessageRequestFromPelta(const std::shared_ptr<PeltaApiObject>& object,
                                                    PeltaApiInterfaceDelegate* delegate) {
    if (delegate != nullptr) {
        // The request is created for this call and not kept here, so a delegate should copy what
        // it needs before returning.
        delegate->onReq(*ShowMessageFromPeltaReq::reqWithContent(object));
    }
}

void PeltaApiInterface::getMessageRequestFromPelta(PeltaApiInterfaceDelegate* delegate) {
    if (delegate != nullptr) {
        delegate->onReq(*GetMessageFromPeltaReq::req());
    }
}

bool PeltaApiInterface::responseToSendMessageToPelta(const std::shared_ptr<PeltaApiObject>& object,
                                                     PeltaApiInterfaceDelegate* delegate) {
    // The result tells whether the object was a usable answer, not whether a delegate heard of it;
    // the caller uses it to decide about the awaiting flag.
    if (!object || !object->isMemberOfClass<PeltaApiResultObject>()) {
        return false;
    }
    const auto& result = static_cast<const PeltaApiResultObject&>(*object);
    if (delegate != nullptr) {
        delegate->onResp(*SendMessageToPeltaResp::respWithResult(result.error, result.errorDescription,
                                                                 result.extendInfo));
    }
    return true;
}
