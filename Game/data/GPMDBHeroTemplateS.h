#pragma once

#include "Game/data/GPMDBRecordBytes.h"

// The template of a hero (1,514 bytes): identity, growth, stats, model, skills and texts.
class GPMDBHeroTemplateS : public GPMDBRecordBytes<1514> {
public:
    static constexpr std::size_t kNameOffset = 8;
    static constexpr std::size_t kNamePrefixOffset = 88;
    static constexpr std::size_t kTextLength = 80;

    uint32_t GetTemplateID() const { return ReadU32(0); }
    uint32_t GetGroupID() const { return ReadU32(4); }
    std::string GetName() const { return ReadText(kNameOffset, kTextLength); }
    // Shown before the name, joined by one blank; may be empty.
    std::string GetNamePrefix() const { return ReadText(kNamePrefixOffset, kTextLength); }

    void SetTemplateID(uint32_t id) { WriteU32(0, id); }
    void SetGroupID(uint32_t id) { WriteU32(4, id); }
    void SetName(const std::string& name) { WriteText(kNameOffset, kTextLength, name); }
    void SetNamePrefix(const std::string& prefix) { WriteText(kNamePrefixOffset, kTextLength, prefix); }
};
