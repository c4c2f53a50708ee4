#pragma once

// Every packet record of the friend, chat, mail and event group and of the siege, arena, raid and
// connection group, for the tests that walk each id.

#include "Game/protocol/GPPacket2000.h"
#include "Game/protocol/GPPacket2001.h"
#include "Game/protocol/GPPacket2010.h"
#include "Game/protocol/GPPacket2011.h"
#include "Game/protocol/GPPacket2013.h"
#include "Game/protocol/GPPacket2014.h"
#include "Game/protocol/GPPacket2015.h"
#include "Game/protocol/GPPacket2020.h"
#include "Game/protocol/GPPacket2021.h"
#include "Game/protocol/GPPacket2030.h"
#include "Game/protocol/GPPacket2031.h"
#include "Game/protocol/GPPacket2032.h"
#include "Game/protocol/GPPacket2051.h"
#include "Game/protocol/GPPacket2052.h"
#include "Game/protocol/GPPacket2100.h"
#include "Game/protocol/GPPacket2101.h"
#include "Game/protocol/GPPacket2103.h"
#include "Game/protocol/GPPacket2104.h"
#include "Game/protocol/GPPacket2110.h"
#include "Game/protocol/GPPacket2111.h"
#include "Game/protocol/GPPacket2120.h"
#include "Game/protocol/GPPacket2121.h"
#include "Game/protocol/GPPacket2130.h"
#include "Game/protocol/GPPacket2131.h"
#include "Game/protocol/GPPacket2140.h"
#include "Game/protocol/GPPacket2141.h"
#include "Game/protocol/GPPacket2150.h"
#include "Game/protocol/GPPacket2151.h"
#include "Game/protocol/GPPacket2160.h"
#include "Game/protocol/GPPacket2161.h"
#include "Game/protocol/GPPacket2170.h"
#include "Game/protocol/GPPacket2171.h"
#include "Game/protocol/GPPacket2180.h"
#include "Game/protocol/GPPacket2181.h"
#include "Game/protocol/GPPacket2200.h"
#include "Game/protocol/GPPacket2201.h"
#include "Game/protocol/GPPacket2202.h"
#include "Game/protocol/GPPacket2203.h"
#include "Game/protocol/GPPacket2204.h"
#include "Game/protocol/GPPacket2300.h"
#include "Game/protocol/GPPacket2301.h"
#include "Game/protocol/GPPacket2302.h"
#include "Game/protocol/GPPacket2500.h"
#include "Game/protocol/GPPacket2501.h"
#include "Game/protocol/GPPacket2504.h"
#include "Game/protocol/GPPacket2505.h"
#include "Game/protocol/GPPacket2510.h"
#include "Game/protocol/GPPacket2511.h"
#include "Game/protocol/GPPacket2512.h"
#include "Game/protocol/GPPacket2600.h"
#include "Game/protocol/GPPacket2610.h"
#include "Game/protocol/GPPacket2620.h"
#include "Game/protocol/GPPacket2630.h"
#include "Game/protocol/GPPacket2640.h"
#include "Game/protocol/GPPacket2650.h"
#include "Game/protocol/GPPacket2790.h"
#include "Game/protocol/GPPacket2792.h"
#include "Game/protocol/GPPacket2800.h"
#include "Game/protocol/GPPacket2801.h"
#include "Game/protocol/GPPacket2802.h"
#include "Game/protocol/GPPacket2806.h"
#include "Game/protocol/GPPacket2808.h"
#include "Game/protocol/GPPacket2810.h"
#include "Game/protocol/GPPacket2831.h"
#include "Game/protocol/GPPacket2832.h"
#include "Game/protocol/GPPacket2900.h"
#include "Game/protocol/GPPacket2901.h"
#include "Game/protocol/GPPacket2902.h"
#include "Game/protocol/GPPacket2920.h"
#include "Game/protocol/GPPacket2921.h"
#include "Game/protocol/GPPacket2922.h"
#include "Game/protocol/GPPacket2930.h"
#include "Game/protocol/GPPacket2931.h"
#include "Game/protocol/GPPacket2932.h"
#include "Game/protocol/GPPacket2940.h"
#include "Game/protocol/GPPacket2941.h"
#include "Game/protocol/GPPacket2942.h"
#include "Game/protocol/GPPacket2950.h"
#include "Game/protocol/GPPacket2952.h"
#include "Game/protocol/GPPacket2960.h"
#include "Game/protocol/GPPacket2961.h"
#include "Game/protocol/GPPacket2962.h"
#include "Game/protocol/GPPacket2964.h"
#include "Game/protocol/GPPacket2965.h"
#include "Game/protocol/GPPacket2966.h"
#include "Game/protocol/GPPacket2967.h"
#include "Game/protocol/GPPacket2968.h"
#include "Game/protocol/GPPacket2970.h"
#include "Game/protocol/GPPacket2971.h"
#include "Game/protocol/GPPacket2972.h"
#include "Game/protocol/GPPacket2980.h"
#include "Game/protocol/GPPacket2981.h"
#include "Game/protocol/GPPacket2982.h"
#include "Game/protocol/GPPacket2990.h"
#include "Game/protocol/GPPacket3000.h"
#include "Game/protocol/GPPacket3024.h"
#include "Game/protocol/GPPacket3040.h"
#include "Game/protocol/GPPacket3060.h"
#include "Game/protocol/GPPacket3061.h"
#include "Game/protocol/GPPacket3062.h"
#include "Game/protocol/GPPacket3070.h"
#include "Game/protocol/GPPacket3071.h"
#include "Game/protocol/GPPacket3072.h"
#include "Game/protocol/GPPacket3081.h"
#include "Game/protocol/GPPacket3082.h"
#include "Game/protocol/GPPacket3090.h"
#include "Game/protocol/GPPacket3091.h"
#include "Game/protocol/GPPacket3092.h"
#include "Game/protocol/GPPacket3100.h"
#include "Game/protocol/GPPacket3101.h"
#include "Game/protocol/GPPacket3102.h"
#include "Game/protocol/GPPacket3151.h"
#include "Game/protocol/GPPacket3153.h"
#include "Game/protocol/GPPacket3154.h"
#include "Game/protocol/GPPacket3160.h"
#include "Game/protocol/GPPacket3161.h"
#include "Game/protocol/GPPacket3162.h"
#include "Game/protocol/GPPacket3163.h"
#include "Game/protocol/GPPacket3164.h"
#include "Game/protocol/GPPacket3165.h"
#include "Game/protocol/GPPacket3166.h"
#include "Game/protocol/GPPacket3167.h"
#include "Game/protocol/GPPacket3168.h"
#include "Game/protocol/GPPacket3171.h"
#include "Game/protocol/GPPacket3172.h"
#include "Game/protocol/GPPacket3173.h"
#include "Game/protocol/GPPacket3174.h"
#include "Game/protocol/GPPacket3175.h"
#include "Game/protocol/GPPacket3176.h"
#include "Game/protocol/GPPacket3177.h"
#include "Game/protocol/GPPacket3179.h"
#include "Game/protocol/GPPacket3200.h"
#include "Game/protocol/GPPacket3201.h"
#include "Game/protocol/GPPacket3202.h"
#include "Game/protocol/GPPacket3300.h"
#include "Game/protocol/GPPacket3301.h"
#include "Game/protocol/GPPacket3302.h"
#include "Game/protocol/GPPacket3303.h"
#include "Game/protocol/GPPacket3304.h"
#include "Game/protocol/GPPacket3305.h"
#include "Game/protocol/GPPacket3400.h"
#include "Game/protocol/GPPacket3401.h"
#include "Game/protocol/GPPacket3403.h"
#include "Game/protocol/GPPacket3404.h"
#include "Game/protocol/GPPacket3406.h"
#include "Game/protocol/GPPacket3407.h"
#include "Game/protocol/GPPacket3408.h"
#include "Game/protocol/GPPacket3411.h"
#include "Game/protocol/GPPacket3412.h"
#include "Game/protocol/GPPacket3413.h"
#include "Game/protocol/GPPacket3415.h"
#include "Game/protocol/GPPacket3416.h"
#include "Game/protocol/GPPacket3419.h"
#include "Game/protocol/GPPacket3420.h"
#include "Game/protocol/GPPacket3421.h"
#include "Game/protocol/GPPacket3422.h"
#include "Game/protocol/GPPacket3423.h"
#include "Game/protocol/GPPacket3425.h"
#include "Game/protocol/GPPacket3426.h"
#include "Game/protocol/GPPacket3427.h"
#include "Game/protocol/GPPacket3428.h"
#include "Game/protocol/GPPacket3429.h"
#include "Game/protocol/GPPacket3430.h"
#include "Game/protocol/GPPacket3433.h"
#include "Game/protocol/GPPacket3436.h"
#include "Game/protocol/GPPacket3439.h"
#include "Game/protocol/GPPacket3442.h"
#include "Game/protocol/GPPacket3500.h"
#include "Game/protocol/GPPacket3501.h"
#include "Game/protocol/GPPacket3502.h"
#include "Game/protocol/GPPacket3503.h"
#include "Game/protocol/GPPacket3504.h"
#include "Game/protocol/GPPacket3505.h"
#include "Game/protocol/GPPacket3510.h"
#include "Game/protocol/GPPacket3536.h"
#include "Game/protocol/GPPacket3537.h"
#include "Game/protocol/GPPacket3539.h"
#include "Game/protocol/GPPacket3540.h"
#include "Game/protocol/GPPacket3541.h"
#include "Game/protocol/GPPacket3542.h"
#include "Game/protocol/GPPacket3546.h"
#include "Game/protocol/GPPacket3551.h"
#include "Game/protocol/GPPacket3554.h"
#include "Game/protocol/GPPacket3559.h"
#include "Game/protocol/GPFriendsHeaderPackets.h"
#include "Game/protocol/GPSiegeHeaderPackets.h"

