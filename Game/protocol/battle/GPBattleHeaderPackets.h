#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// The header-only packets of the battle, deck, hero and item group: nothing but size and id.
class GPPacket304 : public GPBattlePacket<304> {}; // registered answer; its handler does nothing
class GPPacket305 : public GPBattlePacket<305> {}; // ruby-paid tower request
class GPPacket307 : public GPBattlePacket<307> {}; // registered answer; its handler does nothing
class GPPacket320 : public GPBattlePacket<320> {}; // next tower wave (local)
class GPPacket330 : public GPBattlePacket<330> {}; // tower wave cleared (local)
class GPPacket351 : public GPBattlePacket<351> {}; // registered answer; its handler does nothing
class GPPacket360 : public GPBattlePacket<360> {}; // next siege wave (local)
class GPPacket370 : public GPBattlePacket<370> {}; // siege wave cleared (local)
class GPPacket400 : public GPBattlePacket<400> {}; // battle start (local)
class GPPacket442 : public GPBattlePacket<442> {}; // registered answer
class GPPacket452 : public GPBattlePacket<452> {}; // registered answer
class GPPacket812 : public GPBattlePacket<812> {}; // failure answer to 810
class GPPacket822 : public GPBattlePacket<822> {}; // failure answer to 820
class GPPacket842 : public GPBattlePacket<842> {}; // failure answer to 840
class GPPacket852 : public GPBattlePacket<852> {}; // failure answer to 850
class GPPacket855 : public GPBattlePacket<855> {}; // failure answer to 853
class GPPacket862 : public GPBattlePacket<862> {}; // failure answer to 860
class GPPacket872 : public GPBattlePacket<872> {}; // failure answer
