/*
 * Plays, queues, pauses and drops clips on an AnimationMesh and checks what its items and
 * callbacks report, first with trees built in code, then with model and animation files loaded
 * through a mesh pool. In the scenario rows a Rig plays clips and attaches its Recorder,
 * UpdateAnimation advances one frame at a time, and notifications and snapshots go into one log
 * that is compared whole with the expected lines. The order of lines within a frame therefore
 * counts as much as their content. The later tests call the mesh directly, and their checks rest
 * on the state left by the calls before them.
 */
#include "engine/render/AnimationMesh.h"
#include "engine/render/AnimationMeshCallback.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/render/SubMesh.h"
#include "tests/engine/render/MeshModels.h"
#include "devworld/MeshFixture.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::AnimationMesh;
using Engine::AnimationMeshCallback;
using Engine::Matrix4;
using Engine::MeshNode;
using Engine::PointerTo;
using Engine::Vector3;
namespace Fx = TestSupport::MeshFixture;
using namespace MeshModels;

constexpr int kLoop = AnimationMesh::Loop;
constexpr int kQueued = AnimationMesh::Queued;
constexpr int kHardSwitch = AnimationMesh::HardSwitch;
constexpr int kRemoveWhenDone = AnimationMesh::RemoveWhenDone;

// The attribute makes the compiler check the arguments against the format; 1 and 2 are the
// positions of the format string and of the first variadic argument. It sits on a separate
// declaration because GCC does not accept it in this place on a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // Bounded by the buffer: text beyond 255 characters is cut off, not overrun.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Writes every notification into a log, prefixed with the frame it came in; hooks let a row react.
class Recorder : public AnimationMeshCallback {
public:
    void OnAnimationEvent(int item, const AnimationMesh::AnimationEvent& event, float time) override {
        // Logged before the hook runs, so whatever the hook triggers comes later in the log:
        // "event 1 e1" stands before the "replaced 1" that its handler causes.
        Add(Format("event %d %s %g", item, event.name.c_str(), time));
        if (onEvent) {
            onEvent(event.name);
        }
    }
    void OnAnimationEnding(int item, bool loop) override {
        Add(Format("ending %d %s", item, loop ? "loop" : "once"));
    }
    void OnAnimationEnd(int item, bool loop) override {
        Add(Format("end %d %s", item, loop ? "loop" : "once"));
        if (onEnd) {
            onEnd();
        }
    }
    void OnAnimationReplaced(int item, bool loop, int next, const std::string& nextName) override {
        Add(Format("replaced %d %s next %d %s", item, loop ? "loop" : "once", next, nextName.c_str()));
        if (onReplaced) {
            onReplaced();
        }
    }
    void OnMeshAnimated(PointerTo<MeshNode>& tree) override {
        // Counted rather than logged, so posing a mesh adds no lines to the log that the tests
        // compare.
        ++meshAnimated;
        lastTree = tree.Get();
    }

    // The line is appended outside Format, so a long snapshot is not cut to the buffer size there.
    void Add(const std::string& line) { log.push_back(Format("f%d ", frame) + line); }

    std::vector<std::string> log;
    // Stays 0 until a test sets it; notifications raised during a scenario's setup, or in tests
    // that never set it, carry the prefix "f0".
    int frame = 0;
    int meshAnimated = 0;
    // Does not own the tree; it is only good for comparing addresses while something else keeps
    // the tree alive.
    MeshNode* lastTree = nullptr;
    std::function<void(const std::string&)> onEvent;
    std::function<void()> onEnd;
    std::function<void()> onReplaced;
};

// A tree of the given length, built in code.
PointerTo<MeshNode> Clip(float length) {
    PointerTo<MeshNode> tree;
    tree.Create()->name = "clip";
    // Set together with the duration, so that the length given here is the one an item takes as
    // its end: Clip(1.0f) gives an item whose end is 1.
    tree->durationComputed = 1;
    tree->duration = length;
    return tree;
}

// A mesh and a recorder that belong together. The hooks in the rows capture a Rig by reference, so
// they must not run after it is gone.
struct Rig {
    Rig() {
        mesh.Create();
        recorder.Create();
    }

