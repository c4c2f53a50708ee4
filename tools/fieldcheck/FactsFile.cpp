/*
 * Collects facts about functions, fields and records as tab-separated lines, each starting with a
 * one-letter tag whose case matters, and writes out the ones worth keeping. Number turns a name
 * into the int that the recording methods take, so it comes first. Some of those methods also put
 * their function in project_, and Call, Address and Store add an edge to callees_. Text walks
 * these edges backwards from project_ to choose which functions, and so which lines, to print. It
 * reflects only what was recorded before it runs, and Save then writes a finished text using no
 * recorded state.
 */
#include "FactsFile.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/raw_ostream.h"

namespace fieldfacts {

namespace {

// The tab is skipped only while the line is still empty. Callers put the tag first, so a later
// empty part still gets its column: {"F", "3", "", "x"} gives F, 3, an empty column, then x.
std::string Join(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& p : parts) {
        if (!line.empty())
            line += '\t';
        line += p;
    }
    return line;
}

std::string N(int n) {
    return std::to_string(n);
}

} // namespace

// Numbers are positions in functions_, given from 0 in order of first request; asking for the same
// name again returns the same number. Both containers must grow together, because Text turns a
// number back into a name with functions_[n].
int FactsFile::Number(const std::string& name) {
    auto it = numbers_.find(name);
    if (it != numbers_.end())
        return it->second;
    int n = static_cast<int>(functions_.size());
    functions_.push_back(name);
    numbers_.emplace(name, n);
    return n;
}

// Growable adds a seventh column "g"; otherwise the line ends at flags.
void FactsFile::Field(const std::string& key, const std::string& name, const std::string& record,
                      const std::string& held, const std::string& flags, bool growable) {
    fields_.insert(Join({"d", key, name, record, held, flags}) + (growable ? "\tg" : ""));
}

// For an element the line gains an eighth column: "e4" when via is 4, plain "e" when via is
// negative. Marking n in project_ guarantees that Text keeps the function this line refers to.
void FactsFile::Use(const std::string& key, int n, const std::string& kind, const std::string& value,
                    bool isDefault, const std::string& where, bool element, int via) {
    std::string line = Join({"u", key, N(n), kind, value, isDefault ? "d" : "-", where});
    if (element)
        line += via >= 0 ? "\te" + N(via) : "\te";
    uses_.insert(line);
    project_.insert(n);
}

// The tag must stay one character, since Text cuts off exactly two, tag and tab, to reach the
// numbers.
void FactsFile::Call(int from, int to, const std::string& args, bool isVirtual) {
    calls_.insert(Join({isVirtual ? "v" : "c", N(from), N(to), args}));
    callees_[from].insert(to);
}

// Taking an address counts as an edge just like a call, so from is kept whenever to is.
void FactsFile::Address(int from, int to) {
    extras_.insert(Join({"a", N(from), N(to)}));
    callees_[from].insert(to);
}

void FactsFile::Copy(int n, const std::string& where, const std::string& name, const std::string& type,
                     bool read, const std::vector<std::string>& changes) {
    std::string line = Join({"L", N(n), where, name, type, read ? "r" : "-"});
    for (const std::string& change : changes)
        line += "\t" + change;
    extras_.insert(line);
    project_.insert(n);
}

void FactsFile::Own(int n) {
    extras_.insert(Join({"G", N(n)}));
}

void FactsFile::Member(int n, const std::string& record, char kind) {
    extras_.insert(Join({"M", N(n), record, std::string(1, kind)}));
}

void FactsFile::Derives(const std::string& record, const std::string& base) {
    extras_.insert(Join({"D", record, base}));
}

void FactsFile::Makes(int n, const std::string& record) {
    extras_.insert(Join({"O", N(n), record}));
}

void FactsFile::Instance(int n, int pattern) {
    extras_.insert(Join({"i", N(n), N(pattern)}));
}

// Also adds an edge from n to m, so n is kept whenever m is.
void FactsFile::Store(int n, int m, const std::string& slot) {
    extras_.insert(Join({"S", N(n), N(m), slot}));
    callees_[n].insert(m);
}

void FactsFile::Flow(int n, const std::string& from, const std::string& to) {
    extras_.insert(Join({"F", N(n), from, to}));
}

