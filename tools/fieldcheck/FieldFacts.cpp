// A clang plugin that writes down, for one translation unit, every use of a field of the program's own code
// (data members, static members, namespace-scope and function-local static variables), whether the use writes
// or reads it, the function it stands in, and the calls between functions. scripts/field-facts.py joins the
// files of every translation unit and lists the fields that one side of the live program never uses.
//
// Loaded beside a normal compile:
//   clang++ ... -fplugin=libFieldFacts.so -fplugin-arg-fieldfacts-root=<source root>
//           [-fplugin-arg-fieldfacts-out=<facts file>]
// Without `out` the facts go next to the object file (<object>.facts); their format is in FactsFile.h, the
// rooms of the walk in Visitor.h.
//
// This file: the plugin, the walk over declarations, places, defaults and the fields themselves.
#include "Visitor.h"

#include "clang/AST/ASTConsumer.h"
#include "clang/Basic/SourceManager.h"
#include "clang/Frontend/CompilerInstance.h"
#include "clang/Frontend/FrontendPluginRegistry.h"
#include "clang/Lex/MacroInfo.h"
#include "clang/Lex/PPCallbacks.h"
#include "clang/Lex/Preprocessor.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"

namespace fieldfacts {

namespace {

const char* const kProgramDirs[] = {"Game", "engine", "sdk", "netkit", "platform", "shell", "app"};
const char* const kFieldDirs[] = {"Game", "engine", "sdk", "netkit", "platform", "shell"};

// A file's path as the checks compare paths: its real path where the compiler knows one, without dots.
std::string EntryPath(const FileEntry* entry) {
    llvm::SmallString<256> path(entry->tryGetRealPathName());
    if (path.empty())
        path = entry->getName();
    llvm::sys::path::remove_dots(path, true);
    return std::string(path);
}

} // namespace

Visitor::Visitor(ASTContext& ctx, std::string root)
    : ctx_(ctx), sm_(ctx.getSourceManager()), root_(std::move(root)) {
    mangle_.reset(ItaniumMangleContext::create(ctx, ctx.getDiagnostics()));
    Context top;
    top.id = facts_.Number("<static>");
    facts_.Project(top.id);
    facts_.Root(top.id);
    stack_.push_back(top);
}

bool Visitor::TraverseDecl(Decl* d) {
    if (d == nullptr)
        return true;
    if (auto* fd = dyn_cast<FunctionDecl>(d)) {
        if (!fd->doesThisDeclarationHaveABody())
            return RecursiveASTVisitor::TraverseDecl(d);
        Context c;
        c.function = fd;
        if (!fd->isDependentContext() && !fd->isInvalidDecl()) {
            EnterFunction(fd, c);
            if (auto* m = dyn_cast<CXXMethodDecl>(fd); m && IsDefaultFunction(m))
                c.defaults = m->getParent();
            c.generated = fd->isImplicit() || fd->isDefaulted();
            if (auto* m = dyn_cast<CXXMethodDecl>(fd))
                c.copying = m->isCopyAssignmentOperator() || m->isMoveAssignmentOperator();
            if (auto* ctor = dyn_cast<CXXConstructorDecl>(fd))
                c.copying = ctor->isCopyOrMoveConstructor();
        } else if (!fd->isInvalidDecl()) {
            EnterPattern(fd);
        }
        stack_.push_back(c);
        bool ok = RecursiveASTVisitor::TraverseDecl(d);
        stack_.pop_back();
        EndCopies(fd);
        return ok;
    }
    if (auto* field = dyn_cast<FieldDecl>(d)) {
        DeclareField(field);
        if (!field->hasInClassInitializer())
            return true;
        auto* rd = dyn_cast<CXXRecordDecl>(field->getParent());
        Context c;
        c.id = rd != nullptr ? InitialiserOf(rd) : -1;
        c.defaultContext = true;
        stack_.push_back(c);
        if (Tracked(field) && c.id >= 0)
            Use(field, field->getInClassInitializer(), c.id, "w", ValueOf(field->getInClassInitializer()),
                true);
        bool ok = RecursiveASTVisitor::TraverseDecl(d);
        stack_.pop_back();
        return ok;
    }
    if (auto* var = dyn_cast<VarDecl>(d)) {
        DeclareVariable(var);
        if (var->hasGlobalStorage() && !var->isStaticLocal() && var->getInit() != nullptr) {
            Context c = stack_.front();
            c.defaultContext = true;
            if (var->isTemplated())
                c.id = -1;
            // What the initialiser takes the address of (a table's handlers) is reached where it is read;
            // what it calls runs when the program starts.
            else if (ProgramDecl(var))
                c.holder = VariableNumber(var);
            stack_.push_back(c);
            if (Tracked(var) && c.id >= 0)
                Use(var, var->getInit(), c.id, "w", ValueOf(var->getInit()), true);
            bool ok = RecursiveASTVisitor::TraverseDecl(d);
            stack_.pop_back();
            return ok;
        }
        // A function-local static given a literal or a value made where it is declared (a lambda's
        // result) is written there.
        if (var->isStaticLocal() && var->getInit() != nullptr && Tracked(var) && Current() >= 0) {
            std::string value = ValueOf(var->getInit());
            Use(var, var->getInit(), Current(), "w", value, value != "c" && value != "m");
        }
        return RecursiveASTVisitor::TraverseDecl(d);
    }
    if (auto* rd = dyn_cast<CXXRecordDecl>(d); rd && rd->isThisDeclarationADefinition()) {
        DeclareRecord(rd);
        DeclareBases(rd);
    }
    return RecursiveASTVisitor::TraverseDecl(d);
}

bool Visitor::TraverseConstructorInitializer(CXXCtorInitializer* init) {
    if (init->isMemberInitializer() && init->isWritten() && Current() >= 0 && Tracked(init->getMember())) {
        const Context& c = stack_.back();
        bool isDefault = c.defaults != nullptr && Owns(c.defaults, init->getMember());
        // A constructor with a copy's signature copies only what it takes from the other object.
        if (auto* ctor = dyn_cast_or_null<CXXConstructorDecl>(c.function);
            isDefault && ctor && ctor->isCopyOrMoveConstructor() &&
            !TakesMemberOf(init->getInit(), ctor->getParamDecl(0)))
            isDefault = false;
        Use(init->getMember(), init->getInit(), Current(), "w", ValueOf(init->getInit()), isDefault);
    }
    // A reference member bound to what the constructor is handed may write it later.
    if (init->isMemberInitializer() && Current() >= 0) {
        QualType t = init->getMember()->getType();
        if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified())
            MayWriteOwner(init->getInit());
    }
    return RecursiveASTVisitor::TraverseConstructorInitializer(init);
}

