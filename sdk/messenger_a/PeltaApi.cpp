#include "sdk/messenger_a/PeltaApi.h"

#include "platform/foundation/AppUrl.h"

namespace {

struct PeltaApiState {
    std::vector<std::shared_ptr<SendMessageToPeltaReq>> sent;
    int answer = 0;
    std::string connectAppId;
    std::string pluginId;
    std::string openId;
    std::string uin;
};

PeltaApiState& PeltaApiShared() {
    static PeltaApiState state;
    return state;
}

} // namespace

std::shared_ptr<PeltaApiNewsObject> PeltaApiNewsObject::objectWithURL(const std::string& url,
                                                                      const std::string& title,
                                                                      const std::string& description,
                                                                      const std::string* previewImageData) {
    auto object = std::make_shared<PeltaApiNewsObject>();
    object->kind = "news";
    object->url = url;
    object->title = title;
    object->description = description;
    if (previewImageData != nullptr) {
        object->previewImageData = *previewImageData;
        object->hasPreview = true;
    }
    return object;
}

std::shared_ptr<PeltaApiImageObject> PeltaApiImageObject::objectWithData(const std::string* data,
                                                                         const std::string* /*preview*/,
                                                                         const std::string& /*title*/,
                                                                         const std::string& /*description*/) {
    auto object = std::make_shared<PeltaApiImageObject>();
    object->kind = "image";
    if (data != nullptr) {
        object->data = *data;
        object->hasData = true;
    }
    return object;
}

std::shared_ptr<PeltaApiAudioObject> PeltaApiAudioObject::objectWithURL(const std::string& url,
                                                                        const std::string& title,
                                                                        const std::string& description,
                                                                        const std::string* previewImageURL,
                                                                        const std::string* previewImageData) {
    auto object = std::make_shared<PeltaApiAudioObject>();
    object->kind = "audio";
    object->url = url;
    object->title = title;
    object->description = description;
    if (previewImageURL != nullptr) {
        object->previewImageURL = *previewImageURL;
    }
    if (previewImageData != nullptr) {
        object->previewImageData = *previewImageData;
    }
    return object;
}

std::shared_ptr<PeltaApiAddFriendObject> PeltaApiAddFriendObject::objecWithOpenID(const std::string& openId) {
    auto object = std::make_shared<PeltaApiAddFriendObject>();
    object->kind = "addFriend";
    object->openId = openId;
    return object;
}

std::shared_ptr<PeltaApiGameBindingGroupObject>
PeltaApiGameBindingGroupObject::objectWithGameConsortium(const std::string& group, const std::string& unionId,
                                                         const std::string& zoneId,
                                                         const std::string& appDisplayName) {
    auto object = std::make_shared<PeltaApiGameBindingGroupObject>();
    object->kind = "bindGroup";
    object->group = group;
    object->unionId = unionId;
    object->zoneId = zoneId;
    object->appDisplayName = appDisplayName;
    return object;
}

std::shared_ptr<SendMessageToPeltaReq>
SendMessageToPeltaReq::reqWithContent(std::shared_ptr<PeltaApiObject> content) {
    auto request = std::make_shared<SendMessageToPeltaReq>();
    request->content = std::move(content);
    return request;
}

bool PeltaApi::isPeltaInstalled() {
    return Platform::AppUrl::GetInstance().CanOpen(std::string(kScheme) + "://");
}

bool PeltaApi::isPeltaSupportApi() {
    return Platform::AppUrl::GetInstance().CanOpen(std::string(kApiScheme) + "://");
}

int PeltaApiInterface::sendReq(std::shared_ptr<SendMessageToPeltaReq> request) {
    if (!request) {
        return -1;
    }
    if (!PeltaApi::isPeltaInstalled()) {
        return 1;
    }
    if (!PeltaApi::isPeltaSupportApi()) {
        return 2;
    }
    if (!request->content) {
        return 4;
    }
    PeltaApiShared().sent.push_back(request);
    return PeltaApiShared().answer;
}

bool PeltaApiInterface::handleOpenURL(const std::string& /*url*/, PeltaApiInterfaceDelegate* /*delegate*/) {
    return false;
}

const std::vector<std::shared_ptr<SendMessageToPeltaReq>>& PeltaApiInterface::GetSentRequests() {
    return PeltaApiShared().sent;
}

void PeltaApiInterface::SetNextAnswer(int answer) {
    PeltaApiShared().answer = answer;
}

void PeltaApiInterface::ResetInstance() {
    PeltaApiShared() = PeltaApiState();
}

void PeltaApi::registerPeltaConnectAppId(const std::string& appId) {
    PeltaApiShared().connectAppId = appId;
}

void PeltaApi::registerPluginWithId(const std::string& pluginId) {
    PeltaApiShared().pluginId = pluginId;
}

void PeltaApi::registerPeltaConnectOpenId(const std::string& openId) {
    PeltaApiShared().openId = openId;
}

void PeltaApi::registerPeltaUin(const std::string& uin) {
    PeltaApiShared().uin = uin;
}

const std::string& PeltaApi::GetRegisteredConnectAppId() {
    return PeltaApiShared().connectAppId;
}

const std::string& PeltaApi::GetRegisteredPluginId() {
    return PeltaApiShared().pluginId;
}

const std::string& PeltaApi::GetRegisteredOpenId() {
    return PeltaApiShared().openId;
}
