/*
 * Compares a server's public key with the digest recorded for its host and port in a text file,
 * and records it when allowed. Check and Replace both run Keep, which normalises the host name,
 * hashes the key, reads the file and looks for the server's line. Only a new or replaced key
 * causes a rewrite, which goes through a temporary file. A failure at any step ends in
 * Result_Unusable with an explanation, never in a match.
 */
#include "client/ServerKeyPins.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tomcrypt.h>

namespace Netkit {

namespace {

// A list of servers is a few lines; anything far larger is no list of ours.
constexpr size_t MaxPinFileBytes = 1 << 20;

// The host as it is recorded: ASCII, lower case, "localhost" for the empty name. False for a name with
// characters a host name never has (spaces, controls, anything beyond ASCII).
bool PinnedHostName(const StringW& host, std::string& out) {
    out.clear();
    for (const wchar_t* c = host.GetString(); *c != 0; ++c) {
        // Spaces separate the fields of a line and a newline ends it, so a name containing either
        // could forge or break a record.
        if (*c <= 0x20 || *c >= 0x7F)
            return false;
        // Host names ignore case, so "Example.COM" and "example.com" must share one line.
        // Converting by hand keeps this independent of the locale.
        wchar_t lower = (*c >= L'A' && *c <= L'Z') ? static_cast<wchar_t>(*c - L'A' + L'a') : *c;
        out.push_back(static_cast<char>(lower));
    }
    if (out.empty())
        out = "localhost";
    return true;
}

bool PinDigestHex(const ByteArray& key, std::string& hex) {
    hash_state state;
    unsigned char digest[32];
    if (sha256_init(&state) != CRYPT_OK ||
        sha256_process(&state, key.GetData(), static_cast<unsigned long>(key.GetCount())) != CRYPT_OK ||
        sha256_done(&state, digest) != CRYPT_OK)
        return false;
    static const char digits[] = "0123456789abcdef";
    hex.clear();
    // High half first, so 0xA7 becomes "a7"; the 32 bytes give 64 characters. Keep compares
    // digests as text, so the lower-case form matters.
    for (unsigned char byte : digest) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 15]);
    }
    return true;
}

// Missing counts as an empty list, while Failed must stop the check: taking an unreadable list for
// an empty one would pin whatever key is shown.
enum class PinFileRead { Read, Missing, Failed };

PinFileRead ReadPinFile(const std::string& path, std::string& contents) {
    contents.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? PinFileRead::Missing : PinFileRead::Failed;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        // Checked before appending, so contents never exceeds the limit: a file of exactly 1048576
        // bytes is read, one byte more fails. The test for a negative n must come first, as the
        // cast would turn it into a huge size.
        if (n < 0 || contents.size() + static_cast<size_t>(n) > MaxPinFileBytes) {
            close(fd);
            return PinFileRead::Failed;
        }
        if (n == 0)
            break;
        contents.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return PinFileRead::Read;
}

// Whether a line keeps a digest for host and port; the digest goes to `digest`.
bool IsPinLineOf(const std::string& line, const std::string& host, uint16_t port, std::string& digest) {
    // The sizes are the field widths in the sscanf format plus one for the terminator; change them
    // together.
    char lineHost[256];
    unsigned linePort = 0;
    char lineDigest[65];
    char rest = 0;
    // The final %c catches a fourth field: a line with extra text yields 4 and is passed over,
    // while trailing blanks still yield 3. The digest's form is not checked, so a damaged one
    // still counts as kept and leads to Result_Changed, not to a silent new pin.
    if (std::sscanf(line.c_str(), "%255s %u %64s %c", lineHost, &linePort, lineDigest, &rest) == 3 &&
        host == lineHost && linePort == port) {
        digest = lineDigest;
        return true;
    }
    return false;
}

// The digest kept for host and port, or an empty string. Lines of another form are passed over.
std::string FindPin(const std::string& contents, const std::string& host, uint16_t port) {
    size_t at = 0;
    while (at < contents.size()) {
        size_t end = contents.find('\n', at);
        if (end == std::string::npos)
            end = contents.size();
        std::string digest;
        // The first matching line wins. The result is never empty for a match, since %64s needs at
        // least one character, so Keep can read empty as "nothing kept".
        if (IsPinLineOf(contents.substr(at, end - at), host, port, digest))
            return digest;
        at = end + 1;
    }
    return std::string();
}

