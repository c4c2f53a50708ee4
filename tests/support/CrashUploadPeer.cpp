/*
 * Plays the upload server's side of the crash SDK's protocol inside a test. Requests reach Answer_
 * through the loopback server; it opens and records each one, picks the next scripted answer for
 * its path and packs the reply. The record, the scripts, the call counts and the stall flag are
 * shared between the test and the server's handlers under m_mutex. A test calls Configure before
 * the SDK uploads, and Script before the requests that are to get those answers.
 */
#include "tests/support/CrashUploadPeer.h"

#include "platform/http/HttpRequest.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "tests/support/SerialPeer.h"
#include "devworld/TestCertificateAuthority.h"

#include <tomcrypt.h>
#include <zlib.h>

#include <exception>

namespace TestSupport {

namespace {

std::string CrashPeerBytes(const std::vector<char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::string CrashUploadPeer::Gzip(const std::string& data) {
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 asks for a gzip header and trailer instead of the
    // zlib ones.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so the single deflate call with Z_FINISH has room for
    // the whole stream; the buffer is cut to the bytes written afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Inflates chunk by chunk until zlib reports something other than Z_OK. Input that is cut short or
// damaged ends the loop with an error status, and the part already inflated is dropped in favour
// of an empty string. Compressed empty data gives an empty string too, so the result alone does
// not tell the two apart.
std::string CrashUploadPeer::Gunzip(const std::string& data) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    std::string out;
    char chunk[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::string();
}

std::string CrashUploadPeer::DesCbc(const std::string& data, const std::string& key, bool encrypt) {
    // Registering a cipher again is harmless: libtomcrypt finds the existing entry and keeps its
    // index.
    register_cipher(&des_desc);
    const int cipher = find_cipher("des");
    symmetric_CBC cbc;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // The first eight bytes of the key serve both as the DES key and as the initial vector, so
    // both directions must use the same key string. A shorter key is refused before cbc_start
    // could read past its end.
    if (key.size() < 8 || cbc_start(cipher, keyBytes, keyBytes, 8, 0, &cbc) != CRYPT_OK) {
        return "";
    }
    std::string in = data;
    if (encrypt) {
        // Padding is added even to whole blocks, so that decryption has a count to read: 13 bytes
        // gain three bytes of value 3, and 16 bytes gain eight of value 8.
        const std::size_t padding = 8 - in.size() % 8;
        in.append(padding, static_cast<char>(padding));
    } else if (in.empty() || in.size() % 8 != 0) {
        cbc_done(&cbc);
        return "";
    }
    std::string out(in.size(), '\0');
    auto* from = reinterpret_cast<const unsigned char*>(in.data());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    const int status =
        encrypt ? cbc_encrypt(from, to, in.size(), &cbc) : cbc_decrypt(from, to, in.size(), &cbc);
    cbc_done(&cbc);
    if (status != CRYPT_OK) {
        return "";
    }
    if (!encrypt) {
        // The last byte tells how much to cut off. Input was at least one block of eight, so a
        // count from 1 to 8 cannot exceed the output; a value outside that range, as a wrong key
        // often gives, yields an empty string.
        const unsigned char padding = static_cast<unsigned char>(out.back());
        if (padding < 1 || padding > 8) {
            return "";
        }
        out.resize(out.size() - padding);
    }
    return out;
}

CrashUploadPeer::Answer CrashUploadPeer::Result(int8_t result, int64_t serverTime,
                                                const std::string& gateway) {
    Answer answer;
    answer.response.result = result;
    answer.response.serverTime = serverTime;
    answer.response.gateWayIp = gateway;
    return answer;
}

// The body is kept unsealed here; Answer_ compresses and enciphers it when the reply goes out,
// using the replyKey of that moment.
CrashUploadPeer::Answer CrashUploadPeer::Payload(int32_t cmd, const std::vector<char>& body) {
    Answer answer;
    answer.response.cmd = cmd;
    answer.response.sBuffer = body;
    return answer;
}

CrashUploadPeer::Answer CrashUploadPeer::Redirect(const std::string& location) {
    Answer answer;
    answer.kind = Answer::Kind::kRedirect;
    answer.location = location;
    return answer;
}

CrashUploadPeer::Answer CrashUploadPeer::Html500() {
    Answer answer;
    answer.kind = Answer::Kind::kHtml500;
    return answer;
}

CrashUploadPeer::Answer CrashUploadPeer::Empty() {
    Answer answer;
    answer.kind = Answer::Kind::kEmpty;
    return answer;
}

CrashUploadPeer::Answer CrashUploadPeer::Stall() {
    Answer answer;
    answer.kind = Answer::Kind::kStall;
    return answer;
}

CrashUploadPeer::CrashUploadPeer()
    : m_server(std::make_unique<LoopbackHttpServer>(TestCertificateAuthority::Shared())) {
    // The default path is handled from the start, so requests get result 0 even when no script was
    // set. The handler captures this, which is why the destructor stops the server before the
    // members go.
    m_server->SetHandler(kPath,
                         [this](const LoopbackHttpServer::Request& request) { return Answer_(request); });
}

CrashUploadPeer::~CrashUploadPeer() {
    // Waiting handlers are woken first, since after this point nothing else would end their wait
    // in Answer_.
    ReleaseStalls();
    m_server->Stop();
}

void CrashUploadPeer::ReleaseStalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The flag is not reset anywhere, so a stall scripted after the release is answered at once.
    m_stallsReleased = true;
    m_released.notify_all();
}

void CrashUploadPeer::Configure() {
    FyxUploadSettings::setUploadHost("127.0.0.1:" + std::to_string(m_server->GetPort()));
    Platform::HttpRequest::SetDefaultCaFile(TestCertificateAuthority::Shared().GetCaFile());
}

std::string CrashUploadPeer::Url(const std::string& path) const {
    return m_server->GetBaseUrl() + path;
}

// Replaces the path's script and starts its count again at zero. The lock ends before the server
// is called, so m_mutex is not held while SetHandler runs.
void CrashUploadPeer::Script(std::vector<Answer> answers, const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_scripts[path] = std::move(answers);
        m_calls[path] = 0;
    }
    m_server->SetHandler(path,
                         [this](const LoopbackHttpServer::Request& request) { return Answer_(request); });
}

std::vector<CrashUploadPeer::Seen> CrashUploadPeer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

int CrashUploadPeer::Count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_seen.size());
}

