/*
 * Builds a tree of nodes from chunked files, updates and draws it, and measures it in world units.
 * LoadFromFile registers the file on per-thread stacks, and the node Load that runs inside it
 * re-enters LoadFromFile for file references, so the stacks catch loops while reading; parent
 * links are checked once the tree is complete. An included root becomes an ordinary child, which
 * is how Update, Render and the other walks reach it. Sprite rectangles start around the node's
 * pivot and are carried up through the parents; their y is the top edge and grows upward.
 */
#include "engine/scene/SpriteNode.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/Loader.h"
#include "engine/render/GLTexture.h"
#include "engine/scene/MeshSprite.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFileReference.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace Game {

namespace {

constexpr const char* kSpriteTag = "Sprite";

// A pointer field takes 4 bytes at least (its record count).
constexpr uint32_t kMinChildFieldSize = 4;

// The sprite files being read, outermost first, and the nodes whose bodies are being read: a file that
// includes itself, or a node that names an enclosing node as its child, would otherwise close a cycle.
thread_local std::vector<std::string> g_loadingFiles;
thread_local std::vector<const SpriteNode*> g_loadingNodes;
// Per file being read: the nodes already placed as a child. A node named as the child of two nodes would
// make every walk visit it twice, and a few such levels make the walks endless. (An included file's root
// may still sit under two nodes that share one file reference.)
thread_local std::vector<std::unordered_set<const SpriteNode*>> g_placedSpriteChildren;

// Every node of the tree (children and included roots), each once.
std::vector<const SpriteNode*> CollectSpriteNodes(const SpriteNode& root) {
    std::unordered_set<const SpriteNode*> seen;
    std::vector<const SpriteNode*> nodes;
    std::vector<const SpriteNode*> pending{&root};
    while (!pending.empty()) {
        const SpriteNode* node = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second) {
            continue;
        }
        nodes.push_back(node);
        for (const Engine::PointerTo<SpriteNode>& child : node->GetChildren()) {
            if (const SpriteNode* object = child.Get()) {
                pending.push_back(object);
            }
        }
    }
    return nodes;
}

// Parents come from the file as object ids, so a node may name itself or a descendant; every walk up the
// tree would then go round for ever. True when some parent chain of the tree comes back on itself.
bool HasSpriteParentCycle(const SpriteNode& root) {
    // Nodes whose parent chain is known to reach an end. For a chain C, B, A the walk from C
    // enters all three, so those from B and A stop at once instead of climbing again.
    std::unordered_set<const SpriteNode*> ending;
    for (const SpriteNode* start : CollectSpriteNodes(root)) {
        std::unordered_set<const SpriteNode*> path;
        const SpriteNode* node = start;
        while (node != nullptr && ending.count(node) == 0) {
            // A node met twice within one walk closes a loop; one from an earlier walk does not
            // count, since that walk came to an end.
            if (!path.insert(node).second) {
                return true;
            }
            node = node->GetParent().Get();
        }
        ending.insert(path.begin(), path.end());
    }
    return false;
}

// Whether a sprite file may be read now: not while it is being read (a file including itself) and not past
// the include depth.
bool CanLoadSpriteFile(const char* path) {
    return g_loadingFiles.size() < static_cast<std::size_t>(SpriteNode::kMaxIncludeDepth) &&
           std::find(g_loadingFiles.begin(), g_loadingFiles.end(), path) == g_loadingFiles.end();
}

// Copied bytewise because the packed fields are not aligned: the parallax, for one, starts at
// offset 25.
float ReadFloat(const unsigned char* bytes, std::size_t offset) {
    float value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

} // namespace

SpriteNode::SpriteNode() = default;

SpriteNode::~SpriteNode() {
    m_meshSprite.Release();
    m_fileReference.Release();
    m_sprite.Release();
    m_children.ResetIntern();
    m_parent = Engine::null;
    m_name.clear();
}