    // Plays an item of that length (no tree for a negative one) with the recorder as its callback.
    int Play(const char* name, float length, int flags) {
        const int item = mesh->PlayAnimation(name, length >= 0 ? Clip(length) : PointerTo<MeshNode>(), flags);
        // The callback belongs to the item, not to the mesh, and is attached after the play. Items
        // played directly on the mesh report nothing to the recorder unless they are given it as
        // well.
        mesh->SetAnimationCallback(item, PointerTo<AnimationMeshCallback>(recorder));
        return item;
    }

    // The items head first: name, weight, time.
    std::string Snapshot() const {
        std::string out = "[";
        const auto& items = mesh->GetItems();
        // Item number 0 marks the end of the list, so valid numbers start at 1.
        for (int i = items.head; i != 0; i = items.Next(i)) {
            const AnimationMesh::AnimationItem& item = items.Item(i);
            // Fixed decimals hide float rounding, so the expected strings can be written by hand:
            // 0.7 prints as 0.70 whatever its last bits are.
            out += Format("%s%s %.2f t%.3f", i == items.head ? "" : " | ",
                          item.name.empty() ? "-" : item.name.c_str(), item.weight, item.time);
        }
        return out + "]";
    }

    PointerTo<AnimationMesh> mesh;
    PointerTo<Recorder> recorder;
};

// One update step. The hook runs before the update and the snapshot is taken after it.
struct Frame {
    double dt;
    bool snapshot = false;
    std::function<void(Rig&)> before = nullptr;
};

std::vector<Frame> Frames(int count, double dt, bool snapshot = false) {
    return std::vector<Frame>(static_cast<size_t>(count), Frame{dt, snapshot});
}

// Takes the left side by value, so it can be extended and returned without touching the caller's
// list.
std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the table: setup runs once before frame 1, then the frames are played, and the
// complete log must equal the expected lines, with nothing extra.
struct Scenario {
    const char* title;
    std::function<void(Rig&)> setup;
    std::vector<Frame> frames;
    std::vector<std::string> expected;
};

