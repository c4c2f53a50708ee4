/*
 * Carries a play from Load through its frames to Unload and Finalize. SetScene is the way a scene
 * comes in: it tells the old UI tree, sizes the new scene from the stored width and height and
 * sets the camera's depth. Each Update advances the clocks, then the objects, then the scene, and
 * Render draws the result. OnPlayModuleLoaded binds the name nodes that UpdateEffectName later
 * moves, so the UI tree has to be in place by then. Mouse and key input is handed to the scene,
 * while the back key is decided here from the play type and any open popup.
 */
#include "Game/plays/BaseGamePlay.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/Matrix3.h"
#include "engine/core/Matrix4.h"
#include "engine/render/AnimationMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshNode.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"

#include <GLES2/gl2.h>
#include <cstring>

namespace Game {

namespace {

constexpr const char* kBackKeyTextFile = "boot2/ux/ui_text.txt";
// Compared with the current play type in OnBackButtonPressed, where types 2, 3 and 4 appear as
// plain numbers.
constexpr PlayType kBackKeyTitle = 12;
constexpr PlayType kBackKeyVillage = 1;
constexpr PlayType kBackKeyRelationships = 5;
constexpr PlayType kBackKeyEncyclopedia = 6;
constexpr PlayType kBackKeyTutorialBattle = 10;
constexpr PlayType kBackKeySkillPreview = 14;

// The scene's camera; an empty one is reported as a programming error and answers null.
Engine::Camera* PlayCameraOf(Scene& scene) {
    return scene.GetCamera().operator->();
}

// Without a resource manager the key itself is returned, so the message box still has something to
// show.
std::string BackKeyText(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return key;
    }
    const UTF8String text = resources->GetText(kBackKeyTextFile, key);
    return std::string(text.begin(), text.end());
}

} // namespace

BaseGamePlay::BaseGamePlay(PlayType type) : m_type(type) {
    Reset();
}

BaseGamePlay::~BaseGamePlay() {
    // A virtual call from a destructor cannot reach a derived override, so the non-virtual part is
    // called by name.
    FinalizeBase();
}

// Leaves m_scene and m_objects alone; FinalizeBase deals with both before it calls this.
void BaseGamePlay::Reset() {
    m_userIndex = 0;
    m_representativeHeroUid = 0;
    m_gameManager = nullptr;
    m_width = 0;
    m_height = 0;
    m_frameTime = 0;
    m_realTimeInPlay = 0;
    m_lastMouseInput = GameMouseInput();
    m_lastHeroCharacter.Release();
    m_savedCameraPosition = Engine::Vector3<float>(0, 0, 0);
    m_playTime = 0;
    m_scaledFrameTime = 0;
    m_gameTimeInPlay = 0;
    m_savedZoom = kDefaultZoom;
    m_effectSceneView.Release();
    m_effectNameNode.Release();
    m_nameEffect.Release();
}

void BaseGamePlay::SetLocalUser(GCLocalUser* user) {
    // A null user keeps the index already stored.
    if (user != nullptr) {
        m_userIndex = user->GetUserIndex();
    }
}

// Starts the play on an empty scene whose camera looks along +y with z upwards, which makes x and
// z the screen axes. The game manager pointer is fetched on every load because Reset clears it.
void BaseGamePlay::Load(int width, int height) {
    m_gameManager = &GameManager::GetInstance();
    Engine::PointerTo<Scene> scene;
    scene.Create()->ResetCamera();
    if (Engine::Camera* camera = PlayCameraOf(*scene)) {
        camera->SetPosition(Engine::Vector3<float>(0, -1000, 0));
        camera->SetOrientation(Engine::Vector3<float>(0, 1, 0), Engine::Vector3<float>(0, 0, 1));
        camera->SetDirection(Engine::Vector3<float>(0, 1, 0), 0.0f);
        camera->SetMode(0);
    }
    SetScene(scene, true);
    m_width = width;
    m_height = height;
    m_aspect = static_cast<float>(width) / static_cast<float>(height);
    // SetScene has just set the depth range to 0.01 to 399.99, so the wider range has to be set
    // after it.
    if (Engine::Camera* current = PlayCameraOf(*m_scene)) {
        current->SetOrthographicParams(current->GetOrthographicWidth(), current->GetOrthographicHeight(),
                                       1.0f, 2000.0f);
    }
    OnResize(width, height);
    // With culling off both sides of a face are drawn; the glCullFace setting matters only if
    // culling is enabled later.
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    m_gameManager->ClearBattleFields();
}

