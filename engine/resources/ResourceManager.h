#pragma once

#include "engine/core/HashMap.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"

#include <map>
#include <string>
#include <utility>

namespace Engine {
class GLFont;
class GLFontPool;
class GLProgram;
class GLProgramPool;
class GLTexture;
class GLTexturePool;
class ImagePool;
class KeyValueFile;
class KeyValueFile_List;
class MeshNode;
class MeshPool;
} // namespace Engine

namespace Game {

class SpriteCut;
class UINode;

using UTF8String = std::basic_string<unsigned char>;
using UIString = std::basic_string<unsigned int>;

// Whether a comes before b when children of an animation tree are sorted: live nodes before empty ones,
// then by descending world x. A node whose world x is not finite counts as empty, so the order stays
// strict and weak for std::sort.
bool CompareAnimationNodes(const Engine::PointerTo<Engine::MeshNode>& a,
                           const Engine::PointerTo<Engine::MeshNode>& b);

// The one place through which the game reaches its run-time resources: the engine's pools (textures,
// profile pictures, fonts, meshes, images; the program pool is process-wide), the caches of files read by
// name (sprite-cut sets, layouts, head lines, text tables, hero configurations) and the resource folder
// every game path is composed with. One process-wide instance; a scene view may own a private one.
// Held through Engine::PointerTo; main thread only.
class ResourceManager {
public:
    static constexpr std::size_t kFolderSize = 512;
    static constexpr std::size_t kHeadLineSize = 512;
    // The profile pool is emptied once it holds this many textures.
    static constexpr std::size_t kProfileTextureLimit = 101;

    using ConfigCache = Engine::HashMap<int, Engine::PointerTo<Engine::KeyValueFile>>;
    using TextCache = Engine::HashMap<std::string, Engine::PointerTo<Engine::KeyValueFile>>;

    ResourceManager();
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The singleton, created with a new process-wide program pool on first use; it has no pools until
    // Initialize.
    static Engine::PointerTo<ResourceManager>& GetInstance();
    // Destroys the singleton at once (other holders see no object) and releases the program pool.
    static void DestroyInstance();
    static void ReleaseProgramPool();
    // The singleton's folder, or "." while there is none; never creates the singleton.
    static const char* GetSingletonResourceFolder();

    // Folders of 512 characters or more are refused; the folder stays as it was.
    void SetResourceFolder(const char* folder);
    const char* GetResourceFolder() const { return m_resourceFolder; }

    void Initialize();
    void Clear();
    void ResetDefaults();
    void Finalize();
    void Reset();
    void Update(double frameTime);
    // After a GL context loss: forgets every GL name without deleting it and rebuilds the pools; loaded
    // meshes survive.
    void InvalidateGLResources();
    void SetCacheMode(int weak, int clear);

    // Null without a texture pool. The category picks the quality level.
    Engine::PointerTo<Engine::GLTexture> GetTexture(const char* name, int category, bool nameIsPath);
    Engine::PointerTo<Engine::GLTexture> GetProfileTexture(const char* name);
    void ResetProfileTexturePool();
    // 1 x 1, RGBA bytes 00 00 FF FF, made on first request.
    Engine::PointerTo<Engine::GLTexture>& GetBlankTexture();
    Engine::PointerTo<Engine::GLProgram> GetProgram(const char* vertexSource, const char* fragmentSource);
    // With sortChildren, a tree loaded by this call has its children sorted by CompareAnimationNodes.
    Engine::PointerTo<Engine::MeshNode> GetAnimation(const char* name, bool sortChildren);
    Engine::PointerTo<Engine::GLFont> GetFont(const char* name, int width, int height);
    // Cached weakly; a missing or bad file gives an empty set, cached like any other.
    Engine::PointerTo<SpriteCut> GetSpriteCut(const char* name);
    // The layout `name`, read once and cached weakly: the cached tree, or a deep copy of it with `copy`. A
    // layout that cannot be read gives null, remembered until the cache is emptied.
    Engine::PointerTo<UINode> LoadUIFile(const char* name, bool copy);
    // The first two lines of a small text file, at most 511 bytes each; empty for a missing file.
    std::pair<std::string, std::string> GetFileHeadLines(const char* name);

