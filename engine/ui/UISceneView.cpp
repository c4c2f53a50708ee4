/*
 * Shows a 3D scene inside a UI node. The scene is created on first use through GetScene, its
 * viewport and orthographic camera follow the node's size, and Render places the scene's origin on
 * the node's centre before putting the UI's GL state back. Textures come from the shared resource
 * manager unless a derived view asks for its own, which is created on load and rebuilt when
 * graphics are reloaded. Input goes to the base view first and then, if not taken, to the scene.
 */
#include "engine/ui/UISceneView.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexturePool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIScreenMetrics.h"
#include "engine/ui/UISceneViewCallback.h"

#include <GLES2/gl2.h>

namespace Game {

namespace {

float ViewAspect() {
    const UIHost* host = UIHost::GetHost();
    return host != nullptr ? host->GetViewAspect() : UIHost::kDefaultViewAspect;
}

} // namespace

UISceneView::~UISceneView() {
    // While this destructor runs, virtual calls resolve to this class, so UsesOwnResourceManager
    // answers false inside Reset and the manager reference is released without a Reset of its own.
    UISceneView::Reset();
}

const char* UISceneView::GetTypeName() const {
    return "UISceneView";
}

Engine::WeakPointerTo<UIView> UISceneView::GetWeakPointer() {
    return Engine::WeakPointerTo<UISceneView>(this);
}

Engine::PointerTo<UIView> UISceneView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UISceneView::CopyRaw() const {
    return Engine::PointerTo<UISceneView>(const_cast<UISceneView*>(this)).CopyRaw();
}

// A derived view returning true gets its own manager on load; its answer also steers Reset and
// OnGraphicsReloaded, so it has to stay the same for the view's lifetime.
bool UISceneView::UsesOwnResourceManager() {
    return false;
}

void UISceneView::Reset() {
    if (UsesOwnResourceManager()) {
        if (ResourceManager* own = m_ownResourceManager.Get()) {
            own->Reset();
        }
    }
    // The scene goes before the manager whose textures it may still use.
    m_scene.Release();
    m_ownResourceManager.Release();
    UIView::Reset();
}

// Scene and camera.

void UISceneView::CreateScene() {
    m_scene.Create();
    m_scene->ResetCamera();
    Engine::Camera* camera = m_scene->GetCamera().Get();
    if (camera != nullptr) {
        // The camera stands at y -30 and looks along +Y, so the visible plane is X across and Z
        // up. GetWorldRect and Render rely on this.
        camera->SetPosition(Engine::Vector3<float>(0, -30, 0));
        camera->SetOrientation(Engine::Vector3<float>(0, 0, 1), Engine::Vector3<float>(0, 1, 0));
        camera->SetDirection(Engine::Vector3<float>(0, 1, 0), 0);
        camera->SetMode(Engine::Camera::kModeDirection);
    }
    // A starting size; OnResize and OnTransformChanged replace it once the node's size is known.
    m_scene->Resize(kInitialViewportSize, kInitialViewportSize);
    if (camera != nullptr) {
        const float aspect = ViewAspect();
        camera->SetOrthographicParams(UIHost::GetWorldScreenWidth(), UIHost::GetWorldScreenHeight(aspect),
                                      kNear, kFar);
        camera->SetPerspective(false);
    }
}

// Creates the scene on demand. Update, Render and the input methods read m_scene directly instead,
// so they do nothing for a view whose scene was never asked for.
Engine::PointerTo<Scene>& UISceneView::GetScene() {
    if (!m_scene) {
        CreateScene();
    }
    return m_scene;
}

// Does not create the scene: without one the call is reported and dropped, so GetScene has to come
// first.
void UISceneView::SetPerspectiveCamera(float fovYDegrees, const Engine::Vector3<float>& position) {
    Scene* scene = m_scene.Get();
    Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr;
    if (camera == nullptr) {
        Engine::OnNullPointerAccess("UISceneView::SetPerspectiveCamera");
        return;
    }
    camera->SetPerspective(true);
    camera->SetMode(Engine::Camera::kModeTarget);
    const uint32_t height = scene->GetViewportHeight();
    // A viewport without height has no aspect: square until the node is laid out.
    const float aspect =
        height != 0 ? static_cast<float>(scene->GetViewportWidth()) / static_cast<float>(height) : 1.0f;
    camera->SetPerspectiveParams(fovYDegrees * kDegreesToRadians, aspect, kNear, kFar);
    camera->SetPosition(position);
    camera->SetTarget(Engine::Vector3<float>(0, 0, 0), 0);
}

void UISceneView::ResetOrthographicSize() {
    Engine::Camera* camera = GetScene()->GetCamera().Get();
    if (camera == nullptr) {
        return;
    }
    // Takes the current screen's size but keeps the camera's near and far planes, which
    // CreateScene set from constants.
    const float aspect = ViewAspect();
    camera->SetOrthographicParams(UIHost::GetWorldScreenWidth(), UIHost::GetWorldScreenHeight(aspect),
                                  camera->GetOrthographicNear(), camera->GetOrthographicFar());
}

Engine::Rectangle<float, true> UISceneView::GetWorldRect() {
    Engine::Camera* camera = GetScene()->GetCamera().Get();
    if (camera == nullptr) {
        return {};
    }
    const float w = camera->GetOrthographicWidth();
    const float h = camera->GetOrthographicHeight();
    // The inverse view matrix holds the camera's position in m[12] to m[14]. From position (0,
    // -30, 0) with size 10 by 6 the rectangle is x -5, top 3, where the top is a Z value.
    const Engine::Matrix4<float> inverse = camera->GetViewMatrix().GetInversed();
    return {inverse.m[12] - w * 0.5f, inverse.m[14] + h * 0.5f, w, h};
}

Engine::PointerTo<ResourceManager>& UISceneView::GetResourceManager() {
    if (m_ownResourceManager) {
        return m_ownResourceManager;
    }
    return ResourceManager::GetInstance();
}

Engine::PointerTo<SceneEffect> UISceneView::PlayEffect(const char* file,
                                                       const Engine::Vector3<float>& position, bool mirrored,
                                                       bool loop, bool removeAtEnd, bool earlyPass,
                                                       float scale) {
    const UINode* node = OwnerOrReport("UISceneView::PlayEffect");
    if (node == nullptr) {
        return {};
    }
    // Divides out the node's scale: at node scale 0.8 a requested 1 becomes 1.25.
    const float s = scale / node->GetScale();
    Engine::IndexTo<SceneEffect> effect =
        GetScene()->CreateEffect(file, position, s, s, 0, mirrored, loop, removeAtEnd, earlyPass);
    if (SceneEffect* object = effect.Get()) {
        object->SetName(kEffectName);
    }
    return effect;
}

// Frame.

void UISceneView::Update(double dt, double time) {
    if (Scene* scene = m_scene.Get()) {
        Engine::PointerTo<Scene> hold = m_scene;
        scene->Update(dt, time);
    }
}

void UISceneView::Render(const UIRenderContext& context) {
    UIView::Render(context);
    Scene* scene = m_scene.Get();
    if (scene == nullptr) {
        return;
    }
    UINode* node = OwnerOrReport("UISceneView::Render");
    Engine::Camera* camera = scene->GetCamera().Get();
    if (node == nullptr || camera == nullptr) {
        return;
    }
    Engine::PointerTo<Scene> hold = m_scene;
    GLint previous = 0;
    // The scene binds its own programs, while the UI views drawn next expect the one bound now, so
    // it is remembered and restored.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glEnable(GL_DEPTH_TEST);
    // Depth writes must be on for the depth clear as well, since GL ignores a depth clear while
    // the mask is off.
    glDepthMask(GL_TRUE);

    const UIRect rect = node->GetScreenRect(nullptr, true);
    // World units per UI unit; it turns the node's centre into the translation below.
    const float u = UIHost::GetWorldScreenWidth() / UIHost::GetUIScreenWidth(ViewAspect());
    float kx = 1;
    float kz = 1;
    // Screen fixed nodes shrink or grow with the camera's height, so the scene gets the same
    // factor. Y, the depth axis, stays at 1.
    if (node->HasFlag(UINode::kFlagScreenFixed)) {
        UINode::GetScreenFixedScale(kx, kz);
    }

    SceneRenderContext scene3d;
    scene3d.threshold = 0.001f;
    // The scene's origin lands on the node's centre, at the main world's scale.
    scene3d.viewMatrix = Engine::Matrix4<float>::GetScalingMatrix(kx, 1, kz) * camera->GetViewMatrix() *
                         Engine::Matrix4<float>::GetTranslationMatrix(u * (rect.x + rect.width * 0.5f),
                                                                      u * (rect.y - rect.height * 0.5f), 0);
    scene3d.projectionMatrix = camera->GetProjectionMatrix();
    // Programs come from the shared manager even when the view has its own, which supplies
    // textures alone.
    scene3d.programPool =
        Engine::PointerTo<Engine::GLProgramPool>(ResourceManager::GetInstance()->GetProgramPool());
    if (ResourceManager* manager = GetResourceManager().Get()) {
        scene3d.texturePool = Engine::PointerTo<Engine::GLTexturePool>(manager->GetTexturePool());
    }
    const float* color = GetColor();
    for (int i = 0; i < 4; ++i) {
        scene3d.color[i] = color[i];
        scene3d.secondVector[i] = context.secondVector[i];
    }
    // The node's pixels, rounded outwards by one so the columns and rows it covers in part are cleared too.
    const UIScreenMetrics metrics = UIScreenMetrics::FromContext(context);
    const UIHost::PixelRect pixels = UIHost::ScreenRectToViewPixels(rect, metrics.viewport, metrics.screen);
    scene3d.depthClearClipped = 1;
    scene3d.depthClearRect[0] = pixels.x;
    // pixels.y is the top edge counted from the bottom, while the clear wants the lower left
    // corner: top 300 with height 100 gives 200.
    scene3d.depthClearRect[1] = pixels.y - pixels.height;
    scene3d.depthClearRect[2] = pixels.width + 1;
    scene3d.depthClearRect[3] = pixels.height + 1;
    const UIRect world = GetWorldRect();
    scene3d.viewRect[0] = world.x;
    scene3d.viewRect[1] = world.y;
    scene3d.viewRect[2] = world.width;
    scene3d.viewRect[3] = world.height;
    scene->Render(scene3d, kTextureCategory);

    // UI drawing continues after this with its program, alpha blending and no depth test; leaving
    // the scene's state would affect the views drawn next.
    glUseProgram(static_cast<GLuint>(previous));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
}

void UISceneView::RenderOutline(const UIRenderContext& context, bool forced) {
    // Changes a copy, so the other red value does not reach outlines drawn later from the same
    // context.
    UIRenderContext own = context;
    own.outlineColor[0] = 0.5f;
    UIView::RenderOutline(own, forced);
}

Engine::Rectangle<float, true> UISceneView::GetBoundingRect(bool* empty) {
    if (empty != nullptr) {
        *empty = false;
    }
    UINode* node = OwnerOrReport("UISceneView::GetBoundingRect");
    // Must not ask for the node's GetScreenRect: that computes its value by calling this method
    // and would recurse without end. GetContentRect goes to the view's content size instead.
    return node != nullptr ? node->GetContentRect(nullptr) : UIRect();
}

// Layout and life cycle.

void UISceneView::OnResize(int width, int height) {
    GetScene()->SetViewportSize(width, height);
    ResetOrthographicSize();
}

void UISceneView::OnTransformChanged(bool sizeChanged, bool /*keepCaches*/) {
    // Fetched before the size check, so even a plain move creates the scene.
    Engine::PointerTo<Scene> scene = GetScene();
    if (!sizeChanged) {
        return;
    }
    UINode* node = OwnerOrReport("UISceneView::OnTransformChanged");
    if (node == nullptr) {
        return;
    }
    const UIRect rect = node->GetScreenRect(nullptr, true);
    const UIHost* host = UIHost::GetHost();
    const int surfaceHeight = host != nullptr ? host->GetSurfaceHeight() : 0;
    // Pixels per UI unit: a surface of 1080 over a UI height of 720 gives 1.5. Without a host the
    // surface height is 0, the inner quotient becomes infinite and the viewport 0 by 0.
    const float pixelsPerUnit = 1.0f / (UIHost::GetUIScreenHeight() / static_cast<float>(surfaceHeight));
    scene->SetViewportSize(static_cast<int>(pixelsPerUnit * rect.width),
                           static_cast<int>(pixelsPerUnit * rect.height));
    ResetOrthographicSize();
}

void UISceneView::RequestContent(bool afterLoad) {
    const UINode* node = OwnerOrReport("UISceneView content request");
    if (node == nullptr) {
        return;
    }
    // Portraits derived from this view answer their own type names and fill themselves.
    if (std::string(GetTypeName()) == "UISceneView" && node->HasFlag(UINode::kFlagContent)) {
        // The host gets a weak pointer, so a pending request does not keep the view alive.
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
        }
    }
}

