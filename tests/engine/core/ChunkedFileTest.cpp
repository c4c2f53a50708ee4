/*
 * Builds small graphs of nodes, saves them, loads them back and compares the fields, the links,
 * the bytes and the number of nodes built and destroyed. Those counters are static and shared by
 * the tests, so the fixture zeroes them before each test, and several tests zero them again
 * between saving and loading to count loaded nodes alone. Each test must let go of its nodes
 * before it ends, because the fixture then expects none alive.
 */
#include "ChunkFixtures.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/PointerMapper.h"
#include "engine/core/Saver.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace ChunkTest;
using Engine::PointerTo;
using TestSupport::TempDir;

namespace {

class ChunkedFileTest : public ::testing::Test {
protected:
    void SetUp() override { NodeCounts() = Counts(); }
    // Runs once the locals of the test body are gone. A positive count means nodes still alive, a
    // negative one more destructions than constructions since the last reset.
    void TearDown() override { EXPECT_EQ(NodeCounts().Alive(), 0) << "objects leaked or freed twice"; }

    TempDir m_dir;
};

PointerTo<Node> MakeNode(const std::string& name, int32_t value) {
    PointerTo<Node> node;
    node.Create()->name = name;
    node.Get()->value = value;
    return node;
}

} // namespace

TEST_F(ChunkedFileTest, GraphRoundTripsUnchanged) {
    const std::string path = m_dir.File("graph.vyg");
    {
        PointerTo<Node> root = MakeNode("root", -1);
        // One code point for each UTF-8 length: 0x6B takes one byte, 0xE9 two, 0xD55C three and
        // 0x1F600 four.
        root.Get()->text = {0x6B, 0xE9, 0xD55C, 0x1F600};
        root.Get()->bytes = {0xC3, 0xA9};
        root.Get()->self = root;
        PointerTo<Node> shared = MakeNode("shared", 42);
        shared.Get()->self = shared;
        for (int i = 0; i < 2; ++i) {
            PointerTo<Node> child = MakeNode(std::string("child") + std::to_string(i), i);
            // The parent link is weak, so root and child form no strong cycle and go away with the
            // last outside pointer.
            child.Get()->parent = root;
            child.Get()->shared = shared;
            root.Get()->children.push_back(child);
        }
        root.Get()->other.Create()->label = "elsewhere";
        ASSERT_TRUE(Engine::SaveChunkedFile(path.c_str(), kRootTag, root));
        root.Get()->self = Engine::null;
    }
    // Must hold before the reset below: a node still alive here would later count as destroyed
    // without having been counted as constructed.
    ASSERT_EQ(NodeCounts().Alive(), 0);
    NodeCounts() = Counts();

    PointerTo<Node> root = Engine::LoadChunkedFile<Node>(path.c_str(), kRootTag);
    ASSERT_TRUE(root);
    EXPECT_EQ(NodeCounts().constructed, 4); // root, two children, the shared node: each once
    const Node& r = *root.Get();
    EXPECT_EQ(r.name, "root");
    EXPECT_EQ(r.value, -1);
    EXPECT_EQ(r.text, (std::basic_string<unsigned int>{0x6B, 0xE9, 0xD55C, 0x1F600}));
    EXPECT_EQ(r.bytes, (std::basic_string<unsigned char>{0xC3, 0xA9}));
    EXPECT_EQ(r.self.Get(), root.Get());
    ASSERT_TRUE(r.other);
    EXPECT_EQ(r.other.Get()->label, "elsewhere");
    ASSERT_EQ(r.children.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Node& child = *r.children[i].Get();
        EXPECT_EQ(child.name, std::string("child") + std::to_string(i));
        EXPECT_EQ(child.value, i);
        EXPECT_EQ(child.parent.Get(), root.Get());
        ASSERT_TRUE(child.shared);
        EXPECT_EQ(child.shared.Get()->name, "shared");
        EXPECT_EQ(child.shared.Get()->self.Get(), child.shared.Get());
    }
    // Comparing the pointers, not just the names, shows that both children got one object rather
    // than two equal copies.
    EXPECT_EQ(r.children[0].Get()->shared, r.children[1].Get()->shared);

    // Saving what was loaded gives the same bytes again.
    const std::string again = m_dir.File("again.vyg");
    ASSERT_TRUE(Engine::SaveChunkedFile(again.c_str(), kRootTag, root));
    EXPECT_EQ(TempDir::Read(again), TempDir::Read(path));
}

