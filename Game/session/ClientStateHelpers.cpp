/*
 * Gives other code plain functions for reading the local user's state, changing it through local
 * packets and sending requests. A local post builds a packet and pushes it into the client's own
 * packet parser, while a request goes on to GameNetClient or, for chat, to ChatNetClient. Nothing
 * is stored here: the user and the managers are fetched from their singletons on each call. The
 * user can be absent, in which case reads fall back to a default and local posts that depend on
 * user data either stop or use defaults.
 */
#include "Game/session/ClientStateHelpers.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/plays/PlayFacade.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCNetworkEventSink.h"
#include "engine/resources/ResourceManager.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/battle/GPPacket391.h"
#include "Game/protocol/battle/GPPacket3559.h"
#include "Game/protocol/battle/GPPacket410.h"
#include "Game/protocol/battle/GPPacket420.h"
#include "Game/protocol/battle/GPPacket460.h"
#include "Game/protocol/battle/GPPacket480.h"
#include "Game/protocol/battle/GPPacket500.h"
#include "Game/protocol/battle/GPPacket520.h"
#include "Game/protocol/battle/GPPacket540.h"
#include "Game/protocol/battle/GPPacket550.h"
#include "Game/protocol/battle/GPPacket635.h"
#include "Game/protocol/battle/GPPacket640.h"
#include "Game/protocol/battle/GPPacket650.h"
#include "Game/protocol/battle/GPPacket660.h"
#include "Game/protocol/battle/GPPacket670.h"
#include "Game/protocol/battle/GPPacket680.h"
#include "Game/protocol/battle/GPPacket740.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket560.h"
#include "Game/protocol/battle/GPPacket620.h"
#include "Game/protocol/battle/GPPacket690.h"
#include "Game/protocol/heroes/GPPacket821.h"
#include "Game/protocol/heroes/GPPacket861.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"
#include "Game/data/records/GCGame.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"

#include <string>

namespace {

constexpr int kHelperDeckCount = 6;
// Deck indexes of the arena and raid decks, and the slot sent when the deck-edit mode is unknown.
constexpr int kHelperArenaDeck = 3;
constexpr int kHelperRaidDeck1 = 4;
constexpr int kHelperRaidDeck2 = 5;
constexpr uint32_t kHelperUnknownDeckSlot = 152;
// The local skill result: the codes of a kill and of a special skill, the effect shown on a special skill's
// target, and the caster's hit kind.
constexpr uint32_t kHelperKillCode = 202;
constexpr uint32_t kHelperSpecialCode = 111;
constexpr int kHelperSpecialEffect = 501;
constexpr uint32_t kHelperSkillHitKind = 11;

// May return null, so every function here that uses the result tests it first.
GCLocalUser* HelperUser() {
    return GCClientManager::GetInstance().GetUser();
}

GameNetClient& HelperGame() {
    return GameNetClient::GetInstance();
}

// Pushes the packet into the parser marked as local, with no network send. A packet type needs
// only GetBytes and GetSize to be used with it.
template <class Packet> void HelperPost(Packet& packet) {
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
}

// The one place that fixes the arguments of the power calculation, so requests 830, 840 and 850
// report figures worked out in the same way. Without a user the power is 0.
uint32_t HelperFightingPower(int deck) {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->CalcDeckFightingPower(deck, 8, 8, 2, 3, 3, 3, 3) : 0;
}

// The six formations, deck i's replaced; a missing deck gives 0.
void HelperFormations(int deck, uint32_t formation, uint32_t (&out)[kHelperDeckCount]) {
    const GCLocalUser* user = HelperUser();
    for (int i = 0; i < kHelperDeckCount; ++i) {
        const GPDeck* d = user != nullptr ? user->GetDeck(i) : nullptr;
        // With deck 2 and formation 7, out[2] becomes 7 and the other five keep their decks' own
        // values. A deck number outside 0 to 5 matches no index, so the present formations go out
        // unchanged.
        out[i] = i == deck ? formation : (d != nullptr ? d->GetFormation() : 0);
    }
}

// A result of 0 can mean no user, no such deck or a deck whose formation is 0; callers can't tell
// these apart.
uint32_t HelperDeckFormation(int deck) {
    const GCLocalUser* user = HelperUser();
    const GPDeck* d = user != nullptr ? user->GetDeck(deck) : nullptr;
    return d != nullptr ? d->GetFormation() : 0;
}

} // namespace

// ---- Local posts.

void PostLocalPacket391() {
    GPPacket391 packet;
    packet.Set(1);
    HelperPost(packet);
}

void ToggleAutoBattle() {
    const GCLocalUser* user = HelperUser();
    GPPacket410 packet;
    // The whole test before the question mark picks the value: 0 when auto battle has any nonzero
    // setting, 1 when it is off or there is no user.
    packet.Set(user != nullptr && user->GetAutoBattle() != 0 ? 0 : 1);
    HelperPost(packet);
}

