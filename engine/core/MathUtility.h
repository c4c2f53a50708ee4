#pragma once

#include "engine/core/Vector3.h"

namespace Engine {

template <typename T> class Matrix4;

class MathUtility {
public:
    // Uniform Catmull-Rom between p1 (t = 0) and p2 (t = 1).
    static Vector3<float> InterpolateByCatMullRom(const Vector3<float>& p0, const Vector3<float>& p1,
                                                  const Vector3<float>& p2, const Vector3<float>& p3,
                                                  float t);
};

// The world point under a screen pixel: the pixel goes to normalised device
// coordinates at depth 0, then through the inverse of viewProjection (view
// times projection) without division by w. The viewport's x and y are not
// used; an empty viewport gives the origin.
Vector3<float> UnprojectScreenPoint(int x, int y, const Matrix4<float>& viewProjection,
                                    const int viewport[4]);

} // namespace Engine
