/*
 * Loads chunked files into graphs of Node objects and checks both the result and the number of
 * objects built and released. Most inputs are put together byte by byte with the ChunkFixtures
 * helpers, some come from SaveChunkedFile, and all go through a temporary file into
 * LoadChunkedFile or a hand-made Loader. A body is a count followed by records of tag, size and
 * payload; pointer fields hold inline objects or references that are matched by id. The node
 * counters are shared by all tests, so the fixture resets them before and checks them after each
 * one.
 */
#include "ChunkFixtures.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/Loader.h"
#include "engine/core/PointerMapper.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace ChunkTest;
using Engine::PointerTo;
using TestSupport::TempDir;

namespace {

// Fixture that turns bytes into a loaded graph and balances the object counters around each test.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { NodeCounts() = Counts(); }
    // Runs after the test body has returned and its local pointers are gone, so anything still
    // alive is held by a cycle or a lost reference. A count below zero would mean more
    // destructions than constructions.
    void TearDown() override { EXPECT_EQ(NodeCounts().Alive(), 0) << "objects leaked or freed twice"; }

    // Overwrites the same file on each call. The result may be null, so callers assert it before
    // use.
    PointerTo<Node> LoadBytes(const std::string& bytes) {
        const std::string path = m_dir.Write("file.vyg", bytes);
        return Engine::LoadChunkedFile<Node>(path.c_str(), kRootTag);
    }

    // A root node whose body block holds these records.
    PointerTo<Node> LoadRootBody(std::initializer_list<std::string> records) {
        // The count is taken from the list, so the framing is right by construction; tests that
        // need a wrong count build their body by hand.
        std::string body = U32(static_cast<uint32_t>(records.size()));
        for (const std::string& r : records) {
            body += r;
        }
        return LoadBytes(RootFile(Inline(0, body)));
    }

    // Returns the bytes of a small graph with back links and a shared child, as input for the
    // damage tests. The links to parent and self do not keep their targets alive, or this graph
    // would outlive the function and fail the check in TearDown.
    std::string SavedGraph() {
        PointerTo<Node> root;
        root.Create()->name = "root";
        // Code points that take one, two and four bytes in UTF-8.
        root.Get()->text = {0x48, 0xE9, 0x1F600};
        for (int i = 0; i < 3; ++i) {
            PointerTo<Node> child;
            child.Create()->value = i;
            child.Get()->parent = root;
            child.Get()->self = child;
            root.Get()->children.push_back(child);
        }
        // Child 2 is now reached from the root, from child 0 and from child 1, so the file has to
        // express one object with several users.
        root.Get()->children[0].Get()->shared = root.Get()->children[2];
        root.Get()->children[1].Get()->shared = root.Get()->children[2];
        const std::string path = m_dir.File("saved.vyg");
        EXPECT_TRUE(Engine::SaveChunkedFile(path.c_str(), kRootTag, root));
        return TempDir::Read(path);
    }

    TempDir m_dir;
};

std::string NamedBody(const std::string& name) {
    return Block({Record(kTagName, Str(name))});
}

// Finds the first occurrence, so the part must not also appear earlier in the file.
uint32_t OffsetOf(const std::string& file, const std::string& part) {
    const std::size_t at = file.find(part);
    EXPECT_NE(at, std::string::npos);
    return static_cast<uint32_t>(at);
}

} // namespace

