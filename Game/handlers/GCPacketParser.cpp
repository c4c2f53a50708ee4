#include "Game/handlers/GCPacketParser.h"

#include <cstring>

#include "engine/core/RebuildInPlace.h"

#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketDirections.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "platform/log/Log.h"

GCPacketParser& GCPacketParser::GetInstance() {
    static GCPacketParser parser;
    return parser;
}

void GCPacketParser::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GCPacketParser::GCPacketParser() = default;

// The pools hold pointers only; the buffers themselves go with m_buffers.
GCPacketParser::~GCPacketParser() = default;

void GCPacketParser::RegisterHandlers() {
    int count = 0;
    const HandlerRow* rows = GetHandlerTable(&count);
    for (int i = 0; i < count; ++i) {
        RegisterHandler(rows[i].id, rows[i].handler);
    }
}

bool GCPacketParser::AllocateBuffers(int count) {
    if (count < 1) {
        return false;
    }
    m_buffers.reserve(m_buffers.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_buffers.push_back(std::make_unique<GCPacketBuffer>());
        m_free.Push(m_buffers.back().get());
    }
    m_draining.reserve(m_buffers.size());
    // Every buffer may be queued at once: the queue has room for all of them up front.
    m_queue.Reserve(m_buffers.size());
    return true;
}

bool GCPacketParser::RegisterHandler(int packetID, Handler handler) {
    const uint8_t sources = GCPacketAllowedSources(packetID);
    if (handler == nullptr || sources == 0) {
        return false;
    }
    return m_handlers.emplace(packetID, Route{handler, sources}).second;
}

GCPacketBuffer* GCPacketParser::AcquireBuffer(const void* data, int length, GCPacketSource source) {
    if (data == nullptr || length < 0 || length > kBufferSize) {
        return nullptr;
    }
    GCPacketBuffer* buffer = m_free.Pop(true);
    if (buffer == nullptr) {
        return nullptr;
    }
    std::memcpy(buffer->bytes, data, static_cast<size_t>(length));
    buffer->length = static_cast<size_t>(length);
    buffer->source = source;
    return buffer;
}

void GCPacketParser::QueueBuffer(GCPacketBuffer* buffer) {
    m_queue.Push(buffer);
}

bool GCPacketParser::PushPacket(const void* data, int length, GCPacketSource source) {
    GCPacketBuffer* buffer = AcquireBuffer(data, length, source);
    if (buffer == nullptr) {
        return false;
    }
    QueueBuffer(buffer);
    return true;
}

bool GCPacketParser::Dispatch(const void* data, size_t length, GCPacketSource source) {
    GPPacketView view(data, length);
    if (!view.IsValid()) {
        Platform::Log(Platform::LogLevel::Debug, "Packets", "packet %u dropped: %s",
                      static_cast<unsigned>(view.GetPacketID()),
                      GPPacketView::DescribeStatus(view.GetStatus()));
        return false;
    }
    auto found = m_handlers.find(view.GetPacketID());
    if (found == m_handlers.end()) {
        Platform::Log(Platform::LogLevel::Debug, "Packets", "packet %u has no handler",
                      static_cast<unsigned>(view.GetPacketID()));
        return false;
    }
    Platform::Log(Platform::LogLevel::Debug, "Packets", "packet %u (%zu bytes)",
                  static_cast<unsigned>(view.GetPacketID()), length);
    // A server may drive only the handlers of its own answers; local steps come only from the client.
    if ((found->second.sources & static_cast<uint8_t>(source)) == 0) {
        Platform::Log(Platform::LogLevel::Warning, "Packets", "packet %u from source %u refused",
                      static_cast<unsigned>(view.GetPacketID()), static_cast<unsigned>(source));
        return false;
    }
    const bool handled = found->second.handler(view);
    if (source == GCPacketSource::GameServer) {
        GCClientManager::GetInstance().OnBattleSyncAnswer(view.GetPacketID());
    }
    return handled;
}

bool GCPacketParser::Dispatch(const GCPacketBuffer* buffer) {
    return buffer != nullptr && Dispatch(buffer->bytes, buffer->length, buffer->source);
}

int GCPacketParser::DispatchQueued() {
    // A handler may drain again (a nested frame step); it hands back only the buffers it took itself.
    GPPool<GCPacketBuffer>* queue = GetReceivedQueue();
    GPPool<GCPacketBuffer>* pool = GetFreePool();
    if (queue == nullptr || pool == nullptr) {
        return 0;
    }
    const size_t first = m_draining.size();
    while (GCPacketBuffer* buffer = queue->Pop(true)) {
        Dispatch(buffer);
        m_draining.push_back(buffer);
    }
    // Buffers come back only now, so a drain handles at most as many packets as there are buffers.
    for (size_t i = first; i < m_draining.size(); ++i) {
        pool->Push(m_draining[i]);
    }
    const int drained = static_cast<int>(m_draining.size() - first);
    m_draining.resize(first);
    return drained;
}