// Resets the node's own values and drops the mesh sprite; sprite, file reference, parent and
// children stay. Scales go to 1, as WalkToWorld multiplies by them.
void SpriteNode::Reset() {
    m_x = 0;
    m_y = 0;
    m_rotation = 0;
    m_scaleX = 1;
    m_scaleY = 1;
    m_name.clear();
    m_flags = 0;
    m_order = 0;
    m_parallax = 0;
    m_flipped = 0;
    m_alpha = 1;
    m_fadeAlpha = 1;
    m_meshSprite.Release();
}

Engine::WeakPointerTo<SpriteNode> SpriteNode::GetSelf() const {
    return Engine::WeakPointerTo<SpriteNode>(const_cast<SpriteNode*>(this));
}

// Files.

Engine::PointerTo<SpriteNode> SpriteNode::LoadFromFile(const char* path) {
    if (path == nullptr) {
        return {};
    }
    if (!CanLoadSpriteFile(path)) {
        Platform::Log(Platform::LogLevel::Warning, kSpriteTag,
                      "sprite file %s is already being read or nested too deep", path);
        return {};
    }
    // Both stacks are pushed before and popped after the read, since nodes in this file can call
    // LoadFromFile again. They must keep the same depth: the top set has to belong to the file now
    // being read.
    g_loadingFiles.emplace_back(path);
    g_placedSpriteChildren.emplace_back();
    Engine::PointerTo<SpriteNode> root = Engine::LoadChunkedFile<SpriteNode>(path, kTagRoot);
    g_placedSpriteChildren.pop_back();
    g_loadingFiles.pop_back();
    // Checked before the tree is handed out, because parent walks such as GetWorldPosition have no
    // loop test of their own. A file that fails gives an empty pointer, not a partial tree.
    if (root && HasSpriteParentCycle(*root)) {
        Platform::Log(Platform::LogLevel::Warning, kSpriteTag, "sprite file %s: a node is its own ancestor",
                      path);
        return {};
    }
    return root;
}

void SpriteNode::Load(Engine::Loader& loader) {
    g_loadingNodes.push_back(this);
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() != kTagNode) {
            loader.SkipChunk();
            continue;
        }
        loader(m_name);
        unsigned char scalars[kScalarBytes];
        // The values are one packed block: five floats, the flags from 20, the flip byte at 24,
        // parallax at 25 and order at 29. If the read fails, the node keeps its present values.
        if (loader.ReadBytes(scalars, sizeof scalars)) {
            m_x = ReadFloat(scalars, 0);
            m_y = ReadFloat(scalars, 4);
            m_rotation = ReadFloat(scalars, 8);
            m_scaleX = ReadFloat(scalars, 12);
            m_scaleY = ReadFloat(scalars, 16);
            std::memcpy(&m_flags, scalars + 20, sizeof m_flags);
            m_flipped = scalars[24];
            m_parallax = ReadFloat(scalars, 25);
            // Signed: a stored byte of 255 becomes -1, and IsVisible treats negative orders
            // differently.
            m_order = static_cast<int8_t>(scalars[29]);
        }
        loader(m_parent);
        loader(m_sprite);
        loader(m_meshSprite);
        loader(m_fileReference);
        if (SpriteFileReference* reference = m_fileReference.Get()) {
            Engine::PointerTo<SpriteFileReference> hold = m_fileReference;
            Engine::PointerTo<SpriteNode> root = reference->GetRoot();
            if (root) {
                // Runs before the listed children are read, so the included root comes first in
                // the list. When two nodes share the reference, the root's parent is the node that
                // added it last.
                AddChild(root, true);
            }
        }
        uint32_t count = 0;
        if (loader.Read(count)) {
            // More children than the bytes left could hold means the count is damaged.
            const uint32_t most = loader.GetBytesLeft() / kMinChildFieldSize;
            if (count > most) {
                Platform::Log(Platform::LogLevel::Warning, kSpriteTag,
                              "node \"%s\": %u children claimed, room for %u", m_name.c_str(), count, most);
                count = most;
            }
            for (uint32_t c = 0; c < count && !loader.IsFailed(); ++c) {
                Engine::PointerTo<SpriteNode> child;
                loader(child);
                const SpriteNode* object = child.Get();
                if (object == nullptr) {
                    continue;
                }
                // Nodes being read are tested across file borders, as their stack is not split per
                // file.
                if (object == this || HasChild(object) ||
                    std::find(g_loadingNodes.begin(), g_loadingNodes.end(), object) != g_loadingNodes.end()) {
                    Platform::Log(Platform::LogLevel::Warning, kSpriteTag,
                                  "node \"%s\" names itself, an enclosing node or a child twice",
                                  m_name.c_str());
                    continue;
                }
                // Comes last among the tests, so a child refused above does not take up a place.
                // Outside LoadFromFile there is no set and the test is skipped.
                if (!g_placedSpriteChildren.empty() && !g_placedSpriteChildren.back().insert(object).second) {
                    Platform::Log(Platform::LogLevel::Warning, kSpriteTag,
                                  "node \"%s\" names a child that already has a place in the file",
                                  m_name.c_str());
                    continue;
                }
                // Keeps the file's order without sorting by m_order, and leaves the child's parent
                // to the child's own record.
                m_children.InsertTail(child);
            }
        }
        loader.SkipChunk();
    }
    g_loadingNodes.pop_back();
}

