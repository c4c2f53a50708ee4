#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

class GCGame;
class GCHero;
class GPMoveObject;
class GPUserName;

// One-call access to the client state for the screens, the plays and the battle code: local posts (a
// packet built here and queued as if the server had sent it, so its handler applies the decision), requests
// with client values filled in, and plain reads. They keep no state.

// ---- Local posts (a full receive pool drops them).
void PostLocalPacket391();
// 410 with the opposite of the user's auto-battle setting.
void ToggleAutoBattle();
// Battle speed v; a speed of 3 or more only on the development environment (index 0).
void PostLocalPacket420(int v);
// The six deck formations with deck i's replaced by f (0 for a missing deck).
void PostLocalPacket821(int deck, uint32_t formation);
// The sort settings (hero sort order flag, hero sort mode) with the inventory's item sort order; nothing when
// the user's saved hero sort settings already equal them.
void PostLocalPacket861(uint8_t heroSortOrder, uint32_t heroSortMode);
// The saved hero sort settings with item sort order v; only when v differs from the current item sort order
// in its lowest bit alone.
void PostLocalPacket861_2(uint8_t itemSortOrder);
// The mail sort mode, only when the mail box is not sorted by it already.
void PostLocalPacket871(uint32_t mailSortMode);
void PostLocalPacket3555();
void PostLocalPacket3556();
void PostLocalPacket3558();
void PostLocalPacket3560();
void PostLocalPacket3559(uint32_t v);
void PostLocalPacket480(const GPMoveObject* unit);
void PostLocalPacket560(const GPMoveObject* unit);
void PostLocalPacket690(const GPMoveObject* unit);
void PostLocalPacket620(const GPMoveObject* a, const GPMoveObject* b, uint8_t v);
// A player skill between the two units: kind 1 posts 500, any other 520; both carry 1 and 1 after the units.
void PostLocalPacket520(const GPMoveObject* a, const GPMoveObject* b, int kind);
void PostLocalPacket580(uint64_t id, uint32_t value);
// The battle character's blows and skill hits: each first keeps the x and z of position A as the unit's
// blow start point and those of position B as its target point (`GPMoveObject::SetBlowPoints`).
void PostLocalPacket460(GPMoveObject* a, const GPMoveObject* b, const Engine::Vector3<float>& positionA,
                        const Engine::Vector3<float>& positionB);
// Blow 1 posts 540, blow 2 posts 550, any other nothing.
void PostLocalPacket550(int kind, GPMoveObject* a, const GPMoveObject* b,
                        const Engine::Vector3<float>& positionA, const Engine::Vector3<float>& positionB);
// Skill hit 1..5: 640, 650, 660, 670, 680; with bit 2 of the user's battle option mask 635 carrying the hit.
void PostLocalPacket635(int kind, GPMoveObject* unit, const Engine::Vector3<float>& positionA,
                        const Engine::Vector3<float>& positionB);
// The end of a unit's death animation; once every awaited death has ended, one 740 per awaited death (the
// others of the kind of a unit still to revive wait for it), and the list is emptied.
void PostLocalPacket740(const GPMoveObject* unit);
// The locally worked-out result of the caster's active skill 1 (else 2) on the target, posted as 610.
void PostLocalPacket610(GPMoveObject* caster, GPMoveObject* target, int skillSlot);
// The local user's name (UTF-8); empty before login.
std::string GetMyNickname();