llvm::StringRef Visitor::FileOf(SourceLocation loc) {
    loc = sm_.getExpansionLoc(loc);
    FileID id = sm_.getFileID(loc);
    if (id.isInvalid())
        return {};
    auto it = files_.find(id);
    if (it != files_.end())
        return it->second;
    std::string rel;
    if (const FileEntry* entry = sm_.getFileEntryForID(id)) {
        const std::string path = EntryPath(entry);
        llvm::StringRef p(path);
        if (p.startswith(root_ + "/"))
            rel = p.drop_front(root_.size() + 1).str();
    }
    return files_.try_emplace(id, rel).first->second;
}

bool Visitor::InDirs(SourceLocation loc, bool fields) {
    llvm::StringRef file = FileOf(loc);
    if (file.empty())
        return false;
    llvm::StringRef top = file.split('/').first;
    if (fields) {
        for (const char* d : kFieldDirs)
            if (top == d)
                return true;
    } else {
        for (const char* d : kProgramDirs)
            if (top == d)
                return true;
    }
    return false;
}

bool Visitor::ProgramDecl(const Decl* d) {
    if (auto* fd = dyn_cast<FunctionDecl>(d))
        if (const FunctionDecl* pattern = fd->getTemplateInstantiationPattern())
            d = pattern;
    return InDirs(d->getLocation(), false);
}

