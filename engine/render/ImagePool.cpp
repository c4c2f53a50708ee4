/*
 * Destroys cached images from a swapped-out table, so m_images is already empty meanwhile.
 */
#include "engine/render/ImagePool.h"

namespace Engine {

ImagePool::~ImagePool() {
    Clear();
}

void ImagePool::Clear() {
    HashMap<std::string, WeakPointerTo<Image>> images;
    images.swap(m_images);
    for (auto& entry : images)
        PointerTo<Image>(entry.second).Destroy();
}

} // namespace Engine
