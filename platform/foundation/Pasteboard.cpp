/*
 * Stores bytes in the file system as root folder, board folder, then one file per type, with board
 * and type names escaped into file names. Handles carry just a name and a flag, and work out their
 * path anew on each call, so the files and the process-wide root setting are the shared state.
 * Writers first make or check the folders and then replace a file atomically; readers open the
 * file directly and treat a missing one as no data. Folders and files are checked for kind and
 * owner before their content is used.
 */
#include "platform/foundation/Pasteboard.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/log/Log.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace Platform {
namespace {

constexpr const char* kPasteboardTag = "Pasteboard";
// The leading dot keeps the mark apart from type files, because escaping turns a dot in a type
// name into "%2E".
constexpr const char* kPersistentMark = ".persistent";
// File names stay well inside NAME_MAX after escaping.
constexpr std::size_t kMaxPasteboardNameBytes = 120;

// Empty means that no folder was set, and GetRootFolder then goes on to the environment.
std::string& PasteboardRootSetting() {
    static std::string root;
    return root;
}

// Letters, digits, '-' and '_' stay; every other byte (the dot too, so no name is "." or "..") is "%XX".
std::string EscapePasteboardName(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        // Plain char may be signed, and a byte such as 0xE9 would then give a negative index into
        // the hex digits. As unsigned it splits into 14 and 9, giving "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string UnescapePasteboardName(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Both hex digits must be present: "a%2Eb" gives "a.b", while a '%' with fewer than two
        // characters after it is copied as it stands.
        if (name[i] == '%' && i + 2 < name.size()) {
            out += static_cast<char>(std::strtol(name.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

// A folder of ours, owner-only: made when missing; an existing one must be a real folder (no link) owned by
// this user, and is narrowed to 0700.
bool EnsurePrivateFolder(const std::string& path) {
    // Trying to create first avoids a gap between a test for existence and the creation. A path
    // that already exists goes on to the checks below.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    // lstat looks at the path itself, so a link to a folder fails the folder test even when its
    // target belongs to this user.
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        Log(LogLevel::Warning, kPasteboardTag, "refusing pasteboard folder %s", path.c_str());
        return false;
    }
    if ((info.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0) {
        return false;
    }
    return true;
}

// Missing parents of the root are made owner-only; the root itself, and the per-user folder of the shared
// temporary folder, must be ours.
bool EnsureParentChain(const std::string& path) {
    struct stat info {};
    // Anything that exists ends the recursion, and stat follows links, so existing parents may be
    // links or belong to someone else. With just "/a" present, "/a/b/c" makes "/a/b" and then
    // "/a/b/c".
    if (path.empty() || stat(path.c_str(), &info) == 0) {
        return true;
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !EnsureParentChain(path.substr(0, slash))) {
        return false;
    }
    return EnsurePrivateFolder(path);
}

bool EnsureBoardFolder(const std::string& root, const std::string& folder) {
    const std::size_t slash = root.find_last_of('/');
    const std::string parent =
        slash == std::string::npos || slash == 0 ? std::string() : root.substr(0, slash);
    // Every user can create entries in /tmp, so a parent below it, such as "/tmp/kelvarin-1000",
    // must pass the ownership check even if it exists. Parents elsewhere are created when missing
    // and otherwise accepted.
    if (parent.rfind("/tmp/", 0) == 0 ? !EnsurePrivateFolder(parent) : !EnsureParentChain(parent)) {
        return false;
    }
    // Outermost first: the board's folder cannot be made before the root exists.
    return EnsurePrivateFolder(root) && EnsurePrivateFolder(folder);
}

std::optional<std::vector<std::uint8_t>> ReadPasteboardFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::vector<std::uint8_t>> result;
    // Checked on the open descriptor, so the file examined is the file read even if another
    // process renames a new one over the path. The size limit is tested before the buffer is
    // allocated.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() && info.st_size >= 0 &&
        static_cast<std::uint64_t>(info.st_size) <= Pasteboard::kMaxItemBytes) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        bool ok = true;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // End of file before the recorded size means that the file shrank while being read;
            // the partial bytes are dropped. An empty file skips the loop and gives an empty
            // vector, not none.
            if (n <= 0) {
                ok = false;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (ok) {
            result = std::move(bytes);
        }
    }
    close(fd);
    return result;
}

// Tests without creating the folder or changing its mode, so lookups leave the disk as it was.
bool IsPasteboardFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

} // namespace

std::string Pasteboard::GetRootFolder() {
    if (!PasteboardRootSetting().empty()) {
        return PasteboardRootSetting();
    }
    if (const char* fromParent = std::getenv(kRootEnvironmentVariable);
        fromParent != nullptr && *fromParent) {
        return fromParent;
    }
    // A relative runtime path is ignored, since it would depend on each process's working
    // directory.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
        return std::string(runtime) + "/" + kFolderName;
    }
    return "/tmp/kelvarin-" + std::to_string(getuid()) + "/" + kFolderName;
}

void Pasteboard::SetRootFolder(const std::string& path) {
    // Existing handles follow the change, as they ask for the root on every call. An empty path
    // removes the setting.
    PasteboardRootSetting() = path;
}

void Pasteboard::ResetInstance() {
    PasteboardRootSetting().clear();
}

Pasteboard Pasteboard::General() {
    return Pasteboard(kGeneralName, true);
}

std::optional<Pasteboard> Pasteboard::WithName(const std::string& name, bool create) {
    if (name.empty() || name.size() > kMaxPasteboardNameBytes) {
        return std::nullopt;
    }
    Pasteboard board(name, false);
    // An existing board is returned whatever `create` says; the folder chain is made just for a
    // missing one.
    const std::string folder = board.GetFolder();
    if (IsPasteboardFolder(folder)) {
        return board;
    }
    if (!create || !EnsureBoardFolder(GetRootFolder(), folder)) {
        return std::nullopt;
    }
    return board;
}

bool Pasteboard::Remove(const std::string& name) {
    if (name.empty() || name.size() > kMaxPasteboardNameBytes) {
        return false;
    }
    // The general pasteboard cannot be removed here: the name "general" leads to the folder
    // "general", not ".general".
    const std::string folder = Pasteboard(name, false).GetFolder();
    if (!IsPasteboardFolder(folder)) {
        return false;
    }
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            if (file != "." && file != "..") {
                // Hidden files such as the persistence mark go too, because rmdir needs an empty
                // folder. Whatever cannot be unlinked, a subfolder for example, makes the final
                // rmdir fail and the result false.
                unlink((folder + "/" + file).c_str());
            }
        }
        closedir(dir);
    }
    return rmdir(folder.c_str()) == 0;
}

