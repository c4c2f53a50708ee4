#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// Writes ".vyu" layout files record by record on the engine's Saver, so tests can make what the engine's
// own Save never writes: older node records, empty strings of length 0, damaged counts, children that name
// nodes written elsewhere, extra top-level records.
class LayoutWriter {
public:
    struct Node {
        uint32_t tag = 0x5296F000;
        std::string name;
        std::string text; // UTF-8
        float rect[4] = {0, 0, 0, 0};
        uint32_t flags = 0x3;
        std::string typeName;
        int8_t anchorMode = 3;
        int8_t alignment = 1;
        float anchorOffsetX = 0;
        float anchorOffsetY = 0;
        std::string fontName;
        float fontScale = 0.5f;
        float textColor[4] = {1, 1, 1, 1};
        float tintColor[4] = {1, 1, 1, 1};
        std::string actionName;
        std::string actionText; // UTF-8
        bool hasView = false;
        std::string cutFile;
        uint32_t cutId = 0;
        std::string include; // file-reference name; empty: none
        std::vector<Node> children;
        // Children given as "stored elsewhere" references to the ids of nodes already written (0 = root).
        std::vector<uint32_t> childReferences;
        // When not negative, the parent field names this id (ids count from 0 in writing order, an id never
        // written is allowed) instead of the node that holds this one.
        int64_t parentReference = -1;
        // Written as the child count instead of the real one when not negative.
        int64_t claimedChildCount = -1;
        // Empty strings written with n = 0 instead of n = 1.
        bool zeroLengthStrings = false;
        // An unknown record in the node body before the node record.
        bool unknownRecordFirst = false;
    };

    // The whole file; `extraTopRecords` unknown records follow the root record in the top block.
    static std::string Build(const Node& root, int extraTopRecords = 0);
    // Writes Build's bytes; false when the file cannot be written.
    static bool Write(const std::string& path, const Node& root, int extraTopRecords = 0);

    // A node 2 x 1 in size, carrying a view when the type name is given: the usual row or HUD part.
    static Node SmallNode(const std::string& name, const std::string& type = "",
                          std::vector<Node> children = {});
};

} // namespace TestSupport
