// Screen geometry, the lost GL context and the touches.
#include "Game/manager/GameManager.h"

#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureQuality.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <limits>

namespace Game {

// Derives the viewport, the pixel rectangle and the UI rectangle from the surface size. The touch
// and rectangle conversions below read these fields, so they must change together.
void GameManager::SetViewSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // No surface to lay anything out on; the geometry stays as it was, and the plays hear nothing.
        return;
    }
    // The full surface size is kept beside the view size because the view may be shorter;
    // GetScreenRectInPixels needs the full height.
    m_surfaceWidth = width;
    m_surfaceHeight = height;
    m_viewWidth = width;
    m_viewHeight = height;
    m_viewAspect = static_cast<float>(width) / static_cast<float>(height);
    m_viewOffsetY = 0;
    // A surface that is too narrow gets a view of width / 1.5, centred between two bars. If 1200
    // by 1000, aspect 1.2, falls below the limit, the view is 800 high and starts at offset 100.
    if (m_viewAspect < kNarrowestAspect) {
        m_viewAspect = kNarrowestAspect;
        m_viewHeight = static_cast<int>(static_cast<double>(width) / 1.5);
        m_viewOffsetY = static_cast<int>((height - m_viewHeight) * 0.5);
    }
    glViewport(0, m_viewOffsetY, width, m_viewHeight);
    // GL counts y upwards from the bottom, and the rectangle is given by its top edge: offset 100
    // plus height 800 gives 900.
    m_viewRect = PixelRect(0, m_viewOffsetY + m_viewHeight, m_viewWidth, m_viewHeight);
    const float uiWidth = GetUIScreenWidth(m_viewAspect);
    m_screenRect = UIRect(-uiWidth * 0.5f, kUIScreenHeight * 0.5f, uiWidth, kUIScreenHeight);
    // The plays are told last, when all geometry is in place, and they get the view size rather
    // than the surface size.
    PlayModuleManager::GetInstance().OnResize(m_viewWidth, m_viewHeight);
}

// The old GL resources are invalidated before the plays hear of the new context. The plays are
// told even when there is no resource manager.
void GameManager::ReloadGraphics() {
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        resources->InvalidateGLResources();
    }
    PlayModuleManager::GetInstance().OnGraphicsReloaded();
}

// Converts a touch from surface pixels to UI units around the screen centre and hands it to the
// current play. Without a play the touch is dropped and the stored position stays unchanged.
void GameManager::OnTouch(const TouchInput* touch) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
    BaseGamePlay* object = play.Get();
    if (object == nullptr || touch == nullptr) {
        return;
    }
    GameMouseInput input;
    // This fills only the TouchInput part of the larger input; the screen fields are worked out
    // below.
    static_cast<TouchInput&>(input) = *touch;
    const float width = m_viewAspect * kUIScreenHeight;
    const float viewWidth = static_cast<float>(m_viewWidth);
    const float viewHeight = static_cast<float>(m_viewHeight);
    // Before the first view size there is no viewport to measure against.
    if (m_viewWidth > 0 && m_viewHeight > 0) {
        // Pixels are mapped to -1 to 1 and then to half the UI width: x 900 in a view 1200 wide
        // gives 0.5, halfway from the centre to the right edge.
        input.screenX = (2.0f * static_cast<float>(touch->x) / viewWidth - 1.0f) * (width * 0.5f);
        // The bar above the view is taken off first, and the sign turns because touch y grows
        // downwards: y 300 with offset 100 and height 800 gives -0.5, then 1.5625.
        input.screenY = (2.0f * static_cast<float>(touch->y - m_viewOffsetY) / viewHeight - 1.0f) * -3.125f;
        // Movements are differences, so they are scaled without centring or offset.
        input.screenDeltaX = (static_cast<float>(touch->deltaX) / viewWidth) * width;
        input.screenDeltaY = (-static_cast<float>(touch->deltaY) / viewHeight) * kUIScreenHeight;
    }
    input.velocityX = m_touchVelocity[0];
    input.velocityY = m_touchVelocity[1];
    object->OnMouseInput(input);
    if (touch->hasPosition != 0) {
        m_touchPosition[0] = static_cast<float>(touch->x);
        m_touchPosition[1] = static_cast<float>(touch->y);
    }
    // The beginning and the end of a touch both restart the sample at the latest position, which
    // is why the position is stored first.
    if (touch->began != 0 || touch->ended != 0) {
        m_touchSampleFrames = 0;
        m_touchSamplePosition[0] = m_touchPosition[0];
        m_touchSamplePosition[1] = m_touchPosition[1];
    }
}

void GameManager::OnKeyInput(const UIKeyInput* key) {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
    if (BaseGamePlay* object = play.Get()) {
        object->OnKeyInput(key);
    }
}

// Without a scene or camera the default width and the UI height around the origin are returned.
GameManager::UIRect GameManager::GetVisibleWorldRect() const {
    float width = kDefaultVisibleWidth;
    float height = kUIScreenHeight;
    float cx = 0.0f;
    float cz = 0.0f;
    // GetScene may make the own scene; asking for the visible part changes nothing the caller sees.
    Engine::PointerTo<Scene> scene = const_cast<GameManager*>(this)->GetScene();
    Engine::PointerTo<Engine::Camera> camera =
        scene ? scene->GetCamera() : Engine::PointerTo<Engine::Camera>();
    if (Engine::Camera* object = camera.Get()) {
        width = object->GetOrthographicWidth();
        height = object->GetOrthographicHeight();
        const Engine::Matrix4<float>& view = object->GetViewMatrix();
        // A camera looking along its own up vector has no view to invert: it stays at the origin.
        if (std::fabs(view.GetDeterminant()) >= std::numeric_limits<float>::epsilon()) {
            // The view matrix takes world to camera space, so sending the camera's origin through
            // its inverse gives the camera's world position.
            const Engine::Vector3<float> position = Engine::Vector3<float>(0, 0, 0) * view.GetInversed();
            cx = position.x;
            cz = position.z;
        }
    }
    return UIRect(cx - width * 0.5f, cz + height * 0.5f, width, height);
}

// Turns the bottom-up y into a top-down one with the full surface height, as the view rectangle
// already contains the offset: a top edge at 900 on a surface 1000 high becomes 100.
GameManager::PixelRect GameManager::GetScreenRectInPixels(const UIRect& rect) const {
    const PixelRect p = ScreenRectToViewPixels(rect, m_viewRect, m_screenRect);
    return PixelRect(p.x, m_surfaceHeight - p.y, p.width, p.height);
}

// The limit itself counts as low memory; devices above it keep the levels already set.
void GameManager::ApplyDeviceMemorySize() {
    if (m_deviceMemorySize <= kLowMemoryDeviceSize) {
        Engine::SetTextureQualityLevel0(1);
        Engine::SetTextureQualityLevel1(1);
        Engine::SetTextureQualityLevel2(1);
    }
}

} // namespace Game
