// The secure layer: compression and encryption of outgoing messages, decryption and decompression of
// received ones, with the encrypt counts.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <zlib.h>

#include "client/MessageType.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/CryptoSessionKey.h"
#include "transport/SendFragRefs.h"
#include "transport/SmallStackAllocMessage.h"

using namespace Netkit;
using namespace KitClientTest;

namespace {

// The packed length the replaced compressor claims, or the error it returns.
int g_fakePackedLength = 0;
// Both values are globals because the compressor is a plain function pointer with no room for a
// context. A test that sets an error has to put Z_OK back.
int g_fakeResult = Z_OK;

// Ignores the input and fills the output with a chosen number of bytes, so a test can hit an exact
// packed length that real data would rarely give. The destination must have room for
// g_fakePackedLength bytes. On an error neither the output nor its length is touched.
int FakeCompress(unsigned char* dest, unsigned long* destLength, const unsigned char*, unsigned long, int) {
    if (g_fakeResult != Z_OK)
        return g_fakeResult;
    std::memset(dest, 0xAB, static_cast<size_t>(g_fakePackedLength));
    *destLength = static_cast<unsigned long>(g_fakePackedLength);
    return Z_OK;
}

// s_compress is static and so shared by all clients. The destructor restores it even when a failed
// ASSERT leaves the test early, which keeps the replacement out of later tests.
struct CompressorGuard {
    ~CompressorGuard() { CNetCoreImpl::s_compress = saved; }
    // Saved while the guard is constructed, so the guard has to be declared before s_compress is
    // replaced.
    CNetCoreImpl::CompressFunction saved = CNetCoreImpl::s_compress;
};

// The result is one byte longer than payloadLength because of the type byte in front: a payload of
// 49 makes a message of 50.
Bytes UserMessage(size_t payloadLength, unsigned char fill = 'x') {
    Bytes message(payloadLength + 1, fill);
    message[0] = static_cast<unsigned char>(MessageType::UserMessage);
    return message;
}

// Sends a whole kit message through the compression stage.
bool SendThroughSecureLayer(CNetClientImpl& client, const Bytes& message, const SendParams& params,
                            std::vector<HostID> destinations, int* packedOut = nullptr) {
    CSendFragRefs fragments;
    fragments.Add(message.data(), static_cast<int>(message.size()));
    // Starts at -1 so that an expected 0 proves the layer wrote the value itself.
    int packed = -1;
    bool result = client.Send_CompressLayer(fragments, params, destinations.data(),
                                            static_cast<int>(destinations.size()), packed);
    if (packedOut != nullptr)
        *packedOut = packed;
    return result;
}

// Reliability, encryption and compression vary between the tests; the priority is fixed so that it
// plays no part in the results.
SendParams Params(uint32_t reliability, uint32_t encrypt, uint32_t compress) {
    SendContext context;
    context.m_reliability = reliability;
    context.m_priority = SendPriority_High;
    context.m_encryptMode = encrypt;
    context.m_compressMode = compress;
    return context.ToSendParams();
}

// An encrypted message as a sender builds it: type, mode, compact cipher length, cipher text.
Bytes Seal(const CCryptoSessionKey& key, const Bytes& inner, bool reliable, int mode, int count) {
    // Builds the message independently of the client's own sending code, so the receiving tests
    // can choose any count. The count goes inside the encrypted part, low byte first: 65534
    // becomes 0xFE, 0xFF.
    Bytes plain;
    plain.reserve(inner.size() + 2);
    if (reliable) {
        plain.push_back(static_cast<unsigned char>(count & 0xFF));
        plain.push_back(static_cast<unsigned char>((count >> 8) & 0xFF));
    }
    plain.insert(plain.end(), inner.begin(), inner.end());
    // The cipher text is longer than the plain text because of the checksum and, for Strong, the
    // padding. The extra 64 bytes leave room for that, and length turns from the capacity into the
    // used size.
    Bytes cipher(plain.size() + 64);
    int length = static_cast<int>(cipher.size());
    bool ok =
        mode == 1
            ? key.m_aesKey.Encrypt(plain.data(), static_cast<int>(plain.size()), cipher.data(), &length)
            : key.m_fastKey.Encrypt(plain.data(), static_cast<int>(plain.size()), cipher.data(), &length);
    EXPECT_TRUE(ok);
    cipher.resize(static_cast<size_t>(length));
    CMessage sealed;
    sealed.UseInternalBuffer();
    // 38 marks a reliable message, which starts with a count, and 39 an unreliable one without it.
    // The receiver decides by this byte whether to look for a count.
    sealed.Write(static_cast<uint8_t>(reliable ? 38 : 39));
    sealed.Write(static_cast<uint8_t>(mode));
    sealed.WriteScalar(static_cast<int64_t>(cipher.size()));
    sealed.Write(cipher.data(), static_cast<int>(cipher.size()));
    return Bytes(sealed.GetData(), sealed.GetData() + sealed.GetLength());
}

// Opens what the secure layer produced: the plain text (count included for 38).
Bytes Open(const CCryptoSessionKey& key, const Bytes& sealed) {
    // Reverses Seal with the same key, but leaves the two count bytes in place so that tests can
    // check them.
    CMessage message;
    message.UseInternalBuffer();
    message.Write(sealed.data(), static_cast<int>(sealed.size()));
    uint8_t type = 0, mode = 0;
    int64_t length = 0;
    EXPECT_TRUE(message.Read(type) && message.Read(mode) && message.ReadScalar(length));
    // The compact length takes more or fewer bytes depending on its value, so the start of the
    // cipher text is taken from the reader and not from a constant.
    int at = message.GetReadOffset();
    EXPECT_EQ(length, static_cast<int64_t>(sealed.size()) - at);
    Bytes plain(sealed.size());
    int plainLength = static_cast<int>(plain.size());
    bool ok = mode == 1 ? key.m_aesKey.Decrypt(sealed.data() + at, static_cast<int>(sealed.size()) - at,
                                               plain.data(), &plainLength)
                        : key.m_fastKey.Decrypt(sealed.data() + at, static_cast<int>(sealed.size()) - at,
                                                plain.data(), &plainLength);
    EXPECT_TRUE(ok);
    // A failed decryption gives an empty result, so stale buffer contents cannot pass for plain
    // text in the caller's checks.
    plain.resize(static_cast<size_t>(ok ? plainLength : 0));
    return plain;
}

// Means that the real length is written. It lies at the far end of the range because 0 and small
// negative numbers are themselves lengths the tests want to send.
constexpr int64_t Keep = INT64_MIN;

// A compressed message; either length may be replaced.
Bytes Compressed(const Bytes& inner, int64_t packedOverride = Keep, int64_t unpackedOverride = Keep) {
    // bound goes in as the capacity and comes back as the used length, which is why packed is
    // resized with it afterwards.
    uLongf bound = compressBound(static_cast<uLong>(inner.size()));
    Bytes packed(bound);
    compress(packed.data(), &bound, inner.data(), static_cast<uLong>(inner.size()));
    packed.resize(bound);
    CMessage message;
    message.UseInternalBuffer();
    message.Write(static_cast<uint8_t>(40));
    // An override changes the stated length alone; the packed bytes behind it stay intact, so a
    // refusal can be put down to the header.
    message.WriteScalar(packedOverride != Keep ? packedOverride : static_cast<int64_t>(packed.size()));
    message.WriteScalar(unpackedOverride != Keep ? unpackedOverride : static_cast<int64_t>(inner.size()));
    message.Write(packed.data(), static_cast<int>(packed.size()));
    return Bytes(message.GetData(), message.GetData() + message.GetLength());
}

// The error events queued, as (type, detail, comment).
struct Report {
    int type;
    int detail;
    HostID remote;
    std::string comment;
};

// Takes the queued items out of the client and keeps the error events among them. A second call
// therefore sees new reports alone, and other items taken along the way are gone for the caller.
std::vector<Report> Reports(OfflineClient& client) {
    std::vector<Report> reports;
    for (const CFinalUserWorkItem& item : client.TakeItems())
        if (item.m_type == FinalUserWorkItemType_LocalEvent && item.m_event.m_errorInfo)
            reports.push_back({item.m_event.m_errorInfo->m_errorType, item.m_event.m_errorInfo->m_detailType,
                               item.m_event.m_remoteHostID,
                               StringW2A(item.m_event.m_errorInfo->m_comment.GetString()).GetString()});
    return reports;
}

} // namespace

