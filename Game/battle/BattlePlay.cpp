#include "Game/battle/BattlePlay.h"

#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"

namespace Game {

namespace {

MessageHandler* CurrentBattlePlay() {
    return PlayModuleManager::GetInstance().GetCurrentPlay().Get();
}

} // namespace

void PlayAddCharacterEffect(float speed, GPMoveObject* unit, int effectID, int flags) {
    if (MessageHandler* play = CurrentBattlePlay()) {
        play->AddUnitEffect(unit, effectID, speed, flags);
    }
}

void PlayRemoveCharacterEffect(GPMoveObject* unit, int effectID) {
    if (MessageHandler* play = CurrentBattlePlay()) {
        play->RemoveUnitEffect(unit, effectID);
    }
}

void PlayCharacterEndPose(GPMoveObject* unit) {
    if (MessageHandler* play = CurrentBattlePlay()) {
        play->EndUnitPose(unit);
    }
}

void PlaySetCharacterAlpha(GPMoveObject* unit, float alpha) {
    if (MessageHandler* play = CurrentBattlePlay()) {
        play->SetUnitAlpha(unit, alpha);
    }
}

void PlayRecreateCharacter(GPMoveObject* unit) {
    if (MessageHandler* play = CurrentBattlePlay()) {
        play->RecreateUnitCharacter(unit);
    }
}

void PlayShowUnitNumber(GPMoveObject* unit, int amount, int kind) {
    if (MessageHandler* play = CurrentBattlePlay()) {
        play->ShowUnitNumber(unit, amount, kind);
    }
}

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
