/*
 * Checks the table of allowed sources against the packet catalogue and a hand-written list of
 * handled ids, then checks that the parser obeys that table. The handled list is the fixed point:
 * the direction table must hold exactly its 350 ids, and the parser's own handler table must have
 * the same number of rows. Dispatch is tried with zero-filled packets from each source, and
 * g_registryReached shows whether a handler really ran. Handlers get no context argument, so that
 * list is file-level and is cleared before each check.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Game/handlers/GCPacketDirections.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPPacketView.h"

namespace {

// The handled ids by the area of the game they serve.
const std::vector<std::vector<int>>& HandledIDsByDomain() {
    // The grouping only helps reading, since the test merges the rows into one set. An id listed
    // in two groups would be counted once there and miss the expected 350.
    static const std::vector<std::vector<int>> domains = {
        {6,  7,  12, 13,  15,  16,   18,   19,   21,   22,   31,   32,   41,   42,   51,
         52, 71, 82, 130, 200, 3011, 3012, 3030, 3031, 3040, 3501, 3502, 3504, 3505, 3541},
        {81,   90,   110,  240,  250,  2808, 2831, 2832, 3151, 3152, 3154, 3155, 3433, 3434,
         3436, 3437, 3439, 3440, 3442, 3537, 3538, 3540, 3546, 3547, 3549, 3550, 3551, 3554},
        {120, 221, 222, 224, 225},
        {3401, 3402, 3404, 3405, 3407, 3408, 3409, 3410, 3412, 3413, 3415, 3417,
         3418, 3420, 3421, 3423, 3424, 3425, 3427, 3428, 3430, 3431, 3443},
        {230, 3535, 3543, 3544, 3555, 3556, 3557, 3558, 3559, 3560},
        {261, 262, 311, 312, 3071, 3072},
        {270, 280, 320, 330, 360, 370, 1356, 3073, 3074},
        {300, 301, 303, 304, 306, 307, 341, 342, 351, 352, 381, 382, 3081, 3082, 3091, 3092},
        {100, 2031, 2032, 2051, 2052},
        {2791, 2792, 2801, 2802, 2810, 2811},
        {3000, 3021, 3022, 3024, 3025},
        {27, 28, 2901, 2902, 2921, 2922, 2931, 2932, 2941, 2942, 2952, 2961, 2962, 2971, 2972, 2981, 2982},
        {391, 392, 400, 410, 420, 430, 700},
        {441, 442, 451, 452, 460, 480, 490, 500, 510, 520, 530, 540, 550, 560, 570, 690},
        {760, 770, 780, 781, 790, 800},
        {811, 812, 821, 822, 831, 832, 841, 842, 851, 852, 854, 855, 861, 862, 871, 872, 881, 882},
        {470, 580, 581, 582, 600, 610, 611, 620, 630, 635, 640, 650, 660, 670, 680},
        {710, 720, 730, 740, 750},
        {2001, 2002, 2011, 2014, 2015, 2021, 2022, 3061, 3062},
        {2101, 2102, 2104, 2105, 2111, 2112, 2121, 2122, 2131, 2132,
         2141, 2142, 2151, 2152, 2161, 2162, 2171, 2172, 2181, 2182},
        {2201, 2202, 2204, 2301, 2302},
        {2501, 2502, 2504, 2505, 2511, 2512, 2600, 2610, 2620, 2630, 2640, 2650},
        {1303, 1304, 1306, 1307, 1309, 1310, 1312, 1313, 1315, 1316, 1318, 1319, 1321, 1322, 1324,
         1325, 1327, 1328, 1330, 1331, 1333, 1334, 1358, 1359, 1361, 1362, 2964, 2965, 2967, 2968},
        {1364, 1365, 1367, 1368, 1370, 1371, 1373, 1374, 1376, 1377, 1379, 1380},
        {3161, 3162, 3164, 3165, 3167, 3168, 3170, 3171, 3173, 3174, 3176, 3177, 3179},
        {1336, 1337, 1339, 1340, 1342, 1343, 1345, 1346, 1348, 1349, 1351, 1352, 1354, 1355},
        {3101, 3102, 3201, 3202, 3301, 3302, 3304, 3305},
    };
    return domains;
}

// The sources the catalogue's direction marks give an id, with the marks it lacks: 221-225 arrive on the
// chat connection, and the client also posts the answers 821, 861, 871 and 1348 itself.
uint8_t SourcesFromCatalogue(const GPPacketInfo& info) {
    uint8_t sources = 0;
    if ((info.directions & GPDirection::Answer) != 0) {
        // The chat mark only chooses between the two server connections; without an Answer mark it
        // adds nothing.
        sources |= (info.directions & GPDirection::ChatAnswer) != 0 ? GCPacketSources::kFromChat
                                                                    : GCPacketSources::kFromGame;
    }
    if ((info.directions & GPDirection::Local) != 0) {
        sources |= GCPacketSources::kFromLocal;
    }
    if (info.id >= 221 && info.id <= 225) {
        // Replaces the bits gathered so far, because these ids must not be accepted from the game
        // connection at all.
        sources = GCPacketSources::kFromChat;
    }
    if (info.id == 821 || info.id == 861 || info.id == 871 || info.id == 1348) {
        // Adds to the bits gathered so far. An id marked Local thus ends as game or local, the
        // pair the test below expects for these four.
        sources |= GCPacketSources::kFromGame;
    }
    return sources;
}

// Plain search through the catalogue, null when the id isn't in it. Callers assert on that before
// reading the entry.
const GPPacketInfo* CatalogueEntry(int id) {
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (info.id == id) {
            return &info;
        }
    }
    return nullptr;
}

std::vector<int> g_registryReached;

bool RegistryRecordPacket(const GPPacketView& packet) {
    g_registryReached.push_back(packet.GetPacketID());
    return true;
}

TEST(GCPacketRegistryTest, TheDirectionTableFollowsTheCatalogueAndCoversEveryHandledID) {
    std::set<int> handled;
    for (const auto& domain : HandledIDsByDomain()) {
        handled.insert(domain.begin(), domain.end());
    }
    ASSERT_EQ(handled.size(), 350u);
    std::set<int> inTable;
    // Starting at -1 lets the first row pass with any id from 0 up. The strict comparison then
    // catches a row out of order as well as a repeated id.
    int previous = -1;
    for (const GCPacketDirection& row : kGCPacketDirections) {
        EXPECT_GT(row.id, previous) << "ordered by id, once each";
        previous = row.id;
        inTable.insert(row.id);
        const GPPacketInfo* info = CatalogueEntry(row.id);
        ASSERT_NE(info, nullptr) << row.id;
        EXPECT_EQ(row.sources, SourcesFromCatalogue(*info)) << row.id;
        // The lookup function must give the same bits as the row itself, since dispatching is
        // judged by source.
        EXPECT_EQ(GCPacketAllowedSources(row.id), row.sources);
    }
    // Set equality works in both directions: a handled id without a row fails, and so does a row
    // for an id nobody handles.
    EXPECT_EQ(inTable, handled);

    struct Group {
        uint8_t sources;
        std::set<int> ids; // empty: only the size is fixed
        size_t size;
    };
    // The sizes add up to the whole table, 8 + 1 + 4 + 63 + 274 = 350, so no row can carry another
    // combination of sources. Adding a handled id means raising one of these sizes, the 350 and
    // the list of domains together.
    const Group groups[] = {
        {GCPacketSources::kFromChat, {221, 222, 224, 225, 2002, 2011, 2014, 2015}, 8},
        {GCPacketSources::kFromChatOrLocal, {2001}, 1},
        {GCPacketSources::kFromGameOrLocal, {821, 861, 871, 1348}, 4},
        {GCPacketSources::kFromLocal, {}, 63},
        {GCPacketSources::kFromGame, {}, 274},
    };
    for (const Group& group : groups) {
        std::set<int> ids;
        for (const GCPacketDirection& row : kGCPacketDirections) {
            if (row.sources == group.sources) {
                ids.insert(row.id);
            }
        }
        EXPECT_EQ(ids.size(), group.size) << int{group.sources};
        if (!group.ids.empty()) {
            EXPECT_EQ(ids, group.ids);
        }
    }
    for (int id : {780, 800}) {
        EXPECT_EQ(GCPacketAllowedSources(id), GCPacketSources::kFromGame) << id;
    }
    // 223 lies inside the chat range 221 to 225 but has no row, so it must give 0 like the ids at
    // the edges, 65535 and -1.
    for (int id : {0, 5, 20, 50, 220, 223, 260, 2000, 65535, -1}) {
        EXPECT_EQ(GCPacketAllowedSources(id), 0) << "the client does not handle " << id;
    }
}

TEST(GCPacketRegistryTest, DispatchRunsAHandlerOnlyForAnAllowedSource) {
    GCPacketParser parser;
    for (const GCPacketDirection& row : kGCPacketDirections) {
        ASSERT_TRUE(parser.RegisterHandler(row.id, RegistryRecordPacket));
    }
    const GCPacketSource sources[] = {GCPacketSource::GameServer, GCPacketSource::Chat,
                                      GCPacketSource::Local};
    std::vector<uint8_t> bytes;
    for (const GCPacketDirection& row : kGCPacketDirections) {
        const GPPacketInfo* info = CatalogueEntry(row.id);
        ASSERT_NE(info, nullptr);
        // The packet must be at least as long as its fixed part, or the view would refuse it
        // before the source is looked at; 6 is the size of the bare header.
        bytes.assign(std::max<size_t>(info->fixedPart, 6), 0);
        bytes[0] = static_cast<uint8_t>(bytes.size() & 0xFF);
        bytes[1] = static_cast<uint8_t>(bytes.size() >> 8);
        // The id goes in low byte first. For 3161, which is 0x0C59, byte 2 becomes 0x59 and byte 3
        // becomes 0x0C.
        bytes[2] = static_cast<uint8_t>(row.id & 0xFF);
        bytes[3] = static_cast<uint8_t>(row.id >> 8);
        for (GCPacketSource source : sources) {
            g_registryReached.clear();
            // The values of GCPacketSource are the same bits that a row's sources are made of, so
            // one mask test decides.
            const bool allowed = (row.sources & static_cast<uint8_t>(source)) != 0;
            EXPECT_EQ(parser.Dispatch(bytes.data(), bytes.size(), source), allowed)
                << row.id << " from " << int{static_cast<uint8_t>(source)};
            // The recording handler answers true, so the return value alone would nearly do; the
            // list also proves that a refused source never reached the handler.
            EXPECT_EQ(g_registryReached.size(), allowed ? 1u : 0u) << row.id;
        }
    }
}

TEST(GCPacketRegistryTest, RegistrationFollowsItsTableOnceAndKeepsAnEarlierHandler) {
    int count = 0;
    const GCPacketParser::HandlerRow* rows = GCPacketParser::GetHandlerTable(&count);
    ASSERT_EQ(count, 350);
    std::set<int> ids;
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(ids.insert(rows[i].id).second) << rows[i].id << " twice (2801 only once)";
        EXPECT_NE(rows[i].handler, nullptr);
        // An id without an allowed source is refused at registration, as 20 is below, so a row
        // like that would never get its handler.
        EXPECT_NE(GCPacketAllowedSources(rows[i].id), 0) << rows[i].id;
    }
    // The first and last rows of the registration order, and the handler of 1342 under its own name.
    EXPECT_EQ(rows[0].id, 6);
    EXPECT_EQ(rows[count - 1].id, 3547);
    EXPECT_EQ(std::find_if(rows, rows + count, [](const auto& row) { return row.id == 1342; })->handler,
              &GCPacketParser::ProcessArenaFriendRankingInfoAck);

    GCPacketParser parser;
    ASSERT_TRUE(parser.RegisterHandler(6, RegistryRecordPacket));
    EXPECT_FALSE(parser.RegisterHandler(20, RegistryRecordPacket)) << "a request the client only sends";
    parser.RegisterHandlers();
    // The handler put in for 6 beforehand stays and the table adds the other 349, which again
    // makes 350. A second run finds each id taken and changes nothing.
    EXPECT_EQ(parser.GetHandlerCount(), 350);
    parser.RegisterHandlers();
    EXPECT_EQ(parser.GetHandlerCount(), 350);
    for (int id : {20, 50, 260, 2000}) {
        EXPECT_FALSE(parser.HasHandler(id)) << id;
    }
    // Size 26 and id 6, low bytes first; the remaining bytes are zero.
    const uint8_t version[26] = {26, 0, 6, 0};
    g_registryReached.clear();
    EXPECT_TRUE(parser.Dispatch(version, sizeof version, GCPacketSource::GameServer));
    EXPECT_EQ(g_registryReached, std::vector<int>{6}) << "the handler registered first stays";
}

} // namespace
