#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "Game/data/containers/GPPool.h"

class GCGame;
class GCHero;
class GCLocalUser;
class GPDeck;
class GPMDBProjectileTemplate;
class GPMoveObject;
class GPPacketDataReward;
class GPPacketView;

// Where a queued packet came from: the game-server connection, the chat connection or the client itself.
// The values are the bits of the direction table (GCPacketDirections.h).
enum class GCPacketSource : uint8_t { GameServer = 1, Chat = 2, Local = 4 };

// One receive buffer: a packet of at most 8192 bytes, its received length and its source.
struct GCPacketBuffer {
    static constexpr int kCapacity = 8192;
    size_t length = 0;
    GCPacketSource source = GCPacketSource::Local;
    uint8_t bytes[kCapacity];
};

// The received-packet queue and the dispatch by packet id. Received messages and the packets the client
// posts to itself are copied into fixed 8192-byte buffers and queued; the drain hands each one, through
// the received-packet view, to the handler registered for its id, provided the packet came from a source
// that id may come from. The queue and the free pool are locked pools; everything else runs on the game's
// thread.
class GCPacketParser {
public:
    static constexpr int kBufferSize = GCPacketBuffer::kCapacity;

    // A handler reads its packet through the view during the call only.
    using Handler = bool (*)(const GPPacketView& packet);

    // One row of the registration table: a handled id and its handler, in registration order.
    struct HandlerRow {
        uint16_t id;
        Handler handler;
    };
    static const HandlerRow* GetHandlerTable(int* count);

    // The game's one parser, fed by both connections' event sinks.
    static GCPacketParser& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCPacketParser();
    ~GCPacketParser();
    GCPacketParser(const GCPacketParser&) = delete;
    GCPacketParser& operator=(const GCPacketParser&) = delete;

    // Inserts the game's packet-id -> handler pairs from the registration table, keeping any handler an id
    // already has.
    void RegisterHandlers();

    // Adds count buffers to the free pool; false for a count below 1.
    bool AllocateBuffers(int count);
    // Buffers made so far, wherever they are now.
    int GetBufferCount() const { return static_cast<int>(m_buffers.size()); }

    // Keeps the first handler registered for an id; answers whether this one was kept. An id the client
    // does not handle (no entry in the direction table) is refused.
    bool RegisterHandler(int packetID, Handler handler);
    bool HasHandler(int packetID) const { return m_handlers.count(packetID) != 0; }
    int GetHandlerCount() const { return static_cast<int>(m_handlers.size()); }

    // Copies a packet of at most 8192 bytes into a free buffer and queues it with its source. False
    // (packet dropped) for null data, a length outside 0..8192 or when no buffer is free.
    bool PushPacket(const void* data, int length, GCPacketSource source);
    // The two halves of PushPacket, for a caller that works on the copy before queueing it: a free buffer
    // holding the bytes (null as PushPacket refuses), then the queueing of that buffer.
    GCPacketBuffer* AcquireBuffer(const void* data, int length, GCPacketSource source);
    void QueueBuffer(GCPacketBuffer* buffer);

    // The queue of received packets, oldest first, and the pool of free buffers.
    GPPool<GCPacketBuffer>* GetReceivedQueue() { return &m_queue; }
    GPPool<GCPacketBuffer>* GetFreePool() { return &m_free; }

    // Reads the packet through the view and calls the handler of its id. A packet the view refuses, an id
    // without a handler and a packet from a source its id may not come from are dropped (false);
    // otherwise the handler's answer.
    bool Dispatch(const void* data, size_t length, GCPacketSource source);
    bool Dispatch(const GCPacketBuffer* buffer);

    // Dispatches every queued packet in order, including packets queued while it runs, and returns the
    // buffers to the free pool once the queue is empty. Answers the number dispatched.
    int DispatchQueued();

    // The client data at logout and shutdown: the local user's heroes and items go back to their pools,
    // the client manager's user data is reset, the retained request is forgotten, and chat is switched off
    // and its connection closed at once.
    static void ClearSessionData();

    // Change lists of the answers: item entries of 32 bytes (an item, then its kind: 1 add, 2 remove) and
    // hero entries of 31 bytes (kind at 27: 1 add, 2 remove, 3 enchant update). Entries are read only as
    // far as the bytes hold them; afterwards the list is sorted and the views refreshed.
    static constexpr size_t kItemChangeSize = 32;
    static constexpr size_t kHeroChangeSize = 31;
    static bool ApplyItemChanges(int count, std::span<const uint8_t> entries);
    // The battle stats of the user's current deck and the enemy deck; false without a user or play state.
    static bool RecalcDeckStats(GCLocalUser* user, GCGame* game);
    static void ApplyHeroChanges(int count, std::span<const uint8_t> entries);
    // Keeps the hero's values before an operation changes them, for the operation's result screen.
    static void SaveHeroSnapshot(const GCHero* hero);

