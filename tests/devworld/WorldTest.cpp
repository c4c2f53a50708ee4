// The development world's servers over real loopback sockets: the game's own session code logging in on
// the game server, the content server's files, and the platform SDK's guest endpoint over HTTPS with the
// world's certificate authority.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "devworld/ContentPack.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/RoadServer.h"
#include "devworld/TempDir.h"
#include "devworld/World.h"
#include "engine/resources/HttpDownload.h"
#include "platform/http/HttpRequest.h"
#include "sdk/platform/OpenApiCommon.h"
#include "tests/support/MainQueuePump.h"

namespace {

using TestSupport::GameServerPeer;

// The answers the client's parser handed over, in arrival order.
std::vector<std::pair<uint16_t, std::vector<uint8_t>>> g_worldAnswers;

// The id is put together from bytes 2 and 3, low byte first: 0x72 0x0D gives 0x0D72, which is
// 3442. The bytes are copied into the list so that a test can still read the answer once the
// packet view is gone.
bool RecordWorldAnswer(const GPPacketView& packet) {
    const uint8_t* data = packet.GetData();
    g_worldAnswers.emplace_back(static_cast<uint16_t>(data[2] | (data[3] << 8)),
                                std::vector<uint8_t>(data, data + packet.GetLength()));
    return true;
}

// Reads a little-endian number by starting at its highest byte and shifting down to `offset`, so
// the bytes 10 27 at width 2 give 0x2710, or 10000. A width above 8 would shift the top bytes out.
// `at` throws when an answer is too short, which fails the test instead of reading past the end.
uint64_t WorldLe(const std::vector<uint8_t>& bytes, size_t offset, int width) {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes.at(offset + static_cast<size_t>(i));
    }
    return value;
}

// The zero-ended text at `offset`, cut at the answer's end.
std::string WorldText(const std::vector<uint8_t>& bytes, size_t offset) {
    std::string text;
    // The size is tested before the byte is read, so text without a closing zero stops at the last
    // byte and an offset past the end gives an empty string.
    for (size_t i = offset; i < bytes.size() && bytes[i] != 0; ++i) {
        text.push_back(static_cast<char>(bytes[i]));
    }
    return text;
}

// Turns `name = value` lines into a map. The first " = " splits the line, so a value may itself
// contain one: in "game_port = 1" it is found at 9 and the value starts at 12. Lines without the
// separator are skipped, and a name given twice keeps its last value.
std::map<std::string, std::string> ParseSettings(const std::string& text) {
    std::map<std::string, std::string> values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; `start` then becomes size + 1
        // and the loop ends.
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find(" = ");
        // `line[0]` is valid for an empty line too, since a string's element at its size is the
        // zero character.
        if (line[0] != '#' && equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 3);
        }
        start = end + 1;
    }
    return values;
}

// Takes two digits per byte, so "0aff" gives 0x0A, 0xFF. A leftover odd digit is dropped, and a
// pair that does not start with a hex digit makes `stoi` throw.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// googletest builds a new fixture for each test, so every test starts with its own content
// directory and world. The client singletons and `g_worldAnswers` are process-wide and carry over
// from one test to the next.
class WorldTest : public ::testing::Test {
protected:
    // 3, 4 and 5 are the versions the game server announces; the login test expects them back in
    // its first answer.
    WorldTest() : m_world({m_content.Path(), {3, 4, 5}}) {}

    // Pumps the game's connection and hands what arrives to the parser until `count` answers came.
    bool AwaitAnswers(size_t count) {
        // `count` is the total since the list was last cleared, not the number of new answers.
        // Dispatching happens inside the condition, so queued packets reach the recording handler
        // before the list is measured.
        return GameServerPeer::PumpUntil(GameNetClient::GetInstance(), [&] {
            GCPacketParser::GetInstance().DispatchQueued();
            return g_worldAnswers.size() >= count;
        });
    }

    // Has to stay declared before `m_world`, which is constructed from its path. Members are
    // destroyed in reverse, so the directory also outlives the world that serves it.
    TestSupport::TempDir m_content;
    DevWorld::World m_world;
};

