/*
 * Lets game code reach the current play, the village play or the game manager through plain
 * functions. Battle events name their characters by BattleActorRef; FindPlayCharacter turns each
 * into the node index the play works with, and the event is then passed on. Events and result
 * displays are for the current play and are dropped, not kept for later, when there is none. Mode
 * changes, deck changes and game speed go to the game manager instead. The last group of helpers
 * answers questions about skills from the template data and does not involve a play.
 */
#include "Game/plays/PlayFacade.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"

namespace Game {

namespace {

// Handed over with each enchant result, so callers of PlayShowEnchantResult have no say in the
// delay.
constexpr float kEnchantResultDelay = 1.0f;

// The current play, or null when none is: an answer or event that comes between plays is dropped at once
// (through the reference it would stall in the engine's empty-reference wait).
BaseGamePlay* FacadePlay() {
    return PlayModuleManager::GetInstance().GetCurrentPlay().Get();
}

} // namespace

// Resolves an actor to its node index in the current play, or 0 when the reference is null or
// empty, the type is unknown, or no play is current. An index belongs to the play that gave it, so
// resolve again after a change of play instead of keeping it.
int FindPlayCharacter(const BattleActorRef* actor) {
    if (actor == nullptr) {
        return 0;
    }
    // A projectile takes precedence: when both pointers are set, the unit is ignored. Projectiles
    // are found by ID, units by uid.
    if (actor->projectile != nullptr) {
        return PlayFindObjectById(actor->projectile->GetID());
    }
    const GPMoveObject* unit = actor->unit;
    if (unit == nullptr) {
        return 0;
    }
    // Heroes and units have separate lookups, so the type has to choose: a type 2 object with uid
    // 50 is searched for as unit 50, not as hero 50.
    switch (unit->GetType()) {
    case 2:
        return PlayFindUnitObject(static_cast<long long>(unit->GetUID()));
    case 1:
        return PlayFindHeroObject(static_cast<long long>(unit->GetUID()));
    default:
        return 0;
    }
}

// While the loading play is current, this lookup reaches the play being loaded, because
// LoadingPlay forwards it. The unit lookup below works the same way.
int PlayFindHeroObject(long long uid) {
    BaseGamePlay* play = FacadePlay();
    return play != nullptr ? play->FindHeroObject(uid) : 0;
}

int PlayFindUnitObject(long long uid) {
    BaseGamePlay* play = FacadePlay();
    return play != nullptr ? play->FindUnitObject(uid) : 0;
}

// Unlike the two uid lookups, this one has no override in LoadingPlay, so it is not forwarded to
// the loading target there.
int PlayFindObjectById(int id) {
    BaseGamePlay* play = FacadePlay();
    return play != nullptr ? play->FindObjectById(id) : 0;
}

// Gives the play one index per target, in the order of the targets. An unresolved target stays in
// the list as 0: with the second of three not found, the play gets for example 12, 0, 15, and
// receivers must expect such zeros.
void PlayOnCharacterSkillPrepare(const BattleActorRef* actor, int skillSlot,
                                 const Engine::ArrayOf<BattleActorRef>& targets, bool first, bool second,
                                 bool third) {
    // The list lives only until this function returns, and the play gets it by reference, so a
    // receiver that needs it later must copy it.
    Engine::ArrayOf<int> handles;
    for (uint32_t i = 0; i < targets.count; ++i) {
        handles.PushBack(FindPlayCharacter(&targets.elements[i]));
    }
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterSkillPrepare(index, skillSlot, handles, first, second, third);
    }
}

void PlayShowEnchantResult(int heroTemplateId, int costumeId, bool levelUp, int percent) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowEnchantResult(heroTemplateId, costumeId, levelUp, percent, kEnchantResultDelay);
    }
}

// Without a village play the rank-up has nowhere to show and is dropped at once.
void VillagePlayOnRankUp() {
    // Asks for the village play itself instead of the current one, so the rank-up reaches it even
    // while another play is current.
    if (BaseGamePlay* village = PlayModuleManager::GetInstance().GetVillagePlay().Get()) {
        village->OnRankUp();
    }
}

