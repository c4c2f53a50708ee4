#pragma once

#include <cstdint>

class GCLocalUser;
class GCProjectile;
class GCUser;
class GPDeck;
class GPMoveObject;

namespace Engine {
template <class T> class ArrayOf;
template <typename T> class Vector3;
} // namespace Engine

namespace Game {

// The game events: whoever is in charge (the game manager, the current play) hears that a battle character
// appeared, moved, attacked, was hit or died, that a battle ended, or that the user must go to another game
// mode. Every body is empty, so a receiver overrides only what it handles. Characters are named by their
// node index in the play's object list; 0 means none.
class MessageHandler {
public:
    virtual void OnEnterGame(int /*stageId*/) {}
    virtual void SetLocalUser(GCLocalUser* /*user*/) {}
    virtual void AddCharacter(GCUser* /*owner*/, GPMoveObject* /*hero*/,
                              const Engine::Vector3<float>* /*position*/) {}
    virtual void ReplaceCharacter(GCUser* /*owner*/, GPMoveObject* /*hero*/, int /*heroTemplateId*/,
                                  bool /*swapCostume*/, bool /*wearCostume*/) {}
    virtual void RemoveCharacter(uint32_t /*userIndex*/, uint64_t /*heroUid*/) {}
    virtual void RemoveAllHeroCharacters(uint32_t /*userIndex*/) {}
    virtual void AddUnitCharacter(GPMoveObject* /*unit*/, const Engine::Vector3<float>* /*position*/) {}
    virtual void ReplaceUnitCharacter(GPMoveObject* /*unit*/, int /*templateId*/, bool /*swapCostume*/,
                                      bool /*wearCostume*/) {}
    virtual void RemoveUnitCharacter(uint64_t /*unitUid*/) {}
    virtual void OnCharacterProjectile(GCProjectile* /*projectile*/, int /*kind*/,
                                       const Engine::Vector3<float>* /*position*/) {}
    virtual void OnCharacterHit(int /*projectileId*/) {}
    virtual void SetCharacterDropItem(int /*index*/, int /*dropType*/) {}
    virtual void HideCharacter(int /*index*/) {}
    virtual void ShowCharacter(int /*index*/) {}
    virtual void MoveCharacter(int /*index*/, const Engine::Vector3<float>& /*destination*/) {}
    virtual void SetCharacterPosition(int /*index*/, const Engine::Vector3<float>& /*position*/) {}
    virtual void OnCharacterMoveBegin(int /*index*/, int /*targetIndex*/, int /*kind*/) {}
    virtual void OnCharacterNormalAttackBegin(int /*index*/, int /*targetIndex*/) {}
    virtual void OnCharacterCriticalAttackBegin(int /*index*/, int /*targetIndex*/, bool /*withMove*/) {}
    virtual void OnCharacterSkillPrepare(int /*index*/, int /*skillSlot*/,
                                         const Engine::ArrayOf<int>& /*targetIndexes*/, bool, bool, bool) {}
    virtual void OnCharacterSkillMoveBegin(int /*index*/) {}
    virtual void OnCharacterSkillAttackBegin(int /*index*/) {}
    virtual void OnCharacterDamaged(int /*index*/, int /*attackerIndex*/, int /*amount*/, int /*numberKind*/,
                                    bool /*noReaction*/, int /*value*/) {}
    virtual void OnCharacterHealed(int /*index*/, int /*sourceIndex*/, int /*amount*/) {}
    virtual void OnCharacterLevelUp(int /*index*/) {}
    virtual void OnRankUp() {}
    virtual void ResetCharacterPosition(int /*index*/) {}
    virtual void OnCharacterDead(int /*index*/, int) {}
    virtual void OnCharacterRevive(int /*index*/) {}
    virtual void OnExterminateHero() {}
    virtual void OnBattleEnd(bool /*heroSideWins*/, bool /*unitSideWins*/, bool /*vibrate*/) {}
    virtual void OnCharactersAppear(bool /*heroSide*/, bool /*unitSide*/) {}
    virtual void OnClearStageReward(int) {}
    virtual void EnterVillagePlay(int /*stageId*/) {}
    virtual void EnterBattlefieldPlay(int /*stageId*/, float /*cameraX*/) {}
    virtual void EnterLimitlessTowerPlay(int /*stageId*/) {}
    virtual void EnterArenaPlay(int /*stageId*/) {}
    virtual void EnterSiegeWarfarePlay(int /*stageId*/) {}
    virtual void OnNextWave(float /*dx*/) {}
    virtual void PlayCharacterEvent(int /*index*/, const char* /*eventName*/) {}
    virtual void ShowHeroExpGauges(int) {}
    virtual void HideHeroExpGauges() {}
    virtual void PlayCharacterVictoryPose(int /*index*/) {}
    virtual void OnCharacterStunBegin(int /*index*/, bool /*looping*/) {}
    virtual void OnCharacterStunEnd(int /*index*/) {}
    virtual void OnCharacterAddEffect(int /*index*/, int /*key*/, int /*effectNumber*/,
                                      const Engine::Vector3<float>& /*offset*/, bool /*looping*/,
                                      int /*attachment*/, float /*scale*/) {}
    virtual void OnCharacterRemoveEffect(int /*index*/, int /*key*/) {}
    virtual void OnCharacterClearEffects(int /*index*/) {}
    virtual void OnDeckHeroAdded(GPDeck* /*deck*/, GPMoveObject* /*hero*/, bool /*refresh*/) {}
    virtual void OnDeckHeroRemoved(GPMoveObject* /*hero*/, bool /*refresh*/) {}
    virtual void UpdateCharacterUI() {}
    virtual void SetCharacterAlpha(int /*index*/, float /*alpha*/) {}
    virtual void OnShowClearDungeonAnimation() {}
    virtual void SetCharacterGaugesVisible(bool /*visible*/) {}
    virtual void SetCharacterGaugeVisible(int /*index*/, bool /*visible*/) {}
    virtual void OnSendAuthLogin() {}

protected:
    // Receivers are destroyed through their own classes.
    ~MessageHandler() = default;
};

} // namespace Game
