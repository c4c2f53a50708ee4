#!/usr/bin/env python3
"""Tests scripts/field-facts.py with the plugin of tools/fieldcheck: small planted trees, each compiled with the
plugin loaded, one per shape of a piece of state split into two fields; the check names both fields of each
split, of the right kind, and lists nothing in a tree with no split. The shapes that split one piece of state
without a second field are planted too: an index over constants that reads an element nothing writes, a write
to a local copy that goes nowhere, a write behind a condition the compiler folds to false, and a lookup filled
only in an assertion, which the release build's definitions (NDEBUG) leave out.

Usage: field-facts-test.py PLUGIN [CLANG++]   (PLUGIN: the build's fieldcheck/libFieldFacts.so)
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import callgraph  # noqa: E402

CHECK = os.path.join(HERE, "field-facts.py")
LAUNCH = os.path.join(HERE, "..", "tools", "fieldcheck", "launch.sh")

MAIN = """
namespace Game {
int Play();
}
int main() { return Game::Play(); }
"""

# The program's own containers, as the engine defines them.
with open(os.path.join(HERE, "..", "engine", "core", "ListOf.h"), encoding="utf-8") as _f:
    ENGINE_LIST = _f.read()
with open(os.path.join(HERE, "..", "engine", "core", "ArrayOf.h"), encoding="utf-8") as _f:
    ENGINE_ARRAY = _f.read()
# The kit's list and array with the headers they include, each at the path its includes name.
KIT_FILES = {}
for _tree, _source in [("netkit/FastList2.h", "netkit/src/transport/FastList2.h")] + [
        (f"netkit/{_name}.h", f"netkit/include/netkit/{_name}.h")
        for _name in ("FastArray", "FastHeap", "Exception", "KitAssert", "KitElementTraits", "KitString", "HostID")]:
    with open(os.path.join(HERE, "..", _source), encoding="utf-8") as _f:
        KIT_FILES[_tree] = _f.read()


# Report words kept in an array and reached through helpers that take the word's index; `helper` is more C++
# beside the helpers, `call` more statements in Play.
def report_words(helper, call):
    return """#include <algorithm>
#include <cstdint>
namespace Game {
enum Word { kTotal = 3, kHighest = 5, kLowest = 6, kHits = 8, kDealt = 9, kCount = 16 };
class Report {
public:
    uint32_t GetReportWord(int i) const { return i >= 0 && i < kCount ? m_words[i] : 0; }
    bool SetReportWord(int i, uint32_t value) {
        if (i < 0 || i >= kCount)
            return false;
        m_words[i] = value;
        return true;
    }
    bool AddReportWord(int i, uint32_t value) { return SetReportWord(i, GetReportWord(i) + value); }
private:
    uint32_t m_words[kCount] = {};
};
inline void AddWord(Report* r, int word, uint32_t value) {
    r->AddReportWord(word, value);
}
inline void RaiseWord(Report* r, int word, uint32_t value) {
    r->SetReportWord(word, std::max(r->GetReportWord(word), value));
}
inline void SetWord(Report* r, int word, uint32_t value) {
    r->SetReportWord(word, value);
}
inline void MarkWord(Report* r, int word) {
    SetWord(r, word, 1);
}
uint32_t ReportWord(const Report& r, int k) {
    return r.GetReportWord(k);
}
@HELPER@int Play() {
    Report r;
    AddWord(&r, kTotal, 2);
    AddWord(&r, kHits, 1);
    RaiseWord(&r, kDealt, 4);
    MarkWord(&r, kHighest);
@CALL@    uint32_t sum = ReportWord(r, kTotal) + ReportWord(r, kLowest) + ReportWord(r, kDealt) + ReportWord(r, kCount);
    return static_cast<int>(sum);
}
}
""".replace("@HELPER@", helper).replace("@CALL@", call)


TREES = {
    # A struct handed out by non-const reference: the arena writes the friend state's name, the village reads
    # the manager's; nothing reads the friend state at all.
    "handed out by reference": ({
        "Game/Manager.h": """
#pragma once
#include <string>
namespace Game {
class Friend {
public:
    void SetVisitUserId(const std::string& id) { m_visitUserId = id; }
private:
    std::string m_visitUserId;
};
class Manager {
public:
    static Manager& GetInstance() { static Manager m; return m; }
    Friend& GetFriendState() { return m_friend; }
    const std::string& GetVisitUserName() const { return m_visitUserName; }
private:
    Friend m_friend;
    std::string m_visitUserName;
};
}
""",
        "Game/Play.cpp": """
#include "Game/Manager.h"
namespace Game {
int Play() {
    Manager::GetInstance().GetFriendState().SetVisitUserId("rival");
    return static_cast<int>(Manager::GetInstance().GetVisitUserName().size());
}
}
""",
    }, {"Friend::m_visitUserId written-unread", "Manager::m_visitUserName read-unwritten",
        "Manager::m_friend written-unread"}),

    # A field written only as a copy's destination, and one read only as a copy's source.
    "copied": ({
        "Game/Play.cpp": """
#include <cstring>
namespace Game {
class Buffer {
public:
    void Take(const char* bytes) { std::memcpy(m_received, bytes, sizeof m_received); }
    void Give(char* out) const { std::memcpy(out, m_sent, sizeof m_sent); }
private:
    char m_received[4] = {};
    char m_sent[4] = {};
};
int Play() {
    Buffer b;
    char out[4] = {1, 2, 3, 4};
    b.Take(out);
    b.Give(out);
    return out[0];
}
}
""",
    }, {"Buffer::m_received written-unread", "Buffer::m_sent read-unwritten"}),

    # A pointer from a chain of calls: its class is what the chain returns, not the first class named.
    "chained pointer": ({
        "Game/Play.cpp": """
namespace Game {
class User {
public:
    void SetRank(int rank) { m_rank = rank; }
private:
    int m_rank = 0;
};
class Manager {
public:
    static Manager& GetInstance() { static Manager m; return m; }
    User* GetUser() { return &m_user; }
    int GetRank() const { return m_rank; }
private:
    User m_user;
    int m_rank = 0;
};
int Play() {
    auto* user = Manager::GetInstance().GetUser();
    user->SetRank(3);
    return Manager::GetInstance().GetRank();
}
}
""",
    }, {"User::m_rank written-unread", "Manager::m_rank read-unwritten"}),

    # A member of a call's result belongs to the class the call returns.
    "member of a call result": ({
        "Game/Play.cpp": """
namespace Game {
struct StateA { bool enabled = false; };
struct StateB { bool enabled = false; };
StateA& AnalyticsA() { static StateA s; return s; }
StateB& AnalyticsB() { static StateB s; return s; }
int Play() {
    AnalyticsA().enabled = true;
    return AnalyticsB().enabled ? 1 : 0;
}
}
""",
    }, {"StateA::enabled written-unread", "StateB::enabled read-unwritten"}),

    # An atomic written by compare_exchange outside any reset, one only loaded; a list only filled, one only
    # looked at.
    "atomics and lists": ({
        "Game/Play.cpp": """
#include <atomic>
#include <deque>
namespace Game {
class Worker {
public:
    void Start() {
        int expected = 0;
        m_state.compare_exchange_strong(expected, 2);
        m_incoming.emplace_back(4);
    }
    int Poll() const { return m_other.load() + static_cast<int>(m_outgoing.size()); }
private:
    std::atomic<int> m_state{0};
    std::atomic<int> m_other{0};
    std::deque<int> m_incoming;
    std::deque<int> m_outgoing;
};
int Play() {
    Worker w;
    w.Start();
    return w.Poll();
}
}
""",
    }, {"Worker::m_state written-unread", "Worker::m_other read-unwritten", "Worker::m_incoming written-unread",
        "Worker::m_outgoing read-unwritten"}),

    # A bare call of SetLevel in one class reaches that class's setter only.
    "bare call": ({
        "Game/Play.cpp": """
namespace Game {
class Hero {
public:
    void Run() { SetLevel(2); }
    void SetLevel(int level) { m_level = level; }
private:
    int m_level = 0;
};
class Monster {
public:
    void SetLevel(int level) { m_level = level; }
    int GetLevel() const { return m_level; }
private:
    int m_level = 0;
};
int Play() {
    Hero h;
    h.Run();
    Monster m;
    return m.GetLevel();
}
}
""",
    }, {"Hero::m_level written-unread", "Monster::m_level read-unwritten"}),

    # Namespace-scope and function-local statics, and a static member.
    "statics": ({
        "Game/Play.cpp": """
namespace Game {
int g_sent = 0;
int Limit() {
    static int limit;
    return limit;
}
class Counter {
public:
    static void Add() { ++s_total; }
    static int Shown() { return s_shown; }
private:
    static int s_total;
    static int s_shown;
};
int Counter::s_total = 0;
int Counter::s_shown = 0;
int Play() {
    g_sent = 5;
    Counter::Add();
    return Limit() + Counter::Shown();
}
}
""",
    }, {"Game::g_sent written-unread", "Limit::limit read-unwritten", "Counter::s_total written-unread",
        "Counter::s_shown read-unwritten"}),

    # A lambda in a live function, a template's field, a record handed out by pointer, a packet handler.
    "lambda, template, pointer": ({
        "Game/Play.cpp": """
