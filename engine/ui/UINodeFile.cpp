// Layout files: reading and writing node bodies, included layouts and deep copies.
#include "engine/ui/UINode.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/Loader.h"
#include "engine/core/Saver.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace Game {

namespace {

constexpr const char* kTag = "UI";

// The layout files being read, outermost first, and the nodes whose bodies are being read. A file that
// includes itself (directly or through others) would otherwise be read without end, and a node naming one
// of its ancestors as a child would close a cycle of strong references.
thread_local std::vector<std::string> g_loadingFiles;
thread_local std::vector<const UINode*> g_loadingNodes;
// Per file being read (parallel to g_loadingFiles): set when the file turned out to be one to refuse whole.
thread_local std::vector<bool> g_loadingRefused;
// Per file being read: the nodes already placed as a child. A layout is a tree; a node named as the child of
// two nodes would make every walk of the tree visit it twice, and a few such levels make it endless.
thread_local std::vector<std::unordered_set<const UINode*>> g_placedChildren;

// A pointer field takes 4 bytes at least (its record count).
constexpr uint32_t kMinChildFieldSize = 4;

void MarkIncludedRoot(UINode& root) {
    root.SetFlags(root.GetFlags() | UINode::kFlagTransient | UINode::kFlagIncludedRoot);
}

int FindChildIndex(const UINode::ChildList& children, const UINode* node) {
    for (int index = children.head; index != 0; index = children.Next(index)) {
        if (children.Item(index).Get() == node) {
            return index;
        }
    }
    return 0;
}

void RefuseLayoutBeingRead() {
    if (!g_loadingRefused.empty()) {
        g_loadingRefused.back() = true;
    }
}

// Parents come from the file as object ids, so a node may name itself or a descendant; every walk up the
// tree (MapToScreen, FindAncestor) would then go round for ever. True when some parent chain of the tree
// comes back on itself.
bool HasUIParentCycle(const UINode& root) {
    std::unordered_set<const UINode*> seen;
    std::unordered_set<const UINode*> ending;
    std::vector<const UINode*> pending{&root};
    while (!pending.empty()) {
        const UINode* start = pending.back();
        pending.pop_back();
        if (!seen.insert(start).second) {
            continue;
        }
        for (const Engine::PointerTo<UINode>& child : start->GetChildren()) {
            if (const UINode* object = child.Get()) {
                pending.push_back(object);
            }
        }
        std::unordered_set<const UINode*> path;
        for (const UINode* node = start; node != nullptr && ending.count(node) == 0;
             node = node->GetParent().Get()) {
            if (!path.insert(node).second) {
                return true;
            }
        }
        ending.insert(path.begin(), path.end());
    }
    return false;
}

} // namespace

bool UINode::CanLoadFile(const char* path) {
    if (path == nullptr) {
        return false;
    }
    if (g_loadingFiles.size() >= static_cast<std::size_t>(kMaxIncludeDepth)) {
        return false;
    }
    return std::find(g_loadingFiles.begin(), g_loadingFiles.end(), path) == g_loadingFiles.end();
}

Engine::PointerTo<UINode> UINode::LoadFromFile(const char* path) {
    if (!CanLoadFile(path)) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "layout %s is already being read or nested too deep",
                      path != nullptr ? path : "");
        return {};
    }
    g_loadingFiles.emplace_back(path);
    g_loadingRefused.push_back(false);
    g_placedChildren.emplace_back();
    Engine::PointerTo<UINode> root = Engine::LoadChunkedFile<UINode>(path, kTagLayoutRoot);
    const bool refused = g_loadingRefused.back();
    g_placedChildren.pop_back();
    g_loadingRefused.pop_back();
    g_loadingFiles.pop_back();
    if (refused || (root && HasUIParentCycle(*root))) {
        Platform::Log(
            Platform::LogLevel::Warning, kTag,
            "layout %s refused: a view names itself through its owner or a node is its own ancestor", path);
        return {};
    }
    return root;
}

