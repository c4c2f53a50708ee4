// The schema of the battle, deck, hero and item packets and of the guild, arena and siege packets, checked
// against layouts written out by hand, and the records of every id checked against the schema.
#include <set>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "Game/protocol/battle/GPBattleHeaderPackets.h"
#include "Game/protocol/guild/GPGuildHeaderPackets.h"
#include "Game/protocol/guild/GPPacket1302.h"
#include "Game/protocol/guild/GPPacket1304.h"
#include "Game/protocol/guild/GPPacket1305.h"
#include "Game/protocol/guild/GPPacket1306.h"
#include "Game/protocol/guild/GPPacket1307.h"
#include "Game/protocol/guild/GPPacket1308.h"
#include "Game/protocol/guild/GPPacket1309.h"
#include "Game/protocol/guild/GPPacket1310.h"
#include "Game/protocol/guild/GPPacket1311.h"
#include "Game/protocol/guild/GPPacket1312.h"
#include "Game/protocol/guild/GPPacket1313.h"
#include "Game/protocol/guild/GPPacket1316.h"
#include "Game/protocol/guild/GPPacket1317.h"
#include "Game/protocol/guild/GPPacket1318.h"
#include "Game/protocol/guild/GPPacket1319.h"
#include "Game/protocol/guild/GPPacket1320.h"
#include "Game/protocol/guild/GPPacket1321.h"
#include "Game/protocol/guild/GPPacket1322.h"
#include "Game/protocol/guild/GPPacket1325.h"
#include "Game/protocol/guild/GPPacket1326.h"
#include "Game/protocol/guild/GPPacket1327.h"
#include "Game/protocol/guild/GPPacket1328.h"
#include "Game/protocol/guild/GPPacket1329.h"
#include "Game/protocol/guild/GPPacket1330.h"
#include "Game/protocol/guild/GPPacket1331.h"
#include "Game/protocol/guild/GPPacket1332.h"
#include "Game/protocol/guild/GPPacket1333.h"
#include "Game/protocol/guild/GPPacket1334.h"
#include "Game/protocol/arena/GPPacket1336.h"
#include "Game/protocol/arena/GPPacket1337.h"
#include "Game/protocol/arena/GPPacket1338.h"
#include "Game/protocol/arena/GPPacket1339.h"
#include "Game/protocol/arena/GPPacket1340.h"
#include "Game/protocol/arena/GPPacket1342.h"
#include "Game/protocol/arena/GPPacket1344.h"
#include "Game/protocol/arena/GPPacket1345.h"
#include "Game/protocol/arena/GPPacket1346.h"
#include "Game/protocol/arena/GPPacket1347.h"
#include "Game/protocol/arena/GPPacket1348.h"
#include "Game/protocol/arena/GPPacket1349.h"
#include "Game/protocol/arena/GPPacket1351.h"
#include "Game/protocol/arena/GPPacket1352.h"
#include "Game/protocol/arena/GPPacket1353.h"
#include "Game/protocol/arena/GPPacket1354.h"
#include "Game/protocol/arena/GPPacket1355.h"
#include "Game/protocol/guild/GPPacket1359.h"
#include "Game/protocol/guild/GPPacket1361.h"
#include "Game/protocol/guild/GPPacket1362.h"
#include "Game/protocol/siege/GPPacket1363.h"
#include "Game/protocol/siege/GPPacket1364.h"
#include "Game/protocol/siege/GPPacket1365.h"
#include "Game/protocol/siege/GPPacket1366.h"
#include "Game/protocol/siege/GPPacket1367.h"
#include "Game/protocol/siege/GPPacket1369.h"
#include "Game/protocol/siege/GPPacket1370.h"
#include "Game/protocol/siege/GPPacket1371.h"
#include "Game/protocol/siege/GPPacket1372.h"
#include "Game/protocol/siege/GPPacket1373.h"
#include "Game/protocol/siege/GPPacket1374.h"
#include "Game/protocol/siege/GPPacket1375.h"
#include "Game/protocol/siege/GPPacket1376.h"
#include "Game/protocol/siege/GPPacket1377.h"
#include "Game/protocol/siege/GPPacket1379.h"
#include "Game/protocol/siege/GPPacket1380.h"
#include "Game/protocol/battle/GPPacket300.h"
#include "Game/protocol/battle/GPPacket301.h"
#include "Game/protocol/battle/GPPacket302.h"
#include "Game/protocol/battle/GPPacket303.h"
#include "Game/protocol/battle/GPPacket306.h"
#include "Game/protocol/battle/GPPacket310.h"
#include "Game/protocol/battle/GPPacket311.h"
#include "Game/protocol/battle/GPPacket312.h"
#include "Game/protocol/battle/GPPacket340.h"
#include "Game/protocol/battle/GPPacket341.h"
#include "Game/protocol/battle/GPPacket342.h"
#include "Game/protocol/battle/GPPacket352.h"
#include "Game/protocol/siege/GPPacket380.h"
#include "Game/protocol/siege/GPPacket381.h"
#include "Game/protocol/siege/GPPacket382.h"
#include "Game/protocol/battle/GPPacket391.h"
#include "Game/protocol/battle/GPPacket392.h"
#include "Game/protocol/battle/GPPacket410.h"
#include "Game/protocol/battle/GPPacket420.h"
#include "Game/protocol/battle/GPPacket430.h"
#include "Game/protocol/battle/GPPacket441.h"
#include "Game/protocol/battle/GPPacket451.h"
#include "Game/protocol/battle/GPPacket460.h"
#include "Game/protocol/battle/GPPacket470.h"
#include "Game/protocol/battle/GPPacket480.h"
#include "Game/protocol/battle/GPPacket490.h"
#include "Game/protocol/battle/GPPacket500.h"
#include "Game/protocol/battle/GPPacket510.h"
#include "Game/protocol/battle/GPPacket520.h"
#include "Game/protocol/battle/GPPacket530.h"
#include "Game/protocol/battle/GPPacket540.h"
#include "Game/protocol/battle/GPPacket550.h"
#include "Game/protocol/battle/GPPacket560.h"
#include "Game/protocol/battle/GPPacket570.h"
#include "Game/protocol/battle/GPPacket580.h"
#include "Game/protocol/battle/GPPacket581.h"
#include "Game/protocol/battle/GPPacket582.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket611.h"
#include "Game/protocol/battle/GPPacket620.h"
#include "Game/protocol/battle/GPPacket630.h"
#include "Game/protocol/battle/GPPacket635.h"
#include "Game/protocol/battle/GPPacket640.h"
#include "Game/protocol/battle/GPPacket650.h"
#include "Game/protocol/battle/GPPacket660.h"
#include "Game/protocol/battle/GPPacket670.h"
#include "Game/protocol/battle/GPPacket680.h"
#include "Game/protocol/battle/GPPacket690.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/battle/GPPacket720.h"
#include "Game/protocol/battle/GPPacket730.h"
#include "Game/protocol/battle/GPPacket740.h"
#include "Game/protocol/battle/GPPacket750.h"
#include "Game/protocol/battle/GPPacket760.h"
#include "Game/protocol/battle/GPPacket770.h"
#include "Game/protocol/battle/GPPacket780.h"
#include "Game/protocol/battle/GPPacket781.h"
#include "Game/protocol/battle/GPPacket790.h"
#include "Game/protocol/battle/GPPacket800.h"
#include "Game/protocol/heroes/GPPacket810.h"
#include "Game/protocol/heroes/GPPacket811.h"
#include "Game/protocol/heroes/GPPacket820.h"
#include "Game/protocol/heroes/GPPacket821.h"
#include "Game/protocol/heroes/GPPacket830.h"
#include "Game/protocol/heroes/GPPacket831.h"
#include "Game/protocol/heroes/GPPacket832.h"
#include "Game/protocol/heroes/GPPacket840.h"
#include "Game/protocol/heroes/GPPacket841.h"
#include "Game/protocol/heroes/GPPacket850.h"
#include "Game/protocol/heroes/GPPacket851.h"
#include "Game/protocol/heroes/GPPacket853.h"
#include "Game/protocol/heroes/GPPacket854.h"
#include "Game/protocol/heroes/GPPacket860.h"
#include "Game/protocol/heroes/GPPacket861.h"
#include "Game/protocol/mail/GPPacket871.h"
#include "Game/protocol/heroes/GPPacket880.h"
#include "Game/protocol/heroes/GPPacket881.h"
#include "Game/protocol/heroes/GPPacket882.h"
#include "Game/protocol/core/GPPacketSchema.h"

