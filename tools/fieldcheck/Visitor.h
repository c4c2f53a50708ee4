// The walk over one translation unit that finds what it does with the program's fields. Its rooms:
//   FieldFacts.cpp  the plugin, the walk over declarations, places and the fields themselves
//   UseRules.cpp    what a use of a field does: writes, reads, the value written, references that outlive
//                   the expression, what a call does with what it is handed or hands out
//   CallGraph.cpp   functions, the calls between them, overrides, roots, constructions and destructions
//   FactsFile.cpp   the facts file (its format: FactsFile.h)
#pragma once

#include "FactsFile.h"

#include "clang/AST/ASTContext.h"
#include "clang/AST/Mangle.h"
#include "clang/AST/RecursiveASTVisitor.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fieldfacts {

using namespace clang;

// kBound: the expression is bound to a reference that outlives it (a reference variable, a range-for's loop
// variable, an accessor's result): the uses of that reference count, not the binding. kSize: a read that
// only tests the size or emptiness of what the field holds, or whether an element is there. kElement: a use
// of an element already in a container, reached through a lookup, an iterator, a binding or a pointer.
enum Mark : unsigned { kWrite = 1, kRead = 2, kThroughPointer = 4, kBound = 8, kSize = 16, kElement = 32 };

// What a member of one of the program's own containers does to what the container holds.
enum ContainerOp { kNoOp, kAppend, kRemoval, kCapacity, kSwap, kLookup };

// What a reference designates: a field (held by value in the fields that hold it) or what a call of an
// accessor of the program hands out.
struct End {
    const ValueDecl* field = nullptr;
    const FunctionDecl* callee = nullptr;
    bool isVirtual = false;
    bool element = false; // an element of what it designates (a range-for's loop variable, an iterator)
    int via = -1;         // the lookup of the program's container that handed the element out
};

struct Written {
    unsigned flags = 0;
    std::string value = "v";
    int via = -1; // with kElement: the lookup of the program's container that handed the element out
};

struct Context {
    int id = -1; // function number, -1 where nothing is recorded (a template's pattern)
    const FunctionDecl* function = nullptr;
    const CXXRecordDecl* defaults = nullptr; // the record whose fields a write here only gives defaults
    bool defaultContext = false;             // every write here is a default (initialisers)
    bool generated = false;                  // the compiler's own copy, move or default: no use of its own
    bool copying = false;                    // a copy or move of the record: its reads of it only copy
    int holder = -1; // the initialiser of this variable of static storage: what it takes the address of is
                     // reached where the variable is read
};

// A use of a field through a local copy of its record, kept until the copy's function ends: it counts for
// the program where the copy is read whole, returned, copied or handed on; otherwise a write of it counts
// only for the reads of that same copy. `chain`: the fields from the copy to the part used (`copy.a.b`: a,
// b).
struct CopyUse {
    std::string key;
    int function;
    std::string kind, value;
    bool isDefault;
    std::string where;
    bool element;
    int via;
    std::vector<std::string> chain;
    std::string name; // the part's name, for the finding
};

// A change of a local copy by a call on it: a member whose body writes it (read where that body reads its own
// object: `callee`), or one that only writes (an assignment, a clear; callee -1).
struct CopyChange {
    int function;
    int callee;
    std::string name, where;
};

class Visitor : public RecursiveASTVisitor<Visitor> {
public:
    Visitor(ASTContext& ctx, std::string root);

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

    // A branch the compiler folds away (a condition it evaluates to a constant) is none of the program's.
    bool TraverseIfStmt(IfStmt* s, DataRecursionQueue* queue = nullptr);
    bool TraverseConditionalOperator(ConditionalOperator* e, DataRecursionQueue* queue = nullptr);
    bool TraverseBinaryOperator(BinaryOperator* e, DataRecursionQueue* queue = nullptr);
    bool TraverseWhileStmt(WhileStmt* s, DataRecursionQueue* queue = nullptr);
    bool TraverseForStmt(ForStmt* s, DataRecursionQueue* queue = nullptr);
    // What follows an unconditional break, continue, return, throw or a call that does not return, up to
    // the next label, is none of the program's either.
    bool TraverseCompoundStmt(CompoundStmt* s, DataRecursionQueue* queue = nullptr);

