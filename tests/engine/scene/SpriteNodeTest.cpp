// Sprite-scene trees: sorted insertion and its refusals, geometry, bounds, visibility, fades and files.
#include "engine/scene/MeshSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFileReference.h"
#include "tests/engine/scene/SpriteSceneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace SpriteScene {
namespace {
namespace SpriteNodeTests {

using Game::SpriteNode;
using Rect = SpriteNode::Rect;

// The order is set before the node is handed out because AddChild places a node by the order it
// has at insertion. The position is relative to whatever parent it gets later.
PointerTo<SpriteNode> Node(const std::string& name, int order = 0, float x = 0, float y = 0) {
    PointerTo<SpriteNode> node;
    node.Create()->SetName(name);
    node->SetOrder(order);
    node->SetPosition(x, y);
    return node;
}

// Lists the direct children from head to tail without descending, so one comparison with an
// expected vector checks membership, count and sequence.
std::vector<std::string> Names(const SpriteNode& node) {
    std::vector<std::string> names;
    for (const PointerTo<SpriteNode>& child : node.GetChildren()) {
        names.push_back(child->GetName());
    }
    return names;
}

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
    // The tolerance is absolute and applies to each field separately. A NaN makes its comparison
    // false and so ends in the failure branch, which prints both rectangles.
    const float t = 1e-4f;
    if (std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t && std::fabs(a.width - b.width) <= t &&
        std::fabs(a.height - b.height) <= t) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") is not (" << b.x << ", "
           << b.y << ", " << b.width << ", " << b.height << ")";
}

// A prepared sprite: its pixels per unit are the cut set's only once its texture is looked up.
PointerTo<Game::Sprite> Cut(const std::string& set, uint32_t id, bool prepare = true) {
    PointerTo<Game::Sprite> sprite;
    sprite.Create()->SetCutSetName(set);
    sprite->SetCutId(id);
    // Without this step the sprite keeps the default 51.2 pixels per unit, and a rectangle derived
    // from it would have the wrong size. The pixels-per-unit test passes false to see that state.
    if (prepare) {
        sprite->Prepare(true);
    }
    return sprite;
}

class SpriteNodeTest : public Fixture {};

TEST_F(SpriteNodeTest, AddChildKeepsDescendingOrderWithAndWithoutAfterEqual) {
    struct Case {
        bool afterEqual;
        std::vector<std::string> expected;
    };
    // The flag decides ties alone: a node of order 1 goes below 3 and above -2 in both cases,
    // landing either behind 1b or ahead of 1a.
    for (const Case& c :
         {Case{true, {"3", "1a", "1b", "new", "-2"}}, Case{false, {"3", "new", "1a", "1b", "-2"}}}) {
        PointerTo<SpriteNode> parent = Node("parent");
        // The starting nodes arrive unsorted, so 3 has to move to the front and 1b has to pass
        // between 1a and -2. They use true in both cases, which fixes 1a before 1b and leaves the
        // last insertion as the sole difference.
        for (auto [name, order] : {std::pair{"1a", 1}, {"-2", -2}, {"3", 3}, {"1b", 1}}) {
            EXPECT_NE(parent->AddChild(Node(name, order), true), 0);
        }
        PointerTo<SpriteNode> added = Node("new", 1);
        EXPECT_NE(parent->AddChild(added, c.afterEqual), 0);
        EXPECT_EQ(Names(*parent), c.expected) << "after equal " << c.afterEqual;
        EXPECT_EQ(added->GetParent().Get(), parent.Get());
    }
}

// AddChild reports success by a nonzero result and refusal by 0. Three levels are needed so that
// leaf is below root without being in root's own child list; a check of that list alone would miss
// it.
TEST_F(SpriteNodeTest, AddChildRefusesNodesAlreadyInTheTree) {
    PointerTo<SpriteNode> root = Node("root");
    PointerTo<SpriteNode> middle = Node("middle");
    PointerTo<SpriteNode> leaf = Node("leaf");
    ASSERT_NE(root->AddChild(middle, true), 0);
    ASSERT_NE(middle->AddChild(leaf, true), 0);

    EXPECT_EQ(root->AddChild(root, true), 0); // itself
    EXPECT_EQ(leaf->AddChild(root, true), 0); // an ancestor
    EXPECT_EQ(root->AddChild(leaf, true), 0); // already below it
    EXPECT_EQ(root->AddChild(PointerTo<SpriteNode>(), true), 0);
    // A refusal must leave the lists as they were: root still holds middle alone, and leaf has
    // gained no child.
    EXPECT_EQ(Names(*root), std::vector<std::string>{"middle"});
    EXPECT_TRUE(leaf->GetChildren().count == 0);
    // Every traversal still ends.
    root->Update(0.1, 0.1);
    // The outputs are not compared. GetBounds and Update walk the tree, and a node reachable from
    // itself would keep such a walk from ending.
    float l = 0, r = 0, t = 0, b = 0;
    root->GetBounds(0, l, r, t, b);
}

TEST_F(SpriteNodeTest, WorldRectScalesByEachAncestorThenMoves) {
    WriteAtlas();
    PointerTo<SpriteNode> parent = Node("parent", 0, 10, 0);
    parent->SetScale(2, 2);
    PointerTo<SpriteNode> child = Node("child", 0, 1, 0);
    child->SetSprite(Cut("spr/geometry.vyc", 1));
    ASSERT_NE(parent->AddChild(child, true), 0);

    // Starts at the opposite of the expected value, so the check also shows that GetWorldRect
    // writes the flag. Later calls pass null, which is accepted.
    uint8_t empty = 1;
    // Rectangles are left, top, width and height with y pointing up. The child's world x is 10 + 1
    // * 2 = 12; its centred 2 x 2 cut becomes 4 x 4 at scale 2, so the left edge is 12 - 2 = 10
    // and the top 0 + 2 = 2.
    EXPECT_TRUE(SameRect(child->GetWorldRect({0, 0, 0}, &empty), Rect(10, 2, 4, 4)));
    EXPECT_EQ(empty, 0);
    // Parallax moves by parallax / 10 of the camera offset; flipping mirrors the pivot offset.
    child->SetParallax(5);
    // Parallax 5 takes half of the offset (2, 4), which moves the rectangle from (10, 2) to (11,
    // 4). The third component, 7, has no effect.
    EXPECT_TRUE(SameRect(child->GetWorldRect({2, 4, 7}, nullptr), Rect(11, 4, 4, 4)));
    child->SetParallax(0);
    child->SetSprite(Cut("spr/atlas.vyc", 4)); // pivot at the left edge: 5 units wide at 3.2 texels per unit
    // Five units at scale 2 are 10, and the left-edge pivot puts the left side on the node's x of
    // 12. Flipped, the picture ends at 12 instead, so its left side is 12 - 10 = 2.
    EXPECT_TRUE(SameRect(child->GetWorldRect({0, 0, 0}, nullptr), Rect(12, 5, 10, 10)));
    child->SetFlipped(true);
    EXPECT_TRUE(SameRect(child->GetWorldRect({0, 0, 0}, nullptr), Rect(2, 5, 10, 10)));
    // A cut that is not there: the 2 x 2 square around the node, unscaled, marked empty.
    child->SetSprite(Cut("spr/atlas.vyc", 7));
    // Left edge 10 and width 2 centre the square on x 11, the plain sum of 10 and 1. The parent's
    // scale, which gave 12 above, enters neither the place nor the size.
    EXPECT_TRUE(SameRect(child->GetWorldRect({0, 0, 0}, &empty), Rect(10, 1, 2, 2)));
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(child->GetSprite()->GetCutName(), "Not Found");
    // The requested id survives the failed lookup, while the name changes to the marker text.
    EXPECT_EQ(child->GetSprite()->GetCutId(), 7u);
}

TEST_F(SpriteNodeTest, PartRectsKeepTheirPlaceAroundThePivot) {
    WriteAtlas();
    PointerTo<SpriteNode> node = Node("frame", 0, 1, 1);
    node->SetSprite(Cut("spr/atlas.vyc", 2)); // 10 x 10 units, 2.5-unit borders
    // Centred on (1, 1), the whole rectangle has its left at -4 and its top at 6. The middle part
    // starts one border in, at -1.5 and 3.5, and is 10 - 2 * 2.5 = 5 wide; the last part starts
    // 7.5 in, at 3.5 and -1.5.
    EXPECT_TRUE(SameRect(node->GetPartRect({0, 0, 0}, nullptr, 0, 0), Rect(-4, 6, 2.5f, 2.5f)));
    EXPECT_TRUE(SameRect(node->GetPartRect({0, 0, 0}, nullptr, 1, 1), Rect(-1.5f, 3.5f, 5, 5)));
    EXPECT_TRUE(SameRect(node->GetPartRect({0, 0, 0}, nullptr, 2, 2), Rect(3.5f, -1.5f, 2.5f, 2.5f)));
    // Without borders only the middle part has area.
    node->SetSprite(Cut("spr/atlas.vyc", 3));
    uint8_t empty = 0;
    const Rect corner = node->GetPartRect({0, 0, 0}, &empty, 0, 0);
    EXPECT_EQ(corner.width, 0);
    EXPECT_TRUE(SameRect(node->GetPartRect({0, 0, 0}, nullptr, 1, 1), Rect(-4, 6, 10, 10)));
}

TEST_F(SpriteNodeTest, BoundsUnionOnlyTheNodesOfTheOrder) {
    WriteAtlas();
    PointerTo<SpriteNode> root = Node("root");
    PointerTo<SpriteNode> a = Node("a", 0, -5, 0);
    a->SetSprite(Cut("spr/geometry.vyc", 1));
    PointerTo<SpriteNode> b = Node("b", 0, 5, 3);
    b->SetSprite(Cut("spr/geometry.vyc", 1));
    // This node lies far out on purpose: if its order were ignored, the right and top edges would
    // jump to 51.
    PointerTo<SpriteNode> c = Node("c", 1, 50, 50);
    c->SetSprite(Cut("spr/geometry.vyc", 1));
    for (const auto& n : {a, b, c}) {
        ASSERT_NE(root->AddChild(n, true), 0);
    }
    float left = 0, right = 0, top = 0, bottom = 0;
    root->GetBounds(0, left, right, top, bottom);
    // Node a spans x -6 to -4 and y -1 to 1, node b spans x 4 to 6 and y 2 to 4. The union takes
    // the least left and bottom and the greatest right and top.
    EXPECT_FLOAT_EQ(left, -6);
    EXPECT_FLOAT_EQ(right, 6);
    EXPECT_FLOAT_EQ(top, 4);
    EXPECT_FLOAT_EQ(bottom, -1);
    // No node of that order: the 2 x 2 square around the root.
    root->GetBounds(-3, left, right, top, bottom);
    EXPECT_FLOAT_EQ(left, -1);
    EXPECT_FLOAT_EQ(top, 1);
}

TEST_F(SpriteNodeTest, PixelsPerUnitComesFromTheFirstSprite) {
    WriteAtlas();
    PointerTo<SpriteNode> root = Node("root");
    ASSERT_NE(root->AddChild(Node("empty"), true), 0);
    // With no sprite in the tree the result is the default 51.2 and the flag is cleared, so the
    // flag is what tells the two situations apart.
    uint8_t found = 1;
    EXPECT_FLOAT_EQ(root->GetPixelsPerUnit(&found), 51.2f);
    EXPECT_EQ(found, 0);
    PointerTo<SpriteNode> pictured = Node("pictured", -1);
    pictured->SetSprite(Cut("spr/geometry.vyc", 1, false));
    ASSERT_NE(root->AddChild(pictured, true), 0);
    // 51.2 until the texture is prepared, then the cut set's.
    EXPECT_FLOAT_EQ(root->GetPixelsPerUnit(&found), 51.2f);
    // The flag reports that a sprite exists, not that its scale is known: it is already 1 while
    // the value is still the default.
    EXPECT_EQ(found, 1);
    pictured->GetSprite()->Prepare(true);
    EXPECT_FLOAT_EQ(root->GetPixelsPerUnit(&found), 8.0f);
}

TEST_F(SpriteNodeTest, FadeAndLowMemoryVisibility) {
    PointerTo<SpriteNode> root = Node("root");
    root->SetFlags(SpriteNode::kFlagFade);
    PointerTo<SpriteNode> plain = Node("plain", -1);
    PointerTo<SpriteNode> fading = Node("fading", -1);
    fading->SetFlags(SpriteNode::kFlagFade);
    fading->SetAlpha(0.5f);
    ASSERT_NE(root->AddChild(plain, true), 0);
    ASSERT_NE(root->AddChild(fading, true), 0);

    // A node with the fade flag shows its own alpha times the factor: 1 * 0.25 for root and 0.5 *
    // 0.25 = 0.125 for fading. The node plain lacks the flag and stays at 1 although its parent
    // fades.
    root->SetAlphaRecursive(true, 0.25f);
    EXPECT_FLOAT_EQ(root->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(plain->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(fading->GetAlpha(), 0.125f);
    // Passing false drops the factor, so the 0.25 given here has no effect. The own alpha of 0.5
    // comes back because it is kept apart from the fade.
    root->SetAlphaRecursive(false, 0.25f);
    EXPECT_FLOAT_EQ(fading->GetAlpha(), 0.5f);

    Game::GameManager& game = Game::GameManager::GetInstance();
    EXPECT_TRUE(plain->IsVisible());
    // At this size the unflagged node of order -1 is hidden, while its sibling of the same order
    // stays because of the fade flag. The root has order 0 and the flag, and stays too.
    game.SetDeviceMemorySize(768);
    EXPECT_FALSE(plain->IsVisible());
    EXPECT_TRUE(fading->IsVisible());
    EXPECT_TRUE(root->IsVisible());
    // The manager is one shared instance, so a lowered size would carry over into later tests. The
    // checks before this line are EXPECTs, which let it run even when one fails.
    game.SetDeviceMemorySize(Game::GameManager::kDefaultDeviceMemorySize);
}

TEST_F(SpriteNodeTest, ResetRestoresTheConstructionValuesAndReleasesTheMeshSprite) {
    // Each value read back below is first moved off its default; otherwise a Reset that missed a
    // field would still pass.
    PointerTo<SpriteNode> node = Node("moved", -3, 4, 5);
    node->SetRotation(0.5f);
    node->SetScale(2, 3);
    node->SetFlags(SpriteNode::kFlagFade);
    node->SetParallax(6);
    node->SetFlipped(true);
    node->SetAlpha(0.5f);
    node->SetAlphaRecursive(true, 0.25f);
    PointerTo<Game::MeshSprite> mesh;
    mesh.Create();
    node->SetMeshSprite(mesh);
    // One strong reference is the local pointer, the other the node's. A count of 1 after Reset
    // shows that the node gave up its share while the sprite itself lives on.
    ASSERT_EQ(mesh.GetHeader()->strongCount, 2u);

    node->Reset();
    EXPECT_FLOAT_EQ(node->GetX(), 0);
    EXPECT_FLOAT_EQ(node->GetY(), 0);
    EXPECT_FLOAT_EQ(node->GetRotation(), 0);
    EXPECT_FLOAT_EQ(node->GetScaleX(), 1);
    EXPECT_FLOAT_EQ(node->GetScaleY(), 1);
    EXPECT_EQ(node->GetName(), "");
    EXPECT_EQ(node->GetFlags(), 0u);
    EXPECT_EQ(node->GetOrder(), 0);
    EXPECT_FLOAT_EQ(node->GetParallax(), 0);
    EXPECT_FALSE(node->IsFlipped());
    EXPECT_FLOAT_EQ(node->GetOwnAlpha(), 1);
    EXPECT_FLOAT_EQ(node->GetFadeAlpha(), 1);
    EXPECT_FALSE(node->GetMeshSprite());
    EXPECT_EQ(mesh.GetHeader()->strongCount, 1u);
}

TEST_F(SpriteNodeTest, FileReadsEveryRecordAndIncludesFiles) {
    WriteAtlas();
    // The inner file has to exist before the outer one is loaded and its include is followed.
    PointerTo<Sf::SpriteNodeBody> inner = Sf::SpriteNodeBody::Named("inner root");
    Sf::SpriteNodeBody::Add(inner, Sf::SpriteNodeBody::Named("inner child", 1, 2, 0));
    WriteSprites("spr/inner.vys", inner);

    PointerTo<Sf::SpriteNodeBody> root = Sf::SpriteNodeBody::Named("root");
    // Add returns the record it attached, so fields can still be changed afterwards; they reach
    // the file when WriteSprites runs.
    PointerTo<Sf::SpriteNodeBody> a =
        Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("a", 1.5f, -2, -3));
    a->rotation = 0.25f;
    a->scaleX = 2;
    a->scaleY = 3;
    a->flags = 2;
    a->flipped = 1;
    a->parallax = 4;
    a->Cut("spr/atlas.vyc", 2);
    PointerTo<Sf::SpriteNodeBody> meshNode =
        Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("mesh", 0, 0, 5));
    // This test writes no obj/thing.vym, so the bounds checked later have to come from this record
    // and not from measuring a mesh.
    meshNode->mesh.Create()->mesh = "obj/thing.vym";
    meshNode->mesh->isEffect = 1;
    meshNode->mesh->mirrored = 1;
    meshNode->mesh->boundsEmpty = 0;
    const float bounds[4] = {-1, 2, 3, 4};
    std::copy(bounds, bounds + 4, meshNode->mesh->bounds);
    PointerTo<Sf::SpriteNodeBody> includer = Sf::SpriteNodeBody::Named("includer", 0, 0, 2);
    includer->include.Create()->file = "spr/inner.vys";
    // Order 9 makes this a candidate for the front of a sorted list, so its last place after
    // loading shows that it was appended.
    Sf::SpriteNodeBody::Add(includer, Sf::SpriteNodeBody::Named("own child", 0, 0, 9));
    Sf::SpriteNodeBody::Add(root, includer);
    WriteSprites("spr/outer.vys", root);

    PointerTo<SpriteNode> loaded = LoadSprites("spr/outer.vys");
    // The children have orders -3, 5 and 2; a sorted list would read mesh, includer, a.
    ASSERT_TRUE(loaded);
    // File children keep file order, not sorted by order.
    EXPECT_EQ(Names(*loaded), (std::vector<std::string>{"a", "mesh", "includer"}));
    const SpriteNode& na = *loaded->GetChildren().Item(loaded->GetChildren().head);
    EXPECT_FLOAT_EQ(na.GetX(), 1.5f);
    EXPECT_FLOAT_EQ(na.GetY(), -2);
    EXPECT_FLOAT_EQ(na.GetRotation(), 0.25f);
    EXPECT_FLOAT_EQ(na.GetScaleX(), 2);
    EXPECT_FLOAT_EQ(na.GetScaleY(), 3);
    EXPECT_EQ(na.GetFlags(), 2u);
    EXPECT_TRUE(na.IsFlipped());
    EXPECT_FLOAT_EQ(na.GetParallax(), 4);
    EXPECT_EQ(na.GetOrder(), -3);
    EXPECT_EQ(na.GetParent().Get(), loaded.Get());
    ASSERT_TRUE(na.GetSprite());
    EXPECT_EQ(na.GetSprite()->GetCutSetName(), "spr/atlas.vyc");
    EXPECT_EQ(na.GetSprite()->GetCutId(), 2u);

    // The list is walked by item index: head is the first, Next gives the following one and tail
    // is the last. The references stay valid because loaded keeps the tree alive.
    const SpriteNode& nm =
        *loaded->GetChildren().Item(loaded->GetChildren().Next(loaded->GetChildren().head));
    ASSERT_TRUE(nm.GetMeshSprite());
    EXPECT_EQ(nm.GetMeshSprite()->GetMeshFileName(), "obj/thing.vym");
    EXPECT_TRUE(nm.GetMeshSprite()->IsEffect());
    EXPECT_TRUE(nm.GetMeshSprite()->IsFlipped());
    EXPECT_TRUE(nm.GetMeshSprite()->IsPrepared());
    uint8_t empty = 1;
    EXPECT_TRUE(SameRect(nm.GetMeshSprite()->GetBounds(&empty), Rect(-1, 2, 3, 4)));
    EXPECT_EQ(empty, 0);

    // The included root goes in sorted (after equal) before the file's own children are appended.
    const SpriteNode& ni = *loaded->GetChildren().Item(loaded->GetChildren().tail);
    EXPECT_EQ(Names(ni), (std::vector<std::string>{"inner root", "own child"}));
    EXPECT_EQ(ni.GetChildren().Item(ni.GetChildren().head)->GetParent().Get(), &ni);
    ASSERT_TRUE(ni.GetFileReference());
    EXPECT_TRUE(ni.GetFileReference()->IsLoaded());
}

TEST_F(SpriteNodeTest, LastRootWinsAndMissingFilesGiveNothing) {
    EXPECT_FALSE(LoadSprites("spr/none.vys"));
    // Two root records: the second wins.
    const std::string path = Res("spr/two.vys");
    Engine::MakeDirectories(Engine::GetDirectoryPath(path));
    {
        // Two root records are written directly here. The enclosing scope ends, and the file is
        // closed, before the load below.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The mapper is declared ahead of the saver that receives its address, so it is destroyed
        // after it.
        Engine::PointerMapper mapper;
        Engine::Saver saver(file, true, &mapper);
        saver.BeginBlock();
        for (const char* name : {"first", "second"}) {
            // The sequence matters: a chunk per record, its payload saver gone before EndChunk,
            // and the chunk count once both chunks are written.
            saver.BeginChunk(Sf::kSpriteRootTag);
            {
                Engine::Saver payload(saver);
                payload(Sf::SpriteNodeBody::Named(name));
            }
            saver.EndChunk();
        }
        saver.WriteChunkCount();
        ASSERT_TRUE(saver.Close());
    }
    PointerTo<SpriteNode> loaded = LoadSprites("spr/two.vys");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "second");

