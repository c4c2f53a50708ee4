/*
 * Checks and tidies relative paths by walking their components as text, without touching the file
 * system.
 */
#include "engine/core/RelativePath.h"

namespace Engine {

bool IsContainedRelativePath(std::string_view path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        // Only a whole component counts: "a/../b" is refused, "a/..b" passes.
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        // After the last component end is the path's size, so start passes it and the loop stops.
        start = end + 1;
    }
    return true;
}

std::string NormalizeRelativePath(const std::string& path) {
    std::string normalized;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::size_t length = end - start;
        // ".." is kept and outer slashes vanish: "/a/../b/" gives "a/../b".
        if (length != 0 && path.compare(start, length, ".") != 0) {
            if (!normalized.empty()) {
                normalized.push_back('/');
            }
            normalized.append(path, start, length);
        }
        start = end + 1;
    }
    return normalized;
}

} // namespace Engine