// Items of 0.25 s or longer fade in 1/12 s, so weight moves by 12 per second. In the row that
// plays B before frame 3, each 0.025 s step shifts 0.3: B has 0.30, 0.60 and 0.90 on frames 3 to
// 5, and the fourth step would reach 1.2, so A is replaced on frame 6. B's clock first moves on
// frame 7.
const std::vector<Scenario>& Scenarios() {
    // In the row with a queued item behind a looping head, ten steps of 0.125 s leave A at 0.25 in
    // its second cycle. Steps of 0.3, 0.3 and 0.1 bring it to 0.95, which is 0.0333 past the start
    // of its window at 1 - 1/12. That overshoot times 12 gives B its weight of 0.40, and the next
    // 0.06 s adds 0.72, which completes the fade.
    static const std::vector<Scenario> scenarios = {
        {"a looping 1 s item reports its ending and its end once; its events fire in the first cycle",
         [](Rig& r) {
             const int item = r.Play("walk", 1.0f, kLoop);
             r.mesh->AddAnimationEvent(item, "step", 0.5f);
             // Lies beyond the 1 s length, yet it is reported on frame 15, when the ending window
             // opens: 15/16 = 0.9375 has passed 1 - 1/12 = 0.9167, while frame 14 stood at 0.875.
             // The 40 frames cover two and a half cycles, and the later ones add no lines.
             r.mesh->AddAnimationEvent(item, "late", 1.5f);
         },
         Frames(40, 1.0 / 16),
         {"f8 event 1 step 0.5", "f15 event 1 late 1.5", "f15 ending 1 loop", "f16 end 1 loop"}},

        {"a play without flags cross-fades in 1/12 s; the new item's clock waits for the head's removal",
         [](Rig& r) { r.Play("A", 1.0f, kLoop); },
         Frames(2, 0.025) + std::vector<Frame>{{0.025, true, [](Rig& r) { r.Play("B", 1.0f, 0); }}} +
             Frames(4, 0.025, true),
         {"f3 [A 0.70 t0.075 | B 0.30 t0.000]", "f4 [A 0.40 t0.100 | B 0.60 t0.000]",
          "f5 [A 0.10 t0.125 | B 0.90 t0.000]", "f6 replaced 1 loop next 2 B", "f6 [B 1.00 t0.000]",
          "f7 [B 1.00 t0.025]"}},

        {"queued behind a looping head: the head stops looping and the fade starts with the overshoot",
         [](Rig& r) { r.Play("A", 1.0f, kLoop); },
         Frames(10, 0.125) +
             std::vector<Frame>{
                 {0.3, true, [](Rig& r) { r.Play("B", 1.0f, kQueued); }}, {0.3}, {0.1, true}, {0.06, true}},
         {"f8 ending 1 loop", "f8 end 1 loop", "f11 [A 1.00 t0.550 | B 0.00 t0.000]",
          "f13 [A 0.60 t0.950 | B 0.40 t0.000]", "f14 replaced 1 once next 2 B", "f14 [B 1.00 t0.000]"}},

        {"queued with a hard switch: the next takes over at the head's end without a replacement",
         [](Rig& r) {
             r.Play("A", 0.5f, 0);
             // The window opens at 0.5 - 1/12 = 0.4167, so frame 3 at 0.375 is too early. On frame
             // 4 A reaches 0.5 and reports its ending, but neither an end nor a replacement, and B
             // has full weight with its clock still at 0.
             r.Play("B", 0.5f, kQueued | kHardSwitch);
         },
         Frames(2, 0.125) + Frames(3, 0.125, true),
         {"f3 [A 1.00 t0.375 | B 0.00 t0.000]", "f4 ending 1 once", "f4 [B 1.00 t0.000]",
          "f5 [B 1.00 t0.125]"}},

        {"a 0.15 s clip blends out at 20 per second",
         [](Rig& r) {
             r.Play("A", 0.15f, 0);
             // A third of 0.15 s is 0.05 s, shorter than 1/12 s, so the rate is 20 per second:
             // 0.03 s shifts 0.6, and the second step passes 1.
             r.Play("B", 0.15f, 0);
         },
         Frames(2, 0.03, true),
         {"f1 [A 0.40 t0.030 | B 0.60 t0.000]", "f2 replaced 1 once next 2 B", "f2 [B 1.00 t0.000]"}},

        {"remove-when-done takes the only item away at its end, after recording the end",
         [](Rig& r) { r.Play("A", 0.5f, kRemoveWhenDone); },
         Frames(3, 0.125) + Frames(2, 0.125, true),
         {"f4 ending 1 once", "f4 end 1 once", "f4 []", "f5 []"}},

        {"a paused head keeps its time while the fade goes on; the next plain play resumes it",
         [](Rig& r) {
             const int a = r.Play("A", 1.0f, 0);
             r.Play("B", 1.0f, 0);
             // Pausing stops only the clock: A stays at 0.000 while its weight falls by 0.3 a
             // frame. Later B is paused on frame 5 and moves again on frame 6, because playing C
             // without flags resumes it.
             r.mesh->PauseAnimation(a);
         },
         Frames(4, 0.025, true) +
             std::vector<Frame>{
                 {0.025, true, [](Rig& r) { r.mesh->PauseAnimation(r.mesh->GetItems().head); }},
                 {0.025, true, [](Rig& r) { r.Play("C", 1.0f, 0); }}},
         {"f1 [A 0.70 t0.000 | B 0.30 t0.000]", "f2 [A 0.40 t0.000 | B 0.60 t0.000]",
          "f3 [A 0.10 t0.000 | B 0.90 t0.000]", "f4 replaced 1 once next 2 B", "f4 [B 1.00 t0.000]",
          "f5 [B 1.00 t0.000]", "f6 [B 0.70 t0.025 | C 0.30 t0.000]"}},

        {"an item without a name reports no ending and no end, but its events",
         [](Rig& r) { r.mesh->AddAnimationEvent(r.Play("", 0.5f, 0), "hit", 0.1f); },
         Frames(6, 0.125),
         {"f1 event 1 hit 0.1"}},

        {"an item without a name is still told it was replaced",
         [](Rig& r) {
             r.Play("", 1.0f, 0);
             // At 0.3 a frame the fade is at 0.9 after three frames and completes on the fourth.
             r.Play("next", 1.0f, 0);
         },
         Frames(4, 0.025),
         {"f4 replaced 1 once next 2 next"}},

        {"an item of length 0 ends its window at once, never its end, and hands over to the queued one",
         [](Rig& r) {
             // The negative length makes Play pass no tree at all, which leaves the item with
             // length 0. A single frame then reports the ending and gives B full weight, with B's
             // clock still at 0.
             r.Play("zero", -1.0f, 0);
             r.Play("B", 1.0f, kQueued);
         },
         Frames(1, 0.1, true),
         {"f1 ending 1 once", "f1 replaced 1 once next 2 B", "f1 [B 1.00 t0.000]"}},

        {"no frame time, no update",
         [](Rig& r) { r.mesh->AddAnimationEvent(r.Play("A", 0.0f, 0), "now", 0.0f); },
         {{0.0, true}, {-1.0, true}},
         {"f1 [A 1.00 t0.000]", "f2 [A 1.00 t0.000]"}},

        {"a handler may play a new item inside its end",
         [](Rig& r) {
             r.Play("A", 0.5f, 0);
             // B is played on the mesh directly and gets no recorder, so its own end cannot call
             // this hook again. The 0.125 s of frame 5 is longer than the 1/12 s fade, so A is
             // replaced there.
             r.recorder->onEnd = [&r] { r.mesh->PlayAnimation("B", Clip(0.5f), 0); };
         },
         Frames(4, 0.125) + Frames(1, 0.125, true),
         {"f4 ending 1 once", "f4 end 1 once", "f5 replaced 1 once next 2 B", "f5 [B 1.00 t0.000]"}},

        {"a handler that hard-switches inside an event ends the event step",
         [](Rig& r) {
             const int item = r.Play("A", 1.0f, kRemoveWhenDone);
             r.mesh->AddAnimationEvent(item, "e1", 0.1f);
             r.mesh->AddAnimationEvent(item, "e2", 0.1f);
             r.mesh->AddAnimationEvent(item, "e3", 0.2f);
             // All three events are due within the first 0.25 s step, but the switch made at e1
             // removes their item, so e2 and e3 are never reported.
             r.recorder->onEvent = [&r](const std::string& name) {
                 if (name == "e1") {
                     // The replacement names 0 as the next item, unlike a fade, which gives the
                     // real number. X then reports its events as item 1, the number A had.
                     const int x = r.mesh->PlayAnimation("X", Clip(1.0f), kHardSwitch);
                     r.mesh->SetAnimationCallback(x, PointerTo<AnimationMeshCallback>(r.recorder));
                     // Events at time 0 are still due when X first advances, so they fire on frame
                     // 2, in the order they were added.
                     r.mesh->AddAnimationEvent(x, "x1", 0.0f);
                     r.mesh->AddAnimationEvent(x, "x2", 0.0f);
                 }
             };
         },
         Frames(2, 0.25, true),
         {"f1 event 1 e1 0.1", "f1 replaced 1 once next 0 X", "f1 [X 1.00 t0.000]", "f2 event 1 x1 0",
          "f2 event 1 x2 0", "f2 [X 1.00 t0.250]"}},

        {"a handler that empties the list when told of a replacement ends the fade step",
         [](Rig& r) {
             r.Play("A", 1.0f, 0);
             r.Play("B", 1.0f, 0);
             // This empties the list while the update is still handling the fade. The update must
             // not touch the old items afterwards, and frame 5 then runs on an empty list.
             r.recorder->onReplaced = [&r] { r.mesh->SetAnimationFile(""); };
         },
         Frames(4, 0.025) + Frames(1, 0.025, true),
         {"f4 replaced 1 once next 2 B", "f5 []"}},
    };
    return scenarios;
}

