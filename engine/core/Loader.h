#pragma once

#include "engine/core/ChunkTags.h"
#include "engine/core/PointerMapper.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

namespace Engine {

// Reader of the engine's chunked binary files: nested blocks of a u32 record
// count and records {u32 tag, u32 size including the 8-byte header, payload}.
// After each record, known or not, reading goes on at record start + size.
//
// Every read is bounded by the enclosing record (or block) and the file end.
// A short read, a size below 8 or past the block, a count or id larger than
// the bytes left could hold, an offset outside the file or nesting deeper
// than kMaxDepth ends the block being read: the rest of the enclosing record
// is skipped and the fields not yet read keep their values. Nothing is
// allocated in proportion to a number read from the file before the bytes to
// back it are known to be there.
//
// A class stored through pointer fields has `void Load(Engine::Loader&)`,
// called on a default-constructed object with a sub-loader whose record count
// is already read; it loops over GetRecordCount(): ReadChunkHeader, reads the
// fields of the tags it knows, SkipChunk.
class Loader {
public:
    static constexpr int kMaxDepth = 512;

    // Top-level loader for the block at the file's current position; no
    // mapper. The file stays open; the path names the file for body readers
    // that resolve file names relative to it.
    Loader(std::FILE* file, const char* path);
    // Sub-loader for a block nested in the parent's current record.
    explicit Loader(Loader& parent);
    // Sub-loader with the id table of one root record.
    Loader(Loader& parent, PointerMapper* mapper);
    ~Loader();
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    uint32_t ReadChunkCount();
    // Returns the tag, 0 when no further record can be read.
    uint32_t ReadChunkHeader(uint32_t* payloadSize = nullptr);
    void SkipChunk();
    void EndBlock() {}

    // False (and nothing read) when the bytes are not there.
    bool ReadBytes(void* destination, uint32_t n);
    // A value stored as its in-memory bytes.
    template <class V> bool Read(V& value) {
        static_assert(std::is_trivially_copyable_v<V>, "only plain values are stored as their bytes");
        V read;
        if (!ReadBytes(&read, sizeof read)) {
            return false;
        }
        value = read;
        return true;
    }

    // n bytes into a new char array; n <= 0 leaves the pointer as it was.
    void operator()(char*& bytes, int n);
    // u32 n, then n bytes of which the last is the terminator; n = 0 is empty.
    void operator()(std::string& text);
    void operator()(std::basic_string<unsigned char>& text);
    // Stored as UTF-8.
    void operator()(std::basic_string<unsigned int>& text);

    template <class T> void operator()(PointerTo<T>& field);
    template <class T> void operator()(WeakPointerTo<T>& field);

    // Hook for a pointer field read without an id table: nothing is read.
    void OnNoPointerMapper() {}

    uint32_t GetRecordCount() const { return m_recordCount; }
    uint32_t GetRecordEnd() const { return m_recordEnd; }
    PointerMapper* GetPointerMapper() const { return m_mapper; }
    const char* GetPath() const { return m_path; }
    std::FILE* GetFile() const { return m_shared->file; }
    bool IsSubLoader() const { return m_subLoader; }
    // True once this block could not be read on.
    bool IsFailed() const { return m_failed; }
    // Bytes of the current record (or of the block outside a record) not yet read.
    uint32_t GetBytesLeft() const;

private:
    struct SharedState {
        std::FILE* file = nullptr;
        uint32_t position = 0;
        uint32_t size = 0;
    };

    // Sub-loader for an object body stored at an absolute offset.
    Loader(Loader& parent, uint32_t bodyOffset);

    bool ReadRaw(void* destination, uint32_t n);
    bool Seek(uint32_t position);
    uint32_t Bound() const;
    void FailBlock();
    void FailRecord();
    bool ReadId(uint32_t& id);
    bool ReadOffset(uint32_t& offset);
    template <class S> void ReadString(S& text);

    SharedState m_own;
    SharedState* m_shared;
    Loader* m_parent = nullptr;
    PointerMapper* m_mapper = nullptr;
    const char* m_path = nullptr;
    uint32_t m_limit = 0;
    uint32_t m_recordEnd = 0;
    uint32_t m_recordCount = 0;
    int m_depth = 0;
    bool m_subLoader = false;
    bool m_inRecord = false;
    bool m_recordFailed = false;
    bool m_failed = false;
};

template <class T> void Loader::operator()(PointerTo<T>& field) {
    if (m_mapper == nullptr) {
        OnNoPointerMapper();
        return;
    }
    Loader block(*this);
    block.ReadChunkCount();
    for (uint32_t i = 0; i < block.GetRecordCount(); ++i) {
        const uint32_t tag = block.ReadChunkHeader();
        uint32_t id = 0;
        if (tag == kChunkTagInlineObject) {
            if (block.ReadId(id) && !m_mapper->FindPointer(id, field)) {
                field = m_mapper->template GetPointer<T>(id);
                if (T* object = field.Get()) {
                    Loader body(block);
                    body.ReadChunkCount();
                    object->Load(body);
                }
            }
        } else if (tag == kChunkTagObjectElsewhere) {
            uint32_t offset = 0;
            if (block.ReadId(id) && !m_mapper->FindPointer(id, field) && block.ReadOffset(offset)) {
                field = m_mapper->template GetPointer<T>(id);
                if (T* object = field.Get()) {
                    const uint32_t back = m_shared->position;
                    {
                        Loader body(block, offset);
                        body.ReadChunkCount();
                        object->Load(body);
                    }
                    block.Seek(back);
                }
            }
        } else if (tag == kChunkTagNullObject) {
            field.Release();
        }
        block.SkipChunk();
    }
}

template <class T> void Loader::operator()(WeakPointerTo<T>& field) {
    if (m_mapper == nullptr) {
        OnNoPointerMapper();
        return;
    }
    PointerTo<T> strong(field);
    (*this)(strong);
    field = strong;
}

} // namespace Engine
