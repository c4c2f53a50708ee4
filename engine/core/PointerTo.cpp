/*
 * Logs failed conversions for the reference templates; it changes nothing itself, the callers
 * leave the reference empty or return null.
 */
#include "engine/core/PointerTo.h"

#include "platform/log/Log.h"

namespace Engine::Detail {

void ReportBadConversion(const char* where) {
    Platform::Log(Platform::LogLevel::Error, "Engine",
                  "reference left empty in %s: the object is not of the exact class, or the class is not at "
                  "the object's address",
                  where);
}

} // namespace Engine::Detail
