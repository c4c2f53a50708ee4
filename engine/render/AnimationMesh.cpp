/*
 * Plays and cross-fades animation clips on a mesh tree. PlayAnimation appends items to a linked
 * list; UpdateAnimation advances the head's clock, fades the head out against the item behind it,
 * removes finished items and reports to callbacks. ApplyAnimation then poses the mesh from the
 * first one or two items, or from the animation file's tree when the list is empty. Mesh and
 * animation file are loaded late by EnsureLoaded, once a loaded flag has been cleared. Callbacks
 * may change the list, so an item is identified by index and serial and looked up again after a
 * call.
 */
#include "engine/render/AnimationMesh.h"

#include "engine/render/AnimationMeshCallback.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Gives GetAnimationName something lasting to refer to when there is no such item.
const std::string kNoName;

// A clip of length 0 has nothing to wrap into; fmodf would give NaN.
float Wrap(float time, float length) {
    // A time of 5.5 in a clip of length 2 gives 1.5.
    return length > 0 ? std::fmod(time, length) : 0.0f;
}

uint32_t FrameAt(float time) {
    const float frame = time * AnimationMesh::kFramesPerSecond;
    // Also true for NaN, which must not reach the cast.
    if (!(frame > 0)) {
        return 0;
    }
    // As a float this constant rounds up to 2^32. The floats below it all fit a uint32_t, so the
    // cast stays in range.
    if (frame >= 4294967295.0f) {
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(frame);
}

} // namespace

// The closing window of a clip, in which the next one fades in: a third of the clip, capped for
// long ones.
float AnimationMesh::AnimationItem::BlendTime() const {
    return std::min(Length() / 3.0f, kMaxBlendTime);
}

// Weight moved per second. For a clip of 0.6 whose third, 0.2, is within kMaxBlendTime, the rate
// is 5, so the full weight passes in just that 0.2. The length must be above 0, which
// UpdateAnimation checks before the call.
float AnimationMesh::AnimationItem::CrossFadeRate() const {
    const float third = Length() / 3.0f;
    return third > kMaxBlendTime ? kCrossFadeRate : 1.0f / third;
}

AnimationMesh::AnimationMesh() : m_modelMatrix(true) {
    Reset();
}

AnimationMesh::~AnimationMesh() {
    // The loaded trees are let go before the pool they came from.
    Reset();
    m_items.ResetIntern();
    m_pool.Release();
}

void AnimationMesh::SetPosition(const Vector3<float>& position) {
    m_position = position;
    UpdateTransform();
}

void AnimationMesh::UpdateTransform() {
    // Starting from identity keeps the additions below from piling up over repeated calls.
    m_modelMatrix.MakeIdentity();
    m_modelMatrix.m[12] += m_position.x;
    m_modelMatrix.m[13] += m_position.y;
    m_modelMatrix.m[14] += m_position.z;
}

// A flag of 0 asks for a load. It becomes 1 even when no tree was found, so a failed path is not
// tried again on each call, but only after the flag has been cleared anew.
void AnimationMesh::EnsureLoaded() {
    if (m_meshLoaded == 0) {
        m_meshTree = m_pool ? m_pool->GetMesh(m_meshPath) : PointerTo<MeshNode>();
        m_animationLength = m_meshTree ? m_meshTree->GetDuration() : 0.0f;
        if (m_animationLength > 0) {
            m_meshTree->Animate(true, true, 0);
        }
        m_meshLoaded = 1;
    }
    // Comes second so that, when both loads are pending, m_animationLength ends up with the
    // duration of the animation file.
    if (m_animationLoaded == 0) {
        if (m_animationPath.empty() || !m_pool) {
            m_animationTree.Release();
        } else {
            m_animationTree = m_pool->GetMesh(m_animationPath);
        }
        m_animationLength = m_animationTree ? m_animationTree->GetDuration() : 0.0f;
        if (m_animationLength > 0) {
            m_animationTree->Animate(true, true, 0);
        }
        m_animationLoaded = 1;
    }
}

