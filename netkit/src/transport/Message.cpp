#include "netkit/Message.h"

#include "netkit/Exception.h"
#include "netkit/NetClientSettings.h"
#include "transport/DefaultStringEncoder.h"
#include "netkit/NetConfig.h"
#include "transport/Quantizer.h"
#include "transport/RelayDest.h"
#include "transport/SendFragRefs.h"

#include <cstring>

namespace Netkit {

namespace {

// Bit positions are 32-bit, so a message stays below 256 MB.
constexpr int64_t MaxMessageBytes = INT32_MAX / 8;

// Strings up to this many characters convert through a stack buffer.
constexpr int StackTextChars = 128;

[[noreturn]] void ThrowNullForRead() {
    throw Exception(L"Cannot read from Null pointer message!");
}

// Puts the read position back unless the read it guards completes.
class ReadRollback {
public:
    explicit ReadRollback(int32_t& offset) : m_offset(offset), m_saved(offset), m_committed(false) {}
    ~ReadRollback() {
        if (!m_committed)
            m_offset = m_saved;
    }
    bool Commit() {
        m_committed = true;
        return true;
    }

private:
    int32_t& m_offset;
    int32_t m_saved;
    bool m_committed;
};

} // namespace

CMessage::CMessage() : m_readBitOffset(0), m_writeBitOffset(0), m_testSplitterOn(false) {}

CMessage::CMessage(const CMessage& other)
    : m_readBitOffset(other.m_readBitOffset), m_writeBitOffset(other.m_writeBitOffset),
      m_msgBuffer(other.m_msgBuffer), m_testSplitterOn(other.m_testSplitterOn) {}

CMessage& CMessage::operator=(const CMessage& other) {
    if (this == &other)
        return *this;
    m_msgBuffer = other.m_msgBuffer;
    if (other.m_msgBuffer.HasInternal())
        m_msgBuffer.UninitExternalBuffer();
    m_readBitOffset = other.m_readBitOffset;
    m_writeBitOffset = other.m_writeBitOffset;
    m_testSplitterOn = other.m_testSplitterOn;
    return *this;
}

CMessage::~CMessage() = default;

void CMessage::UseInternalBuffer() {
    if (m_msgBuffer.HasExternal())
        throw Exception(L"Cannot use internal buffer because the other typed buffer already exists. Consider "
                        L"using UninitBuffer().");
    if (!m_msgBuffer.HasInternal())
        m_msgBuffer.TakeFromPool();
    ByteArray& array = m_msgBuffer.GetInternal();
    array.SetGrowPolicy(GrowPolicy_Eager);
    if (array.GetMinCapacity() < 128)
        array.SetMinCapacity(128);
}

void CMessage::UseExternalBuffer(unsigned char* buffer, int capacity) {
    if (capacity > CNetConfig::MessageMaxLength.load(std::memory_order_relaxed))
        throw Exception(L"UseExternalBuffer failed due to too large capacity");
    if (m_msgBuffer.HasInternal())
        throw Exception(L"Cannot use external buffer because the other typed buffer already exists. Consider "
                        L"using UninitBuffer().");
    if (m_msgBuffer.HasExternal())
        throw Exception(L"Cannot use internal buffer because the other typed buffer already exists. Consider "
                        L"using UninitBuffer().");
    if (buffer == nullptr || capacity <= 0)
        return;
    m_msgBuffer.UseExternalBuffer(buffer, capacity);
}

void CMessage::UninitBuffer() {
    m_readBitOffset = 0;
    m_writeBitOffset = 0;
    m_msgBuffer.Release();
    m_msgBuffer.UninitExternalBuffer();
}

void CMessage::ShareBuffer(const ByteArrayPtr& source) {
    m_msgBuffer = source;
    // A message never holds both kinds of storage.
    if (source.HasInternal())
        m_msgBuffer.UninitExternalBuffer();
    m_readBitOffset = 0;
}

int CMessage::GetLength() const {
    return m_msgBuffer.GetCount();
}

unsigned char* CMessage::GetData() {
    return m_msgBuffer.GetData();
}

const unsigned char* CMessage::GetData() const {
    return m_msgBuffer.GetData();
}

void CMessage::SetLength(int length) {
    if (length < 0 || length > MaxMessageBytes)
        ThrowInvalidArgument();
    m_msgBuffer.SetCount(length);
    if (m_readBitOffset > length * 8)
        m_readBitOffset = length * 8;
}

void CMessage::SetReadOffset(int byteOffset) {
    int length = GetLength();
    if (byteOffset < 0)
        ThrowInvalidArgument();
    if (byteOffset > length)
        throw Exception(
            L"Tried to Catch Read Pointer by Extremely Large Offset. Length of Buffer =%d, Offset to "
            L"Catch=%d",
            length, byteOffset);
    m_readBitOffset = byteOffset * 8;
}

void CMessage::SetReadBitOffset(int bitOffset) {
    if (bitOffset < 0 || static_cast<int64_t>(bitOffset) > static_cast<int64_t>(GetLength()) * 8)
        ThrowInvalidArgument();
    m_readBitOffset = bitOffset;
}

int CMessage::GetRemainingLength() const {
    if (m_msgBuffer.IsNull())
        return 0;
    int remaining = GetLength() - (m_readBitOffset + 7) / 8;
    return remaining > 0 ? remaining : 0;
}

void CMessage::CopyToT(ByteArrayPtr& destination) const {
    int length = GetLength();
    destination.SetCount(length);
    if (length > 0)
        std::memcpy(destination.GetData(), GetData(), static_cast<size_t>(length));
}

void CMessage::AppendBytes(const void* data, int length) {
    if (m_msgBuffer.IsNull())
        ThrowArrayPtrIsNull();
    if (length < 0 || data == nullptr)
        ThrowInvalidArgument();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (m_msgBuffer.HasInternal()) {
        ByteArray& array = m_msgBuffer.GetInternal();
        if (static_cast<int64_t>(array.GetCount()) + length > MaxMessageBytes)
            ThrowInvalidArgument();
        array.AddRange(bytes, length);
    } else {
        m_msgBuffer.GetExternal().AddRange(bytes, length);
    }
}

void CMessage::EnsureRoomFor(int64_t length) {
    if (m_msgBuffer.IsNull())
        ThrowArrayPtrIsNull();
    int64_t used = m_msgBuffer.GetCount();
    int64_t capacity = m_msgBuffer.HasExternal() ? m_msgBuffer.GetExternal().GetCapacity() : MaxMessageBytes;
    if (length < 0 || length > capacity - used)
        ThrowInvalidArgument();
}

void CMessage::Write(const void* data, int length) {
    if (length == 0)
        return;
    m_writeBitOffset = 0;
    AppendBytes(data, length);
}

void CMessage::WriteRaw(const void* data, int length) {
    if (length == 0)
        return;
    AppendBytes(data, length);
}

void CMessage::WriteScalar(int64_t value) {
    unsigned char block[CompactScalarMaxBytes];
    int length = MakeBlock(value, block);
    Write(block, length);
}

void CMessage::Write(const AddrPort& value) {
    unsigned char bytes[6];
    std::memcpy(bytes, &value.m_binaryAddress, 4);
    bytes[4] = static_cast<unsigned char>(value.m_port & 0xFF);
    bytes[5] = static_cast<unsigned char>(value.m_port >> 8);
    Write(bytes, 6);
}

void CMessage::Write(const HostNamePort& value) {
    StringW name = StringA2W(value.m_hostName.GetString());
    EnsureRoomFor(CompactScalarMaxBytes + 2);
    int32_t savedLength = GetLength();
    Write(name);
    try {
        Write(value.m_port);
    } catch (...) {
        SetLength(savedLength);
        throw;
    }
}

void CMessage::Write(const ByteArray& value) {
    unsigned char block[CompactScalarMaxBytes];
    int blockLength = MakeBlock(value.GetCount(), block);
    EnsureRoomFor(static_cast<int64_t>(blockLength) + value.GetCount());
    Write(block, blockLength);
    Write(value.GetData(), value.GetCount());
}

void CMessage::Write(const RelayDestList& value) {
    unsigned char block[CompactScalarMaxBytes];
    int blockLength = MakeBlock(value.GetCount(), block);
    int64_t bytes = static_cast<int64_t>(value.GetCount()) * static_cast<int64_t>(sizeof(RelayDest));
    EnsureRoomFor(blockLength + bytes);
    Write(block, blockLength);
    Write(value.GetData(), static_cast<int>(bytes));
}

void CMessage::Write(const CSendFragRefs& fragments) {
    const CArrayWithExternalBuffer<CSendFragRefs::CFrag, true, int>& array = fragments.GetFragArray();
    if (array.IsNull())
        throw Exception(L"ArrayWithExternalBuffer is uninitialized yet");
    EnsureRoomFor(fragments.GetTotalLength());
    for (int i = 0; i < array.GetCount(); ++i)
        Write(array[i].m_data, array[i].m_length);
}

void CMessage::WriteString(const wchar_t* text, int length) {
    if (length < 0 || (text == nullptr && length > 0))
        ThrowInvalidArgument();
    if (length > StringLengthLimit)
        throw Exception(L"CMessage.WriteString failed! length=%d", length);
    if (length == 0) {
        WriteScalar(0);
        return;
    }
    // Up to two UTF-16 units (4 bytes) per character.
    size_t room = static_cast<size_t>(length) * 4;
    unsigned char stackUnits[StackTextChars * 4];
    ByteArray heapUnits;
    unsigned char* units = stackUnits;
    if (length > StackTextChars) {
        heapUnits.SetCount(static_cast<int>(room));
        units = heapUnits.GetData();
    }
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text));
    size_t inLeft = static_cast<size_t>(length) * sizeof(wchar_t);
    char* out = reinterpret_cast<char*>(units);
    size_t outLeft = room;
    ConvertWithDefaultEncoder(CDefaultStringEncoder::Slot_Utf32ToUtf16, &in, &inLeft, &out, &outLeft);
    int bytes = static_cast<int>(room - outLeft);
    int count = bytes / 2;
    if (count > StringLengthLimit)
        throw Exception(L"CMessage.WriteString failed! length=%d", count);
    unsigned char block[CompactScalarMaxBytes];
    int blockLength = MakeBlock(count, block);
    EnsureRoomFor(static_cast<int64_t>(blockLength) + bytes);
    Write(block, blockLength);
    Write(units, bytes);
}