// Waits on kPath alone, for up to 20000 milliseconds, whereas Count and Requests cover all
// scripted paths.
bool CrashUploadPeer::WaitForRequests(int count) const {
    return m_server->WaitForRequests(kPath, count, 20000);
}

LoopbackHttpServer::Reply CrashUploadPeer::Answer_(const LoopbackHttpServer::Request& request) {
    Seen seen;
    seen.path = request.path;
    seen.body = request.body;
    // The record is filled step by step, so an exception leaves what was read before it: if the
    // crash body fails to decode, decoded is still true and payload is still set.
    try {
        SerialPeer::Packet packet;
        SerialPeer::DecodeRequest(request.body, "detail", packet, seen.request);
        seen.decoded = true;
        seen.requestId = packet.requestId;
        seen.servantName = packet.servantName;
        seen.funcName = packet.funcName;
        std::string payload = CrashPeerBytes(seen.request.sBuffer);
        // Deciphering comes before inflating because the payload was compressed first and
        // enciphered second, the same order used for replies below.
        if (seen.request.encryType == 1) {
            payload = DesCbc(payload, uploadKey, false);
        }
        if (seen.request.zipType == 2) {
            payload = Gunzip(payload);
        }
        seen.payload = payload;
        // An empty result counts as opened when nothing was sent; after a non-empty buffer it
        // means that a step failed.
        seen.payloadOpened = !payload.empty() || seen.request.sBuffer.empty();
        const std::vector<char> bytes(payload.begin(), payload.end());
        if (seen.request.cmd == 206) {
            SerialPeer::DecodeBody(bytes, seen.crashes);
        } else if (seen.request.cmd == 110) {
            SerialPeer::DecodeBody(bytes, seen.userInfo);
        } else if (seen.request.cmd == 200 && !bytes.empty()) {
            analyticsplo::YnxReader is;
            is.setBuffer(bytes.data(), bytes.size());
            SerialPeer::ReadMixPackage(is, seen.mix);
        }
    } catch (const std::exception&) {
        // Recorded as it came; the answer follows the script all the same.
    }
    Answer answer = Result(0);
    {
        // The request is recorded before any answer or stall, so a test can see a stalled request
        // while it is still held. With two scripted answers, the third request keeps the default.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.push_back(seen);
        std::vector<Answer>& script = m_scripts[request.path];
        std::size_t& calls = m_calls[request.path];
        if (calls < script.size()) {
            answer = script[calls];
        }
        ++calls;
    }
    LoopbackHttpServer::Reply reply;
    switch (answer.kind) {
    case Answer::Kind::kRedirect:
        reply.status = 302;
        reply.headers.emplace_back("Location", answer.location);
        return reply;
    case Answer::Kind::kHtml500:
        reply.status = 500;
        reply.body = "<html><body>Internal Server Error</body></html>";
        reply.headers.emplace_back("Content-Type", "text/html");
        return reply;
    case Answer::Kind::kEmpty:
        return reply;
    case Answer::Kind::kStall: {
        // The wait gives up the mutex while it sleeps, so other requests and ReleaseStalls can go
        // on. Afterwards the stall is packed like an ordinary result 0.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_released.wait(lock, [this] { return m_stallsReleased; });
        answer = Result(0);
        break;
    }
    case Answer::Kind::kReply:
        break;
    }
    fyx::ResponsePackage response = answer.response;
    // Plain wins over untyped when both are set. A response without a payload and without either
    // flag keeps the types it was made with.
    if (answer.plain) {
        response.encryType = -1;
        response.zipType = -1;
    } else if (answer.untyped) {
        response.encryType = 0;
        response.zipType = 0;
    } else if (!response.sBuffer.empty()) {
        const std::string sealed = DesCbc(Gzip(CrashPeerBytes(response.sBuffer)), replyKey, true);
        response.sBuffer.assign(sealed.begin(), sealed.end());
        response.encryType = 1;
        response.zipType = 2;
    }
    // An envelope that could not be decoded has left requestId at -1; the reply then carries 0.
    reply.body = SerialPeer::EncodeReply(seen.requestId < 0 ? 0 : seen.requestId, "detail", response);
    return reply;
}

} // namespace TestSupport
