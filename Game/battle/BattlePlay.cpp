/*
 * Passes the start of a skill attack to the current play, finding the character by UID among the
 * heroes for type 1 and among the units otherwise; index 0 means none was found.
 */
#include "Game/battle/BattlePlay.h"

#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"

namespace Game {

void PlayOnCharacterSkillAttackBegin(GPMoveObject* record) {
    BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get();
    if (play == nullptr || record == nullptr) {
        return;
    }
    const long long uid = static_cast<long long>(record->GetUID());
    const int index = record->GetType() == 1 ? play->FindHeroObject(uid) : play->FindUnitObject(uid);
    if (index != 0) {
        play->OnCharacterSkillAttackBegin(index);
    }
}

} // namespace Game
