/*
 * Keeps one changeable address for each of two pages in function-local strings that start at the
 * defaults; reads, checked writes and the reset all go through the same slot function.
 */
#include "Game/ui/content/PolicyPages.h"

namespace Game::ViewContent {

namespace {

// Made on first use: no setting is built before main.
std::string& PolicyPageSlot(int page) {
    static std::string first = kDefaultPolicyPage1;
    static std::string second = kDefaultPolicyPage2;
    return page == 1 ? first : second;
}

} // namespace

const std::string& PolicyPageAddress(int page) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return page == 1 || page == 2 ? PolicyPageSlot(page) : none;
}

bool SetPolicyPageAddress(int page, const std::string& address) {
    // The page is checked first because the slot function treats every number but 1 as page 2. The
    // bare prefix is 8 characters long, so something must follow it.
    if ((page != 1 && page != 2) || address.rfind("https://", 0) != 0 || address.size() <= 8) {
        return false;
    }
    PolicyPageSlot(page) = address;
    return true;
}

void ResetPolicyPageAddresses() {
    PolicyPageSlot(1) = kDefaultPolicyPage1;
    PolicyPageSlot(2) = kDefaultPolicyPage2;
}

} // namespace Game::ViewContent