// Two limits decide whether a message is packed: it must be longer than 50 bytes, and packing must
// save at least 10. The real compressor serves the first limit and the replaced one the second, as
// the saving has to be exact there.
TEST(SecureLayer, CompressionThresholds) {
    CompressorGuard guard;
    struct Case {
        const char* name;
        size_t length;
        bool fake;
        int fakePacked;
        uint32_t compressMode;
        bool expectPacked;
    } cases[] = {
        {"50 bytes stay as they are", 50, false, 0, 1, false},
        {"51 compressible bytes are packed", 51, false, 0, 1, true},
        {"exactly 9 bytes shorter stays plain", 200, true, 191, 1, false},
        {"10 bytes shorter is packed", 200, true, 190, 1, true},
        {"no compression asked", 4096, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineClient client(true);
        // Set for each case, since the previous one may have left the other compressor in place.
        CNetCoreImpl::s_compress = c.fake ? &FakeCompress : guard.saved;
        g_fakeResult = Z_OK;
        g_fakePackedLength = c.fakePacked;
        // One less, because UserMessage adds the type byte: the case of 51 asks for a payload of
        // 50.
        Bytes message = UserMessage(c.length - 1);
        int packed = -1;
        ASSERT_TRUE(SendThroughSecureLayer(client, message, Params(1, 0, c.compressMode), {1}, &packed));
        ASSERT_EQ(1u, client.m_captured.size());
        const Bytes& sent = client.m_captured[0].bytes;
        if (!c.expectPacked) {
            EXPECT_EQ(message, sent);
            // 0 is how the layer says that it did not pack, and the captured bytes must then be
            // the unchanged message.
            EXPECT_EQ(0, packed);
            continue;
        }
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(static_cast<unsigned char>(MessageType::Compressed), sent[0]);
        EXPECT_GT(packed, 0);
        // The saving must be 10 or more. With 200 bytes, a packed length of 190 gives 199 against
        // 199 and holds; 191 gives 200 and would not.
        EXPECT_LE(static_cast<size_t>(packed) + 9, c.length - 1);
        // The replaced compressor's bytes are no zlib stream, so the way back is tried with real
        // output alone.
        if (!c.fake) {
            // What the receiver makes of it is the message again.
            client.m_capture = false;
            ASSERT_TRUE(client.Receive(sent, 1));
            std::vector<CFinalUserWorkItem> items = client.TakeItems();
            ASSERT_EQ(1u, items.size());
            const CMessage& inner = items[0].m_receivedMessage.m_unsafeMessage;
            EXPECT_EQ(message, Bytes(inner.GetData(), inner.GetData() + inner.GetLength()));
        }
    }
}

// A failing compressor must not cost the message: it goes out unpacked, the call succeeds, and the
// error is queued as a report. Z_MEM_ERROR is the -4 in the text.
TEST(SecureLayer, AZlibErrorIsReportedAndTheMessageGoesUnpacked) {
    CompressorGuard guard;
    CNetCoreImpl::s_compress = &FakeCompress;
    g_fakeResult = Z_MEM_ERROR;
    OfflineClient client(true);
    Bytes message = UserMessage(100);
    int packed = -1;
    ASSERT_TRUE(SendThroughSecureLayer(client, message, Params(1, 0, 1), {1}, &packed));
    // Reset before the checks that could leave the test, because the guard restores the function
    // pointer but not this value.
    g_fakeResult = Z_OK;
    EXPECT_EQ(0, packed);
    ASSERT_EQ(1u, client.m_captured.size());
    EXPECT_EQ(message, client.m_captured[0].bytes);
    std::vector<Report> reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(41, reports[0].type);
    EXPECT_EQ(1u, reports[0].remote);
    EXPECT_EQ("Packet compression failed! Error code=-4", reports[0].comment);
}

// The parameters ask for Strong encryption and for compression, and 501 bytes are well above the
// packing limit, yet neither step may touch the message in this mode.
TEST(SecureLayer, PlainPacketModeSendsTheBareMessage) {
    OfflineClient client(true);
    client.m_plainPacketMode = true;
    Bytes message = UserMessage(500, 'a');
    ASSERT_TRUE(SendThroughSecureLayer(client, message, Params(1, 1, 1), {1}));
    ASSERT_EQ(1u, client.m_captured.size());
    EXPECT_EQ(message, client.m_captured[0].bytes);
}

// Covers the count in front of the plain text, its wrap at 16 bits and the exact layout of a
// Strong cipher text.
TEST(SecureLayer, ReliableSendsCarryTheCountAndStrongPadIsZero) {
    OfflineClient client(true);
    Bytes message = UserMessage(20, 'q');
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        client.m_captured.clear();
        // Two below the wrap, so that three sends carry 65534, 65535 and 0.
        client.m_toServerEncryptCount = 65534;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(
                SendThroughSecureLayer(client, message, Params(1, static_cast<uint32_t>(mode), 0), {1}));
        ASSERT_EQ(3u, client.m_captured.size());
        const int expected[] = {65534, 65535, 0};
        for (int i = 0; i < 3; ++i) {
            const Bytes& sealed = client.m_captured[static_cast<size_t>(i)].bytes;
            ASSERT_GE(sealed.size(), 2u);
            EXPECT_EQ(38, sealed[0]);
            EXPECT_EQ(mode, sealed[1]);
            Bytes plain = Open(client.m_toServerSessionKey, sealed);
            ASSERT_EQ(message.size() + 2, plain.size());
            // The first byte is the low half of the count: 0xFE and 0xFF give 65534.
            EXPECT_EQ(expected[i], plain[0] | (plain[1] << 8));
            EXPECT_EQ(message, Bytes(plain.begin() + 2, plain.end()));
        }
    }
    // The pad of a Strong cipher text is zeros: 23 plain bytes, 4 pad bytes, CRC-32 and the pad count,
    // after the 4-byte header (type, mode, compact length 32).
    client.m_captured.clear();
    ASSERT_TRUE(SendThroughSecureLayer(client, message, Params(1, 1, 0), {1}));
    ASSERT_EQ(1u, client.m_captured.size());
    const Bytes& sealed = client.m_captured[0].bytes;
    ASSERT_EQ(4u + 32u, sealed.size());
    unsigned char blocks[32];
    // Decrypts the raw blocks one by one, as Open would strip the very pad this test looks at. The
    // 21-byte message and its 2 count bytes fill 0 to 22, the pad 23 to 26, the CRC 27 to 30, and
    // the pad count is the last byte.
    for (int b = 0; b < 2; ++b)
        ASSERT_TRUE(
            client.m_toServerSessionKey.m_aesKey.DecryptBlock(sealed.data() + 4 + b * 16, blocks + b * 16));
    EXPECT_EQ(4, blocks[31]);
    for (int i = 23; i < 27; ++i)
        EXPECT_EQ(0, blocks[i]) << i;

    // Unreliable: type 39 without a count.
    client.m_captured.clear();
    ASSERT_TRUE(SendThroughSecureLayer(client, message, Params(0, 2, 0), {1}));
    ASSERT_EQ(1u, client.m_captured.size());
    ASSERT_FALSE(client.m_captured[0].bytes.empty());
    EXPECT_EQ(39, client.m_captured[0].bytes[0]);
    EXPECT_EQ(message, Open(client.m_toServerSessionKey, client.m_captured[0].bytes));
}

