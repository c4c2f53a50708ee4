// The call graph: functions by their mangled names, the calls between them (direct, virtual, by address),
// overrides, the roots called from outside the program's code, and what a construction or destruction runs;
// the records whose constructions make their virtual functions callable; and where the program's code stores
// a callable (a lambda, a function's address), copies it on and invokes it, so that a stored callable is live
// where what holds it is invoked. scripts/callgraph.py decides from it which functions are live, for the
// field and reachability checks.
#include "Visitor.h"

#include "clang/AST/Attr.h"
#include "clang/AST/ExprCXX.h"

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
    return name;
}

// The number a function (its canonical declaration) was given, or -1 before its first use.
int Visitor::GivenNumber(const FunctionDecl* fd) const {
    auto it = functionNumbers_.find(fd);
    return it != functionNumbers_.end() ? it->second : -1;
}

// Numbers a function (its canonical declaration) by its name, one of internal linkage with its file.
int Visitor::GiveNumber(const FunctionDecl* fd, std::string name) {
    if (!fd->isExternallyVisible())
        name += "@" + FileOf(fd->getLocation()).str();
    int n = facts_.Number(name);
    functionNumbers_[fd] = n;
    return n;
}

int Visitor::FunctionNumber(const FunctionDecl* fd) {
    fd = fd->getCanonicalDecl();
    if (int given = GivenNumber(fd); given >= 0)
        return given;
    int n = GiveNumber(fd, FunctionName(fd));
    if (ProgramDecl(fd))
        facts_.Project(n);
    // A virtual function answers only for the records the program constructs, and a record's destructor
    // runs wherever it is constructed.
    if (auto* m = dyn_cast<CXXMethodDecl>(fd);
        m && !m->getParent()->isLambda() && ProgramDecl(m->getParent())) {
        if (isa<CXXConstructorDecl>(m))
            facts_.Member(n, ClassKey(m->getParent()), 'c');
        else if (isa<CXXDestructorDecl>(m))
            facts_.Member(n, ClassKey(m->getParent()), 'd');
        else if (m->isVirtual())
            facts_.Member(n, ClassKey(m->getParent()), 'm');
    }
    // An instantiation of a template of the program answers for its pattern.
    if (const FunctionDecl* pattern = fd->getTemplateInstantiationPattern(); pattern && IsPattern(pattern))
        facts_.Instance(n, PatternNumber(pattern));
    return n;
}

// A record of the program as constructions see it: each specialization of a class template is a record
// of its own.
std::string Visitor::ClassKey(const CXXRecordDecl* rd) {
    std::string key = RecordKey(rd);
    if (auto* specialization = dyn_cast<ClassTemplateSpecializationDecl>(rd)) {
        llvm::raw_string_ostream os(key);
        printTemplateArgumentList(os, specialization->getTemplateArgs().asArray(), ctx_.getPrintingPolicy());
    }
    return key;
}

// A record constructed constructs its bases: a constructor inherited through a base that inherits it too
// (`using Base::Base;` twice) names only the first base's constructor, and the base between would otherwise
// count as never constructed.
void Visitor::DeclareBases(const CXXRecordDecl* rd) {
    if (rd->isDependentContext() || rd->isLambda() || !ProgramDecl(rd))
        return;
    for (const CXXBaseSpecifier& base : rd->bases())
        if (const CXXRecordDecl* b = base.getType()->getAsCXXRecordDecl(); b && ProgramDecl(b))
            facts_.Derives(ClassKey(rd), ClassKey(b));
}

// A function template of the program, or a function of one of its class templates, as written: what
// nothing instantiates is a function of the program all the same. One written inside a function (a local
// class's, a lambda's) goes with that function.
bool Visitor::IsPattern(const FunctionDecl* fd) {
    if (!fd->isDependentContext() || fd->isImplicit() || fd->getTemplateInstantiationPattern() != nullptr ||
        isa<CXXDeductionGuideDecl>(fd) || !InDirs(fd->getLocation(), false))
        return false;
    for (const DeclContext* dc = fd->getDeclContext(); dc != nullptr; dc = dc->getParent()) {
        if (isa<FunctionDecl>(dc))
            return false;
        if (auto* rd = dyn_cast<CXXRecordDecl>(dc); rd && rd->isLambda())
            return false;
    }
    return true;
}