// This and the Enter functions below go to the game manager without asking for a current play, so
// a mode can be entered while none is current.
void OnEnterGame(int stageId) {
    GameManager::GetInstance().OnEnterGame(stageId);
}

void EnterVillagePlay(int stageId) {
    GameManager::GetInstance().EnterVillagePlay(stageId);
}

void EnterBattlefieldPlay(int stageId, float cameraX) {
    GameManager::GetInstance().EnterBattlefieldPlay(stageId, cameraX);
}

void EnterLimitlessTowerPlay(int stageId) {
    GameManager::GetInstance().EnterLimitlessTowerPlay(stageId);
}

void EnterSiegeWarfarePlay(int stageId) {
    GameManager::GetInstance().EnterSiegeWarfarePlay(stageId);
}

void EnterWeekDungeonPlay(int stageId, float cameraX) {
    GameManager::GetInstance().EnterWeekDungeonPlay(stageId, cameraX);
}

void EnterRaidPlay(int stageId) {
    GameManager::GetInstance().EnterRaidPlay(stageId);
}

// Deck changes take the same way through the game manager; the play is not called from here.
void OnDeckHeroAdded(GPDeck* deck, GPMoveObject* hero, bool refresh) {
    GameManager::GetInstance().OnDeckHeroAdded(deck, hero, refresh);
}

void OnDeckHeroRemoved(GPMoveObject* hero, bool refresh) {
    GameManager::GetInstance().OnDeckHeroRemoved(hero, refresh);
}

// Passes all six values on unchanged under the manager's own name for the display,
// ShowCashShopDrawResult.
void ShowGachaResult(bool show, uint32_t cashItemId, uint32_t itemTemplateId, uint32_t heroTemplateId,
                     uint8_t noRetry, bool shopTab8) {
    GameManager::GetInstance().ShowCashShopDrawResult(show, cashItemId, itemTemplateId, heroTemplateId,
                                                      noRetry, shopTab8);
}

void SetGameSpeed(double factor) {
    GameManager::GetInstance().SetGameSpeed(factor);
}

namespace {

// Compared with a module's kind. The two skill checks below use it differently: in the first such
// a module fires whatever the unit's state, in the second it is the only kind looked at.
constexpr int kAlwaysFiringModuleType = 999;

} // namespace

// True when the skill has the given trigger kind and at least one of its modules fires for this
// unit. The hero template only has to exist; nothing is read from it. A null argument, another
// trigger kind or an empty module list gives false.
bool SkillFiresOnTrigger(const GPMDBSkillTemplate* skill, const GPMDBHeroTemplateS* heroTemplate,
                         int triggerKind, const GPMoveObject* unit) {
    if (skill == nullptr || heroTemplate == nullptr || unit == nullptr ||
        skill->GetTriggerKind() != triggerKind || skill->GetModuleCount() < 1) {
        return false;
    }
    for (int i = 0; i < skill->GetModuleCount(); ++i) {
        const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(i);
        // A list may have gaps, and a null entry must not end the search before the modules after
        // it are seen.
        if (module == nullptr) {
            continue;
        }
        // With module kinds 5 and 999 the second fires even when the unit's stat scale is off.
        // With 5 and 7 the answer rests on the unit: the first module fires when the scale is on,
        // and none does when it is off.
        if (module->GetKind() == kAlwaysFiringModuleType || unit->GetStatScaleEnabled() != 0) {
            return true;
        }
    }
    return false;
}

