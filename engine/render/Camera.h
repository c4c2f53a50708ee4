/*
 * Declares a camera that caches a view and a projection matrix, each guarded by its own valid
 * flag. Setters take the inputs of the matrices, the two update methods build them, and the matrix
 * getters hand them out. Direction, target and angles are stored side by side with a mode, so
 * inputs for more than one way of aiming can be held at once. The custom-camera flag and zoom are
 * plain stored values outside this scheme.
 */
#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace Engine {

class Loader;

// View and projection of a scene, rebuilt lazily after a change. The world is z-up; a reset camera stands
// at (0, -30, 0) looking along +y. Held through Engine::PointerTo.
class Camera {
public:
    // The mode is stored and passed as a plain uint32_t, so the type system does not confine it to
    // these three values.
    enum ViewMode : uint32_t { kModeDirection = 0, kModeTarget = 1, kModeAngles = 2 };

    static constexpr uint32_t kRecordView = 0x510F505C;
    static constexpr uint32_t kRecordProjection = 0x51061052;
    static constexpr uint32_t kViewRecordSize = 96;
    static constexpr uint32_t kProjectionRecordSize = 33;

    Camera();

    void Reset();
    void ResetWithOrientation(const Vector3<float>& up, const Vector3<float>& forward);
    // Stores both; right = normalise(forward x up).
    void SetOrientation(const Vector3<float>& up, const Vector3<float>& forward);
    // These two invalidate the view only when the value changes.
    void SetPosition(const Vector3<float>& position);
    void SetPositionOffset(const Vector3<float>& offset);
    void SetDirection(const Vector3<float>& direction, float parameter);
    void SetTarget(const Vector3<float>& target, float parameter);
    void SetMode(uint32_t mode);
    void SetPerspectiveParams(float fovY, float aspect, float zNear, float zFar);
    void SetOrthographicParams(float width, float height, float zNear, float zFar);
    void SetPerspective(bool perspective);
    // The perspective aspect and/or the orthographic height (width / aspect, the width staying).
    void SetAspect(bool perspective, bool orthographic, float aspect);

    // The matrix getters are not const, so code that holds a const Camera can read the parameters
    // but not the matrices.
    const Matrix4<float>& GetViewMatrix();
    const Matrix4<float>& GetProjectionMatrix();
    void UpdateViewMatrix();
    void UpdateProjectionMatrix();

    void Load(Loader& loader);

    // Reports the flag and builds nothing.
    bool IsViewValid() const { return m_viewValid; }
    bool IsProjectionValid() const { return m_projectionValid; }
    bool IsPerspective() const { return m_perspective; }
    float GetFovY() const { return m_fovY; }
    float GetAspect() const { return m_aspect; }
    float GetPerspectiveNear() const { return m_perspectiveNear; }
    float GetPerspectiveFar() const { return m_perspectiveFar; }
    float GetOrthographicWidth() const { return m_orthographicWidth; }
    float GetOrthographicHeight() const { return m_orthographicHeight; }
    float GetOrthographicNear() const { return m_orthographicNear; }
    float GetOrthographicFar() const { return m_orthographicFar; }
    const Vector3<float>& GetPosition() const { return m_position; }
    const Vector3<float>& GetPositionOffset() const { return m_positionOffset; }
    const Vector3<float>& GetDirection() const { return m_direction; }
    float GetDirectionParameter() const { return m_directionParameter; }
    const Vector3<float>& GetUp() const { return m_up; }
    const Vector3<float>& GetForward() const { return m_forward; }
    const Vector3<float>& GetRight() const { return m_right; }
    const Vector3<float>& GetTarget() const { return m_target; }
    float GetTargetParameter() const { return m_targetParameter; }
    // The index is not checked: i must be 0, 1 or 2.
    float GetAngle(int i) const { return m_angles[i]; }
    void SetAngles(float angle1, float angle2, float angle3);
    uint32_t GetMode() const { return m_mode; }
    // The custom-camera commands scale the visible world by the custom zoom (1.0 after a reset) and mark
    // the camera as theirs.
    bool IsCustomCamera() const { return m_customCamera; }
    void SetCustomCamera(bool custom) { m_customCamera = custom; }
    float GetCustomZoom() const { return m_customZoom; }
    // Stores the number and leaves both valid flags alone, so a new zoom does not by itself cause
    // a rebuild.
    void SetCustomZoom(float zoom) { m_customZoom = zoom; }

private:
    Matrix4<float> m_view;
    // Starts false because m_view holds no built matrix yet; m_projectionValid does the same for
    // m_projection.
    bool m_viewValid = false;
    Matrix4<float> m_projection;
    bool m_projectionValid = false;
    bool m_perspective = true;
    float m_fovY = 0;
    float m_aspect = 0;
    float m_perspectiveNear = 0;
    float m_perspectiveFar = 0;
    float m_orthographicWidth = 0;
    // With a width of 40, an aspect of 1.6 gives a height of 25. The orthographic values have
    // their own fields, near and far included, apart from the perspective ones.
    float m_orthographicHeight = 0;
    float m_orthographicNear = 0;
    float m_orthographicFar = 0;
    Vector3<float> m_position;
    Vector3<float> m_positionOffset;
    Vector3<float> m_direction;
    float m_directionParameter = 0;
    Vector3<float> m_up;
    Vector3<float> m_forward;
    // For up +z and forward +y, forward x up is (1, 0, 0), so right is +x.
    Vector3<float> m_right;
    Vector3<float> m_target;
    float m_targetParameter = 0;
    float m_angles[3] = {};
    uint32_t m_mode = kModeDirection;
    bool m_customCamera = false;
    float m_customZoom = 1.0f;
};

} // namespace Engine
