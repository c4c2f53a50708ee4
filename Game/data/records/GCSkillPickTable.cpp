/*
 * Sorts a deck's skills by type into ten fixed-size lists and draws from them at random. Fill
 * looks up each skill's template and hands the pair to Append, and the pick methods then read the
 * same counts and entries. Fill adds to what is already stored, so Reset must run first when a new
 * deck replaces the old one. Picks point into the table itself, so a later Reset blanks what they
 * show.
 */
#include "Game/data/records/GCSkillPickTable.h"

#include "Game/data/rules/GCRandom.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/units/GPMoveObject.h"

void GCSkillPickTable::Reset() {
    for (int list = 0; list < kListCount; ++list) {
        m_counts[list] = 0;
        for (GCSkillPick& entry : m_entries[list]) {
            entry = GCSkillPick{};
        }
    }
}

void GCSkillPickTable::Append(int list, const GCSkillPick& pair) {
    // A full list drops the pair silently: an eleventh entry is lost, while the skill's other list
    // may still take it.
    if (m_counts[list] < kListSize) {
        m_entries[list][m_counts[list]++] = pair;
    }
}

void GCSkillPickTable::Fill(int n, const GCSkillPick* pairs) {
    if (pairs == nullptr) {
        return;
    }
    const GPMDBManager& manager = GPMDBManager::GetInstance();
    // Held until Fill returns, so each template is read under the lock.
    GPMDBManager::TableLock tables(manager);
    for (int i = 0; i < n; ++i) {
        const GPMDBSkillTemplate* skill = manager.FindSkillTemplate(pairs[i].skillID);
        if (skill == nullptr) {
            continue;
        }
        const int type = skill->GetSkillType();
        const int subType = skill->GetSubType();
        switch (type) {
        case 6:
            Append(0, pairs[i]);
            break;
        case 7:
            // Sub-type 3 goes to list 2, 1 to list 3, and 0 or 2 to list 1.
            Append(subType == 3 ? 2 : subType == 1 ? 3 : 1, pairs[i]);
            break;
        case 5:
            Append(4, pairs[i]);
            break;
        case 4:
            Append(5, pairs[i]);
            break;
        case 9:
            Append(6, pairs[i]);
            break;
        case 1:
        case 3:
            Append(7, pairs[i]);
            Append(8, pairs[i]);
            break;
        case 2:
            Append(7, pairs[i]);
            Append(9, pairs[i]);
            break;
        default:
            break;
        }
    }
}

const GCSkillPick* GCSkillPickTable::GetEntry(int list, int i) const {
    if (list < 0 || list >= kListCount || i < 0 || i >= m_counts[list]) {
        return nullptr;
    }
    return &m_entries[list][i];
}

const GCSkillPick* GCSkillPickTable::PickFrom(int list) const {
    // Callers pass a valid list number; only emptiness is checked here.
    const int count = m_counts[list];
    if (count < 1) {
        return nullptr;
    }
    return &m_entries[list][GCRandom::Below(count)];
}

const GCSkillPick* GCSkillPickTable::FindInList3(uint64_t uid) const {
    for (int i = 0; i < m_counts[3]; ++i) {
        const GCSkillPick& entry = m_entries[3][i];
        if (entry.unit != nullptr && entry.unit->GetUID() == uid) {
            return &entry;
        }
    }
    return nullptr;
}

const GCSkillPick* GCSkillPickTable::PickAttackSkill() const {
    // Each pair entering list 7 is also offered to list 8 or 9, so past this check at least one of
    // those has an entry.
    if (m_counts[7] < 1) {
        return nullptr;
    }
    // Draws 4 to 9 prefer list 9, six in ten, however many skills each list holds.
    const bool preferMagic = GCRandom::Below(10) > 3;
    const int first = preferMagic ? 9 : 8;
    const int second = preferMagic ? 8 : 9;
    return PickFrom(m_counts[first] > 0 ? first : second);
}
