/*
 * Loads a tree of nodes, animates it, works out its world matrices and visibility, and draws it.
 * Animate and AnimateBetween let the binder write into the node's animated fields and build
 * localMatrix from them; a separate pass then derives worldMatrix and effectiveVisibility from
 * parent to child. That pass uses either the tree's own values or those of one or two source
 * trees, whose matching nodes reach the Step methods through a NodeBinding. Render and
 * GetBoundingBox read the derived values, so they come last in a frame.
 */
#include "engine/render/MeshNode.h"

#include "engine/render/NodeBinding.h"

#include "engine/core/Loader.h"
#include "engine/core/Matrix3.h"
#include "engine/render/AnimationBinder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRecordReading.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Engine {

// The parts are kept separate because they mix differently: interpolating two rotation matrices
// element by element would shrink and skew the geometry between them.
struct MeshNode::Pose {
    Vector3<float> translation;
    Vector3<float> scale;
    Quaternion<float> rotation;
};

namespace {

using Binder = AnimationBinder;

// The texture frame shown at a time; times before 0 (or undefined) show frame 0.
uint32_t FrameAt(float seconds) {
    // At 30 frames a second, 1.5 s gives frame 45 and 0.05 s gives 1.5, cut down to frame 1.
    const float frame = seconds * MeshNode::kFramesPerSecond;
    // Written as a negated test so that NaN, which fails every comparison, also ends up at frame
    // 0.
    if (!(frame > 0)) {
        return 0;
    }
    // The float constant rounds to 2^32, one more than a uint32_t can hold. Converting a value
    // that large would be undefined, so it is clamped first.
    if (frame >= 4294967295.0f) {
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(frame);
}

Vector3<float> Mix(const Vector3<float>& a, const Vector3<float>& b, float w) {
    return a + (b - a) * w;
}

template <class F> void ForEachChild(ListOf<PointerTo<MeshNode>>& children, F&& f) {
    for (PointerTo<MeshNode>& child : children) {
        if (MeshNode* node = child.Get()) {
            f(*node);
        }
    }
}

// Translation and scale mixed linearly, rotation by slerp the short way round.
void MixPoses(const MeshNode::Pose& a, const MeshNode::Pose& b, float w, MeshNode::Pose& out) {
    out.translation = Mix(a.translation, b.translation, w);
    out.scale = Mix(a.scale, b.scale, w);
    Quaternion<float> qa = a.rotation;
    // q and -q are the same rotation. A negative dot product means the two quaternions lie more
    // than a quarter turn apart in 4D, and negating one makes the slerp take the shorter arc.
    if (qa.Dot(b.rotation) < 0) {
        qa = Quaternion<float>(-qa.x, -qa.y, -qa.z, -qa.w);
    }
    out.rotation = qa.Slerp(b.rotation, w);
}

// Scale, then rotation, then the translation placed in elements 12, 13, 14.
Matrix4<float> MatrixOf(const MeshNode::Pose& pose) {
    Matrix4<float> m(true);
    m.Scale(pose.scale.x, pose.scale.y, pose.scale.z);
    Matrix3<float> r;
    pose.rotation.ConvertToMatrix(r);
    m *= r;
    // Added after scaling and rotating, so the translation itself is neither scaled nor turned.
    m.m[12] += pose.translation.x;
    m.m[13] += pose.translation.y;
    m.m[14] += pose.translation.z;
    return m;
}

// The way back from MatrixOf, for nodes whose pose exists only as a local matrix. A Pose has no
// place for shear, so a sheared matrix does not survive the round trip.
MeshNode::Pose PoseFromMatrix(const Matrix4<float>& local) {
    MeshNode::Pose pose;
    Matrix3<float> r;
    local.Decompose(pose.translation, r, pose.scale);
    pose.rotation.Build(r);
    return pose;
}

} // namespace

MeshNode::MeshNode() : localMatrix(true), objectMatrix(true), worldMatrix(true) {}

MeshNode::~MeshNode() = default;

// Each record is read into locals and copied to the members only once it proves intact, so a
// damaged record changes nothing. SkipChunk runs for every record, whether it was known, unknown
// or given up halfway, and puts the loader at the next one.
void MeshNode::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordNode) {
            // local, object-offset and world matrices, visibility, effective visibility, flag
            unsigned char fixed[3 * 64 + 4 + 4 + 1];
            std::string readName;
            WeakPointerTo<MeshNode> readParent;
            if (loader.ReadBytes(fixed, sizeof fixed) && MeshRecordReading::ReadString(loader, readName)) {
                loader(readParent);
                if (MeshRecordReading::IsRecordIntact(loader)) {
                    // The 201 bytes hold the matrices at 0, 64 and 128, the two visibilities at
                    // 192 and 196 and the flag at 200.
                    std::memcpy(localMatrix.m, fixed, 64);
                    std::memcpy(objectMatrix.m, fixed + 64, 64);
                    std::memcpy(worldMatrix.m, fixed + 128, 64);
                    std::memcpy(&visibility, fixed + 192, 4);
                    std::memcpy(&effectiveVisibility, fixed + 196, 4);
                    propagateVisibility = fixed[200];
                    name = std::move(readName);
                    parent = readParent;
                }
            }
        } else if (tag == kRecordChildren) {
            // The count sizes a vector, so it is checked against the bytes that remain before
            // anything is allocated: with 40 bytes left, 10 children pass and 11 drop the record.
            uint32_t n = 0;
            // A pointer field takes four bytes at least.
            if (loader.Read(n) && n <= loader.GetBytesLeft() / 4) {
                std::vector<PointerTo<MeshNode>> read(n);
                for (PointerTo<MeshNode>& child : read) {
                    loader(child);
                }
                if (MeshRecordReading::IsRecordIntact(loader)) {
                    // Children are appended, so a second record of this kind adds to the list and
                    // file order is kept.
                    for (PointerTo<MeshNode>& child : read) {
                        children.InsertTail(std::move(child));
                    }
                }
            }
        } else if (tag == kRecordMesh) {
            PointerTo<Mesh> read;
            loader(read);
            if (MeshRecordReading::IsRecordIntact(loader)) {
                mesh = read;
            }
        } else if (tag == kRecordAnimation) {
            PointerTo<AnimationBinder> read;
            loader(read);
            if (MeshRecordReading::IsRecordIntact(loader)) {
                binder = read;
                // Binding has to follow the assignment at once: until then, evaluating this binder
                // would not reach the node's fields.
                BindAnimation();
            }
        }
        loader.SkipChunk();
    }
}