// Tree.

bool SpriteNode::HasChild(const SpriteNode* node) const {
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (m_children.Item(index).Get() == node) {
            return true;
        }
    }
    return false;
}

bool SpriteNode::IsInSubtree(const SpriteNode* target) const {
    // Trees may share nodes (one included file under two nodes), so nodes seen once are not walked again.
    std::unordered_set<const SpriteNode*> seen;
    std::vector<const SpriteNode*> pending{this};
    while (!pending.empty()) {
        const SpriteNode* node = pending.back();
        pending.pop_back();
        if (node == target) {
            return true;
        }
        if (!seen.insert(node).second) {
            continue;
        }
        for (int index = node->m_children.head; index != 0; index = node->m_children.Next(index)) {
            if (const SpriteNode* child = node->m_children.Item(index).Get()) {
                pending.push_back(child);
            }
        }
    }
    return false;
}

int SpriteNode::AddChild(const Engine::PointerTo<SpriteNode>& child, bool afterEqual) {
    SpriteNode* node = child.Get();
    if (node == nullptr) {
        return 0;
    }
    // The first test prevents a loop, the second a duplicate, and the third a node whose children
    // are still being read and so may not be found by the subtree walk.
    if (node->IsInSubtree(this) || IsInSubtree(node) ||
        std::find(g_loadingNodes.begin(), g_loadingNodes.end(), node) != g_loadingNodes.end()) {
        Platform::Log(Platform::LogLevel::Warning, kSpriteTag, "node \"%s\" is already in the tree of \"%s\"",
                      node->m_name.c_str(), m_name.c_str());
        return 0;
    }
    // Walks back from the tail to keep higher orders first. With siblings 5, 3, 3, 1, a new 3 goes
    // behind both equal ones when afterEqual is set, and between 5 and the first 3 when it is not.
    // If no sibling stops the walk, the node becomes the head.
    int stop = m_children.tail;
    for (; stop != 0; stop = m_children.Previous(stop)) {
        const SpriteNode* sibling = m_children.Item(stop).Get();
        const int order = sibling != nullptr ? sibling->m_order : 0;
        if (afterEqual ? order >= node->m_order : order > node->m_order) {
            break;
        }
    }
    const int index = stop != 0 ? m_children.InsertAfter(stop, child) : m_children.InsertHead(child);
    node->m_parent = GetSelf();
    return index;
}

// Frame.

bool SpriteNode::IsVisible() const {
    // On a low-memory device, nodes of negative order are hidden unless they carry the fade flag;
    // without a host they stay visible.
    if (m_order >= 0 || (m_flags & kFlagFade) != 0) {
        return true;
    }
    const SceneHost* host = SceneHost::GetHost();
    return host == nullptr || !host->IsLowMemoryDevice();
}

