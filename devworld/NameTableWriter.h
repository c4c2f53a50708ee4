#pragma once

#include <cstdint>
#include <string>

namespace TestSupport {

// Writes game-data name files ("gamedata.dat" and its siblings) in the masked record format the engine
// reads, with the engine's own mask words.
class NameTableWriter {
public:
    NameTableWriter();

    // A record whose length is the name's.
    NameTableWriter& Add(uint32_t id, const std::string& name);
    // A record with any length word and any number of name bytes following it (cut or padded files).
    NameTableWriter& AddRecord(int32_t length, uint32_t id, const std::string& nameBytes);
    // Plain bytes after the records (a cut record header, for example).
    NameTableWriter& AddRaw(const std::string& bytes);

    const std::string& Bytes() const { return m_bytes; }
    bool Write(const std::string& path) const;

private:
    std::string m_bytes;
};

} // namespace TestSupport
