#!/usr/bin/env python3
"""Tests scripts/check-fields.py on a small planted tree: it lists each split shape (a reader whose field only
tests, defaults, resets or uncalled functions write; a writer nobody reads), lists none of the sound shapes beside
them, and holds its list to what it finds. The real tree is checked once, by scripts/test.sh itself."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check-fields.py")

FILES = {
    "Game/Friend.h": """
#pragma once
#include <string>
namespace Game {
class Friend {
public:
    void SetVisitUserId(const std::u32string& id) { m_visitUserId = id; }
    const std::u32string& GetVisitUserId() const { return m_visitUserId; }
private:
    std::u32string m_visitUserId;
};
}
""",
    "Game/Manager.h": """
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <mutex>
#include <vector>
#include "Game/Friend.h"
namespace Game {
struct Row {
    int id;
    const char* text;
};
struct Wire {
    uint32_t kind;
    uint32_t count;
};
struct Stamp {
    int16_t year = 0;
    int16_t day = 0;
};
#define PART(Name, member) \\
    int Get##Name() const { return m_d.member; } \\
    void Set##Name(int v) { m_d.member = v; }
class Manager {
public:
    static Manager& GetInstance();
    Friend& GetFriendState() { return m_friend; }
    // The split shapes.
    const std::u32string& GetVisitUserName() const { return m_visitUserName; }
    void SetVisitUserName(const std::u32string& name) { m_visitUserName = name; }
    bool IsCharacterTapped() const { return m_characterTapped != 0; }
    void SetCharacterTapped(bool on) { m_characterTapped = on ? 1 : 0; }
    void SetCharacterTouched(uint8_t on) { m_characterTouched = on; }
    uint8_t IsCharacterTouched() const { return m_characterTouched; }
    int GetVipSkipCount() const { return m_vipSkipCount; }
    void SetSkipCount(int count) { m_skipCount = count; }
    int GetResetOnly() const { return m_resetOnly; }
    int GetUncalledOnly() const { return m_uncalledOnly; }
    void NeverCalled() { m_uncalledOnly = 3; }
    void Reset() { m_resetOnly = 0; }
    // The sound shapes.
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    std::vector<int>& GetList() { return m_list; }
    const Wire* View(const void* bytes) const { return reinterpret_cast<const Wire*>(bytes); }
    void Load(const char* bytes) { std::memcpy(m_name, bytes, sizeof m_name); }
    const char* GetName() const { return m_name; }
    void Stamped(const Stamp& s) { m_stamp = s; }
    int StampDay() const { return m_stamp.day + m_stamp.year; }
    PART(Attack, attack)
    // Only ever cleared: one read, one not.
    void AnswerArrived() {
        if (m_openPending != 0) {
            m_openPending = 0;
        }
        m_requestPending = 0;
    }
    void Fill(int& out) { out = 7; }
    void Refill() { Fill(m_filled); }
    int GetFilled() const { return m_filled; }
    int Handle() const { return m_handle; }
    void Named(int level) { m_named = level; }
    int GetNamed() const { return m_named; }
    // A flag whose setter the program only ever calls with false, and one it also sets.
    void SetPending(bool on) { m_pending = on ? 1 : 0; }
    bool IsPending() const { return m_pending != 0; }
    void SetShown(bool on) { m_shown = on; }
    bool IsShown() const { return m_shown; }
private:
    struct Data {
        int attack = 0;
    } m_d;
    Friend m_friend;
    std::u32string m_visitUserName;
    uint8_t m_characterTapped = 0;
    uint8_t m_characterTouched = 0;
    int m_vipSkipCount = 1;
    int m_skipCount = 1;
    int m_resetOnly = 0;
    int m_uncalledOnly = 0;
    int m_level = 0;
    std::vector<int> m_list;
    char m_name[8] = {};
    Stamp m_stamp;
    uint8_t m_openPending = 0;
    uint8_t m_requestPending = 0;
    int m_filled = 0;
    int m_handle = OpenHandle(2);
    int m_named = 0;
    uint8_t m_pending = 0;
    bool m_shown = false;
    std::mutex m_lock;
    static int OpenHandle(int kind) { return kind + 1; }
};
}
""",
    "Game/Extra.h": """
