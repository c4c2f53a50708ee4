// A clang plugin that writes down, for one translation unit, every use of a field of the program's own code
// (data members, static members, namespace-scope and function-local static variables), whether the use writes
// or reads it, the function it stands in, and the calls between functions. scripts/field-facts.py joins the
// files of every translation unit and lists the fields that one side of the live program never uses.
//
// Loaded beside a normal compile:
//   clang++ ... -fplugin=libFieldFacts.so -fplugin-arg-fieldfacts-root=<source root>
//           [-fplugin-arg-fieldfacts-out=<facts file>]
// Without `out` the facts go next to the object file (<object>.facts).
//
// The facts file is tab-separated text, one fact a line:
//   f <n> <function>                  function number n (mangled name; @file for internal linkage)
//   d <field> <name> <record> <held record> <flags>
//                                     a field: its key (file:line:col and its name), Class::name, the record
//                                     that declares it, the record it holds by value (or -), flags (s static,
//                                     n namespace scope, l function-local; z/c/m its initialiser's value; e
//                                     only declared here)
//   u <field> <n> <r|w|rw> <value> <d|-> <file:line:col>
//                                     a use in function n; value of a write: z zero, c constant, m made by a
//                                     call or moved on (`+=`, `++`), p<k> parameter k, v anything else; d: a
//                                     default (constructor, reset)
//   c <n> <m> <args>                  n calls m; args: per parameter z (a zero is passed) or -
//   v <n> <m> <args>                  n calls m virtually (every override of m answers)
//   a <n> <m>                         n takes the address of m
//   o <m> <base>                      m overrides base
//   x <n> <record> <z|v>              n writes a whole record of this type over bytes (a view, memcpy,
//                                     memset)
//   r <n>                             n is a root: called from outside the program's code
//   h <n> <field>                     n hands the field out by non-const reference or pointer
//   H <n> <m>, V <n> <m>              n hands out what m hands out (V: m called virtually)
//   t <n> <m> <r|w|rw> <value> <file:line:col>, T ...
//                                     n uses what m hands out so (T: m called virtually)
//   B <n>                             n's body is seen here
//   P <n> <slot>                      n reads what it is handed in slot: t its own object, k its reference or
//                                     pointer parameter k
//   C <n> <slot> <m> <slot>           n hands what its slot holds to m's slot: read where m reads that
//   k <field> <n> <type>              n forms a pointer to the field (`&T::x`) of that member pointer type
//   K <n> <type> <r|w|rw> <file:line:col>
//                                     n uses a pointer to member of that type (`.*`, `->*`)
// A write's value b<m>.<slot> (through a reference or a member call) also reads where m reads that slot;
// B<m>.<slot> (through a pointer) likewise, and is made there where it does.

#include "clang/AST/ASTConsumer.h"
#include "clang/AST/ASTContext.h"
#include "clang/AST/Attr.h"
#include "clang/AST/Mangle.h"
#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Basic/SourceManager.h"
#include "clang/Frontend/CompilerInstance.h"
#include "clang/Frontend/FrontendPluginRegistry.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace clang;

namespace {

const char* const kProgramDirs[] = {"Game", "engine", "sdk", "netkit", "platform", "shell", "app"};
const char* const kFieldDirs[] = {"Game", "engine", "sdk", "netkit", "platform", "shell"};

// kBound: the expression is bound to a reference that outlives it (a reference variable, a range-for's loop
// variable, an accessor's result): the uses of that reference count, not the binding.
enum Mark : unsigned { kWrite = 1, kRead = 2, kThroughPointer = 4, kBound = 8 };

// What a reference designates: a field (held by value in the fields that hold it) or what a call of an
// accessor of the program hands out.
struct End {
    const ValueDecl* field = nullptr;
    const FunctionDecl* callee = nullptr;
    bool isVirtual = false;
};

struct Written {
    unsigned flags = 0;
    std::string value = "v";
};

struct Context {
    int id = -1; // function number, -1 where nothing is recorded (a template's pattern)
    const FunctionDecl* function = nullptr;
    const CXXRecordDecl* defaults = nullptr; // the record whose fields a write here only gives defaults
    bool defaultContext = false;             // every write here is a default (initialisers)
    bool generated = false;                  // the compiler's own copy, move or default: no use of its own
    bool copying = false;                    // a copy or move of the record: its reads of it only copy
};

class Facts {
public:
    std::vector<std::string> functions;
    std::map<std::string, int> numbers;
    std::set<std::string> fields, uses, calls, extras;
    std::set<int> project; // functions of the program's own code
    std::map<int, std::set<int>> callees;

    int Number(const std::string& name) {
        auto it = numbers.find(name);
        if (it != numbers.end())
            return it->second;
        int n = static_cast<int>(functions.size());
        functions.push_back(name);
        numbers.emplace(name, n);
        return n;
    }
};

class Visitor : public RecursiveASTVisitor<Visitor> {
public:
    Visitor(ASTContext& ctx, std::string root) : sm_(ctx.getSourceManager()), root_(std::move(root)) {
        mangle_.reset(ItaniumMangleContext::create(ctx, ctx.getDiagnostics()));
        Context top;
        top.id = facts_.Number("<static>");
        facts_.project.insert(top.id);
        facts_.extras.insert("r\t" + std::to_string(top.id));
        stack_.push_back(top);
    }

    bool shouldVisitTemplateInstantiations() const { return true; }
    bool shouldVisitImplicitCode() const { return true; }

    // Unevaluated operands use nothing.
    bool TraverseUnaryExprOrTypeTraitExpr(UnaryExprOrTypeTraitExpr*, DataRecursionQueue* = nullptr) {
        return true;
    }
    bool TraverseDecltypeTypeLoc(DecltypeTypeLoc) { return true; }
    bool TraverseCXXTypeidExpr(CXXTypeidExpr*, DataRecursionQueue* = nullptr) { return true; }
    bool TraverseCXXNoexceptExpr(CXXNoexceptExpr*, DataRecursionQueue* = nullptr) { return true; }
    bool TraverseStaticAssertDecl(StaticAssertDecl*) { return true; }
    bool TraverseConceptSpecializationExpr(ConceptSpecializationExpr*, DataRecursionQueue* = nullptr) {
        return true;
    }
    bool TraverseRequiresExpr(RequiresExpr*, DataRecursionQueue* = nullptr) { return true; }

    bool TraverseDecl(Decl* d) {
        if (d == nullptr)
            return true;
        if (auto* fd = dyn_cast<FunctionDecl>(d)) {
            if (!fd->doesThisDeclarationHaveABody())
                return RecursiveASTVisitor::TraverseDecl(d);
            Context c;
            c.function = fd;
            if (!fd->isDependentContext() && !fd->isInvalidDecl()) {
                c.id = FunctionNumber(fd);
                if (auto* m = dyn_cast<CXXMethodDecl>(fd); m && IsDefaultFunction(m))
                    c.defaults = m->getParent();
                c.generated = fd->isImplicit() || fd->isDefaulted();
                // The loader runs constructor and destructor functions of the program itself.
                if ((fd->hasAttr<ConstructorAttr>() || fd->hasAttr<DestructorAttr>()) && ProgramDecl(fd))
                    facts_.extras.insert("r\t" + std::to_string(c.id));
                if (auto* m = dyn_cast<CXXMethodDecl>(fd))
                    c.copying = m->isCopyAssignmentOperator() || m->isMoveAssignmentOperator();
                if (auto* ctor = dyn_cast<CXXConstructorDecl>(fd)) {
                    c.copying = ctor->isCopyOrMoveConstructor();
                    Call(c.id, InitialiserOf(ctor->getParent()), "", false);
                }
                // Its body is seen: what it reads of its object and reference parameters is written down.
                facts_.extras.insert("B\t" + std::to_string(c.id));
            }
            stack_.push_back(c);
            bool ok = RecursiveASTVisitor::TraverseDecl(d);
            stack_.pop_back();
            return ok;
        }
        if (auto* field = dyn_cast<FieldDecl>(d)) {
            DeclareField(field);
            if (!field->hasInClassInitializer())
                return true;
            auto* rd = dyn_cast<CXXRecordDecl>(field->getParent());
            Context c;
            c.id = rd && !rd->isDependentContext() ? InitialiserOf(rd) : -1;
            if (rd && rd->isDependentContext())
                c.id = InitialiserOfPattern(rd);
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
        if (auto* rd = dyn_cast<CXXRecordDecl>(d); rd && rd->isThisDeclarationADefinition())
            DeclareRecord(rd);
        return RecursiveASTVisitor::TraverseDecl(d);
    }

    bool TraverseConstructorInitializer(CXXCtorInitializer* init) {
        if (init->isMemberInitializer() && init->isWritten() && Current() >= 0 &&
            Tracked(init->getMember())) {
            const Context& c = stack_.back();
            bool isDefault = c.defaults != nullptr && Owns(c.defaults, init->getMember());
            // A constructor with a copy's signature copies only what it takes from the other object.
            if (auto* ctor = dyn_cast_or_null<CXXConstructorDecl>(c.function);
                isDefault && ctor && ctor->isCopyOrMoveConstructor() &&
                !TakesMemberOf(init->getInit(), ctor->getParamDecl(0)))
                isDefault = false;
            Use(init->getMember(), init->getInit(), Current(), "w", ValueOf(init->getInit()), isDefault);
        }
        return RecursiveASTVisitor::TraverseConstructorInitializer(init);
    }

    // --- what writes -------------------------------------------------------------------------------------

    // An expression that stands as a statement of its own: its value goes nowhere.
    void Discard(const Stmt* s) {
        if (auto* e = dyn_cast_or_null<Expr>(s))
            discarded_.insert(Bare(e));
    }

    bool VisitCompoundStmt(CompoundStmt* s) {
        for (Stmt* child : s->body())
            Discard(child);
        return true;
    }

    bool VisitIfStmt(IfStmt* s) {
        Discard(s->getThen());
        Discard(s->getElse());
        return true;
    }

    bool VisitWhileStmt(WhileStmt* s) {
        Discard(s->getBody());
        return true;
    }

    bool VisitDoStmt(DoStmt* s) {
        Discard(s->getBody());
        return true;
    }

    bool VisitSwitchCase(SwitchCase* s) {
        Discard(s->getSubStmt());
        return true;
    }

    bool VisitLabelStmt(LabelStmt* s) {
        Discard(s->getSubStmt());
        return true;
    }

    bool VisitAttributedStmt(AttributedStmt* s) {
        Discard(s->getSubStmt());
        return true;
    }

    bool VisitForStmt(ForStmt* s) {
        Discard(s->getInit());
        Discard(s->getInc());
        Discard(s->getBody());
        return true;
    }

    bool VisitCXXForRangeStmt(CXXForRangeStmt* s) {
        Discard(s->getBody());
        // The loop's hidden range reference only reads; a loop variable that is a non-const reference stands
        // for the elements: what the body does with it, it does with the range.
        if (VarDecl* range =
                s->getRangeStmt() ? dyn_cast_or_null<VarDecl>(s->getRangeStmt()->getSingleDecl()) : nullptr)
            hiddenRanges_.insert(range);
        VarDecl* loop = s->getLoopVariable();
        QualType t = loop->getType();
        if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) {
            if (isa<DecompositionDecl>(loop))
                Mark(s->getRangeInit(), kWrite | kRead, "v");
            else
                Alias(loop, s->getRangeInit());
        }
        return true;
    }

