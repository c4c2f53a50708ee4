#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Paths use '/' as the separator; '\' is accepted on input and turned into '/'.
namespace Engine {

// Size of every fixed path buffer: the data directory, Engine::DataPath and
// the outputs of SplitPath. A path that does not fit is refused, never cut.
constexpr std::size_t kPathBufferSize = 1024;

std::string ConvertBackslashes(std::string path);
// Copies the path with '\' turned into '/' into a buffer of kPathBufferSize
// bytes. A path that does not fit leaves the buffer empty and gives false.
bool ConvertBackslashesTo(char* destination, const std::string& path);

// The part after the last '/' or '\'.
std::string GetFileName(const std::string& path);
// The file name cut before its last '.'.
std::string GetFileTitle(const std::string& path);
// The text after the last '.' of the whole path (the search does not stop at
// a separator), lower-cased when asked; empty when there is no '.'.
std::string GetFileExtension(const std::string& path, bool lowerCase);
// The path cut before its last '.'.
std::string RemoveFileExtension(std::string path);

// Normalises the path ('\' to '/', empty components and "." dropped, ".."
// taking back one component) and writes its directory, title and extension
// into buffers of kPathBufferSize bytes; any buffer may be null. A null or
// empty path leaves the buffers untouched; a part that does not fit is
// written as the empty string.
void SplitPath(const char* path, char* directory, char* title, char* extension);
// The directory part of SplitPath.
std::string GetDirectoryPath(const std::string& path);

bool MakeDirectory(const std::string& path);
// Creates the directory and its missing parents; true when it exists afterwards.
bool MakeDirectoryChain(const std::string& path);
void MakeDirectories(const std::string& path);

// Copies in blocks of 131,072 bytes; false when either file does not open or
// a read or write fails.
bool CopyFile(const std::string& source, const std::string& destination);

// True for an existing regular file (not a directory).
bool IsFileExist(const char* path);
inline bool IsFileExist(const std::string& path) {
    return IsFileExist(path.c_str());
}

// Length of an open file; its position is kept.
unsigned int GetFileSize(std::FILE* file);

} // namespace Engine
