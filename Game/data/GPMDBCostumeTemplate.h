/*
 * Places the id in the first four bytes and the name right behind it.
 */
#pragma once

#include "Game/data/GPMDBRecordBytes.h"

// A costume (119 bytes).
class GPMDBCostumeTemplate : public GPMDBRecordBytes<119> {
public:
    static constexpr std::size_t kNameOffset = 4;
    // WriteText keeps the last byte zero, so a name that was set holds at most 79 bytes.
    static constexpr std::size_t kNameLength = 80;

    uint32_t GetCostumeID() const { return ReadU32(0); }
    std::string GetName() const { return ReadText(kNameOffset, kNameLength); }

    void SetCostumeID(uint32_t id) { WriteU32(0, id); }
    void SetName(const std::string& name) { WriteText(kNameOffset, kNameLength, name); }
};
