/*
 * Exercises the camera's lazily built view and projection matrices and its loading from a chunked
 * file. The plain tests call a setter, look at the validity flags, then request a matrix, which
 * builds it and marks it valid again. Points are row vectors multiplied on the left of the view
 * matrix, and the camera looks along negative z in view space, so a point ten units ahead comes
 * out as (0, 0, -10). The file tests write a record with the fixture's own camera type, load it
 * through the engine and compare each field with the number stored for it.
 */
#include "engine/core/ChunkedFile.h"
#include "engine/core/Matrix4.h"
#include "engine/render/Camera.h"
#include "devworld/MeshFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Camera;
using Engine::Matrix4;
using Engine::PointerTo;
using Engine::Vector3;
namespace Fx = TestSupport::MeshFixture;

// Load passes this one tag to both the writer and the reader, so the two agree on it.
constexpr uint32_t kCameraTag = 0x43414D52;

void ExpectNear(const Vector3<float>& a, const Vector3<float>& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectNear(const Matrix4<float>& a, const Matrix4<float>& b, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
    }
}

TEST(CameraTest, ResetCameraLooksAlongYWithZUp) {
    Camera camera;
    EXPECT_FALSE(camera.IsViewValid());
    EXPECT_FALSE(camera.IsProjectionValid());
    EXPECT_TRUE(camera.IsPerspective());
    EXPECT_FLOAT_EQ(camera.GetFovY(), 0.785398f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.3f);
    EXPECT_FLOAT_EQ(camera.GetPerspectiveNear(), 0.01f);
    EXPECT_FLOAT_EQ(camera.GetPerspectiveFar(), 10.0f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), 13.0f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicHeight(), 10.0f);
    EXPECT_EQ(camera.GetPosition(), Vector3<float>(0, -30, 0));
    EXPECT_EQ(camera.GetRight(), Vector3<float>(1, 0, 0));
    EXPECT_EQ(camera.GetMode(), 0u);

    const Matrix4<float>& view = camera.GetViewMatrix();
    EXPECT_TRUE(camera.IsViewValid());
    // The eye stands at y = -30 looking along +y, so the world origin is 30 units ahead and lands
    // at z = -30.
    ExpectNear(Vector3<float>(0, 0, 0) * view, Vector3<float>(0, 0, -30));
    // The world's up is the view's up.
    ExpectNear(Vector3<float>(0, 0, 1) * view - Vector3<float>(0, 0, 0) * view, Vector3<float>(0, 1, 0));
    // And the world's +x is to the right.
    ExpectNear(Vector3<float>(1, 0, 0) * view - Vector3<float>(0, 0, 0) * view, Vector3<float>(1, 0, 0));

    // The expected matrix is made from the same four values the getters returned above, so a
    // projection built from other fields would differ.
    Matrix4<float> perspective;
    perspective.MakePerspectiveProjectionMatrix(0.785398f, 1.3f, 0.01f, 10.0f);
    EXPECT_EQ(camera.GetProjectionMatrix(), perspective);
    EXPECT_TRUE(camera.IsProjectionValid());
}

TEST(CameraTest, TheCustomZoomAndFlagComeBackWithAResetAndLeaveTheViewAlone) {
    Camera camera;
    EXPECT_FALSE(camera.IsCustomCamera());
    EXPECT_EQ(camera.GetCustomZoom(), 1.0f);
    // A new camera starts with an invalid view. Building it here is what gives the later
    // IsViewValid check its meaning: only a setter could have cleared the flag.
    camera.GetViewMatrix();
    camera.SetCustomCamera(true);
    camera.SetCustomZoom(0.6f);
    EXPECT_TRUE(camera.IsViewValid()) << "the zoom is the commands' factor, not a view change";
    EXPECT_EQ(camera.GetCustomZoom(), 0.6f);
    camera.ResetWithOrientation(Vector3<float>(0, 1, 0), Vector3<float>(0, 0, 1));
    EXPECT_FALSE(camera.IsCustomCamera());
    EXPECT_EQ(camera.GetCustomZoom(), 1.0f);
}

