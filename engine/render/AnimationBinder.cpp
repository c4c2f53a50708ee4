/*
 * Reads keyframe controllers from a chunked file and writes their interpolated values into
 * variables bound by id. Load gathers a whole record first and then spreads its keys over time
 * cells; Bind attaches a variable, before or after loading. Evaluate finds the keys on either side
 * of a time, packs them into a Sample and hands it to the sampler for the target's kind, which
 * converts from the kind of the keys. The searches walk outward from one cell and expect ascending
 * key times inside a cell. Targets are borrowed, so they must outlive the evaluations that write
 * to them.
 */
#include "engine/render/AnimationBinder.h"

#include "engine/core/Loader.h"
#include "engine/core/MathUtility.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshRecordReading.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Engine {

// The surroundings of one sampled time. The pointers lead into the controller's key arrays, so a
// Sample holds only while those arrays do not change; Evaluate builds one on the stack for each
// call.
struct AnimationBinder::Sample {
    const Key* prev = nullptr;
    const Key* next = nullptr;
    KeyPosition prevAt;
    KeyPosition nextAt;
    double time = 0;
    // (time - prev) / (next - prev), only when both keys are there.
    double f = 0;

    bool Both() const { return prev != nullptr && next != nullptr; }
    // The earlier key, else the later one.
    const Key& One() const { return prev != nullptr ? *prev : *next; }
};

namespace {

// Goes through memcpy because the value is a plain byte array with no float alignment promised. i
// counts floats, so 0 to 3 stays inside the 16 bytes.
float FloatAt(const AnimationBinder::Key& k, int i) {
    float v;
    std::memcpy(&v, k.value + 4 * i, sizeof v);
    return v;
}

int32_t IntOf(const AnimationBinder::Key& k) {
    int32_t v;
    std::memcpy(&v, k.value, sizeof v);
    return v;
}

double DoubleOf(const AnimationBinder::Key& k) {
    double v;
    std::memcpy(&v, k.value, sizeof v);
    return v;
}

// Any non-zero byte counts as true. Copying the byte straight into a bool would be wrong for
// values other than 0 and 1.
bool BoolOf(const AnimationBinder::Key& k) {
    return k.value[0] != 0;
}

Quaternion<float> QuaternionOf(const AnimationBinder::Key& k) {
    return {FloatAt(k, 0), FloatAt(k, 1), FloatAt(k, 2), FloatAt(k, 3)};
}

// Keys hold values that the file chose: a conversion to int must not leave the int range.
int32_t TruncateToInt(double v) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) {
        return 0;
    }
    // Both limits are exact in a double. Between them the cast drops the fraction toward zero: 2.9
    // gives 2 and -2.9 gives -2.
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

// Values 2 and 6 with f = 0.25 give 2 + 4 * 0.25 = 3.
float LinearFloat(const AnimationBinder::Key& a, const AnimationBinder::Key& b, int i, double f) {
    const float va = FloatAt(a, i);
    return va + (FloatAt(b, i) - va) * static_cast<float>(f);
}

// Component i of float-valued keys: linear between both keys, else the one key's value.
template <class S> float FloatComponent(const S& s, int i) {
    return s.Both() ? LinearFloat(*s.prev, *s.next, i, s.f) : FloatAt(s.One(), i);
}

// Sample is private to AnimationBinder, so these free helpers cannot name it and take it as a
// deduced type instead. With a key on one side only, that key's value is held.
template <class S> double DoubleValue(const S& s) {
    if (!s.Both()) {
        return DoubleOf(s.One());
    }
    const double a = DoubleOf(*s.prev);
    return a + (DoubleOf(*s.next) - a) * s.f;
}

// Rotations are interpolated as a whole, since mixing the four components one by one would not
// keep unit length.
template <class S> Quaternion<float> SlerpValue(const S& s) {
    if (!s.Both()) {
        return QuaternionOf(s.One());
    }
    return QuaternionOf(*s.prev).Slerp(QuaternionOf(*s.next), static_cast<float>(s.f));
}

template <class S> Vector3<float> LinearVector3(const S& s) {
    return {FloatComponent(s, 0), FloatComponent(s, 1), FloatComponent(s, 2)};
}

Vector3<float> Vector3Of(const AnimationBinder::Key& k) {
    return {FloatAt(k, 0), FloatAt(k, 1), FloatAt(k, 2)};
}

