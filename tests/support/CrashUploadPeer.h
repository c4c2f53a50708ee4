#pragma once

#include "sdk/serial/ExceptionUploadRecords.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/UserInfoRecords.h"
#include "devworld/LoopbackHttpServer.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// The crash SDK's upload server for tests, over the loopback TLS server with the shared test CA. It opens
// each request's envelope, deciphers and inflates the payload with the keys the request must use, reads it
// by command (206 crashes, 110 summaries, 200 with its mixed package) and answers scripted replies in
// order: a response package (its payload gzipped and enciphered with the reply key unless plain), a
// redirect, an HTML 500, an empty body or a stall. Without a script it answers result 0 with no payload.
// Configure() points the SDK's upload host and the HTTP CA at it.
class CrashUploadPeer {
public:
    static constexpr const char* kPath = "/analytics/upload";

    struct Seen {
        std::string path;
        std::string body;
        int32_t requestId = -1;
        std::string servantName;
        std::string funcName;
        bool decoded = false;
        fyx::RequestPackage request;
        // The payload as the SDK wrote it (deciphered and inflated); empty when it could not be.
        std::string payload;
        bool payloadOpened = false;
        ExceptionUploadPackage crashes;
        userinfo::UserInfoPackage userInfo;
        std::map<int32_t, std::vector<char>> mix;
    };

    struct Answer {
        enum class Kind { kReply, kRedirect, kHtml500, kEmpty, kStall };
        Kind kind = Kind::kReply;
        fyx::ResponsePackage response;
        // The payload goes as it is, with types -1/-1.
        bool plain = false;
        // Types 0/0 on a non-empty payload: no cipher answers them.
        bool untyped = false;
        std::string location;
    };

    static Answer Result(int8_t result, int64_t serverTime = 0, const std::string& gateway = "");
    // A reply of `cmd` whose payload is `body` (the fields of the payload record).
    static Answer Payload(int32_t cmd, const std::vector<char>& body);
    static Answer Redirect(const std::string& location);
    static Answer Html500();
    static Answer Empty();
    // Holds the answer (result 0) until ReleaseStalls or the peer's end.
    static Answer Stall();

    CrashUploadPeer();
    ~CrashUploadPeer();

    void Configure();
    LoopbackHttpServer& Server() { return *m_server; }
    std::string Url(const std::string& path = kPath) const;

    // The n-th request to `path` gets the n-th answer; later ones the default.
    void Script(std::vector<Answer> answers, const std::string& path = kPath);
    std::vector<Seen> Requests() const;
    int Count() const;
    bool WaitForRequests(int count) const;
    void ReleaseStalls();

    std::string uploadKey = "%+&Z~Z&?";
    std::string replyKey = "W[%T%T%]";

    // The peer's own gzip and DES-CBC/PKCS#7 (libtomcrypt's CBC), to check the SDK's against.
    static std::string Gzip(const std::string& data);
    static std::string Gunzip(const std::string& data);
    static std::string DesCbc(const std::string& data, const std::string& key, bool encrypt);

private:
    LoopbackHttpServer::Reply Answer_(const LoopbackHttpServer::Request& request);

    std::unique_ptr<LoopbackHttpServer> m_server;
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
    std::map<std::string, std::vector<Answer>> m_scripts;
    std::map<std::string, std::size_t> m_calls;
    std::condition_variable m_released;
    bool m_stallsReleased = false;
};

} // namespace TestSupport