TEST(AnimationMeshScenarioTest, NotificationsFrameByFrame) {
    for (const Scenario& scenario : Scenarios()) {
        SCOPED_TRACE(scenario.title);
        Rig rig;
        scenario.setup(rig);
        int frame = 0;
        for (const Frame& f : scenario.frames) {
            // Set before the hook and the update, so that notifications from either carry this
            // frame's number.
            rig.recorder->frame = ++frame;
            if (f.before) {
                f.before(rig);
            }
            rig.mesh->UpdateAnimation(f.dt);
            if (f.snapshot) {
                // Added after the update, so a frame's snapshot follows its notifications in the
                // log.
                rig.recorder->Add(rig.Snapshot());
            }
        }
        EXPECT_EQ(rig.recorder->log, scenario.expected);
        // The hooks capture the rig; no later notification may reach them.
        rig.recorder->onEvent = nullptr;
        // This hook and the next capture the rig in the same way, so they are cleared too.
        rig.recorder->onEnd = nullptr;
        rig.recorder->onReplaced = nullptr;
    }
}

// The blend time is a third of the length, but at most 1/12 s, and the rate is its reciprocal.
// 0.15 s gives 0.05 s and 20 per second; 0.25 s is the length at which both limits meet.
TEST(AnimationMeshTest, BlendTimeAndFadeRateFollowTheClipLength) {
    struct Case {
        float length;
        float blend;
        float rate;
    };
    for (const Case& c : {Case{1.0f, 0.08333333f, 12.000001f}, Case{0.15f, 0.05f, 20.0f},
                          Case{0.25f, 0.08333333f, 12.000001f}}) {
        AnimationMesh::AnimationItem item;
        item.end = c.length;
        EXPECT_FLOAT_EQ(item.BlendTime(), c.blend) << c.length;
        EXPECT_FLOAT_EQ(item.CrossFadeRate(), c.rate) << c.length;
    }
}