template <class... R> struct PacketRecordList {};

using FriendsRecords = PacketRecordList<
    GPPacket2000, GPPacket2001, GPPacket2002, GPPacket2010, GPPacket2011, GPPacket2013, GPPacket2014,
    GPPacket2015, GPPacket2020, GPPacket2021, GPPacket2022, GPPacket2030, GPPacket2031, GPPacket2032,
    GPPacket2050, GPPacket2051, GPPacket2052, GPPacket2100, GPPacket2101, GPPacket2102, GPPacket2103,
    GPPacket2104, GPPacket2105, GPPacket2110, GPPacket2111, GPPacket2112, GPPacket2120, GPPacket2121,
    GPPacket2122, GPPacket2130, GPPacket2131, GPPacket2132, GPPacket2140, GPPacket2141, GPPacket2142,
    GPPacket2150, GPPacket2151, GPPacket2152, GPPacket2160, GPPacket2161, GPPacket2162, GPPacket2170,
    GPPacket2171, GPPacket2172, GPPacket2180, GPPacket2181, GPPacket2182, GPPacket2200, GPPacket2201,
    GPPacket2202, GPPacket2203, GPPacket2204, GPPacket2300, GPPacket2301, GPPacket2302, GPPacket2500,
    GPPacket2501, GPPacket2502, GPPacket2503, GPPacket2504, GPPacket2505, GPPacket2510, GPPacket2511,
    GPPacket2512, GPPacket2600, GPPacket2610, GPPacket2620, GPPacket2630, GPPacket2640, GPPacket2650,
    GPPacket2790, GPPacket2791, GPPacket2792, GPPacket2800, GPPacket2801, GPPacket2802, GPPacket2803,
    GPPacket2806, GPPacket2807, GPPacket2808, GPPacket2810, GPPacket2811, GPPacket2830, GPPacket2831,
    GPPacket2832, GPPacket2900, GPPacket2901, GPPacket2902, GPPacket2920, GPPacket2921, GPPacket2922,
    GPPacket2930, GPPacket2931, GPPacket2932, GPPacket2940, GPPacket2941, GPPacket2942, GPPacket2950,
    GPPacket2952, GPPacket2960, GPPacket2961, GPPacket2962, GPPacket2963, GPPacket2964, GPPacket2965,
    GPPacket2966, GPPacket2967, GPPacket2968, GPPacket2970, GPPacket2971, GPPacket2972, GPPacket2980,
    GPPacket2981, GPPacket2982, GPPacket2990>;