#include <functional>
namespace Game {
template <typename T>
class Box {
public:
    T Get() const { return m_value; }
    void Set(T v) { m_value = v; }
private:
    T m_value{};
};
struct Record { int count = 0; int total = 0; };
class Handler {
public:
    Record* GetRecord() { return &m_record; }
    int Total() const { return m_record.total; }
    void OnPacket(const unsigned char* bytes) { m_lastKind = bytes[0]; }
private:
    Record m_record;
    int m_lastKind = 0;
};
int Play() {
    int seen = 0;
    std::function<void()> f = [&seen] { seen = 1; };
    f();
    Box<int> box;
    Handler h;
    h.GetRecord()->count = 3;
    const unsigned char packet[1] = {7};
    h.OnPacket(packet);
    return box.Get() + h.Total() + seen;
}
}
""",
    }, {"Box::m_value read-unwritten", "Record::count written-unread", "Record::total read-unwritten",
        "Handler::m_lastKind written-unread"}),

    # Shapes that only the exact declaration and use show: a task handed back through `void*` (no bytes), fields
    # a macro declares, a write standing alone under an `if`, a chained assignment, a named reference, a
    # range-for that only a reset fills, a count a reset moves on, a lambda's static, an accessor's reference, an
    # atomic_ref handed out or named.
    "exact uses": ({
        "Game/Play.cpp": """
#include <atomic>
#include <map>
#include <vector>
namespace Game {
struct Answer {
    int state = 0;
    int tid = 0;
};
std::atomic_ref<int> StateOf(Answer& answer) { return std::atomic_ref<int>(answer.state); }
struct Fade {
    float endAlpha = 0.0f;
    float duration = 1.0f;
};
float RunFade(void* context) {
    auto* fade = static_cast<Fade*>(context);
    return fade->endAlpha + fade->duration;
}
#define PAIR_FIELDS(F) F(sent) F(shown)
#define PAIR_FIELD(name) int name = 0;
struct Pair {
    PAIR_FIELDS(PAIR_FIELD)
};
class Flags {
public:
    void Set(bool on, int v) {
        if (on)
            m_flag = true;
        m_first = m_second = v;
        int& n = m_named;
        n = v;
        m_byKey[v] = v;
    }
    void Reset() {
        for (int& e : m_entries)
            e = 0;
        ++m_resets;
    }
    int Sum() {
        int s = 0;
        for (int& e : m_entries)
            s += e;
        return s;
    }
    int& Handed() { return m_handed; }
private:
    bool m_flag = false;
    int m_first = 0;
    int m_second = 0;
    int m_named = 0;
    int m_resets = 0;
    int m_handed = 0;
    std::map<int, int> m_byKey;
    std::vector<int> m_entries;
};
int Play() {
    Fade fade;
    fade.duration = 2.0f;
    Pair pair;
    pair.sent = 1;
    Flags flags;
    flags.Set(true, 3);
    flags.Reset();
    flags.Handed() = 4;
    int calls = [] {
        static int s_calls;
        return s_calls;
    }();
    Answer answer;
    StateOf(answer).store(2);
    std::atomic_ref<int> tid(answer.tid);
    return static_cast<int>(RunFade(&fade)) + pair.shown + flags.Sum() + calls + tid.load();
}
}
""",
    }, {"Fade::endAlpha read-unwritten", "Pair::sent written-unread", "Pair::shown read-unwritten",
        "Flags::m_flag written-unread", "Flags::m_first written-unread", "Flags::m_second written-unread",
        "Flags::m_named written-unread", "Flags::m_resets written-unread", "Flags::m_handed written-unread",
        "Flags::m_byKey written-unread",
        "Flags::m_entries read-unwritten", "Play::s_calls read-unwritten", "Answer::state written-unread",
        "Answer::tid read-unwritten"}),

    # Handed to a non-const reference: the callee reads what its body reads (a fade's timer and direction, a
    # swap into a local that is then read); a parameter the callee only writes is no read, nor is a swap
    # with a temporary that empties the field.
    "non-const reference argument": ({
        "Game/Play.cpp": """
#include <vector>
namespace Game {
void Step(float& timer, bool& fading, float dt) {
    if (fading && timer > 0)
        timer -= dt;
}
void Fill(int& out) { out = 7; }
class Bar {
public:
    void Fade() { m_fading = true; }
    void Tick(float dt) {
        Step(m_timer, m_fading, dt);
        Fill(m_filled);
    }
    void Queue(int v) {
        m_queue.push_back(v);
        m_log.push_back(v);
    }
    void Forget() { std::vector<int>().swap(m_kept); }
    int Kept() const { return static_cast<int>(m_kept.size()); }
    int Drain() {
        std::vector<int> taken;
        taken.swap(m_queue);
        int sum = 0;
        for (int v : taken) sum += v;
        return sum;
    }
private:
    float m_timer = 2.5f;
    bool m_fading = false;
    int m_filled = 0;
    std::vector<int> m_queue;
    std::vector<int> m_log;
    std::vector<int> m_kept;
};
int Play() {
    Bar bar;
    bar.Fade();
    bar.Tick(1.5f);
    bar.Queue(3);
    bar.Forget();
    return bar.Drain() + bar.Kept();
}
}
""",
    }, {"Bar::m_filled written-unread", "Bar::m_log written-unread", "Bar::m_kept read-unwritten"}),

    # A non-const member called on a member object reads it where the member reads its own state (a thread's
    # Join, an insert whose result is used); a setter of the object's own class only writes it.
    "member object calls": ({
        "Game/Play.cpp": """
namespace Game {
class Thread {
public:
    void Start() { m_running = true; }
    void Join() {
        if (m_running)
            m_running = false;
    }
private:
    bool m_running = false;
};
class Note {
public:
    void Set(int v) { m_value = v; }
private:
    int m_value = 0;
};
class Timer {
public:
    void Begin() { m_thread.Start(); }
    void End() { m_thread.Join(); }
    void Mark(int v) { m_note.Set(v); }
private:
    Thread m_thread;
    Note m_note;
};
int Play() {
    Timer timer;
    timer.Begin();
    timer.Mark(2);
    timer.End();
    return 0;
}
}
""",
    }, {"Timer::m_note written-unread", "Note::m_value written-unread"}),

    # An array handed on as a pointer is read through it (a slot table's lookup, std::equal); one only
    # filled (std::fill_n, a function that only writes through its pointer) stays unread.
    "array as a pointer": ({
        "Game/Play.cpp": """
#include <algorithm>
namespace Game {
template <typename T>
T** Slot(T** slots, int i) { return &slots[i]; }
void Unpack(int* out, int v) {
    for (int i = 0; i < 4; ++i)
        out[i] = v >> i;
}
class Waves {
public:
    void Put(int i, int* wave) { m_waves[i] = wave; }
    int* Get(int i) { return *Slot(m_waves, i); }
    void Place(const int* place) {
        if (!std::equal(place, place + 4, m_placed))
            std::copy(place, place + 4, m_placed);
        std::fill_n(m_filled, 4, 3);
        Unpack(m_unpacked, 9);
    }
private:
    int* m_waves[4] = {};
    int m_placed[4] = {};
    int m_filled[4] = {};
    int m_unpacked[4] = {};
};
int Play() {
    static int wave = 5;
    Waves waves;
    waves.Put(1, &wave);
    const int place[4] = {1, 2, 3, 4};
    waves.Place(place);
    return *waves.Get(1);
}
}
""",
    }, {"Waves::m_filled written-unread", "Waves::m_unpacked written-unread"}),

    # Pointers kept in a table or a braced list write and read what they point to; a table of const
    # pointers only reads.
    "pointer tables": ({
        "Game/Play.cpp": """
#include <string>
#include <utility>
namespace Game {
void Read(bool& flag) { flag = true; }
struct Record {
    std::string name;
    std::string tag;
};
class Settings {
public:
    void Load() {
        bool* flags[] = {&m_on, &m_loud};
        for (bool* flag : flags)
            Read(*flag);
        for (int* slot : {&m_first, &m_second})
            *slot = 4;
    }
    void Export(Record& record) const {
        const std::pair<const std::string*, std::string*> fields[] = {{&m_name, &record.name}};
        for (const auto& [from, to] : fields)
            *to = *from;
        const int* seen[] = {&m_seen};
        record.tag = std::to_string(*seen[0]);
    }
    void Name(const std::string& name) { m_name = name; }
    int Sum() const { return m_on + m_loud + m_first + m_second; }
private:
    bool m_on = false;
    bool m_loud = false;
    int m_first = 0;
    int m_second = 0;
    std::string m_name;
    int m_seen = 0;
};
int Play() {
    Settings s;
    s.Load();
    s.Name("a");
    Record record;
    s.Export(record);
    return s.Sum() + static_cast<int>(record.name.size() + record.tag.size());
}
}
""",
    }, {"Settings::m_seen read-unwritten"}),

    # An address handed to sscanf's varargs is written; one a library takes through a non-const pointer is
    # read and written; a value handed to printf only reads.
    "addresses to libraries": ({
        "Game/Play.cpp": """
#include <cstdio>
#include <csetjmp>
namespace Game {
struct Rect {
    double x;
    double y;
};
struct Jump {
    std::jmp_buf jump;
    int code;
};
[[noreturn]] void Fail(Jump& j) { std::longjmp(j.jump, 1); }
Rect Parse(const char* text) {
    Rect r;
    std::sscanf(text, "%lf %lf", &r.x, &r.y);
    return r;
}
int Play() {
    Jump j;
    if (setjmp(j.jump) == 0) {
        Rect r = Parse("1 2");
        if (r.x > r.y)
            Fail(j);
    }
    std::printf("%d\\n", j.code);
    return 0;
}
}
""",
    }, {"Jump::code read-unwritten"}),

    # A function-local static given its value where it is declared (a text, a lambda's result) is written
    # there; one that starts at zero and is only read is not.
    "local statics": ({
        "Game/Play.cpp": """
namespace Game {
char Hex(int i) {
    static const char* digits = "0123456789abcdef";
    return digits[i & 15];
}
int* Shared() {
    static int* shared = [] { return new int(3); }();
    return shared;
}
int Calls() {
    static int calls = 0;
    return calls;
}
int Play() { return Hex(2) + *Shared() + Calls(); }
}
""",
    }, {"Calls::calls read-unwritten"}),

    # Constructors: a call's result assigned in a constructor's body is made there; a constructor with a copy's
    # signature that takes no member of the other object is no copy; an inherited constructor reached
    # through make_shared runs the base's; a derived class's constructor that sets an inherited field is no
    # default of the base's. A constant the class's own constructor gives is still only a default.
    "constructors": ({
        "Game/Play.cpp": """
