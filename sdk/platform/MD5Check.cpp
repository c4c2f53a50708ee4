#include "sdk/platform/MD5Check.h"

#include "sdk/platform/ZELKITLogger.h"

#include <cstdio>
#include <tomcrypt.h>

std::optional<std::string> MD5Check::getFileMD5WithPath(const std::optional<std::string>& path) {
    if (!path) {
        ZKLOG(" MD5Check path is nil");
        return std::string();
    }
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    hash_state state;
    md5_init(&state);
    unsigned char buffer[kChunkBytes];
    bool failed = false;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof(buffer), file);
        if (n > 0) {
            md5_process(&state, buffer, static_cast<unsigned long>(n));
        }
        if (n < sizeof(buffer)) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    unsigned char digest[16];
    md5_done(&state, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 15]);
    }
    return hex;
}
