/*
 * Checks keyframe animation by writing controllers to a temporary file, loading it as an
 * AnimationBinder, binding a variable to a controller id and evaluating at a time. The result is
 * read from the bound variable, so each such test covers the file reader as well as the sampler.
 * Other tests look at the loaded controller itself: its cells, key counts, target kind and
 * duration. Damaged or extreme files are expected to load with the bad controllers left out.
 */
#include "engine/core/ChunkedFile.h"
#include "engine/core/MathUtility.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimationBinder.h"
#include "devworld/MeshFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Engine::AnimationBinder;
using Engine::PointerTo;
using Engine::Quaternion;
using Engine::Vector3;
namespace Fx = TestSupport::MeshFixture;

constexpr uint32_t kBinderTag = 0x42494E44; // any root tag: the binder is read as the file's root object
constexpr uint32_t kId = 0x1234;

class AnimationBinderTest : public testing::Test {
protected:
    // Builds the file object from plain controller descriptions. The named flag selects the record
    // form that carries a name for each controller.
    PointerTo<AnimationBinder> Load(const std::vector<Fx::Controller>& controllers, bool named = false) {
        PointerTo<Fx::Binder> b;
        b.Create()->controllers = controllers;
        b->named = named;
        return LoadBinder(b);
    }

    // Each load writes to the same path, so a second load in one test replaces the first one's
    // file. The root tag has to be the same when saving and when loading.
    PointerTo<AnimationBinder> LoadBinder(const PointerTo<Fx::Binder>& b) {
        const std::string path = m_dir.File("binder.vya");
        EXPECT_TRUE(Fx::SaveObjectFile(path, kBinderTag, b));
        return Engine::LoadChunkedFile<AnimationBinder>(path.c_str(), kBinderTag);
    }

    // A float controller with keys (0 s, 0) and (1 s, 1).
    static Fx::Controller ZeroToOne(uint32_t mode = Fx::kLinear) {
        return Fx::Controller::Of(kId, Fx::kFloat, 4, mode).Float(0, 0).Float(1, 1);
    }

    TestSupport::TempDir m_dir;
};

