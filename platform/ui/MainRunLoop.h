#pragma once

namespace Platform {

// The main thread's sleep between the desktop loop's turns. The toolkit's main context (the dialogs, the web
// pages and their processes, its timeouts) is polled together with the game window's connection, so one wait
// ends for whichever has work first; what the context then has ready is dispatched before the wait returns.
// Main thread only, except WakeUp.
class MainRunLoop {
public:
    // Sleeps until `fd` (when not negative) is readable, the toolkit's main context has work, WakeUp is
    // called, a signal arrives, or `seconds` pass (negative: no limit; 0: only what is ready now).
    static void Wait(int fd, double seconds);
    // Ends the main thread's Wait, or the next one. Any thread.
    static void WakeUp();
    // SIGINT and SIGTERM, on whichever thread the system delivers them, run `onQuit` on the main thread at
    // the main context's next turn (and end a Wait); null puts the default handling back.
    static void WatchQuitSignals(void (*onQuit)());
};

} // namespace Platform
