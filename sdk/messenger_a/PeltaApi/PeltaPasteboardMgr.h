#pragma once

#include <memory>
#include <string>
#include <vector>

class PeltaPasteboard;
class PeltaObjectPasteboard;
class PeltaArrayPasteboard;

// The boards made so far; a name holds one kind of board for the life of the process.
class PeltaPasteboardMgr {
public:
    static PeltaPasteboardMgr& instance();
    // Tests only: no boards made.
    static void ResetInstance();

    // None for an empty name or a name already made as the other kind.
    PeltaObjectPasteboard* getObjectPasteboardByName(const std::string& name);
    PeltaArrayPasteboard* getArrayPasteboardByName(const std::string& name);

private:
    PeltaPasteboardMgr();
    std::vector<std::unique_ptr<PeltaPasteboard>> m_boards;
};