#include <memory>
#include <string>
namespace Game {
int* Pool();
int* Pool() {
    static int pool = 6;
    return &pool;
}
class Client {
public:
    Client() {
        m_pool = Pool();
        m_level = 3;
    }
    int Use() const { return *m_pool + m_level; }
private:
    int* m_pool = nullptr;
    int m_level = 0;
};
class Loader {
public:
    Loader() = default;
    Loader(Loader& parent) : m_parent(&parent) {}
    bool Nested() const { return m_parent != nullptr; }
private:
    Loader* m_parent = nullptr;
};
class Request {
public:
    explicit Request(std::string url) : m_url(std::move(url)) {}
    const std::string& Url() const { return m_url; }
private:
    std::string m_url;
};
class PayRequest : public Request {
public:
    using Request::Request;
};
struct Answer {
    int type = 0;
};
struct SendAnswer : Answer {
    SendAnswer() { type = 2; }
};
int Play() {
    Client client;
    Loader top;
    Loader sub(top);
    auto request = std::make_shared<PayRequest>("https://pay");
    SendAnswer answer;
    return client.Use() + sub.Nested() + static_cast<int>(request->Url().size()) + answer.type;
}
}
""",
    }, {"Client::m_level read-unwritten"}),

    # Written through a pointer to member: each `.*` write of its type writes the fields whose pointer the
    # live program forms; forming one reads nothing.
    "pointer to member": ({
        "Game/Play.cpp": """
#include <string>
namespace Game {
struct User {
    std::string nickname;
    std::string device;
    std::string note;
};
std::string User::*FieldOf(int key) { return key == 1 ? &User::nickname : &User::device; }
int Play() {
    User user;
    user.*FieldOf(1) = "ann";
    user.*FieldOf(2) = "phone";
    return static_cast<int>(user.device.size() + user.note.size());
}
}
""",
    }, {"User::nickname written-unread", "User::note read-unwritten"}),

    # A queue split: the producer appends to a new list and hands back its last element, which the caller
    # drops; the consumer still reads and pops the old list, which nothing fills.
    "queue split": ({
        "Game/Play.cpp": """
#include <deque>
namespace Game {
struct Notice { bool quits = false; };
class GameManager {
public:
    Notice& PushGmopNotice(bool quits) {
        m_pendingGmopNotices.push_back(Notice{quits});
        return m_pendingGmopNotices.back();
    }
    bool CloseGmopNotice() {
        if (m_gmopNotices.empty())
            return false;
        bool quits = m_gmopNotices.front().quits;
        m_gmopNotices.pop_front();
        return quits;
    }
private:
    std::deque<Notice> m_gmopNotices;
    std::deque<Notice> m_pendingGmopNotices;
};
int Play() {
    GameManager manager;
    manager.PushGmopNotice(true);
    return manager.CloseGmopNotice() ? 1 : 0;
}
}
""",
    }, {"GameManager::m_pendingGmopNotices written-unread", "GameManager::m_gmopNotices read-unwritten"}),

    # A reference and a pointer handed out and dropped read nothing; a list that only removals and a clear
    # write is read-unwritten, one only filled and removed from written-unread.
    "dropped results and removals": ({
        "Game/Play.cpp": """
#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <vector>
namespace Game {
class Counter {
public:
    int& Tally() { return m_tally; }
    int* Mark() { return &m_mark; }
    void Count() {
        m_tally = 4;
        m_mark = 2;
    }
    int Total() const { return m_total; }
private:
    int m_tally = 0;
    int m_mark = 0;
    int m_total = 0;
};
class Lists {
public:
    void Fill() {
        m_sent.push_back(1);
        m_kept[1] = 2;
        m_owned = std::make_unique<int>(3);
    }
    void Drop() {
        m_sent.erase(std::remove_if(m_sent.begin(), m_sent.end(), [](int v) { return v > 2; }), m_sent.end());
        m_sent.pop_back();
        m_kept.erase(1);
        m_owned.reset();
        m_waiting.clear();
        m_waiting.remove(3);
    }
    int Waiting() const { return static_cast<int>(m_waiting.size()); }
private:
    std::vector<int> m_sent;
    std::map<int, int> m_kept;
    std::unique_ptr<int> m_owned;
    std::list<int> m_waiting;
};
int Play() {
    Counter c;
    c.Count();
    c.Tally();
    (void)c.Mark();
    Lists lists;
    lists.Fill();
    lists.Drop();
    return c.Total() + lists.Waiting();
}
}
""",
    }, {"Counter::m_tally written-unread", "Counter::m_mark written-unread", "Counter::m_total read-unwritten",
        "Lists::m_sent written-unread", "Lists::m_kept written-unread", "Lists::m_owned written-unread",
        "Lists::m_waiting read-unwritten"}),

    # A flag split from one element of an array indexed by a constant: battle flag 7 is written, a field of
    # its own is read. Element 2 is written and read; a loop that zeroes every element names none of them.
    "array element": ({
        "Game/Play.cpp": """
#include <array>
namespace Game {
enum BattleFlag { kFlagStunned = 2, kFlagTransformed = 7, kFlagCount = 16 };
class BattleUnit {
public:
    void SetTransformedFlag() { battleFlags[kFlagTransformed] = true; }
    void Stun() { battleFlags[kFlagStunned] = true; }
    void Recover() {
        for (int i = 0; i < kFlagCount; ++i)
            battleFlags[i] = false;
    }
    bool IsStunned() const { return battleFlags[kFlagStunned]; }
    bool IsTransformed() const { return m_transformed; }
    void Count() {
        m_counts[1] = 5;
        m_counts[3] = 2;
    }
    int Counted() const { return m_counts.at(1); }
private:
    bool battleFlags[kFlagCount] = {};
    bool m_transformed = false;
    std::array<int, 4> m_counts{};
};
int Play() {
    BattleUnit unit;
    unit.SetTransformedFlag();
    unit.Stun();
    unit.Count();
    int stunned = unit.IsStunned() ? 2 : 0;
    unit.Recover();
    return (unit.IsTransformed() ? 1 : 0) + stunned + unit.Counted();
}
}
""",
    }, {"BattleUnit::battleFlags[7] written-unread", "BattleUnit::m_transformed read-unwritten",
        "BattleUnit::m_counts[3] written-unread"}),

    # A queue split on the program's own list: the producer moved to a new list (InsertTail, its size guard
    # and removals), while the consumer still swaps out the old one; an array only removed from and counted.
    "queue split on the program's list": ({
        "engine/core/ListOf.h": ENGINE_LIST,
        "engine/core/ArrayOf.h": ENGINE_ARRAY,
        "Game/Play.cpp": """
#include "engine/core/ArrayOf.h"
#include "engine/core/ListOf.h"
namespace Game {
class Chat {
public:
    void Post(int id) {
        if (m_pending.count >= 8)
            m_pending.ResetIntern();
        m_pending.InsertTail(id);
    }
    void Retract(int id) { m_pending.RemoveFound(id); }
    int Drain() {
        Engine::ListOf<int> taken;
        taken.Swap(m_lines);
        int sum = 0;
        for (int index = taken.head; index != 0; index = taken.Next(index))
            sum += taken.Item(index);
        return sum;
    }
    void Unmark() {
        if (m_done.count > 0)
            m_done.Remove(0);
    }
    int Done() const { return static_cast<int>(m_done.count); }
private:
    Engine::ListOf<int> m_lines;
    Engine::ListOf<int> m_pending;
    Engine::ArrayOf<int> m_done;
};
int Play() {
    Chat chat;
    chat.Post(3);
    chat.Retract(2);
    chat.Unmark();
    return chat.Drain() + chat.Done();
}
}
""",
    }, {"Chat::m_pending written-unread", "Chat::m_lines read-unwritten", "Chat::m_done read-unwritten"}),

    # The kit's containers: a list filled with AddTail that nothing reads, one only emptied with RemoveHead, an
    # array only removed from (RemoveAt) and counted.
    "kit containers": (dict(KIT_FILES, **{
        "Game/Play.cpp": """
#include "netkit/FastArray.h"
#include "netkit/FastList2.h"
namespace Game {
class Sender {
public:
    void Queue(int v) { m_outgoing.AddTail(v); }
    int Send() {
        int n = 0;
        while (!m_pending.IsEmpty())
            n += m_pending.RemoveHead();
        return n;
    }
    void Forget() {
        if (!m_seen.IsEmpty())
            m_seen.RemoveAt(0);
    }
    int Seen() const { return static_cast<int>(m_seen.GetCount()); }
    // The kit's own settings and back links, used as the program uses them.
    int Tune(Netkit::CFastHeap* heap) {
        m_seen.SetMinCapacity(4);
        m_seen.SetGrowPolicy(1);
        Netkit::CFastArray<int> pooled;
        pooled.UseHeap(heap);
        Netkit::CFastList2<int> walked;
        walked.AddTail(2);
        auto pos = walked.GetTailPosition();
        return walked.GetPrev(pos) + static_cast<int>(pooled.GetMinCapacity()) + pooled.GetGrowPolicy();
    }
private:
    Netkit::CFastList2<int> m_outgoing;
    Netkit::CFastList2<int> m_pending;
    Netkit::CFastArray<int> m_seen;
};
Netkit::CFastHeap* Heap();
int Play() {
    Sender sender;
    sender.Queue(1);
    sender.Forget();
    return sender.Send() + sender.Seen() + sender.Tune(Heap());
}
}
""",
    }), {"Sender::m_outgoing written-unread", "Sender::m_pending read-unwritten", "Sender::m_seen read-unwritten"}),

    # A queue class of the program's own: a member whose body only takes out counts as a removal, one that only
    # appends as a write; the producer fills a new queue while the consumer still takes from the old one.
    "queue class of the program": ({
        "Game/Play.cpp": """
