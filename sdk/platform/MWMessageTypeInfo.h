#pragma once

#include <string>

// Kinds of a game-centre message.
enum eMWMessageType {
    eMWMessageType_Text = 1,
    eMWMessageType_Image = 2,
    eMWMessageType_Video = 3,
    eMWMessageType_Link = 4
};

// The media part of a message to a friend's messenger-B game centre. parserToJsonString gives its JSON
// text and sets the message kind; an empty text (a required field empty) leaves the kind as it was.
class MWMessageTypeInfo {
public:
    explicit MWMessageTypeInfo(std::string pictureUrl);
    virtual ~MWMessageTypeInfo();
    virtual std::string parserToJsonString(eMWMessageType& type) = 0;

    std::string pictureUrl;
};

class TypeInfoImage : public MWMessageTypeInfo {
public:
    TypeInfoImage(std::string pictureUrl, int height, int width);
    ~TypeInfoImage() override;
    std::string parserToJsonString(eMWMessageType& type) override;

    int height = 0;
    int width = 0;
};

class TypeInfoVideo : public TypeInfoImage {
public:
    TypeInfoVideo(std::string pictureUrl, int height, int width, std::string mediaUrl);
    ~TypeInfoVideo() override;
    std::string parserToJsonString(eMWMessageType& type) override;

    std::string mediaUrl;
};

class TypeInfoLink : public MWMessageTypeInfo {
public:
    TypeInfoLink(std::string pictureUrl, std::string targetUrl);
    ~TypeInfoLink() override;
    std::string parserToJsonString(eMWMessageType& type) override;

    std::string targetUrl;
};
