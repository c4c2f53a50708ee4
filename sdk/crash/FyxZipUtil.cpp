#include "sdk/crash/FyxZipUtil.h"

#include "sdk/crash/FyxLog.h"

#include <zlib.h>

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
    const std::size_t half = data->size() / 2 + 1;
    std::string out(data->size() + half, '\0');
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data->data()));
    stream.avail_in = static_cast<uInt>(data->size());
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return std::nullopt;
    }
    bool done = false;
    while (!done) {
        if (stream.total_out >= out.size()) {
            out.resize(out.size() + half);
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
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}