// Only notes the request: a tree loaded earlier stays in use until EnsureLoaded replaces it. Time
// and position start over at once.
void AnimationMesh::SetMesh(const char* path, const PointerTo<MeshPool>& pool) {
    m_meshPath = path != nullptr ? path : "";
    m_pool = pool;
    m_meshLoaded = 0;
    m_position = Vector3<float>(0, 0, 0);
    UpdateTransform();
    m_frameTime = 0;
    m_totalTime = 0;
}

void AnimationMesh::SetAnimationFile(const char* path) {
    m_animationPath = path != nullptr ? path : "";
    m_animationLoaded = 0;
    ClearItems();
}

void AnimationMesh::Reset() {
    m_meshTree.Release();
    m_animationTree.Release();
    m_meshCallback.Release();
    // 1 means that nothing is pending, so EnsureLoaded does nothing after a Reset until a flag is
    // cleared. The item list, the paths and the pool are left as they are.
    m_meshLoaded = 1;
    m_animationLoaded = 1;
    m_modelMatrix.MakeIdentity();
    m_animateVisibility = 0;
    m_animateTextureFrames = 1;
    m_frameTime = 0;
    m_totalTime = 0;
}

// ApplyAnimation and AnimateFreeRunning work on what is already loaded; the pending loads happen
// here and in GetAnimatedBoundingBox.
PointerTo<MeshNode> AnimationMesh::GetMeshNode() {
    EnsureLoaded();
    return m_meshTree;
}

// The total drives AnimateFreeRunning; items run on the time handed to UpdateAnimation instead.
void AnimationMesh::AdvanceTime(double frameTime) {
    m_frameTime = frameTime;
    m_totalTime += frameTime;
}

void AnimationMesh::SetMeshCallback(const PointerTo<AnimationMeshCallback>& callback) {
    m_meshCallback = callback;
}

void AnimationMesh::ClearItems() {
    m_items.ResetIntern();
}

// A freed slot can be handed out again, so an index alone may by now mean another item. The serial
// tells them apart.
bool AnimationMesh::IsLive(int item, uint32_t serial) const {
    const AnimationItem* found = FindItem(item);
    return found != nullptr && found->serial == serial;
}

// Index 0 stands for no item, so the head or tail of an empty list can be passed in directly. The
// range is tested before the slot is looked at.
const AnimationMesh::AnimationItem* AnimationMesh::FindItem(int item) const {
    if (item <= 0 || static_cast<uint32_t>(item) >= m_items.capacity || m_items.IsFree(item)) {
        return nullptr;
    }
    return &m_items.Item(item);
}

// The cast only undoes the const added by sharing FindItem; the items belong to this non-const
// object.
AnimationMesh::AnimationItem* AnimationMesh::LiveItem(int item) {
    return const_cast<AnimationItem*>(FindItem(item));
}

// References to the item must not be used afterwards, so a walk over the list has to read the next
// index first.
void AnimationMesh::RemoveItem(int item) {
    m_items.UnLink(item);
    m_items.FreeItem(item);
}

