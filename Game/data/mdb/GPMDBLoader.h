#pragma once

#include <cstddef>
#include <cstdint>

class GPMDBManager;

// One pass over a master-data file in memory: every unit (count, experience value, record) is descrambled
// in place of its copy and added to the byte sum; records go into the manager's tables and the derived
// tables. Every read is checked against the bytes left, so a short file ends the load with false.
class GPMDBLoader {
public:
    GPMDBLoader(GPMDBManager& manager, const uint8_t* data, size_t size);

    // True when the file was read whole, the success flag held and the trailer equals the byte sum.
    bool Run();

private:
    bool ReadUnit(uint8_t* out, size_t length);
    bool ReadCount(int32_t& count);
    bool ReadExperience(bool hero);
    // Reads one record of type R; null on a short read.
    template <typename R> R* ReadRecord();
    // Reads n records of type R, handing each to store(record, position); false on a short read.
    template <typename R, typename Store> bool ReadRecords(int32_t count, Store store);
    // Stores a record in a keyed table and sets the success flag to the result; a refused record is freed.
    template <typename Table, typename R> bool Insert(Table& table, int32_t key, R* record, bool lock);
    bool ReadSection(int section, int32_t count);

    GPMDBManager& m_manager;
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
    uint32_t m_sum = 0;
    bool m_flag = false;
};
