#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// The server end of a raw kit TCP connection on 127.0.0.1, driven synchronously by the test thread: it
// accepts one client, writes and reads kit stream frames with framing code of its own, and can stop
// reading, half-close or reset the connection. Every wait is bounded.
class RawTcpPeer {
public:
    typedef std::vector<unsigned char> Bytes;

    // Listens on an ephemeral port of 127.0.0.1.
    RawTcpPeer();
    ~RawTcpPeer();
    RawTcpPeer(const RawTcpPeer&) = delete;
    RawTcpPeer& operator=(const RawTcpPeer&) = delete;

    uint16_t Port() const { return m_port; }
    // Waits for the client; false when none came in time.
    bool Accept(int timeoutMs = 5000);
    bool IsConnected() const { return m_connection >= 0; }

    // A small receive buffer makes a client's sends stop early; call before Accept.
    void SetReceiveBufferBeforeAccept(int bytes) { m_receiveBuffer = bytes; }

    static Bytes Frame(const Bytes& payload, bool fixedLengthFrame = false);
    // Writes all bytes (blocking up to the timeout).
    bool SendBytes(const Bytes& bytes, int timeoutMs = 5000);
    bool SendFrame(const Bytes& payload, bool fixedLengthFrame = false) {
        return SendBytes(Frame(payload, fixedLengthFrame));
    }
    // Reads until count whole frames have arrived; false on time-out or end of stream.
    bool ReceiveFrames(size_t count, std::vector<Bytes>& frames, int timeoutMs = 10000,
                       bool fixedLengthFrame = false);
    // True when the client closed its end (end of stream seen within the timeout).
    bool WaitForEndOfStream(int timeoutMs = 5000);

    void ShutdownWrite();
    // Closes with a reset (linger 0).
    void Reset();
    void Close();

private:
    bool ParseFrames(std::vector<Bytes>& frames, bool fixedLengthFrame);

    int m_listener;
    int m_connection;
    uint16_t m_port;
    int m_receiveBuffer;
    Bytes m_pending;
};

} // namespace TestSupport
