/*
 * Builds a name table in memory, masking each record as it is appended, and writes the collected
 * bytes out in one go. Add goes through AddRecord, while AddRaw bypasses the masking.
 */
#include "devworld/NameTableWriter.h"

#include "engine/resources/GameDataNameTable.h"

#include <fstream>

namespace TestSupport {

namespace {

void AppendLittleEndian64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

} // namespace

// The three signature characters go in without a terminator, so the first record starts at offset
// 3.
NameTableWriter::NameTableWriter() : m_bytes("NT1") {}

NameTableWriter& NameTableWriter::Add(uint32_t id, const std::string& name) {
    return AddRecord(static_cast<int32_t>(name.size()), id, name);
}

NameTableWriter& NameTableWriter::AddRecord(int32_t length, uint32_t id, const std::string& nameBytes) {
    // Going through uint32_t stops a negative length from sign-extending over the id. Length 5 and
    // id 7 give 0x0000000700000005.
    const uint64_t header =
        static_cast<uint64_t>(static_cast<uint32_t>(length)) | (static_cast<uint64_t>(id) << 32);
    AppendLittleEndian64(m_bytes, header ^ Game::GameDataNameTable::kMaskB);
    // Whole groups of the declared length are masked; the tail and anything beyond stay plain.
    const std::size_t maskedBytes = length > 0 ? static_cast<std::size_t>(length) / 8 * 8 : 0;
    // For length 20, bytes 0 to 7 use kMaskA, 8 to 15 kMaskB, and 16 to 19 stay plain.
    for (std::size_t i = 0; i < nameBytes.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(nameBytes[i]);
        if (i < maskedBytes) {
            const uint64_t mask =
                (i / 8) % 2 == 0 ? Game::GameDataNameTable::kMaskA : Game::GameDataNameTable::kMaskB;
            byte ^= static_cast<unsigned char>(mask >> (8 * (i % 8)));
        }
        m_bytes.push_back(static_cast<char>(byte));
    }
    return *this;
}

NameTableWriter& NameTableWriter::AddRaw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
}

bool NameTableWriter::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size()));
    return static_cast<bool>(file);
}

} // namespace TestSupport