void SpriteNode::Update(double frameTime, double totalTime) {
    if (MeshSprite* mesh = m_meshSprite.Get()) {
        if (IsVisible()) {
            mesh->Update(frameTime, totalTime);
        }
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (SpriteNode* child = m_children.Item(index).Get()) {
            child->Update(frameTime, totalTime);
        }
    }
}

void SpriteNode::Render(SpriteRenderContext& context) {
    // A sprite takes precedence over a mesh. The children follow the node's own picture in list
    // order, whether or not a mesh was drawn.
    if (Sprite* sprite = m_sprite.Get()) {
        sprite->Render(*this, context);
    } else if (MeshSprite* mesh = m_meshSprite.Get()) {
        if (IsVisible()) {
            mesh->Render(*this, context);
        }
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (SpriteNode* child = m_children.Item(index).Get()) {
            child->Render(context);
        }
    }
}

void SpriteNode::SetAlphaRecursive(bool on, float value) {
    if ((m_flags & kFlagFade) != 0) {
        // Switching off restores 1 and ignores value. Nodes without the flag are left alone, but
        // the walk still goes on to their children.
        m_fadeAlpha = on ? value : 1.0f;
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (SpriteNode* child = m_children.Item(index).Get()) {
            child->SetAlphaRecursive(on, value);
        }
    }
}

void SpriteNode::InvalidateGLResources() {
    if (Sprite* sprite = m_sprite.Get()) {
        sprite->InvalidateGLResources();
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (SpriteNode* child = m_children.Item(index).Get()) {
            child->InvalidateGLResources();
        }
    }
}

// Geometry.

SpriteNode::Point SpriteNode::GetWorldPosition() const {
    // Adds up plain offsets: a node at (1, 2) under a parent at (10, 0) is at (11, 2). Scales and
    // rotations along the way are not applied.
    Point p{m_x, m_y};
    for (const SpriteNode* node = m_parent.Get(); node != nullptr; node = node->m_parent.Get()) {
        p.x += node->m_x;
        p.y += node->m_y;
    }
    return p;
}

SpriteNode::Point SpriteNode::GetParallaxOffset(const Engine::Vector3<float>& cameraOffset) const {
    // A parallax of 10 follows the whole camera offset; 5 with an offset of 4 moves the node by 2.
    const float k = m_parallax / 10.0f;
    return Point{k * cameraOffset.x, k * cameraOffset.y};
}

SpriteNode::Point SpriteNode::GetDrawPosition(const Engine::Vector3<float>& cameraOffset) const {
    const Point world = GetWorldPosition();
    const Point parallax = GetParallaxOffset(cameraOffset);
    return Point{world.x + parallax.x, world.y + parallax.y};
}

// Takes a rectangle around this node's origin to world space. At every level the scale comes
// before the offset, as the offset is already in the parent's units: x 1 with scale 2 and offset 3
// gives 5, and a parent with scale 2 and offset 1 then gives 11. Placeholder rectangles pass scale
// as false and keep their size.
void SpriteNode::WalkToWorld(Rect& rect, bool scale) const {
    for (const SpriteNode* node = this; node != nullptr; node = node->m_parent.Get()) {
        if (scale) {
            rect.x *= node->m_scaleX;
            rect.width *= node->m_scaleX;
            rect.y *= node->m_scaleY;
            rect.height *= node->m_scaleY;
        }
        rect.x += node->m_x;
        rect.y += node->m_y;
    }
}

