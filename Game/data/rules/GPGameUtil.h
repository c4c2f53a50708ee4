#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Vector3.h"

class GPPacketBase;

// Small services shared by the data model, the connection and the battle: the tables of requests that
// start waiting for an answer and of answers that end it, the word scrambler of the master data and of
// game packets, the byte sum that checks the master data, and the steps that move units on the field.
class GPGameUtil {
public:
    static constexpr int kPacketTableSize = 3548;

    static GPGameUtil& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Clears both tables and marks the waiting requests and the answers that end the wait.
    void InitPacketFlags();

    // The table flag of the packet's id; 0 for a null packet and for ids 0 and above 3547.
    static uint8_t IsPendingRequestPacket(const GPPacketBase* packet);
    static uint8_t IsPendingAnswerPacket(const GPPacketBase* packet);

    // XORs every whole little-endian word of the buffer with the program's scramble word (fixed when the
    // program is built) and a final 1 to 3 bytes with the word's low bytes; applying it twice restores the
    // buffer. Nothing happens for a null buffer or a length of 0 or less.
    static void Scramble(void* buffer, int32_t length);
    // Scramble with another word; test fixtures write files with words of their own through it.
    static void ScrambleWith(void* buffer, int32_t length, uint32_t word);
    // The sum of the bytes as unsigned values, wrapping at 2^32; 0 for a null buffer or a length below 1.
    static uint32_t ByteSum(const void* buffer, int32_t length);
    // Scramble and ByteSum of a copy in one pass: writes the `length` bytes at `in` scrambled to `out` (which
    // may be `in` itself, not a part of it) and returns the byte sum of what it wrote.
    static uint32_t ScrambleCopy(void* out, const void* in, size_t length);
    // ScrambleCopy of `count` records of `size` bytes lying side by side, each scrambled from its own first
    // byte as one ScrambleCopy of it would be; answers the byte sum of all it wrote.
    static uint32_t ScrambleCopyRecords(void* out, const void* in, size_t count, size_t size);

    // Movement on the ground plane (x, z), where z weighs 1.5 in distances and a step is
    // elapsed ms x speed x 0.001. Each answers 1 when the mover arrived (or need not move), else 0.
    static int MoveTowards(uint32_t elapsedMs, float& outX, float& outZ,
                           const Engine::Vector3<float>& position, const Engine::Vector3<float>& target,
                           float speed);
    // Moves to within range + extra of the target along x; a range of 0.01 or less stays put.
    static int MoveTowardsInRange(uint32_t elapsedMs, float& outX, float& outZ,
                                  const Engine::Vector3<float>& position,
                                  const Engine::Vector3<float>& target, float speed, float range,
                                  float extra);
    // Moves in x, y and z towards the target, reach along x; y does not count in the distance.
    static int MoveTowards3D(uint32_t elapsedMs, float& outX, float& outY, float& outZ,
                             const Engine::Vector3<float>& position, const Engine::Vector3<float>& target,
                             float speed, float reach);
    // The point where a mover within range + extra along x would stand: (goal x, target z); the position
    // itself when the range is 0.01 or less.
    static void ClampToRange(float& outX, float& outZ, const Engine::Vector3<float>& position,
                             const Engine::Vector3<float>& target, float range, float extra);

private:
    GPGameUtil();

    uint8_t m_requests[kPacketTableSize];
    uint8_t m_answers[kPacketTableSize];
};