TEST(CameraTest, PositionAndOffsetInvalidateOnlyOnAChange) {
    Camera camera;
    camera.GetViewMatrix();
    // Both values equal the ones the camera already holds, and setting them must not cost a
    // rebuild.
    camera.SetPosition(Vector3<float>(0, -30, 0));
    camera.SetPositionOffset(Vector3<float>(0, 0, 0));
    EXPECT_TRUE(camera.IsViewValid());
    camera.SetPosition(Vector3<float>(0, -30, 1));
    EXPECT_FALSE(camera.IsViewValid());
    // Rebuilds the view so that the next invalid flag can only come from the offset.
    camera.GetViewMatrix();
    camera.SetPositionOffset(Vector3<float>(2, 0, 0));
    EXPECT_FALSE(camera.IsViewValid());
    // The eye is position + offset.
    ExpectNear(Vector3<float>(2, -30, 1) * camera.GetViewMatrix(), Vector3<float>(0, 0, 0));
}

TEST(CameraTest, SetAspectChangesTheChosenProjections) {
    Camera camera;
    camera.GetProjectionMatrix();
    // The first flag picks the perspective aspect, the second the orthographic size. Orthographic
    // width stays and height follows it: 13 / 2 = 6.5, while the perspective aspect keeps its 1.3.
    camera.SetAspect(false, true, 2.0f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicHeight(), 6.5f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicWidth(), 13.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.3f);
    EXPECT_FALSE(camera.IsProjectionValid());
    camera.SetAspect(true, false, 1.5f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.5f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicHeight(), 6.5f);

    // The orthographic matrix takes the 13 by 6.5 box left by the first SetAspect call; its near
    // and far planes are 0.01 and 10.
    camera.SetPerspective(false);
    Matrix4<float> orthographic;
    orthographic.MakeOrthogonalProjectionMatrix(13.0f, 6.5f, 0.01f, 10.0f);
    EXPECT_EQ(camera.GetProjectionMatrix(), orthographic);
}

TEST(CameraTest, TargetAtTheEyeGivesNoNaN) {
    Camera camera;
    camera.SetMode(Camera::kModeTarget);
    // The target equals the reset position, so the vector from eye to target has zero length and
    // normalizing it by plain division would give NaN.
    camera.SetTarget(Vector3<float>(0, -30, 0), 0.5f);
    const Matrix4<float>& view = camera.GetViewMatrix();
    for (float e : view.m) {
        EXPECT_FALSE(std::isnan(e));
    }
    // No direction to look along: the rotation part is zero.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        // These nine indices are the upper 3x3 block of the 4x4 matrix; 3, 7, 11 and the last four
        // elements are left out.
        EXPECT_EQ(view.m[i], 0.0f);
    }
}

TEST(CameraTest, TargetModeLooksAtTheTarget) {
    Camera camera;
    camera.SetPosition(Vector3<float>(10, 0, 5));
    camera.SetMode(Camera::kModeTarget);
    camera.SetTarget(Vector3<float>(0, 0, 5), 0);
    // Eye (10, 0, 5) and target (0, 0, 5) are 10 apart, so the target must appear centred at z =
    // -10.
    const Vector3<float> seen = Vector3<float>(0, 0, 5) * camera.GetViewMatrix();
    ExpectNear(seen, Vector3<float>(0, 0, -10));
}

TEST(CameraTest, AngleModeTurnsTheBasis) {
    Camera camera;
    camera.SetPosition(Vector3<float>(1, 2, 3));
    camera.SetDirection(Vector3<float>(0, 1, 0), 0);
    // Held by value, not by reference, because the mode change below makes the camera rebuild its
    // matrix and the old one is still needed for comparison. With all angles at zero both modes
    // must agree.
    const Matrix4<float> direction = camera.GetViewMatrix();
    camera.SetMode(Camera::kModeAngles);
    ExpectNear(camera.GetViewMatrix(), direction);

    // A quarter turn about up: the camera now looks along -x.
    camera.SetAngles(static_cast<float>(M_PI / 2), 0, 0);
    // The eye is at (1, 2, 3), so the point ten units along -x is (-9, 2, 3).
    ExpectNear(Vector3<float>(1 - 10, 2, 3) * camera.GetViewMatrix(), Vector3<float>(0, 0, -10));
    // Then a quarter turn about the turned right vector: looking straight up.
    camera.SetAngles(static_cast<float>(M_PI / 2), static_cast<float>(M_PI / 2), 0);
    ExpectNear(Vector3<float>(1, 2, 3 + 10) * camera.GetViewMatrix(), Vector3<float>(0, 0, -10));
}

