#pragma once

#include <string>

namespace Engine {

// True for a non-empty relative path that stays below the folder it is joined to: not absolute and
// without a ".." component, '\' counting as a separator. Names from servers and archives pass this
// before they become local paths.
bool IsContainedRelativePath(const std::string& path);

// The path with empty and "." components dropped and '/' between the rest ("./a//b" gives "a/b"), so
// two spellings of one file compare equal. Only '/' separates: on this system '\' is part of a name.
std::string NormalizeRelativePath(const std::string& path);

} // namespace Engine