// Queued waits behind the tail, HardSwitch drops the whole list at once, and otherwise the new
// item joins the list to be faded in. Queued is tested first: with both flags the item waits, and
// UpdateAnimation later switches to it without a fade.
int AnimationMesh::PlayAnimation(const char* name, const PointerTo<MeshNode>& animation, int flags) {
    const uint32_t bits = static_cast<uint32_t>(flags);
    // Copied first, because name may point into an item that the branches below free.
    const std::string newName = name != nullptr ? name : "";
    if ((bits & Queued) != 0) {
        if (AnimationItem* tail = LiveItem(m_items.tail)) {
            tail->paused = 0;
            const float length = tail->Length();
            if ((tail->flags & Loop) != 0) {
                // The tail plays to the end of its current cycle and no further.
                tail->flags &= ~static_cast<uint32_t>(Loop);
                // With length 2 and a clock at 5.5 the item continues from 1.5 and has 0.5 left to
                // play. Left at 5.5, it would count as finished on the next update.
                tail->previousTime = Wrap(tail->previousTime, length);
                tail->time = Wrap(tail->time, length);
            } else {
                tail->previousTime = std::min(tail->previousTime, length);
                tail->time = std::min(tail->time, length);
            }
        }
    } else if ((bits & HardSwitch) != 0) {
        for (int index = m_items.head; index != 0;) {
            AnimationItem& item = m_items.Item(index);
            const int next = m_items.Next(index);
            // Taken before the callback, which may remove items. If the next one is gone
            // afterwards, the walk cannot go on and the list is cleared straight away.
            const uint32_t nextSerial = next != 0 ? m_items.Item(next).serial : 0;
            if (item.callback) {
                // The extra reference keeps the callback alive should its handler drop the item
                // that holds it.
                PointerTo<AnimationMeshCallback> callback = item.callback;
                callback->OnAnimationReplaced(index, (item.flags & Loop) != 0, 0, newName);
            }
            if (next != 0 && !IsLive(next, nextSerial)) {
                break;
            }
            index = next;
        }
        ClearItems();
    } else {
        for (int index = m_items.head; index != 0;) {
            const int next = m_items.Next(index);
            AnimationItem& item = m_items.Item(index);
            item.paused = 0;
            // Items without weight, those still waiting in the queue included, contribute nothing
            // and are dropped; items in the middle of a fade stay.
            if (item.weight <= 0) {
                RemoveItem(index);
            }
            index = next;
        }
    }

    // Read before the new item is linked. A lone item shows at full weight at once; otherwise it
    // starts at 0 and UpdateAnimation raises it.
    const bool alone = m_items.count == 0;
    const int index = m_items.Allocate();
    AnimationItem& item = m_items.Item(index);
    item.weight = alone ? 1.0f : 0.0f;
    item.name = newName;
    item.animation = animation;
    item.start = 0;
    item.end = animation ? animation->GetDuration() : 0.0f;
    item.flags = bits;
    item.serial = ++m_nextSerial;
    m_items.LinkTail(index);
    return index;
}

void AnimationMesh::AddAnimationEvent(int item, const std::string& name, float time) {
    if (AnimationItem* found = LiveItem(item)) {
        AnimationEvent event;
        event.name = name;
        event.time = time;
        found->events.PushBack(std::move(event));
        // Without this flag UpdateAnimation does not look at the item's events.
        found->flags |= HasEvents;
    }
}

void AnimationMesh::SetAnimationCallback(int item, const PointerTo<AnimationMeshCallback>& callback) {
    if (AnimationItem* found = LiveItem(item)) {
        found->callback = callback;
    }
}

void AnimationMesh::PauseAnimation(int item) {
    if (AnimationItem* found = LiveItem(item)) {
        found->paused = 1;
    }
}

// The reference leads into the item and lasts no longer than the item does.
const std::string& AnimationMesh::GetAnimationName(int item) const {
    const AnimationItem* found = FindItem(item);
    return found != nullptr ? found->name : kNoName;
}

// Copies what a later report needs, since the item may be removed before UpdateAnimation sends it.
void AnimationMesh::TakeRecord(Record& record, int index, const AnimationItem& item) {
    record.index = index;
    record.loop = (item.flags & Loop) != 0;
    record.name = item.name;
    record.callback = item.callback;
}

// Returns false once the item is gone, true after the last event. With dueOnly false, events not
// yet fired go out whatever their time. The item must be in use on entry.
bool AnimationMesh::FireEvents(int item, bool dueOnly) {
    const uint32_t serial = m_items.Item(item).serial;
    // Handlers may add events (the array may move) or remove the item: everything is looked up again after
    // each call, and the handler gets a copy of the event.
    for (uint32_t e = 0;; ++e) {
        if (!IsLive(item, serial)) {
            return false;
        }
        AnimationItem& current = m_items.Item(item);
        if (e >= current.events.count) {
            return true;
        }
        AnimationEvent& event = current.events.elements[e];
        if (event.fired != 0 || (dueOnly && event.time > current.time)) {
            continue;
        }
        const AnimationEvent fired = event;
        // Marked before the call, so a handler that leads back here does not receive the same
        // event twice.
        event.fired = 1;
        if (current.callback) {
            PointerTo<AnimationMeshCallback> callback = current.callback;
            callback->OnAnimationEvent(item, fired, fired.time);
        }
    }
}