// The target is untyped, so size alone bounds the write. Bind has seen to it that the target kind
// is no wider than the variable.
void Store(void* target, const void* value, size_t size) {
    std::memcpy(target, value, size);
}

} // namespace

// Serves for targets too, as Bind compares widths through it. No result exceeds 16, the room in
// Key::value, and LoadControllers depends on that when it reads key bytes.
uint32_t AnimationBinder::ValueBytes(uint32_t kind) {
    switch (kind) {
    case kKindBool:
        return 1;
    case kKindInt:
    case kKindFloat:
        return 4;
    case kKindDouble:
    case kKindVector2:
        return 8;
    case kKindVector3:
        return 12;
    case kKindVector4:
    case kKindQuaternion:
        return 16;
    default:
        return 0;
    }
}

uint32_t AnimationBinder::CellIndex(double time, double cellLength, uint32_t limit) {
    // With a cell length of 0.3, time 0.75 gives 2.5 and so cell 2.
    const double cell = std::floor(time / cellLength);
    // Written as a negation so that NaN also ends here instead of reaching the cast.
    if (!(cell > 0)) {
        return 0;
    }
    // Compared before the cast, since a huge or infinite quotient does not fit a uint32_t.
    // GetControllerDuration passes infinity and relies on this.
    if (cell >= limit) {
        return limit;
    }
    return static_cast<uint32_t>(cell);
}

uint32_t AnimationBinder::CellLimit(uint32_t keyCount) {
    // Widened to 64 bits so that the product cannot wrap. 10 keys give 40, raised to 63; 100 keys
    // give 400; 300 keys give 1200, cut to 1023.
    const uint64_t byKeys = static_cast<uint64_t>(keyCount) * 4;
    return static_cast<uint32_t>(std::clamp<uint64_t>(byKeys, kMinCellLimit, kMaxCellIndex));
}

void AnimationBinder::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordControllers || tag == kRecordNamedControllers) {
            LoadControllers(loader, tag == kRecordNamedControllers);
        }
        // Runs for every record, read or not, so that a body LoadControllers left halfway does not
        // derail the next header.
        loader.SkipChunk();
    }
}

// A record is read whole before any controller changes: a short or inconsistent record adds nothing.
void AnimationBinder::LoadControllers(Loader& loader, bool named) {
    struct Read {
        uint32_t key = 0;
        Controller fields;
        std::vector<Key> keys;
    };
    uint32_t count = 0;
    if (!loader.Read(count)) {
        return;
    }
    // id, cell length, six u32 and the key count: no controller takes fewer bytes.
    constexpr uint32_t kSmallest = 4 + 8 + 6 * 4 + 4;
    // The count comes from the file and is held against the bytes left before reserve uses it:
    // with 100 bytes left, at most 100 / 40 = 2 controllers are accepted.
    if (count > loader.GetBytesLeft() / kSmallest) {
        return;
    }
    std::vector<Read> controllers;
    controllers.reserve(count);
    for (uint32_t n = 0; n < count; ++n) {
        Read r;
        Controller& c = r.fields;
        uint32_t declared = 0;
        uint32_t keyCount = 0;
        // The order of these reads is the layout of the file, and the chain stops at the first
        // failure. r.key is the id under which Bind and Evaluate find the controller, c.id is a
        // field of its own, and declared is read only to move past it.
        bool ok = loader.Read(r.key) && loader.Read(c.cellLength) && loader.Read(c.id) &&
                  loader.Read(c.mode) && loader.Read(c.keyKind) && loader.Read(c.valueSize) &&
                  loader.Read(c.targetKind) && loader.Read(declared);
        std::string name;
        if (ok && named) {
            ok = MeshRecordReading::ReadString(loader, name);
        }
        ok = ok && loader.Read(keyCount);
        if (!ok) {
            return;
        }
        const uint32_t valueBytes = ValueBytes(c.keyKind);
        // The same guard for the keys, each a 4-byte time plus its value, so a Vector3 key takes
        // 16 bytes. The 4 also keeps the divisor above zero for a kind outside the table.
        if (keyCount > loader.GetBytesLeft() / (4 + valueBytes)) {
            return;
        }
        r.keys.resize(keyCount);
        for (Key& k : r.keys) {
            if (!loader.Read(k.time) || !loader.ReadBytes(k.value, valueBytes)) {
                return;
            }
        }
        c.keyCount = keyCount;
        // Cells of no length (or of no defined length) cannot place a key: the controller is refused.
        if (std::isfinite(c.cellLength) && c.cellLength > 0) {
            // A refused controller is merely left out; the others of the record still load.
            controllers.push_back(std::move(r));
        }
    }
    // An entry that Bind made earlier is filled in here and keeps its target; a new id gets a
    // controller without one.
    for (Read& r : controllers) {
        Controller& c = m_controllers[r.key];
        c.id = r.fields.id;
        c.cellLength = r.fields.cellLength;
        c.mode = r.fields.mode;
        c.keyKind = r.fields.keyKind;
        c.valueSize = r.fields.valueSize;
        // A bound controller keeps the kind of its variable.
        if (c.target == nullptr) {
            c.targetKind = r.fields.targetKind;
        }
        // Keys keep their file order inside a cell, and keys at negative times land in cell 0.
        // Evaluate looks cells up with the larger default limit, which works because the searches
        // cut the index down to the last cell.
        const uint32_t limit = CellLimit(static_cast<uint32_t>(r.keys.size()));
        for (const Key& k : r.keys) {
            c.cells[CellIndex(k.time, c.cellLength, limit)].keys.PushBack(k);
        }
        c.keyCount = r.fields.keyCount;
    }
}