TEST_F(LoaderTest, ReferenceBeforeItsInlineRecord) {
    const std::string lateBody = NamedBody("late");
    // Called twice: a first build with offset 0 shows where the body lies, and the second puts
    // that position in. This works because the offset field has a fixed width, so its value does
    // not move anything.
    auto build = [&](uint32_t offset) {
        const std::string body =
            Block({Record(kTagChild, Field(Elsewhere(1, offset))),
                   Record(kTagChild, Field(Inline(1, lateBody))), Record(kTagName, Str("root"))});
        return RootFile(Inline(0, body));
    };
    const std::string file = build(OffsetOf(build(0), lateBody));
    {
        PointerTo<Node> root = LoadBytes(file);
        ASSERT_TRUE(root);
        ASSERT_EQ(root.Get()->children.size(), 2u);
        // The reference comes first and is resolved by reading the body at the given offset; the
        // inline record that follows with the same id must yield that same object.
        EXPECT_EQ(root.Get()->children[0].Get(), root.Get()->children[1].Get());
        EXPECT_EQ(root.Get()->children[0].Get()->name, "late");
        // Reading went on just past the reference record: the records after it are intact.
        EXPECT_EQ(root.Get()->name, "root");
        // The root and one child, although two records name the child.
        EXPECT_EQ(NodeCounts().constructed, 2);
    }
}

TEST_F(LoaderTest, RecordsAreSkippedByTheirSize) {
    // The reader of the value takes 4 bytes, but the next record starts where the size says. The
    // text "unread tail" must therefore not be parsed as a record, and unknown tags are passed
    // over in the same way.
    PointerTo<Node> root = LoadRootBody({
        Record(kTagValue, U32(7) + "unread tail"), // larger than its reader consumes
        Record(0x11111111, ""),                    // unknown, size 8
        Record(0x22222222, "unknown payload"),
        Record(kTagName, Str("after")),
    });
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Get()->value, 7);
    EXPECT_EQ(root.Get()->name, "after");
}

TEST_F(LoaderTest, StringFields) {
    // The stored length counts the terminator, so 0 and 1 both mean an empty string. The second
    // name record shows that an empty string replaces the earlier "x" and is not ignored.
    PointerTo<Node> root = LoadRootBody({
        Record(kTagName, Str("x")),
        Record(kTagName, U32(0)),                         // n = 0: empty
        Record(kTagBytes, U32(1) + std::string(1, '\0')), // n = 1: empty
        Record(kTagText, Str("h\xC3\xA9\xF0\x9F\x98\x80")),
    });
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Get()->name, "");
    EXPECT_TRUE(root.Get()->bytes.empty());
    EXPECT_EQ(root.Get()->text, (std::basic_string<unsigned int>{0x68, 0xE9, 0x1F600}));

    PointerTo<Node> cut = LoadRootBody({
        Record(kTagName, U32(6) + std::string("ab\0cd\0", 6)), // ends at the first zero
        Record(kTagBytes, U32(3) + "xyz"),                     // the last byte is the terminator
    });
    ASSERT_TRUE(cut);
    // Six bytes are stored, but the text stops at the zero after "ab".
    EXPECT_EQ(cut.Get()->name, "ab");
    // The last of the three bytes is dropped as the terminator although it is 'z' and not zero.
    EXPECT_EQ(cut.Get()->bytes, (std::basic_string<unsigned char>{'x', 'y'}));
}

TEST_F(LoaderTest, PointerRecords) {
    {
        // Null into a field that held an object: the object loses that reference.
        PointerTo<Node> root = LoadRootBody({
            Record(kTagShared, Field(Inline(1, NamedBody("s")))),
            Record(kTagShared, Field(NullRecord())),
        });
        ASSERT_TRUE(root);
        EXPECT_FALSE(root.Get()->shared);
        // Only the root is left: the field let go of the object, and the loader keeps no reference
        // of its own once the load is over.
        EXPECT_EQ(NodeCounts().Alive(), 1);
    }
    {
        // A pointer block of count 0 leaves the field as it was.
        PointerTo<Node> root = LoadRootBody({
            Record(kTagShared, Field(Inline(1, NamedBody("s")))), Record(kTagShared, U32(0)),
            Record(kTagShared, Field(Record(0x33333333, "??"))), // unknown pointer record
        });
        // Neither an empty pointer block nor an unknown pointer record counts as null; only an
        // explicit null record clears the field.
        ASSERT_TRUE(root && root.Get()->shared);
        EXPECT_EQ(root.Get()->shared.Get()->name, "s");
    }
    {
        // One id inline twice: built once, the second body skipped.
        NodeCounts() = Counts();
        // The counters were just reset, so the total below covers this load alone. Both records
        // carry id 1 with different bodies, and the first one wins.
        PointerTo<Node> root = LoadRootBody({
            Record(kTagChild, Field(Inline(1, NamedBody("one")))),
            Record(kTagChild, Field(Inline(1, NamedBody("two")))),
        });
        ASSERT_TRUE(root);
        ASSERT_EQ(root.Get()->children.size(), 2u);
        EXPECT_EQ(root.Get()->children[0], root.Get()->children[1]);
        EXPECT_EQ(root.Get()->children[0].Get()->name, "one");
        EXPECT_EQ(NodeCounts().constructed, 2);
    }
}