// A pattern's name: its qualified name with the template parameters of each template it is in, and its
// parameters' types as written.
int Visitor::PatternNumber(const FunctionDecl* fd) {
    fd = fd->getCanonicalDecl();
    if (int given = GivenNumber(fd); given >= 0)
        return given;
    PrintingPolicy policy = ctx_.getPrintingPolicy();
    policy.SuppressTagKeyword = true;
    auto parameters = [&](const TemplateParameterList* list, llvm::raw_ostream& os) {
        os << "<";
        for (unsigned i = 0; i < list->size(); ++i) {
            const NamedDecl* p = list->getParam(i);
            os << (i ? ", " : "") << (p->getIdentifier() ? p->getName() : "_");
            if (p->isParameterPack())
                os << "...";
        }
        os << ">";
    };
    std::string name;
    llvm::raw_string_ostream os(name);
    // The template parameters in reach, by depth: a canonical type prints them by depth and index.
    std::vector<const TemplateParameterList*> depths;
    std::vector<const DeclContext*> outer;
    for (const DeclContext* dc = fd->getDeclContext(); dc != nullptr && !dc->isTranslationUnit();
         dc = dc->getParent())
        outer.push_back(dc);
    for (auto at = outer.rbegin(); at != outer.rend(); ++at) {
        if (auto* ns = dyn_cast<NamespaceDecl>(*at)) {
            if (ns->isInline() && !ns->isAnonymousNamespace())
                continue;
            os << (ns->isAnonymousNamespace() ? "(anonymous namespace)" : ns->getName()) << "::";
        } else if (auto* partial = dyn_cast<ClassTemplatePartialSpecializationDecl>(*at)) {
            depths.push_back(partial->getTemplateParameters());
            os << partial->getName();
            printTemplateArgumentList(os, partial->getTemplateArgsAsWritten()->arguments(), policy);
            os << "::";
        } else if (auto* rd = dyn_cast<CXXRecordDecl>(*at)) {
            os << rd->getName();
            if (const ClassTemplateDecl* t = rd->getDescribedClassTemplate()) {
                depths.push_back(t->getTemplateParameters());
                parameters(t->getTemplateParameters(), os);
            }
            os << "::";
        }
    }
    if (isa<CXXDestructorDecl>(fd))
        os << "~" << cast<CXXMethodDecl>(fd)->getParent()->getName();
    else if (isa<CXXConstructorDecl>(fd))
        os << cast<CXXMethodDecl>(fd)->getParent()->getName();
    else if (auto* conversion = dyn_cast<CXXConversionDecl>(fd))
        os << "operator " << conversion->getConversionType().getAsString(policy);
    else
        os << fd->getDeclName().getAsString();
    if (const FunctionTemplateDecl* t = fd->getDescribedFunctionTemplate()) {
        depths.push_back(t->getTemplateParameters());
        parameters(t->getTemplateParameters(), os);
    }
    os << "(";
    for (unsigned i = 0; i < fd->getNumParams(); ++i)
        os << (i ? ", " : "") << fd->getParamDecl(i)->getType().getAsString(policy);
    if (fd->isVariadic())
        os << (fd->getNumParams() ? ", ..." : "...");
    os << ")";
    if (auto* m = dyn_cast<CXXMethodDecl>(fd); m && m->isConst())
        os << " const";
    os.flush();
    // `type-parameter-1-0`: the parameter's own name.
    for (size_t at = name.find("type-parameter-"); at != std::string::npos;
         at = name.find("type-parameter-", at + 1)) {
        unsigned depth = 0, index = 0;
        size_t end = at + 15;
        llvm::StringRef rest = llvm::StringRef(name).substr(end);
        size_t dash = rest.find('-');
        if (dash == llvm::StringRef::npos || rest.substr(0, dash).getAsInteger(10, depth))
            continue;
        llvm::StringRef tail = rest.substr(dash + 1);
        size_t digits = tail.find_first_not_of("0123456789");
        if (digits == 0 || tail.substr(0, digits).getAsInteger(10, index))
            continue;
        if (digits == llvm::StringRef::npos)
            digits = tail.size();
        if (depth >= depths.size() || index >= depths[depth]->size())
            continue;
        const NamedDecl* p = depths[depth]->getParam(index);
        std::string replacement = p->getIdentifier() ? p->getName().str() : "_";
        name.replace(at, 15 + dash + 1 + digits, replacement);
    }
    int n = GiveNumber(fd, name);
    facts_.Project(n);
    return n;
}

// A pattern whose body this unit holds: a function of the program, live where an instantiation of it is.
void Visitor::EnterPattern(const FunctionDecl* fd) {
    if (IsPattern(fd))
        facts_.Own(PatternNumber(fd));
}

// A record's member initialisers, run by each of its constructions.
int Visitor::InitialiserOf(const CXXRecordDecl* rd) {
    int n = facts_.Number("<init " + RecordKey(rd) + ">");
    facts_.Project(n);
    return n;
}