// For a controller already there, the file's key kind and mode stay: kind then only limits the
// width, and mode is not used. A null target turns evaluation off, as Evaluate returns on it.
bool AnimationBinder::Bind(uint32_t id, void* target, uint32_t kind, uint32_t mode) {
    auto found = m_controllers.find(id);
    if (found != m_controllers.end()) {
        Controller& c = found->second;
        c.target = target;
        // The file's target kind stands while its values fit the variable; a wider one would write past it.
        if (ValueBytes(c.targetKind) > ValueBytes(kind)) {
            // A Vector4 kind (16 bytes) on a Vector3 variable (12 bytes) becomes Vector3, while a
            // Vector2 kind (8 bytes) stays and writes the first two components alone.
            c.targetKind = kind;
        }
        return true;
    }
    // The new entry has no keys, so Evaluate writes nothing until a later Load supplies some for
    // this id.
    Controller& c = m_controllers[id];
    c.id = id;
    c.target = target;
    c.targetKind = kind;
    c.keyKind = kind;
    c.valueSize = ValueBytes(kind);
    c.mode = mode;
    c.cellLength = kDefaultCellLength;
    return false;
}

bool AnimationBinder::BindFloat(uint32_t id, float* target) {
    return Bind(id, target, kKindFloat, kModeLinear);
}

bool AnimationBinder::BindVector3(uint32_t id, Vector3<float>* target) {
    return Bind(id, target, kKindVector3, kModeLinear);
}

bool AnimationBinder::BindQuaternion(uint32_t id, Quaternion<float>* target) {
    // The mode is only recorded: quaternion keys are slerped on account of their kind, whatever
    // the mode says.
    return Bind(id, target, kKindQuaternion, kModeSpherical);
}

// The pointer stays valid while further controllers are added, since std::map does not move its
// entries.
const AnimationBinder::Controller* AnimationBinder::FindController(uint32_t id) const {
    auto found = m_controllers.find(id);
    return found != m_controllers.end() ? &found->second : nullptr;
}

uint32_t AnimationBinder::GetKeyCount(uint32_t id) const {
    // Id 0 means no controller here and in Evaluate, whereas FindController looks it up like any
    // other.
    if (id == 0) {
        return 0;
    }
    const Controller* c = FindController(id);
    return c != nullptr ? c->keyCount : 0;
}

// Walks back from the given cell to cell 0, and inside each from the last key to the first, so the
// first hit is the latest key that qualifies. Empty cells are simply passed. A negative time has
// no earlier key by rule, even if the file holds keys before 0.
bool AnimationBinder::FindPrevKey(const Controller& c, uint32_t cell, double time, KeyPosition& out) {
    if (time < 0 || c.cells.count == 0) {
        return false;
    }
    // i starts one above the first cell and is lowered by the test before use, so the unsigned
    // counter still visits cell 0 and then stops.
    for (uint32_t i = std::min(cell, c.cells.count - 1) + 1; i-- > 0;) {
        const ArrayOf<Key>& keys = c.cells.elements[i].keys;
        for (uint32_t k = keys.count; k-- > 0;) {
            if (keys.elements[k].time <= time) {
                out = {i, k};
                return true;
            }
        }
    }
    return false;
}

