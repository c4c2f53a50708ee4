/*
 * Pairs an API object with a message type and archives the two. The object is put in a
 * PeltaApiObjectCoderImpl and archived by itself, and those bytes become the "object" value of the
 * outer archive; decoding undoes both layers.
 */
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"

#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObjectCoderImpl.h"

std::shared_ptr<PeltaApiMessage> PeltaApiMessage::messageWithObject(std::shared_ptr<PeltaApiObject> object,
                                                                    std::uint64_t type) {
    return std::make_shared<PeltaApiMessage>(std::move(object), type);
}

std::shared_ptr<PeltaApiMessage> PeltaApiMessage::messageWithObject(std::shared_ptr<PeltaApiObject> object) {
    // Type 5 is also what PeltaApiInterface gives a message it sends on request.
    return messageWithObject(std::move(object), 5);
}

void PeltaApiMessage::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    coder.EncodeInt32("ApiVersion", 1);
    coder.EncodeInt64("type", static_cast<std::int64_t>(type));
    const PeltaApiObjectCoderImpl wrapper(object);
    const auto nested = Platform::KeyedArchiver::ArchivedData(wrapper);
    coder.EncodeData("object", std::string(nested.begin(), nested.end()));
}

bool PeltaApiMessage::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    // Versions above 1 are read like 1; lower ones leave the type and object untouched yet answer
    // true.
    if (coder.DecodeInt32("ApiVersion") < 1) {
        return true;
    }
    type = static_cast<std::uint64_t>(coder.DecodeInt64("type"));
    if (const auto nested = coder.DecodeData("object")) {
        auto decoded = Platform::KeyedUnarchiver::UnarchiveObject(
            reinterpret_cast<const std::uint8_t*>(nested->data()), nested->size(),
            PeltaApiObjectCoderImpl::ArchiveClasses());
        // If the nested bytes yield no wrapper, the object stays as it was and the answer is still
        // true, so callers must test it.
        if (auto* wrapper = dynamic_cast<PeltaApiObjectCoderImpl*>(decoded.get())) {
            object = wrapper->obj;
        }
    }
    return true;
}