// Whether a file may be overwritten depends on `kSettingsMark` at its start. The braces around
// each `ofstream` below close the file, so its text is on disk before the next call looks at it.
TEST_F(WorldTest, TheSettingsFileReplacesOnlyAWorldsOwnFile) {
    TestSupport::TempDir dir;
    const std::string path = dir.File("kelvarin/servers.txt");
    ASSERT_TRUE(m_world.WriteSettingsFile(path));
    EXPECT_EQ(TestSupport::TempDir::Read(path), m_world.SettingsText());
    // An earlier world's file is replaced.
    { std::ofstream(path) << DevWorld::World::kSettingsMark << "\ngame_port = 1\n"; }
    ASSERT_TRUE(m_world.WriteSettingsFile(path));
    EXPECT_EQ(TestSupport::TempDir::Read(path), m_world.SettingsText());
    // The user's own servers are not.
    const std::string own = "# my servers\ngame_host = game.example\n";
    { std::ofstream(path) << own; }
    // The refusal has two halves: the call reports false, and the file keeps its text byte for
    // byte.
    EXPECT_FALSE(m_world.WriteSettingsFile(path));
    EXPECT_EQ(TestSupport::TempDir::Read(path), own);
}

// Walks the client through its login in order: version query, guest registration, authentication,
// then entering the game server. Each step waits for its answers before the next is sent, which
// fixes the index each answer has in `g_worldAnswers`; the checks afterwards rely on those
// indices.
TEST_F(WorldTest, TheGameServerLogsTheSessionInAndPushesTheAccount) {
    const std::map<std::string, std::string> settings = ParseSettings(m_world.SettingsText());
    // The list outlives a single test, and leftover entries would satisfy `AwaitAnswers` too early
    // and shift the indices used below.
    g_worldAnswers.clear();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    ASSERT_TRUE(parser.AllocateBuffers(16));
    // The ids are listed in the order in which the answers are expected, and the same list is
    // compared with the recorded ids after the login.
    for (const uint16_t id : {6, 12, 21, 200, 81, 3442, 90, 3151}) {
        ASSERT_TRUE(parser.RegisterHandler(id, &RecordWorldAnswer));
    }
    // The client insists on the key the settings name; the program sends fast-ciphered, as here.
    ServerSettings::GetInstance().SetExpectedServerKey(FromHex(settings.at("game_server_key")));
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    GCClientManager::GetInstance().SetGameSendMode(2);
    GameNetClient& game = GameNetClient::GetInstance();
    ASSERT_TRUE(game.Create(2, 10000));
    ASSERT_TRUE(game.Connect(settings.at("game_host").c_str(), std::stoi(settings.at("game_port"))));
    // Connecting finishes while the client is pumped. Leaving the connecting state can mean
    // success or failure, so `IsConnected` is asked separately.
    ASSERT_TRUE(GameServerPeer::PumpUntil(game, [&] { return !game.IsConnecting(); }));
    ASSERT_TRUE(game.IsConnected());

    ASSERT_TRUE(game.SendRequest5(0));
    ASSERT_TRUE(AwaitAnswers(1));
    ASSERT_TRUE(game.SendRequest11());
    ASSERT_TRUE(AwaitAnswers(2));
    // The name handed out in answer 12 starts at byte 6 and is what the next request logs in with,
    // so this step cannot be moved ahead of the second wait.
    const std::string guest = WorldText(g_worldAnswers[1].second, 6);
    ASSERT_TRUE(game.SendAuthLogin(1, 5, guest.c_str(), "", 1, 0));
    ASSERT_TRUE(AwaitAnswers(3));
    const GPUserName name(DevWorld::RoadServer::kPlayerName, 0);
    ASSERT_TRUE(game.SendEnterGameServer(DevWorld::RoadServer::kAccountSerial, &name, 0, 2, "", "", "", 0, "",
                                         "", "", "", ""));
    // Entering the server brings five answers at once, 200, 81, 3442, 90 and 3151, which takes the
    // total from 3 to 8.
    ASSERT_TRUE(AwaitAnswers(8));

    std::vector<uint16_t> ids;
    for (const auto& answer : g_worldAnswers) {
        ids.push_back(answer.first);
    }
    EXPECT_EQ(ids, (std::vector<uint16_t>{6, 12, 21, 200, 81, 3442, 90, 3151}));
    const std::vector<uint8_t>& version = g_worldAnswers[0].second;
    EXPECT_EQ(WorldLe(version, 14, 4), 3u);
    EXPECT_EQ(WorldLe(version, 18, 4), 4u);
    EXPECT_EQ(WorldLe(version, 22, 4), 5u);
    EXPECT_EQ(guest, "devworld-guest-1");
    const std::vector<uint8_t>& auth = g_worldAnswers[2].second;
    EXPECT_EQ(auth.at(6), 0) << "accepted";
    EXPECT_EQ(WorldLe(auth, 7, 8), DevWorld::RoadServer::kAccountSerial);
    EXPECT_EQ(WorldText(auth, 15), DevWorld::RoadServer::kPlayerName);
    const std::vector<uint8_t>& snapshot = g_worldAnswers[4].second;
    // The exact size is asserted first, so that the fixed offsets below, such as 1483 + 99 = 1582,
    // are known to lie inside the answer.
    ASSERT_EQ(snapshot.size(), 2744u);
    EXPECT_EQ(WorldLe(snapshot, 6, 4), DevWorld::RoadServer::kUserIndex);
    EXPECT_EQ(snapshot.at(1483 + 99), 1) << "the tutorial is done";
    const std::vector<uint8_t>& heroes = g_worldAnswers[5].second;
    const std::vector<int>& templates = DevWorld::Ids().heroTemplates;
    ASSERT_EQ(WorldLe(heroes, 26, 4), templates.size());
    // Hero records are 29 bytes each from offset 30, with an 8-byte value first and the template
    // id at +8. The deck is a row of 8-byte entries from 5807 that must repeat those first values
    // in order. For i = 1 the record is at 59, its template at 67 and its deck entry at 5815.
    for (size_t i = 0; i < templates.size(); ++i) {
        EXPECT_EQ(WorldLe(heroes, 30 + 29 * i + 8, 4), static_cast<uint64_t>(templates[i]));
        EXPECT_EQ(WorldLe(heroes, 5807 + 8 * i, 8), WorldLe(heroes, 30 + 29 * i, 8)) << "in deck 0";
    }

    // What the server received: the four requests, fast-ciphered.
    std::vector<uint16_t> received;
    for (const GameServerPeer::Packet& packet : m_world.Game().Received()) {
        received.push_back(packet.id);
        EXPECT_EQ(packet.encryptedType, 38);
        // The same value that was given to `SetGameSendMode` before connecting.
        EXPECT_EQ(packet.mode, 2);
    }
    EXPECT_EQ(received, (std::vector<uint16_t>{5, 11, 20, 50}));
}