void AnimationMesh::UpdateAnimation(double frameTime) {
    // Also turns away NaN, which would spoil the clock for good.
    if (!(frameTime > 0)) {
        return;
    }
    const float dt = static_cast<float>(frameTime);
    Record ending;
    Record end;
    bool haveEnding = false;
    bool haveEnd = false;
    bool haveOvershoot = false;
    float overshoot = 0;

    // 1. Only the head's clock runs.
    if (AnimationItem* head = LiveItem(m_items.head)) {
        if (head->paused == 0) {
            // Kept so that step 4 can recognise the one update in which the clock crosses the end.
            head->previousTime = head->time;
            head->time = static_cast<float>(static_cast<double>(head->time) + frameTime);
        }
    }

    // 2. The head enters its closing window.
    if (AnimationItem* head = LiveItem(m_items.head)) {
        // With length 3 and a blend time of 0.5 the window opens at 2.5. A clock going from 2.4 to
        // 2.6 overshoots by 0.1, and step 6 fades by that 0.1 instead of the full 0.2.
        const float windowStart = head->Length() - head->BlendTime();
        if ((head->flags & Silent) == 0 && head->endingReported == 0 && head->time >= windowStart) {
            head->endingReported = 1;
            TakeRecord(ending, m_items.head, *head);
            haveEnding = true;
            overshoot = head->time - windowStart;
            haveOvershoot = true;
            if ((head->flags & HasEvents) != 0) {
                // The remaining events go out early, since an item that is faded out from here on
                // may never reach their times.
                FireEvents(m_items.head, false);
            }
        }
    }

    // 3. A queued next item starts.
    if (AnimationItem* head = LiveItem(m_items.head)) {
        // The head is looked up anew in each step, because handlers called earlier may have
        // changed the list.
        const int nextIndex = m_items.Next(m_items.head);
        AnimationItem* next = nextIndex != 0 ? &m_items.Item(nextIndex) : nullptr;
        if (next != nullptr && (next->flags & Queued) != 0 && (head->flags & Loop) == 0) {
            const float length = head->Length();
            // A soft start happens when the window opens, and clearing Queued lets step 6 begin
            // the fade. A hard one waits for the full length and removes the head, so step 4
            // already sees the next item as head.
            if ((next->flags & HardSwitch) == 0) {
                const float windowStart = length - head->BlendTime();
                if (head->time >= windowStart) {
                    head->weight = 1.0f;
                    next->flags &= ~static_cast<uint32_t>(Queued);
                    overshoot = head->time - windowStart;
                    haveOvershoot = true;
                }
            } else if (head->time >= length) {
                next->weight = 1.0f;
                next->flags &= ~static_cast<uint32_t>(Queued);
                RemoveItem(m_items.head);
            }
        }
    }

    // 4. The head reaches its end; its due events fire.
    if (AnimationItem* head = LiveItem(m_items.head)) {
        const int headIndex = m_items.head;
        const float length = head->Length();
        const int nextIndex = m_items.Next(headIndex);
        // Once the next item is fading in, the head is being replaced, and no end is reported for
        // it.
        const bool nextWaits = nextIndex == 0 || (m_items.Item(nextIndex).flags & Queued) != 0;
        // Going from 1.9 to 2.1 crosses a length of 2 and is reported; the following update starts
        // at 2.1 and is not.
        if (head->time >= length && head->previousTime < length && (head->flags & Silent) == 0 && nextWaits) {
            TakeRecord(end, headIndex, *head);
            haveEnd = true;
        }
        bool live = true;
        if ((head->flags & HasEvents) != 0) {
            live = FireEvents(headIndex, true);
        }
        if (live) {
            AnimationItem& current = m_items.Item(headIndex);
            // Only a lone item is removed here; with another behind it, the head leaves through
            // step 3 or 6.
            if (current.time >= current.Length() && (current.flags & RemoveWhenDone) != 0 &&
                (current.flags & Loop) == 0 && m_items.count == 1) {
                RemoveItem(headIndex);
            }
        }
    }

    // 5.
    if (haveEnding && !ending.name.empty() && ending.callback) {
        ending.callback->OnAnimationEnding(ending.index, ending.loop);
    }

    // 6. Cross-fade from the head (taken afresh) to the next.
    if (m_items.count >= 2) {
        const int headIndex = m_items.head;
        const int nextIndex = m_items.Next(headIndex);
        AnimationItem& head = m_items.Item(headIndex);
        AnimationItem& next = m_items.Item(nextIndex);
        if ((next.flags & Queued) == 0) {
            // On an update in which the window opened, only the part past its start is faded;
            // otherwise the whole frame counts.
            const float step = haveOvershoot ? overshoot : dt;
            // A clip of length 0 has no blend time: it hands over at once.
            const float delta = head.Length() > 0 ? step * head.CrossFadeRate() : 1.0f;
            // A rate of 5 and a step of 0.1 give a delta of 0.5, so two such updates complete the
            // hand-over.
            head.weight -= delta;
            next.weight = std::min(1.0f, next.weight + delta);
            if (head.weight <= 0) {
                const uint32_t headSerial = head.serial;
                bool live = true;
                if (head.callback) {
                    PointerTo<AnimationMeshCallback> callback = head.callback;
                    // Copied because next refers into the list, which the handler may change. For
                    // the same reason the head is removed below only if its serial still matches.
                    const std::string nextName = next.name;
                    callback->OnAnimationReplaced(headIndex, (head.flags & Loop) != 0, nextIndex, nextName);
                    live = IsLive(headIndex, headSerial);
                }
                if (live) {
                    RemoveItem(headIndex);
                }
            }
        }
    }

    // 7.
    if (haveEnd && !end.name.empty() && end.callback) {
        // Sent last, when the item may already be gone; the record's own name and callback still
        // serve. As in step 5, unnamed items are not reported.
        end.callback->OnAnimationEnd(end.index, end.loop);
    }
}