#include <deque>
namespace Game {
class PacketQueue {
public:
    void PushBack(int v) { m_items.push_back(v); }
    void PopFront() {
        if (!m_items.empty())
            m_items.pop_front();
    }
    int Front() const { return m_items.empty() ? 0 : m_items.front(); }
private:
    std::deque<int> m_items;
};
class Layer {
public:
    void Send(int v) { m_next.PushBack(v); }
    int Flush() {
        int v = m_queue.Front();
        m_queue.PopFront();
        return v;
    }
private:
    PacketQueue m_queue;
    PacketQueue m_next;
};
int Play() {
    Layer layer;
    layer.Send(1);
    return layer.Flush();
}
}
""",
    }, {"Layer::m_queue read-unwritten", "Layer::m_next written-unread"}),

    # A swap drains: the field swapped into an empty local is emptied and read where the local is; the
    # producers fill other fields. A local filled first and swapped in writes the field.
    "swap drain": ({
        "Game/Play.cpp": """
#include <string>
#include <utility>
#include <vector>
namespace Game {
class Sounds {
public:
    void Queue(const std::string& path) { m_next.push_back(path); }
    int Flush() {
        std::vector<std::string> taken;
        taken.swap(m_queue);
        int n = 0;
        for (const std::string& path : taken)
            n += static_cast<int>(path.size());
        return n;
    }
    void AddId(int id) { m_newIds.push_back(id); }
    int TakeIds() {
        std::vector<int> ids;
        std::swap(ids, m_ids);
        return ids.empty() ? 0 : ids.front();
    }
    void Fill() {
        std::vector<int> batch{1, 2};
        m_filled.swap(batch);
    }
    int Filled() const { return static_cast<int>(m_filled.size()); }
private:
    std::vector<std::string> m_queue;
    std::vector<std::string> m_next;
    std::vector<int> m_ids;
    std::vector<int> m_newIds;
    std::vector<int> m_filled;
};
int Play() {
    Sounds sounds;
    sounds.Queue("a");
    sounds.AddId(1);
    sounds.Fill();
    return sounds.Flush() + sounds.TakeIds() + sounds.Filled();
}
}
""",
    }, {"Sounds::m_queue read-unwritten", "Sounds::m_next written-unread", "Sounds::m_ids read-unwritten",
        "Sounds::m_newIds written-unread"}),

    # A non-const reference handed to a helper that only reads it, and a non-const member that only reads its
    # object, read; the producers write other fields. A reference kept by what it is handed to writes.
    "read-only reference helper": ({
        "Game/Play.cpp": """
namespace Game {
void Report(int value);
struct Party {
    int leader = 0;
};
int Strength(Party& party) { return party.leader * 2; }
void Fill(Party* party) {
    Party& filled = *party;
    filled.leader = 3;
}
struct Roster {
    int size = 0;
    void Set(int n) { size = n; }
    void Log() { Report(size); }
};
struct Writer {
    explicit Writer(Party& target) : m_target(target) {}
    void Write() { m_target.leader = 5; }
    Party& m_target;
};
class Guild {
public:
    void Delegate() {
        Writer writer(m_delegated);
        writer.Write();
    }
    int Delegated() const { return m_delegated.leader + m_filled.leader; }
    void Refill() { Fill(&m_filled); }
    void Form() { m_formed.leader = 2; }
    int Power() { return Strength(m_party); }
    void Enrol() { m_other.Set(3); }
    void Show() { m_roster.Log(); }
private:
    Party m_party;
    Party m_formed;
    Roster m_roster;
    Roster m_other;
    Party m_delegated;
    Party m_filled;
};
void Report(int) {}
int Play() {
    Guild guild;
    guild.Delegate();
    guild.Refill();
    guild.Form();
    guild.Enrol();
    guild.Show();
    return guild.Power() + guild.Delegated();
}
}
""",
    }, {"Guild::m_party read-unwritten", "Guild::m_formed written-unread", "Guild::m_roster read-unwritten",
        "Guild::m_other written-unread"}),

    # A non-const structured-binding loop and a non-const pointer bound to a field count by their uses (the
    # map the loop writes is filled elsewhere).
    "structured-binding loop": ({
        "Game/Play.cpp": """
#include <map>
#include <string>
namespace Game {
class Inbox {
public:
    void Receive(int id, const std::string& text) {
        m_incoming.emplace(id, text);
        m_read.emplace(id, false);
    }
    int Total() {
        int n = 0;
        for (auto& [id, text] : m_messages)
            n += id + static_cast<int>(text.size());
        return n;
    }
    void Mark() {
        for (auto& [id, read] : m_read)
            read = id > 2;
    }
    bool AnyRead() const { return !m_read.empty(); }
    void Keep(const std::string& text) { m_kept = text; }
    int Peek() {
        std::string* last = &m_last;
        return static_cast<int>(last->size());
    }
    std::string* Pick() {
        std::string* picked = &m_picked;
        return picked;
    }
    void Promote() { *Pick() = "up"; }
    int Picked() const { return static_cast<int>(m_picked.size()); }
private:
    std::map<int, std::string> m_messages;
    std::map<int, std::string> m_incoming;
    std::map<int, bool> m_read;
    std::string m_last;
    std::string m_kept;
    std::string m_picked;
};
int Play() {
    Inbox inbox;
    inbox.Receive(1, "hi");
    inbox.Mark();
    inbox.Keep("x");
    inbox.Promote();
    return inbox.Total() + inbox.Peek() + inbox.Picked() + (inbox.AnyRead() ? 1 : 0);
}
}
""",
    }, {"Inbox::m_messages read-unwritten", "Inbox::m_incoming written-unread", "Inbox::m_last read-unwritten",
        "Inbox::m_kept written-unread"}),

    # A map read by operator[] reads; one written by it writes, and one counted up by it is both.
    "map read by operator[]": ({
        "Game/Play.cpp": """
#include <map>
#include <unordered_map>
namespace Game {
class Prices {
public:
    void Set(int item, int price) { m_pending[item] = price; }
    int Get(int item) { return m_prices[item]; }
    void Count(int item) { ++m_counts[item]; }
    int Counted(int item) { return m_counts[item]; }
private:
    std::map<int, int> m_prices;
    std::map<int, int> m_pending;
    std::unordered_map<int, int> m_counts;
};
int Play() {
    Prices prices;
    prices.Set(1, 5);
    prices.Count(1);
    return prices.Get(1) + prices.Counted(1);
}
}
""",
    }, {"Prices::m_prices read-unwritten", "Prices::m_pending written-unread"}),

    # The producer's own size and emptiness guard reads nothing of what it fills; a size read anywhere else
    # does.
    "size-guarded producer": ({
        "Game/Play.cpp": """
#include <deque>
#include <string>
#include <vector>
namespace Game {
class Notices {
public:
    void Push(const std::string& text) {
        if (m_waiting.size() >= 4)
            m_waiting.pop_front();
        if (m_waiting.empty())
            m_waiting.push_back("first");
        m_waiting.push_back(text);
    }
    std::string Pop() {
        if (m_shown.empty())
            return {};
        std::string text = m_shown.front();
        m_shown.pop_front();
        return text;
    }
    void Log(int v) { m_log.push_back(v); }
    int Logged() const { return static_cast<int>(m_log.size()); }
private:
    std::deque<std::string> m_waiting;
    std::deque<std::string> m_shown;
    std::vector<int> m_log;
};
int Play() {
    Notices notices;
    notices.Push("a");
    notices.Log(2);
    return static_cast<int>(notices.Pop().size()) + notices.Logged();
}
}
""",
    }, {"Notices::m_waiting written-unread", "Notices::m_shown read-unwritten"}),

    # `= std::nullopt` empties; `(void)` of a handed-out reference uses nothing.
    "emptied and voided": ({
        "Game/Play.cpp": """
#include <optional>
#include <string>
namespace Game {
class Picker {
public:
    void Pick(bool none) {
        if (none)
            m_choice = std::nullopt;
    }
    int Choice() const { return m_choice.value_or(0); }
    void Name(int v) { m_named = v; }
    std::string& Shown() { return m_shown; }
    void SetShown(const std::string& text) { m_shown = text; }
    void Touch() {
        std::string& shown = Shown();
        (void)shown;
    }
    int Named() const { return m_named ? *m_named : 0; }
private:
    std::optional<int> m_choice;
    std::optional<int> m_named;
    std::string m_shown;
};
int Play() {
    Picker picker;
    picker.Pick(true);
    picker.Name(2);
    picker.SetShown("x");
    picker.Touch();
    return picker.Choice() + picker.Named();
}
}
""",
    }, {"Picker::m_choice read-unwritten", "Picker::m_shown written-unread"}),

    # An accessor indexed by its parameter, called with constants: each call uses the element it names.
    "index accessor": ({
        "Game/Play.cpp": """