    // FieldFacts.cpp
    bool TraverseDecl(Decl* d);
    bool TraverseConstructorInitializer(CXXCtorInitializer* init);

    // UseRules.cpp
    bool VisitCompoundStmt(CompoundStmt* s);
    bool VisitIfStmt(IfStmt* s);
    bool VisitWhileStmt(WhileStmt* s);
    bool VisitDoStmt(DoStmt* s);
    bool VisitConditionalOperator(ConditionalOperator* e);
    bool VisitSwitchCase(SwitchCase* s);
    bool VisitLabelStmt(LabelStmt* s);
    bool VisitAttributedStmt(AttributedStmt* s);
    bool VisitForStmt(ForStmt* s);
    bool VisitCXXForRangeStmt(CXXForRangeStmt* s);
    bool VisitBinaryOperator(BinaryOperator* op);
    bool VisitUnaryOperator(UnaryOperator* op);
    bool VisitImplicitCastExpr(ImplicitCastExpr* e);
    bool VisitCStyleCastExpr(CStyleCastExpr* e);
    bool VisitCXXReinterpretCastExpr(CXXReinterpretCastExpr* e);
    bool VisitCXXStaticCastExpr(CXXStaticCastExpr* e);
    bool VisitVarDecl(VarDecl* v);
    bool VisitReturnStmt(ReturnStmt* s);
    bool VisitInitListExpr(InitListExpr* list);
    bool VisitCallExpr(CallExpr* call);
    bool VisitCXXMemberCallExpr(CXXMemberCallExpr* call);
    bool VisitCXXOperatorCallExpr(CXXOperatorCallExpr* call);
    bool VisitArraySubscriptExpr(ArraySubscriptExpr* e);
    bool VisitCXXConstructExpr(CXXConstructExpr* e);
    bool VisitCXXNewExpr(CXXNewExpr* e);
    bool VisitMemberExpr(MemberExpr* e);
    bool VisitDeclRefExpr(DeclRefExpr* e);
    bool VisitCXXThisExpr(CXXThisExpr* e);
    bool VisitLambdaExpr(LambdaExpr* e);

    // CallGraph.cpp
    bool VisitCXXDeleteExpr(CXXDeleteExpr* e);
    bool VisitCXXInheritedCtorInitExpr(CXXInheritedCtorInitExpr* e);
    bool VisitCXXMethodDecl(CXXMethodDecl* m);

    const FactsFile& Facts() const { return facts_; }

private:
    int Current() const { return stack_.back().id; }
    // Where an address taken here goes: the variable whose initialiser this is, or the function.
    int Holder() const { return stack_.back().holder >= 0 ? stack_.back().holder : Current(); }

    // --- places (FieldFacts.cpp) ---------------------------------------------------------------------------
    llvm::StringRef FileOf(SourceLocation loc);
    bool InDirs(SourceLocation loc, bool fields);
    bool ProgramDecl(const Decl* d);
    std::string Where(SourceLocation loc);
    std::string RecordKey(const CXXRecordDecl* rd);

    // --- defaults (FieldFacts.cpp) -------------------------------------------------------------------------
    static bool IsDefaultFunction(const CXXMethodDecl* m);
    static bool TakesMemberOf(const Stmt* s, const ParmVarDecl* parm);
    static bool OwnsDefault(const Context& c, const ValueDecl* field);
    static bool Owns(const CXXRecordDecl* cls, const ValueDecl* field);

    // --- fields (FieldFacts.cpp) ---------------------------------------------------------------------------
    static bool IsState(QualType t);
    bool Tracked(const ValueDecl* d);
    std::string FieldKey(const ValueDecl* d);
    static std::string OwnerName(const DeclContext* dc);
    std::string Held(QualType t);
    void DeclareRecord(const CXXRecordDecl* rd);
    void DeclareField(const FieldDecl* f);
    void DeclareVariable(const VarDecl* v);