// Each peer has its own key, so a group message cannot be encrypted once for all: it is split into
// one send per member. A member without a key is reported and left out, and the others are still
// served.
TEST(SecureLayer, PerDestinationEncryptionOfAGroup) {
    OfflineClient client(true);
    client.AddPeer(7, true, 7);
    client.AddPeer(8, false);
    client.AddPeer(9, true, 9);
    client.AddGroup(100, {OfflineClient::LocalHostID, 7, 8, 9});
    Bytes message = UserMessage(10, 'g');
    ASSERT_TRUE(SendThroughSecureLayer(client, message, Params(1, 1, 0), {100}));
    // The own copy plain, 8 skipped for want of a key, 7 and 9 each their own.
    ASSERT_EQ(3u, client.m_captured.size());
    std::map<HostID, Bytes> byDestination;
    for (const OfflineClient::Captured& c : client.m_captured) {
        // Needed before destinations[0] is used as the map key, and a rule in itself: a cipher
        // text made for one peer must not be sent to another.
        ASSERT_EQ(1u, c.destinations.size());
        byDestination[c.destinations[0]] = c.bytes;
    }
    EXPECT_EQ(message, byDestination[OfflineClient::LocalHostID]);
    for (HostID peer : {7u, 9u}) {
        SCOPED_TRACE(peer);
        const Bytes& sealed = byDestination[peer];
        ASSERT_FALSE(sealed.empty());
        EXPECT_EQ(38, sealed[0]);
        RefCount<CRemotePeer_C> record = client.FindRemotePeer(peer);
        Bytes plain = Open(record->m_p2pSessionKey, sealed);
        ASSERT_GE(plain.size(), 2u);
        // Each peer's count starts at 0 and moves by itself. Both read 0 in the message and stand
        // at 1 afterwards, although two messages were encrypted in the same call.
        EXPECT_EQ(0, plain[0] | (plain[1] << 8));
        EXPECT_EQ(1, record->m_encryptCount);
    }
    std::vector<Report> reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(5, reports[0].type);
    EXPECT_EQ(8u, reports[0].remote);
    EXPECT_EQ("Key does not exist. Note that P2P encryption can be enabled on NetServer.Start().",
              reports[0].comment);
}