bool UINode::IsLoadingAncestor(const UINode* node) const {
    return std::find(g_loadingNodes.begin(), g_loadingNodes.end(), node) != g_loadingNodes.end();
}

void UINode::Load(Engine::Loader& loader) {
    g_loadingNodes.push_back(this);
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kTagNode || tag == kTagNodeNoTint || tag == kTagNodeNoOffsetY) {
            ReadNodeRecord(loader, tag);
        }
        loader.SkipChunk();
    }
    g_loadingNodes.pop_back();
}

void UINode::ReadNodeRecord(Engine::Loader& loader, uint32_t tag) {
    loader(m_name);
    UIString text;
    loader(text);
    m_text = text;
    m_templateText = text;
    RebuildDisplayText();

    float rect[4] = {m_rect.x, m_rect.y, m_rect.width, m_rect.height};
    if (loader.ReadBytes(rect, sizeof rect)) {
        m_rect = UIRect(rect[0], rect[1], rect[2], rect[3]);
    }
    loader.Read(m_flags);
    Engine::WeakPointerTo<UINode> parent;
    loader(parent);
    m_parent = parent;
    loader(m_typeName);
    int8_t anchorMode = static_cast<int8_t>(m_anchorMode);
    int8_t alignment = static_cast<int8_t>(m_textAlignment);
    if (loader.Read(anchorMode)) {
        m_anchorMode = anchorMode;
    }
    if (loader.Read(alignment)) {
        m_textAlignment = alignment;
    }
    loader.Read(m_anchorOffsetX);
    if (tag != kTagNodeNoOffsetY) {
        loader.Read(m_anchorOffsetY);
    }
    loader(m_fontName);
    loader.Read(m_fontScale);
    loader.ReadBytes(m_textColor, sizeof m_textColor);
    if (tag == kTagNode) {
        loader.ReadBytes(m_tintColor, sizeof m_tintColor);
    }
    loader(m_actionName);
    loader(m_actionText);

    Engine::PointerTo<UIView> view;
    loader(view);
    if (UIView::IsBeingRead(view.Get())) {
        // The view's owner field holds this node, which names the view again: changing its class now would
        // free the object whose Load is still running.
        RefuseLayoutBeingRead();
    } else if (view) {
        m_view = view;
        ViewFactory::GetInstance().TransformView(m_view, m_typeName);
        // The view belongs to the node whose record names it, whatever its own field said.
        m_view->SetOwner(GetSelf());
    }

    Engine::PointerTo<UIFileReference> reference;
    loader(reference);
    if (reference) {
        m_fileReference = reference;
        reference->LoadReferencedFile();
        Engine::PointerTo<UINode> root = reference->GetRootNode();
        if (UINode* object = root.Get()) {
            AddChild(root, true);
            MarkIncludedRoot(*object);
        }
    }

    uint32_t count = 0;
    if (!loader.Read(count)) {
        return;
    }
    // More children than the bytes left could hold means the count is damaged.
    const uint32_t most = loader.GetBytesLeft() / kMinChildFieldSize;
    if (count > most) {
        Platform::Log(Platform::LogLevel::Warning, kTag, "node \"%s\": %u children claimed, room for %u",
                      m_name.c_str(), count, most);
        count = most;
    }
    for (uint32_t i = 0; i < count && !loader.IsFailed(); ++i) {
        Engine::PointerTo<UINode> child;
        loader(child);
        const UINode* object = child.Get();
        if (object == nullptr) {
            continue;
        }
        if (object == this || IsLoadingAncestor(object)) {
            Platform::Log(Platform::LogLevel::Warning, kTag,
                          "node \"%s\" names an enclosing node as its child", m_name.c_str());
            continue;
        }
        if (!g_placedChildren.empty() && !g_placedChildren.back().insert(object).second) {
            Platform::Log(Platform::LogLevel::Warning, kTag,
                          "node \"%s\" names a child that already has a place in the layout", m_name.c_str());
            continue;
        }
        m_children.InsertTail(child);
    }
}

