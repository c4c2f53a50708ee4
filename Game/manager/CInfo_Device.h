#pragma once

namespace Game {

// The device information the shell reports: three texts of at most 63 bytes, zero-padded.
struct CInfo_Device {
    char text0[64] = {};
    char text1[64] = {};
    char text2[64] = {};
};

} // namespace Game