    Engine::WeakPointerTo<Engine::GLTexturePool> GetTexturePool() const;
    Engine::WeakPointerTo<Engine::GLProgramPool> GetProgramPool() const;
    Engine::WeakPointerTo<Engine::MeshPool> GetMeshPool() const;
    // Direct views of the fields, for the owner's checks.
    const Engine::PointerTo<Engine::GLTexturePool>& GetProfileTexturePool() const {
        return m_profileTexturePool;
    }
    const Engine::PointerTo<Engine::GLFontPool>& GetFontPool() const { return m_fontPool; }
    const Engine::PointerTo<Engine::ImagePool>& GetImagePool() const { return m_imagePool; }

    // Text tables.
    UTF8String GetText(const char* file, const std::string& key);
    UTF8String GetTextOrEmpty(const char* file, const std::string& key);
    UTF8String GetMessageText(const std::string& key);
    UIString GetMessageTextU32(const std::string& key);
    UTF8String GetSettingText(const std::string& key);
    UTF8String GetUIText(const std::string& key);
    UIString GetUITextU32(const std::string& key);
    UTF8String GetTooltipText(const std::string& key);
    UIString GetTooltipTextU32(const std::string& key);
    // Shared with GetText; null and not cached while the file does not exist.
    Engine::PointerTo<Engine::KeyValueFile> GetTextFile(const char* file);
    // Masks every banned word, ignoring the case of ASCII letters; the length stays.
    UIString FilterBannedWords(UIString text);
    UTF8String GetRandomTip(int kind);

    // Hero configuration files.
    int GetModelConfigInt(int heroId, const char* key, int defaultValue, int costumeId);
    std::string GetModelConfigString(int heroId, const char* key, const std::string& defaultValue,
                                     int costumeId);
    float GetModelConfigFloat(int heroId, const char* key, int costumeId, float defaultValue);
    ConfigCache& SelectModelConfigCache(int costumeId);
    Engine::PointerTo<Engine::KeyValueFile> LoadModelConfig(int heroId, int costumeId);
    std::string GetHeroMeshFileName(int heroId);
    std::string GetCostumeMeshFileName(int costumeId);
    std::string GetAnimationFileName(int heroId, int animationCode, int costumeId);

    // The mail line for a reward: the reward phrase in place of "{REWARD}", then every tag expanded.
    // `tags` may be null; it is copied, never changed. Texts are read through the singleton.
    UIString ComposeRewardText(UTF8String text, int rewardType, int count, int rewardId,
                               const std::map<std::string, UTF8String>* tags, int boxKind, int boxReward);

private:
    template <class Getter> auto GetModelConfig(int heroId, const char* key, int costumeId, Getter getter);
    bool HasCostumeConfig(int costumeId) const;
    Engine::KeyValueFile* FindTextTable(TextCache& cache, const std::string& file);
    UTF8String LookUpText(TextCache& cache, const std::string& file, const std::string& key,
                          const std::string& defaultValue);

    char m_resourceFolder[kFolderSize];
    Engine::PointerTo<Engine::GLTexturePool> m_texturePool;
    Engine::PointerTo<Engine::GLTexturePool> m_profileTexturePool;
    Engine::PointerTo<Engine::GLFontPool> m_fontPool;
    Engine::PointerTo<Engine::MeshPool> m_meshPool;
    Engine::PointerTo<Engine::ImagePool> m_imagePool;
    Engine::PointerTo<Engine::GLTexture> m_blankTexture;
    Engine::HashMap<std::string, Engine::WeakPointerTo<SpriteCut>> m_spriteCuts;
    Engine::HashMap<std::string, Engine::WeakPointerTo<UINode>> m_layouts;
    Engine::HashMap<std::string, std::pair<std::string, std::string>> m_headLines;
    ConfigCache m_heroConfigs;
    ConfigCache m_costumeConfigs;
    TextCache m_texts;
    TextCache m_tooltipTexts;
    TextCache m_messageTexts;
    TextCache m_emptyDefaultTexts;
    TextCache m_tipTexts;
    Engine::HashMap<std::string, Engine::PointerTo<Engine::KeyValueFile_List>> m_bannedWords;
};

} // namespace Game
