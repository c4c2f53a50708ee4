/*
 * Lays out the select box fields, with the one-byte kind between the id and the name.
 */
#pragma once

#include "Game/data/GPMDBRecordBytes.h"

// A select box (53 bytes): id, kind and name.
class GPMDBSelectBoxInfo : public GPMDBRecordBytes<53> {
public:
    static constexpr std::size_t kNameOffset = 5;
    static constexpr std::size_t kNameLength = 48;

    uint32_t GetBoxID() const { return ReadU32(0); }
    // The byte is read as signed, so a kind set as 200 comes back as -56.
    int GetBoxKind() const { return static_cast<int8_t>(Bytes()[4]); }
    std::string GetName() const { return ReadText(kNameOffset, kNameLength); }

    void SetBoxID(uint32_t id) { WriteU32(0, id); }
    void SetBoxKind(int kind) { Bytes()[4] = static_cast<uint8_t>(kind); }
    void SetName(const std::string& name) { WriteText(kNameOffset, kNameLength, name); }
};
