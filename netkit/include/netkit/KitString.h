/*
 * Implements reference-counted text whose character operations come from a traits class, giving
 * one wide and one narrow string type. Copying and assigning only move a pointer and a count,
 * while mutating methods go through GetBuffer, which yields an unshared buffer of sufficient
 * length. After writing, the length must be settled, either by ReleaseBuffer, which searches for
 * the terminator, or by storing it in the header directly. The header records no spare capacity,
 * so growth beyond the current length reallocates.
 */
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "netkit/KitAssert.h"

namespace Netkit {

[[noreturn]] void ThrowInvalidArgument();

// Character functions for UTF-32 wide strings.
struct UnicodeStrTraits {
    static int Length(const wchar_t* text);
    static void CopyChars(wchar_t* dest, const wchar_t* src, int count);
    static int Compare(const wchar_t* a, const wchar_t* b);
    // Returns the formatter's result: the length written, or negative when the text did not fit.
    static int VPrintf(wchar_t* buffer, int size, const wchar_t* format, va_list args);
    static const wchar_t* Next(const wchar_t* p) { return p + 1; }
    static bool IsSpace(wchar_t c);
};

// Character functions for narrow (UTF-8) strings.
struct AnsiStrTraits {
    static int Length(const char* text);
    static void CopyChars(char* dest, const char* src, int count);
    static int Compare(const char* a, const char* b);
    // Bounded by size, unlike a plain vsprintf: the result may be the length the text would have needed.
    static int VPrintf(char* buffer, int size, const char* format, va_list args);
    // Steps one byte, so a multi-byte UTF-8 character takes several steps.
    static const char* Next(const char* p) { return p + 1; }
    static bool IsSpace(char c);
};

// Copy-on-write string. The object is one pointer: null or the shared empty constant (both empty), or
// the first character of a heap buffer {length, atomic count, characters, 0}. Copies share the buffer;
// the first write to a shared buffer copies it, so copies may be released on different threads.
template <typename CHAR, typename TRAITS> class StringT {
public:
    struct Tombstone {
        // Characters before the terminator. Between GetBuffer and ReleaseBuffer it may exceed the
        // text actually written.
        int32_t m_length;
        std::atomic<uint32_t> m_refCount;
        // The count starts at 1 for the string that allocated the buffer.
        Tombstone(int32_t length) : m_length(length), m_refCount(1) {}
    };

    static constexpr int FormatLimit = 1024;

    StringT() : m_str(EmptyChars()) {}
    // A length of 0 means the whole text, not an empty string; see AssignText.
    StringT(const CHAR* text, int length = 0) : m_str(EmptyChars()) { AssignText(text, length); }
    StringT(const StringT& other) : m_str(EmptyChars()) { ShareFrom(other); }
    // Takes over the buffer without touching its count, and leaves the source empty but usable.
    StringT(StringT&& other) noexcept : m_str(other.m_str) { other.m_str = EmptyChars(); }
    ~StringT() { ReleaseTombstone(); }

    StringT& operator=(const StringT& other) {
        ShareFrom(other);
        return *this;
    }
    StringT& operator=(StringT&& other) noexcept {
        if (this != &other) {
            ReleaseTombstone();
            m_str = other.m_str;
            other.m_str = EmptyChars();
        }
        return *this;
    }
    StringT& operator=(const CHAR* text) {
        // The text is copied before the old buffer is released, so it may point into this string.
        StringT copy(text);
        *this = static_cast<StringT&&>(copy);
        return *this;
    }

    int GetLength() const { return HasBuffer() ? GetTombstone()->m_length : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    const CHAR* GetString() const { return m_str ? m_str : EmptyChars(); }
    // The pointer stays valid only until this string is changed or destroyed.
    operator const CHAR*() const { return GetString(); }
    // Whether the string owns (a share of) a heap buffer rather than the empty constant.
    bool HasBuffer() const { return m_str != nullptr && m_str != EmptyChars(); }
    uint32_t GetRefCount() const { return HasBuffer() ? GetTombstone()->m_refCount.load() : 0; }

    void ShareFrom(const StringT& other) {
        // Covers self-assignment and strings that already share a buffer; releasing first could
        // otherwise free the very buffer about to be shared.
        if (m_str == other.m_str)
            return;
        ReleaseTombstone();
        if (other.HasBuffer()) {
            // Relaxed order is enough because the other string's own reference keeps the buffer
            // alive during the increment.
            other.GetTombstone()->m_refCount.fetch_add(1, std::memory_order_relaxed);
            m_str = other.m_str;
        }
    }

    void ReleaseTombstone() {
        if (HasBuffer()) {
            Tombstone* tomb = GetTombstone();
            // fetch_sub returns the count before the decrement, so 1 marks the last owner. The
            // acquire-release order makes the other owners' earlier accesses complete before the
            // buffer is freed.
            if (tomb->m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                tomb->~Tombstone();
                std::free(tomb);
            }
        }
        // Back to the empty constant, so a second release does nothing.
        m_str = EmptyChars();
    }

    void PrepareCopyOnWrite() {
        // An empty string gets a real zero-length buffer, since the shared constant must not be
        // written.
        if (!HasBuffer()) {
            m_str = AllocBuffer(0);
            m_str[0] = 0;
            return;
        }
        Tombstone* tomb = GetTombstone();
        if (tomb->m_refCount.load(std::memory_order_acquire) < 2)
            return;
        int length = tomb->m_length;
        CHAR* copy = AllocBuffer(length);
        // The extra character is the terminator.
        std::memcpy(copy, m_str, (static_cast<size_t>(length) + 1) * sizeof(CHAR));
        ReleaseTombstone();
        m_str = copy;
    }

    // Reallocates to exactly n characters, keeping what fits, and sets the recorded length to n
    // even when the text is shorter. "abc" with n = 5 records length 5 until ReleaseBuffer brings
    // it back to 3. Zero drops the buffer.
    void SetMaxLength(int n) {
        if (n < 0)
            ThrowInvalidArgument();
        if (n == 0) {
            ReleaseTombstone();
            return;
        }
        int length = GetLength();
        if (n == length && HasBuffer())
            return;
        // Allocated before the old buffer is released, so a failed allocation leaves the string
        // unchanged.
        CHAR* fresh = AllocBuffer(n);
        int keep = length < n ? length : n;
        if (keep > 0)
            std::memcpy(fresh, m_str, static_cast<size_t>(keep) * sizeof(CHAR));
        // Ends the kept text, so ReleaseBuffer finds the right length even if the caller writes
        // nothing.
        fresh[keep] = 0;
        fresh[n] = 0;
        ReleaseTombstone();
        m_str = fresh;
    }

    // A private buffer able to hold at least n characters, contents kept. Call ReleaseBuffer after
    // writing so the length follows the terminated text.
    CHAR* GetBuffer(int n) {
        if (!HasBuffer())
            SetMaxLength(n > 1 ? n : 1);
        else if (GetLength() < n)
            SetMaxLength(n);
        // Needed when the buffer was already long enough but is still shared; after a reallocation
        // it finds a count of 1 and does nothing.
        PrepareCopyOnWrite();
        return m_str;
    }

    void ReleaseBuffer() {
        if (!HasBuffer())
            return;
        Tombstone* tomb = GetTombstone();
        int actual = 0;
        // Bounded by the recorded length, so an unterminated write still stops inside the buffer.
        // An embedded zero cuts the text there.
        while (actual < tomb->m_length && m_str[actual] != 0)
            ++actual;
        tomb->m_length = actual;
        m_str[actual] = 0;
    }

    StringT Left(int n) const {
        if (n < 0)
            n = 0;
        // Asking for the whole text or more shares the buffer instead of copying it.
        if (n >= GetLength())
            return *this;
        StringT result;
        if (n > 0) {
            CHAR* buffer = result.GetBuffer(n);
            TRAITS::CopyChars(buffer, m_str, n);
            result.ReleaseBuffer();
        }
        return result;
    }

    void Truncate(int nNewLength) {
        NETKIT_ASSERT("KitString", nNewLength <= GetLength());
        // Gives an empty string a buffer too, so the header access below is valid even for a
        // length of 0.
        GetBuffer(nNewLength);
        int length = nNewLength > 0 ? nNewLength : 0;
        GetTombstone()->m_length = length;
        m_str[length] = 0;
    }

    void TrimRight() {
        int length = GetLength();
        int end = length;
        while (end > 0 && TRAITS::IsSpace(m_str[end - 1]))
            --end;
        if (end < length)
            Truncate(end);
    }

    void TrimLeft() {
        int length = GetLength();
        int start = 0;
        while (start < length && TRAITS::IsSpace(m_str[start]))
            ++start;
        if (start == 0)
            return;
        CHAR* buffer = GetBuffer(length);
        // The ranges overlap, hence memmove. For "  ab", start is 2 and three characters move: a,
        // b and the terminator. All-space text moves just the terminator.
        std::memmove(buffer, buffer + start, (static_cast<size_t>(length - start) + 1) * sizeof(CHAR));
        GetTombstone()->m_length = length - start;
    }

    void Format(const CHAR* format, ...) {
        va_list args;
        va_start(args, format);
        // FormatV can throw on a null format or a failed allocation, and va_end must run on that
        // path too.
        try {
            FormatV(format, args);
        } catch (...) {
            va_end(args);
            throw;
        }
        va_end(args);
    }

    // Formats into a fixed 1,024-character area; a longer text is cut at 1,023 characters.
    int FormatV(const CHAR* format, va_list args) {
        if (format == nullptr)
            ThrowInvalidArgument();
        CHAR text[FormatLimit];
        text[0] = 0;
        text[FormatLimit - 1] = 0;
        int nLength = TRAITS::VPrintf(text, FormatLimit, format, args);
        // Handles both traits' results: a negative value, or a needed length such as 2000. The
        // characters present are then counted, up to 1023.
        if (nLength < 0 || nLength >= FormatLimit) {
            text[FormatLimit - 1] = 0;
            nLength = 0;
            while (nLength < FormatLimit - 1 && text[nLength] != 0)
                ++nLength;
        }
        NETKIT_ASSERT("KitString", nLength <= 1024);
        NETKIT_ASSERT("KitString", nLength >= 0);
        if (nLength == 0 && !HasBuffer())
            return 0;
        // The text was formatted into the local array first, so arguments may point into this
        // string's own buffer.
        CHAR* buffer = GetBuffer(nLength);
        TRAITS::CopyChars(buffer, text, nLength);
        GetTombstone()->m_length = nLength;
        ReleaseBuffer();
        return GetLength();
    }

    void Append(const CHAR* text, int count) {
        if (text == nullptr || count <= 0)
            return;
        int length = GetLength();
        // Keeps length + count below INT32_MAX, so the sum cannot overflow.
        if (count > INT32_MAX - 1 - length)
            ThrowInvalidArgument();
        // Text inside this string's own buffer must outlive GetBuffer, which may replace the buffer.
        StringT keep;
        if (HasBuffer() && text >= m_str && text <= m_str + length)
            keep = *this;
        CHAR* buffer = GetBuffer(length + count);
        std::memmove(buffer + length, text, static_cast<size_t>(count) * sizeof(CHAR));
        GetTombstone()->m_length = length + count;
        buffer[length + count] = 0;
    }
    StringT& operator+=(const StringT& other) {
        Append(other.GetString(), other.GetLength());
        return *this;
    }
    StringT& operator+=(const CHAR* text) {
        Append(text, TRAITS::Length(text));
        return *this;
    }

    int Compare(const CHAR* other) const {
        return TRAITS::Compare(GetString(), other ? other : EmptyChars());
    }
    // Sharing a buffer proves equality without reading characters, and differing lengths rule it
    // out before the comparison.
    bool operator==(const StringT& other) const {
        return m_str == other.m_str || (GetLength() == other.GetLength() && Compare(other.GetString()) == 0);
    }
    bool operator!=(const StringT& other) const { return !(*this == other); }
    bool operator==(const CHAR* other) const { return Compare(other) == 0; }

    static const CHAR* EmptyConstant() { return EmptyChars(); }

private:
    CHAR* m_str;

    static inline const CHAR s_empty[1] = {0};
    static CHAR* EmptyChars() { return const_cast<CHAR*>(s_empty); }

    Tombstone* GetTombstone() const {
        // The header sits directly before the first character, so this is valid only when
        // HasBuffer is true.
        return reinterpret_cast<Tombstone*>(reinterpret_cast<char*>(m_str) - sizeof(Tombstone));
    }

    static CHAR* AllocBuffer(int length) {
        if (length < 0 || static_cast<size_t>(length) > (SIZE_MAX - sizeof(Tombstone)) / sizeof(CHAR) - 1)
            ThrowInvalidArgument();
        // One block holds header, characters and terminator: with an 8-byte header and 4-byte
        // characters, length 5 takes 8 + 6 * 4 = 32 bytes.
        void* raw = std::malloc(sizeof(Tombstone) + (static_cast<size_t>(length) + 1) * sizeof(CHAR));
        if (raw == nullptr)
            throw std::bad_alloc();
        new (raw) Tombstone(length);
        CHAR* chars = reinterpret_cast<CHAR*>(static_cast<char*>(raw) + sizeof(Tombstone));
        chars[length] = 0;
        return chars;
    }

    void AssignText(const CHAR* text, int length) {
        int count = TRAITS::Length(text);
        // A length from 1 to the text's own length cuts it; other values take everything. "hello"
        // with 3 gives "hel", with 0 or 9 "hello".
        if (length >= 1 && length <= count)
            count = length;
        if (count == 0)
            return;
        CHAR* buffer = GetBuffer(count);
        TRAITS::CopyChars(buffer, text, count);
        ReleaseBuffer();
    }
};

typedef StringT<wchar_t, UnicodeStrTraits> StringW;
typedef StringT<char, AnsiStrTraits> StringA;

} // namespace Netkit
