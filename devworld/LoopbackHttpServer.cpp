#include "devworld/LoopbackHttpServer.h"

#include "devworld/TestCertificateAuthority.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>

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
    case 400:
        return "Bad Request";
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

std::string LoopbackGzip(const std::string& plain) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string LoopbackHeaderOf(const LoopbackHttpServer::Headers& headers, const std::string& name,
                             bool* found) {
    for (const auto& header : headers) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) {
            if (found != nullptr) {
                *found = true;
            }
            return header.second;
        }
    }
    if (found != nullptr) {
        *found = false;
    }
    return std::string();
}

std::string LoopbackTrim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) {
        --end;
    }
    return text.substr(begin, end - begin);
}

} // namespace

struct LoopbackHttpServer::Tls {
    SSL_CTX* context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

struct LoopbackHttpServer::Connection {
    int socket = -1;
    SSL* ssl = nullptr;
    ~Connection() {
        SSL_free(ssl);
        ::close(socket);
    }
};

std::string LoopbackHttpServer::Request::Header(const std::string& name) const {
    return LoopbackHeaderOf(headers, name, nullptr);
}

bool LoopbackHttpServer::Request::HasHeader(const std::string& name) const {
    bool found = false;
    LoopbackHeaderOf(headers, name, &found);
    return found;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Json(const std::string& body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.headers.emplace_back("Content-Type", "application/json");
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer() {
    Listen();
}

LoopbackHttpServer::LoopbackHttpServer(const TestCertificateAuthority& authority,
                                       const std::vector<std::string>& hosts) {
    const TestCertificateAuthority::Issued issued = authority.IssueServerCertificate(hosts);
    m_tls = std::make_unique<Tls>();
    m_tls->context = SSL_CTX_new(TLS_server_method());
    if (m_tls->context == nullptr) {
        throw std::runtime_error("loopback server: no TLS context");
    }
    SSL_CTX_set_min_proto_version(m_tls->context, TLS1_2_VERSION);
    BIO* certBio =
        BIO_new_mem_buf(issued.certificatePem.data(), static_cast<int>(issued.certificatePem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(issued.keyPem.data(), static_cast<int>(issued.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    const bool loaded = cert != nullptr && key != nullptr &&
                        SSL_CTX_use_certificate(m_tls->context, cert) == 1 &&
                        SSL_CTX_use_PrivateKey(m_tls->context, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!loaded) {
        throw std::runtime_error("loopback server: cannot load the certificate");
    }
    Listen();
}

void LoopbackHttpServer::Listen() {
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
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

void LoopbackHttpServer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (handler) {
        m_handlers[path] = std::move(handler);
    } else {
        m_handlers.erase(path);
    }
}

void LoopbackHttpServer::SetFallbackHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fallback = std::move(handler);
}

void LoopbackHttpServer::ScriptReplies(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[path] = std::move(replies);
    m_scriptCalls[path] = 0;
}

void LoopbackHttpServer::ClearScript(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.erase(path);
    m_scriptCalls.erase(path);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::GetRequests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (path.empty()) {
        return m_requests;
    }
    std::vector<Request> matching;
    for (const Request& request : m_requests) {
        if (request.path == path) {
            matching.push_back(request);
        }
    }
    return matching;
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
    m_requests.clear();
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
            // OpenSSL writes without MSG_NOSIGNAL: a client gone mid-reply must not end the test program.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            Connection connection;
            connection.socket = socket;
            Serve(connection);
        });
    }
}

bool LoopbackHttpServer::PauseFor(unsigned int milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_stopping; });
    return !m_stopping;
}

bool LoopbackHttpServer::Stopping() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopping;
}

