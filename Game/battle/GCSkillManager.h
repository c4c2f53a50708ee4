#pragma once

#include <cstdint>

class GCGame;
class GCLocalUser;
class GPMoveObject;
class GPMDBHeroTemplateS;
class GPMDBSkillAbnormalTemplateS;
class GPMDBSkillEffectTemplate;
class GPMDBSkillHitData;
class GPMDBSkillTemplate;
class GPPacket600;
class GPPacket610;
class GPPacket710;
class GPDeck;

// The battle's skill rules: skill triggers, the running of triggered skills, the dispatch of skill modules
// by effect kind and the damage rules. Outcomes are written as entries into battle result records that are
// posted into the received-packet queue. Main thread only. One zero-initialised global (g_skillManager).
class GCSkillManager {
public:
    // Damage options of one damage module.
    struct DamageOptions {
        bool alwaysCritical = false;
        bool unblockable = false;
        bool halfDefence = false;
        bool maxHPBonus = false;
        bool split = false;
        bool piercing = false;
        uint32_t resultClass = 0;
        uint32_t variant = 0;
        bool fixedDamage = false;
    };

    // The marks the damage rules leave for the later modules of the skill being run: each unit's killed
    // flag, killed-by-reflection flag and damage so far. They speak of that skill only. A scope taken around
    // a skill's modules starts the skill with none of them on any unit of both decks, and at its end hands
    // every unit back the marks it had when the skill began: a skill run inside another (a reaction to a
    // hit, a fall skill, a kill answer) reads none of the outer skill's marks as its own and leaves the
    // outer skill's marks as they were, and no later skill meets them (nor the fall or the revive).
    class SkillMarksScope {
    public:
        explicit SkillMarksScope(GCLocalUser* user);
        ~SkillMarksScope();
        SkillMarksScope(const SkillMarksScope&) = delete;
        SkillMarksScope& operator=(const SkillMarksScope&) = delete;

    private:
        struct Kept {
            GPMoveObject* unit;
            uint8_t killed;
            uint8_t killedByReflect;
            uint32_t damage;
        };
        // The five slots of each deck.
        Kept m_kept[2 * 5] = {};
        int m_count = 0;
    };

    // The most triggered slots that run one inside another: every slot of both decks (two decks of five
    // units, three slots each), with room to spare.
    static constexpr int kMaxNestedSlotRuns = 32;

    // A triggered slot's run, on the manager's list of runs under way while it lasts. A slot does not run
    // again inside its own run: what it does (a hit, a kill, a lost HP) may fire the very trigger it answers,
    // and a pair of such slots (two counters, a kill answer that kills) would answer each other without end.
    // Nor does a run start beyond kMaxNestedSlotRuns.
    class SlotRunScope {
    public:
        SlotRunScope(GCSkillManager& manager, const GPMoveObject* unit, int slot);
        ~SlotRunScope();
        SlotRunScope(const SlotRunScope&) = delete;
        SlotRunScope& operator=(const SlotRunScope&) = delete;
        // False when the slot was already running (or the list was full): the run does not start.
        bool Started() const { return m_started; }

    private:
        GCSkillManager& m_manager;
        bool m_started = false;
    };

    static GCSkillManager& GetInstance();
    // Tests only: back to the zeroed start.
    static void ResetInstance();

    // Popup sequence counters and the formation-change flag.
    void ResetCounters();
    uint32_t NextCounter(int32_t kind);
    // The heal popups' own sequence.
    uint32_t NextHealCounter();
    uint8_t GetFormationChangeFlag() const { return m_formationChanged; }
    void SetFormationChangeFlag(uint8_t flag) { m_formationChanged = flag; }
    // Pending HP := HP for every unit of both decks, then the counters restart.
    void SnapshotTeamsHP();

    bool RegisterSkillTriggers(GPMoveObject* unit, const GPMDBHeroTemplateS* heroTemplate);
    int FireSkillTriggers(GCLocalUser* user, GCGame* game, GPMoveObject* unit, GPMoveObject* target,
                          int kind);
    bool RunSlotSkillModules(GCLocalUser* user, GCGame* game, GPMoveObject* unit, GPMoveObject* target,
                             int slot, int32_t extra);
    bool RunTriggerSkillByID(GCLocalUser* user, GCGame* game, GPMoveObject* unit, GPMoveObject* target,
                             uint32_t skillID);
    bool CancelReservedSkills(GCGame* game, GPMoveObject* unit);

    bool HasAbnormalEffectKind(const GPMoveObject* unit, int kind) const;
    bool SkillHasEffectKind(const GPMoveObject* unit, uint32_t skillID, int kind) const;
    bool HasTriggerEffectKind(const GPMoveObject* unit, int kind) const;

    // The module's effect record, followed through value1 when the module links that way; null when missing.
    static const GPMDBSkillEffectTemplate* GetEffectiveEffect(const GPMDBSkillAbnormalTemplateS* module);

    int RunModule(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* target,
                  const GPMDBSkillTemplate* skill, const GPMDBSkillAbnormalTemplateS* module,
                  const GPMDBSkillHitData* hitData, GPPacket610* skillResult, GPPacket600* passiveResult,
                  const GPMDBSkillEffectTemplate* effect, uint8_t checkImmunity);
    int ProcessModule(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* target,
                      const GPMDBSkillTemplate* skill, const GPMDBSkillAbnormalTemplateS* module,
                      const GPMDBSkillHitData* hitData, GPPacket610* skillResult, GPPacket600* passiveResult,
                      const GPMDBSkillEffectTemplate* effect, uint8_t checkImmunity);
    int ProcessSpecialModule(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* target,
                             const GPMDBSkillTemplate* skill, const GPMDBSkillAbnormalTemplateS* module,
                             const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                             GPPacket600* passiveResult, const GPMDBSkillEffectTemplate* effect,
                             uint8_t checkImmunity);
    // The damage options of an effect kind; false for a kind that is not a damage kind.
    static bool GetDamageOptions(int kind, DamageOptions* options);

