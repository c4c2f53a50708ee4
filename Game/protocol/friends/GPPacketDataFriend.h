#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"
#include "Game/protocol/core/GPUserName.h"

// Friend entry of the friend answers (142 bytes): a name record at 0 and a 64-byte text at 36. Which of the
// two a screen shows as the nickname is the friend screens' choice; both are given here.
class GPPacketDataFriend : public GPRecordBytes<142> {
public:
    static constexpr const char* kRecordName = "GPPacketDataFriend";

    const GPUserName* GetNameRecord() const { return reinterpret_cast<const GPUserName*>(GetBytes()); }
    std::string_view GetNickname() const { return GetNameRecord()->GetName(); }
    // The 64-byte text at 36.
    std::string_view GetName() const { return Text(36, 64); }
    int32_t GetKind() const { return I8(100); }
    int32_t GetRelationState() const { return I32(101); }
    uint32_t GetU32At105() const { return U32(105); }
    uint32_t GetU32At109() const { return U32(109); }
    uint32_t GetU32At113() const { return U32(113); }
    uint32_t GetU32At117() const { return U32(117); }
    uint32_t GetU32At121() const { return U32(121); }
    int32_t GetI8At125() const { return I8(125); }
    int32_t GetI8At126() const { return I8(126); }
    uint32_t GetU32At127() const { return U32(127); }
    uint32_t GetU32At131() const { return U32(131); }
    int32_t GetI8At135() const { return I8(135); }
    uint32_t GetU32At136() const { return U32(136); }
    int32_t GetI8At140() const { return I8(140); }
    uint32_t GetU8At141() const { return U8(141); }
};
