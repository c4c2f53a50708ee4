#pragma once

#include <map>
#include <string>

namespace Engine {

// A text file of key lines each followed by a value line, held in memory as
// an ordered map. Lines end with LF or CR LF; blank lines and the whitespace
// at the start of a line are ignored; a key line starting with "//" is a
// comment; a value line starting with '$' stands for the empty value. Written
// back as "key\nvalue\n\n" per entry in key order, "$EMPTY" for empty values.
class KeyValueFile {
public:
    KeyValueFile();
    // Closes, so a table with write-back on saves itself.
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    // Remembers the path and the flag, then loads; a missing file is no error.
    void Open(const char* path, bool writeBack);
    // Adds the file's pairs to the entries; a later pair replaces an earlier one.
    void Load(const char* path);
    // Saves when write-back is on and there are entries, then forgets path and entries.
    void Close();
    void SetWriteBack(bool writeBack) { m_writeBack = writeBack; }
    bool GetWriteBack() const { return m_writeBack; }

    // Owner-only files (for a file that carries an account id) are written readable and writable by their
    // owner alone, whatever the umask; the file they replace gets that mode too.
    void SetOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }
    bool GetOwnerOnly() const { return m_ownerOnly; }

    bool Save(bool skipWhenEmpty);
    // With skipWhenEmpty set an empty table leaves the file untouched. The file
    // is replaced only once it has been written in full, so a failed write
    // never leaves it half-written; false on failure.
    bool SaveAs(const char* path, bool skipWhenEmpty);

    void SetInt(const char* key, int value);
    // "0x" texts read as hexadecimal; an unparsable value reads as 0.
    int GetInt(const char* key, int defaultValue) const;
    void SetFloat(const char* key, float value);
    float GetFloat(const char* key, float defaultValue) const;
    void SetString(const char* key, const char* value);
    std::string GetString(const char* key, const std::string& defaultValue) const;
    // A null key removes every entry.
    void Remove(const char* key);
    bool HasKey(const char* key) const;

    const std::string& GetPath() const { return m_path; }
    const std::map<std::string, std::string>& GetEntries() const { return m_entries; }

private:
    std::string m_path;
    std::map<std::string, std::string> m_entries;
    bool m_writeBack = true;
    bool m_ownerOnly = false;
};

} // namespace Engine
