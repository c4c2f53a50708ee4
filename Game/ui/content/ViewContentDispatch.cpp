// The view content dispatch: a view's request goes by its node name's first letter to that letter's
// fills, and the few 'v' and 'w' names are filled here.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/PolicyPages.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIWebView.h"

namespace Game {

namespace {

using ViewContent::NodeRef;

// Opens a policy page in the web view of the named node on the next queue run; a node gone by then, or
// one without a web view, opens nothing.
class CreateWebViewTask : public Engine::Task {
public:
    // Looks everything up afresh through the scene, because the layout may have been replaced
    // between the push and this run. That is why the task carries a node name and no node.
    void Run() override {
        Scene* scene = GameManager::GetInstance().GetScene().Get();
        if (scene == nullptr || !scene->GetUIRoot()) {
            return;
        }
        NodeRef node = scene->GetUIRoot()->FindNode(nodeName, true);
        if (auto* web = ViewContent::ViewOf<UIWebView>(node)) {
            web->OpenWebView(ViewContent::PolicyPageAddress(page));
        }
    }

    // The task's own copy of the name, since the string passed to QueuePolicyPage may be gone by
    // the time the queue runs.
    std::string nodeName;
    int page = 0;
};

// Without a task queue the request is dropped and not tried again. Both fields must be set before
// the push, as the task belongs to the queue's schedule from then on.
void QueuePolicyPage(const std::string& nodeName, int page) {
    Engine::PointerTo<Engine::TaskQueue> queue = GameManager::GetInstance().GetTaskQueue();
    if (!queue) {
        return;
    }
    Engine::PointerTo<CreateWebViewTask> task;
    CreateWebViewTask* object = task.Create();
    object->nodeName = nodeName;
    object->page = page;
    queue->Push(Engine::PointerTo<Engine::Task>(task));
}

// Reached in two ways, from the text node's own request and from the badge around it, so both
// write the same number.
void FillVipGradeText(const NodeRef& node, const GPUserInfo& user) {
    ViewContent::SetNumber(node, user.GetVipGrade());
}

void FillDispatchOwnNames(const NodeRef& node, const std::string& name, bool onLoad) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (name == "vip_grade_img") {
        if (user == nullptr) {
            return;
        }
        // Grade 0 means no badge: the image node is hidden and its text is not filled. Any other
        // grade shows the node again, which undoes an earlier hide.
        if (user->GetVipGrade() == 0) {
            ViewContent::Hide(node);
            return;
        }
        ViewContent::Show(node);
        NodeRef text = ViewContent::Find(node, "vip_grade_txt");
        if (text) {
            FillVipGradeText(text, *user);
        }
    } else if (name == "vip_grade_txt") {
        if (user != nullptr) {
            FillVipGradeText(node, *user);
        }
    } else if (name == "worldmap_level") {
        const int level = GameManager::GetInstance().GetWorldMapZone();
        // Zones 1 to 4 choose layouts 66 to 69, so zone 3 loads layout 68 into the node of this
        // name. A zone outside that range loads nothing and keeps what is there.
        if (level >= 1 && level <= 4) {
            ViewContent::LoadLayoutInto(65 + level, name);
        }
    } else if (name == "web_terms_of_use_1" || name == "web_terms_of_use_2") {
        // Only the request that follows a load opens the page; a later content update would
        // otherwise queue it again and reopen the web view. The last character of the name picks
        // page 1 or 2.
        if (onLoad) {
            QueuePolicyPage(name, name.back() == '1' ? 1 : 2);
        }
    }
}

} // namespace

