/*
 * Unpacks a zip archive into the folder the archive lies in, using minizip. Extract opens the
 * archive and ExtractAll walks its directory, handing each entry to ExtractCurrentFile, which
 * checks the name, writes the data through a PartFile and sets the entry's date. The first entry
 * that fails ends the walk with a non-zero code, and entries written before it stay.
 * GetUnpackedSize reads only the directory, so a caller can compare the stated sizes with the free
 * space before anything is written. A refusal test has to be set before Extract to have any
 * effect.
 */
#include "engine/resources/ZipExtractor.h"

#include "engine/core/FileUtility.h"
#include "engine/core/RelativePath.h"
#include "engine/resources/PartFile.h"

#include <unzip.h>
#include <utime.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

namespace Engine {

namespace {

// minizip does not find the end record of an archive that holds nothing else, so an archive of no
// entries is recognised here: one end record with zero entries and its comment.
bool IsEmptyArchive(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    unsigned char record[22];
    const bool read = std::fread(record, 1, sizeof record, file) == sizeof record;
    const unsigned int size = GetFileSize(file);
    std::fclose(file);
    if (!read || std::memcmp(record, "PK\x05\x06", 4) != 0) {
        return false;
    }
    // Disk numbers, entry counts, and the directory's size and offset are all zero when the
    // archive has no entries.
    for (int i = 4; i < 20; ++i) {
        if (record[i] != 0) {
            return false;
        }
    }
    // The length is stored low byte first: bytes 5 and 1 give 5 + 256 = 261, so the file must be
    // exactly 283 bytes long.
    const unsigned int commentLength = record[20] | (record[21] << 8);
    return size == sizeof record + commentLength;
}

} // namespace

ZipExtractor::ZipExtractor(const char* archivePath)
    : m_archivePath(archivePath != nullptr ? archivePath : "") {
    m_destination = GetDirectoryPath(m_archivePath);
    // A bare file name lies in the working folder, not at the file-system root.
    if (m_destination.empty()) {
        m_destination.push_back('.');
    }
}

// Returns 0 on success, also for an archive without entries, and 1 when no archive can be opened.
// A path that does not open is tried once more with ".zip" added.
int ZipExtractor::Extract() {
    if (m_archivePath.empty()) {
        return 1;
    }
    unzFile archive = unzOpen64(m_archivePath.c_str());
    if (archive == nullptr) {
        archive = unzOpen64((m_archivePath + ".zip").c_str());
        if (archive == nullptr) {
            return IsEmptyArchive(m_archivePath) || IsEmptyArchive(m_archivePath + ".zip") ? 0 : 1;
        }
    }
    const int result = ExtractAll(archive, false, true, nullptr);
    unzClose(archive);
    return result;
}

// Adds up the sizes the directory states, without unpacking. On false the total may cover only
// part of the entries or be 0.
bool ZipExtractor::GetUnpackedSize(unsigned long long& total) const {
    total = 0;
    unzFile archive = m_archivePath.empty() ? nullptr : unzOpen64(m_archivePath.c_str());
    if (archive == nullptr) {
        return IsEmptyArchive(m_archivePath);
    }
    bool ok = true;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        // A hostile directory may state sizes that add up past the type: the total saturates.
        total = info.uncompressed_size > ~0ULL - total ? ~0ULL : total + info.uncompressed_size;
    }
    unzClose(archive);
    return ok;
}

int ZipExtractor::ExtractAll(ArchiveHandle archive, bool withoutPath, bool overwrite, const char* password) {
    unz_global_info64 info;
    if (unzGetGlobalInfo64(archive, &info) != UNZ_OK) {
        return 3;
    }
    for (ZPOS64_T i = 0; i < info.number_entry; ++i) {
        const int result = ExtractCurrentFile(archive, withoutPath, overwrite, password);
        if (result != 0) {
            return result;
        }
        // Moves on only while another entry is due, because minizip reports the end of the list as
        // an error code.
        if (i + 1 < info.number_entry && unzGoToNextFile(archive) != UNZ_OK) {
            return 5;
        }
    }
    return 0;
}

