#include "Game/handlers/GCPacketParser.h"

#include <cstring>

#include "Game/protocol/core/GPPacketView.h"
#include "platform/log/Log.h"

GCPacketParser::GCPacketParser() = default;

GCPacketParser::~GCPacketParser() = default;

bool GCPacketParser::AllocateBuffers(int count) {
    if (count < 1) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        m_buffers.push_back(std::make_unique<Buffer>());
        m_free.push_back(m_buffers.back().get());
    }
    m_draining.reserve(m_buffers.size());
    return true;
}

bool GCPacketParser::RegisterHandler(int packetID, Handler handler) {
    if (handler == nullptr) {
        return false;
    }
    return m_handlers.emplace(packetID, handler).second;
}

bool GCPacketParser::PushPacket(const void* data, int length) {
    if (data == nullptr || length < 0 || length > kBufferSize || m_free.empty()) {
        return false;
    }
    Buffer* buffer = m_free.front();
    m_free.pop_front();
    std::memcpy(buffer->bytes, data, static_cast<size_t>(length));
    buffer->length = static_cast<size_t>(length);
    m_queue.push_back(buffer);
    return true;
}

bool GCPacketParser::Dispatch(const void* data, size_t length) {
    GPPacketView view(data, length);
    if (!view.IsValid()) {
        Platform::Log(Platform::LogLevel::Debug, "Packets", "packet %u dropped: %s",
                      static_cast<unsigned>(view.GetPacketID()),
                      GPPacketView::DescribeStatus(view.GetStatus()));
        return false;
    }
    auto found = m_handlers.find(view.GetPacketID());
    if (found == m_handlers.end()) {
        return false;
    }
    return found->second(view);
}

int GCPacketParser::DispatchQueued() {
    m_draining.clear();
    while (!m_queue.empty()) {
        Buffer* buffer = m_queue.front();
        m_queue.pop_front();
        Dispatch(buffer->bytes, buffer->length);
        m_draining.push_back(buffer);
    }
    // Buffers come back only now, so a drain handles at most as many packets as there are buffers.
    for (Buffer* buffer : m_draining) {
        m_free.push_back(buffer);
    }
    return static_cast<int>(m_draining.size());
}
