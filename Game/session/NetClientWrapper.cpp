/*
 * Wraps one kit client and its event sink behind calls that report failure as a bool and log kit
 * exceptions instead of passing them on. Create makes the pair, Connect picks the server key and
 * the key file for the attempt, FrameMove lets the kit work, and Reset destroys both. Connecting
 * and connected are answered from the sink's flags, while disconnecting is asked of the kit
 * itself. Send numbers each packet and then scrambles it, selects a cipher or leaves it plain,
 * depending on the mode.
 */
#include "Game/session/NetClientWrapper.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/data/rules/GPGameUtil.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "netkit/DisconnectArgs.h"
#include "netkit/Exception.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"
#include "netkit/NetClient.h"
#include "netkit/NetConfig.h"
#include "netkit/NetConnectionParam.h"
#include "netkit/SendContext.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kWrapperLogTag = "Net";
// The same name is used in the Documents folder and in the old data directory, and IsServerKeyFile
// compares with it.
constexpr const char* kServerKeyPinFileName = "server_keys.txt";
// A packet with this id is sent as plain reliable even in the two cipher modes.
constexpr uint16_t kWrapperKeepAlive = 10;
// Scrambling works on whole words and needs at least one.
constexpr int kWrapperShortestScrambled = 4;

// Any other mode value falls through to a plain reliable send.
enum WrapperSendMode { kWrapperSendScrambled = 1, kWrapperSendFastCipher = 2, kWrapperSendStrongCipher = 3 };

// Consulted only in the fast cipher mode; in the other modes these packets go out uncompressed.
bool IsWrapperCompressedPacket(uint16_t id) {
    return id == 290 || id == 340 || id == 1347 || id == 1375 || id == 3090;
}

// The game never uses the server's UDP path: the kit's periodic UDP tick stays off.
void SwitchWrapperServerUdpTickOff() {
    // A static member of the kit's configuration, so it applies to every client in the process.
    // The constructor and Reset both set it.
    Netkit::CNetConfig::PeriodicMessageOnAtConnect = false;
}

} // namespace

const Netkit::Guid NetClientWrapper::kProtocolVersion = {
    0x6b3e1a57, 0x52d4, 0x4c1f, {0x9a, 0x07, 0x3e, 0x81, 0x5d, 0x22, 0xc4, 0x90}};

NetClientWrapper::NetClientWrapper() {
    SwitchWrapperServerUdpTickOff();
}

NetClientWrapper::~NetClientWrapper() {
    Reset();
}

bool NetClientWrapper::Create(int clientKind, int timeoutMs) {
    // A second call keeps the existing client and ignores the new kind and timeout; Reset has to
    // come first to change them.
    if (m_client != nullptr) {
        return true;
    }
    try {
        Netkit::CNetClient* client = Netkit::CNetClient::Create();
        if (client == nullptr) {
            return false;
        }
        GCNetworkEventSink* sink = new GCNetworkEventSink();
        // The sink goes in before any connect: the kit refuses a new sink while its calls may run.
        client->SetEventSink(sink);
        // Connect reads this kind back from the sink to choose between the game and the chat
        // server key.
        sink->SetClientKind(static_cast<uint32_t>(clientKind));
        client->SetDefaultTimeoutTime(timeoutMs);
        // Stored only after every kit call has passed, so after a failed Create m_client is still
        // null and Create may be tried again.
        m_client = client;
        m_sink = sink;
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Error, kWrapperLogTag, "kit client not made: %s", error.what());
        return false;
    }
    return true;
}

