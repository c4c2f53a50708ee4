/*
 * Decodes PNG and JPEG bytes into RGBA bitmaps and encodes them back. FromData picks a decoder by
 * the leading signature bytes, and both decoders finish in FromPixels, which checks the sizes
 * before an image exists. PNG goes through libpng's simplified API, which reports failure by
 * return value. JPEG goes through libjpeg, whose fatal errors leave by a long jump, so each
 * direction is split in two: an outer function owns the codec state and the jump point, and an
 * inner one makes the calls that may jump.
 */
#include "platform/ui/UIImage.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace Platform {
namespace {

// `manager` has to stay the first member: libjpeg only knows the address of the manager, and
// UIImageJpegFail casts that address back to the whole struct to reach `jump`.
struct UIImageJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default handler ends the process.
// Jumping back to the setjmp of the running call turns a fatal error into an empty result instead.
void UIImageJpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<UIImageJpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// Warnings and trace messages print nothing and do not stop the work; only fatal errors take the
// jump.
void UIImageJpegQuiet(j_common_ptr, int) {}

std::optional<UIImage> DecodeUIImagePng(const std::uint8_t* data, std::size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        return std::nullopt;
    }
    // Only the header has been read here, so an oversized picture is refused before its pixels are
    // allocated. The largest one accepted takes 16384 × 16384 × 4 bytes, which is 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(UIImage::kMaxSide) ||
        image.height > static_cast<png_uint_32>(UIImage::kMaxSide)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Asks libpng to convert whatever the file stores to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which works from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return UIImage::FromPixels(static_cast<int>(image.width), static_cast<int>(image.height),
                               std::move(pixels));
}

// What the libjpeg calls fill; made before the long-jump point and reached only through a reference, so a
// jump out of libjpeg leaves it whole and its destructor runs as usual.
struct UIImageJpegWork {
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> row;
    int width = 0;
    int height = 0;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
};

bool ReadUIImageJpeg(jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size,
                     UIImageJpegWork& work) {
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    // The sides are checked between reading the header and starting to decompress, before the
    // buffers below are sized from them.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width > UIImage::kMaxSide ||
        info.image_height > UIImage::kMaxSide) {
        return false;
    }
    // jpeg_read_header chooses a default output colour space, so the override comes after it and
    // before decompression starts. Greyscale files also arrive as three channels this way.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    work.width = static_cast<int>(info.output_width);
    work.height = static_cast<int>(info.output_height);
    work.row.resize(static_cast<std::size_t>(work.width) * 3);
    work.pixels.resize(static_cast<std::size_t>(work.width) * work.height * 4);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row number is taken first. With
        // width 2, the pixel x = 1 of row 1 goes to byte (1 × 2 + 1) × 4 = 12.
        const std::size_t y = info.output_scanline;
        JSAMPROW rows[1] = {work.row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < work.width; ++x) {
            std::uint8_t* out = &work.pixels[(y * work.width + x) * 4];
            out[0] = work.row[x * 3];
            out[1] = work.row[x * 3 + 1];
            out[2] = work.row[x * 3 + 2];
            out[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

std::optional<UIImage> DecodeUIImageJpeg(const std::uint8_t* data, std::size_t size) {
    jpeg_decompress_struct info{};
    UIImageJpegError error{};
    UIImageJpegWork work;
    // jpeg_std_error fills in every handler, so the two replacements must follow it. All of this,
    // and the setjmp, must be in place before jpeg_create_decompress, which can already report an
    // error.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = UIImageJpegFail;
    error.manager.emit_message = UIImageJpegQuiet;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    const bool ok = ReadUIImageJpeg(info, data, size, work);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        return std::nullopt;
    }
    return UIImage::FromPixels(work.width, work.height, std::move(work.pixels));
}

void WriteUIImageJpeg(jpeg_compress_struct& info, int width, int height,
                      const std::vector<std::uint8_t>& rgba, double quality, UIImageJpegWork& work) {
    // libjpeg allocates the output with malloc because the buffer starts out null; the caller has
    // to release it with free.
    jpeg_mem_dest(&info, &work.buffer, &work.bufferSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Depends on in_color_space being set already, and resets the quality, so jpeg_set_quality has
    // to come after it.
    jpeg_set_defaults(&info);
    const double clamped = quality < 0 ? 0 : quality > 1 ? 1 : quality;
    // Rounds to the nearest step: 0.756 gives 76.1, cut to 76. Values outside 0..1 were clamped to
    // the ends first.
    jpeg_set_quality(&info, static_cast<int>(clamped * 100 + 0.5), TRUE);
    jpeg_start_compress(&info, TRUE);
    work.row.resize(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::size_t y = info.next_scanline;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* in = &rgba[(y * width + x) * 4];
            work.row[x * 3] = in[0];
            work.row[x * 3 + 1] = in[1];
            work.row[x * 3 + 2] = in[2];
        }
        JSAMPROW rows[1] = {work.row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
}

} // namespace

std::optional<UIImage> UIImage::FromData(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 4) {
        return std::nullopt;
    }
    if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) {
        return DecodeUIImagePng(data, size);
    }
    if (data[0] == 0xFF && data[1] == 0xD8) {
        return DecodeUIImageJpeg(data, size);
    }
    return std::nullopt;
}

std::optional<UIImage> UIImage::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return std::nullopt;
    }
    return UIImage(width, height, std::move(rgba));
}

std::vector<std::uint8_t> UIImage::PNGRepresentation() const {
    if (m_width <= 0 || m_height <= 0) {
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this pass only measures the encoded size; the second pass writes into a
    // buffer of that size and reports the bytes really used.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, m_rgba.data(), 0, nullptr) == 0) {
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, m_rgba.data(), 0, nullptr) == 0) {
        return {};
    }
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> UIImage::JPEGRepresentation(double quality) const {
    jpeg_compress_struct info{};
    UIImageJpegError error{};
    UIImageJpegWork work;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = UIImageJpegFail;
    error.manager.emit_message = UIImageJpegQuiet;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(work.buffer);
        return {};
    }
    jpeg_create_compress(&info);
    WriteUIImageJpeg(info, m_width, m_height, m_rgba, quality, work);
    jpeg_destroy_compress(&info);
    // Destroying the compressor leaves the output buffer alone, so the bytes are copied out first
    // and the buffer is freed afterwards.
    std::vector<std::uint8_t> out(work.buffer, work.buffer + work.bufferSize);
    std::free(work.buffer);
    return out;
}

} // namespace Platform
