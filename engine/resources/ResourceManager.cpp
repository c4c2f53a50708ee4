/*
 * Serves textures, fonts, meshes, layouts and small text files by name. Initialize builds the
 * pools, the Get methods compose a path with ResourcePath and ask a pool or a cache, and Clear
 * drops pools and caches together. The program pool lives outside the manager, so it outlasts
 * Clear and Reset, and GetInstance must run before Initialize for the mesh pool to receive it.
 * After a lost GL context, InvalidateGLResources first makes the old objects forget their names,
 * then rebuilds the pools around the surviving mesh pool.
 */
#include "engine/resources/ResourceManager.h"

#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/KeyValueFile_List.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/render/GLFont.h"
#include "engine/render/GLFontPool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/Image.h"
#include "engine/render/ImagePool.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManagerHost.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SpriteCut.h"
#include "engine/ui/UINode.h"
#include "platform/log/Log.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Game {

namespace {

constexpr const char* kDefaultFolder = ".";

// Released at exit in the reverse order of definition: the manager before the program pool it uses.
Engine::PointerTo<Engine::GLProgramPool> g_programPool;
// Defined after g_programPool so that it is destroyed first: its destructor runs Clear, and the
// mesh pool emptied there was given the program pool.
Engine::PointerTo<ResourceManager> g_instance;

// A pool reached without one is a null dereference: reported, and the operation gives its neutral result.
template <class T> T* Use(const Engine::PointerTo<T>& reference, const char* where) {
    // The caller still has to test the result, because a missing object is reported here and then
    // returned as null.
    T* object = reference.Get();
    if (object == nullptr) {
        Engine::OnNullPointerAccess(where);
    }
    return object;
}

// One line as "%[^\r\n]\n" reads it, keeping at most `limit` bytes: a run of bytes other than CR and LF
// (none read when the run is empty), then every whitespace byte after it. The rest of an over-long line
// is dropped, never taken for the next line.
std::string ReadHeadLine(std::FILE* file, std::size_t limit) {
    std::string line;
    int c = std::fgetc(file);
    // An empty line is left in the stream, so the next call stops at the same CR or LF: a file
    // starting with "\nabc" gives two empty head lines.
    if (c == EOF || c == '\r' || c == '\n') {
        if (c != EOF) {
            std::ungetc(c, file);
        }
        return line;
    }
    while (c != EOF && c != '\r' && c != '\n') {
        if (line.size() < limit) {
            line.push_back(static_cast<char>(c));
        }
        c = std::fgetc(file);
    }
    // Besides the line end this eats blank lines and the indentation of the following line, so
    // "a\n\n  b" reads as "a" and then "b".
    while (c != EOF && std::isspace(c)) {
        c = std::fgetc(file);
    }
    // The byte that ended the skipping already belongs to the next line and goes back for the next
    // call.
    if (c != EOF) {
        std::ungetc(c, file);
    }
    return line;
}

// Element 12 of the matrix is the world x the sort compares. Infinity and NaN are refused because
// their differences can be NaN, which would break the ordering.
bool IsLive(const Engine::PointerTo<Engine::MeshNode>& node) {
    const Engine::MeshNode* object = node.Get();
    return object != nullptr && std::isfinite(object->worldMatrix.m[12]);
}

} // namespace

bool CompareAnimationNodes(const Engine::PointerTo<Engine::MeshNode>& a,
                           const Engine::PointerTo<Engine::MeshNode>& b) {
    const bool liveA = IsLive(a);
    const bool liveB = IsLive(b);
    if (!liveA || !liveB) {
        // A live node goes before an empty one. Two empty nodes give false both ways round, which
        // makes them equivalent.
        return liveA && !liveB;
    }
    // With world x 5 for a and 2 for b the difference is 3, so a comes first; equal values give
    // false in both directions.
    return a->GetWorldMatrix().m[12] - b->GetWorldMatrix().m[12] > 0;
}

ResourceManager::ResourceManager() {
    std::strcpy(m_resourceFolder, kDefaultFolder);
    ResetDefaults();
}

ResourceManager::~ResourceManager() {
    Clear();
    ResetDefaults();
}

Engine::PointerTo<ResourceManager>& ResourceManager::GetInstance() {
    // The manager's constructor touches no pool, so it can be created before the program pool. A
    // program pool left from earlier is emptied and released before the new one takes its place.
    if (!g_instance) {
        g_instance.Create();
        ReleaseProgramPool();
        g_programPool.Create();
    }
    return g_instance;
}

