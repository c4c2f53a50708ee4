#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests of code that downloads. It
// serves GET requests from a map of paths and from a folder, answers 404 for anything else, and can be
// told per path to fail with a status, to cut a response short, to stall or to trickle. Every request
// path is logged. Each connection is answered on its own thread with "Connection: close".
class LoopbackHttpServer {
public:
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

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
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t GetPort() const { return m_port; }
    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string GetBaseUrl() const;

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
    void AcceptLoop();
    void Serve(int socket);
    // False when the connection broke or the server stops.
    bool SendAll(int socket, const char* data, std::size_t size);
    bool PauseFor(unsigned int milliseconds);

    int m_listener = -1;
    uint16_t m_port = 0;
    bool m_stopping = false;
    bool m_released = false;
    std::string m_root;
    std::map<std::string, std::string> m_contents;
    std::map<std::string, Rule> m_rules;
    std::vector<std::string> m_log;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
};

} // namespace TestSupport