    // The raid battle's id, which its report sends back.
    struct RaidBattleState {
        uint32_t raidID = 0;
    };
    RaidBattleState& GetRaidBattle() { return m_raidBattle; }
    // Set by the raid reward: the next raid list is loaded whatever its mode.
    bool IsRaidListRefreshPending() const { return m_raidListRefresh; }

    int GetFreeBufferCount() const { return m_free.GetCount(); }
    int GetQueuedCount() const { return m_queue.GetCount(); }

    // ---- Battle logic used by the skill rules (GCPacketParserBattle.cpp) ----
    // Runs the effect of a triggered skill: the caster itself (target mode 1), the given target or the
    // selected targets; the outcome goes out as a passive result record. moduleIndex 999 makes
    // slotOrSkillID a skill id, otherwise it is the caster's skill slot 1..3.
    bool RunTriggeredSkill(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* target,
                           uint32_t effectID, int32_t moduleIndex, int32_t slotOrSkillID, int32_t extra);
    static bool IsRaidBoss(const GCGame* game, const GPMoveObject* unit);
    // 0 outside the special stage; 1 for its boss, 2 for its other monsters.
    static int GetStageBossRule(const GCGame* game, const GPMoveObject* unit);
    static bool IsSiegeBoss(const GCGame* game, const GPMoveObject* unit);
    static bool IsBossTemplate(const GPMoveObject* unit);
    static bool IsHeroGroup66(const GPMoveObject* unit);
    // The target of an attacker in the deck: hidden, guarded, taunting and weighted members in plain mode;
    // the lowest HP percent and the avoid list in smart mode (flag set, or the attacker's intelligence roll
    // succeeded). True when one was written.
    static bool FindAttackTarget(const GPDeck* deck, GPMoveObject* caster, GPMoveObject** out, int flag);
    // The member with the highest scaled attack (mode 17), defence (mode 18) or max HP; the member in slot 0
    // when none is higher than 0. True when one was written.
    static bool FindHighestStatTarget(const GPDeck* deck, const GPMoveObject* caster, GPMoveObject** out,
                                      int mode);
    // HP changes outside a hit, with the number shown over the unit.
    void HealUnit(GPMoveObject* unit, int32_t amount);
    void ApplyDirectDamage(GPMoveObject* unit, int32_t amount, uint8_t diedFlag);
    void ApplyDirectDamageB(GPMoveObject* unit, int32_t amount, uint8_t diedFlag);
    void ShowAbnormalEffect(GPMoveObject* unit, int effectKind, int textID);
    // Undoes and removes every abnormal of that effect kind from a living unit.
    void RemoveAbnormalsOfKind(GPMoveObject* unit, int effectKind);
    // Deck mates whose battle-start triggered skills hang on the ended effect kind run them again.
    bool RerunAuraPassives(GPMoveObject* unit, int effectKind, uint32_t abnormalID);
    // A transformed unit back in its own form: character made again, its reserved skills dropped, its
    // battle-start triggers (kinds 1 and 10) fired.
    bool RevertTransform(GPMoveObject* unit);
    // The end of a unit's substitution (abnormal kind 30): its side's substitutes leave the deck, the play,
    // the death list and their pool, and the units they replaced come back to their slots fallen. False for
    // a null argument.
    bool RestoreSubstitutedUnits(GCLocalUser* user, GCGame* game, GPMoveObject* unit);

    // ---- Skill hits and damage (GCPacketParserSkillHits.cpp) ----
    // What a launched skill projectile carries to its landing, besides its template, caster and target.
    struct ProjectileLaunch {
        uint8_t hitKind = 0;
        int32_t value = 0;
        uint32_t moduleID = 0;
        uint8_t finalTarget = 0;
        uint8_t notLast = 0;
        uint32_t effectKind = 0;
        uint32_t secondEffectKind = 0;
        int32_t secondValue = 0;
        int32_t thirdValue = 0;
        uint8_t clearReserved = 0;
        uint8_t recoil = 0;
        uint8_t drain = 0;
        uint8_t last = 0;
        int eventNumber = 0;
        uint8_t effect3616 = 0;
        uint8_t effect3626 = 0;
    };
    // A hit of caster on target: HP taken (never below 0), the number shown; with mayFall a target at 0 HP
    // falls. True when it fell.
    bool ApplyEntryDamage(GPMoveObject* caster, GPMoveObject* target, int hitKind, int32_t damage,
                          bool mayFall);
    // The step a hit's caller takes after ApplyEntryDamage: a kind-31 barrier spends one charge (effect 520)
    // and ends with its last; without one, a last stand that has just held the unit at 1 HP ends.
    void ApplyHitBarrier(GPMoveObject* target);
    // Damage without an attacker (recoil, effects): the same, effect 3615 shown.
    void ApplyHitDamage(GPMoveObject* unit, int hitKind, int32_t damage, bool mayFall);
    // A heal with effect 3614 and its number.
    void HealUnitWithNumber(GPMoveObject* unit, int32_t amount);
    // A projectile record taken from the pool, filled and handed to the play; false when none is free.
    bool LaunchProjectile(const GPMDBProjectileTemplate* projectile, GPMoveObject* caster,
                          GPMoveObject* target, const ProjectileLaunch& launch);
    // The start of an effect kind on a unit. Kinds 472 and 473 move the unit to another formation slot and
    // change its deck's formation.
    int ApplyAbnormalEffect(GPMoveObject* unit, int effectKind, int p1, int p2, int p3);
    // The formation bonus of a deck (own deck, or only an enemy deck with its index and level), for every
    // unit or the one of uidFilter.
    int ApplyFormationBonus(GPDeck* ownDeck, GPDeck* enemyDeck, int formationIndex, int formationLevel,
                            uint64_t uidFilter, bool refillHP);