#include <array>
namespace Game {
enum Flag { kStunned = 2, kTransformed = 7, kFlagCount = 16 };
class Unit {
public:
    void SetFlag(int i, bool on) { m_flags[i] = on; }
    bool GetFlag(int i) const { return m_flags[i]; }
    void Transform() { SetFlag(kTransformed, true); }
    void Stun() { SetFlag(kStunned, true); }
    bool IsStunned() const { return GetFlag(kStunned); }
    bool IsTransformed() const { return m_transformed; }
    void AddCount(int i) { m_counts[i] += 1; }
    int Count(int i) const { return m_counts.at(i); }
private:
    bool m_flags[kFlagCount] = {};
    bool m_transformed = false;
    std::array<int, 4> m_counts{};
};
int Play() {
    Unit unit;
    unit.Transform();
    unit.Stun();
    unit.AddCount(1);
    unit.AddCount(3);
    return (unit.IsStunned() ? 1 : 0) + (unit.IsTransformed() ? 2 : 0) + unit.Count(1);
}
}
""",
    }, {"Unit::m_flags[7] written-unread", "Unit::m_transformed read-unwritten", "Unit::m_counts[3] written-unread"}),

    # A container nothing fills: the producer moved to a new map while the readers keep the old one. The old one
    # has only element writes (through a lookup's iterator, a non-const binding, a pointer kept in a braced
    # record), which put nothing in; the new one has, besides the producer's put, only the producer's own guards
    # (count, contains, find, the size it numbers entries by). Sound beside them: a list filled and written
    # through a lookup and an iterator, a table the constructor sizes and the program writes element by
    # element, a set whose producer guards itself and whose consumer looks a key up, and a map whose own
    # function finds what it filled earlier and hands it back.
    "container nothing fills": ({
        "Game/Play.cpp": """
#include <algorithm>
#include <map>
#include <set>
#include <vector>
namespace Game {
struct Quest {
    int id = 0;
    bool done = false;
    bool seen = false;
};
struct Watch {
    Quest* quest = nullptr;
};
class Quests {
public:
    Quests() { m_slots.resize(4); }
    void Accept(int id) {
        if (m_accepted.count(id) != 0 || m_accepted.contains(id + 100))
            return;
        if (m_accepted.find(id - 1) != m_accepted.end())
            return;
        m_accepted.emplace(id, Quest{static_cast<int>(m_accepted.size()), false, false});
    }
    void Finish(int id) {
        auto it = m_quests.find(id);
        if (it != m_quests.end())
            it->second.done = true;
    }
    void Mark() {
        for (auto& [id, quest] : m_quests)
            quest.seen = id > 0;
    }
    Watch Keep(int id) { return Watch{&m_quests.at(id)}; }
    int Done() const {
        int n = 0;
        for (const auto& [id, quest] : m_quests)
            n += id + quest.done + quest.seen;
        return n;
    }
    void Add(int id) { m_list.push_back(Quest{id, false, false}); }
    void Close(int id) {
        m_list[0].done = true;
        auto it = std::find_if(m_list.begin(), m_list.end(), [id](const Quest& q) { return q.id == id; });
        if (it != m_list.end())
            it->seen = true;
    }
    int Closed() const { return static_cast<int>(m_list.size()) + m_list.back().done + m_list.back().seen; }
    void Set(int i) { m_slots[i].done = true; }
    int Slot(int i) const { return m_slots[i].done; }
    void Visit(int id) {
        if (m_visited.count(id) == 0)
            m_visited.insert(id);
    }
    bool Visited(int id) const { return m_visited.count(id) > 0; }
    Quest& Cached(int id) {
        auto it = m_cache.find(id);
        if (it != m_cache.end())
            return it->second;
        return m_cache.emplace(id, Quest{id, false, false}).first->second;
    }
private:
    std::map<int, Quest> m_quests;
    std::map<int, Quest> m_accepted;
    std::vector<Quest> m_list;
    std::vector<Quest> m_slots;
    std::set<int> m_visited;
    std::map<int, Quest> m_cache;
};
int Play() {
    Quests quests;
    quests.Accept(1);
    quests.Finish(1);
    quests.Mark();
    quests.Keep(1).quest->done = true;
    quests.Add(2);
    quests.Close(2);
    quests.Set(1);
    quests.Visit(3);
    return quests.Done() + quests.Closed() + quests.Slot(1) + quests.Visited(3) + quests.Cached(4).id;
}
}
""",
    }, {"Quests::m_quests read-unwritten", "Quests::m_accepted written-unread"}),

    # The same on the kit's array and the engine's list: the producer moved to a new array that it numbers by
    # its count and resets with SetCount(0); the old array is written only through its operator[] and read.
    # Sound beside them: a kit array filled with Add and written through operator[], and the engine's
    # growing array, whose operator[] puts the element in.
    "kit array nothing fills": (dict(KIT_FILES, **{
        "engine/core/ArrayOf.h": ENGINE_ARRAY,
        "Game/Play.cpp": """
#include "engine/core/ArrayOf.h"
#include "netkit/FastArray.h"
namespace Game {
class Sessions {
public:
    void Open(int id) {
        if (m_opened.GetCount() >= 8)
            m_opened.SetCount(0);
        m_opened.Add(id * 100 + static_cast<int>(m_opened.GetCount()));
    }
    void Touch(int i) { m_sessions[i] += 1; }
    int Sum() const {
        int n = 0;
        for (int i = 0; i < m_sessions.GetCount(); ++i)
            n += m_sessions[i];
        return n;
    }
    void Keep(int v) {
        m_kept.Add(v);
        m_kept[0] = v + 1;
    }
    int Kept() const { return m_kept[0]; }
    void Grow(unsigned i) { m_cells[i] = 2; }
    int Cell() const { return m_cells[0]; }
    // The kit's own settings, used as the program uses them.
    int Tune(Netkit::CFastHeap* heap) {
        m_kept.SetMinCapacity(4);
        m_kept.SetGrowPolicy(1);
        Netkit::CFastArray<int> pooled;
        pooled.UseHeap(heap);
        return static_cast<int>(pooled.GetMinCapacity()) + pooled.GetGrowPolicy();
    }
private:
    Netkit::CFastArray<int> m_sessions;
    Netkit::CFastArray<int> m_opened;
    Netkit::CFastArray<int> m_kept;
    Engine::ArrayOf<int> m_cells;
};
Netkit::CFastHeap* Heap();
int Play() {
    Sessions sessions;
    sessions.Open(1);
    sessions.Touch(0);
    sessions.Keep(3);
    sessions.Grow(0);
    return sessions.Sum() + sessions.Kept() + sessions.Cell() + sessions.Tune(Heap());
}
}
""",
    }), {"Sessions::m_sessions read-unwritten", "Sessions::m_opened written-unread"}),

    # Report words through helpers that hand their own index parameter on, two and three calls deep: word 5 is
    # only marked, word 6 only read, each at its own element. Sound beside them: words added, raised and read
    # through the helpers, and a bound test that refuses an index past the array (no element of it).
    "index through helpers": ({"Game/Play.cpp": report_words("", "")},
                              {"Report::m_words[5] written-unread", "Report::m_words[6] read-unwritten"}),
    # The same words with one more helper whose index cannot be followed: one that changes its parameter before
    # handing it on, and one handed a value made at run time. Either is a use of the whole array, which is then
    # read and written everywhere: no element has a finding of its own.
    "index changed in a helper": ({"Game/Play.cpp": report_words("""
inline void AddClamped(Report* r, int word, uint32_t value) {
    if (word >= kCount)
        word = kCount - 1;
    AddWord(r, word, value);
}
""", "    AddClamped(&r, kTotal, 1);\n")}, set()),
    "index made at run time": ({"Game/Play.cpp": report_words("""
inline void TallyWord(Report* r, int word) {
    AddWord(r, word, 1);
}
""", "    int next = static_cast<int>(r.GetReportWord(kHits));\n    TallyWord(&r, next);\n")}, set()),

    # Indexes that run over constants name each element: a loop from a constant to a constant bound (an offset
    # from the index too), a braced list of constants, a constant array of them; an accessor's index kept
    # between two constants by its condition names only those elements, whatever it is handed. Word 1 and
    # word 5 are read there and nothing writes them, nor level 1; a loop that only zeroes every word names
    # none. Sound beside them: the words written through the accessor at constants, the kind words written
    # through the bounded accessor with an index made at run time.
    "indexes over constants": ({
        "Game/Play.cpp": """
#include <cstdint>
#include <initializer_list>
namespace Game {
enum { kKindAt = 6, kKinds = 2, kCount = 10 };
constexpr int kSent[] = {4, 5};
class Report {
public:
    uint32_t Get(int i) const { return i >= 0 && i < kCount ? m_words[i] : 0; }
    void Set(int i, uint32_t v) {
        if (i >= 0 && i < kCount)
            m_words[i] = v;
    }
    void SetKind(int kind, uint32_t v) {
        if (kind >= 0 && kind < kKinds)
            m_words[kKindAt + kind] = v;
    }
    void Clear() {
        for (int i = 0; i < kCount; ++i)
            m_words[i] = 0;
    }
    void Level(int v) { m_levels[0] = v; }
    int Levels() const {
        int n = 0;
        for (int k = 1; k <= 2; ++k)
            n += m_levels[k - 1];
        return n;
    }
private:
    uint32_t m_words[kCount] = {};
    int m_levels[3] = {};
};
int Kind(uint32_t seed) { return static_cast<int>(seed % 2); }
int Play() {
    Report r;
    r.Clear();
    r.Set(0, 1);
    r.Set(2, 3);
    r.Set(4, 1);
    uint32_t sum = 0;
    for (int k = 0; k <= 2; ++k)
        sum += r.Get(k);
    r.SetKind(Kind(sum), 2);
    for (int k : {6, 7})
        sum += r.Get(k);
    for (int k : kSent)
        sum += r.Get(k);
    r.Level(1);
    return static_cast<int>(sum) + r.Levels();
}
}
""",
    }, {"Report::m_words[1] read-unwritten", "Report::m_words[5] read-unwritten", "Report::m_levels[1] read-unwritten"}),

    # A write through a local copy of a record that is never read, returned, copied or handed on writes
    # nothing: the screenshot request set on a copy never reaches the frame that waits for it. Sound beside
    # it: a copy filled and handed on, the state written through a reference.
    "write to a copy": ({
        "Game/Play.cpp": """
