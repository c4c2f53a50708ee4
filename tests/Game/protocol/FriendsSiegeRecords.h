/*
 * Gathers packet record types into two compile-time lists that a test can unpack to run the same
 * check on each type. The split follows the id, not the folder of the header: FriendsRecords runs
 * from 2000 to 2990 and SiegeRecords from 3000 to 3560, so heroes and mail records appear in both.
 * A list entry needs its type declared by one of the includes, but an included record that is not
 * listed goes unnoticed and is simply not walked. A new record therefore needs both its include
 * and its place in the list.
 */
#pragma once

// Every packet record of the friend, chat, mail and event group and of the siege, arena, raid and
// connection group, for the tests that walk each id.

#include "Game/protocol/friends/GPPacket2000.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/protocol/friends/GPPacket2010.h"
#include "Game/protocol/friends/GPPacket2011.h"
#include "Game/protocol/friends/GPPacket2013.h"
#include "Game/protocol/friends/GPPacket2014.h"
#include "Game/protocol/friends/GPPacket2015.h"
#include "Game/protocol/login/GPPacket2020.h"
#include "Game/protocol/login/GPPacket2021.h"
#include "Game/protocol/mail/GPPacket2030.h"
#include "Game/protocol/mail/GPPacket2031.h"
#include "Game/protocol/mail/GPPacket2032.h"
#include "Game/protocol/mail/GPPacket2051.h"
#include "Game/protocol/mail/GPPacket2052.h"
#include "Game/protocol/heroes/GPPacket2100.h"
#include "Game/protocol/heroes/GPPacket2101.h"
#include "Game/protocol/heroes/GPPacket2103.h"
#include "Game/protocol/heroes/GPPacket2104.h"
#include "Game/protocol/heroes/GPPacket2110.h"
#include "Game/protocol/heroes/GPPacket2111.h"
#include "Game/protocol/heroes/GPPacket2120.h"
#include "Game/protocol/heroes/GPPacket2121.h"
#include "Game/protocol/heroes/GPPacket2130.h"
#include "Game/protocol/heroes/GPPacket2131.h"
#include "Game/protocol/heroes/GPPacket2140.h"
#include "Game/protocol/heroes/GPPacket2141.h"
#include "Game/protocol/heroes/GPPacket2150.h"
#include "Game/protocol/heroes/GPPacket2151.h"
#include "Game/protocol/heroes/GPPacket2160.h"
#include "Game/protocol/heroes/GPPacket2161.h"
#include "Game/protocol/heroes/GPPacket2170.h"
#include "Game/protocol/heroes/GPPacket2171.h"
#include "Game/protocol/heroes/GPPacket2180.h"
#include "Game/protocol/heroes/GPPacket2181.h"
#include "Game/protocol/login/GPPacket2200.h"
#include "Game/protocol/login/GPPacket2201.h"
#include "Game/protocol/login/GPPacket2202.h"
#include "Game/protocol/login/GPPacket2203.h"
#include "Game/protocol/login/GPPacket2204.h"
#include "Game/protocol/heroes/GPPacket2300.h"
#include "Game/protocol/heroes/GPPacket2301.h"
#include "Game/protocol/heroes/GPPacket2302.h"
#include "Game/protocol/mail/GPPacket2500.h"
#include "Game/protocol/mail/GPPacket2501.h"
#include "Game/protocol/mail/GPPacket2504.h"
#include "Game/protocol/mail/GPPacket2505.h"
#include "Game/protocol/mail/GPPacket2510.h"
#include "Game/protocol/mail/GPPacket2511.h"
#include "Game/protocol/mail/GPPacket2512.h"
#include "Game/protocol/login/GPPacket2600.h"
#include "Game/protocol/login/GPPacket2610.h"
#include "Game/protocol/login/GPPacket2620.h"
#include "Game/protocol/login/GPPacket2630.h"
#include "Game/protocol/login/GPPacket2640.h"
#include "Game/protocol/heroes/GPPacket2650.h"
#include "Game/protocol/login/GPPacket2790.h"
#include "Game/protocol/login/GPPacket2792.h"
#include "Game/protocol/login/GPPacket2800.h"
#include "Game/protocol/login/GPPacket2801.h"
#include "Game/protocol/login/GPPacket2802.h"
#include "Game/protocol/login/GPPacket2806.h"
#include "Game/protocol/mail/GPPacket2808.h"
#include "Game/protocol/login/GPPacket2810.h"
#include "Game/protocol/login/GPPacket2831.h"
#include "Game/protocol/login/GPPacket2832.h"
#include "Game/protocol/friends/GPPacket2900.h"
#include "Game/protocol/friends/GPPacket2901.h"
#include "Game/protocol/friends/GPPacket2902.h"
#include "Game/protocol/friends/GPPacket2920.h"
#include "Game/protocol/friends/GPPacket2921.h"
#include "Game/protocol/friends/GPPacket2922.h"
#include "Game/protocol/friends/GPPacket2930.h"
#include "Game/protocol/friends/GPPacket2931.h"
#include "Game/protocol/friends/GPPacket2932.h"
#include "Game/protocol/friends/GPPacket2940.h"
#include "Game/protocol/friends/GPPacket2941.h"
#include "Game/protocol/friends/GPPacket2942.h"
#include "Game/protocol/friends/GPPacket2950.h"
#include "Game/protocol/friends/GPPacket2952.h"
#include "Game/protocol/friends/GPPacket2960.h"
#include "Game/protocol/friends/GPPacket2961.h"
#include "Game/protocol/friends/GPPacket2962.h"
#include "Game/protocol/friends/GPPacket2964.h"
#include "Game/protocol/friends/GPPacket2965.h"
#include "Game/protocol/friends/GPPacket2966.h"
#include "Game/protocol/friends/GPPacket2967.h"
#include "Game/protocol/friends/GPPacket2968.h"
#include "Game/protocol/friends/GPPacket2970.h"
#include "Game/protocol/friends/GPPacket2971.h"
#include "Game/protocol/friends/GPPacket2972.h"
#include "Game/protocol/friends/GPPacket2980.h"
#include "Game/protocol/friends/GPPacket2981.h"
#include "Game/protocol/friends/GPPacket2982.h"
#include "Game/protocol/login/GPPacket2990.h"
#include "Game/protocol/connection/GPPacket3000.h"
#include "Game/protocol/login/GPPacket3024.h"
#include "Game/protocol/login/GPPacket3040.h"
#include "Game/protocol/login/GPPacket3060.h"
#include "Game/protocol/login/GPPacket3061.h"
#include "Game/protocol/guild/GPPacket3062.h"
#include "Game/protocol/battle/GPPacket3070.h"
#include "Game/protocol/battle/GPPacket3071.h"
#include "Game/protocol/battle/GPPacket3072.h"
#include "Game/protocol/battle/GPPacket3081.h"
#include "Game/protocol/battle/GPPacket3082.h"
#include "Game/protocol/battle/GPPacket3090.h"
#include "Game/protocol/battle/GPPacket3091.h"
#include "Game/protocol/battle/GPPacket3092.h"
#include "Game/protocol/heroes/GPPacket3100.h"
#include "Game/protocol/heroes/GPPacket3101.h"
#include "Game/protocol/heroes/GPPacket3102.h"
#include "Game/protocol/heroes/GPPacket3151.h"
#include "Game/protocol/heroes/GPPacket3153.h"
#include "Game/protocol/heroes/GPPacket3154.h"
#include "Game/protocol/battle/GPPacket3160.h"
#include "Game/protocol/battle/GPPacket3161.h"
#include "Game/protocol/battle/GPPacket3162.h"
#include "Game/protocol/battle/GPPacket3163.h"
#include "Game/protocol/battle/GPPacket3164.h"
#include "Game/protocol/battle/GPPacket3165.h"
#include "Game/protocol/heroes/GPPacket3166.h"
#include "Game/protocol/heroes/GPPacket3167.h"
#include "Game/protocol/heroes/GPPacket3168.h"
#include "Game/protocol/heroes/GPPacket3171.h"
#include "Game/protocol/heroes/GPPacket3172.h"
#include "Game/protocol/heroes/GPPacket3173.h"
#include "Game/protocol/heroes/GPPacket3174.h"
#include "Game/protocol/heroes/GPPacket3175.h"
#include "Game/protocol/heroes/GPPacket3176.h"
#include "Game/protocol/heroes/GPPacket3177.h"
#include "Game/protocol/battle/GPPacket3179.h"
#include "Game/protocol/heroes/GPPacket3200.h"
#include "Game/protocol/heroes/GPPacket3201.h"
#include "Game/protocol/heroes/GPPacket3202.h"
#include "Game/protocol/mail/GPPacket3300.h"
#include "Game/protocol/mail/GPPacket3301.h"
#include "Game/protocol/mail/GPPacket3302.h"
#include "Game/protocol/mail/GPPacket3303.h"
#include "Game/protocol/mail/GPPacket3304.h"
#include "Game/protocol/mail/GPPacket3305.h"
#include "Game/protocol/raid/GPPacket3400.h"
#include "Game/protocol/raid/GPPacket3401.h"
#include "Game/protocol/raid/GPPacket3403.h"
#include "Game/protocol/raid/GPPacket3404.h"
#include "Game/protocol/raid/GPPacket3406.h"
#include "Game/protocol/raid/GPPacket3407.h"
#include "Game/protocol/raid/GPPacket3408.h"
#include "Game/protocol/raid/GPPacket3411.h"
#include "Game/protocol/raid/GPPacket3412.h"
#include "Game/protocol/raid/GPPacket3413.h"
#include "Game/protocol/raid/GPPacket3415.h"
#include "Game/protocol/raid/GPPacket3416.h"
#include "Game/protocol/raid/GPPacket3419.h"
#include "Game/protocol/raid/GPPacket3420.h"
#include "Game/protocol/raid/GPPacket3421.h"
#include "Game/protocol/raid/GPPacket3422.h"
#include "Game/protocol/raid/GPPacket3423.h"
#include "Game/protocol/raid/GPPacket3425.h"
#include "Game/protocol/raid/GPPacket3426.h"
#include "Game/protocol/raid/GPPacket3427.h"
#include "Game/protocol/raid/GPPacket3428.h"
#include "Game/protocol/raid/GPPacket3429.h"
#include "Game/protocol/raid/GPPacket3430.h"
#include "Game/protocol/mail/GPPacket3433.h"
#include "Game/protocol/heroes/GPPacket3436.h"
#include "Game/protocol/heroes/GPPacket3439.h"
#include "Game/protocol/heroes/GPPacket3442.h"
#include "Game/protocol/login/GPPacket3500.h"
#include "Game/protocol/login/GPPacket3501.h"
#include "Game/protocol/login/GPPacket3502.h"
#include "Game/protocol/login/GPPacket3503.h"
#include "Game/protocol/login/GPPacket3504.h"
#include "Game/protocol/login/GPPacket3505.h"
#include "Game/protocol/login/GPPacket3510.h"
#include "Game/protocol/mail/GPPacket3536.h"
#include "Game/protocol/mail/GPPacket3537.h"
#include "Game/protocol/mail/GPPacket3539.h"
#include "Game/protocol/mail/GPPacket3540.h"
#include "Game/protocol/login/GPPacket3541.h"
#include "Game/protocol/login/GPPacket3542.h"
#include "Game/protocol/login/GPPacket3546.h"
#include "Game/protocol/heroes/GPPacket3551.h"
#include "Game/protocol/mail/GPPacket3554.h"
#include "Game/protocol/battle/GPPacket3559.h"
#include "Game/protocol/friends/GPFriendsHeaderPackets.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"

// Carries types only: it has no members, and nothing is constructed by naming a list. A test gets
// at the records by matching PacketRecordList<R...> in a template of its own and expanding the
// pack R. Nothing here rejects a repeated type, which would just be visited twice, nor checks the
// order; the lists below are kept in ascending id order, which makes a gap or a repeat easy to
// spot. Some entries, such as GPPacket2002, have no header of their own name above and reach this
// file through another include.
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
