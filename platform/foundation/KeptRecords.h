#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Platform {

// Records that stand-ins of outside services and progress reports keep for tests to read. The program keeps
// none: only a process that asks at its start (the test programs) keeps them, and then only the latest
// kCapacity of each kind, so nothing grows for the whole session.
class KeptRecordsSwitch {
public:
    static constexpr std::size_t kCapacity = 4096;
    // Process-wide, set once before anything is recorded; not reset between tests.
    static void KeepForTests(bool keep);
    static bool IsOn();
};

template <class T> class KeptRecords {
public:
    void Add(T record) {
        if (!KeptRecordsSwitch::IsOn()) {
            return;
        }
        if (m_items.size() >= KeptRecordsSwitch::kCapacity) {
            m_items.erase(m_items.begin());
        }
        m_items.push_back(std::move(record));
    }
    const std::vector<T>& Items() const { return m_items; }
    void Clear() { m_items.clear(); }

private:
    std::vector<T> m_items;
};

} // namespace Platform