// The flag any must come in false; it tells the caller whether a child counted. The restriction is
// passed down, so deeper nodes must match the order too. A child without a picture still adds its
// placeholder rectangle.
SpriteNode::Rect SpriteNode::UnionOfChildren(const ChildList& children,
                                             const Engine::Vector3<float>& cameraOffset, bool restrict,
                                             int order, bool& any) {
    Rect result;
    for (int index = children.head; index != 0; index = children.Next(index)) {
        SpriteNode* child = children.Item(index).Get();
        if (child == nullptr || (restrict && child->m_order != order)) {
            continue;
        }
        const Rect r = child->ComputeWorldRect(cameraOffset, nullptr, restrict, order);
        result = any ? result.GetUnion(r) : r;
        any = true;
    }
    return result;
}

// Measures one source: the sprite, else the mesh, else the children. The first two start around
// the node's origin and need WalkToWorld; rectangles of children with a picture have made that
// walk already. The empty pointer may be null and otherwise reports that a placeholder was
// returned.
SpriteNode::Rect SpriteNode::ComputeWorldRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty,
                                              bool restrict, int order) {
    bool isEmpty = false;
    Rect rect;
    if (Sprite* sprite = m_sprite.Get()) {
        uint32_t w = 0;
        uint32_t h = 0;
        sprite->GetTextureSize(w, h);
        const Sprite::UVRect uv = sprite->GetUVRect();
        uint8_t found = 0;
        // World units per texel. A cut 0.25 wide in a 1024 texel image at 51.2 texels per unit is
        // 0.25 * 1024 / 51.2 = 5 units wide, so hw is 2.5.
        const float k = 1.0f / GetPixelsPerUnit(&found);
        float width = w == 0 ? 2.0f / k : static_cast<float>(w);
        float height = h == 0 ? 2.0f / k : static_cast<float>(h);
        width = static_cast<float>(static_cast<int64_t>(width));
        height = static_cast<float>(static_cast<int64_t>(height));
        float hw = width * uv.width * k * 0.5f;
        float hh = uv.height * height * k * 0.5f;
        const SpriteNode::Point pivot = sprite->GetPivot();
        // Distance from the cut's centre to the pivot. A pivot at 0.75 with the centre at 0.5
        // gives 0.25 * 1024 / 51.2 = 5, and the rectangle moves 5 to the left. As v runs downward,
        // a pivot below the centre moves the rectangle up.
        float ox = (pivot.x - (uv.u + uv.width * 0.5f)) * width * k;
        float oy = (pivot.y - (uv.v + uv.height * 0.5f)) * height * k;
        // A cut with neither width nor height gets a 2 by 2 square around the node, left unscaled.
        if (uv.width == 0 && uv.height == 0) {
            isEmpty = true;
            ox = 0;
            oy = 0;
            hw = 1;
            hh = 1;
        }
        if (m_flipped != 0) {
            ox = -ox;
        }
        rect = Rect(-hw - ox, oy + hh, 2 * hw, 2 * hh);
        WalkToWorld(rect, !isEmpty);
    } else if (MeshSprite* mesh = m_meshSprite.Get()) {
        uint8_t boundsEmpty = 0;
        rect = mesh->GetBounds(&boundsEmpty);
        if (boundsEmpty != 0) {
            rect = Rect(-1, 1, 2, 2);
            isEmpty = true;
        }
        WalkToWorld(rect, !isEmpty);
    } else {
        bool any = false;
        if (SpriteFileReference* reference = m_fileReference.Get()) {
            // Asking for the root reads the file here if that has not happened yet.
            Engine::PointerTo<SpriteNode> root = reference->GetRoot();
            if (SpriteNode* object = root.Get()) {
                rect = UnionOfChildren(object->m_children, cameraOffset, restrict, order, any);
            }
        } else {
            rect = UnionOfChildren(m_children, cameraOffset, restrict, order, any);
        }
        if (!any) {
            isEmpty = true;
            rect = Rect(m_x - 1, m_y + 1, 2, 2);
        }
    }
    // The children's rectangles already carry their own parallax, so in a group the shifts add up.
    const Point parallax = GetParallaxOffset(cameraOffset);
    rect.x += parallax.x;
    rect.y += parallax.y;
    if (empty != nullptr) {
        *empty = isEmpty ? 1 : 0;
    }
    return rect;
}