// The entry point for a view's content request. A view without a node, or a node without a name,
// is dropped here, which is what allows the first letter to be read below. The letter fills
// receive the view and work out name and node again for themselves; only the 'v' and 'w' fills get
// them ready made.
void UIHandler::OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> view, bool afterLoad) {
    NodeRef node = ViewContent::NodeOf(view);
    if (!node) {
        return;
    }
    const std::string name = node->GetName();
    if (name.empty()) {
        return;
    }
    // Every member of a chain runs whatever the others did: each acts only on names it knows.
    switch (name[0]) {
    case 'a':
    // 'a' and 'b' names share a single fill, so a new 'b' name belongs in the 'a' function.
    case 'b':
        OnUIViewContentUpdateNeeded_a(view, afterLoad);
        break;
    case 'c':
        OnUIViewContentUpdateNeeded_c(view, afterLoad);
        break;
    case 'd':
        // The 'd', 'e' and 'f' fills ignore their load argument, so a plain false costs nothing. A
        // fill there that should act only on load would first need the real flag passed from here.
        OnUIViewContentUpdateNeeded_d(view, false);
        break;
    case 'e':
        OnUIViewContentUpdateNeeded_e(view, false);
        break;
    case 'f':
        OnUIViewContentUpdateNeeded_f(view, false);
        break;
    case 'g':
        OnUIViewContentUpdateNeeded_g(view, afterLoad);
        break;
    case 'h':
        OnUIViewContentUpdateNeeded_h(view, afterLoad);
        break;
    case 'i':
        // The members run in this order, and a name handled by two of them would be filled twice,
        // with the later one having the last word. A new name should therefore go into one member
        // only.
        OnUIViewContentUpdateNeeded_i(view, false);
        OnUIViewContentUpdateNeeded_i_2(view, false);
        OnUIViewContentUpdateNeeded_i_3(view, false);
        OnUIViewContentUpdateNeeded_i_4(view, false);
        OnUIViewContentUpdateNeeded_i_5(view, false);
        OnUIViewContentUpdateNeeded_i_6(view, false);
        OnUIViewContentUpdateNeeded_i_7(view, false);
        OnUIViewContentUpdateNeeded_i_8(view, false);
        break;
    case 'k':
        OnUIViewContentUpdateNeeded_k(view, false);
        break;
    case 'l':
        OnUIViewContentUpdateNeeded_l(view, false);
        break;
    case 'm':
        OnUIViewContentUpdateNeeded_m(view, false);
        break;
    case 'n':
        OnUIViewContentUpdateNeeded_n(view, false);
        OnUIViewContentUpdateNeeded_n_2(view, false);
        OnUIViewContentUpdateNeeded_n_3(view, false);
        break;
    case 'p':
        OnUIViewContentUpdateNeeded_p(view, afterLoad);
        break;
    case 'q':
        OnUIViewContentUpdateNeeded_q(view, false);
        break;
    case 'r':
        OnUIViewContentUpdateNeeded_r(view, afterLoad);
        break;
    case 's':
        OnUIViewContentUpdateNeeded_s(view, afterLoad);
        OnUIViewContentUpdateNeeded_s_2(view, afterLoad);
        OnUIViewContentUpdateNeeded_s_3(view, afterLoad);
        // Unlike the three before it, this member is told false even after a load, so nothing in
        // it can depend on the load flag.
        OnUIViewContentUpdateNeeded_s_4(view, false);
        break;
    case 't':
        OnUIViewContentUpdateNeeded_t(view, false);
        OnUIViewContentUpdateNeeded_t_2(view, false);
        OnUIViewContentUpdateNeeded_t_3(view, false);
        OnUIViewContentUpdateNeeded_t_4(view, false);
        OnUIViewContentUpdateNeeded_t_5(view, false);
        OnUIViewContentUpdateNeeded_t_6(view, false);
        OnUIViewContentUpdateNeeded_t_7(view, false);
        OnUIViewContentUpdateNeeded_t_8(view, false);
        OnUIViewContentUpdateNeeded_t_9(view, false);
        OnUIViewContentUpdateNeeded_t_10(view, false);
        break;
    case 'v':
    case 'w':
        // The original flag is passed on here because the policy pages open only on load.
        FillDispatchOwnNames(node, name, afterLoad);
        break;
    default:
        // 'j', 'o', 'u' and anything outside 'a'..'w' have no fills.
        break;
    }
}

} // namespace Game