std::string Visitor::Where(SourceLocation loc) {
    SourceLocation e = sm_.getExpansionLoc(loc);
    return FileOf(e).str() + ":" + std::to_string(sm_.getExpansionLineNumber(e)) + ":" +
           std::to_string(sm_.getExpansionColumnNumber(e));
}

std::string Visitor::RecordKey(const CXXRecordDecl* rd) {
    if (const CXXRecordDecl* pattern = rd->getTemplateInstantiationPattern())
        rd = pattern;
    if (const CXXRecordDecl* def = rd->getDefinition())
        rd = def;
    return Where(rd->getLocation());
}

// Default constructor, destructor, copy and move, and an argument-less reset of the class's own state.
bool Visitor::IsDefaultFunction(const CXXMethodDecl* m) {
    if (auto* ctor = dyn_cast<CXXConstructorDecl>(m))
        return ctor->getNumParams() == 0 || ctor->isCopyOrMoveConstructor();
    if (isa<CXXDestructorDecl>(m))
        return true;
    if (m->isCopyAssignmentOperator() || m->isMoveAssignmentOperator())
        return true;
    if (m->getNumParams() != 0 || !m->getDeclName().isIdentifier())
        return false;
    llvm::StringRef name = m->getName();
    for (const char* prefix : {"Reset", "Clear", "Finalize", "Finalise", "Release", "Shutdown", "Destroy"})
        if (name.startswith(prefix))
            return true;
    return false;
}

// An expression that uses a member of the parameter (`other.m_x`), or the whole of it as a base.
bool Visitor::TakesMemberOf(const Stmt* s, const ParmVarDecl* parm) {
    if (s == nullptr)
        return false;
    if (auto* member = dyn_cast<MemberExpr>(s))
        if (auto* ref = dyn_cast<DeclRefExpr>(member->getBase()->IgnoreParenImpCasts());
            ref && ref->getDecl() == parm)
            return true;
    if (auto* ctor = dyn_cast<CXXConstructExpr>(s); ctor && ctor->getConstructor()->isCopyOrMoveConstructor())
        for (const Expr* arg : ctor->arguments())
            if (auto* ref = dyn_cast<DeclRefExpr>(arg->IgnoreParenImpCasts()); ref && ref->getDecl() == parm)
                return true;
    for (const Stmt* child : s->children())
        if (TakesMemberOf(child, parm))
            return true;
    return false;
}

// The fields whose writes in this default function are defaults: a constructor's own class's, a reset's
// and destructor's also those it inherits.
bool Visitor::OwnsDefault(const Context& c, const ValueDecl* field) {
    if (c.defaults == nullptr)
        return false;
    if (isa_and_nonnull<CXXConstructorDecl>(c.function)) {
        auto* owner = dyn_cast<CXXRecordDecl>(field->getDeclContext());
        return owner != nullptr && owner->getCanonicalDecl() == c.defaults->getCanonicalDecl();
    }
    return Owns(c.defaults, field);
}

bool Visitor::Owns(const CXXRecordDecl* cls, const ValueDecl* field) {
    auto* owner = dyn_cast<CXXRecordDecl>(field->getDeclContext());
    if (owner == nullptr)
        return false;
    cls = cls->getCanonicalDecl();
    owner = owner->getCanonicalDecl();
    return cls == owner || (cls->hasDefinition() && cls->isDerivedFrom(owner));
}