TEST_F(ChunkedFileTest, TheLastRootRecordWinsAndOtherRecordsAreSkipped) {
    // Two files of one root each, glued into one top-level block of three records.
    const std::string first = m_dir.File("first.vyg");
    const std::string second = m_dir.File("second.vyg");
    {
        ASSERT_TRUE(Engine::SaveChunkedFile(first.c_str(), kRootTag, MakeNode("first", 1)));
        ASSERT_TRUE(Engine::SaveChunkedFile(second.c_str(), kRootTag, MakeNode("second", 2)));
    }
    // Drops the four-byte record count at the start of each file, leaving the bare root record;
    // the glued file gets its own count of 3.
    const std::string a = TempDir::Read(first).substr(4);
    const std::string b = TempDir::Read(second).substr(4);
    // The payload itself looks like the header of an empty root record (tag, then size 8). It goes
    // unnoticed only if the loader skips the foreign record by its size instead of searching for
    // the tag.
    const std::string foreign = Record(0x0BADF00D, U32(kRootTag) + U32(8));
    const std::string path = m_dir.Write("two.vyg", U32(3) + a + foreign + b);
    NodeCounts() = Counts();
    {
        PointerTo<Node> root = Engine::LoadChunkedFile<Node>(path.c_str(), kRootTag);
        ASSERT_TRUE(root);
        EXPECT_EQ(root.Get()->name, "second");
        EXPECT_EQ(NodeCounts().constructed, 2);
        EXPECT_EQ(NodeCounts().Alive(), 1); // the first root went with its record
    }
    // Another root tag finds nothing; a missing file or a directory gives nothing.
    EXPECT_FALSE(Engine::LoadChunkedFile<Node>(path.c_str(), 0x50FD2023));
    EXPECT_FALSE(Engine::LoadChunkedFile<Node>(m_dir.File("none.vyg").c_str(), kRootTag));
    EXPECT_FALSE(Engine::LoadChunkedFile<Node>(m_dir.Path().c_str(), kRootTag));
}

TEST_F(ChunkedFileTest, WeakOnlyObjectsAreReleasedWhenTheMapperGoes) {
    const std::string path = m_dir.File("weak.vyg");
    {
        PointerTo<Node> root = MakeNode("root", 0);
        PointerTo<Node> ghost = MakeNode("ghost", 0);
        root.Get()->parent = ghost; // only a weak field refers to the ghost
        ASSERT_TRUE(Engine::SaveChunkedFile(path.c_str(), kRootTag, root));
    }
    NodeCounts() = Counts();
    PointerTo<Node> root = Engine::LoadChunkedFile<Node>(path.c_str(), kRootTag);
    ASSERT_TRUE(root);
    // The ghost is built during the load although no strong field wants it, and is destroyed again
    // before the load returns.
    EXPECT_EQ(NodeCounts().constructed, 2);
    EXPECT_EQ(NodeCounts().destroyed, 1);
    EXPECT_FALSE(root.Get()->parent);
    EXPECT_NE(root.Get()->parent.GetHeader(), nullptr); // the block lives on, its object is gone
}

TEST_F(ChunkedFileTest, ChainsDeeperThanTheLoaderReadsAreRefused) {
    // Links the nodes through their strong shared field, so a length of 3 gives "0" -> "1" -> "2",
    // and the returned head alone keeps the chain alive.
    auto chain = [](int length) {
        PointerTo<Node> head = MakeNode("0", 0);
        PointerTo<Node> tail = head;
        for (int i = 1; i < length; ++i) {
            PointerTo<Node> next = MakeNode(std::to_string(i), i);
            tail.Get()->shared = next;
            tail = next;
        }
        return head;
    };
    // Takes the chain apart in a loop: the next node is held before the link to it is cut, so each
    // node dies with an empty link. Dropping the head of an intact chain would instead nest one
    // destructor inside another for its whole length.
    auto release = [](PointerTo<Node> head) {
        while (head) {
            PointerTo<Node> next = head.Get()->shared;
            head.Get()->shared.Release();
            head = next;
        }
    };
    const std::string path = m_dir.File("chain.vyg");
    {
        PointerTo<Node> shallow = chain(200);
        EXPECT_TRUE(Engine::SaveChunkedFile(path.c_str(), kRootTag, shallow));
        release(shallow);
    }
    {
        PointerTo<Node> loaded = Engine::LoadChunkedFile<Node>(path.c_str(), kRootTag);
        int length = 0;
        for (Node* n = loaded.Get(); n != nullptr; n = n->shared.Get()) {
            ++length;
        }
        EXPECT_EQ(length, 200);
        release(loaded);
    }
    {
        // With 200 nodes accepted and 1000 refused, the test leaves the exact limit open between
        // the two. The refusal already comes from the save, so no load is tried.
        PointerTo<Node> deep = chain(1000);
        EXPECT_FALSE(Engine::SaveChunkedFile(path.c_str(), kRootTag, deep));
        release(deep);
    }
}