bool AnimationBinder::FindNextKey(const Controller& c, uint32_t cell, double time, KeyPosition& out) {
    // Before the start, a key at exactly 0 is the next one, but the strict comparison below would
    // pass it by. With keys at 0 and 1 and time -0.5 this finds the key at 0 instead of the one at
    // 1.
    if (time < 0 && FindPrevKey(c, 0, 0, out)) {
        return true;
    }
    if (c.cells.count == 0) {
        return false;
    }
    // A time past the last cell starts there: without capping no key of it lies after such a time, and
    // with capping the keys beyond the limit are all in it.
    const double after = std::max(time, 0.0);
    for (uint32_t i = std::min(cell, c.cells.count - 1); i < c.cells.count; ++i) {
        const ArrayOf<Key>& keys = c.cells.elements[i].keys;
        for (uint32_t k = 0; k < keys.count; ++k) {
            // Strictly later, while FindPrevKey accepts an equal time: at a key's exact time that
            // key is the earlier one, and the two found keys never share a time.
            if (keys.elements[k].time > after) {
                out = {i, k};
                return true;
            }
        }
    }
    return false;
}

// Keys that share the given key's time are passed over together, because the search asks for a
// later time and not for the next place.
bool AnimationBinder::FindKeyAfter(const Controller& c, const KeyPosition& key, KeyPosition& out) {
    return FindNextKey(c, key.cell, c.cells.elements[key.cell].keys.elements[key.index].time, out);
}

// FindPrevKey would return the given key itself, so this walk compares strictly. A key at a
// negative time is given no predecessor.
bool AnimationBinder::FindKeyBefore(const Controller& c, const KeyPosition& key, KeyPosition& out) {
    const float time = c.cells.elements[key.cell].keys.elements[key.index].time;
    if (time < 0) {
        return false;
    }
    for (uint32_t i = key.cell + 1; i-- > 0;) {
        const ArrayOf<Key>& keys = c.cells.elements[i].keys;
        for (uint32_t k = keys.count; k-- > 0;) {
            if (keys.elements[k].time < time) {
                out = {i, k};
                return true;
            }
        }
    }
    return false;
}

bool AnimationBinder::FindKeyTimeAtOrBefore(uint32_t id, float* keyTime, double time) const {
    const Controller* c = FindController(id);
    KeyPosition at;
    if (c == nullptr || !FindPrevKey(*c, CellIndex(time, c->cellLength), time, at)) {
        return false;
    }
    // keyTime may be null when only the existence of such a key matters.
    if (keyTime != nullptr) {
        *keyTime = c->cells.elements[at.cell].keys.elements[at.index].time;
    }
    return true;
}

float AnimationBinder::GetControllerDuration(uint32_t id) const {
    const Controller* c = FindController(id);
    float time = 0;
    // Past every cell, so also past keys that capping put into the last cell.
    if (c == nullptr || !FindKeyTimeAtOrBefore(id, &time, std::numeric_limits<double>::infinity())) {
        return 0;
    }
    return time;
}

float AnimationBinder::GetDuration() const {
    float longest = 0;
    for (const auto& entry : m_controllers) {
        longest = std::max(longest, GetControllerDuration(entry.first));
    }
    return longest;
}

// The target keeps its old value when nothing can be sampled, for example without keys, with a
// target kind outside the table, or for a NaN time, for which neither search finds a key.
void AnimationBinder::Evaluate(uint32_t id, double time) {
    if (id == 0) {
        return;
    }
    const Controller& c = m_controllers[id];
    if (c.keyCount == 0 || c.target == nullptr) {
        return;
    }
    if (c.targetKind < kKindBool || c.targetKind > kKindQuaternion) {
        return;
    }
    const uint32_t cell = CellIndex(time, c.cellLength);
    Sample s;
    s.time = time;
    if (FindPrevKey(c, cell, time, s.prevAt)) {
        s.prev = &c.cells.elements[s.prevAt.cell].keys.elements[s.prevAt.index];
    }
    if (FindNextKey(c, cell, time, s.nextAt)) {
        s.next = &c.cells.elements[s.nextAt.cell].keys.elements[s.nextAt.index];
    }
    if (s.prev == nullptr && s.next == nullptr) {
        return;
    }
    if (s.Both()) {
        // prev lies at or before time and next after it, so the divisor is positive. Keys at 1 and
        // 3 with time 1.5 give f = 0.25.
        s.f = (time - s.prev->time) / (static_cast<double>(s.next->time) - s.prev->time);
    }
    switch (c.targetKind) {
    case kKindBool:
        SampleBool(c, s);
        break;
    case kKindInt:
        SampleInt(c, s);
        break;
    case kKindFloat:
        SampleFloat(c, s);
        break;
    case kKindDouble:
        SampleDouble(c, s);
        break;
    case kKindVector2:
        SampleVector2(c, s);
        break;
    case kKindVector3:
        SampleVector3(c, s);
        break;
    case kKindVector4:
        SampleVector4(c, s);
        break;
    case kKindQuaternion:
        SampleQuaternion(c, s);
        break;
    default:
        break;
    }
}

