/*
 * Concurrent callers wait in call_once until the first one's libcurl set-up has returned.
 */
#include "engine/resources/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace Engine {

void EnsureCurlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace Engine
