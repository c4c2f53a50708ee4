/*
 * Assembles a master-data file in memory and optionally saves it. Records are filled field by
 * field through MasterDataRecord setters and collected per section; nothing is encoded until the
 * private Build runs, so setters may be called in any order. Build treats each count, experience
 * value and record as a unit, adds its plain bytes to the sum, scrambles a copy and appends it.
 * UnitEnds and Sum rerun that same pass, so their answers match the bytes Build returns for the
 * same state.
 */
#include "devworld/MasterDataWriter.h"

#include "Game/data/rules/GPGameUtil.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace TestSupport {

namespace {

// Indexed by section number; entry 0 only pads the table, since CheckSection rejects section 0.
constexpr size_t kRecordSizes[MasterDataWriter::kSectionCount + 1] = {
    0,  86, 32, 23, 20, 1514, 26, 24,  773, 130, 1297, 18,  30, 70, 661, 16, 366, 52,
    57, 8,  14, 72, 24, 53,   16, 119, 5,   5,   80,   904, 44, 15, 18,  13, 14,  130,
};

void CheckSection(int section) {
    if (section < 1 || section > MasterDataWriter::kSectionCount) {
        throw std::out_of_range("master-data section " + std::to_string(section));
    }
}

// Shifting puts the low byte first whatever the host's byte order: 0x01020304 is appended as 04 03
// 02 01.
void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace

MasterDataRecord& MasterDataRecord::U8(size_t at, uint8_t value) {
    // The checked at() makes a field that runs past the record throw std::out_of_range, so a
    // record never grows beyond its section's size. The wider setters all end up here, and bytes
    // they stored before the throw stay set.
    m_bytes.at(at) = value;
    return *this;
}

MasterDataRecord& MasterDataRecord::U16(size_t at, uint16_t value) {
    U8(at, static_cast<uint8_t>(value));
    return U8(at + 1, static_cast<uint8_t>(value >> 8));
}

MasterDataRecord& MasterDataRecord::U32(size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        U8(at + i, static_cast<uint8_t>(value >> (8 * i)));
    }
    return *this;
}

MasterDataRecord& MasterDataRecord::F32(size_t at, float value) {
    uint32_t bits;
    // Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000 and is
    // stored as 00 00 80 3F.
    std::memcpy(&bits, &value, 4);
    return U32(at, bits);
}

MasterDataRecord& MasterDataRecord::Text(size_t at, const std::string& text) {
    // Only the record's end limits the text, so one longer than its field runs on into the next
    // field.
    for (size_t i = 0; i < text.size(); ++i) {
        U8(at + i, static_cast<uint8_t>(text[i]));
    }
    return *this;
}

MasterDataRecord& MasterDataRecord::Fill(size_t at, size_t count, uint8_t value) {
    for (size_t i = 0; i < count; ++i) {
        U8(at + i, value);
    }
    return *this;
}

size_t MasterDataWriter::RecordSize(int section) {
    CheckSection(section);
    return kRecordSizes[section];
}

uint32_t MasterDataWriter::BuildWord() {
    return static_cast<uint32_t>(KELVARIN_MDB_SCRAMBLE_WORD);
}

MasterDataWriter::MasterDataWriter() : m_word(BuildWord()) {}

MasterDataWriter& MasterDataWriter::SetWord(uint32_t word) {
    m_word = word;
    return *this;
}

MasterDataWriter& MasterDataWriter::SetAccountExp(std::vector<uint32_t> values) {
    m_accountExp = std::move(values);
    return *this;
}

MasterDataWriter& MasterDataWriter::SetHeroExp(std::vector<uint32_t> values) {
    m_heroExp = std::move(values);
    return *this;
}

MasterDataRecord& MasterDataWriter::Add(int section) {
    CheckSection(section);
    // A deque keeps references to its elements valid while others are appended, which a vector
    // would not.
    return m_records[section].emplace_back(kRecordSizes[section]);
}

MasterDataWriter& MasterDataWriter::SetCount(int section, int32_t count) {
    CheckSection(section);
    // A separate flag marks the override, because 0 and negative numbers are legitimate counts to
    // write.
    m_countSet[section] = true;
    m_counts[section] = count;
    return *this;
}

MasterDataWriter& MasterDataWriter::SetTrailer(Trailer trailer) {
    m_trailer = trailer;
    return *this;
}

std::vector<uint8_t> MasterDataWriter::Build() const {
    return Build(nullptr, nullptr);
}

std::vector<size_t> MasterDataWriter::UnitEnds() const {
    std::vector<size_t> ends;
    // The offsets are recorded before the trailer is added. With no values or records there are 2
    // + 35 count words, so the entries run 4, 8, up to 148.
    Build(&ends, nullptr);
    return ends;
}

uint32_t MasterDataWriter::Sum() const {
    uint32_t sum = 0;
    Build(nullptr, &sum);
    return sum;
}

std::vector<uint8_t> MasterDataWriter::Build(std::vector<size_t>* unitEnds, uint32_t* sumOut) const {
    std::vector<uint8_t> out;
    uint32_t sum = 0;
    auto unit = [&](const std::vector<uint8_t>& plain) {
        std::vector<uint8_t> scrambled = plain;
        // The sum must be taken from the plain bytes; the scrambled copy would give a sum that
        // depends on m_word.
        sum += GPGameUtil::ByteSum(plain.data(), static_cast<int32_t>(plain.size()));
        // Each unit is scrambled by its own call, so units must not be merged or split.
        GPGameUtil::ScrambleWith(scrambled.data(), static_cast<int32_t>(scrambled.size()), m_word);
        out.insert(out.end(), scrambled.begin(), scrambled.end());
        if (unitEnds != nullptr) {
            unitEnds->push_back(out.size());
        }
    };
    auto word = [&](uint32_t value) {
        std::vector<uint8_t> bytes;
        PutU32(bytes, value);
        unit(bytes);
    };
    for (const std::vector<uint32_t>* values : {&m_accountExp, &m_heroExp}) {
        word(static_cast<uint32_t>(values->size()));
        for (const uint32_t value : *values) {
            word(value);
        }
    }
    for (int section = 1; section <= kSectionCount; ++section) {
        const auto& records = m_records[section];
        word(static_cast<uint32_t>(m_countSet[section] ? m_counts[section]
                                                       : static_cast<int32_t>(records.size())));
        for (const MasterDataRecord& record : records) {
            unit(record.Bytes());
        }
    }
    switch (m_trailer) {
    case Trailer::Right:
        PutU32(out, sum);
        break;
    case Trailer::Wrong:
        // Adding one differs from the right sum even when it wraps to zero.
        PutU32(out, sum + 1);
        break;
    case Trailer::Scrambled: {
        std::vector<uint8_t> trailer;
        PutU32(trailer, sum);
        GPGameUtil::ScrambleWith(trailer.data(), 4, m_word);
        out.insert(out.end(), trailer.begin(), trailer.end());
        break;
    }
    case Trailer::Missing:
        break;
    }
    if (sumOut != nullptr) {
        *sumOut = sum;
    }
    return out;
}

bool MasterDataWriter::Write(const std::string& path) const {
    return WriteBytes(path, Build());
}

bool MasterDataWriter::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!parent.empty()) {
        // The error is dropped here because a missing directory makes fopen fail just below.
        std::filesystem::create_directories(parent, error);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and so that a failed
    // final flush also returns false.
    return std::fclose(file) == 0 && written;
}

} // namespace TestSupport