// Calls the answering logic directly, without sockets. One `road` serves the whole test, so what
// the table's requests change in it is still there for the stage checks at the end.
TEST_F(WorldTest, EveryRequestOfTheRoadGetsItsAnswerAndAnyOtherWaitEnds) {
    DevWorld::RoadServer road;
    // Builds a 14-byte request with its length in byte 0, the id in bytes 2 and 3 and the value
    // from byte 6, low byte first; 3500 becomes AC 0D. Just the low 16 bits of `value` are
    // written, so a stage id above 65535 would arrive cut short.
    auto request = [](uint16_t id, uint32_t value) {
        std::vector<uint8_t> bytes(14, 0);
        bytes[0] = 14;
        bytes[2] = static_cast<uint8_t>(id & 0xFF);
        bytes[3] = static_cast<uint8_t>(id >> 8);
        bytes[6] = static_cast<uint8_t>(value & 0xFF);
        bytes[7] = static_cast<uint8_t>(value >> 8);
        return bytes;
    };
    const int stage = DevWorld::Ids().stageId;
    // An empty list means the request must get no answer. Answer ids are not simply the request's
    // plus one: 290 is answered by 300.
    const struct {
        uint16_t request;
        std::vector<uint16_t> answers;
    } cases[] = {
        {3500, {3501}}, {3503, {3504}}, {260, {261}}, {290, {300}}, {2050, {2051}}, {2503, {2504}},
        {2830, {2831}}, {2100, {2101}}, {14, {15}},   {10, {}},     {3432, {}},     {3536, {}},
    };
    // Every answer passes the client's own received-packet view.
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The handlers are registered before any answer is dispatched. What they record is not read in
    // this test.
    for (const auto& row : cases) {
        for (const uint16_t id : row.answers) {
            parser.RegisterHandler(id, &RecordWorldAnswer);
        }
    }
    for (const auto& row : cases) {
        const std::vector<std::vector<uint8_t>> answers = road.Answer(request(row.request, stage));
        std::vector<uint16_t> ids;
        for (const auto& answer : answers) {
            ASSERT_GE(answer.size(), 6u);
            // The first two bytes of an answer state its whole length, header included.
            EXPECT_EQ(WorldLe(answer, 0, 2), answer.size()) << row.request;
            EXPECT_TRUE(parser.Dispatch(answer.data(), answer.size(), GCPacketSource::GameServer))
                << row.request;
            ids.push_back(static_cast<uint16_t>(WorldLe(answer, 2, 2)));
        }
        EXPECT_EQ(ids, row.answers) << "request " << row.request;
    }
    // The stage starts with one wave of the pack's enemy, under a new battle serial each time.
    const std::vector<uint8_t> first = road.Answer(request(260, stage)).at(0);
    const std::vector<uint8_t> second = road.Answer(request(260, stage)).at(0);
    EXPECT_EQ(WorldLe(first, 6, 4), static_cast<uint64_t>(stage));
    EXPECT_EQ(WorldLe(first, 10, 4), 1u);
    EXPECT_EQ(WorldLe(first, 28 + 12, 4), static_cast<uint64_t>(DevWorld::Ids().enemyTemplate));
    // The serial is compared with the previous start and not with a fixed number, because the
    // table has already started this stage once.
    EXPECT_EQ(WorldLe(second, 1024, 8), WorldLe(first, 1024, 8) + 1);
    // A cleared stage pays its gold into the account.
    const std::vector<uint8_t> clear = road.Answer(request(290, stage)).at(0);
    EXPECT_EQ(WorldLe(clear, 6, 4), static_cast<uint64_t>(stage));
    // The table's 290 row has already cleared the stage once on this `road`, so this is the second
    // payment. With a reward of 50 the balance would read 1000 + 2 * 50 = 1100. Another 290 in the
    // table would change the factor.
    EXPECT_EQ(WorldLe(clear, 18, 8), 1000u + 2 * WorldLe(clear, 14, 4));
}