// Looks through the skill's modules for one whose linked skill effect has the wanted kind. Unlike
// SkillFiresOnTrigger it takes no unit, so the answer depends on template data alone.
bool SkillCarriesEffectKind(const GPMDBSkillTemplate* skill, const GPMDBHeroTemplateS* heroTemplate,
                            int triggerKind, int effectKind) {
    if (skill == nullptr || heroTemplate == nullptr || skill->GetTriggerKind() != triggerKind ||
        skill->GetModuleCount() < 1) {
        return false;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    for (int i = 0; i < skill->GetModuleCount(); ++i) {
        const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(i);
        // The order of the tests matters: the module must be known to exist before its kind and
        // effect are read, and the effect before its value is used below.
        if (module == nullptr || module->GetKind() != kAlwaysFiringModuleType ||
            module->GetEffect() == nullptr) {
            continue;
        }
        // The module's effect is only a link: its first value is the ID of the skill effect that
        // counts. If that value is 4021 and effect 4021 has kind 7, a search for kind 7 succeeds.
        // An ID without a record is passed over and the next module is tried.
        const GPMDBSkillEffectTemplate* linked = master.FindSkillEffect(module->GetEffect()->GetValue1());
        if (linked != nullptr && linked->GetKind() == effectKind) {
            return true;
        }
    }
    return false;
}

// Tells which active skill slot of a character holds the skill: 1, 2, or 0 when it is in neither.
// The answer is also 0 when the object or its template is not found, so 0 does not prove that the
// character exists.
int GetActiveSkillSlot(int objectType, uint64_t uid, int skillId) {
    const GPMoveObject* unit = nullptr;
    // Type 1 is searched for among the heroes and every other value among the units, so a wrong
    // type looks for the uid in the wrong pool.
    if (objectType == 1) {
        unit = GCHeroPool::GetInstance().Find(uid, true);
    } else {
        unit = GCUnitObjectPool::GetInstance().Find(uid, true);
    }
    if (unit == nullptr) {
        return 0;
    }
    // Heroes and units share this template lookup, so a unit has slots only if its template ID is
    // found among the hero templates.
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(unit->GetTemplateID());
    if (hero == nullptr) {
        return 0;
    }
    // The IDs are compared as unsigned numbers. With 301 and 302 in the slots, skill 302 gives 2;
    // if both slots held the same ID, the first would win.
    if (static_cast<uint32_t>(skillId) == hero->GetActiveSkillID1()) {
        return 1;
    }
    if (static_cast<uint32_t>(skillId) == hero->GetActiveSkillID2()) {
        return 2;
    }
    return 0;
}

// Between plays the user is not remembered here, so a play that becomes current later has to be
// told again.
void PlaySetLocalUser(GCLocalUser* user) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->SetLocalUser(user);
    }
}

// During loading the character goes into the play being loaded, since LoadingPlay forwards this
// call. The hero and position pointers are passed on unchecked.
void PlayAddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->AddCharacter(owner, hero, position);
    }
}

// Uses the same event as PlayAddCharacter with a null owner, so receivers of AddCharacter must
// cope with a hero that belongs to no user.
void PlayAddUnownedCharacter(GPMoveObject* hero, const Engine::Vector3<float>* position) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->AddCharacter(nullptr, hero, position);
    }
}

void PlayReplaceCharacter(GCUser* owner, GPMoveObject* hero, int heroTemplateId, bool swapCostume,
                          bool wearCostume) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ReplaceCharacter(owner, hero, heroTemplateId, swapCostume, wearCostume);
    }
}

// Removal works by user index and hero uid instead of an actor reference, so the caller needs no
// live hero object.
void PlayRemoveCharacter(uint32_t userIndex, uint64_t heroUid) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->RemoveCharacter(userIndex, heroUid);
    }
}

void PlayRemoveAllHeroCharacters(uint32_t userIndex) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->RemoveAllHeroCharacters(userIndex);
    }
}

void PlayAddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* position) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->AddUnitCharacter(unit, position);
    }
}

void PlayReplaceUnitCharacter(GPMoveObject* unit, int templateId, bool swapCostume, bool wearCostume) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ReplaceUnitCharacter(unit, templateId, swapCostume, wearCostume);
    }
}

// A unit's uid is enough here, as units are not grouped by user the way heroes are in
// PlayRemoveCharacter.
void PlayRemoveUnitCharacter(uint64_t unitUid) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->RemoveUnitCharacter(unitUid);
    }
}

// The projectile itself is handed over, not an index, and eventNumber arrives as the receiver's
// kind argument.
void PlayOnCharacterProjectile(GCProjectile* projectile, int eventNumber,
                               const Engine::Vector3<float>* position) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterProjectile(projectile, eventNumber, position);
    }
}

