/*
 * Encodes raw pixels into a JPEG held in a string. Encode checks the dimensions and owns the
 * output buffer, while EncodeInto makes the libjpeg calls and turns a library error into false.
 */
#include "devworld/JPEGWriter.h"

#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <csetjmp>

namespace TestSupport {

namespace {

// base must stay the first member, because FailQuietly casts the library's pointer to it back to
// the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. An error_exit handler must not
// return, hence the jump.
void FailQuietly(j_common_ptr info) {
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Silent(j_common_ptr) {}

// Kept free of objects with destructors: libjpeg's errors long-jump out of it.
bool EncodeInto(const JPEGWriter& w, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = FailQuietly;
    errors.base.output_message = Silent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // With a null buffer and size 0, libjpeg allocates the memory itself and Encode frees it.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(w.width);
    info.image_height = static_cast<JDIMENSION>(w.height);
    info.input_components = w.components;
    info.in_color_space = w.components == 1 ? JCS_GRAYSCALE : w.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, w.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(w.width) * static_cast<size_t>(w.components);
    while (info.next_scanline < info.image_height) {
        // next_scanline advances with each write. For RGB of width 5, row 2 starts at byte 30.
        JSAMPROW row = const_cast<JSAMPROW>(w.pixels.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::string JPEGWriter::Encode() const {
    if (width < 1 || height < 1 ||
        pixels.size() <
            static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(components))
        return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = EncodeInto(*this, &buffer, &size);
    std::string out;
    if (ok && buffer != nullptr)
        out.assign(reinterpret_cast<const char*>(buffer), size);
    // Runs on failure too; free accepts null.
    free(buffer);
    return out;
}

} // namespace TestSupport