// For a clip from 0 to 2 and a clock at 5.5, a looping item samples 1.5 and any other holds the
// end at 2.
float AnimationMesh::SampleTime(const AnimationItem& item) const {
    const float u = item.previousTime + (item.time - item.previousTime);
    if ((item.flags & Loop) != 0) {
        return item.start + Wrap(u, item.end - item.start);
    }
    return std::min(item.end, item.start + u);
}

void AnimationMesh::ApplyAnimation(const Matrix4<float>& parent) {
    MeshNode* model = m_meshTree.Get();
    if (model == nullptr) {
        return;
    }
    const bool frames = m_animateTextureFrames != 0;
    const bool visibility = m_animateVisibility != 0;
    if (m_items.count == 0) {
        // This tree shows the pose it was last given, for instance by AnimateFreeRunning; nothing
        // is sampled here.
        if (MeshNode* animation = m_animationTree.Get()) {
            animation->UpdateWorldMatrix(parent);
            animation->UpdateVisibility(1.0f);
            model->CopyWorldMatrices(parent, animation);
            if (visibility) {
                model->CopyVisibility(animation, 1.0f);
            }
        } else {
            model->UpdateWorldMatrix(parent);
            model->UpdateVisibility(1.0f);
        }
    } else if (m_items.count == 1) {
        const AnimationItem& head = m_items.Item(m_items.head);
        // The clip's tree is posed first and the model takes the pose over. Without a clip the
        // model keeps its present pose.
        if (MeshNode* tree = head.animation.Get()) {
            const float t = SampleTime(head);
            tree->Animate(false, visibility, t);
            model->ApplyPose(parent, tree);
            if (frames) {
                model->SetAnimationFrame(FrameAt(t));
            }
            if (visibility) {
                model->ApplyVisibility(tree, 1.0f);
            } else {
                model->UpdateVisibility(1.0f);
            }
        }
    } else {
        const AnimationItem& head = m_items.Item(m_items.head);
        const AnimationItem& next = m_items.Item(m_items.Next(m_items.head));
        // The share of the next item: a head weight of 0.7 leaves it 0.3. Items further back do
        // not show.
        const float w = 1.0f - head.weight;
        const float tA = SampleTime(head);
        const float tB = SampleTime(next);
        MeshNode* a = head.animation.Get();
        MeshNode* b = next.animation.Get();
        // One tree holds one pose at a time, so animating it twice would leave just the second.
        // AnimateBetween is given both times and the share instead.
        if (a != nullptr && a == b) {
            a->AnimateBetween(frames, visibility, tA, tB, w);
            model->ApplyPose(parent, a);
            if (visibility) {
                model->ApplyVisibility(a, 1.0f);
            } else {
                model->UpdateVisibility(1.0f);
            }
        } else {
            if (a != nullptr) {
                a->Animate(frames, visibility, tA);
            }
            if (b != nullptr) {
                b->Animate(frames, visibility, tB);
            }
            model->BlendPoses(parent, a, b, w);
            if (visibility) {
                model->BlendVisibility(a, b, 1.0f, w);
            } else {
                model->UpdateVisibility(1.0f);
            }
        }
    }
    if (m_meshCallback) {
        // The copy keeps the callback alive if its handler sets another one.
        PointerTo<AnimationMeshCallback> callback = m_meshCallback;
        callback->OnMeshAnimated(m_meshTree);
    }
}

