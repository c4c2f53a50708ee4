#include "Game/data/rules/GPGameUtil.h"

#include "Game/protocol/core/GPPacketBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KELVARIN_SCRAMBLE_AVX2 1
#endif

#ifndef KELVARIN_MDB_SCRAMBLE_WORD
#error "KELVARIN_MDB_SCRAMBLE_WORD must be set by the build"
#endif

namespace {

constexpr uint32_t kScrambleWord = static_cast<uint32_t>(KELVARIN_MDB_SCRAMBLE_WORD);

constexpr uint16_t kRequestIDs[] = {
    11,   14,   17,   20,   26,   30,   40,   50,   70,   260,  290,  302,  305,  310,  340,  350,  380,
    810,  820,  830,  840,  850,  853,  860,  870,  880,  1302, 1305, 1308, 1311, 1314, 1317, 1320, 1323,
    1329, 1335, 1338, 1341, 1344, 1347, 1350, 1353, 1357, 1360, 1363, 1372, 1375, 1378, 2020, 2030, 2050,
    2100, 2103, 2110, 2120, 2130, 2140, 2150, 2160, 2170, 2180, 2200, 2203, 2300, 2500, 2503, 2510, 2790,
    2806, 2920, 2930, 2940, 2950, 2960, 2970, 2980, 3070, 3080, 3090, 3100, 3160, 3163, 3166, 3169, 3172,
    3175, 3178, 3200, 3300, 3400, 3403, 3406, 3411, 3419, 3422, 3426, 3429, 3500, 3503, 3539, 3545,
};

constexpr uint16_t kAnswerIDs[] = {
    12,   13,   15,   16,   18,   19,   21,   22,   27,   28,   31,   32,   41,   42,   71,   72,   200,
    261,  262,  300,  301,  303,  304,  306,  307,  311,  312,  341,  342,  351,  352,  381,  382,  811,
    812,  821,  822,  831,  832,  841,  842,  851,  852,  854,  855,  861,  862,  871,  872,  881,  882,
    1303, 1304, 1306, 1307, 1309, 1310, 1312, 1313, 1315, 1316, 1318, 1319, 1321, 1322, 1324, 1325, 1330,
    1331, 1336, 1337, 1339, 1340, 1342, 1343, 1345, 1346, 1348, 1349, 1351, 1352, 1354, 1355, 1358, 1359,
    1361, 1362, 1364, 1365, 1373, 1374, 1376, 1377, 1379, 1380, 2021, 2022, 2031, 2032, 2051, 2052, 2101,
    2102, 2104, 2105, 2111, 2112, 2121, 2122, 2131, 2132, 2141, 2142, 2151, 2152, 2161, 2162, 2171, 2172,
    2181, 2182, 2201, 2202, 2204, 2301, 2302, 2501, 2502, 2504, 2505, 2511, 2512, 2791, 2792, 2801, 2802,
    2901, 2902, 2921, 2922, 2931, 2932, 2941, 2942, 2951, 2952, 2961, 2962, 2971, 2972, 2981, 2982, 3071,
    3072, 3081, 3082, 3091, 3092, 3101, 3102, 3161, 3162, 3164, 3165, 3167, 3168, 3170, 3171, 3173, 3174,
    3176, 3177, 3179, 3201, 3202, 3301, 3302, 3401, 3402, 3404, 3405, 3407, 3408, 3412, 3413, 3420, 3421,
    3423, 3424, 3427, 3428, 3430, 3431, 3501, 3502, 3504, 3505, 3540, 3541, 3546, 3547,
};

static_assert(sizeof kRequestIDs / sizeof kRequestIDs[0] == 101);
static_assert(sizeof kAnswerIDs / sizeof kAnswerIDs[0] == 201);

uint8_t LookUp(const uint8_t* table, const GPPacketBase* packet) {
    if (packet == nullptr) {
        return 0;
    }
    const uint16_t id = packet->GetPacketID();
    if (id == 0 || id >= GPGameUtil::kPacketTableSize) {
        return 0;
    }
    return table[id];
}

// The x a mover aims for: its own x when the target lies within reach along x, else the near edge.
float GoalX(float x, float targetX, float reach) {
    const float dx = targetX - x;
    if (dx > 0.0f) {
        return dx < reach ? x : targetX - reach;
    }
    return dx > -reach ? x : targetX + reach;
}

float WeightedDistance(float dx, float dz) {
    const float weighted = 1.5f * dz;
    return std::sqrt(dx * dx + weighted * weighted);
}

float StepLength(uint32_t elapsedMs, float speed) {
    return static_cast<float>(elapsedMs) * speed * 0.001f;
}

} // namespace

