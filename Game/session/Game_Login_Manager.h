#pragma once

#include <cstdint>

// The login state machine of the game-server connection, run once a frame before the game's other network
// work. So far it runs the connection (the kit's frame call, which queues received packets, while the
// connection is up or coming up; the disconnect of a connection marked lost; the end of a connect that
// takes 20 s) and the game manager's idle step.
class Game_Login_Manager {
public:
    static constexpr float kMaxTickSeconds = 1.0f;
    static constexpr float kConnectTimeoutSeconds = 20.0f;

    static Game_Login_Manager& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // One frame with the time clamped to 1 s: runs the connection, and in state None with no request
    // awaited the game manager's idle step. Answers 1 while a request awaits its answer (or in state
    // AuthLoginReq while the auth retry is armed), 2 in states None and DetectDisconnect with none awaited,
    // else 0.
    int Tick(float seconds);
    // The connection step of Tick.
    void UpdateConnection(float seconds);

    // The auth-login retry the game manager arms; the auth login itself comes with the login flow.
    bool IsAuthRetryArmed() const { return m_authRetryArmed != 0; }
    void ArmAuthRetry() {
        m_authRetryArmed = 1;
        m_authRetryTimer = 0;
    }
    float GetConnectTimer() const { return m_connectTimer; }

private:
    uint8_t m_authRetryArmed = 0;
    float m_authRetryTimer = 0;
    float m_connectTimer = 0;
};
