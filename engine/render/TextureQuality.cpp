/*
 * Keeps one quality level per category in state shared by the whole program; a new level affects
 * only the scale factors asked for after it is set.
 */
#include "engine/render/TextureQuality.h"

namespace Engine {

namespace {

int g_qualityLevels[3] = {kDefaultTextureQualityLevel, kDefaultTextureQualityLevel,
                          kDefaultTextureQualityLevel};

} // namespace

void SetTextureQualityLevel0(int level) {
    g_qualityLevels[0] = level;
}
void SetTextureQualityLevel1(int level) {
    g_qualityLevels[1] = level;
}
void SetTextureQualityLevel2(int level) {
    g_qualityLevels[2] = level;
}

int GetTextureQualityLevel(int category) {
    return category >= 0 && category < 3 ? g_qualityLevels[category] : kDefaultTextureQualityLevel;
}

int GetTextureScaleFactor(int category) {
    if (category < 0 || category >= 3)
        return 1;
    switch (g_qualityLevels[category]) {
    case 0:
        return 4;
    case 1:
        return 2;
    // The setters store any int, so -1 or 7 lands here along with the default 2.
    default:
        return 1;
    }
}

} // namespace Engine