GPGameUtil& GPGameUtil::GetInstance() {
    static GPGameUtil util;
    return util;
}

void GPGameUtil::ResetInstance() {
    GPGameUtil& util = GetInstance();
    util.~GPGameUtil();
    new (&util) GPGameUtil();
}

GPGameUtil::GPGameUtil() {
    InitPacketFlags();
}

void GPGameUtil::InitPacketFlags() {
    std::memset(m_requests, 0, sizeof m_requests);
    std::memset(m_answers, 0, sizeof m_answers);
    for (const uint16_t id : kRequestIDs) {
        m_requests[id] = 1;
    }
    for (const uint16_t id : kAnswerIDs) {
        m_answers[id] = 1;
    }
}

uint8_t GPGameUtil::IsPendingRequestPacket(const GPPacketBase* packet) {
    return LookUp(GetInstance().m_requests, packet);
}

uint8_t GPGameUtil::IsPendingAnswerPacket(const GPPacketBase* packet) {
    return LookUp(GetInstance().m_answers, packet);
}

void GPGameUtil::Scramble(void* buffer, int32_t length) {
    ScrambleWith(buffer, length, kScrambleWord);
}

void GPGameUtil::ScrambleWith(void* buffer, int32_t length, uint32_t word) {
    if (buffer == nullptr || length <= 0) {
        return;
    }
    // Byte i meets byte i mod 4 of the word in little-endian order, which is the word XOR for every whole
    // word and the low bytes for the tail; eight bytes at a time go through one 64-bit XOR.
    const uint8_t key[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                            static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    uint8_t pattern[8];
    std::memcpy(pattern, key, 4);
    std::memcpy(pattern + 4, key, 4);
    uint64_t wide;
    std::memcpy(&wide, pattern, 8);

    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    const size_t n = static_cast<size_t>(length);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, bytes + i, 8);
        v ^= wide;
        std::memcpy(bytes + i, &v, 8);
    }
    for (; i < n; ++i) {
        bytes[i] ^= key[i & 3];
    }
}

uint32_t GPGameUtil::ByteSum(const void* buffer, int32_t length) {
    if (buffer == nullptr || length < 1) {
        return 0;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    uint32_t sum = 0;
    for (int32_t i = 0; i < length; ++i) {
        sum += bytes[i];
    }
    return sum;
}

#if defined(KELVARIN_SCRAMBLE_AVX2)
namespace {

// True when the `length` bytes at `to` and at `from` do not overlap.
bool ScrambleApart(const uint8_t* to, const uint8_t* from, size_t length) {
    const uintptr_t toAt = reinterpret_cast<uintptr_t>(to);
    const uintptr_t fromAt = reinterpret_cast<uintptr_t>(from);
    return toAt + length <= fromAt || fromAt + length <= toAt;
}

// Loaded 32 bytes from `kScrambleTailMask + tail`, keeps the last `tail` bytes of a block.
alignas(32) const uint8_t kScrambleTailMask[64] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

// The word as it meets a block that starts `start` bytes after a unit's first byte.
uint32_t ScrambleWordAt(size_t start) {
    const unsigned turn = 8 * static_cast<unsigned>(start & 3);
    return turn == 0 ? kScrambleWord : (kScrambleWord >> turn) | (kScrambleWord << (32 - turn));
}

__attribute__((target("avx2"))) uint64_t ScrambleSumLanes(__m256i sums) {
    uint64_t lanes[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), sums);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// ScrambleCopy of `count` records of `size` (at least 32) bytes each, 32 bytes a step: the word eight times
// over, and the byte sum of each quarter by one SAD against 0, kept in one register over the run. A record's
// last partial block goes as one block ending where the record ends (its first bytes written again with the
// same values, only the rest summed), so a size that is not a multiple of 32 needs a copy that does not
// overlap; whole blocks may be scrambled in place.
__attribute__((target("avx2"))) uint64_t ScrambleCopyAvx2Records(uint8_t* to, const uint8_t* from,
                                                                 size_t count, size_t size) {
    const size_t blocks = size / 32;
    const size_t tail = size - 32 * blocks;
    const size_t tailStart = size - 32;
    const __m256i wide = _mm256_set1_epi32(static_cast<int>(kScrambleWord));
    const __m256i tailWide = _mm256_set1_epi32(static_cast<int>(ScrambleWordAt(tailStart)));
    const __m256i tailMask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kScrambleTailMask + tail));
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums = zero;
    for (size_t r = 0; r < count; ++r) {
        const uint8_t* const source = from + r * size;
        uint8_t* const target = to + r * size;
        for (size_t b = 0; b < blocks; ++b) {
            const __m256i v =
                _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 32 * b)), wide);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + 32 * b), v);
            sums = _mm256_add_epi64(sums, _mm256_sad_epu8(v, zero));
        }
        if (tail != 0) {
            const __m256i v = _mm256_xor_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + tailStart)), tailWide);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + tailStart), v);
            sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_and_si256(v, tailMask), zero));
        }
    }
    return ScrambleSumLanes(sums);
}