namespace Game {
struct Shot {
    bool requested = false;
    int frames = 0;
    bool ready = false;
};
class View {
public:
    static View& Get() {
        static View view;
        return view;
    }
    Shot& State() { return m_shot; }
private:
    Shot m_shot;
};
int Frames(const Shot& shot) { return shot.frames; }
void Request() {
    Shot shot = View::Get().State();
    shot.requested = true;
    shot.frames = 0;
}
int Sent() {
    Shot shot = View::Get().State();
    shot.frames = 2;
    return Frames(shot);
}
void Draw() {
    Shot& shot = View::Get().State();
    if (shot.requested)
        shot.ready = true;
}
int Play() {
    Request();
    Draw();
    return Sent() + (View::Get().State().ready ? 1 : 0);
}
}
""",
    }, {"Shot::requested read-unwritten",
        "Game/Play.cpp:20: shot (Game::Shot), a copy, is changed (requested set at :21, frames set at :22) and never "
        "read, returned, stored back or handed on"}),

    # The places of a byte record that its accessors read and write at constant offsets are fields of their
    # own, by record and offset: the guild's level is read at 31 and set at 30, a split between two of its
    # places. Sound beside it: places written as wide as they are read (a 4-byte load at 4, the skill levels
    # read one by one at 32 plus a kind the getter keeps below six, inside a copy of six, the second byte of a
    # 2-byte store), another record of the same size whose place 31
    # is written and read (it answers no read of the guild's), a record filled whole through its bytes and read
    # whole through them (which reads no other record's places), and a place read through a base that a
    # derived record's setter writes.
    "byte record places": ({
        "Game/Play.cpp": """
#include <cstdint>
#include <cstring>
namespace Game {
namespace Wire {
inline uint32_t LoadU32(const uint8_t* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}
inline void StoreU32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }
inline void StoreU16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
}
template <unsigned long N> class RecordBytes {
public:
    uint8_t* GetBytes() { return m_bytes; }
    const uint8_t* GetBytes() const { return m_bytes; }
protected:
    RecordBytes() { std::memset(m_bytes, 0, N); }
    uint32_t U8(unsigned long at) const { return m_bytes[at]; }
    uint32_t U32(unsigned long at) const { return Wire::LoadU32(m_bytes + at); }
    void PutU8(unsigned long at, uint32_t v) { m_bytes[at] = static_cast<uint8_t>(v); }
    void PutU16(unsigned long at, uint32_t v) { Wire::StoreU16(m_bytes + at, static_cast<uint16_t>(v)); }
    void PutU32(unsigned long at, uint32_t v) { Wire::StoreU32(m_bytes + at, v); }
    void PutBytes(unsigned long at, const void* from, unsigned long n) { std::memcpy(m_bytes + at, from, n); }
private:
    uint8_t m_bytes[N];
};
template <unsigned long N> class EntryBytes : public RecordBytes<N> {
public:
    uint32_t GetStage() const { return this->U8(2); }
};
class Guild : public RecordBytes<64> {
public:
    uint32_t GetPoints() const { return U32(4); }
    uint32_t GetLevel() const { return U8(31); }
    uint32_t GetSkill(int kind) const { return kind >= 0 && kind < 6 ? U8(32 + kind) : 0; }
    uint32_t GetMarkHigh() const { return U8(13); }
    void SetPoints(uint32_t v) { PutU32(4, v); }
    void SetLevel(uint32_t v) { PutU8(30, v); }
    void SetSkills(const uint8_t* levels) { PutBytes(32, levels, 6); }
    void SetMark(uint32_t v) { PutU16(12, v); }
};
class Hero : public RecordBytes<64> {
public:
    void SetStar(uint32_t v) { PutU8(31, v); }
    uint32_t GetStar() const { return U8(31); }
};
class Mail : public RecordBytes<16> {
public:
    uint32_t GetKind() const { return U32(0); }
};
class Tower : public EntryBytes<8> {
public:
    void SetStage(uint32_t v) { PutU8(2, v); }
};
int Play() {
    Guild g;
    g.SetPoints(2);
    g.SetLevel(3);
    const uint8_t levels[6] = {1, 2, 3, 4, 5, 6};
    g.SetSkills(levels);
    g.SetMark(7);
    Hero h;
    h.SetStar(5);
    Mail m;
    const uint8_t bytes[16] = {};
    std::memcpy(m.GetBytes(), bytes, sizeof bytes);
    Tower t;
    t.SetStage(4);
    const Mail& sent = m;
    int kind = static_cast<int>(h.GetStar());
    return static_cast<int>(g.GetPoints() + g.GetLevel() + g.GetSkill(kind) + g.GetMarkHigh() +
                            h.GetStar() + m.GetKind() + t.GetStage() + sent.GetBytes()[1]);
}
}
""",
    }, {"Guild::m_bytes[31] read-unwritten", "Guild::m_bytes[30] written-unread"}),

    # A write to a local copy counts only for the reads of that same copy: the loop that takes the overlays by
    # value sets each copy's shown part and reads it back, and the loop after it reads every overlay's from
    # the list, which nothing writes. A copy changed and dropped is a finding of its own, named by its line:
    # the guild record taken from the store, its setters called and never stored back; a hero taken by value
    # and raised; a part set on a copy that reads only another part. Sound beside them: the copy stored back,
    # returned, handed on or read by a getter; a member that reads its own object called on a copy; the loop
    # by reference; a local object made here.
    "changed copies": ({
        "Game/Play.cpp": """
#include <vector>
namespace Game {
struct Overlay {
    int frame = 0;
    int shown = 0;
    bool visible = false;
};
class GuildRecord {
public:
    void SetLevel(int v) { m_level = v; }
    void SetPoints(int v) { m_points = v; }
    void Refresh() { m_points = m_level * 2; }
    int Level() const { return m_level; }
    int Points() const { return m_points; }
private:
    int m_level = 0;
    int m_points = 0;
};
class Guilds {
public:
    static Guilds& Get() {
        static Guilds guilds;
        return guilds;
    }
    const GuildRecord& Mine() const { return m_mine; }
    void SetMine(const GuildRecord* record) { m_mine = *record; }
private:
    GuildRecord m_mine;
};
struct Hero {
    int level = 0;
    int exp = 0;
};
int Place(std::vector<Overlay>& found) {
    for (Overlay overlay : found) {
        overlay.shown = overlay.frame / 2;
        overlay.visible = overlay.visible && overlay.shown > 0;
    }
    int sum = 0;
    for (const Overlay& overlay : found)
        sum += overlay.shown + (overlay.visible ? 1 : 0);
    for (Overlay& overlay : found)
        overlay.frame = sum;
    return sum;
}
void LevelUp(const int* data) {
    Guilds& guilds = Guilds::Get();
    GuildRecord guild = guilds.Mine();
    guild.SetLevel(data[0]);
    guild.SetPoints(data[1]);
}
void Stored(const int* data) {
    GuildRecord guild = Guilds::Get().Mine();
    guild.SetLevel(data[2]);
    Guilds::Get().SetMine(&guild);
}
int Seen(const int* data) {
    GuildRecord guild = Guilds::Get().Mine();
    guild.SetPoints(data[3]);
    return guild.Points();
}
void Refreshed(const int* data) {
    GuildRecord guild = Guilds::Get().Mine();
    guild.SetLevel(data[4]);
    guild.Refresh();
}
GuildRecord Made(const int* data) {
    GuildRecord guild = Guilds::Get().Mine();
    guild.SetPoints(data[5]);
    return guild;
}
void Raise(Hero hero) {
    hero.level += 1;
}
int Exp(const Hero& from) {
    Hero hero = from;
    hero.level = 3;
    return hero.exp;
}
int Fresh() {
    Hero hero;
    hero.level = 2;
    return hero.level;
}
int Play() {
    std::vector<Overlay> found(2, Overlay{4, 0, true});
    int data[6] = {1, 2, 3, 4, 5, 6};
    LevelUp(data);
    Stored(data);
    Hero hero{1, 2};
    Raise(hero);
    Refreshed(data);
    return Place(found) + Seen(data) + Made(data).Level() + Exp(hero) + Fresh() + Guilds::Get().Mine().Level() +
           Guilds::Get().Mine().Points() + hero.level;
}
}
""",
    }, {"Overlay::shown read-unwritten",
        "Game/Play.cpp:49: guild (Game::GuildRecord), a copy, is changed (SetLevel at :50, SetPoints at :51) and "
        "never read, returned, stored back or handed on",
        "Game/Play.cpp:73: hero (Game::Hero), a copy, is changed (level set at :74) and never read, returned, "
        "stored back or handed on",
        "Game/Play.cpp:78: hero.level is set on a copy (Game::Hero, Game/Play.cpp:77) that never reads it"}),

    # A statement under a condition the compiler folds to false counts nothing: the only writes of the
    # pending popup stand behind a constant that is false (an if, an if constexpr, a ?: and a &&). The one
    # behind a condition folded to true counts.
    "branch folded away": ({
        "Game/Play.cpp": """
namespace Game {
constexpr bool kShowPopup = false;
class Popups {
public:
    void SetPending(bool on) { m_pending = on; }
    bool Pending() const { return m_pending; }
    void SetShown(bool on) { m_shown = on; }
    bool Shown() const { return m_shown; }
private:
    bool m_pending = false;
    bool m_shown = false;
};
int Play() {
    Popups popups;
    if (kShowPopup)
        popups.SetPending(true);
    if constexpr (kShowPopup)
        popups.SetPending(true);
    int k = kShowPopup ? (popups.SetPending(true), 1) : 0;
    (void)(kShowPopup && (popups.SetPending(true), true));
    if (!kShowPopup)
        popups.SetShown(true);
    return (popups.Pending() ? 1 : 0) + (popups.Shown() ? 2 : 0) + k;
}
}
""",
    }, {"Popups::m_pending read-unwritten"}),

    # What follows an unconditional break, continue, return, throw or a call that does not return never runs,
    # and neither does what a condition guards that a false constant on either side of a && (or a true one
    # on either side of a ||) folds: the siege level written after the loop's break, the badge behind a run-time
    # test and a false flag, and the others, are read and never written. Sound beside them: a write after a
    # case label or a goto's label (a jump enters there), behind a condition a constant cannot decide, and
    # after an assertion that the release build leaves out.
    "code that cannot run": ({
        "Game/Play.cpp": """
