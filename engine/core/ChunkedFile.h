#pragma once

#include "engine/core/FileUtility.h"
#include "engine/core/Loader.h"
#include "engine/core/PointerMapper.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Saver.h"

#include <cstdint>
#include <cstdio>

namespace Engine {

// Reads the root object of a chunked file: every top-level record with the
// root tag holds a u32 count (not used) and one pointer field; each one read
// replaces the result, so the last wins. Other top-level records are skipped.
// Each root record gets an id table of its own, dropped once it is read.
// Empty when the file is missing or holds no root record.
template <class T> PointerTo<T> LoadChunkedFile(const char* path, uint32_t rootTag) {
    PointerTo<T> result;
    if (!IsFileExist(path)) {
        return result;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return result;
    }
    {
        Loader top(file, path);
        top.ReadChunkCount();
        for (uint32_t i = 0; i < top.GetRecordCount(); ++i) {
            const uint32_t tag = top.ReadChunkHeader();
            if (tag == rootTag && !top.IsFailed()) {
                PointerMapper mapper;
                Loader root(top, &mapper);
                root.ReadChunkCount();
                root(result);
            }
            top.SkipChunk();
        }
        top.EndBlock();
    }
    std::fclose(file);
    return result;
}

// Writes a whole chunked file: one top-level block holding one root record
// with a u32 count and the root object's pointer field. False when the file
// could not be created or a write failed.
template <class T> bool SaveChunkedFile(const char* path, uint32_t rootTag, const PointerTo<T>& root) {
    if (path == nullptr) {
        return false;
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    PointerMapper mapper;
    Saver saver(file, true, &mapper);
    saver.BeginBlock();
    saver.BeginChunk(rootTag);
    {
        Saver payload(saver);
        payload(root);
    }
    saver.EndChunk();
    saver.WriteChunkCount();
    return saver.Close();
}

} // namespace Engine
