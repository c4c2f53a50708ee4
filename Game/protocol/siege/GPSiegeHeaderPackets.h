#pragma once

#include "Game/protocol/core/GPSiegePacket.h"

// The header-only packets of the siege, arena, raid and connection group: nothing but size and id.

class GPPacket3010 : public GPSiegePacket<3010> {}; // header-only request
class GPPacket3011 : public GPSiegePacket<3011> {}; // answer to 3010
class GPPacket3012 : public GPSiegePacket<3012> {}; // failure answer to 3010
class GPPacket3020 : public GPSiegePacket<3020> {}; // review reward request
class GPPacket3021 : public GPSiegePacket<3021> {}; // review answer: the review button is shown
class GPPacket3022 : public GPSiegePacket<3022> {}; // review answer: the review button is disabled
class GPPacket3023 : public GPSiegePacket<3023> {}; // staminas request
class GPPacket3025 : public GPSiegePacket<3025> {}; // staminas request failed
class GPPacket3030 : public GPSiegePacket<3030> {}; // answer without body fields
class GPPacket3031 : public GPSiegePacket<3031> {}; // answer without body fields
class GPPacket3073 : public GPSiegePacket<3073> {}; // next wave of the week dungeon battle (local)
class GPPacket3074 : public GPSiegePacket<3074> {}; // wave cleared in the week dungeon battle (local)
class GPPacket3080 : public GPSiegePacket<3080> {}; // header-only request from a node trigger
class GPPacket3150 : public GPSiegePacket<3150> {}; // costume list request
class GPPacket3152 : public GPSiegePacket<3152> {}; // costume list failed
class GPPacket3155 : public GPSiegePacket<3155> {}; // costume request failed
class GPPacket3170 : public GPSiegePacket<3170> {}; // answer without body fields
class GPPacket3178 : public GPSiegePacket<3178> {}; // asks for the 64-bit value of a topaz action
class GPPacket3402 : public GPSiegePacket<3402> {}; // raid list failed
class GPPacket3405 : public GPSiegePacket<3405> {}; // raid participant list failed
class GPPacket3409 : public GPSiegePacket<3409> {}; // raid boss spawn (local)
class GPPacket3410 : public GPSiegePacket<3410> {}; // raid deck set (local)
class GPPacket3417 : public GPSiegePacket<3417> {}; // answer to 3416
class GPPacket3418 : public GPSiegePacket<3418> {}; // failure answer to 3416
class GPPacket3424 : public GPSiegePacket<3424> {}; // raid item making failed
class GPPacket3431 : public GPSiegePacket<3431> {}; // raid item making cancel failed
class GPPacket3432 : public GPSiegePacket<3432> {}; // header-only request sent after the account state
class GPPacket3434 : public GPSiegePacket<3434> {}; // failure answer to 3432
class GPPacket3435 : public GPSiegePacket<3435> {}; // extra item slot purchase
class GPPacket3437 : public GPSiegePacket<3437> {}; // extra item slot purchase failed
class GPPacket3438 : public GPSiegePacket<3438> {}; // extra hero slot purchase
class GPPacket3440 : public GPSiegePacket<3440> {}; // extra hero slot purchase failed
class GPPacket3443 : public GPSiegePacket<3443> {}; // answer without body fields
class GPPacket3535 : public GPSiegePacket<3535> {}; // answer without body fields
class GPPacket3538 : public GPSiegePacket<3538> {}; // ruby consume event failed
class GPPacket3543 : public GPSiegePacket<3543> {}; // answer without body fields
class GPPacket3544 : public GPSiegePacket<3544> {}; // answer without body fields
class GPPacket3545 : public GPSiegePacket<3545> {
}; // header-only request from a system message or a node trigger
class GPPacket3547 : public GPSiegePacket<3547> {}; // answer without body fields
class GPPacket3549 : public GPSiegePacket<3549> {}; // deck select: the next deck (local)
class GPPacket3550 : public GPSiegePacket<3550> {}; // deck select: the previous deck (local)
class GPPacket3555 : public GPSiegePacket<3555> {}; // node-trigger signal (local)
class GPPacket3556 : public GPSiegePacket<3556> {}; // node-trigger signal (local)
class GPPacket3557 : public GPSiegePacket<3557> {}; // answer without body fields
class GPPacket3558 : public GPSiegePacket<3558> {}; // screen refresh signal (local)
class GPPacket3560 : public GPSiegePacket<3560> {}; // signal (local)
