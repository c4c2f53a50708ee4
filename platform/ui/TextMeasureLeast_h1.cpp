#include "platform/ui/TextMeasure.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>

namespace Platform {

namespace {

// The ascender as a share of the em, read once per font file (0 when the file cannot be read).
double TextMeasureAscenderShare(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, double> shares;
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = shares.find(path);
    if (found != shares.end()) {
        return found->second;
    }
    double share = 0.0;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
            if (face->units_per_EM != 0) {
                share = static_cast<double>(face->ascender) / face->units_per_EM;
            }
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
    }
    shares.emplace(path, share);
    return share;
}

} // namespace

double TextMeasure::Ascender(const UIFont& font) {
    return TextMeasureAscenderShare(font.bold ? m_boldPath : m_regularPath) * font.pointSize;
}

} // namespace Platform
