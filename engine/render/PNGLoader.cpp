/*
 * Reads a PNG through libpng into one malloc'ed block of padded 8-bit rows, then copies it into an
 * engine image on request. Load checks the file and its signature, Decode does the libpng work,
 * and ToImage makes the copy. Decode may fail with members half set; Load then calls Reset, so a
 * failed load ends with no pixels and zero sizes.
 */
#include "engine/render/PNGLoader.h"

#include "engine/core/FileUtility.h"
#include "platform/log/Log.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>

namespace {

// libpng requires that an error handler not return, so it jumps to the setjmp in Decode, skipping
// all code between.
void OnPNGError(png_structp png, png_const_charp message) {
    Platform::Log(Platform::LogLevel::Debug, "PNG", "decode failed: %s", message);
    png_longjmp(png, 1);
}

void OnPNGWarning(png_structp, png_const_charp message) {
    Platform::Log(Platform::LogLevel::Debug, "PNG", "%s", message);
}

} // namespace

PNGLoader::PNGLoader(const char* path, bool bottomUp) {
    Load(path, bottomUp);
}

PNGLoader::~PNGLoader() {
    Reset();
}

void PNGLoader::Reset() {
    free(m_pixels);
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    m_rowPitch = 0;
    m_format = 20;
}

bool PNGLoader::Load(const char* path, bool bottomUp) {
    if (path == nullptr || !Engine::IsFileExist(path))
        return false;
    FILE* file = fopen(path, "rb");
    if (file == nullptr)
        return false;
    png_byte signature[8];
    // Consumes the 8 signature bytes, which is why Decode tells libpng that they are already read.
    const bool isPNG = fread(signature, 1, sizeof signature, file) == sizeof signature &&
                       png_sig_cmp(signature, 0, sizeof signature) == 0;
    const bool decoded = isPNG && Decode(file, bottomUp);
    fclose(file);
    if (!decoded)
        Reset();
    return decoded;
}

// libpng reports errors by long-jumping back here, so this function owns nothing with a destructor: the
// row pointers and pixels are plain allocations freed by hand.
bool PNGLoader::Decode(FILE* file, bool bottomUp) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPNGError, OnPNGWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    // Volatile because it is assigned after setjmp: an ordinary local changed since then has an
    // indeterminate value after the jump, and the free below needs the real one.
    png_bytep* volatile rows = nullptr;
    // Reached directly when a struct is missing and again by jump on a later libpng error.
    // m_pixels is left for Reset to free.
    if (info == nullptr || endInfo == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        free(rows);
        return false;
    }
    // Makes libpng reject oversized images while reading the header, before any pixel memory is
    // allocated.
    png_set_user_limits(png, Engine::Image::kMaxSide, Engine::Image::kMaxSide);
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    m_width = width;
    m_height = height;
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Decided from the file's own colour type, before the transforms: a palette image with a tRNS
    // chunk gives format 4, one without gives 2.
    m_format = ((colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency) ? 4 : 2;

    // These requests bring each kind of input to 8-bit RGB or RGBA. A 2-bit grey image is expanded
    // to 8 bits and then widened to three channels; a 16-bit one loses its low bytes.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand(png);
    if (hasTransparency)
        png_set_expand(png); // adds the alpha channel
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Recomputes channel count and row size for the requested transforms; the queries below would
    // otherwise describe the file's original layout.
    png_read_update_info(png, info);

    // Whatever came in must now be 8-bit RGB or RGBA matching the format.
    const int channels = png_get_channels(png, info);
    if (png_get_bit_depth(png, info) != 8 || channels != (m_format == 4 ? 4 : 3) || width == 0 ||
        height == 0 || width > static_cast<png_uint_32>(Engine::Image::kMaxSide) ||
        height > static_cast<png_uint_32>(Engine::Image::kMaxSide)) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    // Rounds up to a multiple of 4: five RGB pixels take 15 bytes, so the pitch is 16.
    m_rowPitch = (uint64_t{png_get_rowbytes(png, info)} + 3) / 4 * 4;
    m_pixels = static_cast<uint8_t*>(malloc(static_cast<size_t>(m_rowPitch * height + 15)));
    rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * height));
    if (m_pixels == nullptr || rows == nullptr) {
        png_destroy_read_struct(&png, &info, &endInfo);
        free(rows);
        return false;
    }
    // libpng writes rows top to bottom wherever these pointers lead, so flipping needs no second
    // pass: with three rows and bottomUp, row 0 goes to offset 2 * m_rowPitch.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = m_pixels + m_rowPitch * (bottomUp ? height - 1 - y : y);
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, &endInfo);
    free(rows);
    return true;
}

// The image is a copy, so it can outlive the loader. If allocation fails, the half-made image is
// released and the caller gets an empty pointer, as when nothing was decoded.
Engine::PointerTo<Engine::Image> PNGLoader::ToImage() const {
    Engine::PointerTo<Engine::Image> image;
    if (m_pixels == nullptr)
        return image;
    Engine::Image* created = image.Create();
    if (!created->Allocate(static_cast<int>(m_width), static_cast<int>(m_height), m_format, 1)) {
        image.Release();
        return image;
    }
    created->SetPixelRows(m_pixels, static_cast<int64_t>(m_rowPitch));
    return image;
}