    // A reference to a missing file adds nothing and is not tried again.
    PointerTo<Game::SpriteFileReference> reference;
    reference.Create()->SetFileName("spr/missing.vys");
    // This call makes the one attempt. It fails, yet IsLoaded turns true, so that flag means
    // loading was tried, not that a root exists.
    EXPECT_FALSE(reference->GetRoot());
    EXPECT_TRUE(reference->IsLoaded());
    // From here on the file exists, and a second attempt would return its root. The null result
    // shows that the first outcome is kept.
    WriteSprites("spr/missing.vys", Sf::SpriteNodeBody::Named("late"));
    EXPECT_FALSE(reference->GetRoot());
    EXPECT_FLOAT_EQ(reference->GetPixelsPerUnit(), 51.2f);
}

TEST_F(SpriteNodeTest, FilesIncludingThemselvesOrEachOtherEnd) {
    PointerTo<Sf::SpriteNodeBody> self = Sf::SpriteNodeBody::Named("self");
    self->include.Create()->file = "spr/self.vys";
    WriteSprites("spr/self.vys", self);
    PointerTo<Sf::SpriteNodeBody> a = Sf::SpriteNodeBody::Named("a");
    a->include.Create()->file = "spr/b.vys";
    WriteSprites("spr/a.vys", a);
    PointerTo<Sf::SpriteNodeBody> b = Sf::SpriteNodeBody::Named("b");
    b->include.Create()->file = "spr/a.vys";
    WriteSprites("spr/b.vys", b);

    // An include is dropped where a file would enter itself again. So self.vys yields a lone root,
    // while a.vys follows b.vys once and gets b, whose own include of a.vys adds nothing.
    PointerTo<SpriteNode> loaded = LoadSprites("spr/self.vys");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetChildren().count, 0u);
    loaded = LoadSprites("spr/a.vys");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(Names(*loaded), std::vector<std::string>{"b"});
    EXPECT_EQ(loaded->GetChildren().Item(loaded->GetChildren().head)->GetChildren().count, 0u);
    float l = 0, r = 0, t = 0, bt = 0;
    loaded->GetBounds(0, l, r, t, bt);
}

