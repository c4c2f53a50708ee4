#include "platform/ui/ScreenFacts.h"

#include <cstdlib>

namespace Platform {

ScreenFacts& ScreenFacts::GetInstance() {
    static ScreenFacts facts;
    return facts;
}

void ScreenFacts::ResetInstance() {
    GetInstance() = ScreenFacts();
}

double ScreenFacts::GetSystemVersionNumber() const {
    return std::strtod(m_systemVersion.c_str(), nullptr);
}

} // namespace Platform
