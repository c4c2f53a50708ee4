/*
 * Runs a set of loopback servers inside one process and writes the settings file that points a
 * client program at them. The constructor builds the certificate authority, then the servers, and
 * wires their handlers: game packets go to the road server, and platform requests go to small
 * lambdas that answer with JSON. SettingsText reads addresses, ports and the public key back from
 * the running servers, and WriteSettingsFile puts that text on disk without touching a file that
 * lacks the world's mark. PatchVersionsOf and DefaultSettingsPath are static and need no running
 * world. Handlers keep raw pointers into the object, so the order of construction and teardown
 * matters.
 */
#include "devworld/World.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "devworld/ContentPack.h"
#include "devworld/GameServerPeer.h"
#include "devworld/KitServerPeer.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/TempDir.h"
#include "devworld/TestCertificateAuthority.h"
#include "platform/log/Log.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/TeaCipher.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace DevWorld {

namespace {

constexpr const char* kWorldLogTag = "DevWorld";

// Two lowercase digits per byte, high half first: 0xAF becomes "af" and 0x05 becomes "05".
std::string WorldHex(const std::vector<unsigned char>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The body goes out exactly as given, so callers must pass finished, valid JSON text.
TestSupport::LoopbackHttpServer::Reply WorldJson(const std::string& body) {
    TestSupport::LoopbackHttpServer::Reply reply;
    reply.body = body;
    reply.headers.emplace_back("Content-Type", "application/json");
    return reply;
}

// The value of one "name=value" pair of a query; empty when it is not there.
std::string WorldQueryValue(const std::string& query, const std::string& name) {
    // The end is capped at the query's length, so the last pair needs no '&' after it; start then
    // becomes length + 1 and the loop stops. An empty query makes one pass over an empty pair.
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        // The '=' is part of the comparison, so asking for "sig" does not match "signature=1". The
        // first match wins, and its value is returned without percent-decoding.
        if (pair.compare(0, name.size() + 1, name + "=") == 0) {
            return pair.substr(name.size() + 1);
        }
        start = end + 1;
    }
    return std::string();
}

std::string WorldMd5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty string, which equals no signature here, because the handler
    // passes on only queries whose sig is not empty.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        return std::string();
    }
    return WorldHex(std::vector<unsigned char>(digest, digest + length));
}

// A request body as the SDK sends it: JSON enciphered with the body key both sides share; null when it does
// not decipher.
nlohmann::json WorldRequestJson(const std::string& body) {
    // The output buffer is as large as the enciphered body. The length goes in as that capacity
    // and is read back as the size of the plain text, to which the buffer is then cut.
    std::string plain(body.size(), '\0');
    int32_t length = static_cast<int32_t>(plain.size());
    if (body.empty() ||
        !TeaDecryptPadded(reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size()),
                          reinterpret_cast<const uint8_t*>(OpenApiCommon::kDefaultBodyKey),
                          reinterpret_cast<uint8_t*>(plain.data()), &length)) {
        return nullptr;
    }
    plain.resize(static_cast<std::size_t>(std::max(length, 0)));
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing. The
    // caller's is_object() test is false for that value and for null alike.
    return nlohmann::json::parse(plain, nullptr, false);
}

// The notice query (the device report signed with the notice key): the published notices, for the app the
// report names, valid from a day ago for a month. A query the key did not sign is refused.
TestSupport::LoopbackHttpServer::Reply WorldNotices(const TestSupport::LoopbackHttpServer::Request& request,
                                                    const std::string& pageUrl) {
    const std::string timestamp = WorldQueryValue(request.query, "timestamp");
    const std::string signature = WorldQueryValue(request.query, "sig");
    // The signature is the lowercase hex MD5 of the key followed directly by the timestamp. The
    // text must match exactly, so uppercase digits are refused.
    if (timestamp.empty() || signature != WorldMd5Hex(OpenApiCommon::kDefaultNoticeKey + timestamp)) {
        return WorldJson("{\"ret\":1,\"msg\":\"bad signature\"}");
    }
    // Only the query is signed. A body that cannot be read does not refuse the request: the app id
    // stays empty and the notices are still sent.
    const nlohmann::json report = WorldRequestJson(request.body);
    std::string appid;
    if (report.is_object() && report.contains("appid") && report["appid"].is_string()) {
        appid = report["appid"].get<std::string>();
    }
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Both times are decimal strings of seconds since the epoch, counted from the one `now` of
    // this request, which is also the reply's sendTime.
    const auto notice = [&](const char* id, int kind, const std::string& title, const std::string& content,
                            const std::string& link) {
        return nlohmann::json{{"msgid", id},
                              {"title", title},
                              {"msgContent", content},
                              {"msgUrl", link},
                              {"noticeType", kind},
                              {"contentType", 0},
                              {"scene", World::kNoticeScene},
                              {"openid", ""},
                              {"beginTime", std::to_string(now - 86400)},
                              {"endTime", std::to_string(now + 30 * 86400)}};
    };
    // The JSON library reads a braced list as an object when each element is a pair starting with
    // a string, as here. The inner braces hold two notice objects, not such pairs, so "list"
    // becomes an array.
    const nlohmann::json reply = {
        {"ret", 0},
        {"msg", "success"},
        {"sendTime", std::to_string(now)},
        {"appid", appid},
        {"list",
         {notice(World::kAlertNoticeId, 0, "开发世界公告",
                 "所有服务器都在本机运行：游戏、聊天、内容和平台。点“详情”看这个世界的说明。", pageUrl),
          notice(World::kScrollNoticeId, 1, "", "欢迎来到开发世界，所有服务器都在本机运行。", "")}}};
    return WorldJson(reply.dump());
}

} // namespace

