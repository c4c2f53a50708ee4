/*
 * Turns connection states and error codes into fixed English texts, and builds and prints the
 * error records that carry them. The From overloads fill a reference-counted ErrorInfo, and
 * ToString joins its parts into one line, leaving out those that hold nothing. The returned
 * wide-character pointers refer to literals, so callers neither free nor change them.
 */
#include "netkit/ErrorInfo.h"

namespace Netkit {

namespace {

// Entry n - 1 belongs to error code n, so the order is fixed by the numeric codes. A new text goes
// at the end, and both the array size and the upper bound in TypeToString must grow with it.
// Adjacent literals with no comma between them form a single entry.
const wchar_t* const ErrorTexts[46] = {
    L"Unexpected Error.",
    L"Already connected.",
    L"TCP connection failure.",
    L"Invalid session key.",
    L"Encryption failed.",
    L"Decryption failed or hack suspected.",
    L"Connect to server timed out.",
    L"Mispatched protocol between hosts.",
    L"Server denied connection attempt.",
    L"Connecting to server successful.",
    L"Remote host disconnected.",
    L"Local host disconnected.",
    L"Dangerous parameters are detected.",
    L"Unknown Internet address.",
    L"Server is not ready.",
    L"Server socket listen failure. Make sure that the TCP or UDP listening port is not already in use.",
    L"Object already exists.",
    L"Permission denied.",
    L"Bad session Guid.",
    L"Invalid credential.",
    L"Invalid player character name.",
    L"Corruption occurred while unlocked loading and locking.",
    L"Output parameter AdjustedGamerIDNotFilled is not filled.",
    L"No Player Character(Hero) Found.",
    L"UnitTestFailed",
    L"peer-to-peer UDP comm is blocked.",
    L"P2P reliable UDP failed.",
    L"Client-server UDP comm is blocked.",
    L"No common P2P group exists anymore.",
    L"An exception is thrown from user function. It may be an RMI function or event handler.",
    L"By user request.",
    L"Invalid packet format. Remote host is hacked or has a bug.",
    L"Too large message is detected. Contact technical supports.",
    L"An unreliable message cannot be encrypted.",
    L"Not exist value.",
    L"TCP connection is in danger. UDP traffic is paused for some seconds. Amount of network usage should be "
    L"reduced in case of low quality Internet environment for some countries.",
    L"Working is timeout.",
    L"Can not found loaddata.",
    L"SendQueue has Accumulated too much.",
    L"Heartbeat Call in too slow.Suspected starvation",
    L"Message uncompress fail.",
    L"Unable to start listening of client socket. Must check if either TCP or UDP socket is already in use.",
    L"Failed binding to local port that defined in Port Pool. Please check number of values in Port Pool are "
    L"sufficient.",
    L"Range of user defined port is wrong. Set port to 0(random port binding) or check if it is overlaped.",
    L"Invalid HostID.",
    L"Process speed of packet cannot handle incoming packets. Please reduce amount of incoming packet.",
};

} // namespace

const wchar_t* ToString(ConnectionState state) {
    switch (state) {
    case ConnectionState_Disconnected:
        return L"Disconnected";
    case ConnectionState_Connecting:
        return L"Connecting";
    case ConnectionState_Connected:
        return L"Connected";
    case ConnectionState_Disconnecting:
        return L"Disconnecting";
    }
    // Reached only by a value outside the four states, such as a number cast to the enum.
    return L"<undefined ConnectionState>";
}

const wchar_t* TypeToString(ErrorCode code) {
    int32_t value = static_cast<int32_t>(code);
    // Keeps the index inside the table: code 7 reads entry 6, the connect timeout text, while 0
    // and 47 give the placeholder.
    if (value < 1 || value > 46)
        return L"<none>";
    return ErrorTexts[value - 1];
}

ErrorInfo::ErrorInfo()
    : m_errorType(ErrorCode_Ok), m_detailType(ErrorCode_Ok), m_socketError(0), m_remote(0),
      m_remoteAddr(AddrPort::NotSet) {}

RefCount<ErrorInfo> ErrorInfo::From(ErrorCode errorType, HostID remote, const StringW& comment,
                                    const ByteArray& lastReceivedMessage) {
    // ErrorCode_Ok stands for no detail, and ToString leaves it out.
    return From(errorType, ErrorCode_Ok, remote, comment, lastReceivedMessage);
}

RefCount<ErrorInfo> ErrorInfo::From(ErrorCode errorType, ErrorCode detailType, HostID remote,
                                    const StringW& comment, const ByteArray& lastReceivedMessage) {
    // The reference holds the object from the start, so it is released if copying a string or the
    // byte array below throws. The socket error, remote address and second comment keep their
    // initial values; a caller that has them sets them on the returned object.
    RefCount<ErrorInfo> info(new ErrorInfo());
    info->m_errorType = errorType;
    info->m_detailType = detailType;
    info->m_remote = remote;
    info->m_comment = comment;
    info->m_lastReceivedMessage = lastReceivedMessage;
    return info;
}

// Error code 7 from remote 5, with comment "x" and nothing else set, reads "Error=Connect to
// server timed out., HostID=5, x".
StringW ErrorInfo::ToString() const {
    StringW text;
    text.Format(L"Error=%ls", TypeToString(m_errorType));
    StringW part;
    // A detail equal to the main error would only print the same text twice.
    if (m_detailType != ErrorCode_Ok && m_detailType != m_errorType) {
        part.Format(L", Detail=%ls", TypeToString(m_detailType));
        text += part;
    }
    if (m_socketError != 0) {
        part.Format(L", SocketError=%d", m_socketError);
        text += part;
    }
    if (m_remote != 0) {
        part.Format(L", HostID=%d", static_cast<int>(m_remote));
        text += part;
        // Binary addresses of all zeros or all ones count as no address. The test sits inside the
        // HostID branch, so an address is never printed without its host.
        if (m_remoteAddr.m_binaryAddress != 0 && m_remoteAddr.m_binaryAddress != 0xFFFFFFFFu) {
            // The temporary text from ToText lives until the end of this statement, which keeps
            // the pointer valid while Format reads it.
            part.Format(L", remoteAddr=%ls", m_remoteAddr.ToText().GetString());
            text += part;
        }
    }
    // Comments are appended rather than formatted: they may exceed the formatter's limit.
    if (!m_comment.IsEmpty()) {
        text += L", ";
        text += m_comment;
    }
    if (!m_secondComment.IsEmpty()) {
        text += L", ";
        text += m_secondComment;
    }
    return text;
}

} // namespace Netkit