bool ScrambleHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

} // namespace
#endif

uint32_t GPGameUtil::ScrambleCopy(void* out, const void* in, size_t length) {
    const uint8_t key[4] = {static_cast<uint8_t>(kScrambleWord), static_cast<uint8_t>(kScrambleWord >> 8),
                            static_cast<uint8_t>(kScrambleWord >> 16),
                            static_cast<uint8_t>(kScrambleWord >> 24)};
    const uint8_t* from = static_cast<const uint8_t*>(in);
    uint8_t* to = static_cast<uint8_t*>(out);
    uint64_t sum = 0;
    size_t i = 0;
#if defined(KELVARIN_SCRAMBLE_AVX2)
    if (length >= 64 && ScrambleHasAvx2()) {
        // A copy goes whole, its last partial block included; in place, the whole blocks only.
        if (ScrambleApart(to, from, length)) {
            return static_cast<uint32_t>(ScrambleCopyAvx2Records(to, from, 1, length));
        }
        i = length / 32 * 32;
        sum += ScrambleCopyAvx2Records(to, from, 1, i);
    }
#endif
#if defined(__SSE2__)
    // Sixteen bytes a step: the word four times over, and the byte sum of each half by one SAD against 0.
    const __m128i wide = _mm_set1_epi32(static_cast<int>(kScrambleWord));
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    for (; i + 16 <= length; i += 16) {
        const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), wide);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(v, zero));
    }
    sum += static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
    // The rest, shorter than one vector step, is descrambled and then summed as any buffer is.
    const size_t rest = i;
    for (; i < length; ++i) {
        to[i] = static_cast<uint8_t>(from[i] ^ key[i & 3]);
    }
    for (size_t at = rest; at < length;) {
        const size_t part = std::min<size_t>(length - at, static_cast<size_t>(INT32_MAX));
        sum += ByteSum(to + at, static_cast<int32_t>(part));
        at += part;
    }
    return static_cast<uint32_t>(sum);
}

namespace {

// Records shorter than this whose size is not a whole number of words are scrambled against a mask that
// repeats with the records; longer ones one record at a time.
constexpr size_t kScrambleMaskedRecordLimit = 64;
// The longest mask: 32 records of the longest such record, a whole number of 32-byte blocks.
constexpr size_t kScrambleMaskBytes = 32 * kScrambleMaskedRecordLimit;

#if defined(KELVARIN_SCRAMBLE_AVX2)
// XORs 32-byte blocks with the mask (whose length `period` is a multiple of 32) and answers their byte sum.
__attribute__((target("avx2"))) uint64_t ScrambleMaskedAvx2Blocks(uint8_t* to, const uint8_t* from,
                                                                  size_t blocks, const uint8_t* mask,
                                                                  size_t period) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums = zero;
    size_t at = 0;
    for (size_t b = 0; b < blocks; ++b) {
        const __m256i key = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + at));
        const __m256i v =
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32 * b)), key);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32 * b), v);
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(v, zero));
        at += 32;
        if (at == period) {
            at = 0;
        }
    }
    return ScrambleSumLanes(sums);
}

#endif

} // namespace

