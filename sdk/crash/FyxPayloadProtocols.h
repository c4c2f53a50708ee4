#pragma once

// What a payload object of a request or reply can do. A payload is any FyxPayloadObject; whether it
// "declares and answers" a protocol is a dynamic_cast to the protocol's interface.

#include "sdk/serial/YnxRecord.h"

class FyxPayloadObject {
public:
    virtual ~FyxPayloadObject() = default;
};

class FyxObjTransToYnxBufferProtocol {
public:
    // Writes the object's record into the stream; a null stream writes nothing.
    virtual void setDataToBuffer(analyticsplo::YnxWriter* stream) = 0;

protected:
    ~FyxObjTransToYnxBufferProtocol() = default;
};

class FyxLocalObjInitWithQuibProtocol {
public:
    // Fills the object from a reader at the start of its payload; may throw the reader's exceptions.
    virtual void initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) = 0;

protected:
    ~FyxLocalObjInitWithQuibProtocol() = default;
};
