#pragma once

#include <cstddef>
#include <cstdint>

class GPMDBManager;

// One pass over a master-data file, in memory or read piece by piece: every unit (count, experience value,
// record) is descrambled in place of its copy and added to the byte sum; records go into the manager's
// tables and the derived tables. Every read is checked against the bytes left, so a short file ends the
// load with false.
class GPMDBLoader {
public:
    // Hands the loader the next piece of the file; false when nothing more can be read.
    using Refill = bool (*)(void* context, const uint8_t** data, size_t* size);

    // The whole file in memory.
    GPMDBLoader(GPMDBManager& manager, const uint8_t* data, size_t size);
    // A file of `size` bytes that `refill` hands over in pieces.
    GPMDBLoader(GPMDBManager& manager, size_t size, Refill refill, void* context);

    // True when the file was read whole, the success flag held and the trailer equals the byte sum.
    bool Run();

private:
    // Copies the next bytes out of the pieces; false (nothing consumed that matters) when they run out.
    bool Take(uint8_t* out, size_t length);
    bool ReadUnit(uint8_t* out, size_t length);
    bool ReadCount(int32_t& count);
    bool ReadExperience(bool hero);
    // Nothing to look up ahead of the stores.
    struct NoLookAhead {
        template <typename R> void operator()(const R*) const {}
    };
    // Reads n records of type R into one piece of the arena, handing each to store(record, position);
    // false on a short read. A record the store drops leaves its place to the next one. Where records are
    // read in runs, ahead(record) sees each one some records before its store does.
    template <typename R, typename Store, typename Ahead = NoLookAhead>
    bool ReadRecords(int32_t count, Store store, Ahead ahead = {});
    // ReadRecords for records that are exactly their file bytes, into `count` places from `first`.
    template <typename R, typename Store, typename Ahead>
    bool ReadPackedRecords(R* first, size_t count, Store store, Ahead ahead);
    // ReadRecords for a section keyed into `table`, whose room is made for the count first.
    template <typename R, typename Table, typename Store, typename Ahead = NoLookAhead>
    bool ReadTable(int32_t count, Table& table, Store store, Ahead ahead = {});
    // Stores a record in a keyed table and sets the success flag to the result; a refused record is dropped.
    template <typename Table, typename R> bool Insert(Table& table, int32_t key, R* record, bool lock);
    // Stores a record in an inner map of a map of maps; an existing key keeps its first record.
    template <typename Inner, typename R> void InsertInner(Inner& inner, int32_t key, R* record);
    // Marks the record just read as not kept.
    template <typename R> void Drop(R* record);
    bool ReadSection(int section, int32_t count);

    GPMDBManager& m_manager;
    const uint8_t* m_piece;
    size_t m_pieceLeft;
    size_t m_left; // bytes of the file not read yet, the current piece's included
    Refill m_refill = nullptr;
    void* m_context = nullptr;
    uint32_t m_sum = 0;
    bool m_flag = false;
    bool m_dropped = false;
};