TEST_F(LoaderTest, BodyBlockOfOneHundredRecordsIsReadInFull) {
    // Ids start at 1 because 0 belongs to the root.
    std::string body = U32(100);
    for (uint32_t id = 1; id <= 100; ++id) {
        std::string name = std::to_string(id);
        name.insert(name.begin(), 'c');
        body += Record(kTagChild, Field(Inline(id, NamedBody(name))));
    }
    PointerTo<Node> root = LoadBytes(RootFile(Inline(0, body)));
    ASSERT_TRUE(root);
    ASSERT_EQ(root.Get()->children.size(), 100u);
    // The last child is right only if each record before it was read or skipped to its exact end.
    EXPECT_EQ(root.Get()->children[99].Get()->name, "c100");
}

TEST_F(LoaderTest, ObjectHeldOnlyByAWeakFieldIsReleasedWithTheMapper) {
    // The second record refers to id 0, the root, whose own body is still being read at that
    // point.
    PointerTo<Node> root = LoadRootBody({
        Record(kTagParent, Field(Inline(1, NamedBody("ghost")))),
        Record(kTagSelf, Field(Elsewhere(0, kRootBodyOffset))),
    });
    ASSERT_TRUE(root);
    // While loading, the mapper keeps the object alive; afterwards only the weak field refers to
    // it, so the field reads as empty.
    EXPECT_FALSE(root.Get()->parent);
    EXPECT_EQ(NodeCounts().destroyed, 1); // the ghost's destructor ran
    // The reference gives the root itself and not a second object built from the same body.
    EXPECT_EQ(root.Get()->self.Get(), root.Get());
}

TEST_F(LoaderTest, OneIdNeverServesTwoClasses) {
    const std::string otherBody = Block({Record(kTagName, Str("other"))});
    // Id 1 is first built as a Node and then asked for as the other class, by reference and
    // inline; id 2 is built as the other class and then asked for as a Node. The offset leads to a
    // real body, so the refusal has to come from the class already bound to the id.
    auto build = [&](uint32_t offset) {
        return RootFile(Inline(0, Block({
                                      Record(kTagShared, Field(Inline(1, NamedBody("node")))),
                                      Record(kTagOther, Field(Elsewhere(1, 0))),
                                      Record(kTagOther, Field(Inline(1, otherBody))),
                                      Record(kTagOther, Field(Inline(2, otherBody))),
                                      Record(kTagShared, Field(Elsewhere(2, offset))),
                                  })));
    };
    PointerTo<Node> root = LoadBytes(build(OffsetOf(build(0), otherBody)));
    ASSERT_TRUE(root);
    ASSERT_TRUE(root.Get()->shared);
    EXPECT_EQ(root.Get()->shared.Get()->name, "node"); // not replaced by id 2, an OtherNode
    ASSERT_TRUE(root.Get()->other);
    EXPECT_EQ(root.Get()->other.Get()->label, "other");
    // Confirms that the object really is of the other class and not a Node seen through the wrong
    // type.
    EXPECT_EQ(root.Get()->other.Get()->magic, 0x0DDBA11u);
}