    // ---- Packet handlers, one per handled id (registration order) ----
    static bool OnPacket6(const GPPacketView& packet);
    static bool OnPacket7(const GPPacketView& packet);
    static bool OnPacket12(const GPPacketView& packet);
    static bool OnPacket13(const GPPacketView& packet);
    static bool OnPacket31(const GPPacketView& packet);
    static bool OnPacket32(const GPPacketView& packet);
    static bool OnPacket15(const GPPacketView& packet);
    static bool OnPacket16(const GPPacketView& packet);
    static bool OnPacket18(const GPPacketView& packet);
    static bool OnPacket19(const GPPacketView& packet);
    static bool OnPacket41(const GPPacketView& packet);
    static bool OnPacket42(const GPPacketView& packet);
    static bool OnPacket3501(const GPPacketView& packet);
    static bool OnPacket3502(const GPPacketView& packet);
    static bool OnPacket3504(const GPPacketView& packet);
    static bool OnPacket3505(const GPPacketView& packet);
    static bool OnPacket21(const GPPacketView& packet);
    static bool OnPacket22(const GPPacketView& packet);
    static bool OnPacket51(const GPPacketView& packet);
    static bool OnPacket52(const GPPacketView& packet);
    static bool OnPacket71(const GPPacketView& packet);
    static bool OnPacket81(const GPPacketView& packet);
    static bool OnPacket82(const GPPacketView& packet);
    static bool OnPacket110(const GPPacketView& packet);
    static bool OnPacket90(const GPPacketView& packet);
    static bool OnPacket120(const GPPacketView& packet);
    static bool OnPacket130(const GPPacketView& packet);
    static bool OnPacket200(const GPPacketView& packet);
    static bool OnPacket221(const GPPacketView& packet);
    static bool OnPacket222(const GPPacketView& packet);
    static bool OnPacket224(const GPPacketView& packet);
    static bool OnPacket225(const GPPacketView& packet);
    static bool OnPacket230(const GPPacketView& packet);
    static bool OnPacket240(const GPPacketView& packet);
    static bool OnPacket250(const GPPacketView& packet);
    static bool OnPacket261(const GPPacketView& packet);
    static bool OnPacket262(const GPPacketView& packet);
    static bool OnPacket270(const GPPacketView& packet);
    static bool OnPacket280(const GPPacketView& packet);
    static bool OnPacket300(const GPPacketView& packet);
    static bool OnPacket301(const GPPacketView& packet);
    static bool OnPacket303(const GPPacketView& packet);
    static bool OnPacket304(const GPPacketView& packet);
    static bool OnPacket306(const GPPacketView& packet);
    static bool OnPacket307(const GPPacketView& packet);
    static bool OnPacket311(const GPPacketView& packet);
    static bool OnPacket312(const GPPacketView& packet);
    static bool OnPacket320(const GPPacketView& packet);
    static bool OnPacket330(const GPPacketView& packet);
    static bool OnPacket341(const GPPacketView& packet);
    static bool OnPacket342(const GPPacketView& packet);
    static bool OnPacket3071(const GPPacketView& packet);
    static bool OnPacket3072(const GPPacketView& packet);
    static bool OnPacket3073(const GPPacketView& packet);
    static bool OnPacket3074(const GPPacketView& packet);
    static bool OnPacket3081(const GPPacketView& packet);
    static bool OnPacket3082(const GPPacketView& packet);
    static bool OnPacket3091(const GPPacketView& packet);
    static bool OnPacket3092(const GPPacketView& packet);
    static bool OnPacket1356(const GPPacketView& packet);
    static bool OnPacket351(const GPPacketView& packet);
    static bool OnPacket352(const GPPacketView& packet);
    static bool OnPacket360(const GPPacketView& packet);
    static bool OnPacket370(const GPPacketView& packet);
    static bool OnPacket381(const GPPacketView& packet);
    static bool OnPacket382(const GPPacketView& packet);
    static bool OnPacket391(const GPPacketView& packet);
    static bool OnPacket392(const GPPacketView& packet);
    static bool OnPacket400(const GPPacketView& packet);
    static bool OnPacket410(const GPPacketView& packet);
    static bool OnPacket420(const GPPacketView& packet);
    static bool OnPacket430(const GPPacketView& packet);
    static bool OnPacket441(const GPPacketView& packet);
    static bool OnPacket442(const GPPacketView& packet);
    static bool OnPacket451(const GPPacketView& packet);
    static bool OnPacket452(const GPPacketView& packet);
    static bool OnPacket460(const GPPacketView& packet);
    static bool OnPacket470(const GPPacketView& packet);
    static bool OnPacket480(const GPPacketView& packet);
    static bool OnPacket490(const GPPacketView& packet);
    static bool OnPacket500(const GPPacketView& packet);
    static bool OnPacket510(const GPPacketView& packet);
    static bool OnPacket520(const GPPacketView& packet);
    static bool OnPacket530(const GPPacketView& packet);
    static bool OnPacket540(const GPPacketView& packet);
    static bool OnPacket550(const GPPacketView& packet);
    static bool OnPacket560(const GPPacketView& packet);
    static bool OnPacket730(const GPPacketView& packet);
    static bool OnPacket740(const GPPacketView& packet);
    static bool OnPacket750(const GPPacketView& packet);
    static bool OnPacket570(const GPPacketView& packet);
    static bool OnPacket580(const GPPacketView& packet);
    static bool OnPacket581(const GPPacketView& packet);
    static bool OnPacket582(const GPPacketView& packet);
    static bool OnPacket600(const GPPacketView& packet);
    static bool OnPacket610(const GPPacketView& packet);
    static bool OnPacket611(const GPPacketView& packet);
    static bool OnPacket620(const GPPacketView& packet);
    static bool OnPacket630(const GPPacketView& packet);
    static bool OnPacket635(const GPPacketView& packet);
    static bool OnPacket640(const GPPacketView& packet);
    static bool OnPacket650(const GPPacketView& packet);
    static bool OnPacket660(const GPPacketView& packet);
    static bool OnPacket670(const GPPacketView& packet);
    static bool OnPacket680(const GPPacketView& packet);
    static bool OnPacket690(const GPPacketView& packet);
    static bool OnPacket700(const GPPacketView& packet);
    static bool OnPacket710(const GPPacketView& packet);
    static bool OnPacket720(const GPPacketView& packet);
    static bool OnPacket760(const GPPacketView& packet);
    static bool OnPacket770(const GPPacketView& packet);
    static bool OnPacket780(const GPPacketView& packet);
    static bool OnPacket781(const GPPacketView& packet);
    static bool OnPacket790(const GPPacketView& packet);
    static bool OnPacket800(const GPPacketView& packet);
    static bool OnPacket811(const GPPacketView& packet);
    static bool OnPacket812(const GPPacketView& packet);
    static bool OnPacket821(const GPPacketView& packet);
    static bool OnPacket822(const GPPacketView& packet);
    static bool OnPacket831(const GPPacketView& packet);
    static bool OnPacket832(const GPPacketView& packet);
    static bool OnPacket841(const GPPacketView& packet);
    static bool OnPacket842(const GPPacketView& packet);
    static bool OnPacket851(const GPPacketView& packet);
    static bool OnPacket852(const GPPacketView& packet);
    static bool OnPacket854(const GPPacketView& packet);
    static bool OnPacket855(const GPPacketView& packet);
    static bool OnPacket861(const GPPacketView& packet);
    static bool OnPacket862(const GPPacketView& packet);
    static bool OnPacket871(const GPPacketView& packet);
    static bool OnPacket872(const GPPacketView& packet);
    static bool OnPacket881(const GPPacketView& packet);
    static bool OnPacket882(const GPPacketView& packet);
    static bool OnPacket2001(const GPPacketView& packet);
    static bool OnPacket2002(const GPPacketView& packet);
    static bool OnPacket2011(const GPPacketView& packet);
    static bool OnPacket2014(const GPPacketView& packet);
    static bool OnPacket2015(const GPPacketView& packet);
    static bool OnPacket2021(const GPPacketView& packet);
    static bool OnPacket2022(const GPPacketView& packet);
    static bool OnPacket3061(const GPPacketView& packet);
    static bool OnPacket3062(const GPPacketView& packet);
    static bool OnPacket2101(const GPPacketView& packet);
    static bool OnPacket2102(const GPPacketView& packet);
    static bool OnPacket2104(const GPPacketView& packet);
    static bool OnPacket2105(const GPPacketView& packet);
    static bool OnPacket2111(const GPPacketView& packet);
    static bool OnPacket2112(const GPPacketView& packet);
    static bool OnPacket2121(const GPPacketView& packet);
    static bool OnPacket2122(const GPPacketView& packet);
    static bool OnPacket2131(const GPPacketView& packet);
    static bool OnPacket2132(const GPPacketView& packet);
    static bool OnPacket2141(const GPPacketView& packet);
    static bool OnPacket2142(const GPPacketView& packet);
    static bool OnPacket2151(const GPPacketView& packet);
    static bool OnPacket2152(const GPPacketView& packet);
    static bool OnPacket2161(const GPPacketView& packet);
    static bool OnPacket2162(const GPPacketView& packet);
    static bool OnPacket2171(const GPPacketView& packet);
    static bool OnPacket2172(const GPPacketView& packet);
    static bool OnPacket2181(const GPPacketView& packet);
    static bool OnPacket2182(const GPPacketView& packet);
    static bool OnPacket2201(const GPPacketView& packet);
    static bool OnPacket2204(const GPPacketView& packet);
    static bool OnPacket2202(const GPPacketView& packet);
    static bool OnPacket2301(const GPPacketView& packet);
    static bool OnPacket2302(const GPPacketView& packet);
    static bool OnPacket2501(const GPPacketView& packet);
    static bool OnPacket2502(const GPPacketView& packet);
    static bool OnPacket2504(const GPPacketView& packet);
    static bool OnPacket2505(const GPPacketView& packet);
    static bool OnPacket2511(const GPPacketView& packet);
    static bool OnPacket2512(const GPPacketView& packet);
    static bool OnPacket2600(const GPPacketView& packet);
    static bool OnPacket2610(const GPPacketView& packet);
    static bool OnPacket2620(const GPPacketView& packet);
    static bool OnPacket2630(const GPPacketView& packet);
    static bool OnPacket2640(const GPPacketView& packet);
    static bool OnPacket2650(const GPPacketView& packet);
    static bool OnPacket100(const GPPacketView& packet);
    static bool OnPacket2031(const GPPacketView& packet);
    static bool OnPacket2032(const GPPacketView& packet);
    static bool OnPacket2051(const GPPacketView& packet);
    static bool OnPacket2052(const GPPacketView& packet);
    static bool OnPacket3000(const GPPacketView& packet);
    static bool OnPacket2791(const GPPacketView& packet);
    static bool OnPacket2792(const GPPacketView& packet);
    static bool OnPacket2801(const GPPacketView& packet);
    static bool OnPacket2802(const GPPacketView& packet);
    static bool OnPacket2810(const GPPacketView& packet);
    static bool OnPacket2811(const GPPacketView& packet);
    static bool OnPacket2901(const GPPacketView& packet);
    static bool OnPacket2902(const GPPacketView& packet);
    static bool OnPacket2921(const GPPacketView& packet);
    static bool OnPacket2922(const GPPacketView& packet);
    static bool OnPacket2931(const GPPacketView& packet);
    static bool OnPacket2932(const GPPacketView& packet);
    static bool OnPacket2941(const GPPacketView& packet);
    static bool OnPacket2942(const GPPacketView& packet);
    static bool OnPacket27(const GPPacketView& packet);
    static bool OnPacket28(const GPPacketView& packet);
    static bool OnPacket2961(const GPPacketView& packet);
    static bool OnPacket2962(const GPPacketView& packet);
    static bool OnPacket3021(const GPPacketView& packet);
    static bool OnPacket3022(const GPPacketView& packet);
    static bool OnPacket3024(const GPPacketView& packet);
    static bool OnPacket3025(const GPPacketView& packet);
    static bool OnPacket2971(const GPPacketView& packet);
    static bool OnPacket2972(const GPPacketView& packet);
    static bool OnPacket2981(const GPPacketView& packet);
    static bool OnPacket2982(const GPPacketView& packet);
    static bool OnPacket2952(const GPPacketView& packet);
    static bool OnPacket1303(const GPPacketView& packet);
    static bool OnPacket1304(const GPPacketView& packet);
    static bool OnPacket1306(const GPPacketView& packet);
    static bool OnPacket1307(const GPPacketView& packet);
    static bool OnPacket1327(const GPPacketView& packet);
    static bool OnPacket1328(const GPPacketView& packet);
    static bool OnPacket1330(const GPPacketView& packet);
    static bool OnPacket1331(const GPPacketView& packet);
    static bool OnPacket1324(const GPPacketView& packet);
    static bool OnPacket1325(const GPPacketView& packet);
    static bool OnPacket1321(const GPPacketView& packet);
    static bool OnPacket1322(const GPPacketView& packet);
    static bool OnPacket1315(const GPPacketView& packet);
    static bool OnPacket1316(const GPPacketView& packet);
    static bool OnPacket1318(const GPPacketView& packet);
    static bool OnPacket1319(const GPPacketView& packet);
    static bool OnPacket1312(const GPPacketView& packet);
    static bool OnPacket1313(const GPPacketView& packet);
    static bool OnPacket2964(const GPPacketView& packet);
    static bool OnPacket2965(const GPPacketView& packet);
    static bool OnPacket2967(const GPPacketView& packet);
    static bool OnPacket2968(const GPPacketView& packet);
    static bool OnPacket1309(const GPPacketView& packet);
    static bool OnPacket1310(const GPPacketView& packet);
    static bool OnPacket1333(const GPPacketView& packet);
    static bool OnPacket1334(const GPPacketView& packet);
    static bool OnPacket1358(const GPPacketView& packet);
    static bool OnPacket1359(const GPPacketView& packet);
    static bool OnPacket1361(const GPPacketView& packet);
    static bool OnPacket1362(const GPPacketView& packet);
    static bool OnPacket1364(const GPPacketView& packet);
    static bool OnPacket1365(const GPPacketView& packet);
    static bool OnPacket1367(const GPPacketView& packet);
    static bool OnPacket1368(const GPPacketView& packet);
    static bool OnPacket1373(const GPPacketView& packet);
    static bool OnPacket1374(const GPPacketView& packet);
    static bool OnPacket1376(const GPPacketView& packet);
    static bool OnPacket1377(const GPPacketView& packet);
    static bool OnPacket1379(const GPPacketView& packet);
    static bool OnPacket1380(const GPPacketView& packet);
    static bool OnPacket3161(const GPPacketView& packet);
    static bool OnPacket3162(const GPPacketView& packet);
    static bool OnPacket3164(const GPPacketView& packet);
    static bool OnPacket3165(const GPPacketView& packet);
    static bool OnPacket3167(const GPPacketView& packet);
    static bool OnPacket3168(const GPPacketView& packet);
    static bool OnPacket3170(const GPPacketView& packet);
    static bool OnPacket3171(const GPPacketView& packet);
    static bool OnPacket3173(const GPPacketView& packet);
    static bool OnPacket3174(const GPPacketView& packet);
    static bool OnPacket3176(const GPPacketView& packet);
    static bool OnPacket3177(const GPPacketView& packet);
    static bool OnPacket3179(const GPPacketView& packet);
    static bool OnPacket1370(const GPPacketView& packet);
    static bool OnPacket1371(const GPPacketView& packet);
    static bool OnPacket3304(const GPPacketView& packet);
    static bool OnPacket3305(const GPPacketView& packet);
    static bool OnPacket1336(const GPPacketView& packet);
    static bool OnPacket1337(const GPPacketView& packet);
    static bool OnPacket1339(const GPPacketView& packet);
    static bool OnPacket1340(const GPPacketView& packet);
    static bool ProcessArenaFriendRankingInfoAck(const GPPacketView& packet);
    static bool OnPacket1343(const GPPacketView& packet);
    static bool OnPacket1345(const GPPacketView& packet);
    static bool OnPacket1346(const GPPacketView& packet);
    static bool OnPacket1348(const GPPacketView& packet);
    static bool OnPacket1349(const GPPacketView& packet);
    static bool OnPacket1351(const GPPacketView& packet);
    static bool OnPacket1352(const GPPacketView& packet);
    static bool OnPacket1354(const GPPacketView& packet);
    static bool OnPacket1355(const GPPacketView& packet);
    static bool OnPacket3101(const GPPacketView& packet);
    static bool OnPacket3102(const GPPacketView& packet);
    static bool OnPacket3201(const GPPacketView& packet);
    static bool OnPacket3202(const GPPacketView& packet);
    static bool OnPacket3301(const GPPacketView& packet);
    static bool OnPacket3302(const GPPacketView& packet);
    static bool OnPacket3401(const GPPacketView& packet);
    static bool OnPacket3402(const GPPacketView& packet);
    static bool OnPacket3404(const GPPacketView& packet);
    static bool OnPacket3405(const GPPacketView& packet);
    static bool OnPacket3407(const GPPacketView& packet);
    static bool OnPacket3408(const GPPacketView& packet);
    static bool OnPacket3409(const GPPacketView& packet);
    static bool OnPacket3410(const GPPacketView& packet);
    static bool OnPacket3412(const GPPacketView& packet);
    static bool OnPacket3413(const GPPacketView& packet);
    static bool OnPacket3415(const GPPacketView& packet);
    static bool OnPacket3417(const GPPacketView& packet);
    static bool OnPacket3418(const GPPacketView& packet);
    static bool OnPacket3420(const GPPacketView& packet);
    static bool OnPacket3421(const GPPacketView& packet);
    static bool OnPacket3423(const GPPacketView& packet);
    static bool OnPacket3424(const GPPacketView& packet);
    static bool OnPacket3427(const GPPacketView& packet);
    static bool OnPacket3428(const GPPacketView& packet);
    static bool OnPacket3430(const GPPacketView& packet);
    static bool OnPacket3431(const GPPacketView& packet);
    static bool OnPacket3425(const GPPacketView& packet);
    static bool OnPacket3151(const GPPacketView& packet);
    static bool OnPacket3152(const GPPacketView& packet);
    static bool OnPacket3154(const GPPacketView& packet);
    static bool OnPacket3155(const GPPacketView& packet);
    static bool OnPacket3436(const GPPacketView& packet);
    static bool OnPacket3437(const GPPacketView& packet);
    static bool OnPacket3439(const GPPacketView& packet);
    static bool OnPacket3440(const GPPacketView& packet);
    static bool OnPacket3442(const GPPacketView& packet);
    static bool OnPacket3443(const GPPacketView& packet);
    static bool OnPacket3011(const GPPacketView& packet);
    static bool OnPacket3012(const GPPacketView& packet);
    static bool OnPacket3030(const GPPacketView& packet);
    static bool OnPacket3031(const GPPacketView& packet);
    static bool OnPacket3040(const GPPacketView& packet);
    static bool OnPacket3549(const GPPacketView& packet);
    static bool OnPacket3550(const GPPacketView& packet);
    static bool OnPacket3551(const GPPacketView& packet);
    static bool OnPacket3554(const GPPacketView& packet);
    static bool OnPacket3555(const GPPacketView& packet);
    static bool OnPacket3556(const GPPacketView& packet);
    static bool OnPacket3557(const GPPacketView& packet);
    static bool OnPacket3558(const GPPacketView& packet);
    static bool OnPacket3559(const GPPacketView& packet);
    static bool OnPacket3560(const GPPacketView& packet);
    static bool OnPacket2808(const GPPacketView& packet);
    static bool OnPacket2831(const GPPacketView& packet);
    static bool OnPacket2832(const GPPacketView& packet);
    static bool OnPacket3535(const GPPacketView& packet);
    static bool OnPacket3433(const GPPacketView& packet);
    static bool OnPacket3434(const GPPacketView& packet);
    static bool OnPacket3537(const GPPacketView& packet);
    static bool OnPacket3538(const GPPacketView& packet);
    static bool OnPacket3540(const GPPacketView& packet);
    static bool OnPacket3541(const GPPacketView& packet);
    static bool OnPacket3543(const GPPacketView& packet);
    static bool OnPacket3544(const GPPacketView& packet);
    static bool OnPacket3546(const GPPacketView& packet);
    static bool OnPacket3547(const GPPacketView& packet);

