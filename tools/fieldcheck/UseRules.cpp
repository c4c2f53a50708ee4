// The use rules: what a use of a field does to it (writes, reads, both), the value a write puts in, which
// writes are only defaults, what a reference that outlives its expression stands for, and what a call does
// with what it is handed and what it hands out.
#include "Visitor.h"

namespace fieldfacts {

// --- what writes
// -------------------------------------------------------------------------------------------------

// An expression that stands as a statement of its own: its value goes nowhere.
void Visitor::Discard(const Stmt* s) {
    if (auto* e = dyn_cast_or_null<Expr>(s))
        discarded_.insert(Bare(e));
}

namespace {

// Indexes past this many are not named one by one.
constexpr size_t kMaxLoopValues = 4096;

const Expr* WithoutCasts(const Expr* e) {
    while (true) {
        e = e->IgnoreParenImpCasts();
        auto* cast = dyn_cast<ExplicitCastExpr>(e);
        if (cast == nullptr || !cast->getType()->isIntegralOrEnumerationType())
            return e;
        e = cast->getSubExpr();
    }
}

bool Names(const Expr* e, const VarDecl* v) {
    auto* ref = dyn_cast<DeclRefExpr>(WithoutCasts(e));
    return ref != nullptr && ref->getDecl() == v;
}

} // namespace

// --- what the compiler leaves out
// -----------------------------------------------------------------------------------------

// The value the compiler folds a condition to (a constant, a `constexpr` flag, `if constexpr`), as it does to
// leave the branch it cannot take out of the code; none where it must evaluate it. A `&&` with a false
// operand is false and a `||` with a true one true whichever side the constant stands on: the other side
// may still run (`Ready() && kShown` calls Ready), but what the condition guards never does.
std::optional<bool> Visitor::Folded(const Expr* cond) {
    if (cond == nullptr || cond->isValueDependent() || cond->isTypeDependent() || cond->containsErrors())
        return std::nullopt;
    Expr::EvalResult result;
    if (cond->EvaluateAsInt(result, ctx_, Expr::SE_NoSideEffects))
        return result.Val.getInt().getBoolValue();
    const Expr* e = cond->IgnoreParenImpCasts();
    if (auto* cleanups = dyn_cast<ExprWithCleanups>(e))
        e = cleanups->getSubExpr()->IgnoreParenImpCasts();
    if (auto* op = dyn_cast<UnaryOperator>(e); op && op->getOpcode() == UO_LNot) {
        if (std::optional<bool> inner = Folded(op->getSubExpr()))
            return !*inner;
        return std::nullopt;
    }
    auto* op = dyn_cast<BinaryOperator>(e);
    if (op == nullptr || !op->isLogicalOp())
        return std::nullopt;
    // The value that decides: false for &&, true for ||.
    const bool decides = op->getOpcode() == BO_LOr;
    for (const Expr* side : {op->getLHS(), op->getRHS()})
        if (std::optional<bool> v = Folded(side); v && *v == decides)
            return decides;
    return std::nullopt;
}

// A statement after which the statements that follow it in its block never run: a break, continue, return,
// goto or throw, a call of a function that does not return, a block that ends so, an if whose branches
// (or whose branch the compiler keeps) both end, a try whose block and handlers all end.
bool Visitor::Ends(const Stmt* s, bool folding) {
    if (s == nullptr)
        return false;
    if (isa<ReturnStmt>(s) || isa<BreakStmt>(s) || isa<ContinueStmt>(s) || isa<GotoStmt>(s) ||
        isa<IndirectGotoStmt>(s) || isa<CoreturnStmt>(s))
        return true;
    if (auto* block = dyn_cast<CompoundStmt>(s)) {
        bool dead = false;
        for (const Stmt* child : block->body()) {
            if (dead && Enterable(child))
                dead = false;
            if (!dead && Ends(child, folding))
                dead = true;
        }
        return dead;
    }
    if (auto* attributed = dyn_cast<AttributedStmt>(s))
        return Ends(attributed->getSubStmt(), folding);
    if (auto* label = dyn_cast<LabelStmt>(s))
        return Ends(label->getSubStmt(), folding);
    if (auto* c = dyn_cast<SwitchCase>(s))
        return Ends(c->getSubStmt(), folding);
    if (auto* i = dyn_cast<IfStmt>(s)) {
        if (Ends(i->getInit(), folding))
            return true;
        if (std::optional<bool> folded = folding ? Folded(i->getCond()) : std::nullopt;
            folded && i->getConditionVariable() == nullptr)
            return Ends(*folded ? i->getThen() : i->getElse(), folding);
        return i->getElse() != nullptr && Ends(i->getThen(), folding) && Ends(i->getElse(), folding);
    }
    if (auto* t = dyn_cast<CXXTryStmt>(s)) {
        if (!Ends(t->getTryBlock(), folding))
            return false;
        for (unsigned k = 0; k < t->getNumHandlers(); ++k)
            if (!Ends(t->getHandler(k)->getHandlerBlock(), folding))
                return false;
        return true;
    }
    auto* e = dyn_cast<Expr>(s);
    if (e == nullptr)
        return false;
    while (true) {
        e = e->IgnoreParens();
        if (auto* cleanups = dyn_cast<ExprWithCleanups>(e))
            e = cleanups->getSubExpr();
        else if (auto* cast = dyn_cast<CastExpr>(e))
            e = cast->getSubExpr();
        else
            break;
    }
    if (isa<CXXThrowExpr>(e))
        return true;
    if (auto* call = dyn_cast<CallExpr>(e)) {
        if (const FunctionDecl* callee = call->getDirectCallee(); callee && callee->isNoReturn())
            return true;
        return false;
    }
    if (auto* c = dyn_cast<ConditionalOperator>(e)) {
        if (std::optional<bool> folded = folding ? Folded(c->getCond()) : std::nullopt)
            return Ends(*folded ? c->getTrueExpr() : c->getFalseExpr(), folding);
        return Ends(c->getTrueExpr(), folding) && Ends(c->getFalseExpr(), folding);
    }
    if (auto* op = dyn_cast<BinaryOperator>(e); op && op->getOpcode() == BO_Comma)
        return Ends(op->getLHS(), folding) || Ends(op->getRHS(), folding);
    return false;
}

// A statement that a jump can enter: a label in it, or a case of a switch around it (not one of a switch of
// its own).
namespace {

bool Entered(const Stmt* s, bool cases) {
    if (s == nullptr || isa<LambdaExpr>(s) || isa<BlockExpr>(s))
        return false;
    if (isa<LabelStmt>(s) || (cases && isa<SwitchCase>(s)))
        return true;
    bool inner = cases && !isa<SwitchStmt>(s);
    for (const Stmt* child : s->children())
        if (Entered(child, inner))
            return true;
    return false;
}

} // namespace

bool Visitor::Enterable(const Stmt* s) {
    return Entered(s, true);
}

bool Visitor::TraverseCompoundStmt(CompoundStmt* s, DataRecursionQueue*) {
    if (!WalkUpFromCompoundStmt(s))
        return false;
    const Stmt* end = nullptr;
    bool plainly = false;
    const FunctionDecl* fd = stack_.back().function;
    for (Stmt* child : s->body()) {
        if (end != nullptr && !Enterable(child)) {
            // A statement that follows a jump whatever any constant says, in a function as written (not one
            // a template makes, where another instance may run it): written down for the check to name.
            if (plainly && Current() >= 0 && !stack_.back().generated && fd != nullptr &&
                fd->getTemplateInstantiationPattern() == nullptr && InDirs(child->getBeginLoc(), false))
                facts_.Dead(Current(), Where(child->getBeginLoc()), Where(end->getBeginLoc()));
            continue;
        }
        if (!TraverseStmt(child))
            return false;
        end = Ends(child) ? child : nullptr;
        plainly = end != nullptr && Ends(child, false);
    }
    return true;
}

// A statement walked where the condition holds (the branch of an if, a ?: or a && that it guards).
bool Visitor::TraverseUnder(const Expr* cond, Stmt* s) {
    conditions_.push_back(cond);
    bool ok = TraverseStmt(s);
    conditions_.pop_back();
    return ok;
}

bool Visitor::TraverseIfStmt(IfStmt* s, DataRecursionQueue*) {
    std::optional<bool> folded = Folded(s->getCond());
    if (folded && s->getConditionVariable() == nullptr)
        return WalkUpFromIfStmt(s) && TraverseStmt(s->getInit()) && TraverseStmt(s->getCond()) &&
               TraverseStmt(*folded ? s->getThen() : s->getElse());
    return WalkUpFromIfStmt(s) && TraverseStmt(s->getInit()) &&
           TraverseStmt(s->getConditionVariableDeclStmt()) && TraverseStmt(s->getCond()) &&
           TraverseUnder(s->getCond(), s->getThen()) && TraverseStmt(s->getElse());
}

bool Visitor::TraverseConditionalOperator(ConditionalOperator* e, DataRecursionQueue*) {
    std::optional<bool> folded = Folded(e->getCond());
    if (folded)
        return WalkUpFromConditionalOperator(e) && TraverseStmt(e->getCond()) &&
               TraverseStmt(*folded ? e->getTrueExpr() : e->getFalseExpr());
    return WalkUpFromConditionalOperator(e) && TraverseStmt(e->getCond()) &&
           TraverseUnder(e->getCond(), e->getTrueExpr()) && TraverseStmt(e->getFalseExpr());
}

// `false && x`, `true || x`: x is never evaluated. `a && x`: x is where a holds.
bool Visitor::TraverseBinaryOperator(BinaryOperator* e, DataRecursionQueue* queue) {
    if (e->isLogicalOp())
        if (std::optional<bool> folded = Folded(e->getLHS()); folded && *folded == (e->getOpcode() == BO_LOr))
            return WalkUpFromBinaryOperator(e) && TraverseStmt(e->getLHS());
    if (e->getOpcode() == BO_LAnd)
        return WalkUpFromBinaryOperator(e) && TraverseStmt(e->getLHS()) &&
               TraverseUnder(e->getLHS(), e->getRHS());
    return RecursiveASTVisitor::TraverseBinaryOperator(e, queue);
}

// The range the conditions that hold here keep a variable in (`i >= 0 && i < kCount`), where they bound it
// on both sides.
std::optional<std::pair<int64_t, int64_t>> Visitor::Bounds(const VarDecl* v) {
    std::optional<int64_t> low, high;
    std::vector<const Expr*> todo(conditions_.begin(), conditions_.end());
    while (!todo.empty()) {
        const Expr* e = todo.back()->IgnoreParenImpCasts();
        todo.pop_back();
        auto* op = dyn_cast<BinaryOperator>(e);
        if (op == nullptr || op->isValueDependent())
            continue;
        if (op->getOpcode() == BO_LAnd) {
            todo.push_back(op->getLHS());
            todo.push_back(op->getRHS());
            continue;
        }
        if (!op->isRelationalOp())
            continue;
        BinaryOperatorKind opcode = op->getOpcode();
        const Expr* bound = op->getRHS();
        if (!Names(op->getLHS(), v)) {
            if (!Names(op->getRHS(), v))
                continue;
            bound = op->getLHS();
            opcode = BinaryOperator::reverseComparisonOp(opcode);
        }
        auto k = bound->getIntegerConstantExpr(ctx_);
        if (!k)
            continue;
        int64_t c = k->getExtValue();
        if (opcode == BO_GE || opcode == BO_GT) {
            int64_t at = opcode == BO_GE ? c : c + 1;
            low = low ? std::max(*low, at) : at;
        } else {
            int64_t at = opcode == BO_LE ? c : c - 1;
            high = high ? std::min(*high, at) : at;
        }
    }
    if (!low || !high || *high < *low)
        return std::nullopt;
    return std::make_pair(*low, *high);
}

bool Visitor::TraverseWhileStmt(WhileStmt* s, DataRecursionQueue* queue) {
    if (std::optional<bool> folded = Folded(s->getCond());
        folded && !*folded && s->getConditionVariable() == nullptr)
        return WalkUpFromWhileStmt(s) && TraverseStmt(s->getCond());
    return RecursiveASTVisitor::TraverseWhileStmt(s, queue);
}

bool Visitor::TraverseForStmt(ForStmt* s, DataRecursionQueue* queue) {
    if (std::optional<bool> folded = Folded(s->getCond());
        folded && !*folded && s->getConditionVariable() == nullptr)
        return WalkUpFromForStmt(s) && TraverseStmt(s->getInit()) && TraverseStmt(s->getCond());
    return RecursiveASTVisitor::TraverseForStmt(s, queue);
}

// An index that runs over constants, unchanged by the body: each use of an array at it names each element.
void Visitor::LoopValues(const VarDecl* v, const Stmt* body, std::vector<int64_t> values) {
    if (values.empty() || values.size() > kMaxLoopValues || Changes(body, v))
        return;
    loopValues_[v] = std::move(values);
}

// The constants an index stands for: a constant, an index that runs over constants (a loop's), either plus
// or minus a constant.
bool Visitor::IndexValues(const Expr* index, std::vector<int64_t>& values) {
    if (index == nullptr || index->isValueDependent() || index->isTypeDependent())
        return false;
    index = WithoutCasts(index);
    if (auto k = index->getIntegerConstantExpr(ctx_)) {
        values = {k->getExtValue()};
        return true;
    }
    if (auto* ref = dyn_cast<DeclRefExpr>(index))
        if (auto* v = dyn_cast<VarDecl>(ref->getDecl()))
            if (auto it = loopValues_.find(v); it != loopValues_.end()) {
                values = it->second;
                return true;
            }
    auto* op = dyn_cast<BinaryOperator>(index);
    if (op == nullptr || (op->getOpcode() != BO_Add && op->getOpcode() != BO_Sub))
        return false;
    std::vector<int64_t> left, right;
    if (!IndexValues(op->getLHS(), left) || !IndexValues(op->getRHS(), right) ||
        (left.size() > 1 && right.size() > 1))
        return false;
    values.clear();
    for (int64_t a : left)
        for (int64_t b : right)
            values.push_back(op->getOpcode() == BO_Add ? a + b : a - b);
    return true;
}

bool Visitor::VisitCompoundStmt(CompoundStmt* s) {
    for (Stmt* child : s->body())
        Discard(child);
    return true;
}

bool Visitor::VisitIfStmt(IfStmt* s) {
    Discard(s->getThen());
    Discard(s->getElse());
    Guards(s->getCond());
    return true;
}

bool Visitor::VisitWhileStmt(WhileStmt* s) {
    Discard(s->getBody());
    Guards(s->getCond());
    return true;
}

bool Visitor::VisitDoStmt(DoStmt* s) {
    Discard(s->getBody());
    Guards(s->getCond());
    return true;
}

bool Visitor::VisitConditionalOperator(ConditionalOperator* e) {
    Guards(e->getCond());
    return true;
}

// The size and emptiness tests in a condition (`if (queue.size() >= kMax)`, `if (text.empty())`), and a
// lookup of the program's containers tested as one (`if (list.Find(key))`, under `&&`, `||`, `!`): each is a
// read of what the field holds only outside the function that fills it (a producer's guard reads nothing).
// A container's size tests are such reads wherever they stand.
void Visitor::Guards(const Stmt* s, bool top) {
    if (s == nullptr || isa<LambdaExpr>(s))
        return;
    if (auto* call = dyn_cast<CallExpr>(s))
        if (const FunctionDecl* callee = call->getDirectCallee())
            SizeTest(call, callee, true);
    auto* e = dyn_cast<Expr>(s);
    if (top && e != nullptr) {
        e = e->IgnoreParenImpCasts();
        // The operands of `!`, `&&` and `||` are tests of their own, walked once as such.
        if (auto* op = dyn_cast<UnaryOperator>(e); op && op->getOpcode() == UO_LNot) {
            Guards(op->getSubExpr(), true);
            return;
        }
        if (auto* op = dyn_cast<BinaryOperator>(e); op && op->isLogicalOp()) {
            Guards(op->getLHS(), true);
            Guards(op->getRHS(), true);
            return;
        }
        auto* call = dyn_cast<CXXMemberCallExpr>(e);
        const CXXMethodDecl* m = call != nullptr ? call->getMethodDecl() : nullptr;
        if (m != nullptr && m->getReturnType()->isPointerType() && IsProgramContainer(m->getParent()) &&
            m->getDeclName().isIdentifier() &&
            (m->getName().startswith("Find") || m->getName().startswith("Lookup") ||
             m->getName().startswith("Get")))
            guardLookups_.insert(call);
    }
    for (const Stmt* child : s->children())
        Guards(child, false);
}

bool Visitor::VisitSwitchCase(SwitchCase* s) {
    Discard(s->getSubStmt());
    return true;
}

bool Visitor::VisitLabelStmt(LabelStmt* s) {
    Discard(s->getSubStmt());
    return true;
}

bool Visitor::VisitAttributedStmt(AttributedStmt* s) {
    Discard(s->getSubStmt());
    return true;
}

bool Visitor::VisitForStmt(ForStmt* s) {
    Discard(s->getInit());
    Discard(s->getInc());
    Discard(s->getBody());
    // `for (int k = 10; k <= 25; ++k)`: k runs over the constants from the first to the bound.
    auto* init = dyn_cast_or_null<DeclStmt>(s->getInit());
    auto* v = init != nullptr && init->isSingleDecl() ? dyn_cast<VarDecl>(init->getSingleDecl()) : nullptr;
    auto* cond =
        dyn_cast_or_null<BinaryOperator>(s->getCond() ? s->getCond()->IgnoreParenImpCasts() : nullptr);
    if (v == nullptr || cond == nullptr || s->getInc() == nullptr || v->getInit() == nullptr ||
        !v->getType()->isIntegralOrEnumerationType() || v->getType()->isReferenceType() ||
        v->getInit()->isValueDependent() || !cond->isComparisonOp() || cond->isValueDependent())
        return true;
    auto first = v->getInit()->getIntegerConstantExpr(ctx_);
    BinaryOperatorKind opcode = cond->getOpcode();
    const Expr* bound = cond->getRHS();
    if (!Names(cond->getLHS(), v)) {
        if (!Names(cond->getRHS(), v))
            return true;
        bound = cond->getLHS();
        opcode = BinaryOperator::reverseComparisonOp(opcode);
    }
    auto last = bound->getIntegerConstantExpr(ctx_);
    int64_t step = 0;
    const Expr* inc = s->getInc()->IgnoreParenImpCasts();
    if (auto* u = dyn_cast<UnaryOperator>(inc); u && u->isIncrementDecrementOp() && Names(u->getSubExpr(), v))
        step = u->isIncrementOp() ? 1 : -1;
    if (auto* c = dyn_cast<CompoundAssignOperator>(inc);
        c && (c->getOpcode() == BO_AddAssign || c->getOpcode() == BO_SubAssign) && Names(c->getLHS(), v) &&
        !c->getRHS()->isValueDependent())
        if (auto k = c->getRHS()->getIntegerConstantExpr(ctx_))
            step = c->getOpcode() == BO_AddAssign ? k->getExtValue() : -k->getExtValue();
    if (!first || !last || step == 0)
        return true;
    std::vector<int64_t> values;
    int64_t end = last->getExtValue();
    for (int64_t k = first->getExtValue(); values.size() <= kMaxLoopValues; k += step) {
        bool holds = (opcode == BO_LT && k < end) || (opcode == BO_LE && k <= end) ||
                     (opcode == BO_GT && k > end) || (opcode == BO_GE && k >= end) ||
                     (opcode == BO_NE && k != end);
        if (!holds)
            break;
        values.push_back(k);
    }
    LoopValues(v, s->getBody(), std::move(values));
    return true;
}

bool Visitor::VisitCXXForRangeStmt(CXXForRangeStmt* s) {
    Discard(s->getBody());
    // `for (int k : {1, 2, 5})`, or over a constant array of constants: k runs over them.
    if (VarDecl* loop = s->getLoopVariable();
        loop != nullptr && s->getRangeInit() != nullptr &&
        loop->getType().getNonReferenceType()->isIntegralOrEnumerationType() &&
        !s->getRangeInit()->isValueDependent()) {
        std::vector<int64_t> values;
        bool known = true;
        const Expr* range = s->getRangeInit()->IgnoreImplicit();
        if (auto* list = dyn_cast<CXXStdInitializerListExpr>(range))
            range = list->getSubExpr()->IgnoreImplicit();
        if (auto* list = dyn_cast<InitListExpr>(range)) {
            for (const Expr* init : list->inits()) {
                Expr::EvalResult result;
                if (init->isValueDependent() || !init->EvaluateAsInt(result, ctx_, Expr::SE_NoSideEffects)) {
                    known = false;
                    break;
                }
                values.push_back(result.Val.getInt().getExtValue());
            }
        } else if (auto* ref = dyn_cast<DeclRefExpr>(range)) {
            auto* array = dyn_cast<VarDecl>(ref->getDecl());
            const APValue* value = array != nullptr && array->getType()->isConstantArrayType() &&
                                           array->getType().isConstant(ctx_) && array->getInit() != nullptr &&
                                           !array->getInit()->isValueDependent()
                                       ? array->evaluateValue()
                                       : nullptr;
            if (value != nullptr && value->isArray()) {
                for (unsigned i = 0; i < value->getArraySize() && known; ++i) {
                    const APValue& element = i < value->getArrayInitializedElts()
                                                 ? value->getArrayInitializedElt(i)
                                                 : value->getArrayFiller();
                    known = element.isInt();
                    if (known)
                        values.push_back(element.getInt().getExtValue());
                }
            } else {
                known = false;
            }
        } else {
            known = false;
        }
        if (known)
            LoopValues(loop, s->getBody(), std::move(values));
    }
    // The loop's hidden range reference only reads; a loop variable that is a non-const reference stands
    // for the elements: what the body does with it, it does with the range.
    if (VarDecl* range =
            s->getRangeStmt() ? dyn_cast_or_null<VarDecl>(s->getRangeStmt()->getSingleDecl()) : nullptr)
        hiddenRanges_.insert(range);
    VarDecl* loop = s->getLoopVariable();
    QualType t = loop->getType();
    if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) {
        if (auto* d = dyn_cast<DecompositionDecl>(loop))
            BindNames(d, s->getRangeInit(), true);
        else
            Alias(loop, s->getRangeInit(), true);
    }
    return true;
}