TEST_F(LoaderTest, WithoutMapperPointerFieldsAreSkipped) {
    const std::string path = m_dir.Write(
        "plain.bin",
        Block({Record(kTagShared, Field(Inline(0, NamedBody("never")))), Record(kTagName, Str("kept"))}));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    {
        Node node;
        // A loader made from the file alone has no mapper and so nowhere to look up ids. It must
        // end before the file is closed below, hence the inner scope.
        Engine::Loader loader(file, path.c_str());
        // The file here is a bare body block without a root record, so its leading count has to be
        // read before the records.
        loader.ReadChunkCount();
        node.Load(loader);
        EXPECT_FALSE(node.shared);
        EXPECT_EQ(node.name, "kept");
        // Just the local node; the inline object in the file was passed over without being built.
        EXPECT_EQ(NodeCounts().constructed, 1);
        EXPECT_STREQ(loader.GetPath(), path.c_str());
    }
    std::fclose(file);
}

TEST_F(LoaderTest, CorruptFramingEndsTheBlockAndKeepsDefaults) {
    struct Case {
        const char* what;
        std::string body;
        const char* name;
        int32_t value;
    };
    const std::string name = Record(kTagName, Str("a"));
    const std::string value = Record(kTagValue, U32(5));
    // Two kinds of damage are told apart. A wrong size leaves no way to find the next record, so
    // the block ends: with size 4, less than the 8 bytes of tag and size, the intact value record
    // behind it is not read and the value stays 0. Damage inside a payload costs only that field:
    // a string claiming 100 bytes in a record that has 3 after the length leaves the name empty,
    // yet the next record still sets the value to 5.
    const Case cases[] = {
        {"size below 8", U32(3) + name + U32(kTagValue) + U32(4) + value, "a", 0},
        {"size past the block", U32(3) + name + U32(kTagValue) + U32(1000) + U32(9), "a", 0},
        {"count above the records present", U32(1000) + name + value, "a", 5},
        {"count of zero", U32(0) + name, "", 0},
        {"string longer than its record", U32(2) + Record(kTagName, U32(100) + "abc") + value, "", 5},
        {"value cut short", U32(2) + Record(kTagValue, "ab") + name, "a", 0},
        {"offset past the end", U32(2) + Record(kTagShared, Field(Elsewhere(1, 0xFFFFFF00))) + name, "a", 0},
        {"huge id", U32(2) + Record(kTagShared, Field(Inline(0xFFFFFFF0, NamedBody("x")))) + name, "a", 0},
    };
    for (const Case& c : cases) {
        NodeCounts() = Counts();
        {
            PointerTo<Node> root = LoadBytes(RootFile(Inline(0, c.body)));
            ASSERT_TRUE(root) << c.what;
            EXPECT_EQ(root.Get()->name, c.name) << c.what;
            EXPECT_EQ(root.Get()->value, c.value) << c.what;
            EXPECT_FALSE(root.Get()->shared) << c.what;
            // Only the root: neither the bad offset nor the huge id led to an object being built.
            EXPECT_EQ(NodeCounts().constructed, 1) << c.what;
        }
        EXPECT_EQ(NodeCounts().Alive(), 0) << c.what;
    }
}

TEST_F(LoaderTest, HugeIdsAllocateNothing) {
    const std::string path =
        m_dir.Write("ids.bin", Block({Record(kTagShared, Field(Inline(0xFFFFFFF0, Block({})))),
                                      Record(kTagShared, Field(Elsewhere(0x7FFFFFFF, 0))),
                                      Record(kTagShared, Field(Inline(0xFFFFFFFF, Block({}))))}));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    {
        Engine::PointerMapper mapper;
        Engine::Loader top(file, path.c_str());
        // A second loader on the same file, this time with a mapper, so pointer fields are
        // processed. Declared after the mapper and the first loader, it is destroyed before both.
        Engine::Loader loader(top, &mapper);
        loader.ReadChunkCount();
        Node node;
        node.Load(loader);
        EXPECT_FALSE(node.shared);
        // Ids this large are turned down before anything is recorded for them, so a few bytes of
        // input cannot demand a huge table.
        EXPECT_EQ(mapper.GetObjectCount(), 0u);
    }
    std::fclose(file);
}

