#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// The 36-byte name record of the login, account, friend and mail packets: 32 bytes of name or key text,
// then a u32 carried with it.
class GPUserName : public GPRecordBytes<36> {
public:
    static constexpr const char* kRecordName = "GPUserName";
    static constexpr size_t kNameWidth = 32;

    GPUserName() = default;
    GPUserName(const char* name, uint32_t value) { Set(name, value); }

    void Set(const char* name, uint32_t value) {
        SetName(name);
        SetValue(value);
    }
    std::string_view GetName() const { return Text(0, kNameWidth); }
    void SetName(const char* name) { PutText(0, kNameWidth, name); }
    uint32_t GetValue() const { return U32(32); }
    void SetValue(uint32_t value) { PutU32(32, value); }
};
