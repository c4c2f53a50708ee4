/*
 * Keeps one screen record for the process and passes the system version through to AppInfo, so
 * resetting the record leaves the version text alone.
 */
#include "platform/ui/ScreenFacts.h"

#include "platform/foundation/AppInfo.h"

#include <cstdlib>

namespace Platform {

ScreenFacts& ScreenFacts::GetInstance() {
    static ScreenFacts facts;
    return facts;
}

void ScreenFacts::ResetInstance() {
    GetInstance() = ScreenFacts();
}

void ScreenFacts::SetSystemVersion(const std::string& version) {
    AppInfo::GetInstance().SetValue(AppInfo::kSystemVersionKey, version);
}

std::string ScreenFacts::GetSystemVersion() const {
    return AppInfo::GetInstance().GetSystemVersion();
}

double ScreenFacts::GetSystemVersionNumber() const {
    // "9.3.5" reads as 9.3; text without a leading number gives 0.
    return std::strtod(GetSystemVersion().c_str(), nullptr);
}

} // namespace Platform
