/*
 * Turns a table of plain sample values into a complete PNG held in a string. Encode first computes
 * the row size, packs the samples with PackRows and converts the palette and transparency to
 * libpng's types, then hands raw pointers to EncodeInto, which makes the libpng calls. libpng
 * passes its output to AppendBytes, which grows the caller's string. Any libpng error jumps back
 * into EncodeInto, which reports false, and Encode then returns an empty string.
 */
#include "devworld/PNGWriter.h"

#include <png.h>

#include <csetjmp>

namespace TestSupport {

namespace {

// The io pointer is the std::string that EncodeInto registers with png_set_write_fn, so the cast
// must match the type given there.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// There is nothing to flush, as the bytes are already in memory.
void NoFlush(png_structp) {}

// libpng requires that an error handler does not return. The jump lands at the setjmp in
// EncodeInto with the value 1; the message is dropped.
void FailQuietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Packs unpacked samples into libpng's row layout (MSB first below 8 bits, big-endian at 16).
std::vector<uint8_t> PackRows(const PNGWriter& w, size_t rowBytes) {
    const int channels = PNGWriter::ChannelsOf(w.colorType);
    // The zero fill matters below 8 bits: samples are ORed into their byte, and unused bits at a
    // row's end stay 0.
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(w.height), 0);
    for (int y = 0; y < w.height; ++y) {
        uint8_t* row = rows.data() + rowBytes * static_cast<size_t>(y);
        for (int i = 0; i < w.width * channels; ++i) {
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(w.width * channels) + i;
            // Samples past the end of a short table count as 0.
            const uint16_t v = index < w.samples.size() ? w.samples[index] : 0;
            if (w.bitDepth == 16) {
                row[2 * i] = static_cast<uint8_t>(v >> 8);
                row[2 * i + 1] = static_cast<uint8_t>(v);
            } else if (w.bitDepth == 8) {
                row[i] = static_cast<uint8_t>(v);
            } else {
                const int perByte = 8 / w.bitDepth;
                // The first sample of a byte takes the highest bits. At depth 2, sample 1 gets
                // shift 8 - 2 * 2 = 4, so a value of 3 adds 0x30.
                const int shift = 8 - w.bitDepth * (i % perByte + 1);
                row[i / perByte] |= static_cast<uint8_t>((v & ((1 << w.bitDepth) - 1)) << shift);
            }
        }
    }
    return rows;
}

// Kept free of objects with destructors: libpng's errors long-jump out of it.
bool EncodeInto(const PNGWriter& w, std::string* out, png_bytep* rowPointers, png_color* palette,
                png_byte* alphas, png_color_16* key) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a later libpng error arrives here again with 1 and takes the
    // clean-up branch.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w.width), static_cast<png_uint_32>(w.height), w.bitDepth,
                 w.colorType, w.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency must be set before png_write_info, which writes their chunks.
    if (!w.palette.empty())
        png_set_PLTE(png, info, palette, static_cast<int>(w.palette.size()));
    if (!w.transparency.empty()) {
        if (w.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, alphas, static_cast<int>(w.transparency.size()), nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, key);
    }
    png_write_info(png, info);
    if (w.interlaced)
        png_set_interlace_handling(png);
    // The rows are given whole even for an interlaced picture; libpng picks each pass's pixels
    // from them.
    png_write_image(png, rowPointers);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

int PNGWriter::ChannelsOf(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

std::string PNGWriter::Encode() const {
    if (width < 1 || height < 1)
        return {};
    const size_t bits = static_cast<size_t>(width) * ChannelsOf(colorType) * bitDepth;
    // Rounds up to whole bytes: 5 grey pixels at depth 1 are 5 bits, (5 + 7) / 8 = 1 byte.
    const size_t rowBytes = (bits + 7) / 8;
    std::vector<uint8_t> rows = PackRows(*this, rowBytes);
    // These point into `rows`, which must not be resized before EncodeInto returns.
    std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rowPointers[static_cast<size_t>(y)] = rows.data() + rowBytes * static_cast<size_t>(y);

    std::vector<png_color> plte;
    for (const PaletteEntry& e : palette)
        plte.push_back(png_color{e.r, e.g, e.b});
    std::vector<png_byte> alphas;
    png_color_16 key{};
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (uint16_t a : transparency)
            alphas.push_back(static_cast<png_byte>(a));
    } else if (transparency.size() == 1) {
        key.gray = transparency[0];
    } else if (transparency.size() >= 3) {
        key.red = transparency[0];
        key.green = transparency[1];
        key.blue = transparency[2];
    }

    std::string out;
    // A failure part way may leave bytes in `out`, so it is dropped.
    if (!EncodeInto(*this, &out, rowPointers.data(), plte.data(), alphas.data(), &key))
        return {};
    return out;
}

} // namespace TestSupport
