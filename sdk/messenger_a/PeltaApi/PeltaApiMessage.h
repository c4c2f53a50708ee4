#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <cstdint>
#include <memory>

class PeltaApiObject;
class PeltaApiTask;

// The kind of a message: 1 show request, 2 answer to a show request, 3 get request, 4 answer to a get
// request, 5 the app's own message, 6 the messenger's answer.
using PeltaApiMessageType = std::uint64_t;

// The envelope of one exchange with the messenger app.
class PeltaApiMessage : public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "PeltaApiMessage";

    PeltaApiMessage() = default;
    PeltaApiMessage(std::shared_ptr<PeltaApiObject> object, PeltaApiMessageType type)
        : object(std::move(object)), type(type) {}
    static std::shared_ptr<PeltaApiMessage> messageWithObject(std::shared_ptr<PeltaApiObject> object,
                                                              PeltaApiMessageType type);
    // Type 5.
    static std::shared_ptr<PeltaApiMessage> messageWithObject(std::shared_ptr<PeltaApiObject> object);

    // A message whose preview task has run is never held back again. The task is not owned.
    void setAssociatedTask(const PeltaApiTask* task) { m_task = task; }
    bool isAssociatedWithTask() const { return m_task != nullptr; }

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;

    std::shared_ptr<PeltaApiObject> object;
    PeltaApiMessageType type = 0;

private:
    const PeltaApiTask* m_task = nullptr;
};