// A variable of static storage, as a function of its own: its initialiser takes the addresses it holds (a
// table of handlers), and each function that reads it calls it, so what it holds is reached only where it is
// read.
int Visitor::VariableNumber(const VarDecl* v) {
    v = v->getCanonicalDecl();
    if (auto it = variableNumbers_.find(v); it != variableNumbers_.end())
        return it->second;
    std::string name;
    if (mangle_->shouldMangleDeclName(v)) {
        llvm::raw_string_ostream os(name);
        mangle_->mangleName(GlobalDecl(v), os);
        os.flush();
    } else {
        name = v->getNameAsString();
    }
    if (!v->isExternallyVisible())
        name += "@" + FileOf(v->getLocation()).str();
    int n = facts_.Number("<variable " + name + ">");
    // Kept where it is only read: its initialiser may be another unit's.
    if (ProgramDecl(v))
        facts_.Project(n);
    variableNumbers_[v] = n;
    return n;
}

// A read of a variable of static storage of the program (a function-local static is its function's).
void Visitor::ReadVariable(const VarDecl* v) {
    if (!v->hasGlobalStorage() || v->isStaticLocal() || v->isTemplated() || !ProgramDecl(v) || Holder() < 0)
        return;
    int n = VariableNumber(v);
    if (n != Holder())
        Call(Holder(), n, "", false);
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
    if (ProgramDecl(fd)) {
        facts_.Own(c.id);
        Placed(fd, c.id);
    }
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
    // A whole object (not a base part of another): the final overrides of its virtual functions answer.
    const CXXRecordDecl* rd = ctor->getParent();
    if (e->getConstructionKind() == CXXConstructExpr::CK_Complete && !rd->isLambda() && rd->isPolymorphic() &&
        ProgramDecl(rd))
        facts_.Makes(Current(), ClassKey(rd));
}

void Visitor::NewEdge(const CXXNewExpr* e) {
    if (Current() >= 0 && e->getOperatorNew() != nullptr)
        Call(Current(), FunctionNumber(e->getOperatorNew()), "", false);
}

// std::function's own machinery: the invoker and manager whose addresses its constructor takes answer a call
// of the std::function, which Place follows from the program's side.
static bool FunctionMachinery(const FunctionDecl* fd) {
    auto* m = dyn_cast_or_null<CXXMethodDecl>(fd);
    if (m == nullptr)
        return false;
    for (const DeclContext* dc = m->getParent(); dc != nullptr; dc = dc->getParent()) {
        auto* rd = dyn_cast<CXXRecordDecl>(dc);
        if (rd == nullptr || rd->getIdentifier() == nullptr)
            continue;
        llvm::StringRef name = rd->getName();
        if ((name == "function" || name == "_Function_base" || name == "_Function_handler" ||
             name == "_Base_manager" || name == "move_only_function") &&
            rd->getEnclosingNamespaceContext()->isStdNamespace())
            return true;
    }
    return false;
}

// A lambda that Place did not follow (one written outside a function's body: a member's or a variable's
// initialiser) is taken as called where it is written (a variable's: where the variable is read).
void Visitor::LambdaEdge(const LambdaExpr* e) {
    if (placedLambdas_.count(e) || FunctionMachinery(stack_.back().function))
        return;
    const CXXMethodDecl* op = e->getCallOperator();
    if (Current() >= 0 && op != nullptr && !op->isDependentContext() &&
        op->getDescribedFunctionTemplate() == nullptr)
        Call(Holder(), FunctionNumber(op), "", false);
}