TEST_F(LoaderTest, DeepNestingStopsAtAFixedDepth) {
    // 3,000 nested children: each level is a body block of one child record
    // holding an inline object, whose body is the next level.
    const int levels = 3000;
    std::vector<std::string> prefixes;
    // Each size covers everything nested inside it, so the sizes are worked out from the innermost
    // level outwards. The first round gives an inline size of 8 + 4 + 4 = 16, a child size of 8 +
    // 4 + 16 = 28 and a body of 4 + 28 = 32; each further level adds another 28 bytes.
    uint32_t innerSize = 4; // innermost body: a count of 0
    for (int level = levels; level >= 1; --level) {
        const uint32_t inlineSize = 8 + 4 + innerSize;
        const uint32_t childSize = 8 + 4 + inlineSize;
        // In order: record count, child tag and size, pointer count, inline tag and size, id. The
        // level serves as the id, which keeps ids distinct and leaves 0 to the root.
        prefixes.push_back(U32(1) + U32(kTagChild) + U32(childSize) + U32(1) +
                           U32(Engine::kChunkTagInlineObject) + U32(inlineSize) +
                           U32(static_cast<uint32_t>(level)));
        innerSize = 4 + childSize;
    }
    std::string inner;
    // The prefixes were collected from the innermost level outwards, so they are joined in
    // reverse. Nothing follows a nested body, so no closing parts are needed.
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) {
        inner += *it;
    }
    inner += U32(0);
    ASSERT_EQ(inner.size(), innerSize);
    {
        PointerTo<Node> root = LoadBytes(RootFile(Inline(0, inner)));
        ASSERT_TRUE(root);
        int depth = 0;
        for (Node* n = root.Get(); !n->children.empty(); n = n->children[0].Get()) {
            ++depth;
        }
        // Only a range is checked: nesting of ordinary depth must load, and the full 3,000 levels
        // must not. The exact limit may change without touching this test.
        EXPECT_GT(depth, 100);
        EXPECT_LT(depth, levels);
        // Release the chain from the top so no destructor recursion runs 3,000 deep.
        while (!root.Get()->children.empty()) {
            // Takes its own reference to the child before the list is cleared. Without it,
            // clearing would destroy the child and, through it, the rest of the chain by
            // recursion.
            PointerTo<Node> next = root.Get()->children[0];
            root.Get()->children.clear();
            root = next;
        }
    }
}

TEST_F(LoaderTest, TruncatedFilesLoadWithoutHarm) {
    const std::string full = SavedGraph();
    ASSERT_GT(full.size(), 100u);
    // Covers each possible cut, from an empty file to one that lacks only its last byte. The
    // result may be null or a partial graph and is dropped at once.
    for (std::size_t length = 0; length < full.size(); ++length) {
        LoadBytes(full.substr(0, length));
        CutStrongLinks();
    }
    // The uncut bytes still load in full, so the loop above worked on shortened forms of a good
    // file.
    PointerTo<Node> whole = LoadBytes(full);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.Get()->children.size(), 3u);
}

TEST_F(LoaderTest, EveryByteCorruptedLoadsWithoutHarm) {
    const std::string full = SavedGraph();
    for (std::size_t at = 0; at < full.size(); ++at) {
        // Three values at each position, enough to hit counts, sizes, ids, offsets and tags in
        // turn. What comes out is not compared; the load must return, and TearDown must find no
        // object left.
        for (unsigned char value : {0x00, 0x07, 0xFF}) {
            std::string bytes = full;
            bytes[at] = static_cast<char>(value);
            LoadBytes(bytes);
            // A changed id can turn a shared link into one that leads back to its owner, and such
            // a strong cycle is never released by reference counts alone. It has to be broken here
            // for the counters to balance.
            CutStrongLinks();
        }
    }
}