void CMessage::Write(const StringA& text) {
    Write(StringA2W(text.GetString()));
}

void CMessage::ThrowIfNullForRead() const {
    if (m_msgBuffer.IsNull())
        ThrowNullForRead();
}

bool CMessage::Read(void* destination, int length) {
    if (length == 0)
        return true;
    if (length < 0)
        return false;
    m_readBitOffset = (m_readBitOffset + 7) & ~7;
    ThrowIfNullForRead();
    int start = m_readBitOffset / 8;
    if (GetLength() - start < length)
        return false;
    std::memcpy(destination, GetData() + start, static_cast<size_t>(length));
    m_readBitOffset += length * 8;
    return true;
}

bool CMessage::CanRead(int length) {
    if (length == 0)
        return true;
    ThrowIfNullForRead();
    if (length < 0)
        return false;
    return GetLength() - (m_readBitOffset + 7) / 8 >= length;
}

bool CMessage::SkipRead(int length) {
    if (m_msgBuffer.IsNull())
        throw Exception(L"Tried to Read the Data from Null Messages");
    if (length < 0 || GetLength() - m_readBitOffset / 8 < length)
        return false;
    m_readBitOffset += length * 8;
    return true;
}

bool CMessage::ReadScalar(int64_t& value) {
    ThrowIfNullForRead();
    int start = m_readBitOffset / 8;
    int available = GetLength() - start;
    if (available < 1)
        return false;
    int64_t parsed = 0;
    int used = ParseBlock(GetData() + start, available, parsed);
    if (used == 0)
        return false;
    value = parsed;
    return SkipRead(used);
}

