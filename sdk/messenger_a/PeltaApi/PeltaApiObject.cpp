#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"

#include "platform/foundation/ClampedInteger.h"

std::shared_ptr<PeltaApiTextObject> PeltaApiTextObject::objectWithText(const PeltaString& text) {
    auto object = std::make_shared<PeltaApiTextObject>();
    object->text = text;
    return object;
}

namespace {

template <class T>
std::shared_ptr<T> MakePeltaExtend(const PeltaBytes& data, const PeltaBytes& previewImageData,
                                   const PeltaString& title, const PeltaString& description) {
    auto object = std::make_shared<T>();
    object->data = data;
    object->previewImageData = previewImageData;
    object->title = title;
    object->description = description;
    return object;
}

} // namespace

std::shared_ptr<PeltaApiExtendObject> PeltaApiExtendObject::objectWithData(const PeltaBytes& data,
                                                                           const PeltaBytes& previewImageData,
                                                                           const PeltaString& title,
                                                                           const PeltaString& description) {
    return MakePeltaExtend<PeltaApiExtendObject>(data, previewImageData, title, description);
}

std::shared_ptr<PeltaApiImageObject> PeltaApiImageObject::objectWithData(const PeltaBytes& data,
                                                                         const PeltaBytes& previewImageData,
                                                                         const PeltaString& title,
                                                                         const PeltaString& description) {
    return MakePeltaExtend<PeltaApiImageObject>(data, previewImageData, title, description);
}

std::shared_ptr<PeltaApiURLObject> PeltaApiURLObject::objectWithURL(const PeltaString& url) {
    return MakeLink<PeltaApiURLObject>(url, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0);
}

std::shared_ptr<PeltaApiURLObject> PeltaApiURLObject::objectWithURL(const PeltaString& url,
                                                                    const PeltaString& title,
                                                                    const PeltaString& description,
                                                                    const PeltaBytes& previewImageData,
                                                                    std::int32_t targetContentType) {
    return MakeLink<PeltaApiURLObject>(url, title, description, previewImageData, std::nullopt,
                                       targetContentType);
}

std::shared_ptr<PeltaApiURLObject> PeltaApiURLObject::objectWithURL(const PeltaString& url,
                                                                    const PeltaString& title,
                                                                    const PeltaString& description,
                                                                    const PeltaApiPreviewURL& previewImageURL,
                                                                    std::int32_t targetContentType) {
    return MakeLink<PeltaApiURLObject>(url, title, description, std::nullopt, previewImageURL.url,
                                       targetContentType);
}

std::shared_ptr<PeltaApiAudioObject> PeltaApiAudioObject::objectWithURL(const PeltaString& url,
                                                                        const PeltaString& title,
                                                                        const PeltaString& description,
                                                                        const PeltaBytes& previewImageData) {
    return MakeLink<PeltaApiAudioObject>(url, title, description, previewImageData, std::nullopt, 1);
}

std::shared_ptr<PeltaApiAudioObject>
PeltaApiAudioObject::objectWithURL(const PeltaString& url, const PeltaString& title,
                                   const PeltaString& description,
                                   const PeltaApiPreviewURL& previewImageURL) {
    return MakeLink<PeltaApiAudioObject>(url, title, description, std::nullopt, previewImageURL.url, 1);
}

std::shared_ptr<PeltaApiVideoObject> PeltaApiVideoObject::objectWithURL(const PeltaString& url,
                                                                        const PeltaString& title,
                                                                        const PeltaString& description,
                                                                        const PeltaBytes& previewImageData) {
    return MakeLink<PeltaApiVideoObject>(url, title, description, previewImageData, std::nullopt, 2);
}

std::shared_ptr<PeltaApiVideoObject>
PeltaApiVideoObject::objectWithURL(const PeltaString& url, const PeltaString& title,
                                   const PeltaString& description,
                                   const PeltaApiPreviewURL& previewImageURL) {
    return MakeLink<PeltaApiVideoObject>(url, title, description, std::nullopt, previewImageURL.url, 2);
}

std::shared_ptr<PeltaApiNewsObject> PeltaApiNewsObject::objectWithURL(const PeltaString& url,
                                                                      const PeltaString& title,
                                                                      const PeltaString& description,
                                                                      const PeltaBytes& previewImageData) {
    return MakeLink<PeltaApiNewsObject>(url, title, description, previewImageData, std::nullopt, 3);
}

std::shared_ptr<PeltaApiNewsObject>
PeltaApiNewsObject::objectWithURL(const PeltaString& url, const PeltaString& title,
                                  const PeltaString& description, const PeltaApiPreviewURL& previewImageURL) {
    return MakeLink<PeltaApiNewsObject>(url, title, description, std::nullopt, previewImageURL.url, 3);
}

