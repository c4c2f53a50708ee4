#include "sdk/platform/MWMessageTypeInfo.h"

#include "sdk/platform/ZELKITLogger.h"

#include <nlohmann/json.hpp>

MWMessageTypeInfo::MWMessageTypeInfo(std::string url) : pictureUrl(std::move(url)) {
    ZKLOG(" MWMessageTypeInfo");
}

MWMessageTypeInfo::~MWMessageTypeInfo() {
    ZKLOG(" ~~MWMessageTypeInfo");
}

TypeInfoImage::TypeInfoImage(std::string url, int imageHeight, int imageWidth)
    : MWMessageTypeInfo(std::move(url)), height(imageHeight), width(imageWidth) {
    ZKLOG(" TypeInfoImage");
}

TypeInfoImage::~TypeInfoImage() {
    ZKLOG(" ~~TypeInfoImage");
}

std::string TypeInfoImage::parserToJsonString(eMWMessageType& type) {
    if (pictureUrl.empty()) {
        ZKLOG(" typeinfoimage empty cannot parser");
        return "";
    }
    type = eMWMessageType_Image;
    return nlohmann::json{{"picurl", pictureUrl}, {"width", width}, {"height", height}}.dump();
}

TypeInfoVideo::TypeInfoVideo(std::string url, int videoHeight, int videoWidth, std::string media)
    : TypeInfoImage(std::move(url), videoHeight, videoWidth), mediaUrl(std::move(media)) {
    ZKLOG(" TypeInfoVideo");
}

TypeInfoVideo::~TypeInfoVideo() {
    ZKLOG(" ~~TypeInfoVideo");
}

std::string TypeInfoVideo::parserToJsonString(eMWMessageType& type) {
    if (pictureUrl.empty() || mediaUrl.empty()) {
        ZKLOG(" typeinfovideo empty cannot parser");
        return "";
    }
    type = eMWMessageType_Video;
    return nlohmann::json{
        {"picurl", pictureUrl}, {"width", width}, {"height", height}, {"mediaurl", mediaUrl}}
        .dump();
}

TypeInfoLink::TypeInfoLink(std::string url, std::string target)
    : MWMessageTypeInfo(std::move(url)), targetUrl(std::move(target)) {
    ZKLOG(" TypeInfoLink");
}

TypeInfoLink::~TypeInfoLink() {
    ZKLOG(" ~~TypeInfoLink");
}

std::string TypeInfoLink::parserToJsonString(eMWMessageType& type) {
    if (pictureUrl.empty() || targetUrl.empty()) {
        ZKLOG(" typeinfolink param empty cannot parser");
        return "";
    }
    type = eMWMessageType_Link;
    return nlohmann::json{{"url", targetUrl}, {"iconurl", pictureUrl}}.dump();
}