namespace {
namespace GPPacketSchemaBattleGuildTests {

// One expected packet, written by hand so that it does not depend on the schema it is compared
// with. In the row of 302, the size 14 and the fields \"u32@6 u32@10\" agree because the second
// u32 ends at 10 + 4 = 14. A packet that is only a header has size 6 and an empty field text.
struct Layout {
    uint16_t id;
    // For a packet with entries to the end, the size equals the offset after the star: 1321 has
    // size 18 and \"*@18\", so 18 bytes come before the first entry.
    uint16_t size;      // exact size, the read extent, or where the entries of a variable packet start
    char direction;     // 'R' request, 'A' answer, 'L' local
    // The test compares this text as a whole, so the order of the fields, the single spaces
    // between them and the choice of signed or unsigned all count. In the row of 300, \"28@35
    // u32@63\" is an item record with its trailing u32, as 35 + 28 = 63.
    const char* fields; // type@offset for scalars, width@offset otherwise, *@offset for entries to the end
};

// Every id from 300 to 1380, in order. The item of 300 and 341 is its 28-byte record and the u32 after it.
const Layout kLayouts[] = {
    {300, 164, 'A',
     "u32@6 u32@10 u32@14 u64@18 u8@26 i16@27 u32@29 u8@33 u8@34 28@35 u32@63 u8@67 31@68 56@99 u8@155 "
     "u32@156 f32@160"},
    {301, 10, 'A', "u32@6"},
    {302, 14, 'R', "u32@6 u32@10"},
    {303, 815, 'A',
     "u32@6 4@10 u32@14 u64@18 i16@26 i16@28 u8@30 i16@31 u32@33 710@37 52@747 f32@799 u32@803 u32@807 "
     "u32@811"},
    {304, 6, 'A', ""},
    {305, 6, 'R', ""},
    {306, 10, 'A', "u32@6"},
    {307, 6, 'A', ""},
    {310, 28, 'R', "u32@6 u8@10 16@11 u8@27"},
    {311, 1063, 'A', "u32@6 u32@10 u8@14 i16@15 i16@17 1032@19 u64@1051 u32@1059"},
    {312, 14, 'A', "u32@6 i16@10 i16@12"},
    {320, 6, 'L', ""},
    {330, 6, 'L', ""},
    {340, 4150, 'R', "u32@6 u8@10 u8@11 u8@12 u32@13 u8@17 u32@18 u32@22 u32@26 u8@30 4111@31 u64@4142"},
    {341, 171, 'A',
     "u32@6 u32@10 u32@14 i16@18 u32@20 u64@24 i16@32 u8@34 28@35 u32@63 u8@67 31@68 52@99 u32@151 12@155 "
     "u32@167"},
    {342, 10, 'A', "u32@6"},
    {351, 6, 'A', ""},
    {352, 10, 'A', "u32@6"},
    {360, 6, 'L', ""},
    {370, 6, 'L', ""},
    {380, 4105, 'R', "7@6 u8@13 4091@14"},
    {381, 98, 'A', "u32@6 i16@10 i16@12 u8@14 31@15 52@46"},
    {382, 10, 'A', "u32@6"},
    {391, 10, 'L', "u32@6"},
    {392, 10, 'A', "u32@6"},
    {400, 6, 'L', ""},
    {410, 7, 'L', "u8@6"},
    {420, 7, 'L', "u8@6"},
    {430, 14, 'L', "u64@6"},
    {441, 34, 'L', "u32@6 u64@10 u32@18 f32@22 f32@26 f32@30"},
    {442, 6, 'A', ""},
    {451, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {452, 6, 'A', ""},
    {460, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {470, 65, 'L',
     "u32@6 u64@10 u32@18 u64@22 u8@30 u32@31 u32@35 u8@39 u32@40 u32@44 u32@48 u32@52 u8@56 u8@57 u8@58 "
     "u32@59 u8@63 u8@64"},
    {480, 18, 'L', "u32@6 u64@10"},
    {490, 19, 'L', "u32@6 u64@10 u8@18"},
    {500, 56, 'L',
     "u32@6 u64@10 u32@18 u64@22 u32@30 u32@34 u8@38 u8@39 u8@40 u32@41 u32@45 u8@49 u32@50 u8@54 u8@55"},
    {510, 19, 'L', "u32@6 u64@10 u8@18"},
    {520, 56, 'L',
     "u32@6 u64@10 u32@18 u64@22 u32@30 u32@34 u8@38 u8@39 u8@40 u32@41 u32@45 u32@49 u8@53 u8@54 u8@55"},
    {530, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {540, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {550, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {560, 18, 'L', "u32@6 u64@10"},
    {570, 26, 'L', "u32@6 u64@10 u32@18 u32@22"},
    {580, 18, 'L', "u64@6 u32@14"},
    {581, 18, 'L', "u64@6 u32@14"},
    {582, 10, 'L', "u32@6"},
    {600, 448, 'L', "u32@6 u64@10 u32@18 u32@22 u32@26 u32@30 u32@34 410@38"},
    {610, 3111, 'L', "u32@6 u64@10 u32@18 u32@22 u32@26 i32@30 3075@34 u8@3109 u8@3110"},
    {611, 10, 'A', "u32@6"},
    {620, 31, 'L', "u32@6 u64@10 u32@18 u64@22 u8@30"},
    {630, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {635, 22, 'L', "u32@6 u64@10 u32@18"},
    {640, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {650, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {660, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {670, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {680, 30, 'L', "u32@6 u64@10 u32@18 u64@22"},
    {690, 18, 'L', "u32@6 u64@10"},
    {700, 170, 'L', "u32@6 160@10"},
    {710, 2200, 'L', "u32@6 u64@10 u32@18 2178@22"},
    {720, 23, 'L', "u32@6 u64@10 u32@18 u8@22"},
    {730, 26, 'L', "u32@6 u64@10 u64@18"},
    {740, 18, 'L', "u32@6 u64@10"},
    {750, 18, 'L', "u32@6 u64@10"},
    {760, 11, 'L', "u32@6 u8@10"},
    {770, 11, 'L', "u32@6 u8@10"},
    {780, 10, 'A', "u32@6"},
    {781, 10, 'L', "u32@6"},
    {790, 10, 'L', "u32@6"},
    {800, 10, 'A', "u32@6 *@10"},
    {810, 14, 'R', "u64@6"},
    {811, 14, 'A', "u64@6"},
    {812, 6, 'A', ""},
    {820, 30, 'R', "24@6"},
    {821, 30, 'L', "24@6"},
    {822, 6, 'A', ""},
    {830, 28, 'R', "u8@6 u32@7 u64@11 u32@19 u8@23 u32@24"},
    {831, 32, 'A', "u8@6 u32@7 u64@11 u8@19 u32@20 u64@24"},
    {832, 10, 'A', "u32@6"},
    {840, 26, 'R', "u32@6 u32@10 u64@14 u32@22"},
    {841, 22, 'A', "u32@6 u32@10 u64@14"},
    {842, 6, 'A', ""},
    {850, 31, 'R', "u8@6 u32@7 u64@11 u64@19 u32@27"},
    {851, 27, 'A', "u8@6 u32@7 u64@11 u64@19"},
    {852, 6, 'A', ""},
    {853, 55, 'R', "u8@6 i32@7 40@11 u32@51"},
    {854, 51, 'A', "u8@6 u32@7 40@11"},
    {855, 6, 'A', ""},
    {860, 12, 'R', "u8@6 u32@7 u8@11"},
    {861, 12, 'L', "u8@6 u32@7 u8@11"},
    {862, 6, 'A', ""},
    {871, 10, 'L', "u32@6"},
    {872, 6, 'A', ""},
    {880, 28, 'R', "u64@6 u64@14 u8@22 u32@23 u8@27"},
    {881, 23, 'A', "u64@6 u64@14 u8@22"},
    {882, 10, 'A', "u32@6"},
    {1302, 42, 'R', "36@6"},
    {1303, 6, 'A', ""},
    {1304, 10, 'A', "u32@6"},
    {1305, 172, 'R', "36@6 128@42 u16@170"},
    {1306, 396, 'A', "u64@6 382@14"},
    {1307, 10, 'A', "u32@6"},
    {1308, 43, 'R', "36@6 u8@42"},
    {1309, 43, 'A', "36@6 i8@42"},
    {1310, 10, 'A', "u32@6"},
    {1311, 43, 'R', "36@6 u8@42"},
    {1312, 43, 'A', "36@6 i8@42"},
    {1313, 10, 'A', "u32@6"},
    {1314, 6, 'R', ""},
    {1315, 6, 'A', ""},
    {1316, 10, 'A', "u32@6"},
    {1317, 42, 'R', "36@6"},
    {1318, 42, 'A', "36@6"},
    {1319, 10, 'A', "u32@6"},
    {1320, 270, 'R', "u8@6 128@7 128@135 u8@263 u8@264 u32@265 u8@269"},
    {1321, 18, 'A', "i8@6 i8@7 u32@8 6@12 *@18"},
    {1322, 10, 'A', "u32@6"},
    {1323, 6, 'R', ""},
    {1324, 6, 'A', ""},
    {1325, 10, 'A', "u32@6"},
    {1326, 43, 'R', "u8@6 36@7"},
    {1327, 8, 'A', "i8@6 i8@7 *@8"},
    {1328, 10, 'A', "u32@6"},
    {1329, 43, 'R', "36@6 u8@42"},
    {1330, 394, 'A', "u8@6 382@7 i8@389 u32@390 *@394"},
    {1331, 10, 'A', "u32@6"},
    {1332, 42, 'R', "36@6"},
    {1333, 42, 'A', "36@6"},
    {1334, 10, 'A', "u32@6"},
    {1335, 6, 'R', ""},
    {1336, 110, 'A', "i8@6 u32@7 i16@11 96@13 u8@109"},
    {1337, 10, 'A', "u32@6"},
    {1338, 7, 'R', "u8@6"},
    {1339, 8, 'A', "i8@6 i8@7 *@8"},
    {1340, 10, 'A', "u32@6"},
    {1341, 6, 'R', ""},
    {1342, 7310, 'A', "u32@6 7300@10"},
    {1343, 6, 'A', ""},
    {1344, 61, 'R', "u8@6 u8@7 16@8 36@24 u8@60"},
    {1345, 454, 'A',
     "i16@6 i16@8 u32@10 132@14 i8@146 i16@147 i16@149 i16@151 i16@153 i16@155 220@157 i16@377 56@379 "
     "i16@435 u32@437 u32@441 u64@445 u8@453"},
    {1346, 14, 'A', "u32@6 u32@10"},
    {1347, 4133, 'R', "u8@6 u8@7 u32@8 u8@12 u8@13 4111@14 u64@4125"},
    {1348, 32, 'L', "u8@6 u32@7 i16@11 i16@13 i16@15 u16@17 i16@19 i8@21 i16@22 u64@24"},
    {1349, 10, 'A', "u32@6"},
    {1350, 6, 'R', ""},
    {1351, 18, 'A', "u32@6 u32@10 u32@14"},
    {1352, 10, 'A', "u32@6"},
    {1353, 21, 'R', "u64@6 u32@14 u16@18 u8@20"},
    {1354, 26, 'A', "u32@6 u32@10 u32@14 i16@18 i16@20 i16@22 i16@24"},
    {1355, 10, 'A', "u32@6"},
    {1356, 6, 'L', ""},
    {1357, 6, 'R', ""},
    {1358, 6, 'A', ""},
    {1359, 10, 'A', "u32@6"},
    {1360, 6, 'R', ""},
    {1361, 24, 'A', "2@6 8@8 8@16"},
    {1362, 10, 'A', "u32@6"},
    {1363, 7, 'R', "u8@6"},
    {1364, 317, 'A', "301@6 i8@307 u8@308 8@309 *@317"},
    {1365, 10, 'A', "u32@6"},
    {1366, 12, 'R', "u32@6 u8@10 u8@11"},
    {1367, 16, 'A', "u8@6 u32@7 u32@11 i8@15 *@16"},
    {1368, 6, 'A', ""},
    {1369, 10, 'R', "u32@6"},
    {1370, 21, 'A', "u32@6 u32@10 i8@14 i8@15 u32@16 i8@20 *@21"},
    {1371, 10, 'A', "u32@6"},
    {1372, 33, 'R', "u32@6 u32@10 u8@14 u8@15 16@16 1@32"},
    {1373, 1001, 'A', "i8@6 u32@7 u32@11 u8@15 u32@16 u8@20 u32@21 u32@25 972@29"},
    {1374, 14, 'A', "u32@6 u32@10"},
    {1375, 4137, 'R', "u8@6 u8@7 u32@8 u32@12 u8@16 u32@17 u8@21 u32@22 4111@26"},
    {1376, 12, 'A', "2@6 u32@8"},
    {1377, 10, 'A', "u32@6"},
    {1378, 6, 'R', ""},
    {1379, 7, 'A', "i8@6"},
    {1380, 10, 'A', "u32@6"},
};

// Turns the letter of a row into the value the schema stores. A letter other than R or A counts as
// local, so a mistyped one is not reported here but shows up as a mismatch for a request or an
// answer. The result is a single direction, and the test compares it for equality, so a packet
// listed in the schema with two directions would fail.
uint8_t DirectionOf(char c) {
    return c == 'R' ? GPDirection::Request : c == 'A' ? GPDirection::Answer : GPDirection::Local;
}

// Writes a schema field in the notation of kLayouts, so that a mismatch prints as two readable
// texts. Only type or width and offset go in: the name of a field and the name of its record type
// are left out, and two fields that differ in those alone look the same to this check.
std::string Describe(const GPPacketField& f) {
    // Indexed by the numeric value of the field type, so the order must follow that enumeration
    // from 0, and a scalar type must have a value from 0 to 7. If a type were inserted among them,
    // the names after it would shift and the lookup could run past the array.
    static const char* const kScalarNames[] = {"u8", "i8", "u16", "i16", "u32", "i32", "u64", "f32"};
    std::string at = "@" + std::to_string(f.offset);
    // A non-zero scalar width marks a plain number, which is named by its type: a u32 at offset 6
    // gives \"u32@6\". The other fields fall through and are named by their width.
    if (GPScalarWidth(f.type) != 0) {
        return kScalarNames[static_cast<int>(f.type)] + at;
    }
    // A width of 0 stands for entries that run to the end of the packet. Such a field at offset 10
    // gives \"*@10\", while a 36-byte record at offset 6 gives \"36@6\".
    return (f.width == 0 ? std::string("*") : std::to_string(f.width)) + at;
}

// Compares the table and the schema in both directions. The first loop takes each row to the
// schema, and the second collects the ids the catalogue holds in the two groups, so an id known to
// one side only fails either way.
TEST(GPPacketSchemaBattleGuildTest, EveryIdHasItsSizeDirectionAndFields) {
    std::set<uint16_t> listed;
    for (const Layout& layout : kLayouts) {
        // Adds the id to the messages of the checks below, which otherwise would not tell which
        // row failed.
        SCOPED_TRACE(layout.id);
        listed.insert(layout.id);
        const GPPacketInfo* info = GPPacketSchema::Find(layout.id);
        // Fatal, because info is dereferenced next. The checks after it are not, so a row with a
        // wrong size still gets its direction and fields compared.
        ASSERT_NE(info, nullptr);
        // The ids of the two groups do not mix: the battle, hero and item rows end at 882 and the
        // guild, arena and siege rows start at 1302, so 1000 separates them.
        EXPECT_EQ(info->group, layout.id < 1000 ? GPPacketGroup::BattleHeroesItems : GPPacketGroup::Guild);
        EXPECT_EQ(info->directions, DirectionOf(layout.direction));
        EXPECT_EQ(info->size, layout.size);
        EXPECT_TRUE(GPPacketSchema::HasCompleteFields(layout.id));
        std::string fields;
        for (const GPPacketField& f : GPPacketSchema::GetFields(layout.id)) {
            // The space goes in front of a field once the text holds something, which leaves none
            // at either end. For 302 the text grows from \"u32@6\" to \"u32@6 u32@10\".
            fields += (fields.empty() ? "" : " ") + Describe(f);
        }
        EXPECT_EQ(fields, layout.fields);
    }
    // A packet added to the schema in one of these groups without a row in kLayouts is found here,
    // since the loop above visits the rows alone.
    std::set<uint16_t> grouped;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (info.group == GPPacketGroup::BattleHeroesItems || info.group == GPPacketGroup::Guild) {
            grouped.insert(info.id);
        }
    }
    EXPECT_EQ(grouped, listed);
    // The literal count guards against an id dropped from the schema and the table together, which
    // the comparison of the sets would accept. The set holds distinct ids, 98 up to 882 and 79
    // from 1302 to 1380, so a new packet needs this sum changed as well.
    EXPECT_EQ(listed.size(), 98u + 79u);
}

// Checks where the resend flag is in the five packets that have one, and that no other row has it.
// The offsets agree with the u8 fields in kLayouts; for 1347 it is the first of the two
// neighbouring bytes, 12 and not 13.
TEST(GPPacketSchemaBattleGuildTest, ResendFlags) {
    const std::pair<uint16_t, uint16_t> flags[] = {{340, 30}, {380, 13}, {1347, 12}, {1353, 20}, {1375, 21}};
    for (auto [id, offset] : flags) {
        const GPPacketField* flag = GPPacketSchema::FindResendFlag(id);
        // Fatal, as the next two lines read through the pointer. A packet without a flag answers
        // with null, which the count below relies on.
        ASSERT_NE(flag, nullptr) << id;
        EXPECT_EQ(flag->offset, offset) << id;
        EXPECT_EQ(flag->type, GPFieldType::U8) << id;
    }
    int withFlag = 0;
    for (const Layout& layout : kLayouts) {
        // The comparison adds 1 for a row that has a flag and 0 otherwise. A flag that turned up
        // in a sixth packet would pass the loop above and fail here.
        withFlag += GPPacketSchema::FindResendFlag(layout.id) != nullptr;
    }
    EXPECT_EQ(withFlag, 5);
}

// Each record takes its size, fixed part and field table from the schema; a built one is zero after its
// header.
// The built sizes, written out rather than taken from the schema.
static_assert(sizeof(GPPacket302) == 14 && sizeof(GPPacket310) == 28 && sizeof(GPPacket340) == 4150 &&
              sizeof(GPPacket380) == 4105 && sizeof(GPPacket810) == 14 && sizeof(GPPacket820) == 30 &&
              sizeof(GPPacket830) == 28 && sizeof(GPPacket840) == 26 && sizeof(GPPacket850) == 31 &&
              sizeof(GPPacket853) == 55 && sizeof(GPPacket860) == 12 && sizeof(GPPacket880) == 28 &&
              sizeof(GPPacket1302) == 42 && sizeof(GPPacket1305) == 172 && sizeof(GPPacket1308) == 43 &&
              sizeof(GPPacket1311) == 43 && sizeof(GPPacket1317) == 42 && sizeof(GPPacket1320) == 270 &&
              sizeof(GPPacket1326) == 43 && sizeof(GPPacket1329) == 43 && sizeof(GPPacket1332) == 42 &&
              sizeof(GPPacket1338) == 7 && sizeof(GPPacket1344) == 61 && sizeof(GPPacket1347) == 4133 &&
              sizeof(GPPacket1353) == 21 && sizeof(GPPacket1363) == 7 && sizeof(GPPacket1366) == 12 &&
              sizeof(GPPacket1369) == 10 && sizeof(GPPacket1372) == 33 && sizeof(GPPacket1375) == 4137 &&
              sizeof(GPPacket305) == 6 && sizeof(GPPacket1314) == 6 && sizeof(GPPacket1378) == 6);
// The records of packets marked 'L' in kLayouts, checked at compile time. The list is a selection:
// 460 or 510, for instance, have their size compared in CheckRecord alone. For 710 the size is the
// full one, with room for all entries: 22 + 2178 = 2200.
static_assert(sizeof(GPPacket391) == 10 && sizeof(GPPacket410) == 7 && sizeof(GPPacket420) == 7 &&
              sizeof(GPPacket430) == 14 && sizeof(GPPacket441) == 34 && sizeof(GPPacket451) == 30 &&
              sizeof(GPPacket470) == 65 && sizeof(GPPacket480) == 18 && sizeof(GPPacket490) == 19 &&
              sizeof(GPPacket500) == 56 && sizeof(GPPacket520) == 56 && sizeof(GPPacket570) == 26 &&
              sizeof(GPPacket580) == 18 && sizeof(GPPacket600) == 448 && sizeof(GPPacket610) == 3111 &&
              sizeof(GPPacket620) == 31 && sizeof(GPPacket635) == 22 && sizeof(GPPacket700) == 170 &&
              sizeof(GPPacket710) == 2200 && sizeof(GPPacket720) == 23 && sizeof(GPPacket730) == 26 &&
              sizeof(GPPacket760) == 11 && sizeof(GPPacket781) == 10 && sizeof(GPPacket821) == 30 &&
              sizeof(GPPacket861) == 12 && sizeof(GPPacket871) == 10 && sizeof(GPPacket1348) == 32 &&
              sizeof(GPPacket320) == 6 && sizeof(GPPacket400) == 6 && sizeof(GPPacket1356) == 6);

// An empty type that carries a list of record types. Code cannot get from an id at run time to its
// class, so the types are spelled out once here and handed to CheckRecords as a pack. A new record
// goes into one of the two lists and gets a row in kLayouts; with just one of these,
// RecordsFollowTheSchema fails.
template <class... R> struct RecordList {};
using BattleRecords =
    RecordList<GPPacket300, GPPacket301, GPPacket302, GPPacket303, GPPacket304, GPPacket305, GPPacket306,
               GPPacket307, GPPacket310, GPPacket311, GPPacket312, GPPacket320, GPPacket330, GPPacket340,
               GPPacket341, GPPacket342, GPPacket351, GPPacket352, GPPacket360, GPPacket370, GPPacket380,
               GPPacket381, GPPacket382, GPPacket391, GPPacket392, GPPacket400, GPPacket410, GPPacket420,
               GPPacket430, GPPacket441, GPPacket442, GPPacket451, GPPacket452, GPPacket460, GPPacket470,
               GPPacket480, GPPacket490, GPPacket500, GPPacket510, GPPacket520, GPPacket530, GPPacket540,
               GPPacket550, GPPacket560, GPPacket570, GPPacket580, GPPacket581, GPPacket582, GPPacket600,
               GPPacket610, GPPacket611, GPPacket620, GPPacket630, GPPacket635, GPPacket640, GPPacket650,
               GPPacket660, GPPacket670, GPPacket680, GPPacket690, GPPacket700, GPPacket710, GPPacket720,
               GPPacket730, GPPacket740, GPPacket750, GPPacket760, GPPacket770, GPPacket780, GPPacket781,
               GPPacket790, GPPacket800, GPPacket810, GPPacket811, GPPacket812, GPPacket820, GPPacket821,
               GPPacket822, GPPacket830, GPPacket831, GPPacket832, GPPacket840, GPPacket841, GPPacket842,
               GPPacket850, GPPacket851, GPPacket852, GPPacket853, GPPacket854, GPPacket855, GPPacket860,
               GPPacket861, GPPacket862, GPPacket871, GPPacket872, GPPacket880, GPPacket881, GPPacket882>;
using GuildRecords = RecordList<
    GPPacket1302, GPPacket1303, GPPacket1304, GPPacket1305, GPPacket1306, GPPacket1307, GPPacket1308,
    GPPacket1309, GPPacket1310, GPPacket1311, GPPacket1312, GPPacket1313, GPPacket1314, GPPacket1315,
    GPPacket1316, GPPacket1317, GPPacket1318, GPPacket1319, GPPacket1320, GPPacket1321, GPPacket1322,
    GPPacket1323, GPPacket1324, GPPacket1325, GPPacket1326, GPPacket1327, GPPacket1328, GPPacket1329,
    GPPacket1330, GPPacket1331, GPPacket1332, GPPacket1333, GPPacket1334, GPPacket1335, GPPacket1336,
    GPPacket1337, GPPacket1338, GPPacket1339, GPPacket1340, GPPacket1341, GPPacket1342, GPPacket1343,
    GPPacket1344, GPPacket1345, GPPacket1346, GPPacket1347, GPPacket1348, GPPacket1349, GPPacket1350,
    GPPacket1351, GPPacket1352, GPPacket1353, GPPacket1354, GPPacket1355, GPPacket1356, GPPacket1357,
    GPPacket1358, GPPacket1359, GPPacket1360, GPPacket1361, GPPacket1362, GPPacket1363, GPPacket1364,
    GPPacket1365, GPPacket1366, GPPacket1367, GPPacket1368, GPPacket1369, GPPacket1370, GPPacket1371,
    GPPacket1372, GPPacket1373, GPPacket1374, GPPacket1375, GPPacket1376, GPPacket1377, GPPacket1378,
    GPPacket1379, GPPacket1380>;

// Checks one record class against the schema entry of its id and notes the id in seen. It returns
// void because it uses fatal assertions; one of them ends the check of this record, and
// CheckRecords goes on with the next.
template <class R> void CheckRecord(std::set<uint16_t>& seen) {
    // Records are laid over raw packet bytes at any address. An alignment of 1 lets them start at
    // an odd one and keeps padding out between the fields, and a trivially copyable type may be
    // copied as bytes. A virtual method or an ordinary u32 member would stop the compilation here.
    static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R> && alignof(R) == 1);
    const uint16_t id = R::kPacketID;
    SCOPED_TRACE(id);
    // Noted before the first assertion, so a record that fails below still counts as visited and
    // does not cause a second failure when the ids are compared.
    seen.insert(id);
    const GPPacketInfo* info = GPPacketSchema::Find(id);
    ASSERT_NE(info, nullptr);
    // For a packet with entries to the end, this is the part in front of them: the class of 800
    // has 10 bytes, and its entries lie beyond the object.
    EXPECT_EQ(sizeof(R), info->size);
    EXPECT_EQ(R::kFixedPart, info->fixedPart);
    // Compares addresses, not contents: the record must refer to the very table of the schema, and
    // an equal copy would fail. The length is checked as well, because a shorter range can start
    // at the same address.
    EXPECT_EQ(R::kFields.data(), GPPacketSchema::GetFields(id).data());
    EXPECT_EQ(R::kFields.size(), GPPacketSchema::GetFields(id).size());
    // Answers are not built by default, so the checks on a fresh record apply to requests and
    // local packets. The condition is tested at run time and not with if constexpr, so the block
    // is compiled for answers too, and their classes also need a usable default constructor.
    if ((info->directions & (GPDirection::Request | GPDirection::Local)) != 0) {
        R record;
        EXPECT_EQ(record.GetSize(), info->size);
        EXPECT_EQ(record.GetPacketID(), id);
        const uint8_t* bytes = record.GetBytes();
        // The first four bytes are skipped, the size and id having been checked through their
        // getters. Starting at 4 rather than 6 includes the last two header bytes ahead of the
        // first field.
        for (size_t i = 4; i < sizeof(R); ++i) {
            // Fatal, so a record left unset reports its first bad byte and not thousands of them;
            // the one of 340 has 4150 bytes.
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
        }
    }
}

// The unnamed argument is there for its type alone, from which the compiler deduces the pack. The
// comma fold calls CheckRecord for the types from left to right, all of them adding to the same
// set.
template <class... R> void CheckRecords(RecordList<R...>, std::set<uint16_t>& seen) {
    (CheckRecord<R>(seen), ...);
}

// Ties the classes to the table: both lists fill one set, which must equal the ids of kLayouts. A
// class without a row and a row without a class fail alike. A type named twice goes unnoticed,
// since a set keeps one copy of an id.
TEST(GPPacketSchemaBattleGuildTest, RecordsFollowTheSchema) {
    std::set<uint16_t> seen;
    CheckRecords(BattleRecords{}, seen);
    CheckRecords(GuildRecords{}, seen);
    std::set<uint16_t> listed;
    for (const Layout& layout : kLayouts) {
        listed.insert(layout.id);
    }
    EXPECT_EQ(seen, listed);
}

} // namespace GPPacketSchemaBattleGuildTests
} // namespace