// Members are built in the order the class declares them, whatever the order written here. The
// authority has to stay declared before the platform server, whose constructor is handed a
// reference to it.
World::World(const Config& config)
    : m_authority(std::make_unique<TestSupport::TestCertificateAuthority>()),
      m_content(std::make_unique<TestSupport::LoopbackHttpServer>()),
      m_platform(std::make_unique<TestSupport::LoopbackHttpServer>(*m_authority)),
      m_road(std::make_unique<RoadServer>(config.road)),
      m_game(std::make_unique<TestSupport::GameServerPeer>()),
      m_chat(std::make_unique<TestSupport::GameServerPeer>()) {
    m_content->ServeFolder(config.contentDir);
    // The responder holds this plain pointer, so the road server must outlive the game server. The
    // destructor ensures that by resetting the game server in its body, while the road server goes
    // later with the remaining members.
    RoadServer* road = m_road.get();
    m_game->SetResponder(
        [road](const TestSupport::GameServerPeer::Packet& request) { return road->Answer(request.bytes); });
    // The chat server answers the channel and guild enter requests (220, 223) by the peer's own table.
    ServePlatform();
}

World::~World() {
    // The servers stop before the authority whose files they name goes.
    m_chat.reset();
    m_game.reset();
    m_platform.reset();
    m_content.reset();
}

// Called once from the constructor, after all the servers exist. One handler captures `this`, so
// the world must stay in place while the platform server runs; the deleted copy operations help to
// keep it so.
void World::ServePlatform() {
    // A guest registers or logs in with its id and gets its token for a day; the pf query that follows
    // completes the login. The other endpoints the SDK reports to (device and push information) only
    // need a success.
    auto guest = [](const TestSupport::LoopbackHttpServer::Request&) {
        // The expiration is an absolute time in seconds, not a duration. The id and token are
        // pasted into the JSON unescaped, so those constants must not contain quotes or
        // backslashes.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const long long expiration = std::chrono::duration_cast<std::chrono::seconds>(now).count() + 86400;
        return WorldJson(std::string("{\"ret\":0,\"msg\":\"success\",\"guestid\":\"") + kGuestId +
                         "\",\"accessToken\":\"" + kGuestToken +
                         "\",\"expiration\":" + std::to_string(expiration) + "}");
    };
    // Registering and logging in share one handler, so both give the same guest id and token,
    // whatever the request says.
    m_platform->SetHandler("/auth/guest_register/", guest);
    m_platform->SetHandler("/auth/guest_login/", guest);
    m_platform->SetHandler("/auth/getlogin_info/", [](const TestSupport::LoopbackHttpServer::Request&) {
        return WorldJson(
            "{\"ret\":0,\"msg\":\"success\",\"pf\":\"desktop_m_guest\",\"pfKey\":\"devworld-pf-key\","
            "\"regChannel\":\"devworld\"}");
    });
    // The notice query, and the advertisement query on the same path (not signed; answered with no
    // advertisement).
    m_platform->SetHandler("/notice/gather_data/",
                           [this](const TestSupport::LoopbackHttpServer::Request& request) {
                               // An empty "sig=" counts as unsigned too and gets the plain
                               // success, not the bad signature reply.
                               if (WorldQueryValue(request.query, "sig").empty()) {
                                   return WorldJson("{\"ret\":0,\"msg\":\"success\"}");
                               }
                               return WorldNotices(request, PlatformUrl() + kNoticePagePath);
                           });
    m_platform->SetHandler(kNoticePagePath, [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.body =
            std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + kNoticePageTitle +
            "</title></head><body><h1>" + kNoticePageTitle +
            "</h1><p>The game, chat, content and platform servers of this world run on 127.0.0.1.</p>"
            "</body></html>";
        reply.headers.emplace_back("Content-Type", "text/html; charset=utf-8");
        return reply;
    });
    // Paths without a handler of their own get a success as well, so a mistyped endpoint path
    // shows up as missing fields in the reply, not as an error.
    m_platform->SetFallbackHandler([](const TestSupport::LoopbackHttpServer::Request&) {
        return WorldJson("{\"ret\":0,\"msg\":\"success\"}");
    });
}

std::string World::ContentBaseUrl() const {
    return m_content->GetBaseUrl();
}

std::string World::VersionUrl() const {
    return ContentBaseUrl() + VersionFileUrlPath();
}

std::string World::ContentUrl() const {
    return ContentBaseUrl() + PatchBaseUrlPath();
}