TEST_F(AnimationBinderTest, FloatKeysHoldBeforeAndAfterAndInterpolateBetween) {
    PointerTo<AnimationBinder> binder = Load({ZeroToOne()});
    ASSERT_TRUE(binder);
    // -7 lies outside the range of the keys, so a value that was not written cannot pass for a
    // result.
    float value = -7;
    EXPECT_TRUE(binder->BindFloat(kId, &value));
    struct Case {
        double time;
        float expected;
    };
    // Times before the first key and after the last one take that key's value; they are not
    // extrapolated.
    for (const Case& c : {Case{0.25, 0.25f}, Case{-1, 0}, Case{5, 1}, Case{0, 0}, Case{1, 1}}) {
        value = -7;
        binder->Evaluate(kId, c.time);
        EXPECT_FLOAT_EQ(value, c.expected) << "at " << c.time;
    }

    PointerTo<AnimationBinder> step = Load({ZeroToOne(Fx::kStep)});
    step->BindFloat(kId, &value);
    // Just before the second key, a step controller still gives the first key's value.
    step->Evaluate(kId, 0.99);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(AnimationBinderTest, NamedRecordReadsTheSameAndDropsTheName) {
    Fx::Controller c = ZeroToOne();
    c.name = "Bip001 Spine";
    PointerTo<AnimationBinder> binder =
        Load({c, Fx::Controller::Of(7, Fx::kFloat, 4, Fx::kLinear).Float(2, 9)}, true);
    ASSERT_TRUE(binder);
    float value = 0;
    binder->BindFloat(kId, &value);
    // The name must be read past exactly, or the times and values after it would be misread. The
    // second controller, with id 7, shows that reading stays in step after a name.
    binder->Evaluate(kId, 0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(binder->GetKeyCount(7), 1u);
}

// Each row: target kind, key kind, mode, two keys, sample time, expected bytes of the target.
TEST_F(AnimationBinderTest, SamplersFollowTheKindTable) {
    // Keys and expected values are raw bytes, so one table can cover every pairing of kinds and
    // the comparison is exact.
    struct Case {
        const char* what;
        uint32_t targetKind;
        uint32_t keyKind;
        uint32_t mode;
        std::string a;
        std::string b;
        double time;
        std::string expected;
    };
    // The sine and cosine of 45 degrees, which make (0, 0, s, s) a rotation of 90 degrees about z.
    const float s = std::sqrt(0.5f);
    // The expected value comes from the engine's own Slerp. The table therefore shows that the
    // binder uses it, not that its arithmetic is right.
    const Quaternion<float> half =
        Quaternion<float>(0, 0, 0, 1).Slerp(Quaternion<float>(0, 0, s, s), 0.5f); // 45 degrees about z
    const std::string q0 = Fx::Bytes().F32(0).F32(0).F32(0).F32(1);
    const std::string q90 = Fx::Bytes().F32(0).F32(0).F32(s).F32(s);
    // Halfway between v0 and v1 is (1, 4, 6), the value the vector rows expect.
    const std::string v0 = Fx::Bytes().F32(0).F32(2).F32(4);
    const std::string v1 = Fx::Bytes().F32(2).F32(6).F32(8);
    // Float and double keys are interpolated and then converted: 1.5 becomes the int 1, -1.5
    // becomes -1, and 0.5 becomes true. Int and bool keys are not blended, so the earlier key
    // counts even at 0.9. Vector3 keys fill a fourth component with 0, and quaternion keys lose
    // theirs in a three-float target. Rows expecting 0x55 bytes are pairings that must write
    // nothing.
    const Case cases[] = {
        {"float keys into int truncate", Fx::kInt, Fx::kFloat, Fx::kLinear, Fx::Bytes().F32(0),
         Fx::Bytes().F32(3), 0.5, Fx::Bytes().U32(1)},
        {"negative float keys into int truncate toward zero", Fx::kInt, Fx::kFloat, Fx::kLinear,
         Fx::Bytes().F32(0), Fx::Bytes().F32(-3), 0.5, Fx::Bytes().U32(static_cast<uint32_t>(-1))},
        {"int keys into int take the earlier key", Fx::kInt, Fx::kInt, Fx::kLinear, Fx::Bytes().U32(4),
         Fx::Bytes().U32(8), 0.9, Fx::Bytes().U32(4)},
        {"huge double keys into int saturate", Fx::kInt, Fx::kDouble, Fx::kLinear, Fx::Bytes().F64(1e300),
         Fx::Bytes().F64(1e300), 0.5, Fx::Bytes().U32(0x7FFFFFFF)},
        {"bool keys into float", Fx::kFloat, Fx::kBool, Fx::kLinear, Fx::Bytes().U8(1), Fx::Bytes().U8(0),
         0.5, Fx::Bytes().F32(1)},
        {"double keys into float", Fx::kFloat, Fx::kDouble, Fx::kLinear, Fx::Bytes().F64(0),
         Fx::Bytes().F64(2), 0.25, Fx::Bytes().F32(0.5f)},
        {"float keys into bool", Fx::kBool, Fx::kFloat, Fx::kLinear, Fx::Bytes().F32(0), Fx::Bytes().F32(1),
         0.5, Fx::Bytes().U8(1)},
        {"float keys into bool in step mode", Fx::kBool, Fx::kFloat, Fx::kStep, Fx::Bytes().F32(0),
         Fx::Bytes().F32(1), 0.5, Fx::Bytes().U8(0)},
        {"int keys into double", Fx::kDouble, Fx::kInt, Fx::kLinear, Fx::Bytes().U32(3), Fx::Bytes().U32(9),
         0.5, Fx::Bytes().F64(3)},
        {"double keys into double", Fx::kDouble, Fx::kDouble, Fx::kLinear, Fx::Bytes().F64(1),
         Fx::Bytes().F64(3), 0.5, Fx::Bytes().F64(2)},
        {"vector3 keys into two floats", Fx::kVector2, Fx::kVector3, Fx::kLinear, v0, v1, 0.5,
         Fx::Bytes().F32(1).F32(4)},
        {"vector3 keys into vector3", Fx::kVector3, Fx::kVector3, Fx::kLinear, v0, v1, 0.5,
         Fx::Bytes().F32(1).F32(4).F32(6)},
        {"vector3 keys into four floats", Fx::kVector4, Fx::kVector3, Fx::kLinear, v0, v1, 0.5,
         Fx::Bytes().F32(1).F32(4).F32(6).F32(0)},
        {"vector3 keys into a quaternion", Fx::kQuaternion, Fx::kVector3, Fx::kLinear, v0, v1, 0.5,
         Fx::Bytes().F32(1).F32(4).F32(6).F32(0)},
        {"four-float keys into four floats", Fx::kVector4, Fx::kVector4, Fx::kLinear,
         Fx::Bytes().F32(0).F32(2).F32(4).F32(6), Fx::Bytes().F32(2).F32(6).F32(8).F32(10), 0.5,
         Fx::Bytes().F32(1).F32(4).F32(6).F32(8)},
        {"quaternion keys into four floats slerp", Fx::kVector4, Fx::kQuaternion, Fx::kSpherical, q0, q90,
         0.5, Fx::Bytes().F32(half.x).F32(half.y).F32(half.z).F32(half.w)},
        {"four-float keys do not fit a quaternion", Fx::kQuaternion, Fx::kVector4, Fx::kLinear,
         Fx::Bytes().F32(0).F32(2).F32(4).F32(6), Fx::Bytes().F32(2).F32(6).F32(8).F32(10), 0.5,
         std::string(16, '\x55')},
        {"quaternion keys slerp", Fx::kQuaternion, Fx::kQuaternion, Fx::kSpherical, q0, q90, 0.5,
         Fx::Bytes().F32(half.x).F32(half.y).F32(half.z).F32(half.w)},
        {"quaternion keys into vector3", Fx::kVector3, Fx::kQuaternion, Fx::kSpherical, q0, q90, 0.5,
         Fx::Bytes().F32(half.x).F32(half.y).F32(half.z)},
        {"a key kind the target does not take changes nothing", Fx::kVector3, Fx::kFloat, Fx::kLinear,
         Fx::Bytes().F32(1), Fx::Bytes().F32(2), 0.5, std::string(12, '\x55')},
    };
    for (const Case& c : cases) {
        // The two keys stand at 0 and 1 seconds, so a row's time is also the blend fraction.
        Fx::Controller controller = Fx::Controller::Of(kId, c.keyKind, 4, c.mode).Add(0, c.a).Add(1, c.b);
        controller.targetKind = c.targetKind;
        PointerTo<AnimationBinder> binder = Load({controller});
        ASSERT_TRUE(binder) << c.what;
        // A quaternion-sized variable takes every narrower kind; the file's kind stands.
        unsigned char target[16];
        // The fill shows up every byte that was not written, both in rows that expect no change
        // and behind a narrow value.
        std::memset(target, 0x55, sizeof target);
        binder->BindQuaternion(kId, reinterpret_cast<Quaternion<float>*>(target));
        binder->Evaluate(kId, c.time);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(target), c.expected.size()), c.expected) << c.what;
        // Compares the rest of the 16 bytes. A bool, for example, may change one byte and must
        // leave the other 15.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(target) + c.expected.size(), 16 - c.expected.size()),
                  std::string(16 - c.expected.size(), '\x55'))
            << c.what << ": bytes past the value were written";
    }
}

