#include "sdk/serial/YnxInputStream.h"

#include "sdk/serial/YnxException.h"

#include <cstring>
#include <type_traits>

namespace analyticsplo {

namespace {

template <class T> T GetBigEndian(const unsigned char* in) {
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<U>((bits << 8) | in[i]);
    return static_cast<T>(bits);
}

// What a skip still has to do at one nesting level: fields up to a StructEnd, or a number of fields.
struct YnxSkipLevel {
    bool toStructEnd;
    int64_t fieldsLeft;
};

// The open levels of one skip: the usual shallow nesting stays on the stack, deeper nesting goes to the heap.
class YnxSkipStack {
public:
    bool empty() const { return _size == 0; }
    YnxSkipLevel& back() { return _size <= kFixed ? _fixed[_size - 1] : _more[_size - kFixed - 1]; }
    void push(YnxSkipLevel level) {
        if (_size < kFixed)
            _fixed[_size] = level;
        else
            _more.push_back(level);
        ++_size;
    }
    void pop() {
        if (_size > kFixed)
            _more.pop_back();
        --_size;
    }

private:
    static constexpr size_t kFixed = 16;
    YnxSkipLevel _fixed[kFixed];
    std::vector<YnxSkipLevel> _more;
    size_t _size = 0;
};

} // namespace

template <class ReaderT> void YnxInputStream<ReaderT>::peekHead(FieldHead& head, size_t& headLength) const {
    uint8_t first = 0;
    this->peekBuf(&first, 1);
    head.type = first & 0x0F;
    head.tag = first >> 4;
    headLength = 1;
    if (head.tag == 15) {
        this->peekBuf(&head.tag, 1, 1);
        headLength = 2;
    }
}

template <class ReaderT> void YnxInputStream<ReaderT>::readHead(FieldHead& head) {
    size_t length = 0;
    peekHead(head, length);
    this->skip(length);
}

template <class ReaderT> bool YnxInputStream<ReaderT>::skipToTag(uint8_t tag) {
    try {
        FieldHead head;
        size_t length = 0;
        for (;;) {
            peekHead(head, length);
            if (head.tag >= tag || head.type == StructEnd)
                return head.tag == tag;
            this->skip(length);
            skipField(head.type);
        }
    } catch (const YnxDecodeException&) {
        // The end of the bytes (or an unreadable field before the wanted one): the field is absent.
        return false;
    }
}

template <class ReaderT> void YnxInputStream<ReaderT>::skipField(uint8_t type) {
    skipBody(type);
}

template <class ReaderT> void YnxInputStream<ReaderT>::skipToStructEnd() {
    skipBody(StructBegin);
}

template <class ReaderT> void YnxInputStream<ReaderT>::skipBody(uint8_t firstType) {
    YnxSkipStack levels;
    uint8_t type = firstType;
    bool haveBody = true;
    for (;;) {
        if (haveBody) {
            haveBody = false;
            switch (type) {
            case Int8:
                this->skip(1);
                break;
            case Int16:
                this->skip(2);
                break;
            case Int32:
            case Float:
                this->skip(4);
                break;
            case Int64:
            case Double:
                this->skip(8);
                break;
            case ShortString: {
                uint8_t length = 0;
                this->peekBuf(&length, 1);
                this->skip(1 + static_cast<uint64_t>(length));
                break;
            }
            case LongString: {
                unsigned char bytes[4];
                this->peekBuf(bytes, 4);
                this->skip(4 + static_cast<uint64_t>(GetBigEndian<uint32_t>(bytes)));
                break;
            }
            case Map:
            case List: {
                int32_t count = 0;
                read(count, 0, true);
                const int64_t fields = count < 1 ? 0 : (type == Map ? 2 * int64_t{count} : int64_t{count});
                if (fields > 0)
                    levels.push({false, fields});
                break;
            }
            case StructBegin:
                levels.push({true, 0});
                break;
            case StructEnd:
            case Zero:
                break;
            case ByteList: {
                FieldHead element;
                readHead(element);
                if (element.type != Int8 || element.tag != 0)
                    ThrowYnxDecode("skipField with invalid type, type value: %d, %d.", ByteList,
                                   element.type);
                int32_t length = 0;
                read(length, 0, true);
                // A negative length would move the cursor backwards.
                if (length < 0)
                    ThrowYnxDecode("invalid size, tag: %d, type: %d, %d, size: %d", 0, ByteList, 0, length);
                this->skip(static_cast<uint64_t>(length));
                break;
            }
            default:
                ThrowYnxDecode("skipField with invalid type, type value:%d.", type);
            }
        }
        if (levels.empty())
            return;
        YnxSkipLevel& level = levels.back();
        if (!level.toStructEnd && level.fieldsLeft == 0) {
            levels.pop();
            continue;
        }
        FieldHead head;
        readHead(head);
        if (level.toStructEnd) {
            if (head.type == StructEnd) {
                levels.pop();
                continue;
            }
        } else {
            --level.fieldsLeft;
        }
        type = head.type;
        haveBody = true;
    }
}

template <class ReaderT> bool YnxInputStream<ReaderT>::findField(uint8_t tag, bool isRequire) {
    if (skipToTag(tag))
        return true;
    if (isRequire)
        ThrowYnxDecode("require field not exist, tag: %d", tag);
    return false;
}

template <class ReaderT> int32_t YnxInputStream<ReaderT>::readListHead(uint8_t tag, uint64_t minElementSize) {
    FieldHead head;
    readHead(head);
    if (head.type != List)
        ThrowYnxDecode("read 'vector' type mismatch, tag: %d, get type: %d.", tag, head.type);
    int32_t count = 0;
    read(count, 0, true);
    if (count < 0)
        ThrowYnxDecode("invalid size, tag: %d, type: %d, size: %d", tag, List, count);
    this->checkRemaining(static_cast<uint64_t>(count) * minElementSize);
    return count;
}

template <class ReaderT> int32_t YnxInputStream<ReaderT>::readMapHead(uint8_t tag, uint64_t minElementSize) {
    FieldHead head;
    readHead(head);
    if (head.type != Map)
        ThrowYnxDecode("read 'map' type mismatch, tag: %d, get type: %d.", tag, head.type);
    int32_t count = 0;
    read(count, 0, true);
    if (count < 0)
        ThrowYnxDecode("invalid map, tag: %d, size: %d", tag, count);
    this->checkRemaining(static_cast<uint64_t>(count) * minElementSize);
    return count;
}

template <class ReaderT> void YnxInputStream<ReaderT>::readStructHead(uint8_t tag) {
    FieldHead head;
    readHead(head);
    if (head.type != StructBegin)
        ThrowYnxDecode("read 'struct' type mismatch, tag: %d, get type: %d.", tag, head.type);
}

namespace {

// The integer reads differ only in their width, their texts and the wire types they accept.
template <class T, class Stream>
void ReadYnxInteger(Stream& in, T& value, uint8_t tag, bool isRequire, const char* missingText,
                    const char* mismatchText) {
    if (!in.skipToTag(tag)) {
        if (isRequire)
            ThrowYnxDecode(missingText, tag);
        return;
    }
    FieldHead head;
    in.readHead(head);
    unsigned char bytes[8];
    switch (head.type) {
    case Zero:
        value = 0;
        return;
    case Int8:
        in.peekBuf(bytes, 1);
        in.skip(1);
        value = static_cast<int8_t>(bytes[0]);
        return;
    case Int16:
        if constexpr (sizeof(T) >= 2) {
            in.peekBuf(bytes, 2);
            in.skip(2);
            value = GetBigEndian<int16_t>(bytes);
            return;
        }
        break;
    case Int32:
        if constexpr (sizeof(T) >= 4) {
            in.peekBuf(bytes, 4);
            in.skip(4);
            value = GetBigEndian<int32_t>(bytes);
            return;
        }
        break;
    case Int64:
        if constexpr (sizeof(T) >= 8) {
            in.peekBuf(bytes, 8);
            in.skip(8);
            value = GetBigEndian<int64_t>(bytes);
            return;
        }
        break;
    default:
        break;
    }
    ThrowYnxDecode(mismatchText, tag, head.type);
}

} // namespace

template <class ReaderT> void YnxInputStream<ReaderT>::read(bool& value, uint8_t tag, bool isRequire) {
    // Travels as a one-byte integer; an absent optional field keeps the value it had.
    int8_t byte = value ? 1 : 0;
    read(byte, tag, isRequire);
    value = byte != 0;
}

template <class ReaderT> void YnxInputStream<ReaderT>::read(int8_t& value, uint8_t tag, bool isRequire) {
    ReadYnxInteger(*this, value, tag, isRequire, "require field not exist, tag: %d.",
                   "read 'Char' type mismatch, tag: %d, get type: %d.");
}

template <class ReaderT> void YnxInputStream<ReaderT>::read(int16_t& value, uint8_t tag, bool isRequire) {
    ReadYnxInteger(*this, value, tag, isRequire, "require field not exist, tag: %d",
                   "read 'Short' type mismatch, tag: %d, get type: %d.");
}

template <class ReaderT> void YnxInputStream<ReaderT>::read(int32_t& value, uint8_t tag, bool isRequire) {
    ReadYnxInteger(*this, value, tag, isRequire, "require field not exist, tag: %d",
                   "read 'Int32' type mismatch, tag: %d, get type: %d.");
}

template <class ReaderT> void YnxInputStream<ReaderT>::read(int64_t& value, uint8_t tag, bool isRequire) {
    ReadYnxInteger(*this, value, tag, isRequire, "require field not exist, tag: %d",
                   "read 'Int64' type mismatch, tag: %d, get type: %d.");
}

template <class ReaderT> void YnxInputStream<ReaderT>::read(float& value, uint8_t tag, bool isRequire) {
    if (!findField(tag, isRequire))
        return;
    FieldHead head;
    readHead(head);
    if (head.type == Zero) {
        value = 0;
        return;
    }
    if (head.type != Float)
        ThrowYnxDecode("read 'Float' type mismatch, tag: %d, get type: %d.", tag, head.type);
    unsigned char bytes[4];
    this->peekBuf(bytes, 4);
    this->skip(4);
    const uint32_t bits = GetBigEndian<uint32_t>(bytes);
    std::memcpy(&value, &bits, sizeof(value));
}

template <class ReaderT> void YnxInputStream<ReaderT>::read(std::string& value, uint8_t tag, bool isRequire) {
    if (!findField(tag, isRequire))
        return;
    FieldHead head;
    readHead(head);
    uint64_t length = 0;
    if (head.type == ShortString) {
        uint8_t byte = 0;
        this->peekBuf(&byte, 1);
        this->skip(1);
        length = byte;
    } else if (head.type == LongString) {
        unsigned char bytes[4];
        this->peekBuf(bytes, 4);
        this->skip(4);
        length = GetBigEndian<uint32_t>(bytes);
        if (length > kYnxMaxStringSize)
            ThrowYnxDecode("invalid string size, tag: %d, size: %d", tag, static_cast<int>(length));
    } else {
        ThrowYnxDecode("read 'string' type mismatch, tag: %d, get type: %d.", tag, head.type);
    }
    const char* bytes = this->peekSpan(length);
    spend(length);
    value.assign(bytes, length);
    this->skip(length);
}

template <class ReaderT>
void YnxInputStream<ReaderT>::read(std::vector<char>& value, uint8_t tag, bool isRequire) {
    if (!findField(tag, isRequire))
        return;
    YnxByteView view;
    readByteBody(view, tag);
    spend(view.size);
    value.assign(view.data, view.data + view.size);
}

template <class ReaderT> void YnxInputStream<ReaderT>::read(YnxByteView& value, uint8_t tag, bool isRequire) {
    if (!findField(tag, isRequire))
        return;
    readByteBody(value, tag);
}

template <class ReaderT> void YnxInputStream<ReaderT>::readByteBody(YnxByteView& value, uint8_t tag) {
    FieldHead head;
    readHead(head);
    if (head.type == ByteList) {
        FieldHead element;
        readHead(element);
        if (element.type != Int8 || element.tag != 0)
            ThrowYnxDecode("type mismatch, tag: %d, type: %d, %d", tag, ByteList, element.type);
        int32_t length = 0;
        read(length, 0, true);
        if (length < 0)
            ThrowYnxDecode("invalid size, tag: %d, type: %d, %d, size: %d", tag, ByteList, 0, length);
        value.data = this->peekSpan(static_cast<uint64_t>(length));
        value.size = static_cast<size_t>(length);
        value.held.reset();
        this->skip(static_cast<uint64_t>(length));
    } else if (head.type == List) {
        int32_t count = 0;
        read(count, 0, true);
        if (count < 0)
            ThrowYnxDecode("invalid size, tag: %d, type: %d, size: %d", tag, List, count);
        this->checkRemaining(static_cast<uint64_t>(count));
        spend(static_cast<uint64_t>(count));
        auto bytes = std::make_shared<std::vector<char>>(static_cast<size_t>(count));
        for (char& byte : *bytes) {
            int8_t element = 0;
            read(element, 0, true);
            byte = static_cast<char>(element);
        }
        value.data = bytes->data();
        value.size = bytes->size();
        value.held = std::move(bytes);
    } else {
        ThrowYnxDecode("type mismatch, tag: %d, type: %d", tag, head.type);
    }
}

template class YnxInputStream<BufferReader>;

} // namespace analyticsplo
