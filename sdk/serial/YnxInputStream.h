#pragma once

#include "sdk/serial/BufferReader.h"
#include "sdk/serial/FieldHead.h"
#include "sdk/serial/YnxStructBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace analyticsplo {

// A byte string read where it lies: `data` points into the reader's bytes, which must outlive the view, or
// into `held` when the bytes came as a list of single numbers and have no contiguous form to point at.
struct YnxByteView {
    const char* data = nullptr;
    size_t size = 0;
    std::shared_ptr<const std::vector<char>> held;
};

// Reads fields of the tagged format from the byte range of the reader it derives from. A field is found by
// its tag; fields the caller does not ask for are skipped. Every failure throws YnxDecodeException.
template <class ReaderT> class YnxInputStream : public ReaderT {
public:
    // The head at the cursor, which stays in place; headLength is 1 or 2.
    void peekHead(FieldHead& head, size_t& headLength) const;
    void readHead(FieldHead& head);

    // Whether the next field with a tag at least as high is exactly tag; its head is left unconsumed.
    bool skipToTag(uint8_t tag);
    // Skips the body of a field whose head has been consumed.
    void skipField(uint8_t type);
    // Consumes fields up to and including the StructEnd of the current level.
    void skipToStructEnd();

    void read(bool& value, uint8_t tag, bool isRequire);
    void read(int8_t& value, uint8_t tag, bool isRequire);
    void read(int16_t& value, uint8_t tag, bool isRequire);
    void read(int32_t& value, uint8_t tag, bool isRequire);
    void read(int64_t& value, uint8_t tag, bool isRequire);
    // No record of the SDKs reads a float; test peers read the ones the SDKs write.
    void read(float& value, uint8_t tag, bool isRequire);
    void read(std::string& value, uint8_t tag, bool isRequire);
    void read(std::vector<char>& value, uint8_t tag, bool isRequire);
    // The byte string without a copy: nested payloads are read in place.
    void read(YnxByteView& value, uint8_t tag, bool isRequire);

    template <class T, class Alloc> void read(std::vector<T, Alloc>& values, uint8_t tag, bool isRequire) {
        if (!findField(tag, isRequire))
            return;
        const int32_t count = readListHead(tag);
        values.resize(static_cast<size_t>(count));
        for (T& value : values)
            read(value, 0, true);
    }

    template <class K, class V, class Cmp, class Alloc>
    void read(std::map<K, V, Cmp, Alloc>& values, uint8_t tag, bool isRequire) {
        if (!findField(tag, isRequire))
            return;
        const int32_t count = readMapHead(tag);
        values.clear();
        for (int32_t i = 0; i < count; ++i) {
            K key{};
            V value{};
            read(key, 0, true);
            read(value, 1, true);
            // The first occurrence of a key wins.
            values.emplace(std::move(key), std::move(value));
        }
    }

    template <class T>
    void read(T& record, uint8_t tag, bool isRequire,
              typename ynx::enable_if<ynx::is_record<T>::value, int>::type = 0) {
        if (!findField(tag, isRequire))
            return;
        readStructHead(tag);
        record.readFrom(*this);
        skipToStructEnd();
    }

private:
    // skipToTag, and the "require field not exist" failure for an absent required field.
    bool findField(uint8_t tag, bool isRequire);
    // Consume the container's head and its count, checking both; the count is at most the remaining bytes.
    int32_t readListHead(uint8_t tag);
    int32_t readMapHead(uint8_t tag);
    void readStructHead(uint8_t tag);
    // The body of a byte string whose field was found.
    void readByteBody(YnxByteView& value, uint8_t tag);
    // Skips one body (and the whole of what it opens) without recursion, so nesting depth cannot exhaust the
    // stack.
    void skipBody(uint8_t type);
};

extern template class YnxInputStream<BufferReader>;

} // namespace analyticsplo