uint16_t World::GamePort() const {
    return m_game->Port();
}

uint16_t World::ChatPort() const {
    return m_chat->Port();
}

std::string World::PlatformUrl() const {
    return m_platform->GetBaseUrl();
}

const std::string& World::CaFile() const {
    return m_authority->GetCaFile();
}

std::string World::SettingsText() const {
    // Both kit servers show the one key pair of this process.
    const std::string key = WorldHex(TestSupport::KitServerPeer::PublicKey());
    // The mark has to come first and be followed by a line break, because WriteSettingsFile looks
    // for exactly that prefix when it decides whether it may replace a file.
    return std::string(kSettingsMark) + "\nversion_url = " + VersionUrl() +
           "\ncontent_url = " + ContentUrl() +
           "\ngame_host = 127.0.0.1\ngame_port = " + std::to_string(GamePort()) +
           "\nchat_host = 127.0.0.1\nchat_port = " + std::to_string(ChatPort()) +
           "\nplatform_url = " + PlatformUrl() + "\nca_file = " + CaFile() + "\ngame_server_key = " + key +
           "\nchat_server_key = " + key + "\n";
}

bool World::WriteSettingsFile(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path target(path);
    // A settings file of anyone else (the user's own servers) is never replaced.
    if (std::filesystem::exists(target, error) &&
        TestSupport::TempDir::Read(path).rfind(std::string(kSettingsMark) + "\n", 0) != 0) {
        // The test above is a prefix match at position 0. An existing empty file has no mark
        // either, so it is refused and kept.
        Platform::Log(Platform::LogLevel::Error, kWorldLogTag,
                      "the settings file %s was not written by the development world and is left as it is; "
                      "name another with --settings",
                      path.c_str());
        return false;
    }
    // A bare file name has no parent, so there is nothing to create. A failure here is not
    // reported by itself: the partial file then cannot be opened, and the flush check below
    // catches it.
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
    }
    // Written beside and renamed, so that a reader never sees half a file.
    const std::string partial = path + ".partial";
    {
        // The inner block closes the stream before the rename. The flush brings errors of buffered
        // writes to light while the old settings file is still untouched.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << SettingsText();
        if (!out.flush()) {
            Platform::Log(Platform::LogLevel::Error, kWorldLogTag, "cannot write the settings file %s",
                          partial.c_str());
            return false;
        }
    }
    // The partial file lies in the target's own folder, so the rename stays within one directory
    // and replaces an earlier settings file in one step.
    std::filesystem::rename(partial, target, error);
    if (error) {
        Platform::Log(Platform::LogLevel::Error, kWorldLogTag, "cannot write the settings file %s: %s",
                      path.c_str(), error.message().c_str());
        // This call overwrites `error`, so the message has to be logged before it.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

// Zero means nothing found yet. Names that are not numbers give -1, which never beats it, and the
// values still at zero are raised to 1 at the end.
RoadServer::Config World::PatchVersionsOf(const std::string& contentDir) {
    RoadServer::Config versions;
    versions.fullVersion = 0;
    versions.newestVersion = 0;
    versions.masterDataVersion = 0;
    // A whole number made of digits only, else -1.
    auto number = [](const std::string& text) {
        // Nine digits at most, so the largest value, 999999999, fits an int and std::stoi cannot
        // throw. Leading zeros are fine: "012" gives 12.
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
            return -1;
        }
        return std::stoi(text);
    };
    std::error_code error;
    // A folder that is missing or cannot be opened ends the loop at once, leaving 1 for each
    // version. An error while advancing stops the walk but keeps the versions found so far.
    for (std::filesystem::recursive_directory_iterator it(contentDir, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        const std::string parent = path.parent_path().filename().string();
        const std::string name = path.filename().string();
        // Only the direct parent's name counts, at whatever depth it lies. Versions compare as
        // numbers, so patch/10 beats patch/9.
        if (parent == "full" && it->is_directory()) {
            versions.fullVersion = std::max(versions.fullVersion, number(name));
        } else if (parent == "patch" && it->is_directory()) {
            versions.newestVersion = std::max(versions.newestVersion, number(name));
        } else if (parent == "mdb" && path.extension() == ".zip") {
            // The stem drops only the last extension: "12.zip" gives 12, while "12.old.zip" gives
            // "12.old" and so -1.
            versions.masterDataVersion = std::max(versions.masterDataVersion, number(path.stem().string()));
        }
    }
    // The full version is settled first because the newest one is raised to it: full/005 with
    // patch/3 gives 5 for both, and an empty tree gives 1 throughout.
    versions.fullVersion = std::max(versions.fullVersion, 1);
    versions.newestVersion = std::max(versions.newestVersion, versions.fullVersion);
    versions.masterDataVersion = std::max(versions.masterDataVersion, 1);
    return versions;
}

// A variable that is set but empty is treated like an unset one, so the result is never a path
// starting at the root by accident of an empty prefix.
std::string World::DefaultSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] != '\0') {
        return std::string(config) + "/kelvarin/servers.txt";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config/kelvarin/servers.txt";
    }
    return std::string();
}

} // namespace DevWorld