void UINode::Save(Engine::Saver& saver) const {
    saver.BeginChunk(kTagNode);
    saver(m_name);
    saver(m_text);
    const float rect[4] = {m_rect.x, m_rect.y, m_rect.width, m_rect.height};
    saver.Write(rect);
    saver.Write(m_flags);
    saver(m_parent);
    saver(m_typeName);
    saver.Write(static_cast<int8_t>(m_anchorMode));
    saver.Write(static_cast<int8_t>(m_textAlignment));
    saver.Write(m_anchorOffsetX);
    saver.Write(m_anchorOffsetY);
    saver(m_fontName);
    saver.Write(m_fontScale);
    saver.Write(m_textColor);
    saver.Write(m_tintColor);
    saver(m_actionName);
    saver(m_actionText);
    saver(m_view);
    saver(m_fileReference);
    // Included roots come back from the file reference when the file is read.
    uint32_t count = 0;
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        const UINode* child = m_children.Item(index).Get();
        if (child != nullptr && !child->HasFlag(kFlagTransient)) {
            ++count;
        }
    }
    saver.Write(count);
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        const Engine::PointerTo<UINode>& child = m_children.Item(index);
        if (child && !child->HasFlag(kFlagTransient)) {
            saver(Engine::WeakPointerTo<UINode>(child));
        }
    }
    saver.EndChunk();
}

void UINode::SetFileReference(const Engine::PointerTo<UIFileReference>& reference) {
    if (reference == m_fileReference) {
        return;
    }
    if (UIFileReference* old = m_fileReference.Get()) {
        Engine::PointerTo<UIFileReference> hold = m_fileReference;
        old->LoadReferencedFile();
        RemoveChildAt(FindChildIndex(m_children, old->GetRootNode().Get()));
    }
    m_fileReference = reference;
    if (UIFileReference* object = m_fileReference.Get()) {
        Engine::PointerTo<UIFileReference> hold = m_fileReference;
        object->LoadReferencedFile();
        Engine::PointerTo<UINode> root = object->GetRootNode();
        if (UINode* rootObject = root.Get()) {
            AddChild(root, true);
            MarkIncludedRoot(*rootObject);
        }
    }
}

void UINode::OnCopied() {
    m_caches.Forget();
    // The copy is a tree of its own: the node that copied it as a child names itself the parent afterwards.
    m_parent = Engine::null;
    // A handler registered with the source (often the source's own view) is not the copy's.
    m_eventHandler = nullptr;

    if (UIView* view = m_view.Get()) {
        m_view = view->CopyRaw();
        if (UIView* copy = m_view.Get()) {
            copy->SetOwner(GetSelf());
        }
    }

    // The included root is the file reference's; it comes back as the copied reference's own tree.
    const UINode* includedRoot = nullptr;
    if (const UIFileReference* reference = m_fileReference.Get()) {
        if (reference->IsLoaded()) {
            includedRoot = reference->GetRootNode().Get();
        }
    }
    if (includedRoot != nullptr) {
        const int index = FindChildIndex(m_children, includedRoot);
        if (index != 0) {
            m_children.UnLink(index);
            m_children.FreeItem(index);
        }
    }

    const Engine::WeakPointerTo<UINode> self = GetSelf();
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        Engine::PointerTo<UINode>& child = m_children.Item(index);
        if (!child) {
            continue;
        }
        child = child.Copy();
        if (UINode* copy = child.Get()) {
            copy->m_parent = self;
        }
    }

    if (m_fileReference) {
        m_fileReference = m_fileReference.Copy();
        if (includedRoot != nullptr) {
            Engine::PointerTo<UINode> root = m_fileReference->GetRootNode();
            if (UINode* object = root.Get()) {
                AddChild(root, true);
                MarkIncludedRoot(*object);
            }
        }
    }

    if (UIView* view = m_view.Get()) {
        view->OnCopied();
    }
}

} // namespace Game