// ---- Requests: the builder's answer (false when a guard or a missing user stopped it).
bool SendRequest2050();
bool SendRequest2503();
bool SendRequest3010();
bool SendRequest3023();
bool SendRequest14();
bool SendRequest11();
bool SendRequest810(uint64_t v);
bool SendRequest2140(uint64_t v);
bool SendRequest2150(uint64_t v);
bool SendRequest2300(uint64_t v);
bool SendRequest2790(uint32_t v);
bool SendRequest2500(uint32_t a, uint32_t b);
bool SendRequest2510(uint64_t a, uint32_t b);
bool SendRequest2030(int16_t a, int16_t b, uint32_t c);
bool SendRequest2960(const char* a, uint8_t b, uint8_t c);
bool SendRequest860(uint8_t a, uint32_t b, uint8_t c);
// The five hero upgrade requests also set the game manager's upgrade flag.
bool SendRequest2100(uint64_t v, const uint64_t* ids);
bool SendRequest2110(uint64_t a, uint64_t b);
bool SendRequest2120(uint64_t a, uint64_t b);
bool SendRequest2130(uint64_t a, uint64_t b);
bool SendRequest2103(uint64_t a, uint64_t b, uint32_t c);
// A mode of 1 or 2 goes as 0, any other as its low byte.
bool SendRequest880(uint64_t a, uint64_t b, uint32_t c, uint32_t d);
bool SendRequest2203(uint32_t a, uint32_t b, uint8_t c);
bool SendRequest2203ById(uint32_t v);
bool SendRequest40(const GPUserName* name, const char* text, uint8_t flag);
bool SendRequest30(const GPUserName* name, const char* accountId);
// Guarded by the 2-second repeat guard: the stage entry with the current deck, and the stage skip.
bool SendRequest260(uint32_t stageId);
bool SendRequest302(uint32_t stageId, uint32_t count);
// With a user record only.
bool SendRequest310(uint32_t floorStageId);
bool SendRequest3070(uint32_t stageId, uint32_t value);
bool SendRequest3406(uint32_t a, uint32_t b);
// The deck by the game manager's deck-edit mode; an unknown mode sends the current deck with slot 152.
bool SendRequest840(uint64_t heroUid);
bool SendDeckFightingPower(int deck, uint32_t slot, uint64_t heroUid, uint32_t tutorialStep);
bool SendDeckFightingPower850(int deck, uint32_t slot, uint64_t heroUid, uint64_t newHeroUid);
bool ChangeDeckFormation(int deck, uint32_t formation);

// ---- Reads (those of the user record assume it exists, as after login).
int GetCurrentDeckIndex();
int GetBattleSpeed();
int GetAutoBattle();
int GetUserLevel();
uint32_t GetUserExp();
int GetLevelUpExp();
int GetStamina();
int GetMaxStamina();
uint64_t GetStaminaChargeTime();
int GetTowerStamina();
int GetMaxTowerStamina();
uint64_t GetTowerStaminaChargeTime();
int GetArenaStamina();
uint64_t GetArenaStaminaChargeTime();
uint32_t GetSiegePoints();
int GetFame();
int GetFameLimit();
uint32_t GetStageProgress();
// The limitless-tower record as a stage number (10000 before any floor is cleared).
inline uint32_t GetLimitlessTowerRecord() {
    return GetStageProgress();
}
// The hero shown as the user's icon; null without a user or such a hero.
GCHero* GetRepresentativeHero();
int GetItemSortOrder();
int GetHeroSortOrder();
uint32_t GetHeroSortMode();
// 99 + 5 per extra hero slot; 50 + 5 per extra item slot.
int GetHeroCapacity();
int GetItemCapacity();
int GetHeroCount();
// The inventory's wallet: gold, ruby, the currencies of type 1..5 (0 for any other type) and the further
// u32 amount (the VIP points).
uint64_t GetGold();
int32_t GetRuby();
int32_t GetCurrencyByType(int type);
uint32_t GetInventoryValue();
// The items the inventory lists; the user's temporary heroes (the list besides the heroes); the stages of
// the stage table whose first flag (collected) is set.
int GetInventoryCount();
int GetUserListCount();
int GetStageFlagCount();
// The mail box's first value (its sort mode).
uint32_t GetMailBoxValue();
// The name of the current stage's template; empty without one.
std::string GetStageName();
uint32_t GetCurrentDeckFormation();
uint32_t GetArenaDeckFormation();
uint32_t GetRaidDeck1Formation();
uint32_t GetRaidDeck2Formation();
uint32_t GetNowMs();
uint32_t GetGameNowMs();
GCGame* GetStageStateRecord();
uint8_t* GetUiRecordAddress();
bool IsBattleSyncPaused();
void SetBattleSyncPaused(bool paused);
bool IsSecondBattleFlagSet();
void ChangeSecondBattleFlag(bool flag, bool refresh);
void ResortHeroes();
// Clears the items' new marks and sorts the inventory by the saved order.
void ResortItems();

// ---- Chat.
// A chat line of kind 1 on the chat connection.
bool SendChatMessage(const char* text);
// Moves the chat to channel n: an invalid n posts a local "System" line naming the valid range; a channel
// on the current server is switched with 2013; another one reconnects there at once. From guild chat the
// connection is dropped and channel chat follows.
void ChangeChatChannel(int n);
