#pragma once

// The bodies of the button chains, listed by Game/ui/triggers/UIHandlerButtonChains.cpp. Each takes the
// touched node (present) and the action text the chain was given.

#include "engine/core/PointerTo.h"

#include <string>

namespace Game {

class UIHandler;
class UINode;

namespace ButtonBody {

using Text = std::basic_string<unsigned int>;
using Node = Engine::PointerTo<UINode>;

#define KELVARIN_BUTTON_BODY(name) void name(UIHandler& handler, const Node& node, const Text& text)

// Login, account and channel buttons.
KELVARIN_BUTTON_BODY(ServerConnection);
KELVARIN_BUTTON_BODY(Login);
KELVARIN_BUTTON_BODY(GuestLoginOk);
KELVARIN_BUTTON_BODY(GuestLoginOkTest);
KELVARIN_BUTTON_BODY(DeactivateAccountGame);
KELVARIN_BUTTON_BODY(DeactivateCancel);
KELVARIN_BUTTON_BODY(DeactivateLogin);
KELVARIN_BUTTON_BODY(LoginUsingOndriId);
KELVARIN_BUTTON_BODY(ChannelMove);
KELVARIN_BUTTON_BODY(ChannelGuildMove);
KELVARIN_BUTTON_BODY(PeltaLogin);
KELVARIN_BUTTON_BODY(MoorloLogin);
KELVARIN_BUTTON_BODY(DeactivateNo);
KELVARIN_BUTTON_BODY(OndriLogoutDone);
KELVARIN_BUTTON_BODY(AccountCreationCancel);

} // namespace ButtonBody
} // namespace Game
