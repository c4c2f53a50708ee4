#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/IndexTo.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class GCUser;
class GPMDBHeroTemplateS;
class GPMDBSkillHitData;
class GPMoveObject;
class GPUnitObject;

namespace Engine {
class MeshNode;
} // namespace Engine

namespace Game {

class SceneCharacter;
class SceneEffect;
class UIBarGauge;
class UIIcon;
class UINode;
class UITextbox;
class UIView;

// One fighter on the battlefield as the player sees it: the animated model of a battle record, its gauge
// and name plate in the scene's UI root, the effects attached to it, and the little movement, facing and
// animation state that acts out what the battle logic decides. It decides nothing itself: the plays call
// it, and it reports the moments of its animations back as local packets. Created with
// Engine::PointerTo<Game::CharacterObject>::Create; main thread only.
class CharacterObject : public GameObject {
public:
    using Vector3 = Engine::Vector3<float>;
    using WeakCharacter = Engine::WeakPointerTo<CharacterObject>;
    using TargetList = Engine::ArrayOf<WeakCharacter>;
    using TextType = std::basic_string<unsigned int>;

    static constexpr uint32_t kKindHero = 1;
    static constexpr uint32_t kKindUnit = 2;
    static constexpr int kStatusIconCount = 20;
    static constexpr int kEffectBuckets = 193;
    static constexpr uint32_t kRaidBossA = 5501;
    static constexpr uint32_t kRaidBossB = 5502;
    // Records that show no victory or head effects, respectively no experience.
    static constexpr uint64_t kNoVictoryUID = 0x7FFFFFFFFFFFFFFFull;
    static constexpr uint64_t kNoExpUID = 0x7FFFFFFFFFFFFF00ull;

    // Animation codes.
    static constexpr int kAnimStand = 9;
    static constexpr int kAnimWalk = 19;
    static constexpr int kAnimRun = 29;
    static constexpr int kAnimNormalAttack = 39;
    static constexpr int kAnimCriticalAttack = 49;
    static constexpr int kAnimSkillPrepare = 50;
    static constexpr int kAnimSkillMove = 51;
    static constexpr int kAnimSkill1Attack = 52;
    static constexpr int kAnimSkill2Attack = 53;
    static constexpr int kAnimHit = 69;
    static constexpr int kAnimPose = 79;
    static constexpr int kAnimDeath = 99;
    static constexpr int kAnimVictory = 109;
    static constexpr int kAnimEndPose = 119;

    CharacterObject();
    ~CharacterObject() override;
    CharacterObject(const CharacterObject&) = delete;
    CharacterObject& operator=(const CharacterObject&) = delete;

    // --- Object ---
    void Reset();
    // Takes the trail, the gauge and the plate out of the scene, then resets.
    void Release();
    void InitHero(GCUser* owner, GPMoveObject* heroRecord, const Vector3& position);
    void InitUnit(GPUnitObject* unitRecord, const Vector3& position);
    void OnAddedToPlay() {}
    Engine::IndexTo<SceneCharacter>& GetSceneCharacterRef() { return m_sceneCharacter; }
    void RemoveFromScene();
    // A strong reference to this object (null while it is being made or destroyed).
    Engine::PointerTo<CharacterObject> GetSelfPointer();

    // --- Animation callbacks ---
    void OnAnimationEvent(int item, const Engine::AnimationMesh::AnimationEvent& event, float time) override;
    // The item reached its closing blend: the action it shows is over.
    void OnAnimationEnding(int item, bool loop) override;
    void OnAnimationReplaced(int item, bool loop, int nextItem, const std::string& nextName) override;
    // Keeps the casting point up to date after every pose.
    void OnMeshAnimated(Engine::PointerTo<Engine::MeshNode>& meshTree) override;

    // --- Game object slots ---
    void Update(double frameTime, double totalTime) override;
    // Places the model at the scene point (x, z, z), then the gauge and the name plate.
    void SetPosition(const Vector3& position) override;
    Vector3 GetPosition() override;
    Vector3 GetBodyPosition() override;
    Engine::AxisAlignedBoundingBox<float> GetBoundingBox() override;
    void UpdateHUD() override { RefreshStatus(); }
    void SetScale(float scale) override;
    void SetRotation(float rotation) override;
    float GetModelScale();
    Vector3 GetHeadPosition();

