// The two small files of the data directory: "ip.txt" (server address and three login words) and
// "timetable" (the title screen's wait-and-retry record), with the game-server host lookup and the
// retry popup of a refused server entry.
#include "Game/manager/GameManager.h"

#include "Game/protocol/connection/GPPacket6.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

namespace Game {

namespace {

// The first three waits of the title screen last 10 s, every later one 60 s.
constexpr double kTimetableShortWait = 10.0;
constexpr double kTimetableLongWait = 60.0;
constexpr uint32_t kTimetableShortWaits = 2;
// The widths of the address file's words: the host, and each of the three login words.
constexpr std::size_t kAddressHostWidth = 39;
constexpr std::size_t kAddressWordWidth = 255;

void PutLittleEndian(unsigned char* out, uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

uint64_t GetLittleEndian(const unsigned char* in, std::size_t bytes) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        value |= static_cast<uint64_t>(in[i]) << (8 * i);
    }
    return value;
}

// The 13-byte record; false when the file does not open for writing.
bool WriteTimetableFile(uint8_t active, double endTime, uint32_t expiredCount) {
    const Engine::DataPath path(GameManager::kTimetableFile);
    if (path.IsEmpty()) {
        return false;
    }
    unsigned char record[GameManager::kTimetableSize];
    uint64_t endBits = 0;
    static_assert(sizeof(endBits) == sizeof(endTime));
    std::memcpy(&endBits, &endTime, sizeof(endBits));
    record[0] = active;
    PutLittleEndian(record + 1, endBits, 8);
    PutLittleEndian(record + 9, expiredCount, 4);
    // Replaced whole: a crash or power cut never leaves a short record that would read as another wait.
    return Platform::WriteFileAtomically(
        path.c_str(), std::string_view(reinterpret_cast<const char*>(record), sizeof(record)), 0644);
}

// A login word the address line can hold: the line is read back word by word, split at any white space,
// so a word must be free of white space (and of bytes that end a C string).
bool IsAddressWord(const std::string& word) {
    return std::none_of(word.begin(), word.end(),
                        [](char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

const char* GameManager::GetServerHost() const {
    return ServerSettings::GetInstance().GetGameServerHost().c_str();
}

void GameManager::LoadServerAddress(std::string& host, int& port, std::string& userId, std::string& password,
                                    std::string& characterName) {
    std::string words[5] = {"ipAddress", "0", "userID", "password", "characterName"};
    int filePort = 0;
    const Engine::DataPath path(kServerAddressFile);
    if (path.IsEmpty() || !Engine::IsFileExist(path.c_str())) {
        return;
    }
    std::ifstream file(path.c_str());
    if (file) {
        // Any white space separates the words; a word longer than its field is cut, and a port that is
        // no number ends the reading like a failed conversion (the later words keep their placeholders).
        std::string word;
        for (int field = 0; field < 5 && file >> word; ++field) {
            if (field == 1) {
                char* end = nullptr;
                errno = 0;
                const long value = std::strtol(word.c_str(), &end, 10);
                if (end == word.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
                    break;
                }
                filePort = static_cast<int>(value);
                continue;
            }
            words[field] = word.substr(0, field == 0 ? kAddressHostWidth : kAddressWordWidth);
        }
    }
    host = words[0];
    port = filePort;
    userId = words[2];
    password = words[3];
    characterName = words[4];
    // The server settings name the game server; the file keeps only the login words.
    host = GetServerHost();
    port = ServerSettings::GetInstance().GetGameServerPort();
}

void GameManager::SaveServerAddress(const std::string& host, int port, const std::string& userId,
                                    const std::string& password, const std::string& characterName) {
    const Engine::DataPath path(kServerAddressFile);
    if (path.IsEmpty()) {
        return;
    }
    // A word the line cannot hold would shift the fields read back (a password with a blank would end up
    // half as the password, half as the character name): such a save is refused and the old file kept.
    // Empty words are written as they are (a first start has no password or character name yet); they
    // read back as their placeholders, and so only where no word follows that is not empty.
    const std::pair<const char*, const std::string*> words[] = {
        {"host", &host}, {"user id", &userId}, {"password", &password}, {"character name", &characterName}};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const std::string& word = *words[i].second;
        const bool shifts =
            word.empty() && std::any_of(std::begin(words) + i + 1, std::end(words),
                                        [](const auto& later) { return !later.second->empty(); });
        if (!IsAddressWord(word) || shifts) {
            Platform::Log(Platform::LogLevel::Error, "Game",
                          "not saving %s: its %s holds white space, or is empty before a word that is not, "
                          "which the file cannot hold",
                          kServerAddressFile, words[i].first);
            return;
        }
    }
    // The file holds a password: owner-only, and replaced whole so a power cut never leaves it empty.
    char portText[16];
    std::snprintf(portText, sizeof portText, "%d", port);
    const std::string line = host + " " + portText + " " + userId + " " + password + " " + characterName;
    if (!Platform::WriteFileAtomically(path.c_str(), line, S_IRUSR | S_IWUSR)) {
        Platform::Log(Platform::LogLevel::Error, "Game", "cannot write %s", kServerAddressFile);
    }
}

void GameManager::LoadTimetable() {
    m_timetableActive = 0;
    m_timetableEndTime = 0;
    m_timetableExpiredCount = 0;
    const Engine::DataPath path(kTimetableFile);
    if (path.IsEmpty()) {
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    unsigned char record[kTimetableSize] = {};
    const std::size_t read = std::fread(record, 1, sizeof(record), file);
    std::fclose(file);
    // Field by field: a short file keeps the fields it holds whole and zeros for the rest.
    if (read >= 1) {
        m_timetableActive = record[0];
    }
    if (read >= 9) {
        const uint64_t endBits = GetLittleEndian(record + 1, 8);
        std::memcpy(&m_timetableEndTime, &endBits, sizeof(endBits));
    }
    if (read >= 13) {
        m_timetableExpiredCount = static_cast<uint32_t>(GetLittleEndian(record + 9, 4));
    }
}

void GameManager::StartTimetableWait() {
    m_timetableActive = 1;
    const double wait =
        m_timetableExpiredCount <= kTimetableShortWaits ? kTimetableShortWait : kTimetableLongWait;
    m_timetableEndTime = Engine::Clock().GetSeconds() + wait;
    WriteTimetableFile(m_timetableActive, m_timetableEndTime, m_timetableExpiredCount);
}

void GameManager::ClearTimetable() {
    if (!WriteTimetableFile(0, 0.0, 0)) {
        return;
    }
    m_timetableActive = 0;
    m_timetableEndTime = 0;
    m_timetableExpiredCount = 0;
}

void GameManager::OnServerInfoPacket(const GPPacketBase* packet) {
    // The settings take values only from a packet 6 (its handler checked the length); any packet marks the
    // answer seen.
    const bool info = packet != nullptr && packet->GetPacketID() == GPPacket6::kPacketID;
    ServerSettings::GetInstance().OnVersionInfo(info ? static_cast<const GPPacket6*>(packet) : nullptr);
}

void GameManager::ShowServerEnterFailPopup() {
    Engine::PointerTo<Scene>& scene = GetScene();
    if (!scene) {
        return;
    }
    Engine::PointerTo<UINode> popup = scene->OpenUI(kServerRequestLayout, false, true);
    UINode* root = popup.Get();
    if (root == nullptr) {
        return;
    }
    if (Engine::PointerTo<UINode> button = root->FindNode("btn_server_connection", true)) {
        button->SetName("btn_server_connection__3");
    }
    if (Engine::PointerTo<UINode> text = root->FindNode("txt_formation", true)) {
        text->SetTextFromTable(nullptr, "server_enter_fail_plz_retry");
    }
    if (Engine::PointerTo<UINode> text = root->FindNode("txt_deck_na257", true)) {
        text->SetTextByKey("");
    }
}

} // namespace Game
