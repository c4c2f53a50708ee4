#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <memory>

class PeltaApiObject;

// Archives a content object under its "objectType": the first of text, image, extend, audio, video, news,
// link and result it is a kind of, else the plain object with title and description only.
class PeltaApiObjectCoderImpl : public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "PeltaApiObjectCoderImpl";

    PeltaApiObjectCoderImpl() = default;
    explicit PeltaApiObjectCoderImpl(std::shared_ptr<PeltaApiObject> object) : obj(std::move(object)) {}

    // The classes a message's nested object archive may hold.
    static const Platform::KeyedClassMap& ArchiveClasses();

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;

    std::shared_ptr<PeltaApiObject> obj;
};
