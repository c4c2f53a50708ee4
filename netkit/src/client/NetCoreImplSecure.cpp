// The secure layer of the kit core: compression and encryption on the way out, decryption and
// decompression on the way in.

#include "client/NetCoreImpl.h"

#include <zlib.h>

#include "client/MessageType.h"
#include "netkit/ByteArrayPtr.h"
#include "transport/CriticalSection.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "netkit/SendContext.h"
#include "transport/CryptoSessionKey.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"

namespace Netkit {

namespace {

// Below this a message is not worth packing; the packed form must save at least this many bytes more
// than its header needs.
constexpr int CompressMinLength = 51;
constexpr int CompressHeaderAllowance = 9;
// Detail types of decryption failures: the cipher text did not open, or the count was not the expected.
constexpr ErrorCode DetailDecryptFailed = static_cast<ErrorCode>(48);
constexpr ErrorCode DetailCountMismatch = static_cast<ErrorCode>(49);

int CompressWithZlib(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
                     unsigned long sourceLength, int level) {
    uLongf length = *destLength;
    int result = compress2(dest, &length, source, sourceLength, level);
    *destLength = length;
    return result;
}

// A pooled buffer of the given size, for transforms that need contiguous bytes.
ByteArrayPtr PooledBuffer(int length) {
    ByteArrayPtr buffer;
    buffer.TakeFromPool();
    buffer.SetCount(length);
    return buffer;
}

} // namespace

CNetCoreImpl::CompressFunction CNetCoreImpl::s_compress = &CompressWithZlib;

bool CNetCoreImpl::Send_CompressLayer(const CSendFragRefs& fragments, const SendParams& params,
                                      const HostID* sendTo, int count, int& compressedLength) {
    compressedLength = 0;
    const int total = fragments.GetTotalLength();
    if (params.m_compressMode == CompressMode_None || total < CompressMinLength || m_plainPacketMode)
        return Send_SecureLayer(fragments, params, sendTo, count);

    ByteArrayPtr whole = PooledBuffer(total);
    fragments.CopyBytesTo(whole.GetData());
    unsigned long bound = compressBound(static_cast<uLong>(total));
    ByteArrayPtr packed = PooledBuffer(static_cast<int>(bound));
    unsigned long packedLength = bound;
    int result = s_compress(packed.GetData(), &packedLength, whole.GetData(),
                            static_cast<unsigned long>(total), Z_DEFAULT_COMPRESSION);
    if (result != Z_OK) {
        StringW comment;
        comment.Format(L"Packet compression failed! Error code=%d", result);
        ReportError(
            ErrorInfo::From(ErrorCode_UncompressFailed, count > 0 ? sendTo[0] : HostID_None, comment));
        return Send_SecureLayer(fragments, params, sendTo, count);
    }
    if (static_cast<int64_t>(packedLength) + CompressHeaderAllowance >= total)
        return Send_SecureLayer(fragments, params, sendTo, count);

    CSmallStackAllocMessage header;
    header.Write(static_cast<uint8_t>(MessageType::Compressed));
    header.WriteScalar(static_cast<int64_t>(packedLength));
    header.WriteScalar(static_cast<int64_t>(total));
    CSendFragRefs compressed;
    compressed.Add(header);
    compressed.Add(packed.GetData(), static_cast<int>(packedLength));
    compressedLength = static_cast<int>(packedLength);
    return Send_SecureLayer(compressed, params, sendTo, count);
}

bool CNetCoreImpl::Send_SecureLayer(const CSendFragRefs& fragments, const SendParams& params,
                                    const HostID* sendTo, int count) {
    if (params.m_encryptMode == EncryptMode_None || params.m_reliability == SendReliability_Internal ||
        m_plainPacketMode)
        return Send_BroadcastLayer(fragments, params, sendTo, count);

    CriticalSectionLock lock(GetCriticalSection());
    HostIDArray destinations;
    ExpandHostIDs(sendTo, count, destinations);
    const bool reliable = params.m_reliability == SendReliability_Reliable;
    const HostID localHostID = GetLocalHostID();
    const int messageLength = fragments.GetTotalLength();
    // The count (2 bytes), then the whole message.
    const int plainLength = messageLength + (reliable ? 2 : 0);
    ByteArrayPtr plain = PooledBuffer(plainLength);
    fragments.CopyBytesTo(plain.GetData() + (reliable ? 2 : 0));
    ByteArrayPtr cipher;
    bool result = false;

    for (int i = 0; i < destinations.GetCount(); ++i) {
        HostID destination = destinations[i];
        CriticalSectionLock destinationLock(GetCriticalSection());
        if (destination == localHostID && localHostID != HostID_None) {
            result = Send_BroadcastLayer(fragments, params, &destination, 1);
            continue;
        }
        StringW lookupText;
        CCryptoSessionKey* key = GetCryptSessionKey(destination, lookupText);
        if (key == nullptr) {
            StringW comment = lookupText.IsEmpty()
                                  ? StringW(L"CStartServerParameter.m_enableP2PEncryptedMessaging=false. P2P "
                                            L"Messaging can not encrypted!!")
                                  : lookupText;
            ReportError(ErrorInfo::From(ErrorCode_EncryptionFailed, destination, comment));
            continue;
        }
        if (reliable) {
            uint16_t encryptCount = 0;
            if (!NextEncryptCount(destination, encryptCount)) {
                ReportError(ErrorInfo::From(ErrorCode_EncryptionFailed, destination,
                                            StringW(L"Failed to Gain NextEncryptCount!!")));
                return false;
            }
            plain.GetData()[0] = static_cast<unsigned char>(encryptCount & 0xFF);
            plain.GetData()[1] = static_cast<unsigned char>(encryptCount >> 8);
        }
        const bool strong = params.m_encryptMode == EncryptMode_Strong;
        int room = strong ? key->m_aesKey.GetEnvelopeLength(plainLength) : plainLength + 4;
        bool encrypted = false;
        int cipherLength = room;
        if (room > 0) {
            if (cipher.IsNull())
                cipher.TakeFromPool();
            cipher.SetCount(room);
            encrypted =
                strong
                    ? key->m_aesKey.Encrypt(plain.GetData(), plainLength, cipher.GetData(), &cipherLength)
                    : key->m_fastKey.Encrypt(plain.GetData(), plainLength, cipher.GetData(), &cipherLength);
        }
        if (!encrypted) {
            ReportError(ErrorInfo::From(ErrorCode_EncryptionFailed, destination,
                                        StringW(L"Please Check Encrypt Error CStartServerParameter")));
            if (reliable)
                RollbackEncryptCount(destination);
            continue;
        }
        CSmallStackAllocMessage header;
        header.Write(static_cast<uint8_t>(reliable ? MessageType::Encrypted_Reliable
                                                   : MessageType::Encrypted_Unreliable));
        header.Write(static_cast<uint8_t>(params.m_encryptMode & 0xFF));
        header.WriteScalar(cipherLength);
        CSendFragRefs sealed;
        sealed.Add(header);
        sealed.Add(cipher.GetData(), cipherLength);
        result = Send_BroadcastLayer(sealed, params, &destination, 1);
    }
    return result;
}

bool CNetCoreImpl::ProcessMessage_Encrypted(MessageType type, CReceivedMessage& received, CMessage& output) {
    CMessage& message = received.m_unsafeMessage;
    const int start = message.GetReadOffset();
    const HostID sender = received.m_remoteHostID;
    uint8_t mode = 0;
    int64_t declaredLength = 0;
    if (!message.Read(mode) || !message.ReadScalar(declaredLength)) {
        message.SetReadOffset(start);
        return false;
    }
    auto fail = [&](ErrorCode detail, const StringW& comment) {
        ReportError(ErrorInfo::From(ErrorCode_DecryptionFailed, detail, sender, comment));
        message.SetReadOffset(start);
        return false;
    };

    // The declared length is not needed: the cipher text runs to the end of the message.
    const int at = message.GetReadOffset();
    const int cipherLength = message.GetLength() - at;
    StringW lookupText;
    CCryptoSessionKey* key = GetCryptSessionKey(sender, lookupText);
    bool decrypted = false;
    int plainLength = cipherLength;
    if (key != nullptr && cipherLength > 0 && (mode == EncryptMode_Strong || mode == EncryptMode_Fast)) {
        if (output.IsNull())
            output.UseInternalBuffer();
        output.SetLength(cipherLength);
        decrypted = mode == EncryptMode_Strong ? key->m_aesKey.Decrypt(message.GetData() + at, cipherLength,
                                                                       output.GetData(), &plainLength)
                                               : key->m_fastKey.Decrypt(message.GetData() + at, cipherLength,
                                                                        output.GetData(), &plainLength);
    }
    // An empty plain text holds no message either.
    if (!decrypted || plainLength < 1) {
        StringW comment = lookupText;
        comment += L" decrypt failed";
        return fail(DetailDecryptFailed, comment);
    }
    output.SetLength(plainLength);
    output.SetReadOffset(0);

    if (type == MessageType::Encrypted_Reliable) {
        uint16_t received16 = 0;
        if (!output.Read(received16))
            return fail(DetailDecryptFailed, StringW(L"decryptCount1 read failed!!"));
        uint16_t expected = 0;
        if (!GetExpectedDecryptCount(sender, expected))
            return fail(DetailDecryptFailed, StringW(L"GetExpectedDecryptCount failed!!"));
        if (received16 != expected) {
            StringW comment;
            comment.Format(L"decryptCount1(%d) != decryptCount2(%d)", static_cast<int>(received16),
                           static_cast<int>(expected));
            return fail(DetailCountMismatch, comment);
        }
        IncreaseDecryptCount(sender);
    }
    message.SetReadOffset(message.GetLength());
    return true;
}

bool CNetCoreImpl::DecompressMessage(CReceivedMessage& received, CMessage& output) {
    CMessage& message = received.m_unsafeMessage;
    const int start = message.GetReadOffset();
    int64_t packedLength = 0;
    int64_t unpackedLength = 0;
    auto fail = [&] {
        message.SetReadOffset(start);
        return false;
    };
    if (!message.ReadScalar(packedLength) || !message.ReadScalar(unpackedLength))
        return fail();
    // Lengths come from outside: none may point past the message or ask for more than the limit.
    if (packedLength < 0 || packedLength > message.GetRemainingLength() || unpackedLength < 1 ||
        unpackedLength > GetMessageMaxLength())
        return fail();
    // Deflate expands at most about 1032 to 1: a larger claim is a lie, refused before its buffer is sized.
    constexpr int64_t kMaxInflateRatio = 1032;
    constexpr int64_t kStreamOverhead = 64;
    if (unpackedLength > packedLength * kMaxInflateRatio + kStreamOverhead)
        return fail();
    if (output.IsNull())
        output.UseInternalBuffer();
    output.SetLength(static_cast<int>(unpackedLength));
    uLongf produced = static_cast<uLongf>(unpackedLength);
    const unsigned char* packed = message.GetData() + message.GetReadOffset();
    if (uncompress(output.GetData(), &produced, packed, static_cast<uLong>(packedLength)) != Z_OK ||
        produced != static_cast<uLongf>(unpackedLength))
        return fail();
    output.SetReadOffset(0);
    message.SetReadOffset(message.GetLength());
    return true;
}

} // namespace Netkit
