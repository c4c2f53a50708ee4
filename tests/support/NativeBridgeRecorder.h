#pragma once

// Recording definitions of the game's bridge functions for test programs: each call is kept so a test can
// read what the game asked of the shell. Reset() forgets everything.
namespace TestSupport {

struct NativeBridgeRecorder {
    // --- Text input (edit boxes) ---

    // --- Screen sleep and web views ---
};

NativeBridgeRecorder& Bridge();
void ResetBridge();

} // namespace TestSupport
