/*
 * Cuts paths into parts and does small file and directory jobs with stdio and POSIX calls.
 * Splitting works on the text alone, never asking the file system, and its results reach C callers
 * through fixed-size buffers that are left empty when a part does not fit. Building a directory
 * chain judges success by what stands at the path in the end, not by each mkdir call.
 */
#include "engine/core/FileUtility.h"

#include "engine/core/StringUtil.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace Engine {

namespace {

constexpr std::size_t kCopyBlockSize = 131072;
constexpr std::size_t kMaxPathComponents = 1023;

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Writes text into a kPathBufferSize buffer, or the empty string when it does not fit.
bool CopyToPathBuffer(char* destination, const std::string& text) {
    if (destination == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(text.c_str()); // stop at an embedded zero like a C string
    if (length >= kPathBufferSize) {
        destination[0] = '\0';
        return false;
    }
    std::memcpy(destination, text.c_str(), length + 1);
    return true;
}

struct SplitParts {
    std::string directory;
    std::string title;
    std::string extension;
};

// Resolves "." and ".." by keeping a stack of components; the last one left is the file name.
// "/a/./b/../c.tar.gz" gives directory "/a", title "c.tar" and extension "gz", and "a/b/" gives
// directory "a" and title "b".
SplitParts Split(const std::string& rawPath) {
    const std::string path = ConvertBackslashes(rawPath);
    std::vector<std::string> kept;
    std::size_t taken = 0;
    std::size_t pos = 0;
    while (pos < path.size() && taken < kMaxPathComponents) {
        const std::size_t end = path.find('/', pos);
        const std::size_t stop = end == std::string::npos ? path.size() : end;
        // Leading and doubled slashes make empty components, which are skipped and not counted
        // against the limit.
        if (stop > pos) {
            ++taken;
            const std::string component = path.substr(pos, stop - pos);
            if (component == "..") {
                if (!kept.empty()) {
                    kept.pop_back();
                }
            } else if (component != ".") {
                kept.push_back(component);
            }
        }
        pos = stop + 1;
    }

    SplitParts parts;
    const bool rooted = !path.empty() && path[0] == '/';
    if (rooted) {
        parts.directory.push_back('/');
    }
    // Written as i + 1 < size because size() - 1 would wrap round to a huge value when nothing was
    // kept.
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        if (i > 0) {
            parts.directory += '/';
        }
        parts.directory += kept[i];
    }
    if (!kept.empty()) {
        // Only the last component is searched for a dot, so one in a directory name is never taken
        // for the extension.
        parts.title = RemoveFileExtension(kept.back());
        parts.extension = GetFileExtension(kept.back(), false);
    }
    return parts;
}

} // namespace

std::string ConvertBackslashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

bool ConvertBackslashesTo(char* destination, const std::string& path) {
    return CopyToPathBuffer(destination, ConvertBackslashes(path));
}

std::string GetFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetFileTitle(const std::string& path) {
    std::string name = GetFileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

std::string GetFileExtension(const std::string& path, bool lowerCase) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return std::string();
    }
    std::string extension = path.substr(dot + 1);
    return lowerCase ? ToLower(std::move(extension)) : extension;
}

std::string RemoveFileExtension(std::string path) {
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos) {
        path.resize(dot);
    }
    return path;
}

// Any output may be null; an empty or null path leaves every buffer as it was.
void SplitPath(const char* path, char* directory, char* title, char* extension) {
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    const SplitParts parts = Split(path);
    if (directory != nullptr) {
        CopyToPathBuffer(directory, parts.directory);
    }
    if (title != nullptr) {
        CopyToPathBuffer(title, parts.title);
    }
    if (extension != nullptr) {
        CopyToPathBuffer(extension, parts.extension);
    }
}

std::string GetDirectoryPath(const std::string& path) {
    if (path.empty()) {
        return std::string();
    }
    return Split(path).directory;
}

bool MakeDirectory(const std::string& path) {
    // False as well when the directory already exists, since mkdir then fails with EEXIST.
    return ::mkdir(path.c_str(), 0775) == 0;
}

bool MakeDirectoryChain(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::string copy = path;
    if (copy.size() > 1 && copy.back() == '/') {
        copy.pop_back();
    }
    if (::mkdir(copy.c_str(), 0775) == 0) {
        return true;
    }
    // Tries each prefix in turn: "a/b/c" makes "a", "a/b" and, at i equal to the size, the whole
    // path. Starting at 1 keeps the leading slash of a rooted path from giving an empty prefix.
    for (std::size_t i = 1; i <= copy.size(); ++i) {
        if (i < copy.size() && !IsSeparator(copy[i])) {
            continue;
        }
        const std::string prefix = copy.substr(0, i);
        // Prefixes that already exist fail here too, which is expected; ENOENT means the parent is
        // not there, so going on is useless.
        if (::mkdir(prefix.c_str(), 0775) != 0 && errno == ENOENT) {
            return false;
        }
    }
    // A file standing where a directory should be makes mkdir fail with
    // something other than ENOENT; only a real directory counts as success.
    struct stat info;
    return ::stat(copy.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void MakeDirectories(const std::string& path) {
    MakeDirectoryChain(path);
}

bool CopyFile(const std::string& source, const std::string& destination) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    std::FILE* out = std::fopen(destination.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return false;
    }
    std::unique_ptr<unsigned char[]> block(new unsigned char[kCopyBlockSize]);
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(block.get(), 1, kCopyBlockSize, in);
        if (n == 0) {
            // fread gives 0 at the end and on an error alike; ferror tells them apart.
            ok = std::ferror(in) == 0;
            break;
        }
        if (std::fwrite(block.get(), 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    std::fclose(in);
    // fclose writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(out) != 0) {
        ok = false;
    }
    return ok;
}

bool IsFileExist(const char* path) {
    if (path == nullptr) {
        return false;
    }
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts and a directory does not.
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

unsigned int GetFileSize(std::FILE* file) {
    if (file == nullptr) {
        return 0;
    }
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const long end = std::ftell(file);
    // The caller's position is put back, so asking for the size does not disturb a read in
    // progress.
    std::fseek(file, position, SEEK_SET);
    return end < 0 ? 0 : static_cast<unsigned int>(end);
}

} // namespace Engine