void ResourceManager::DestroyInstance() {
    // Destroy comes before Release so that the manager ends now even if others still hold it. The
    // program pool goes last, since the destructor's Clear still empties a mesh pool that was
    // given it.
    if (g_instance.GetHeader() != nullptr) {
        g_instance.Destroy();
        g_instance.Release();
    }
    ReleaseProgramPool();
}

void ResourceManager::ReleaseProgramPool() {
    if (g_programPool) {
        g_programPool->Clear();
    }
    g_programPool.Release();
}

const char* ResourceManager::GetSingletonResourceFolder() {
    const ResourceManager* manager = g_instance.Get();
    return manager != nullptr ? manager->m_resourceFolder : kDefaultFolder;
}

void ResourceManager::SetResourceFolder(const char* folder) {
    if (folder == nullptr) {
        return;
    }
    // The scan stops at the buffer size, so 511 characters pass and 512 are refused. The copy of
    // length + 1 bytes below includes the terminating zero.
    const std::size_t length = strnlen(folder, kFolderSize);
    if (length >= kFolderSize) {
        Platform::Log(Platform::LogLevel::Warning, "Resources",
                      "resource folder of %zu or more characters refused", kFolderSize);
        return;
    }
    std::memcpy(m_resourceFolder, folder, length + 1);
}

// The texture pool is created before the mesh pool, which is handed it here. To rebuild an
// initialized manager use Reset, which empties the old pools first.
void ResourceManager::Initialize() {
    m_texturePool.Create();
    m_profileTexturePool.Create();
    m_profileTexturePool->SetCacheMode(false, false);
    m_meshPool.Create();
    m_meshPool->Initialize(m_texturePool, g_programPool);
    m_fontPool.Create();
    // The library is read once, here: a host registered later reaches the font pool only through
    // another Initialize.
    const ResourceManagerHost* host = ResourceManagerHost::GetHost();
    m_fontPool->Initialize(host != nullptr ? host->GetFreeTypeLibrary() : nullptr);
    m_imagePool.Create();
}

// Pools are emptied before they are released, so a pool somebody else still holds gives up its
// contents too. The blank texture, the resource folder and the program pool stay, and the pools
// are gone until Initialize runs again.
void ResourceManager::Clear() {
    if (m_texturePool) {
        m_texturePool->Clear();
    }
    m_texturePool.Release();
    if (m_profileTexturePool) {
        m_profileTexturePool->Clear();
    }
    m_profileTexturePool.Release();
    if (m_meshPool) {
        m_meshPool->Clear();
    }
    m_meshPool.Release();
    if (m_fontPool) {
        m_fontPool->Clear();
    }
    m_fontPool.Release();
    if (m_imagePool) {
        m_imagePool->Clear();
    }
    m_imagePool.Release();

    m_spriteCuts.clear();
    m_layouts.clear();
    m_headLines.clear();
    m_heroConfigs.clear();
    m_costumeConfigs.clear();
    m_texts.clear();
    m_tooltipTexts.clear();
    m_messageTexts.clear();
    m_emptyDefaultTexts.clear();
    m_tipTexts.clear();
    m_bannedWords.clear();
}

// The folder falls back to ".", so after Finalize it has to be set again, whereas Reset skips this
// step and keeps it.
void ResourceManager::ResetDefaults() {
    m_blankTexture.Release();
    std::strcpy(m_resourceFolder, kDefaultFolder);
}

void ResourceManager::Finalize() {
    Clear();
    ResetDefaults();
}

void ResourceManager::Reset() {
    Clear();
    Initialize();
}

void ResourceManager::Update(double /*frameTime*/) {
    if (m_fontPool) {
        m_fontPool->ClearGlyphUsage();
    }
}