    bool VisitBinaryOperator(BinaryOperator* op) {
        if (op->getOpcode() == BO_Assign) {
            // `a = b = v` reads back only what it has just written. A call's result assigned in a constructor
            // is made there, not a default.
            Mark(op->getLHS(), kWrite, AssignedValue(op->getRHS()));
            // A pointer kept (in a library's record, say) is used to write and to read.
            QualType t = op->getLHS()->getType();
            if (t->isPointerType() && !t->getPointeeType().isConstQualified())
                Mark(op->getRHS(), kWrite | kRead | kThroughPointer, "m");
        } else if (op->isAssignmentOp()) {
            // A value moved on (`n += k`) is no default, in a reset too; it is read only where it is used.
            Mark(op->getLHS(), kWrite | (Used(op) ? kRead : 0), "m");
        } else if (op->getOpcode() == BO_Comma) {
            discarded_.insert(Bare(op->getLHS()));
        } else if ((op->getOpcode() == BO_PtrMemD || op->getOpcode() == BO_PtrMemI) && Current() >= 0 &&
                   op->getRHS()->getType()->isMemberPointerType()) {
            std::string kind = "r";
            if (auto it = marks_.find(op); it != marks_.end() && (it->second.flags & kWrite))
                kind = (it->second.flags & kRead) ? "rw" : "w";
            facts_.project.insert(Current());
            facts_.extras.insert("K\t" + std::to_string(Current()) + "\t" +
                                 op->getRHS()->getType().getCanonicalType().getAsString() + "\t" + kind +
                                 "\t" + Where(op->getExprLoc()));
        }
        return true;
    }

    bool VisitUnaryOperator(UnaryOperator* op) {
        if (op->isIncrementDecrementOp())
            Mark(op->getSubExpr(), kWrite | (Used(op) ? kRead : 0), "m");
        // A pointer to a member (`&T::x`) is no use itself; each `.*` of its type is a use of the field.
        if (op->getOpcode() == UO_AddrOf && op->getType()->isMemberPointerType() && Current() >= 0)
            if (auto* ref = dyn_cast<DeclRefExpr>(op->getSubExpr()->IgnoreParens());
                ref && isa<FieldDecl>(ref->getDecl()) && Tracked(ref->getDecl())) {
                marks_[ref].flags |= kBound;
                DeclareField(cast<FieldDecl>(ref->getDecl()));
                facts_.project.insert(Current());
                facts_.extras.insert("k\t" + FieldKey(ref->getDecl()) + "\t" + std::to_string(Current()) +
                                     "\t" + op->getType().getCanonicalType().getAsString());
            }
        return true;
    }

    bool VisitCStyleCastExpr(CStyleCastExpr* e) {
        if (e->getType()->isVoidType())
            discarded_.insert(Bare(e->getSubExpr()));
        View(e);
        return true;
    }

    bool VisitCXXReinterpretCastExpr(CXXReinterpretCastExpr* e) {
        View(e);
        return true;
    }

    bool VisitCXXStaticCastExpr(CXXStaticCastExpr* e) {
        if (e->getType()->isVoidType())
            discarded_.insert(Bare(e->getSubExpr()));
        View(e);
        return true;
    }

    bool VisitVarDecl(VarDecl* v) {
        if (!isa<ParmVarDecl>(v))
            Destroyed(v->getType());
        if (v->getInit() == nullptr || hiddenRanges_.count(v))
            return true;
        QualType t = v->getType();
        if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) {
            // A named reference stands for what it is bound to; a structured binding's names are not
            // followed, so its whole is read and written.
            if (isa<DecompositionDecl>(v))
                Mark(v->getInit(), kWrite | kRead, "v");
            else
                Alias(v, v->getInit());
        } else if (IsRefWrapper(t)) {
            Alias(v, v->getInit());
        } else if (t->isPointerType() && !t->getPointeeType().isConstQualified()) {
            // What a pointer variable is used for is not followed: the field it points into is both.
            Mark(v->getInit(), kWrite | kRead | kThroughPointer, "v");
        }
        return true;
    }

    bool VisitReturnStmt(ReturnStmt* s) {
        const FunctionDecl* fd = stack_.back().function;
        if (s->getRetValue() == nullptr || fd == nullptr)
            return true;
        QualType t = fd->getReturnType();
        // A field handed out by non-const reference or pointer: each caller's use of the result is a use of
        // it.
        bool reference =
            (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) || IsRefWrapper(t);
        bool pointer = t->isPointerType() && !t->getPointeeType().isConstQualified();
        if ((reference || pointer) && Current() >= 0) {
            std::vector<End> ends;
            Bind(s->getRetValue(), pointer, ends);
            for (const End& end : ends) {
                if (end.field != nullptr)
                    HandOut(end.field);
                else
                    facts_.extras.insert(std::string(end.isVirtual ? "V" : "H") + "\t" +
                                         std::to_string(Current()) + "\t" +
                                         std::to_string(FunctionNumber(end.callee)));
            }
        }
        return true;
    }

    bool VisitInitListExpr(InitListExpr* list) {
        InitListExpr* sem = list->isSemanticForm() ? list : list->getSemanticForm();
        if (sem == nullptr || !lists_.insert(sem).second || Current() < 0)
            return true;
        // Pointers kept in an array or a braced list (`{&a, &b}`) are used to write and to read.
        if (const ArrayType* at = sem->getType()->getAsArrayTypeUnsafe()) {
            QualType element = at->getElementType();
            if (element->isPointerType() && !element->getPointeeType().isConstQualified())
                for (const Expr* init : sem->inits())
                    Mark(init, kWrite | kRead | kThroughPointer, "m");
            return true;
        }
        const RecordType* rt = sem->getType()->getAs<RecordType>();
        if (rt == nullptr)
            return true;
        const RecordDecl* rd = rt->getDecl()->getDefinition();
        if (rd == nullptr)
            return true;
        if (auto* crd = dyn_cast<CXXRecordDecl>(rd)) {
            Call(Current(), InitialiserOf(crd), "", false);
            // An aggregate given by braces calls no constructor, and is destroyed all the same.
            Destroyed(sem->getType());
        }
        unsigned index = 0;
        if (auto* crd = dyn_cast<CXXRecordDecl>(rd))
            index = crd->getNumBases();
        if (rd->isUnion()) {
            if (const FieldDecl* f = sem->getInitializedFieldInUnion(); f && sem->getNumInits() > 0)
                Given(f, sem->getInit(0));
            return true;
        }
        for (const FieldDecl* f : rd->fields()) {
            if (index >= sem->getNumInits())
                break;
            Given(f, sem->getInit(index++));
        }
        return true;
    }