bool Visitor::VisitBinaryOperator(BinaryOperator* op) {
    if (op->getOpcode() == BO_Assign) {
        // A pointer bound to a field and pointed elsewhere stands for it no more.
        if (auto* ref = dyn_cast<DeclRefExpr>(op->getLHS()->IgnoreParens())) {
            if (auto* v = dyn_cast<VarDecl>(ref->getDecl()); v && pointerAliases_.count(v)) {
                pointerAliases_.erase(v);
                aliases_.erase(v);
                marks_[ref].flags |= kBound;
            }
        }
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
    } else if (auto width = placeWidths_.find(op); width != placeWidths_.end() && width->second != "*") {
        // `m_bytes + at` handed to a load or a store (GPWire::LoadU32, memcpy with its count): the place of
        // the array it reaches, as `m_bytes[at]` is, as wide as the call reads or writes there. Handed
        // anywhere else (an algorithm's end, a pointer kept), it is a use of the whole array.
        for (auto [base, index] :
             {std::pair(op->getLHS(), op->getRHS()), std::pair(op->getRHS(), op->getLHS())})
            if (auto* decay = dyn_cast<ImplicitCastExpr>(base->IgnoreParens());
                decay && decay->getCastKind() == CK_ArrayToPointerDecay &&
                index->getType()->isIntegralOrEnumerationType())
                Element(decay->getSubExpr(), index, width->second);
    } else if (op->getOpcode() == BO_Comma) {
        discarded_.insert(Bare(op->getLHS()));
    } else if (op->getOpcode() == BO_EQ || op->getOpcode() == BO_NE) {
        // `list.Find(key) != nullptr`, `it == map.end()`: whether an element is there.
        GuardLookup(op->getLHS());
        GuardLookup(op->getRHS());
    } else if ((op->getOpcode() == BO_PtrMemD || op->getOpcode() == BO_PtrMemI) && Current() >= 0 &&
               op->getRHS()->getType()->isMemberPointerType()) {
        std::string kind = "r";
        if (auto it = marks_.find(op); it != marks_.end() && (it->second.flags & kWrite))
            kind = (it->second.flags & kRead) ? "rw" : "w";
        facts_.MemberPointerUse(Current(), op->getRHS()->getType().getCanonicalType().getAsString(), kind,
                                Where(op->getExprLoc()));
    }
    return true;
}

bool Visitor::VisitUnaryOperator(UnaryOperator* op) {
    // The address of a part of a local copy may be kept and used anywhere: the copy is used whole.
    if (op->getOpcode() == UO_AddrOf)
        if (const DeclRefExpr* root = PartRoot(op->getSubExpr()))
            if (auto* v = dyn_cast<VarDecl>(root->getDecl()))
                copiesRead_.insert(v);
    if (op->isIncrementDecrementOp())
        Mark(op->getSubExpr(), kWrite | (Used(op) ? kRead : 0), "m");
    // The address of the own object's part or of a reference parameter's, taken to be kept anywhere: what is
    // done through it is not followed.
    if (op->getOpcode() == UO_AddrOf && IsWritablePointer(op->getType()))
        MayWriteOwner(op->getSubExpr());
    // A pointer to a member (`&T::x`) is no use itself; each `.*` of its type is a use of the field.
    if (op->getOpcode() == UO_AddrOf && op->getType()->isMemberPointerType() && Current() >= 0)
        if (auto* ref = dyn_cast<DeclRefExpr>(op->getSubExpr()->IgnoreParens());
            ref && isa<FieldDecl>(ref->getDecl()) && Tracked(ref->getDecl())) {
            marks_[ref].flags |= kBound;
            DeclareField(cast<FieldDecl>(ref->getDecl()));
            facts_.MemberPointer(FieldKey(ref->getDecl()), Current(),
                                 op->getType().getCanonicalType().getAsString());
        }
    return true;
}

// A pointer to a record of the program (or to an array of them), or to its bytes, copied out whole as bytes
// (a count no smaller than the record beside it): what it points to is read whole there.
void Visitor::ReadWhole(const Expr* e, const Expr* count) {
    // Seen as its bytes first (`reinterpret_cast<const uint8_t*>(&record)`).
    if (auto* cast = dyn_cast<ExplicitCastExpr>(e->IgnoreParens()); cast && cast->getCastKind() == CK_BitCast)
        e = cast->getSubExpr();
    QualType t = e->getType();
    if (Current() < 0 || !t->isPointerType() || t->getPointeeType()->isIncompleteType())
        return;
    QualType pointee = t->getPointeeType();
    Expr::EvalResult bytes;
    if (!count->isValueDependent() && !pointee->isDependentType() &&
        count->EvaluateAsInt(bytes, ctx_, Expr::SE_NoSideEffects) &&
        bytes.Val.getInt().getExtValue() < ctx_.getTypeSizeInChars(pointee).getQuantity())
        return;
    if (auto* array = dyn_cast_or_null<ClassTemplateSpecializationDecl>(pointee->getAsCXXRecordDecl());
        array && IsStdArray(array) && array->getTemplateArgs().size() > 0 &&
        array->getTemplateArgs()[0].getKind() == TemplateArgument::Type)
        pointee = array->getTemplateArgs()[0].getAsType();
    while (const ArrayType* at = pointee->getAsArrayTypeUnsafe())
        pointee = at->getElementType();
    const CXXRecordDecl* rd = pointee->getAsCXXRecordDecl();
    if (rd != nullptr && rd->hasDefinition() && !rd->isDependentContext() && InDirs(rd->getLocation(), true))
        facts_.View(Current(), RecordKey(rd), 'r', ClassKey(rd));
}

// An array part of a local copy seen as a pointer (handed on, kept) is used whole, as its address is.
bool Visitor::VisitImplicitCastExpr(ImplicitCastExpr* e) {
    if (e->getCastKind() == CK_ArrayToPointerDecay && !indexed_.count(e))
        if (const DeclRefExpr* root = PartRoot(e->getSubExpr()))
            if (auto* v = dyn_cast<VarDecl>(root->getDecl()))
                copiesRead_.insert(v);
    return true;
}

bool Visitor::VisitCStyleCastExpr(CStyleCastExpr* e) {
    if (e->getType()->isVoidType())
        discarded_.insert(Bare(e->getSubExpr()));
    View(e);
    return true;
}

bool Visitor::VisitCXXReinterpretCastExpr(CXXReinterpretCastExpr* e) {
    View(e);
    return true;
}

