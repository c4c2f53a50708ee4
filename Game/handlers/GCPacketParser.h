#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Game/data/containers/GPPool.h"

class GCGame;
class GCLocalUser;
class GPDeck;
class GPMoveObject;
class GPPacketView;

// One receive buffer: a packet of at most 8192 bytes and its length.
struct GCPacketBuffer {
    static constexpr int kCapacity = 8192;
    size_t length = 0;
    uint8_t bytes[kCapacity];
};

// The received-packet queue and the dispatch by packet id. Received messages and the packets the client
// posts to itself are copied into fixed 8192-byte buffers and queued; the drain hands each one, through
// the received-packet view, to the handler registered for its id. The queue and the free pool are locked
// pools; everything else runs on the game's thread.
class GCPacketParser {
public:
    static constexpr int kBufferSize = GCPacketBuffer::kCapacity;

    // A handler reads its packet through the view during the call only.
    using Handler = bool (*)(const GPPacketView& packet);

    // The game's one parser, fed by both connections' event sinks.
    static GCPacketParser& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCPacketParser();
    ~GCPacketParser();
    GCPacketParser(const GCPacketParser&) = delete;
    GCPacketParser& operator=(const GCPacketParser&) = delete;

    // Inserts the game's packet-id -> handler pairs (none yet: the handlers come with their packets).
    void RegisterHandlers();

    // Adds count buffers to the free pool; false for a count below 1.
    bool AllocateBuffers(int count);
    // Buffers made so far, wherever they are now.
    int GetBufferCount() const { return static_cast<int>(m_buffers.size()); }

    // Keeps the first handler registered for an id; answers whether this one was kept.
    bool RegisterHandler(int packetID, Handler handler);

    // Copies a packet of at most 8192 bytes into a free buffer and queues it. False (packet dropped) for
    // null data, a length outside 0..8192 or when no buffer is free.
    bool PushPacket(const void* data, int length);
    // The two halves of PushPacket, for a caller that works on the copy before queueing it: a free buffer
    // holding the bytes (null as PushPacket refuses), then the queueing of that buffer.
    GCPacketBuffer* AcquireBuffer(const void* data, int length);
    void QueueBuffer(GCPacketBuffer* buffer);

    // The queue of received packets, oldest first, and the pool of free buffers.
    GPPool<GCPacketBuffer>* GetReceivedQueue() { return &m_queue; }
    GPPool<GCPacketBuffer>* GetFreePool() { return &m_free; }

    // Reads the packet through the view and calls the handler of its id. A packet the view refuses and an
    // id without a handler are dropped (false); otherwise the handler's answer.
    bool Dispatch(const void* data, size_t length);
    bool Dispatch(const GCPacketBuffer* buffer);

    // Dispatches every queued packet in order, including packets queued while it runs, and returns the
    // buffers to the free pool once the queue is empty. Answers the number dispatched.
    int DispatchQueued();

    // The client data at logout and shutdown: the local user's heroes and items go back to their pools,
    // the client manager's user data is reset, the retained request is forgotten, and chat is switched off
    // and its connection closed at once.
    void ReleaseClientData();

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
    // The first living, targetable unit of the opposing deck; nothing written when there is none.
    static void FindAttackTarget(const GPDeck* deck, const GPMoveObject* caster, GPMoveObject** out,
                                 int flag);
    // The living unit with the highest max HP, attack (mode 17) or defence (mode 18).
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
    void RevertTransform(GPMoveObject* unit);

private:
    std::map<int, Handler> m_handlers;
    GPPool<GCPacketBuffer> m_queue;
    GPPool<GCPacketBuffer> m_free;
    std::vector<std::unique_ptr<GCPacketBuffer>> m_buffers;
    std::vector<GCPacketBuffer*> m_draining;
};