// Two failures with different reach. When no count can be had, the whole send stops and returns
// false; when encryption fails for one peer, that peer alone is passed over and the call returns
// true.
TEST(SecureLayer, CountAndEncryptionFailures) {
    OfflineClient client(true);
    client.AddPeer(7, true, 7);
    client.AddPeer(9, true, 9);
    Bytes message = UserMessage(10, 'f');

    // Without a count nothing more is sent, later destinations included.
    client.m_failEncryptCount = true;
    EXPECT_FALSE(SendThroughSecureLayer(client, message, Params(1, 2, 0), {7, 9}));
    client.m_failEncryptCount = false;
    EXPECT_TRUE(client.m_captured.empty());
    std::vector<Report> reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("Failed to Gain NextEncryptCount!!", reports[0].comment);
    // Peer 7 comes first in the list, so the report names it, and 9 gets neither a message nor a
    // report.
    EXPECT_EQ(7u, reports[0].remote);

    // A fast key with no state cannot encrypt: the count is given back and the next peer is served.
    client.FindRemotePeer(7)->m_p2pSessionKey.m_fastKey = CCryptoRc4Key();
    static const unsigned char none = 0;
    client.FindRemotePeer(7)->m_p2pSessionKey.m_fastKey.SetKey(&none, 0);
    EXPECT_TRUE(SendThroughSecureLayer(client, message, Params(1, 2, 0), {7, 9}));
    // The count must not stay used up: a receiver accepts exactly the next number, so a gap would
    // make it refuse the reliable messages that follow.
    EXPECT_EQ(0, client.FindRemotePeer(7)->m_encryptCount);
    EXPECT_EQ(1, client.FindRemotePeer(9)->m_encryptCount);
    ASSERT_EQ(1u, client.m_captured.size());
    EXPECT_EQ((std::vector<HostID>{9}), client.m_captured[0].destinations);
    reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("Please Check Encrypt Error CStartServerParameter", reports[0].comment);

    // An unknown destination has no key.
    client.m_captured.clear();
    // The result of the call is left unchecked here; the report is what this case is about.
    SendThroughSecureLayer(client, message, Params(1, 2, 0), {77});
    reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("0 remote rp is NULL in netclient!", reports[0].comment);
}