    // --- the call graph (CallGraph.cpp) --------------------------------------------------------------------
    std::string FunctionName(const FunctionDecl* fd);
    int GivenNumber(const FunctionDecl* fd) const;
    int GiveNumber(const FunctionDecl* fd, std::string name);
    int FunctionNumber(const FunctionDecl* fd);
    int InitialiserOf(const CXXRecordDecl* rd);
    int VariableNumber(const VarDecl* v);
    void ReadVariable(const VarDecl* v);
    std::string ClassKey(const CXXRecordDecl* rd);
    void DeclareBases(const CXXRecordDecl* rd);
    bool IsPattern(const FunctionDecl* fd);
    int PatternNumber(const FunctionDecl* fd);
    void EnterPattern(const FunctionDecl* fd);
    void EnterFunction(const FunctionDecl* fd, Context& c);
    void Call(int from, int to, const std::string& args, bool isVirtual);
    void CallEdge(const CallExpr* call, const FunctionDecl* callee, const std::string& args);
    void ConstructEdges(const CXXConstructExpr* e, const std::string& args);
    void NewEdge(const CXXNewExpr* e);
    void LambdaEdge(const LambdaExpr* e);
    void Address(const FunctionDecl* fd);
    void Destroyed(QualType t);
    static bool IsVirtualCall(const CallExpr* call);
    // where callables are stored, copied and invoked
    void Placed(const FunctionDecl* fd, int id);
    void Place(const Stmt* s, const std::string& dest);
    void PlaceArguments(const FunctionDecl* callee, const Expr* const* args, unsigned n, unsigned skip,
                        const std::string& libraryDest);
    void Callable(const FunctionDecl* target, const std::string& dest);
    std::string SlotOf(const Expr* e);
    std::string VarSlot(const VarDecl* v);
    std::string ParamSlot(const FunctionDecl* fd, unsigned k);
    static bool MayHoldCallable(QualType t, int depth = 0);

    // --- the uses (UseRules.cpp) ---------------------------------------------------------------------------
    void Discard(const Stmt* s);
    void Record(const ValueDecl* d, const Expr* e);
    void Use(const ValueDecl* d, const Expr* at, int function, const std::string& kind,
             const std::string& value, bool isDefault, bool element = false, int via = -1);
    void Given(const FieldDecl* f, const Expr* init);
    bool HandsOut(const FunctionDecl* fd);
    static bool Changes(const Stmt* s, const VarDecl* v);
    bool ChangesParameter(const FunctionDecl* fd, const ParmVarDecl* parm);
    static bool IsRefWrapper(QualType t);
    void Through(const FunctionDecl* callee, bool isVirtual, const Expr* at, const std::string& kind,
                 const std::string& value, bool element = false, int via = -1,
                 const std::string& record = "-");
    static bool Forwarding(const FunctionDecl* callee, unsigned p);

    // marking the written lvalue
    void Note(const Expr* e, unsigned flags, const std::string& value);
    void Mark(const Expr* e, unsigned flags, std::string value);

    // references that outlive the expression
    void Bind(const Expr* e, bool pointer, std::vector<End>& ends);
    bool HandedOutBy(const Expr* e);
    void Alias(const VarDecl* v, const Expr* init, bool element = false);
    void AliasUse(const VarDecl* v, const Expr* e);
    void EndsUse(const std::vector<End>& ends, const Expr* e);
    void BindNames(const DecompositionDecl* d, const Expr* init, bool element = false);
    void HandOut(const ValueDecl* d);

