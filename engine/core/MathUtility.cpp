/*
 * Blends four points along a spline and maps a screen pixel back through an inverted matrix, as
 * float arithmetic that keeps no state.
 */
#include "engine/core/MathUtility.h"

#include "engine/core/Matrix4.h"

namespace Engine {

Vector3<float> MathUtility::InterpolateByCatMullRom(const Vector3<float>& p0, const Vector3<float>& p1,
                                                    const Vector3<float>& p2, const Vector3<float>& p3,
                                                    float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The weights leave out a factor of one half and add up to 2 for every t, hence the 0.5f
    // below. At t = 0 they are 0, 2, 0, 0, which gives p1; at t = 1 they are 0, 0, 2, 0, which
    // gives p2.
    const float k0 = 2 * t2 - t3 - t;
    const float k1 = 3 * t3 - 5 * t2 + 2;
    const float k2 = 4 * t2 - 3 * t3 + t;
    const float k3 = t3 - t2;
    return Vector3<float>(0.5f * (k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x),
                          0.5f * (k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y),
                          0.5f * (k0 * p0.z + k1 * p1.z + k2 * p2.z + k3 * p3.z));
}

Vector3<float> UnprojectScreenPoint(int x, int y, const Matrix4<float>& viewProjection,
                                    const int viewport[4]) {
    if (viewport == nullptr || viewport[2] <= 0 || viewport[3] <= 0) {
        return Vector3<float>(0, 0, 0);
    }
    Matrix4<float> toDevice(true);
    // The negative y factor turns downward pixel rows into upward device y. With a width of 800, x
    // = 0 gives -1 and x = 400 gives 0.
    toDevice.m[0] = 2.0f / static_cast<float>(viewport[2]);
    toDevice.m[5] = -2.0f / static_cast<float>(viewport[3]);
    toDevice.m[12] = -1;
    toDevice.m[13] = 1;
    const Vector3<float> device = Vector3<float>(static_cast<float>(x), static_cast<float>(y), 0) * toDevice;
    return device * viewProjection.GetInversed();
}

} // namespace Engine