    // --- Model ---
    // Plays an animation code with a play mode (1 loop, 2 end the current after its cycle, 4 drop all
    // first); the item index, 0 without a model, negative when the animation does not load.
    int PlayAnimation(int code, int mode);
    void SetVisible(bool visible);
    void HideModel();
    void ShowModel();
    void SetAlpha(float alpha);
    void SetNamePlateVisible(bool visible);
    void SetCharacterColor(const float colour[4], int blending, float interval);
    void BeginPose(bool hold);
    void EndPose();

    // --- Gauges and number popups ---
    void CreateGauges();
    void SetGaugeVisible(bool visible, bool refreshBars, bool keepWanted);
    void UpdateExpGauge();
    void HideExpGauge();
    void HideGauge();
    void ShowGaugeIfAlive();
    void ShowDamageNumber(int amount, float rise, float shift);
    void ShowCriticalNumber(int amount, float rise);
    void ShowBlockNumber(int amount, float rise);
    void ShowHealingNumber(int amount);
    void ShowHitKind3Effect();
    // The popup of a hit kind 0..9; other kinds show nothing.
    void ShowHitNumber(int hitKind, int amount, int extra);

    // --- Status, effects and reactions ---
    void RefreshStatus();
    void AddEffect(int key, int effectId, const Vector3& offset, bool loop, int attach, float scale);
    void RemoveEffect(int key);
    void ClearEffects();
    void OnDamaged(CharacterObject* source, int amount, int hitKind, bool noReaction, int extra);
    void OnHealed(CharacterObject* source, int amount);
    void OnDead();
    void Revive();
    void PlayHeadAndFootEffects();
    void PlayVictory(bool done);
    void PlayVictoryIfReal();
    void PlayEndPose(bool done);
    void PlayRandomAction();
    void HandleEventEntry(const std::string& name);

    // --- Movement ---
    void MoveTo(const Vector3& target);
    void BeginApproach(const Engine::PointerTo<CharacterObject>& target, int kind);
    void StopAction();

    // --- Event entries ---
    Engine::IndexTo<SceneEffect> PlayEventEntry(const std::string& entry,
                                                const Engine::PointerTo<CharacterObject>& target);
    void PlayEventSlots(const std::string& event, const Engine::PointerTo<CharacterObject>& target);
    // Whether the entries of this character are played without layer, zoom and camera moves now.
    bool IsPresentationReduced();

    // --- Anchors and camera targets ---
    Vector3 ResolveAnchorPosition(const std::string& entry, const Engine::PointerTo<CharacterObject>& target,
                                  float& scale);
    Vector3 ResolveCameraTarget(const std::string& entry, const Engine::PointerTo<CharacterObject>& target);

    // --- Attack and skill sequences ---
    void BeginNormalAttack(const Engine::PointerTo<CharacterObject>& target);
    void BeginCriticalAttack(const Engine::PointerTo<CharacterObject>& target, bool withApproach);
    void PrepareSkill(int skill, const TargetList& targets, bool option1, bool option2, bool option3);
    void BeginSkillMove();
    void BeginSkillAttack();
    void HandleCriticalEvent(const std::string& name);
    void HandleSkillEvent(const std::string& name);

    // --- Event schedule ---
    // Slot 0 is the base name, 1..8 the slot names; empty outside the table.
    static const char* GetEventName(int kind, int projectile, int hit, int slot);
    void RegisterNormalAttackEvents(int item);
    void RegisterCriticalAttackEvents(int item);
    void RegisterSkillPrepareEvents(int item);
    void RegisterSkillAttackEvents(int item);
    void RegisterVictoryEvents(int item);
    void RegisterAppearEvents(int item);
    void RegisterAnimationEvents(int code, int item);

