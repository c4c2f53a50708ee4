#pragma once

// The login state machine of the game-server connection.
class Game_Login_Manager {
public:
    static Game_Login_Manager& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // One frame of the connection with the frame time clamped to 1 s: 1 while a request awaits its
    // answer, 2 in states None and DetectDisconnect with none awaited, else 0.
    int Tick(float seconds);
};