std::shared_ptr<PeltaApiPayObject> PeltaApiPayObject::objectWithOrderNo(const PeltaString& orderNo) {
    auto object = std::make_shared<PeltaApiPayObject>();
    object->OrderNo = orderNo;
    return object;
}

std::shared_ptr<PeltaApiCommonContentObject> PeltaApiCommonContentObject::objectWithLayoutType(
    std::uint32_t layoutType, const std::optional<std::vector<std::string>>& textArray,
    const std::optional<std::vector<std::string>>& pictureArray, const PeltaBytes& previewImageData) {
    auto object = std::make_shared<PeltaApiCommonContentObject>();
    object->layoutType = layoutType;
    object->textArray = textArray;
    object->pictureDataArray = pictureArray;
    object->previewImageData = previewImageData;
    return object;
}

namespace {

// A list of texts (or of data); none when the value or an entry is of another kind.
std::optional<std::vector<std::string>> ReadPeltaList(const Platform::PlistValue& value, bool data) {
    if (!value.IsArray()) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const auto& entry : value.GetArray()) {
        if (data ? !entry.IsData() : !entry.IsString()) {
            return std::nullopt;
        }
        out.push_back(data ? entry.GetData() : entry.GetString());
    }
    return out;
}

} // namespace

std::shared_ptr<PeltaApiCommonContentObject>
PeltaApiCommonContentObject::objectWithDictionary(const Platform::PlistValue& dictionary) {
    if (!dictionary.IsDictionary()) {
        return nullptr;
    }
    const auto* texts = dictionary.Find("textArray");
    const auto* pictures = dictionary.Find("pictureArray");
    if (texts == nullptr && pictures == nullptr) {
        return nullptr;
    }
    auto object = std::make_shared<PeltaApiCommonContentObject>();
    if (texts != nullptr) {
        object->textArray = ReadPeltaList(*texts, false);
        if (!object->textArray) {
            return nullptr;
        }
    }
    if (pictures != nullptr) {
        object->pictureDataArray = ReadPeltaList(*pictures, true);
        if (!object->pictureDataArray) {
            return nullptr;
        }
    }
    if (const auto* layout = dictionary.Find("layoutType")) {
        if (!layout->IsNumber()) {
            return nullptr;
        }
        object->layoutType = Platform::ClampedInteger<std::uint32_t>(layout->GetInteger());
    }
    if (const auto* preview = dictionary.Find("previewimageData")) {
        if (!preview->IsData()) {
            return nullptr;
        }
        object->previewImageData = preview->GetData();
    }
    return object;
}

Platform::PlistValue PeltaApiCommonContentObject::toDictionary() const {
    auto dictionary = Platform::PlistValue::MakeDictionary();
    if (textArray) {
        auto list = Platform::PlistValue::MakeArray();
        for (const auto& text : *textArray) {
            list.Append(Platform::PlistValue(text));
        }
        dictionary.Set("textArray", std::move(list));
    }
    if (pictureDataArray) {
        auto list = Platform::PlistValue::MakeArray();
        for (const auto& picture : *pictureDataArray) {
            list.Append(Platform::PlistValue::MakeData(picture));
        }
        dictionary.Set("pictureArray", std::move(list));
    }
    dictionary.Set("layoutType", Platform::PlistValue(static_cast<std::int64_t>(layoutType)));
    if (previewImageData) {
        dictionary.Set("previewimageData", Platform::PlistValue::MakeData(*previewImageData));
    }
    return dictionary;
}

std::shared_ptr<PeltaApiKWAObject> PeltaApiKWAObject::objectWithUin(const PeltaString& uin) {
    auto object = std::make_shared<PeltaApiKWAObject>();
    object->uin = uin;
    return object;
}

std::shared_ptr<PeltaApiAddFriendObject> PeltaApiAddFriendObject::objecWithOpenID(const PeltaString& openID) {
    auto object = std::make_shared<PeltaApiAddFriendObject>();
    object->openID = openID;
    return object;
}

std::shared_ptr<PeltaApiGameBindingGroupObject> PeltaApiGameBindingGroupObject::objectWithGameConsortium(
    const PeltaString& gameConsortium, const PeltaString& unionid, const PeltaString& zoneID,
    const PeltaString& appDisplayName) {
    auto object = std::make_shared<PeltaApiGameBindingGroupObject>();
    object->signature = gameConsortium;
    object->unionid = unionid;
    object->zoneID = zoneID;
    object->appDisplayName = appDisplayName;
    return object;
}

namespace {
thread_local std::shared_ptr<PeltaApiObject> t_peltaThreadObject;
}

void PeltaApiThreadObject::Set(std::shared_ptr<PeltaApiObject> object) {
    t_peltaThreadObject = std::move(object);
}

std::shared_ptr<PeltaApiObject> PeltaApiThreadObject::Get() {
    return t_peltaThreadObject;
}