class CameraFileTest : public testing::Test {
protected:
    // Writes the record and reads it back through the engine's loader. The write is checked with
    // EXPECT because ASSERT can only be used in functions returning void; callers therefore assert
    // on the returned pointer before using it.
    PointerTo<Camera> Load(const PointerTo<Fx::Camera>& saved) {
        const std::string path = m_dir.File("camera.bin");
        EXPECT_TRUE(Fx::SaveObjectFile(path, kCameraTag, saved));
        return Engine::LoadChunkedFile<Camera>(path.c_str(), kCameraTag);
    }

    // GoogleTest constructs the fixture anew for each test, so the fixed file name is used in a
    // directory object belonging to that test.
    TestSupport::TempDir m_dir;
};

TEST_F(CameraFileTest, ReadsBothRecords) {
    PointerTo<Fx::Camera> saved;
    saved.Create();
    // Each float gets its own value, index + 1, so two swapped fields show up. Position takes 1 to
    // 3, direction 4 to 6 with its parameter 7, up 8 to 10, forward 11 to 13, right 14 to 16,
    // target 17 to 19 with its parameter 20, and the angles 21 to 23.
    for (int i = 0; i < 23; ++i) {
        saved->view[i] = static_cast<float>(i + 1);
    }
    saved->mode = 1;
    for (int i = 0; i < 8; ++i) {
        // The projection values start at 100 to keep them apart from the view's 1 to 23. Index 3
        // is the perspective far plane (103) and index 7 the orthographic one (107).
        saved->projection[i] = static_cast<float>(100 + i);
    }
    saved->perspective = 0;
    PointerTo<Camera> camera = Load(saved);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetPosition(), Vector3<float>(1, 2, 3));
    EXPECT_EQ(camera->GetDirection(), Vector3<float>(4, 5, 6));
    EXPECT_EQ(camera->GetDirectionParameter(), 7);
    EXPECT_EQ(camera->GetUp(), Vector3<float>(8, 9, 10));
    EXPECT_EQ(camera->GetForward(), Vector3<float>(11, 12, 13));
    EXPECT_EQ(camera->GetRight(), Vector3<float>(14, 15, 16));
    EXPECT_EQ(camera->GetTarget(), Vector3<float>(17, 18, 19));
    EXPECT_EQ(camera->GetTargetParameter(), 20);
    EXPECT_EQ(camera->GetAngle(0), 21);
    EXPECT_EQ(camera->GetAngle(2), 23);
    EXPECT_EQ(camera->GetMode(), 1u);
    EXPECT_EQ(camera->GetFovY(), 100);
    EXPECT_EQ(camera->GetAspect(), 101);
    EXPECT_EQ(camera->GetPerspectiveFar(), 103);
    EXPECT_EQ(camera->GetOrthographicWidth(), 104);
    EXPECT_EQ(camera->GetOrthographicFar(), 107);
    EXPECT_FALSE(camera->IsPerspective());
    // Loading fills in fields but builds no matrix, so both flags must be clear for the first
    // getter call to use the loaded values.
    EXPECT_FALSE(camera->IsViewValid());
    EXPECT_FALSE(camera->IsProjectionValid());
    // The offset has no place among the 23 view floats and stays zero after a load.
    EXPECT_EQ(camera->GetPositionOffset(), Vector3<float>(0, 0, 0));
}

TEST_F(CameraFileTest, ProjectionOnlyKeepsTheResetView) {
    PointerTo<Fx::Camera> saved;
    // With the view record left out, the loaded camera must fall back on the same position and
    // basis that a newly constructed one has.
    saved.Create()->writeView = false;
    saved->projection[0] = 1.0f;
    saved->projection[1] = 2.0f;
    PointerTo<Camera> camera = Load(saved);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetPosition(), Vector3<float>(0, -30, 0));
    EXPECT_EQ(camera->GetUp(), Vector3<float>(0, 0, 1));
    EXPECT_EQ(camera->GetForward(), Vector3<float>(0, 1, 0));
    EXPECT_EQ(camera->GetRight(), Vector3<float>(1, 0, 0));
    EXPECT_EQ(camera->GetFovY(), 1.0f);
    EXPECT_EQ(camera->GetAspect(), 2.0f);
    EXPECT_TRUE(camera->IsPerspective());
}

} // namespace