    // Battle computation: targeting, abnormal effects, turn action, tick and skill phase, team stats and
    // substitutes (GCPacketParserTargeting/Abnormals/Turn/Tick/TeamStats/Substitutes.cpp). Outcomes are
    // posted as local packets; null arguments make each one return false (0) without posting.
    // A roll below the unit's scaled intelligence, kept as its intelligence proc.
    static bool RollIntelligence(GPMoveObject* unit);
    // The end of an effect kind on a unit: the start undone.
    static int RemoveAbnormalEffect(GPMoveObject* unit, int effectKind, int p1, int p2);
    // Mode 110 ends the buffs (abnormal kinds 2, 6, 7), mode 111 the debuffs (kind 3); an ended survive
    // effect (203) sets the out flag.
    static int DispelAbnormals(GPMoveObject* unit, int mode, uint8_t* survivalEnded);
    // Buffs, debuffs and marks lose turns; those at 0 end.
    static int CountDownAbnormals(GPMoveObject* unit, int turns, uint8_t* survivalEnded);
    static int RemoveAbnormalsFromSource(GPMoveObject* unit, uint32_t sourceID);
    static int CleanseAbnormals(GPMoveObject* unit);
    static bool CleanseDeck(GPDeck* deck);
    // Target 0: the template's transform target with the unit's form flags.
    static bool TransformUnit(GPMoveObject* unit, uint32_t targetTemplateID, bool armNow);
    // Ends the first guard (effect kind 220) of the unit; false when it has no abnormals.
    static bool EndGuard(GPMoveObject* unit);
    static int ReshowAbnormalEffects(GPMoveObject* unit);
    static bool ShowSurviveMark(GPMoveObject* unit);
    static bool RemoveSurviveMark(GPMoveObject* unit);
    // One action of the turn list (a pending counterattack, then a pending extra attack, then the next
    // actor): posts exactly one of 570, 500 or 520.
    static bool RunBattleTurn(GCLocalUser* user, GCGame* game, bool forcedCritical);
    // Either side casts a ready skill chosen by the skill AI; true when one was used (610 and 700 posted).
    static bool RunSkillPhase(GCLocalUser* user, GCGame* game);
    static bool JoinWildCardHero(GCLocalUser* user, GCGame* game);
    static int FireBattleStartTriggers(GCLocalUser* user, GCGame* game);
    static int FireWaveTriggers(GCLocalUser* user, GCGame* game);
    // Team stats. The deck arguments: own deck, enemy deck, and a uid above 0 limiting the work to that
    // member; fallen members are skipped.
    static bool RecalcDeckStatsOwnOnly(GCLocalUser* user, GCGame* game);
    static int ApplyCostumeStats(GCLocalUser* user, GCGame* game, bool own, bool enemy, uint64_t uidFilter);
    // skills: 14 player-skill ids of an enemy player (applied without scale), or null for the user's preset.
    static int ApplyPlayerSkillPassives(float scale, GCLocalUser* user, GCGame* game, const uint32_t* skills,
                                        bool skipKind3, bool skipKind15, uint64_t uidFilter);
    static int ApplyModeBonus(GCLocalUser* user, GCGame* game, int bonusPercent, uint64_t uidFilter);
    // itemOverride / valueOverride above 0 replace the member's third item and its value.
    static int ApplyItemOptions(GCLocalUser* user, GCGame* game, bool own, bool enemy, uint64_t uidFilter,
                                uint32_t itemOverride, int32_t valueOverride);
    static int ApplyItemSkillOptions(GCLocalUser* user, GCGame* game, bool own, bool enemy,
                                     uint64_t uidFilter, uint32_t itemOverride);
    static int ApplyLeaderBonus(GPDeck* ownDeck, GPDeck* enemyDeck, uint32_t templateID, int level,
                                uint64_t uidFilter);
    static int ApplyPassiveModule(GPMoveObject* unit, int kind, int32_t value);
    static int ApplyItemOption(GPMoveObject* unit, int kind, int32_t value);
    static int ApplyItemSkillOption(GPMoveObject* unit, int kind, int32_t value);
    static bool SetItemSkillId(GPMoveObject* unit, int kind, uint32_t skillID);
    // Experience for every living hero of the current deck; a level change posts a 430.
    static int GiveDeckExp(int32_t exp);
    static int ResetDeckTurnState(GPDeck* deck);
    // Substitutes: the empty or fallen slots of the unit's side filled when it comes back under abnormal
    // kind 30, and the displaced units back when it ends.
    static bool SummonSubstitutes(GCLocalUser* user, GCGame* game, GPMoveObject* unit);
    static int ProcessSubstituteEnds();
    // The battle-start skills of both sides that react to a unit entering; whether any skill matched.
    static bool ApplyBattleEntrySkills(GPMoveObject* unit);
    // Change lists, hero book and session reset
    // The book place of a hero template gets its obtained and new marks (or its mastered mark); a template
    // without a place changes nothing. Refreshes the views when asked. Always true.
    static bool MarkHeroBookObtained(uint32_t heroTemplateID, bool refresh);
    static bool MarkHeroBookMastered(uint32_t heroTemplateID, bool refresh);
    // The obtained id, the mastered ids (marked and queued for the quest-clear popup) and the notice-only
    // ids (queued). Ids past the fifth read as 0. False for null; the caller refreshes.
    static bool ApplyHeroBookUpdate(const GPPacketDataReward* update);
    // Play-mode hooks of the 790 answer (modes 2, 3 and 8) and mode 7: they look up the inventory and the
    // stage template and use neither. Always true.
    static bool PlayModeHook2();
    static bool PlayModeHook7();
    static bool PlayModeHook3And8();
    // Stored slot hits and the permanent auras (GCPacketParserSlotHits.cpp)
    // Lands the hits a caster keeps for skill slot 1..3 (or its special list, 999), then clears them.
    int ApplySlotHits(GPMoveObject* caster, int slot);
    // ApplySlotHits for every slot 1..3 whose trigger kind is the given one.
    int ApplyTriggerSlotHits(GPMoveObject* caster, int triggerKind);
    // A fallen unit's permanent auras end on both sides unless a living mate of the same hero keeps them.
    bool RemoveAurasOfFallenUnit(GPMoveObject* unit);
    // The unit's living mates run again their battle-start skills that react to the effect kind.
    bool RerunSideAuras(GPMoveObject* unit, int effectKind);

private:
    struct Route {
        Handler handler;
        uint8_t sources;
    };
    std::map<int, Route> m_handlers;
    GPPool<GCPacketBuffer> m_queue;
    GPPool<GCPacketBuffer> m_free;
    std::vector<std::unique_ptr<GCPacketBuffer>> m_buffers;
    std::vector<GCPacketBuffer*> m_draining;
    RaidBattleState m_raidBattle;
    bool m_raidListRefresh = false;
};