// Values below 3 are posted in every environment, while 3 and above need a server environment of 0
// or less. The value travels as one byte, so it has to lie within 0 to 255.
void PostLocalPacket420(int v) {
    // The fastest speeds are a development aid.
    if (v >= 3 && ServerSettings::GetInstance().GetServerEnvironment() > 0) {
        return;
    }
    GPPacket420 packet;
    packet.Set(static_cast<uint8_t>(v));
    HelperPost(packet);
}

// The packet carries all six formations, so the five that don't change are filled in from the
// user's decks.
void PostLocalPacket821(int deck, uint32_t formation) {
    uint32_t formations[kHelperDeckCount];
    HelperFormations(deck, formation, formations);
    GPPacket821 packet;
    packet.Set(formations);
    HelperPost(packet);
}

// Posts only when the order or the mode differs from the user's present one. The packet also holds
// the item sort order, which is read from the inventory so that a change to the hero sorting
// leaves it as it is.
void PostLocalPacket861(uint8_t heroSortOrder, uint32_t heroSortMode) {
    GCLocalUser* user = HelperUser();
    if (user == nullptr ||
        (user->GetHeroSortOrder() == heroSortOrder && user->GetHeroSortMode() == heroSortMode)) {
        return;
    }
    GPPacket861 packet;
    packet.Set(heroSortOrder, heroSortMode, user->GetInventory()->GetSortOrder());
    HelperPost(packet);
}

void PostLocalPacket861_2(uint8_t itemSortOrder) {
    GCLocalUser* user = HelperUser();
    // The exclusive or gives 1 only when the two values differ in the lowest bit alone. Present 0
    // and new 1 pass; 1 and 1 give 0 and stop; 0 and 2 give 2 and stop.
    if (user == nullptr || (user->GetInventory()->GetSortOrder() ^ itemSortOrder) != 1) {
        return;
    }
    GPPacket861 packet;
    packet.Set(user->GetHeroSortOrder(), user->GetHeroSortMode(), itemSortOrder);
    HelperPost(packet);
}

void PostLocalPacket3555() {
    GPPacket3555 packet;
    HelperPost(packet);
}

void PostLocalPacket3556() {
    GPPacket3556 packet;
    HelperPost(packet);
}

void PostLocalPacket3558() {
    GPPacket3558 packet;
    HelperPost(packet);
}

void PostLocalPacket3560() {
    GPPacket3560 packet;
    HelperPost(packet);
}

void PostLocalPacket3559(uint32_t v) {
    GPPacket3559 packet;
    packet.Set(v);
    HelperPost(packet);
}

// Serves the packets whose Set takes just a unit's type and uid, the pair that identifies a unit
// in these packets. A null unit posts nothing.
template <class Packet> void HelperPostUnit(const GPMoveObject* unit) {
    if (unit == nullptr) {
        return;
    }
    Packet packet;
    packet.Set(unit->GetType(), unit->GetUID());
    HelperPost(packet);
}

void PostLocalPacket480(const GPMoveObject* unit) {
    HelperPostUnit<GPPacket480>(unit);
}

void PostLocalPacket560(const GPMoveObject* unit) {
    HelperPostUnit<GPPacket560>(unit);
}

void PostLocalPacket690(const GPMoveObject* unit) {
    HelperPostUnit<GPPacket690>(unit);
}

void PostLocalPacket620(const GPMoveObject* a, const GPMoveObject* b, uint8_t v) {
    if (a == nullptr || b == nullptr) {
        return;
    }
    GPPacket620 packet;
    packet.Set(a->GetType(), a->GetUID(), b->GetType(), b->GetUID(), v);
    HelperPost(packet);
}

