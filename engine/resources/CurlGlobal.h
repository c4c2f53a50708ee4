#pragma once

namespace Engine {

// libcurl's global set-up, done once before the first transfer of any thread; it stays until exit.
void EnsureCurlGlobalInit();

} // namespace Engine