#include <cassert>
namespace Game {
constexpr bool kShowBadge = false;
constexpr bool kAlways = true;
[[noreturn]] void Fail() { throw 1; }
class Siege {
public:
    void SetLevel(int v) { m_level = v; }
    void SetBadge(int v) { m_badge = v; }
    void SetShown(int v) { m_shown = v; }
    void SetAfterContinue(int v) { m_afterContinue = v; }
    void SetAfterReturn(int v) { m_afterReturn = v; }
    void SetAfterThrow(int v) { m_afterThrow = v; }
    void SetAfterFail(int v) { m_afterFail = v; }
    void SetAfterBoth(int v) { m_afterBoth = v; }
    void SetCase(int v) { m_case = v; }
    void SetLabel(int v) { m_label = v; }
    void SetKept(int v) { m_kept = v; }
    int Sum() const {
        return m_level + m_badge + m_shown + m_afterContinue + m_afterReturn + m_afterThrow + m_afterFail +
               m_afterBoth + m_case + m_label + m_kept;
    }
private:
    int m_level = 0, m_badge = 0, m_shown = 0, m_afterContinue = 0, m_afterReturn = 0, m_afterThrow = 0;
    int m_afterFail = 0, m_afterBoth = 0, m_case = 0, m_label = 0, m_kept = 0;
};
int Run(Siege& s, int n) {
    for (int i = 0; i < n; ++i) {
        if (i == 3) {
            break;
            s.SetLevel(i);
        }
        if (i == 4) {
            continue;
            s.SetAfterContinue(i);
        }
    }
    if (n == 2 && kShowBadge)
        s.SetBadge(1);
    if (!(n == 2 || !kShowBadge))
        s.SetBadge(2);
    (void)(n > 2 && kShowBadge && (s.SetBadge(3), true));
    if (n == 5 || kAlways)
        s.SetShown(1);
    switch (n) {
    case 1:
        return 1;
        s.SetAfterReturn(1);
    case 2:
        s.SetCase(2);
        break;
    default:
        break;
    }
    if (n == 6) {
        throw 2;
        s.SetAfterThrow(1);
    }
    if (n == 7) {
        Fail();
        s.SetAfterFail(1);
    }
    if (n == 8) {
        if (n > 1)
            return 2;
        else
            return 3;
        s.SetAfterBoth(1);
    }
    if (n == 9)
        goto done;
    return 0;
done:
    s.SetLabel(1);
    assert(n != 10 && "a kept count");
    s.SetKept(n);
    return 4;
}
int Play() {
    Siege s;
    int k = Run(s, 3);
    return k + s.Sum();
}
}
""",
    }, {"Siege::m_level read-unwritten", "Siege::m_afterContinue read-unwritten", "Siege::m_badge read-unwritten",
        "Siege::m_afterReturn read-unwritten", "Siege::m_afterThrow read-unwritten",
        "Siege::m_afterFail read-unwritten", "Siege::m_afterBoth read-unwritten"}),

    # The build players run is compiled by another compiler than the checks' own: a branch that only the
    # checks' compiler keeps (`#if defined(__clang__)`) is left out of it, and the stage written only there is
    # read and never written there; the day stage, written only where the release compiler compiles, is so in
    # the tests' build. Sound beside them: a branch both keep.
    "a branch only one compiler keeps": ({
        "Game/Play.cpp": """
#include <cstdio>
namespace Game {
class Tower {
public:
    void Open(int stage) {
#if defined(__clang__)
        m_weekStage = stage;
#endif
#if defined(__GNUC__) && !defined(__clang__)
        m_dayStage = stage;
#endif
#if defined(__GNUC__)
        m_floor = stage;
#endif
    }
    int Stages() const { return m_weekStage + m_dayStage + m_floor; }
private:
    int m_weekStage = 0;
    int m_dayStage = 0;
    int m_floor = 0;
};
int Play() {
    Tower t;
    t.Open(3);
    std::printf("%d\\n", t.Stages());
    return 0;
}
}
""",
    }, {"Tower::m_weekStage read-unwritten  (the release build only)",
        "Tower::m_dayStage read-unwritten"}, True),

    # The build players run: the lookup of names that its first use builds is filled only inside an
    # assertion, which the release build (NDEBUG) leaves out, so there it is read and never filled. Sound
    # beside it: a lookup filled outside its assertion.
    "filled only in an assertion": ({
        "Game/Play.cpp": """