TEST_F(AnimationBinderTest, TriggerIsTrueOnlyAtTheKeyTime) {
    Fx::Controller c = Fx::Controller::Of(kId, Fx::kBool, 1, Fx::kTrigger).Add(0.5f, Fx::Bytes().U8(1));
    c.targetKind = Fx::kBool;
    PointerTo<AnimationBinder> binder = Load({c});
    bool fired = false;
    // There is room for a float although the target is a bool: the variable is bound as a float,
    // the file's narrower kind stands, and the result is the first byte.
    float storage = 0;
    binder->BindFloat(kId, &storage);
    for (const auto& [time, expected] :
         {std::pair{0.5, true}, std::pair{0.501, false}, std::pair{0.4, false}}) {
        // Cleared before each time so that a true from the previous one cannot carry over.
        storage = 0;
        binder->Evaluate(kId, time);
        std::memcpy(&fired, &storage, 1);
        EXPECT_EQ(fired, expected) << "at " << time;
    }
}

TEST_F(AnimationBinderTest, CatmullRomPassesOverHeldValues) {
    const Vector3<float> a(0, 0, 0), b(1, 2, 0), c(4, 0, 3), z(-5, 1, 1);
    // Puts one key at each whole second, so the integer part of a time is the index of the key
    // that begins the segment.
    auto curve = [](std::vector<Vector3<float>> values) {
        Fx::Controller controller = Fx::Controller::Of(kId, Fx::kVector3, 12, Fx::kCatmullRom);
        for (size_t i = 0; i < values.size(); ++i) {
            controller.Vector3(static_cast<float>(i), values[i].x, values[i].y, values[i].z);
        }
        return controller;
    };
    struct Case {
        // The points p0 to p3 are the four values the curve should be built from. The outer two
        // are the nearest values that differ from the segment's ends, or the end value itself
        // where there is none.
        std::vector<Vector3<float>> keys;
        double time;
        Vector3<float> p0, p1, p2, p3;
    };
    const Case cases[] = {
        // Between the second A and B: no earlier value differs from A.
        {{a, a, b, c}, 1.5, a, a, b, c},
        // A differing earlier value is found behind the held one.
        {{z, a, a, b, c}, 2.5, z, a, b, c},
        // The held B after the segment is passed over for C.
        {{a, b, b, c}, 0.5, a, a, b, c},
    };
    for (const Case& k : cases) {
        PointerTo<AnimationBinder> binder = Load({curve(k.keys)});
        Vector3<float> value(9, 9, 9);
        binder->BindVector3(kId, &value);
        binder->Evaluate(kId, k.time);
        // With keys one second apart this is the position within the segment: 2.5 gives 0.5
        // between the third and fourth keys.
        const float f = static_cast<float>(k.time - std::floor(k.time));
        // The engine's own curve function gives the expected value, so what is tested is the
        // choice of the four points.
        const Vector3<float> expected =
            Engine::MathUtility::InterpolateByCatMullRom(k.p0, k.p1, k.p2, k.p3, f);
        EXPECT_FLOAT_EQ(value.x, expected.x) << k.time;
        EXPECT_FLOAT_EQ(value.y, expected.y) << k.time;
        EXPECT_FLOAT_EQ(value.z, expected.z) << k.time;
    }
    // Equal neighbours hold the value.
    PointerTo<AnimationBinder> binder = Load({curve({b, b})});
    Vector3<float> value(9, 9, 9);
    binder->BindVector3(kId, &value);
    // With both ends equal there is no curve to follow, and the result must be exactly that value.
    binder->Evaluate(kId, 0.5);
    EXPECT_EQ(value, b);
}