// Hands the binder the addresses of this node's own fields, and Evaluate later writes through
// them. The node must therefore stay at its address while the binder is in use. Visibility is
// bound directly, so evaluating its controller replaces the value read by Load.
void MeshNode::BindAnimation() {
    if (!binder) {
        return;
    }
    binder->BindVector3(Binder::kControllerTranslation, &animatedTranslation);
    binder->BindQuaternion(Binder::kControllerRotation, &animatedRotation);
    binder->BindVector3(Binder::kControllerScale, &animatedScale);
    binder->BindFloat(Binder::kControllerVisibility, &visibility);
    binder->BindVector3(Binder::kControllerColor, &animatedColor);
}

void MeshNode::UpdateWorldMatrix(const Matrix4<float>& parentWorld) {
    // The local matrix stands on the left, so a point goes through the node's transform first and
    // the parent's second. The children need the finished product, hence the order of these two
    // lines.
    worldMatrix = localMatrix * parentWorld;
    ForEachChild(children, [this](MeshNode& child) { child.UpdateWorldMatrix(worldMatrix); });
}

void MeshNode::UpdateVisibility(float parentFactor) {
    if (propagateVisibility == 0) {
        return;
    }
    // Factors multiply down the tree: a root at 0.5 with a child at 0.5 leaves the child an
    // effective 0.25.
    effectiveVisibility = visibility * parentFactor;
    ForEachChild(children, [this](MeshNode& child) { child.UpdateVisibility(effectiveVisibility); });
}

// The cache is created on first use, so only nodes that serve as the root of a matched operation
// carry one. The returned reference belongs to that cache.
const NodeBinding& MeshNode::BindingFor(MeshNode* source) {
    if (!m_bindings) {
        m_bindings = std::make_unique<NodeBindingCache>();
    }
    return m_bindings->For(this, source);
}