bool NetClientWrapper::Connect(const Netkit::StringW& host, int port) {
    // The range check is what makes the 16-bit cast below lossless: 65536 would otherwise turn
    // into port 0.
    if (m_client == nullptr || port < 0 || port > 0xFFFF) {
        return false;
    }
    Netkit::CNetConnectionParam param;
    param.m_protocolVersion = kProtocolVersion;
    param.m_serverAddress = host;
    param.m_serverPort = static_cast<uint16_t>(port);
    // With a configured server key, a server that shows another one fails the attempt, and the key it
    // shows replaces the one kept for it. Without one, the first key each server shows is kept and a later
    // different key fails the attempt.
    const ServerSettings& settings = ServerSettings::GetInstance();
    // Without a sink the game server's key is used.
    const bool chat = m_sink != nullptr && m_sink->GetClientKind() == GCNetworkEventSink::kChatClient;
    const std::vector<uint8_t>& key =
        chat ? settings.GetExpectedChatServerKey() : settings.GetExpectedServerKey();
    if (!key.empty()) {
        param.m_expectedServerPublicKey.AddRange(key.data(), static_cast<int>(key.size()));
    }
    // Keys are kept once the game has its folders.
    const std::string pins = Engine::GetDataDirectory().empty() ? std::string() : ServerKeyFilePath();
    // With no path the parameter keeps its default and no key list is named for this attempt.
    if (!pins.empty()) {
        param.m_serverKeyPinFile = pins.c_str();
    }
    try {
        Netkit::ServerConnectionInfo info;
        // Only a fully closed client may connect. While an earlier link is still closing this
        // answers false, and the caller can try again once IsDisconnecting turns false.
        if (m_client->GetServerConnectionState(info) != Netkit::ConnectionState_Disconnected) {
            return false;
        }
        if (!m_client->Connect(param)) {
            return false;
        }
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Warning, kWrapperLogTag, "connect refused: %s", error.what());
        return false;
    }
    // Marked only after the kit has taken the connect, so a refused attempt does not leave
    // IsConnecting true.
    if (m_sink != nullptr) {
        m_sink->SetConnecting(true);
    }
    return true;
}

// Answers where the key list is to be read and, on the way, moves a list from the data directory
// to Documents. The result is empty without a Documents folder, and the old path when the move
// fails. Calling it can therefore change files.
std::string NetClientWrapper::ServerKeyFilePath() {
    const std::string& documents = Platform::AppFolders::GetInstance().GetDocumentsFolder();
    if (documents.empty()) {
        return std::string();
    }
    const std::string path = documents + "/" + kServerKeyPinFileName;
    // Without a data directory there is no old place to look in.
    if (Engine::GetDataDirectory().empty()) {
        return path;
    }
    const Engine::DataPath old(kServerKeyPinFileName);
    if (old.IsEmpty() || !Engine::IsFileExist(old.c_str())) {
        return path;
    }
    if (Engine::IsFileExist(path)) {
        // The kept list already lives in the Documents folder; a copy in the Caches folder can only be
        // stale or planted.
        std::remove(old.c_str());
    } else {
        // Copied whole (the two folders may lie on different file systems), then removed.
        std::ifstream in(old.c_str(), std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set and lands here, so an empty list is
        // not written in place of the real one.
        if (!in.good() && !in.eof()) {
            Platform::Log(Platform::LogLevel::Error, kWrapperLogTag, "kept server keys in %s cannot be read",
                          old.c_str());
            return old.c_str();
        }
        if (!Platform::WriteFileAtomically(path, kept)) {
            Platform::Log(Platform::LogLevel::Error, kWrapperLogTag,
                          "kept server keys not moved from %s to %s", old.c_str(), path.c_str());
            // Left where it is and still read there, so no kept key is lost.
            return old.c_str();
        }
        // Removed only after the new file is complete. If the process ends between the two steps
        // both files exist, and the next call takes the branch above and drops the old one.
        std::remove(old.c_str());
        Platform::Log(Platform::LogLevel::Info, kWrapperLogTag, "kept server keys moved to %s", path.c_str());
    }
    return path;
}

bool NetClientWrapper::IsServerKeyFile(const std::string& name) {
    // Compares the bare file name; a name with a folder in front does not match.
    return name == kServerKeyPinFileName;
}

bool NetClientWrapper::Connect(const char* host, int port) {
    std::wstring wide;
    for (const char* c = host; c != nullptr && *c != 0; ++c) {
        // Each byte becomes one wide character, with no UTF-8 decoding. The step through unsigned
        // char stops sign extension: byte 0xE9 becomes 0x00E9 even where char is signed.
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    }
    return Connect(Netkit::StringW(wide.c_str()), port);
}

// True in every case, also without a client or after a kit exception. Immediate sets the graceful
// timeout to 0 ms; otherwise the kit's default applies.
bool NetClientWrapper::Disconnect(bool immediate) {
    if (m_client == nullptr) {
        return true;
    }
    try {
        if (immediate) {
            Netkit::DisconnectArgs args;
            args.m_gracefulDisconnectTimeoutMs = 0;
            m_client->Disconnect(args);
        } else {
            m_client->Disconnect();
        }
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Warning, kWrapperLogTag, "disconnect: %s", error.what());
    }
    // Done even after an exception, so the sink's connection state is reset at once, while the kit
    // may still be closing the link.
    if (m_sink != nullptr) {
        m_sink->ResetConnection();
    }
    return true;
}