// The steps share one client and run in order, because the accepted ones move the expected count.
// The refused messages come first and must leave it at 0, so that the message with count 0 is
// still accepted after them.
TEST(SecureLayer, ReceivingEncryptedMessages) {
    OfflineClient client;
    const CCryptoSessionKey& key = client.m_toServerSessionKey;
    // 2 is the type byte of a user message and the other three are its payload, which the
    // application must receive unchanged.
    Bytes inner = {2, 10, 20, 30};
    struct Step {
        const char* name;
        Bytes message;
        bool handled;
        int detail; // 0: no report
        std::string comment;
        uint16_t decryptCountAfter;
    };
    Bytes notMultiple = Seal(key, inner, true, 1, 0);
    // Drops one byte so that the Strong cipher text no longer makes up whole 16-byte blocks.
    notMultiple.pop_back();
    Bytes badCrc = Seal(key, inner, true, 2, 0);
    // Changes one byte of a Fast cipher text, which the checksum has to notice.
    badCrc.back() ^= 0x55;
    std::vector<Step> steps = {
        {"count one ahead", Seal(key, inner, true, 1, 1), false, 49, "decryptCount1(1) != decryptCount2(0)",
         0},
        {"later ones too", Seal(key, inner, true, 1, 2), false, 49, "decryptCount1(2) != decryptCount2(0)",
         0},
        {"Strong length not a multiple of 16", notMultiple, false, 48, " decrypt failed", 0},
        {"Fast CRC mismatch", badCrc, false, 48, " decrypt failed", 0},
        {"unknown mode",
         [&] {
             Bytes m = Seal(key, inner, true, 1, 0);
             // Byte 1 is the mode, and 1 and 2 are the known ones.
             m[1] = 3;
             return m;
         }(),
         false, 48, " decrypt failed", 0},
        {"the expected count", Seal(key, inner, true, 1, 0), true, 0, "", 1},
        {"39 changes no count", Seal(key, inner, false, 2, 0), true, 0, "", 1},
        {"next count, fast", Seal(key, inner, true, 2, 1), true, 0, "", 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        bool handled = client.Receive(s.message, 1);
        EXPECT_EQ(s.handled, handled);
        if (!handled) {
            // A refused message leaves the read position at the start, as if it had not been
            // opened.
            EXPECT_EQ(0, client.m_lastReadOffset);
        }
        // Accepted messages of type 38 alone move the count. The 39 in the list leaves it at 1,
        // and the next 38 must carry exactly that 1.
        EXPECT_EQ(s.decryptCountAfter, client.m_toServerDecryptCount);
        std::vector<CFinalUserWorkItem> items = client.TakeItems();
        if (s.detail != 0) {
            ASSERT_EQ(1u, items.size());
            const ErrorInfo& info = *items[0].m_event.m_errorInfo;
            EXPECT_EQ(ErrorCode_DecryptionFailed, info.m_errorType);
            EXPECT_EQ(s.detail, info.m_detailType);
            EXPECT_EQ(1u, info.m_remote);
            EXPECT_EQ(s.comment, StringW2A(info.m_comment.GetString()).GetString());
        } else if (s.handled) {
            ASSERT_EQ(1u, items.size());
            EXPECT_EQ(FinalUserWorkItemType_UserMessage, items[0].m_type);
            const CMessage& m = items[0].m_receivedMessage.m_unsafeMessage;
            // Reading starts after the inner type byte, so the payload is what lies between the
            // read position and the end.
            EXPECT_EQ((Bytes{10, 20, 30}),
                      Bytes(m.GetData() + m.GetReadOffset(), m.GetData() + m.GetLength()));
            EXPECT_EQ(1u, items[0].m_receivedMessage.m_remoteHostID);
        }
    }
    // A 38 over a single byte of plain text cannot hold a count.
    Bytes oneByte = Seal(key, {0x01}, false, 1, 0);
    // Sealed without a count and then relabelled as 38, so the receiver looks for two count bytes
    // and finds one.
    oneByte[0] = 38;
    EXPECT_FALSE(client.Receive(oneByte, 1));
    std::vector<Report> reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("decryptCount1 read failed!!", reports[0].comment);

    // The count wraps from 65535 to 0.
    client.m_toServerDecryptCount = 65535;
    EXPECT_TRUE(client.Receive(Seal(key, inner, true, 1, 65535), 1));
    // Accepted because the expected count went from 65535 to 0; taking this message moves it on to
    // 1.
    EXPECT_TRUE(client.Receive(Seal(key, inner, true, 1, 0), 1));
    EXPECT_EQ(1, client.m_toServerDecryptCount);

    // A sender the client has no key for.
    EXPECT_FALSE(client.Receive(Seal(key, inner, true, 1, 0), 8));
    reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("8 remote rp is NULL in netclient! decrypt failed", reports[0].comment);

    // The inner message is checked as itself: trailing bytes of a 31 are reported as type 31.
    EXPECT_TRUE(client.Receive(Seal(key, {31, 0}, true, 1, 1), 1));
    reports = Reports(client);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(32, reports[0].type);
    EXPECT_EQ("ProcessMessage_DodozIzoLayer위치에서 MessageType:31", reports[0].comment);
}

// Each length in the header is checked against the data and the message limit. A bad one drops the
// message without a report, unlike the encrypted case, where a refusal is reported.
TEST(SecureLayer, ReceivingCompressedMessages) {
    OfflineClient client;
    Bytes inner = UserMessage(300, 'z');
    const int limit = client.GetMessageMaxLength();
    // One byte above the limit once the type byte is added. The accepted case asks for a payload
    // of limit - 1 and so lands exactly on it.
    Bytes bigInner = UserMessage(static_cast<size_t>(limit), 'b');
    // Announces a length of 4 bytes but carries one of them, so the header itself cannot be read.
    Bytes cutHeader = {40, 4, 1};
    struct Case {
        const char* name;
        Bytes message;
        bool handled;
    } cases[] = {
        {"well formed", Compressed(inner), true},
        {"inner message exactly at the limit", Compressed(UserMessage(static_cast<size_t>(limit) - 1, 'c')),
         true},
        {"uncompressed length one above the limit", Compressed(bigInner), false},
        {"packed length past the end", Compressed(inner, 100000), false},
        {"negative packed length", Compressed(inner, -5), false},
        {"negative uncompressed length", Compressed(inner, Keep, -7), false},
        {"zero uncompressed length", Compressed(inner, Keep, 0), false},
        {"uncompressed length that does not match", Compressed(inner, Keep, 299), false},
        {"uncompressed length no packed data can reach", Compressed(inner, Keep, limit), false},
        {"cut header", cutHeader, false},
        {"garbage data",
         [&] {
             Bytes m = Compressed(inner);
             // Flips a byte just before the four checksum bytes that end a zlib stream, and below
             // one near its start. The header lengths stay true, so the failure has to come from
             // decompression.
             m[m.size() - 5] ^= 0xFF;
             m[8] ^= 0xFF;
             return m;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.handled, client.Receive(c.message, 1));
        std::vector<CFinalUserWorkItem> items = client.TakeItems();
        if (c.handled) {
            ASSERT_EQ(1u, items.size());
            EXPECT_EQ(FinalUserWorkItemType_UserMessage, items[0].m_type);
        } else {
            // Dropped without a report, the read position where it was.
            EXPECT_TRUE(items.empty());
            EXPECT_EQ(0, client.m_lastReadOffset);
        }
    }
    // An encrypted compressed message opens layer by layer.
    Bytes both = Seal(client.m_toServerSessionKey, Compressed(inner), true, 1, 0);
    EXPECT_TRUE(client.Receive(both, 1));
    std::vector<CFinalUserWorkItem> items = client.TakeItems();
    ASSERT_EQ(1u, items.size());
    const CMessage& m = items[0].m_receivedMessage.m_unsafeMessage;
    EXPECT_EQ(Bytes(inner.begin() + 1, inner.end()),
              Bytes(m.GetData() + m.GetReadOffset(), m.GetData() + m.GetLength()));
}

// Wraps a valid four-byte user message in eight compressed layers, each well formed in itself. The
// refusal can therefore come from the depth alone, which keeps a small message from driving the
// receiver through unlimited layers.
TEST(SecureLayer, NestingIsBounded) {
    OfflineClient client;
    Bytes message = {2, 1, 2, 3};
    for (int i = 0; i < 8; ++i)
        message = Compressed(message);
    EXPECT_FALSE(client.Receive(message, 1));
    EXPECT_TRUE(client.TakeItems().empty());
}
