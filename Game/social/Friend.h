#pragma once

#include <cstdint>
#include <string>

namespace Game {

// The friend screens' state.
class Friend {
public:
    void Reset() {
        messengerRequestKind = 0;
        selectedTab = 0;
        lastMessengerResultKind = 0;
        lastMessengerResultCode = 0;
        lastMessengerResultReceiver.clear();
        m_visitUserId.clear();
    }
    // The kind of messenger message in progress (0 none; the invitation sets 2).
    void SetMessengerRequestKind(int kind) { messengerRequestKind = kind; }
    void SetInviteState(int kind) { messengerRequestKind = kind; }
    // The outcome of a fame (kind 1) or invitation (kind 2) message to a messenger friend; the friend
    // screens show its popup. Kept until they do.
    void OnMessengerMessageResult(int kind, int code, const std::string& receiver) {
        lastMessengerResultKind = kind;
        lastMessengerResultCode = code;
        lastMessengerResultReceiver = receiver;
    }

    // The user whose village a later visit shows.
    void SetVisitUserId(const std::u32string& userId) { m_visitUserId = userId; }
    const std::u32string& GetVisitUserId() const { return m_visitUserId; }

    int32_t messengerRequestKind = 0;
    int32_t selectedTab = 0;
    int32_t lastMessengerResultKind = 0;
    int32_t lastMessengerResultCode = 0;
    std::string lastMessengerResultReceiver;

private:
    std::u32string m_visitUserId;
};

} // namespace Game