bool CMessage::ReadAsView(CMessage& destination, int length) {
    ThrowIfNullForRead();
    int start = m_readBitOffset / 8;
    if (length < 0 || GetLength() - start < length)
        return false;
    destination.UseExternalBuffer(GetData() + start, length);
    destination.SetLength(length);
    return SkipRead(length);
}

bool CMessage::Read(bool& value) {
    unsigned char byte;
    if (!Read(&byte, 1))
        return false;
    value = byte != 0;
    return true;
}

bool CMessage::ReadByteAsUInt32(uint32_t& value) {
    value = 0;
    uint8_t byte;
    if (!Read(&byte, 1))
        return false;
    value = byte;
    return true;
}

bool CMessage::ReadWordAsUInt32(uint32_t& value) {
    value = 0;
    uint16_t word;
    if (!ReadFixed(word))
        return false;
    value = word;
    return true;
}

bool CMessage::Read(AddrPort& value) {
    value = AddrPort::NotSet;
    ReadRollback rollback(m_readBitOffset);
    uint32_t address;
    uint16_t port;
    if (!ReadFixed(address) || !ReadFixed(port))
        return false;
    value = AddrPort(address, port);
    return rollback.Commit();
}

bool CMessage::Read(HostNamePort& value) {
    ReadRollback rollback(m_readBitOffset);
    StringA name;
    if (!Read(name))
        return false;
    value.m_hostName = name;
    uint16_t port;
    if (!ReadFixed(port))
        return false;
    value.m_port = port;
    return rollback.Commit();
}

