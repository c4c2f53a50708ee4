#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

class TestCertificateAuthority;

// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests of code that downloads or posts.
// It answers GET and POST from a handler or scripted replies per path, from a map of paths and from a
// folder, answers 404 for anything else, and can be told per path to fail with a status, to cut a response
// short, to stall or to trickle. Every request is recorded (method, path, query, headers, body). Each
// connection is answered on its own thread with "Connection: close". Made with a certificate authority, it
// speaks TLS only (a server certificate for 127.0.0.1 and localhost issued by that authority).
class LoopbackHttpServer {
public:
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string method;
        std::string path;
        // After the "?", without it.
        std::string query;
        Headers headers;
        std::string body;
        // The first header of that name (compared without case), or an empty string.
        std::string Header(const std::string& name) const;
        bool HasHeader(const std::string& name) const;
    };

    struct Reply {
        int status = 200;
        std::string body;
        // Sent besides Content-Length and Connection; "Content-Type" defaults to application/octet-stream.
        Headers headers;
        // Sends the body gzip-compressed with "Content-Encoding: gzip".
        bool gzip = false;
        // Closes the connection without any answer.
        bool closeWithoutAnswer = false;
    };
    // Runs on the connection's thread.
    using Handler = std::function<Reply(const Request&)>;
    static Reply Json(const std::string& body, int status = 200);

    // How the responses for one path misbehave.
    struct Rule {
        // Answer with this status and a short body instead of the content (0: the content, or 404).
        int status = 0;
        // Announce the whole Content-Length but close after this many body bytes.
        std::size_t cutAfter = kWhole;
        // After this many body bytes, hold the connection until ReleaseStalls or Stop.
        std::size_t stallAfter = kWhole;
        // Send the body in chunks of this size with a pause between them.
        std::size_t trickleChunk = 0;
        unsigned int tricklePauseMs = 0;
    };

    // Starts listening; throws std::runtime_error when it cannot.
    LoopbackHttpServer();
    // TLS with a certificate for `hosts` issued by `authority` (which must outlive the server).
    explicit LoopbackHttpServer(const TestCertificateAuthority& authority,
                                const std::vector<std::string>& hosts = {"127.0.0.1", "localhost"});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t GetPort() const { return m_port; }
    // "http://127.0.0.1:<port>" (or https), without a trailing slash.
    std::string GetBaseUrl() const;
    bool UsesTls() const { return m_tls != nullptr; }

    // The handler answers every request for `path` (before scripts and contents).
    void SetHandler(const std::string& path, Handler handler);
    // Answers every request that nothing else answers, instead of 404.
    void SetFallbackHandler(Handler handler);
    // The n-th request for `path` gets the n-th reply; the last one answers every later request.
    void ScriptReplies(const std::string& path, std::vector<Reply> replies);
    void ClearScript(const std::string& path);
    // Every request in arrival order, or only those for `path`.
    std::vector<Request> GetRequests(const std::string& path = std::string()) const;

    // Paths not in the map are looked up below this folder.
    void ServeFolder(const std::string& root);
    void SetContent(const std::string& path, const std::string& body);
    void RemoveContent(const std::string& path);
    void SetRule(const std::string& path, const Rule& rule);
    void ClearRule(const std::string& path);
    void SetStatus(const std::string& path, int status);
    void ReleaseStalls();

    std::vector<std::string> GetRequestLog() const;
    int CountRequests(const std::string& path) const;
    void ClearRequestLog();
    // Waits (bounded) until `path` has been asked for at least `count` times.
    bool WaitForRequests(const std::string& path, int count, int timeoutMs) const;

    // Closes the listener, ends stalls and joins every connection; the destructor calls it.
    void Stop();

private:
    struct Connection;
    struct Tls;

    void Listen();
    void AcceptLoop();
    void Serve(Connection& connection);
    bool Stopping();
    // False when the connection broke or the server stops.
    bool SendAll(Connection& connection, const char* data, std::size_t size);
    // Bytes read (> 0), 0 when the connection ended, -1 when nothing came for a short while.
    long ReceiveSome(Connection& connection, char* buffer, std::size_t size);
    bool PauseFor(unsigned int milliseconds);

    int m_listener = -1;
    uint16_t m_port = 0;
    bool m_stopping = false;
    bool m_released = false;
    std::string m_root;
    std::map<std::string, std::string> m_contents;
    std::map<std::string, Rule> m_rules;
    std::map<std::string, Handler> m_handlers;
    Handler m_fallback;
    std::map<std::string, std::vector<Reply>> m_scripts;
    std::map<std::string, std::size_t> m_scriptCalls;
    std::vector<std::string> m_log;
    std::vector<Request> m_requests;
    std::unique_ptr<Tls> m_tls;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
};

} // namespace TestSupport
