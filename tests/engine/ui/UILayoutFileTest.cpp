/*
 * Checks that a UI node tree survives being written to a layout file and read back, and that
 * damaged, older or cyclic files give a smaller tree or an empty pointer. Files come from two
 * sources: the engine's own saver, fed with a live tree, and a record writer that produces ids,
 * counts and tags chosen by the test. Reading goes straight through UINode::LoadFromFile or
 * through the ResourceManager, whose cache adds weak sharing and remembered failures. Later tests
 * cover copies, file references and GL resources of cached layouts.
 */
#include "engine/ui/UINode.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFileReference.h"
#include "tests/engine/ui/UIFixture.h"
#include "devworld/LayoutWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UIFileReference;
using Game::UINode;
using Game::UIRect;
using TestSupport::LayoutWriter;

class UILayoutFileTest : public TestSupport::UIFixture {
protected:
    static std::basic_string<unsigned int> U(const std::string& text) {
        return Engine::UTF8ToU32String(text);
    }

    // Writes the tree with the engine's whole-file writer below the resource folder.
    void Save(const std::string& name, const PointerTo<UINode>& root) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        ASSERT_TRUE(Engine::SaveChunkedFile(Res(name).c_str(), UINode::kTagLayoutRoot, root));
    }

    // Reads from disk without asking the ResourceManager's cache, so a test can rewrite one file
    // name and load it again at once. A refused or missing file comes back as an empty pointer.
    PointerTo<UINode> Load(const std::string& name) { return UINode::LoadFromFile(Res(name).c_str()); }

    // Writes records field by field instead of from a live tree, which is how the tests get
    // claimed child counts, node references by id and older tags.
    void WriteLayout(const std::string& name, const LayoutWriter::Node& root, int extraTopRecords = 0) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        ASSERT_TRUE(LayoutWriter::Write(Res(name), root, extraTopRecords));
    }

    static LayoutWriter::Node Named(const std::string& name) {
        LayoutWriter::Node node;
        node.name = name;
        return node;
    }

    // Looks at direct children only, so an include nested one level deeper does not add to the
    // count.
    static int CountIncludedRoots(const UINode& node) {
        int count = 0;
        for (const PointerTo<UINode>& child : node.GetChildren()) {
            count += child->HasFlag(UINode::kFlagIncludedRoot) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(UILayoutFileTest, SavedTreesReadBackWithEveryField) {
    PointerTo<UINode> root = MakeNode("root", UIRect(-5, 3, 10, 6));
    // The stored text keeps its markup: GetText must give back "[@k]" unchanged, while
    // GetDisplayText below shows just "k".
    root->SetText(U("Caf\xC3\xA9 [@k]"));
    // Bit 31 is set here, and the alignment and rectangle use negative numbers, so a reader that
    // mixed up signed and unsigned or narrowed a field would fail the comparisons.
    root->SetFlags(0x81234567);
    root->SetAnchor(UIRect(-5, 3, 10, 6), 8);
    root->SetAnchorOffsets(1.5f, -2.5f);
    root->SetTextAlignment(-3);
    root->SetFontName("font/x.ttf");
    root->SetFontScale(0.75f);
    const float textColour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float tint[4] = {0.5f, 0.6f, 0.7f, 0.8f};
    root->SetTextColor(textColour);
    root->SetTintColor(tint);
    root->SetActionName("Show item detail.");
    root->SetActionText(U("&close\r\nline"));
    PointerTo<UINode> button = MakeNode("ok", UIRect(0, 0, 2, 1), "Button");
    button->GetView()->SetCutFile("ux/frame.vyc");
    button->GetView()->SetCutId(7);
    button->SetFlag(UINode::kFlagContent, true);
    PointerTo<UINode> second = MakeNode("second", UIRect(1, 1, 1, 1));
    // AddChild with false puts the node at the head, so adding "second" first leaves it at the
    // tail. The reader has to reproduce this order.
    root->AddChild(second, false);
    root->AddChild(button, false); // head: button, second
    Save("ui/a.vyu", root);

    PointerTo<UINode> loaded = Load("ui/a.vyu");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "root");
    EXPECT_EQ(loaded->GetText(), root->GetText());
    EXPECT_EQ(loaded->GetTemplateText(), root->GetText());
    EXPECT_EQ(loaded->GetDisplayText(), U("Caf\xC3\xA9 k"));
    EXPECT_EQ(loaded->GetRect(), UIRect(-5, 3, 10, 6));
    EXPECT_EQ(loaded->GetFlags(), 0x81234567u);
    EXPECT_EQ(loaded->GetAnchorMode(), 8);
    EXPECT_FLOAT_EQ(loaded->GetAnchorOffsetX(), 1.5f);
    EXPECT_FLOAT_EQ(loaded->GetAnchorOffsetY(), -2.5f);
    EXPECT_EQ(loaded->GetTextAlignment(), -3);
    EXPECT_EQ(loaded->GetFontName(false), "font/x.ttf");
    EXPECT_FLOAT_EQ(loaded->GetFontScale(), 0.75f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(loaded->GetTextColor()[i], textColour[i]);
        EXPECT_FLOAT_EQ(loaded->GetTintColor()[i], tint[i]);
    }
    EXPECT_EQ(loaded->GetActionName(), "Show item detail.");
    EXPECT_EQ(loaded->GetActionText(), U("&close\r\nline"));
    EXPECT_FALSE(loaded->GetView());

    ASSERT_EQ(loaded->GetChildren().count, 2u);
    const PointerTo<UINode>& first = loaded->GetChildItem(loaded->GetChildren().head);
    EXPECT_EQ(first->GetName(), "ok");
    EXPECT_TRUE(first->GetParent() == loaded);
    EXPECT_EQ(loaded->GetChildItem(loaded->GetChildren().tail)->GetName(), "second");
    ASSERT_TRUE(first->GetView());
    EXPECT_STREQ(first->GetView()->GetTypeName(), "UIButton");
    EXPECT_EQ(first->GetView()->GetCutFile(), "ux/frame.vyc");
    EXPECT_EQ(first->GetView()->GetCutId(), 7u);
    EXPECT_TRUE(first->GetView()->GetOwner() == first);

    // Loading asks no view for its content; the owner does that afterwards.
    EXPECT_TRUE(m_manager->contentRequests.empty());
    // The button was given both a view type and kFlagContent, so walking the whole tree must lead
    // to exactly one request, marked as made after loading.
    loaded->UpdateViewContents();
    ASSERT_EQ(m_manager->contentRequests.size(), 1u);
    EXPECT_EQ(m_manager->contentRequests[0].node, "ok");
    EXPECT_TRUE(m_manager->contentRequests[0].afterLoad);
}

TEST_F(UILayoutFileTest, OlderRecordsAndEdgeEncodings) {
    struct Case {
        const char* what;
        uint32_t tag;
        int8_t anchor;
        bool zeroLength;
        float offsetY;
        float tintRed;
    };
    // The writer gets an offset of 2 and a tint red of 0.25 in each case; offsetY and tintRed are
    // what must come back. Where the tag stands for a record without that field, the reader fills
    // in a default: 0 for the offset, 1 for the tint.
    const Case cases[] = {
        {"newest", 0x5296F000, 5, false, 2, 0.25f},
        {"no tint", 0x5264B002, 5, false, 2, 1},
        {"no offset Y, no tint", 0x51A7308E, 5, false, 0, 1},
        {"signed anchor", 0x5296F000, -1, false, 2, 0.25f},
        {"n = 0 strings", 0x5296F000, 5, true, 2, 0.25f},
    };
    for (const Case& c : cases) {
        LayoutWriter::Node root = Named(c.zeroLength ? "" : "r");
        root.tag = c.tag;
        root.anchorMode = c.anchor;
        root.anchorOffsetY = 2;
        root.tintColor[0] = 0.25f;
        root.alignment = -2;
        root.zeroLengthStrings = c.zeroLength;
        // An unknown record placed first, together with the two extra top-level records below,
        // makes the reader pass over what it does not know and still find the layout.
        root.unknownRecordFirst = true;
        LayoutWriter::Node child = Named("child");
        child.tag = c.tag;
        root.children.push_back(child);
        WriteLayout("ui/old.vyu", root, 2);
        PointerTo<UINode> loaded = Load("ui/old.vyu");
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(loaded->GetName(), c.zeroLength ? "" : "r") << c.what;
        EXPECT_EQ(loaded->GetAnchorMode(), c.anchor) << c.what;
        EXPECT_EQ(loaded->GetTextAlignment(), -2) << c.what;
        EXPECT_FLOAT_EQ(loaded->GetAnchorOffsetY(), c.offsetY) << c.what;
        EXPECT_FLOAT_EQ(loaded->GetTintColor()[0], c.tintRed) << c.what;
        EXPECT_TRUE(loaded->GetText().empty()) << c.what;
        ASSERT_EQ(loaded->GetChildren().count, 1u) << c.what;
        EXPECT_EQ(loaded->GetChildItem(loaded->GetChildren().head)->GetName(), "child") << c.what;
        // The writer was given no rectangle, so the node starts with a default one, and finding it
        // unchanged after ApplyAnchor shows that the call moved nothing.
        if (c.anchor == -1) {
            // Mode -1 places nothing.
            loaded->ApplyAnchor(UIRect(-5, 3, 10, 6));
            EXPECT_EQ(loaded->GetRect(), UIRect());
        }
    }
}

// Each child record refers back to its parent; both must resolve to the one root object in memory,
// not to separate nodes read twice.
TEST_F(UILayoutFileTest, ChildrenNamingOneParentShareIt) {
    LayoutWriter::Node root = Named("root");
    root.children = {Named("a"), Named("b")};
    WriteLayout("ui/p.vyu", root);
    PointerTo<UINode> loaded = Load("ui/p.vyu");
    ASSERT_EQ(loaded->GetChildren().count, 2u);
    for (const PointerTo<UINode>& child : loaded->GetChildren()) {
        EXPECT_TRUE(child->GetParent() == loaded);
    }
}

TEST_F(UILayoutFileTest, IncludedLayoutsAreAddedOnceAndNotSavedAgain) {
    LayoutWriter::Node inner = Named("inner");
    inner.hasView = true;
    inner.typeName = "Button";
    WriteLayout("ui/inner.vyu", inner);
    LayoutWriter::Node outer = Named("outer");
    LayoutWriter::Node holder = Named("holder");
    // The holder has one child of its own and one include, so two children are expected after
    // loading. The file for "missing" is never written, and that include must add nothing without
    // spoiling the rest of the layout.
    holder.include = "ui/inner.vyu";
    holder.children = {Named("own")};
    LayoutWriter::Node missing = Named("missing");
    missing.include = "ui/none.vyu";
    outer.children = {holder, missing};
    WriteLayout("ui/outer.vyu", outer);

    PointerTo<UINode> loaded = Load("ui/outer.vyu");
    ASSERT_TRUE(loaded);
    PointerTo<UINode> holderNode = loaded->FindNode("holder", false);
    ASSERT_TRUE(holderNode);
    ASSERT_EQ(holderNode->GetChildren().count, 2u);
    const PointerTo<UINode>& included = holderNode->GetChildItem(holderNode->GetChildren().head);
    EXPECT_EQ(included->GetName(), "inner");
    // The round trip below depends on this node being left out when saving. If it were written
    // too, reading back would give the saved one plus a freshly included one: two included roots
    // and three children instead of one and two.
    EXPECT_TRUE(included->HasFlag(UINode::kFlagTransient));
    EXPECT_TRUE(included->HasFlag(UINode::kFlagIncludedRoot));
    EXPECT_STREQ(included->GetView()->GetTypeName(), "UIButton");
    EXPECT_TRUE(included->GetParent() == holderNode);
    EXPECT_EQ(CountIncludedRoots(*loaded->FindNode("missing", false)), 0);
    ASSERT_TRUE(holderNode->GetFileReference());
    EXPECT_TRUE(holderNode->GetFileReference()->IsLoaded());

    // Saved again and read back: still one included root.
    Save("ui/again.vyu", loaded);
    PointerTo<UINode> again = Load("ui/again.vyu");
    ASSERT_TRUE(again);
    PointerTo<UINode> holderAgain = again->FindNode("holder", false);
    EXPECT_EQ(CountIncludedRoots(*holderAgain), 1);
    EXPECT_EQ(holderAgain->GetChildren().count, 2u);

    // Replacing the reference removes the included root and adds the new one.
    PointerTo<UIFileReference> other;
    other.Create();
    other->SetFileName("ui/inner.vyu");
    holderAgain->SetFileReference(other);
    EXPECT_EQ(CountIncludedRoots(*holderAgain), 1);
    EXPECT_EQ(holderAgain->GetChildren().count, 2u);
    holderAgain->SetFileReference(PointerTo<UIFileReference>());
    EXPECT_EQ(CountIncludedRoots(*holderAgain), 0);
}

TEST_F(UILayoutFileTest, SelfAndMutualInclusionStopCleanly) {
    LayoutWriter::Node self = Named("self");
    self.include = "ui/self.vyu";
    WriteLayout("ui/self.vyu", self);
    // Loading the file meets its own name again while it is still being read. That inner request
    // is refused, so the node comes back with no included root.
    PointerTo<UINode> loaded = Game::ResourceManager::GetInstance()->LoadUIFile("ui/self.vyu", true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "self");
    EXPECT_EQ(CountIncludedRoots(*loaded), 0);

    LayoutWriter::Node a = Named("a");
    a.include = "ui/b.vyu";
    LayoutWriter::Node b = Named("b");
    b.include = "ui/a.vyu";
    WriteLayout("ui/a.vyu", a);
    WriteLayout("ui/b.vyu", b);
    // Reading a pulls in b, and b's request for a is refused because a is still being read. The
    // result is one included root under a and none under b.
    PointerTo<UINode> loadedA = Game::ResourceManager::GetInstance()->LoadUIFile("ui/a.vyu", true);
    ASSERT_TRUE(loadedA);
    ASSERT_EQ(CountIncludedRoots(*loadedA), 1);
    const PointerTo<UINode>& includedB = loadedA->GetChildItem(loadedA->GetChildren().head);
    EXPECT_EQ(includedB->GetName(), "b");
    EXPECT_EQ(CountIncludedRoots(*includedB), 0);
    // The refusal was not remembered: "ui/a.vyu" is cached as the tree that was read.
    EXPECT_TRUE(Game::ResourceManager::GetInstance()->LoadUIFile("ui/a.vyu", false));

    // A chain deeper than the include depth stops at the depth.
    for (int i = 0; i < 12; ++i) {
        // Writes chain0 to chain11, each including the next; chain11 names chain12, which does not
        // exist. Without a limit the loop below would count 11 steps, so the check has force only
        // while kMaxIncludeDepth - 1 is less than 11.
        LayoutWriter::Node link = Named("link" + std::to_string(i));
        link.include = "ui/chain" + std::to_string(i + 1) + ".vyu";
        WriteLayout("ui/chain" + std::to_string(i) + ".vyu", link);
    }
    PointerTo<UINode> chain = Game::ResourceManager::GetInstance()->LoadUIFile("ui/chain0.vyu", true);
    int depth = 0;
    for (UINode* node = chain.Get(); node != nullptr && CountIncludedRoots(*node) == 1;
         node = node->GetChildItem(node->GetChildren().head).Get()) {
        ++depth;
    }
    // The outermost file takes up one level itself, so the steps down from it are one fewer than
    // the limit.
    EXPECT_EQ(depth, UINode::kMaxIncludeDepth - 1);
}

TEST_F(UILayoutFileTest, DamagedFilesStopCleanly) {
    LayoutWriter::Node root = Named("root");
    root.hasView = true;
    root.cutFile = "ux/frame.vyc";
    LayoutWriter::Node child = Named("child");
    child.text = "text";
    child.children = {Named("grandchild")};
    root.children = {child, Named("second")};
    const std::string bytes = LayoutWriter::Build(root);
    ASSERT_GT(bytes.size(), 100u);
    // Every cut: no crash, no leak; a cut inside the root's record keeps what was read before it.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        m_dir.Write("res/ui/cut.vyu", bytes.substr(0, size));
        PointerTo<UINode> loaded = Load("ui/cut.vyu");
        // Both results are allowed: an empty pointer when too little was left, or a tree with no
        // more children than the root really had.
        if (loaded) {
            EXPECT_LE(loaded->GetChildren().count, 2u);
        }
    }
    m_dir.Write("res/ui/cut.vyu", bytes);
    EXPECT_EQ(Load("ui/cut.vyu")->GetChildren().count, 2u);

    // A child count far past the bytes.
    LayoutWriter::Node many = Named("many");
    many.children = {Named("only")};
    // The record claims 2147483647 children but holds one. The reader has to stop when the records
    // run out instead of relying on the count, and the one real child is kept.
    many.claimedChildCount = 0x7FFFFFFF;
    WriteLayout("ui/many.vyu", many);
    PointerTo<UINode> loadedMany = Load("ui/many.vyu");
    ASSERT_TRUE(loadedMany);
    EXPECT_EQ(loadedMany->GetChildren().count, 1u);

    // A node naming its ancestor (the root, id 0) or itself as a child.
    LayoutWriter::Node loop = Named("loop");
    LayoutWriter::Node inner = Named("inner");
    // Both references give id 0, the root. Under inner it names an ancestor, and in the root's own
    // list it names the node itself; each is dropped, leaving loop with inner as its one child and
    // inner with none.
    inner.childReferences = {0};
    loop.children = {inner};
    loop.childReferences = {0};
    WriteLayout("ui/loop.vyu", loop);
    PointerTo<UINode> loadedLoop = Load("ui/loop.vyu");
    ASSERT_TRUE(loadedLoop);
    ASSERT_EQ(loadedLoop->GetChildren().count, 1u);
    EXPECT_EQ(loadedLoop->GetChildItem(loadedLoop->GetChildren().head)->GetChildren().count, 0u);

    // Not a layout at all.
    m_dir.Write("res/ui/junk.vyu", std::string(64, '\xFF'));
    EXPECT_FALSE(Load("ui/junk.vyu"));
    EXPECT_FALSE(Load("ui/absent.vyu"));
    EXPECT_FALSE(UINode::LoadFromFile(m_dir.Path().c_str()));
}