// Constants, references and locks are fixed or used through guards: not state that flows.
bool Visitor::IsState(QualType t) {
    if (t->isReferenceType() || t.isConstQualified())
        return false;
    QualType element = t;
    while (const ArrayType* at = element->getAsArrayTypeUnsafe())
        element = at->getElementType();
    if (element.isConstQualified())
        return false;
    if (element->isRecordType()) {
        const CXXRecordDecl* rd = element->getAsCXXRecordDecl();
        std::string spelled = element.getUnqualifiedType().getAsString();
        llvm::StringRef name =
            rd != nullptr && !rd->getName().empty() ? rd->getName() : llvm::StringRef(spelled);
        std::string lower = llvm::StringRef(spelled).lower() + " " + name.lower();
        if (llvm::StringRef(lower).contains("mutex") || name.startswith("condition_variable") ||
            name == "once_flag" || name.endswith("CriticalSection") || name.endswith("SpinLock") ||
            name.endswith("Semaphore"))
            return false;
    }
    return true;
}

bool Visitor::Tracked(const ValueDecl* d) {
    auto it = tracked_.find(d);
    if (it != tracked_.end())
        return it->second;
    bool yes = false;
    if (auto* f = dyn_cast<FieldDecl>(d)) {
        yes = f->getDeclName().isIdentifier() && !f->getName().empty() && IsState(f->getType()) &&
              !cast<RecordDecl>(f->getDeclContext())->isLambda() && InDirs(f->getLocation(), true);
    } else if (auto* v = dyn_cast<VarDecl>(d)) {
        // A variable first declared outside the program's code (a library's, redeclared here) is not its
        // own.
        yes = v->hasGlobalStorage() && !v->isConstexpr() && !isa<ParmVarDecl>(v) && !v->isImplicit();
        // A constant container built at run time (a lookup its first use makes from a lambda's or a call's
        // result) is state all the same: written where it is built, read where it is looked up.
        const Expr* init = v->getAnyInitializer();
        yes = yes && (IsState(v->getType()) ||
                      (v->getType().isConstQualified() && !v->getType()->isReferenceType() &&
                       IsGrowable(v->getType().getUnqualifiedType()) && init != nullptr &&
                       !init->isValueDependent() && Makes(init)));
        for (const VarDecl* r : v->redecls())
            yes = yes && InDirs(r->getLocation(), true);
    }
    tracked_[d] = yes;
    return yes;
}

// Where it is declared, and its name: fields a macro declares share their place.
std::string Visitor::FieldKey(const ValueDecl* d) {
    if (auto* v = dyn_cast<VarDecl>(d))
        if (VarDecl* pattern = v->getTemplateInstantiationPattern())
            d = pattern;
    return Where(d->getLocation()) + " " + d->getNameAsString();
}

std::string Visitor::OwnerName(const DeclContext* dc) {
    while (dc != nullptr) {
        if (auto* rd = dyn_cast<RecordDecl>(dc); rd && !rd->getName().empty())
            return rd->getNameAsString();
        if (auto* fd = dyn_cast<FunctionDecl>(dc)) {
            // A lambda's statics belong to the function the lambda is written in.
            if (auto* m = dyn_cast<CXXMethodDecl>(fd); m && m->getParent()->isLambda()) {
                dc = m->getParent()->getParent();
                continue;
            }
            std::string name = fd->getNameAsString();
            if (auto* m = dyn_cast<CXXMethodDecl>(fd))
                name = m->getParent()->getNameAsString() + "::" + name;
            return name;
        }
        if (auto* ns = dyn_cast<NamespaceDecl>(dc); ns && !ns->isAnonymousNamespace())
            return ns->getNameAsString();
        if (isa<TranslationUnitDecl>(dc))
            return "";
        dc = dc->getParent();
    }
    return "";
}

// The record of the program's code a field holds by value (or in an array), else -.
std::string Visitor::Held(QualType t) {
    while (const ArrayType* at = t->getAsArrayTypeUnsafe())
        t = at->getElementType();
    if (const CXXRecordDecl* rd = t->getAsCXXRecordDecl(); rd && InDirs(rd->getLocation(), true))
        return RecordKey(rd);
    return "-";
}