TEST(AnimationMeshTest, PlayAnimationTakesItsThreeBranches) {
    Rig r;
    const int a = r.Play("A", 1.0f, kLoop);
    // The first item on an empty list gets full weight at once; the next plain play starts at 0
    // and gains weight only through updates.
    EXPECT_FLOAT_EQ(r.mesh->FindItem(a)->weight, 1.0f);
    EXPECT_FLOAT_EQ(r.mesh->FindItem(a)->end, 1.0f);
    const int b = r.Play("B", 0.5f, 0);
    EXPECT_FLOAT_EQ(r.mesh->FindItem(b)->weight, 0.0f);
    EXPECT_EQ(r.mesh->GetAnimationName(b), "B");
    // Number 0 stands for no item, and its name is empty.
    EXPECT_EQ(r.mesh->GetAnimationName(0), "");

    // A plain play resumes every item and drops those without weight.
    r.mesh->PauseAnimation(a);
    // No update has run since B was played, so B still has weight 0 and is dropped; A has weight 1
    // and stays.
    const int c = r.Play("C", 0.5f, 0);
    EXPECT_EQ(r.mesh->GetAnimationName(b), "C") << "B's node was freed and reused";
    EXPECT_EQ(c, b);
    EXPECT_EQ(r.mesh->FindItem(a)->paused, 0);
    EXPECT_EQ(r.mesh->GetItems().count, 2u);

    // A hard switch tells every item, head first, then leaves the new item alone.
    const int g = r.mesh->PlayAnimation("G", Clip(1.0f), kHardSwitch);
    // The numbers show list order: item 1 is A and item 2 is C, which took B's number. Both get
    // next 0.
    EXPECT_EQ(r.recorder->log,
              (std::vector<std::string>{"f0 replaced 1 loop next 0 G", "f0 replaced 2 once next 0 G"}));
    EXPECT_EQ(r.mesh->GetItems().count, 1u);
    EXPECT_FLOAT_EQ(r.mesh->FindItem(g)->weight, 1.0f);

    // Queued behind a looping tail: it is resumed and its loop ends inside the current cycle.
    Rig q;
    const int t = q.Play("T", 0.4f, kLoop);
    q.mesh->UpdateAnimation(1.1);
    // The loop of 0.4 s has run 1.1 s and then 1.3 s, which are 0.3 and 0.1 within their cycles.
    // The previous time may therefore be larger than the current one after a wrap.
    q.mesh->UpdateAnimation(0.2);
    q.mesh->PauseAnimation(t);
    q.Play("U", 1.0f, kQueued);
    const AnimationMesh::AnimationItem& tail = *q.mesh->FindItem(t);
    EXPECT_EQ(tail.flags & AnimationMesh::Loop, 0u);
    EXPECT_EQ(tail.paused, 0);
    EXPECT_NEAR(tail.time, 0.1f, 1e-5f);
    EXPECT_NEAR(tail.previousTime, 0.3f, 1e-5f);

    // Behind a tail that does not loop, both times are clamped to its length.
    Rig k;
    const int n = k.Play("N", 0.4f, 0);
    k.mesh->UpdateAnimation(0.5);
    // The clock has been given 0.5 s and then 0.7 s in all, both beyond the 0.4 s length.
    k.mesh->UpdateAnimation(0.2);
    k.Play("V", 1.0f, kQueued);
    EXPECT_FLOAT_EQ(k.mesh->FindItem(n)->time, 0.4f);
    EXPECT_FLOAT_EQ(k.mesh->FindItem(n)->previousTime, 0.4f);
}