// Passes the projectile's ID as it is. Most battle events here send a resolved node index, so the
// receiver must not treat this number as one.
void PlayOnCharacterHit(int projectileId) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterHit(projectileId);
    }
}

// Shows the pattern of the actor events below: the index is resolved first and the event is sent
// even if it is 0, so the play has to accept 0 as no character.
void PlaySetCharacterDropItem(const BattleActorRef* actor, int dropType) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->SetCharacterDropItem(index, dropType);
    }
}

// LoadingPlay forwards both the uid lookups and the move, so during loading the index and the
// event belong to the same play.
void PlayMoveCharacter(const BattleActorRef* actor, const Engine::Vector3<float>& destination) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->MoveCharacter(index, destination);
    }
}

// The flag is not read: the character is shown for either value.
void PlayShowCharacter(const BattleActorRef* actor, bool /*flag*/) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowCharacter(index);
    }
}

void PlaySetCharacterPosition(const BattleActorRef* actor, const Engine::Vector3<float>& position) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->SetCharacterPosition(index, position);
    }
}

// A null target is allowed and arrives as index 0, which tells the play that the move has no
// target character.
void PlayOnCharacterMoveBegin(const BattleActorRef* actor, const BattleActorRef* target, int kind) {
    const int index = FindPlayCharacter(actor);
    const int targetIndex = FindPlayCharacter(target);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterMoveBegin(index, targetIndex, kind);
    }
}

void PlayOnCharacterNormalAttackBegin(const BattleActorRef* actor, const BattleActorRef* target) {
    const int index = FindPlayCharacter(actor);
    const int targetIndex = FindPlayCharacter(target);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterNormalAttackBegin(index, targetIndex);
    }
}

// Differs from the normal attack only in withMove, which the play receives unchanged.
void PlayOnCharacterCriticalAttackBegin(const BattleActorRef* actor, const BattleActorRef* target,
                                        bool withMove) {
    const int index = FindPlayCharacter(actor);
    const int targetIndex = FindPlayCharacter(target);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterCriticalAttackBegin(index, targetIndex, withMove);
    }
}

void PlayOnCharacterSkillMoveBegin(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterSkillMoveBegin(index);
    }
}

void PlayOnCharacterSkillAttackBegin(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterSkillAttackBegin(index);
    }
}

// The actor is the one who is hit and the attacker comes second. Damage without a known attacker
// is still reported, with attacker index 0.
void PlayOnCharacterDamaged(const BattleActorRef* actor, const BattleActorRef* attacker, int amount,
                            int numberKind, bool noReaction, int value) {
    const int index = FindPlayCharacter(actor);
    const int attackerIndex = FindPlayCharacter(attacker);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterDamaged(index, attackerIndex, amount, numberKind, noReaction, value);
    }
}

// The healed character comes first and the source second; a missing source becomes 0 and the
// healing is still reported.
void PlayOnCharacterHealed(const BattleActorRef* actor, const BattleActorRef* source, int amount) {
    const int index = FindPlayCharacter(actor);
    const int sourceIndex = FindPlayCharacter(source);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterHealed(index, sourceIndex, amount);
    }
}

void PlayOnCharacterLevelUp(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterLevelUp(index);
    }
}

// LoadingPlay forwards this event too, so a position can be reset in a play that is still being
// loaded.
void PlayResetCharacterPosition(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->ResetCharacterPosition(index);
    }
}

void PlayOnCharacterDead(const BattleActorRef* actor, int value) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterDead(index, value);
    }
}

// Reaches the character only if its object can still be found in the play; after its removal the
// index would be 0.
void PlayOnCharacterRevive(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterRevive(index);
    }
}

void PlayOnExterminateHero() {
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnExterminateHero();
    }
}

// Arrives at the play as OnBattleEnd. The two sides are separate flags and are not checked against
// each other, so the receiver has to handle both being true or both being false.
void PlayOnBattleWin(bool heroSideWins, bool unitSideWins, bool vibrate) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnBattleEnd(heroSideWins, unitSideWins, vibrate);
    }
}

