#pragma once

#include <string>

// The guest's credentials in the keychain: items "<push app id>ZELKITGuestID" (service attribute),
// "...ZELKITGuestKey" (value data) and "...ZELKITGuestToken" (service attribute), each with a fallback
// copy in the user defaults.
std::string GetGuestIdFromKeychain();
void SaveGuestIdToKeychain(const std::string& guestId);
std::string GetGuestTokenFromKeychain();
void SaveGuestTokenToKeychain(const std::string& token);
bool HasGuestKey();
// The stored key, or a new upper-case UUID stored and returned.
std::string GetOrCreateGuestKey();
void SaveGuestKeyToKeychain(const std::string& key);
// The three items and their copies, and every stored guest login.
void ResetGuestAccount();
// Once per installation: items of the layout without the app-id prefix move to the new identifiers.
void MigrateGuestKeychain();
// 2 for a text beginning "Pelta" or "quenmar", 1 for "mw", else 0.
int PlatformFromUrlScheme(const std::string& text);
