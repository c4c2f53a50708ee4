#include "sdk/crash/FyxZipUtil.h"

#include "sdk/crash/FyxLog.h"

#include <zlib.h>

#include <algorithm>

FyxZip* FyxZipUtil::getFyxZipUtil(int32_t type) {
    if (type != 2) {
        FYX_LOG("FYX_ERROR: unsupported zip type");
        return nullptr;
    }
    static GZipFyxZipUtil* util = new GZipFyxZipUtil();
    return util;
}

std::optional<std::string> GZipFyxZipUtil::zip(const std::optional<std::string>& data) {
    if (!data || data->empty()) {
        return data;
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(data->size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data->data()));
    stream.avail_in = static_cast<uInt>(data->size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out >= out.size()) {
            out.resize(out.size() + out.size() / 2 + 64);
        }
        stream.next_out = reinterpret_cast<Bytef*>(&out[stream.total_out]);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = deflate(&stream, Z_FINISH);
    }
    const uLong produced = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

std::optional<std::string> GZipFyxZipUtil::unzip(const std::optional<std::string>& data) {
    if (!data || data->empty()) {
        return data;
    }
    // A reply inflates to at most the size limit, and to no more than deflate can honestly expand its input.
    const std::size_t limit = std::min<std::size_t>(
        kMaxUnzippedBytes, data->size() * static_cast<std::size_t>(kMaxInflateRatio) + kStreamOverhead);
    // One byte past the limit tells a stream of exactly the limit from a longer one.
    const std::size_t capacity = limit + 1;
    const std::size_t half = data->size() / 2 + 1;
    std::string out(std::min(data->size() + half, capacity), '\0');
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data->data()));
    stream.avail_in = static_cast<uInt>(data->size());
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return std::nullopt;
    }
    bool done = false;
    while (!done) {
        if (stream.total_out >= out.size()) {
            if (out.size() >= capacity) {
                // More is still coming than any reply may hold.
                FYX_LOG("FYX_ERROR: unzip data larger than %zu bytes", limit);
                inflateEnd(&stream);
                return std::nullopt;
            }
            // Doubling: a stream that expands far past its input would otherwise be copied over once per
            // half input's worth of output.
            out.resize(std::min(std::max(out.size() * 2, out.size() + half), capacity));
        }
        stream.next_out = reinterpret_cast<Bytef*>(&out[stream.total_out]);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            done = true;
        } else if (status == Z_OK || status == Z_BUF_ERROR) {
            // All input consumed without the stream's end: a cut stream gives what it held.
            if (stream.avail_in == 0 && stream.avail_out != 0) {
                done = true;
            }
        } else {
            inflateEnd(&stream);
            return std::nullopt;
        }
    }
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (produced > limit) {
        FYX_LOG("FYX_ERROR: unzip data larger than %zu bytes", limit);
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}