TEST(AnimationMeshTest, DroppingItemsAndDestroyingTheMeshNotifyNobody) {
    Rig r;
    r.Play("A", 1.0f, 0);
    r.Play("B", 1.0f, kQueued);
    // Changing the animation file also empties the item list, even with an empty path.
    r.mesh->SetAnimationFile("");
    EXPECT_EQ(r.mesh->GetItems().count, 0u);
    r.Play("C", 1.0f, 0);
    // The rig still holds the recorder, so its log can be read after the mesh is released.
    r.mesh.Release();
    EXPECT_TRUE(r.recorder->log.empty());
}

// Model and animation files through a real mesh pool.
class AnimationMeshFileTest : public testing::Test {
protected:
    void SetUp() override { m_pool.Create(); }

    // A root "R" with a child "bone" moved by the keys given (none: a still bone) and a quad under it.
    std::string Write(const std::string& name, std::vector<std::pair<float, Vector3<float>>> keys,
                      bool quad = false) {
        PointerTo<Fx::Node> root = Fx::Node::Named("R");
        PointerTo<Fx::Node> bone = Fx::Node::Add(root, Fx::Node::Named("bone"));
        if (!keys.empty()) {
            bone->binder = Fx::Binder::Move(std::move(keys));
        }
        if (quad) {
            Fx::Node::Add(bone, FlatQuadNode("q", 0, 0, 1, 255, 0, 0));
        }
        const std::string path = m_dir.File(name);
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value;
        // the path is returned even if saving failed.
        EXPECT_TRUE(Fx::SaveMeshFile(path, root));
        return path;
    }

    static Vector3<float> BoneAt(AnimationMesh& mesh) {
        // Elements 12 to 14 hold the translation. The bone must exist in the model and must have
        // been posed, or the matrix is not the one of interest.
        const Matrix4<float> w = mesh.GetMeshNode()->FindNamedNode("bone")->worldMatrix;
        return {w.m[12], w.m[13], w.m[14]};
    }

    // Declared before the pool, so it is destroyed after it.
    TestSupport::TempDir m_dir;
    PointerTo<Engine::MeshPool> m_pool;
};

TEST_F(AnimationMeshFileTest, LoadsLazilyTakingTheLengthFromTheModelThenTheAnimation) {
    const std::string model = Write("m.vym", {{0, {0, 0, 0}}, {2, {2, 0, 0}}});
    const std::string walk = Write("walk.vya", {{0, {0, 0, 0}}, {3, {3, 0, 0}}});
    PointerTo<AnimationMesh> mesh;
    mesh.Create();
    mesh->SetMesh(model.c_str(), m_pool);
    // SetMesh only stores the path: the pool stays empty until GetMeshNode asks for the tree.
    EXPECT_FALSE(mesh->IsMeshLoaded());
    EXPECT_EQ(m_pool->GetWeakCount() + m_pool->GetStrongCount(), 0u);
    ASSERT_TRUE(mesh->GetMeshNode());
    EXPECT_FLOAT_EQ(mesh->GetAnimationLength(), 2.0f);

    mesh->SetAnimationFile(walk.c_str());
    mesh->EnsureLoaded();
    EXPECT_TRUE(mesh->GetAnimationTree());
    EXPECT_FLOAT_EQ(mesh->GetAnimationLength(), 3.0f);

    // A missing file leaves the tree empty and the length 0; so does an empty path.
    mesh->SetAnimationFile(m_dir.File("missing.vya").c_str());
    mesh->EnsureLoaded();
    EXPECT_FALSE(mesh->GetAnimationTree());
    // A failed load does not fall back to the model's own length of 2.
    EXPECT_FLOAT_EQ(mesh->GetAnimationLength(), 0.0f);
    // Loads a real tree first, so that the empty path has something to clear.
    mesh->SetAnimationFile(walk.c_str());
    mesh->EnsureLoaded();
    mesh->SetAnimationFile("");
    mesh->EnsureLoaded();
    EXPECT_FALSE(mesh->GetAnimationTree());
    EXPECT_FLOAT_EQ(mesh->GetAnimationLength(), 0.0f);

    // A context loss drops both trees; the next use loads them again.
    mesh->SetAnimationFile(walk.c_str());
    PointerTo<MeshNode> before = mesh->GetMeshNode();
    mesh->InvalidateGLResources();
    EXPECT_FALSE(mesh->IsMeshLoaded());
    EXPECT_FALSE(mesh->IsAnimationLoaded());
    EXPECT_FALSE(mesh->GetAnimationTree());
    // Order matters here: GetAnimationTree has just returned nothing and does not load by itself.
    // Asking for the mesh node loads both trees, and the model comes back as the same tree that is
    // still held here.
    EXPECT_TRUE(mesh->GetMeshNode() == before);
    EXPECT_TRUE(mesh->GetAnimationTree());
}

