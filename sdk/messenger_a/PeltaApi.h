#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A message object for messenger A; `cflag` carries the game's scene.
class PeltaApiObject {
public:
    virtual ~PeltaApiObject() = default;
    void setCflag(uint64_t flags) { cflag = flags; }
    uint64_t cflag = 0;
    std::string kind;
};

class PeltaApiNewsObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiNewsObject> objectWithURL(const std::string& url, const std::string& title,
                                                             const std::string& description,
                                                             const std::string* previewImageData);
    std::string url, title, description, previewImageData;
    bool hasPreview = false;
};

class PeltaApiImageObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiImageObject> objectWithData(const std::string* data,
                                                               const std::string* preview,
                                                               const std::string& title,
                                                               const std::string& description);
    std::string data;
    bool hasData = false;
};

class PeltaApiAudioObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiAudioObject>
    objectWithURL(const std::string& url, const std::string& title, const std::string& description,
                  const std::string* previewImageURL, const std::string* previewImageData);
    void setFlashURL(const std::string& url) { flashURL = url; }
    std::string url, title, description, previewImageURL, previewImageData, flashURL;
};

class PeltaApiAddFriendObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiAddFriendObject> objecWithOpenID(const std::string& openId);
    std::string openId, remark, description, subId;
};

class PeltaApiGameBindingGroupObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiGameBindingGroupObject>
    objectWithGameConsortium(const std::string& group, const std::string& unionId, const std::string& zoneId,
                             const std::string& appDisplayName);
    std::string group, unionId, zoneId, appDisplayName;
};

struct SendMessageToPeltaReq {
    static std::shared_ptr<SendMessageToPeltaReq> reqWithContent(std::shared_ptr<PeltaApiObject> content);
    std::shared_ptr<PeltaApiObject> content;
};

// A response of messenger A; type 2 with a result text is the answer to a send-message request.
struct PeltaApiResp {
    virtual ~PeltaApiResp() = default;
    int type = 0;
};

struct SendMessageToPeltaResp : PeltaApiResp {
    SendMessageToPeltaResp() { type = 2; }
    std::string result;
};

class PeltaApiInterfaceDelegate {
public:
    virtual void onReq(const void* request) = 0;
    virtual void onResp(const PeltaApiResp* response) = 0;
    virtual ~PeltaApiInterfaceDelegate() = default;
};

// Messenger A's message API (least form). Messenger A counts as installed while the app-URL layer knows
// its scheme "mpeltaapi", and as supporting the API while it also knows "mpeltaopensdkapiV2".
class PeltaApi {
public:
    static constexpr const char* kScheme = "mpeltaapi";
    static constexpr const char* kApiScheme = "mpeltaopensdkapiV2";
    static bool isPeltaInstalled();
    static bool isPeltaSupportApi();
    // The authorisation object's registration (least form: the values are kept).
    static void registerPeltaConnectAppId(const std::string& appId);
    static void registerPluginWithId(const std::string& pluginId);
    static void registerPeltaConnectOpenId(const std::string& openId);
    static void registerPeltaUin(const std::string& uin);
    static const std::string& GetRegisteredConnectAppId();
    static const std::string& GetRegisteredPluginId();
    static const std::string& GetRegisteredOpenId();
};

class PeltaApiInterface {
public:
    // -1 no request, 1 not installed, 2 not supported, 4 no content; else the answer set for tests (0 by
    // default); the request is kept.
    static int sendReq(std::shared_ptr<SendMessageToPeltaReq> request);
    static bool handleOpenURL(const std::string& url, PeltaApiInterfaceDelegate* delegate);

    static const std::vector<std::shared_ptr<SendMessageToPeltaReq>>& GetSentRequests();
    static void SetNextAnswer(int answer);
    static void ResetInstance();
};