void AnimationBinder::SampleBool(const Controller& c, const Sample& s) {
    bool value = false;
    switch (c.keyKind) {
    case kKindBool:
        // A trigger is true only when the sampled time equals the key's time exactly; for a key at
        // 1, time 1.01 already reads false.
        if (c.mode == kModeTrigger) {
            value = s.prev != nullptr && static_cast<double>(s.prev->time) == s.time && BoolOf(*s.prev);
        } else {
            value = BoolOf(s.One());
        }
        break;
    case kKindInt:
        value = IntOf(s.One()) != 0;
        break;
    case kKindFloat:
        // Interpolated floats turn true as soon as they leave 0. Between 0 at time 0 and 1 at time
        // 1, time 0.25 gives 0.25 and so true, while step mode stays false until time 1.
        if (c.mode == kModeStep && s.prev != nullptr) {
            value = FloatAt(*s.prev, 0) != 0;
        } else {
            value = FloatComponent(s, 0) != 0;
        }
        break;
    case kKindDouble:
        value = DoubleValue(s) != 0;
        break;
    default:
        return;
    }
    Store(c.target, &value, sizeof value);
}

// Float and double keys are interpolated first and truncated afterwards: 1 to 4 at f = 0.5 gives
// 2.5 and then 2. Bool and int keys hold the earlier key's value.
void AnimationBinder::SampleInt(const Controller& c, const Sample& s) {
    int32_t value = 0;
    switch (c.keyKind) {
    case kKindBool:
        value = BoolOf(s.One()) ? 1 : 0;
        break;
    case kKindInt:
        value = IntOf(s.One());
        break;
    case kKindFloat:
        value = TruncateToInt(FloatComponent(s, 0));
        break;
    case kKindDouble:
        value = TruncateToInt(DoubleValue(s));
        break;
    default:
        return;
    }
    Store(c.target, &value, sizeof value);
}

void AnimationBinder::SampleFloat(const Controller& c, const Sample& s) {
    float value = 0;
    switch (c.keyKind) {
    case kKindBool:
        value = BoolOf(s.One()) ? 1.0f : 0.0f;
        break;
    case kKindInt:
        // Integers beyond 2^24 can lose low digits in a float; SampleDouble keeps them.
        value = static_cast<float>(IntOf(s.One()));
        break;
    case kKindFloat:
        // Step mode holds the earlier key. Before the first key there is none, and FloatComponent
        // then returns the later key's value.
        if (c.mode == kModeStep && s.prev != nullptr) {
            value = FloatAt(*s.prev, 0);
        } else {
            value = FloatComponent(s, 0);
        }
        break;
    case kKindDouble:
        value = static_cast<float>(DoubleValue(s));
        break;
    default:
        return;
    }
    Store(c.target, &value, sizeof value);
}

void AnimationBinder::SampleDouble(const Controller& c, const Sample& s) {
    double value = 0;
    switch (c.keyKind) {
    case kKindBool:
        value = BoolOf(s.One()) ? 1.0 : 0.0;
        break;
    case kKindInt:
        value = IntOf(s.One());
        break;
    case kKindFloat:
        value = FloatComponent(s, 0);
        break;
    case kKindDouble:
        value = DoubleValue(s);
        break;
    default:
        return;
    }
    Store(c.target, &value, sizeof value);
}

void AnimationBinder::SampleVector2(const Controller& c, const Sample& s) {
    float value[2];
    switch (c.keyKind) {
    case kKindQuaternion: {
        // The whole quaternion is interpolated before two of its components are kept.
        const Quaternion<float> q = SlerpValue(s);
        value[0] = q.x;
        value[1] = q.y;
        break;
    }
    case kKindVector3:
        value[0] = FloatComponent(s, 0);
        value[1] = FloatComponent(s, 1);
        break;
    default:
        return;
    }
    Store(c.target, value, sizeof value);
}