using SiegeRecords = PacketRecordList<
    GPPacket3000, GPPacket3010, GPPacket3011, GPPacket3012, GPPacket3020, GPPacket3021, GPPacket3022,
    GPPacket3023, GPPacket3024, GPPacket3025, GPPacket3030, GPPacket3031, GPPacket3040, GPPacket3060,
    GPPacket3061, GPPacket3062, GPPacket3070, GPPacket3071, GPPacket3072, GPPacket3073, GPPacket3074,
    GPPacket3080, GPPacket3081, GPPacket3082, GPPacket3090, GPPacket3091, GPPacket3092, GPPacket3100,
    GPPacket3101, GPPacket3102, GPPacket3150, GPPacket3151, GPPacket3152, GPPacket3153, GPPacket3154,
    GPPacket3155, GPPacket3160, GPPacket3161, GPPacket3162, GPPacket3163, GPPacket3164, GPPacket3165,
    GPPacket3166, GPPacket3167, GPPacket3168, GPPacket3170, GPPacket3171, GPPacket3172, GPPacket3173,
    GPPacket3174, GPPacket3175, GPPacket3176, GPPacket3177, GPPacket3178, GPPacket3179, GPPacket3200,
    GPPacket3201, GPPacket3202, GPPacket3300, GPPacket3301, GPPacket3302, GPPacket3303, GPPacket3304,
    GPPacket3305, GPPacket3400, GPPacket3401, GPPacket3402, GPPacket3403, GPPacket3404, GPPacket3405,
    GPPacket3406, GPPacket3407, GPPacket3408, GPPacket3409, GPPacket3410, GPPacket3411, GPPacket3412,
    GPPacket3413, GPPacket3415, GPPacket3416, GPPacket3417, GPPacket3418, GPPacket3419, GPPacket3420,
    GPPacket3421, GPPacket3422, GPPacket3423, GPPacket3424, GPPacket3425, GPPacket3426, GPPacket3427,
    GPPacket3428, GPPacket3429, GPPacket3430, GPPacket3431, GPPacket3432, GPPacket3433, GPPacket3434,
    GPPacket3435, GPPacket3436, GPPacket3437, GPPacket3438, GPPacket3439, GPPacket3440, GPPacket3442,
    GPPacket3443, GPPacket3500, GPPacket3501, GPPacket3502, GPPacket3503, GPPacket3504, GPPacket3505,
    GPPacket3510, GPPacket3535, GPPacket3536, GPPacket3537, GPPacket3538, GPPacket3539, GPPacket3540,
    GPPacket3541, GPPacket3542, GPPacket3543, GPPacket3544, GPPacket3545, GPPacket3546, GPPacket3547,
    GPPacket3549, GPPacket3550, GPPacket3551, GPPacket3554, GPPacket3555, GPPacket3556, GPPacket3557,
    GPPacket3558, GPPacket3559, GPPacket3560>;