    // The other side's kill answers (trigger kind 3) and a monster's kill record, once for each death.
    int OnUnitDied(GCLocalUser* user, GCGame* game, GPMoveObject* unit);
    // The fall of a unit: its death trigger (kind 2), then, without a revive option, the substitution mark
    // under abnormal 30 and OnUnitDied; once for each death.
    void DeathSequence(GCLocalUser* user, GCGame* game, GPMoveObject* unit);
    // The death-once guard of both: true, and the unit's death mark set, when the consequences of its death
    // have not run since it last came into the battle. The mark ends when it comes back (the return to the
    // battle after a revive) and with the deck's preparation for the next battle.
    static bool StartDeathConsequences(GPMoveObject* unit);

    // Damage rules.
    int ProcessModuleDamageCommon(GCLocalUser* user, GCGame* game, GPMoveObject* attacker,
                                  GPMoveObject* target, const GPMDBSkillTemplate* skill,
                                  const GPMDBSkillAbnormalTemplateS* module,
                                  const GPMDBSkillEffectTemplate* effect, const GPMDBSkillHitData* hitData,
                                  GPPacket610* skillResult, GPPacket600* passiveResult,
                                  const DamageOptions& options);
    int32_t GetDefenceReduction(int32_t defence, const GPMoveObject* unit) const;
    void ClampBonusPercent(int32_t& percent, const GPMoveObject* unit) const;

    // Battle number helpers: trunc(float(v) x (float(percent) x 0.01)), saturated; the stat scale of a unit.
    static int32_t PercentOf(int32_t value, int32_t percent);
    static int32_t Scaled(const GPMoveObject* unit, int32_t value);

    // Target selection: up to five units into out (cleared first); the number written.
    int SelectSkillTargets(const GPMDBSkillTemplate* skill, GPMoveObject* caster, const GPDeck* ownDeck,
                           const GPDeck* opposingDeck, GPMoveObject** out);

    // Effect removal: reports (and with removeFlag undoes) the lasting effect of a module on a unit.
    int RunEffectModule(GPMoveObject* unit, const GPMDBSkillAbnormalTemplateS* module, GPPacket710* record,
                        uint8_t removeFlag, uint8_t secondFlag);
    int ProcessEffect(GPMoveObject* unit, const GPMDBSkillAbnormalTemplateS* module,
                      const GPMDBSkillEffectTemplate* effect, GPPacket710* record, uint8_t removeFlag,
                      uint8_t secondFlag);

    // Application of an active skill to its targets (the list ends at the first null of five).
    int ApplySkillModules(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* const* targets,
                          const GPMDBSkillTemplate* skill, const GPMDBSkillHitData* hitData,
                          GPPacket610* skillResult, GPPacket600* passiveResult);
    // Application of a triggered skill's effect (the battle skill runner calls it).
    int ApplyTriggerEffect(GCLocalUser* user, GCGame* game, GPMoveObject* caster,
                           GPMoveObject* const* targets, const GPMDBSkillTemplate* skill,
                           GPPacket600* passiveResult, uint32_t effectID, int32_t moduleIndex,
                           int32_t exclusionID);
    // One turn of a unit's lasting effects. The result slots are only ever set; the caller clears them.
    struct TickResult {
        int32_t damageTotal = 0;
        uint8_t died = 0;
        uint8_t countdownEnded = 0;
        uint8_t controlEnded = 0;
        uint8_t delayedDamageDied = 0;
        uint8_t deathGuardEnded = 0;
    };
    int TickAbnormals(GCLocalUser* user, GCGame* game, GPMoveObject* unit, TickResult* result);
    int ProcessAbnormalTick(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                            const GPMDBSkillAbnormalTemplateS* module, int32_t* damageTotal, uint8_t* died);
    int RunDamageOverTime(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                          const GPMDBSkillAbnormalTemplateS* module, const GPMDBSkillEffectTemplate* effect,
                          int32_t* damageTotal, uint8_t* died);
    int ApplyDamageOverTimeTick(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                                const GPMDBSkillAbnormalTemplateS* module,
                                const GPMDBSkillEffectTemplate* effect, int32_t* damageTotal, int kind,
                                uint8_t* died);
    int ApplyDelayedDamage(GCLocalUser* user, GCGame* game, GPMoveObject* unit, int kind, uint8_t* died);

private:
    // The handlers of the non-damage module kinds below 500.
    int ProcessModuleHandler(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* target,
                             const GPMDBSkillTemplate* skill, const GPMDBSkillAbnormalTemplateS* module,
                             const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                             GPPacket600* passiveResult, const GPMDBSkillEffectTemplate* effect,
                             uint8_t checkImmunity);
    bool IsSiegeBossUnderStrictRules(const GPMoveObject* unit) const;
    // The kill answers and the kill record of OnUnitDied, past its guard.
    void RecordDeath(GCLocalUser* user, GCGame* game, GPMoveObject* unit);

    uint8_t m_formationChanged;
    uint32_t m_counter0;
    uint32_t m_counter4;
    uint32_t m_counter7;
    uint32_t m_healCounter;
    // The triggered slots running, outermost first (SlotRunScope).
    struct RunningSlot {
        const GPMoveObject* unit;
        int slot;
    };
    RunningSlot m_runningSlots[kMaxNestedSlotRuns];
    int m_runningSlotCount;
};

// The one skill manager; static storage, so every field starts at zero.
extern GCSkillManager g_skillManager;