    // calls on an object, and what a callee does with what it is handed
    void ThroughResult(const Expr* call, const Expr* object, unsigned extra = 0, int via = -1);
    void ObjectCall(const CallExpr* call, const CXXMethodDecl* method, const Expr* object);
    std::string ByThis(const CXXMethodDecl* method);
    void ReadsOwn(bool writes = true);
    void SlotUse(const Expr* e, const std::string& slot);
    void MayWriteParameter(const Expr* e);
    void MayWriteOwner(const Expr* e);
    static bool PureWriteName(const CXXMethodDecl* m);
    bool IsProgramContainer(const CXXRecordDecl* rd);
    bool IsGrowable(QualType t);
    bool IsGrowableObject(const Expr* e);
    static bool IsIteratorLookup(const CXXMethodDecl* m);
    const CallExpr* Lookup(const Expr* e, std::vector<End>& ends);
    void GuardLookup(const Expr* e);
    void Deref(const CXXOperatorCallExpr* call);
    ContainerOp ContainerKind(const CXXMethodDecl* m, const CallExpr* call);
    static bool IsMapIndex(const CXXMethodDecl* m);
    void SizeTest(const CallExpr* call, const FunctionDecl* callee, bool condition);
    void SizeMark(const Expr* e);
    void Guards(const Stmt* s, bool top = true);
    bool Swapped(const CallExpr* call, const FunctionDecl* callee);
    const VarDecl* FreshLocal(const Expr* e);
    bool IsFieldExpr(const Expr* e, std::vector<End>& ends);
    static bool AtomicWrites(const CXXMethodDecl* m);
    bool HasConstTwin(const CXXMethodDecl* m);
    static const Expr* Unwrapped(const Expr* e);
    static const Expr* Bare(const Expr* e);
    bool Used(const Expr* e) const { return !discarded_.count(Bare(e)); }
    static bool OutputIterator(llvm::StringRef name, unsigned);
    static std::vector<unsigned> OutputArguments(llvm::StringRef name, unsigned n);
    bool CopiedInto(const CallExpr* call, const FunctionDecl* callee, const Expr* arg);
    static bool IsOutputArgument(llvm::StringRef name, unsigned n, unsigned i);
    static bool SwapsWithTemporary(const CallExpr* call);
    static bool IsRemoval(const CXXMethodDecl* m, const CallExpr* call);
    void RemovedRange(const Expr* e);
    void Element(const Expr* array, const Expr* index, const std::string& width = "1");
    std::string PlaceWidth(const CallExpr* call, const FunctionDecl* callee, unsigned i);
    std::string RecordOf(const Expr* call);
    std::optional<bool> Folded(const Expr* cond);
    bool Ends(const Stmt* s, bool folding = true);
    static bool Enterable(const Stmt* s);
    bool TraverseUnder(const Expr* cond, Stmt* s);
    std::optional<std::pair<int64_t, int64_t>> Bounds(const VarDecl* v);
    void LoopValues(const VarDecl* v, const Stmt* body, std::vector<int64_t> values);
    bool IndexValues(const Expr* index, std::vector<int64_t>& values);
    const VarDecl* CopyOf(const Expr* e, std::vector<std::string>* chain = nullptr);
    const DeclRefExpr* PartRoot(const Expr* e, std::vector<std::string>* chain = nullptr);
    bool IsCopy(const VarDecl* v, const DeclRefExpr* ref);
    static bool Copied(const VarDecl* v);
    void CopyUsed(const VarDecl* v, const DeclRefExpr* e);
    void EndCopies(const FunctionDecl* fd);
    static bool IsStdArray(const CXXRecordDecl* rd);
    static uint64_t ArraySize(QualType t);
    bool PutsIn(const CXXMethodDecl* m, const CallExpr* call);
    static bool IsPointerParameter(const ValueDecl* d) {
        return isa<ParmVarDecl>(d) && IsWritablePointer(d->getType());
    }
    bool IsPointerAlias(const ValueDecl* d) const {
        auto* v = dyn_cast<VarDecl>(d);
        return v != nullptr && pointerAliases_.count(v);
    }
    static bool IsWritablePointer(QualType t) {
        return t->isPointerType() && !t->getPointeeType().isConstQualified();
    }
    static bool IsAddressOf(const Expr* e);
    std::string ByReference(const FunctionDecl* callee, unsigned k, bool isVirtual);
    void View(const ExplicitCastExpr* e);
    void ReadWhole(const Expr* e, const Expr* count);
    static bool FromBytes(const Expr* e);

    // values
    static const Expr* Strip(const Expr* e);
    static bool IsZero(const Expr* e);
    static bool Makes(const Stmt* s);
    bool ReturnsEmpty(const FunctionDecl* fd);
    std::string AssignedValue(const Expr* rhs);
    std::string ValueOf(const Expr* e);

