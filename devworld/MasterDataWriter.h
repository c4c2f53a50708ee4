#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace TestSupport {

// One master-data record, zero-filled, with fields set as little-endian bytes at their file offsets.
class MasterDataRecord {
public:
    explicit MasterDataRecord(size_t size) : m_bytes(size, 0) {}

    MasterDataRecord& U8(size_t at, uint8_t value);
    MasterDataRecord& U16(size_t at, uint16_t value);
    MasterDataRecord& I16(size_t at, int16_t value) { return U16(at, static_cast<uint16_t>(value)); }
    MasterDataRecord& U32(size_t at, uint32_t value);
    MasterDataRecord& I32(size_t at, int32_t value) { return U32(at, static_cast<uint32_t>(value)); }
    MasterDataRecord& F32(size_t at, float value);
    // The text's bytes from the offset on (no terminator is added: the record is zero-filled).
    MasterDataRecord& Text(size_t at, const std::string& text);
    MasterDataRecord& Fill(size_t at, size_t count, uint8_t value);

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Writes master-data files: the two experience arrays, sections 1 to 35 of records and the byte-sum
// trailer, every unit scrambled with a word (the program's own unless a test sets another). Counts can
// be overridden with any signed value; the built bytes can be cut or edited freely before writing.
class MasterDataWriter {
public:
    static constexpr int kSectionCount = 35;
    enum class Trailer { Right, Wrong, Scrambled, Missing };

    static size_t RecordSize(int section);
    // The scramble word the build gives the program.
    static uint32_t BuildWord();

    MasterDataWriter();

    MasterDataWriter& SetWord(uint32_t word);
    MasterDataWriter& SetAccountExp(std::vector<uint32_t> values);
    MasterDataWriter& SetHeroExp(std::vector<uint32_t> values);
    // A new zero-filled record at the end of the section (1..35); the reference stays valid.
    MasterDataRecord& Add(int section);
    // The count written for the section instead of its number of records.
    MasterDataWriter& SetCount(int section, int32_t count);
    MasterDataWriter& SetTrailer(Trailer trailer);

    std::vector<uint8_t> Build() const;
    // The byte offset at which each unit ends, in file order; the last entry is where the trailer starts.
    std::vector<size_t> UnitEnds() const;
    // The byte sum of the descrambled units.
    uint32_t Sum() const;

    bool Write(const std::string& path) const;
    static bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

private:
    std::vector<uint8_t> Build(std::vector<size_t>* unitEnds, uint32_t* sum) const;

    uint32_t m_word;
    std::vector<uint32_t> m_accountExp;
    std::vector<uint32_t> m_heroExp;
    std::deque<MasterDataRecord> m_records[kSectionCount + 1];
    bool m_countSet[kSectionCount + 1] = {};
    int32_t m_counts[kSectionCount + 1] = {};
    Trailer m_trailer = Trailer::Right;
};

} // namespace TestSupport