void AnimationMesh::AnimateFreeRunning(bool textureFrames) {
    // Played items take precedence over free running, and the test on the length also keeps fmod
    // from dividing by 0.
    if (!(m_animationLength > 0) || m_items.count != 0) {
        return;
    }
    MeshNode* tree = m_animationTree ? m_animationTree.Get() : m_meshTree.Get();
    if (tree != nullptr) {
        tree->Animate(textureFrames, true, std::fmod(static_cast<float>(m_totalTime), m_animationLength));
    }
}

// Unites the boxes of poses taken every kBoundingBoxStep over the mesh's own duration; a duration
// of 0 still gives one pose. The tree is left in the last pose taken, and a mesh callback runs for
// each of them.
AxisAlignedBoundingBox<float> AnimationMesh::GetAnimatedBoundingBox(bool* empty) {
    AxisAlignedBoundingBox<float> result;
    EnsureLoaded();
    if (!m_meshTree) {
        if (empty != nullptr) {
            *empty = true;
        }
        return result;
    }
    UpdateTransform();
    const float length = m_meshTree->GetDuration();
    bool have = false;
    for (float t = 0; t <= length;) {
        m_meshTree->Animate(false, true, t);
        ApplyAnimation(m_modelMatrix);
        // ApplyAnimation calls the mesh callback, whose handler may have released the tree.
        if (!m_meshTree) {
            break;
        }
        bool boxEmpty = false;
        const AxisAlignedBoundingBox<float> box = m_meshTree->GetBoundingBox(&boxEmpty);
        if (!boxEmpty) {
            // The first box is taken as it is, so the default-made result does not enter the
            // union.
            result = have ? result.GetUnion(box) : box;
            have = true;
        }
        // A length from a file can be so large that the step no longer moves the time.
        const float after = t + kBoundingBoxStep;
        if (!(after > t)) {
            break;
        }
        t = after;
    }
    if (empty != nullptr) {
        *empty = !have;
    }
    return result;
}

// The paths stay, so the cleared flags let EnsureLoaded fetch both trees again. Items remain in
// the list with their own references to clips.
void AnimationMesh::InvalidateGLResources() {
    if (m_meshTree) {
        m_meshTree->InvalidateGLResources();
    }
    m_meshTree.Release();
    if (m_animationTree) {
        m_animationTree->InvalidateGLResources();
    }
    m_animationTree.Release();
    m_meshLoaded = 0;
    m_animationLoaded = 0;
}

} // namespace Engine
