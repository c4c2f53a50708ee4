// The client-state helpers of the sort posts (861, read back from the received queue) and of the wallet,
// list, stage and clock reads, on the real user record, stage table and master data written to a file.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ClientStateReadsTests {

using MasterData::MasterDataWriter;

// Builds on the master data fixture, so a test can write its own tables and load them, and adds a
// user and packet buffers. Posted is static because it works on the parser singleton alone.
class ClientStateReadsTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        // An override replaces the base SetUp, so it has to be called here for Load to have its
        // surroundings ready.
        MasterDataTest::SetUp();
        m_clients.CreateUser();
        GCPacketParser::GetInstance().AllocateBuffers(8);
    }
    // The packets queued since the last call, their buffers back in the pool.
    static std::vector<std::vector<uint8_t>> Posted() {
        std::vector<std::vector<uint8_t>> posted;
        GCPacketParser& parser = GCPacketParser::GetInstance();
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            posted.emplace_back(buffer->bytes, buffer->bytes + buffer->length);
            parser.GetFreePool()->Push(buffer);
        }
        return posted;
    }
    GCClientManager& m_clients = GCClientManager::GetInstance();
};

// 861: header (12 bytes, id 861), hero sort order flag, hero sort mode, item sort order.
std::vector<uint8_t> Sort861(uint8_t heroOrder, uint8_t heroMode, uint8_t itemOrder) {
    // 0x035D is 861. The order flag is at offset 6, the mode takes four little-endian bytes from
    // 7, and the item order is the last byte, at 11.
    return {12, 0, 0x5D, 0x03, 0, 0, heroOrder, heroMode, 0, 0, 0, itemOrder};
}

TEST_F(ClientStateReadsTest, SortPostsOnlyWhenTheSettingsChange) {
    GCLocalUser* user = m_clients.GetUser();
    user->SetHeroSort(1, 5);
    user->GetInventory()->SetSortOrder(4);
    struct Case {
        const char* name;
        void (*post)();
        std::vector<uint8_t> expected; // empty: nothing posted
    };
    // A post only queues a packet and leaves the user's settings alone, so every row is compared
    // with the same saved values: 1, 5 and item order 4. For 861_2 the difference must be exactly
    // the lowest bit: 4 and 5 differ by 1 and post, while 4 and 7 differ in two bits and do not.
    const Case cases[] = {
        {"861 with the saved settings", [] { PostLocalPacket861(1, 5); }, {}},
        {"861 with another mode", [] { PostLocalPacket861(1, 6); }, Sort861(1, 6, 4)},
        {"861 with another order flag", [] { PostLocalPacket861(0, 5); }, Sort861(0, 5, 4)},
        {"861_2 one bit apart", [] { PostLocalPacket861_2(5); }, Sort861(1, 5, 5)},
        {"861_2 the same order", [] { PostLocalPacket861_2(4); }, {}},
        {"861_2 more than the lowest bit apart", [] { PostLocalPacket861_2(7); }, {}},
    };
    for (const Case& c : cases) {
        c.post();
        const std::vector<std::vector<uint8_t>> posted = Posted();
        if (c.expected.empty()) {
            EXPECT_TRUE(posted.empty()) << c.name;
        } else {
            ASSERT_EQ(posted.size(), 1u) << c.name;
            EXPECT_EQ(posted[0], c.expected) << c.name;
        }
    }

    // Applied by its handler as a server answer would be.
    PostLocalPacket861(0, 3);
    const std::vector<std::vector<uint8_t>> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    // The handler is what stores the new settings; after it, the same call finds nothing changed
    // and posts nothing.
    GCPacketParser::OnPacket861(GPPacketView(posted[0].data(), posted[0].size()));
    EXPECT_EQ(user->GetHeroSortOrder(), 0);
    EXPECT_EQ(user->GetHeroSortMode(), 3u);
    PostLocalPacket861(0, 3);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ClientStateReadsTest, WalletListAndClockReads) {
    GCLocalUser* user = m_clients.GetUser();
    GPInventory* inventory = user->GetInventory();
    // Five billion is more than 32 bits can hold (4294967295), so a read that narrowed the amount
    // would fail.
    inventory->SetGold(5000000000ull);
    inventory->SetRuby(321);
    for (int type = 1; type <= GPInventory::kCurrencyCount; ++type) {
        inventory->SetCurrency(type, 10u * static_cast<uint32_t>(type));
    }
    inventory->SetVipPoints(77);
    EXPECT_EQ(GetGold(), 5000000000ull);
    EXPECT_EQ(GetRuby(), 321);
    struct CurrencyCase {
        int type;
        int32_t amount;
    };
    // Types count from 1, and each holds ten times its number, so type 5 gives 50. Types 0, -1 and
    // 6 are out of range and read as 0 instead of touching a neighbouring field.
    for (const CurrencyCase& c : {CurrencyCase{0, 0}, CurrencyCase{1, 10}, CurrencyCase{5, 50},
                                  CurrencyCase{6, 0}, CurrencyCase{-1, 0}}) {
        EXPECT_EQ(GetCurrencyByType(c.type), c.amount) << c.type;
    }
    EXPECT_EQ(GetInventoryValue(), 77u);

    user->SetAutoBattle(1);
    EXPECT_EQ(GetAutoBattle(), 1);
    user->SetAutoBattle(0);
    EXPECT_EQ(GetAutoBattle(), 0);

    GPItem items[2];
    for (GPItem& item : items) {
        ASSERT_EQ(inventory->AddItem(&item), GPInventory::kAddDone);
    }
    EXPECT_EQ(GetInventoryCount(), 2);
    GCHero guest;
    // The count follows the user's temporary heroes: adding one guest takes it from 0 to 1, while
    // the two items added above do not matter.
    EXPECT_EQ(GetUserListCount(), 0);
    ASSERT_TRUE(user->AddTemporaryHero(&guest));
    EXPECT_EQ(GetUserListCount(), 1);
    user->GetMailBox()->SetBoxValue(3);
    EXPECT_EQ(GetMailBoxValue(), 3u);

    // The two clocks get different values so that a helper reading the wrong one would show.
    m_clients.SetTimeMs(100);
    m_clients.SetGameTimeMs(40);
    EXPECT_EQ(GetNowMs(), 100u);
    EXPECT_EQ(GetGameNowMs(), 40u);
    // Both helpers hand out the manager's own records, not copies, so writes through these
    // pointers change the live state.
    EXPECT_EQ(GetStageStateRecord(), m_clients.GetStageState());
    EXPECT_EQ(GetUiRecordAddress(), m_clients.GetUiRecord());
}

