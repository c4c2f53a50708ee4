// The requests that action commands send, read byte by byte at a game-server peer on 127.0.0.1 in a
// started game: the automatic deck, the hero enchant kinds, the friend requests of a popup's Send button,
// the shop, arena, raid and formation requests.
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/Clock.h"
#include "engine/resources/GameDataNameTable.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "devworld/GameServerPeer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace RequestBytesTests {

using DetailTests::NodeRef;
using TestSupport::GameServerPeer;

// A field of a request: little-endian unsigned of 1, 4 or 8 bytes at its offset.
struct Field {
    size_t at = 0;
    int width = 0;
    uint64_t value = 0;
};

uint64_t ReadField(const GameServerPeer::Bytes& bytes, const Field& field) {
    const uint8_t* at = bytes.data() + field.at;
    switch (field.width) {
    case 1:
        return *at;
    case 4:
        return GPWire::LoadU32(at);
    default:
        return GPWire::LoadU64(at);
    }
}

// The text field of `width` bytes at the offset, up to its first zero; the rest must be zero.
std::string ReadText(const GameServerPeer::Bytes& bytes, size_t at, size_t width) {
    std::string text;
    size_t i = 0;
    for (; i < width && bytes[at + i] != 0; ++i) {
        text.push_back(static_cast<char>(bytes[at + i]));
    }
    for (; i < width; ++i) {
        EXPECT_EQ(bytes[at + i], 0) << "byte " << at + i;
    }
    return text;
}

// The request guards read the client's frame clock; the game's clock moves with it.
void SetNow(double seconds) {
    Engine::Clock::SetTestTime(seconds);
    GCClientManager::GetInstance().SetTimeMs(static_cast<uint32_t>(seconds * 1000.0));
}

class RequestBytesTest : public DetailTests::DetailGame {
protected:
    void StartRequests() {
        StartWithData();
        NameLayout(258, "ui/p258.vyu");
        WriteViewTree("ui/p258.vyu", {.name = "p258"});
        for (uint32_t id : {208u, 210u, 211u, 212u, 213u}) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            WriteViewTree(file, {.name = "p" + std::to_string(id)});
        }
        SetNow(1000.0);
        m_peer = std::make_unique<GameServerPeer>();
        // Answers would move on to screens these cases do not have; only the requests count here.
        for (uint16_t id :
             {820, 853, 1335, 1344, 2100, 2103, 2110, 2120, 2130, 2203, 2920, 2930, 2940, 3010, 3400}) {
            m_peer->SetStep(id, GameServerPeer::Step::Silent);
        }
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(0);
        ASSERT_TRUE(m_peer->Connect(GameNetClient::GetInstance()));
    }

    void Run(const std::string& command, const std::string& text) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(text));
    }

    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }

    // The next request of the id (after `seen` of them) with its size and fields.
    void ExpectRequest(uint16_t id, size_t size, const std::vector<Field>& fields, GameServerPeer::Bytes* out,
                       const std::string& what) {
        GameServerPeer::Packet packet;
        ASSERT_TRUE(m_peer->WaitForPacket(id, &packet, m_seen[id]++)) << what;
        ASSERT_EQ(packet.bytes.size(), size) << what;
        EXPECT_EQ(GPWire::LoadU16(packet.bytes.data()), size) << what;
        for (const Field& field : fields) {
            EXPECT_EQ(ReadField(packet.bytes, field), field.value) << what << " at " << field.at;
        }
        if (out != nullptr) {
            *out = packet.bytes;
        }
    }

    std::unique_ptr<GameServerPeer> m_peer;
    std::map<uint16_t, size_t> m_seen;
};

TEST_F(RequestBytesTest, TheAutomaticDeckSendsTheProposedHeroesWithTheDecksFightingPower) {
    StartRequests();
    Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 1006, "Auto Deck.");
    User().SetCurrentDeckIndex(2);
    GCDeck* deck = User().GetDeck(2);
    // No formation: nothing is proposed and nothing sent.
    deck->SetFormation(0);
    GCHero* steady = MakeHero(7001, 1);
    GCHero* sturdy = MakeHero(7002, 1);
    for (GCHero* hero : {steady, sturdy}) {
        hero->SetBaseAttack(30);
        hero->SetBaseMaxHP(200);
    }
    steady->SetBaseDefence(5);
    sturdy->SetBaseDefence(9);
    deck->SetHero(1, steady);
    Run("Auto Deck.", "");

    // Formation 1 asks for guards first: the sturdier hero leads.
    deck->SetFormation(1);
    const uint32_t power = User().CalcDeckFightingPower(2, 8, 8, 2, 3, 3, 3, 3);
    EXPECT_NE(power, User().CalcDeckFightingPower(2, 1, 1, 1, 1, 1, 1, 1));
    Run("Auto Deck.", "");
    ExpectRequest(853, 55,
                  {{6, 1, 2},
                   {7, 4, 2},
                   {11, 8, 7002},
                   {19, 8, 7001},
                   {27, 8, 0},
                   {35, 8, 0},
                   {43, 8, 0},
                   {51, 4, power}},
                  nullptr, "853");
    EXPECT_EQ(m_peer->Count(853), 1u);
}