// Walks up from the node at most `steps` times; false when the chain has not ended by then.
bool ParentChainEnds(const UINode* node, int steps = 64) {
    // A chain of n nodes needs n steps, as the last step moves from the top node to null. With 64
    // steps a chain of 64 nodes ends and one of 65 is reported as not ending; a cycle runs out of
    // steps. A null start counts as ended.
    for (int i = 0; i < steps && node != nullptr; ++i) {
        node = node->GetParent().Get();
    }
    return node == nullptr;
}

TEST_F(UILayoutFileTest, ParentCyclesAndViewsNamingThemselvesAreRefused) {
    // Each case writes a hostile layout with the engine's own Saver (or the record writer, for ids no Saver
    // writes) and says whether a clean file would still come back.
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> write;
        bool loads;
    };
    // Builders put nodes that only weak links name into `keep`, so they are still there to be written.
    using Keep = std::vector<PointerTo<UINode>>;
    const auto saved = [](std::function<PointerTo<UINode>(Keep&)> build) {
        return [build](const std::string& path) {
            // Must live until SaveChunkedFile returns: a node reached just by a weak link would
            // otherwise be gone once build returns, and the link would have nothing left to name.
            Keep keep;
            PointerTo<UINode> root = build(keep);
            ASSERT_TRUE(Engine::SaveChunkedFile(path.c_str(), UINode::kTagLayoutRoot, root));
        };
    };
    const auto node = [](const std::string& name) { return MakeNode(name, UIRect(0, 0, 4, 4)); };
    const Case cases[] = {
        {"root names itself as parent", saved([&](Keep&) {
             PointerTo<UINode> root = node("root");
             root->SetParent(root);
             return root;
         }),
         false},
        {"root and child name each other", saved([&](Keep&) {
             PointerTo<UINode> root = node("root");
             PointerTo<UINode> child = node("child");
             root->AddChild(child, false);
             root->SetParent(child);
             return root;
         }),
         false},
        {"child names itself", saved([&](Keep&) {
             PointerTo<UINode> root = node("root");
             PointerTo<UINode> child = node("child");
             root->AddChild(child, false);
             // Has to follow AddChild, which sets the parent to root; in the other order the self
             // link would be overwritten.
             child->SetParent(child);
             return root;
         }),
         false},
        {"root's parent is its grandchild", saved([&](Keep&) {
             PointerTo<UINode> root = node("root");
             PointerTo<UINode> child = node("child");
             PointerTo<UINode> grandchild = node("grandchild");
             root->AddChild(child, false);
             child->AddChild(grandchild, false);
             root->SetParent(grandchild);
             return root;
         }),
         // The grandchild is read inside the root's parent field, so the child may not name it as a child
         // (an enclosing node): the cycle is cut while reading and what remains ends.
         true},
        {"a child and its child name each other", saved([&](Keep&) {
             PointerTo<UINode> root = node("root");
             PointerTo<UINode> child = node("child");
             PointerTo<UINode> grandchild = node("grandchild");
             root->AddChild(child, false);
             child->AddChild(grandchild, false);
             // Closes a ring of child and grandchild that the root is no part of. Unlike the case
             // above the file is refused, although the root's own parent chain would end.
             child->SetParent(grandchild);
             return root;
         }),
         false},
        {"view's owner names a Combobox whose view is that view", saved([&](Keep& keep) {
             PointerTo<UINode> root = node("root");
             Engine::PointerTo<Game::UIView> view;
             view.Create();
             // The view is attached to two nodes and then made to name the second as its owner. No
             // node lists "other" as a child, so it is reached by way of the view's owner, and
             // keep holds it until the file is written.
             root->AttachView(view, "");
             PointerTo<UINode> other = keep.emplace_back(node("other"));
             other->AttachView(view, "Combobox");
             view->SetOwner(other);
             return root;
         }),
         false},
        {"root's parent is itself, by id",
         [](const std::string& path) {
             LayoutWriter::Node root = Named("root");
             root.parentReference = 0;
             ASSERT_TRUE(LayoutWriter::Write(path, root));
         },
         false},
        {"child's parent is an id never written",
         [](const std::string& path) {
             LayoutWriter::Node root = Named("root");
             LayoutWriter::Node child = Named("child");
             // No record has this id, so the link cannot be resolved. That alone is no reason to
             // refuse the file.
             child.parentReference = 999;
             root.children = {child};
             ASSERT_TRUE(LayoutWriter::Write(path, root));
         },
         true},
        {"root's parent is a node outside the tree", saved([&](Keep& keep) {
             PointerTo<UINode> root = node("root");
             root->SetParent(keep.emplace_back(node("outside")));
             return root;
         }),
         true},
    };
    // The cases write to a path directly instead of going through Save or WriteLayout, so the
    // folder is made here once.
    Engine::MakeDirectories(Engine::GetDirectoryPath(Res("ui/x.vyu")));
    for (const Case& c : cases) {
        const std::string path = Res("ui/hostile.vyu");
        c.write(path);
        PointerTo<UINode> loaded = UINode::LoadFromFile(path.c_str());
        EXPECT_EQ(static_cast<bool>(loaded), c.loads) << c.what;
        if (loaded) {
            // Whatever came back can be walked upwards and measured.
            EXPECT_TRUE(ParentChainEnds(loaded.Get())) << c.what;
            for (const PointerTo<UINode>& child : loaded->GetChildren()) {
                // ASSERT leaves the test here if a child's chain does not end, before
                // GetScreenRect gets to work on that tree.
                ASSERT_TRUE(ParentChainEnds(child.Get())) << c.what;
            }
            loaded->GetScreenRect(nullptr, true);
        }
    }
}

