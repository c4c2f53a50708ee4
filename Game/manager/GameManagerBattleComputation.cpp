// What the battle computation asks of the game manager: the leader's stat.
#include "Game/manager/GameManager.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"

namespace Game {

int32_t GameManager::CalcHeroAbilityValue(uint32_t templateID, int level) const {
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(templateID);
    if (hero == nullptr) {
        return 0;
    }
    // The ability each job raises, per grade point: melee, magic, tanker, support, hybrid.
    static constexpr int32_t kJobFactor[] = {10, 10, 6, 40, 8};
    const int job = static_cast<int>(hero->GetJob());
    if (job < 1 || job > 5) {
        return 0;
    }
    // Ten percent more per level above 30, in single precision as the rest of the battle numbers.
    const float f = level <= 30 ? 1.0f : 1.0f + static_cast<float>(level - 30) * 10.0f / 100.0f;
    const int32_t base = static_cast<int32_t>(hero->GetGrade()) * kJobFactor[job - 1];
    return static_cast<int32_t>(f * static_cast<float>(base));
}

} // namespace Game
