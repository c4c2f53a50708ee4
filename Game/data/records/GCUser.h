#pragma once

#include <cstdint>

#include "Game/data/containers/GCPoolState.h"
#include "Game/data/records/GPUserInfo.h"

class GCHero;
class GPUserName;

// A user as the client knows it: the user-info record, the name, the hero shown as the user's icon, the
// user's heroes (up to 199) and the temporary heroes a battle adds (up to 5). The heroes live in GCHeroPool.
class GCUser : public GPUserInfo {
public:
    static constexpr int kNameSize = 32;
    static constexpr int kMaxHeroes = 199;
    static constexpr int kMaxTemporaryHeroes = 5;

    GCUser();

    // The block of this class zeroed, then the user-info reset.
    void Reset();

    // Always terminated inside the 32 bytes the name record carries.
    const char* GetName() const { return m_name; }
    uint32_t GetNameValue() const { return m_nameValue; }
    // Copies the name record's 32 bytes of text and its u32; false for null.
    bool SetName(const GPUserName* record);

    GCHero* GetRepresentativeHero() const { return m_representativeHero; }
    // False for null (the old one stays).
    bool SetRepresentativeHero(GCHero* hero);

    int32_t GetHeroCount() const { return m_heroCount; }
    // Entry i for 0..198 (null beyond the count), null outside.
    GCHero* GetHero(int i) const { return i >= 0 && i < kMaxHeroes ? m_heroes[i] : nullptr; }
    GCHero* GetHeroByUID(uint64_t uid) const;
    bool HasNewHero() const;
    // Clears the new flag and the received time of every hero.
    void ClearHeroFlags();
    // Appends (a null hero too); false when 199 are held.
    bool AddHero(GCHero* hero);
    // Takes the first hero with the uid out, closing the gap; null when absent.
    GCHero* RemoveHeroByUID(uint64_t uid);

    int32_t GetTemporaryHeroCount() const { return m_temporaryCount; }
    GCHero* GetTemporaryHero(int i) const {
        return i >= 0 && i < kMaxTemporaryHeroes ? m_temporaryHeroes[i] : nullptr;
    }
    bool AddTemporaryHero(GCHero* hero);
    GCHero* FindTemporaryHero(uint64_t uid) const;
    GCHero* RemoveTemporaryHero(uint64_t uid);

    GCPoolState GetPoolState() const { return m_poolState; }
    void SetPoolState(GCPoolState state) { m_poolState = state; }

protected:
    // The list in `heroes` (with `count` entries) holding the hero with the uid: its index, -1 when none.
    static int IndexOf(GCHero* const* heroes, int32_t count, uint64_t uid);
    // Writes the heroes back into the list (used by the local user's orderings).
    void RewriteHeroes(GCHero* const* heroes, int32_t count);

private:
    void ClearUserBlock();

    char m_name[kNameSize + 1];
    uint32_t m_nameValue;
    GCHero* m_representativeHero;
    int32_t m_heroCount;
    int32_t m_temporaryCount;
    GCHero* m_heroes[kMaxHeroes];
    GCHero* m_temporaryHeroes[kMaxTemporaryHeroes];
    GCPoolState m_poolState = GCPoolState::Outside;
};