TEST_F(SpriteNodeTest, NodeNamingAnEnclosingNodeAsChildIsRefused) {
    // The child field names the root itself and the node twice.
    PointerTo<Sf::SpriteNodeBody> root = Sf::SpriteNodeBody::Named("root");
    PointerTo<Sf::SpriteNodeBody> child = Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("child"));
    child->children.push_back(root);
    root->children.push_back(child);
    WriteSprites("spr/cycle.vys", root);
    // The two records hold each other strongly, so neither count could reach 0 without this. It
    // has to follow WriteSprites, which needs the cycle to be in place.
    child->children.clear(); // the builders' own cycle
    PointerTo<SpriteNode> loaded = LoadSprites("spr/cycle.vys");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(Names(*loaded), std::vector<std::string>{"child"});
    // The enclosing root is refused as a child and the second mention of child adds no entry, so
    // the walks below end.
    EXPECT_EQ(loaded->GetChildren().Item(loaded->GetChildren().head)->GetChildren().count, 0u);
    loaded->Update(0.1, 0.1);
    uint8_t found = 0;
    EXPECT_FLOAT_EQ(loaded->GetPixelsPerUnit(&found), 51.2f);
}

// Walks up from the node at most `steps` times; false when the chain has not ended by then.
bool ParentChainEnds(const SpriteNode* node, int steps = 64) {
    // The limit turns a looped chain into a failed check instead of a hang. A chain of 64 nodes
    // still passes, since the pointer is null after the 64th step; 65 nodes would count as not
    // ending. A null start gives true.
    for (int i = 0; i < steps && node != nullptr; ++i) {
        node = node->GetParent().Get();
    }
    return node == nullptr;
}