#pragma once
#include <cstdint>
namespace Game {
// A packet and a record whose getters share a name: the record's floor is written, and only the packet's
// getter is called.
class Packet {
public:
    uint32_t GetFloor() const { return m_bytes[0]; }
    uint8_t m_bytes[4] = {};
};
class Info {
public:
    uint32_t GetFloor() const { return m_floor; }
    void SetFloor(uint32_t floor) { m_floor = floor; }
private:
    uint32_t m_floor = 0;
};
// Named in an unnamed parameter, not viewed over bytes: its count is still never written.
class Keeper {
public:
    int Count() const { return m_count; }
private:
    int m_count = 0;
};
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Take(Keeper* /*keeper*/) {}
};
// A count only ever moved on, and a sum only ever added to, are written and never read.
class Tally {
public:
    void Tick(int v) {
        ++m_ticks;
        m_sum += v;
    }
private:
    int m_ticks = 0;
    int m_sum = 0;
};
// Every member of a declaration with initialisers: the second is read and never written.
class Twins {
public:
    void SetFirst(int v) { m_first = v; }
    int Both() const { return m_first + m_second; }
private:
    int m_first = 0, m_second = 0;
};
// Filled only by a function that is declared and defined but never called.
class Store {
public:
    void Restock();
    int Get() const { return m_value; }
private:
    int m_value = 0;
};
namespace Net {
// Built with values under its namespace's name.
struct Policy {
    bool fresh = false;
    int seconds = 0;
};
}
// Both sides of a conditional that is assigned to are written.
class Pair {
public:
    void Pick(bool left, int v) { (left ? m_left : m_right) = v; }
    int Sum() const { return m_left + m_right; }
private:
    int m_left = 0;
    int m_right = 0;
};
}
""",
    "Game/Manager.cpp": """
#include "Game/Manager.h"
#include "Game/Extra.h"
#include <cstdio>
namespace Game {
static constexpr Row kRows[] = {{1, "one"}, {2, "two"}};
Manager& Manager::GetInstance() {
    static Manager instance;
    return instance;
}
int sum0 = 0;
void Store::Restock() { m_value = 5; }
int Play(const void* bytes, const char* name) {
    Manager& m = Manager::GetInstance();
    // The arena stores the opponent in the friend state; the village reads the manager's name.
    m.GetFriendState().SetVisitUserId(U"Rival");
    std::u32string visit = m.GetVisitUserName();
    m.SetCharacterTouched(1);
    int effects = m.IsCharacterTapped() ? 1 : 2;
    m.SetSkipCount(10);
    int skips = m.GetVipSkipCount() + m.GetResetOnly() + m.GetUncalledOnly();
    m.Reset();
    m.SetLevel(3);
    m.GetList().push_back(4);
    m.Load(name);
    m.Stamped(Stamp{2026, 18});
    m.SetAttack(5);
    m.AnswerArrived();
    m.Refill();
    m.Named(2);
    m.SetPending(false);
    m.SetShown(false);
    m.SetShown(true);
    sum0 = m.GetFilled() + m.Handle() + m.GetNamed() + m.IsPending() + m.IsShown();
    const Packet* packet = reinterpret_cast<const Packet*>(bytes);
    Info info;
    info.SetFloor(packet->GetFloor());
    Keeper keeper;
    Sink sink;
    sink.Take(&keeper);
    Pair pair;
    pair.Pick(true, 2);
    pair.Pick(false, 3);
    sum0 += keeper.Count() + pair.Sum();
    Tally tally;
    tally.Tick(2);
    Twins twins;
    twins.SetFirst(1);
    const Net::Policy policy = Net::Policy{true, 3};
    sum0 += twins.Both() + policy.seconds + (policy.fresh ? 1 : 0);
    Store store;
    sum0 += store.Get();
    const Wire* wire = m.View(bytes);
    int sum = m.GetLevel() + static_cast<int>(m.GetList().size()) + wire->kind + wire->count + m.StampDay();
    for (const Row& row : kRows) {
        sum += row.id + (row.text != nullptr);
    }
    std::printf("%s %d\\n", m.GetName(), m.GetAttack());
    return sum + effects + skips + static_cast<int>(visit.size()) + m.GetFriendState().GetVisitUserId().size();
}
}
""",
    "app/main.cpp": """
