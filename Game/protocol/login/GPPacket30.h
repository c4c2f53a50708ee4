#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Account check request: the name record, the login platform and a 64-byte text buffer.
class GPPacket30 : public GPLoginPacket<30> {
public:
    int Set(const GPUserName* name, uint32_t loginPlatform, const char* text) {
        if (name == nullptr || text == nullptr) {
            return 0;
        }
        WriteRecord<GPUserName>("Name", *name);
        WriteU32("LoginPlatform", loginPlatform);
        WriteFixed("Text", text);
        return 1;
    }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetLoginPlatform() const { return ReadU32("LoginPlatform"); }
    std::string_view GetText() const { return ReadText("Text"); }
};
