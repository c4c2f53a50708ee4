// The call graph: functions by their mangled names, the calls between them (direct, virtual, by address),
// overrides, the roots called from outside the program's code, and what a construction or destruction runs.
// scripts/callgraph.py decides from it which functions are live, for the field and reachability checks.
#include "Visitor.h"

#include "clang/AST/Attr.h"

namespace fieldfacts {

std::string Visitor::FunctionName(const FunctionDecl* fd) {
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

int Visitor::FunctionNumber(const FunctionDecl* fd) {
    fd = fd->getCanonicalDecl();
    auto it = functionNumbers_.find(fd);
    if (it != functionNumbers_.end())
        return it->second;
    int n = facts_.Number(FunctionName(fd));
    functionNumbers_[fd] = n;
    if (ProgramDecl(fd))
        facts_.Project(n);
    return n;
}

// A record's member initialisers, run by each of its constructions.
int Visitor::InitialiserOf(const CXXRecordDecl* rd) {
    int n = facts_.Number("<init " + RecordKey(rd) + ">");
    facts_.Project(n);
    return n;
}

// A function whose body this unit holds.
void Visitor::EnterFunction(const FunctionDecl* fd, Context& c) {
    c.id = FunctionNumber(fd);
    // The loader runs constructor and destructor functions of the program itself.
    if ((fd->hasAttr<ConstructorAttr>() || fd->hasAttr<DestructorAttr>()) && ProgramDecl(fd))
        facts_.Root(c.id);
    if (auto* ctor = dyn_cast<CXXConstructorDecl>(fd))
        Call(c.id, InitialiserOf(ctor->getParent()), "", false);
    // Its body is seen: what it reads of its object and reference parameters is written down.
    facts_.Body(c.id);
}

void Visitor::Call(int from, int to, const std::string& args, bool isVirtual) {
    if (from < 0 || to < 0)
        return;
    facts_.Call(from, to, args, isVirtual);
}

void Visitor::CallEdge(const CallExpr* call, const FunctionDecl* callee, const std::string& args) {
    Call(Current(), FunctionNumber(callee), args, IsVirtualCall(call));
}

// A construction runs the constructor (an inherited one, the base's) and, later, the destructor.
void Visitor::ConstructEdges(const CXXConstructExpr* e, const std::string& args) {
    const CXXConstructorDecl* ctor = e->getConstructor();
    Call(Current(), FunctionNumber(ctor), args, false);
    if (ctor->isInheritingConstructor())
        if (const CXXConstructorDecl* base = ctor->getInheritedConstructor().getConstructor())
            Call(Current(), FunctionNumber(base), args, false);
    if (const CXXDestructorDecl* dtor = ctor->getParent()->getDestructor())
        Call(Current(), FunctionNumber(dtor), "", false);
}

void Visitor::NewEdge(const CXXNewExpr* e) {
    if (Current() >= 0 && e->getOperatorNew() != nullptr)
        Call(Current(), FunctionNumber(e->getOperatorNew()), "", false);
}

// A lambda is taken as called where it is written.
void Visitor::LambdaEdge(const LambdaExpr* e) {
    const CXXMethodDecl* op = e->getCallOperator();
    if (Current() >= 0 && op != nullptr && !op->isDependentContext() &&
        op->getDescribedFunctionTemplate() == nullptr)
        Call(Current(), FunctionNumber(op), "", false);
}

// A function whose address is taken counts as called where it is taken.
void Visitor::Address(const FunctionDecl* fd) {
    facts_.Address(Current(), FunctionNumber(fd));
}

// An object of a class type made here is destroyed here too.
void Visitor::Destroyed(QualType t) {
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

bool Visitor::IsVirtualCall(const CallExpr* call) {
    const auto* method = dyn_cast_or_null<CXXMethodDecl>(call->getDirectCallee());
    if (method == nullptr || !method->isVirtual())
        return false;
    const Expr* calleeExpr = call->getCallee()->IgnoreParenImpCasts();
    if (auto* member = dyn_cast<MemberExpr>(calleeExpr))
        return !member->hasQualifier();
    return isa<CXXOperatorCallExpr>(call);
}

bool Visitor::VisitCXXDeleteExpr(CXXDeleteExpr* e) {
    if (Current() < 0)
        return true;
    if (const CXXRecordDecl* rd = e->getDestroyedType()->getAsCXXRecordDecl())
        if (const CXXDestructorDecl* dtor = rd->getDestructor())
            Call(Current(), FunctionNumber(dtor), "", dtor->isVirtual());
    if (const FunctionDecl* del = e->getOperatorDelete())
        Call(Current(), FunctionNumber(del), "", false);
    return true;
}

bool Visitor::VisitCXXMethodDecl(CXXMethodDecl* m) {
    if (m->isDependentContext() || m->isInvalidDecl())
        return true;
    bool outside = false;
    for (const CXXMethodDecl* base : m->overridden_methods()) {
        facts_.Override(FunctionNumber(m), FunctionNumber(base));
        if (!ProgramDecl(base))
            outside = true;
    }
    // A method that overrides one of a library's classes is called by that library.
    if (outside && ProgramDecl(m))
        facts_.Root(FunctionNumber(m));
    return true;
}

} // namespace fieldfacts