void AnimationBinder::SampleVector3(const Controller& c, const Sample& s) {
    float value[3];
    switch (c.keyKind) {
    case kKindQuaternion: {
        const Quaternion<float> q = SlerpValue(s);
        value[0] = q.x;
        value[1] = q.y;
        value[2] = q.z;
        break;
    }
    case kKindVector3: {
        Vector3<float> v;
        // The curve needs a key on both sides; outside the keys, and in the other modes,
        // LinearVector3 decides.
        if (c.mode == kModeCatmullRom && s.Both()) {
            const Vector3<float> p1 = Vector3Of(*s.prev);
            const Vector3<float> p2 = Vector3Of(*s.next);
            // Between two equal values the curve could bulge because of its outer points, so the
            // held value is returned directly.
            if (p1 == p2) {
                v = p1;
            } else {
                // Held values at either end are passed over, so a pause does not pull the curve.
                Vector3<float> p3 = p2;
                // For values 0, 0, 5, 5, 8 sampled between the second and third keys, p3 passes
                // the repeated 5 and becomes 8, while p0 meets only 0 and stays equal to p1.
                // Without a differing key the end point is used twice.
                for (KeyPosition k = s.nextAt, after; FindKeyAfter(c, k, after); k = after) {
                    const Key& later = c.cells.elements[after.cell].keys.elements[after.index];
                    if (!(later.time > c.cells.elements[k.cell].keys.elements[k.index].time)) {
                        break; // keys at negative times lead back; only later keys count
                    }
                    const Vector3<float> value3 = Vector3Of(later);
                    if (value3 != p2) {
                        p3 = value3;
                        break;
                    }
                }
                Vector3<float> p0 = p1;
                // FindKeyBefore moves to a strictly earlier time at each turn, so this walk comes
                // to an end.
                for (KeyPosition k = s.prevAt, before; FindKeyBefore(c, k, before); k = before) {
                    const Vector3<float> value0 =
                        Vector3Of(c.cells.elements[before.cell].keys.elements[before.index]);
                    if (value0 != p1) {
                        p0 = value0;
                        break;
                    }
                }
                v = MathUtility::InterpolateByCatMullRom(p0, p1, p2, p3, static_cast<float>(s.f));
            }
        } else {
            v = LinearVector3(s);
        }
        value[0] = v.x;
        value[1] = v.y;
        value[2] = v.z;
        break;
    }
    default:
        return;
    }
    Store(c.target, value, sizeof value);
}

// A quaternion target takes quaternion and vector-3 keys; a vector-4 target takes vector-4 keys as well.
namespace {

// Quaternion keys slerp; Vector3 keys interpolate linearly with 0 as the fourth value. False for other keys.
template <class S> bool RotationOrVector3Value(uint32_t keyKind, const S& s, float (&value)[4]) {
    // When the result is false, value is left unset, so a caller must return before it stores
    // anything.
    if (keyKind == AnimationBinder::kKindQuaternion) {
        const Quaternion<float> q = SlerpValue(s);
        value[0] = q.x;
        value[1] = q.y;
        value[2] = q.z;
        value[3] = q.w;
        return true;
    }
    if (keyKind == AnimationBinder::kKindVector3) {
        for (int i = 0; i < 3; ++i) {
            value[i] = FloatComponent(s, i);
        }
        value[3] = 0;
        return true;
    }
    return false;
}

} // namespace

void AnimationBinder::SampleVector4(const Controller& c, const Sample& s) {
    float value[4];
    if (c.keyKind == kKindVector4) {
        for (int i = 0; i < 4; ++i) {
            value[i] = FloatComponent(s, i);
        }
    } else if (!RotationOrVector3Value(c.keyKind, s, value)) {
        // Returning before Store leaves the variable at its last value for key kinds not handled;
        // the other samplers follow the same rule.
        return;
    }
    Store(c.target, value, sizeof value);
}

void AnimationBinder::SampleQuaternion(const Controller& c, const Sample& s) {
    float value[4];
    if (!RotationOrVector3Value(c.keyKind, s, value)) {
        return;
    }
    Store(c.target, value, sizeof value);
}

} // namespace Engine