// The old tree is notified while m_scene still holds the old scene, so a handler that asks the
// play for its scene gets the one being left. An empty scene is accepted and simply leaves the
// play without one.
void BaseGamePlay::SetScene(const Engine::PointerTo<Scene>& scene, bool fullResize) {
    if (Scene* old = m_scene.Get()) {
        // A copy: the notification may reach code that replaces the root.
        Engine::PointerTo<UINode> root = old->GetUIRoot();
        if (root) {
            root->NotifyUnloaded();
        }
    }
    m_scene = scene;
    Scene* object = m_scene.Get();
    if (object == nullptr) {
        return;
    }
    if (fullResize) {
        object->Resize(m_width, m_height);
    } else {
        object->SetViewportSize(m_width, m_height);
    }
    if (Engine::Camera* camera = PlayCameraOf(*object)) {
        const Engine::Vector3<float> position = camera->GetPosition();
        // Height and range belong together: looking along +y from -200.01, a range of 0.01 to
        // 399.99 covers y from -200 to 199.98. Only y is replaced, so the scene's own x and z
        // survive.
        camera->SetPosition(Engine::Vector3<float>(position.x, -200.01f, position.z));
        camera->SetOrthographicParams(camera->GetOrthographicWidth(), camera->GetOrthographicHeight(), 0.01f,
                                      399.99f);
    }
}

void BaseGamePlay::ReleaseScene() {
    if (Scene* old = m_scene.Get()) {
        Engine::PointerTo<UINode> root = old->GetUIRoot();
        if (root) {
            root->NotifyUnloaded();
        }
    }
    m_scene.Release();
    // A fresh scene is created at once, so code that runs after the release still finds a scene
    // and a camera.
    m_scene.Create()->ResetCamera();
}

void BaseGamePlay::FinalizeBase() {
    // Destroyed even while other holders remain: nothing of this play may outlive it.
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        // The nodes stay linked during the walk, which keeps Next usable; the assignment after the
        // loop drops them.
        m_objects.Item(index).Destroy();
    }
    m_objects = ObjectList();
    ReleaseScene();
    Reset();
}

void BaseGamePlay::Finalize() {
    FinalizeBase();
}

// Leaves the scene and puts speed and sound back to neutral for the next play. The object list is
// not cleared here; that is left to FinalizeBase.
void BaseGamePlay::Unload() {
    GameManager& manager = GameManager::GetInstance();
    if (manager.ArePendingPopupsShown()) {
        // The live chat line is not carried into the next play.
        manager.SetLastChatTimeMs(0);
    }
    ReleaseScene();
    manager.SetGameSpeedFactor(1.0);
    Action::StopAllSounds();
    // These refer to the scene just released; if kept, UpdateEffectName would go on working with
    // its nodes.
    m_effectSceneView.Release();
    m_effectNameNode.Release();
    m_nameEffect.Release();
}

void BaseGamePlay::OnPlayModuleLoaded() {
    SaveEffectState();
    BindEffectNameNodes();
}

void BaseGamePlay::BindEffectNameNodes() {
    Scene* scene = m_scene.Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> sceneNode = root->FindNode("eff_scene", false);
    // Assigned even when nothing is found, so a tree without "eff_name" clears an older binding.
    m_effectNameNode = root->FindNode("eff_name", false);
    if (UINode* name = m_effectNameNode.Get()) {
        name->SetFlag(UINode::kFlagHidden, true);
        name->SetText(UINode::UIString());
    }
    if (UINode* node = sceneNode.Get()) {
        const Engine::PointerTo<UIView>& view = node->GetView();
        if (view && std::strcmp(view->GetTypeName(), "UISceneView") == 0) {
            m_effectSceneView = Engine::PointerTo<UISceneView>(static_cast<UISceneView*>(view.Get()));
        }
    }
}