TEST_F(RequestBytesTest, EachEnchantKindSendsItsRequestForTheScreensHeroes) {
    StartRequests();
    const NodeRef screen =
        OpenTree("ui/enchant.vyu",
                 {.name = "enchant",
                  .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                               {.name = "materials", .type = "Hero Card Enchant Vertical ScrollView"}}});
    GCHero* target = MakeHero(4001, 1);
    GCHero* second = MakeHero(4002, 1);
    GCHero* first = MakeHero(4003, 1);
    ViewAt<Game::UIHeroCardVerticalScrollView>(screen, "heroes")->SetSelectedHero(target, 0);
    auto* materials = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(screen, "materials");
    ASSERT_NE(materials, nullptr);
    materials->SetEnchantTarget(first);
    materials->SetMaterial(1, second);
    M().SetEnchantKind4Value(7);

    struct Case {
        const char* command;
        const char* text;
        uint16_t id;
        size_t size;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {"Enchant hero.",
         "",
         2100,
         59,
         {{6, 8, 4001},
          {14, 8, 4003},
          {22, 8, 4002},
          {30, 8, 0},
          {38, 8, 0},
          {46, 8, 0},
          {54, 4, 5},
          {58, 1, 0}}},
        {"Enchant hero.", "1", 2110, 23, {{6, 8, 4001}, {14, 8, 4002}, {22, 1, 0}}},
        {"Enchant hero.", "2", 2130, 23, {{6, 8, 4001}, {14, 8, 4002}, {22, 1, 0}}},
        {"Enchant hero.", "3", 2120, 23, {{6, 8, 4001}, {14, 8, 4002}, {22, 1, 0}}},
        {"Enchant hero.", "4", 2103, 24, {{6, 8, 4001}, {14, 8, 4002}, {22, 1, 7}}},
        // The grade check sends the first material alone.
        {"Enchant Hero Check.", "", 2100, 59, {{6, 8, 4001}, {14, 8, 4003}, {22, 8, 0}, {54, 4, 5}}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.command) + " " + c.text;
        M().SetHeroUpgradeRequested(false);
        Run(c.command, c.text);
        EXPECT_TRUE(M().IsHeroUpgradeRequested()) << what;
        ExpectRequest(c.id, c.size, c.fields, nullptr, what);
    }
    EXPECT_EQ(TopLayout(), "ui/p258.vyu");
}

TEST_F(RequestBytesTest, AFriendPopupsSendButtonSendsTheRequestForTheParsedReference) {
    StartRequests();
    struct Case {
        const char* command;
        const char* reference;
        uint16_t id;
        size_t size;
        size_t textAt;
        std::string account;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {"Friend Add Send.", "neighbour_2", 2920, 71, 6, "neighbour", {{70, 1, 2}}},
        // An escaped name reads as the name it stands for.
        {"Friend Add Send.", "a%26b_1", 2920, 71, 6, "a&b", {{70, 1, 1}}},
        {"Friend Accept Send.", "neighbour_2", 2930, 72, 7, "neighbour", {{6, 1, 1}, {71, 1, 2}}},
        {"Friend Cancel Send.", "neighbour_3", 2930, 72, 7, "neighbour", {{6, 1, 0}, {71, 1, 3}}},
        {"Friend Delete Send.", "old_friend_4", 2940, 71, 6, "old_friend", {{70, 1, 4}}},
        {"Friend RequestCancel Send.", "asked_5", 2940, 71, 6, "asked", {{70, 1, 5}}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.command) + " " + c.reference;
        Run(c.command, c.reference);
        GameServerPeer::Bytes bytes;
        ExpectRequest(c.id, c.size, c.fields, &bytes, what);
        if (bytes.size() == c.size) {
            EXPECT_EQ(ReadText(bytes, c.textAt, 64), c.account) << what;
        }
    }
    // A reference without a platform digit, or with nothing before it, sends nothing.
    Run("Friend Add Send.", "neighbour_x");
    Run("Friend Delete Send.", "_4");
    Run("Friend Add Send.", "last_1");
    GameServerPeer::Bytes bytes;
    ExpectRequest(2920, 71, {{70, 1, 1}}, &bytes, "after the refused ones");
    EXPECT_EQ(ReadText(bytes, 6, 64), "last");
    EXPECT_EQ(m_peer->Count(2940), 2u);
}

