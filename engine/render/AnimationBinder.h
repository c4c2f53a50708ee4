#pragma once

#include "engine/core/ArrayOf.h"

#include <cstdint>
#include <map>

namespace Engine {

class Loader;
template <typename T> class Vector3;
template <typename T> class Quaternion;

// Keyframe animation of one mesh node: controllers by id, each with time-stamped keys of one value kind,
// sampled into a bound variable. Keys sit in time cells of a fixed length so that a sample starts its
// search in the cell of the sampled time.
class AnimationBinder {
public:
    // Value kinds, used both for keys and for targets.
    static constexpr uint32_t kKindBool = 0x47EDC006;
    static constexpr uint32_t kKindInt = 0x47EDC009;
    static constexpr uint32_t kKindFloat = 0x47EDC00D;
    static constexpr uint32_t kKindDouble = 0x47EDC00E;
    static constexpr uint32_t kKindVector2 = 0x47EDC011;
    static constexpr uint32_t kKindVector3 = 0x47EDC012;
    static constexpr uint32_t kKindVector4 = 0x47EDC013;
    static constexpr uint32_t kKindQuaternion = 0x47EDC014;

    // Interpolation modes; any other value behaves as linear.
    static constexpr uint32_t kModeStep = 0x47EDC017;
    static constexpr uint32_t kModeLinear = 0x47EDC018;
    static constexpr uint32_t kModeSpherical = 0x47EDC019;
    static constexpr uint32_t kModeCatmullRom = 0x480D116D;
    static constexpr uint32_t kModeTrigger = 0x489D106B;

    // Body records; the second carries a name after the declared key count, which is dropped.
    static constexpr uint32_t kRecordControllers = 0x52E2700A;
    static constexpr uint32_t kRecordNamedControllers = 0x51396069;

    // The controllers a mesh node binds.
    static constexpr uint32_t kControllerTranslation = 0x513D606C;
    static constexpr uint32_t kControllerRotation = 0x513D606D;
    static constexpr uint32_t kControllerScale = 0x513D606E;
    static constexpr uint32_t kControllerVisibility = 0x513D6070;
    static constexpr uint32_t kControllerColor = 0x513D6071;

    static constexpr double kDefaultCellLength = 0.3;
    // Cell indices stop at a limit that grows with the controller's keys (four cells a key, at least 64,
    // at most 1024), so a file cannot make a few keys allocate cells without end. Keys beyond the limit
    // share the last cell, where the searches still find them by time.
    static constexpr uint32_t kMaxCellIndex = 1023;
    static constexpr uint32_t kMinCellLimit = 63;

    struct Key {
        float time = 0;
        // Read according to the controller's key kind.
        unsigned char value[16] = {};
    };

    struct TimeCell {
        ArrayOf<Key> keys;
    };

    struct Controller {
        uint32_t id = 0;
        uint32_t targetKind = 0;
        uint32_t valueSize = 0;
        uint32_t keyKind = 0;
        uint32_t mode = 0;
        uint32_t keyCount = 0;
        void* target = nullptr;
        ArrayOf<TimeCell> cells;
        double cellLength = kDefaultCellLength;
    };

    // Where a key sits: its cell and its place in the cell.
    struct KeyPosition {
        uint32_t cell = 0;
        uint32_t index = 0;
    };

    AnimationBinder() = default;
    AnimationBinder(const AnimationBinder&) = delete;
    AnimationBinder& operator=(const AnimationBinder&) = delete;

    void Load(Loader& loader);

    // Points the controller at the variable and returns true; without a controller of that id an empty one
    // is made for the variable and the result is false. A target kind from the file whose values are
    // wider than the variable is replaced by the variable's kind, so a sample never writes past it.
    bool BindFloat(uint32_t id, float* target);
    bool BindVector3(uint32_t id, Vector3<float>* target);
    bool BindQuaternion(uint32_t id, Quaternion<float>* target);

    // Writes the controller's value at `time` (seconds) into its target; before the first key the first
    // key's value holds, after the last the last one's.
    void Evaluate(uint32_t id, double time);

    uint32_t GetKeyCount(uint32_t id) const;
    // The time of the last key at or before `time`.
    bool FindKeyTimeAtOrBefore(uint32_t id, float* keyTime, double time) const;
    // The time of the controller's last key, 0 without keys.
    float GetControllerDuration(uint32_t id) const;
    // The latest last key over all controllers.
    float GetDuration() const;

    // Null when there is no controller of that id.
    const Controller* FindController(uint32_t id) const;
    size_t GetControllerCount() const { return m_controllers.size(); }

    // Key searches within one controller; `cell` is the cell of the time searched from.
    static bool FindPrevKey(const Controller& c, uint32_t cell, double time, KeyPosition& out);
    static bool FindNextKey(const Controller& c, uint32_t cell, double time, KeyPosition& out);
    static bool FindKeyAfter(const Controller& c, const KeyPosition& key, KeyPosition& out);
    static bool FindKeyBefore(const Controller& c, const KeyPosition& key, KeyPosition& out);
    // floor(time / cell length) in double precision, 0 for negative (or undefined) results, capped at
    // `limit`.
    static uint32_t CellIndex(double time, double cellLength, uint32_t limit = kMaxCellIndex);
    // The highest cell index a controller of `keyCount` keys is given.
    static uint32_t CellLimit(uint32_t keyCount);
    // Bytes of one key value in the file for a key kind; 0 for kinds outside the table.
    static uint32_t ValueBytes(uint32_t kind);

private:
    struct Sample;

    bool Bind(uint32_t id, void* target, uint32_t kind, uint32_t mode);
    void LoadControllers(Loader& loader, bool named);

    static void SampleBool(const Controller& c, const Sample& s);
    static void SampleInt(const Controller& c, const Sample& s);
    static void SampleFloat(const Controller& c, const Sample& s);
    static void SampleDouble(const Controller& c, const Sample& s);
    static void SampleVector2(const Controller& c, const Sample& s);
    static void SampleVector3(const Controller& c, const Sample& s);
    static void SampleVector4(const Controller& c, const Sample& s);
    static void SampleQuaternion(const Controller& c, const Sample& s);

    std::map<unsigned int, Controller> m_controllers;
};

} // namespace Engine
