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

// Writer of the chunked format that Loader reads. Counts and sizes are written
// as 0 and patched once their block or record is complete. Objects reached
// through pointer fields are written inline where first met and as id and
// body offset everywhere after, numbered from 0 by the mapper.
//
// The bytes are gathered in memory and patched there, then written to the
// file by Flush, Close or the top-level saver's destruction, so a file is
// written in one pass instead of seeking back for every record. A failed write,
// seek or close is remembered: IsGood and Flush report it.
//
// A class stored through pointer fields has `void Save(Engine::Saver&)`,
// called with a sub-saver whose block count is already reserved; it writes each
// record as BeginChunk, the fields, EndChunk.
class Saver {
public:
    // Top-level saver writing at the file's current position; it closes the
    // file when it owns it. Without a mapper pointer fields are not written.
    Saver(std::FILE* file, bool ownsFile, PointerMapper* mapper);
    // Sub-saver for a block nested in the parent's current record; its count is
    // reserved now and patched when it goes.
    explicit Saver(Saver& parent);
    ~Saver();
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    void BeginBlock();
    void BeginChunk(uint32_t tag);
    void EndChunk();
    void WriteChunkCount();

    void WriteBytes(const void* source, uint32_t n);
    template <class V> void Write(const V& value) {
        static_assert(std::is_trivially_copyable_v<V>, "only plain values are stored as their bytes");
        WriteBytes(&value, sizeof value);
    }

    // u32 n = length + 1, then the characters and a zero byte.
    void operator()(const std::string& text);
    void operator()(const std::basic_string<unsigned char>& text);
    // Written as UTF-8.
    void operator()(const std::basic_string<unsigned int>& text);

    template <class T> void operator()(const PointerTo<T>& field);
    template <class T> void operator()(const WeakPointerTo<T>& field);

    // Hook for a pointer field written without an id table: nothing is written.
    void OnNoPointerMapper() {}

    // Writes what is gathered to the file and reports whether everything
    // since the start reached it.
    bool Flush();
    // Flush, then close the file when the top-level saver owns it.
    bool Close();
    bool IsGood() const;
    uint32_t GetPosition() const;
    PointerMapper* GetPointerMapper() const { return m_mapper; }

    // Graphs nested deeper than the loader reads are refused rather than written.
    static constexpr int kMaxDepth = 512;

private:
    struct SharedState;

    void Patch(uint32_t position, uint32_t value);
    template <class S> void WriteString(const S& text);
    bool EnterObject();

    SharedState* m_shared;
    bool m_ownsState = false;
    PointerMapper* m_mapper = nullptr;
    uint32_t m_recordStart = 0;
    uint32_t m_countPosition = 0;
    uint32_t m_recordsWritten = 0;
    int m_depth = 0;
    bool m_subSaver = false;
};

template <class T> void Saver::operator()(const PointerTo<T>& field) {
    if (m_mapper == nullptr) {
        OnNoPointerMapper();
        return;
    }
    Saver block(*this);
    T* object = field.Get();
    uint32_t id = 0;
    if (object == nullptr) {
        block.BeginChunk(kChunkTagNullObject);
    } else if (m_mapper->FindIndex(field.GetHeader(), id)) {
        block.BeginChunk(kChunkTagObjectElsewhere);
        block.Write(id);
        block.Write(m_mapper->GetOffset(id));
    } else {
        block.BeginChunk(kChunkTagInlineObject);
        id = m_mapper->GetIndex(field);
        block.Write(id);
        m_mapper->SetOffset(id, block.GetPosition());
        Saver body(block);
        if (body.EnterObject()) {
            object->Save(body);
        }
    }
    block.EndChunk();
}

template <class T> void Saver::operator()(const WeakPointerTo<T>& field) {
    (*this)(PointerTo<T>(field));
}

} // namespace Engine