void MeshNode::ApplyPose(const Matrix4<float>& parentWorld, MeshNode* pose) {
    BindingFor(pose).ApplyPose(parentWorld);
}

// A matched node lends its local matrix for this product only; the node's own localMatrix is left
// unchanged and serves when there is no match.
void MeshNode::ApplyPoseStep(const Matrix4<float>& parentWorld, const MeshNode* match) {
    worldMatrix = (match != nullptr ? match->localMatrix : localMatrix) * parentWorld;
}

void MeshNode::CopyWorldMatrices(const Matrix4<float>& parentWorld, MeshNode* source) {
    BindingFor(source).CopyWorldMatrices(parentWorld);
}

void MeshNode::CopyWorldMatrixStep(const Matrix4<float>& parentWorld, const MeshNode* match) {
    // The source's world matrix already contains its ancestors, so parentWorld is applied only to
    // an unmatched node.
    worldMatrix = match != nullptr ? match->worldMatrix : localMatrix * parentWorld;
}

void MeshNode::ReadPose(Pose& pose) const {
    pose.translation = animatedTranslation;
    pose.scale = animatedScale;
    pose.rotation = animatedRotation;
}

void MeshNode::SetLocalFromPose(const Pose& pose) {
    localMatrix = MatrixOf(pose);
}

void MeshNode::BlendPoses(const Matrix4<float>& parentWorld, MeshNode* poseA, MeshNode* poseB, float weight) {
    const NodeBinding& a = BindingFor(poseA);
    const NodeBinding& b = BindingFor(poseB);
    a.BlendPoses(b, parentWorld, weight);
}

void MeshNode::BlendPoseStep(const Matrix4<float>& parentWorld, const MeshNode* a, const MeshNode* b,
                             float weight) {
    // With a single match there is nothing to mix: that match's local matrix is used in full,
    // whatever the weight. With none, the node falls back on its own.
    if (a == nullptr || b == nullptr) {
        const MeshNode* from = a != nullptr ? a : (b != nullptr ? b : this);
        worldMatrix = from->localMatrix * parentWorld;
        return;
    }
    Pose pa;
    Pose pb;
    // When A has translation keys, the parts are taken from the animated fields as the binders
    // last left them, which saves taking matrices apart. Otherwise both poses are decomposed from
    // the local matrices.
    if (a->binder && a->binder->GetKeyCount(Binder::kControllerTranslation) != 0) {
        a->ReadPose(pa);
        b->ReadPose(pb);
    } else {
        pa = PoseFromMatrix(a->localMatrix);
        pb = PoseFromMatrix(b->localMatrix);
    }
    Pose mixed;
    MixPoses(pa, pb, weight, mixed);
    // Only the world matrix receives the blend; localMatrix keeps the node's own transform.
    worldMatrix = MatrixOf(mixed) * parentWorld;
}

void MeshNode::ApplyVisibility(MeshNode* source, float parentFactor) {
    // Without a source, the whole tree keeps the effective visibility it had.
    if (source == nullptr) {
        return;
    }
    BindingFor(source).ApplyVisibility(parentFactor);
}

void MeshNode::ApplyVisibilityStep(float parentFactor, const MeshNode* match) {
    // A match at 0.5 under a parent factor of 0.8 gives 0.4.
    effectiveVisibility = (match != nullptr ? match->visibility : visibility) * parentFactor;
}

void MeshNode::CopyVisibility(MeshNode* source, float parentFactor) {
    BindingFor(source).CopyVisibility(parentFactor);
}

void MeshNode::CopyVisibilityStep(float parentFactor, const MeshNode* match) {
    // The source's effective value already includes its parents' factors, so multiplying by
    // parentFactor again would fade a matched node twice.
    effectiveVisibility = match != nullptr ? match->effectiveVisibility : visibility * parentFactor;
}

void MeshNode::BlendVisibility(MeshNode* sourceA, MeshNode* sourceB, float parentFactor, float weight) {
    const NodeBinding& a = BindingFor(sourceA);
    const NodeBinding& b = BindingFor(sourceB);
    a.BlendVisibility(b, parentFactor, weight);
}