void BaseGamePlay::Update(double dt, double scaledDt, double /*realTotal*/, double /*gameTotal*/) {
    m_frameTime = dt;
    m_realTimeInPlay += dt;
    const GameManager& manager = GameManager::GetInstance();
    // The play time stands still while the battle is paused for sync, finished or lost, but the
    // other clocks go on. With dt 0.02 and scaledDt 0.04 the real time gains 0.02 and the game
    // time 0.04.
    if (!IsBattleSyncPaused() && !manager.IsBattleFinished() && !manager.AreHeroesExterminated()) {
        m_playTime += dt;
    }
    m_scaledFrameTime = scaledDt;
    m_gameTimeInPlay += scaledDt;
    // Objects may unlink other nodes while they update; the indexes of the rest stay valid.
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        // The local reference keeps the object alive through its own Update, even if its node is
        // released meanwhile.
        Engine::PointerTo<GameObject> object = m_objects.Item(index);
        if (GameObject* live = object.Get()) {
            live->Update(scaledDt, m_gameTimeInPlay);
        }
    }
    if (Scene* scene = m_scene.Get()) {
        scene->Update(m_scaledFrameTime, m_gameTimeInPlay);
    }
    // Sounds come last so that those queued by objects and scene in this frame are included. The
    // name text also waits for the scene update, since it follows a mesh point of the effect.
    PlayQueuedSounds();
    UpdateEffectName();
}

// Without an effect the text is hidden; with an effect but no "num" point it is left as it was.
void BaseGamePlay::UpdateEffectName() {
    SceneEffect* effect = m_nameEffect.Get();
    UINode* node = m_effectNameNode.Get();
    if (effect == nullptr) {
        if (node != nullptr) {
            node->SetFlag(UINode::kFlagHidden, true);
        }
        return;
    }
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<Engine::MeshNode> mesh = effect->GetMeshNode();
    Engine::PointerTo<Engine::MeshNode> num =
        mesh ? mesh->FindNode("num") : Engine::PointerTo<Engine::MeshNode>();
    if (!num) {
        return;
    }
    node->SetFlag(UINode::kFlagHidden, false);
    Engine::Vector3<float> translation;
    Engine::Vector3<float> scale;
    Engine::Matrix3<float> rotation;
    num->GetWorldMatrix().Decompose(translation, rotation, scale);
    float width = 0;
    float height = 0;
    const Engine::PointerTo<UIView>& view = node->GetView();
    if (view && std::strcmp(view->GetTypeName(), "UITextbox") == 0) {
        UITextbox* text = static_cast<UITextbox*>(view.Get());
        width = text->GetTextWidth();
        height = text->GetLineHeight();
    }
    // The point marks the text's right edge: at x 300 a text 80 wide starts at 220. World z serves
    // as the UI's y, and a view that is not a text box gets an empty rectangle at the point.
    node->SetRect(UIRect(translation.x - width, translation.z, width, height));
    node->SetLocalScale(scale.x, scale.z);
    // The text takes on the mesh point's visibility, so it fades together with the effect.
    node->SetAlpha(num->effectiveVisibility);
}

void BaseGamePlay::Render() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_scene) {
        GameManager::GetInstance().RenderScene(m_scene);
    }
    // glClear leaves the depth buffer untouched while depth writes are masked, so they are turned
    // on again for the next frame's clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void BaseGamePlay::OnResize(int width, int height) {
    m_width = width;
    m_height = height;
    // 1280 by 720 gives about 1.78. The height must not be 0, or the ratio is not a finite number.
    m_aspect = static_cast<float>(width) / static_cast<float>(height);
    if (Scene* scene = m_scene.Get()) {
        scene->SetViewportSize(width, height);
    }
}

void BaseGamePlay::OnGraphicsReloaded() {
    if (Scene* scene = m_scene.Get()) {
        scene->InvalidateGLResources();
    }
}

void BaseGamePlay::OnMouseInput(const GameMouseInput& input) {
    // Stored before the dispatch, so a handler that reads the last input sees this one.
    m_lastMouseInput = input;
    if (Scene* scene = m_scene.Get()) {
        scene->DispatchMouseInput(input);
    }
}

void BaseGamePlay::OnKeyInput(const UIKeyInput* input) {
    Scene* scene = m_scene.Get();
    if (scene != nullptr && input != nullptr) {
        scene->DispatchKeyInput(*input);
    }
}

