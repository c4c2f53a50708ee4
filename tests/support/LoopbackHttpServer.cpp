#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace TestSupport {

namespace {

const char* StatusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        throw std::runtime_error("loopback server: no socket");
    }
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listener);
        throw std::runtime_error("loopback server: cannot listen");
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

std::string LoopbackHttpServer::GetBaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void LoopbackHttpServer::ServeFolder(const std::string& root) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_root = root;
}

void LoopbackHttpServer::SetContent(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contents[path] = body;
}

void LoopbackHttpServer::RemoveContent(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contents.erase(path);
}

void LoopbackHttpServer::SetRule(const std::string& path, const Rule& rule) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules[path] = rule;
}

void LoopbackHttpServer::ClearRule(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.erase(path);
}

void LoopbackHttpServer::SetStatus(const std::string& path, int status) {
    Rule rule;
    rule.status = status;
    SetRule(path, rule);
}

void LoopbackHttpServer::ReleaseStalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

std::vector<std::string> LoopbackHttpServer::GetRequestLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

int LoopbackHttpServer::CountRequests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count(m_log.begin(), m_log.end(), path));
}

void LoopbackHttpServer::ClearRequestLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
}

bool LoopbackHttpServer::WaitForRequests(const std::string& path, int count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return std::count(m_log.begin(), m_log.end(), path) >= count; });
}

void LoopbackHttpServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_stopping = true;
        m_changed.notify_all();
    }
    if (m_acceptor.joinable()) {
        m_acceptor.join();
    }
    ::close(m_listener);
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections.swap(m_connections);
    }
    for (std::thread& connection : connections) {
        connection.join();
    }
}

void LoopbackHttpServer::AcceptLoop() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                return;
            }
        }
        pollfd waiting = {m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connections.emplace_back([this, socket] {
            Serve(socket);
            ::close(socket);
        });
    }
}

bool LoopbackHttpServer::PauseFor(unsigned int milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_stopping; });
    return !m_stopping;
}

bool LoopbackHttpServer::SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        pollfd waiting = {socket, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, 20);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                return false;
            }
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

void LoopbackHttpServer::Serve(int socket) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd waiting = {socket, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, 20);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                return;
            }
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0 || request.size() > 65536) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }

    // "GET /path HTTP/1.1"
    const std::size_t pathStart = request.find(' ');
    const std::size_t pathEnd =
        pathStart == std::string::npos ? std::string::npos : request.find(' ', pathStart + 1);
    if (pathEnd == std::string::npos) {
        return;
    }
    std::string path = request.substr(pathStart + 1, pathEnd - pathStart - 1);
    path = path.substr(0, path.find('?'));

    Rule rule;
    std::string body;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(path);
        m_changed.notify_all();
        const auto ruleFound = m_rules.find(path);
        if (ruleFound != m_rules.end()) {
            rule = ruleFound->second;
        }
        const auto content = m_contents.find(path);
        if (content != m_contents.end()) {
            body = content->second;
            found = true;
        } else if (!m_root.empty() && path.find("..") == std::string::npos) {
            found = ReadFile(m_root + path, body);
        }
    }

    int status = 200;
    if (rule.status != 0) {
        status = rule.status;
    } else if (!found) {
        status = 404;
    }
    if (status != 200) {
        body = std::string(StatusText(status)) + "\n";
    }
    const std::string head =
        "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
        "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n";
    if (!SendAll(socket, head.data(), head.size())) {
        return;
    }

    const std::size_t limit = std::min(rule.cutAfter, body.size());
    std::size_t sent = 0;
    while (sent < limit) {
        if (sent == rule.stallAfter) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || m_released; });
            if (m_stopping) {
                return;
            }
        }
        std::size_t chunk = limit - sent;
        if (rule.trickleChunk > 0) {
            chunk = std::min(chunk, rule.trickleChunk);
        }
        if (rule.stallAfter > sent) {
            chunk = std::min(chunk, rule.stallAfter - sent);
        }
        if (!SendAll(socket, body.data() + sent, chunk)) {
            return;
        }
        sent += chunk;
        if (rule.trickleChunk > 0 && sent < limit && !PauseFor(rule.tricklePauseMs)) {
            return;
        }
    }
    if (limit == rule.stallAfter && limit < body.size()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopping || m_released; });
    }
    // Let the peer read everything before the close, so a cut response ends as a cut, not a reset.
    ::shutdown(socket, SHUT_WR);
    char drain[256];
    pollfd waiting = {socket, POLLIN, 0};
    if (::poll(&waiting, 1, 200) > 0) {
        [[maybe_unused]] const ssize_t ignored = ::recv(socket, drain, sizeof drain, 0);
    }
}

} // namespace TestSupport
