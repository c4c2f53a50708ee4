#pragma once

#include <cstddef>

namespace Game {

// Three device texts the shell reports ("DeviceInfo"), read by the enter-game-server request. One
// process-wide instance, zero-filled on first use.
class CInfo_Device {
public:
    static constexpr std::size_t kTextSize = 64;

    static CInfo_Device& GetSingleton();
    // Tests only: back to the zero-filled state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // A text that does not fit with its terminator (more than 63 bytes) is refused; false then.
    bool SetText0(const char* text) { return SetField(m_text0, text); }
    bool SetText1(const char* text) { return SetField(m_text1, text); }
    bool SetText2(const char* text) { return SetField(m_text2, text); }
    const char* GetText0() const { return m_text0; }
    const char* GetText1() const { return m_text1; }
    const char* GetText2() const { return m_text2; }

private:
    static bool SetField(char (&field)[kTextSize], const char* text);

    char m_text0[kTextSize] = {};
    char m_text1[kTextSize] = {};
    char m_text2[kTextSize] = {};
};

} // namespace Game
