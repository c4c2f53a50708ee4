#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Game {

// Turns ids into file names, texts and addresses, read from the masked name files in the data
// directory. Filled on the main thread during start-up; afterwards every thread only reads it.
class GameDataNameTable {
public:
    enum NameType : int { UI = 0, Obj = 1, Spr = 2 };

    // The words every name file is masked with; whatever writes the files uses the same pair.
    static constexpr uint64_t kMaskA = 0x5A17C3E94D2B8F06ull;
    static constexpr uint64_t kMaskB = 0xB3E05D7291C4A6F8ull;
    // A record name is at most this long; a record claiming more ends the read.
    static constexpr int kMaxNameLength = 135;

    // Ids in this range name action commands: they map a name back to its id.
    static constexpr uint32_t kFirstCommandId = 1001;
    static constexpr uint32_t kLastCommandId = 2999;

    GameDataNameTable();

    // The one process-wide table, created on first use.
    static GameDataNameTable& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Reads "gamedata.dat" (the UI names), the only table the game loads.
    void Load();
    void LoadFile(int type);
    void AddEntry(int type, uint32_t id, const std::string& name);
    // Back to the constructed state: nothing loaded.
    void Clear();
    bool IsLoaded() const { return m_loaded; }

    // The name stored under the id, or a message text saying why there is none.
    void GetName(int type, uint32_t id, std::string& out) const;
    std::string GetName(int type, uint32_t id) const;
    // The same into a caller buffer of `size` bytes; a longer result is cut, always terminated.
    void GetNameInto(int type, uint32_t id, char* out, std::size_t size) const;
    template <std::size_t N> void GetNameInto(int type, uint32_t id, char (&out)[N]) const {
        GetNameInto(type, id, out, N);
    }
    // Whether the table holds a name under the id (GetName answers a message text otherwise).
    bool HasName(int type, uint32_t id) const;
    // The id of a command name; 0 when absent.
    uint32_t GetId(const std::string& name) const;

    static const char* GetFileName(int type);

private:
    std::map<uint32_t, std::string>* GetMap(int type);
    const std::map<uint32_t, std::string>* GetMap(int type) const;

    uint64_t m_maskA;
    uint64_t m_maskB;
    std::map<uint32_t, std::string> m_uiNames;
    std::map<uint32_t, std::string> m_objNames;
    std::map<uint32_t, std::string> m_sprNames;
    std::map<std::string, uint32_t> m_commandIds;
    bool m_loaded;
};

} // namespace Game