void PlayOnCharactersAppear(bool heroSide, bool unitSide) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharactersAppear(heroSide, unitSide);
    }
}

void PlayOnClearStageReward(int value) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnClearStageReward(value);
    }
}

// The distance goes to the play as given, without a limit or a sign check.
void PlayOnNextWave(float dx) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnNextWave(dx);
    }
}

void PlayShowHeroExpGauges(int value) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowHeroExpGauges(value);
    }
}

void PlayHideHeroExpGauges() {
    if (BaseGamePlay* play = FacadePlay()) {
        play->HideHeroExpGauges();
    }
}

void PlayCharacterVictoryPose(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->PlayCharacterVictoryPose(index);
    }
}

// Resolves the actor anew, as PlayOnCharacterStunEnd does, so the caller has no index to keep
// between the begin and the end of a stun.
void PlayOnCharacterStunBegin(const BattleActorRef* actor, bool looping) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterStunBegin(index, looping);
    }
}

void PlayOnCharacterStunEnd(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterStunEnd(index);
    }
}

// The key is what PlayRemoveCharacterEffect later uses to name the effect, so the caller must use
// the same one for both calls.
void PlayAddCharacterEffect(const BattleActorRef* actor, int key, int effectNumber,
                            const Engine::Vector3<float>& offset, int looping, int attachment, float scale) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        // The play expects a bool: 0 means one pass, and every other number, such as 2 or -1,
        // means looping.
        play->OnCharacterAddEffect(index, key, effectNumber, offset, looping != 0, attachment, scale);
    }
}

void PlayRemoveCharacterEffect(const BattleActorRef* actor, int key) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterRemoveEffect(index, key);
    }
}

// Takes no key and so addresses the character's effects as a whole, where
// PlayRemoveCharacterEffect names a single one.
void PlayClearCharacterEffects(const BattleActorRef* actor) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->OnCharacterClearEffects(index);
    }
}

// The alpha value is not clamped here, so it reaches the play exactly as the caller gave it.
void PlaySetCharacterAlpha(const BattleActorRef* actor, float alpha) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->SetCharacterAlpha(index, alpha);
    }
}

// Carries no actor and so speaks to the play as a whole; PlaySetCharacterGaugeVisible does the
// same for one character.
void PlaySetCharacterGaugesVisible(bool visible) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->SetCharacterGaugesVisible(visible);
    }
}

void PlaySetCharacterGaugeVisible(const BattleActorRef* actor, bool visible) {
    const int index = FindPlayCharacter(actor);
    if (BaseGamePlay* play = FacadePlay()) {
        play->SetCharacterGaugeVisible(index, visible);
    }
}

// The result displays from here on carry template IDs, levels or uids instead of node indexes, so
// they need no character in the play. Without a current play the result is not shown later either.
void PlayShowLevelUpResult(int heroTemplateId, int costumeId, int extraLevels) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowLevelUpResult(heroTemplateId, costumeId, extraLevels);
    }
}

void PlayShowUpgradeResult(int heroTemplateId, int costumeId) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowUpgradeResult(heroTemplateId, costumeId);
    }
}

void PlayShowItemEnchantResult(int itemTemplateId, int itemLevel, bool flag) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowItemEnchantResult(itemTemplateId, itemLevel, flag);
    }
}

void PlayShowItemUpgradeResult(int first, uint64_t second, bool flag) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowItemUpgradeResult(first, second, flag);
    }
}

void PlayShowRaidItemMadeResult(int first, int second) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowRaidItemMadeResult(first, second);
    }
}

// The only result display here that also takes a hero's uid, which names one particular hero where
// the template ID names its kind.
void PlayShowCombineResult(int heroTemplateId, long long heroUid) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowCombineResult(heroTemplateId, heroUid);
    }
}

void PlayShowBreakLimitResult(int heroTemplateId, int costumeId) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowBreakLimitResult(heroTemplateId, costumeId);
    }
}

void PlayShowEvolutionResult(int heroTemplateId) {
    if (BaseGamePlay* play = FacadePlay()) {
        play->ShowEvolutionResult(heroTemplateId);
    }
}

} // namespace Game
