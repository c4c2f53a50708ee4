#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Engine {

// Unpacks a zip archive into the folder that holds it, making folders on the way and dating each file
// from its entry. Made on the caller's stack for one extraction; the result codes go into the callers'
// error texts:
//   0 every entry written            1 the archive does not open (also with ".zip" appended)
//   3 global information unreadable  5 moving to the next entry failed
//   8 an entry's information is unreadable, or its name too long for a path
//   9 no copy buffer                 10 an entry does not open for reading
//   11 an output file cannot be created, the entry's name would leave the destination, or the
//      refusal test refused it
//   12 reading an entry failed       13 writing an output file failed
//   14 closing an entry failed (a checksum mismatch)
class ZipExtractor {
public:
    // minizip's archive handle.
    using ArchiveHandle = void*;

    // An entry's broken-down modification date: month 0 to 11, full year.
    struct EntryDate {
        unsigned int second;
        unsigned int minute;
        unsigned int hour;
        unsigned int day;
        unsigned int month;
        unsigned int year;
    };

    static constexpr int kCopyBufferSize = 8192;
    static constexpr int kNameBufferSize = 1024;

    // Answers, for an entry's output path (the destination, '/' and the entry's name), whether the entry
    // must not be written; it says why itself.
    using RefusalTest = std::function<bool(const std::string& outputPath)>;

    explicit ZipExtractor(const char* archivePath);

    void SetRefusalTest(RefusalTest test) { m_refusalTest = std::move(test); }

    int Extract();
    // The sum of the entries' unpacked sizes as the archive's directory states them (what extracting
    // writes at most: each entry is read no further than its stated size); false when it does not open.
    bool GetUnpackedSize(unsigned long long& total) const;
    // Walks every entry; stops at the first failure, leaving the entries written before it.
    // Without overwrite an existing output file is left as it is.
    int ExtractAll(ArchiveHandle archive, bool withoutPath, bool overwrite, const char* password);
    int ExtractCurrentFile(ArchiveHandle archive, bool withoutPath, bool overwrite, const char* password);
    // Sets the access and modification times of the file to the date read as local time.
    static int SetFileTime(const char* path, const EntryDate& date);

    const std::string& GetDestination() const { return m_destination; }

private:
    std::string m_archivePath;
    std::string m_destination;
    RefusalTest m_refusalTest;
};

} // namespace Engine