// The kind chooses only the packet type: 1 posts a 500, every other value a 520. Both are filled
// with the same arguments, so a change to one list probably belongs in the other too.
void PostLocalPacket520(const GPMoveObject* a, const GPMoveObject* b, int kind) {
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (kind == 1) {
        GPPacket500 packet;
        packet.Set(a->GetType(), a->GetUID(), b->GetType(), b->GetUID(), 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        HelperPost(packet);
    } else {
        GPPacket520 packet;
        packet.Set(a->GetType(), a->GetUID(), b->GetType(), b->GetUID(), 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        HelperPost(packet);
    }
}

void PostLocalPacket580(uint64_t id, uint32_t value) {
    GameNetClient::PostLocalPacket580(id, value);
}

// Names two units by type and uid. If either is null, the whole post is dropped.
template <class Packet> void HelperPostPair(const GPMoveObject* a, const GPMoveObject* b) {
    if (a == nullptr || b == nullptr) {
        return;
    }
    Packet packet;
    packet.Set(a->GetType(), a->GetUID(), b->GetType(), b->GetUID());
    HelperPost(packet);
}

// A skill hit: the unit, then zeros.
template <class Packet> void HelperPostHit(const GPMoveObject* unit) {
    Packet packet;
    packet.Set(unit->GetType(), unit->GetUID(), 0, 0);
    HelperPost(packet);
}

// Keeps the x and z of both points on the unit and drops the height. The packets posted afterwards
// have no room for positions, so this is the only way the points travel.
static void HelperKeepBlowPoints(GPMoveObject* unit, const Engine::Vector3<float>& a,
                                 const Engine::Vector3<float>& b) {
    if (unit != nullptr) {
        unit->SetBlowPoints(a.x, a.z, b.x, b.z);
    }
}

void PostLocalPacket460(GPMoveObject* a, const GPMoveObject* b, const Engine::Vector3<float>& positionA,
                        const Engine::Vector3<float>& positionB) {
    // Stored before the post, so the points are already on the unit when the packet is handled. If
    // only b is null, the points are kept although no packet goes out.
    HelperKeepBlowPoints(a, positionA, positionB);
    HelperPostPair<GPPacket460>(a, b);
}

void PostLocalPacket550(int kind, GPMoveObject* a, const GPMoveObject* b,
                        const Engine::Vector3<float>& positionA, const Engine::Vector3<float>& positionB) {
    // Unlike PostLocalPacket635, an unknown kind returns before the unit's points are touched.
    if (kind != 1 && kind != 2) {
        return;
    }
    HelperKeepBlowPoints(a, positionA, positionB);
    if (kind == 1) {
        HelperPostPair<GPPacket540>(a, b);
    } else {
        HelperPostPair<GPPacket550>(a, b);
    }
}

void PostLocalPacket635(int kind, GPMoveObject* unit, const Engine::Vector3<float>& positionA,
                        const Engine::Vector3<float>& positionB) {
    HelperKeepBlowPoints(unit, positionA, positionB);
    if (unit == nullptr) {
        return;
    }
    const GCLocalUser* user = HelperUser();
    // Switch 2 of the newer skill rules hands a hit's entries to the play in one step (635); 4 is the turn's.
    constexpr uint32_t kHitEntriesSwitch = 2;
    if (user != nullptr && (user->GetSkillLogicFlags() & kHitEntriesSwitch) != 0) {
        GPPacket635 packet;
        packet.Set(unit->GetType(), unit->GetUID(), static_cast<uint32_t>(kind));
        HelperPost(packet);
        return;
    }
    // Without the switch each kind has a packet of its own: 1 to 5 become 640, 650, 660, 670 and
    // 680, so kind 3 posts a 660. Any other kind posts nothing, though the points are already
    // stored. On the 635 path above the kind is sent as it comes, with no range check.
    switch (kind) {
    case 1:
        HelperPostHit<GPPacket640>(unit);
        break;
    case 2:
        HelperPostHit<GPPacket650>(unit);
        break;
    case 3:
        HelperPostHit<GPPacket660>(unit);
        break;
    case 4:
        HelperPostHit<GPPacket670>(unit);
        break;
    case 5:
        HelperPostHit<GPPacket680>(unit);
        break;
    default:
        break;
    }
}

// Reports the end of a unit's death animation to the game state and goes on only if that call
// returns true. It then posts one 740 for each recorded death that need not wait and empties the
// record. On false nothing is posted and the record is not cleared, so a later call can still
// deliver it.
void PostLocalPacket740(const GPMoveObject* unit) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (unit == nullptr || game == nullptr ||
        !game->SetSkillDeadAnimationEnded(static_cast<int64_t>(unit->GetUID()))) {
        return;
    }
    // The entry of a unit still to revive leads: the others of its kind wait for it.
    const GCGame::SkillDeadAnimationEndData* leading = nullptr;
    uint32_t leadingSequence = 0;
    // The sequence number is used only when the search succeeds; otherwise leading stays null and
    // the loop below holds nothing back.
    if (game->FindReviveWaitingDeath(&leadingSequence)) {
        leading = game->FindDeadAnimationBySequence(leadingSequence);
    }
    const int count = game->GetDeathAnimationCount();
    // The upper bound is included, so with three recorded deaths the numbers 0 to 3 are tried. A
    // number without an entry is skipped by the null test.
    for (int sequence = 0; sequence <= count; ++sequence) {
        const GCGame::SkillDeadAnimationEndData* entry =
            game->FindDeadAnimationBySequence(static_cast<uint32_t>(sequence));
        // If the leading entry has value 1, the other entries with value 1 are passed over, while
        // the leading entry itself and those with value 2 are posted.
        if (entry == nullptr || (leading != nullptr && entry != leading && entry->value == leading->value)) {
            continue;
        }
        GPPacket740 packet;
        packet.Set(static_cast<uint32_t>(entry->value), static_cast<uint64_t>(entry->uid));
        HelperPost(packet);
    }
    // Cleared only after the loop, which still reads the entries through pointers. The entries
    // passed over above are removed as well.
    game->ClearDeadAnimations();
}

// Produces a skill's result on the client. The skill's modules are turned into marks, the marks
// start the plays on the target at once, and then one entry for each counting hit goes into a 610,
// which is closed with the caster and posted. A missing unit, hero template or skill template ends
// it before anything has been changed or shown.
void PostLocalPacket610(GPMoveObject* caster, GPMoveObject* target, int skillSlot) {
    if (caster == nullptr || target == nullptr) {
        return;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(caster->GetTemplateID());
    // Slot 1 picks the first active skill and every other slot number the second. The id stays 0
    // without a hero template, and the next statement then skips the skill lookup.
    const uint32_t skillId =
        hero == nullptr ? 0 : (skillSlot == 1 ? hero->GetActiveSkillID1() : hero->GetActiveSkillID2());
    const GPMDBSkillTemplate* skill = hero != nullptr ? master.FindSkillTemplate(skillId) : nullptr;
    if (skill == nullptr) {
        return;
    }
    bool killMark = false;
    bool specialMark = false;
    bool effectMark = false;
    bool casterMark = false;
    bool selfMark = false;
    for (int i = 0; i < skill->GetModuleCount(); ++i) {
        const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(i);
        // A module counts only if it names this skill as its owner; empty or foreign ones set no
        // mark.
        if (module == nullptr || module->GetSkillID() != skill->GetID()) {
            continue;
        }
        // Marks add up over all modules, so several can be set at the end. The chain in the hit
        // loop then uses just one, in the order kill, special, effect, self.
        switch (module->GetKind()) {
        case 6:
            killMark = true;
            break;
        case 5:
            specialMark = true;
            break;
        case 2:
            // Two marks work together here: effectMark asks for an entry and casterMark moves it
            // to the caster. Kinds 4 and 13 set only the first, so their entry goes to the target.
            effectMark = casterMark = true;
            break;
        case 7:
            // casterMark is shared with the effect branch. A skill with modules of kinds 4 and 7
            // therefore takes the effect branch, but places its entry on the caster.
            selfMark = casterMark = true;
            break;
        case 4:
        case 13:
            effectMark = true;
            break;
        default:
            break;
        }
    }
    GCClientManager& client = GCClientManager::GetInstance();
    // Lowered first, so that a flag raised by an earlier skill does not carry over to one without
    // a kill or special mark.
    client.SetAnimationEventFlag(false);
    const Game::BattleActorRef targetRef{target, nullptr};
    if (killMark) {
        client.SetAnimationEventFlag(true);
        Game::PlayOnCharacterDead(&targetRef, 0);
    }
    // This is not an alternative to the kill mark: with both set, both plays are started, while
    // the entries below carry only the kill code.
    if (specialMark) {
        client.SetAnimationEventFlag(true);
        Game::PlayOnCharacterStunBegin(&targetRef, true);
        Game::PlayAddCharacterEffect(&targetRef, 0, kHelperSpecialEffect,
                                     Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 1, 1, 1.0f);
    }
    const GPMDBSkillHitData* hits =
        master.FindSkillHitData(caster->GetTemplateID(), static_cast<int32_t>(skillId));
    // Without hit data there is nothing to report, so no packet is posted; the plays and the flag
    // from above stand.
    if (hits == nullptr) {
        return;
    }
    GPPacket610 packet;
    for (int hit = 0; hit < GPMDBSkillHitData::kMaxHits; ++hit) {
        // Hits with a value below 1 get no entry, and the remaining ones keep their own index.
        // Values of 30, 0 and 20 give entries for hits 0 and 2, not 0 and 1.
        if (hits->GetHitValue(hit) < 1) {
            continue;
        }
        if (killMark) {
            packet.SetCodeEntry(target->GetType(), target->GetUID(), kHelperKillCode, hit);
        } else if (specialMark) {
            packet.SetCodeEntry(target->GetType(), target->GetUID(), kHelperSpecialCode, hit);
        } else if (effectMark) {
            const GPMoveObject* on = casterMark ? caster : target;
            packet.SetCodeEntry(on->GetType(), on->GetUID(), 0, hit);
        } else if (selfMark) {
            packet.SetEffectEntryKind5(caster->GetType(), caster->GetUID(), 0, 0, 0, 0, 0, 0, hit);
        } else {
            packet.SetEffectEntryWithPair(target->GetType(), target->GetUID(), 0, 0, 0, 0, 0, 0, 0, hit, 0,
                                          0);
        }
    }
    // Called once, after all hits, and not inside the loop; the hits are told apart by the index
    // each entry was given.
    packet.AdvanceEntryIndex();
    // The flag is 1 if the approach flag is at least 1 or GetValue8 is 0. It becomes 0 only when
    // the approach flag is below 1 and GetValue8 is nonzero.
    const uint8_t hitFlag = hits->GetApproachFlag() >= 1 ? 1 : (hits->GetValue8() == 0 ? 1 : 0);
    packet.SetCaster(caster->GetType(), caster->GetUID(), kHelperSkillHitKind, hitFlag);
    HelperPost(packet);
}

// Returns a string of its own, so the caller may keep it after the user is gone. No user gives an
// empty string.
std::string GetMyNickname() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? std::string(user->GetName()) : std::string();
}

// ---- Requests.

bool SendRequest2050() {
    return HelperGame().SendRequest2050();
}
// The forwards from request 2050 down to request 860 add no test of their own: arguments go in as
// given, and the result is that of GameNetClient.
bool SendRequest2503() {
    return HelperGame().SendRequest2503();
}
bool SendRequest3010() {
    return HelperGame().SendRequest3010();
}
bool SendRequest3023() {
    return HelperGame().SendRequest3023();
}
bool SendRequest14() {
    return HelperGame().SendRequest14();
}
bool SendRequest11() {
    return HelperGame().SendRequest11();
}
bool SendRequest810(uint64_t v) {
    return HelperGame().SendRequest810(v);
}
bool SendRequest2140(uint64_t v) {
    return HelperGame().SendRequest2140(v);
}
bool SendRequest2150(uint64_t v) {
    return HelperGame().SendRequest2150(v);
}
bool SendRequest2300(uint64_t v) {
    return HelperGame().SendRequest2300(v);
}
bool SendRequest2790(uint32_t v) {
    return HelperGame().SendRequest2790(v);
}
bool SendRequest2500(uint32_t a, uint32_t b) {
    return HelperGame().SendRequest2500(a, b);
}
bool SendRequest2510(uint64_t a, uint32_t b) {
    return HelperGame().SendRequest2510(a, b);
}
bool SendRequest2030(int16_t a, int16_t b, uint32_t c) {
    return HelperGame().SendRequest2030(a, b, c);
}
bool SendRequest2960(const char* a, uint8_t b, uint8_t c) {
    return HelperGame().SendRequest2960(a, b, c);
}
bool SendRequest860(uint8_t a, uint32_t b, uint8_t c) {
    return HelperGame().SendRequest860(a, b, c);
}

bool SendRequest2100(uint64_t v, const uint64_t* ids) {
    // The mark is set before the request leaves, so it is already in place when an answer comes
    // in. The four requests that follow keep the same order.
    Game::GameManager::GetInstance().SetHeroUpgradeRequested(true);
    return HelperGame().SendRequest2100(v, ids);
}
bool SendRequest2110(uint64_t a, uint64_t b) {
    Game::GameManager::GetInstance().SetHeroUpgradeRequested(true);
    return HelperGame().SendRequest2110(a, b);
}
bool SendRequest2120(uint64_t a, uint64_t b) {
    Game::GameManager::GetInstance().SetHeroUpgradeRequested(true);
    return HelperGame().SendRequest2120(a, b);
}
bool SendRequest2130(uint64_t a, uint64_t b) {
    Game::GameManager::GetInstance().SetHeroUpgradeRequested(true);
    return HelperGame().SendRequest2130(a, b);
}
bool SendRequest2103(uint64_t a, uint64_t b, uint32_t c) {
    Game::GameManager::GetInstance().SetHeroUpgradeRequested(true);
    // Only the low eight bits of c are sent, so 256 would arrive as 0.
    return HelperGame().SendRequest2103(a, b, static_cast<uint8_t>(c));
}

bool SendRequest880(uint64_t a, uint64_t b, uint32_t c, uint32_t d) {
    // Values 1 and 2 are both sent as 0, while others keep their low byte: 0 stays 0 and 3 stays
    // 3.
    const uint8_t mode = c == 1 || c == 2 ? 0 : static_cast<uint8_t>(c);
    return HelperGame().SendRequest880(a, b, mode, d);
}

// Shares its packet with SendRequest2203ById. This form leaves the second argument 0, the other
// form puts its id there and leaves the rest 0.
bool SendRequest2203(uint32_t a, uint32_t b, uint8_t c) {
    return HelperGame().SendRequest2203(a, 0, static_cast<uint8_t>(b), c);
}

bool SendRequest2203ById(uint32_t v) {
    return HelperGame().SendRequest2203(0, v, 0, 0);
}

// The login platform code is filled in from GameManager here and in SendRequest30, so callers
// don't have to supply it.
bool SendRequest40(const GPUserName* name, const char* text, uint8_t flag) {
    return HelperGame().SendRequest40(name, Game::GameManager::GetInstance().GetLoginPlatformCode(), text,
                                      flag);
}

bool SendRequest30(const GPUserName* name, const char* accountId) {
    return HelperGame().SendRequest30(name, Game::GameManager::GetInstance().GetLoginPlatformCode(),
                                      accountId);
}

bool SendRequest260(uint32_t stageId) {
    // A true result means the request comes too soon, and nothing is sent. SendRequest302 asks the
    // same cool-down, so either of the two can hold back the other.
    if (Game::GameManager::GetInstance().TestAndRestartRequestCooldown()) {
        return false;
    }
    const GCLocalUser* user = HelperUser();
    // Without a user this still passes deck 0 on to GameNetClient, whereas requests 310 and 3070
    // give up.
    return HelperGame().SendRequest260(stageId, user != nullptr ? user->GetCurrentDeckIndex() : 0, 0);
}

bool SendRequest302(uint32_t stageId, uint32_t count) {
    if (Game::GameManager::GetInstance().TestAndRestartRequestCooldown()) {
        return false;
    }
    return HelperGame().SendRequest302(stageId, count);
}

bool SendRequest310(uint32_t floorStageId) {
    const GCLocalUser* user = HelperUser();
    return user != nullptr && HelperGame().SendRequest310(floorStageId, user->GetCurrentDeckIndex(), 0);
}

bool SendRequest3070(uint32_t stageId, uint32_t value) {
    const GCLocalUser* user = HelperUser();
    return user != nullptr && HelperGame().SendRequest3070(stageId, user->GetCurrentDeckIndex(), value, 0);
}

bool SendRequest3406(uint32_t a, uint32_t b) {
    // The user is only tested for presence; the values sent come from the arguments and from
    // GameManager's raid target key.
    return HelperUser() != nullptr &&
           HelperGame().SendRequest3406(a, Game::GameManager::GetInstance().GetRaidTargetKey(), b);
}

// Finds out which deck is being edited and where the hero sits in it, then sends both with the
// deck's fighting power. Mode 0 means the current deck, 1 and 2 the raid decks 4 and 5, and 4 the
// arena deck 3. Any other mode, 3 included, leaves the deck at -1 and takes the fallback.
bool SendRequest840(uint64_t heroUid) {
    const GCLocalUser* user = HelperUser();
    if (user == nullptr) {
        return false;
    }
    int deck = -1;
    switch (Game::GameManager::GetInstance().GetDeckEditMode()) {
    case 0:
        deck = user->GetCurrentDeckIndex();
        break;
    case 1:
        deck = kHelperRaidDeck1;
        break;
    case 2:
        deck = kHelperRaidDeck2;
        break;
    case 4:
        deck = kHelperArenaDeck;
        break;
    default:
        break;
    }
    // The fallback names the current deck but gives the fixed unknown-slot number in place of a
    // looked-up slot. The power still belongs to the deck that is named.
    if (deck < 0) {
        const int current = user->GetCurrentDeckIndex();
        return HelperGame().SendRequest840(static_cast<uint32_t>(current), kHelperUnknownDeckSlot, heroUid,
                                           HelperFightingPower(current));
    }
    const GPDeck* d = user->GetDeck(deck);
    // Deck, slot and power must all describe the same deck. If that deck is missing, the slot goes
    // out as 0.
    const uint32_t slot = d != nullptr ? static_cast<uint32_t>(d->GetHeroSlot(heroUid)) : 0;
    return HelperGame().SendRequest840(static_cast<uint32_t>(deck), slot, heroUid, HelperFightingPower(deck));
}

// The power is worked out from the local deck as it stands at the time of the call, so a change
// that has not yet been made locally is not part of the figure.
bool SendDeckFightingPower(int deck, uint32_t slot, uint64_t heroUid, uint32_t tutorialStep) {
    return HelperGame().SendRequest830(static_cast<uint8_t>(deck), slot, heroUid, HelperFightingPower(deck),
                                       tutorialStep);
}

// Carries two hero uids but otherwise follows SendDeckFightingPower, with the power again taken
// from the deck before any answer.
bool SendDeckFightingPower850(int deck, uint32_t slot, uint64_t heroUid, uint64_t newHeroUid) {
    return HelperGame().SendRequest850(static_cast<uint8_t>(deck), slot, heroUid, newHeroUid,
                                       HelperFightingPower(deck));
}

// The request that matches PostLocalPacket821: it gathers the same six formations but sends them,
// and changes nothing in the local decks itself.
bool ChangeDeckFormation(int deck, uint32_t formation) {
    uint32_t formations[kHelperDeckCount];
    HelperFormations(deck, formation, formations);
    return HelperGame().SendRequest820(formations);
}

// ---- Reads.

int GetCurrentDeckIndex() {
    // The fallback 0 is also a valid deck index, so the result doesn't show whether a user exists.
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetCurrentDeckIndex() : 0;
}
int GetBattleSpeed() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetBattleSpeed() : 0;
}
int GetAutoBattle() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetAutoBattle() : 0;
}
int GetUserLevel() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetLevel() : 0;
}
uint32_t GetUserExp() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetExp() : 0;
}
int GetLevelUpExp() {
    const int level = GetUserLevel();
    // The rule table is asked only for levels 1 to 99. Without a user the level reads 0, which
    // gives 0 here, and so does level 100.
    return level >= 1 && level <= 99 ? GPGameRule::GetInstance().GetAccountExp(level) : 0;
}
int GetStamina() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetStamina() : 0;
}
int GetMaxStamina() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetMaxStamina() : 0;
}
uint64_t GetStaminaChargeTime() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetStaminaChargeTime() : 0;
}
int GetTowerStamina() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetTowerStamina() : 0;
}
int GetMaxTowerStamina() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetMaxTowerStamina() : 0;
}
uint64_t GetTowerStaminaChargeTime() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetTowerStaminaChargeTime() : 0;
}
int GetArenaStamina() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetArenaStamina() : 0;
}
uint64_t GetArenaStaminaChargeTime() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetArenaStaminaChargeTime() : 0;
}
uint32_t GetSiegePoints() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetSiegePoints() : 0;
}
int GetFame() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetFame() : 0;
}
int GetFameLimit() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetFameLimit() : 0;
}
// The value behind this is the user's tower record stage.
uint32_t GetStageProgress() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetTowerRecordStage() : 0;
}
GCHero* GetRepresentativeHero() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetRepresentativeHero() : nullptr;
}
int GetItemSortOrder() {
    GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetInventory()->GetSortOrder() : 0;
}
int GetHeroSortOrder() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetHeroSortOrder() : 0;
}
uint32_t GetHeroSortMode() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetHeroSortMode() : 0;
}
int GetHeroCapacity() {
    const GCLocalUser* user = HelperUser();
    // Each extra slot count is worth five places, so 4 of them give 119. Without a user the result
    // is the base of 99, not 0.
    return 99 + 5 * (user != nullptr ? user->GetExtraHeroSlotCount() : 0);
}
int GetItemCapacity() {
    const GCLocalUser* user = HelperUser();
    // The same rule with a base of 50: 3 extra slot counts give 65.
    return 50 + 5 * (user != nullptr ? user->GetExtraItemSlotCount() : 0);
}
int GetHeroCount() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetHeroCount() : 0;
}
uint64_t GetGold() {
    GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetInventory()->GetGold() : 0;
}
int32_t GetRuby() {
    GCLocalUser* user = HelperUser();
    return user != nullptr ? static_cast<int32_t>(user->GetInventory()->GetRuby()) : 0;
}
int32_t GetCurrencyByType(int type) {
    GCLocalUser* user = HelperUser();
    return user != nullptr ? static_cast<int32_t>(user->GetInventory()->GetCurrency(type)) : 0;
}
// What is returned is the inventory's VIP points, not a sum over its items.
uint32_t GetInventoryValue() {
    GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetInventory()->GetVipPoints() : 0;
}
int GetInventoryCount() {
    GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetInventory()->GetItemCount() : 0;
}
// Counts the user's temporary heroes; GetHeroCount gives the separate hero count.
int GetUserListCount() {
    const GCLocalUser* user = HelperUser();
    return user != nullptr ? user->GetTemporaryHeroCount() : 0;
}
// Walks every stage of every area on each call and keeps no running count, so a caller that needs
// the number often should hold on to it. It doesn't depend on the user.
int GetStageFlagCount() {
    const GCStageTable& table = GCStageTable::GetInstance();
    int count = 0;
    for (int area = 0; area < GCStageTable::kAreaCount; ++area) {
        for (int stage = 0; stage < GCStageTable::kStageCount; ++stage) {
            count += table.IsFlag1Set(area, stage) ? 1 : 0;
        }
    }
    return count;
}
uint32_t GetMailBoxValue() {
    GCLocalUser* user = HelperUser();
    // Both the user and the mail box can be missing, and either case reads as 0.
    const GPMailBox* box = user != nullptr ? user->GetMailBox() : nullptr;
    return box != nullptr ? box->GetBoxValue() : 0;
}
// Looks up the client manager's current stage id in the master data. An id without a template
// gives an empty string.
std::string GetStageName() {
    const GPMDBStageTemplate* stage =
        GPMDBManager::GetInstance().FindStageTemplate(GCClientManager::GetInstance().GetStageId());
    return stage != nullptr ? std::string(stage->GetName()) : std::string();
}
uint32_t GetCurrentDeckFormation() {
    // Without a user the index falls back to 0 and the deck lookup then fails in turn, so the
    // formation is 0.
    return HelperDeckFormation(GetCurrentDeckIndex());
}
uint32_t GetArenaDeckFormation() {
    return HelperDeckFormation(kHelperArenaDeck);
}
uint32_t GetRaidDeck1Formation() {
    return HelperDeckFormation(kHelperRaidDeck1);
}
uint32_t GetRaidDeck2Formation() {
    return HelperDeckFormation(kHelperRaidDeck2);
}
uint32_t GetNowMs() {
    return GCClientManager::GetInstance().GetTimeMs();
}
// A clock separate from GetNowMs. The chat reconnect time below is stamped with the other one, so
// times from the two should not be compared.
uint32_t GetGameNowMs() {
    return GCClientManager::GetInstance().GetGameTimeMs();
}
GCGame* GetStageStateRecord() {
    return GCClientManager::GetInstance().GetStageState();
}
uint8_t* GetUiRecordAddress() {
    return GCClientManager::GetInstance().GetUiRecord();
}
bool IsBattleSyncPaused() {
    return GCClientManager::GetInstance().IsBattleSyncPaused();
}
void SetBattleSyncPaused(bool paused) {
    GCClientManager::GetInstance().SetBattleSyncPaused(paused);
}
bool IsSecondBattleFlagSet() {
    return GCClientManager::GetInstance().GetSecondBattleFlag();
}
void ChangeSecondBattleFlag(bool flag, bool refresh) {
    GCClientManager::GetInstance().SetSecondBattleFlag(flag, refresh);
}
// Clears the marks first and then sorts by the saved order, so a newly chosen order has to be
// saved before this call. ResortItems does the same for the inventory.
void ResortHeroes() {
    if (GCLocalUser* user = HelperUser()) {
        user->ClearHeroFlags();
        user->SortHeroesBySavedOrder();
    }
}
void ResortItems() {
    if (GCLocalUser* user = HelperUser()) {
        GPInventory* inventory = user->GetInventory();
        inventory->ClearNewFlags();
        inventory->SortItemsBySavedOrder();
    }
}

