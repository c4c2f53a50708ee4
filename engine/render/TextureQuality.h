#pragma once

// Texture quality levels, one per texture category 0-2 (the scene, scene views of the UI, sprite atlases),
// each 2 at start. Level 0 downscales that category's images by 4, level 1 by 2, any other level not at all;
// category 3 and above are never downscaled.
namespace Engine {

constexpr int kDefaultTextureQualityLevel = 2;

void SetTextureQualityLevel0(int level);
void SetTextureQualityLevel1(int level);
void SetTextureQualityLevel2(int level);

int GetTextureQualityLevel(int category);
// The whole downscale factor (1, 2 or 4) for images of a category.
int GetTextureScaleFactor(int category);

} // namespace Engine