// Counts the nodes a walk of the children meets, stopping at `most`.
int CountVisits(const UINode& node, int most) {
    // The node itself counts as one, and each child gets what is left of the budget, so the total
    // cannot exceed most when most is at least 1. With most = 3 and five leaves the count goes 1,
    // 2, 3 and the loop stops.
    int visits = 1;
    for (const PointerTo<UINode>& child : node.GetChildren()) {
        if (visits >= most) {
            break;
        }
        visits += CountVisits(*child, most - visits);
    }
    return visits;
}

TEST_F(UILayoutFileTest, NodesNamedAsChildrenTwiceArePlacedOnce) {
    // A lattice written with the engine's Saver: every node of a level names both nodes of the next, so a
    // walk of what is read would meet 2^levels nodes unless each node keeps one place.
    constexpr int kLevels = 40;
    std::vector<PointerTo<UINode>> level = {MakeNode("top", UIRect(0, 0, 4, 4))};
    const PointerTo<UINode> top = level[0];
    for (int i = 0; i < kLevels; ++i) {
        std::vector<PointerTo<UINode>> next = {MakeNode("l" + std::to_string(i), UIRect(0, 0, 2, 2)),
                                               MakeNode("r" + std::to_string(i), UIRect(0, 0, 2, 2))};
        for (const PointerTo<UINode>& node : level) {
            for (const PointerTo<UINode>& child : next) {
                // Once a level holds two nodes, each node of the next pair is added under both and
                // can be reached by two routes.
                node->AddChild(child, false);
            }
        }
        level = next;
    }
    Save("ui/lattice.vyu", top);
    PointerTo<UINode> loaded = Load("ui/lattice.vyu");
    ASSERT_TRUE(loaded);
    // 1 + 2 per level once each node has one place.
    ASSERT_EQ(CountVisits(*loaded, 10000), 1 + 2 * kLevels);
    loaded->GetScreenRect(nullptr, true);
}