TEST_F(AnimationBinderTest, SearchCrossesEmptyCells) {
    // Cells of 0.3 s: 0.1 in cell 0, 0.95 in cell 3, 2.0 in cell 6; cells 1, 2, 4, 5 are empty.
    PointerTo<AnimationBinder> binder = Load(
        {Fx::Controller::Of(kId, Fx::kFloat, 4, Fx::kLinear).Float(0.1f, 1).Float(0.95f, 2).Float(2, 4)});
    float value = 0;
    binder->BindFloat(kId, &value);
    const AnimationBinder::Controller* c = binder->FindController(kId);
    ASSERT_NE(c, nullptr);
    // The last key is in cell 2.0 / 0.3 = 6 after rounding down, so there are seven cells counting
    // the empty ones.
    EXPECT_EQ(c->cells.count, 7u);
    // Just before the only key of cell 3: the earlier key sits in cell 0.
    binder->Evaluate(kId, 0.92);
    EXPECT_NEAR(value, 1 + (0.92 - 0.1) / (0.95 - 0.1), 1e-5);
    // In the empty cell 5: the next key is found in cell 6.
    binder->Evaluate(kId, 1.6);
    EXPECT_NEAR(value, 2 + 2 * (1.6 - 0.95) / (2.0 - 0.95), 1e-5);
    float time = 0;
    EXPECT_TRUE(binder->FindKeyTimeAtOrBefore(kId, &time, 1.6));
    EXPECT_FLOAT_EQ(time, 0.95f);
    // No key lies at or before 0.05, since the first one is at 0.1.
    EXPECT_FALSE(binder->FindKeyTimeAtOrBefore(kId, &time, 0.05));
}