    bool VisitCallExpr(CallExpr* call) {
        const FunctionDecl* callee = call->getDirectCallee();
        if (callee == nullptr)
            return true;
        const Expr* calleeExpr = call->getCallee()->IgnoreParenImpCasts();
        callees_.insert(calleeExpr);
        if (auto* unary = dyn_cast<UnaryOperator>(calleeExpr))
            callees_.insert(unary->getSubExpr()->IgnoreParenImpCasts());
        unsigned skip = 0;
        const auto* method = dyn_cast<CXXMethodDecl>(callee);
        if (isa<CXXOperatorCallExpr>(call) && method != nullptr)
            skip = 1;
        std::string args;
        std::string name = callee->getNameAsString();
        bool std = callee->isInStdNamespace();
        bool passThrough = std && (name == "move" || name == "forward" || name == "swap" ||
                                   name == "exchange" || name == "addressof" || name == "as_const");
        for (unsigned i = skip; i < call->getNumArgs(); ++i) {
            unsigned p = i - skip;
            const Expr* arg = call->getArg(i);
            args += IsZero(arg) ? 'z' : '-';
            if (p >= callee->getNumParams()) {
                // An address handed to a C variadic parameter (sscanf's) is written through.
                if (callee->isVariadic() && IsAddressOf(arg))
                    Mark(arg, kWrite | kThroughPointer, "m");
                continue;
            }
            QualType t = callee->getParamDecl(p)->getType();
            if (passThrough && call->getNumArgs() > 0) {
                // move, forward, addressof and as_const are the object itself: what is done with their result
                // is done with it. swap reads and writes both; exchange writes its first and reads it where
                // the old value is used.
                if (name == "move" || name == "forward" || name == "addressof" || name == "as_const")
                    ThroughResult(call, arg);
                else if (name == "swap")
                    Mark(arg, kWrite | kRead, "v");
                else if (p == 0)
                    Mark(arg, kWrite | (Used(call) ? kRead : 0),
                         call->getNumArgs() > 1 ? ValueOf(call->getArg(1)) : "v");
                continue;
            }
            // A forwarding reference passes the object on; what it is passed to is not followed, so it is
            // read, and a non-const pointer it passes on is used to write and to read.
            if (Forwarding(callee, p)) {
                if (IsWritablePointer(arg->getType()))
                    Mark(arg, kWrite | kRead | kThroughPointer, "m");
                continue;
            }
            if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified() &&
                SwapsWithTemporary(call)) {
                // `T().swap(field)` empties the field into a temporary that only goes away.
                Mark(arg, kWrite, "z");
            } else if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) {
                // The callee may read what it is handed to write: it reads it where its body reads the
                // parameter, or where its body is not seen.
                Mark(arg, kWrite | kRead,
                     ByReference(callee, p, isa<CXXMethodDecl>(callee) && IsVirtualCall(call)));
            } else if (t->isPointerType() && !t->getPointeeType().isConstQualified()) {
                // Through a pointer the callee reads as well as writes (an array decayed, an address), except
                // what a copy only fills or an algorithm only writes.
                bool onlyWritten = (t->getPointeeType()->isVoidType() && CopiedInto(call, callee, arg)) ||
                                   (std && OutputIterator(name, call->getNumArgs()) &&
                                    IsOutputArgument(name, call->getNumArgs(), i));
                // What a callee keeps a pointer to use both ways (a pool's storage) is no default. One of the
                // program's reads through it where its body does.
                std::string value = onlyWritten ? "v" : "m";
                if (!onlyWritten && ProgramDecl(callee) &&
                    !(isa<CXXMethodDecl>(callee) && IsVirtualCall(call)) && Current() >= 0)
                    value = "B" + std::to_string(FunctionNumber(callee)) + "." + std::to_string(p);
                Mark(arg, kWrite | kThroughPointer | (onlyWritten ? 0 : kRead), value);
            }
        }
        if (std && OutputIterator(name, call->getNumArgs()))
            for (unsigned i : OutputArguments(name, call->getNumArgs()))
                if (i < call->getNumArgs())
                    Mark(call->getArg(i), kWrite, "v");
        if (std && (name == "begin" || name == "end" || name == "data" || name == "size") &&
            call->getNumArgs() == 1)
            ThroughResult(call, call->getArg(0));
        if (Current() < 0)
            return true;
        bool isVirtual = IsVirtualCall(call);
        Call(Current(), FunctionNumber(callee), args, isVirtual);
        // What the caller does with what an accessor of the program hands out, it does with the field there.
        auto it = marks_.find(call);
        if (HandsOut(callee) && (it == marks_.end() || !(it->second.flags & kBound))) {
            std::string kind = "r", value = "-";
            if (it != marks_.end() && (it->second.flags & kWrite)) {
                kind = (it->second.flags & kRead) ? "rw" : "w";
                value = it->second.value;
            }
            Through(callee, isVirtual, call, kind, value);
        }
        return true;
    }

    static bool IsVirtualCall(const CallExpr* call) {
        const auto* method = dyn_cast_or_null<CXXMethodDecl>(call->getDirectCallee());
        if (method == nullptr || !method->isVirtual())
            return false;
        const Expr* calleeExpr = call->getCallee()->IgnoreParenImpCasts();
        if (auto* member = dyn_cast<MemberExpr>(calleeExpr))
            return !member->hasQualifier();
        return isa<CXXOperatorCallExpr>(call);
    }

    // A function of the program that returns a non-const reference or pointer.
    bool HandsOut(const FunctionDecl* fd) {
        QualType t = fd->getReturnType();
        if (!IsRefWrapper(t) &&
            (!(t->isLValueReferenceType() || t->isPointerType()) || t->getPointeeType().isConstQualified()))
            return false;
        return ProgramDecl(fd);
    }

    // std::atomic_ref: a reference by value, each of whose uses is a use of what it refers to.
    static bool IsRefWrapper(QualType t) {
        const CXXRecordDecl* rd = t->getAsCXXRecordDecl();
        return rd != nullptr && rd->isInStdNamespace() && rd->getDeclName().isIdentifier() &&
               (rd->getName() == "atomic_ref" || rd->getName() == "__atomic_ref");
    }

    void Through(const FunctionDecl* callee, bool isVirtual, const Expr* at, const std::string& kind,
                 const std::string& value) {
        facts_.project.insert(Current());
        facts_.extras.insert(std::string(isVirtual ? "T" : "t") + "\t" + std::to_string(Current()) + "\t" +
                             std::to_string(FunctionNumber(callee)) + "\t" + kind + "\t" + value + "\t" +
                             Where(at->getExprLoc()));
    }

    // A parameter declared `T&&` of the template's own type parameter.
    static bool Forwarding(const FunctionDecl* callee, unsigned p) {
        const FunctionDecl* pattern = callee->getTemplateInstantiationPattern();
        if (pattern == nullptr || pattern->getNumParams() == 0)
            return false;
        const ParmVarDecl* param = pattern->getParamDecl(std::min(p, pattern->getNumParams() - 1));
        QualType t = param->getType();
        if (auto* pack = t->getAs<PackExpansionType>())
            t = pack->getPattern();
        else if (p >= pattern->getNumParams())
            return false;
        const auto* ref = t->getAs<RValueReferenceType>();
        return ref != nullptr && !ref->getPointeeType().isConstQualified() &&
               ref->getPointeeType()->getAs<TemplateTypeParmType>() != nullptr;
    }

    bool VisitCXXMemberCallExpr(CXXMemberCallExpr* call) {
        ObjectCall(call, call->getMethodDecl(), call->getImplicitObjectArgument());
        return true;
    }

    bool VisitCXXOperatorCallExpr(CXXOperatorCallExpr* call) {
        auto* method = dyn_cast_or_null<CXXMethodDecl>(call->getDirectCallee());
        if (method != nullptr && call->getNumArgs() > 0)
            ObjectCall(call, method, call->getArg(0));
        return true;
    }

    bool VisitCXXConstructExpr(CXXConstructExpr* e) {
        const CXXConstructorDecl* ctor = e->getConstructor();
        // What a std::atomic_ref refers to is used as the reference is (see Bind and Mark).
        bool wrapper = IsRefWrapper(e->getType());
        std::string args;
        for (unsigned i = 0; i < e->getNumArgs(); ++i) {
            args += IsZero(e->getArg(i)) ? 'z' : '-';
            if (i >= ctor->getNumParams() || wrapper)
                continue;
            QualType t = ctor->getParamDecl(i)->getType();
            if (Forwarding(ctor, i)) {
                if (IsWritablePointer(e->getArg(i)->getType()))
                    Mark(e->getArg(i), kWrite | kRead | kThroughPointer, "m");
                continue;
            }
            if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified())
                Mark(e->getArg(i), kWrite | kRead, ByReference(ctor, i, false));
            else if (t->isPointerType() && !t->getPointeeType().isConstQualified())
                Mark(e->getArg(i), kWrite | kRead | kThroughPointer, "m");
        }
        if (Current() < 0)
            return true;
        Call(Current(), FunctionNumber(ctor), args, false);
        // An inherited constructor (`using Base::Base;`) runs the base's.
        if (ctor->isInheritingConstructor())
            if (const CXXConstructorDecl* base = ctor->getInheritedConstructor().getConstructor())
                Call(Current(), FunctionNumber(base), args, false);
        if (const CXXDestructorDecl* dtor = ctor->getParent()->getDestructor())
            Call(Current(), FunctionNumber(dtor), "", false);
        return true;
    }

    bool VisitCXXDeleteExpr(CXXDeleteExpr* e) {
        if (Current() < 0)
            return true;
        if (const CXXRecordDecl* rd = e->getDestroyedType()->getAsCXXRecordDecl())
            if (const CXXDestructorDecl* dtor = rd->getDestructor())
                Call(Current(), FunctionNumber(dtor), "", dtor->isVirtual());
        if (const FunctionDecl* del = e->getOperatorDelete())
            Call(Current(), FunctionNumber(del), "", false);
        return true;
    }

    bool VisitCXXNewExpr(CXXNewExpr* e) {
        // Placement storage has the object built in it, used through the pointer the expression gives.
        for (const Expr* place : e->placement_arguments())
            if (place->getType()->isPointerType() && !place->getType()->getPointeeType().isConstQualified())
                Mark(place, kWrite | kRead | kThroughPointer, "m");
        if (Current() >= 0 && e->getOperatorNew() != nullptr)
            Call(Current(), FunctionNumber(e->getOperatorNew()), "", false);
        return true;
    }

    bool VisitCXXMethodDecl(CXXMethodDecl* m) {
        if (m->isDependentContext() || m->isInvalidDecl())
            return true;
        bool outside = false;
        for (const CXXMethodDecl* base : m->overridden_methods()) {
            facts_.extras.insert("o\t" + std::to_string(FunctionNumber(m)) + "\t" +
                                 std::to_string(FunctionNumber(base)));
            if (!ProgramDecl(base))
                outside = true;
        }
        // A method that overrides one of a library's classes is called by that library.
        if (outside && ProgramDecl(m))
            facts_.extras.insert("r\t" + std::to_string(FunctionNumber(m)));
        return true;
    }

    // --- the uses ----------------------------------------------------------------------------------------

    bool VisitMemberExpr(MemberExpr* e) {
        if (auto* self = dyn_cast<CXXThisExpr>(e->getBase()->IgnoreParenImpCasts())) {
            ownBases_.insert(self);
            if (isa<FieldDecl>(e->getMemberDecl()))
                SlotUse(e, "t");
        }
        if (auto* method = dyn_cast<CXXMethodDecl>(e->getMemberDecl())) {
            if (!callees_.count(e) && Current() >= 0 && !method->isDependentContext())
                Address(method);
            return true;
        }
        Record(e->getMemberDecl(), e);
        return true;
    }

    bool VisitDeclRefExpr(DeclRefExpr* e) {
        if (auto* fd = dyn_cast<FunctionDecl>(e->getDecl())) {
            if (!callees_.count(e) && Current() >= 0 && !fd->isDependentContext())
                Address(fd);
            return true;
        }
        if (auto* parm = dyn_cast<ParmVarDecl>(e->getDecl())) {
            // What a function does with a non-const reference parameter: does it read what it is handed?
            QualType t = parm->getType();
            if ((t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) ||
                IsWritablePointer(t)) {
                auto* owner = dyn_cast<FunctionDecl>(parm->getDeclContext());
                if (owner == stack_.back().function)
                    SlotUse(e, std::to_string(parm->getFunctionScopeIndex()));
                else if (owner != nullptr && !owner->isDependentContext())
                    facts_.extras.insert("P\t" + std::to_string(FunctionNumber(owner)) + "\t" +
                                         std::to_string(parm->getFunctionScopeIndex()));
            }
        }
        if (auto* v = dyn_cast<VarDecl>(e->getDecl()); v && aliases_.count(v)) {
            AliasUse(v, e);
            return true;
        }
        Record(e->getDecl(), e);
        return true;
    }

    // `this` used whole (passed on, `*this`, captured) reads the object.
    bool VisitCXXThisExpr(CXXThisExpr* e) {
        if (!ownBases_.count(e))
            ReadsOwn();
        return true;
    }

    bool VisitLambdaExpr(LambdaExpr* e) {
        const CXXMethodDecl* op = e->getCallOperator();
        if (Current() >= 0 && op != nullptr && !op->isDependentContext() &&
            op->getDescribedFunctionTemplate() == nullptr)
            Call(Current(), FunctionNumber(op), "", false);
        for (const LambdaCapture& capture : e->captures())
            if (capture.capturesThis())
                ReadsOwn();
        return true;
    }

    std::string Write() {
        // Only the functions that can reach the program's own code matter to what is live.
        std::vector<std::set<int>> callers(facts_.functions.size());
        for (auto& [from, tos] : facts_.callees)
            for (int to : tos)
                if (to < static_cast<int>(callers.size()))
                    callers[to].insert(from);
        std::set<int> keep = facts_.project;
        std::vector<int> todo(keep.begin(), keep.end());
        while (!todo.empty()) {
            int n = todo.back();
            todo.pop_back();
            if (n >= static_cast<int>(callers.size()))
                continue;
            for (int from : callers[n])
                if (keep.insert(from).second)
                    todo.push_back(from);
        }
        std::string out;
        llvm::raw_string_ostream os(out);
        for (int n : keep)
            os << "f\t" << n << "\t" << facts_.functions[n] << "\n";
        for (const auto& line : facts_.fields)
            os << line << "\n";
        for (const auto& line : facts_.uses)
            os << line << "\n";
        for (const auto& line : facts_.calls) {
            llvm::StringRef rest = llvm::StringRef(line).drop_front(2);
            auto [from, tail] = rest.split('\t');
            auto [to, unused] = tail.split('\t');
            int a = 0, b = 0;
            from.getAsInteger(10, a);
            to.getAsInteger(10, b);
            if (keep.count(a) && keep.count(b))
                os << line << "\n";
        }
        for (const auto& line : facts_.extras) {
            llvm::SmallVector<llvm::StringRef, 4> parts;
            llvm::StringRef(line).split(parts, '\t');
            if (parts[0] == "P" || parts[0] == "B" || parts[0] == "C") {
                int n = 0, m = 0;
                if (parts[1].getAsInteger(10, n) || !keep.count(n))
                    continue;
                // What a function outside these calls does is not known here: it reads.
                if (parts[0] == "C" && (parts[3].getAsInteger(10, m) || !keep.count(m)))
                    os << "P\t" << parts[1] << "\t" << parts[2] << "\n";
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
            if (all || parts[0] == "o")
                os << line << "\n";
        }
        // An override's functions are named even when this unit only declares them.
        for (const auto& line : facts_.extras) {
            if (line[0] != 'o')
                continue;
            llvm::SmallVector<llvm::StringRef, 3> parts;
            llvm::StringRef(line).split(parts, '\t');
            for (size_t i = 1; i < parts.size(); ++i) {
                int n = 0;
                if (!parts[i].getAsInteger(10, n) && !keep.count(n)) {
                    keep.insert(n);
                    os << "f\t" << n << "\t" << facts_.functions[n] << "\n";
                }
            }
        }
        return os.str();
    }

private:
    int Current() const { return stack_.back().id; }

    // --- places ------------------------------------------------------------------------------------------

    llvm::StringRef FileOf(SourceLocation loc) {
        loc = sm_.getExpansionLoc(loc);
        FileID id = sm_.getFileID(loc);
        if (id.isInvalid())
            return {};
        auto it = files_.find(id);
        if (it != files_.end())
            return it->second;
        std::string rel;
        if (const FileEntry* entry = sm_.getFileEntryForID(id)) {
            llvm::SmallString<256> path(entry->tryGetRealPathName());
            if (path.empty())
                path = entry->getName();
            llvm::sys::path::remove_dots(path, true);
            llvm::StringRef p(path);
            if (p.startswith(root_ + "/"))
                rel = p.drop_front(root_.size() + 1).str();
        }
        return files_.try_emplace(id, rel).first->second;
    }

    bool InDirs(SourceLocation loc, bool fields) {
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

    bool ProgramDecl(const Decl* d) {
        if (auto* fd = dyn_cast<FunctionDecl>(d))
            if (const FunctionDecl* pattern = fd->getTemplateInstantiationPattern())
                d = pattern;
        return InDirs(d->getLocation(), false);
    }

    std::string Where(SourceLocation loc) {
        SourceLocation e = sm_.getExpansionLoc(loc);
        return FileOf(e).str() + ":" + std::to_string(sm_.getExpansionLineNumber(e)) + ":" +
               std::to_string(sm_.getExpansionColumnNumber(e));
    }

    // --- functions ---------------------------------------------------------------------------------------

    std::string FunctionName(const FunctionDecl* fd) {
        fd = fd->getCanonicalDecl();
        std::string name;
        if (!mangle_->shouldMangleDeclName(fd)) {
            name = fd->getNameAsString();
        } else {
            llvm::raw_string_ostream os(name);
            if (auto* ctor = dyn_cast<CXXConstructorDecl>(fd))
                mangle_->mangleName(GlobalDecl(ctor, Ctor_Complete), os);
            else if (auto* dtor = dyn_cast<CXXDestructorDecl>(fd))
                mangle_->mangleName(GlobalDecl(dtor, Dtor_Complete), os);
            else
                mangle_->mangleName(GlobalDecl(fd), os);
            os.flush();
        }
        if (!fd->isExternallyVisible())
            name += "@" + FileOf(fd->getLocation()).str();
        return name;
    }

    int FunctionNumber(const FunctionDecl* fd) {
        fd = fd->getCanonicalDecl();
        auto it = functionNumbers_.find(fd);
        if (it != functionNumbers_.end())
            return it->second;
        int n = facts_.Number(FunctionName(fd));
        functionNumbers_[fd] = n;
        if (ProgramDecl(fd))
            facts_.project.insert(n);
        return n;
    }

    std::string RecordKey(const CXXRecordDecl* rd) {
        if (const CXXRecordDecl* pattern = rd->getTemplateInstantiationPattern())
            rd = pattern;
        if (const CXXRecordDecl* def = rd->getDefinition())
            rd = def;
        return Where(rd->getLocation());
    }

    int InitialiserOf(const CXXRecordDecl* rd) { return InitialiserOfPattern(rd); }

    int InitialiserOfPattern(const CXXRecordDecl* rd) {
        int n = facts_.Number("<init " + RecordKey(rd) + ">");
        facts_.project.insert(n);
        return n;
    }

    void Call(int from, int to, const std::string& args, bool isVirtual) {
        if (from < 0 || to < 0)
            return;
        facts_.calls.insert(std::string(isVirtual ? "v" : "c") + "\t" + std::to_string(from) + "\t" +
                            std::to_string(to) + "\t" + args);
        facts_.callees[from].insert(to);
    }

    void Address(const FunctionDecl* fd) {
        int to = FunctionNumber(fd);
        facts_.extras.insert("a\t" + std::to_string(Current()) + "\t" + std::to_string(to));
        facts_.callees[Current()].insert(to);
    }

    // Default constructor, destructor, copy and move, and an argument-less reset of the class's own state.
    static bool IsDefaultFunction(const CXXMethodDecl* m) {
        if (auto* ctor = dyn_cast<CXXConstructorDecl>(m))
            return ctor->getNumParams() == 0 || ctor->isCopyOrMoveConstructor();
        if (isa<CXXDestructorDecl>(m))
            return true;
        if (m->isCopyAssignmentOperator() || m->isMoveAssignmentOperator())
            return true;
        if (m->getNumParams() != 0 || !m->getDeclName().isIdentifier())
            return false;
        llvm::StringRef name = m->getName();
        for (const char* prefix :
             {"Reset", "Clear", "Finalize", "Finalise", "Release", "Shutdown", "Destroy"})
            if (name.startswith(prefix))
                return true;
        return false;
    }

    // An expression that uses a member of the parameter (`other.m_x`), or the whole of it as a base.
    static bool TakesMemberOf(const Stmt* s, const ParmVarDecl* parm) {
        if (s == nullptr)
            return false;
        if (auto* member = dyn_cast<MemberExpr>(s))
            if (auto* ref = dyn_cast<DeclRefExpr>(member->getBase()->IgnoreParenImpCasts());
                ref && ref->getDecl() == parm)
                return true;
        if (auto* ctor = dyn_cast<CXXConstructExpr>(s);
            ctor && ctor->getConstructor()->isCopyOrMoveConstructor())
            for (const Expr* arg : ctor->arguments())
                if (auto* ref = dyn_cast<DeclRefExpr>(arg->IgnoreParenImpCasts());
                    ref && ref->getDecl() == parm)
                    return true;
        for (const Stmt* child : s->children())
            if (TakesMemberOf(child, parm))
                return true;
        return false;
    }

    // The fields whose writes in this default function are defaults: a constructor's own class's, a reset's
    // and destructor's also those it inherits.
    static bool OwnsDefault(const Context& c, const ValueDecl* field) {
        if (c.defaults == nullptr)
            return false;
        if (isa_and_nonnull<CXXConstructorDecl>(c.function)) {
            auto* owner = dyn_cast<CXXRecordDecl>(field->getDeclContext());
            return owner != nullptr && owner->getCanonicalDecl() == c.defaults->getCanonicalDecl();
        }
        return Owns(c.defaults, field);
    }

    static bool Owns(const CXXRecordDecl* cls, const ValueDecl* field) {
        auto* owner = dyn_cast<CXXRecordDecl>(field->getDeclContext());
        if (owner == nullptr)
            return false;
        cls = cls->getCanonicalDecl();
        owner = owner->getCanonicalDecl();
        return cls == owner || (cls->hasDefinition() && cls->isDerivedFrom(owner));
    }

    // --- fields ------------------------------------------------------------------------------------------

    // Constants, references and locks are fixed or used through guards: not state that flows.
    static bool IsState(QualType t) {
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

    bool Tracked(const ValueDecl* d) {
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
            yes = v->hasGlobalStorage() && !v->isConstexpr() && !isa<ParmVarDecl>(v) &&
                  IsState(v->getType()) && !v->isImplicit();
            for (const VarDecl* r : v->redecls())
                yes = yes && InDirs(r->getLocation(), true);
        }
        tracked_[d] = yes;
        return yes;
    }

    // Where it is declared, and its name: fields a macro declares share their place.
    std::string FieldKey(const ValueDecl* d) {
        if (auto* v = dyn_cast<VarDecl>(d))
            if (VarDecl* pattern = v->getTemplateInstantiationPattern())
                d = pattern;
        return Where(d->getLocation()) + " " + d->getNameAsString();
    }

    static std::string OwnerName(const DeclContext* dc) {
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
    std::string Held(QualType t) {
        while (const ArrayType* at = t->getAsArrayTypeUnsafe())
            t = at->getElementType();
        if (const CXXRecordDecl* rd = t->getAsCXXRecordDecl(); rd && InDirs(rd->getLocation(), true))
            return RecordKey(rd);
        return "-";
    }

    void DeclareRecord(const CXXRecordDecl* rd) {
        if (rd->isLambda() || !InDirs(rd->getLocation(), true))
            return;
        for (const FieldDecl* f : rd->fields())
            DeclareField(f);
    }

    void DeclareField(const FieldDecl* f) {
        if (!Tracked(f))
            return;
        std::string held = Held(f->getType());
        std::string flags = "-";
        if (f->hasInClassInitializer() && f->getInClassInitializer() != nullptr)
            flags = ValueOf(f->getInClassInitializer());
        const auto* parent = cast<CXXRecordDecl>(f->getParent());
        facts_.fields.insert("d\t" + FieldKey(f) + "\t" + OwnerName(f->getDeclContext()) + "::" +
                             f->getNameAsString() + "\t" + RecordKey(parent) + "\t" + held + "\t" + flags);
    }

    void DeclareVariable(const VarDecl* v) {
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
        facts_.fields.insert("d\t" + FieldKey(first) + "\t" + OwnerName(first->getDeclContext()) +
                             "::" + first->getNameAsString() + "\t" + record + "\t" + Held(v->getType()) +
                             "\t" + flags);
    }

    void Record(const ValueDecl* d, const Expr* e) {
        if (Current() < 0 || !Tracked(d) || stack_.back().generated)
            return;
        auto it = marks_.find(e);
        if (it != marks_.end() && (it->second.flags & kBound))
            return;
        std::string kind = "r";
        std::string value = "-";
        bool isDefault = stack_.back().defaultContext;
        if (it != marks_.end() && (it->second.flags & kWrite)) {
            kind = (it->second.flags & kRead) ? "rw" : "w";
            value = it->second.value;
            const Context& c = stack_.back();
            if (OwnsDefault(c, d))
                isDefault = true;
        }
        if (kind == "r" && stack_.back().copying && stack_.back().defaults != nullptr &&
            Owns(stack_.back().defaults, d))
            return;
        if (auto* v = dyn_cast<VarDecl>(d))
            d = v->getCanonicalDecl();
        Use(d, e, Current(), kind, value, isDefault && kind != "r");
    }

    void Use(const ValueDecl* d, const Expr* at, int function, const std::string& kind,
             const std::string& value, bool isDefault) {
        if (auto* v = dyn_cast<VarDecl>(d)) {
            DeclareVariable(v);
            d = v->getCanonicalDecl();
        } else if (auto* f = dyn_cast<FieldDecl>(d)) {
            DeclareField(f);
        }
        SourceLocation loc = at != nullptr ? at->getExprLoc() : d->getLocation();
        facts_.uses.insert("u\t" + FieldKey(d) + "\t" + std::to_string(function) + "\t" + kind + "\t" +
                           value + "\t" + (isDefault ? "d" : "-") + "\t" + Where(loc));
        facts_.project.insert(function);
    }

    // A value given to a field in an aggregate's braces.
    void Given(const FieldDecl* f, const Expr* init) {
        if (init == nullptr || isa<ImplicitValueInitExpr>(init) || isa<CXXDefaultInitExpr>(init))
            return;
        // A pointer kept in a record (a table of from/to pairs) is used to write and to read.
        QualType t = f->getType();
        if (t->isPointerType() && !t->getPointeeType().isConstQualified())
            Mark(init, kWrite | kRead | kThroughPointer, "m");
        if (!Tracked(f))
            return;
        Use(f, init, Current(), "w", ValueOf(init), false);
    }

    // --- marking the written lvalue ----------------------------------------------------------------------

    // What a use does to the expression that designates the field, kept until the use is recorded. `value`
    // must not refer into marks_, which may grow here.
    void Note(const Expr* e, unsigned flags, const std::string& value) {
        Written& w = marks_[e];
        w.flags |= flags & ~kThroughPointer;
        w.value = value;
    }

    // `value` is a copy: it may come from marks_, which grows here.
    void Mark(const Expr* e, unsigned flags, std::string value) {
        while (e != nullptr) {
            e = e->IgnoreParens();
            if (auto* cast = dyn_cast<ImplicitCastExpr>(e)) {
                CastKind k = cast->getCastKind();
                if (k == CK_LValueToRValue) {
                    // A pointer parameter used to reach what it points to: what its function does with it.
                    if (flags & kThroughPointer)
                        if (auto* ref = dyn_cast<DeclRefExpr>(cast->getSubExpr()->IgnoreParens());
                            ref && IsPointerParameter(ref->getDecl())) {
                            Note(ref, flags, value);
                        }
                    return;
                }
                if (k == CK_ArrayToPointerDecay && !(flags & kThroughPointer))
                    return;
                e = cast->getSubExpr();
                continue;
            }
            if (const Expr* inner = Unwrapped(e)) {
                e = inner;
                continue;
            }
            if (auto* cast = dyn_cast<CXXFunctionalCastExpr>(e); cast && IsRefWrapper(cast->getType())) {
                e = cast->getSubExpr();
                continue;
            }
            if (auto* ctor = dyn_cast<CXXConstructExpr>(e); ctor && IsRefWrapper(ctor->getType())) {
                if (ctor->getNumArgs() != 1)
                    return;
                e = ctor->getArg(0);
                flags &= ~kThroughPointer;
                continue;
            }
            if (auto* cond = dyn_cast<AbstractConditionalOperator>(e)) {
                Mark(cond->getTrueExpr(), flags, value);
                e = cond->getFalseExpr();
                continue;
            }
            if (auto* op = dyn_cast<BinaryOperator>(e)) {
                if (op->getOpcode() == BO_Comma) {
                    e = op->getRHS();
                    continue;
                }
                // `object.*member`: the member it names (see VisitBinaryOperator), a part of the object.
                if (op->getOpcode() == BO_PtrMemD || op->getOpcode() == BO_PtrMemI) {
                    Note(e, flags, value);
                    if (op->getOpcode() == BO_PtrMemI)
                        return;
                    e = op->getLHS();
                    flags &= ~kThroughPointer;
                    continue;
                }
                if (op->isAssignmentOp()) { // (a = b) = c
                    e = op->getLHS();
                    continue;
                }
                return;
            }
            if (auto* op = dyn_cast<UnaryOperator>(e)) {
                if (op->getOpcode() == UO_AddrOf && (flags & kThroughPointer)) {
                    e = op->getSubExpr();
                    flags &= ~kThroughPointer;
                    continue;
                }
                if (op->getOpcode() == UO_Deref && HandedOutBy(op->getSubExpr())) {
                    e = op->getSubExpr();
                    continue;
                }
                if (op->getOpcode() == UO_Deref) {
                    e = op->getSubExpr();
                    flags |= kThroughPointer;
                    continue;
                }
                if (op->isPrefix() && op->isIncrementDecrementOp()) {
                    e = op->getSubExpr();
                    continue;
                }
                return;
            }
            if (auto* sub = dyn_cast<ArraySubscriptExpr>(e)) {
                const Expr* base = sub->getBase()->IgnoreParens();
                if (auto* decay = dyn_cast<ImplicitCastExpr>(base);
                    decay && decay->getCastKind() == CK_ArrayToPointerDecay) {
                    e = decay->getSubExpr();
                    flags &= ~kThroughPointer;
                    continue;
                }
                e = base;
                flags |= kThroughPointer;
                continue;
            }
            if (isa<CallExpr>(e)) {
                Note(e, flags, value);
                return;
            }
            if (isa<MemberExpr>(e) || isa<DeclRefExpr>(e)) {
                Note(e, flags, value);
                // A part written writes the whole that holds it, or the field an accessor hands out by
                // pointer.
                if (auto* member = dyn_cast<MemberExpr>(e); member && !member->isArrow()) {
                    e = member->getBase();
                    flags &= ~kThroughPointer;
                    continue;
                }
                if (auto* member = dyn_cast<MemberExpr>(e); member && HandedOutBy(member->getBase())) {
                    e = member->getBase();
                    continue;
                }
                return;
            }
            return;
        }
    }

    // --- references that outlive the expression ----------------------------------------------------------

    // Collects what an lvalue (or, with `pointer`, the pointer value) designates, and marks those
    // expressions bound so that the binding itself is no use.
    void Bind(const Expr* e, bool pointer, std::vector<End>& ends) {
        while (e != nullptr) {
            e = e->IgnoreParens();
            if (auto* cast = dyn_cast<CastExpr>(e)) {
                CastKind k = cast->getCastKind();
                if (k == CK_ArrayToPointerDecay && pointer) {
                    pointer = false;
                } else if (k != CK_NoOp && k != CK_DerivedToBase && k != CK_UncheckedDerivedToBase &&
                           k != CK_ConstructorConversion) {
                    return;
                }
                e = cast->getSubExpr();
                continue;
            }
            if (const Expr* inner = Unwrapped(e)) {
                e = inner;
                continue;
            }
            if (auto* ctor = dyn_cast<CXXConstructExpr>(e); ctor && IsRefWrapper(ctor->getType())) {
                if (ctor->getNumArgs() != 1)
                    return;
                e = ctor->getArg(0);
                continue;
            }
            if (auto* cond = dyn_cast<AbstractConditionalOperator>(e)) {
                Bind(cond->getTrueExpr(), pointer, ends);
                e = cond->getFalseExpr();
                continue;
            }
            if (auto* op = dyn_cast<BinaryOperator>(e); op && op->getOpcode() == BO_Comma) {
                e = op->getRHS();
                continue;
            }
            if (auto* op = dyn_cast<UnaryOperator>(e)) {
                if (op->getOpcode() != UO_AddrOf || !pointer)
                    return;
                pointer = false;
                e = op->getSubExpr();
                continue;
            }
            if (pointer)
                return;
            if (auto* sub = dyn_cast<ArraySubscriptExpr>(e)) {
                auto* decay = dyn_cast<ImplicitCastExpr>(sub->getBase()->IgnoreParens());
                if (decay == nullptr || decay->getCastKind() != CK_ArrayToPointerDecay)
                    return;
                e = decay->getSubExpr();
                continue;
            }
            if (auto* member = dyn_cast<MemberExpr>(e)) {
                if (Tracked(member->getMemberDecl())) {
                    marks_[e].flags |= kBound;
                    ends.push_back({member->getMemberDecl(), nullptr, false});
                }
                if (member->isArrow())
                    return;
                e = member->getBase(); // a part: the whole that holds it by value too
                continue;
            }
            if (auto* ref = dyn_cast<DeclRefExpr>(e)) {
                auto* v = dyn_cast<VarDecl>(ref->getDecl());
                if (v == nullptr)
                    return;
                auto alias = aliases_.find(v);
                if (alias != aliases_.end()) {
                    marks_[e].flags |= kBound;
                    ends.insert(ends.end(), alias->second.begin(), alias->second.end());
                } else if (Tracked(v)) {
                    marks_[e].flags |= kBound;
                    ends.push_back({v, nullptr, false});
                }
                return;
            }
            if (auto* call = dyn_cast<CallExpr>(e)) {
                const FunctionDecl* callee = call->getDirectCallee();
                if (callee == nullptr)
                    return;
                const auto* method = dyn_cast<CXXMethodDecl>(callee);
                const Expr* object = nullptr;
                if (auto* mc = dyn_cast<CXXMemberCallExpr>(call))
                    object = mc->getImplicitObjectArgument();
                else if (isa<CXXOperatorCallExpr>(call) && method != nullptr && call->getNumArgs() > 0)
                    object = call->getArg(0);
                if (callee->isInStdNamespace() && callee->getDeclName().isIdentifier() &&
                    (callee->getName() == "move" || callee->getName() == "forward" ||
                     callee->getName() == "as_const") &&
                    call->getNumArgs() == 1) {
                    e = call->getArg(0);
                    continue;
                }
                if (HandsOut(callee)) {
                    marks_[e].flags |= kBound;
                    ends.push_back({nullptr, callee, IsVirtualCall(call)});
                }
                // What a non-const member of an object held by value hands out (`list[i]`, `list.front()`) is
                // a part of it; what a const member hands out (`*pointer`) is not.
                if (object != nullptr && method != nullptr && !method->isConst() &&
                    !object->getType()->isPointerType() && callee->getReturnType()->isLValueReferenceType()) {
                    e = object;
                    continue;
                }
                return;
            }
            return;
        }
    }

    // A call of an accessor of the program that hands out a pointer.
    bool HandedOutBy(const Expr* e) {
        auto* call = dyn_cast<CallExpr>(e->IgnoreParenImpCasts());
        return call != nullptr && call->getDirectCallee() != nullptr && call->getType()->isPointerType() &&
               HandsOut(call->getDirectCallee());
    }

    void Alias(const VarDecl* v, const Expr* init) {
        std::vector<End> ends;
        Bind(init, false, ends);
        if (!ends.empty())
            aliases_[v] = std::move(ends);
    }

    // A use of a named reference: the same use of what it stands for.
    void AliasUse(const VarDecl* v, const Expr* e) {
        if (Current() < 0 || stack_.back().generated)
            return;
        auto it = marks_.find(e);
        if (it != marks_.end() && (it->second.flags & kBound))
            return;
        std::string kind = "r", value = "-";
        if (it != marks_.end() && (it->second.flags & kWrite)) {
            kind = (it->second.flags & kRead) ? "rw" : "w";
            value = it->second.value;
        }
        const Context& c = stack_.back();
        for (const End& end : aliases_[v]) {
            if (end.field != nullptr)
                Use(end.field, e, Current(), kind, value,
                    kind != "r" && (c.defaultContext || OwnsDefault(c, end.field)));
            else
                Through(end.callee, end.isVirtual, e, kind, value);
        }
    }

    void HandOut(const ValueDecl* d) {
        if (auto* v = dyn_cast<VarDecl>(d)) {
            DeclareVariable(v);
            d = v->getCanonicalDecl();
        } else if (auto* f = dyn_cast<FieldDecl>(d)) {
            DeclareField(f);
        }
        facts_.project.insert(Current());
        facts_.extras.insert("h\t" + std::to_string(Current()) + "\t" + FieldKey(d));
    }

    // An object of a class type made here is destroyed here too.
    void Destroyed(QualType t) {
        if (Current() < 0)
            return;
        while (const ArrayType* at = t->getAsArrayTypeUnsafe())
            t = at->getElementType();
        if (t->isReferenceType())
            return;
        if (const CXXRecordDecl* rd = t->getAsCXXRecordDecl(); rd && rd->hasDefinition())
            if (const CXXDestructorDecl* dtor = rd->getDestructor(); dtor && !dtor->isTrivial())
                Call(Current(), FunctionNumber(dtor), "", false);
    }

    // A call that hands out its object (an accessor pair's non-const half, std::begin): what writes the
    // result writes the object.
    void ThroughResult(const Expr* call, const Expr* object) {
        auto it = marks_.find(call);
        if (it != marks_.end() && (it->second.flags & kWrite))
            Mark(object, it->second.flags | kThroughPointer, it->second.value);
    }

    void ObjectCall(const CallExpr* call, const CXXMethodDecl* method, const Expr* object) {
        if (method == nullptr || method->isStatic() || isa<CXXConstructorDecl>(method))
            return;
        // An atomic_ref's members are all const: what it does to what it refers to shows in their names.
        if (IsRefWrapper(method->getThisType()->getPointeeType()) && !AtomicWrites(method))
            return;
        if (method->isConst() && !IsRefWrapper(method->getThisType()->getPointeeType()))
            return;
        if (HasConstTwin(method)) {
            ThroughResult(call, object);
            return;
        }
        bool assigns = method->isCopyAssignmentOperator() || method->isMoveAssignmentOperator() ||
                       method->getOverloadedOperator() == OO_Equal;
        // An assignment's result reads back only what it has just written.
        bool used = Used(call) && !method->getReturnType()->isVoidType() && !assigns;
        // A reference handed out to be written (`map[key] = v`) or bound to a name reads nothing here.
        if (auto it = marks_.find(call);
            used && it != marks_.end() && method->getReturnType()->isLValueReferenceType() &&
            ((it->second.flags & kBound) || ((it->second.flags & kWrite) && !(it->second.flags & kRead))))
            used = false;
        std::string value = "v";
        if (method->getDeclName().isIdentifier()) {
            llvm::StringRef name = method->getName();
            if ((name == "clear" || name == "reset") &&
                call->getNumArgs() == (isa<CXXOperatorCallExpr>(call) ? 1 : 0))
                value = "z";
        }
        if (assigns) {
            if (call->getNumArgs() > 1)
                value = AssignedValue(call->getArg(1));
        }
        unsigned through = object->getType()->isPointerType() ? kThroughPointer : 0;
        const Expr* self = object->IgnoreParenImpCasts();
        if (isa<CXXThisExpr>(self)) {
            // A call on the function's own object reads it where the member called reads its own.
            if (method->isConst() || used || IsVirtualCall(call) || !ProgramDecl(method))
                ReadsOwn();
            else if (Current() >= 0)
                facts_.extras.insert("C\t" + std::to_string(Current()) + "\tt\t" +
                                     std::to_string(FunctionNumber(method)) + "\tt");
        }
        // A member of the standard library's containers and atomics writes only (it reads where its result
        // is used), and so does an assignment; swap reads as well. Any other non-const member may read the
        // object's state: one of the program's own reads it where its body reads its own object, one of
        // another library's always.
        bool pureWrite = assigns ||
                         (method->getParent()->isInStdNamespace() &&
                          !(method->getDeclName().isIdentifier() && method->getName() == "swap")) ||
                         (!used && PureWriteName(method));
        if (pureWrite) {
            Mark(object, kWrite | (used ? kRead : 0) | through, value);
            return;
        }
        if (used || !ProgramDecl(method) || IsVirtualCall(call))
            value = "v";
        else
            value = ByThis(method);
        Mark(object, kWrite | kRead | through, value);
    }

    // The value of a write by a member call on an object: b<method>.t (read too where the method reads its
    // own object).
    std::string ByThis(const CXXMethodDecl* method) {
        if (Current() < 0)
            return "v";
        return "b" + std::to_string(FunctionNumber(method)) + ".t";
    }

    // The function reads its own object (`this`).
    void ReadsOwn() {
        if (Current() >= 0 && isa_and_nonnull<CXXMethodDecl>(stack_.back().function))
            facts_.extras.insert("P\t" + std::to_string(Current()) + "\tt");
    }

    // How a use marked so uses the function's own object or parameter `slot`: a read, a pure write, or a
    // write that reads where a callee reads its own.
    void SlotUse(const Expr* e, const std::string& slot) {
        if (Current() < 0)
            return;
        auto it = marks_.find(e);
        if (it == marks_.end() || !(it->second.flags & kWrite) || (it->second.flags & kBound)) {
            facts_.extras.insert("P\t" + std::to_string(Current()) + "\t" + slot);
            return;
        }
        const std::string& value = it->second.value;
        if (!(it->second.flags & kRead))
            return;
        if (value.size() > 1 && value[0] == 'b') {
            llvm::StringRef rest = llvm::StringRef(value).drop_front(1);
            auto [callee, k] = rest.split('.');
            facts_.extras.insert("C\t" + std::to_string(Current()) + "\t" + slot + "\t" + callee.str() +
                                 "\t" + k.str());
            return;
        }
        facts_.extras.insert("P\t" + std::to_string(Current()) + "\t" + slot);
    }

    // The program's own containers and holders: an append, a clear, a release writes only.
    static bool PureWriteName(const CXXMethodDecl* m) {
        if (!m->getDeclName().isIdentifier())
            return false;
        llvm::StringRef name = m->getName();
        for (const char* w : {"Add", "Append", "Push", "PushBack", "PushFront", "RemoveAll", "MakeIdentity"})
            if (name == w)
                return true;
        return name.startswith("Clear") || name.startswith("Reset") || name.startswith("Release");
    }

    static bool AtomicWrites(const CXXMethodDecl* m) {
        if (m->getOverloadedOperator() != OO_None)
            return m->getOverloadedOperator() != OO_Call && !isa<CXXConversionDecl>(m);
        if (!m->getDeclName().isIdentifier())
            return false;
        llvm::StringRef name = m->getName();
        return name == "store" || name == "exchange" || name.startswith("compare_exchange") ||
               name.startswith("fetch_");
    }

    bool HasConstTwin(const CXXMethodDecl* m) {
        auto it = twins_.find(m);
        if (it != twins_.end())
            return it->second;
        bool twin = false;
        if (m->getDeclName().isIdentifier() || m->getOverloadedOperator() != OO_None) {
            for (const NamedDecl* other : m->getParent()->lookup(m->getDeclName())) {
                const auto* om = dyn_cast_or_null<CXXMethodDecl>(other->getAsFunction());
                if (om != nullptr && om != m && om->isConst() && om->getNumParams() == m->getNumParams()) {
                    twin = true;
                    break;
                }
            }
        }
        twins_[m] = twin;
        return twin;
    }

    // What a temporary's wrapping (its cleanups, materialisation or binding) holds; null for anything else.
    static const Expr* Unwrapped(const Expr* e) {
        if (auto* c = dyn_cast<ExprWithCleanups>(e))
            return c->getSubExpr();
        if (auto* m = dyn_cast<MaterializeTemporaryExpr>(e))
            return m->getSubExpr();
        if (auto* b = dyn_cast<CXXBindTemporaryExpr>(e))
            return b->getSubExpr();
        return nullptr;
    }

    // The expression a statement or a discarding cast stands for.
    static const Expr* Bare(const Expr* e) {
        while (true) {
            e = e->IgnoreParens();
            if (const Expr* inner = Unwrapped(e))
                e = inner;
            else if (auto* i = dyn_cast<ImplicitCastExpr>(e); i && i->getCastKind() == CK_ToVoid)
                e = i->getSubExpr();
            else
                return e;
        }
    }

    bool Used(const Expr* e) const { return !discarded_.count(Bare(e)); }

    // Standard algorithms and the arguments they write through.
    static bool OutputIterator(llvm::StringRef name, unsigned) {
        return name == "copy" || name == "copy_n" || name == "copy_backward" || name == "fill" ||
               name == "fill_n" || name == "transform" || name == "generate" || name == "generate_n" ||
               name == "iota" || name == "sort" || name == "stable_sort" || name == "reverse" ||
               name == "shuffle" || name == "copy_if" || name == "move" || name == "replace" ||
               name == "rotate";
    }

    static std::vector<unsigned> OutputArguments(llvm::StringRef name, unsigned n) {
        if (name == "copy" || name == "copy_if" || name == "copy_n" || name == "copy_backward")
            return {2};
        if (name == "move")
            return n == 3 ? std::vector<unsigned>{2} : std::vector<unsigned>{};
        if (name == "transform")
            return {n - 1};
        if (name == "fill_n" || name == "generate_n")
            return {0};
        return {0, 1};
    }

    // memcpy and its kin write the whole record the destination points to; memset with a zero clears it.
    // True where the call only fills its destination.
    bool CopiedInto(const CallExpr* call, const FunctionDecl* callee, const Expr* arg) {
        if (!callee->getDeclName().isIdentifier())
            return false;
        llvm::StringRef name = callee->getName();
        bool copy = name == "memcpy" || name == "memmove" || name == "__builtin_memcpy" ||
                    name == "__builtin_memmove" || name == "fread" || name == "read" || name == "recv" ||
                    name == "recvfrom";
        bool set = name == "memset" || name == "__builtin_memset";
        if (!copy && !set)
            return false;
        if (Current() < 0)
            return true;
        const Expr* inner = arg->IgnoreParenImpCasts();
        QualType t = inner->getType();
        if (!t->isPointerType())
            return true;
        QualType pointee = t->getPointeeType();
        while (const ArrayType* at = pointee->getAsArrayTypeUnsafe())
            pointee = at->getElementType();
        const CXXRecordDecl* rd = pointee->getAsCXXRecordDecl();
        if (rd == nullptr || !rd->hasDefinition())
            return true;
        bool zero = set && call->getNumArgs() > 1 && IsZero(call->getArg(1));
        facts_.extras.insert("x\t" + std::to_string(Current()) + "\t" + RecordKey(rd) + "\t" +
                             (zero ? "z" : "v"));
        return true;
    }

    static bool IsOutputArgument(llvm::StringRef name, unsigned n, unsigned i) {
        for (unsigned k : OutputArguments(name, n))
            if (k == i)
                return true;
        return false;
    }

    static bool SwapsWithTemporary(const CallExpr* call) {
        auto* mc = dyn_cast<CXXMemberCallExpr>(call);
        const CXXMethodDecl* m = mc != nullptr ? mc->getMethodDecl() : nullptr;
        if (m == nullptr || !m->getDeclName().isIdentifier() || m->getName() != "swap")
            return false;
        const Expr* object = mc->getImplicitObjectArgument()->IgnoreImplicit();
        return isa<CXXTemporaryObjectExpr>(object) || isa<MaterializeTemporaryExpr>(object) ||
               (isa<CXXConstructExpr>(object) && object->isPRValue());
    }

    static bool IsPointerParameter(const ValueDecl* d) {
        return isa<ParmVarDecl>(d) && IsWritablePointer(d->getType());
    }

    static bool IsWritablePointer(QualType t) {
        return t->isPointerType() && !t->getPointeeType().isConstQualified();
    }

    static bool IsAddressOf(const Expr* e) {
        auto* op = dyn_cast<UnaryOperator>(e->IgnoreParenImpCasts());
        return op != nullptr && op->getOpcode() == UO_AddrOf;
    }

    // The value of a write through a non-const reference parameter: b<callee>.<k> (read too where the callee
    // reads parameter k), or v where what answers is not known (a virtual call).
    std::string ByReference(const FunctionDecl* callee, unsigned k, bool isVirtual) {
        if (isVirtual || Current() < 0)
            return "v";
        return "b" + std::to_string(FunctionNumber(callee)) + "." + std::to_string(k);
    }

    // A record viewed over bytes has every field written there.
    void View(const ExplicitCastExpr* e) {
        if (Current() < 0 || e->getCastKind() != CK_BitCast)
            return;
        QualType t = e->getType();
        if (!t->isPointerType())
            return;
        const CXXRecordDecl* rd = t->getPointeeType()->getAsCXXRecordDecl();
        if (rd == nullptr || !rd->hasDefinition())
            return;
        // A reinterpret_cast views whatever is not another record as bytes; a static or C-style cast from
        // `void*` mostly hands an object back (a callback's context), and views only where the bytes show.
        QualType from = e->getSubExpr()->getType();
        if (from->isPointerType() && from->getPointeeType()->getAsCXXRecordDecl() != nullptr)
            return;
        if (!isa<CXXReinterpretCastExpr>(e) && !FromBytes(e->getSubExpr()))
            return;
        facts_.extras.insert("x\t" + std::to_string(Current()) + "\t" + RecordKey(rd) + "\tv");
    }

    // A pointer to bytes (char, unsigned char, std::byte, uint8_t), also seen through a cast to `void*`.
    static bool FromBytes(const Expr* e) {
        while (true) {
            e = e->IgnoreParens();
            QualType t = e->getType();
            if (!t->isPointerType())
                return false;
            QualType pointee = t->getPointeeType().getUnqualifiedType().getCanonicalType();
            if (pointee->isCharType() || pointee->isStdByteType())
                return true;
            if (!pointee->isVoidType())
                return false;
            auto* cast = dyn_cast<CastExpr>(e);
            if (cast == nullptr || cast->getCastKind() != CK_BitCast)
                return false;
            e = cast->getSubExpr();
        }
    }

    // --- values ------------------------------------------------------------------------------------------

    static const Expr* Strip(const Expr* e) {
        while (true) {
            e = e->IgnoreParenImpCasts();
            if (const Expr* inner = Unwrapped(e)) {
                e = inner;
            } else if (auto* f = dyn_cast<CXXFunctionalCastExpr>(e)) {
                e = f->getSubExpr();
            } else if (auto* s = dyn_cast<CXXStaticCastExpr>(e)) {
                e = s->getSubExpr();
            } else if (auto* cs = dyn_cast<CStyleCastExpr>(e)) {
                e = cs->getSubExpr();
            } else if (auto* ctor = dyn_cast<CXXConstructExpr>(e);
                       ctor && ctor->getNumArgs() == 1 && !isa<CXXTemporaryObjectExpr>(e) &&
                       (ctor->getConstructor()->isCopyOrMoveConstructor() ||
                        ctor->getConstructor()->isConvertingConstructor(false))) {
                e = ctor->getArg(0);
            } else {
                return e;
            }
        }
    }

    static bool IsZero(const Expr* e) {
        if (e == nullptr)
            return false;
        if (auto* d = dyn_cast<CXXDefaultArgExpr>(e))
            e = d->getExpr();
        e = Strip(e);
        if (auto* i = dyn_cast<IntegerLiteral>(e))
            return i->getValue() == 0;
        if (auto* f = dyn_cast<FloatingLiteral>(e))
            return f->getValue().isZero();
        if (auto* b = dyn_cast<CXXBoolLiteralExpr>(e))
            return !b->getValue();
        if (auto* c = dyn_cast<CharacterLiteral>(e))
            return c->getValue() == 0;
        if (auto* s = dyn_cast<StringLiteral>(e))
            return s->getLength() == 0;
        if (isa<CXXNullPtrLiteralExpr>(e) || isa<GNUNullExpr>(e) || isa<ImplicitValueInitExpr>(e) ||
            isa<CXXScalarValueInitExpr>(e))
            return true;
        if (auto* list = dyn_cast<InitListExpr>(e)) {
            // Braces whose every value is a zero, or left out.
            for (const Expr* init : list->inits())
                if (!isa<ImplicitValueInitExpr>(init) && !IsZero(init))
                    return false;
            return !list->hasArrayFiller() || IsZero(list->getArrayFiller());
        }
        if (auto* ctor = dyn_cast<CXXConstructExpr>(e))
            return ctor->getNumArgs() == 0 ||
                   (ctor->getNumArgs() == 1 && isa<InitListExpr>(Strip(ctor->getArg(0))) &&
                    cast<InitListExpr>(Strip(ctor->getArg(0)))->getNumInits() == 0);
        return false;
    }

    static bool Makes(const Stmt* s) {
        if (s == nullptr)
            return false;
        // A new object (new, make_shared, make_unique) is made, whatever it is made from.
        if (isa<CXXNewExpr>(s))
            return true;
        if (auto* call = dyn_cast<CallExpr>(s)) {
            if (const FunctionDecl* callee = call->getDirectCallee();
                callee && callee->getDeclName().isIdentifier() &&
                (callee->getName() == "make_shared" || callee->getName() == "make_unique" ||
                 callee->getName() == "allocate_shared"))
                return true;
            // A lambda called on the spot builds the value in its body.
            if (auto* m = dyn_cast_or_null<CXXMethodDecl>(call->getDirectCallee());
                m && m->getParent()->isLambda())
                return true;
            unsigned args = call->getNumArgs();
            if (isa<CXXOperatorCallExpr>(call) && isa_and_nonnull<CXXMethodDecl>(call->getDirectCallee()))
                args -= args > 0 ? 1 : 0;
            if (args > 0)
                return true;
        }
        if (isa<LambdaExpr>(s))
            return false;
        for (const Stmt* child : s->children())
            if (Makes(child))
                return true;
        return false;
    }

    // The value an assignment stores: a call's result assigned in a constructor is made there, not a default.
    std::string AssignedValue(const Expr* rhs) {
        std::string value = ValueOf(rhs);
        if (value == "v" && isa_and_nonnull<CXXConstructorDecl>(stack_.back().function) &&
            isa<CallExpr>(Strip(rhs)))
            value = "m";
        return value;
    }

    std::string ValueOf(const Expr* e) {
        if (e == nullptr)
            return "v";
        if (IsZero(e))
            return "z";
        const Expr* s = Strip(e);
        if (isa<IntegerLiteral>(s) || isa<FloatingLiteral>(s) || isa<CXXBoolLiteralExpr>(s) ||
            isa<CharacterLiteral>(s) || isa<StringLiteral>(s))
            return "c";
        if (auto* u = dyn_cast<UnaryOperator>(s);
            u && u->getOpcode() == UO_Minus &&
            (isa<IntegerLiteral>(Strip(u->getSubExpr())) || isa<FloatingLiteral>(Strip(u->getSubExpr()))))
            return "c";
        if (auto* ref = dyn_cast<DeclRefExpr>(s)) {
            if (isa<EnumConstantDecl>(ref->getDecl()))
                return "c";
            if (auto* parm = dyn_cast<ParmVarDecl>(ref->getDecl()))
                if (stack_.back().function != nullptr && parm->getDeclContext() == stack_.back().function)
                    return "p" + std::to_string(parm->getFunctionScopeIndex());
        }
        // `on ? 1 : 0`: a zero exactly when the parameter is.
        if (auto* cond = dyn_cast<ConditionalOperator>(s);
            cond && IsZero(cond->getFalseExpr()) && !IsZero(cond->getTrueExpr())) {
            if (auto* ref = dyn_cast<DeclRefExpr>(Strip(cond->getCond())))
                if (auto* parm = dyn_cast<ParmVarDecl>(ref->getDecl()))
                    if (stack_.back().function != nullptr && parm->getDeclContext() == stack_.back().function)
                        return "p" + std::to_string(parm->getFunctionScopeIndex());
        }
        if (Makes(e))
            return "m";
        // An object built around its owner (`m_dest(this)`) is made there.
        if (auto* ctor = dyn_cast<CXXConstructExpr>(e->IgnoreImplicit());
            ctor && !ctor->getConstructor()->isCopyOrMoveConstructor())
            for (const Expr* arg : ctor->arguments())
                if (isa<CXXThisExpr>(arg->IgnoreParenImpCasts()))
                    return "m";
        return "v";
    }

    SourceManager& sm_;
    std::string root_;
    std::unique_ptr<MangleContext> mangle_;
    Facts facts_;
    std::vector<Context> stack_;
    llvm::DenseMap<FileID, std::string> files_;
    llvm::DenseMap<const FunctionDecl*, int> functionNumbers_;
    llvm::DenseMap<const ValueDecl*, bool> tracked_;
    llvm::DenseMap<const CXXMethodDecl*, bool> twins_;
    llvm::DenseMap<const Expr*, Written> marks_;
    llvm::DenseSet<const Expr*> discarded_;
    llvm::DenseSet<const Expr*> callees_;
    llvm::DenseSet<const InitListExpr*> lists_;
    llvm::DenseSet<const VarDecl*> hiddenRanges_;
    llvm::DenseSet<const CXXThisExpr*> ownBases_;
    llvm::DenseMap<const VarDecl*, std::vector<End>> aliases_;
};

class Consumer : public ASTConsumer {
public:
    Consumer(std::string root, std::string out) : root_(std::move(root)), out_(std::move(out)) {}

    void HandleTranslationUnit(ASTContext& ctx) override {
        if (ctx.getDiagnostics().hasErrorOccurred())
            return;
        Visitor v(ctx, root_);
        v.TraverseDecl(ctx.getTranslationUnitDecl());
        std::string text = v.Write();
        // A file is replaced whole, so a reader never sees half of it; anything else (a pipe) is written to.
        bool replace = !llvm::sys::fs::exists(out_) || llvm::sys::fs::is_regular_file(out_);
        std::string target = replace ? out_ + ".tmp" : out_;
        {
            std::error_code ec;
            llvm::raw_fd_ostream os(target, ec);
            if (ec) {
                llvm::errs() << "fieldfacts: cannot write " << target << ": " << ec.message() << "\n";
                return;
            }
            os << text;
        }
        if (replace)
            llvm::sys::fs::rename(target, out_);
    }

private:
    std::string root_, out_;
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
        return std::make_unique<Consumer>(root_, out);
    }

    bool ParseArgs(const CompilerInstance&, const std::vector<std::string>& args) override {
        for (const std::string& a : args) {
            llvm::StringRef arg(a);
            if (arg.consume_front("root=")) {
                llvm::SmallString<256> path(arg);
                llvm::sys::fs::make_absolute(path);
                llvm::sys::path::remove_dots(path, true);
                llvm::SmallString<256> real;
                if (!llvm::sys::fs::real_path(path, real))
                    path = real;
                root_ = std::string(path);
            } else if (arg.consume_front("out=")) {
                out_ = arg.str();
            }
        }
        return !root_.empty();
    }

    ActionType getActionType() override { return AddAfterMainAction; }

private:
    std::string root_, out_;
};

} // namespace

static FrontendPluginRegistry::Add<Action> registration("fieldfacts",
                                                        "record the uses of the program's fields");
