/*
 * Turns an event name into effects, sounds, camera moves and tints, as listed in the model's
 * config. PlayEventSlots splits an event into eight slot entries, and PlayEventEntry reads the
 * keys of one entry and runs whatever they ask for. ResolveAnchorPosition and ResolveCameraTarget
 * translate anchor names into points, using the targets, the approach target and the casting
 * points held by the characters. IsPresentationReduced decides whether the layer, zoom and
 * camera-move parts are held back.
 */
#include "Game/battle/CharacterObject.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"

#include <algorithm>

namespace Game {

namespace {

constexpr uint32_t kPlayModeNeverReduced = 9;
constexpr float kFieldSide = 3.5f;
constexpr float kFieldDrop = 0.7f;
constexpr float kBodyLift = 0.5f;
constexpr float kBodySide = 0.8f;

// Maps 0..255 to 0..1 and clamps the rest: 128 gives about 0.502, 300 gives 1 and -5 gives 0.
float ClampColour(int value) {
    const float v = static_cast<float>(value) / 255.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

// Anchors that are repeated for each target. TargetNode is not among them, so such an entry is
// placed once with no target passed, and the resolver then turns to the approach target.
bool IsTargetAnchorForEntry(const std::string& anchor) {
    return anchor == "TargetHead" || anchor == "TargetBody" || anchor == "TargetFoot" ||
           anchor == "TargetHead_NS" || anchor == "TargetBody_NS" || anchor == "TargetFoot_NS";
}

// The Field anchors are measured from the camera, or from the origin when no play is running.
Engine::Vector3<float> FieldPoint() {
    BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get();
    return play != nullptr ? play->GetCameraPosition() : Engine::Vector3<float>(0, 0, 0);
}

} // namespace

std::string CharacterObject::ConfigString(const std::string& key, const std::string& fallback) const {
    return ResourceManager::GetInstance()->GetModelConfigString(ModelId(), key.c_str(), fallback,
                                                                CostumeId());
}

int CharacterObject::ConfigInt(const std::string& key, int fallback) const {
    return ResourceManager::GetInstance()->GetModelConfigInt(ModelId(), key.c_str(), fallback, CostumeId());
}

// The float lookup takes the costume before the fallback, the reverse of the string and int
// lookups above.
float CharacterObject::ConfigFloat(const std::string& key, float fallback) const {
    return ResourceManager::GetInstance()->GetModelConfigFloat(ModelId(), key.c_str(), CostumeId(), fallback);
}

// Null when the list is empty, and also when its first reference no longer yields a character.
CharacterObject* CharacterObject::FirstTarget() const {
    return m_targets.count > 0 ? m_targets.elements[0].Get() : nullptr;
}

bool CharacterObject::IsPresentationReduced() {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Tested first, so a raid boss in this play mode keeps its full presentation whatever the
    // options or a tap say.
    if (user != nullptr && user->GetPlayMode() == kPlayModeNeverReduced && IsRaidBossTemplate()) {
        return false;
    }
    const bool skill = m_skill1Active || m_skill2Active;
    const bool special = m_skillOption3 != 0;
    const bool editor = manager.IsEffectEditorMode();
    const bool skipExtra = manager.GetOptionSkipExtraEffects();
    const bool skipCritical = manager.GetOptionSkipCriticalEffects();
    // Skipping extras alone spares critical attacks and skills whose third option is set; skipping
    // criticals alone spares skills and plain attacks. With both options on, everything outside
    // the effect editor is reduced. A tap or the animation event flag reduces even inside the
    // editor. Example: with only skipExtra on, a non-critical skill is reduced when m_skillOption3
    // is 0 and shown in full when it is 1.
    return (skipExtra && !editor && !m_criticalAttack && !(skill && special)) ||
           (skipCritical && !editor && !skill && (special || m_criticalAttack || m_criticalMove)) ||
           (skipExtra && skipCritical && !editor) || manager.IsCharacterTapped() ||
           GCClientManager::GetInstance().GetAnimationEventFlag();
}

// Returns the effect created last, so with several targets the earlier ones are not reported, and
// the result is empty when no effect was made. The target argument steers only the effect's
// placement; the layer, camera and tint steps work from the character's own target list.
Engine::IndexTo<SceneEffect>
CharacterObject::PlayEventEntry(const std::string& entry, const Engine::PointerTo<CharacterObject>& target) {
    GameManager& manager = GameManager::GetInstance();
    // One key buffer for the twenty-odd keys of the entry; the reduction is worked out only when a key
    // that it suppresses is present.
    std::string key;
    // The returned reference points into the shared buffer and changes with the next call, so one
    // expression must not hold two keys.
    auto K = [&](const char* suffix) -> const std::string& { return key.assign(entry).append(suffix); };
    // -1 means not worked out yet; 0 and 1 hold the answer for the rest of the entry.
    int reducedState = -1;
    auto reduced = [&]() {
        if (reducedState < 0) {
            reducedState = IsPresentationReduced() ? 1 : 0;
        }
        return reducedState == 1;
    };
    Engine::IndexTo<SceneEffect> result;
    const std::string file = ConfigString(K(".PlayEffect"), "");
    if (!file.empty()) {
        const float scaleX = ConfigFloat(K(".ScaleX"), 1.0f);
        // ScaleZ defaults to ScaleX, so an even scale needs only one key.
        const float scaleZ = ConfigFloat(K(".ScaleZ"), scaleX);
        const float rotation = ConfigFloat(K(".Rotation"), 0.0f);
        const bool depth = ConfigInt(K(".EnableDepth"), 0) != 0;
        const std::string anchor = ConfigString(K(".Anchor"), "TargetBody");
        SceneCharacter* model = Model();
        const bool mirrored = model != nullptr && model->IsFlipped();
        Scene* scene = m_scene.Get();
        auto place = [&](const Engine::PointerTo<CharacterObject>& on) {
            float s = 1.0f;
            // The resolver writes the target's model size into s, which multiplies both scales:
            // ScaleX 1.5 on a target of size 2 gives 3.0.
            const Vector3 p = ResolveAnchorPosition(entry, on, s);
            if (scene != nullptr) {
                result = scene->CreateEffect(file.c_str(), p, scaleX * s, scaleZ * s, rotation, mirrored,
                                             false, true, depth);
            }
        };
        if (IsTargetAnchorForEntry(anchor)) {
            if (target) {
                place(target);
            } else {
                // A copy: placing may not change the list, but the list is the character's own state.
                const TargetList targets = m_targets;
                for (uint32_t i = 0; i < targets.count; ++i) {
                    if (CharacterObject* each = targets.elements[i].Get()) {
                        place(Engine::PointerTo<CharacterObject>(each));
                    }
                }
            }
        } else {
            place(Engine::PointerTo<CharacterObject>());
        }
    }
    const std::string sound = ConfigString(K(".PlaySound"), "");
    // Sound depends only on the character's own switch, not on the reduction or a tap.
    if (!sound.empty() && m_soundEnabled) {
        Action::PlaySound(sound);
    }
    // While tapped, an entry stops after its effect and sound. This check stands apart from
    // reduced() because the shake, time scale and tint below never ask it, and because the raid
    // boss exception there returns before looking at the tap.
    if (manager.IsCharacterTapped()) {
        return result;
    }
    const std::string layer = ConfigString(K(".SetLayer"), "");
    if (!layer.empty() && !reduced()) {
        if (Scene* scene = manager.GetScene().Get()) {
            scene->SetBackgroundSprite(layer.c_str());
        }
        // Everyone is hidden first, and then this character, its approach target and its targets
        // are shown again. In the other order the hiding would undo the showing.
        if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
            play->SetCharactersVisible(false);
        }
        SetVisible(true);
        if (CharacterObject* approach = m_approachTarget.Get()) {
            approach->SetVisible(true);
        }
        for (uint32_t i = 0; i < m_targets.count; ++i) {
            if (CharacterObject* each = m_targets.elements[i].Get()) {
                each->SetVisible(true);
            }
        }
    }
    const float shake = ConfigFloat(K(".CameraShakeAmplitude"), 0.0f);
    if (shake != 0) {
        Action::ShakeCamera(shake, 1.0f);
    }
    const float zoom = ConfigFloat(K(".CameraScaling"), 0.0f);
    if (zoom != 0 && !reduced()) {
        Action::ScaleCamera(zoom, 0.3f);
    }
    const float timeScale = ConfigFloat(K(".TimeScale"), 0.0f);
    if (timeScale != 0) {
        // Zero means no key, and values above 1 are capped, so an entry can slow the game but not
        // speed it up: 0.3 stays 0.3 and 2.0 becomes 1.0.
        manager.SetTimeScale(std::min(timeScale, 1.0f));
    }
    const std::string camera = ConfigString(K(".CameraTarget"), "Unchanged");
    if (camera != "Unchanged" && !reduced()) {
        // The camera follows the first listed target, not the target argument; with none,
        // ResolveCameraTarget falls back to the approach target.
        CharacterObject* first = FirstTarget();
        const Vector3 q =
            ResolveCameraTarget(entry, first != nullptr ? Engine::PointerTo<CharacterObject>(first)
                                                        : Engine::PointerTo<CharacterObject>());
        float offsetX = ConfigFloat(K(".CameraTarget.OffsetX"), 0.0f);
        const float offsetY = ConfigFloat(K(".CameraTarget.OffsetY"), 0.0f);
        // The mirroring here follows the model's flip, whereas ResolveAnchorPosition mirrors its
        // offset by whether there is a hero record.
        if (SceneCharacter* model = Model(); model != nullptr && model->IsFlipped()) {
            offsetX = -offsetX;
        }
        Action::MoveCamera(q.x + offsetX, q.z + offsetY, 0.3f);
    }
    const int red = ConfigInt(K(".CharacterColor.Red"), 0);
    const int green = ConfigInt(K(".CharacterColor.Green"), 0);
    const int blue = ConfigInt(K(".CharacterColor.Blue"), 0);
    const int alpha = ConfigInt(K(".CharacterColor.Alpha"), 0);
    const int interval = ConfigInt(K(".CharacterColor.Interval"), 10);
    const std::string blending = ConfigString(K(".CharacterColor.BlendingType"), "None");
    if (blending != "None") {
        const float colour[4] = {ClampColour(red), ClampColour(green), ClampColour(blue), ClampColour(alpha)};
        // The interval counts thirtieths of a second, so the default of 10 lasts about 0.33
        // seconds.
        const float seconds = static_cast<float>(interval) / 30.0f;
        // Any type other than "Blending" and "None" still tints, with blend mode 0.
        const int blend = blending == "Blending" ? 1 : 0;
        // Without targets the tint goes to the approach target, or to this character when there is
        // none.
        if (m_targets.count == 0) {
            CharacterObject* approach = m_approachTarget.Get();
            (approach != nullptr ? approach : this)->SetCharacterColor(colour, blend, seconds);
        } else {
            for (uint32_t i = 0; i < m_targets.count; ++i) {
                if (CharacterObject* each = m_targets.elements[i].Get()) {
                    each->SetCharacterColor(colour, blend, seconds);
                }
            }
        }
    }
    return result;
}

void CharacterObject::PlayEventSlots(const std::string& event,
                                     const Engine::PointerTo<CharacterObject>& target) {
    static const char* const kSlots[8] = {".Slot1", ".Slot2", ".Slot3", ".Slot4",
                                          ".Slot5", ".Slot6", ".Slot7", ".Slot8"};
    std::string entry;
    // Six is the length of a slot suffix such as ".Slot1", so the buffer does not grow in the
    // loop.
    entry.reserve(event.size() + 6);
    for (const char* slot : kSlots) {
        entry.assign(event).append(slot);
        // A slot missing from the config reads only fallbacks, which switch each step off, so
        // unused slots need no check here.
        PlayEventEntry(entry, target);
    }
}

// Builds the point from two sources: p gives x and the height z, while h, the foot's z, becomes
// the result's y. Effects on one character's foot and head therefore share the same y. With the
// foot at z 1.0, the head at z 2.8 and no offsets, a head anchor gives (x, 1.0, 2.8). An unknown
// anchor leaves p at this character's own position.
CharacterObject::Vector3
CharacterObject::ResolveAnchorPosition(const std::string& entry,
                                       const Engine::PointerTo<CharacterObject>& target, float& scale) {
    scale = 1.0f;
    Vector3 p = GetPosition();
    float h = p.z;
    float offsetX = ConfigFloat(entry + ".OffsetX", 0.0f);
    const float offsetY = ConfigFloat(entry + ".OffsetY", 0.0f);
    const float offsetZ = ConfigFloat(entry + ".OffsetZ", 0.0f);
    const bool hero = m_heroRecord != nullptr;
    // Config offsets are written for the hero side; for other characters 0.5 becomes -0.5.
    if (!hero) {
        offsetX = -offsetX;
    }
    const std::string anchor = ConfigString(entry + ".Anchor", "TargetBody");
    if (anchor == "SourceBody") {
        p = GetBodyPosition();
    } else if (anchor == "SourceHead") {
        p = GetHeadPosition();
    } else if (anchor == "SourceNode") {
        p = m_castingPoint;
    } else if (anchor.rfind("Target", 0) == 0) {
        CharacterObject* on = target.Get();
        if (on == nullptr) {
            on = m_approachTarget.Get();
        }
        static const char* const kParts[4] = {"Foot", "Body", "Head", "Node"};
        int part = -1;
        bool unscaled = false;
        for (int i = 0; i < 4; ++i) {
            const std::string name = std::string("Target") + kParts[i];
            if (anchor == name) {
                part = i;
            } else if (anchor == name + "_NS") {
                // The "_NS" ending picks the same point but leaves the scale at 1, so the effect
                // ignores the target's size.
                part = i;
                unscaled = true;
            }
        }
        if (part >= 0 && on != nullptr) {
            const Vector3 foot = on->GetPosition();
            p = part == 0   ? foot
                : part == 1 ? on->GetBodyPosition()
                : part == 2 ? on->GetHeadPosition()
                            : on->m_castingPoint;
            h = foot.z;
            if (!unscaled) {
                SceneCharacter* model = on->Model();
                const float w = model != nullptr ? model->GetSize() : 1.0f;
                // Besides returning the size through scale, this stores it on the target
                // character, so the call changes the target's state.
                on->m_scale = w;
                scale = w;
            }
        }
    } else if (anchor == "FieldSource" || anchor == "FieldCenter" || anchor == "FieldTarget") {
        const Vector3 field = FieldPoint();
        // Source and target sides swap with the character: FieldSource is -3.5 for a hero and +3.5
        // for others, and FieldTarget is the opposite.
        const float side =
            anchor == "FieldCenter" ? 0.0f : ((anchor == "FieldSource") == hero ? -kFieldSide : kFieldSide);
        p = Vector3(field.x + side, field.y, field.z - kFieldDrop);
        h = field.z - kFieldDrop;
    }
    return Vector3(p.x + offsetX, h + offsetY, p.z + offsetZ);
}

// Unlike the anchor resolver, this keeps a point's own y and applies no config offsets; the caller
// adds those. Unknown names end at this character's foot, as do the target names when neither a
// target nor an approach target exists, though TargetBody and TargetBodyOffset still add their
// shifts.
CharacterObject::Vector3
CharacterObject::ResolveCameraTarget(const std::string& entry,
                                     const Engine::PointerTo<CharacterObject>& target) {
    const Vector3 foot = GetPosition();
    const bool hero = m_heroRecord != nullptr;
    const std::string name = ConfigString(entry + ".CameraTarget", "Unchanged");
    CharacterObject* on = target.Get();
    if (on == nullptr) {
        on = m_approachTarget.Get();
    }
    const Vector3 lift(0, 0, kBodyLift);
    if (name == "SourceFoot") {
        return foot;
    }
    if (name == "SourceBody") {
        return GetBodyPosition() + lift;
    }
    if (name == "SourceHead") {
        return GetHeadPosition();
    }
    if (name == "SourceNode") {
        return m_castingPoint;
    }
    if (name == "TargetFoot" || name == "TargetHead" || name == "TargetNode") {
        if (on == nullptr) {
            return foot;
        }
        return name == "TargetFoot"   ? on->GetPosition()
               : name == "TargetHead" ? on->GetHeadPosition()
                                      : on->m_castingPoint;
    }
    if (name == "TargetBody") {
        return (on != nullptr ? on->GetBodyPosition() : foot) + lift;
    }
    if (name == "TargetBodyOffset") {
        const Vector3 base = on != nullptr ? on->GetBodyPosition() : foot;
        // The shift goes to the same side as FieldSource: 0.8 to the left for a hero, 0.8 to the
        // right for others.
        return base + Vector3(hero ? -kBodySide : kBodySide, 0, kBodyLift);
    }
    if (name == "FieldSource" || name == "FieldCenter" || name == "FieldTarget") {
        const Vector3 field = FieldPoint();
        const float side =
            name == "FieldCenter" ? 0.0f : ((name == "FieldSource") == hero ? -kFieldSide : kFieldSide);
        // The height is not lowered by kFieldDrop here, so the camera looks 0.7 above where a
        // Field effect is placed.
        return Vector3(field.x + side, field.y, field.z);
    }
    return foot;
}

} // namespace Game
