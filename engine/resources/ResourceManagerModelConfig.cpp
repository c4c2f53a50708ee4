// Hero and costume configuration files of the resource manager, and the model file names built from them.
#include "Game/data/mdb/GPMDBManager.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"

namespace Game {

namespace {

// Name-table texts (UI part) that frame the mesh file names.
constexpr uint32_t kMeshSuffix = 31001;
constexpr uint32_t kHeroMeshPrefix = 31002;
constexpr uint32_t kCostumeMeshPrefix = 31003;

std::string NameText(uint32_t id) {
    return GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, id);
}

// The id with at least four digits.
std::string Padded(int id) {
    return Engine::IntToString(id, 4);
}

std::string CostumeConfigName(int costumeId) {
    return "cfg/costume_cfg/c_" + Padded(costumeId) + ".txt";
}

std::string HeroConfigName(int heroId) {
    return "cfg/h_" + Padded(heroId) + ".txt";
}

} // namespace

// True needs both a costume template and the file on disk. The template is asked first, so an
// unknown id costs no disk check. Nothing is remembered: each config lookup repeats the test.
bool ResourceManager::HasCostumeConfig(int costumeId) const {
    if (GPMDBManager::GetInstance().FindCostumeTemplate(static_cast<uint32_t>(costumeId)) == nullptr) {
        return false;
    }
    const ResourcePath path(CostumeConfigName(costumeId));
    return Engine::IsFileExist(path.c_str());
}

// Makes the same choice as LoadModelConfig, so a file loaded after a miss lands in the cache that
// was searched. Change the two together, or lookups would keep missing and reloading.
ResourceManager::ConfigCache& ResourceManager::SelectModelConfigCache(int costumeId) {
    return HasCostumeConfig(costumeId) ? m_costumeConfigs : m_heroConfigs;
}

Engine::PointerTo<Engine::KeyValueFile> ResourceManager::LoadModelConfig(int heroId, int costumeId) {
    Engine::PointerTo<Engine::KeyValueFile> file;
    file.Create();
    if (HasCostumeConfig(costumeId)) {
        const ResourcePath path(CostumeConfigName(costumeId));
        file->Open(path.c_str(), false);
        m_costumeConfigs[heroId] = file;
        return file;
    }
    const ResourcePath path(HeroConfigName(heroId));
    if (Engine::IsFileExist(path.c_str())) {
        file->Open(path.c_str(), false);
    } else {
        // A missing hero file still yields an object, which is cached below without being opened.
        // Later lookups for this hero find that entry, skip the load and go on to hero 0's values.
        file->SetWriteBack(false);
    }
    m_heroConfigs[heroId] = file;
    return file;
}

// Looks in the selected cache (loading the file on a miss); a key the file lacks comes from hero 0's
// file, never a costume file; the caller's default when that lacks it too.
template <class Getter>
auto ResourceManager::GetModelConfig(int heroId, const char* key, int costumeId, Getter getter) {
    ConfigCache& cache = SelectModelConfigCache(costumeId);
    auto found = cache.find(heroId);
    Engine::PointerTo<Engine::KeyValueFile> file =
        found != cache.end() ? found->second : LoadModelConfig(heroId, costumeId);
    // A null key counts as missing, so the getters below never pass one to the file: they receive
    // a null file and return the default.
    const bool has = file && key != nullptr && file->HasKey(key);
    // Hero 0 ends the recursion, so there are at most two lookups: hero 7 without the key asks
    // hero 0, and if that fails too the getter receives null. This return must stay ahead of the
    // recursive one, because the auto return type is deduced from it.
    if (has || heroId == 0) {
        return getter(has ? file.Get() : nullptr);
    }
    return GetModelConfig(0, key, 0, getter);
}

int ResourceManager::GetModelConfigInt(int heroId, const char* key, int defaultValue, int costumeId) {
    return GetModelConfig(heroId, key, costumeId, [key, defaultValue](const Engine::KeyValueFile* file) {
        return file != nullptr ? file->GetInt(key, defaultValue) : defaultValue;
    });
}

std::string ResourceManager::GetModelConfigString(int heroId, const char* key,
                                                  const std::string& defaultValue, int costumeId) {
    return GetModelConfig(heroId, key, costumeId, [key, &defaultValue](const Engine::KeyValueFile* file) {
        return file != nullptr ? file->GetString(key, defaultValue) : defaultValue;
    });
}

float ResourceManager::GetModelConfigFloat(int heroId, const char* key, int costumeId, float defaultValue) {
    return GetModelConfig(heroId, key, costumeId, [key, defaultValue](const Engine::KeyValueFile* file) {
        return file != nullptr ? file->GetFloat(key, defaultValue) : defaultValue;
    });
}

std::string ResourceManager::GetHeroMeshFileName(int heroId) {
    return NameText(kHeroMeshPrefix) + Padded(heroId) + NameText(kMeshSuffix);
}

std::string ResourceManager::GetCostumeMeshFileName(int costumeId) {
    return NameText(kCostumeMeshPrefix) + Padded(costumeId) + NameText(kMeshSuffix);
}

std::string ResourceManager::GetAnimationFileName(int heroId, int animationCode, int costumeId) {
    // The set number lets heroes share animations. Hero 0's file is asked before the default
    // applies, so the hero's own id is used only when neither file has the key.
    const int set = GetInstance()->GetModelConfigInt(heroId, "Animation", heroId, costumeId);
    const std::string base = NameText(kHeroMeshPrefix) + Padded(set);
    // The last digit is the step and the rest is the group: 123 gives "12_3" and 53 gives "05_3".
    // A last digit of 9 means no step, so 129 gives just "12".
    const int group = animationCode / 10;
    const int step = animationCode % 10;
    std::string variation = Engine::IntToString(group, 2);
    if (step != 9) {
        variation += "_" + Engine::IntToString(step, 0);
    }
    // The variation is both the end of the key and the default: code 53 looks up
    // "Animation.Variation.05_3" and falls back to "05_3". With set 7 the name is then the prefix
    // followed by "0007_05_3.vya".
    const std::string value =
        GetModelConfigString(heroId, ("Animation.Variation." + variation).c_str(), variation, costumeId);
    return base + "_" + value + ".vya";
}

} // namespace Game
