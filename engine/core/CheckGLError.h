#pragma once

namespace Engine {

// True when GL has recorded an error since it was last read; reading clears that error. The arguments name
// the operation at the call site (for example "KTXLoader::Initialize()") and are not used.
bool CheckGLError(const char* label, int number, const char* text);

} // namespace Engine
