/*
 * Keeps the borrowed hero cards of the process-wide list, orders them on request and looks up the
 * hero of the current weekday. Adding a card appends it without sorting, so Sort has to run again
 * after additions or a change of sort mode. Sorting moves cards between positions, so an index or
 * pointer taken earlier may then show another card.
 */
#include "Game/data/records/GPWildCardList.h"

#include "engine/core/RebuildInPlace.h"

#include <algorithm>

namespace {

// Indexed by tm_wday, so the first entry is Sunday's.
constexpr uint32_t kWeekdayHeroes[GPWildCardList::kDayCount] = {4063, 4030, 4054, 4057, 4033, 4036, 4060};

time_t SystemClock() {
    return std::time(nullptr);
}

// Shared by both orders: usable before cooling, cooling ones by time left; `stronger` decides between
// two usable cards.
template <typename Stronger> bool CompareCards(const GPWildCard& a, const GPWildCard& b, Stronger stronger) {
    // Two cooling cards with equal times compare false both ways, as std::sort requires of equal
    // elements. Cooldowns 0, 30 and 10 come out as 0, 10, 30 whatever the levels.
    const int32_t coolA = a.GetCoolTime();
    const int32_t coolB = b.GetCoolTime();
    if (coolA != 0 && coolB != 0) {
        return coolA < coolB;
    }
    if (coolA == 0 && coolB == 0) {
        return stronger(a, b);
    }
    return coolA == 0;
}

} // namespace

bool GPWildCardGreater_Level(const GPWildCard& a, const GPWildCard& b) {
    return CompareCards(a, b, [](const GPWildCard& x, const GPWildCard& y) {
        if (x.GetLevel() != y.GetLevel()) {
            return x.GetLevel() > y.GetLevel();
        }
        return x.GetGrade() > y.GetGrade();
    });
}

bool GPWildCardGreater_Grade(const GPWildCard& a, const GPWildCard& b) {
    return CompareCards(a, b, [](const GPWildCard& x, const GPWildCard& y) {
        if (x.GetGrade() != y.GetGrade()) {
            return x.GetGrade() > y.GetGrade();
        }
        return x.GetLevel() > y.GetLevel();
    });
}

GPWildCardList& GPWildCardList::GetInstance() {
    static GPWildCardList list;
    return list;
}

void GPWildCardList::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GPWildCardList::GPWildCardList() {
    // Together with the limit in AddWildCard this means that adding never reallocates, so pointers
    // from GetWildCard survive later additions.
    m_cards.reserve(kCapacity);
    Reset();
}

void GPWildCardList::Reset() {
    m_cards.clear();
    std::copy(std::begin(kWeekdayHeroes), std::end(kWeekdayHeroes), m_weekdayHeroes);
}

const GPWildCard* GPWildCardList::GetWildCard(int index) const {
    return index >= 0 && index < GetCount() ? &m_cards[static_cast<size_t>(index)] : nullptr;
}

void GPWildCardList::AddWildCard(const GPUserName* userRecord, uint32_t templateID, uint8_t grade,
                                 int16_t level, uint8_t enchant, int32_t coolTime, const char* name,
                                 uint16_t flags) {
    if (GetCount() >= kCapacity) {
        return;
    }
    GPWildCard card;
    // The order tests for exactly 0, so a negative cooldown stored as it is would rank as still
    // cooling.
    card.Set(userRecord, templateID, grade, level, enchant, coolTime < 1 ? 0 : coolTime, name, flags);
    m_cards.push_back(card);
}

void GPWildCardList::Sort() {
    // std::sort does not keep the order of cards that compare equal.
    if (m_sortMode == kSortByGrade) {
        std::sort(m_cards.begin(), m_cards.end(), GPWildCardGreater_Grade);
    } else if (m_sortMode == kSortByLevel) {
        std::sort(m_cards.begin(), m_cards.end(), GPWildCardGreater_Level);
    }
}

uint32_t GPWildCardList::GetTodayHeroTemplateID() const {
    const time_t now = (m_clock != nullptr ? m_clock : SystemClock)();
    std::tm local{};
    if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    if (local.tm_wday < 0 || local.tm_wday >= kDayCount) {
        return 0;
    }
    // On a Wednesday tm_wday is 3, which gives 4057.
    return m_weekdayHeroes[local.tm_wday];
}

void GPWildCardList::SetClock(Clock clock) {
    m_clock = clock;
}