bool CMessage::Read(ByteArray& value) {
    ReadRollback rollback(m_readBitOffset);
    int64_t count = 0;
    if (!ReadScalar(count))
        return false;
    // A claimed count is checked against the limit and the bytes present before anything is allocated.
    if (count < 0 || count > CNetConfig::MessageMaxLength.load(std::memory_order_relaxed) ||
        count > GetRemainingLength())
        return false;
    int length = static_cast<int>(count);
    value.SetCount(length);
    if (!Read(value.GetData(), length))
        return false;
    return rollback.Commit();
}

bool CMessage::ReadString(StringW& value) {
    ThrowIfNullForRead();
    ReadRollback rollback(m_readBitOffset);
    int64_t count = 0;
    if (!ReadScalar(count))
        return false;
    // A claimed length is checked against the bytes present before anything is allocated for it.
    if (count < 0 || count > StringLengthLimit || count * 2 > GetRemainingLength())
        return false;
    if (count == 0) {
        value = StringW();
        return rollback.Commit();
    }
    int units = static_cast<int>(count);
    size_t inBytes = static_cast<size_t>(units) * 2 + 2;
    unsigned char stackUnits[StackTextChars * 2 + 2];
    ByteArray heapUnits;
    unsigned char* wire = stackUnits;
    if (units > StackTextChars) {
        heapUnits.SetCount(static_cast<int>(inBytes));
        wire = heapUnits.GetData();
    }
    if (!Read(wire, units * 2))
        return false;
    // A terminating zero unit, so the text ends even without one on the wire.
    wire[inBytes - 2] = 0;
    wire[inBytes - 1] = 0;

    StringW text;
    wchar_t* buffer = text.GetBuffer(units);
    char* in = reinterpret_cast<char*>(wire);
    size_t inLeft = inBytes;
    char* out = reinterpret_cast<char*>(buffer);
    size_t outLeft = (static_cast<size_t>(units) + 1) * sizeof(wchar_t);
    ConvertWithDefaultEncoder(CDefaultStringEncoder::Slot_Utf16ToUtf32, &in, &inLeft, &out, &outLeft);
    // An embedded zero unit ends the text there.
    text.ReleaseBuffer();
    value = text;
    return rollback.Commit();
}

bool CMessage::Read(StringA& value) {
    StringW wide;
    if (!ReadString(wide))
        return false;
    value = StringW2A(wide.GetString());
    return true;
}

bool CMessage::Read(CNetClientSettings& value) {
    ReadRollback rollback(m_readBitOffset);
    uint8_t byte;
    uint32_t word;
    int32_t level;

    value.m_fallbackMethod = 0;
    if (!ReadFixed(byte))
        return false;
    value.m_fallbackMethod = byte;
    if (!ReadFixed(word))
        return false;
    value.m_messageMaxLengthA = word;
    if (!ReadFixed(word))
        return false;
    value.m_messageMaxLengthB = word;
    if (!ReadFixed(word))
        return false;
    value.m_defaultTimeoutTimeMs = word;
    value.m_directP2PStartCondition = 2;
    if (!ReadFixed(byte))
        return false;
    value.m_directP2PStartCondition = byte;
    if (!ReadFixed(word))
        return false;
    value.m_overSendSuspectingThresholdInBytes = word;
    if (!Read(value.m_flag7))
        return false;
    if (!ReadFixed(word))
        return false;
    value.m_sessionKeyBits = word;
    if (!ReadFixed(word))
        return false;
    value.m_streamKeyBits = word;
    bool* flags[] = {&value.m_flag10, &value.m_flag11,           &value.m_flag12, &value.m_flag13,
                     &value.m_flag14, &value.m_peerPingReportOn, &value.m_flag16};
    for (bool* flag : flags)
        if (!Read(*flag))
            return false;
    if (!ReadFixed(level))
        return false;
    value.m_logLevel = level;
    return rollback.Commit();
}

} // namespace Netkit
