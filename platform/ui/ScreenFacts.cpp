#include "platform/ui/ScreenFacts.h"

namespace Platform {

ScreenFacts& ScreenFacts::GetInstance() {
    static ScreenFacts facts;
    return facts;
}

void ScreenFacts::ResetInstance() {
    GetInstance() = ScreenFacts();
}

} // namespace Platform
