#pragma once

// The input of the battle fuzz target: two decks of up to five units, each drawn from a small vocabulary, as
// bytes that a mutation of one byte always changes into another battle. The seed writer encodes the decks of
// the battle tests with Encode; the target reads any bytes with Decode (missing bytes read as 0, every byte
// picks an entry of its table modulo the table's size).
//
//   header (4 bytes)  [0] hero count (bits 0-2) and enemy count (bits 4-6), each 1 + value % 5
//                     [1] [2] the seed of the battle's draws   [3] bit 0: the turn trigger (kind 13) is on
//   unit (20 bytes)   [0] HP   [1] attack   [2] traits (bit 0 item revive at 50 %, 1 sends back every hit,
//                     2 immunity 4, 3 intelligence 100, 4 immunity 5, 5 critical 50, 6 criticals in two
//                     blows, 7 shoots its blows)   [3] defence (bits 0-1), group (2-3) then two skills of 8
//                     bytes each
//   skill (8 bytes)   [0] trigger kind % 14 (0: an active skill the unit casts)   [1] target rule
//                     [2] target mode   [3] bit 0 once per battle, bits 1-2 cooldown, bits 3-4 HP
//                     threshold, bits 5-6 hits   [4] first module's effect (0: no skill)   [5] its values
//                     (bits 0-2 value1, 3-4 duration, 5-7 module class)   [6] second module's effect
//                     (0: none)   [7] its values
//
// The heroes' units come first, then the enemies'; each side's count takes that many of its five units.
// Whatever follows the ten units is the battle's draws, two bytes (little-endian) a draw; once they are used
// up, the draws come from a generator seeded by header bytes 1 and 2.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace BattleFuzzInput {

constexpr int kUnitsPerSide = 5;
constexpr int kSkillsPerUnit = 2;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kSkillSize = 8;
constexpr std::size_t kUnitSize = 4 + kSkillsPerUnit * kSkillSize;
constexpr std::size_t kInputSize = kHeaderSize + 2 * kUnitsPerSide * kUnitSize;

// The vocabulary; the first entry of each table is what a zero byte means.
inline constexpr int32_t kHP[] = {1000, 300, 8000, 100000, 15000, 2000, 5000, 1};
inline constexpr int32_t kAttack[] = {1000, 5000, 6000, 500, 2000, 12000, 100, 30000};
inline constexpr int32_t kDefence[] = {1, 100, 500, 2000};
inline constexpr uint32_t kGroup[] = {0, 70, 68, 66};
inline constexpr int16_t kRule[] = {1, 2, 3, 4, 5, 6, 7, 9, 8};
inline constexpr int16_t kMode[] = {11, 15, 3, 1, 2, 12, 13, 14, 16, 17, 18, 19, 4};
inline constexpr uint32_t kCooldown[] = {2, 1, 4, 8};
inline constexpr uint32_t kThreshold[] = {0, 50, 30, 100};
inline constexpr int kHits[] = {1, 2, 3, 5};
// Damage (1, critical 3, piercing 7, fixed 14, split 10), the countdown (112), the revives (202, 203, 464,
// 468), reflection (102, physical 100), immunities (4: 109, 5: 113, 1: 106), the transform (467), damage over
// time (155), delayed damage (453), a stun (150), a heal (199), dispels (110, 111), cooldowns (116), a
// damage bonus (22) and the invincibility of kind 466.
inline constexpr int16_t kEffect[] = {1,   112, 3,   7,   14,  10,  202, 203, 464, 468, 102, 100, 109,
                                      113, 106, 467, 155, 453, 150, 199, 110, 116, 22,  466, 111};
inline constexpr uint32_t kValue1[] = {100, 50, 150, 200, 30, 10, 1000, 5000};
inline constexpr int16_t kDuration[] = {0, 1, 2, 3};
inline constexpr int16_t kModuleClass[] = {0, 2, 8, 3, 6, 7, 100, 99};

template <class T, std::size_t N> constexpr T Pick(const T (&table)[N], uint8_t byte) {
    return table[byte % N];
}

struct Module {
    int16_t kind = 1;
    uint32_t value1 = 100;
    int16_t duration = 0;
    int16_t moduleClass = 0;
};

struct Skill {
    int16_t trigger = 0;
    int16_t rule = 1;
    int16_t mode = 11;
    bool oncePerBattle = false;
    uint32_t cooldownSeconds = 2;
    uint32_t hpThreshold = 0;
    int hits = 1;
    // None: the unit has no skill here; the first two modules count.
    std::vector<Module> modules;
};

struct Unit {
    int32_t hp = 1000;
    int32_t attack = 1000;
    bool revives = false;
    bool reflects = false;
    bool immune = false;
    bool smart = false;
    bool countdownImmune = false;
    bool critical = false;
    bool twoBlowCritical = false;
    bool ranged = false;
    int32_t defence = 1;
    uint32_t group = 0;
    std::vector<Skill> skills;
};

struct Battle {
    std::vector<Unit> heroes;
    std::vector<Unit> enemies;
    uint16_t seed = 0;
    bool turnTrigger = false;
};

// The index of the value in its table; a value outside the vocabulary stops the seed writer.
template <class T, std::size_t N> uint8_t IndexOf(const T (&table)[N], T value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == value) {
            return static_cast<uint8_t>(i);
        }
    }
    std::abort();
}

inline void PutModule(std::string& out, std::size_t at, const Module& m) {
    out[at] = static_cast<char>(1 + IndexOf(kEffect, m.kind));
    out[at + 1] = static_cast<char>(IndexOf(kValue1, m.value1) | IndexOf(kDuration, m.duration) << 3 |
                                    IndexOf(kModuleClass, m.moduleClass) << 5);
}

