#pragma once

#include <string>

namespace TestSupport {

// The bytes of an MP3 file of silent MPEG-1 Layer III frames (44.1 kHz, 128 kbit/s, 1152 samples each):
// headers and empty side information, which a decoder turns into zero samples.
std::string SilentMp3(int frames, bool stereo);

} // namespace TestSupport
