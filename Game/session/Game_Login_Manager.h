#pragma once

#include <cstdint>

class GPPacket21;

// The login state machine of the game-server connection, run once a frame before the game's other network
// work: it runs the kit while the connection is up or coming up, drops a connection marked lost, ends a
// connect that takes 20 s, hands a lost link to the game manager's link-lost step, and after a reconnect
// sends the auth login (20) once 3.0 s have passed.
class Game_Login_Manager {
public:
    static constexpr float kMaxTickSeconds = 1.0f;
    static constexpr float kConnectTimeoutSeconds = 20.0f;
    static constexpr float kAuthWaitSeconds = 3.0f;

    static Game_Login_Manager& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // One frame with the time capped at 1 s. Answers 1 while a request or the re-authentication is in
    // flight, 2 in states None and DetectDisconnect with nothing awaited, else 0.
    int Tick(float seconds);
    // The connection step of Tick.
    void UpdateConnection(float seconds);
    // Sets WaitAuthLoginAck and sends the auth login with the game manager's values.
    bool SendAuthLogin();

    // The wait before the auth login, armed on entering AuthLoginReq (a reconnect, or server notice 9).
    bool IsAuthWaitArmed() const { return m_authWaitArmed != 0; }
    void ArmAuthWait() {
        m_authWaitArmed = 1;
        m_authWaitTimer = 0;
    }
    float GetAuthWaitTimer() const { return m_authWaitTimer; }
    float GetConnectTimer() const { return m_connectTimer; }

private:
    uint8_t m_authWaitArmed = 0;
    float m_authWaitTimer = 0;
    float m_connectTimer = 0;
};

// The answer to the auth login accepted: from AuthLoginReq or WaitAuthLoginAck the enter request goes as
// a reconnect (flag 1, state EnterGameServerReq), otherwise with flag 0; the answer's name becomes the
// user's. False when nothing was sent.
bool RequestEnterGameServer(const GPPacket21* answer);
