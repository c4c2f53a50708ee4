// The user's server settings file: each key replaces its default where it is used, bad values are refused
// with a log line naming the key, its CA file is trusted for real HTTPS on loopback, and a launched game
// logs in at the game server the file names.
#include "Game/manager/NativeBridge.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/DataPath.h"
#include "engine/resources/HttpDownload.h"
#include "platform/foundation/AppFolders.h"
#include "platform/http/HttpRequest.h"
#include "platform/log/Log.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/platform/OpenApiCommon.h"
#include "shell/ServerSettingsFile.h"
#include "shell/ViewController.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Shell::ServerSettingsFile;
using TestSupport::LoopbackHttpServer;
using TestSupport::TestCertificateAuthority;

// Every test here runs against a settings file inside the test's own folder and collects the error
// lines that reading it logs. The key and trust tests below derive from this class to add their
// parameters.
class ServerSettingsFileTest : public ShellTests::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The default path of the settings file follows the library folder, so the folder must be
        // set before a test writes or reads that file.
        Platform::AppFolders::GetInstance().SetLibraryFolder(m_dir.File("config"));
        Platform::SetLogLevel(Platform::LogLevel::Info);
        Platform::SetLogSink([this](Platform::LogLevel level, const char* tag, const char* message) {
            // Only errors tagged "Settings" are kept, so an error logged under another tag does
            // not upset the exact counts the tests expect.
            if (level >= Platform::LogLevel::Error && std::string(tag) == "Settings") {
                m_errors.emplace_back(message);
            }
        });
    }
    // Writes the settings file of the application's config folder.
    void WriteSettings(const std::string& text) {
        // Opening truncates, so each call replaces the previous text. The temporary stream closes
        // at the end of the statement, so a read on the next line sees the whole file.
        std::ofstream(ServerSettingsFile::GetDefaultPath()) << text;
    }
    // Filled by the log sink and never emptied by it. Tests that loop over cases clear it at the
    // start of each one.
    std::vector<std::string> m_errors;
};

TEST_F(ServerSettingsFileTest, TheFileLivesInTheApplicationsConfigFolder) {
    EXPECT_EQ(ServerSettingsFile::GetDefaultPath(), m_dir.File("config") + "/servers.txt");
    // Without a file nothing is set, and applying it changes no default.
    ServerSettingsFile file;
    // A missing file makes Read return false but is no error: the list of errors is still empty at
    // the end of this test.
    EXPECT_FALSE(file.Read(ServerSettingsFile::GetDefaultPath()));
    ServerSettingsFile::LoadAndApply();
    EXPECT_TRUE(ServerSettings::GetInstance().GetUserServers().gameHost.empty());
    EXPECT_EQ(Platform::HttpRequest::GetDefaultCaFile(), Platform::HttpRequest::kDefaultCaFile);
    EXPECT_EQ(OpenApiCommon::GetServerUrl(), OpenApiCommon::kDefaultServerUrl);
    EXPECT_TRUE(m_errors.empty());
}

// Where each key's value is used, read once the game's settings loaded.
enum class SettingUse {
    TitleVersionFile,
    PatchPath,
    GameHost,
    GamePort,
    ChatHost,
    ChatPort,
    PlatformServer,
    PaymentEndpoint,
    // One key feeds two users, the HTTP requests and the web view. ValueInUse joins their files
    // with "|", so a case fails if either one misses the change.
    TrustedCaFiles,
    GameServerKey,
    ChatServerKey,
};
// Holds every enumerator of SettingUse. The key test walks this list to see that the other
// settings stayed as they were, so a new enumerator left out here would go unchecked.
constexpr SettingUse kAllUses[] = {
    SettingUse::TitleVersionFile, SettingUse::PatchPath,       SettingUse::GameHost,
    SettingUse::GamePort,         SettingUse::ChatHost,        SettingUse::ChatPort,
    SettingUse::PlatformServer,   SettingUse::PaymentEndpoint, SettingUse::TrustedCaFiles,
    SettingUse::GameServerKey,    SettingUse::ChatServerKey};

// Two lower-case digits a byte, the high half first: 0xA1 gives b >> 4 = 10, 'a', then b & 15 = 1,
// '1'. An empty key gives an empty string.
std::string SettingsHex(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (const uint8_t b : bytes) {
        text += "0123456789abcdef"[b >> 4];
        text += "0123456789abcdef"[b & 15];
    }
    return text;
}

