#pragma once

#include "engine/core/PointerTo.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace Game {

class SceneEffect;
class UINode;
class UISceneView;

namespace Action {

// The root flag of a layout that the back key does not close (UINode::kFlagNoBack).
constexpr uint32_t kFlagNoBack = 0x2000000;

// Opens the layout the name table gives for the UI id in the game manager's scene; its root node, empty
// without a scene or UI root.
Engine::PointerTo<UINode> OpenUIFileById(uint32_t id, bool fullScreen);
// The same, staying on top when `stayOnTop`, with the root marked so the back key leaves it open.
Engine::PointerTo<UINode> OpenUIFileByIdNoBack(uint32_t id, bool fullScreen, bool stayOnTop);
Engine::PointerTo<UINode> OpenUIFile(const std::string& path, bool fullScreen);
// Plays the effect file in the scene view (UISceneView::PlayEffect); empty for an empty view.
Engine::PointerTo<SceneEffect> PlaySceneViewEffect(const Engine::PointerTo<UISceneView>& view,
                                                   const char* name, const Engine::Vector3<float>& position,
                                                   bool mirrored, bool loop, bool removeAtEnd, bool depthTest,
                                                   float scale);
// The same with the effect the name table gives for the id.
Engine::PointerTo<SceneEffect> PlaySceneViewEffectById(const Engine::PointerTo<UISceneView>& view,
                                                       uint32_t id, const Engine::Vector3<float>& position,
                                                       bool mirrored, bool loop, bool removeAtEnd,
                                                       bool depthTest, float scale);
// Opens the layout at the UI id's path followed by the suffix ("232" + "3.vyu").
Engine::PointerTo<UINode> OpenUIFileByIdWithSuffix(uint32_t id, const std::string& suffix, bool fullScreen);
// Closes the layout that holds the node.
void CloseUIFile(const Engine::PointerTo<UINode>& node);
// Closes the open layout whose root carries the UI id's path as its name (topmost first).
void CloseUIFileById(uint32_t id);
// Shows or hides the first node of the name, topmost layout first; its views hear of a change only.
void SetNodeVisible(const std::string& name, bool visible);
// Loads the layout file into the first node of the name (topmost layout first), into the given node, or
// with the UI id's path; the included layout fills its views and fits the screen.
void SetUIFileToNode(const std::string& path, const std::string& nodeName);
void SetUIFileToNodeById(uint32_t id, const std::string& nodeName);
void SetUIFileToGivenNode(const std::string& path, const Engine::PointerTo<UINode>& node);
void SetUIFileToGivenNodeById(uint32_t id, const Engine::PointerTo<UINode>& node);
// Closes the top-most open layout.
void CloseTopUIFile();
// The open views refill their contents (only the top-most layout's with `topOnly`).
void UpdateUIViewContents(bool topOnly);
// Leaves the skill preview: no preview hero, then the local packets 3560 and 391 (value 1) go into the
// received queue.
void ExitSkillPreview();
// Posts the local mode change (391, value 1) into the received queue: the game goes to the village.
void GoToVillage();

} // namespace Action

// The open views of the current scene refill their contents.
void RefreshUIViewContents(bool topOnly);

} // namespace Game
