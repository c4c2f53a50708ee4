/*
 * Turns a camera's placement and lens settings into a view and a projection matrix, built only
 * when asked for. Setters store their values and lower a valid flag; the two matrix getters
 * rebuild when their flag is down, so many changes between two reads cost one rebuild. The flags
 * are independent: moving the camera leaves the projection alone. The mode picks which stored
 * values shape the view, and the others wait for a mode switch. Load fills the same fields
 * directly from tagged records, then lowers both flags.
 */
#include "engine/render/Camera.h"

#include "engine/core/Loader.h"
#include "engine/core/Matrix3.h"

#include <cstring>

namespace Engine {

namespace {

// A direction carried through a rotation, as a row vector.
Vector3<float> Carry(const Vector3<float>& v, const Matrix3<float>& r) {
    // Elements 0 to 2 are where the x axis lands: v = (1, 0, 0) gives exactly those. Reading the
    // matrix transposed would turn the vector the opposite way.
    const float* m = r.m;
    return {v.x * m[0] + v.y * m[3] + v.z * m[6], v.x * m[1] + v.y * m[4] + v.z * m[7],
            v.x * m[2] + v.y * m[5] + v.z * m[8]};
}

Vector3<float> VectorAt(const unsigned char* bytes, size_t offset) {
    // Copying bytes lets a field sit at an unaligned offset. The caller keeps offset + 12 within
    // the buffer.
    float v[3];
    std::memcpy(v, bytes + offset, sizeof v);
    return {v[0], v[1], v[2]};
}

float FloatAt(const unsigned char* bytes, size_t offset) {
    float v;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
}

} // namespace

Camera::Camera() : m_view(true), m_projection(true) {
    Reset();
}

void Camera::Reset() {
    // The matrices keep their old contents; the lowered flags make the next getter rebuild them.
    m_viewValid = false;
    m_projectionValid = false;
    m_perspective = true;
    m_fovY = 0.785398f;
    m_aspect = 1.3f;
    m_perspectiveNear = 0.01f;
    m_perspectiveFar = 10.0f;
    m_orthographicWidth = 13.0f;
    m_orthographicHeight = 10.0f;
    m_orthographicNear = 0.01f;
    m_orthographicFar = 10.0f;
    m_position = {0, -30, 0};
    m_positionOffset = {0, 0, 0};
    m_direction = {0, 1, 0};
    m_directionParameter = 0;
    m_up = {0, 0, 1};
    m_forward = {0, 1, 0};
    m_right = {1, 0, 0};
    m_target = {0, 0, 0};
    m_targetParameter = 0;
    m_angles[0] = m_angles[1] = m_angles[2] = 0;
    m_mode = kModeDirection;
    m_customCamera = false;
    m_customZoom = 1.0f;
}

void Camera::ResetWithOrientation(const Vector3<float>& up, const Vector3<float>& forward) {
    Reset();
    SetOrientation(up, forward);
}

void Camera::SetOrientation(const Vector3<float>& up, const Vector3<float>& forward) {
    m_up = up;
    m_forward = forward;
    // Forward (0, 1, 0) and up (0, 0, 1) give right (1, 0, 0), as in Reset. The two inputs must
    // not be parallel, or the cross product is zero and has no direction.
    m_right = forward.Cross(up);
    m_right.Normalize();
    m_viewValid = false;
}

void Camera::SetPosition(const Vector3<float>& position) {
    // Setting the same position again, as a per-frame caller may, keeps the built view.
    if (position != m_position) {
        m_position = position;
        m_viewValid = false;
    }
}

void Camera::SetPositionOffset(const Vector3<float>& offset) {
    if (offset != m_positionOffset) {
        m_positionOffset = offset;
        m_viewValid = false;
    }
}

void Camera::SetDirection(const Vector3<float>& direction, float parameter) {
    m_direction = direction;
    m_directionParameter = parameter;
    m_viewValid = false;
}

void Camera::SetTarget(const Vector3<float>& target, float parameter) {
    m_target = target;
    m_targetParameter = parameter;
    m_viewValid = false;
}

void Camera::SetMode(uint32_t mode) {
    m_mode = mode;
    m_viewValid = false;
}

void Camera::SetAngles(float angle1, float angle2, float angle3) {
    m_angles[0] = angle1;
    m_angles[1] = angle2;
    m_angles[2] = angle3;
    m_viewValid = false;
}

void Camera::SetPerspectiveParams(float fovY, float aspect, float zNear, float zFar) {
    m_fovY = fovY;
    m_aspect = aspect;
    m_perspectiveNear = zNear;
    m_perspectiveFar = zFar;
    m_projectionValid = false;
}

void Camera::SetOrthographicParams(float width, float height, float zNear, float zFar) {
    m_orthographicWidth = width;
    m_orthographicHeight = height;
    m_orthographicNear = zNear;
    m_orthographicFar = zFar;
    m_projectionValid = false;
}

void Camera::SetPerspective(bool perspective) {
    m_perspective = perspective;
    m_projectionValid = false;
}

void Camera::SetAspect(bool perspective, bool orthographic, float aspect) {
    if (perspective) {
        m_aspect = aspect;
    }
    if (orthographic) {
        // The width stays and the height follows: width 13 with aspect 1.3 gives height 10. The
        // aspect must not be zero here.
        m_orthographicHeight = m_orthographicWidth / aspect;
    }
    m_projectionValid = false;
}

// The reference is to the member itself, so a later rebuild changes what it shows; copy the matrix
// to keep an old view.
const Matrix4<float>& Camera::GetViewMatrix() {
    if (!m_viewValid) {
        UpdateViewMatrix();
    }
    return m_view;
}

const Matrix4<float>& Camera::GetProjectionMatrix() {
    if (!m_projectionValid) {
        UpdateProjectionMatrix();
    }
    return m_projection;
}

void Camera::UpdateViewMatrix() {
    const Vector3<float> eye = m_position + m_positionOffset;
    switch (m_mode) {
    case kModeDirection:
        // Only the line of sight matters, so the target is any point ahead: eye (0, -30, 0) and
        // direction (0, 1, 0) look at (0, -20, 0).
        m_view.MakeLookAtViewMatrix(eye, eye + m_direction * 10.0f, m_up);
        break;
    case kModeTarget:
        m_view.MakeLookAtViewMatrix(eye, m_target, m_up);
        break;
    case kModeAngles: {
        // The inverted look-at matrix from the origin is the camera's unturned orientation in the
        // world; the rotation and the eye position are applied after it.
        Matrix4<float> basis;
        basis.MakeLookAtViewMatrix(Vector3<float>(0, 0, 0), m_forward * 10.0f, m_up);
        basis.Inverse();
        Matrix3<float> r;
        r.MakeIdentity();
        r.Rotate(m_angles[0], m_up.x, m_up.y, m_up.z);
        // Each later axis is first carried through the turns made so far, so the second angle
        // turns about the camera's current right and the third about its current forward.
        // Reordering the steps changes the result.
        const Vector3<float> right = Carry(m_right, r);
        r.Rotate(m_angles[1], right.x, right.y, right.z);
        const Vector3<float> forward = Carry(m_forward, r);
        r.Rotate(m_angles[2], forward.x, forward.y, forward.z);
        Matrix4<float> placement;
        placement.BuildFromMatrix3(r);
        placement.m[12] = eye.x;
        placement.m[13] = eye.y;
        placement.m[14] = eye.z;
        // Up to here the product places the camera in the world; a view matrix goes the other way,
        // hence the inverse.
        m_view = (basis * placement).GetInversed();
        break;
    }
    default:
        // Any other mode value keeps the view matrix last built.
        break;
    }
    m_viewValid = true;
}

void Camera::UpdateProjectionMatrix() {
    if (m_perspective) {
        m_projection.MakePerspectiveProjectionMatrix(m_fovY, m_aspect, m_perspectiveNear, m_perspectiveFar);
    } else {
        m_projection.MakeOrthogonalProjectionMatrix(m_orthographicWidth, m_orthographicHeight,
                                                    m_orthographicNear, m_orthographicFar);
    }
    m_projectionValid = true;
}

// Each record is taken whole or not at all; a short one leaves the reset values.
void Camera::Load(Loader& loader) {
    // Fields without a record, such as the position offset, end up with the reset values.
    ResetWithOrientation(Vector3<float>(0, 0, 1), Vector3<float>(0, 1, 0));
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordView) {
            unsigned char b[kViewRecordSize];
            if (loader.ReadBytes(b, sizeof b)) {
                m_position = VectorAt(b, 0);
                m_direction = VectorAt(b, 12);
                m_directionParameter = FloatAt(b, 24);
                m_up = VectorAt(b, 28);
                m_forward = VectorAt(b, 40);
                // Right comes from the record as stored, not recomputed from forward and up.
                m_right = VectorAt(b, 52);
                m_target = VectorAt(b, 64);
                m_targetParameter = FloatAt(b, 76);
                m_angles[0] = FloatAt(b, 80);
                m_angles[1] = FloatAt(b, 84);
                m_angles[2] = FloatAt(b, 88);
                std::memcpy(&m_mode, b + 92, sizeof m_mode);
            }
        } else if (tag == kRecordProjection) {
            unsigned char b[kProjectionRecordSize];
            if (loader.ReadBytes(b, sizeof b)) {
                m_fovY = FloatAt(b, 0);
                m_aspect = FloatAt(b, 4);
                m_perspectiveNear = FloatAt(b, 8);
                m_perspectiveFar = FloatAt(b, 12);
                m_orthographicWidth = FloatAt(b, 16);
                m_orthographicHeight = FloatAt(b, 20);
                m_orthographicNear = FloatAt(b, 24);
                m_orthographicFar = FloatAt(b, 28);
                m_perspective = b[32] != 0;
            }
        }
        // Runs for every record, whether read, too short or of an unknown tag, so that the next
        // header read starts at the next record.
        loader.SkipChunk();
    }
    // The fields were written without the setters, so the flags are lowered here.
    m_viewValid = false;
    m_projectionValid = false;
}

} // namespace Engine
