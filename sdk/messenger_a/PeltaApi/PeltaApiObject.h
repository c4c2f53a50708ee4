#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

// The content objects of messenger A's message API. Texts, byte buffers and links are absent (not empty)
// until set; a link is kept as its absolute text. The send decision and the URL converter dispatch on the
// exact class of an object and on "this class or a subclass", so the tree below is part of the contract.

using PeltaString = std::optional<std::string>;
// Bytes, as the keyed archive keeps them.
using PeltaBytes = std::optional<std::string>;

// A preview picture given by its link rather than its bytes (picks the link-taking constructors).
struct PeltaApiPreviewURL {
    PeltaString url;
};

class PeltaApiObject {
public:
    virtual ~PeltaApiObject() = default;

    // "This class or a subclass" and "exactly this class".
    template <class T> bool isKindOfClass() const { return dynamic_cast<const T*>(this) != nullptr; }
    template <class T> bool isMemberOfClass() const { return typeid(*this) == typeid(T); }

    void setCflag(std::uint64_t flags) { cflag = flags; }

    PeltaString title;
    PeltaString description;
    // Flags for the messenger, sent as a decimal number with shares; never archived.
    std::uint64_t cflag = 0;
};

class PeltaApiTextObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiTextObject> objectWithText(const PeltaString& text);
    PeltaString text;
};

// A file (or, as the image subclass, a picture) with its preview.
class PeltaApiExtendObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiExtendObject> objectWithData(const PeltaBytes& data,
                                                                const PeltaBytes& previewImageData,
                                                                const PeltaString& title,
                                                                const PeltaString& description);
    PeltaBytes data;
    PeltaBytes previewImageData;
};

class PeltaApiImageObject : public PeltaApiExtendObject {
public:
    static std::shared_ptr<PeltaApiImageObject> objectWithData(const PeltaBytes& data,
                                                               const PeltaBytes& previewImageData,
                                                               const PeltaString& title,
                                                               const PeltaString& description);
};

class PeltaApiResultObject : public PeltaApiObject {
public:
    PeltaString errorDescription;
    // The messenger's result code as text.
    PeltaString error;
    PeltaString extendInfo;
};

// A link: 0 plain, 1 audio, 2 video, 3 news.
class PeltaApiURLObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiURLObject> objectWithURL(const PeltaString& url);
    static std::shared_ptr<PeltaApiURLObject> objectWithURL(const PeltaString& url, const PeltaString& title,
                                                            const PeltaString& description,
                                                            const PeltaBytes& previewImageData,
                                                            std::int32_t targetContentType);
    static std::shared_ptr<PeltaApiURLObject> objectWithURL(const PeltaString& url, const PeltaString& title,
                                                            const PeltaString& description,
                                                            const PeltaApiPreviewURL& previewImageURL,
                                                            std::int32_t targetContentType);

    std::int32_t targetContentType = 0;
    PeltaString url;
    PeltaBytes previewImageData;
    PeltaString previewImageURL;

protected:
    template <class T>
    static std::shared_ptr<T> MakeLink(const PeltaString& url, const PeltaString& title,
                                       const PeltaString& description, const PeltaBytes& previewImageData,
                                       const PeltaString& previewImageURL, std::int32_t targetContentType) {
        auto object = std::make_shared<T>();
        object->url = url;
        object->title = title;
        object->description = description;
        object->previewImageData = previewImageData;
        object->previewImageURL = previewImageURL;
        object->targetContentType = targetContentType;
        return object;
    }
};

class PeltaApiAudioObject : public PeltaApiURLObject {
public:
    static std::shared_ptr<PeltaApiAudioObject> objectWithURL(const PeltaString& url,
                                                              const PeltaString& title,
                                                              const PeltaString& description,
                                                              const PeltaBytes& previewImageData);
    static std::shared_ptr<PeltaApiAudioObject> objectWithURL(const PeltaString& url,
                                                              const PeltaString& title,
                                                              const PeltaString& description,
                                                              const PeltaApiPreviewURL& previewImageURL);
    void setFlashURL(const PeltaString& link) { flashURL = link; }
    PeltaString flashURL;
};

class PeltaApiVideoObject : public PeltaApiURLObject {
public:
    static std::shared_ptr<PeltaApiVideoObject> objectWithURL(const PeltaString& url,
                                                              const PeltaString& title,
                                                              const PeltaString& description,
                                                              const PeltaBytes& previewImageData);
    static std::shared_ptr<PeltaApiVideoObject> objectWithURL(const PeltaString& url,
                                                              const PeltaString& title,
                                                              const PeltaString& description,
                                                              const PeltaApiPreviewURL& previewImageURL);
    void setFlashURL(const PeltaString& link) { flashURL = link; }
    PeltaString flashURL;
};

class PeltaApiNewsObject : public PeltaApiURLObject {
public:
    static std::shared_ptr<PeltaApiNewsObject> objectWithURL(const PeltaString& url, const PeltaString& title,
                                                             const PeltaString& description,
                                                             const PeltaBytes& previewImageData);
    static std::shared_ptr<PeltaApiNewsObject> objectWithURL(const PeltaString& url, const PeltaString& title,
                                                             const PeltaString& description,
                                                             const PeltaApiPreviewURL& previewImageURL);
};

class PeltaApiPayObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiPayObject> objectWithOrderNo(const PeltaString& orderNo);
    PeltaString OrderNo;
};

// A layout of texts and pictures; its dictionary form travels as the file data of a share.
class PeltaApiCommonContentObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiCommonContentObject>
    objectWithLayoutType(std::uint32_t layoutType, const std::optional<std::vector<std::string>>& textArray,
                         const std::optional<std::vector<std::string>>& pictureArray,
                         const PeltaBytes& previewImageData);
    // None when the dictionary has neither "textArray" nor "pictureArray", or a value of the wrong kind.
    static std::shared_ptr<PeltaApiCommonContentObject>
    objectWithDictionary(const Platform::PlistValue& dictionary);
    Platform::PlistValue toDictionary() const;

    std::uint32_t layoutType = 0;
    PeltaBytes previewImageData;
    std::optional<std::vector<std::string>> textArray;
    std::optional<std::vector<std::string>> pictureDataArray;
};

class PeltaApiKWAObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiKWAObject> objectWithUin(const PeltaString& uin);
    PeltaString uin;
};

class PeltaApiAddFriendObject : public PeltaApiObject {
public:
    static std::shared_ptr<PeltaApiAddFriendObject> objecWithOpenID(const PeltaString& openID);
    PeltaString openID;
    PeltaString subID;
    PeltaString remark;
};

class PeltaApiGameBindingGroupObject : public PeltaApiObject {
public:
    // The game consortium is kept as `signature`.
    static std::shared_ptr<PeltaApiGameBindingGroupObject>
    objectWithGameConsortium(const PeltaString& gameConsortium, const PeltaString& unionid,
                             const PeltaString& zoneID, const PeltaString& appDisplayName);
    PeltaString signature;
    PeltaString unionid;
    PeltaString zoneID;
    PeltaString appDisplayName;
};

// The object a send is building a URL for, on this thread only (the URL builder reads its `cflag`).
namespace PeltaApiThreadObject {
void Set(std::shared_ptr<PeltaApiObject> object);
std::shared_ptr<PeltaApiObject> Get();
} // namespace PeltaApiThreadObject