TEST_F(WorldTest, TheContentServerServesTheVersionFileAndThePatchTreeWhoseVersionsTheGameServerAnnounces) {
    // The URL paths begin with a slash, which is dropped to get names relative to the content
    // directory. The request count further down puts it back.
    const std::string version = DevWorld::VersionFileUrlPath().substr(1);
    const std::string patch = DevWorld::PatchBaseUrlPath().substr(1) + "list.txt";
    m_content.Write(version, "7\n");
    m_content.Write(patch, "patch list\n");
    const std::map<std::string, std::string> settings = ParseSettings(m_world.SettingsText());
    const std::string contentUrl = settings.at("content_url");
    // File names are appended straight to this URL, so it has to end in a slash.
    ASSERT_EQ(contentUrl.back(), '/');

    TestSupport::TempDir local;
    Engine::HttpDownload::EnsureGlobalInit();
    ASSERT_EQ(Engine::HttpDownload::ToFile(settings.at("version_url").c_str(), local.File("v").c_str(), {},
                                           nullptr),
              0);
    EXPECT_EQ(TestSupport::TempDir::Read(local.File("v")), "7\n");
    ASSERT_EQ(
        Engine::HttpDownload::ToFile((contentUrl + "list.txt").c_str(), local.File("p").c_str(), {}, nullptr),
        0);
    EXPECT_EQ(TestSupport::TempDir::Read(local.File("p")), "patch list\n");
    // `ToFile` gives 0 on success, and a path the tree does not hold must show up as a failed
    // download.
    EXPECT_NE(
        Engine::HttpDownload::ToFile((contentUrl + "missing").c_str(), local.File("m").c_str(), {}, nullptr),
        0);
    EXPECT_EQ(m_world.Content().CountRequests("/" + version), 1);

    // The game server announces the versions the tree offers.
    DevWorld::RoadServer::Config versions = DevWorld::World::PatchVersionsOf(m_content.Path());
    // Nothing numbered has been written yet, so each version falls back to 1.
    EXPECT_EQ(std::vector<int>({versions.fullVersion, versions.newestVersion, versions.masterDataVersion}),
              std::vector<int>({1, 1, 1}));
    // The versions come from names, as the files are empty: the directory `full/002` gives 2,
    // `patch/3` gives 3 and the file `mdb/4.zip` gives 4. The tree is read anew by the second
    // call.
    m_content.Write("patch/test/ios/full/002/list.txt", "");
    m_content.Write("patch/test/ios/patch/3/list.txt", "");
    m_content.Write("patch/test/ios/mdb/4.zip", "");
    versions = DevWorld::World::PatchVersionsOf(m_content.Path());
    EXPECT_EQ(std::vector<int>({versions.fullVersion, versions.newestVersion, versions.masterDataVersion}),
              std::vector<int>({2, 3, 4}));
}

