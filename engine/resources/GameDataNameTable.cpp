/*
 * Reads masked binary name files into ordered maps and answers lookups from them. LoadFile walks
 * the records of one file, unmasks each and hands it to AddEntry, which files it by id under its
 * type, or by name when the id is a command id. GetName and HasName look only at the per-type maps
 * and hold back until m_loaded is set, while GetId searches the command names. Nothing here locks,
 * so loading and clearing must not overlap with lookups.
 */
#include "engine/resources/GameDataNameTable.h"

#include "engine/core/RebuildInPlace.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Game {

namespace {

// Starts at bytes[7] so that bytes[0] ends up lowest, whatever the host's byte order: 01 02
// followed by six zeros gives 0x0201.
uint64_t ReadLittleEndian64(const unsigned char* bytes) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Byte `index` of the little-endian form of a mask word.
unsigned char MaskByte(uint64_t mask, std::size_t index) {
    // `index` must stay below 8, as a shift by 64 is undefined. For kMaskA, index 0 gives 0x06 and
    // index 7 gives 0x5A.
    return static_cast<unsigned char>(mask >> (8 * index));
}

} // namespace

GameDataNameTable::GameDataNameTable() : m_maskA(kMaskA), m_maskB(kMaskB), m_loaded(false) {}

GameDataNameTable& GameDataNameTable::GetInstance() {
    static GameDataNameTable table;
    return table;
}

void GameDataNameTable::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

const char* GameDataNameTable::GetFileName(int type) {
    switch (type) {
    case UI:
        return "gamedata.dat";
    case Obj:
        return "gamedata.d01";
    case Spr:
        return "gamedata.d02";
    default:
        return nullptr;
    }
}

void GameDataNameTable::Load() {
    LoadFile(UI);
}

// Adds to what the maps already hold; an id met again takes the later name. An unknown type or a
// file that cannot be opened leaves m_loaded as it was.
void GameDataNameTable::LoadFile(int type) {
    const char* fileName = GetFileName(type);
    if (fileName == nullptr) {
        return;
    }
    Engine::DataPath path(fileName);
    if (path.IsEmpty() || !Engine::IsFileExist(path.c_str())) {
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    unsigned char header[8];
    // Records start at offset 3; the three leading bytes are consumed without being checked.
    if (std::fread(header, 1, 3, file) == 3) {
        while (std::fread(header, 1, 8, file) == 8) {
            // The unmasked word carries the length in its low half and the id in its high half:
            // 0x000003E900000005 is id 1001 with a 5-byte name.
            const uint64_t word = ReadLittleEndian64(header) ^ m_maskB;
            const int32_t length = static_cast<int32_t>(static_cast<uint32_t>(word & 0xFFFFFFFFu));
            const uint32_t id = static_cast<uint32_t>(word >> 32);
            // A length outside the name buffer means the rest of the file is not records.
            if (length < 0 || length > kMaxNameLength) {
                break;
            }
            unsigned char name[kMaxNameLength + 1] = {};
            const std::size_t wanted = static_cast<std::size_t>(length);
            const std::size_t got = std::fread(name, 1, wanted, file);
            // Only the masked groups are unmasked; a cut group keeps the bytes that arrived.
            const std::size_t masked = std::min(got, wanted / 8 * 8);
            // Groups of eight alternate between the two words, and a tail shorter than eight is
            // stored plain. With a length of 20, bytes 0-7 use m_maskA, 8-15 use m_maskB and 16-19
            // stay as read.
            for (std::size_t i = 0; i < masked; ++i) {
                const uint64_t mask = (i / 8) % 2 == 0 ? m_maskA : m_maskB;
                name[i] ^= MaskByte(mask, i % 8);
            }
            const std::size_t textLength = strnlen(reinterpret_cast<const char*>(name), got);
            AddEntry(type, id, std::string(reinterpret_cast<const char*>(name), textLength));
            // The file ended inside this name; the part that arrived has already been stored.
            if (got < wanted) {
                break;
            }
        }
    }
    std::fclose(file);
    // Also reached after a cut or rejected record, so the entries read before it can be looked up.
    m_loaded = true;
}

std::map<uint32_t, std::string>* GameDataNameTable::GetMap(int type) {
    switch (type) {
    case UI:
        return &m_uiNames;
    case Obj:
        return &m_objNames;
    case Spr:
        return &m_sprNames;
    default:
        return nullptr;
    }
}

const std::map<uint32_t, std::string>* GameDataNameTable::GetMap(int type) const {
    return const_cast<GameDataNameTable*>(this)->GetMap(type);
}

void GameDataNameTable::AddEntry(int type, uint32_t id, const std::string& name) {
    // Command ids skip the per-type maps whatever the type, so GetName(UI, 1001) answers the "not
    // Found" text even when that command was loaded.
    if (id >= kFirstCommandId && id <= kLastCommandId) {
        m_commandIds[name] = id;
        return;
    }
    std::map<uint32_t, std::string>* names = GetMap(type);
    if (names != nullptr) {
        (*names)[id] = name;
    }
}

void GameDataNameTable::Clear() {
    m_uiNames.clear();
    m_objNames.clear();
    m_sprNames.clear();
    m_commandIds.clear();
    m_loaded = false;
}

void GameDataNameTable::GetName(int type, uint32_t id, std::string& out) const {
    char text[64];
    if (!m_loaded) {
        std::snprintf(text, sizeof text, "manager not initialized.(%d_%d)", type, static_cast<int>(id));
        out = text;
        return;
    }
    const std::map<uint32_t, std::string>* names = GetMap(type);
    if (names == nullptr) {
        std::snprintf(text, sizeof text, "??? - Data not Found - %d ... Type Error", static_cast<int>(id));
        out = text;
        return;
    }
    const auto found = names->find(id);
    if (found != names->end()) {
        out = found->second;
        return;
    }
    static const char* const patterns[] = {"UI  - Data not Found - %d", "Obj - Data not Found - %d",
                                           "Spr - Data not Found - %d"};
    // GetMap returned a map, so `type` is 0, 1 or 2 and a valid index; the array must keep the
    // order of NameType.
    std::snprintf(text, sizeof text, patterns[type], static_cast<int>(id));
    out = text;
}

std::string GameDataNameTable::GetName(int type, uint32_t id) const {
    std::string out;
    GetName(type, id, out);
    return out;
}

void GameDataNameTable::GetNameInto(int type, uint32_t id, char* out, std::size_t size) const {
    if (out == nullptr || size == 0) {
        return;
    }
    std::string text;
    GetName(type, id, text);
    // One byte is kept for the terminator: a size of 8 takes at most 7 bytes of text.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

bool GameDataNameTable::HasName(int type, uint32_t id) const {
    const std::map<uint32_t, std::string>* names = m_loaded ? GetMap(type) : nullptr;
    return names != nullptr && names->count(id) != 0;
}

uint32_t GameDataNameTable::GetId(const std::string& name) const {
    // Works without m_loaded, unlike the id lookups. The 0 for "absent" cannot clash with a stored
    // id, since those start at kFirstCommandId.
    const auto found = m_commandIds.find(name);
    return found == m_commandIds.end() ? 0 : found->second;
}

} // namespace Game