void Visitor::DeclareRecord(const CXXRecordDecl* rd) {
    if (rd->isLambda() || !InDirs(rd->getLocation(), true))
        return;
    for (const FieldDecl* f : rd->fields())
        DeclareField(f);
}

void Visitor::DeclareField(const FieldDecl* f) {
    if (!Tracked(f))
        return;
    std::string held = Held(f->getType());
    std::string flags = "-";
    if (f->hasInClassInitializer() && f->getInClassInitializer() != nullptr)
        flags = ValueOf(f->getInClassInitializer());
    const auto* parent = cast<CXXRecordDecl>(f->getParent());
    facts_.Field(FieldKey(f), OwnerName(f->getDeclContext()) + "::" + f->getNameAsString(), RecordKey(parent),
                 held, flags, IsGrowable(f->getType()));
}

void Visitor::DeclareVariable(const VarDecl* v) {
    if (!Tracked(v) || v->isTemplated())
        return;
    const VarDecl* first = v->getCanonicalDecl();
    std::string flags = v->isStaticDataMember() ? "s" : v->isStaticLocal() ? "l" : "n";
    const VarDecl* def = v->getDefinition();
    if (def != nullptr && def->getInit() != nullptr)
        flags += ValueOf(def->getInit());
    // Only declared here (extern): defined in another unit, or not in the program's code at all.
    if (def == nullptr && !v->isStaticDataMember())
        flags += "e";
    std::string record = "-";
    if (auto* rd = dyn_cast<CXXRecordDecl>(first->getDeclContext()))
        record = RecordKey(rd);
    facts_.Field(FieldKey(first), OwnerName(first->getDeclContext()) + "::" + first->getNameAsString(),
                 record, Held(v->getType()), flags, IsGrowable(v->getType()));
}

namespace {

class Consumer : public ASTConsumer {
public:
    Consumer(std::string root, std::string out) : root_(std::move(root)), out_(std::move(out)) {}

    void HandleTranslationUnit(ASTContext& ctx) override {
        if (ctx.getDiagnostics().hasErrorOccurred())
            return;
        Visitor v(ctx, root_);
        v.TraverseDecl(ctx.getTranslationUnitDecl());
        FactsFile::Save(out_, v.Facts().Text());
    }

private:
    std::string root_, out_;
};

// The program's own code read with the predefined macros of the compiler that builds the release (`macros=`
// names a header, included before the source, that undefines each macro this compiler alone predefines and
// defines each that one predefines otherwise): its files see them, so that `#if defined(__clang__)` keeps
// there what that compiler keeps. Every other file (the system's, the libraries') sees this compiler's own,
// the only ones it can parse them with. The two sets are taken as the header is read: this compiler's just
// before, the other's just after.
class CompilerMacros : public PPCallbacks {
public:
    CompilerMacros(Preprocessor& pp, std::string header, std::string root, std::vector<std::string> names)
        : pp_(pp), header_(std::move(header)), root_(std::move(root)) {
        for (const std::string& name : names)
            names_.push_back(pp_.getIdentifierInfo(name));
    }

