#pragma once

#include <cstdint>

#include "Game/data/records/GCHero.h"
#include "Game/data/containers/GCRecordPool.h"
#include "Game/data/containers/GPLockedUIDMap.h"

// The heroes of every user the client knows, keyed by the hero's object uid.
class GCHeroPool : public GCRecordPool<GCHero, GPLockedUIDMap<GCHero>, int64_t> {
public:
    static GCHeroPool& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCHeroPool() = default;

    GCHero* Acquire(bool lock) { return AcquireRecord(lock); }
    bool Add(GCHero* hero, bool lock) { return hero != nullptr && AddRecord(KeyOf(hero), hero, lock); }
    GCHero* Find(uint64_t uid, bool lock) const { return FindRecord(static_cast<int64_t>(uid), lock); }
    bool Release(GCHero* hero, bool lock) { return ReleaseRecord(hero, lock); }
    // Answers whether the hero's uid was in the map; a hero taken and never added comes back all the same.
    bool RemoveAndRelease(GCHero* hero, bool lock) {
        return hero != nullptr && RemoveAndReleaseRecord(KeyOf(hero), hero, lock);
    }

private:
    static int64_t KeyOf(const GCHero* hero) { return static_cast<int64_t>(hero->GetUID()); }
};
