/*
 * Writes small zip archives from entries held in memory and can then alter one byte of such a
 * file. Storing an entry uncompressed ties the two together, since its data can then be found in
 * the file.
 */
#include "devworld/ZipFixture.h"

#include "devworld/TempDir.h"

#include <zip.h>
#include <zlib.h>

#include <fstream>

namespace TestSupport {

bool WriteZipFixture(const std::string& path, const std::vector<ZipFixtureEntry>& entries) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) {
        return false;
    }
    bool ok = true;
    for (const ZipFixtureEntry& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_sec = static_cast<uInt>(entry.second);
        info.tmz_date.tm_min = static_cast<uInt>(entry.minute);
        info.tmz_date.tm_hour = static_cast<uInt>(entry.hour);
        info.tmz_date.tm_mday = static_cast<uInt>(entry.day);
        info.tmz_date.tm_mon = static_cast<uInt>(entry.month);
        info.tmz_date.tm_year = static_cast<uInt>(entry.year);
        // Method 0 copies the data as it is, which lets DamageFileBytes find it by its text.
        const int method = entry.stored ? 0 : Z_DEFLATED;
        const int level = entry.stored ? 0 : Z_DEFAULT_COMPRESSION;
        if (zipOpenNewFileInZip(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                level) != ZIP_OK) {
            ok = false;
            break;
        }
        // Entries without data, such as directories, skip the write but are still opened and
        // closed, which records them.
        if (!entry.data.empty() && zipWriteInFileInZip(archive, entry.data.data(),
                                                       static_cast<unsigned>(entry.data.size())) != ZIP_OK) {
            ok = false;
        }
        if (zipCloseFileInZip(archive) != ZIP_OK) {
            ok = false;
        }
        if (!ok) {
            break;
        }
    }
    // Reached after a failed entry too, so the handle is released on each path.
    if (zipClose(archive, nullptr) != ZIP_OK) {
        ok = false;
    }
    return ok;
}

bool DamageFileBytes(const std::string& path, const std::string& needle) {
    std::string bytes = TempDir::Read(path);
    // The first match may lie in an entry's name, so choose text found only in the data.
    const std::size_t at = bytes.find(needle);
    if (needle.empty() || at == std::string::npos) {
        return false;
    }
    // Flipping the lowest bit turns 'a' (0x61) into 0x60 and leaves the file's length and offsets
    // unchanged.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace TestSupport