// The contents without the lines of host and port.
std::string WithoutPins(const std::string& contents, const std::string& host, uint16_t port) {
    std::string kept;
    size_t at = 0;
    while (at < contents.size()) {
        size_t end = contents.find('\n', at);
        if (end == std::string::npos)
            end = contents.size();
        std::string line = contents.substr(at, end - at);
        std::string digest;
        // Drops every line of the server, duplicates included, and keeps lines of another form as
        // they are. A last line without a newline gains one, so Keep can append directly.
        if (!IsPinLineOf(line, host, port, digest))
            kept += line + "\n";
        at = end + 1;
    }
    return kept;
}

bool WritePinFileBytes(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // write may take only part: if 4 of 10 bytes went out, the next round offers the remaining
        // 6.
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces the file whole: a new owner-only file beside it, made durable, then renamed over it.
bool ReplacePinFile(const std::string& path, const std::string& contents, std::string& error) {
    // Being in the same directory keeps the rename within one file system, where it is atomic.
    // mkstemp needs the six X at the end and overwrites them in place with the actual name.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    bool written = fchmod(fd, 0600) == 0 && WritePinFileBytes(fd, contents) && fsync(fd) == 0;
    // Saved at once because close may overwrite errno.
    int savedErrno = errno;
    bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(written && closed ? errno : savedErrno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

CServerKeyPins::Result CServerKeyPins::Check(const std::string& file, const StringW& host, uint16_t port,
                                             const ByteArray& key, std::string& explanation) {
    return Keep(file, host, port, key, false, explanation);
}

CServerKeyPins::Result CServerKeyPins::Replace(const std::string& file, const StringW& host, uint16_t port,
                                               const ByteArray& key, std::string& explanation) {
    return Keep(file, host, port, key, true, explanation);
}

CServerKeyPins::Result CServerKeyPins::Keep(const std::string& file, const StringW& host, uint16_t port,
                                            const ByteArray& key, bool replace, std::string& explanation) {
    explanation.clear();
    std::string recordedHost;
    if (!PinnedHostName(host, recordedHost)) {
        explanation = "The server's host name cannot be recorded in " + file + "; its key is not trusted.";
        return Result_Unusable;
    }
    const std::string server = recordedHost + ":" + std::to_string(port);
    std::string digest;
    // An empty key would hash without error and be pinned like a real one, so it is turned away
    // first.
    if (key.IsEmpty() || !PinDigestHex(key, digest)) {
        explanation = "The server " + server + " shows no usable public key.";
        return Result_Unusable;
    }
    std::string contents;
    PinFileRead outcome = ReadPinFile(file, contents);
    if (outcome == PinFileRead::Failed) {
        explanation = "The list of known server keys " + file + " cannot be read; the key of the server " +
                      server + " cannot be checked.";
        return Result_Unusable;
    }
    std::string pinned = FindPin(contents, recordedHost, port);
    // Tested before replace is looked at, so a key already kept causes no write and leaves the
    // explanation empty.
    if (pinned == digest)
        return Result_Matches;
    if (!pinned.empty() && !replace) {
        explanation = "The server " + server +
                      " shows another public key than the one first seen from it (kept in " + file +
                      "): the connection is refused. If the server's key was really replaced, name the new "
                      "key as this server's expected key in the client's settings (its SHA-256: " +
                      digest + "); it then replaces the kept one.";
        return Result_Changed;
    }
    // Reached when nothing is kept or when replacing. Removing the old lines first keeps one line
    // per server.
    contents = WithoutPins(contents, recordedHost, port);
    contents += recordedHost + " " + std::to_string(port) + " " + digest + "\n";
    std::string error;
    if (!ReplacePinFile(file, contents, error)) {
        explanation = "The key of the server " + server + " cannot be recorded in " + file + " (" + error +
                      "); it is not trusted.";
        return Result_Unusable;
    }
    // pinned still holds what was found before the rewrite, which tells a first key from a
    // replaced one.
    explanation = pinned.empty() ? "The key of the server " + server +
                                       " was seen for the first time and is kept in " + file + "."
                                 : "The key of the server " + server +
                                       " named in the settings replaces the one kept in " + file + ".";
    return Result_Pinned;
}

} // namespace Netkit