void FactsFile::Invoke(int n, const std::string& slot) {
    extras_.insert(Join({"N", N(n), slot}));
}

void FactsFile::Override(int m, int base) {
    extras_.insert(Join({"o", N(m), N(base)}));
}

void FactsFile::View(int n, const std::string& record, char how, const std::string& type) {
    extras_.insert(Join({"x", N(n), record, std::string(1, how), type}));
}

void FactsFile::Dead(int n, const std::string& where, const std::string& after) {
    extras_.insert(Join({"Y", N(n), where, after}));
    project_.insert(n);
}

void FactsFile::RecordName(const std::string& record, const std::string& name) {
    extras_.insert(Join({"R", record, name}));
}

// Being a root does not keep a function: n is not added to project_, so the line is printed only
// if n is kept for another reason.
void FactsFile::Root(int n) {
    extras_.insert(Join({"r", N(n)}));
}

void FactsFile::HandOut(int n, const std::string& field) {
    extras_.insert(Join({"h", N(n), field}));
    project_.insert(n);
}

void FactsFile::Passes(int n, int m, bool isVirtual) {
    extras_.insert(Join({isVirtual ? "V" : "H", N(n), N(m)}));
}

// Marks n but adds no edge to m, so Text drops the line unless m is kept as well.
void FactsFile::Through(int n, int m, bool isVirtual, const std::string& kind, const std::string& value,
                        const std::string& where, bool element, int via, const std::string& record) {
    extras_.insert(Join({isVirtual ? "T" : "t", N(n), N(m), kind, value, where, record}) +
                   (element ? (via >= 0 ? "\te" + N(via) : "\te") : ""));
    project_.insert(n);
}

void FactsFile::Body(int n) {
    extras_.insert(Join({"B", N(n)}));
}

void FactsFile::Reads(int n, const std::string& slot) {
    extras_.insert(Join({"P", N(n), slot}));
}

void FactsFile::Hands(int n, const std::string& slot, int m, const std::string& mslot) {
    extras_.insert(Join({"C", N(n), slot, N(m), mslot}));
}

void FactsFile::Writes(int n, const std::string& slot) {
    extras_.insert(Join({"W", N(n), slot}));
}

void FactsFile::Zeroes(int n, const std::string& slot) {
    extras_.insert(Join({"Z", N(n), slot}));
}

void FactsFile::Guard(const std::string& field, int n, const std::string& where) {
    extras_.insert(Join({"g", field, N(n), where}));
    project_.insert(n);
}

// Without a range both bounds become "-", which leaves the column count unchanged and width in the
// last place.
void FactsFile::ElementUse(const std::string& field, int n, unsigned k, const std::string& kind,
                           const std::string& value, bool isDefault, const std::string& where, uint64_t size,
                           int64_t offset, const std::pair<int64_t, int64_t>* range,
                           const std::string& width) {
    extras_.insert(Join({"E", field, N(n), N(static_cast<int>(k)), kind, value, isDefault ? "d" : "-", where,
                         std::to_string(size), std::to_string(offset),
                         range != nullptr ? std::to_string(range->first) : "-",
                         range != nullptr ? std::to_string(range->second) : "-", width}));
    project_.insert(n);
}

void FactsFile::Constant(int n, int m, unsigned k, const std::string& value, const std::string& record,
                         const std::string& bounds) {
    extras_.insert(Join({"I", N(n), N(m), N(static_cast<int>(k)), value, record}) +
                   (bounds.empty() ? "" : "\t" + bounds));
}

void FactsFile::MemberPointer(const std::string& field, int n, const std::string& type) {
    extras_.insert(Join({"k", field, N(n), type}));
    project_.insert(n);
}

void FactsFile::MemberPointerUse(int n, const std::string& type, const std::string& kind,
                                 const std::string& where) {
    extras_.insert(Join({"K", N(n), type, kind, where}));
    project_.insert(n);
}

