#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/Vector3.h"

#include <cstdint>

class GCLocalUser;
class GCProjectile;
class GPMDBHeroTemplateS;
class GPMDBSkillTemplate;
class GCUser;
class GPDeck;
class GPMoveObject;

namespace Game {

// What the battle code passes to name an actor: a unit record and a projectile record, each possibly null.
// When the projectile is set the unit is not looked at.
struct BattleActorRef {
    GPMoveObject* unit = nullptr;
    GCProjectile* projectile = nullptr;
};

// The play facade: free functions through which the packet handlers, the battle sync and the battle rules
// report game events to whichever play is current. Each fetches the current play from the play manager
// and calls one operation on it, references resolved to character handles (0 when nothing matches). With
// no current play the access goes through the engine's null-reference report and the event is dropped.

// The handle of the actor in the current play: a projectile by its id alone; a user's hero (type 1) or any
// other unit (type 2) by its uid; 0 otherwise.
int FindPlayCharacter(const BattleActorRef* actor);

void PlaySetLocalUser(GCLocalUser* user);
void PlayAddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position);
void PlayAddUnownedCharacter(GPMoveObject* hero, const Engine::Vector3<float>* position);
void PlayReplaceCharacter(GCUser* owner, GPMoveObject* hero, int heroTemplateId, bool swapCostume,
                          bool wearCostume);
void PlayRemoveCharacter(uint32_t userIndex, uint64_t heroUid);
void PlayRemoveAllHeroCharacters(uint32_t userIndex);
void PlayAddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* position);
void PlayReplaceUnitCharacter(GPMoveObject* unit, int templateId, bool swapCostume, bool wearCostume);
void PlayRemoveUnitCharacter(uint64_t unitUid);
void PlayOnCharacterProjectile(GCProjectile* projectile, int eventNumber,
                               const Engine::Vector3<float>* position);
void PlayOnCharacterHit(int projectileId);
void PlaySetCharacterDropItem(const BattleActorRef* actor, int dropType);
void PlayMoveCharacter(const BattleActorRef* actor, const Engine::Vector3<float>& destination);
void PlaySetCharacterPosition(const BattleActorRef* actor, const Engine::Vector3<float>& position);
void PlayOnCharacterMoveBegin(const BattleActorRef* actor, const BattleActorRef* target, int kind);
void PlayOnCharacterNormalAttackBegin(const BattleActorRef* actor, const BattleActorRef* target);
void PlayOnCharacterCriticalAttackBegin(const BattleActorRef* actor, const BattleActorRef* target,
                                        bool withMove);
// The handle list keeps the targets' order and length, 0 for those that name nothing.
void PlayOnCharacterSkillPrepare(const BattleActorRef* actor, int skillSlot,
                                 const Engine::ArrayOf<BattleActorRef>& targets, bool first, bool second,
                                 bool third);
void PlayOnCharacterSkillMoveBegin(const BattleActorRef* actor);
void PlayOnCharacterSkillAttackBegin(const BattleActorRef* actor);
void PlayOnCharacterDamaged(const BattleActorRef* actor, const BattleActorRef* attacker, int amount,
                            int numberKind, bool noReaction, int value);
void PlayOnCharacterHealed(const BattleActorRef* actor, const BattleActorRef* source, int amount);
void PlayOnCharacterLevelUp(const BattleActorRef* actor);
void PlayResetCharacterPosition(const BattleActorRef* actor);
void PlayOnCharacterDead(const BattleActorRef* actor, int value);
void PlayOnCharacterRevive(const BattleActorRef* actor);
void PlayOnExterminateHero();
void PlayOnBattleWin(bool heroSideWins, bool unitSideWins, bool vibrate);
void PlayOnCharactersAppear(bool heroSide, bool unitSide);
void PlayOnClearStageReward(int value);
// `dx` is the camera's shift to the next wave.
void PlayOnNextWave(float dx);
void PlayShowHeroExpGauges(int value);
void PlayHideHeroExpGauges();
void PlayCharacterVictoryPose(const BattleActorRef* actor);
void PlayOnCharacterStunBegin(const BattleActorRef* actor, bool looping);
void PlayOnCharacterStunEnd(const BattleActorRef* actor);
void PlayAddCharacterEffect(const BattleActorRef* actor, int key, int effectNumber,
                            const Engine::Vector3<float>& offset, int looping, int attachment, float scale);
