/*
 * Keeps the switch as one flag shared by both methods; setting it logs only when the value
 * actually changes.
 */
#include "platform/ui/IdleTimer.h"

#include "platform/log/Log.h"

namespace Platform {

namespace {

bool g_disabled = false;

} // namespace

void IdleTimer::SetDisabled(bool disabled) {
    if (g_disabled != disabled) {
        Log(LogLevel::Debug, "UI", "idle timer %s", disabled ? "disabled" : "enabled");
    }
    g_disabled = disabled;
}

bool IdleTimer::IsDisabled() {
    return g_disabled;
}

} // namespace Platform