// The checks run from strongest to weakest: a blocking error swallows the key, a tutorial passes
// it to the native side, an open popup takes it next, and only then does the play type choose
// where to go.
void BaseGamePlay::OnBackButtonPressed(const char* key, const char* /*subKey*/, const char* /*value*/) {
    if (key == nullptr || std::strcmp(key, "BackButtonPressed") != 0) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    if (manager.IsBlockingErrorShown()) {
        return;
    }
    // A reward popup left with back fills no attendance event when the next popup closes.
    manager.ClearPendingAttendancePopup();
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    const PlayType type = plays.GetCurrentPlayType();
    const bool popupOpen = manager.IsTopUIBackClosable();
    if (manager.GetTutorial().IsRunning() || type == kBackKeyTutorialBattle) {
        NativeHandleBackButton();
        return;
    }
    // With a popup open the key never changes the play. On the title it asks about leaving the
    // patch, or goes to the native side without a patcher; types 1 to 6 close the top popup, and
    // other types ignore the key.
    if (popupOpen) {
        if (type == kBackKeyTitle) {
            if (ResourcePatcher* patcher = manager.GetResourcePatcher()) {
                const std::string title = BackKeyText("msgbox_exit_patch_process_title");
                const std::string message = BackKeyText("msgbox_exit_patch_process_msg");
                const std::string yes = BackKeyText("msgbox_yes_btn");
                const std::string no = BackKeyText("msgbox_no_btn");
                NativeShowMessageBox(title.c_str(), message.c_str(), yes.c_str(), "", no.c_str(),
                                     "ExitPatchProcessCancel", true);
                patcher->Pause();
            } else {
                NativeHandleBackButton();
            }
        } else if (type >= 1 && type <= 6) {
            if (manager.IsTriggerLayoutOpen()) {
                manager.SetTriggerLayoutOpen(false);
            }
            Action::CloseTopUIFile();
        }
        return;
    }
    // Back leads up one level: 5 goes to 6, 6 goes to 1, and from 1 the native side takes over.
    // Types not listed do nothing.
    switch (type) {
    case kBackKeyVillage:
    case kBackKeyTitle:
        NativeHandleBackButton();
        break;
    case 2:
    case 3:
    case 4:
    case kBackKeyEncyclopedia:
        plays.ChangePlay(kBackKeyVillage, true, true, false);
        GameNetClient::PostLocalPacket3558();
        break;
    case kBackKeyRelationships:
        plays.ChangePlay(kBackKeyEncyclopedia, false, false, false);
        break;
    case kBackKeySkillPreview:
        Action::ExitSkillPreview();
        break;
    default:
        break;
    }
}

// An axis whose flag is false keeps its value, and y is never changed because SetScene chose it to
// match the depth range. With only setX and x 0, (50, -200.01, 30) becomes (0, -200.01, 30).
void BaseGamePlay::SetCameraPositionXZ(bool setX, bool setZ, bool clamp, float x, float z) {
    Scene* scene = m_scene.Get();
    if (scene == nullptr) {
        return;
    }
    Engine::Camera* camera = PlayCameraOf(*scene);
    if (camera == nullptr) {
        return;
    }
    const Engine::Vector3<float> position = camera->GetPosition();
    camera->SetPosition(Engine::Vector3<float>(setX ? x : position.x, position.y, setZ ? z : position.z));
    if (clamp) {
        ClampCameraToScene();
    }
}

void BaseGamePlay::ClampCameraToScene() {
    Scene* scene = m_scene.Get();
    if (scene == nullptr) {
        return;
    }
    Engine::Camera* camera = PlayCameraOf(*scene);
    if (camera == nullptr) {
        return;
    }
    Engine::Vector3<float> p = camera->GetPosition();
    GameManager& manager = GameManager::GetInstance();
    float minX = 0;
    float maxX = 0;
    float maxZ = 0;
    float minZ = 0;
    // The background gives the sides; the world's upper and lower limits give the depth.
    scene->GetBackgroundLimits(minX, maxX, maxZ, minZ, false,
                               manager.GetUIScreenUpperLimit(manager.GetViewAspect()),
                               manager.GetUIScreenLowerLimit(manager.GetViewAspect()));
    // World units per surface pixel, which turns the play's pixel size into half extents of the
    // view. A world height of 1000 on a surface 500 high gives 2, so a play 800 wide has a halfW
    // of 800.
    const float k = manager.GetWorldScreenHeight(manager.GetViewAspect()) /
                    static_cast<float>(manager.GetSurfaceHeight());
    const float halfW = k * static_cast<float>(m_width) * 0.5f;
    const float halfH = k * static_cast<float>(m_height) * 0.5f;
    // The centre stays half a view away from each side: with limits -1000 and 1000 and halfW 800,
    // x is held between -200 and 200, so 350 becomes 200. This relies on the background being at
    // least as large as the view, as otherwise the two bounds cross.
    if (p.x < minX + halfW) {
        p.x = minX + halfW;
    } else if (p.x > maxX - halfW) {
        p.x = maxX - halfW;
    }
    if (p.z < minZ + halfH) {
        p.z = minZ + halfH;
    } else if (p.z > maxZ - halfH) {
        p.z = maxZ - halfH;
    }
    camera->SetPosition(p);
}

} // namespace Game