// Collects the outcome of one request. A request holds its address, so in the tests it is declared
// before the request and is destroyed after it.
class GuestReply : public Platform::HttpRequestDelegate {
public:
    void RequestFinished(Platform::HttpRequest& request) override {
        status = request.GetResponseStatusCode();
        body = request.GetResponseData();
        done = true;
    }
    void RequestFailed(Platform::HttpRequest& request) override {
        error = request.GetErrorCode();
        done = true;
    }
    // Set last in both callbacks, so a wait on it ends on failure as well as on success, with the
    // other fields already filled in.
    bool done = false;
    int status = 0;
    int error = 0;
    std::string body;
};

TEST_F(WorldTest, TheGuestEndpointAnswersOverHttpsTrustedOnlyThroughTheWorldsAuthority) {
    const std::map<std::string, std::string> settings = ParseSettings(m_world.SettingsText());
    ASSERT_EQ(settings.at("platform_url").rfind("https://", 0), 0u);
    const std::string url = settings.at("platform_url") + "/auth/guest_register/?appid=G_dev";
    const std::string sent = "{\"reqid\":\"42\"}";

    GuestReply trusted;
    Platform::HttpRequest request(url);
    request.SetDelegate(&trusted);
    request.SetCaFile(settings.at("ca_file"));
    request.AddRequestHeader("Content-Encrypt", OpenApiCommon::kEncryptMarker);
    // The body goes out enciphered and the header above announces that. The check at the end
    // deciphers what the server received and compares it with `sent`.
    request.SetPostBody(OpenApiCommon::cryptData(sent).value());
    request.Start();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return trusted.done; }));
    ASSERT_EQ(trusted.status, 200) << trusted.error;
    // With exceptions turned off, malformed text gives a discarded value, which `is_object`
    // rejects, and the assertion then prints the body.
    const nlohmann::json reply = nlohmann::json::parse(trusted.body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << trusted.body;
    EXPECT_EQ(reply.value("guestid", ""), DevWorld::World::kGuestId);
    EXPECT_EQ(reply.value("accessToken", ""), DevWorld::World::kGuestToken);
    EXPECT_TRUE(reply.at("expiration").is_number());
    const auto received = m_world.Platform().GetRequests("/auth/guest_register/");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].query, "appid=G_dev");
    EXPECT_EQ(OpenApiCommon::decryptData(received[0].body).value_or(""), sent);

    // Without the world's authority the server is not trusted.
    GuestReply untrusted;
    Platform::HttpRequest plain(url);
    plain.SetDelegate(&untrusted);
    // No CA file is set here. The certificate is checked during the TLS handshake, before any HTTP
    // data is sent, so it does not matter that this body is not enciphered.
    plain.SetPostBody("{}");
    plain.Start();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return untrusted.done; }));
    EXPECT_EQ(untrusted.error, Platform::HttpRequest::kConnectionFailure);
}

} // namespace

namespace {

// Posts an enciphered body to a URL of the world's platform server and gives the reply's body.
std::string PostToPlatform(const DevWorld::World& world, const std::string& url, const std::string& sent) {
    GuestReply reply;
    Platform::HttpRequest request(url);
    request.SetDelegate(&reply);
    request.SetCaFile(world.CaFile());
    request.AddRequestHeader("Content-Encrypt", OpenApiCommon::kEncryptMarker);
    request.SetPostBody(OpenApiCommon::cryptData(sent).value());
    request.Start();
    // `ASSERT_TRUE` needs a function returning void, so failures are recorded with `EXPECT` and
    // the helper carries on. A failed request then returns an empty body, which the callers' parse
    // turns into a discarded value.
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return reply.done; }));
    EXPECT_EQ(reply.status, 200) << reply.error;
    return reply.body;
}