TEST_F(AnimationBinderTest, BindingAnAbsentIdMakesAnEmptyController) {
    PointerTo<AnimationBinder> binder = Load({ZeroToOne()});
    Vector3<float> v(3, 4, 5);
    // Returns false because the file has no such id, yet the binding still adds a controller, with
    // the kind of the bound variable and the default cell length.
    EXPECT_FALSE(binder->BindVector3(0x999, &v));
    const AnimationBinder::Controller* c = binder->FindController(0x999);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->keyCount, 0u);
    EXPECT_EQ(c->targetKind, AnimationBinder::kKindVector3);
    EXPECT_EQ(c->mode, AnimationBinder::kModeLinear);
    EXPECT_DOUBLE_EQ(c->cellLength, 0.3);
    // A controller without keys leaves the variable as it was.
    binder->Evaluate(0x999, 0.5);
    EXPECT_EQ(v, Vector3<float>(3, 4, 5));
    Quaternion<float> q(0, 0, 0, 1);
    EXPECT_FALSE(binder->BindQuaternion(0x998, &q));
    // The default mode depends on the bound kind: spherical for a quaternion, linear for the
    // vector above.
    EXPECT_EQ(binder->FindController(0x998)->mode, AnimationBinder::kModeSpherical);
    // Id 0 is never sampled nor counted.
    EXPECT_EQ(binder->GetKeyCount(0), 0u);
    binder->Evaluate(0, 0.5);
}

TEST_F(AnimationBinderTest, DurationIsTheLatestLastKey) {
    PointerTo<AnimationBinder> binder =
        Load({Fx::Controller::Of(1, Fx::kFloat, 4, Fx::kLinear).Float(0, 0).Float(1.5f, 1),
              Fx::Controller::Of(2, Fx::kFloat, 4, Fx::kLinear).Float(0.5f, 0).Float(2, 1)});
    EXPECT_FLOAT_EQ(binder->GetControllerDuration(1), 1.5f);
    // The longer of the two controllers decides: 2.0 against 1.5. A binder with no controllers
    // gives 0.
    EXPECT_FLOAT_EQ(binder->GetDuration(), 2.0f);
    PointerTo<AnimationBinder> empty;
    empty.Create();
    EXPECT_EQ(empty->GetDuration(), 0.0f);
}

