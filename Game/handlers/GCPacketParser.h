#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class GPPacketView;

// The received-packet queue and the dispatch by packet id. Received messages and the packets the client
// posts to itself are copied into fixed 8192-byte buffers and queued; the drain hands each one, through
// the received-packet view, to the handler registered for its id.
class GCPacketParser {
public:
    static constexpr int kBufferSize = 8192;

    // A handler reads its packet through the view during the call only.
    using Handler = bool (*)(const GPPacketView& packet);

    GCPacketParser();
    ~GCPacketParser();
    GCPacketParser(const GCPacketParser&) = delete;
    GCPacketParser& operator=(const GCPacketParser&) = delete;

    // Adds count buffers to the free pool; false for a count below 1.
    bool AllocateBuffers(int count);

    // Keeps the first handler registered for an id; answers whether this one was kept.
    bool RegisterHandler(int packetID, Handler handler);

    // Copies a packet of at most 8192 bytes into a free buffer and queues it. False (packet dropped) for
    // null data, a length outside 0..8192 or when no buffer is free.
    bool PushPacket(const void* data, int length);

    // Reads the packet through the view and calls the handler of its id. A packet the view refuses and an
    // id without a handler are dropped (false); otherwise the handler's answer.
    bool Dispatch(const void* data, size_t length);

    // Dispatches every queued packet in order, including packets queued while it runs, and returns the
    // buffers to the free pool once the queue is empty. Answers the number dispatched.
    int DispatchQueued();

    int GetFreeBufferCount() const { return static_cast<int>(m_free.size()); }
    int GetQueuedCount() const { return static_cast<int>(m_queue.size()); }

private:
    struct Buffer {
        size_t length = 0;
        uint8_t bytes[kBufferSize];
    };

    std::map<int, Handler> m_handlers;
    std::deque<Buffer*> m_queue;
    std::deque<Buffer*> m_free;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    std::vector<Buffer*> m_draining;
};
