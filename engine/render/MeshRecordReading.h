#pragma once

#include "engine/core/Loader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::MeshRecordReading {

// True while the loader's current record (and block) can still be read: a zero-byte read fails exactly
// when an earlier read of the record went past its end or the file's. Body readers read a record into
// temporaries and keep them only when the record was intact to its last field.
inline bool IsRecordIntact(Loader& loader) {
    unsigned char probe = 0;
    return loader.ReadBytes(&probe, 0);
}

// Makes the current record unreadable from here on, as a read past its end does.
inline void FailRecord(Loader& loader) {
    unsigned char probe = 0;
    const uint32_t left = loader.GetBytesLeft();
    if (left < UINT32_MAX) {
        loader.ReadBytes(&probe, left + 1);
    }
}

// A string field (u32 n including the terminating zero, then n bytes) with the outcome reported; the
// text ends at its first zero byte.
inline bool ReadString(Loader& loader, std::string& text) {
    uint32_t n = 0;
    if (!loader.Read(n)) {
        return false;
    }
    if (n == 0) {
        text.clear();
        return true;
    }
    if (n > loader.GetBytesLeft()) {
        FailRecord(loader);
        return false;
    }
    std::string bytes(n, '\0');
    if (!loader.ReadBytes(bytes.data(), n)) {
        return false;
    }
    // The last byte stands for the terminator whatever it holds; the text ends at the first zero.
    bytes.resize(n - 1);
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) {
        bytes.resize(zero);
    }
    text = std::move(bytes);
    return true;
}

// Owned bytes of a size read from the file, allocated only once the record is known to hold them.
inline bool ReadOwnedBytes(Loader& loader, uint64_t size, std::unique_ptr<unsigned char[]>& out) {
    if (size == 0) {
        out.reset();
        return true;
    }
    if (size > loader.GetBytesLeft()) {
        FailRecord(loader);
        return false;
    }
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    if (!loader.ReadBytes(bytes.get(), static_cast<uint32_t>(size))) {
        return false;
    }
    out = std::move(bytes);
    return true;
}

} // namespace Engine::MeshRecordReading
