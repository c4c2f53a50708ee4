#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// The header-only packets of the guild, arena and siege group: nothing but size and id.
class GPPacket1303 : public GPGuildPacket<1303> {}; // answer to 1302
class GPPacket1314 : public GPGuildPacket<1314> {}; // guild request from a guild screen node
class GPPacket1315 : public GPGuildPacket<1315> {}; // answer to 1314
class GPPacket1323 : public GPGuildPacket<1323> {}; // guild request from a guild screen node
class GPPacket1324 : public GPGuildPacket<1324> {}; // answer to 1323
class GPPacket1335 : public GPGuildPacket<1335> {}; // arena main request
class GPPacket1341 : public GPGuildPacket<1341> {}; // arena friend ranking request
class GPPacket1343 : public GPGuildPacket<1343> {}; // failure answer to 1341
class GPPacket1350 : public GPGuildPacket<1350> {}; // arena ranking reward request
class GPPacket1356 : public GPGuildPacket<1356> {}; // arena battle sync signal (local)
class GPPacket1357 : public GPGuildPacket<1357> {}; // guild attendance request
class GPPacket1358 : public GPGuildPacket<1358> {}; // guild attendance answer
class GPPacket1360 : public GPGuildPacket<1360> {}; // guild attendance reward request
class GPPacket1368 : public GPGuildPacket<1368> {}; // failure answer to 1366
class GPPacket1378 : public GPGuildPacket<1378> {}; // siege reward request