// Sends three queries to the notice path: one signed with the current key, one signed with a
// different key and one without a signature. They differ in `ret` and in whether a `list` comes
// back.
TEST_F(WorldTest, TheNoticeQueryTheKeySignedGetsTheNoticesOfTheAskingAppAndTheirPage) {
    // The URL builder is given just the app id and the key, so the server address has to be set
    // before it is called.
    OpenApiCommon::SetServerUrl(m_world.PlatformUrl());
    const std::optional<std::string> url = OpenApiCommon::createZELKITPushUrlByAction(
        OpenApiCommon::kNoticeAppId, OpenApiCommon::GetNoticeKey());
    ASSERT_TRUE(url.has_value());
    const nlohmann::json reply =
        nlohmann::json::parse(PostToPlatform(m_world, *url, R"({"appid":"G_1101","os":2})"), nullptr, false);
    ASSERT_TRUE(reply.is_object());
    // The fallbacks passed to `value` here and below differ from the expected result, so a missing
    // field fails the check instead of passing as a default.
    EXPECT_EQ(reply.value("ret", -1), 0);
    EXPECT_EQ(reply.value("appid", ""), "G_1101");
    EXPECT_TRUE(reply.at("sendTime").is_string());
    const nlohmann::json& list = reply.at("list");
    ASSERT_EQ(list.size(), 2u);
    // Whole seconds since the epoch, to match the notice times, which arrive as decimal strings.
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string link;
    for (const nlohmann::json& notice : list) {
        EXPECT_EQ(notice.value("scene", ""), DevWorld::World::kNoticeScene);
        EXPECT_EQ(notice.value("openid", "x"), "");
        EXPECT_LT(std::stoll(notice.value("beginTime", "")), now);
        EXPECT_GT(std::stoll(notice.value("endTime", "")), now);
        // The two notices may come in either order. `link` is filled from the alert notice alone,
        // so the comparison after the loop also fails if that notice was absent.
        if (notice.value("msgid", "") == DevWorld::World::kAlertNoticeId) {
            EXPECT_EQ(notice.value("noticeType", -1), 0);
            link = notice.value("msgUrl", "");
        } else {
            EXPECT_EQ(notice.value("msgid", ""), DevWorld::World::kScrollNoticeId);
            EXPECT_EQ(notice.value("noticeType", -1), 1);
        }
    }
    // The details link to the world's own page.
    ASSERT_EQ(link, m_world.PlatformUrl() + DevWorld::World::kNoticePagePath);
    GuestReply page;
    Platform::HttpRequest request(link);
    request.SetDelegate(&page);
    request.SetCaFile(m_world.CaFile());
    request.Start();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return page.done; }));
    EXPECT_NE(page.body.find(std::string("<title>") + DevWorld::World::kNoticePageTitle + "</title>"),
              std::string::npos);

    // A query another key signed is refused; the advertisement query on the path (not signed) gets none.
    OpenApiCommon::SetNoticeKey("anotherkeyanother");
    const nlohmann::json refused =
        nlohmann::json::parse(PostToPlatform(m_world,
                                             OpenApiCommon::createZELKITPushUrlByAction(
                                                 OpenApiCommon::kNoticeAppId, OpenApiCommon::GetNoticeKey())
                                                 .value(),
                                             "{}"),
                              nullptr, false);
    EXPECT_EQ(refused.value("ret", 0), 1);
    EXPECT_FALSE(refused.contains("list"));
    const nlohmann::json ads = nlohmann::json::parse(
        PostToPlatform(m_world, m_world.PlatformUrl() + "/notice/gather_data/?appid=1101&version=2.3.4i",
                       "{}"),
        nullptr, false);
    // Unlike the refused query this one succeeds, with `ret` 0, and simply carries no list.
    EXPECT_EQ(ads.value("ret", -1), 0);
    EXPECT_FALSE(ads.contains("list"));
}

} // namespace
