#include "sdk/messenger_a/PeltaApi/PeltaApiObjectCoderImpl.h"

#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"

namespace {

enum class PeltaCodedKind { Text, Image, Extend, Audio, Video, News, Link, Result, Plain };

struct PeltaCodedName {
    PeltaCodedKind kind;
    const char* name;
};

// The order of the tests: a subclass before its base.
constexpr PeltaCodedName kPeltaCodedNames[] = {
    {PeltaCodedKind::Text, "PeltaApiTextObject"},     {PeltaCodedKind::Image, "PeltaApiImageObject"},
    {PeltaCodedKind::Extend, "PeltaApiExtendObject"}, {PeltaCodedKind::Audio, "PeltaApiAudioObject"},
    {PeltaCodedKind::Video, "PeltaApiVideoObject"},   {PeltaCodedKind::News, "PeltaApiNewsObject"},
    {PeltaCodedKind::Link, "PeltaApiURLObject"},      {PeltaCodedKind::Result, "PeltaApiResultObject"},
    {PeltaCodedKind::Plain, "PeltaApiObject"},
};

PeltaCodedKind PeltaCodedKindOf(const PeltaApiObject& object) {
    if (object.isKindOfClass<PeltaApiTextObject>()) {
        return PeltaCodedKind::Text;
    }
    if (object.isKindOfClass<PeltaApiImageObject>()) {
        return PeltaCodedKind::Image;
    }
    if (object.isKindOfClass<PeltaApiExtendObject>()) {
        return PeltaCodedKind::Extend;
    }
    if (object.isKindOfClass<PeltaApiAudioObject>()) {
        return PeltaCodedKind::Audio;
    }
    if (object.isKindOfClass<PeltaApiVideoObject>()) {
        return PeltaCodedKind::Video;
    }
    if (object.isKindOfClass<PeltaApiNewsObject>()) {
        return PeltaCodedKind::News;
    }
    if (object.isKindOfClass<PeltaApiURLObject>()) {
        return PeltaCodedKind::Link;
    }
    if (object.isKindOfClass<PeltaApiResultObject>()) {
        return PeltaCodedKind::Result;
    }
    return PeltaCodedKind::Plain;
}

std::shared_ptr<PeltaApiObject> MakePeltaCoded(PeltaCodedKind kind) {
    switch (kind) {
    case PeltaCodedKind::Text:
        return std::make_shared<PeltaApiTextObject>();
    case PeltaCodedKind::Image:
        return std::make_shared<PeltaApiImageObject>();
    case PeltaCodedKind::Extend:
        return std::make_shared<PeltaApiExtendObject>();
    case PeltaCodedKind::Audio:
        return std::make_shared<PeltaApiAudioObject>();
    case PeltaCodedKind::Video:
        return std::make_shared<PeltaApiVideoObject>();
    case PeltaCodedKind::News:
        return std::make_shared<PeltaApiNewsObject>();
    case PeltaCodedKind::Link:
        return std::make_shared<PeltaApiURLObject>();
    case PeltaCodedKind::Result:
        return std::make_shared<PeltaApiResultObject>();
    case PeltaCodedKind::Plain:
        break;
    }
    return std::make_shared<PeltaApiObject>();
}

} // namespace

const Platform::KeyedClassMap& PeltaApiObjectCoderImpl::ArchiveClasses() {
    static const Platform::KeyedClassMap classes = [] {
        Platform::KeyedClassMap map;
        map.Add(kArchiveClassName, [] { return std::make_unique<PeltaApiObjectCoderImpl>(); });
        return map;
    }();
    return classes;
}

void PeltaApiObjectCoderImpl::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    if (!obj) {
        return;
    }
    const PeltaCodedKind kind = PeltaCodedKindOf(*obj);
    for (const auto& entry : kPeltaCodedNames) {
        if (entry.kind == kind) {
            coder.EncodeString("objectType", std::string(entry.name));
        }
    }
    coder.EncodeInt32("ApiVersion", 1);
    coder.EncodeString("title", obj->title);
    coder.EncodeString("description", obj->description);
    switch (kind) {
    case PeltaCodedKind::Text:
        coder.EncodeString("text", static_cast<const PeltaApiTextObject&>(*obj).text);
        break;
    case PeltaCodedKind::Image:
    case PeltaCodedKind::Extend: {
        const auto& extend = static_cast<const PeltaApiExtendObject&>(*obj);
        coder.EncodeData("data", extend.data);
        coder.EncodeData("previewImageData", extend.previewImageData);
        break;
    }
    case PeltaCodedKind::Audio:
    case PeltaCodedKind::Video:
    case PeltaCodedKind::News:
    case PeltaCodedKind::Link: {
        const auto& link = static_cast<const PeltaApiURLObject&>(*obj);
        coder.EncodeInt32("targetContentType", link.targetContentType);
        coder.EncodeString("url", link.url);
        coder.EncodeData("previewImageData", link.previewImageData);
        break;
    }
    case PeltaCodedKind::Result: {
        const auto& result = static_cast<const PeltaApiResultObject&>(*obj);
        coder.EncodeString("error", result.error);
        coder.EncodeString("errorDescription", result.errorDescription);
        break;
    }
    case PeltaCodedKind::Plain:
        break;
    }
}

bool PeltaApiObjectCoderImpl::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    const auto type = coder.DecodeString("objectType");
    const std::int32_t version = coder.DecodeInt32("ApiVersion");
    obj.reset();
    if (!type) {
        return true;
    }
    const PeltaCodedName* match = nullptr;
    for (const auto& entry : kPeltaCodedNames) {
        if (*type == entry.name) {
            match = &entry;
            break;
        }
    }
    if (match == nullptr) {
        return true;
    }
    obj = MakePeltaCoded(match->kind);
    if (version < 1) {
        return true;
    }
    obj->title = coder.DecodeString("title");
    obj->description = coder.DecodeString("description");
    switch (match->kind) {
    case PeltaCodedKind::Text:
        static_cast<PeltaApiTextObject&>(*obj).text = coder.DecodeString("text");
        break;
    case PeltaCodedKind::Image:
    case PeltaCodedKind::Extend: {
        auto& extend = static_cast<PeltaApiExtendObject&>(*obj);
        extend.data = coder.DecodeData("data");
        extend.previewImageData = coder.DecodeData("previewImageData");
        break;
    }
    case PeltaCodedKind::Audio:
    case PeltaCodedKind::Video:
    case PeltaCodedKind::News:
    case PeltaCodedKind::Link: {
        auto& link = static_cast<PeltaApiURLObject&>(*obj);
        link.targetContentType = coder.DecodeInt32("targetContentType");
        link.url = coder.DecodeString("url");
        link.previewImageData = coder.DecodeData("previewImageData");
        break;
    }
    case PeltaCodedKind::Result: {
        auto& result = static_cast<PeltaApiResultObject&>(*obj);
        result.error = coder.DecodeString("error");
        result.errorDescription = coder.DecodeString("errorDescription");
        break;
    }
    case PeltaCodedKind::Plain:
        break;
    }
    return true;
}
