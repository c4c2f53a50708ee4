#pragma once

#include "Game/data/GPMDBRecordBytes.h"

// A random box (52 bytes); its id is the u32 at offset 4.
class GPMDBRandomBox : public GPMDBRecordBytes<52> {
public:
    static constexpr std::size_t kNameOffset = 12;
    static constexpr std::size_t kNameLength = 40;

    uint32_t GetBoxID() const { return ReadU32(4); }
    std::string GetName() const { return ReadText(kNameOffset, kNameLength); }

    void SetBoxID(uint32_t id) { WriteU32(4, id); }
    void SetName(const std::string& name) { WriteText(kNameOffset, kNameLength, name); }
};