// Asks the classes that use a setting, not the parsed file, so a value that was read but never
// applied shows up as a failure. Everything comes back as text so that one comparison serves all
// the keys.
std::string ValueInUse(SettingUse use) {
    const ServerSettings& game = ServerSettings::GetInstance();
    std::string text;
    switch (use) {
    case SettingUse::TitleVersionFile:
        return game.GetTitleVersionFileUrl();
    case SettingUse::PatchPath:
        // The path comes back through the argument, unlike the other getters here.
        game.GetPatchPath(text);
        return text;
    case SettingUse::GameHost:
        return game.GetGameServerHost();
    case SettingUse::GamePort:
        return std::to_string(game.GetGameServerPort());
    case SettingUse::ChatHost:
        return game.GetChatServerHost();
    case SettingUse::ChatPort:
        return std::to_string(game.GetChatServerPort());
    case SettingUse::PlatformServer:
        // "(none)" keeps a missing address apart from an address that is empty.
        return OpenApiCommon::getZELKITServerUrlFromInfo().value_or("(none)");
    case SettingUse::PaymentEndpoint: {
        RZGlobalInfoManager& payment = RZGlobalInfoManager::singleton();
        // The offer id is part of the payment URL, as the expected "/v1/r/offer/mobile_get_config"
        // shows. Both values are set again on each call, so the readings before and after the
        // settings differ only by the endpoint.
        payment.setOfferID("offer");
        payment.setCurrentSetting("release");
        return payment.GetConfigUrl();
    }
    case SettingUse::TrustedCaFiles:
        return Platform::HttpRequest::GetDefaultCaFile() + "|" + Platform::UIWebView::GetTrustedCaFile();
    case SettingUse::GameServerKey:
        return SettingsHex(game.GetExpectedServerKey());
    case SettingUse::ChatServerKey:
        return SettingsHex(game.GetExpectedChatServerKey());
    }
    // Each enumerator returns from its own case. This line only gives the function a result for a
    // value outside the enum.
    return text;
}

// One line of the settings file, the place its value ends up, and the text ValueInUse must give
// there. The expected text is the form in use, which can differ from what the line says.
struct KeyCase {
    std::string line;
    SettingUse use;
    std::string expected;
};

class ServerSettingsKeyTest : public ServerSettingsFileTest, public testing::WithParamInterface<KeyCase> {};

// "$CA" stands for the test authority's CA file, made at run time.
std::string WithCaFile(std::string text) {
    // The search starts over after each replacement, so "$CA|$CA" takes two passes and then ends.
    // This relies on the CA file's path not containing "$CA" itself.
    for (std::size_t at = text.find("$CA"); at != std::string::npos; at = text.find("$CA")) {
        text.replace(at, 3, TestCertificateAuthority::Shared().GetCaFile());
    }
    return text;
}

// Reads all the settings twice, before and after applying a file with a single key. The key's own
// setting must take the expected value and the other ten must read as before.
TEST_P(ServerSettingsKeyTest, TheKeyReplacesItsDefaultAndOnlyIt) {
    const KeyCase c{WithCaFile(GetParam().line), GetParam().use, WithCaFile(GetParam().expected)};
    // The defaults: the name table's, the fixed ports, the Info's platform URL, the SDK's payment hosts.
    m_game.SetDataDirectory(m_caches.c_str());
    std::vector<std::string> defaults;
    for (const SettingUse use : kAllUses) {
        defaults.push_back(ValueInUse(use));
    }
    // If the default already equalled the expected value, the check after applying the file would
    // pass even with the key ignored.
    ASSERT_NE(ValueInUse(c.use), c.expected);

    // The comment and the blank line ahead of the key make each case also check that such lines
    // are skipped without an error.
    WriteSettings("# the user's servers\n\n" + c.line + "\n");
    ServerSettingsFile::LoadAndApply();
    // Set again after applying the file, just as it was before the defaults were read, so that
    // both readings are taken at the same stage.
    m_game.SetDataDirectory(m_caches.c_str());
    EXPECT_EQ(ValueInUse(c.use), c.expected);
    for (size_t i = 0; i < std::size(kAllUses); ++i) {
        if (kAllUses[i] != c.use) {
            EXPECT_EQ(ValueInUse(kAllUses[i]), defaults[i]) << static_cast<int>(kAllUses[i]);
        }
    }
    EXPECT_TRUE(m_errors.empty());
}