TEST_F(AnimationMeshFileTest, ResetKeepsItemsPathsPoolAndPosition) {
    const std::string model = Write("m.vym", {});
    PointerTo<AnimationMesh> mesh;
    mesh.Create();
    mesh->SetMesh(model.c_str(), m_pool);
    mesh->SetPosition(Vector3<float>(1, 2, 3));
    EXPECT_EQ(mesh->GetModelMatrix(), Fx::Translation(1, 2, 3));
    ASSERT_TRUE(mesh->GetMeshNode());
    mesh->PlayAnimation("A", Clip(1), 0);
    PointerTo<Recorder> recorder;
    recorder.Create();
    mesh->SetMeshCallback(PointerTo<AnimationMeshCallback>(recorder));
    mesh->SetAnimateVisibility(true);
    mesh->SetAnimateTextureFrames(false);
    mesh->AdvanceTime(0.5);
    mesh->AdvanceTime(0.25);
    // The frame time is the last step alone, while the total adds both steps.
    EXPECT_DOUBLE_EQ(mesh->GetFrameTime(), 0.25);
    EXPECT_DOUBLE_EQ(mesh->GetTotalTime(), 0.75);

    mesh->Reset();
    EXPECT_TRUE(mesh->IsMeshLoaded());
    EXPECT_FALSE(mesh->GetMeshNode()) << "nothing loads again until SetMesh";
    EXPECT_FALSE(mesh->GetMeshCallback());
    // The matrix is back to identity although the position, checked below, is kept.
    EXPECT_EQ(mesh->GetModelMatrix(), Fx::Identity());
    EXPECT_FALSE(mesh->GetAnimateVisibility());
    EXPECT_TRUE(mesh->GetAnimateTextureFrames());
    EXPECT_DOUBLE_EQ(mesh->GetTotalTime(), 0.0);
    EXPECT_EQ(mesh->GetItems().count, 1u);
    EXPECT_EQ(mesh->GetMeshPath(), model);
    EXPECT_TRUE(mesh->GetMeshPool() == m_pool);
    EXPECT_EQ(mesh->GetPosition(), Vector3<float>(1, 2, 3));
}

