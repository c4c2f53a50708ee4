#pragma once

#include <cstdint>
#include <cstring>

#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/ByteArrayPtr.h"
#include "netkit/Guid.h"
#include "netkit/HostNamePort.h"
#include "netkit/KitString.h"

namespace Netkit {

class CSendFragRefs;
class RelayDestList;
struct CNetClientSettings;

// The kit's message: a byte buffer with a read position. Its storage is empty, a pooled byte array shared
// by reference count (internal), or a buffer its owner lends (external). Every value encoding here is
// part of the wire protocol. Reads return false when the bytes run short and then leave the message and
// the destination as they were (a Read keeps its read position rounded to a whole byte).
class CMessage {
public:
    // Longest wire string, in UTF-16 units.
    static constexpr int StringLengthLimit = 1048576;

    CMessage();
    // Shares the storage: one more reference on a pooled array, or the same lent bytes.
    CMessage(const CMessage& other);
    CMessage& operator=(const CMessage& other);
    virtual ~CMessage();

    // Storage.
    void UseInternalBuffer();
    void UseExternalBuffer(unsigned char* buffer, int capacity);
    void UninitBuffer();
    void ShareBuffer(const ByteArrayPtr& source);
    bool IsNull() const { return m_msgBuffer.IsNull(); }
    bool HasInternalBuffer() const { return m_msgBuffer.HasInternal(); }
    bool HasExternalBuffer() const { return m_msgBuffer.HasExternal(); }
    ByteArrayPtr& GetBufferPtr() { return m_msgBuffer; }
    const ByteArrayPtr& GetBufferPtr() const { return m_msgBuffer; }

    int GetLength() const;
    unsigned char* GetData();
    const unsigned char* GetData() const;
    void SetLength(int length);

    // The read position in bytes (rounded down) and in bits.
    int GetReadOffset() const { return m_readBitOffset / 8; }
    int GetReadBitOffset() const { return m_readBitOffset; }
    void SetReadOffset(int byteOffset);
    // The bit-level position; byte-level reads round it up first.
    void SetReadBitOffset(int bitOffset);
    int GetWriteBitOffset() const { return m_writeBitOffset; }
    // Bytes between the read position and the end.
    int GetRemainingLength() const;

    // Copies the whole content, whatever the read position, into the destination.
    void CopyToT(ByteArrayPtr& destination) const;

    // Writing appends at the end and never moves the read position.
    void Write(const void* data, int length);
    void WriteRaw(const void* data, int length);
    void WriteScalar(int64_t value);
    void Write(bool value) { WriteFixed(static_cast<unsigned char>(value ? 1 : 0)); }
    void Write(char value) { WriteFixed(value); }
    void Write(int8_t value) { WriteFixed(value); }
    void Write(uint8_t value) { WriteFixed(value); }
    void Write(int16_t value) { WriteFixed(value); }
    void Write(uint16_t value) { WriteFixed(value); }
    void Write(int32_t value) { WriteFixed(value); }
    void Write(uint32_t value) { WriteFixed(value); }
    void Write(int64_t value) { WriteFixed(value); }
    void Write(uint64_t value) { WriteFixed(value); }
    void Write(const Guid& value) { WriteFixed(value); }
    void Write(const AddrPort& value);
    void Write(const HostNamePort& value);
    void Write(const ByteArray& value);
    void Write(const RelayDestList& value);
    void Write(const CSendFragRefs& fragments);
    // UTF-16LE with surrogate pairs, after the count of 16-bit units; more than StringLengthLimit units
    // raise "CMessage.WriteString failed! length=%d".
    void WriteString(const wchar_t* text, int length);
    void Write(const StringW& text) { WriteString(text.GetString(), text.GetLength()); }
    void Write(const StringA& text);
    // Text must be passed as a kit string, so a pointer is never taken for a bool.
    void Write(const wchar_t* text) = delete;
    void Write(const char* text) = delete;

    // Reading.
    bool Read(void* destination, int length);
    bool CanRead(int length);
    bool SkipRead(int length);
    bool ReadScalar(int64_t& value);
    // The next length bytes as an external view in an empty destination, valid while this message's
    // storage lives unchanged.
    bool ReadAsView(CMessage& destination, int length);
    bool Read(bool& value);
    bool Read(char& value) { return ReadFixed(value); }
    bool Read(int8_t& value) { return ReadFixed(value); }
    bool Read(uint8_t& value) { return ReadFixed(value); }
    bool Read(int16_t& value) { return ReadFixed(value); }
    bool Read(uint16_t& value) { return ReadFixed(value); }
    bool Read(int32_t& value) { return ReadFixed(value); }
    // HostID is this type, and a host id whose read fails is 0 (HostID_None), not what it was before.
    bool Read(uint32_t& value) {
        value = 0;
        return ReadFixed(value);
    }
    bool Read(int64_t& value) { return ReadFixed(value); }
    bool Read(uint64_t& value) { return ReadFixed(value); }
    bool Read(Guid& value) { return ReadFixed(value); }
    // A one-byte value into 32 bits, zero-extended; 0 when the byte is missing.
    bool ReadByteAsUInt32(uint32_t& value);
    // A two-byte value (remote-call ids) into 32 bits, zero-extended; 0 when the bytes are missing.
    bool ReadWordAsUInt32(uint32_t& value);
    template <typename E> bool ReadEnum(E& value) {
        uint32_t raw = 0;
        bool ok = ReadByteAsUInt32(raw);
        value = static_cast<E>(raw);
        return ok;
    }
    // Set to AddrPort::NotSet first, and left so when the bytes run short.
    bool Read(AddrPort& value);
    // The host name, then the port; stops at the first field that fails.
    bool Read(HostNamePort& value);
    CMessage& operator>>(HostNamePort& value) {
        Read(value);
        return *this;
    }
    // A count above the kit's message maximum or above the bytes present fails before any allocation.
    bool Read(ByteArray& value);
    // A length above StringLengthLimit or above the bytes present fails before any allocation; a zero
    // unit ends the text.
    bool ReadString(StringW& value);
    bool Read(StringW& value) { return ReadString(value); }
    bool Read(StringA& value);
    // Reads the server's settings into a record that holds the defaults; stops at the first field that
    // fails, leaving it (after the reader's presets of fields 1 and 5) and the later fields as they were.
    bool Read(CNetClientSettings& value);

private:
    template <typename T> void WriteFixed(const T& value) { Write(&value, static_cast<int>(sizeof(T))); }
    template <typename T> bool ReadFixed(T& value) {
        unsigned char bytes[sizeof(T)];
        if (!Read(bytes, static_cast<int>(sizeof(T))))
            return false;
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }
    void AppendBytes(const void* data, int length);
    // Raises before a multi-part write that would not fit a lent buffer, so nothing is half written.
    void EnsureRoomFor(int64_t length);
    void ThrowIfNullForRead() const;

    int32_t m_readBitOffset;
    int32_t m_writeBitOffset;
    ByteArrayPtr m_msgBuffer;
    bool m_testSplitterOn;
};

} // namespace Netkit