void MeshNode::BlendVisibilityStep(float parentFactor, const MeshNode* a, const MeshNode* b, float weight) {
    float v = visibility;
    if (a != nullptr && b != nullptr) {
        // With A at 0.2, B at 1.0 and weight 0.25 this gives 0.4, which a parent factor of 0.5
        // then halves to 0.2. A single match counts in full.
        v = a->visibility + (b->visibility - a->visibility) * weight;
    } else if (a != nullptr) {
        v = a->visibility;
    } else if (b != nullptr) {
        v = b->visibility;
    }
    effectiveVisibility = v * parentFactor;
}

// Needs a binder. Evaluate leaves its results in the animated fields, where the next call
// overwrites them, so they are copied out to `pose` before returning.
void MeshNode::AnimateTransform(float time, Pose& pose) {
    binder->Evaluate(Binder::kControllerTranslation, time);
    binder->Evaluate(Binder::kControllerRotation, time);
    binder->Evaluate(Binder::kControllerScale, time);
    ReadPose(pose);
}

// Changes local values only: world matrices and effective visibility stay as they were until one
// of the update passes runs. A node without a binder keeps its transform and colour, but its mesh
// still gets the texture frame and its children are still visited.
void MeshNode::Animate(bool textureFrames, bool visibilityToo, float time) {
    if (binder) {
        Pose pose;
        AnimateTransform(time, pose);
        SetLocalFromPose(pose);
        if (visibilityToo) {
            binder->Evaluate(Binder::kControllerVisibility, time);
        }
        binder->Evaluate(Binder::kControllerColor, time);
        color[0] = animatedColor.x;
        color[1] = animatedColor.y;
        color[2] = animatedColor.z;
        color[3] = 1;
    }
    if (textureFrames && mesh) {
        mesh->SetAnimationFrame(FrameAt(time));
    }
    ForEachChild(children, [=](MeshNode& child) { child.Animate(textureFrames, visibilityToo, time); });
}

void MeshNode::AnimateBetween(bool textureFrames, bool visibilityToo, float timeA, float timeB,
                              float weight) {
    if (binder) {
        Pose a;
        Pose b;
        AnimateTransform(timeA, a);
        AnimateTransform(timeB, b);
        Pose mixed;
        // The mix is made from the separate parts, and only the result is turned into a matrix.
        MixPoses(a, b, weight, mixed);
        SetLocalFromPose(mixed);
        if (visibilityToo) {
            binder->Evaluate(Binder::kControllerVisibility, timeA);
            // Both evaluations write to the same field, so the first result is saved before the
            // second replaces it. With 1 at timeA, 0 at timeB and weight 0.25, visibility ends at
            // 0.75. Colour is handled the same way below.
            const float va = visibility;
            binder->Evaluate(Binder::kControllerVisibility, timeB);
            visibility = va + (visibility - va) * weight;
        }
        binder->Evaluate(Binder::kControllerColor, timeA);
        const Vector3<float> ca = animatedColor;
        binder->Evaluate(Binder::kControllerColor, timeB);
        const Vector3<float> c = Mix(ca, animatedColor, weight);
        color[0] = c.x;
        color[1] = c.y;
        color[2] = c.z;
        color[3] = 1;
    }
    if (textureFrames && mesh) {
        // The times are mixed before a frame is chosen, since frames are whole numbers: 1 s and 2
        // s at weight 0.5 give 1.5 s, frame 45.
        mesh->SetAnimationFrame(FrameAt((timeB - timeA) * weight + timeA));
    }
    ForEachChild(children, [=](MeshNode& child) {
        child.AnimateBetween(textureFrames, visibilityToo, timeA, timeB, weight);
    });
}

void MeshNode::SetAnimationFrame(uint32_t frame) {
    if (mesh) {
        mesh->SetAnimationFrame(frame);
    }
    ForEachChild(children, [frame](MeshNode& child) { child.SetAnimationFrame(frame); });
}

// The result is the longest among the node's binder, its mesh and its subtree, and at least 0. It
// is kept from the first call on, so a binder, mesh or child added later does not change it.
float MeshNode::GetDuration() {
    if (durationComputed != 0) {
        return duration;
    }
    float d = 0;
    if (binder) {
        d = std::max(binder->GetDuration(), 0.0f);
    }
    if (mesh) {
        d = std::max(d, mesh->GetDuration());
    }
    ForEachChild(children, [&d](MeshNode& child) { d = std::max(d, child.GetDuration()); });
    duration = d;
    durationComputed = 1;
    return d;
}