    // --- State read by the plays and the tests ---
    GPMoveObject* GetRecord() const { return m_record; }
    GPMoveObject* GetHeroRecord() const { return m_heroRecord; }
    GPUnitObject* GetUnitRecord() const { return m_unitRecord; }
    const GPMDBHeroTemplateS* GetHeroTemplate() const { return m_heroTemplate; }
    const GPMDBSkillHitData* GetCurrentSkill() const { return m_currentSkill; }
    bool IsHero() const { return m_isHero != 0; }
    bool IsMoving() const { return m_moving != 0; }
    bool IsApproaching() const { return m_approaching != 0; }
    bool IsFacingTarget() const { return m_facingTarget != 0; }
    bool IsCriticalAttack() const { return m_criticalAttack != 0; }
    bool IsCriticalMove() const { return m_criticalMove != 0; }
    bool IsSkill1Active() const { return m_skill1Active != 0; }
    bool IsSkill2Active() const { return m_skill2Active != 0; }
    bool GetSkillAttackCenter() const { return m_skillAttackCenter != 0; }
    int GetCriticalStep() const { return m_criticalStep; }
    int GetSkillStep() const { return m_skillStep; }
    bool IsDead() const { return m_dead != 0; }
    bool IsDeathReported() const { return m_deathReported != 0; }
    bool IsPosed() const { return m_posed != 0; }
    bool IsPoseHeld() const { return m_poseHeld != 0; }
    bool IsGaugeWanted() const { return m_gaugeWanted != 0; }
    bool IsSoundEnabled() const { return m_soundEnabled != 0; }
    bool IsVictoryPlayed() const { return m_victoryPlayed != 0; }
    bool IsTrailEnabled() const { return m_trailEnabled != 0; }
    bool IsDropEnabled() const { return m_dropEnabled != 0; }
    void SetDropEnabled(bool enabled) { m_dropEnabled = enabled ? 1 : 0; }
    int GetDropType() const { return m_dropType; }
    void SetDropType(int type) { m_dropType = type; }
    float GetConfigScale() const { return m_configScale; }
    float GetColorTimer() const { return m_colorTimer; }
    int GetStatusIconCount() const { return m_statusIconCount; }
    const TextType& GetDisplayName() const { return m_displayName; }
    const Vector3& GetLogicalPosition() const { return m_position; }
    const Vector3& GetMoveTarget() const { return m_moveTarget; }
    const Vector3& GetCastingPoint() const { return m_castingPoint; }
    const TargetList& GetTargets() const { return m_targets; }
    const WeakCharacter& GetApproachTarget() const { return m_approachTarget; }
    const Engine::IndexTo<UINode>& GetGauge() const { return m_gauge; }
    const Engine::IndexTo<UINode>& GetNamePlate() const { return m_namePlate; }
    const Engine::PointerTo<UIBarGauge>& GetHpBar() const { return m_hpBar; }
    const Engine::PointerTo<UIBarGauge>& GetHpDelayBar() const { return m_hpDelayBar; }
    const Engine::PointerTo<UINode>& GetExpNode() const { return m_expNode; }
    const Engine::PointerTo<UIBarGauge>& GetExpBar() const { return m_expBar; }
    const Engine::PointerTo<UIBarGauge>& GetExpDelayBar() const { return m_expDelayBar; }
    const Engine::PointerTo<UITextbox>& GetLevelText() const { return m_levelText; }
    const Engine::PointerTo<UIIcon>& GetStatusIcon(int i) const { return m_statusIcons[i]; }
    const Engine::IndexTo<SceneEffect>& GetTrailEffect() const { return m_trailEffect; }
    const std::unordered_map<int, Engine::IndexTo<SceneEffect>>& GetEffects() const { return m_effects; }

private:
    SceneCharacter* Model() const;
    bool ModelAlive() const;
    int ModelId() const;
    int CostumeId() const;
    uint32_t TemplateId() const;
    float TemplateHeight() const;
    float TemplateWidth() const;
    std::string GetMeshFileName() const;
    void InitModel(const Vector3& position);
    bool IsRaidBossTemplate() const;
    // An attack sequence holds the animation and the facing.
    bool SequenceHoldsAnimation() const;
    Vector3 RecordPosition() const;
    float HpFraction() const;
    void PlaceGaugeAndPlate(const Vector3& p);
    void BindBars(UINode& layout);
    void SpawnNumberEffect(float a, float b, float c, const char* file, const Engine::IndexTo<UINode>& popup);
    void ShowNumber(const char* layout, const char* textNode, const char* effect, int amount, float b,
                    float c);
    // Plays a code with its events and this character as the item's callback; the item, or 0 without a
    // model.
    int PlayWithEvents(int code);
    // An event for the item, or for the stand-in while one is recorded.
    void AddEvent(SceneCharacter& model, int item, const char* name, float time);
    // False, with one warning naming the file, when the model or that animation cannot play.
    bool CanAnimate(int item, int code);
    // The events of an action whose animation could not play, then its end.
    void CompleteStandInAnimation();
    void FaceFirstTarget();
    void FollowApproach();
    void FollowWalk();
    void UpdateMoveTrail(double dt);
    void EndFacing();
    void SnapToRecord();
    void AddSlotEvents(int item, const char* const* names, int first, double base);
    std::string ConfigString(const std::string& key, const std::string& fallback) const;
    int ConfigInt(const std::string& key, int fallback) const;
    float ConfigFloat(const std::string& key, float fallback) const;
    // The first entry of `targets` when it is alive.
    CharacterObject* FirstTarget() const;
    Vector3 BlowOffsetA();
    static Vector3 BlowOffsetB(CharacterObject* target);
    void RestorePlayEffectState();

