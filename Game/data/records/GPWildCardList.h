#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

#include "Game/data/records/GPWildCard.h"

// The orders of the wild-card list: usable cards (cooldown 0) first, strongest first; cards still cooling
// after them, soonest ready first. Level: by level, then grade; grade: by grade, then level.
bool GPWildCardGreater_Level(const GPWildCard& a, const GPWildCard& b);
bool GPWildCardGreater_Grade(const GPWildCard& a, const GPWildCard& b);

// The wild cards offered to the user (up to 99), their sort mode and the hero the game itself lends on
// each day of the week.
class GPWildCardList {
public:
    static constexpr int kCapacity = 99;
    static constexpr int kDayCount = 7;
    static constexpr uint32_t kSortByGrade = 1;
    static constexpr uint32_t kSortByLevel = 2;
    using Clock = time_t (*)();

    static GPWildCardList& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GPWildCardList();
    GPWildCardList(const GPWildCardList&) = delete;
    GPWildCardList& operator=(const GPWildCardList&) = delete;

    // Removes every card and writes the weekday table; the sort mode stays.
    void Reset();

    int GetCount() const { return static_cast<int>(m_cards.size()); }
    // Card 0 .. count - 1, else null.
    const GPWildCard* GetWildCard(int index) const;
    // Ignored when 99 cards are held; a cooldown below 1 is stored as 0. The card is added even when its
    // user record is null (it then stays empty).
    void AddWildCard(const GPUserName* userRecord, uint32_t templateID, uint8_t grade, int16_t level,
                     uint8_t enchant, int32_t coolTime, const char* name, uint16_t flags);

    uint32_t GetSortMode() const { return m_sortMode; }
    void SetSortMode(uint32_t mode) { m_sortMode = mode; }
    // By grade (mode 1) or level (mode 2); any other mode leaves the order.
    void Sort();

    // Today's lent hero by the local weekday (Sunday first); 0 when the time cannot be read.
    uint32_t GetTodayHeroTemplateID() const;
    // The clock the weekday is read from; null restores the system clock.
    void SetClock(Clock clock);

private:
    uint32_t m_sortMode = kSortByGrade;
    std::vector<GPWildCard> m_cards;
    uint32_t m_weekdayHeroes[kDayCount] = {};
    Clock m_clock = nullptr;
};