void UISceneView::OnUINodeLoaded() {
    // The manager and the scene come first because the action and the content request that follow
    // may lead the host to use them.
    if (UsesOwnResourceManager()) {
        m_ownResourceManager.Create();
    } else {
        m_ownResourceManager.Release();
    }
    GetScene();
    const UINode* node = OwnerOrReport("UISceneView::OnUINodeLoaded");
    if (node == nullptr) {
        return;
    }
    if (UIHost* host = UIHost::GetHost()) {
        host->OnTriggerAction(GetOwner(), node->GetActionName(), node->GetActionText(), 0.0f);
    }
    RequestContent(true);
}

void UISceneView::UpdateContent() {
    RequestContent(false);
}

void UISceneView::OnGraphicsReloaded() {
    UIView::OnGraphicsReloaded();
    if (UsesOwnResourceManager()) {
        if (ResourceManager* own = m_ownResourceManager.Get()) {
            // GL names belong to the lost context, so they are forgotten before Finalize;
            // otherwise it could delete objects of the new context that reuse the same numbers.
            own->InvalidateGLResources();
            own->Finalize();
            m_ownResourceManager.Destroy();
        }
        m_ownResourceManager.Create();
        m_ownResourceManager->Initialize();
    }
    if (Scene* scene = m_scene.Get()) {
        scene->InvalidateGLResources();
    }
}

// Input.

bool UISceneView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = OwnerOrReport("UISceneView::OnMouseInput");
    if (node == nullptr) {
        return false;
    }
    // A press of button 0 inside the node is taken here and does not reach the scene. Other
    // events, and presses while input is disabled, are passed on.
    if (!node->HasFlag(UINode::kFlagInputDisabled) && input.began != 0 && input.button == 0 &&
        node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY)) {
        return true;
    }
    if (Scene* scene = m_scene.Get()) {
        Engine::PointerTo<Scene> hold = m_scene;
        return scene->DispatchMouseInput(input);
    }
    return false;
}

bool UISceneView::OnKeyInput(const UIKeyInput& key) {
    if (UIView::OnKeyInput(key)) {
        return true;
    }
    if (Scene* scene = m_scene.Get()) {
        // Keeps the scene alive in case a key handler resets this view.
        Engine::PointerTo<Scene> hold = m_scene;
        return scene->DispatchKeyInput(key);
    }
    return false;
}

} // namespace Game