int ZipExtractor::ExtractCurrentFile(ArchiveHandle archive, bool withoutPath, bool overwrite,
                                     const char* password) {
    unz_file_info64 info;
    char name[kNameBufferSize] = {};
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return 8;
    }
    // minizip cuts a longer name without terminating it; a cut name would write another file.
    if (info.size_filename >= sizeof name) {
        return 8;
    }
    const std::string entryName(name);
    const std::string fullPath = m_destination + "/" + entryName;
    if (fullPath.size() >= static_cast<std::size_t>(kNameBufferSize)) {
        return 8;
    }
    // The entry's own name must stay inside the destination; the refusal test then sees the full
    // path. Both come before any folder or file is made.
    if (!IsContainedRelativePath(entryName) || (m_refusalTest && m_refusalTest(fullPath))) {
        return 11;
    }

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBufferSize]);
    if (!buffer) {
        return 9;
    }

    const std::size_t separator = fullPath.find_last_of("/\\");
    const std::size_t fileStart = separator == std::string::npos ? 0 : separator + 1;
    // Nothing follows the last separator, as in "res/img/", so the entry names a folder.
    if (fileStart == fullPath.size()) {
        // A directory entry.
        if (!withoutPath) {
            MakeDirectory(fullPath);
        }
        return 0;
    }

    // Without paths only the bare file name is left, which lies in the working folder rather than
    // in the destination.
    const std::string outputPath = withoutPath ? fullPath.substr(fileStart) : fullPath;
    if (!overwrite && IsFileExist(outputPath)) {
        return 0;
    }
    if (unzOpenCurrentFilePassword(archive, password) != UNZ_OK) {
        return 10;
    }
    // The entry is written to a file of its own beside the target and replaces the target only when it
    // is whole and its checksum held, so an interrupted patch leaves the old file or the new one.
    PartFile output(outputPath, 0666);
    // The parent folders are made only when the first attempt to open fails, so files in existing
    // folders skip that work.
    if (!output.Open() && !withoutPath && separator != std::string::npos) {
        MakeDirectories(fullPath.substr(0, separator));
        output.Open();
    }
    if (output.GetPath().empty()) {
        // The entry is open in minizip by now, so this exit has to close it.
        unzCloseCurrentFile(archive);
        return 11;
    }

    int result = 0;
    for (;;) {
        const int count = unzReadCurrentFile(archive, buffer.get(), kCopyBufferSize);
        // A negative count is a read or decompression error, and zero is the end of the entry.
        if (count < 0) {
            result = 12;
            break;
        }
        if (count == 0) {
            break;
        }
        if (!output.Write(buffer.get(), static_cast<std::size_t>(count))) {
            result = 13;
            break;
        }
    }
    if (result == 0 && !output.Finish()) {
        result = 13;
    }
    // minizip reports a checksum mismatch only on this close, so it must come before Commit. An
    // earlier error keeps its own code.
    if (unzCloseCurrentFile(archive) != UNZ_OK && result == 0) {
        result = 14;
    }
    if (result == 0) {
        const EntryDate date = {info.tmu_date.tm_sec,  info.tmu_date.tm_min, info.tmu_date.tm_hour,
                                info.tmu_date.tm_mday, info.tmu_date.tm_mon, info.tmu_date.tm_year};
        // Dated before the commit, so the file already has its time when it takes the target's
        // place. A failure to set the time is ignored.
        SetFileTime(output.GetPath().c_str(), date);
        if (!output.Commit()) {
            result = 11;
        }
    }
    return result;
}

int ZipExtractor::SetFileTime(const char* path, const EntryDate& date) {
    std::tm local{};
    local.tm_sec = static_cast<int>(date.second);
    local.tm_min = static_cast<int>(date.minute);
    local.tm_hour = static_cast<int>(date.hour);
    local.tm_mday = static_cast<int>(date.day);
    local.tm_mon = static_cast<int>(date.month);
    // mktime counts years from 1900: 2024 becomes 124, while a value such as 124 is passed on
    // unchanged. The month needs no shift, as minizip also counts from 0.
    local.tm_year = date.year > 1900 ? static_cast<int>(date.year) - 1900 : static_cast<int>(date.year);
    // Zip dates are local time without a daylight-saving flag; -1 lets mktime work it out.
    local.tm_isdst = -1;
    utimbuf times;
    times.actime = std::mktime(&local);
    times.modtime = times.actime;
    return utime(path, &times);
}

} // namespace Engine
