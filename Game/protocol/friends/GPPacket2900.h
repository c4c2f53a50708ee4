#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPRecordBytes.h"

// One 64-byte entry of the friend list request: a key text handed over as a 64-byte buffer.
class GPFriendListKey : public GPRecordBytes<64> {
public:
    static constexpr const char* kRecordName = "GPFriendListKey";

    std::string_view GetText() const { return Text(0, kSize); }
    // Copied whole; bytes after a terminator are not read.
    void SetText(const char* buffer) { GPWire::CopyFixed(GetBytes(), kSize, buffer); }
};

// Friend list request with its 64-byte entries; goes out with only the entries used.
class GPPacket2900 : public GPFriendsPacket<2900> {
public:
    static constexpr int kMaxEntries = 100;

    // Appends a 64-byte entry copied whole; 0, and nothing changes, for a null buffer or once 100 are held.
    int AddEntry(const char* buffer) {
        if (buffer == nullptr) {
            return 0;
        }
        GPFriendListKey* entry = AppendEntry<GPFriendListKey>("Entries");
        if (entry == nullptr) {
            return 0;
        }
        entry->SetText(buffer);
        return 1;
    }
    // The header size becomes 12 + 64 x count, so that only the used entries go on the wire.
    void UpdateSize() { SetSizeFromEntries<GPFriendListKey>("Entries"); }

    void SetListKind(uint32_t listKind) { WriteU32("ListKind", listKind); }

    uint32_t GetListKind() const { return ReadU32("ListKind"); }
    uint32_t GetCount() const { return ReadU16("Count"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetEntryCount() const { return EntryCountOf<GPFriendListKey>("Entries"); }
    const GPFriendListKey* GetEntry(int i) const { return EntryOf<GPFriendListKey>("Entries", i); }
};