// Starts from project_ and adds callers until nothing new turns up. With calls 0 to 1, 1 to 2 and
// 2 to 3, and only 2 in project_, it keeps 2, 1 and 0 but not 3.
std::string FactsFile::Text() const {
    // Only the functions that can reach the program's own code matter to what is live.
    std::vector<std::set<int>> callers(functions_.size());
    for (auto& [from, tos] : callees_)
        for (int to : tos)
            if (to < static_cast<int>(callers.size()))
                callers[to].insert(from);
    std::set<int> keep = project_;
    std::vector<int> todo(keep.begin(), keep.end());
    while (!todo.empty()) {
        int n = todo.back();
        todo.pop_back();
        if (n >= static_cast<int>(callers.size()))
            continue;
        // Only a newly inserted caller is queued, so recursion and call cycles come to an end.
        for (int from : callers[n])
            if (keep.insert(from).second)
                todo.push_back(from);
    }
    std::string out;
    llvm::raw_string_ostream os(out);
    for (int n : keep)
        os << "f\t" << n << "\t" << functions_[n] << "\n";
    for (const auto& line : fields_)
        os << line << "\n";
    // These need no filter: Use put each line's function in project_, and keep starts from that
    // set.
    for (const auto& line : uses_)
        os << line << "\n";
    for (const auto& line : calls_) {
        llvm::StringRef rest = llvm::StringRef(line).drop_front(2);
        auto [from, tail] = rest.split('\t');
        auto [to, unused] = tail.split('\t');
        int a = 0, b = 0;
        from.getAsInteger(10, a);
        to.getAsInteger(10, b);
        // Both ends must be kept, so a call from a kept function to a dropped one is left out.
        if (keep.count(a) && keep.count(b))
            os << line << "\n";
    }
    for (const auto& line : extras_) {
        llvm::SmallVector<llvm::StringRef, 4> parts;
        llvm::StringRef(line).split(parts, '\t');
        // For these tags only the function in the first column decides. If 1 is kept and 9 is not,
        // a C line for 1, slot p, 9, slot q becomes a P and a W line for 1 and p.
        if (parts[0] == "P" || parts[0] == "B" || parts[0] == "C" || parts[0] == "W" || parts[0] == "Z") {
            int n = 0, m = 0;
            if (parts[1].getAsInteger(10, n) || !keep.count(n))
                continue;
            // What a function outside these calls does is not known here: it reads and writes.
            if (parts[0] == "C" && (parts[3].getAsInteger(10, m) || !keep.count(m)))
                os << "P\t" << parts[1] << "\t" << parts[2] << "\nW\t" << parts[1] << "\t" << parts[2]
                   << "\n";
            else
                os << line << "\n";
            continue;
        }
        bool all = true;
        for (size_t i = 1; i < parts.size() && i < 3; ++i) {
            int n = 0;
            if (parts[0] == "x" && i == 2)
                break;
            if (!parts[i].getAsInteger(10, n) && !keep.count(n))
                all = false;
        }
        // Override lines are printed even if neither function is kept; the loop below then
        // supplies the names.
        if (all || parts[0] == "o")
            os << line << "\n";
    }
    // An override's functions are named even when this unit only declares them.
    for (const auto& line : extras_) {
        if (line[0] != 'o')
            continue;
        llvm::SmallVector<llvm::StringRef, 3> parts;
        llvm::StringRef(line).split(parts, '\t');
        for (size_t i = 1; i < parts.size(); ++i) {
            int n = 0;
            if (!parts[i].getAsInteger(10, n) && !keep.count(n)) {
                // Inserting into keep prevents a second f line for the same function. As the
                // filtering is already over, it brings in no further facts, and these f lines come
                // after the others.
                keep.insert(n);
                os << "f\t" << n << "\t" << functions_[n] << "\n";
            }
        }
    }
    return os.str();
}

bool FactsFile::Save(const std::string& path, const std::string& text) {
    // A missing or regular file is written as path.tmp and then renamed, so the old content stays
    // in place while the new text is written. Anything else, such as a device or pipe, is opened
    // directly, because a rename would replace it instead of writing to it.
    bool replace = !llvm::sys::fs::exists(path) || llvm::sys::fs::is_regular_file(path);
    std::string target = replace ? path + ".tmp" : path;
    {
        // The stream has its own block so that it is flushed and closed before the rename.
        std::error_code ec;
        llvm::raw_fd_ostream os(target, ec);
        if (ec) {
            llvm::errs() << "fieldfacts: cannot write " << target << ": " << ec.message() << "\n";
            return false;
        }
        os << text;
    }
    if (replace)
        llvm::sys::fs::rename(target, path);
    return true;
}

} // namespace fieldfacts