uint32_t GPGameUtil::ScrambleCopyRecords(void* out, const void* in, size_t count, size_t size) {
    // Records of whole words each start where the word does, so the run scrambles as one.
    if (size % 4 == 0) {
        return ScrambleCopy(out, in, count * size);
    }
    const uint8_t* from = static_cast<const uint8_t*>(in);
    uint8_t* to = static_cast<uint8_t*>(out);
    if (size >= kScrambleMaskedRecordLimit) {
#if defined(KELVARIN_SCRAMBLE_AVX2)
        if (ScrambleApart(to, from, count * size) && ScrambleHasAvx2()) {
            return static_cast<uint32_t>(ScrambleCopyAvx2Records(to, from, count, size));
        }
#endif
        uint32_t sum = 0;
        for (size_t r = 0; r < count; ++r) {
            sum += ScrambleCopy(to + r * size, from + r * size, size);
        }
        return sum;
    }
    // The key bytes of 32 records in a row: the pattern of the run repeats after them, and their length
    // is a whole number of 32-byte blocks.
    const uint8_t key[4] = {static_cast<uint8_t>(kScrambleWord), static_cast<uint8_t>(kScrambleWord >> 8),
                            static_cast<uint8_t>(kScrambleWord >> 16),
                            static_cast<uint8_t>(kScrambleWord >> 24)};
    const size_t period = 32 * size;
    alignas(32) uint8_t mask[kScrambleMaskBytes];
    for (size_t i = 0, inRecord = 0; i < period; ++i) {
        mask[i] = key[inRecord & 3];
        if (++inRecord == size) {
            inRecord = 0;
        }
    }
    const size_t length = count * size;
    uint64_t sum = 0;
    size_t i = 0;
#if defined(KELVARIN_SCRAMBLE_AVX2)
    if (length >= 64 && ScrambleHasAvx2()) {
        const size_t blocks = length / 32;
        sum += ScrambleMaskedAvx2Blocks(to, from, blocks, mask, period);
        i = blocks * 32;
    }
#endif
    for (size_t at = i % period; i < length; ++i) {
        const uint8_t b = static_cast<uint8_t>(from[i] ^ mask[at]);
        to[i] = b;
        sum += b;
        if (++at == period) {
            at = 0;
        }
    }
    return static_cast<uint32_t>(sum);
}

int GPGameUtil::MoveTowards(uint32_t elapsedMs, float& outX, float& outZ,
                            const Engine::Vector3<float>& position, const Engine::Vector3<float>& target,
                            float speed) {
    const float dx = target.x - position.x;
    const float dz = target.z - position.z;
    const float distance = WeightedDistance(dx, dz);
    const float step = StepLength(elapsedMs, speed);
    if (distance > 0.0f && step < distance) {
        outX = position.x + step * dx / distance;
        outZ = position.z + (dz / distance) * (step / 1.5f);
        return 0;
    }
    outX = target.x;
    outZ = target.z;
    return 1;
}

int GPGameUtil::MoveTowardsInRange(uint32_t elapsedMs, float& outX, float& outZ,
                                   const Engine::Vector3<float>& position,
                                   const Engine::Vector3<float>& target, float speed, float range,
                                   float extra) {
    if (static_cast<double>(range) <= 0.01) {
        outX = position.x;
        outZ = position.z;
        return 1;
    }
    const float goalX = GoalX(position.x, target.x, range + extra);
    const float dx = goalX - position.x;
    const float dz = target.z - position.z;
    const float distance = WeightedDistance(dx, dz);
    const float step = StepLength(elapsedMs, speed);
    if (distance > 0.0f && step < distance) {
        outX = position.x + step * dx / distance;
        outZ = position.z + step * dz / distance;
        return 0;
    }
    outX = goalX;
    outZ = target.z;
    return 1;
}

int GPGameUtil::MoveTowards3D(uint32_t elapsedMs, float& outX, float& outY, float& outZ,
                              const Engine::Vector3<float>& position, const Engine::Vector3<float>& target,
                              float speed, float reach) {
    const float goalX = GoalX(position.x, target.x, reach);
    const float dx = goalX - position.x;
    const float dz = target.z - position.z;
    const float distance = WeightedDistance(dx, dz);
    const float step = StepLength(elapsedMs, speed);
    if (distance > 0.0f && step < distance) {
        outX = position.x + step * dx / distance;
        outY = position.y + step * (target.y - position.y) / distance;
        outZ = position.z + step * dz / distance;
        return 0;
    }
    outX = goalX;
    outY = target.y;
    outZ = target.z;
    return 1;
}

void GPGameUtil::ClampToRange(float& outX, float& outZ, const Engine::Vector3<float>& position,
                              const Engine::Vector3<float>& target, float range, float extra) {
    if (static_cast<double>(range) <= 0.01) {
        outX = position.x;
        outZ = position.z;
        return;
    }
    outX = GoalX(position.x, target.x, range + extra);
    outZ = target.z;
}
