// Which acquisitions are announced on the chat: by route, the hero grade (with the hidden flag) and the item
// grade of the master data.
#include <cstdint>

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/social/ChatText.h"

namespace {

// Grade5 and Grade6 are plain minimum grades; RuleA and RuleB also let hidden heroes in at lower
// grades.
enum class AcquisitionHeroRule : uint8_t { Never, Grade5, Grade6, RuleA, RuleB };

// Both ends of the route range are inclusive, and itemGrade is the lowest item grade announced.
struct AcquisitionRoute {
    int32_t first;
    int32_t last;
    AcquisitionHeroRule hero;
    uint8_t itemGrade; // 0: never
};

// The search stops at the first row that contains the route, so ranges must not overlap. Routes in
// no row, such as 9 to 99, announce nothing.
constexpr AcquisitionRoute kAcquisitionRoutes[] = {
    {1, 1, AcquisitionHeroRule::Grade6, 6},    {2, 3, AcquisitionHeroRule::RuleA, 0},
    {4, 5, AcquisitionHeroRule::Never, 5},     {6, 7, AcquisitionHeroRule::RuleA, 0},
    {8, 8, AcquisitionHeroRule::Never, 6},     {100, 101, AcquisitionHeroRule::Grade5, 5},
    {102, 103, AcquisitionHeroRule::RuleB, 0}, {104, 104, AcquisitionHeroRule::RuleA, 5},
    {105, 106, AcquisitionHeroRule::Never, 0}, {107, 107, AcquisitionHeroRule::Never, 5},
    {108, 108, AcquisitionHeroRule::RuleA, 5}, {109, 109, AcquisitionHeroRule::Grade6, 6},
    {110, 116, AcquisitionHeroRule::RuleA, 5}, {117, 117, AcquisitionHeroRule::Grade5, 6},
    {118, 119, AcquisitionHeroRule::Never, 7},
};

bool AcquisitionHeroWorthy(AcquisitionHeroRule rule, int32_t heroTemplateId) {
    const GPMDBHeroTemplateS* hero =
        heroTemplateId >= 1
            ? GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(heroTemplateId))
            : nullptr;
    // Ids below 1 never reach the unsigned cast, and they fail here just like unknown ids.
    if (hero == nullptr) {
        return false;
    }
    const int grade = hero->GetGrade();
    const bool hidden = hero->IsHidden() == 1;
    switch (rule) {
    case AcquisitionHeroRule::Grade5:
        return grade >= 5;
    case AcquisitionHeroRule::Grade6:
        return grade >= 6;
    case AcquisitionHeroRule::RuleA:
        return grade >= 5 || (grade == 4 && hidden);
    case AcquisitionHeroRule::RuleB:
        // Stricter than RuleA for ordinary heroes: a grade 5 hero that is not hidden passes RuleA
        // but fails here, while a hidden grade 4 hero passes both.
        return grade >= 6 || ((grade == 4 || grade == 5) && hidden);
    case AcquisitionHeroRule::Never:
        break;
    }
    return false;
}

} // namespace

namespace Game {

bool IsAcquisitionNoticeWorthy(int32_t heroTemplateId, int32_t itemTemplateId, int32_t route) {
    if (heroTemplateId == 0 && itemTemplateId == 0) {
        return false;
    }
    for (const AcquisitionRoute& row : kAcquisitionRoutes) {
        if (route < row.first || route > row.last) {
            continue;
        }
        // Either part is enough: a hero that qualifies settles it without looking at the item.
        if (AcquisitionHeroWorthy(row.hero, heroTemplateId)) {
            return true;
        }
        const GPMDBItemTemplate* item =
            itemTemplateId >= 1
                ? GPMDBManager::GetInstance().FindItemTemplate(static_cast<uint32_t>(itemTemplateId))
                : nullptr;
        // The zero test is needed because any grade from 0 up would otherwise pass. Example: on
        // route 104 a grade 5 item is announced without a hero, on route 102 no item is.
        return row.itemGrade != 0 && item != nullptr && item->GetGrade() >= row.itemGrade;
    }
    return false;
}

} // namespace Game
