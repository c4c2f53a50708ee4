/*
 * Holds the owned costumes in one process-wide list of id and value pairs, searched from the
 * front. Add does not look for duplicates, so a repeated id takes another place.
 */
#include "Game/data/records/GCCostumeList.h"

#include "engine/core/RebuildInPlace.h"

GCCostumeList& GCCostumeList::GetInstance() {
    static GCCostumeList list;
    return list;
}

void GCCostumeList::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

void GCCostumeList::Add(uint32_t costumeID, uint64_t value) {
    // The cap also keeps emplace_back within the reserved room, so growth never invalidates
    // pointers from Find.
    if (static_cast<int>(m_costumes.size()) < kCapacity) {
        m_costumes.emplace_back(costumeID, value);
    }
}

bool GCCostumeList::Contains(uint32_t costumeID) const {
    if (costumeID == 0) {
        return false;
    }
    for (const GCCostume& costume : m_costumes) {
        if (costume.GetID() == costumeID) {
            return true;
        }
    }
    return false;
}

GCCostume* GCCostumeList::Find(uint32_t costumeID) {
    for (GCCostume& costume : m_costumes) {
        if (costume.GetID() == costumeID) {
            return &costume;
        }
    }
    return nullptr;
}
