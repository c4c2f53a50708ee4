#pragma once

#include <cstdint>

// The verification value that the battle-result requests carry: both ends build the same two reference
// units from fixed values and fold their fields and totals into one 64-bit value. A client whose stat rules
// or rule tables differ from the server's gives another value.
//
// The reference units (the one place they are written down):
//  - a hero (object type 1), level 35, grade 5, enchant 3, job 2, physical attack 120, defence 80, max HP
//    900, growths 10.5 / 4.25 / 55.75, scale 1.0; item parts attack 40, defence 12, max HP 150, critical 3,
//    block 2, counterattack 1, attack speed 5, intelligence 4; costume parts attack 7, defence 3, max HP 20,
//    attack speed 2; passive critical damage 15, item-option block reduction 6, second-option
//    intelligence damage bonus 9, abnormal damage bonus 11.
//  - another unit (object type 2), level 38, grade 4, job 3, magic attack 95, defence 60, max HP 1200,
//    growths 8.0 / 3.5 / 40.5, scale 1.25, special mode on, stat scale on at 150 percent; leader attack 500,
//    formation max HP 300, abnormal attack 2 of 35000.
//
// The folding: for each unit in that order, the values attack type, base attack, base defence, base max
// HP, base critical, base block, HP, then the totals attack, defence, critical, critical damage, block,
// counterattack, attack speed, intelligence, max HP, damage bonus, block reduction, intelligence damage
// bonus and the fighting power with weights 8, 8, 2, 3, 3, 3, 3, each taken as a 32-bit pattern (16-bit
// totals sign-extended) and folded little-endian byte by byte with 64-bit FNV-1a (offset basis
// 14695981039346656037, prime 1099511628211).
class GPUnitVerification {
public:
    static uint64_t Compute();
};
