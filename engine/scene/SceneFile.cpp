// Scene files (".vyg"), the background sprite scene and the UI root.
#include "engine/scene/Scene.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/core/Loader.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SpriteNode.h"
#include "engine/ui/UINode.h"
#include "platform/log/Log.h"

namespace Game {

namespace {

constexpr const char* kSceneFileTag = "Scene";

// A pointer field takes 4 bytes at least (its record count).
constexpr uint32_t kMinMemberFieldSize = 4;

// A u32 count, then that many pointer fields, each appended at the tail. The count is bounded by the bytes
// the record has left, so a damaged count cannot make the reader spin through millions of empty reads.
template <class T> void ReadMembers(Engine::Loader& loader, Engine::ListOf<Engine::PointerTo<T>>& list) {
    uint32_t count = 0;
    if (!loader.Read(count)) {
        return;
    }
    // With 40 bytes left at most 10 members fit, so a claimed count of 1000 is cut to 10.
    const uint32_t most = loader.GetBytesLeft() / kMinMemberFieldSize;
    if (count > most) {
        Platform::Log(Platform::LogLevel::Warning, kSceneFileTag, "%u scene members claimed, room for %u",
                      count, most);
        count = most;
    }
    // The failure test comes before each read, so a broken member ends the list early.
    for (uint32_t i = 0; i < count && !loader.IsFailed(); ++i) {
        Engine::PointerTo<T> member;
        loader(member);
        list.InsertTail(member);
    }
}

// An empty name gives a null scene, which is how a background is taken away.
Engine::PointerTo<SpriteNode> LoadSpriteScene(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    return SpriteNode::LoadFromFile(ResourcePath(name).c_str());
}

} // namespace

// Null for a null path, without a log line, and null for a file that is missing or holds no scene,
// with one. Callers have to test the result.
Engine::PointerTo<Scene> Scene::LoadFromFile(const char* path) {
    if (path == nullptr) {
        return {};
    }
    Engine::PointerTo<Scene> scene = Engine::LoadChunkedFile<Scene>(path, kTagRoot);
    if (!scene) {
        // A play without its scene draws nothing: say which file it wanted.
        Platform::Log(Platform::LogLevel::Error, kSceneFileTag, "scene %s %s", path,
                      Engine::IsFileExist(path) ? "holds no scene" : "is missing");
    }
    return scene;
}

Engine::PointerTo<Scene> Scene::LoadById(uint32_t id, int number) {
    std::string name = GameDataNameTable::GetInstance().GetName(0, id);
    // A negative number uses the table's name unchanged, so that name must already be complete;
    // from 0 up, the number and the extension are appended.
    if (number >= 0) {
        name += Engine::IntToString(number, 4);
        name += ".vyg";
    }
    if (name.size() >= kNameBufferSize) {
        Platform::Log(Platform::LogLevel::Warning, kSceneFileTag, "scene name of id %u is too long", id);
        return {};
    }
    const ResourcePath path(name);
    if (path.IsEmpty()) {
        return {};
    }
    return LoadFromFile(path.c_str());
}

// Programs and camera are reset first, so a file without a camera record gets the default camera.
// The member lists are not cleared: records append to what the scene already holds.
void Scene::Load(Engine::Loader& loader) {
    ReleasePrograms();
    ResetCamera();
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        switch (loader.ReadChunkHeader()) {
        case kTagCamera:
            loader(m_camera);
            break;
        case kTagCharacters:
            ReadMembers(loader, m_characters);
            break;
        case kTagObjects:
            ReadMembers(loader, m_objects);
            break;
        case kTagEffects:
            // Not told their scene: such effects never remove themselves.
            ReadMembers(loader, m_effects);
            break;
        case kTagBackground:
            // Read again even under the same name, unlike SetBackgroundSprite.
            loader(m_backgroundName);
            m_background.Release();
            m_background = LoadSpriteScene(m_backgroundName);
            break;
        case kTagUI: {
            loader(m_uiRootName);
            // The root is a fresh node with a fixed name and the layout hangs below it as a child.
            // It exists even when the name is empty or the layout fails to load. LoadUIRoot
            // differs: there the layout itself becomes the root.
            m_uiRoot.Create();
            m_uiRoot->SetName(kUIRootName);
            if (!m_uiRootName.empty()) {
                if (ResourceManager* manager = ResourceManager::GetInstance().Get()) {
                    Engine::PointerTo<UINode> layout = manager->LoadUIFile(m_uiRootName.c_str(), true);
                    if (layout) {
                        m_uiRoot->AddChild(layout, true);
                    }
                }
            }
            break;
        }
        default:
            break;
        }
        // Brings the loader to the next record even when the tag is unknown or a member list
        // stopped early.
        loader.SkipChunk();
    }
}

void Scene::SetBackgroundSprite(const char* name) {
    const std::string wanted = name != nullptr ? name : "";
    // The same name does nothing, even if its earlier load gave no background. Null and empty are
    // the same request: no background.
    if (wanted == m_backgroundName) {
        return;
    }
    m_backgroundName = wanted;
    // Drops this scene's hold on the old background before the new one is loaded.
    m_background.Release();
    m_background = LoadSpriteScene(m_backgroundName);
}

// Shares the name test of SetBackgroundSprite, so an id whose name is already set loads nothing.
void Scene::SetBackgroundSpriteById(uint32_t id) {
    const std::string name = GameDataNameTable::GetInstance().GetName(0, id);
    SetBackgroundSprite(name.c_str());
}

void Scene::LoadUIRoot(const char* name) {
    m_uiRootName = name != nullptr ? name : "";
    // The old root goes before the name is tested, so a null or empty name simply leaves the scene
    // without a UI.
    m_uiRoot.Release();
    if (m_uiRootName.empty()) {
        return;
    }
    if (ResourceManager* manager = ResourceManager::GetInstance().Get()) {
        m_uiRoot = manager->LoadUIFile(m_uiRootName.c_str(), true);
    }
    // The root is null here when there is no resource manager or the layout did not load.
    if (UINode* root = m_uiRoot.Get()) {
        root->UpdateViewContents();
        root->FitToScreen(m_uiRect);
    }
}

} // namespace Game