// The order matters: objects forget their GL names while the pools and caches still reach them,
// and Clear follows. The other way round, destroying them could delete names that belong to the
// new context.
void ResourceManager::InvalidateGLResources() {
    if (m_texturePool) {
        m_texturePool->InvalidateAll();
    }
    if (g_programPool) {
        g_programPool->InvalidateAll();
    }
    if (m_profileTexturePool) {
        m_profileTexturePool->InvalidateAll();
    }
    if (m_fontPool) {
        m_fontPool->InvalidateAll();
    }
    if (m_meshPool) {
        m_meshPool->InvalidateGLResources();
        // The mesh pool outlives the texture pool it was using, so it lets go of its pools here
        // and receives the current ones at the end.
        m_meshPool->ReleasePools();
    }
    if (m_blankTexture) {
        m_blankTexture->Invalidate();
        // Destroyed for other holders as well; GetBlankTexture makes a new one on the next
        // request.
        m_blankTexture.Destroy();
    }
    m_blankTexture.Release();
    for (auto& entry : m_layouts) {
        // The cache holds layouts weakly, so a strong pointer keeps the tree alive during the
        // call.
        Engine::PointerTo<UINode> root(entry.second);
        if (UINode* object = root.Get()) {
            object->InvalidateGLResources();
        }
    }
    for (auto& entry : m_spriteCuts) {
        if (SpriteCut* cut = entry.second.Get()) {
            cut->InvalidateGLResources();
        }
    }
    // Moved out of the field so that Clear finds no mesh pool to empty, which is how loaded meshes
    // survive.
    Engine::PointerTo<Engine::MeshPool> meshPool = std::move(m_meshPool);
    Clear();
    Initialize();
    // Without an earlier mesh pool the fresh one stays.
    if (meshPool) {
        m_meshPool = std::move(meshPool);
        // Initialize has just made another texture pool, and the kept mesh pool must load through
        // that one.
        m_meshPool->Initialize(m_texturePool, g_programPool);
    }
}

void ResourceManager::SetCacheMode(int weak, int clear) {
    // The two pools are checked separately, so a missing one is reported and the other still gets
    // its mode.
    if (Engine::GLTexturePool* pool = Use(m_texturePool, "ResourceManager::SetCacheMode")) {
        pool->SetCacheMode(weak != 0, clear != 0);
    }
    if (Engine::MeshPool* pool = Use(m_meshPool, "ResourceManager::SetCacheMode")) {
        pool->SetWeakCaching(weak != 0, clear != 0);
    }
}

Engine::PointerTo<Engine::GLTexture> ResourceManager::GetTexture(const char* name, int category,
                                                                 bool nameIsPath) {
    if (!m_texturePool) {
        return {};
    }
    // A name that is already a path skips ResourcePath, so the resource folder is not put in front
    // of it.
    if (nameIsPath) {
        return m_texturePool->GetTexture(name != nullptr ? name : "", category);
    }
    const ResourcePath path(name);
    return m_texturePool->GetTexture(path.c_str(), category);
}

Engine::PointerTo<Engine::GLTexture> ResourceManager::GetProfileTexture(const char* name) {
    if (!m_profileTexturePool) {
        return {};
    }
    // The count is tested before the lookup: with 100 textures a new name can still be added,
    // while at 101 the next request empties the pool, even if its texture was in it.
    if (m_profileTexturePool->GetCount() >= kProfileTextureLimit) {
        m_profileTexturePool->Clear();
        ResetProfileTexturePool();
    }
    const ResourcePath path(name);
    return m_profileTexturePool->GetTexture(path.c_str(), 3);
}

void ResourceManager::ResetProfileTexturePool() {
    if (m_profileTexturePool) {
        m_profileTexturePool->Clear();
    }
    m_profileTexturePool.Create();
}

Engine::PointerTo<Engine::GLTexture>& ResourceManager::GetBlankTexture() {
    if (m_blankTexture) {
        return m_blankTexture;
    }
    Engine::PointerTo<Engine::Image> image;
    image.Create();
    // Four bytes for the single pixel, matching the array copied below.
    image->Allocate(1, 1, 4, 1);
    const uint8_t pixel[4] = {0x00, 0x00, 0xFF, 0xFF};
    image->SetPixels(pixel);
    m_blankTexture.Create();
    m_blankTexture->CreateFromImage(image, 1.0f);
    return m_blankTexture;
}

Engine::PointerTo<Engine::GLProgram> ResourceManager::GetProgram(const char* vertexSource,
                                                                 const char* fragmentSource) {
    if (Engine::GLProgramPool* pool = Use(g_programPool, "ResourceManager::GetProgram")) {
        return pool->GetProgram(vertexSource, fragmentSource);
    }
    return {};
}