    void FileChanged(SourceLocation loc, FileChangeReason reason, SrcMgr::CharacteristicKind,
                     FileID previous) override {
        if (reason != EnterFile && reason != ExitFile)
            return;
        SourceManager& sm = pp_.getSourceManager();
        FileID now = sm.getFileID(loc);
        if (reason == EnterFile && Path(now) == header_) {
            ours_ = Snapshot();
            reading_ = true;
            return;
        }
        if (reading_) {
            if (reason != ExitFile || Path(previous) != header_)
                return;
            theirs_ = Snapshot();
            reading_ = false;
            ready_ = true;
            theirsApplied_ = true;
        }
        if (!ready_)
            return;
        const std::string& path = Path(now);
        bool program = false;
        if (llvm::StringRef(path).startswith(root_ + "/")) {
            llvm::StringRef top = llvm::StringRef(path).drop_front(root_.size() + 1).split('/').first;
            for (const char* d : kProgramDirs)
                program = program || top == d;
        }
        if (program == theirsApplied_)
            return;
        for (const auto& [name, info] : program ? theirs_ : ours_) {
            if (info != nullptr)
                pp_.appendDefMacroDirective(name, info, loc);
            else if (pp_.getMacroInfo(name) != nullptr)
                pp_.appendMacroDirective(name, new (pp_.getPreprocessorAllocator()) UndefMacroDirective(loc));
        }
        theirsApplied_ = program;
    }

private:
    std::vector<std::pair<IdentifierInfo*, MacroInfo*>> Snapshot() {
        std::vector<std::pair<IdentifierInfo*, MacroInfo*>> out;
        for (IdentifierInfo* name : names_)
            out.emplace_back(name, pp_.getMacroInfo(name));
        return out;
    }

    const std::string& Path(FileID id) {
        auto it = paths_.find(id);
        if (it != paths_.end())
            return it->second;
        std::string path;
        if (const FileEntry* entry = pp_.getSourceManager().getFileEntryForID(id)) {
            path = EntryPath(entry);
        }
        return paths_.try_emplace(id, path).first->second;
    }

    Preprocessor& pp_;
    std::string header_, root_;
    std::vector<IdentifierInfo*> names_;
    std::vector<std::pair<IdentifierInfo*, MacroInfo*>> ours_, theirs_;
    llvm::DenseMap<FileID, std::string> paths_;
    bool reading_ = false, ready_ = false, theirsApplied_ = false;
};

class Action : public PluginASTAction {
protected:
    std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance& ci, llvm::StringRef input) override {
        std::string out = out_;
        if (out.empty()) {
            out = ci.getFrontendOpts().OutputFile;
            if (out.empty() || out == "-")
                out = input.str();
            out += ".facts";
        }
        if (!macros_.empty()) {
            // The header's names: each macro it undefines.
            std::vector<std::string> names;
            if (auto text = llvm::MemoryBuffer::getFile(macros_)) {
                llvm::SmallVector<llvm::StringRef, 0> lines;
                (*text)->getBuffer().split(lines, '\n');
                for (llvm::StringRef line : lines)
                    if (line.consume_front("#undef "))
                        names.push_back(line.trim().str());
            } else {
                ci.getDiagnostics().Report(ci.getDiagnostics().getCustomDiagID(
                    DiagnosticsEngine::Error, "fieldfacts: the macros header %0 cannot be read"))
                    << macros_;
            }
            ci.getPreprocessor().addPPCallbacks(
                std::make_unique<CompilerMacros>(ci.getPreprocessor(), macros_, root_, std::move(names)));
        }
        return std::make_unique<Consumer>(root_, out);
    }

    // The path made absolute, without dots, and with its links followed where it exists.
    static std::string RealPath(llvm::StringRef given) {
        llvm::SmallString<256> path(given);
        llvm::sys::fs::make_absolute(path);
        llvm::sys::path::remove_dots(path, true);
        llvm::SmallString<256> real;
        if (!llvm::sys::fs::real_path(path, real))
            path = real;
        return std::string(path);
    }

    bool ParseArgs(const CompilerInstance&, const std::vector<std::string>& args) override {
        for (const std::string& a : args) {
            llvm::StringRef arg(a);
            if (arg.consume_front("root=")) {
                root_ = RealPath(arg);
            } else if (arg.consume_front("out=")) {
                out_ = arg.str();
            } else if (arg.consume_front("macros=")) {
                macros_ = RealPath(arg);
            }
        }
        return !root_.empty();
    }

    ActionType getActionType() override { return AddAfterMainAction; }

private:
    std::string root_, out_, macros_;
};

} // namespace

} // namespace fieldfacts

static clang::FrontendPluginRegistry::Add<fieldfacts::Action>
    registration("fieldfacts", "record the uses of the program's fields");