inline std::string Encode(const Battle& b) {
    if (b.heroes.empty() || b.enemies.empty() || b.heroes.size() > kUnitsPerSide ||
        b.enemies.size() > kUnitsPerSide) {
        std::abort();
    }
    std::string out(kInputSize, '\0');
    out[0] = static_cast<char>((b.heroes.size() - 1) | (b.enemies.size() - 1) << 4);
    out[1] = static_cast<char>(b.seed & 0xFF);
    out[2] = static_cast<char>(b.seed >> 8);
    out[3] = static_cast<char>(b.turnTrigger ? 1 : 0);
    for (int side = 0; side < 2; ++side) {
        const std::vector<Unit>& units = side == 0 ? b.heroes : b.enemies;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Unit& u = units[i];
            const std::size_t at = kHeaderSize + (side * kUnitsPerSide + i) * kUnitSize;
            out[at] = static_cast<char>(IndexOf(kHP, u.hp));
            out[at + 1] = static_cast<char>(IndexOf(kAttack, u.attack));
            out[at + 2] =
                static_cast<char>((u.revives ? 1 : 0) | (u.reflects ? 2 : 0) | (u.immune ? 4 : 0) |
                                  (u.smart ? 8 : 0) | (u.countdownImmune ? 16 : 0) | (u.critical ? 32 : 0) |
                                  (u.twoBlowCritical ? 64 : 0) | (u.ranged ? 128 : 0));
            out[at + 3] = static_cast<char>(IndexOf(kDefence, u.defence) | IndexOf(kGroup, u.group) << 2);
            if (u.skills.size() > kSkillsPerUnit) {
                std::abort();
            }
            for (std::size_t s = 0; s < u.skills.size(); ++s) {
                const Skill& k = u.skills[s];
                const std::size_t sk = at + 4 + s * kSkillSize;
                if (k.trigger < 0 || k.trigger > 13 || k.modules.empty() || k.modules.size() > 2) {
                    std::abort();
                }
                out[sk] = static_cast<char>(k.trigger);
                out[sk + 1] = static_cast<char>(IndexOf(kRule, k.rule));
                out[sk + 2] = static_cast<char>(IndexOf(kMode, k.mode));
                out[sk + 3] =
                    static_cast<char>((k.oncePerBattle ? 1 : 0) | IndexOf(kCooldown, k.cooldownSeconds) << 1 |
                                      IndexOf(kThreshold, k.hpThreshold) << 3 | IndexOf(kHits, k.hits) << 5);
                PutModule(out, sk + 4, k.modules[0]);
                if (k.modules.size() > 1) {
                    PutModule(out, sk + 6, k.modules[1]);
                }
            }
        }
    }
    return out;
}

inline Battle Decode(const uint8_t* data, std::size_t size) {
    const auto byte = [&](std::size_t at) -> uint8_t { return at < size ? data[at] : 0; };
    Battle b;
    const int heroes = 1 + (byte(0) & 7) % kUnitsPerSide;
    const int enemies = 1 + ((byte(0) >> 4) & 7) % kUnitsPerSide;
    b.seed = static_cast<uint16_t>(byte(1) | byte(2) << 8);
    b.turnTrigger = (byte(3) & 1) != 0;
    for (int side = 0; side < 2; ++side) {
        std::vector<Unit>& units = side == 0 ? b.heroes : b.enemies;
        for (int i = 0; i < (side == 0 ? heroes : enemies); ++i) {
            const std::size_t at = kHeaderSize + (side * kUnitsPerSide + i) * kUnitSize;
            Unit u;
            u.hp = Pick(kHP, byte(at));
            u.attack = Pick(kAttack, byte(at + 1));
            const uint8_t traits = byte(at + 2);
            u.revives = (traits & 1) != 0;
            u.reflects = (traits & 2) != 0;
            u.immune = (traits & 4) != 0;
            u.smart = (traits & 8) != 0;
            u.countdownImmune = (traits & 16) != 0;
            u.critical = (traits & 32) != 0;
            u.twoBlowCritical = (traits & 64) != 0;
            u.ranged = (traits & 128) != 0;
            u.defence = Pick(kDefence, byte(at + 3) & 3);
            u.group = Pick(kGroup, (byte(at + 3) >> 2) & 3);
            for (int s = 0; s < kSkillsPerUnit; ++s) {
                const std::size_t sk = at + 4 + s * kSkillSize;
                Skill k;
                if (byte(sk + 4) == 0) {
                    u.skills.push_back(k);
                    continue;
                }
                k.trigger = static_cast<int16_t>(byte(sk) % 14);
                k.rule = Pick(kRule, byte(sk + 1));
                k.mode = Pick(kMode, byte(sk + 2));
                const uint8_t misc = byte(sk + 3);
                k.oncePerBattle = (misc & 1) != 0;
                k.cooldownSeconds = Pick(kCooldown, (misc >> 1) & 3);
                k.hpThreshold = Pick(kThreshold, (misc >> 3) & 3);
                k.hits = Pick(kHits, (misc >> 5) & 3);
                for (std::size_t m = 0; m < 2; ++m) {
                    const uint8_t effect = byte(sk + 4 + 2 * m);
                    if (effect == 0) {
                        continue;
                    }
                    const uint8_t values = byte(sk + 5 + 2 * m);
                    k.modules.push_back({Pick(kEffect, static_cast<uint8_t>(effect - 1)),
                                         Pick(kValue1, values & 7), Pick(kDuration, (values >> 3) & 3),
                                         Pick(kModuleClass, values >> 5)});
                }
                u.skills.push_back(k);
            }
            units.push_back(u);
        }
    }
    return b;
}

} // namespace BattleFuzzInput
