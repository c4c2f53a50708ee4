/*
 * Decodes a JPEG file through libjpeg into a malloc buffer that the loader owns. Load opens the
 * file, runs Decode and closes the file on either outcome; ToImage then copies the pixels, so the
 * image does not depend on the loader's lifetime. Library errors leave Decode by a long jump,
 * after which Load resets all fields.
 */
#include "engine/render/JPEGLoader.h"

#include "engine/core/FileUtility.h"
#include "platform/log/Log.h"

#include <cstdlib>
#include <cstring>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <csetjmp>

namespace {

// The jump buffer sits right behind the library's error manager, so the error exit finds it.
struct ErrorManager {
    // Must stay the first member: OnError casts the library's pointer to it back to the whole
    // struct.
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Takes the place of libjpeg's default output, which prints to stderr.
void OutputMessage(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    Platform::Log(Platform::LogLevel::Debug, "JPEG", "%s", message);
}

} // namespace

void JPEGLoader::OnError(jpeg_common_struct* info) {
    (*info->err->output_message)(info);
    // libjpeg requires that its error exit never returns. The value 1 makes setjmp in Decode take
    // its failure branch.
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

JPEGLoader::JPEGLoader(const char* path, bool bottomUp) {
    Load(path, bottomUp);
}

JPEGLoader::~JPEGLoader() {
    Reset();
}

void JPEGLoader::Reset() {
    // Pairs with the malloc in Decode; free accepts null, so resetting twice is harmless.
    free(m_pixels);
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    m_format = 20;
}

bool JPEGLoader::Load(const char* path, bool bottomUp) {
    if (path == nullptr || !Engine::IsFileExist(path))
        return false;
    FILE* file = fopen(path, "rb");
    if (file == nullptr) {
        Platform::Log(Platform::LogLevel::Warning, "JPEG", "can't open %s", path);
        return false;
    }
    const bool decoded = Decode(file, bottomUp);
    fclose(file);
    // An error part-way leaves only some rows decoded: such an image is dropped, not shown.
    if (!decoded)
        Reset();
    return decoded;
}

// libjpeg reports errors by long-jumping back here, so this function owns nothing with a destructor: the
// pixels are a plain allocation that Load frees on failure.
bool JPEGLoader::Decode(FILE* file, bool bottomUp) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    // The error manager has to be in place before jpeg_create_decompress, which can already report
    // errors.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OutputMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Tested on the header alone, before decompression starts and allocates its working memory.
    if (info.image_width > static_cast<JDIMENSION>(Engine::Image::kMaxSide) ||
        info.image_height > static_cast<JDIMENSION>(Engine::Image::kMaxSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3 && components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const size_t inWidth = static_cast<size_t>(info.output_width) * static_cast<size_t>(components);
    // The row comes from the library's image pool, so destroying the decompressor frees it, also
    // after an error.
    JSAMPARRAY sampleRow = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                     static_cast<JDIMENSION>(inWidth), 1);
    m_width = static_cast<int>(info.output_width);
    m_height = static_cast<int>(info.output_height);
    m_format = components == 4 ? 4 : 2;
    const size_t bytesPerPixel = components == 4 ? 4 : 3;
    const size_t outWidth = static_cast<size_t>(m_width) * bytesPerPixel;
    // Stored in the member at once, so that Load can still free it when a later scanline jumps
    // out.
    m_pixels = static_cast<uint8_t*>(malloc(outWidth * static_cast<size_t>(m_height)));
    if (m_pixels == nullptr) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const size_t y = info.output_scanline;
        if (jpeg_read_scanlines(&info, sampleRow, 1) != 1)
            break;
        // Bottom-up with a height of 4, scanline 0 lands in row 3 and scanline 3 in row 0.
        uint8_t* out = m_pixels + outWidth * (bottomUp ? static_cast<size_t>(m_height) - 1 - y : y);
        const uint8_t* in = sampleRow[0];
        // Grey is widened to three equal bytes: a sample of 90 becomes 90, 90, 90. Otherwise input
        // and output rows have the same length and are copied whole.
        if (components == 1) {
            for (int x = 0; x < m_width; ++x) {
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
            }
        } else {
            memcpy(out, in, inWidth);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

Engine::PointerTo<Engine::Image> JPEGLoader::ToImage() const {
    Engine::PointerTo<Engine::Image> image;
    if (m_pixels == nullptr)
        return image;
    Engine::Image* created = image.Create();
    // One level only, so the image's data size equals the bytes decoded here.
    if (!created->Allocate(m_width, m_height, m_format, 1)) {
        image.Release();
        return image;
    }
    created->SetPixels(m_pixels);
    return image;
}