TEST_F(AnimationMeshFileTest, ApplyAnimationPosesByTheNumberOfItems) {
    const std::string model = Write("m.vym", {}, true);
    const std::string a = Write("a.vya", {{0, {0, 0, 0}}, {1, {4, 0, 0}}});
    const std::string b = Write("b.vya", {{0, {0, 0, 0}}, {1, {0, 4, 0}}});
    PointerTo<AnimationMesh> mesh;
    mesh.Create();
    mesh->SetMesh(model.c_str(), m_pool);
    mesh->SetAnimationFile(a.c_str());
    PointerTo<Recorder> recorder;
    recorder.Create();
    mesh->SetMeshCallback(PointerTo<AnimationMeshCallback>(recorder));
    mesh->EnsureLoaded();
    PointerTo<MeshNode> treeA = mesh->GetAnimationTree();
    PointerTo<MeshNode> treeB = m_pool->GetMesh(b);

    // None: the animation tree's pose, under the parent.
    treeA->Animate(true, true, 0.5f);
    mesh->ApplyAnimation(Fx::Translation(0, 0, 10));
    EXPECT_EQ(BoneAt(*mesh), Vector3<float>(2, 0, 10));
    EXPECT_EQ(recorder->meshAnimated, 1);
    // The callback receives the model's tree, not the animation tree that supplied the pose.
    EXPECT_EQ(recorder->lastTree, mesh->GetMeshNode().Get());

    // One: the head's tree at its time, and the texture frame of that time.
    mesh->PlayAnimation("a", treeA, 0);
    mesh->UpdateAnimation(0.25);
    mesh->ApplyAnimation(Fx::Identity());
    EXPECT_EQ(BoneAt(*mesh), Vector3<float>(1, 0, 0));
    Engine::SubMesh* quad = mesh->GetMeshNode()->FindNamedNode("q")->mesh->subMeshes.Item(1).Get();
    EXPECT_EQ(quad->texCoordFrame, 7u);

    // Two sharing one tree: one tree blended between the two times.
    mesh->PlayAnimation("a again", treeA, 0);
    mesh->UpdateAnimation(0.025); // head 0.275, weights 0.7 / 0.3
    mesh->ApplyAnimation(Fx::Identity());
    // The second play stands at time 0, where x is 0, so only the head counts: 1.1 times 0.7 is
    // 0.77.
    EXPECT_NEAR(BoneAt(*mesh).x, 4 * 0.275f * 0.7f, 1e-4f);

    // Two trees: both posed, then blended.
    mesh->PlayAnimation("b", treeB, kHardSwitch);
    mesh->UpdateAnimation(0.5);
    mesh->PlayAnimation("a", treeA, 0);
    mesh->UpdateAnimation(0.025); // head b at 0.525 (weight 0.7), a at 0
    mesh->ApplyAnimation(Fx::Identity());
    // Tree a was last posed away from 0, so an x of 0 shows that it was posed again at its own
    // time before blending. In y, b contributes 2.1 times 0.7, which is 1.47.
    EXPECT_NEAR(BoneAt(*mesh).x, 0.0f, 1e-4f);
    EXPECT_NEAR(BoneAt(*mesh).y, 4 * 0.525f * 0.7f, 1e-4f);
    // One call for each of the four ApplyAnimation calls above, whichever way the pose was made.
    EXPECT_EQ(recorder->meshAnimated, 4);
}

TEST_F(AnimationMeshFileTest, AnimatedBoundingBoxSpansTheModelsOwnAnimation) {
    const std::string model = Write("m.vym", {{0, {0, 0, 0}}, {1, {2, 0, 0}}}, true);
    PointerTo<AnimationMesh> mesh;
    mesh.Create();
    mesh->SetMesh(model.c_str(), m_pool);
    mesh->SetPosition(Vector3<float>(0, 0, 5));
    bool empty = true;
    auto box = mesh->GetAnimatedBoundingBox(&empty);
    EXPECT_FALSE(empty);
    // Exact, because the first sample is at time 0, where the quad spans -1 to 1 around the still
    // unmoved bone; the mesh position adds 5 in z.
    EXPECT_EQ(box.minimum, Vector3<float>(-1, -1, 5));
    // Samples every 1/30 s up to the length.
    EXPECT_NEAR(box.maximum.x, 3.0f, 2 * 2.0f / 30);
    EXPECT_FLOAT_EQ(box.maximum.y, 1.0f);

    // A model without animation is sampled once.
    PointerTo<AnimationMesh> still;
    still.Create();
    still->SetMesh(Write("still.vym", {}, true).c_str(), m_pool);
    box = still->GetAnimatedBoundingBox(&empty);
    EXPECT_FALSE(empty);
    EXPECT_EQ(box.maximum, Vector3<float>(1, 1, 0));

    // No model: the flag says so.
    PointerTo<AnimationMesh> none;
    none.Create();
    none->SetMesh(m_dir.File("missing.vym").c_str(), m_pool);
    // Preset to false, so the check passes only if the call itself sets the flag.
    empty = false;
    none->GetAnimatedBoundingBox(&empty);
    EXPECT_TRUE(empty);
}

} // namespace