TEST_F(RequestBytesTest, ShopArenaRaidAndFormationCommandsSendTheirRequests) {
    AddCashItem(77, 5, 3);
    WriteTexts("ux/setting.txt", {{"arena_enter_ruby", "50"}});
    StartRequests();
    Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
    names.AddEntry(Game::GameDataNameTable::UI, 1008, "Arena Check.");
    names.AddEntry(Game::GameDataNameTable::UI, 1011, "Arena Entry.");
    names.AddEntry(Game::GameDataNameTable::UI, 1012, "Arena Paid Entry.");
    ASSERT_NE(OpenShopAndTap("ui/shop.vyu", 77), nullptr);
    OpenTree("ui/top.vyu", {.name = "top"});
    // Decks 0..5 in formations 1, 2, 3, 4, 1, 2; deck 1 is the current one.
    for (int deck = 0; deck < 6; ++deck) {
        User().GetDeck(deck)->SetFormation(static_cast<uint32_t>(deck % 4 + 1));
    }
    User().SetCurrentDeckIndex(1);
    // Exactly the price of the paid arena entry.
    User().GetInventory()->SetRuby(50);

    struct Case {
        const char* command;
        const char* text;
        uint16_t id;
        size_t size;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {"Buy continuous item.", "", 2203, 16, {{6, 4, 77}, {10, 4, 0}, {14, 1, 1}, {15, 1, 0}}},
        {"Close UI file.", "RequestReLogin", 3010, 6, {}},
        {"Raid Sort.", "7\r\n-1", 3400, 10, {{6, 4, 100}}},
        {"Arena Check.", "", 1335, 6, {}},
        {"Arena Paid Entry.",
         "",
         1344,
         61,
         {{6, 1, 1}, {7, 1, 4}, {24, 8, 0}, {32, 8, 0}, {40, 8, 0}, {48, 8, 0}, {53, 8, 0}}},
        {"Arena Entry.", "", 1344, 61, {{6, 1, 0}, {7, 1, 4}}},
        {"Update Fomation Send.",
         "3",
         820,
         30,
         {{6, 4, 1}, {10, 4, 3}, {14, 4, 3}, {18, 4, 4}, {22, 4, 1}, {26, 4, 2}}},
    };
    double now = 1000.0;
    for (const Case& c : cases) {
        now += 2.0;
        SetNow(now);
        const std::string what = std::string(c.command) + " " + c.text;
        Run(c.command, c.text);
        ExpectRequest(c.id, c.size, c.fields, nullptr, what);
    }

    // Refused: the re-login asked for again, formations outside 1..4. The formation sent after them is the
    // next 820 the server reads, and no 3010 came before it.
    Run("Close UI file.", "RequestReLogin");
    Run("Update Fomation Send.", "5");
    Run("Update Fomation Send.", "0");
    Run("Update Fomation Send.", "2");
    ExpectRequest(820, 30, {{6, 4, 1}, {10, 4, 2}, {14, 4, 3}}, nullptr, "the formation after the refusals");
    EXPECT_EQ(m_peer->Count(3010), 1u);
}

// The re-login command logs out once; only after it does the server's answer take the game back to the
// login.
TEST_F(RequestBytesTest, TheLogoutAnswerGoesBackToTheLoginOnlyAfterTheReLoginCommand) {
    StartRequests();
    struct Case {
        const char* what;
        int commands;
        bool back;
    };
    // The second answer finds the flag cleared by the first.
    for (const Case& c : {Case{"re-login asked twice", 2, true}, Case{"no re-login asked since", 0, false}}) {
        SCOPED_TRACE(c.what);
        M().SetGuestSignInActive(true);
        for (int i = 0; i < c.commands; ++i) {
            Run("Close UI file.", "RequestReLogin");
        }
        if (c.commands > 0) {
            ExpectRequest(3010, 6, {}, nullptr, c.what);
        }
        m_peer->Send(GameServerPeer::ZeroRecord(3011));
        ASSERT_TRUE(GameServerPeer::PumpUntil(
            GameNetClient::GetInstance(), [] { return GCPacketParser::GetInstance().GetQueuedCount() > 0; }));
        M().ProcessReceivedPackets();
        EXPECT_EQ(M().IsGuestSignInActive(), !c.back) << "a guest leaves the game only on the way back";
        EXPECT_EQ(m_peer->Count(3010), 1u);
    }
}

} // namespace RequestBytesTests
} // namespace