// A function whose address is taken where Place did not follow it counts as called where it is taken: in a
// variable's initialiser, where the variable is read.
void Visitor::Address(const FunctionDecl* fd) {
    int n = FunctionNumber(fd);
    if (placedAddresses_.count({Current(), n}) || FunctionMachinery(stack_.back().function))
        return;
    facts_.Address(Holder(), n);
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

// An inherited constructor's own definition runs the base's constructor it stands for.
bool Visitor::VisitCXXInheritedCtorInitExpr(CXXInheritedCtorInitExpr* e) {
    if (Current() >= 0)
        Call(Current(), FunctionNumber(e->getConstructor()), "", false);
    return true;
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

// --- stored callables
// A callable value (a lambda, a function's or member function's address) goes into a slot: a field or a
// variable, a parameter of the program's function it is handed to, what a function returns. Place walks a
// function's body with the slot each expression's value goes into and writes down the stores (S), the copies
// of one slot into another (F) and the invocations of what a slot holds (I). Handed to a library function
// that does not keep it (an algorithm, a thread), a callable is called there (`=`); where it goes is not
// known (a slot the walk cannot name), it is stored at `?`, which counts as called where it is written.

namespace {

bool InStd(const NamedDecl* d) {
    return d != nullptr && d->getDeclContext()->isStdNamespace();
}

// Declared in the standard library's namespaces (a member of its classes too).
bool InLibrary(const Decl* d) {
    for (const DeclContext* dc = d->getDeclContext(); dc != nullptr; dc = dc->getParent())
        if (auto* ns = dyn_cast<NamespaceDecl>(dc); ns != nullptr && ns->getParent()->isTranslationUnit())
            return ns->getName() == "std" || ns->getName() == "__gnu_cxx";
    return false;
}

bool InStdNamed(const FunctionDecl* fd, std::initializer_list<llvm::StringRef> names) {
    if (fd == nullptr || !fd->isInStdNamespace() || fd->getIdentifier() == nullptr)
        return false;
    for (llvm::StringRef n : names)
        if (fd->getName() == n)
            return true;
    return false;
}

// The constructor of `made` that a library's maker (std::make_unique, std::make_shared) runs: the
// construction of that type its body or the bodies of the library functions it calls hold.
const CXXConstructorDecl* MadeBy(const FunctionDecl* fd, QualType made) {
    std::vector<std::pair<const Stmt*, int>> todo{{fd->getBody(), 0}};
    llvm::DenseSet<const FunctionDecl*> seen{fd};
    made = made.getCanonicalType().getUnqualifiedType();
    while (!todo.empty()) {
        auto [s, depth] = todo.back();
        todo.pop_back();
        if (s == nullptr)
            continue;
        if (auto* c = dyn_cast<CXXConstructExpr>(s))
            if (c->getType().getCanonicalType().getUnqualifiedType() == made)
                return c->getConstructor();
        const FunctionDecl* callee = nullptr;
        if (auto* call = dyn_cast<CallExpr>(s))
            callee = call->getDirectCallee();
        else if (auto* c = dyn_cast<CXXConstructExpr>(s))
            callee = c->getConstructor();
        if (callee != nullptr && depth < 12 && InLibrary(callee) && seen.insert(callee).second) {
            if (auto* ctor = dyn_cast<CXXConstructorDecl>(callee))
                for (const CXXCtorInitializer* init : ctor->inits())
                    todo.push_back({init->getInit(), depth + 1});
            todo.push_back({callee->getBody(), depth + 1});
        }
        for (const Stmt* c : s->children())
            todo.push_back({c, depth});
    }
    return nullptr;
}

} // namespace

bool Visitor::MayHoldCallable(QualType t, int depth) {
    if (t.isNull() || depth > 4)
        return false;
    t = t.getNonReferenceType();
    if (t->isFunctionPointerType() || t->isMemberFunctionPointerType() || t->isFunctionType())
        return true;
    if (t->isPointerType())
        return MayHoldCallable(t->getPointeeType(), depth + 1);
    if (const ArrayType* a = t->getAsArrayTypeUnsafe())
        return MayHoldCallable(a->getElementType(), depth + 1);
    const CXXRecordDecl* rd = t->getAsCXXRecordDecl();
    if (rd == nullptr)
        return false;
    if (rd->isLambda())
        return true;
    if (InStd(rd) && rd->getIdentifier() != nullptr &&
        (rd->getName() == "function" || rd->getName() == "move_only_function" || rd->getName() == "_Bind" ||
         rd->getName() == "_Bind_front" || rd->getName() == "_Mem_fn"))
        return true;
    if (auto* specialization = dyn_cast<ClassTemplateSpecializationDecl>(rd))
        for (const TemplateArgument& arg : specialization->getTemplateArgs().asArray())
            if (arg.getKind() == TemplateArgument::Type && MayHoldCallable(arg.getAsType(), depth + 1))
                return true;
    // A C library's record of callbacks (sigaction's, an image decoder's error routines): its fields are
    // where its object is.
    if (rd->hasDefinition() && !InLibrary(rd) && rd->getDefinition()->isCLike())
        for (const FieldDecl* f : rd->getDefinition()->fields())
            if (MayHoldCallable(f->getType(), depth + 1))
                return true;
    return false;
}

std::string Visitor::ParamSlot(const FunctionDecl* fd, unsigned k) {
    return "p:" + std::to_string(FunctionNumber(fd)) + ":" + std::to_string(k);
}

std::string Visitor::VarSlot(const VarDecl* v) {
    if (auto* parm = dyn_cast<ParmVarDecl>(v)) {
        if (auto* fn = dyn_cast<FunctionDecl>(parm->getDeclContext()))
            return ParamSlot(fn, parm->getFunctionScopeIndex());
        return "";
    }
    if (v->hasGlobalStorage()) {
        const VarDecl* pattern = v->getTemplateInstantiationPattern();
        if (pattern == nullptr)
            pattern = v;
        return "f:" + pattern->getQualifiedNameAsString() + "@" + Where(pattern->getLocation());
    }
    auto it = varSlots_.find(v);
    if (it != varSlots_.end())
        return it->second;
    std::string slot = "l:" + v->getNameAsString() + "@" + Where(v->getLocation());
    varSlots_[v] = slot;
    // A reference, an iterator or a copy stands for what it is made from.
    if (const Expr* init = v->getInit()) {
        std::string from = SlotOf(init);
        if (!from.empty())
            slot = from;
    }
    varSlots_[v] = slot;
    return slot;
}

// The slot an expression designates, or "" where it names none.
std::string Visitor::SlotOf(const Expr* e) {
    for (int guard = 0; e != nullptr && guard < 64; ++guard) {
        e = e->IgnoreParenImpCasts();
        if (auto* m = dyn_cast<MaterializeTemporaryExpr>(e)) {
            e = m->getSubExpr();
        } else if (auto* b = dyn_cast<CXXBindTemporaryExpr>(e)) {
            e = b->getSubExpr();
        } else if (auto* w = dyn_cast<ExprWithCleanups>(e)) {
            e = w->getSubExpr();
        } else if (auto* c = dyn_cast<ExplicitCastExpr>(e)) {
            e = c->getSubExpr();
        } else if (auto* u = dyn_cast<UnaryOperator>(e)) {
            if (u->getOpcode() != UO_Deref && u->getOpcode() != UO_AddrOf)
                return "";
            e = u->getSubExpr();
        } else if (auto* a = dyn_cast<ArraySubscriptExpr>(e)) {
            e = a->getBase();
        } else if (auto* op = dyn_cast<BinaryOperator>(e)) {
            if (op->isPtrMemOp())
                e = op->getRHS();
            else if (op->isAssignmentOp())
                e = op->getLHS();
            else if (op->getOpcode() == BO_Comma)
                e = op->getRHS();
            else
                return "";
        } else if (auto* m = dyn_cast<MemberExpr>(e)) {
            if (auto* v = dyn_cast<VarDecl>(m->getMemberDecl()))
                return VarSlot(v);
            auto* f = dyn_cast<FieldDecl>(m->getMemberDecl());
            if (f == nullptr)
                return "";
            // A member of a library's class (a pair's second) is where its object is.
            if (!ProgramDecl(f)) {
                e = m->getBase();
                continue;
            }
            return "f:" + f->getQualifiedNameAsString() + "@" + Where(f->getLocation());
        } else if (auto* d = dyn_cast<DeclRefExpr>(e)) {
            if (auto* b = dyn_cast<BindingDecl>(d->getDecl())) {
                if (auto* v = dyn_cast_or_null<VarDecl>(b->getDecomposedDecl()))
                    return VarSlot(v);
                return "";
            }
            if (auto* v = dyn_cast<VarDecl>(d->getDecl()))
                return VarSlot(v);
            return "";
        } else if (auto* call = dyn_cast<CallExpr>(e)) {
            const FunctionDecl* callee = call->getDirectCallee();
            if (callee == nullptr)
                return "";
            if (ProgramDecl(callee))
                return "r:" + std::to_string(FunctionNumber(callee));
            // A library's accessor (an element, an iterator, a wrapper's value, std::move) designates what
            // its object or first argument holds.
            if (auto* mc = dyn_cast<CXXMemberCallExpr>(call))
                e = mc->getImplicitObjectArgument();
            else if (call->getNumArgs() > 0)
                e = call->getArg(0);
            else
                return "";
        } else if (auto* c = dyn_cast<CXXConstructExpr>(e)) {
            if (!c->getConstructor()->isCopyOrMoveConstructor() || c->getNumArgs() < 1)
                return "";
            e = c->getArg(0);
        } else {
            return "";
        }
    }
    return "";
}

void Visitor::Callable(const FunctionDecl* target, const std::string& dest) {
    int from = placing_.back();
    int to = FunctionNumber(target);
    for (int id : placing_)
        placedAddresses_.insert({id, to});
    if (dest == "=")
        facts_.Address(from, to);
    else if (dest != "-")
        facts_.Store(from, to, dest.empty() ? "?" : dest);
}

void Visitor::PlaceArguments(const FunctionDecl* callee, const Expr* const* args, unsigned n, unsigned skip,
                             const std::string& libraryDest) {
    for (unsigned i = skip; i < n; ++i) {
        unsigned p = i - skip;
        if (callee != nullptr && ProgramDecl(callee))
            Place(args[i], p < callee->getNumParams() ? ParamSlot(callee, p) : "");
        else
            Place(args[i], libraryDest);
    }
}

void Visitor::Placed(const FunctionDecl* fd, int id) {
    placing_.push_back(id);
    if (auto* ctor = dyn_cast<CXXConstructorDecl>(fd)) {
        for (const CXXCtorInitializer* init : ctor->inits()) {
            const Expr* e = init->getInit();
            // A member's own initialiser is the record's (LambdaEdge and Address take it).
            if (e == nullptr || isa<CXXDefaultInitExpr>(e))
                continue;
            if (const FieldDecl* f = init->getMember())
                Place(e, "f:" + f->getQualifiedNameAsString() + "@" + Where(f->getLocation()));
            else
                Place(e, "");
        }
    }
    Place(fd->getBody(), "");
    placing_.pop_back();
}

void Visitor::Place(const Stmt* s, const std::string& dest) {
    if (s == nullptr)
        return;
    if (auto* ds = dyn_cast<DeclStmt>(s)) {
        for (const Decl* d : ds->decls())
            if (auto* v = dyn_cast<VarDecl>(d); v != nullptr && v->getInit() != nullptr)
                Place(v->getInit(), VarSlot(v));
        return;
    }
    if (auto* r = dyn_cast<ReturnStmt>(s)) {
        Place(r->getRetValue(), "r:" + std::to_string(placing_.back()));
        return;
    }
    auto* e = dyn_cast<Expr>(s);
    if (e == nullptr) {
        for (const Stmt* c : s->children())
            Place(c, "");
        return;
    }
    auto children = [&](const std::string& to) {
        for (const Stmt* c : e->children())
            Place(c, to);
    };
    if (isa<ImplicitCastExpr, ParenExpr, MaterializeTemporaryExpr, CXXBindTemporaryExpr, ExprWithCleanups,
            ConstantExpr, ExplicitCastExpr, CXXStdInitializerListExpr>(e)) {
        children(dest);
        return;
    }
    if (auto* d = dyn_cast<CXXDefaultArgExpr>(e)) {
        Place(d->getExpr(), dest);
        return;
    }
    if (auto* c = dyn_cast<ConditionalOperator>(e)) {
        Place(c->getCond(), "");
        Place(c->getTrueExpr(), dest);
        Place(c->getFalseExpr(), dest);
        return;
    }
    if (auto* l = dyn_cast<LambdaExpr>(e)) {
        for (const LambdaCapture& capture : l->captures())
            if (capture.capturesVariable() && capture.getCapturedVar()->isInitCapture())
                if (auto* v = dyn_cast<VarDecl>(capture.getCapturedVar()))
                    Place(v->getInit(), VarSlot(v));
        const CXXMethodDecl* op = l->getCallOperator();
        if (op == nullptr)
            return;
        if (const FunctionTemplateDecl* generic = op->getDescribedFunctionTemplate()) {
            // A generic lambda: every call operator made of it goes where the lambda goes.
            for (const FunctionDecl* made : generic->specializations())
                if (!made->isDependentContext())
                    Callable(made, dest);
            placedLambdas_.insert(l);
            return;
        }
        if (op->isDependentContext())
            return;
        placedLambdas_.insert(l);
        Callable(op, dest);
        placing_.push_back(FunctionNumber(op));
        Place(op->getBody(), "");
        placing_.pop_back();
        return;
    }
    if (auto* d = dyn_cast<DeclRefExpr>(e); d != nullptr && isa<FunctionDecl>(d->getDecl())) {
        auto* fd = cast<FunctionDecl>(d->getDecl());
        if (!fd->isDependentContext())
            Callable(fd, dest);
        return;
    }
    if (auto* op = dyn_cast<BinaryOperator>(e)) {
        if (op->isAssignmentOp()) {
            Place(op->getRHS(), SlotOf(op->getLHS()));
            Place(op->getLHS(), "");
            return;
        }
        if (op->getOpcode() == BO_Comma) {
            Place(op->getLHS(), "");
            Place(op->getRHS(), dest);
            return;
        }
        // A callable compared is neither kept nor called.
        if (op->isComparisonOp()) {
            children("-");
            return;
        }
    }
    if (auto* u = dyn_cast<UnaryOperator>(e);
        u != nullptr &&
        (u->getOpcode() == UO_AddrOf || u->getOpcode() == UO_Plus || u->getOpcode() == UO_LNot)) {
        Place(u->getSubExpr(), dest);
        return;
    }
    // What a field or variable holds goes where the expression's value goes.
    if (isa<DeclRefExpr, MemberExpr, ArraySubscriptExpr>(e) ||
        (isa<UnaryOperator>(e) && cast<UnaryOperator>(e)->getOpcode() == UO_Deref)) {
        if (!dest.empty() && MayHoldCallable(e->getType())) {
            std::string slot = SlotOf(e);
            if (!slot.empty() && dest == "=")
                facts_.Invoke(placing_.back(), slot);
            else if (!slot.empty() && slot != dest)
                facts_.Flow(placing_.back(), slot, dest);
        }
        children("");
        return;
    }
    if (auto* list = dyn_cast<InitListExpr>(e)) {
        const RecordDecl* rd = list->getType()->getAsRecordDecl();
        if (rd != nullptr && !rd->isUnion() && ProgramDecl(rd) && !list->getType()->isArrayType()) {
            unsigned i = 0;
            for (const FieldDecl* f : rd->fields()) {
                if (i >= list->getNumInits())
                    break;
                Place(list->getInit(i++),
                      "f:" + f->getQualifiedNameAsString() + "@" + Where(f->getLocation()));
            }
            for (; i < list->getNumInits(); ++i)
                Place(list->getInit(i), "");
            return;
        }
        children(dest);
        return;
    }
    if (auto* n = dyn_cast<CXXNewExpr>(e)) {
        for (const Expr* a : n->placement_arguments())
            Place(a, "");
        if (n->isArray())
            Place(n->getArraySize().getValueOr(nullptr), "");
        Place(n->getInitializer(), dest);
        return;
    }
    if (auto* c = dyn_cast<CXXConstructExpr>(e)) {
        const CXXConstructorDecl* ctor = c->getConstructor();
        if (ProgramDecl(ctor)) {
            PlaceArguments(ctor, c->getArgs(), c->getNumArgs(), 0, "");
            return;
        }
        // A library's record that holds a callable (std::function, a pair of them) is where it goes; one that
        // does not (a thread) calls it.
        PlaceArguments(ctor, c->getArgs(), c->getNumArgs(), 0, MayHoldCallable(c->getType()) ? dest : "=");
        return;
    }
    auto* call = dyn_cast<CallExpr>(e);
    if (call == nullptr) {
        children("");
        return;
    }
    const FunctionDecl* callee = call->getDirectCallee();
    int self = placing_.back();
    if (callee == nullptr) {
        // A call through a pointer invokes what the pointer's slot holds, or the callables its expression
        // chooses between.
        const Expr* through = call->getCallee()->IgnoreParenImpCasts();
        if (auto* u = dyn_cast<UnaryOperator>(through); u != nullptr && u->getOpcode() == UO_Deref)
            through = u->getSubExpr()->IgnoreParenImpCasts();
        if (std::string slot = SlotOf(through); !slot.empty()) {
            facts_.Invoke(self, slot);
            Place(call->getCallee(), "");
        } else {
            if (!isa<ConditionalOperator, DeclRefExpr, UnaryOperator>(through))
                facts_.Invoke(self, "?");
            Place(call->getCallee(), "=");
        }
        for (const Expr* a : call->arguments())
            Place(a, "");
        return;
    }
    auto* method = dyn_cast<CXXMethodDecl>(callee);
    auto* opCall = dyn_cast<CXXOperatorCallExpr>(call);
    const Expr* object = nullptr;
    unsigned skip = 0;
    if (auto* mc = dyn_cast<CXXMemberCallExpr>(call)) {
        object = mc->getImplicitObjectArgument();
    } else if (opCall != nullptr && method != nullptr && call->getNumArgs() > 0) {
        object = call->getArg(0);
        skip = 1;
    }
    if (ProgramDecl(callee)) {
        // A lambda turned into a function pointer goes where the pointer goes.
        if (isa<CXXConversionDecl>(callee) && method->getParent()->isLambda()) {
            Place(object, dest);
            return;
        }
        // A lambda called where it is written.
        if (method != nullptr && method->getParent()->isLambda() && object != nullptr) {
            Place(object, "=");
            PlaceArguments(callee, call->getArgs(), call->getNumArgs(), skip, "");
            return;
        }
        Place(object, "");
        PlaceArguments(callee, call->getArgs(), call->getNumArgs(), skip, "");
        if (!dest.empty() && MayHoldCallable(call->getType())) {
            std::string ret = "r:" + std::to_string(FunctionNumber(callee));
            if (dest == "=")
                facts_.Invoke(self, ret);
            else
                facts_.Flow(self, ret, dest);
        }
        return;
    }
    // A library's std::function (or a wrapper of the kind) invoked, assigned to.
    if (opCall != nullptr && object != nullptr && opCall->getOperator() == OO_Call) {
        std::string slot = SlotOf(object);
        facts_.Invoke(self, slot.empty() ? "?" : slot);
        Place(object, "");
        PlaceArguments(callee, call->getArgs(), call->getNumArgs(), 1, "");
        return;
    }
    if (opCall != nullptr && object != nullptr && opCall->getOperator() == OO_Equal &&
        call->getNumArgs() == 2) {
        Place(call->getArg(1), SlotOf(object));
        Place(object, "");
        return;
    }
    if (InStdNamed(callee, {"move", "forward", "ref", "cref", "bind", "bind_front", "bind_back", "make_pair",
                            "make_tuple", "forward_as_tuple", "make_optional", "mem_fn", "not_fn", "as_const",
                            "addressof"})) {
        PlaceArguments(callee, call->getArgs(), call->getNumArgs(), 0, dest);
        return;
    }
    if (InStdNamed(callee, {"make_unique", "make_shared", "allocate_shared"})) {
        const CXXConstructorDecl* made = nullptr;
        if (const TemplateArgumentList* targs = callee->getTemplateSpecializationArgs();
            targs != nullptr && targs->size() > 0 && targs->get(0).getKind() == TemplateArgument::Type)
            made = MadeBy(callee, targs->get(0).getAsType());
        if (made != nullptr && ProgramDecl(made))
            PlaceArguments(made, call->getArgs(), call->getNumArgs(), 0, "");
        else
            PlaceArguments(callee, call->getArgs(), call->getNumArgs(), 0, "");
        return;
    }
    if (InStdNamed(callee, {"swap"}) && call->getNumArgs() == 2) {
        std::string a = SlotOf(call->getArg(0)), b = SlotOf(call->getArg(1));
        if (!a.empty() && !b.empty() && MayHoldCallable(call->getArg(0)->getType())) {
            facts_.Flow(self, a, b);
            facts_.Flow(self, b, a);
        }
        return;
    }
    if (InStdNamed(callee, {"exchange"}) && call->getNumArgs() == 2) {
        std::string a = SlotOf(call->getArg(0));
        if (!dest.empty() && !a.empty() && MayHoldCallable(call->getType()))
            facts_.Flow(self, a, dest);
        Place(call->getArg(1), a);
        return;
    }
    if (object != nullptr) {
        // A library container of callables keeps what it is handed; another library object calls it.
        std::string slot = MayHoldCallable(object->getType()) ? SlotOf(object) : "";
        std::string to = slot;
        llvm::StringRef name = callee->getIdentifier() != nullptr ? callee->getName() : "";
        if (slot.empty() && name.startswith("emplace")) {
            // What an emplace constructs takes the arguments: a library's record (a thread) calls them.
            const CXXConstructorDecl* made = nullptr;
            if (auto* specialization = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
                    object->getType().getNonReferenceType()->getAsCXXRecordDecl());
                specialization != nullptr && specialization->getTemplateArgs().size() > 0 &&
                specialization->getTemplateArgs()[0].getKind() == TemplateArgument::Type)
                made = MadeBy(callee, specialization->getTemplateArgs()[0].getAsType());
            if (made != nullptr && ProgramDecl(made)) {
                Place(object, "");
                PlaceArguments(made, call->getArgs(), call->getNumArgs(), skip, "");
                return;
            }
            to = made != nullptr ? "=" : "";
        } else if (slot.empty()) {
            bool keeps = name.startswith("push") || name.startswith("insert") ||
                         name.startswith("try_emplace") || name == "assign";
            to = keeps ? "" : "=";
        }
        Place(object, "");
        PlaceArguments(callee, call->getArgs(), call->getNumArgs(), skip, to);
        if (!dest.empty() && !slot.empty() && MayHoldCallable(call->getType())) {
            if (dest == "=")
                facts_.Invoke(self, slot);
            else if (slot != dest)
                facts_.Flow(self, slot, dest);
        }
        return;
    }
    // A library function (an algorithm, std::invoke) calls what it is handed.
    PlaceArguments(callee, call->getArgs(), call->getNumArgs(), 0, "=");
}

} // namespace fieldfacts