Engine::PointerTo<Engine::MeshNode> ResourceManager::GetAnimation(const char* name, bool sortChildren) {
    Engine::MeshPool* pool = Use(m_meshPool, "ResourceManager::GetAnimation");
    if (pool == nullptr) {
        return {};
    }
    const ResourcePath path(name);
    bool loaded = false;
    Engine::PointerTo<Engine::MeshNode> tree = pool->GetMesh(path.c_str(), &loaded);
    // Only a fresh load is sorted, so the first caller decides: a tree loaded without sorting
    // stays that way for later callers while it is cached.
    if (sortChildren && loaded && tree) {
        tree->SortChildren(&CompareAnimationNodes);
    }
    return tree;
}

Engine::PointerTo<UINode> ResourceManager::LoadUIFile(const char* name, bool copy) {
    const std::string key = name != nullptr ? name : "";
    Engine::PointerTo<UINode> tree;
    auto found = m_layouts.find(key);
    if (found != m_layouts.end()) {
        const Engine::HeaderOfPointerTo* header = found->second.GetHeader();
        // A header without an object means the tree has died since, so the file is read again. An
        // entry with no header at all is a remembered failure and is returned as null without
        // touching the file.
        if (header != nullptr && header->object == nullptr) {
            m_layouts.erase(found);
            found = m_layouts.end();
        } else {
            tree = Engine::PointerTo<UINode>(found->second);
        }
    }
    if (found == m_layouts.end()) {
        const ResourcePath path(key);
        // A layout being read (one including itself) is not read again; nothing is remembered for it.
        if (!UINode::CanLoadFile(path.c_str())) {
            return {};
        }
        tree = UINode::LoadFromFile(path.c_str());
        if (!tree && !key.empty()) {
            Platform::Log(Platform::LogLevel::Error, "Resources", "layout %s %s", path.c_str(),
                          Engine::IsFileExist(path.c_str()) ? "holds no layout" : "is missing");
        }
        // A failed load is stored too, so the error is logged once and not on each request.
        m_layouts[key] = tree;
    }
    // Without copy, callers share one tree and see each other's changes. The cache does not keep
    // that tree alive, so its holders must.
    return copy ? tree.Copy() : tree;
}

Engine::PointerTo<Engine::GLFont> ResourceManager::GetFont(const char* name, int width, int height) {
    Engine::GLFontPool* pool = Use(m_fontPool, "ResourceManager::GetFont");
    if (pool == nullptr) {
        return {};
    }
    const ResourcePath path(name);
    return pool->GetFont(path.c_str(), width, height);
}

Engine::PointerTo<SpriteCut> ResourceManager::GetSpriteCut(const char* name) {
    const std::string key = name != nullptr ? name : "";
    auto found = m_spriteCuts.find(key);
    if (found != m_spriteCuts.end()) {
        if (found->second) {
            return Engine::PointerTo<SpriteCut>(found->second);
        }
        // The set has died with its last holder; its entry is removed to free the key for the new
        // one.
        m_spriteCuts.erase(found);
    }
    Engine::PointerTo<SpriteCut> cut;
    cut.Create();
    const ResourcePath path(key);
    cut->Load(path.c_str());
    m_spriteCuts.emplace(key, cut);
    return cut;
}

std::pair<std::string, std::string> ResourceManager::GetFileHeadLines(const char* name) {
    const std::string key = name != nullptr ? name : "";
    auto found = m_headLines.find(key);
    if (found != m_headLines.end()) {
        return found->second;
    }
    std::pair<std::string, std::string> lines;
    const ResourcePath path(key);
    if (Engine::IsFileExist(path.c_str())) {
        if (std::FILE* file = std::fopen(path.c_str(), "rt")) {
            lines.first = ReadHeadLine(file, kHeadLineSize - 1);
            lines.second = ReadHeadLine(file, kHeadLineSize - 1);
            std::fclose(file);
        }
    }
    // Empty results are cached as well, so a file that appears later is not noticed until Clear.
    m_headLines.emplace(key, lines);
    return lines;
}

// Weak, so the receiver does not keep the pool alive across Reset and must check it before use.
Engine::WeakPointerTo<Engine::GLTexturePool> ResourceManager::GetTexturePool() const {
    return Engine::WeakPointerTo<Engine::GLTexturePool>(m_texturePool);
}

Engine::WeakPointerTo<Engine::GLProgramPool> ResourceManager::GetProgramPool() const {
    return Engine::WeakPointerTo<Engine::GLProgramPool>(g_programPool);
}

Engine::WeakPointerTo<Engine::MeshPool> ResourceManager::GetMeshPool() const {
    return Engine::WeakPointerTo<Engine::MeshPool>(m_meshPool);
}

} // namespace Game
