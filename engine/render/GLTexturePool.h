#pragma once

#include "engine/core/Map.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/render/GLTexture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Engine {

// Textures by path, exactly as spelled. A ".png" file is decoded as PNG; other paths (and missing ".png"
// files) are served by a ".ktx", ".pvr" or ".jpg" file of the same name, then by the file itself as PNG
// or JPEG, and last by a 4 x 4 opaque black placeholder. A file that is found but does not decode is
// remembered as an empty reference until the pool is cleared. In weak mode (the default) a texture lives
// while someone uses it; in strong mode the pool keeps it.
class GLTexturePool {
public:
    // (tag, path); the tag is always 0.
    using Key = std::pair<int64_t, std::string>;

    GLTexturePool() = default;
    ~GLTexturePool();
    GLTexturePool(const GLTexturePool&) = delete;
    GLTexturePool& operator=(const GLTexturePool&) = delete;

    // The category (0-2 by quality level, 3 and above never) sets the downscale factor of decoded images.
    PointerTo<GLTexture> GetTexture(const char* path, int category);
    // Switches between weak and strong caching. With `clear` everything goes; otherwise switching to
    // strong keeps every live texture and cached failure, and switching to weak keeps only the textures
    // someone else holds (the others are destroyed now).
    void SetCacheMode(bool weak, bool clear);
    // Entries of the strong map, whatever the mode.
    size_t GetCount() const { return m_strong.size(); }
    bool IsWeakMode() const { return m_weakMode; }
    // Destroys every texture now (holders then see empty references) and empties both maps.
    void Clear();
    // After a GL context loss: forgets every texture's name without deleting it, then clears.
    void InvalidateAll();

    // Decodes the file at `path` as PNG, else as JPEG, into `texture`; false when it is missing or neither.
    static bool LoadAnyImage(const char* path, float scale, PointerTo<GLTexture>* texture);

private:
    bool m_weakMode = true;
    Map<Key, PointerTo<GLTexture>> m_strong;
    Map<Key, WeakPointerTo<GLTexture>> m_weak;
};

} // namespace Engine
