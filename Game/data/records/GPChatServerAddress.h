#pragma once

#include <cstdint>

// One server of a chat-server list: its address text (at most 99 characters) and port.
class GPChatServerAddress {
public:
    static constexpr int kTextSize = 100;

    GPChatServerAddress() = default;

    // Refuses a null text (0); a longer text keeps its first 99 characters. 1 when stored.
    int Set(const char* text, uint32_t port);
    void Reset();

    const char* GetText() const { return m_text; }
    uint32_t GetPort() const { return m_port; }

private:
    char m_text[kTextSize] = {};
    uint32_t m_port = 0;
};