TEST_F(SpriteNodeTest, ParentCyclesInFilesAreRefused) {
    // Each case builds a tree with the fixture writer and then points one parent field elsewhere.
    using Body = PointerTo<Sf::SpriteNodeBody>;
    // The keep vector owns records that nothing in the tree owns, and loads says whether a root is
    // expected back.
    struct Case {
        const char* what;
        std::function<Body(std::vector<Body>& keep)> build;
        bool loads;
    };
    const Case cases[] = {
        {"root names itself",
         [](std::vector<Body>&) {
             Body root = Sf::SpriteNodeBody::Named("root");
             root->parent = root;
             return root;
         },
         false},
        {"root and child name each other",
         [](std::vector<Body>&) {
             Body root = Sf::SpriteNodeBody::Named("root");
             Body child = Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("child"));
             // With child already placed under root, this closes a loop of two.
             root->parent = child;
             return root;
         },
         false},
        {"a child names itself",
         [](std::vector<Body>&) {
             Body root = Sf::SpriteNodeBody::Named("root");
             Body child = Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("child"));
             child->parent = child;
             return root;
         },
         false},
        {"a child and grandchild name each other",
         [](std::vector<Body>&) {
             Body root = Sf::SpriteNodeBody::Named("root");
             Body child = Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("child"));
             Body grandchild = Sf::SpriteNodeBody::Add(child, Sf::SpriteNodeBody::Named("grandchild"));
             child->parent = grandchild;
             return root;
         },
         false},
        {"root's parent is a node outside the tree",
         [](std::vector<Body>& keep) {
             Body root = Sf::SpriteNodeBody::Named("root");
             Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("child"));
             // The parent field is weak, so keep has to own this record until the file is written.
             // The link leaves the tree without returning to it, so there is no loop to refuse.
             root->parent = keep.emplace_back(Sf::SpriteNodeBody::Named("outside"));
             return root;
         },
         true},
        {"a child's parent is an id the file never defines",
         [](std::vector<Body>&) {
             Body root = Sf::SpriteNodeBody::Named("root");
             // An id without a record leads to no node, so this chain cannot loop either.
             Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("child"))->parentReference = 999;
             return root;
         },
         true},
        {"the root's parent is its own id",
         [](std::vector<Body>&) {
             Body root = Sf::SpriteNodeBody::Named("root");
             root->parentReference = 0;
             return root;
         },
         false},
        {"a child's parent is its sibling",
         [](std::vector<Body>&) {
             Body root = Sf::SpriteNodeBody::Named("root");
             Body first = Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("first"));
             Body second = Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("second"));
             // The link goes sideways to first, whose own chain leads up to root and ends. The
             // checks below ask for an ending chain, not for which parent second has.
             second->parent = first;
             return root;
         },
         true},
    };
    for (const Case& c : cases) {
        std::vector<Body> keep;
        Body root = c.build(keep);
        WriteSprites("spr/hostile.vys", root);
        // The builders' own links: the weak parent fields close no strong cycle, the child lists none.
        PointerTo<SpriteNode> loaded = LoadSprites("spr/hostile.vys");
        EXPECT_EQ(static_cast<bool>(loaded), c.loads) << c.what;
        if (!loaded) {
            continue;
        }
        EXPECT_TRUE(ParentChainEnds(loaded.Get())) << c.what;
        for (const PointerTo<SpriteNode>& child : loaded->GetChildren()) {
            // An ASSERT, because GetWorldPosition depends on the ancestors and might not return on
            // a looped chain.
            ASSERT_TRUE(ParentChainEnds(child.Get())) << c.what;
            child->GetWorldPosition();
        }
        float l = 0, r = 0, t = 0, b = 0;
        loaded->GetBounds(0, l, r, t, b);
    }
}

