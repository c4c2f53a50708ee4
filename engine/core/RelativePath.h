#pragma once

#include <string>
#include <string_view>

namespace Engine {

// True for a non-empty relative path that stays below the folder it is joined to: not absolute and
// without a ".." component, '\' counting as a separator (the path helpers turn it into '/'). Every name
// that comes from outside the code (name tables, package and removed-file lists, archive entries, server
// answers, settings) passes this where it is joined to a folder.
bool IsContainedRelativePath(std::string_view path);

// The path with empty and "." components dropped and '/' between the rest ("./a//b" gives "a/b"), so
// two spellings of one file compare equal. Only '/' separates: on this system '\' is part of a name.
std::string NormalizeRelativePath(const std::string& path);

} // namespace Engine
