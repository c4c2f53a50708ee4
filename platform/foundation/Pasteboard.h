#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Pasteboards shared between the applications of one user: the general one and named ones, each holding
// bytes per type. They never touch the desktop clipboard: each pasteboard is a folder of owner-only files
// (0600 in a 0700 tree) under the user's runtime folder, one file per type, every write a new file renamed
// over the old, so another process sees the old bytes or the new ones. Other programs write these files
// too: reads refuse links, non-regular files and oversized content. A handle is cheap; the state lives in
// the files, so a pasteboard outlives the process that wrote it.
class Pasteboard {
public:
    static constexpr const char* kGeneralName = "general";
    // The folder below the runtime folder that holds the pasteboards.
    static constexpr const char* kFolderName = "kelvarin-pasteboards";
    // Content larger than this is not read.
    static constexpr std::size_t kMaxItemBytes = std::size_t{64} << 20;

    // The general pasteboard (made on first write).
    static Pasteboard General();
    // A named pasteboard; none when it does not exist and `create` is false, when the name is empty or too
    // long, or when the folder cannot be made.
    static std::optional<Pasteboard> WithName(const std::string& name, bool create);
    // Removes a named pasteboard with everything on it.
    static bool Remove(const std::string& name);

    // The folder that holds every pasteboard: the set one, else "$XDG_RUNTIME_DIR/kelvarin-pasteboards",
    // else "/tmp/kelvarin-<uid>/kelvarin-pasteboards". Tests point it into a temporary folder; child
    // processes inherit it through the environment variable below.
    static std::string GetRootFolder();
    static void SetRootFolder(const std::string& path);
    static constexpr const char* kRootEnvironmentVariable = "KELVARIN_PASTEBOARD_ROOT";
    // Tests only: back to the default folder.
    static void ResetInstance();

    const std::string& GetName() const { return m_name; }

    // A persistent pasteboard stays when its owner ends; the mark is kept with the pasteboard.
    bool IsPersistent() const;
    bool SetPersistent(bool persistent);

    // The bytes under `type`; none when the type was never written or cannot be read.
    std::optional<std::vector<std::uint8_t>> GetData(const std::string& type) const;
    // Replaces the bytes under `type` (empty bytes are kept as an empty item); false when writing failed.
    bool SetData(const std::vector<std::uint8_t>& data, const std::string& type);
    bool SetData(const std::uint8_t* data, std::size_t size, const std::string& type);
    bool RemoveType(const std::string& type);
    // The types present, sorted.
    std::vector<std::string> GetTypes() const;

private:
    Pasteboard(std::string name, bool general) : m_name(std::move(name)), m_general(general) {}
    std::string GetFolder() const;

    std::string m_name;
    // The general pasteboard's folder is one no escaped name can give, so a board named "general" is another.
    bool m_general = false;
};

} // namespace Platform