    ASTContext& ctx_;
    SourceManager& sm_;
    std::string root_;
    std::unique_ptr<MangleContext> mangle_;
    FactsFile facts_;
    std::vector<Context> stack_;
    llvm::DenseMap<FileID, std::string> files_;
    llvm::DenseMap<const FunctionDecl*, int> functionNumbers_;
    llvm::DenseMap<const ValueDecl*, bool> tracked_;
    llvm::DenseMap<const CXXMethodDecl*, bool> twins_;
    llvm::DenseMap<std::pair<const FunctionDecl*, const ParmVarDecl*>, bool> changedParameters_;
    llvm::DenseMap<const Expr*, Written> marks_;
    llvm::DenseSet<const Expr*> discarded_;
    llvm::DenseSet<const Expr*> callees_;
    llvm::DenseSet<const InitListExpr*> lists_;
    llvm::DenseSet<const VarDecl*> hiddenRanges_;
    llvm::DenseSet<const CXXThisExpr*> ownBases_;
    llvm::DenseMap<const VarDecl*, std::vector<End>> aliases_;
    llvm::DenseMap<const BindingDecl*, std::vector<End>> bindings_; // a structured binding's names
    llvm::DenseSet<const VarDecl*> pointerAliases_;                 // pointer variables bound to a field
    llvm::DenseMap<const VarDecl*, std::vector<End>> iterators_;    // iterators into a container field
    llvm::DenseSet<const Expr*> derefs_;                            // an iterator dereferenced there
    llvm::DenseSet<const CallExpr*> guardLookups_;                  // lookups that only test for an element
    int via_ = -1; // while a lookup's result is marked: the lookup (see Written::via)
    llvm::DenseSet<const VarDecl*> touched_; // local variables used so far
    llvm::DenseSet<const CallExpr*> swaps_;  // swaps whose sides are marked
    llvm::DenseMap<const CXXRecordDecl*, bool> containers_;
    // a use of elements of an array, by their indexes (one a constant names, each a loop over constants does)
    llvm::DenseMap<const Expr*, std::vector<int64_t>> elements_;
    // indexed by the function's parameter k, plus a constant
    struct IndexParameter {
        unsigned k;
        int64_t offset;
        std::optional<std::pair<int64_t, int64_t>> range; // what the conditions it stands under allow
        std::string width; // the elements used from there: a count, p<j> (parameter j's), * (not known)
    };
    llvm::DenseMap<const Expr*, std::string> placeWidths_; // `array + at` handed to a call: what it reaches
    llvm::DenseMap<const Expr*, IndexParameter> indexParameters_;
    std::vector<const Expr*>
        conditions_; // the conditions that hold where the walk is (an if's, a ?:'s, &&'s)
    llvm::DenseMap<const VarDecl*, std::vector<int64_t>> loopValues_; // an index that runs over constants
    llvm::DenseMap<const VarDecl*, int> variableNumbers_;
    llvm::DenseMap<const VarDecl*, std::vector<CopyUse>> copyUses_; // uses through a local copy, held back
    llvm::DenseSet<const VarDecl*> copiesRead_; // local copies read whole, returned, copied or handed on
    llvm::DenseMap<const VarDecl*, std::vector<CopyChange>> copyChanges_; // members called on a local copy
    llvm::DenseSet<const DeclRefExpr*> partRoots_;    // a local copy named to reach a part of it (`copy.x`)
    llvm::DenseSet<const ImplicitCastExpr*> indexed_; // an array seen as a pointer only to be indexed
    llvm::DenseMap<const DeclRefExpr*, const CXXMethodDecl*> objectCalls_; // the object of a member call
    llvm::DenseMap<const FunctionDecl*, bool> returnsEmpty_;
    std::vector<int> placing_; // the functions whose bodies Place is in
    llvm::DenseSet<const LambdaExpr*> placedLambdas_;
    std::set<std::pair<int, int>> placedAddresses_; // (function, callable) Place wrote down
    llvm::DenseMap<const VarDecl*, std::string> varSlots_;
};

} // namespace fieldfacts
