#pragma once

namespace Platform {

// The device's idle timer: while it is disabled the screen neither dims nor locks. One process-wide
// switch, enabled at start; main thread only.
class IdleTimer {
public:
    static void SetDisabled(bool disabled);
    static bool IsDisabled();
};

} // namespace Platform
