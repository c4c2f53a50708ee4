#pragma once

#include <string>

// The addresses of the two policy pages the "web_terms_of_use_" views open. Settings: only https
// addresses are taken, so a page never loads over a plain connection.
namespace Game::ViewContent {

inline constexpr const char* kDefaultPolicyPage1 = "https://help.kelvarin.example/policy/terms.html";
inline constexpr const char* kDefaultPolicyPage2 = "https://help.kelvarin.example/policy/privacy.html";

// Page 1 or 2; any other page gives the empty text.
const std::string& PolicyPageAddress(int page);
// False, and nothing changed, for a page other than 1 or 2 or an address that is not https.
bool SetPolicyPageAddress(int page, const std::string& address);
// Both addresses back to their defaults.
void ResetPolicyPageAddresses();

} // namespace Game::ViewContent
