/*
 * Keeps a user's name, icon hero and two hero lists as fixed arrays of pointers, each list with
 * its own count. Entries below the count are in use and removal closes the gap, so the order of
 * the remaining heroes is kept. IndexOf is the one search by uid behind the find and remove
 * methods of both lists. Removing a hero only takes its pointer out and returns it, leaving the
 * hero object to the caller.
 */
#include "Game/data/records/GCUser.h"

#include "Game/data/records/GCHero.h"
#include "Game/protocol/core/GPUserName.h"

#include <cstring>

GCUser::GCUser() {
    ClearUserBlock();
    GPUserInfo::Reset();
}

void GCUser::Reset() {
    ClearUserBlock();
    GPUserInfo::Reset();
}

// The pool state is left alone, so Reset doesn't change what the user records about its place in a
// pool.
void GCUser::ClearUserBlock() {
    std::memset(m_name, 0, sizeof m_name);
    m_nameValue = 0;
    m_representativeHero = nullptr;
    m_heroCount = 0;
    m_temporaryCount = 0;
    std::memset(m_heroes, 0, sizeof m_heroes);
    std::memset(m_temporaryHeroes, 0, sizeof m_temporaryHeroes);
}

bool GCUser::SetName(const GPUserName* record) {
    if (record == nullptr) {
        return false;
    }
    std::memcpy(m_name, record->GetBytes(), kNameSize);
    // The array has 33 bytes, so this terminator fits even when the record fills all 32 with text.
    m_name[kNameSize] = '\0';
    m_nameValue = record->GetValue();
    return true;
}

bool GCUser::SetRepresentativeHero(GCHero* hero) {
    if (hero == nullptr) {
        return false;
    }
    m_representativeHero = hero;
    return true;
}

int GCUser::IndexOf(GCHero* const* heroes, int32_t count, uint64_t uid) {
    for (int i = 0; i < count; ++i) {
        // Null entries are skipped because AddHero accepts them. With equal uids the lowest index
        // wins.
        if (heroes[i] != nullptr && heroes[i]->GetUID() == uid) {
            return i;
        }
    }
    return -1;
}

GCHero* GCUser::GetHeroByUID(uint64_t uid) const {
    const int i = IndexOf(m_heroes, m_heroCount, uid);
    return i >= 0 ? m_heroes[i] : nullptr;
}

bool GCUser::HasNewHero() const {
    for (int i = 0; i < m_heroCount; ++i) {
        if (m_heroes[i] != nullptr && m_heroes[i]->IsNew() != 0) {
            return true;
        }
    }
    return false;
}

void GCUser::ClearHeroFlags() {
    for (int i = 0; i < m_heroCount; ++i) {
        if (m_heroes[i] != nullptr) {
            m_heroes[i]->SetNew(0);
            m_heroes[i]->SetReceivedTime(0);
        }
    }
}

bool GCUser::AddHero(GCHero* hero) {
    if (m_heroCount >= kMaxHeroes) {
        return false;
    }
    m_heroes[m_heroCount++] = hero;
    return true;
}

GCHero* GCUser::RemoveHeroByUID(uint64_t uid) {
    const int i = IndexOf(m_heroes, m_heroCount, uid);
    if (i < 0) {
        return nullptr;
    }
    GCHero* hero = m_heroes[i];
    // With 5 heroes and i = 1, the 3 pointers at 2..4 move to 1..3. For the last hero the size is
    // 0 and nothing moves.
    std::memmove(&m_heroes[i], &m_heroes[i + 1], sizeof(GCHero*) * static_cast<size_t>(m_heroCount - i - 1));
    --m_heroCount;
    // The freed last place must become null, since GetHero checks its index against the capacity
    // and not the count.
    m_heroes[m_heroCount] = nullptr;
    return hero;
}

bool GCUser::AddTemporaryHero(GCHero* hero) {
    if (m_temporaryCount >= kMaxTemporaryHeroes) {
        return false;
    }
    m_temporaryHeroes[m_temporaryCount++] = hero;
    return true;
}

GCHero* GCUser::FindTemporaryHero(uint64_t uid) const {
    const int i = IndexOf(m_temporaryHeroes, m_temporaryCount, uid);
    return i >= 0 ? m_temporaryHeroes[i] : nullptr;
}

GCHero* GCUser::RemoveTemporaryHero(uint64_t uid) {
    const int i = IndexOf(m_temporaryHeroes, m_temporaryCount, uid);
    if (i < 0) {
        return nullptr;
    }
    GCHero* hero = m_temporaryHeroes[i];
    std::memmove(&m_temporaryHeroes[i], &m_temporaryHeroes[i + 1],
                 sizeof(GCHero*) * static_cast<size_t>(m_temporaryCount - i - 1));
    --m_temporaryCount;
    m_temporaryHeroes[m_temporaryCount] = nullptr;
    return hero;
}

void GCUser::RewriteHeroes(GCHero* const* heroes, int32_t count) {
    // Only the pointers are overwritten and the hero count stays, so this suits a reordering of
    // the same heroes.
    for (int i = 0; i < count && i < kMaxHeroes; ++i) {
        m_heroes[i] = heroes[i];
    }
}
