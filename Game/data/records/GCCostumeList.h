#pragma once

#include <cstdint>
#include <vector>

#include "Game/data/records/GCCostume.h"

// The costumes the player owns (at most 199), filled by the costume answers and read by the costume and
// hero screens.
class GCCostumeList {
public:
    static constexpr int kCapacity = 199;

    static GCCostumeList& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Room for every entry at once, so entries handed out by Find stay where they are.
    GCCostumeList() { m_costumes.reserve(kCapacity); }

    // Appends while fewer than 199 are held; ignored otherwise.
    void Add(uint32_t costumeID, uint64_t value);
    // False for id 0, else whether an entry has the id.
    bool Contains(uint32_t costumeID) const;
    // The first entry of the id; null when none.
    GCCostume* Find(uint32_t costumeID);
    int GetCount() const { return static_cast<int>(m_costumes.size()); }
    void Clear() { m_costumes.clear(); }

private:
    std::vector<GCCostume> m_costumes;
};