// The lines also cover how a value is cleaned: spaces and tabs around key and value go, as does a
// comment after the value. Some values change form on the way to their use: the patch path gains
// "real/ios", the platform address loses its final slash, and 00A1ff prints as 00a1ff.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, ServerSettingsKeyTest,
    testing::Values(KeyCase{"version_url = https://127.0.0.1:8443/v/version.txt",
                            SettingUse::TitleVersionFile, "https://127.0.0.1:8443/v/version.txt"},
                    KeyCase{"content_url=http://content.test:8080/patch/", SettingUse::PatchPath,
                            "http://content.test:8080/patch/real/ios"},
                    KeyCase{"game_host = 127.0.0.1", SettingUse::GameHost, "127.0.0.1"},
                    KeyCase{"game_port = 23001", SettingUse::GamePort, "23001"},
                    KeyCase{"chat_host = chat.test  # a comment", SettingUse::ChatHost, "chat.test"},
                    KeyCase{"chat_port = 23005", SettingUse::ChatPort, "23005"},
                    KeyCase{"platform_url = https://127.0.0.1:9443/", SettingUse::PlatformServer,
                            "https://127.0.0.1:9443"},
                    KeyCase{"payment_url = https://pay.test:9444", SettingUse::PaymentEndpoint,
                            "https://pay.test:9444/v1/r/offer/mobile_get_config"},
                    KeyCase{"ca_file = $CA", SettingUse::TrustedCaFiles, "$CA|$CA"},
                    KeyCase{"game_server_key = 00A1ff", SettingUse::GameServerKey, "00a1ff"},
                    KeyCase{"\tchat_server_key=0b0c ", SettingUse::ChatServerKey, "0b0c"}));