int CountVisits(const SpriteNode& node, int most) {
    // A shared node counts once per path that reaches it. Recursion passes on what is left of the
    // budget, so the result stays within a limit of 1 or more: with two leaves and a limit of 2,
    // the node and its first leaf make 2 and the loop stops.
    int visits = 1;
    for (const PointerTo<SpriteNode>& child : node.GetChildren()) {
        if (visits >= most) {
            break;
        }
        visits += CountVisits(*child, most - visits);
    }
    return visits;
}

TEST_F(SpriteNodeTest, NodesNamedAsChildrenTwiceArePlacedOnce) {
    // Every node of a level names both nodes of the next: a walk would meet 2^levels nodes unless each node
    // keeps one place.
    constexpr int kLevels = 40;
    using Body = PointerTo<Sf::SpriteNodeBody>;
    std::vector<Body> level = {Sf::SpriteNodeBody::Named("top")};
    // Keeps the top record reachable once level has moved on to later pairs.
    const Body top = level[0];
    for (int i = 0; i < kLevels; ++i) {
        std::vector<Body> next = {Sf::SpriteNodeBody::Named("l" + std::to_string(i)),
                                  Sf::SpriteNodeBody::Named("r" + std::to_string(i))};
        // Both nodes receive copies of the same two pointers, so the next level's records are
        // shared and not duplicated.
        for (const Body& node : level) {
            node->children = next;
        }
        level = next;
    }
    WriteSprites("spr/lattice.vys", top);
    PointerTo<SpriteNode> loaded = LoadSprites("spr/lattice.vys");
    ASSERT_TRUE(loaded);
    // Placed once, the nodes number 1 + 2 * 40 = 81; repeated along all paths they would be about
    // 2^41. The cap lets a wrong count end soon, and the ASSERT stops before the two walks below,
    // which have no cap.
    ASSERT_EQ(CountVisits(*loaded, 10000), 1 + 2 * kLevels);
    float l = 0, r = 0, t = 0, b = 0;
    loaded->GetBounds(0, l, r, t, b);
    loaded->Update(0.1, 0.1);
}

} // namespace SpriteNodeTests
} // namespace
} // namespace SpriteScene
