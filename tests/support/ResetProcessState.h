#pragma once

namespace TestSupport {

// Returns every process-wide object of the game, the engine, the kit and the platform layers to the state
// a test program starts in: singletons rebuilt or destroyed, test hooks (clocks, waits, log sink, random
// source, name lookup) back to their defaults, the recording bridge emptied. Main thread, with no game or
// kit work running; a GL test calls it while its context is still current (GLTest does), since the
// resource manager deletes textures and programs. Calling it twice in a row is cheap.
void ResetProcessState();

// The shell's process-wide state (its alerts, controller and view values, login state). Weak: only
// programs that link the shell (tests/shell) define it, through the test_shell_reset objects.
__attribute__((weak)) void ResetShellState();

} // namespace TestSupport