std::string Pasteboard::GetFolder() const {
    return GetRootFolder() + "/" + (m_general ? std::string(".general") : EscapePasteboardName(m_name));
}

bool Pasteboard::IsPersistent() const {
    struct stat info {};
    return lstat((GetFolder() + "/" + kPersistentMark).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Pasteboard::SetPersistent(bool persistent) {
    const std::string folder = GetFolder();
    if (!EnsureBoardFolder(GetRootFolder(), folder)) {
        return false;
    }
    const std::string mark = folder + "/" + kPersistentMark;
    if (!persistent) {
        // A mark that was not there counts as cleared, so repeating the call succeeds.
        return unlink(mark.c_str()) == 0 || errno == ENOENT;
    }
    return WriteFileAtomically(mark, {});
}

std::optional<std::vector<std::uint8_t>> Pasteboard::GetData(const std::string& type) const {
    if (type.empty() || type.size() > kMaxPasteboardNameBytes) {
        return std::nullopt;
    }
    return ReadPasteboardFile(GetFolder() + "/" + EscapePasteboardName(type));
}

bool Pasteboard::SetData(const std::vector<std::uint8_t>& data, const std::string& type) {
    return SetData(data.data(), data.size(), type);
}

bool Pasteboard::SetData(const std::uint8_t* data, std::size_t size, const std::string& type) {
    // The size limit matches the one in ReadPasteboardFile, so an item too large to be read back
    // is refused before any folder is made.
    if (type.empty() || type.size() > kMaxPasteboardNameBytes || size > kMaxItemBytes) {
        return false;
    }
    const std::string folder = GetFolder();
    if (!EnsureBoardFolder(GetRootFolder(), folder)) {
        return false;
    }
    if (!WriteFileAtomically(folder + "/" + EscapePasteboardName(type),
                             std::string_view(reinterpret_cast<const char*>(data), size))) {
        Log(LogLevel::Warning, kPasteboardTag, "cannot write pasteboard %s", m_name.c_str());
        return false;
    }
    return true;
}

bool Pasteboard::RemoveType(const std::string& type) {
    if (type.empty() || type.size() > kMaxPasteboardNameBytes) {
        return false;
    }
    const std::string path = GetFolder() + "/" + EscapePasteboardName(type);
    // Succeeds as well when the type or the whole board does not exist, since the type is absent
    // either way.
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::vector<std::string> Pasteboard::GetTypes() const {
    std::vector<std::string> types;
    // A board not yet written has no folder and gives an empty list.
    if (DIR* dir = opendir(GetFolder().c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            // Hidden names are our marks and temporary files; escaped type names never start with a dot.
            if (!file.empty() && file.find('.') == std::string::npos) {
                types.push_back(UnescapePasteboardName(file));
            }
        }
        closedir(dir);
    }
    // Directory order is unspecified, and sorting happens after unescaping because the orders
    // differ: "a-b" comes before "a.b", but "a%2Eb" comes before "a-b".
    std::sort(types.begin(), types.end());
    return types;
}

} // namespace Platform