// ---- Chat.

bool SendChatMessage(const char* text) {
    // Always sends kind 1. False also covers a room not yet entered and a text that is null, empty
    // or longer than 199 bytes.
    return ChatNetClient::GetInstance().SendRequest2000(1, text);
}

// Moves the chat to channel n in one of three ways. A number that is not valid only shows a system
// line with the allowed range; a channel that counts as current is reached with request 2013;
// anything else drops the connection and leaves the requested channel and a due reconnect time for
// the next connect.
void ChangeChatChannel(int n) {
    ChatNetClient& chat = ChatNetClient::GetInstance();
    GCNetworkEventSink* sink = chat.GetEventSink();
    // The sink holds the reconnect time, so without one a change of channel could not be arranged.
    if (sink == nullptr) {
        return;
    }
    GPChatServerList& servers = GPChatServerList::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    if (!servers.IsValidChannel(n)) {
        constexpr uint32_t kSystemChatKind = 5;
        // Channels are numbered through all servers: 4 servers with 25 channels each would give
        // the range 1 ~ 100.
        const int highest = servers.GetChannelServerCount() * servers.GetChannelsPerServer();
        std::string text;
        // The words around the range come from the message texts. Without a resource manager the
        // bare range is shown.
        if (Engine::PointerTo<Game::ResourceManager>& resources = Game::ResourceManager::GetInstance()) {
            const auto front = resources->GetMessageText("eResult_validchat_front");
            const auto back = resources->GetMessageText("eResult_validchat_back");
            text.assign(front.begin(), front.end());
            text += "1 ~ " + std::to_string(highest);
            text.append(back.begin(), back.end());
        } else {
            text = "1 ~ " + std::to_string(highest);
        }
        const GPUserName system("System", 0);
        GPPacket2001 line;
        line.Set(kSystemChatKind, &system, 0, text.c_str(), 0);
        const GPPacketView view(line.GetBytes(), line.GetSize());
        // The line goes straight to the handler for packet 2001, so it is treated like a received
        // chat line although nothing was sent or queued.
        GCPacketParser::OnPacket2001(view);
        return;
    }
    const uint32_t now = clients.GetTimeMs();
    if (clients.GetChatRoomKind() == GCClientManager::kChannelChat) {
        // The connection is kept in this case and only the channel group is sent. The result is
        // dropped, so a refused send is not reported to the caller.
        if (servers.IsCurrentChannel(n)) {
            chat.SendRequest2013(static_cast<uint32_t>(servers.GetChannelGroup(n)));
            return;
        }
        chat.Disconnect(false);
        servers.SetRequestedChannel(n);
        // Setting the time to now makes the reconnect due at once; the connection itself is not
        // opened here.
        sink->SetReconnectTimeMs(now);
        return;
    }
    // When coming from another kind of room there may be no connection, so only one that is up or
    // being made is closed.
    if (chat.IsConnected() || chat.IsConnecting()) {
        chat.Disconnect(false);
    }
    servers.SetRequestedChannel(n);
    sink->SetReconnectTimeMs(now);
    // Without this the chat would still count as the former room kind, and the next call would
    // come down this path again instead of using the channel branch above.
    clients.SetChatRoomKind(GCClientManager::kChannelChat);
}
