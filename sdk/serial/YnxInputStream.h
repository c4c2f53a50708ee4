#pragma once

#include "sdk/serial/BufferReader.h"
#include "sdk/serial/FieldHead.h"
#include "sdk/serial/YnxReadBudget.h"
#include "sdk/serial/YnxStructBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace analyticsplo {

// A byte string read where it lies: `data` points into the reader's bytes, which must outlive the view, or
// into `held` when the bytes came as a list of single numbers and have no contiguous form to point at.
struct YnxByteView {
    const char* data = nullptr;
    size_t size = 0;
    std::shared_ptr<const std::vector<char>> held;
};

namespace ynx {

// The bytes a record's required fields take at least, as its table declares them (YNX_MIN_FIELDS_SIZE); a
// record declared otherwise is held to its begin and end heads alone.
template <class T, class = void> struct minFieldsSize { static constexpr uint64_t value = 0; };
template <class T> struct minFieldsSize<T, std::void_t<decltype(T::kYnxMinFieldsSize)>> {
    static constexpr uint64_t value = T::kYnxMinFieldsSize;
};

// The fewest bytes one field of T at `tag` takes on the wire: its head (two bytes from tag 15 on), then for a
// number or flag nothing (the zero form); for a text, byte string, list or map a length or count of one
// byte; for a record its required fields and its end head.
template <class T> constexpr uint64_t minEncodedSize(uint8_t tag) {
    const uint64_t head = tag < 15 ? 1 : 2;
    if constexpr (std::is_arithmetic<T>::value)
        return head;
    else if constexpr (is_record<T>::value)
        return head + minFieldsSize<T>::value + 1;
    else
        return head + 1;
}

} // namespace ynx

// Reads fields of the tagged format from the byte range of the reader it derives from. A field is found by
// its tag; fields the caller does not ask for are skipped. Every failure throws YnxDecodeException.
template <class ReaderT> class YnxInputStream : public ReaderT {
public:
    // What the reads may build, shared by the readers of one reply's nested payloads; none: unbounded
    // beyond the length checks against the bytes.
    void setBudget(YnxReadBudget* budget) { _budget = budget; }
    YnxReadBudget* budget() const { return _budget; }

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

    // The list ends with exactly the count's elements, each read over what it held; elements beyond the
    // old length are added as they are read. A count is only a claim, held against what the bytes left can
    // carry at the smallest form of a whole element, never an allocation made in advance.
    template <class T, class Alloc> void read(std::vector<T, Alloc>& values, uint8_t tag, bool isRequire) {
        if (!findField(tag, isRequire))
            return;
        const size_t count = static_cast<size_t>(readListHead(tag, ynx::minEncodedSize<T>(0)));
        if (values.size() > count)
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(count), values.end());
        values.reserve(std::min(count, std::max(values.size(), kReserveLimit)));
        for (size_t i = 0; i < count; ++i) {
            spend(sizeof(T));
            if (i < values.size()) {
                read(values[i], 0, true);
            } else {
                T value{};
                read(value, 0, true);
                values.push_back(std::move(value));
            }
        }
    }

    template <class K, class V, class Cmp, class Alloc>
    void read(std::map<K, V, Cmp, Alloc>& values, uint8_t tag, bool isRequire) {
        if (!findField(tag, isRequire))
            return;
        const int32_t count = readMapHead(tag, ynx::minEncodedSize<K>(0) + ynx::minEncodedSize<V>(1));
        values.clear();
        for (int32_t i = 0; i < count; ++i) {
            spend(sizeof(std::pair<const K, V>) + YnxReadBudget::kMapNodeBytes);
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
    // Elements reserved for at once; longer lists grow as they are read.
    static constexpr size_t kReserveLimit = 1024;

    void spend(uint64_t bytes) {
        if (_budget != nullptr)
            _budget->spend(bytes);
    }

    YnxReadBudget* _budget = nullptr;

    // skipToTag, and the "require field not exist" failure for an absent required field.
    bool findField(uint8_t tag, bool isRequire);
    // Consume the container's head and its count, checking both; the count's elements, each at least
    // minElementSize bytes, must fit in the remaining bytes.
    int32_t readListHead(uint8_t tag, uint64_t minElementSize);
    int32_t readMapHead(uint8_t tag, uint64_t minElementSize);
    void readStructHead(uint8_t tag);
    // The body of a byte string whose field was found.
    void readByteBody(YnxByteView& value, uint8_t tag);
    // Skips one body (and the whole of what it opens) without recursion, so nesting depth cannot exhaust the
    // stack.
    void skipBody(uint8_t type);
};

extern template class YnxInputStream<BufferReader>;

} // namespace analyticsplo