#include <cassert>
#include <map>
#include <string>
namespace Game {
const std::map<std::string, int>& Names() {
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> map;
        for (const char* name : {"log_out", "pause"})
            assert(map.emplace(name, 1).second && "a name listed twice");
        return map;
    }();
    return names;
}
const std::map<std::string, int>& Kinds() {
    static const std::map<std::string, int> kinds = [] {
        std::map<std::string, int> map;
        for (const char* name : {"hero", "item"}) {
            [[maybe_unused]] const bool added = map.emplace(name, 2).second;
            assert(added && "a kind listed twice");
        }
        return map;
    }();
    return kinds;
}
int Play() {
    return static_cast<int>(Names().count("log_out") + Kinds().count("hero"));
}
}
""",
    }, {"Names::names read-unwritten  (the release build only)"}, True),

    # No split: every field is written where the program reads it back; virtual calls reach the override, the
    # default gives way to the setter, a view over bytes writes its record.
    "no split": ({
        "Game/Play.cpp": """
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>
extern char** environ;
namespace Game {
int Sound();
struct Wire { unsigned kind; unsigned count; };
class Base {
public:
    virtual ~Base() = default;
    virtual void Apply(int v) = 0;
};
class Impl : public Base {
public:
    void Apply(int v) override { m_value = v; }
    int Value() const { return m_value; }
private:
    int m_value = 0;
};
class Store {
public:
    void Add(int v) { m_items.push_back(v); }
    int Sum() const {
        int s = 0;
        for (int v : m_items) s += v;
        return s;
    }
    void SetOn(bool on) { m_on = on; }
    bool On() const { return m_on; }
private:
    std::vector<int> m_items;
    bool m_on = false;
};
// Placement storage holds the object the pointer stands for.
class Made {
public:
    void Set(int v) { m_v = v; }
    int Get() const { return m_v; }
private:
    int m_v = 0;
};
Made& TheMade() {
    static Made* made = [] {
        alignas(Made) static unsigned char storage[sizeof(Made)];
        auto* m = new (storage) Made();
        m->Set(2);
        return m;
    }();
    return *made;
}
int Play() {
    Impl impl;
    Base& base = impl;
    base.Apply(4);
    Store store;
    store.Add(2);
    store.SetOn(true);
    unsigned char bytes[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    const Wire* wire = reinterpret_cast<const Wire*>(bytes);
    int restored = 0;
    {
        struct Restore {
            int* target;
            ~Restore() { *target = 1; }
        } restore{&restored};
    }
    return impl.Value() + store.Sum() + (store.On() ? 1 : 0) + static_cast<int>(wire->kind + wire->count) +
           TheMade().Get() + (environ != nullptr ? 1 : 0) + restored + Sound();
}
}
""",
        # A queue filled, read and emptied; an element written by its constant and read by a computed index;
        # a handed-out reference written and read back; a holder given a value and handed on.
        "Game/Sound.cpp": """
#include <array>
#include <deque>
#include <memory>
namespace Game {
class Queue {
public:
    void Push(int v) { m_items.push_back(v); }
    int Take() {
        int v = m_items.front();
        m_items.pop_front();
        return v;
    }
private:
    std::deque<int> m_items;
};
class Flags {
public:
    void Set() {
        m_flags[3] = true;
        m_levels[2] = 4;
    }
    int Count() const {
        int n = 0;
        for (bool flag : m_flags)
            n += flag ? 1 : 0;
        for (int level : m_levels)
            n += level;
        return n;
    }
    int& Slot() { return m_slot; }
    int* Give() { return m_owned.release(); }
    void Own() { m_owned.reset(new int(2)); }
private:
    bool m_flags[8] = {};
    std::array<int, 4> m_levels{};
    int m_slot = 0;
    std::unique_ptr<int> m_owned;
};
int Sound() {
    Queue queue;
    queue.Push(3);
    Flags flags;
    flags.Set();
    flags.Slot() = 2;
    flags.Own();
    std::unique_ptr<int> given(flags.Give());
    return queue.Take() + flags.Count() + flags.Slot() + *given;
}
}
""",
    }, set()),
}


# Shapes that a reading of the tokens alone already caught, caught here too: a reader whose field only
# defaults, resets or uncalled functions write, a writer nobody reads, beside the sound shapes.
TOKEN_SHAPES = {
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
}

TOKEN_EXPECTED = {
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
    "Game::sum0 written-unread",
}


def build(root, files, plugin, compiler, release=False):
    """Compiles the tree with the plugin; with `release`, parses it again with the release build's definitions
    (NDEBUG) too. The facts files, the release build's after the others."""
    facts, release_facts = [], []
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    for name in files:
        if not name.endswith(".cpp"):
            continue
        out = os.path.join(root, name + ".o")
        command = [compiler, "-std=c++20", "-I", root, os.path.join(root, name), f"-fplugin={plugin}",
                   f"-fplugin-arg-fieldfacts-root={root}"]
        result = subprocess.run(command + ["-c", "-o", out], capture_output=True, text=True)
        if result.returncode != 0:
            return None, f"{name} does not compile:\n{result.stderr}"
        facts.append(out + ".facts")
        if release:
            # As the check parses the build players run: NDEBUG, and the release compiler's own predefined
            # macros in the program's files.
            definitions = callgraph.release_definitions(os.path.join(root, "macros"), [compiler, "-std=c++20"],
                                                        "field-facts-test")
            result = subprocess.run(callgraph.release_command(command, definitions) +
                                    ["-fsyntax-only", f"-fplugin-arg-fieldfacts-out={out}.release.facts"],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                return None, f"{name} does not compile with NDEBUG:\n{result.stderr}"
            release_facts.append(out + ".release.facts")
    return facts + (["--release-facts"] + release_facts if release else []), None


def check(name, files, expected, plugin, compiler, release=False):
    failures = []
    with tempfile.TemporaryDirectory() as root:
        files = dict(files)
        files.setdefault("app/main.cpp", MAIN)
        facts, error = build(root, files, plugin, compiler, release)
        if error:
            return [f"{name}: {error}"]
        allow = os.path.join(root, "unwired-fields.txt")
        open(allow, "w").close()
        result = subprocess.run([sys.executable, CHECK, "--facts", *facts, "--allow", allow, "--all"],
                                capture_output=True, text=True)
        found = {line.strip() for line in result.stdout.splitlines() if line.startswith("  ")}
        if expected and result.returncode == 0:
            failures.append(f"{name}: the planted splits pass")
        if not expected and result.returncode != 0:
            failures.append(f"{name}: fails without a split:\n{result.stdout}{result.stderr}")
        for missing in sorted(expected - found):
            failures.append(f"{name}: not listed: {missing}")
        for extra in sorted(found - expected):
            failures.append(f"{name}: listed, though sound: {extra}")
        # A copy changed and dropped is named by its place, and no list holds it.
        copies = {e for e in expected if re.match(r"\S+:\d+: ", e)}
        fields = expected - copies
        if fields:
            # Each listed with a reason passes (but for the copies), the first with its own and the others
            # sharing it by name; a pattern line is refused; so are a line that matches nothing, a reason of
            # fewer than four words and a shared reason that names no line giving one.
            ordered = sorted(e.split("  (")[0] for e in fields)
            first = ordered[0].split()[0]

            def listed(reason, extra=""):
                with open(allow, "w") as f:
                    f.write(f"{ordered[0]}  # {reason}\n")
                    f.writelines(f"{line}  # (same reason as {first})\n" for line in ordered[1:])
                    f.write(extra)
                return subprocess.run([sys.executable, CHECK, "--facts", *facts, "--allow", allow],
                                      capture_output=True, text=True)

            result = listed("planted here as a split")
            left = {line.strip() for line in result.stdout.splitlines() if line.startswith("  ")}
            if (result.returncode != 0) != bool(copies) or left != copies:
                failures.append(f"{name}: with every field listed, fails otherwise than by its copies:\n"
                                f"{result.stdout}{result.stderr}")
            for reason, extra, why in (
                    ("planted here as a split", first.split("::")[0] + "::* read-unwritten  # all of the class here\n",
                     "a pattern line"),
                    ("planted here as a split", "Nobody::m_none read-unwritten  # stale, this line matches nothing\n",
                     "a line that matches nothing"),
                    ("u8", "", "a reason that says nothing"),
                    ("(same reason)", "", "a shared reason that names no line"),
                    ("(same reason as Nobody::m_none)", "", "a shared reason that names a line not listed")):
                if listed(reason, extra).returncode == 0:
                    failures.append(f"{name}: passes with {why}")
    return failures


# A header whose lines move while one unit that includes it makes the same object (nothing it emits holds a line),
# another a different one (an inline function holds its line).
CACHED_HEADER = """#pragma once
namespace Game {
struct Unit {
    int level = 0;
    int Level() const { return level; }
};
inline int Line() { return __LINE__; }
int Raise(Unit& u);
}
"""

CACHED = {
    "Game/Raise.cpp": """
#include "Game/Unit.h"
namespace Game {
int Raise(Unit& u) {
    u.level = 3;
    return 0;
}
}
""",
    "Game/Play.cpp": """
#include "Game/Unit.h"
namespace Game {
int Play() {
    Unit u;
    Raise(u);
    return u.Level() + Line();
}
}
""",
    "app/main.cpp": MAIN,
}


def check_cache(plugin, compiler):
    """Builds through the launcher and the compiler cache, shifts the header's lines, builds, undoes the shift,
    builds: the facts of every unit are those of the source compiled, so the check answers as on a clean
    build."""
    failures = []
    ccache = shutil.which("ccache")
    with tempfile.TemporaryDirectory() as root:
        env = dict(os.environ, CCACHE_DIR=os.path.join(root, "ccache"),
                   CCACHE_CONFIGPATH=os.path.join(root, "ccache.conf"),
                   KELVARIN_FACTS_CACHE=os.path.join(root, "facts"))
        open(env["CCACHE_CONFIGPATH"], "w").close()

        def write(name, text, stamp):
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            # Older than the compile, as an edit made before a build is.
            os.utime(path, (stamp, stamp))

        def build():
            facts = []
            for name in CACHED:
                if not name.endswith(".cpp"):
                    continue
                source = os.path.join(root, name)
                out = source + ".o"
                command = ["sh", LAUNCH, ccache or "", compiler, "-std=c++20", "-I", root, "-MD", "-MT", out, "-MF",
                           out + ".d", "-c", source, "-o", out, f"-fplugin={plugin}",
                           f"-fplugin-arg-fieldfacts-root={root}"]
                result = subprocess.run(command, capture_output=True, text=True, env=env, cwd=root)
                if result.returncode != 0:
                    return None, f"{name} does not compile:\n{result.stderr}"
                facts.append(out + ".facts")
            result = subprocess.run([sys.executable, CHECK, "--facts", *facts, "--allow", os.devnull, "--all"],
                                    capture_output=True, text=True)
            return result, None

        stamp = 1_000_000_000
        for name, text in CACHED.items():
            write(name, text, stamp)
        for step, text in (("built", CACHED_HEADER), ("lines shifted", "// moved\n" + CACHED_HEADER),
                           ("shift undone", CACHED_HEADER)):
            stamp += 100
            write("Game/Unit.h", text, stamp)
            result, error = build()
            if error:
                return [f"facts of the source compiled: {step}: {error}"]
            if result.returncode != 0:
                failures.append(f"facts of the source compiled: {step}: the check differs from a clean build's:\n"
                                f"{result.stdout}{result.stderr}")
    return failures


# A field read and never written, to list with reasons whose names hold or not.
REASONS = {
    "Game/Play.cpp": """
namespace Game {
class Keychain {
public:
    void SetSeedId(int id) { m_seedId = id; }
    int SeedId() const { return m_seedId; }
    void SetGroup(int group) { m_group = group; }
    int Group() const { return m_group; }
private:
    int m_seedId = 0;
    int m_group = 0;
};
int Play() {
    Keychain keychain;
    keychain.SetGroup(2);
    return keychain.SeedId() + keychain.Group();
}
}
""",
    "app/main.cpp": MAIN,
}
SOUND_REASONS = ("keychain setting: only Keychain::SetSeedId, which the program never calls, sets it",
                 "keychain setting: set only through SetSeedId, which the program never calls; read as Keychain::m_seedId",
                 "keychain setting the program keeps at its default (Game::Keychain::SetGroup sets another one)")
STALE_REASONS = (("keychain setting: set only through Keychain::SetSeed, which the program never calls", "Keychain::SetSeed"),
                 ("keychain setting: set only through SetBundleSeedId, which it never calls", "SetBundleSeedId"),
                 ("keychain setting: only Keychain::SetGroup sets it, which the program never calls", "Keychain::SetGroup"),
                 ("keychain setting: set only through SetGroup, which the program never calls", "SetGroup"),
                 ("keychain setting, the same as Keychain::m_seed", "Keychain::m_seed"))


def check_reasons(plugin, compiler):
    """A reason that names no function, field or class of the program, or calls a live function unreached,
    fails the check naming it; reasons whose names hold pass."""
    failures = []
    with tempfile.TemporaryDirectory() as root:
        facts, error = build(root, REASONS, plugin, compiler)
        if error:
            return [f"names in reasons: {error}"]
        allow = os.path.join(root, "unwired-fields.txt")
        for reason, name in [(r, None) for r in SOUND_REASONS] + list(STALE_REASONS):
            with open(allow, "w") as f:
                f.write(f"Keychain::m_seedId read-unwritten  # {reason}\n")
            result = subprocess.run([sys.executable, CHECK, "--facts", *facts, "--allow", allow],
                                    capture_output=True, text=True)
            if name is None and result.returncode != 0:
                failures.append(f"names in reasons: '{reason}' holds, and fails:\n{result.stdout}{result.stderr}")
            if name is not None and (result.returncode == 0 or name not in result.stdout):
                failures.append(f"names in reasons: '{reason}' passes, or does not name {name}:\n"
                                f"{result.stdout}{result.stderr}")
    return failures


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    plugin = os.path.abspath(sys.argv[1])
    compiler = sys.argv[2] if len(sys.argv) > 2 else "clang++"
    trees = dict(TREES)
    trees["shapes the tokens show"] = (TOKEN_SHAPES, TOKEN_EXPECTED)
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        results = pool.map(lambda item: check(item[0], item[1][0], item[1][1], plugin, compiler, *item[1][2:]),
                           trees.items())
        cached = pool.submit(check_cache, plugin, compiler)
        named = pool.submit(check_reasons, plugin, compiler)
        failures = [f for r in results for f in r] + cached.result() + named.result()
    for failure in failures:
        print(failure)
    print("field-facts-test: " + ("failed" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