    Engine::IndexTo<SceneCharacter> m_sceneCharacter;
    uint8_t m_moving = 0;
    uint8_t m_approaching = 0;
    uint8_t m_facingTarget = 0;
    uint8_t m_criticalAttack = 0;
    uint8_t m_criticalMove = 0;
    uint8_t m_skill1Active = 0;
    uint8_t m_skill2Active = 0;
    uint8_t m_skillOption1 = 0;
    uint8_t m_skillOption2 = 0;
    uint8_t m_skillOption3 = 0;
    uint8_t m_skillAttackCenter = 0;
    int32_t m_criticalStep = 0;
    int32_t m_skillStep = 0;
    uint8_t m_dead = 0;
    uint8_t m_deathReported = 0;
    struct StandInEvent {
        std::string name;
        float time = 0;
    };
    std::vector<StandInEvent> m_standInEvents;
    uint8_t m_recordingStandIn = 0;
    uint8_t m_standInPending = 0;
    uint8_t m_standInWarned = 0;
    Vector3 m_moveStart{0, 0, 0};
    Vector3 m_position{0, 0, 0};
    Vector3 m_moveTarget{0, 0, 0};
    TextType m_displayName;
    uint8_t m_isHero = 0;
    float m_configScale = 1.0f;
    uint8_t m_gaugeWanted = 1;
    uint8_t m_soundEnabled = 1;
    WeakCharacter m_approachTarget;
    TargetList m_targets;
    GCUser* m_owner = nullptr;
    GPMoveObject* m_heroRecord = nullptr;
    GPUnitObject* m_unitRecord = nullptr;
    GPMoveObject* m_record = nullptr;
    const GPMDBHeroTemplateS* m_heroTemplate = nullptr;
    const GPMDBSkillHitData* m_currentSkill = nullptr;
    Engine::IndexTo<UINode> m_gauge;
    Engine::PointerTo<UIBarGauge> m_hpBar;
    Engine::PointerTo<UIBarGauge> m_hpDelayBar;
    Engine::PointerTo<UINode> m_expNode;
    Engine::PointerTo<UIBarGauge> m_expBar;
    Engine::PointerTo<UIBarGauge> m_expDelayBar;
    Engine::PointerTo<UITextbox> m_levelText;
    Engine::PointerTo<UIIcon> m_statusIcons[kStatusIconCount];
    Engine::PointerTo<Engine::MeshNode> m_castingNode;
    Vector3 m_castingPoint{0, 0, 0};
    uint8_t m_posed = 0;
    uint8_t m_poseHeld = 0;
    Engine::IndexTo<UINode> m_namePlate;
    float m_trailTimer = 0;
    uint8_t m_trailEnabled = 0;
    std::unordered_map<int, Engine::IndexTo<SceneEffect>> m_effects;
    uint8_t m_dropEnabled = 1;
    int32_t m_dropType = -1;
    int32_t m_statusIconCount = 0;
    float m_colorTimer = 0;
    uint8_t m_victoryPlayed = 0;
    Engine::IndexTo<SceneEffect> m_trailEffect;
};

} // namespace Game