bool NetClientWrapper::FrameMove() {
    if (m_client == nullptr) {
        return false;
    }
    try {
        m_client->FrameMove(nullptr);
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Warning, kWrapperLogTag, "frame move: %s", error.what());
    }
    // A kit exception is only logged; false means that there is no client.
    return true;
}

bool NetClientWrapper::Send(int sendMode, GPPacketBase* packet, int length, int sequence) {
    if (packet == nullptr) {
        return false;
    }
    // Written before the scrambling below, which covers the whole record, sequence included.
    packet->SetSequence(static_cast<uint16_t>(sequence));
    if (length < 1 || length > kMaxPacketLength) {
        return false;
    }
    // Read before scrambling changes the bytes. A length shorter than the header gives id 0, which
    // matches neither the keep-alive nor a compressed packet.
    const uint16_t id = length >= GPPacketBase::kHeaderSize ? packet->GetPacketID() : 0;
    Netkit::SendContext context = Netkit::SendContext::Reliable;
    switch (sendMode) {
    case kWrapperSendStrongCipher:
        if (id != kWrapperKeepAlive) {
            context = Netkit::SendContext::StrongCipherReliable;
        }
        break;
    case kWrapperSendFastCipher:
        if (id != kWrapperKeepAlive) {
            context = Netkit::SendContext::FastCipherReliable;
            if (IsWrapperCompressedPacket(id)) {
                context.m_compressMode = Netkit::CompressMode_Zlib;
            }
        }
        break;
    case kWrapperSendScrambled:
        // Packets of 1 to 3 bytes go out as they are. Longer ones are changed in place, so the
        // caller's record holds the scrambled bytes afterwards.
        if (length >= kWrapperShortestScrambled) {
            GPGameUtil::Scramble(packet->GetBytes(), length);
        }
        break;
    default:
        break;
    }
    if (m_client == nullptr) {
        return false;
    }
    const Netkit::HostID server = Netkit::HostID_Server;
    try {
        // The kit takes a list of hosts; here it is the address of one id with a count of 1.
        return m_client->SendUserMessage(&server, 1, context, packet->GetBytes(), length);
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Warning, kWrapperLogTag, "send refused: %s", error.what());
        return false;
    }
}

void NetClientWrapper::Reset() {
    SwitchWrapperServerUdpTickOff();
    // The kit client's own destructor ends its connection and threads; the sink goes after it, since the
    // kit may reach it until then.
    delete m_client;
    // Both pointers are cleared, so Reset may run again, as the destructor does, and Create can
    // start afresh.
    m_client = nullptr;
    delete m_sink;
    m_sink = nullptr;
}

bool NetClientWrapper::IsConnecting() const {
    return m_sink != nullptr && m_sink->IsConnecting();
}

bool NetClientWrapper::IsConnected() const {
    return m_sink != nullptr && m_sink->IsConnected();
}

// Asks the kit and not the sink, because Disconnect resets the sink right away and its flags
// cannot show a close still in progress.
bool NetClientWrapper::IsDisconnecting() const {
    if (m_client == nullptr) {
        return false;
    }
    Netkit::ServerConnectionInfo info;
    return m_client->GetServerConnectionState(info) == Netkit::ConnectionState_Disconnecting;
}
