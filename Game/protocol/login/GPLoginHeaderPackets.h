#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// The header-only packets of the login, account and stage-entry group: nothing but size and id.
class GPPacket7 : public GPLoginPacket<7> {};   // second server-settings answer
class GPPacket10 : public GPLoginPacket<10> {}; // heartbeat, game and chat connection
class GPPacket11 : public GPLoginPacket<11> {};
class GPPacket14 : public GPLoginPacket<14> {};
class GPPacket15 : public GPLoginPacket<15> {}; // account reset notice
class GPPacket16 : public GPLoginPacket<16> {};
class GPPacket18 : public GPLoginPacket<18> {};
class GPPacket19 : public GPLoginPacket<19> {};
class GPPacket31 : public GPLoginPacket<31> {}; // account check accepted
class GPPacket51 : public GPLoginPacket<51> {};
class GPPacket52 : public GPLoginPacket<52> {};
class GPPacket70 : public GPLoginPacket<70> {};   // token refresh notice
class GPPacket71 : public GPLoginPacket<71> {};   // asks for packet 60
class GPPacket200 : public GPLoginPacket<200> {}; // enter-game-server answer
class GPPacket224 : public GPLoginPacket<224> {}; // guild chat joined
class GPPacket270 : public GPLoginPacket<270> {}; // next wave (local)
class GPPacket280 : public GPLoginPacket<280> {}; // wave cleared (local)