namespace Game {
int Play(const void*, const char*);
}
int main() {
    static const char bytes[8] = {};
    return Game::Play(bytes, "name");
}
""",
    "tests/ManagerTest.cpp": """
#include "Game/Manager.h"
void Test() {
    Game::Manager& m = Game::Manager::GetInstance();
    m.SetVisitUserName(U"Rival");
    m.SetCharacterTapped(true);
    (void)m.IsCharacterTouched();
}
""",
}

EXPECTED = {
    "Manager::m_visitUserName read-unwritten",
    "Manager::m_characterTapped read-unwritten",
    "Manager::m_characterTouched written-unread",
    "Manager::m_vipSkipCount read-unwritten",
    "Manager::m_skipCount written-unread",
    "Manager::m_resetOnly read-unwritten",
    "Manager::m_uncalledOnly read-unwritten",
    "Manager::m_openPending read-unwritten",
    "Manager::m_requestPending written-unread",
    "Manager::m_pending read-unwritten",
    "Info::m_floor written-unread",
    "Keeper::m_count read-unwritten",
    "Tally::m_ticks written-unread",
    "Tally::m_sum written-unread",
    "Twins::m_second read-unwritten",
    "Store::m_value read-unwritten",
}


def run(root, *args):
    return subprocess.run([sys.executable, CHECK, root, *args], capture_output=True, text=True)


def listed(output):
    return {line.strip() for line in output.splitlines() if line.startswith("  ")}


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for name, text in FILES.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        allow = os.path.join(root, "scripts", "unwired-fields.txt")
        os.makedirs(os.path.dirname(allow))
        open(allow, "w").close()

        result = run(root)
        found = listed(result.stdout)
        if result.returncode == 0:
            failures.append("the planted splits pass")
        for missing in sorted(EXPECTED - found):
            failures.append(f"not listed: {missing}")
        for extra in sorted(found - EXPECTED):
            failures.append(f"listed, though sound: {extra}")

        # Listed with a reason, each passes; a class pattern serves a whole class.
        with open(allow, "w") as f:
            for line in sorted(EXPECTED - {"Manager::m_resetOnly read-unwritten",
                                           "Manager::m_uncalledOnly read-unwritten"}):
                f.write(f"{line}  # planted\n")
            f.write("Manager::m_*Only read-unwritten  # planted, by pattern\n")
        result = run(root)
        if result.returncode != 0:
            failures.append("fails with every finding listed:\n" + result.stdout)

        # An entry without a reason is refused; one that no longer matches fails; so does the wrong kind.
        for text, why in (
            ("Manager::m_level read-unwritten\n", "an entry without a reason"),
            ("Manager::m_level read-unwritten  # stale\n", "an entry that matches no finding"),
            ("Manager::m_skipCount read-unwritten  # wrong kind\n", "an entry of the wrong kind"),
        ):
            with open(allow, "a") as f:
                f.write(text)
            result = run(root)
            if result.returncode == 0:
                failures.append(f"passes with {why}")
            with open(allow) as f:
                lines = f.readlines()[:-1]
            with open(allow, "w") as f:
                f.writelines(lines)

    for failure in failures:
        print(failure)
    print("check-fields-test: " + ("failed" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
