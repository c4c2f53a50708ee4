#pragma once

#include <cstdint>

class GPMoveObject;

// One skill a unit can use.
struct GCSkillPick {
    GPMoveObject* unit = nullptr;
    uint32_t skillID = 0;
};

// The active skills of a deck sorted by skill kind into ten pick lists, from which the automatic skill use
// of the battle draws:
//   0 type 6; 1 type 7 with a sub-type other than 1 and 3; 2 type 7, sub-type 3; 3 type 7, sub-type 1;
//   4 type 5; 5 type 4; 6 type 9; 7 types 1, 2 and 3; 8 types 1 and 3; 9 type 2.
class GCSkillPickTable {
public:
    static constexpr int kListCount = 10;
    static constexpr int kListSize = 10;

    GCSkillPickTable() { Reset(); }

    // Every list empty.
    void Reset();
    // Appends each pair to the lists of its skill's kind; pairs whose skill template is missing are skipped.
    void Fill(int n, const GCSkillPick* pairs);

    int GetCount(int list) const { return list >= 0 && list < kListCount ? m_counts[list] : 0; }
    // Entry i of a list; null outside.
    const GCSkillPick* GetEntry(int list, int i) const;

    // A uniformly drawn entry of that list; null when it is empty.
    const GCSkillPick* PickFromList0() const { return PickFrom(0); }
    const GCSkillPick* PickFromList1() const { return PickFrom(1); }
    const GCSkillPick* PickFromList2() const { return PickFrom(2); }
    const GCSkillPick* PickFromList4() const { return PickFrom(4); }
    const GCSkillPick* PickFromList5() const { return PickFrom(5); }
    const GCSkillPick* PickFromList6() const { return PickFrom(6); }
    // The first entry of list 3 whose unit has the uid.
    const GCSkillPick* FindInList3(uint64_t uid) const;
    // Null when list 7 is empty; else a draw modulo 10 above 3 takes list 9 (list 8 when 9 is empty),
    // otherwise list 8 (list 9 when 8 is empty), and a second draw picks the entry.
    const GCSkillPick* PickAttackSkill() const;

private:
    void Append(int list, const GCSkillPick& pair);
    const GCSkillPick* PickFrom(int list) const;

    int32_t m_counts[kListCount];
    GCSkillPick m_entries[kListCount][kListSize];
};
