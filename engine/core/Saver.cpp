/*
 * Builds a chunked file in a memory buffer shared by a top-level saver and its nested sub-savers.
 * The top-level saver owns that shared state and must outlive the others. Counts and sizes go in
 * as placeholders, which Patch fills in the buffer or, once flushed, in the file. Failures set a
 * flag that nothing clears: later calls still run, but IsGood, Flush and Close report false.
 */
#include "engine/core/Saver.h"

#include "engine/core/StringUtil.h"

#include <cstring>
#include <vector>

namespace Engine {

struct Saver::SharedState {
    std::FILE* file = nullptr;
    bool ownsFile = false;
    bool failed = false;
    // File position of bytes[0]; everything before it is in the file already.
    uint32_t base = 0;
    std::vector<unsigned char> bytes;
};

Saver::Saver(std::FILE* file, bool ownsFile, PointerMapper* mapper)
    : m_shared(new SharedState), m_ownsState(true), m_mapper(mapper) {
    m_shared->file = file;
    m_shared->ownsFile = ownsFile;
    // Positions are absolute in the file, so the start offset becomes the base. A null file or a
    // failed ftell marks the saver as failed from the start.
    const long position = file != nullptr ? std::ftell(file) : -1;
    if (position < 0 || static_cast<unsigned long>(position) > UINT32_MAX) {
        m_shared->failed = true;
    } else {
        m_shared->base = static_cast<uint32_t>(position);
    }
}

Saver::Saver(Saver& parent)
    : m_shared(parent.m_shared), m_mapper(parent.m_mapper), m_depth(parent.m_depth + 1), m_subSaver(true) {
    BeginBlock();
}

Saver::~Saver() {
    // The count must be patched before the parent closes its record. A top-level saver gets no
    // such call here: whoever begins its block also calls WriteChunkCount.
    if (m_subSaver) {
        WriteChunkCount();
    }
    if (m_ownsState) {
        Close();
        delete m_shared;
    }
}

bool Saver::IsGood() const {
    return !m_shared->failed;
}

uint32_t Saver::GetPosition() const {
    return m_shared->base + static_cast<uint32_t>(m_shared->bytes.size());
}

bool Saver::EnterObject() {
    // Each inline object adds two levels, one saver for the field's block and one for the body.
    // Counted from a top-level saver, the 256th nested object sits at 512 and is written, the
    // 257th at 514 is refused.
    if (m_depth > kMaxDepth) {
        m_shared->failed = true;
        return false;
    }
    return true;
}

void Saver::WriteBytes(const void* source, uint32_t n) {
    if (n == 0) {
        return;
    }
    // The sum is taken in 64 bits because in 32 it could wrap and pass the test.
    if (static_cast<uint64_t>(GetPosition()) + n > UINT32_MAX) {
        // Offsets and sizes are u32: a larger file cannot be described.
        m_shared->failed = true;
        return;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(source);
    m_shared->bytes.insert(m_shared->bytes.end(), bytes, bytes + n);
}

void Saver::Patch(uint32_t position, uint32_t value) {
    SharedState& s = *m_shared;
    if (position >= s.base) {
        // With base 100, position 112 is byte 12 of the buffer.
        const std::size_t at = position - s.base;
        if (at + sizeof value <= s.bytes.size()) {
            std::memcpy(s.bytes.data() + at, &value, sizeof value);
        } else {
            s.failed = true;
        }
        return;
    }
    // Already flushed: patch the file itself and come back to its end.
    if (s.file == nullptr || std::fseek(s.file, static_cast<long>(position), SEEK_SET) != 0 ||
        std::fwrite(&value, sizeof value, 1, s.file) != 1 || std::fseek(s.file, 0, SEEK_END) != 0) {
        s.failed = true;
    }
}

void Saver::BeginBlock() {
    // One saver remembers one count and one open record, so nested blocks need a sub-saver of
    // their own.
    m_countPosition = GetPosition();
    m_recordsWritten = 0;
    Write(uint32_t{0});
}

void Saver::BeginChunk(uint32_t tag) {
    m_recordStart = GetPosition();
    Write(tag);
    Write(uint32_t{0});
}

void Saver::EndChunk() {
    // The size sits just after the 4-byte tag and covers the whole record: one u32 field gives 8 +
    // 4 = 12.
    Patch(m_recordStart + 4, GetPosition() - m_recordStart);
    ++m_recordsWritten;
}

void Saver::WriteChunkCount() {
    Patch(m_countPosition, m_recordsWritten);
}

template <class S> void Saver::WriteString(const S& text) {
    // "ab" is stored as 3, 'a', 'b', 0; an empty string as 1 and the zero byte.
    const uint32_t n = static_cast<uint32_t>(text.size()) + 1;
    Write(n);
    WriteBytes(text.data(), n - 1);
    Write(static_cast<unsigned char>(0));
}

void Saver::operator()(const std::string& text) {
    WriteString(text);
}

void Saver::operator()(const std::basic_string<unsigned char>& text) {
    WriteString(text);
}

void Saver::operator()(const std::basic_string<unsigned int>& text) {
    // Converted first, so the stored length counts UTF-8 bytes, not code points.
    WriteString(U32StringToUTF8(text));
}

bool Saver::Flush() {
    SharedState& s = *m_shared;
    if (s.file == nullptr) {
        if (!s.bytes.empty()) {
            s.failed = true; // nowhere left to write them
        }
        return !s.failed;
    }
    if (!s.bytes.empty()) {
        if (std::fwrite(s.bytes.data(), 1, s.bytes.size(), s.file) != s.bytes.size()) {
            s.failed = true;
        }
        // Base advances by what leaves the buffer, so GetPosition is the same before and after a
        // flush.
        s.base += static_cast<uint32_t>(s.bytes.size());
        s.bytes.clear();
    }
    if (std::fflush(s.file) != 0) {
        s.failed = true;
    }
    return !s.failed;
}

bool Saver::Close() {
    const bool flushed = Flush();
    SharedState& s = *m_shared;
    // On a sub-saver Close only flushes; the file stays open for the owner.
    if (m_ownsState && s.ownsFile && s.file != nullptr) {
        if (std::fclose(s.file) != 0) {
            s.failed = true;
        }
        // Clearing the pointer keeps the destructor's own Close from closing the file twice;
        // anything written after this makes the next Flush fail.
        s.file = nullptr;
    }
    return flushed && !s.failed;
}

} // namespace Engine