TEST_F(UILayoutFileTest, ACopiedRootHasNoParentAndItsChildrenHaveTheCopy) {
    PointerTo<UINode> top = MakeNode("top", UIRect(0, 0, 8, 8));
    PointerTo<UINode> middle = MakeNode("middle", UIRect(0, 0, 4, 4));
    PointerTo<UINode> leaf = MakeNode("leaf", UIRect(0, 0, 2, 2));
    top->AddChild(middle, false);
    middle->AddChild(leaf, false);

    // Copies from the middle of a tree, so the source has a parent that the copy must not take
    // over, and a child that must be duplicated with its parent link turned to the copy.
    PointerTo<UINode> copy = middle.Copy();
    EXPECT_FALSE(copy->GetParent());
    ASSERT_EQ(copy->GetChildren().count, 1u);
    const PointerTo<UINode>& leafCopy = copy->GetChildItem(copy->GetChildren().head);
    EXPECT_FALSE(leafCopy == leaf);
    EXPECT_TRUE(leafCopy->GetParent() == copy);
    // The source keeps its place.
    EXPECT_TRUE(middle->GetParent() == top);
    EXPECT_TRUE(leaf->GetParent() == middle);
}

TEST_F(UILayoutFileTest, AFileReferenceLoadsOnceEvenWhenNothingCameBack) {
    PointerTo<UIFileReference> reference;
    reference.Create();
    reference->SetFileName("ui/later.vyu");
    reference->LoadReferencedFile();
    // Loaded means that the attempt was made, not that it produced a tree; GetRootNode tells
    // whether it did.
    EXPECT_TRUE(reference->IsLoaded());
    EXPECT_FALSE(reference->GetRootNode());
    WriteLayout("ui/later.vyu", Named("later"));
    // The file exists by now, but this reference has had its one attempt and does not look again.
    reference->LoadReferencedFile();
    EXPECT_FALSE(reference->GetRootNode());

    // A new reference has not tried yet, so what keeps it empty is the ResourceManager's memory of
    // the failed name.
    PointerTo<UIFileReference> fresh;
    fresh.Create();
    fresh->SetFileName("ui/later.vyu");
    // The cache remembers the failed read until it is emptied.
    fresh->LoadReferencedFile();
    EXPECT_FALSE(fresh->GetRootNode());
    Manager().Reset();
    PointerTo<UIFileReference> third;
    third.Create();
    third->SetFileName("ui/later.vyu");
    third->LoadReferencedFile();
    ASSERT_TRUE(third->GetRootNode());
    EXPECT_EQ(third->GetRootNode()->GetName(), "later");
}