bool Visitor::VisitCXXStaticCastExpr(CXXStaticCastExpr* e) {
    if (e->getType()->isVoidType())
        discarded_.insert(Bare(e->getSubExpr()));
    View(e);
    return true;
}

bool Visitor::VisitVarDecl(VarDecl* v) {
    if (!isa<ParmVarDecl>(v))
        Destroyed(v->getType());
    if (v->getInit() == nullptr || hiddenRanges_.count(v))
        return true;
    QualType t = v->getType();
    // An iterator into a container field (`auto it = m_map.find(key)`): each use of what it points to is a
    // use of an element of the field; the lookup itself only finds where.
    if (v->isLocalVarDecl() && !v->isStaticLocal() && !isa<DecompositionDecl>(v) && !t->isReferenceType() &&
        !t->isPointerType() && t->isRecordType()) {
        std::vector<End> ends;
        if (Lookup(v->getInit(), ends) != nullptr) {
            iterators_[v] = std::move(ends);
            GuardLookup(v->getInit());
            return true;
        }
    }
    if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) {
        // A named reference stands for what it is bound to, and so does each name of a structured
        // binding.
        if (auto* d = dyn_cast<DecompositionDecl>(v))
            BindNames(d, v->getInit());
        else
            Alias(v, v->getInit());
    } else if (IsRefWrapper(t)) {
        Alias(v, v->getInit());
    } else if (t->isPointerType() && !t->getPointeeType().isConstQualified()) {
        // A local pointer bound to a field (`auto* p = &m_x`) stands for it, as a reference does, until it
        // is pointed elsewhere; what else a pointer variable is used for is not followed: the field it
        // points into is both.
        std::vector<End> ends;
        if (v->isLocalVarDecl() && !v->isStaticLocal())
            Bind(v->getInit(), true, ends);
        if (!ends.empty()) {
            aliases_[v] = std::move(ends);
            pointerAliases_.insert(v);
        } else {
            Mark(v->getInit(), kWrite | kRead | kThroughPointer, "v");
        }
    }
    return true;
}

bool Visitor::VisitReturnStmt(ReturnStmt* s) {
    const FunctionDecl* fd = stack_.back().function;
    if (s->getRetValue() == nullptr || fd == nullptr)
        return true;
    QualType t = fd->getReturnType();
    // A field handed out by non-const reference or pointer: each caller's use of the result is a use of
    // it.
    bool reference =
        (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) || IsRefWrapper(t);
    bool pointer = t->isPointerType() && !t->getPointeeType().isConstQualified();
    // An array field handed out through a pointer to const (a record's `const uint8_t* GetBytes() const`):
    // each caller's use of the result reads it, counted where the caller stands (and for the record it calls
    // on).
    if (t->isPointerType() && t->getPointeeType().isConstQualified() && Current() >= 0) {
        const Expr* value = s->getRetValue()->IgnoreParenImpCasts();
        if ((isa<MemberExpr>(value) || isa<DeclRefExpr>(value)) && value->getType()->isConstantArrayType()) {
            const ValueDecl* d = isa<MemberExpr>(value) ? cast<MemberExpr>(value)->getMemberDecl()
                                                        : cast<DeclRefExpr>(value)->getDecl();
            if (Tracked(d)) {
                marks_[value].flags |= kBound;
                HandOut(d);
            }
        }
    }
    if ((reference || pointer) && Current() >= 0) {
        MayWriteParameter(s->getRetValue());
        std::vector<End> ends;
        // A pointer bound to a field, handed out: the field is.
        if (auto* ref = dyn_cast<DeclRefExpr>(s->getRetValue()->IgnoreParenImpCasts());
            pointer && ref && IsPointerAlias(ref->getDecl())) {
            marks_[ref].flags |= kBound;
            ends = aliases_[cast<VarDecl>(ref->getDecl())];
        } else {
            Bind(s->getRetValue(), pointer, ends);
        }
        for (const End& end : ends) {
            if (end.field != nullptr)
                HandOut(end.field);
            else
                facts_.Passes(Current(), FunctionNumber(end.callee), end.isVirtual);
        }
    }
    return true;
}