// Each case is a file with one bad line. It must give exactly one error that names the key, and
// leave every field of the parsed file unset.
TEST_F(ServerSettingsFileTest, BadValuesAreRefusedWithALineNamingTheirKey) {
    // A file that exists but holds no certificate, so the refusal comes from its content and not
    // from a missing file.
    m_dir.Write("config/not-a-certificate.pem", "hello");
    struct Case {
        const char* line;
        const char* key;
    };
    // Several cases sit just past a limit: 65536 is one above the highest port, 0 is no usable
    // port, and "abc" has an odd number of hex digits. The content address lacks the final slash
    // that the accepted one has, and "." is a folder, not a file. The last line has no "=", so the
    // error must quote the whole line in place of a key.
    const Case cases[] = {
        {"game_port = 12001x", "game_port"},
        {"game_port = 0", "game_port"},
        {"chat_port = 65536", "chat_port"},
        {"game_host = evil.test;rm", "game_host"},
        {"chat_host = a b", "chat_host"},
        {"game_host =", "game_host"},
        {"platform_url = http://127.0.0.1:9443", "platform_url"},
        {"platform_url = https://user@127.0.0.1", "platform_url"},
        {"payment_url = https://pay.test/v2", "payment_url"},
        {"content_url = http://content.test/patch", "content_url"},
        {"version_url = ftp://content.test/version.txt", "version_url"},
        {"version_url = https://127.0.0.1:99999/version.txt", "version_url"},
        {"ca_file = /nowhere/ca.pem", "ca_file"},
        {"ca_file = not-a-certificate.pem", "ca_file"},
        {"ca_file = .", "ca_file"},
        {"game_server_key = abc", "game_server_key"},
        {"chat_server_key = zz", "chat_server_key"},
        {"gameport = 12001", "gameport"},
        {"game_port 12001", "game_port 12001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_errors.clear();
        WriteSettings(std::string(c.line) + "\n");
        ServerSettingsFile file;
        // True even though the only line is refused: the result says that the file was read, not
        // that its values were good.
        ASSERT_TRUE(file.Read(ServerSettingsFile::GetDefaultPath()));
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_NE(m_errors[0].find(c.key), std::string::npos) << m_errors[0];
        // Nothing of the bad line was kept.
        EXPECT_TRUE(file.versionUrl.empty() && file.contentUrl.empty() && file.gameHost.empty() &&
                    file.chatHost.empty() && file.platformUrl.empty() && file.paymentHost.empty() &&
                    file.caFile.empty() && file.gameServerKey.empty() && file.chatServerKey.empty());
        // Zero is the unset port, so a sum of zero shows that neither port was kept.
        EXPECT_EQ(file.gamePort + file.chatPort, 0);
    }
    // A relative CA file is found beside the settings file.
    m_dir.Write("config/ca.pem", TestCertificateAuthority::Shared().GetCaPem());
    WriteSettings("ca_file = ca.pem\n");
    ServerSettingsFile file;
    ASSERT_TRUE(file.Read(ServerSettingsFile::GetDefaultPath()));
    EXPECT_EQ(file.caFile, m_dir.File("config") + "/ca.pem");
}

// The SHA-256 of a PEM certificate's DER bytes, as OpenSSL reads it: "AB:CD:...".
std::string OpenSslFingerprint(const std::string& pem) {
    // The BIO reads straight from the string without copying it, so the string must outlive it.
    // The parsed certificate has its own storage, which is why the BIO can be freed before the
    // digest is taken.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::string hex;
    // Text that holds no certificate gives a null pointer here, and the function then returns an
    // empty string.
    if (certificate != nullptr && X509_digest(certificate, EVP_sha256(), digest, &length) == 1) {
        for (unsigned int i = 0; i < length; ++i) {
            char two[4];
            // A colon goes before every byte but the first, so 0xAB, 0xCD becomes "AB:CD". Four
            // chars hold the colon, two digits and the terminator.
            std::snprintf(two, sizeof two, i == 0 ? "%02X" : ":%02X", digest[i]);
            hex += two;
        }
    }
    // X509_free accepts null, so the failed parse needs no branch of its own.
    X509_free(certificate);
    return hex;
}

TEST_F(ServerSettingsFileTest, FilesOthersOrTheirGroupCanWriteAreNotTrustedAndAnAddedAuthorityIsLogged) {
    std::vector<std::string> infos;
    // Takes the place of the fixture's sink, because this test also needs the lines below Error.
    // Each Settings line lands in exactly one of the two lists.
    Platform::SetLogSink([&](Platform::LogLevel level, const char* tag, const char* message) {
        if (std::string(tag) == "Settings") {
            (level >= Platform::LogLevel::Error ? m_errors : infos).emplace_back(message);
        }
    });
    const std::string pem = TestCertificateAuthority::Shared().GetCaPem();
    m_dir.Write("config/ca.pem", pem);
    // The port is there beside the authority so that the cases can tell a refusal of the whole
    // file from a refusal of the authority alone.
    WriteSettings("game_port = 12001\nca_file = ca.pem\n");
    const std::string path = ServerSettingsFile::GetDefaultPath();
    const std::string folder = m_dir.File("config");
    namespace fs = std::filesystem;
    // Each case adds one permission to one target. A writable settings file or folder costs both
    // values, since whoever can write the folder can swap the files in it. A writable authority
    // costs only itself, and the port is still read.
    const struct {
        const char* name;
        std::string target;
        fs::perms extra;
        bool readsPort;
        bool trustsCa;
    } cases[] = {
        {"private", path, fs::perms::none, true, true},
        {"settings writable by others", path, fs::perms::others_write, false, false},
        {"folder writable by others", folder, fs::perms::others_write, false, false},
        {"authority writable by others", m_dir.File("config/ca.pem"), fs::perms::others_write, true, false},
        {"settings writable by its group", path, fs::perms::group_write, false, false},
        {"folder writable by its group", folder, fs::perms::group_write, false, false},
        {"authority writable by its group", m_dir.File("config/ca.pem"), fs::perms::group_write, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_errors.clear();
        infos.clear();
        // The permission is added to the existing mode and taken off again at the end of the loop,
        // so each case starts from the private state. The first case adds nothing and shows that
        // state being accepted.
        fs::permissions(c.target, c.extra, fs::perm_options::add);
        ServerSettingsFile file;
        EXPECT_EQ(file.Read(path), c.readsPort);
        EXPECT_EQ(file.gamePort, c.readsPort ? 12001 : 0);
        EXPECT_EQ(file.caFile.empty(), !c.trustsCa);
        // A refusal logs one error whichever target caused it. With the folder or the settings
        // file refused, the authority gets no second line.
        EXPECT_EQ(m_errors.size(), c.trustsCa ? 0u : 1u);
        // Computed here with OpenSSL from the PEM text, so the logged fingerprint is checked
        // against an independent result.
        const std::string fingerprint = "(SHA-256 " + OpenSslFingerprint(pem) + ")";
        // The line with the fingerprint must appear exactly once when the authority is taken, and
        // not at all when it is refused.
        EXPECT_EQ(std::count_if(
                      infos.begin(), infos.end(),
                      [&](const std::string& line) { return line.find(fingerprint) != std::string::npos; }),
                  c.trustsCa ? 1 : 0);
        fs::permissions(c.target, c.extra, fs::perm_options::remove);
    }
}

// The game server's override moves the game connection: it is taken beside the settings file (which need
// not exist) when only its user may write it, never from the Caches folder of a live build.
TEST_F(ServerSettingsFileTest, TheGameServerOverrideIsTakenBesideTheSettingsWhenPrivate) {
    TestSupport::GameServerPeer peer;
    // The override is one line of host and port. The peer's real port goes in, so the check after
    // the launch can compare with it.
    const std::string beside = m_dir.Write("config/ip_debug.txt", "127.0.0.1 " + std::to_string(peer.Port()));
    namespace fs = std::filesystem;
    for (const fs::perms extra : {fs::perms::group_write, fs::perms::others_write}) {
        fs::permissions(beside, extra, fs::perm_options::add);
        m_errors.clear();
        ServerSettingsFile file;
        // There is no servers.txt in this test, so with its override refused Read has nothing to
        // report and returns false.
        EXPECT_FALSE(file.Read(ServerSettingsFile::GetDefaultPath()));
        EXPECT_TRUE(file.debugServerFile.empty());
        ASSERT_EQ(m_errors.size(), 1u);
        // Position 0 means that the message begins with the full path of the skipped file.
        EXPECT_EQ(m_errors[0].find(beside + " skipped: "), 0u) << m_errors[0];
        fs::permissions(beside, extra, fs::perm_options::remove);
    }

    // A launch of the live build, its Caches folder holding an override too.
    m_dir.Write("caches/ip_debug.txt", "caches.example 4000");
    m_delegate = std::make_unique<Shell::AppDelegate>();
    ASSERT_TRUE(m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object()));
    LoadController();
    ServerSettings& settings = ServerSettings::GetInstance();
    EXPECT_FALSE(settings.IsDevelopment());
    EXPECT_EQ(settings.GetGameServerHost(), "127.0.0.1");
    EXPECT_EQ(settings.GetGameServerPort(), peer.Port());
    // With the file beside the settings gone and the user's servers cleared, the copy in Caches is
    // the only override left. Loading again must still not take it.
    fs::remove(beside);
    settings.SetUserServers({});
    settings.Load();
    EXPECT_NE(settings.GetGameServerHost(), "caches.example");
    EXPECT_NE(settings.GetGameServerPort(), 4000);
}

// What the shell and its SDKs keep in the Caches folder is never content.
TEST(ShellCachesFiles, TheShippedFilesMarkersAndTheSdksFilesAreTheShells) {
    // Names count only at the top of the folder, so "sub/ip.txt" is not the shell's own while
    // "ip.txt" is. The match on log files is exact as well: "zelkit.log.1" belongs, "zelkit.log.2"
    // does not. ZKPictures covers the folder and what lies in it.
    const struct {
        const char* path;
        bool own;
    } cases[] = {
        {"ip.txt", true},     {"res_ver.txt", true}, {"gamedata.dat", true},       {".app_ver", true},
        {".game_zone", true}, {"zelkit.log", true},  {"zelkit.log.1", true},       {"ZKPictures/a1b2", true},
        {"ZKPictures", true}, {"res", false},        {"res/boot1/one.txt", false}, {"zelkit.log.2", false},
        {"a.png", false},     {"sub/ip.txt", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shell::ViewController::IsOwnCachesFile(c.path), c.own) << c.path;
        // The game asks through the bridge, so its answer must agree with the controller's for
        // each path.
        EXPECT_EQ(NativeIsShellCachesFile(c.path), c.own) << c.path;
    }
    EXPECT_FALSE(NativeIsShellCachesFile(nullptr));
}

// Records how one HTTPS request ended.
class SettingsHttpEnd : public Platform::HttpRequestDelegate {
public:
    void RequestFinished(Platform::HttpRequest& request) override {
        outcome =
            "finished " + std::to_string(request.GetResponseStatusCode()) + " " + request.GetResponseData();
    }
    void RequestFailed(Platform::HttpRequest& request) override {
        outcome = "failed " + std::to_string(request.GetErrorCode());
    }
    // Empty until the request ends either way. The test waits on that, so both callbacks must
    // write something.
    std::string outcome;
};

// The parameter says whether the settings file names the test authority's CA file.
class ServerSettingsTrustTest : public ServerSettingsFileTest, public testing::WithParamInterface<bool> {};

TEST_P(ServerSettingsTrustTest, RealHttpsOnLoopbackSucceedsOnlyWithTheCaFile) {
    const bool named = GetParam();
    LoopbackHttpServer server(TestCertificateAuthority::Shared());
    server.SetContent("/version.txt", "ver=142");
    const std::string url = server.GetBaseUrl() + "/version.txt";
    // Without the authority the file still exists but is empty, so the two runs differ only in
    // that one line.
    WriteSettings(named ? "ca_file = " + TestCertificateAuthority::Shared().GetCaFile() + "\n" : "");
    ServerSettingsFile::LoadAndApply();

    // The SDKs' requests.
    Platform::HttpRequest request(url);
    SettingsHttpEnd end;
    request.SetDelegate(&end);
    request.Start();
    // The end of the request arrives through the main queue, so the test has to pump the queue for
    // the delegate to be called.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !end.outcome.empty(); }));
    EXPECT_EQ(end.outcome, named ? "finished 200 ver=142" : "failed 1");

    // The engine's downloads (the title's version file, the patches).
    const std::string target = m_dir.File("got/version.txt");
    // This download returns only when it is over, so its result and the target file can be checked
    // at once. Zero means success.
    const int result = Engine::HttpDownload::ToFile(url.c_str(), target.c_str(), {}, nullptr);
    EXPECT_EQ(result == 0, named) << result;
    EXPECT_EQ(std::filesystem::exists(target), named);
    // One request from each of the two clients makes two. Without the authority the TLS handshake
    // fails before any HTTP request is sent, so the server counts none.
    EXPECT_EQ(server.CountRequests("/version.txt"), named ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, ServerSettingsTrustTest, testing::Bool());

// Follows the file's host and port through a whole launch to a real connection on loopback, where
// the other tests stop at the values.
TEST_F(ServerSettingsFileTest, ALaunchedGameLogsInAtTheGameServerTheFileNames) {
    TestSupport::GameServerPeer peer;
    // Written before the launch, because the launch is what reads the file here; the test never
    // calls LoadAndApply itself.
    WriteSettings("game_host = 127.0.0.1\ngame_port = " + std::to_string(peer.Port()) + "\n");
    m_delegate = std::make_unique<Shell::AppDelegate>();
    ASSERT_TRUE(m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object()));
    LoadController();
    // The build's environment is the live one, whose fixed ports and name-table hosts are replaced.
    EXPECT_FALSE(ServerSettings::GetInstance().IsDevelopment());
    EXPECT_EQ(ServerSettings::GetInstance().GetGameServerPort(), peer.Port());
    // The title's connect, with the host and port of the settings.
    m_game.InitNetworkObjects();
    m_game.ConnectGameServerNow();
    GameNetClient& client = GameNetClient::GetInstance();
    // The connection completes only while the client is being pumped, so the wait drives it until
    // it reports being connected.
    ASSERT_TRUE(TestSupport::GameServerPeer::PumpUntil(client, [&client] { return client.IsConnected(); }));
    EXPECT_EQ(peer.Kit().ClientCount(), 1u);
    ServerSettings::GetInstance().RequestVersionInfo();
    // Receiving the packet shows that the connection carries the game's requests, not just that a
    // socket was opened.
    EXPECT_TRUE(peer.WaitForPacket(5));
}

} // namespace