TEST_F(UILayoutFileTest, LoadUIFileCachesWeaklyAndCopiesAreIndependent) {
    LayoutWriter::Node root = Named("screen");
    LayoutWriter::Node label = Named("label");
    label.text = "cached";
    LayoutWriter::Node holder = Named("holder");
    holder.include = "ui/part.vyu";
    root.children = {label, holder};
    WriteLayout("ui/part.vyu", Named("part"));
    WriteLayout("ui/screen.vyu", root);
    Game::ResourceManager& manager = Manager();

    // With false the caller gets the cached tree itself, and a second call gives the same pointer;
    // with true it gets a tree of its own.
    PointerTo<UINode> cached = manager.LoadUIFile("ui/screen.vyu", false);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(manager.LoadUIFile("ui/screen.vyu", false) == cached);
    PointerTo<UINode> copy = manager.LoadUIFile("ui/screen.vyu", true);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy == cached);
    copy->FindNode("label", false)->SetText(U("changed"));
    EXPECT_EQ(cached->FindNode("label", false)->GetText(), U("cached"));
    // The copy's included root is its own, under its own holder.
    PointerTo<UINode> holderCopy = copy->FindNode("holder", false);
    PointerTo<UINode> partCopy = copy->FindNode("part", false);
    ASSERT_TRUE(partCopy);
    EXPECT_FALSE(partCopy == cached->FindNode("part", false));
    EXPECT_TRUE(partCopy->GetParent() == holderCopy);
    EXPECT_TRUE(partCopy->HasFlag(UINode::kFlagIncludedRoot));
    EXPECT_EQ(CountIncludedRoots(*holderCopy), 1);
    EXPECT_FALSE(holderCopy->GetFileReference() == cached->FindNode("holder", false)->GetFileReference());

    // Once nobody holds the cached tree the entry is dead and the file is read again.
    UINode* first = cached.Get();
    // Drops the test's hold on the cached tree. The copy is still held but is a separate tree, so
    // it does not keep the cache entry alive.
    cached.Release();
    PointerTo<UINode> reread = manager.LoadUIFile("ui/screen.vyu", false);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->FindNode("label", false)->GetText(), U("cached"));
    (void)first;
    EXPECT_FALSE(manager.LoadUIFile("ui/none.vyu", true));
}