SpriteNode::Rect SpriteNode::ComputePartRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty,
                                             int row, int column) {
    (void)cameraOffset;
    Sprite* sprite = m_sprite.Get();
    if (sprite == nullptr) {
        const float a = column == 1 ? 1.0f : 0.0f;
        const float b = row == 1 ? 1.0f : 0.0f;
        if (empty != nullptr) {
            *empty = 1;
        }
        return Rect(m_x - a, m_y + b, 2 * a, 2 * b);
    }
    const Sprite::UVRect part = sprite->GetUVRectPart(row, column);
    float width = 2;
    float height = 2;
    if (const Engine::GLTexture* texture = sprite->GetTexture().Get()) {
        width = static_cast<float>(texture->GetTextureWidth());
        height = static_cast<float>(texture->GetTextureHeight());
    }
    uint8_t found = 0;
    const float k = 1.0f / GetPixelsPerUnit(&found);
    float hw = width * part.width * k * 0.5f;
    float hh = part.height * height * k * 0.5f;
    const Point pivot = sprite->GetPivot();
    // One pivot serves all nine parts, so measuring from each part's own centre puts them in place
    // beside each other. Flipping negates this offset, which moves the left border to the right
    // side.
    float ox = (pivot.x - (part.u + part.width * 0.5f)) * width * k;
    float oy = (pivot.y - (part.v + part.height * 0.5f)) * height * k;
    bool isEmpty = false;
    if (part.width == 0 && part.height == 0) {
        isEmpty = true;
        hw = column == 1 ? 1.0f : 0.0f;
        hh = row == 1 ? 1.0f : 0.0f;
        ox = 0;
        oy = 0;
    }
    if (m_flipped != 0) {
        ox = -ox;
    }
    Rect rect(-hw - ox, oy + hh, 2 * hw, 2 * hh);
    WalkToWorld(rect, !isEmpty);
    if (empty != nullptr) {
        *empty = isEmpty ? 1 : 0;
    }
    return rect;
}

SpriteNode::Rect SpriteNode::GetWorldRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty) {
    return ComputeWorldRect(cameraOffset, empty, false, 0);
}

SpriteNode::Rect SpriteNode::GetPartRect(const Engine::Vector3<float>& cameraOffset, uint8_t* empty, int row,
                                         int column) {
    Rect rect = ComputePartRect(cameraOffset, empty, row, column);
    const Point parallax = GetParallaxOffset(cameraOffset);
    rect.x += parallax.x;
    rect.y += parallax.y;
    return rect;
}

void SpriteNode::GetBounds(int order, float& left, float& right, float& top, float& bottom) {
    // A zero camera offset leaves parallax out. The order filters the descendants; this node's own
    // sprite or mesh is measured whatever its order.
    const Rect r = ComputeWorldRect(Engine::Vector3<float>(0, 0, 0), nullptr, true, order);
    left = r.x;
    right = r.x + r.width;
    top = r.y;
    bottom = r.y - r.height;
}

float SpriteNode::GetPixelsPerUnit(uint8_t* found) {
    // Assumed found, and taken back at the end when nothing was. The flag is needed because the
    // default of 51.2 can also be a real value. The order is sprite, file reference, then children
    // depth first, and the first child with a scale ends the search.
    if (found != nullptr) {
        *found = 1;
    }
    if (Sprite* sprite = m_sprite.Get()) {
        return sprite->GetPixelsPerUnit();
    }
    if (SpriteFileReference* reference = m_fileReference.Get()) {
        return reference->GetPixelsPerUnit();
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (SpriteNode* child = m_children.Item(index).Get()) {
            uint8_t childFound = 0;
            const float value = child->GetPixelsPerUnit(&childFound);
            if (childFound != 0) {
                return value;
            }
        }
    }
    if (found != nullptr) {
        *found = 0;
    }
    return kDefaultPixelsPerUnit;
}

} // namespace Game
