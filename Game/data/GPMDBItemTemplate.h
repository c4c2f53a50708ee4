/*
 * Puts the id at byte 0 and the name at bytes 4 to 83 of the record.
 */
#pragma once

#include "Game/data/GPMDBRecordBytes.h"

// The template of an item (773 bytes).
class GPMDBItemTemplate : public GPMDBRecordBytes<773> {
public:
    static constexpr std::size_t kNameOffset = 4;
    static constexpr std::size_t kNameLength = 80;

    uint32_t GetTemplateID() const { return ReadU32(0); }
    std::string GetName() const { return ReadText(kNameOffset, kNameLength); }

    void SetTemplateID(uint32_t id) { WriteU32(0, id); }
    // A longer name is cut to 79 bytes, which can split a multibyte character.
    void SetName(const std::string& name) { WriteText(kNameOffset, kNameLength, name); }
};