TEST_F(UILayoutFileTest, AContextLossReachesTheCachedLayouts) {
    WriteFrameSet();
    LayoutWriter::Node root = Named("image");
    root.hasView = true;
    root.cutFile = "ux/frame.vyc";
    root.rect[2] = 1;
    root.rect[3] = 1;
    WriteLayout("ui/image.vyu", root);
    Game::ResourceManager& manager = Manager();
    PointerTo<UINode> cached = manager.LoadUIFile("ui/image.vyu", false);
    ASSERT_TRUE(cached);
    cached->GetView()->SetCutName("plain");
    PointerTo<Engine::GLTexture> texture = cached->GetView()->GetTexture();
    ASSERT_TRUE(texture);
    ASSERT_NE(cached->GetView()->GetState() & Game::UIView::kStateTextureLoaded, 0);
    // Saved as a plain number because the texture pointer turns empty during the invalidation,
    // while the name is still needed for the glIsTexture check and for glDeleteTextures.
    const unsigned name = texture->GetHandle();

    manager.InvalidateGLResources();
    EXPECT_EQ(cached->GetView()->GetState() & Game::UIView::kStateTextureLoaded, 0);
    EXPECT_FALSE(texture); // the old pool destroyed it, without deleting its GL name
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    PointerTo<Engine::GLTexture> again = cached->GetView()->GetTexture();
    ASSERT_TRUE(again);
    EXPECT_NE(again->GetHandle(), 0u);
    // The context is in fact still alive here, so the name left behind has to be deleted by hand.
    glDeleteTextures(1, &name);
}

} // namespace