void PlayRemoveCharacterEffect(const BattleActorRef* actor, int key);
void PlayClearCharacterEffects(const BattleActorRef* actor);
void PlaySetCharacterAlpha(const BattleActorRef* actor, float alpha);
void PlaySetCharacterGaugesVisible(bool visible);
void PlaySetCharacterGaugeVisible(const BattleActorRef* actor, bool visible);

// The growth-result popups of the current play. The enchant result always comes 1.0 s late.
void PlayShowEnchantResult(int heroTemplateId, int costumeId, bool levelUp, int percent);
void PlayShowLevelUpResult(int heroTemplateId, int costumeId, int extraLevels);
void PlayShowUpgradeResult(int heroTemplateId, int costumeId);
void PlayShowItemEnchantResult(int itemTemplateId, int itemLevel, bool flag);
void PlayShowItemUpgradeResult(int first, uint64_t second, bool flag);
void PlayShowRaidItemMadeResult(int first, int second);
void PlayShowCombineResult(int heroTemplateId, long long heroUid);
void PlayShowBreakLimitResult(int heroTemplateId, int costumeId);
void PlayShowEvolutionResult(int heroTemplateId);

int PlayFindHeroObject(long long uid);
int PlayFindUnitObject(long long uid);
int PlayFindObjectById(int id);

// The village play hears of the rank-up whichever play is current.
void VillagePlayOnRankUp();

// The game manager's operations; these never touch the play manager.
void OnEnterGame(int stageId);
void EnterVillagePlay(int stageId);
void EnterBattlefieldPlay(int stageId, float cameraX);
void EnterLimitlessTowerPlay(int stageId);
void EnterSiegeWarfarePlay(int stageId);
void EnterWeekDungeonPlay(int stageId, float cameraX);
void EnterRaidPlay(int stageId);
void OnDeckHeroAdded(GPDeck* deck, GPMoveObject* hero, bool refresh);
void OnDeckHeroRemoved(GPMoveObject* hero, bool refresh);
// The single-draw purchase result popup: the game manager's ShowCashShopDrawResult with the same six values.
// (The manager's own ShowGachaResult, the multi-draw cards, is not reached through the facade.)
void ShowGachaResult(bool show, uint32_t cashItemId, uint32_t itemTemplateId, uint32_t heroTemplateId,
                     uint8_t noRetry, bool shopTab8);
// The factor of the scaled game clock (1.0, 2.0 or 4.0 in battles).
void SetGameSpeed(double factor);

// Battle rules beside the facade.
// A skill of that trigger kind fires when one of its modules has type 999, or, for a unit with its stat
// scale on, when it has any module at all.
bool SkillFiresOnTrigger(const GPMDBSkillTemplate* skill, const GPMDBHeroTemplateS* heroTemplate,
                         int triggerKind, const GPMoveObject* unit);
// A skill of that trigger kind with a type-999 module whose effect links to an effect of that kind.
bool SkillCarriesEffectKind(const GPMDBSkillTemplate* skill, const GPMDBHeroTemplateS* heroTemplate,
                            int triggerKind, int effectKind);
// 1 or 2 when the skill is the unit's first or second active skill, else 0. Type 1 names a hero of the
// hero pool, any other type a unit of the unit pool.
int GetActiveSkillSlot(int objectType, uint64_t uid, int skillId);

// Effect kind 472: the unit, when it stands in formation slot fromSlot (0..4), moves to toSlot and the unit
// there takes its place; both stand at their new slot positions. Answers 0.
int MoveUnitToFormationSlot(GPMoveObject* unit, int effectKind, int fromSlot, int toSlot, int value);
// Effect kind 473: the deck of the unit's side takes the formation, every unit of it moves to its position.
// Answers 0.
int ChangeDeckFormation(GPMoveObject* unit, int effectKind, int formation, int value1, int value2);
// Hit hitNumber (1..5) of the skill the caster runs: the stage state's entries of that hit's target group
// are applied (damage or heal, projectiles, recoil or drain, abnormal modules, effect kinds). Answers 0.
int ApplySkillHitEntries(int casterType, uint64_t casterUid, int hitNumber);

// Characters shown again by the battle computation
// Shows the actor's character (a summoned substitute passes true).
void PlayShowCharacter(const BattleActorRef* actor, bool flag);

} // namespace Game