TEST_F(ClientStateReadsTest, StageFlagCountCountsTheCollectedMarksOfTheWholeTable) {
    GCStageTable& table = GCStageTable::GetInstance();
    EXPECT_EQ(GetStageFlagCount(), 0);
    // Two first flags are set in rows far apart, plus one second and one third flag. The expected
    // 2 shows that the count covers distant rows and leaves the other two kinds out.
    ASSERT_TRUE(table.SetFlag1(0, 0, 1));
    ASSERT_TRUE(table.SetFlag1(29, 53, 1));
    ASSERT_TRUE(table.SetFlag2(5, 5, 1));
    ASSERT_TRUE(table.SetFlag3(6, 6, 1));
    EXPECT_EQ(GetStageFlagCount(), 2);
}

// The name is looked up in the loaded stage data by the current stage id. Only 11001 has a row
// here, so 11002 gives an empty string rather than an error.
TEST_F(ClientStateReadsTest, StageNameOfTheCurrentStage) {
    MasterDataWriter w;
    MasterData::AddStage(w, 11001, 0, 1).Text(8, "Misty Ford");
    ASSERT_TRUE(Load(w));
    m_clients.SetStageId(11001);
    EXPECT_EQ(GetStageName(), "Misty Ford");
    m_clients.SetStageId(11002);
    EXPECT_EQ(GetStageName(), "");
}

TEST_F(ClientStateReadsTest, ResortItemsClearsTheNewMarksAndSortsBySavedOrder) {
    GPInventory* inventory = m_clients.GetUser()->GetInventory();
    GPItem items[3];
    // By value alone the order is 9, 7, 5, that is items 1, 2, 0. Item 0 has the lowest value, so
    // it can lead only through its new mark.
    const uint32_t sortValues[3] = {5, 9, 7};
    for (int i = 0; i < 3; ++i) {
        items[i].SetUID(static_cast<uint64_t>(i + 1));
        items[i].SetSortValue(sortValues[i]);
        ASSERT_EQ(inventory->AddItem(&items[i]), GPInventory::kAddDone);
    }
    items[0].SetNew(1);
    items[0].SetReceivedTime(99);
    inventory->SortItems(1, 1, false);
    ASSERT_EQ(inventory->GetItem(0), &items[0]) << "a new item leads";
    // The new marks have to be cleared before the sort; otherwise item 0 would still be placed in
    // front.
    ResortItems();
    EXPECT_FALSE(inventory->HasNewItem());
    // Descending by sort value once nothing is new.
    EXPECT_EQ(inventory->GetItem(0), &items[1]);
    EXPECT_EQ(inventory->GetItem(1), &items[2]);
    EXPECT_EQ(inventory->GetItem(2), &items[0]);
}

} // namespace ClientStateReadsTests