// Reads worldMatrix and effectiveVisibility as they stand, so both must be up to date. A node too
// faint to count leaves out only its own mesh; its children are still asked.
AxisAlignedBoundingBox<float> MeshNode::GetBoundingBox(bool* empty) {
    AxisAlignedBoundingBox<float> result;
    bool have = false;
    if (mesh && effectiveVisibility > kBoxVisibility) {
        bool meshEmpty = false;
        const AxisAlignedBoundingBox<float> box = mesh->GetBoundingBox(worldMatrix, &meshEmpty);
        if (!meshEmpty) {
            result = box;
            have = true;
        }
    }
    ForEachChild(children, [&](MeshNode& child) {
        bool childEmpty = false;
        const AxisAlignedBoundingBox<float> box = child.GetBoundingBox(&childEmpty);
        if (!childEmpty) {
            // The first box found replaces `result` instead of being joined to it, so the initial
            // value never widens the union.
            result = have ? result.GetUnion(box) : box;
            have = true;
        }
    });
    if (!have) {
        // With nothing to measure, the caller still gets a box of side 2 around the origin, and
        // `empty` tells it apart from a real one.
        result = AxisAlignedBoundingBox<float>(Vector3<float>(-1, -1, -1), Vector3<float>(1, 1, 1));
    }
    if (empty != nullptr) {
        *empty = !have;
    }
    return result;
}

// Searches depth first, so the first match in child order wins when names repeat. A miss is
// recorded at every node the search went through, which lets a later search from any of them stop
// early. The records hold only while the subtree's names and children stay the same.
MeshNode* MeshNode::FindNamedNode(const std::string& wanted) {
    if (name == wanted) {
        return this;
    }
    if (absentNames.count(wanted) != 0) {
        return nullptr;
    }
    for (PointerTo<MeshNode>& child : children) {
        if (MeshNode* node = child.Get()) {
            if (MeshNode* found = node->FindNamedNode(wanted)) {
                return found;
            }
        }
    }
    absentNames.insert(wanted);
    return nullptr;
}

PointerTo<MeshNode> MeshNode::FindNode(const std::string& wanted) {
    MeshNode* found = FindNamedNode(wanted);
    return found != nullptr ? PointerTo<MeshNode>(found) : PointerTo<MeshNode>();
}

void MeshNode::SortChildren(ChildOrder order) {
    // The vector holds its own reference to each child, so the children survive while the list is
    // rebuilt. Empty entries are copied too, so `order` has to cope with null pointers. It must
    // also be a strict weak ordering, and children it ranks equal may change places.
    std::vector<PointerTo<MeshNode>> sorted;
    sorted.reserve(children.count);
    for (PointerTo<MeshNode>& child : children) {
        sorted.push_back(child);
    }
    std::sort(sorted.begin(), sorted.end(), order);
    children.ResetIntern();
    for (PointerTo<MeshNode>& child : sorted) {
        children.InsertTail(child);
    }
    ForEachChild(children, [order](MeshNode& child) { child.SortChildren(order); });
}

void MeshNode::Render(MeshRenderContext& ctx) {
    // Exactly 0 hides the node and everything below it, even a child whose own effective
    // visibility is not 0.
    if (effectiveVisibility == 0) {
        return;
    }
    if (mesh) {
        mesh->Render(this, ctx);
    }
    ForEachChild(children, [&ctx](MeshNode& child) { child.Render(ctx); });
}

// The pointer leads either to a static array or to the node's own colour, so it must not outlive
// the node, and the next animation step may change what it shows. The comparison is exact: one
// channel off the neutral value returns the stored colour.
const float* MeshNode::GetColor() const {
    static const float kOpaqueWhite[4] = {1, 1, 1, 1};
    constexpr float kNeutral = 150.0f / 255.0f;
    if (color[0] == kNeutral && color[1] == kNeutral && color[2] == kNeutral) {
        return kOpaqueWhite;
    }
    return color;
}

void MeshNode::InvalidateGLResources() {
    if (mesh) {
        mesh->InvalidateGLResources();
    }
    ForEachChild(children, [](MeshNode& child) { child.InvalidateGLResources(); });
}

} // namespace Engine