TEST_F(AnimationBinderTest, CellLengthsThatCannotPlaceKeysRefuseTheirController) {
    // None of these lengths can turn a time into a usable cell index: a division by zero, a
    // negative, a NaN and an infinity.
    for (double length :
         {0.0, -0.3, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Fx::Controller bad = ZeroToOne();
        bad.cellLength = length;
        PointerTo<AnimationBinder> binder =
            Load({bad, Fx::Controller::Of(2, Fx::kFloat, 4, Fx::kLinear).Float(0, 5).Float(1, 6)});
        ASSERT_TRUE(binder);
        EXPECT_EQ(binder->FindController(kId), nullptr) << length;
        // The controller after it is read in step.
        EXPECT_EQ(binder->GetKeyCount(2), 2u) << length;
    }
}

TEST_F(AnimationBinderTest, CellIndicesAreCapped) {
    // Cells of a nanosecond would need a billion cells for a key at one second.
    Fx::Controller c =
        Fx::Controller::Of(kId, Fx::kFloat, 4, Fx::kLinear).Float(0, 0).Float(1, 10).Float(2, 20);
    // The key at 2 seconds would need cell 2,000,000,000, so the index has to be limited before
    // cells are allocated.
    c.cellLength = 1e-9;
    PointerTo<AnimationBinder> binder = Load({c});
    const AnimationBinder::Controller* controller = binder->FindController(kId);
    ASSERT_NE(controller, nullptr);
    // The highest index is the limit itself, and cell 0 adds one to the count.
    ASSERT_EQ(controller->cells.count, AnimationBinder::kMinCellLimit + 1);
    // The keys at 1 and 2 seconds both go past the limit and share the last cell, while the key at
    // 0 is in cell 0.
    EXPECT_EQ(controller->cells.elements[AnimationBinder::kMinCellLimit].keys.count, 2u);
    float value = 0;
    binder->BindFloat(kId, &value);
    // Both neighbours are in the shared cell, so the search has to compare times within it:
    // halfway from 10 to 20 is 15.
    binder->Evaluate(kId, 1.5);
    EXPECT_FLOAT_EQ(value, 15);
    // The quotient is far beyond any integer type, so the limit must be applied before the
    // conversion. The last value is held.
    binder->Evaluate(kId, 1e300);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_FLOAT_EQ(binder->GetDuration(), 2);
    // Neither NaN nor a negative time has a cell of its own, and both are sent to cell 0.
    EXPECT_EQ(AnimationBinder::CellIndex(std::numeric_limits<double>::quiet_NaN(), 0.3), 0u);
    EXPECT_EQ(AnimationBinder::CellIndex(-5, 0.3), 0u);
    // The limit grows with the number of keys, between a floor and a ceiling: 2 keys get the floor
    // and 100 keys get 400. Four times 0xFFFFFFFF would not fit in 32 bits, so that count must
    // give the ceiling and not a wrapped small number.
    EXPECT_EQ(AnimationBinder::CellLimit(2), AnimationBinder::kMinCellLimit);
    EXPECT_EQ(AnimationBinder::CellLimit(100), 400u);
    EXPECT_EQ(AnimationBinder::CellLimit(0xFFFFFFFF), AnimationBinder::kMaxCellIndex);
}

TEST_F(AnimationBinderTest, ShortOrOversizedRecordsAddNothing) {
    // Writes the record by hand so that the counts it claims can differ from the keys it holds.
    // The fields before the keys take 44 bytes and each key takes 8, so the whole record with two
    // keys has 60.
    auto record = [](uint32_t controllers, uint32_t keys, int keysPresent) {
        Fx::Bytes b;
        b.U32(controllers).U32(kId).F64(0.3).U32(kId).U32(Fx::kLinear).U32(Fx::kFloat).U32(4).U32(Fx::kFloat);
        b.U32(keys).U32(keys);
        for (int i = 0; i < keysPresent; ++i) {
            b.F32(static_cast<float>(i)).F32(static_cast<float>(i));
        }
        return std::string(b);
    };
    struct Case {
        const char* what;
        std::string payload;
    };
    // The first row claims 0x10000000 keys of 8 bytes, or 2 GiB, which must be refused by
    // comparing with the bytes that remain. Cutting at 50 bytes ends 6 bytes into the first key.
    // In the last row the first controller is complete, but it is not kept either, because the
    // record counts as a whole.
    const Case cases[] = {
        {"more keys than bytes", record(1, 0x10000000, 2)},
        {"more controllers than bytes", record(0x7FFFFFFF, 2, 2)},
        {"a key cut short", record(1, 2, 2).substr(0, 50)},
        {"a second controller missing", record(2, 2, 2)},
    };
    for (const Case& c : cases) {
        PointerTo<Fx::Binder> b;
        b.Create()->extra = {{AnimationBinder::kRecordControllers, c.payload}};
        PointerTo<AnimationBinder> binder = LoadBinder(b);
        // A bad record does not make the load fail; the binder exists and simply lacks the
        // controller.
        ASSERT_TRUE(binder) << c.what;
        EXPECT_EQ(binder->FindController(kId), nullptr) << c.what;
    }
    // The same record, whole, loads.
    PointerTo<Fx::Binder> b;
    // Shows that the hand-written layout is right, so the rows above fail because of their damage.
    b.Create()->extra = {{AnimationBinder::kRecordControllers, record(1, 2, 2)}};
    EXPECT_EQ(LoadBinder(b)->GetKeyCount(kId), 2u);
}

TEST_F(AnimationBinderTest, AWiderTargetKindThanTheVariableIsReplaced) {
    Fx::Controller c = Fx::Controller::Of(kId, Fx::kQuaternion, 16, Fx::kSpherical)
                           .Quaternion(0, 1, 2, 3, 4)
                           .Quaternion(1, 1, 2, 3, 4);
    PointerTo<AnimationBinder> binder = Load({c});
    // Only the first element is bound. The others stand behind it to catch a write of the 16 bytes
    // a quaternion would take.
    float guarded[4] = {0, -1, -1, -1};
    binder->BindFloat(kId, &guarded[0]);
    // Binding narrows the kind from the file, because keeping it would let Evaluate write past the
    // float.
    EXPECT_EQ(binder->FindController(kId)->targetKind, AnimationBinder::kKindFloat);
    binder->Evaluate(kId, 0.5);
    // Quaternion keys do not fit a float target: nothing is written, and nothing beyond it.
    EXPECT_EQ(guarded[0], 0);
    EXPECT_EQ(guarded[1], -1);
    EXPECT_EQ(guarded[3], -1);
}

} // namespace
