/*
 * Plays the server side of one TCP connection over loopback with blocking-style calls that are
 * really non-blocking socket operations behind poll. Accept supplies the connection that the send,
 * receive and closing calls work on. Received bytes collect in m_pending, from which ParseFrames
 * cuts whole frames, so a frame may arrive in pieces or several at once. The timed calls turn
 * their timeout into one deadline on the steady clock.
 */
#include "tests/support/RawTcpPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

int64_t RawPeerNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The deadline is absolute, so retries after an interrupting signal don't lengthen the wait. With
// exactly 0 ms left it still polls once. True can also mean an error or hang-up on the socket; the
// caller's next send or recv finds that out.
bool WaitFor(int fd, short events, int64_t deadline) {
    for (;;) {
        int64_t left = deadline - RawPeerNowMs();
        if (left < 0)
            return false;
        pollfd p{fd, events, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

RawTcpPeer::RawTcpPeer() : m_listener(-1), m_connection(-1), m_port(0), m_receiveBuffer(0) {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 8) != 0)
        return;
    socklen_t length = sizeof(address);
    // The address was bound with port 0, so the system picked the port and it has to be read back.
    // If bind or listen failed, the port stays 0.
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
}

RawTcpPeer::~RawTcpPeer() {
    Close();
    if (m_listener >= 0)
        close(m_listener);
}

bool RawTcpPeer::Accept(int timeoutMs) {
    // Set on the listener because an accepted socket inherits its buffer size from there; 0 keeps
    // the system's default.
    if (m_receiveBuffer > 0)
        setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &m_receiveBuffer, sizeof(m_receiveBuffer));
    if (!WaitFor(m_listener, POLLIN, RawPeerNowMs() + timeoutMs))
        return false;
    m_connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_connection >= 0;
}

RawTcpPeer::Bytes RawTcpPeer::Frame(const Bytes& payload, bool fixedLengthFrame) {
    Bytes frame;
    uint32_t length = static_cast<uint32_t>(payload.size());
    if (fixedLengthFrame) {
        frame = {0x09, 0x09};
        for (int i = 0; i < 4; ++i)
            frame.push_back(static_cast<unsigned char>(length >> (8 * i)));
    } else {
        frame = {0x13, 0x57};
        // The widths switch at the largest signed value of 1 and 2 bytes. A 200-byte payload gets
        // width 2 and the header 13 57 02 C8 00, low byte first; the fixed form would be 09 09 C8
        // 00 00 00.
        int width = length <= 127 ? 1 : (length <= 32767 ? 2 : 4);
        frame.push_back(static_cast<unsigned char>(width));
        for (int i = 0; i < width; ++i)
            frame.push_back(static_cast<unsigned char>(length >> (8 * i)));
    }
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

bool RawTcpPeer::SendBytes(const Bytes& bytes, int timeoutMs) {
    int64_t deadline = RawPeerNowMs() + timeoutMs;
    size_t done = 0;
    while (done < bytes.size()) {
        if (!WaitFor(m_connection, POLLOUT, deadline))
            return false;
        // MSG_DONTWAIT keeps a full socket buffer from blocking past the deadline, and
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process.
        ssize_t n = send(m_connection, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Appends each complete frame's payload, without its header, and keeps an incomplete tail for the
// next call. The flag alone selects the layout; the two leading marker bytes are skipped without
// being compared.
bool RawTcpPeer::ParseFrames(std::vector<Bytes>& frames, bool fixedLengthFrame) {
    size_t at = 0;
    for (;;) {
        size_t left = m_pending.size() - at;
        if (left < 3)
            break;
        size_t headerLength;
        uint64_t length = 0;
        if (fixedLengthFrame) {
            if (left < 6)
                break;
            for (int i = 0; i < 4; ++i)
                length |= static_cast<uint64_t>(m_pending[at + 2 + i]) << (8 * i);
            headerLength = 6;
        } else {
            int width = m_pending[at + 2];
            if (left < 3u + width)
                break;
            for (int i = 0; i < width; ++i)
                length |= static_cast<uint64_t>(m_pending[at + 3 + i]) << (8 * i);
            headerLength = 3 + width;
        }
        if (left < headerLength + length)
            break;
        frames.emplace_back(m_pending.begin() + static_cast<long>(at + headerLength),
                            m_pending.begin() + static_cast<long>(at + headerLength + length));
        at += headerLength + length;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(at));
    return true;
}

bool RawTcpPeer::ReceiveFrames(size_t count, std::vector<Bytes>& frames, int timeoutMs,
                               bool fixedLengthFrame) {
    int64_t deadline = RawPeerNowMs() + timeoutMs;
    // An earlier read may have brought in more than was asked for, so kept bytes are parsed before
    // waiting. Frames already in the caller's vector count towards the total, and more than count
    // may be returned.
    ParseFrames(frames, fixedLengthFrame);
    unsigned char buffer[65536];
    while (frames.size() < count) {
        if (!WaitFor(m_connection, POLLIN, deadline))
            return false;
        ssize_t n = recv(m_connection, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n == 0)
            return false;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        m_pending.insert(m_pending.end(), buffer, buffer + n);
        ParseFrames(frames, fixedLengthFrame);
    }
    return true;
}

bool RawTcpPeer::WaitForEndOfStream(int timeoutMs) {
    int64_t deadline = RawPeerNowMs() + timeoutMs;
    unsigned char buffer[4096];
    for (;;) {
        if (!WaitFor(m_connection, POLLIN, deadline))
            return false;
        ssize_t n = recv(m_connection, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n == 0)
            return true;
        // An error such as a reset also counts as the end. Data arriving before it is discarded
        // and doesn't reach m_pending.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return true;
    }
}

void RawTcpPeer::ShutdownWrite() {
    if (m_connection >= 0)
        shutdown(m_connection, SHUT_WR);
}

void RawTcpPeer::Reset() {
    if (m_connection < 0)
        return;
    // Linger on with zero seconds makes close drop unsent data and send a reset rather than an
    // orderly end of stream.
    linger option{1, 0};
    setsockopt(m_connection, SOL_SOCKET, SO_LINGER, &option, sizeof(option));
    close(m_connection);
    m_connection = -1;
}

void RawTcpPeer::Close() {
    if (m_connection >= 0)
        close(m_connection);
    // Clearing the descriptor makes a second Close, or the destructor's after Reset, do nothing.
    m_connection = -1;
}

} // namespace TestSupport
