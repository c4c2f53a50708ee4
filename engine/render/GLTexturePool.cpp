/*
 * Loads textures by path and caches them in one of two maps. Strong mode keeps textures alive;
 * weak mode lets them go with their last outside holder. GetTexture picks the map and a scale, and
 * _GetGLTexture finds the entry or calls LoadTexture, which tries several files before it falls
 * back to a placeholder. SetCacheMode moves entries between the maps. After a context loss
 * InvalidateAll must run before anything destroys the textures.
 */
#include "engine/render/GLTexturePool.h"

#include "engine/core/FileUtility.h"
#include "engine/render/Image.h"
#include "engine/render/JPEGLoader.h"
#include "engine/render/KTXLoader.h"
#include "engine/render/PNGLoader.h"
#include "engine/render/PVRLoader.h"
#include "engine/render/TextureQuality.h"

#include <cstdint>

namespace Engine {

namespace {

// A texture of a decoded image, or an empty reference when there is no image or GL took nothing.
PointerTo<GLTexture> TextureOf(const PointerTo<Image>& image, float scale) {
    PointerTo<GLTexture> texture;
    if (!image)
        return texture;
    texture.Create()->CreateFromImage(image, scale);
    // A handle of 0 means that Create refused the image or ran out of memory.
    if (texture->GetHandle() == 0)
        texture.Release();
    return texture;
}

// Opaque black, 4 x 4, so a caller whose file is missing still has something to bind. It is cached
// under the requested path like a loaded texture.
PointerTo<GLTexture> Placeholder() {
    uint8_t black[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        black[4 * i] = black[4 * i + 1] = black[4 * i + 2] = 0;
        black[4 * i + 3] = 255;
    }
    PointerTo<GLTexture> texture;
    texture.Create()->Create(black, 4, 4, 4, 1.0f);
    return texture;
}

// The path up to its file title, as spelled: a bare name stays relative and ".." components keep their
// meaning.
std::string SiblingStem(const std::string& path) {
    // Both kinds of slash count and the separator is kept, so "ui/icon.png" with the title "icon"
    // gives "ui/icon".
    const size_t separator = path.find_last_of("/\\");
    const std::string directory =
        separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    return directory + GetFileTitle(path);
}

PointerTo<GLTexture> LoadTexture(const std::string& path, float scale) {
    // An existing PNG wins, and if it does not decode the result is empty, with no sibling tried.
    // For other paths the order is .ktx, .pvr, .jpg and then the named file itself, so
    // "ui/icon.tga" yields to "ui/icon.ktx".
    if (IsFileExist(path) && GetFileExtension(path, true) == "png")
        return TextureOf(PNGLoader(path.c_str(), false).ToImage(), scale);

    const std::string stem = SiblingStem(path);
    const std::string ktx = stem + ".ktx";
    if (IsFileExist(ktx))
        return KTXLoader(ktx.c_str()).GetTexture();
    const std::string pvr = stem + ".pvr";
    if (IsFileExist(pvr))
        return PVRLoader(pvr.c_str()).GetTexture();
    const std::string jpg = stem + ".jpg";
    if (IsFileExist(jpg))
        return TextureOf(JPEGLoader(jpg.c_str(), false).ToImage(), scale);

    PointerTo<GLTexture> texture;
    if (GLTexturePool::LoadAnyImage(path.c_str(), scale, &texture))
        return texture;
    return Placeholder();
}

// No header means that the entry never had a texture, which marks a failed load. An entry whose
// texture was destroyed still has its header but tests false.
bool IsEmptyEntry(const PointerTo<GLTexture>& entry) {
    return entry.GetHeader() == nullptr;
}
bool IsEmptyEntry(const WeakPointerTo<GLTexture>& entry) {
    return entry.GetHeader() == nullptr;
}

} // namespace

// One lookup for both maps: a cached failure stays a failure, a texture that is gone is loaded again.
template <class MapType> PointerTo<GLTexture> _GetGLTexture(MapType& map, const char* path, float scale) {
    // The scale is not part of the key: while a texture is cached, a request with another scale
    // gets it as first loaded.
    const typename MapType::key_type key{0, path};
    auto found = map.find(key);
    if (found != map.end()) {
        if (IsEmptyEntry(found->second))
            return PointerTo<GLTexture>();
        if (found->second)
            return PointerTo<GLTexture>(found->second);
        map.erase(found);
    }
    PointerTo<GLTexture> texture = LoadTexture(key.second, scale);
    // A weak map does not keep the texture alive; the reference returned here does.
    map.emplace(key, texture);
    return texture;
}

GLTexturePool::~GLTexturePool() {
    Clear();
}

PointerTo<GLTexture> GLTexturePool::GetTexture(const char* path, int category) {
    if (path == nullptr)
        return PointerTo<GLTexture>();
    const float scale = static_cast<float>(GetTextureScaleFactor(category));
    if (m_weakMode)
        return _GetGLTexture(m_weak, path, scale);
    return _GetGLTexture(m_strong, path, scale);
}

bool GLTexturePool::LoadAnyImage(const char* path, float scale, PointerTo<GLTexture>* texture) {
    if (path == nullptr || !IsFileExist(path))
        return false;
    // The decoders are tried in turn whatever the extension says, so a JPEG file named .png can
    // load here.
    PointerTo<Image> image = PNGLoader(path, false).ToImage();
    if (!image)
        image = JPEGLoader(path, false).ToImage();
    *texture = TextureOf(image, scale);
    return static_cast<bool>(*texture);
}

void GLTexturePool::SetCacheMode(bool weak, bool clear) {
    // Asking for the current mode does nothing, even with `clear` set.
    if (weak == m_weakMode)
        return;
    m_weakMode = weak;
    if (clear) {
        Clear();
        return;
    }
    if (!weak) {
        Map<Key, WeakPointerTo<GLTexture>> entries;
        entries.swap(m_weak);
        for (auto& entry : entries) {
            // Failures and live textures move over; entries whose texture is gone are dropped and
            // load again on the next request.
            if (IsEmptyEntry(entry.second) || entry.second)
                m_strong.insert_or_assign(entry.first, PointerTo<GLTexture>(entry.second));
        }
        return;
    }
    // Swapping moves the references without adding any, so the pool still counts as one and a
    // total of 2 proves another holder. Cached failures are not carried over, so those paths are
    // tried again.
    Map<Key, PointerTo<GLTexture>> entries;
    entries.swap(m_strong);
    for (auto& entry : entries) {
        // Only textures someone besides the pool holds survive the switch.
        if (entry.second && entry.second.GetHeader()->totalCount >= 2)
            m_weak.insert_or_assign(entry.first, WeakPointerTo<GLTexture>(entry.second));
        else
            entry.second.Destroy();
    }
}

// Empties both maps whatever the mode, and destroys textures that others still hold.
void GLTexturePool::Clear() {
    Map<Key, PointerTo<GLTexture>> strong;
    strong.swap(m_strong);
    for (auto& entry : strong)
        entry.second.Destroy();
    Map<Key, WeakPointerTo<GLTexture>> weak;
    weak.swap(m_weak);
    for (auto& entry : weak)
        PointerTo<GLTexture>(entry.second).Destroy();
}

// Zeroed handles make GLTexture::Release return early, so Clear deletes no name that the new
// context may have given to another texture.
void GLTexturePool::InvalidateAll() {
    for (auto& entry : m_strong) {
        if (GLTexture* texture = entry.second.Get())
            texture->Invalidate();
    }
    for (auto& entry : m_weak) {
        if (GLTexture* texture = entry.second.Get())
            texture->Invalidate();
    }
    Clear();
}

} // namespace Engine
