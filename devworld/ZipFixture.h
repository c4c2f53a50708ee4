#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// One entry of a fixture archive. A name ending in '/' is a directory entry.
struct ZipFixtureEntry {
    std::string name;
    std::string data;
    bool stored = false; // kept uncompressed instead of deflated
    // Modification date as local time; month 0 to 11.
    int year = 2014;
    int month = 2;
    int day = 5;
    int hour = 10;
    int minute = 20;
    int second = 30;
};

// Writes a real zip archive with minizip's writer; false on any failure.
bool WriteZipFixture(const std::string& path, const std::vector<ZipFixtureEntry>& entries);

// Flips one byte of the first occurrence of `needle` in the file (a damaged stored entry); false when
// the bytes are not found.
bool DamageFileBytes(const std::string& path, const std::string& needle);

} // namespace TestSupport