bool Visitor::VisitInitListExpr(InitListExpr* list) {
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

namespace {

// The standard algorithms that hand back an iterator into the range they are handed, and those that only
// test what it holds.
bool FindsIn(const FunctionDecl* fd) {
    if (!fd->isInStdNamespace() || !fd->getDeclName().isIdentifier() || isa<CXXMethodDecl>(fd))
        return false;
    llvm::StringRef name = fd->getName();
    for (const char* n : {"find", "find_if", "find_if_not", "lower_bound", "upper_bound", "min_element",
                          "max_element", "adjacent_find", "partition_point", "search"})
        if (name == n)
            return true;
    return false;
}

bool TestsIn(const FunctionDecl* fd) {
    if (!fd->isInStdNamespace() || !fd->getDeclName().isIdentifier() || isa<CXXMethodDecl>(fd))
        return false;
    llvm::StringRef name = fd->getName();
    for (const char* n : {"count", "count_if", "any_of", "all_of", "none_of", "binary_search"})
        if (name == n)
            return true;
    return false;
}

const Expr* Stripped(const Expr* e) {
    while (true) {
        e = e->IgnoreParenImpCasts();
        if (auto* c = dyn_cast<ExprWithCleanups>(e))
            e = c->getSubExpr();
        else if (auto* m = dyn_cast<MaterializeTemporaryExpr>(e))
            e = m->getSubExpr();
        else if (auto* b = dyn_cast<CXXBindTemporaryExpr>(e))
            e = b->getSubExpr();
        else if (auto* ctor = dyn_cast<CXXConstructExpr>(e); ctor && ctor->getNumArgs() == 1)
            e = ctor->getArg(0); // an iterator copied or made a const one
        else
            return e;
    }
}

} // namespace

// How many elements of an array a call reads or writes through `array + at` handed at argument i: a load the
// size of what it returns, a count it is handed beside (memcpy's, a text's width: a constant, or p<j> where
// it is the caller's own parameter j unchanged), a store of two parameters the size of the value it puts
// there; * where that does not show (an algorithm's end, a pointer kept).
std::string Visitor::PlaceWidth(const CallExpr* call, const FunctionDecl* callee, unsigned i) {
    unsigned skip = isa<CXXOperatorCallExpr>(call) && isa<CXXMethodDecl>(callee) ? 1 : 0;
    const Expr* pointer = call->getArg(i)->IgnoreParenImpCasts();
    if (i < skip || i - skip >= callee->getNumParams() || !pointer->getType()->isPointerType())
        return "*";
    CharUnits element = ctx_.getTypeSizeInChars(pointer->getType()->getPointeeType());
    if (element.isZero())
        return "*";
    auto elements = [&](int64_t bytes) {
        return std::to_string((bytes + element.getQuantity() - 1) / element.getQuantity());
    };
    QualType parameter = callee->getParamDecl(i - skip)->getType();
    if (!parameter->isPointerType())
        return "*";
    QualType result = callee->getReturnType();
    if (parameter->getPointeeType().isConstQualified() &&
        (result->isArithmeticType() || result->isEnumeralType()))
        return elements(ctx_.getTypeSizeInChars(result).getQuantity());
    const Expr* count = nullptr;
    unsigned counts = 0, values = 0;
    for (unsigned j = skip; j < call->getNumArgs() && j - skip < callee->getNumParams(); ++j) {
        QualType t = callee->getParamDecl(j - skip)->getType().getCanonicalType().getUnqualifiedType();
        if (j == i)
            continue;
        if (ctx_.hasSameType(t, ctx_.getSizeType())) {
            ++counts;
            count = call->getArg(j);
        } else if (t->isArithmeticType()) {
            ++values;
        }
    }
    if (counts == 1) {
        const Expr* c = WithoutCasts(count);
        Expr::EvalResult found;
        if (!c->isValueDependent() && c->EvaluateAsInt(found, ctx_, Expr::SE_NoSideEffects)) {
            int64_t bytes = found.Val.getInt().getExtValue();
            return bytes > 0 ? elements(bytes) : "*";
        }
        if (auto* ref = dyn_cast<DeclRefExpr>(c))
            if (auto* parm = dyn_cast<ParmVarDecl>(ref->getDecl());
                parm && parm->getDeclContext() == stack_.back().function &&
                !ChangesParameter(stack_.back().function, parm))
                return "p" + std::to_string(parm->getFunctionScopeIndex());
        return "*";
    }
    if (counts == 0 && values == 1 && callee->getNumParams() == 2 &&
        !parameter->getPointeeType().isConstQualified())
        return elements(
            ctx_.getTypeSizeInChars(callee->getParamDecl(i - skip == 0 ? 1 : 0)->getType()).getQuantity());
    return "*";
}

bool Visitor::VisitCallExpr(CallExpr* call) {
    const FunctionDecl* callee = call->getDirectCallee();
    if (callee == nullptr)
        return true;
    // The places of arrays handed on as `array + at`: as wide as the call reaches there. A record's pointer
    // handed as `const void*` beside a count (memcpy's source, a copy's) has its bytes read.
    const Expr* count = nullptr;
    const unsigned first = isa<CXXOperatorCallExpr>(call) && isa<CXXMethodDecl>(callee) ? 1 : 0;
    for (unsigned j = first; j < call->getNumArgs() && j - first < callee->getNumParams(); ++j)
        if (ctx_.hasSameType(
                callee->getParamDecl(j - first)->getType().getCanonicalType().getUnqualifiedType(),
                ctx_.getSizeType()))
            count = call->getArg(j);
    for (unsigned i = 0; i < call->getNumArgs(); ++i) {
        if (auto* add = dyn_cast<BinaryOperator>(call->getArg(i)->IgnoreParenImpCasts());
            add != nullptr && add->getOpcode() == BO_Add && add->getType()->isPointerType())
            placeWidths_[add] = PlaceWidth(call, callee, i);
        if (auto* cast = dyn_cast<ImplicitCastExpr>(call->getArg(i)->IgnoreParens());
            count != nullptr && cast && cast->getCastKind() == CK_BitCast &&
            cast->getType()->isPointerType() && cast->getType()->getPointeeType()->isVoidType() &&
            cast->getType()->getPointeeType().isConstQualified())
            ReadWhole(cast->getSubExpr(), count);
    }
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
    bool passThrough = std && (name == "move" || name == "forward" || name == "swap" || name == "exchange" ||
                               name == "addressof" || name == "as_const");
    // A swap's sides are marked by what it moves between them.
    bool swapped = Swapped(call, callee);
    for (unsigned i = skip; i < call->getNumArgs(); ++i) {
        unsigned p = i - skip;
        const Expr* arg = call->getArg(i);
        args += IsZero(arg) ? 'z' : '-';
        if (swapped)
            continue;
        if (p >= callee->getNumParams()) {
            // An address handed to a C variadic parameter (sscanf's) is written through.
            if (callee->isVariadic() && IsAddressOf(arg))
                Mark(arg, kWrite | kThroughPointer, "m");
            continue;
        }
        QualType t = callee->getParamDecl(p)->getType();
        // std::erase and std::erase_if (C++20) only remove from the container they are handed.
        if (std && p == 0 && (name == "erase" || name == "erase_if")) {
            Mark(arg, kWrite | (Used(call) ? kRead : 0), "z");
            continue;
        }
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
            // What it is passed to may keep it to write: a parameter handed on so may be written.
            MayWriteParameter(arg);
            continue;
        }
        // A pointer handed to be kept (`list.push_back(p)`): what is done through it later is not followed.
        if (t->isReferenceType() && IsWritablePointer(t->getPointeeType().getUnqualifiedType()))
            MayWriteParameter(arg);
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
            if (!onlyWritten && ProgramDecl(callee) && !(isa<CXXMethodDecl>(callee) && IsVirtualCall(call)) &&
                Current() >= 0)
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
    SizeTest(call, callee, false);
    // A standard algorithm that only tests what a range holds (`std::any_of(list.begin(), list.end(), ...)`).
    if (TestsIn(callee))
        GuardLookup(call);
    if (Current() < 0)
        return true;
    bool isVirtual = IsVirtualCall(call);
    CallEdge(call, callee, args);
    // The integer constants handed to the program's functions (an accessor's index), and where none is.
    if (ProgramDecl(callee))
        for (unsigned i = skip; i < call->getNumArgs(); ++i) {
            unsigned p = i - skip;
            if (p >= callee->getNumParams() ||
                !callee->getParamDecl(p)->getType()->isIntegralOrEnumerationType())
                continue;
            const Expr* arg = call->getArg(i);
            std::string constant = "-";
            if (auto* d = dyn_cast<CXXDefaultArgExpr>(arg))
                arg = d->getExpr();
            // A constant, or an index that runs over constants: each.
            if (std::vector<int64_t> values; IndexValues(arg, values)) {
                for (int64_t k : values)
                    facts_.Constant(Current(), FunctionNumber(callee), p, std::to_string(k), RecordOf(call));
                continue;
            }
            // The caller's own integer parameter handed on unchanged (plus a constant): whatever the caller
            // is handed there, kept between the bounds the conditions over the call hold it in.
            const Expr* passed = WithoutCasts(arg);
            int64_t plus = 0;
            if (auto* op = dyn_cast<BinaryOperator>(passed);
                op && (op->getOpcode() == BO_Add || op->getOpcode() == BO_Sub) && !op->isValueDependent()) {
                const Expr* other = op->getRHS();
                const Expr* named = op->getLHS();
                if (op->getOpcode() == BO_Add && !other->getIntegerConstantExpr(ctx_))
                    std::swap(other, named);
                if (auto k = other->getIntegerConstantExpr(ctx_)) {
                    plus = op->getOpcode() == BO_Add ? k->getExtValue() : -k->getExtValue();
                    passed = WithoutCasts(named);
                }
            }
            std::string bounds;
            if (auto* ref = dyn_cast<DeclRefExpr>(passed); ref && constant == "-")
                if (auto* parm = dyn_cast<ParmVarDecl>(ref->getDecl());
                    parm && parm->getDeclContext() == stack_.back().function &&
                    parm->getType()->isIntegralOrEnumerationType() &&
                    !ChangesParameter(stack_.back().function, parm)) {
                    constant = "p" + std::to_string(parm->getFunctionScopeIndex());
                    if (plus != 0)
                        constant += (plus > 0 ? "+" : "") + std::to_string(plus);
                    if (auto range = Bounds(parm))
                        bounds = std::to_string(range->first) + ":" + std::to_string(range->second);
                }
            facts_.Constant(Current(), FunctionNumber(callee), p, constant, RecordOf(call), bounds);
        }
    // What the caller does with what an accessor of the program hands out, it does with the field there.
    auto it = marks_.find(call);
    bool readOnly = callee->getReturnType()->isPointerType() &&
                    callee->getReturnType()->getPointeeType().isConstQualified() && ProgramDecl(callee);
    if ((HandsOut(callee) || readOnly) && (it == marks_.end() || !(it->second.flags & kBound))) {
        std::string kind = "r", value = "-";
        bool element = false;
        int via = -1;
        if (it != marks_.end() && (it->second.flags & kWrite)) {
            kind = (it->second.flags & kRead) ? "rw" : "w";
            value = it->second.value;
            element = it->second.flags & kElement;
            via = it->second.via;
        }
        // A result dropped (the call a statement of its own) uses nothing of what it hands out.
        if (kind != "r" || Used(call))
            Through(callee, isVirtual, call, kind, value, element, via, RecordOf(call));
    }
    return true;
}

// The statement assigns the variable, steps it, or hands it out to be changed (by reference or address).
bool Visitor::Changes(const Stmt* s, const VarDecl* v) {
    if (s == nullptr)
        return false;
    auto names = [v](const Expr* e) {
        auto* ref = dyn_cast<DeclRefExpr>(e->IgnoreParenImpCasts());
        return ref != nullptr && ref->getDecl() == v;
    };
    if (auto* op = dyn_cast<BinaryOperator>(s); op && op->isAssignmentOp() && names(op->getLHS()))
        return true;
    if (auto* op = dyn_cast<UnaryOperator>(s);
        op && (op->isIncrementDecrementOp() || op->getOpcode() == UO_AddrOf) && names(op->getSubExpr()))
        return true;
    if (auto* var = dyn_cast<DeclStmt>(s))
        for (const Decl* d : var->decls())
            if (auto* local = dyn_cast<VarDecl>(d); local && local->getType()->isReferenceType() &&
                                                    !local->getType()->getPointeeType().isConstQualified() &&
                                                    local->getInit() && names(local->getInit()))
                return true;
    if (auto* call = dyn_cast<CallExpr>(s))
        if (const FunctionDecl* callee = call->getDirectCallee()) {
            unsigned skip = isa<CXXOperatorCallExpr>(call) && isa<CXXMethodDecl>(callee) ? 1 : 0;
            for (unsigned i = skip; i < call->getNumArgs() && i - skip < callee->getNumParams(); ++i) {
                QualType t = callee->getParamDecl(i - skip)->getType();
                if (t->isReferenceType() && !t->getPointeeType().isConstQualified() && names(call->getArg(i)))
                    return true;
            }
        }
    for (const Stmt* child : s->children())
        if (Changes(child, v))
            return true;
    return false;
}

// Whether the function's body changes its parameter: asked for each call that hands the parameter on, so
// the body is walked once a parameter.
bool Visitor::ChangesParameter(const FunctionDecl* fd, const ParmVarDecl* parm) {
    auto [it, fresh] = changedParameters_.try_emplace({fd, parm}, false);
    if (fresh)
        it->second = Changes(fd->getBody(), parm);
    return it->second;
}

// A function of the program that returns a non-const reference or pointer.
bool Visitor::HandsOut(const FunctionDecl* fd) {
    QualType t = fd->getReturnType();
    if (!IsRefWrapper(t) &&
        (!(t->isLValueReferenceType() || t->isPointerType()) || t->getPointeeType().isConstQualified()))
        return false;
    return ProgramDecl(fd);
}

// std::atomic_ref: a reference by value, each of whose uses is a use of what it refers to.
bool Visitor::IsRefWrapper(QualType t) {
    const CXXRecordDecl* rd = t->getAsCXXRecordDecl();
    return rd != nullptr && rd->isInStdNamespace() && rd->getDeclName().isIdentifier() &&
           (rd->getName() == "atomic_ref" || rd->getName() == "__atomic_ref");
}

void Visitor::Through(const FunctionDecl* callee, bool isVirtual, const Expr* at, const std::string& kind,
                      const std::string& value, bool element, int via, const std::string& record) {
    facts_.Through(Current(), FunctionNumber(callee), isVirtual, kind, value, Where(at->getExprLoc()),
                   element && kind != "r", via, record);
}

// The record of the program whose member a call calls on an object (`guild.GetLevel()`, `this->U8(31)`): the
// object's own type as the caller sees it, a derived record's where a base's member is called; - for a call
// on no object of the program's records.
std::string Visitor::RecordOf(const Expr* call) {
    const Expr* object = nullptr;
    if (auto* member = dyn_cast<CXXMemberCallExpr>(call))
        object = member->getImplicitObjectArgument();
    else if (auto* op = dyn_cast<CXXOperatorCallExpr>(call);
             op && isa_and_nonnull<CXXMethodDecl>(op->getDirectCallee()) && op->getNumArgs() > 0)
        object = op->getArg(0);
    if (object == nullptr)
        return "-";
    QualType t = object->IgnoreParenImpCasts()->getType();
    if (t->isPointerType())
        t = t->getPointeeType();
    const CXXRecordDecl* rd = t->getAsCXXRecordDecl();
    if (rd == nullptr || rd->isDependentContext() || !rd->hasDefinition() || !InDirs(rd->getLocation(), true))
        return "-";
    std::string key = ClassKey(rd);
    std::string name;
    llvm::raw_string_ostream os(name);
    rd->getNameForDiagnostic(os, ctx_.getPrintingPolicy(), false);
    facts_.RecordName(key, os.str());
    return key;
}

// A parameter declared `T&&` of the template's own type parameter.
bool Visitor::Forwarding(const FunctionDecl* callee, unsigned p) {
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

bool Visitor::VisitCXXMemberCallExpr(CXXMemberCallExpr* call) {
    const CXXMethodDecl* method = call->getMethodDecl();
    if (guardLookups_.count(call))
        SizeMark(call->getImplicitObjectArgument());
    if (method != nullptr && method->getDeclName().isIdentifier() && method->getName() == "at" &&
        call->getNumArgs() == 1 && IsStdArray(method->getParent()))
        Element(call->getImplicitObjectArgument(), call->getArg(0));
    ObjectCall(call, method, call->getImplicitObjectArgument());
    return true;
}

bool Visitor::VisitCXXOperatorCallExpr(CXXOperatorCallExpr* call) {
    auto* method = dyn_cast_or_null<CXXMethodDecl>(call->getDirectCallee());
    OverloadedOperatorKind oo = call->getOperator();
    if ((oo == OO_EqualEqual || oo == OO_ExclaimEqual) && call->getNumArgs() == 2) {
        GuardLookup(call->getArg(0));
        GuardLookup(call->getArg(1));
    }
    if ((oo == OO_Arrow || oo == OO_Star) && call->getNumArgs() == 1)
        Deref(call);
    if (method != nullptr && call->getOperator() == OO_Subscript && call->getNumArgs() == 2 &&
        IsStdArray(method->getParent()))
        Element(call->getArg(0), call->getArg(1));
    if (method != nullptr && call->getNumArgs() > 0)
        ObjectCall(call, method, call->getArg(0));
    return true;
}

bool Visitor::VisitArraySubscriptExpr(ArraySubscriptExpr* e) {
    if (auto* decay = dyn_cast<ImplicitCastExpr>(e->getBase()->IgnoreParens());
        decay && decay->getCastKind() == CK_ArrayToPointerDecay) {
        indexed_.insert(decay);
        Element(decay->getSubExpr(), e->getIdx());
    }
    return true;
}

// An element of an array indexed by a constant (a literal, an enumerator) is a field of its own: a use of the
// array named here is a use of that element only.
void Visitor::Element(const Expr* array, const Expr* index, const std::string& width) {
    if (Current() < 0 || index->isValueDependent() || index->isTypeDependent())
        return;
    array = array->IgnoreParens();
    if (!isa<MemberExpr>(array) && !isa<DeclRefExpr>(array))
        return;
    // A constant, or an index that runs over constants: each element it names.
    if (std::vector<int64_t> values; IndexValues(index, values)) {
        elements_[array] = std::move(values);
        return;
    }
    // Indexed by an integer parameter of an accessor (plus a constant): the element each caller's constant
    // names.
    int64_t offset = 0;
    const Expr* at = WithoutCasts(index);
    if (auto* op = dyn_cast<BinaryOperator>(at);
        op && (op->getOpcode() == BO_Add || op->getOpcode() == BO_Sub)) {
        const Expr* constant = op->getRHS();
        at = op->getLHS();
        if (op->getOpcode() == BO_Add && isa<DeclRefExpr>(WithoutCasts(op->getRHS()))) {
            constant = op->getLHS();
            at = op->getRHS();
        }
        auto k = constant->getIntegerConstantExpr(ctx_);
        if (!k)
            return;
        offset = op->getOpcode() == BO_Add ? k->getExtValue() : -k->getExtValue();
        at = WithoutCasts(at);
    }
    if (auto* ref = dyn_cast<DeclRefExpr>(at))
        if (auto* parm = dyn_cast<ParmVarDecl>(ref->getDecl());
            parm && parm->getDeclContext() == stack_.back().function &&
            (parm->getType()->isIntegralOrEnumerationType()))
            indexParameters_[array] = {parm->getFunctionScopeIndex(), offset, Bounds(parm), width};
}

// The number of elements of a built-in array or a std::array (0 where it is not known).
uint64_t Visitor::ArraySize(QualType t) {
    if (const auto* at = dyn_cast_or_null<ConstantArrayType>(t->getAsArrayTypeUnsafe()))
        return at->getSize().getZExtValue();
    if (auto* rd = dyn_cast_or_null<ClassTemplateSpecializationDecl>(t->getAsCXXRecordDecl());
        rd && IsStdArray(rd) && rd->getTemplateArgs().size() > 1 &&
        rd->getTemplateArgs()[1].getKind() == TemplateArgument::Integral)
        return rd->getTemplateArgs()[1].getAsIntegral().getZExtValue();
    return 0;
}

bool Visitor::IsStdArray(const CXXRecordDecl* rd) {
    return rd != nullptr && rd->isInStdNamespace() && rd->getDeclName().isIdentifier() &&
           rd->getName() == "array";
}

// A member that only takes elements out of a standard container or holder: it puts no value in, and reads
// one only where its result is used.
bool Visitor::IsRemoval(const CXXMethodDecl* m, const CallExpr* call) {
    if (!m->getParent()->isInStdNamespace() || !m->getDeclName().isIdentifier())
        return false;
    llvm::StringRef name = m->getName();
    if (name == "reset")
        return call->getNumArgs() == 0 || (call->getNumArgs() == 1 && IsZero(call->getArg(0)));
    if (name == "resize")
        return call->getNumArgs() >= 1 && IsZero(call->getArg(0));
    return name == "pop_front" || name == "pop_back" || name == "pop" || name == "erase" ||
           name == "remove" || name == "remove_if" || name == "clear" || name == "release";
}

// A class template of the program that holds what it is given (a field whose type depends on its type
// argument): a list, an array, a pool, a table, a holder. What its members do to what it holds shows in
// their names, whatever bookkeeping of its own their bodies read.
bool Visitor::IsProgramContainer(const CXXRecordDecl* rd) {
    if (rd == nullptr)
        return false;
    auto found = containers_.find(rd);
    if (found != containers_.end())
        return found->second;
    bool yes = false;
    auto* specialization = dyn_cast<ClassTemplateSpecializationDecl>(rd);
    const CXXRecordDecl* pattern = rd->getTemplateInstantiationPattern();
    if (specialization != nullptr && pattern != nullptr && InDirs(pattern->getLocation(), false)) {
        bool typed = false;
        for (const TemplateArgument& arg : specialization->getTemplateArgs().asArray())
            typed = typed || arg.getKind() == TemplateArgument::Type;
        if (typed)
            for (const FieldDecl* f : pattern->fields())
                if (f->getType()->isDependentType()) {
                    yes = true;
                    break;
                }
    }
    containers_[rd] = yes;
    return yes;
}

// The members of the program's containers by their names: appends (Add, Append, Push, Insert, Emplace,
// Prepend, Link, Allocate), removals (Remove, UnLink, Free, Erase, Pop, Clear, Clean, Reset and Release
// taking no value, Delete, Drop, Uninit), capacity changes (Reserve, Shrink, SetMinCapacity, SetGrowPolicy),
// swaps, and lookups (a non-const member handing out an element by reference or pointer).
ContainerOp Visitor::ContainerKind(const CXXMethodDecl* m, const CallExpr* call) {
    if (m->isConst() || !IsProgramContainer(m->getParent()))
        return kNoOp;
    if (m->getOverloadedOperator() == OO_Subscript)
        return kLookup;
    if (!m->getDeclName().isIdentifier())
        return kNoOp;
    llvm::StringRef name = m->getName();
    if (name == "Swap" || name == "swap")
        return kSwap;
    for (const char* w : {"Add", "Append", "Push", "Insert", "Emplace", "Prepend", "Link", "Allocate"})
        if (name.startswith(w))
            return kAppend;
    // Set to a size: a zero empties, any other count puts elements in.
    for (const char* w : {"SetCount", "SetSize", "SetLength", "Resize"})
        if (name.startswith(w)) {
            unsigned skip = isa<CXXOperatorCallExpr>(call) ? 1 : 0;
            return call->getNumArgs() > skip && IsZero(call->getArg(skip)) ? kRemoval : kAppend;
        }
    if (name.startswith("Reset") || name.startswith("Release")) {
        // A holder reset to a value is given that value.
        unsigned skip = isa<CXXOperatorCallExpr>(call) ? 1 : 0;
        for (unsigned i = skip; i < call->getNumArgs(); ++i)
            if (!IsZero(call->getArg(i)) && !isa<CXXDefaultArgExpr>(call->getArg(i)))
                return kAppend;
        return kRemoval;
    }
    for (const char* w :
         {"Remove", "UnLink", "Unlink", "Free", "Erase", "Pop", "Clear", "Clean", "Delete", "Drop", "Uninit"})
        if (name.startswith(w))
            return kRemoval;
    for (const char* w : {"Reserve", "Shrink", "SetMinCapacity", "SetGrowPolicy"})
        if (name.startswith(w))
            return kCapacity;
    QualType t = m->getReturnType();
    if ((t->isLValueReferenceType() || t->isPointerType()) && !t->getPointeeType().isConstQualified())
        for (const char* w : {"Get", "Item", "Element", "Find", "Lookup", "Peek", "Head", "Tail", "Front",
                              "Back", "First", "Last", "At", "Data"})
            if (name.startswith(w))
                return kLookup;
    return kNoOp;
}

// A member that puts an element into a container: the standard containers' emplace, insert and push
// families, a map's operator[] and try_emplace, and the program's containers' appends.
bool Visitor::PutsIn(const CXXMethodDecl* m, const CallExpr* call) {
    if (IsMapIndex(m))
        return true;
    if (IsProgramContainer(m->getParent()))
        return ContainerKind(m, call) == kAppend;
    if (!m->getParent()->isInStdNamespace() || !m->getDeclName().isIdentifier())
        return false;
    llvm::StringRef name = m->getName();
    return name.startswith("emplace") || name.startswith("insert") || name.startswith("push") ||
           name == "try_emplace";
}

// A standard map's operator[]: it hands out the element it finds or puts in; it is used as that element is.
bool Visitor::IsMapIndex(const CXXMethodDecl* m) {
    const CXXRecordDecl* rd = m->getParent();
    return m->getOverloadedOperator() == OO_Subscript && rd->isInStdNamespace() &&
           rd->getDeclName().isIdentifier() && (rd->getName() == "map" || rd->getName() == "unordered_map");
}

// A test of a field's size or emptiness, or of whether it holds a key (size, empty, length, a container's
// count and contains; the program's containers' GetCount, IsEmpty, Contains ...; std::size and std::empty):
// it reads no element.
void Visitor::SizeTest(const CallExpr* call, const FunctionDecl* callee, bool condition) {
    if (!callee->getDeclName().isIdentifier())
        return;
    llvm::StringRef name = callee->getName();
    if (auto* m = dyn_cast<CXXMethodDecl>(callee); m && m->isConst() && isa<CXXMemberCallExpr>(call)) {
        bool test = false;
        if (m->getParent()->isInStdNamespace())
            test = name == "size" || name == "empty" || name == "length" ||
                   ((name == "count" || name == "contains") &&
                    IsGrowableObject(cast<CXXMemberCallExpr>(call)->getImplicitObjectArgument()));
        else if (IsProgramContainer(m->getParent()))
            test = name == "GetCount" || name == "GetSize" || name == "Size" || name == "Count" ||
                   name == "IsEmpty" || name == "Empty" || name == "Contains" || name == "Has" ||
                   name == "Exists";
        const Expr* object = cast<CXXMemberCallExpr>(call)->getImplicitObjectArgument();
        if (test && (condition || IsGrowableObject(object)))
            SizeMark(object);
        return;
    }
    if (callee->isInStdNamespace() && (name == "size" || name == "empty") && call->getNumArgs() == 1 &&
        (condition || IsGrowableObject(call->getArg(0))))
        SizeMark(call->getArg(0));
}

void Visitor::SizeMark(const Expr* e) {
    e = e->IgnoreParenImpCasts();
    if (isa<MemberExpr>(e) || isa<DeclRefExpr>(e))
        marks_[e].flags |= kSize;
}

// A container that grows: a standard sequence, map, set or adaptor, or one of the program's own. What is
// put into it (an append, an insert, a map's operator[], an assignment of the whole) fills it; a write to an
// element already in it (through a lookup, an iterator, a binding) puts nothing in.
bool Visitor::IsGrowable(QualType t) {
    const CXXRecordDecl* rd = t.getNonReferenceType()->getAsCXXRecordDecl();
    if (rd == nullptr)
        return false;
    if (rd->isInStdNamespace() && rd->getDeclName().isIdentifier()) {
        llvm::StringRef name = rd->getName();
        for (const char* c : {"vector", "deque", "list", "forward_list", "map", "multimap", "set", "multiset",
                              "unordered_map", "unordered_multimap", "unordered_set", "unordered_multiset",
                              "queue", "stack", "priority_queue"})
            if (name == c)
                return true;
        return false;
    }
    return IsProgramContainer(rd);
}

bool Visitor::IsGrowableObject(const Expr* e) {
    return e != nullptr && !e->getType()->isPointerType() && IsGrowable(e->getType());
}

// The standard containers' members that hand out an iterator to an element (or past the last).
bool Visitor::IsIteratorLookup(const CXXMethodDecl* m) {
    if (!m->getParent()->isInStdNamespace() || !m->getDeclName().isIdentifier())
        return false;
    llvm::StringRef name = m->getName();
    for (const char* n : {"find", "begin", "end", "cbegin", "cend", "rbegin", "rend", "crbegin", "crend",
                          "lower_bound", "upper_bound"})
        if (name == n)
            return true;
    return false;
}

// The lookup of a container field that an iterator expression comes from (`m_map.find(key)`,
// `std::find_if(m_list.begin(), m_list.end(), ...)`), with the field's ends as elements; null for anything
// else.
const CallExpr* Visitor::Lookup(const Expr* e, std::vector<End>& ends) {
    if (e == nullptr)
        return nullptr;
    auto* call = dyn_cast<CallExpr>(Stripped(e));
    if (call == nullptr || call->getDirectCallee() == nullptr)
        return nullptr;
    if (auto* mc = dyn_cast<CXXMemberCallExpr>(call)) {
        const CXXMethodDecl* m = mc->getMethodDecl();
        if (m == nullptr || !IsIteratorLookup(m) || !IsGrowableObject(mc->getImplicitObjectArgument()))
            return nullptr;
        std::vector<End> found;
        if (!IsFieldExpr(mc->getImplicitObjectArgument(), found))
            return nullptr;
        for (End& end : found)
            end.element = true;
        ends.insert(ends.end(), found.begin(), found.end());
        return call;
    }
    if (FindsIn(call->getDirectCallee()) && call->getNumArgs() > 0)
        return Lookup(call->getArg(0), ends);
    return nullptr;
}

// A lookup whose result only tells whether an element is there (an iterator compared, a lookup that finds
// where, an algorithm that only tests): a read of what the field holds only outside the function that fills
// it.
void Visitor::GuardLookup(const Expr* e) {
    if (e == nullptr)
        return;
    auto* call = dyn_cast<CallExpr>(Stripped(e));
    if (call == nullptr || call->getDirectCallee() == nullptr)
        return;
    const FunctionDecl* callee = call->getDirectCallee();
    if (auto* mc = dyn_cast<CXXMemberCallExpr>(call)) {
        const CXXMethodDecl* m = mc->getMethodDecl();
        if (m != nullptr && (IsIteratorLookup(m) || ContainerKind(m, call) == kLookup ||
                             (m->isConst() && IsProgramContainer(m->getParent()))))
            guardLookups_.insert(call);
        return;
    }
    if (FindsIn(callee) || TestsIn(callee))
        for (const Expr* arg : call->arguments())
            GuardLookup(arg);
}

// `*it`, `it->second` of an iterator into a container field (or of a lookup's result): what is done with
// the element is done with the field, there.
void Visitor::Deref(const CXXOperatorCallExpr* call) {
    const Expr* arg = Stripped(call->getArg(0));
    unsigned flags = 0;
    std::string value = "v";
    if (auto it = marks_.find(call); it != marks_.end()) {
        flags = it->second.flags;
        value = it->second.value;
    }
    if (auto* ref = dyn_cast<DeclRefExpr>(arg)) {
        auto* v = dyn_cast<VarDecl>(ref->getDecl());
        if (v == nullptr || !iterators_.count(v))
            return;
        derefs_.insert(ref);
        if (flags & kWrite)
            Note(ref, flags | kElement, value);
        return;
    }
    std::vector<End> ends;
    if (const CallExpr* lookup = Lookup(arg, ends); lookup && (flags & kWrite)) {
        // The member call on the field at the bottom (an algorithm's first argument).
        while (!isa<CXXMemberCallExpr>(lookup) && lookup->getNumArgs() > 0)
            lookup = cast<CallExpr>(Stripped(lookup->getArg(0)));
        Note(lookup, flags | kElement, value);
    }
}

// A field named by the expression (itself, a part of it held by value, or what a named reference stands for).
bool Visitor::IsFieldExpr(const Expr* e, std::vector<End>& ends) {
    e = e->IgnoreParenImpCasts();
    if (auto* member = dyn_cast<MemberExpr>(e)) {
        if (Tracked(member->getMemberDecl()))
            ends.push_back({member->getMemberDecl(), nullptr, false});
    } else if (auto* ref = dyn_cast<DeclRefExpr>(e)) {
        if (auto* v = dyn_cast<VarDecl>(ref->getDecl())) {
            if (auto alias = aliases_.find(v); alias != aliases_.end())
                for (const End& end : alias->second)
                    if (end.field != nullptr)
                        ends.push_back(end);
            if (Tracked(v))
                ends.push_back({v->getCanonicalDecl(), nullptr, false});
        }
    }
    return !ends.empty();
}

// A local object of this function not used before, made empty (no initialiser, or a zero one).
const VarDecl* Visitor::FreshLocal(const Expr* e) {
    auto* ref = dyn_cast<DeclRefExpr>(e->IgnoreParenImpCasts());
    auto* v = ref != nullptr ? dyn_cast<VarDecl>(ref->getDecl()) : nullptr;
    if (v == nullptr || !v->isLocalVarDecl() || v->isStaticLocal() || isa<ParmVarDecl>(v) ||
        v->getType()->isReferenceType() || touched_.count(v) || aliases_.count(v))
        return nullptr;
    if (v->getInit() != nullptr && !IsZero(v->getInit()))
        return nullptr;
    return v;
}

// A swap (`a.swap(b)`, `std::swap(a, b)`, a container's Swap) of a field with an empty local object drains
// the field: it is emptied (a zero), and the local stands for what it held, so whoever reads the local reads
// it. A field swapped with what a parameter or another object refers to is emptied and read there; two
// fields swapped, or a field with a local already filled, are both read and written.
bool Visitor::Swapped(const CallExpr* call, const FunctionDecl* callee) {
    const Expr* a = nullptr;
    const Expr* b = nullptr;
    if (auto* mc = dyn_cast<CXXMemberCallExpr>(call)) {
        auto* m = dyn_cast<CXXMethodDecl>(callee);
        if (m == nullptr || call->getNumArgs() != 1 || !m->getDeclName().isIdentifier() ||
            !(m->getName() == "swap" || m->getName() == "Swap") ||
            !(m->getParent()->isInStdNamespace() || IsProgramContainer(m->getParent())) ||
            SwapsWithTemporary(call))
            return false;
        a = mc->getImplicitObjectArgument();
        b = call->getArg(0);
    } else if (callee->isInStdNamespace() && callee->getDeclName().isIdentifier() &&
               callee->getName() == "swap" && call->getNumArgs() == 2 && !isa<CXXOperatorCallExpr>(call)) {
        a = call->getArg(0);
        b = call->getArg(1);
    } else {
        return false;
    }
    swaps_.insert(call);
    if (a->getType()->isPointerType() || b->getType()->isPointerType()) {
        Mark(a, kWrite | kRead | (a->getType()->isPointerType() ? kThroughPointer : 0), "v");
        Mark(b, kWrite | kRead, "v");
        return true;
    }
    std::vector<End> fa, fb;
    bool fieldA = IsFieldExpr(a, fa), fieldB = IsFieldExpr(b, fb);
    const VarDecl* la = FreshLocal(a);
    const VarDecl* lb = FreshLocal(b);
    auto side = [&](const Expr* field, const std::vector<End>& ends, bool otherField, const VarDecl* local,
                    const Expr* other) {
        if (local != nullptr) {
            Mark(field, kWrite, "z");
            aliases_[local] = ends;
            marks_[other->IgnoreParenImpCasts()].flags |= kBound;
        } else if (!otherField && FreshLocal(field) == nullptr &&
                   !isa<DeclRefExpr>(other->IgnoreParenImpCasts())) {
            Mark(field, kWrite | kRead, "z");
        } else if (!otherField && isa<DeclRefExpr>(other->IgnoreParenImpCasts()) &&
                   isa<ParmVarDecl>(cast<DeclRefExpr>(other->IgnoreParenImpCasts())->getDecl())) {
            Mark(field, kWrite | kRead, "z");
        } else {
            Mark(field, kWrite | kRead, "v");
        }
    };
    if (fieldA)
        side(a, fa, fieldB, lb, b);
    if (fieldB)
        side(b, fb, fieldA, la, a);
    // A side that is no field is marked as a reference handed on (a parameter's caller sees it written).
    if (!fieldA && !(fieldB && la != nullptr))
        Mark(a, kWrite | kRead, "v");
    if (!fieldB && !(fieldA && lb != nullptr))
        Mark(b, kWrite | kRead, "v");
    return true;
}

// The names of a structured binding of a non-const reference (`auto& [k, v] = ...`, a range-for's) stand
// for what it is bound to: each use of a name is that use of it.
void Visitor::BindNames(const DecompositionDecl* d, const Expr* init, bool element) {
    std::vector<End> ends;
    Bind(init, false, ends);
    if (ends.empty())
        return;
    for (End& end : ends)
        end.element = end.element || element;
    for (const BindingDecl* b : d->bindings())
        bindings_[b] = ends;
}

// A range handed to a removal (`v.begin()`, `std::end(v)`, what std::remove leaves): its container is only
// removed from there, not read.
void Visitor::RemovedRange(const Expr* e) {
    e = Strip(e);
    auto* call = dyn_cast<CallExpr>(e);
    const FunctionDecl* callee = call != nullptr ? call->getDirectCallee() : nullptr;
    if (callee == nullptr || !callee->getDeclName().isIdentifier())
        return;
    llvm::StringRef name = callee->getName();
    bool bound = name == "begin" || name == "end" || name == "cbegin" || name == "cend";
    if (auto* mc = dyn_cast<CXXMemberCallExpr>(call);
        mc && bound && cast<CXXMethodDecl>(callee)->getParent()->isInStdNamespace())
        Mark(mc->getImplicitObjectArgument(), kWrite, "z");
    else if (!isa<CXXMemberCallExpr>(call) && callee->isInStdNamespace() && bound && call->getNumArgs() == 1)
        Mark(call->getArg(0), kWrite, "z");
    else if (!isa<CXXMemberCallExpr>(call) && callee->isInStdNamespace() &&
             (name == "remove" || name == "remove_if") && call->getNumArgs() >= 2) {
        RemovedRange(call->getArg(0));
        RemovedRange(call->getArg(1));
    }
}

bool Visitor::VisitCXXConstructExpr(CXXConstructExpr* e) {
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
    ConstructEdges(e, args);
    return true;
}

bool Visitor::VisitCXXNewExpr(CXXNewExpr* e) {
    // Placement storage has the object built in it, used through the pointer the expression gives.
    for (const Expr* place : e->placement_arguments())
        if (place->getType()->isPointerType() && !place->getType()->getPointeeType().isConstQualified())
            Mark(place, kWrite | kRead | kThroughPointer, "m");
    NewEdge(e);
    return true;
}

bool Visitor::VisitLambdaExpr(LambdaExpr* e) {
    LambdaEdge(e);
    for (const LambdaCapture& capture : e->captures())
        if (capture.capturesThis())
            ReadsOwn();
    return true;
}

// --- the uses
// ----------------------------------------------------------------------------------------------------

bool Visitor::VisitMemberExpr(MemberExpr* e) {
    // A part of a local copy (`copy.a.b`): the copy is named to reach the part, not used whole. A part bound
    // to a reference that outlives the expression is used where the reference is, which is not followed.
    if (isa<FieldDecl>(e->getMemberDecl()))
        if (const DeclRefExpr* root = PartRoot(e))
            if (auto* v = dyn_cast<VarDecl>(root->getDecl()); v && IsCopy(v, root)) {
                partRoots_.insert(root);
                if (auto it = marks_.find(e); it != marks_.end() && (it->second.flags & kBound))
                    copiesRead_.insert(v);
            }
    // A program container's own count (`list.count`) tells its size only.
    if (auto* f = dyn_cast<FieldDecl>(e->getMemberDecl());
        f && !e->isArrow() && f->getDeclName().isIdentifier() && f->getName() == "count" &&
        IsProgramContainer(dyn_cast<CXXRecordDecl>(f->getParent())))
        SizeMark(e->getBase());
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
    if (auto* v = dyn_cast<VarDecl>(e->getMemberDecl()))
        ReadVariable(v);
    Record(e->getMemberDecl(), e);
    return true;
}

bool Visitor::VisitDeclRefExpr(DeclRefExpr* e) {
    if (auto* fd = dyn_cast<FunctionDecl>(e->getDecl())) {
        if (!callees_.count(e) && Current() >= 0 && !fd->isDependentContext())
            Address(fd);
        return true;
    }
    if (auto* parm = dyn_cast<ParmVarDecl>(e->getDecl())) {
        // What a function does with a non-const reference parameter: does it read what it is handed?
        QualType t = parm->getType();
        if ((t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) || IsWritablePointer(t)) {
            auto* owner = dyn_cast<FunctionDecl>(parm->getDeclContext());
            if (owner == stack_.back().function) {
                SlotUse(e, std::to_string(parm->getFunctionScopeIndex()));
            } else if (owner != nullptr && !owner->isDependentContext()) {
                // Used in a lambda: what it does there is not followed.
                facts_.Reads(FunctionNumber(owner), std::to_string(parm->getFunctionScopeIndex()));
                facts_.Writes(FunctionNumber(owner), std::to_string(parm->getFunctionScopeIndex()));
            }
        }
    }
    if (auto* b = dyn_cast<BindingDecl>(e->getDecl())) {
        if (auto it = bindings_.find(b); it != bindings_.end()) {
            std::vector<End> ends = it->second;
            EndsUse(ends, e);
        }
        return true;
    }
    if (auto* v = dyn_cast<VarDecl>(e->getDecl()); v && v->isLocalVarDecl() && !v->isStaticLocal())
        touched_.insert(v);
    if (auto* v = dyn_cast<VarDecl>(e->getDecl())) {
        ReadVariable(v);
        // A local object used whole other than to be changed (read, returned, copied, handed on, captured):
        // what is written into it is used.
        if (v->getType()->isRecordType() && !v->hasGlobalStorage() && !partRoots_.count(e))
            CopyUsed(v, e);
    }
    // An iterator into a field: only what is done with the element it points to uses the field.
    if (auto* v = dyn_cast<VarDecl>(e->getDecl()); v && iterators_.count(v)) {
        if (derefs_.count(e)) {
            std::vector<End> ends = iterators_[v];
            EndsUse(ends, e);
        }
        return true;
    }
    if (auto* v = dyn_cast<VarDecl>(e->getDecl()); v && aliases_.count(v)) {
        AliasUse(v, e);
        return true;
    }
    Record(e->getDecl(), e);
    return true;
}

// `this` used whole (passed on, `*this`, captured) reads the object.
bool Visitor::VisitCXXThisExpr(CXXThisExpr* e) {
    if (!ownBases_.count(e))
        ReadsOwn();
    return true;
}

void Visitor::Record(const ValueDecl* d, const Expr* e) {
    if (Current() < 0 || !Tracked(d) || stack_.back().generated || discarded_.count(e))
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
    // A test of its size or emptiness reads what the field holds only outside the function that fills it.
    if (kind == "r" && it != marks_.end() && (it->second.flags & kSize)) {
        if (auto* v = dyn_cast<VarDecl>(d))
            DeclareVariable(v);
        else if (auto* f = dyn_cast<FieldDecl>(d))
            DeclareField(f);
        facts_.Guard(FieldKey(d), Current(), Where(e->getExprLoc()));
        return;
    }
    bool element = it != marks_.end() && (it->second.flags & kElement);
    Use(d, e, Current(), kind, value, isDefault && kind != "r", element, element ? it->second.via : -1);
}

void Visitor::Use(const ValueDecl* d, const Expr* at, int function, const std::string& kind,
                  const std::string& value, bool isDefault, bool element, int via) {
    if (auto* v = dyn_cast<VarDecl>(d)) {
        DeclareVariable(v);
        d = v->getCanonicalDecl();
    } else if (auto* f = dyn_cast<FieldDecl>(d)) {
        DeclareField(f);
    }
    SourceLocation loc = at != nullptr ? at->getExprLoc() : d->getLocation();
    std::string key = FieldKey(d);
    if (auto parm = indexParameters_.find(at); at != nullptr && parm != indexParameters_.end()) {
        const IndexParameter& index = parm->second;
        facts_.ElementUse(key, function, index.k, kind, value, isDefault, Where(loc), ArraySize(d->getType()),
                          index.offset, index.range ? &*index.range : nullptr, index.width);
        return;
    }
    std::vector<std::string> keys;
    auto elements = at != nullptr ? elements_.find(at) : elements_.end();
    // A loop that zeroes the elements (a reset) is a zero of the whole array: it names none of them.
    if (elements != elements_.end() && elements->second.size() > 1 && kind == "w" && value == "z")
        elements = elements_.end();
    if (elements != elements_.end()) {
        // An index past the array names none of it.
        uint64_t size = ArraySize(d->getType());
        for (int64_t k : elements->second)
            if (elements->second.size() == 1 || size == 0 || (k >= 0 && static_cast<uint64_t>(k) < size))
                keys.push_back(key + "[" + std::to_string(k) + "]");
    } else {
        keys.push_back(key);
    }
    // Through a local copy of its record: held back until the copy's function ends.
    std::vector<std::string> chain;
    if (const VarDecl* copy = CopyOf(at, &chain)) {
        for (const std::string& k : keys)
            copyUses_[copy].push_back({k, function, kind, value, isDefault, Where(loc),
                                       element && kind != "r", via, chain, d->getNameAsString()});
        return;
    }
    for (const std::string& k : keys)
        facts_.Use(k, function, kind, value, isDefault, Where(loc), element && kind != "r", via);
}

// A local copy of a record in the function walked: a local object, a parameter or a range-for's loop variable
// taken by value (not a reference, not captured), of a class with no destructor of its own (one that is the
// program's own may read its parts there).
bool Visitor::IsCopy(const VarDecl* v, const DeclRefExpr* ref) {
    if (v == nullptr || !(v->isLocalVarDecl() || isa<ParmVarDecl>(v)) || v->isStaticLocal() ||
        isa<DecompositionDecl>(v) || v->getType()->isReferenceType() || !v->getType()->isRecordType() ||
        v->getDeclContext() != stack_.back().function ||
        (ref != nullptr && ref->refersToEnclosingVariableOrCapture()))
        return false;
    const CXXRecordDecl* rd = v->getType()->getAsCXXRecordDecl();
    if (rd == nullptr || !rd->hasDefinition())
        return false;
    const CXXDestructorDecl* dtor = rd->getDestructor();
    return dtor == nullptr || !dtor->isUserProvided();
}

// The name a part is reached from (`copy.a.b`, `copy.m_list[2]`) through parts held by value, with the fields
// on the way (a, b); null where the expression is no part of a named object.
const DeclRefExpr* Visitor::PartRoot(const Expr* e, std::vector<std::string>* chain) {
    if (e == nullptr || !isa<MemberExpr>(e->IgnoreParens()))
        return nullptr;
    std::vector<std::string> fields;
    while (true) {
        e = e->IgnoreParenImpCasts();
        if (auto* member = dyn_cast<MemberExpr>(e); member && !member->isArrow()) {
            if (chain != nullptr && isa<FieldDecl>(member->getMemberDecl()))
                fields.push_back(FieldKey(member->getMemberDecl()));
            e = member->getBase();
            continue;
        }
        if (auto* sub = dyn_cast<ArraySubscriptExpr>(e))
            if (auto* decay = dyn_cast<ImplicitCastExpr>(sub->getBase()->IgnoreParens());
                decay && decay->getCastKind() == CK_ArrayToPointerDecay) {
                e = decay->getSubExpr();
                continue;
            }
        break;
    }
    auto* ref = dyn_cast<DeclRefExpr>(e);
    if (ref != nullptr && chain != nullptr)
        chain->assign(fields.rbegin(), fields.rend());
    return ref;
}

// The local copy whose part the expression is; null for anything else.
const VarDecl* Visitor::CopyOf(const Expr* e, std::vector<std::string>* chain) {
    const DeclRefExpr* ref = PartRoot(e, chain);
    auto* v = ref != nullptr ? dyn_cast<VarDecl>(ref->getDecl()) : nullptr;
    return IsCopy(v, ref) ? v : nullptr;
}

// A local object named whole: changed by a member call or an assignment on it, or else read (returned,
// copied, handed on, a const member called on it, captured).
void Visitor::CopyUsed(const VarDecl* v, const DeclRefExpr* e) {
    auto it = marks_.find(e);
    unsigned flags = it != marks_.end() ? it->second.flags : 0;
    bool own = v->getDeclContext() == stack_.back().function && !e->refersToEnclosingVariableOrCapture();
    bool writes = own && (flags & kWrite) && !(flags & kBound);
    bool pure = writes && !(flags & kRead);
    auto call = objectCalls_.find(e);
    // A member whose body writes it, read where that body reads its own object (b<m>.t).
    int callee = -1;
    if (writes && !pure && call != objectCalls_.end()) {
        llvm::StringRef value(it->second.value);
        if (value.consume_front("b") && value.consume_back(".t") && value.getAsInteger(10, callee))
            callee = -1;
    }
    const CXXRecordDecl* rd = v->getType()->getAsCXXRecordDecl();
    if ((pure || callee >= 0) && IsCopy(v, e) && Current() >= 0 && rd != nullptr &&
        InDirs(rd->getLocation(), true)) {
        std::string name = call != objectCalls_.end() ? call->second->getNameAsString() : "operator=";
        copyChanges_[v].push_back({Current(), callee, name, Where(e->getExprLoc())});
    }
    if (!pure && callee < 0)
        copiesRead_.insert(v);
}

namespace {

// A record whose object refers to another (a reference member, its own or a base's): what its members write
// through it is not its own.
bool Refers(const CXXRecordDecl* rd) {
    if (rd == nullptr || !rd->hasDefinition())
        return true;
    for (const FieldDecl* f : rd->fields())
        if (f->getType()->isReferenceType())
            return true;
    for (const CXXBaseSpecifier& base : rd->bases())
        if (Refers(base.getType()->getAsCXXRecordDecl()))
            return true;
    return false;
}

} // namespace

// A copy of an object the program holds elsewhere: a parameter or a range-for's loop variable taken by value,
// or a local object copied or moved from one (`GPPacketDataGuild guild = guilds.GetMyGuild();`); not one made
// here from nothing or from arguments.
bool Visitor::Copied(const VarDecl* v) {
    if (isa<ParmVarDecl>(v) || v->isCXXForRangeDecl())
        return true;
    const Expr* init = v->getInit();
    if (init == nullptr)
        return false;
    init = init->IgnoreImplicit();
    auto* construct = dyn_cast<CXXConstructExpr>(init);
    return construct != nullptr && construct->getConstructor()->isCopyOrMoveConstructor() &&
           construct->getNumArgs() >= 1 && construct->getArg(0)->IgnoreImplicit()->isGLValue() &&
           !isa<MaterializeTemporaryExpr>(construct->getArg(0));
}

namespace {

// One of the parts is the other or holds it.
bool Related(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    size_t n = std::min(a.size(), b.size());
    return std::equal(a.begin(), a.begin() + n, b.begin());
}

} // namespace

// The end of a function: a local copy's uses count for the program where the copy is read whole, returned,
// copied or handed on, or a member of its class is called on it (whose body uses its fields as any object's).
// Otherwise a write of a part counts only for the reads of that same copy: it counts nothing for the
// program, a read of the part it reads is one the copy itself answers (it reads, and needs no writer), and a
// copy so changed is written down, with its changes, for the check to judge.
void Visitor::EndCopies(const FunctionDecl* fd) {
    std::vector<const VarDecl*> copies;
    for (auto& [v, uses] : copyUses_)
        if (v->getDeclContext() == fd)
            copies.push_back(v);
    for (auto& [v, changes] : copyChanges_)
        if (v->getDeclContext() == fd && !copyUses_.count(v))
            copies.push_back(v);
    for (const VarDecl* v : copies) {
        std::vector<CopyUse> uses;
        std::vector<CopyChange> changes;
        if (auto it = copyUses_.find(v); it != copyUses_.end()) {
            uses = std::move(it->second);
            copyUses_.erase(it);
        }
        if (auto it = copyChanges_.find(v); it != copyChanges_.end()) {
            changes = std::move(it->second);
            copyChanges_.erase(it);
        }
        // A part handed to a callee (by reference, through a pointer) is used as the callee uses it.
        bool escaped = copiesRead_.count(v) != 0;
        for (const CopyUse& u : uses)
            escaped = escaped || u.value[0] == 'b' || u.value[0] == 'B';
        bool called =
            std::any_of(changes.begin(), changes.end(), [](const CopyChange& c) { return c.callee >= 0; });
        for (const CopyUse& u : uses) {
            if (escaped || called) {
                facts_.Use(u.key, u.function, u.kind, u.value, u.isDefault, u.where, u.element, u.via);
                continue;
            }
            // A write of a part counts only for the reads of this copy (l); a part moved on (`copy.n += 1`)
            // reads what the copy was made with; a part read that a write of the copy reads is the copy's
            // own (q).
            if (u.kind.find('w') != std::string::npos)
                facts_.Use(u.key, u.function, "l", u.value, u.isDefault, u.where, false, -1);
            if (u.kind.find('r') == std::string::npos)
                continue;
            bool own = u.kind == "r" && std::any_of(uses.begin(), uses.end(), [&u](const CopyUse& w) {
                           return w.kind.find('w') != std::string::npos && Related(w.chain, u.chain);
                       });
            facts_.Use(u.key, u.function, own ? "q" : "r", "-", false, u.where, false, -1);
        }
        int function = !uses.empty()      ? uses.front().function
                       : !changes.empty() ? changes.front().function
                                          : -1;
        if (escaped || function < 0 || !Copied(v) || Refers(v->getType()->getAsCXXRecordDecl()))
            continue;
        bool read = false;
        std::vector<std::string> items;
        for (const CopyUse& u : uses)
            read = read || u.kind == "r";
        for (const CopyUse& u : uses) {
            if (u.kind.find('w') == std::string::npos)
                continue;
            bool seen = std::any_of(uses.begin(), uses.end(), [&u](const CopyUse& r) {
                return r.kind == "r" && Related(r.chain, u.chain);
            });
            items.push_back(std::string(seen ? "W:" : "w:") + u.name + "@" + u.where);
        }
        for (const CopyChange& c : changes)
            items.push_back(c.callee >= 0 ? "c:" + std::to_string(c.callee) + ":" + c.name + "@" + c.where
                                          : "s:" + c.name + "@" + c.where);
        if (!items.empty())
            facts_.Copy(function, Where(v->getLocation()), v->getNameAsString(),
                        v->getType().getUnqualifiedType().getAsString(ctx_.getPrintingPolicy()), read, items);
    }
}

// A value given to a field in an aggregate's braces.
void Visitor::Given(const FieldDecl* f, const Expr* init) {
    if (init == nullptr || isa<ImplicitValueInitExpr>(init) || isa<CXXDefaultInitExpr>(init))
        return;
    // A pointer kept in a record (a table of from/to pairs) is used to write and to read.
    QualType t = f->getType();
    if (t->isPointerType() && !t->getPointeeType().isConstQualified())
        Mark(init, kWrite | kRead | kThroughPointer, "m");
    if (t->isLValueReferenceType() && !t->getPointeeType().isConstQualified())
        MayWriteOwner(init);
    if (!Tracked(f))
        return;
    Use(f, init, Current(), "w", ValueOf(init), false);
}

// --- marking the written lvalue
// ----------------------------------------------------------------------------------

// What a use does to the expression that designates the field, kept until the use is recorded. `value`
// must not refer into marks_, which may grow here.
void Visitor::Note(const Expr* e, unsigned flags, const std::string& value) {
    Written& w = marks_[e];
    w.flags |= flags & ~kThroughPointer;
    w.value = value;
    if ((flags & kElement) && via_ >= 0)
        w.via = via_;
}

// `value` is a copy: it may come from marks_, which grows here.
void Visitor::Mark(const Expr* e, unsigned flags, std::string value) {
    while (e != nullptr) {
        e = e->IgnoreParens();
        if (auto* cast = dyn_cast<ImplicitCastExpr>(e)) {
            CastKind k = cast->getCastKind();
            if (k == CK_LValueToRValue) {
                // A pointer parameter used to reach what it points to: what its function does with it.
                if (flags & kThroughPointer)
                    if (auto* ref = dyn_cast<DeclRefExpr>(cast->getSubExpr()->IgnoreParens());
                        ref && (IsPointerParameter(ref->getDecl()) || IsPointerAlias(ref->getDecl()))) {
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
        // A pointer cast (`static_cast<void*>(&slot)`, placement storage) still points at what it is cast
        // from; a cast to a reference (`static_cast<Derived&>(x)`) is the object itself.
        if (auto* cast = dyn_cast<ExplicitCastExpr>(e);
            cast && (((flags & kThroughPointer) && cast->getType()->isPointerType() &&
                      cast->getSubExpr()->getType()->isPointerType()) ||
                     (cast->isGLValue() && cast->getSubExpr()->isGLValue()))) {
            e = cast->getSubExpr();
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
            // A pointer moved along (`m_bytes + at`) still points into what it is moved along.
            if ((flags & kThroughPointer) && op->getType()->isPointerType() &&
                (op->getOpcode() == BO_Add || op->getOpcode() == BO_Sub)) {
                e = op->getLHS()->getType()->isPointerType() ? op->getLHS() : op->getRHS();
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
            // `it->second = v`: through an iterator's operator-> (Deref takes it on).
            if (auto* member = dyn_cast<MemberExpr>(e); member && member->isArrow())
                if (auto* arrow = dyn_cast<CXXOperatorCallExpr>(member->getBase()->IgnoreParenImpCasts());
                    arrow && arrow->getOperator() == OO_Arrow) {
                    Note(arrow, flags, value);
                    return;
                }
            // A member reached through a pointer parameter or a pointer bound to a field: written through
            // it.
            if (auto* member = dyn_cast<MemberExpr>(e)) {
                const Expr* base = member->getBase()->IgnoreParenImpCasts();
                while (auto* cast = dyn_cast<ExplicitCastExpr>(base))
                    base = cast->getSubExpr()->IgnoreParenImpCasts();
                auto* ref = dyn_cast<DeclRefExpr>(base);
                if (ref && (IsPointerParameter(ref->getDecl()) || IsPointerAlias(ref->getDecl())))
                    Note(ref, flags | kThroughPointer, value);
            }
            return;
        }
        return;
    }
}

// --- references that outlive the expression
// ----------------------------------------------------------------------

// Collects what an lvalue (or, with `pointer`, the pointer value) designates, and marks those
// expressions bound so that the binding itself is no use.
void Visitor::Bind(const Expr* e, bool pointer, std::vector<End>& ends) {
    bool element = false; // reached through a lookup of a container: an element already in it
    int via = -1;         // the program's lookup that handed it out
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
            // What a pointer parameter points to, bound to a name: what is done through it is not followed.
            if (op->getOpcode() == UO_Deref)
                MayWriteParameter(op->getSubExpr());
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
                ends.push_back({member->getMemberDecl(), nullptr, false, element, via});
            }
            // `it->second`: a part of the element an iterator points to.
            if (auto* arrow = dyn_cast<CXXOperatorCallExpr>(member->getBase()->IgnoreParenImpCasts());
                member->isArrow() && arrow && arrow->getOperator() == OO_Arrow) {
                e = arrow;
                continue;
            }
            if (member->isArrow()) {
                MayWriteParameter(member->getBase());
                return;
            }
            e = member->getBase(); // a part: the whole that holds it by value too
            continue;
        }
        if (auto* ref = dyn_cast<DeclRefExpr>(e)) {
            auto* v = dyn_cast<VarDecl>(ref->getDecl());
            if (v == nullptr)
                return;
            auto alias = aliases_.find(v);
            if (isa<ParmVarDecl>(v))
                MayWriteParameter(e);
            if (alias != aliases_.end()) {
                marks_[e].flags |= kBound;
                for (End end : alias->second) {
                    if (element && !end.element)
                        end.via = via;
                    end.element = end.element || element;
                    ends.push_back(end);
                }
            } else if (Tracked(v)) {
                marks_[e].flags |= kBound;
                ends.push_back({v, nullptr, false, element, via});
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
                ends.push_back({nullptr, callee, IsVirtualCall(call), element, via});
            }
            // `*it`, `it->`: the element an iterator into a container field points to.
            if (auto* op = dyn_cast<CXXOperatorCallExpr>(call);
                op && (op->getOperator() == OO_Star || op->getOperator() == OO_Arrow) &&
                op->getNumArgs() == 1) {
                if (auto* ref = dyn_cast<DeclRefExpr>(Stripped(op->getArg(0)))) {
                    auto* v = dyn_cast<VarDecl>(ref->getDecl());
                    if (v != nullptr && iterators_.count(v)) {
                        marks_[ref].flags |= kBound;
                        derefs_.insert(ref);
                        ends.insert(ends.end(), iterators_[v].begin(), iterators_[v].end());
                        return;
                    }
                }
                std::vector<End> found;
                if (Lookup(op->getArg(0), found) != nullptr) {
                    ends.insert(ends.end(), found.begin(), found.end());
                    return;
                }
            }
            // An append that hands back what it put in (`&list.emplace_back(...)`): the append fills the
            // container (its own use is recorded), and the name stands for an element of it.
            if (object != nullptr && method != nullptr && IsGrowableObject(object) && PutsIn(method, call)) {
                std::vector<End> found;
                if (IsFieldExpr(object, found))
                    for (End& end : found) {
                        end.element = true;
                        ends.push_back(end);
                    }
                return;
            }
            // What a non-const member of an object held by value hands out (`list[i]`, `list.front()`) is
            // a part of it (an element already in a container); what a const member hands out (`*pointer`)
            // is not.
            if (object != nullptr && method != nullptr && !method->isConst() &&
                !object->getType()->isPointerType() && callee->getReturnType()->isLValueReferenceType()) {
                if (!element && IsGrowableObject(object) && !IsMapIndex(method)) {
                    element = true;
                    if (Current() >= 0 && IsProgramContainer(method->getParent()))
                        via = FunctionNumber(method);
                }
                e = object;
                continue;
            }
            return;
        }
        return;
    }
}

// A call of an accessor of the program that hands out a pointer.
bool Visitor::HandedOutBy(const Expr* e) {
    auto* call = dyn_cast<CallExpr>(e->IgnoreParenImpCasts());
    return call != nullptr && call->getDirectCallee() != nullptr && call->getType()->isPointerType() &&
           HandsOut(call->getDirectCallee());
}

// `element`: the name stands for an element of what init designates (a range-for's loop variable).
void Visitor::Alias(const VarDecl* v, const Expr* init, bool element) {
    std::vector<End> ends;
    Bind(init, false, ends);
    for (End& end : ends)
        end.element = end.element || element;
    if (!ends.empty())
        aliases_[v] = std::move(ends);
}

// A use of a named reference: the same use of what it stands for.
void Visitor::AliasUse(const VarDecl* v, const Expr* e) {
    std::vector<End> ends = aliases_[v];
    EndsUse(ends, e);
}

// A use of a name that stands for the ends. The name alone as a statement (`(void)alias;`) uses nothing.
void Visitor::EndsUse(const std::vector<End>& ends, const Expr* e) {
    if (Current() < 0 || stack_.back().generated || discarded_.count(e))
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
    bool marked = it != marks_.end() && (it->second.flags & kElement);
    int markedVia = marked ? it->second.via : -1;
    for (const End& end : ends) {
        bool element = marked || end.element;
        int via = marked ? markedVia : end.via;
        if (end.field != nullptr)
            Use(end.field, e, Current(), kind, value,
                kind != "r" && (c.defaultContext || OwnsDefault(c, end.field)), element, via);
        else
            Through(end.callee, end.isVirtual, e, kind, value, element, via);
    }
}

void Visitor::HandOut(const ValueDecl* d) {
    if (auto* v = dyn_cast<VarDecl>(d)) {
        DeclareVariable(v);
        d = v->getCanonicalDecl();
    } else if (auto* f = dyn_cast<FieldDecl>(d)) {
        DeclareField(f);
    }
    facts_.HandOut(Current(), FieldKey(d));
}

// A call that hands out its object (an accessor pair's non-const half, std::begin): what writes the
// result writes the object.
void Visitor::ThroughResult(const Expr* call, const Expr* object, unsigned extra, int via) {
    auto it = marks_.find(call);
    if (it == marks_.end() || !(it->second.flags & kWrite))
        return;
    int outer = via_;
    via_ = (extra & kElement) ? via : it->second.via;
    Mark(object, it->second.flags | kThroughPointer | extra, std::string(it->second.value));
    via_ = outer;
}

void Visitor::ObjectCall(const CallExpr* call, const CXXMethodDecl* method, const Expr* object) {
    if (method == nullptr || method->isStatic() || isa<CXXConstructorDecl>(method) || swaps_.count(call))
        return;
    const Expr* self = object->IgnoreParenImpCasts();
    if (auto* ref = dyn_cast<DeclRefExpr>(self))
        objectCalls_[ref] = method;
    bool own = isa<CXXThisExpr>(self);
    // An atomic_ref's members are all const: what it does to what it refers to shows in their names.
    if (IsRefWrapper(method->getThisType()->getPointeeType()) && !AtomicWrites(method))
        return;
    if (method->isConst() && !IsRefWrapper(method->getThisType()->getPointeeType())) {
        // A const member called on the function's own object reads it.
        if (own)
            ReadsOwn(false);
        return;
    }
    ContainerOp op = ContainerKind(method, call);
    // A lookup hands out an element: what is done with it is done with the container (a map's operator[]
    // used only to read reads).
    if (HasConstTwin(method) || op == kLookup || IsMapIndex(method)) {
        if (own)
            ReadsOwn();
        // What is written through a lookup of a container is an element already in it; a map's operator[]
        // puts in the element it does not find.
        bool element = IsGrowableObject(object) && !IsMapIndex(method);
        ThroughResult(call, object, element ? kElement : 0,
                      element && Current() >= 0 && IsProgramContainer(method->getParent())
                          ? FunctionNumber(method)
                          : -1);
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
        if (((name == "clear" || name == "reset") &&
             call->getNumArgs() == (isa<CXXOperatorCallExpr>(call) ? 1 : 0)) ||
            IsRemoval(method, call))
            value = "z";
        // `v.erase(std::remove_if(v.begin(), v.end(), ...), v.end())`: the range named is the removal's.
        if (value == "z" && method->getParent()->isInStdNamespace())
            for (const Expr* arg : call->arguments())
                RemovedRange(arg);
    }
    if (assigns) {
        if (call->getNumArgs() > 1)
            value = AssignedValue(call->getArg(1));
    }
    unsigned through = object->getType()->isPointerType() ? kThroughPointer : 0;
    if (own) {
        // A call on the function's own object reads and writes it where the member called does (what it
        // hands back may be written, so a used result reads and writes it here too).
        if (used || IsVirtualCall(call) || !ProgramDecl(method))
            ReadsOwn();
        if (!IsVirtualCall(call) && ProgramDecl(method) && Current() >= 0)
            facts_.Hands(Current(), "t", FunctionNumber(method), "t");
    }
    // The program's own containers: an append writes (reading only the element it hands back), a removal
    // or a capacity change counts with the zeros, reading only where its result is used.
    if (op == kAppend) {
        bool element = used && method->getReturnType()->isReferenceType();
        Mark(object, kWrite | (element ? kRead : 0) | through, "v");
        return;
    }
    if (op == kRemoval || op == kCapacity) {
        Mark(object, kWrite | (used && op == kRemoval ? kRead : 0) | through, "z");
        return;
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
std::string Visitor::ByThis(const CXXMethodDecl* method) {
    if (Current() < 0)
        return "v";
    return "b" + std::to_string(FunctionNumber(method)) + ".t";
}

// The function reads its own object (`this`), and may write it unless only a const member reads it.
void Visitor::ReadsOwn(bool writes) {
    if (Current() >= 0 && isa_and_nonnull<CXXMethodDecl>(stack_.back().function)) {
        facts_.Reads(Current(), "t");
        if (writes)
            facts_.Writes(Current(), "t");
    }
}

// How a use marked so uses the function's own object or parameter `slot`: a read, a pure write, or a
// write that reads where a callee reads its own.
void Visitor::SlotUse(const Expr* e, const std::string& slot) {
    if (Current() < 0)
        return;
    auto it = marks_.find(e);
    if (it == marks_.end() || !(it->second.flags & kWrite) || (it->second.flags & kBound)) {
        facts_.Reads(Current(), slot);
        // Bound to a reference that outlives the expression: what is done through it is not followed.
        if (it != marks_.end() && (it->second.flags & kBound))
            facts_.Writes(Current(), slot);
        return;
    }
    const std::string value = it->second.value;
    bool reads = it->second.flags & kRead;
    // Handed to a callee by reference or through a pointer: read where the callee reads it.
    if (reads && value.size() > 1 && (value[0] == 'b' || value[0] == 'B')) {
        llvm::StringRef rest = llvm::StringRef(value).drop_front(1);
        auto [callee, k] = rest.split('.');
        int m = 0;
        if (!callee.getAsInteger(10, m)) {
            facts_.Hands(Current(), slot, m, k.str());
            return;
        }
    }
    // A removal or a clear only takes out: a caller's write through this slot is a zero where every write
    // here is.
    if (value == "z")
        facts_.Zeroes(Current(), slot);
    else
        facts_.Writes(Current(), slot);
    if (reads)
        facts_.Reads(Current(), slot);
}

// What a part is reached from (`m_a.b`, `param.x`): the own object or a reference parameter may be written
// through what is kept of it.
void Visitor::MayWriteOwner(const Expr* e) {
    while (e != nullptr) {
        e = e->IgnoreParenImpCasts();
        if (auto* member = dyn_cast<MemberExpr>(e)) {
            if (member->isArrow() && !isa<CXXThisExpr>(member->getBase()->IgnoreParenImpCasts()))
                break;
            e = member->getBase();
            continue;
        }
        if (auto* sub = dyn_cast<ArraySubscriptExpr>(e)) {
            e = sub->getBase();
            continue;
        }
        break;
    }
    if (e == nullptr)
        return;
    if (isa<CXXThisExpr>(e)) {
        if (Current() >= 0 && isa_and_nonnull<CXXMethodDecl>(stack_.back().function))
            facts_.Writes(Current(), "t");
        return;
    }
    MayWriteParameter(e);
}

// A reference or pointer parameter of this function handed where it may be kept to write (a forwarding
// parameter, a returned reference, a reference member): it reads and writes what it is handed.
void Visitor::MayWriteParameter(const Expr* e) {
    if (Current() < 0 || e == nullptr)
        return;
    while (true) {
        e = e->IgnoreParenImpCasts();
        if (auto* op = dyn_cast<UnaryOperator>(e);
            op && (op->getOpcode() == UO_AddrOf || op->getOpcode() == UO_Deref)) {
            e = op->getSubExpr();
            continue;
        }
        if (const Expr* inner = Unwrapped(e)) {
            e = inner;
            continue;
        }
        break;
    }
    auto* ref = dyn_cast<DeclRefExpr>(e);
    auto* parm = ref != nullptr ? dyn_cast<ParmVarDecl>(ref->getDecl()) : nullptr;
    if (parm == nullptr || parm->getDeclContext() != stack_.back().function)
        return;
    QualType t = parm->getType();
    if ((t->isLValueReferenceType() && !t->getPointeeType().isConstQualified()) || IsWritablePointer(t)) {
        std::string slot = std::to_string(parm->getFunctionScopeIndex());
        facts_.Reads(Current(), slot);
        facts_.Writes(Current(), slot);
    }
}

// The program's own containers and holders: an append, a clear, a release writes only.
bool Visitor::PureWriteName(const CXXMethodDecl* m) {
    if (!m->getDeclName().isIdentifier())
        return false;
    llvm::StringRef name = m->getName();
    for (const char* w : {"Add", "Append", "Push", "PushBack", "PushFront", "RemoveAll", "MakeIdentity"})
        if (name == w)
            return true;
    return name.startswith("Clear") || name.startswith("Reset") || name.startswith("Release");
}

bool Visitor::AtomicWrites(const CXXMethodDecl* m) {
    if (m->getOverloadedOperator() != OO_None)
        return m->getOverloadedOperator() != OO_Call && !isa<CXXConversionDecl>(m);
    if (!m->getDeclName().isIdentifier())
        return false;
    llvm::StringRef name = m->getName();
    return name == "store" || name == "exchange" || name.startswith("compare_exchange") ||
           name.startswith("fetch_");
}

bool Visitor::HasConstTwin(const CXXMethodDecl* m) {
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
const Expr* Visitor::Unwrapped(const Expr* e) {
    if (auto* c = dyn_cast<ExprWithCleanups>(e))
        return c->getSubExpr();
    if (auto* m = dyn_cast<MaterializeTemporaryExpr>(e))
        return m->getSubExpr();
    if (auto* b = dyn_cast<CXXBindTemporaryExpr>(e))
        return b->getSubExpr();
    return nullptr;
}

// The expression a statement or a discarding cast stands for.
const Expr* Visitor::Bare(const Expr* e) {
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

// Standard algorithms and the arguments they write through.
bool Visitor::OutputIterator(llvm::StringRef name, unsigned) {
    return name == "copy" || name == "copy_n" || name == "copy_backward" || name == "fill" ||
           name == "fill_n" || name == "transform" || name == "generate" || name == "generate_n" ||
           name == "iota" || name == "sort" || name == "stable_sort" || name == "reverse" ||
           name == "shuffle" || name == "copy_if" || name == "move" || name == "replace" || name == "rotate";
}

std::vector<unsigned> Visitor::OutputArguments(llvm::StringRef name, unsigned n) {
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
bool Visitor::CopiedInto(const CallExpr* call, const FunctionDecl* callee, const Expr* arg) {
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
    facts_.View(Current(), RecordKey(rd), zero ? 'z' : 'v', ClassKey(rd));
    return true;
}

bool Visitor::IsOutputArgument(llvm::StringRef name, unsigned n, unsigned i) {
    for (unsigned k : OutputArguments(name, n))
        if (k == i)
            return true;
    return false;
}

bool Visitor::SwapsWithTemporary(const CallExpr* call) {
    auto* mc = dyn_cast<CXXMemberCallExpr>(call);
    const CXXMethodDecl* m = mc != nullptr ? mc->getMethodDecl() : nullptr;
    if (m == nullptr || !m->getDeclName().isIdentifier() || m->getName() != "swap")
        return false;
    const Expr* object = mc->getImplicitObjectArgument()->IgnoreImplicit();
    return isa<CXXTemporaryObjectExpr>(object) || isa<MaterializeTemporaryExpr>(object) ||
           (isa<CXXConstructExpr>(object) && object->isPRValue());
}

bool Visitor::IsAddressOf(const Expr* e) {
    auto* op = dyn_cast<UnaryOperator>(e->IgnoreParenImpCasts());
    return op != nullptr && op->getOpcode() == UO_AddrOf;
}

// The value of a write through a non-const reference parameter: b<callee>.<k> (read too where the callee
// reads parameter k), or v where what answers is not known (a virtual call).
std::string Visitor::ByReference(const FunctionDecl* callee, unsigned k, bool isVirtual) {
    if (isVirtual || Current() < 0)
        return "v";
    return "b" + std::to_string(FunctionNumber(callee)) + "." + std::to_string(k);
}

// A record viewed over bytes has every field written there.
void Visitor::View(const ExplicitCastExpr* e) {
    if (Current() < 0 || e->getCastKind() != CK_BitCast)
        return;
    QualType t = e->getType();
    if (!t->isPointerType())
        return;
    const CXXRecordDecl* rd = t->getPointeeType()->getAsCXXRecordDecl();
    QualType from = e->getSubExpr()->getType();
    const CXXRecordDecl* seen =
        from->isPointerType() ? from->getPointeeType()->getAsCXXRecordDecl() : nullptr;
    if (rd == nullptr || !rd->hasDefinition())
        return;
    // A reinterpret_cast views whatever is not another record as bytes; a static or C-style cast from
    // `void*` mostly hands an object back (a callback's context), and views only where the bytes show.
    if (seen != nullptr)
        return;
    if (!isa<CXXReinterpretCastExpr>(e) && !FromBytes(e->getSubExpr()))
        return;
    // Viewed so as to be written (a record laid over a buffer the program fills and sends), its bytes are the
    // buffer's: what is written through it is read where the buffer is.
    facts_.View(Current(), RecordKey(rd), t->getPointeeType().isConstQualified() ? 'v' : 'm', ClassKey(rd));
}

// A pointer to bytes (char, unsigned char, std::byte, uint8_t), also seen through a cast to `void*`.
bool Visitor::FromBytes(const Expr* e) {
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

// --- values
// ------------------------------------------------------------------------------------------------------

const Expr* Visitor::Strip(const Expr* e) {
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

bool Visitor::IsZero(const Expr* e) {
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
    // std::nullopt: an optional emptied.
    if (auto* ref = dyn_cast<DeclRefExpr>(e); ref && ref->getDecl()->isInStdNamespace() &&
                                              ref->getDecl()->getDeclName().isIdentifier() &&
                                              ref->getDecl()->getName() == "nullopt")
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

bool Visitor::Makes(const Stmt* s) {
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

// A function (a lambda called on the spot) that builds a container in a local of its own and returns it,
// where nothing puts anything into the local (only const members look at it): what it returns is empty.
bool Visitor::ReturnsEmpty(const FunctionDecl* fd) {
    const FunctionDecl* def = nullptr;
    if (fd == nullptr || !fd->hasBody(def) || def == nullptr || def->isDependentContext())
        return false;
    auto [memo, fresh] = returnsEmpty_.try_emplace(def, false);
    if (!fresh)
        return memo->second;
    auto returned = [](const Expr* e) -> const VarDecl* {
        for (int guard = 0; e != nullptr && guard < 16; ++guard) {
            e = e->IgnoreImplicit();
            if (auto* c = dyn_cast<CXXConstructExpr>(e); c && c->getNumArgs() == 1) {
                e = c->getArg(0);
            } else if (auto* call = dyn_cast<CallExpr>(e);
                       call && call->getNumArgs() == 1 && call->getDirectCallee() != nullptr &&
                       call->getDirectCallee()->isInStdNamespace() &&
                       call->getDirectCallee()->getDeclName().isIdentifier() &&
                       call->getDirectCallee()->getName() == "move") {
                e = call->getArg(0);
            } else {
                auto* ref = dyn_cast<DeclRefExpr>(e);
                return ref != nullptr ? dyn_cast<VarDecl>(ref->getDecl()) : nullptr;
            }
        }
        return nullptr;
    };
    // The local every return hands back, and the references to it that only look.
    const VarDecl* local = nullptr;
    bool sound = true;
    llvm::DenseSet<const Expr*> looks;
    std::vector<const Stmt*> todo{def->getBody()};
    std::vector<const DeclRefExpr*> refs;
    while (!todo.empty() && sound) {
        const Stmt* s = todo.back();
        todo.pop_back();
        if (s == nullptr || isa<LambdaExpr>(s))
            continue;
        if (auto* r = dyn_cast<ReturnStmt>(s)) {
            const VarDecl* v = returned(r->getRetValue());
            sound = v != nullptr && (local == nullptr || local == v);
            local = v;
            continue;
        }
        if (auto* mc = dyn_cast<CXXMemberCallExpr>(s);
            mc && mc->getMethodDecl() && mc->getMethodDecl()->isConst())
            looks.insert(mc->getImplicitObjectArgument()->IgnoreParenImpCasts());
        if (auto* ref = dyn_cast<DeclRefExpr>(s))
            refs.push_back(ref);
        for (const Stmt* child : s->children())
            todo.push_back(child);
    }
    bool empty = sound && local != nullptr && local->isLocalVarDecl() && !local->isStaticLocal() &&
                 local->getDeclContext() == def && IsGrowable(local->getType()) &&
                 (local->getInit() == nullptr || IsZero(local->getInit()));
    for (const DeclRefExpr* ref : refs)
        if (empty && ref->getDecl() == local && !looks.count(ref))
            empty = false;
    returnsEmpty_[def] = empty;
    return empty;
}

// The value an assignment stores: a call's result assigned in a constructor is made there, not a default.
std::string Visitor::AssignedValue(const Expr* rhs) {
    std::string value = ValueOf(rhs);
    if (value == "v" && isa_and_nonnull<CXXConstructorDecl>(stack_.back().function) &&
        isa<CallExpr>(Strip(rhs)))
        value = "m";
    return value;
}

std::string Visitor::ValueOf(const Expr* e) {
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
    // What a function hands back empty (a container it never fills) is a zero.
    if (auto* call = dyn_cast<CallExpr>(s); call && ReturnsEmpty(call->getDirectCallee()))
        return "z";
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

} // namespace fieldfacts
