#pragma once

#include "Game/protocol/core/GPFriendsPacket.h"

// The header-only packets of the friend, chat, mail and event group: nothing but size and id.

class GPPacket2002 : public GPFriendsPacket<2002> {}; // chat answer without body fields
class GPPacket2022 : public GPFriendsPacket<2022> {}; // tutorial step failed
class GPPacket2050 : public GPFriendsPacket<2050> {}; // quest list request
class GPPacket2102 : public GPFriendsPacket<2102> {}; // hero enchant failed
class GPPacket2105 : public GPFriendsPacket<2105> {}; // hero upgrade failed
class GPPacket2112 : public GPFriendsPacket<2112> {}; // hero combine failed
class GPPacket2122 : public GPFriendsPacket<2122> {}; // hero limit break failed
class GPPacket2132 : public GPFriendsPacket<2132> {}; // hero evolution failed
class GPPacket2142 : public GPFriendsPacket<2142> {}; // hero sale failed
class GPPacket2152 : public GPFriendsPacket<2152> {}; // item sale failed
class GPPacket2162 : public GPFriendsPacket<2162> {}; // item enchant failed
class GPPacket2172 : public GPFriendsPacket<2172> {}; // item upgrade failed
class GPPacket2182 : public GPFriendsPacket<2182> {}; // item evolution failed
class GPPacket2502 : public GPFriendsPacket<2502> {}; // mail list failed
class GPPacket2503 : public GPFriendsPacket<2503> {}; // new-mail check request
class GPPacket2791 : public GPFriendsPacket<2791> {}; // purchase start answer
class GPPacket2803 : public GPFriendsPacket<2803> {}; // header-only request from a system message
class GPPacket2807 : public GPFriendsPacket<2807> {}; // header-only request from a system message
class GPPacket2811 : public GPFriendsPacket<2811> {}; // answer without body fields
class GPPacket2830 : public GPFriendsPacket<2830> {}; // balance request
class GPPacket2963 : public GPFriendsPacket<2963> {}; // friend fame request
