#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBRecord.h"

// Master-data records of the sections the game stores but reads little or nothing of.

// A record of section 18; the game reads no field of it.
class GPMDBSection18Record : public GPMDBRecord<57> {
public:
};

// A record of section 19; the game reads no field of it.
class GPMDBSection19Record : public GPMDBRecord<8> {
public:
    uint16_t GetValue0() const { return static_cast<uint16_t>(U16(0)); }
    uint16_t GetValue2() const { return static_cast<uint16_t>(U16(2)); }
    uint32_t GetValue4() const { return U32(4); }
};

// A record of section 20; the game reads no field of it.
class GPMDBSection20Record : public GPMDBRecord<14> {
public:
};

// A guild level (section 26): the level and the guild points it costs.
class GPMDBSection26Record : public GPMDBRecord<5> {
public:
    int8_t GetLevel() const { return static_cast<int8_t>(I8(0)); }
    uint32_t GetGuildPoint() const { return U32(1); }
};

// A record of section 27; the game reads no field of it.
class GPMDBSection27Record : public GPMDBRecord<5> {
public:
    int8_t GetKey() const { return static_cast<int8_t>(I8(0)); }
    uint32_t GetValue() const { return U32(1); }
};

// A record of section 31; only its key is known.
class GPMDBSection31Record : public GPMDBRecord<15> {
public:
    uint32_t GetKey() const { return U32(0); }
};

// An event-box reward (section 34), kept by its position in the section.
class GPMDBSection34Record : public GPMDBRecord<14> {
public:
    uint32_t GetBoxId() const { return U32(0); }
    int16_t GetKind() const { return static_cast<int16_t>(I16(4)); }
    uint32_t GetValue() const { return U32(10); }
};
