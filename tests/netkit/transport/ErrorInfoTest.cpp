/*
 * Pins the texts for error codes and connection states, the contents of a fresh ErrorInfo, what
 * the From forms copy, and how ToString joins the fields. Texts are compared letter for letter, so
 * any change of wording in the library shows up here. Results of ToString pass through Wide so
 * that a mismatch prints as ordinary strings.
 */
#include "netkit/ErrorInfo.h"
#include "transport/DefaultStringEncoder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Netkit;

namespace {

// Passing the length copies the whole text without searching for a terminator.
std::wstring Wide(const StringW& text) {
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

} // namespace

TEST(ErrorInfoTest, EveryCodeHasItsText) {
    // The order matters as much as the wording: entry i is the text of code i + 1, so an entry
    // added in the middle shifts the code of every later one. The fixed size of 46 has to agree
    // with the loop below. Some entries are two adjacent literals that the compiler joins, so a
    // missing comma between entries would merge two texts into one.
    const wchar_t* const expected[46] = {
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
        L"TCP connection is in danger. UDP traffic is paused for some seconds. Amount of network usage "
        L"should be reduced in case of low quality Internet environment for some countries.",
        L"Working is timeout.",
        L"Can not found loaddata.",
        L"SendQueue has Accumulated too much.",
        L"Heartbeat Call in too slow.Suspected starvation",
        L"Message uncompress fail.",
        L"Unable to start listening of client socket. Must check if either TCP or UDP socket is already in "
        L"use.",
        L"Failed binding to local port that defined in Port Pool. Please check number of values in Port Pool "
        L"are sufficient.",
        L"Range of user defined port is wrong. Set port to 0(random port binding) or check if it is "
        L"overlaped.",
        L"Invalid HostID.",
        L"Process speed of packet cannot handle incoming packets. Please reduce amount of incoming packet.",
    };
    for (int code = 1; code <= 46; ++code)
        EXPECT_STREQ(TypeToString(static_cast<ErrorCode>(code)), expected[code - 1]) << code;
    // Values on either side of the table, 0 and -1 below and 47 and 48 above, share one fallback
    // text instead of failing.
    for (int code : {0, 47, 48, -1})
        EXPECT_STREQ(TypeToString(static_cast<ErrorCode>(code)), L"<none>") << code;
}

TEST(ErrorInfoTest, ConnectionStateNames) {
    // The last entry is for state 4, one past the named states, and shows the fallback.
    const wchar_t* const names[] = {L"Disconnected", L"Connecting", L"Connected", L"Disconnecting",
                                    L"<undefined ConnectionState>"};
    for (int state = 0; state <= 4; ++state)
        EXPECT_STREQ(ToString(static_cast<ConnectionState>(state)), names[state]);
}

TEST(ErrorInfoTest, NewRecordIsEmpty) {
    ErrorInfo info;
    EXPECT_EQ(info.m_errorType, ErrorCode_Ok);
    EXPECT_EQ(info.m_detailType, ErrorCode_Ok);
    EXPECT_EQ(info.m_socketError, 0);
    EXPECT_EQ(info.m_remote, 0u);
    EXPECT_EQ(info.m_remoteAddr, AddrPort::NotSet);
    EXPECT_EQ(info.m_lastReceivedMessage.GetCount(), 0);
    // The error part is printed even for an empty record; the other parts are left out.
    EXPECT_EQ(Wide(info.ToString()), L"Error=<none>");
}

TEST(ErrorInfoTest, FromFormsCopyTheirFields) {
    const unsigned char bytes[] = {1, 2, 3};
    ByteArray message(bytes, 3);
    RefCount<ErrorInfo> plain = ErrorInfo::From(ErrorCode_TooLargeMessage, 7, StringW(L"big"), message);
    // Changing the source afterwards shows that the record owns its bytes: its first one must
    // still be 1.
    message[0] = 9;
    EXPECT_EQ(plain->m_errorType, ErrorCode_TooLargeMessage);
    EXPECT_EQ(plain->m_detailType, ErrorCode_Ok);
    EXPECT_EQ(plain->m_remote, 7u);
    EXPECT_EQ(Wide(plain->m_comment), L"big");
    ASSERT_EQ(plain->m_lastReceivedMessage.GetCount(), 3);
    EXPECT_EQ(plain->m_lastReceivedMessage[0], 1);
    EXPECT_EQ(plain->m_remoteAddr, AddrPort::NotSet);

    // Code 48 has no text of its own, yet the record must keep the number as given.
    RefCount<ErrorInfo> detailed = ErrorInfo::From(ErrorCode_DecryptionFailed, static_cast<ErrorCode>(48), 1);
    EXPECT_EQ(detailed->m_detailType, 48);
    EXPECT_EQ(detailed->m_remote, 1u);
    EXPECT_TRUE(detailed->m_comment.IsEmpty());
}

TEST(ErrorInfoTest, TextFollowsTheFieldOrder) {
    struct Case {
        ErrorCode error;
        int detail;
        int socketError;
        HostID host;
        const char* address;
        const wchar_t* comment;
        const wchar_t* secondComment;
        const wchar_t* text;
    };
    const Case cases[] = {
        {ErrorCode_DecryptionFailed, 48, 0, 0, nullptr, L"", L"",
         L"Error=Decryption failed or hack suspected., Detail=<none>"},
        {ErrorCode_TcpConnectFailure, 0, 61, 0, nullptr, L"x", L"",
         L"Error=TCP connection failure., SocketError=61, x"},
        {ErrorCode_Unexpected, 1, 0, 0, nullptr, L"", L"", L"Error=Unexpected Error."},
        {ErrorCode_Unexpected, 0, 0, 0, "10.0.0.1", L"", L"", L"Error=Unexpected Error."},
        {ErrorCode_Unexpected, 0, 0, 5, "10.0.0.1", L"", L"",
         L"Error=Unexpected Error., HostID=5, remoteAddr=10.0.0.1:80"},
        {ErrorCode_Unexpected, 0, 0, 5, "0.0.0.0", L"", L"", L"Error=Unexpected Error., HostID=5"},
        {ErrorCode_Unexpected, 0, 0, 5, nullptr, L"a", L"b", L"Error=Unexpected Error., HostID=5, a, b"},
        {static_cast<ErrorCode>(0), 0, 0, 0, nullptr, L"", L"second", L"Error=<none>, second"},
    };
    for (const Case& c : cases) {
        ErrorInfo info;
        info.m_errorType = c.error;
        info.m_detailType = static_cast<ErrorCode>(c.detail);
        info.m_socketError = c.socketError;
        info.m_remote = c.host;
        if (c.address != nullptr)
            info.m_remoteAddr = AddrPort::FromText(c.address, 80);
        info.m_comment = c.comment;
        info.m_secondComment = c.secondComment;
        EXPECT_EQ(Wide(info.ToString()), c.text);
    }
}

TEST(ErrorInfoTest, LongCommentsAreNotCut) {
    ErrorInfo info;
    // The whole text comes to 14 + 3000 characters, so formatting through a smaller fixed buffer
    // would be noticed.
    std::wstring comment(3000, L'c');
    info.m_comment = comment.c_str();
    EXPECT_EQ(Wide(info.ToString()), L"Error=<none>, " + comment);
}
