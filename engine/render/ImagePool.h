#pragma once

#include "engine/core/HashMap.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <string>

namespace Engine {

// Decoded images by path, held weakly: the pool keeps no image alive by itself.
class ImagePool {
public:
    ImagePool() = default;
    ~ImagePool();
    ImagePool(const ImagePool&) = delete;
    ImagePool& operator=(const ImagePool&) = delete;

    void Add(const std::string& path, const PointerTo<Image>& image) { m_images[path] = image; }
    // Destroys every cached image now (every holder then sees an empty reference) and empties the table.
    void Clear();

    size_t GetCount() const { return m_images.size(); }

private:
    HashMap<std::string, WeakPointerTo<Image>> m_images;
};

} // namespace Engine