bool LoopbackHttpServer::SendAll(Connection& connection, const char* data, std::size_t size) {
    while (size > 0) {
        if (Stopping()) {
            return false;
        }
        if (connection.ssl != nullptr) {
            const int sent =
                SSL_write(connection.ssl, data, static_cast<int>(std::min<std::size_t>(size, 1 << 20)));
            if (sent <= 0) {
                const int error = SSL_get_error(connection.ssl, sent);
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                    return false;
                }
                pollfd waiting = {connection.socket,
                                  static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
                ::poll(&waiting, 1, 20);
                continue;
            }
            data += sent;
            size -= static_cast<std::size_t>(sent);
            continue;
        }
        pollfd waiting = {connection.socket, POLLOUT, 0};
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const ssize_t sent = ::send(connection.socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

long LoopbackHttpServer::ReceiveSome(Connection& connection, char* buffer, std::size_t size) {
    if (connection.ssl != nullptr) {
        const int got = SSL_read(connection.ssl, buffer, static_cast<int>(size));
        if (got > 0) {
            return got;
        }
        const int error = SSL_get_error(connection.ssl, got);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            return 0;
        }
        pollfd waiting = {connection.socket,
                          static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        ::poll(&waiting, 1, 20);
        return -1;
    }
    pollfd waiting = {connection.socket, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) {
        return -1;
    }
    const ssize_t got = ::recv(connection.socket, buffer, size, 0);
    return got <= 0 ? 0 : static_cast<long>(got);
}

void LoopbackHttpServer::Serve(Connection& connection) {
    if (m_tls) {
        // Non-blocking, so the handshake and every read notice a stop.
        ::fcntl(connection.socket, F_SETFL, ::fcntl(connection.socket, F_GETFL) | O_NONBLOCK);
        connection.ssl = SSL_new(m_tls->context);
        SSL_set_fd(connection.ssl, connection.socket);
        for (;;) {
            if (Stopping()) {
                return;
            }
            const int accepted = SSL_accept(connection.ssl);
            if (accepted == 1) {
                break;
            }
            const int error = SSL_get_error(connection.ssl, accepted);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                // A client that refused the certificate, or not TLS at all.
                ERR_clear_error();
                return;
            }
            pollfd waiting = {connection.socket,
                              static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
            ::poll(&waiting, 1, 20);
        }
    }

    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (Stopping()) {
            return;
        }
        const long got = ReceiveSome(connection, buffer, sizeof buffer);
        if (got < 0) {
            continue;
        }
        if (got == 0 || request.size() > 65536) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t headEnd = request.find("\r\n\r\n");

    // "GET /path?query HTTP/1.1", then the headers.
    Request recorded;
    const std::size_t firstLineEnd = request.find("\r\n");
    const std::string firstLine = request.substr(0, firstLineEnd);
    const std::size_t pathStart = firstLine.find(' ');
    const std::size_t pathEnd =
        pathStart == std::string::npos ? std::string::npos : firstLine.find(' ', pathStart + 1);
    if (pathEnd == std::string::npos) {
        return;
    }
    recorded.method = firstLine.substr(0, pathStart);
    std::string target = firstLine.substr(pathStart + 1, pathEnd - pathStart - 1);
    const std::size_t question = target.find('?');
    if (question != std::string::npos) {
        recorded.query = target.substr(question + 1);
        target.resize(question);
    }
    recorded.path = target;
    std::size_t lineStart = firstLineEnd + 2;
    while (lineStart < headEnd) {
        const std::size_t lineEnd = request.find("\r\n", lineStart);
        const std::string line = request.substr(lineStart, lineEnd - lineStart);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            recorded.headers.emplace_back(LoopbackTrim(line.substr(0, colon)),
                                          LoopbackTrim(line.substr(colon + 1)));
        }
        lineStart = lineEnd + 2;
    }
    const std::string lengthText = recorded.Header("Content-Length");
    const std::size_t contentLength = lengthText.empty() ? 0 : std::strtoull(lengthText.c_str(), nullptr, 10);
    if (contentLength > (16u << 20)) {
        return;
    }
    recorded.body = request.substr(headEnd + 4);
    while (recorded.body.size() < contentLength) {
        if (Stopping()) {
            return;
        }
        const long got = ReceiveSome(connection, buffer, sizeof buffer);
        if (got < 0) {
            continue;
        }
        if (got == 0) {
            return;
        }
        recorded.body.append(buffer, static_cast<std::size_t>(got));
    }
    recorded.body.resize(std::min(recorded.body.size(), contentLength));
    const std::string path = recorded.path;

    Rule rule;
    Reply reply;
    bool found = false;
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(path);
        m_requests.push_back(recorded);
        m_changed.notify_all();
        const auto ruleFound = m_rules.find(path);
        if (ruleFound != m_rules.end()) {
            rule = ruleFound->second;
        }
        const auto handlerFound = m_handlers.find(path);
        const auto script = m_scripts.find(path);
        const auto content = m_contents.find(path);
        if (handlerFound != m_handlers.end()) {
            handler = handlerFound->second;
        } else if (script != m_scripts.end() && !script->second.empty()) {
            std::size_t& calls = m_scriptCalls[path];
            reply = script->second[std::min(calls, script->second.size() - 1)];
            ++calls;
            found = true;
        } else if (content != m_contents.end()) {
            reply.body = content->second;
            found = true;
        } else if (!m_root.empty() && path.find("..") == std::string::npos) {
            found = ReadFile(m_root + path, reply.body);
        }
        if (!found && !handler) {
            handler = m_fallback;
        }
    }
    if (handler) {
        reply = handler(recorded);
        found = true;
    }

    if (rule.status != 0 || !found) {
        reply = Reply();
        reply.status = rule.status != 0 ? rule.status : 404;
        reply.body = std::string(StatusText(reply.status)) + "\n";
    }
    if (reply.closeWithoutAnswer) {
        ::shutdown(connection.socket, SHUT_RDWR);
        return;
    }
    std::string body = reply.gzip ? LoopbackGzip(reply.body) : reply.body;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) + "\r\n";
    bool hasType = false;
    LoopbackHeaderOf(reply.headers, "Content-Type", &hasType);
    if (!hasType) {
        head += "Content-Type: application/octet-stream\r\n";
    }
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
    }
    if (reply.gzip) {
        head += "Content-Encoding: gzip\r\n";
    }
    head += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (!SendAll(connection, head.data(), head.size())) {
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
        if (!SendAll(connection, body.data() + sent, chunk)) {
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
    if (connection.ssl != nullptr) {
        SSL_shutdown(connection.ssl);
    }
    ::shutdown(connection.socket, SHUT_WR);
    char drain[256];
    pollfd waiting = {connection.socket, POLLIN, 0};
    if (::poll(&waiting, 1, 200) > 0) {
        [[maybe_unused]] const ssize_t ignored = ::recv(connection.socket, drain, sizeof drain, 0);
    }
}

} // namespace TestSupport
