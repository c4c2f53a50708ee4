#include "engine/core/Loader.h"

#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"

#include <cstring>
#include <memory>

namespace Engine {

namespace {

// No object can be stored in fewer bytes than a record header, so a file of n
// bytes holds fewer than n / 8 objects; a larger id is corrupt.
constexpr uint32_t kShortSkip = 64;

uint32_t IdLimit(uint32_t fileSize) {
    return fileSize / kChunkHeaderSize;
}

} // namespace

Loader::Loader(std::FILE* file, const char* path) : m_shared(&m_own), m_path(path) {
    m_own.file = file;
    if (file == nullptr) {
        m_failed = true;
        return;
    }
    const long position = std::ftell(file);
    m_own.size = GetFileSize(file);
    if (position < 0 || static_cast<unsigned long>(position) > m_own.size) {
        m_failed = true;
        return;
    }
    m_own.position = static_cast<uint32_t>(position);
    m_limit = m_own.size;
}

Loader::Loader(Loader& parent)
    : m_shared(parent.m_shared), m_parent(&parent), m_mapper(parent.m_mapper), m_path(parent.m_path),
      m_limit(parent.Bound()), m_depth(parent.m_depth + 1), m_subLoader(true) {
    if (parent.m_failed || parent.m_recordFailed || m_depth > kMaxDepth) {
        FailBlock();
    }
}

Loader::Loader(Loader& parent, PointerMapper* mapper) : Loader(parent) {
    m_mapper = mapper;
}

Loader::Loader(Loader& parent, uint32_t bodyOffset) : Loader(parent) {
    // The body lies elsewhere in the file: only the file end bounds it.
    m_limit = m_shared->size;
    if (!m_failed && (bodyOffset > m_limit || !Seek(bodyOffset))) {
        FailBlock();
    }
}

Loader::~Loader() {
    if (m_subLoader) {
        EndBlock();
    }
}

uint32_t Loader::Bound() const {
    return m_inRecord ? m_recordEnd : m_limit;
}

uint32_t Loader::GetBytesLeft() const {
    const uint32_t bound = Bound();
    return m_shared->position < bound ? bound - m_shared->position : 0;
}

void Loader::FailBlock() {
    if (m_failed) {
        return;
    }
    m_failed = true;
    m_recordCount = 0;
    if (m_parent != nullptr) {
        m_parent->FailRecord();
    }
}

void Loader::FailRecord() {
    if (m_inRecord) {
        m_recordFailed = true;
    } else {
        FailBlock();
    }
}

bool Loader::Seek(uint32_t position) {
    if (m_shared->file == nullptr) {
        return false;
    }
    if (position == m_shared->position) {
        return true;
    }
    // A short hop forward (the unread tail of a record) is cheaper read than
    // sought: a seek costs a system call and drops the stream's buffer.
    if (position > m_shared->position && position - m_shared->position <= kShortSkip) {
        unsigned char scratch[kShortSkip];
        const std::size_t n = position - m_shared->position;
        if (fread_unlocked(scratch, 1, n, m_shared->file) == n) {
            m_shared->position = position;
            return true;
        }
    }
    if (std::fseek(m_shared->file, static_cast<long>(position), SEEK_SET) != 0) {
        return false;
    }
    m_shared->position = position;
    return true;
}

bool Loader::ReadRaw(void* destination, uint32_t n) {
    if (m_failed || m_recordFailed) {
        return false;
    }
    if (n > GetBytesLeft()) {
        FailRecord();
        return false;
    }
    if (n == 0) {
        return true;
    }
    // One thread reads a file at a time; the stream lock is not needed.
    const std::size_t read = fread_unlocked(destination, 1, n, m_shared->file);
    m_shared->position += static_cast<uint32_t>(read);
    if (read != n) {
        // The file changed under us; nothing after this can be trusted.
        FailRecord();
        return false;
    }
    return true;
}

uint32_t Loader::ReadChunkCount() {
    m_recordCount = 0;
    uint32_t count = 0;
    if (!ReadRaw(&count, sizeof count)) {
        FailBlock();
        return 0;
    }
    // Every record takes 8 bytes at least.
    const uint32_t most = GetBytesLeft() / kChunkHeaderSize;
    m_recordCount = count < most ? count : most;
    return m_recordCount;
}

uint32_t Loader::ReadChunkHeader(uint32_t* payloadSize) {
    if (payloadSize != nullptr) {
        *payloadSize = 0;
    }
    if (m_failed) {
        return 0;
    }
    // A new record starts where the last one ended.
    m_inRecord = false;
    m_recordFailed = false;
    const uint32_t start = m_shared->position;
    uint32_t header[2];
    if (!ReadRaw(header, sizeof header)) {
        FailBlock();
        return 0;
    }
    const uint32_t size = header[1];
    if (size < kChunkHeaderSize || size > m_limit - start) {
        FailBlock();
        return 0;
    }
    m_recordEnd = start + size;
    m_inRecord = true;
    if (payloadSize != nullptr) {
        *payloadSize = size - kChunkHeaderSize;
    }
    return header[0];
}

void Loader::SkipChunk() {
    if (m_failed || !m_inRecord) {
        return;
    }
    if (!Seek(m_recordEnd)) {
        FailBlock();
        return;
    }
    m_recordFailed = false;
}

bool Loader::ReadBytes(void* destination, uint32_t n) {
    return ReadRaw(destination, n);
}

bool Loader::ReadId(uint32_t& id) {
    uint32_t value = 0;
    if (!ReadRaw(&value, sizeof value)) {
        return false;
    }
    if (value >= IdLimit(m_shared->size)) {
        FailRecord();
        return false;
    }
    id = value;
    return true;
}

bool Loader::ReadOffset(uint32_t& offset) {
    uint32_t value = 0;
    if (!ReadRaw(&value, sizeof value)) {
        return false;
    }
    // The body block starts with its u32 count.
    if (value > m_shared->size || m_shared->size - value < sizeof(uint32_t)) {
        FailRecord();
        return false;
    }
    offset = value;
    return true;
}

void Loader::operator()(char*& bytes, int n) {
    if (n <= 0) {
        return;
    }
    const uint32_t length = static_cast<uint32_t>(n);
    if (length > GetBytesLeft() || m_failed || m_recordFailed) {
        FailRecord();
        return;
    }
    std::unique_ptr<char[]> array(new char[length]);
    if (ReadRaw(array.get(), length)) {
        bytes = array.release();
    }
}

template <class S> void Loader::ReadString(S& text) {
    uint32_t n = 0;
    if (!ReadRaw(&n, sizeof n)) {
        return;
    }
    if (n == 0) {
        text.clear();
        return;
    }
    if (n > GetBytesLeft()) {
        FailRecord();
        return;
    }
    S bytes(n, 0);
    if (!ReadRaw(bytes.data(), n)) {
        return;
    }
    // The last byte is the terminator; the text ends at the first zero.
    bytes.resize(n - 1);
    const auto zero = bytes.find(static_cast<typename S::value_type>(0));
    if (zero != S::npos) {
        bytes.resize(zero);
    }
    text = std::move(bytes);
}

void Loader::operator()(std::string& text) {
    ReadString(text);
}

void Loader::operator()(std::basic_string<unsigned char>& text) {
    ReadString(text);
}

void Loader::operator()(std::basic_string<unsigned int>& text) {
    std::string utf8;
    const bool wasFailed = m_failed || m_recordFailed;
    ReadString(utf8);
    if (!wasFailed && !m_failed && !m_recordFailed) {
        text = UTF8ToU32String(utf8);
    }
}

} // namespace Engine
