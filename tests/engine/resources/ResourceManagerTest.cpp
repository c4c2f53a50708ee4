/*
 * Exercises the resource manager from path building to drawn pixels. A test that calls GetInstance
 * itself starts with a manager that has the folder "." and just a program pool, while Manager()
 * from the fixture hands out one whose pools exist and whose folder is "res". Tests write small
 * files below that folder, ask the manager for the objects made from them and compare pointers,
 * which tells a cached object from one loaded again. Clear, Reset, InvalidateGLResources and
 * DestroyInstance can end objects that a test still holds, so a held pointer that reads as empty
 * is itself a checked result.
 */
#include "engine/resources/ResourceManager.h"

#include "engine/core/StringUtil.h"
#include "engine/render/GLFont.h"
#include "engine/render/GLFontPool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/ImagePool.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SpriteCut.h"
#include "tests/engine/resources/ResourceManagerFixture.h"
#include "devworld/MeshFixture.h"
#include "tests/support/NullPointerAllowance.h"
#include "tests/support/TextureReadback.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace {

using Engine::PointerTo;
using Engine::WeakPointerTo;
using Game::ResourceManager;
using Game::ResourcePath;
namespace Fx = TestSupport::MeshFixture;

// The font comes from the machine that runs the tests. Font names given to the manager are looked
// up below the resource folder, so a test that draws first copies the file there and stops if the
// copy fails.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class ResourceManagerTest : public TestSupport::ResourceManagerFixture {};

TEST_F(ResourceManagerTest, ResourcePathJoinsDirectoryFolderAndName) {
    // Paths are built from text alone here, so "/d" need not exist. Writing the buffer directly
    // gives the expected strings a short, fixed start.
    std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "/d");
    // Without a manager the folder is ".".
    EXPECT_STREQ(ResourcePath("ui/a.png").c_str(), "/d/./ui/a.png");
    ResourceManager::GetInstance()->SetResourceFolder("res");
    EXPECT_STREQ(ResourcePath("ui/a.png").c_str(), "/d/res/ui/a.png");
    EXPECT_STREQ(ResourcePath(std::string("b")).c_str(), "/d/res/b");
    EXPECT_STREQ(ResourcePath().c_str(), "");

    // "/d/res/" is 7 characters: a name of 1,016 fits exactly in 1,023, one more is refused whole.
    EXPECT_EQ(std::strlen(ResourcePath(std::string(1016, 'n')).c_str()), 1023u);
    // 7 + 1,017 = 1,024 characters is one too many. The result is empty rather than cut, since a
    // shortened name could name some other file.
    EXPECT_TRUE(ResourcePath(std::string(1017, 'n')).IsEmpty());
    EXPECT_FALSE(Engine::IsFileExist(ResourcePath(std::string(4000, 'n')).c_str()));
}

TEST_F(ResourceManagerTest, FoldersOf512CharactersOrMoreAreRefused) {
    PointerTo<ResourceManager>& manager = ResourceManager::GetInstance();
    manager->SetResourceFolder("res");
    // 512 characters are one too many: the call changes nothing, and the folder set before it
    // stays in force. 511 is the longest folder that is taken.
    manager->SetResourceFolder(std::string(512, 'f').c_str());
    EXPECT_STREQ(manager->GetResourceFolder(), "res");
    manager->SetResourceFolder(std::string(511, 'f').c_str());
    EXPECT_EQ(std::strlen(manager->GetResourceFolder()), 511u);
}

// The program pool is there from the start, while the texture and mesh pools are still missing.
// Texture requests check for that and give back an empty pointer.
TEST_F(ResourceManagerTest, AFreshManagerHasFolderDotAndNoPools) {
    PointerTo<ResourceManager>& manager = ResourceManager::GetInstance();
    ASSERT_TRUE(manager);
    EXPECT_STREQ(manager->GetResourceFolder(), ".");
    EXPECT_FALSE(manager->GetTexturePool().Get());
    EXPECT_FALSE(manager->GetMeshPool().Get());
    EXPECT_TRUE(manager->GetProgramPool().Get());
    EXPECT_FALSE(manager->GetTexture("a.png", 0, false));
    EXPECT_FALSE(manager->GetProfileTexture("a.png"));

    {
        // Within this scope, accesses through an empty pointer are counted instead of failing the
        // test. The three calls add up to four, so at least one of them goes through more than one
        // missing pool.
        TestSupport::NullPointerAllowance missingPools;
        EXPECT_FALSE(manager->GetFont("font.ttf", 16, 16));
        EXPECT_FALSE(manager->GetAnimation("a.vya", true));
        manager->SetCacheMode(0, 0);
        EXPECT_EQ(missingPools.Count(), 4u);
    }
    // The frame step, the context-loss step and clearing skip missing pools (no empty access).
    manager->Update(0.016);
    manager->Clear();
}

TEST_F(ResourceManagerTest, DestroyInstanceEndsTheManagerForEveryHolder) {
    // A strong pointer and a weak one watch the same teardown. DestroyInstance ends the object
    // itself, so even the strong holder reads as empty afterwards, and the program pool goes with
    // its manager.
    PointerTo<ResourceManager> held = ResourceManager::GetInstance();
    WeakPointerTo<Engine::GLProgramPool> programs = held->GetProgramPool();
    ASSERT_TRUE(programs.Get());
    ResourceManager::DestroyInstance();
    EXPECT_FALSE(held);
    EXPECT_FALSE(programs.Get());

    PointerTo<ResourceManager>& fresh = ResourceManager::GetInstance();
    ASSERT_TRUE(fresh);
    // The old pointer still refers to the ended manager, so it differs from the new one even if
    // both objects were given the same address.
    EXPECT_FALSE(fresh == held);
    EXPECT_TRUE(fresh->GetProgramPool().Get());
    EXPECT_FALSE(fresh->GetProgramPool() == programs);
}

TEST_F(ResourceManagerTest, InitializeMakesThePoolsInTheirModes) {
    ResourceManager& manager = Manager();
    PointerTo<Engine::GLTexturePool> textures(manager.GetTexturePool());
    PointerTo<Engine::MeshPool> meshes(manager.GetMeshPool());
    ASSERT_TRUE(textures);
    ASSERT_TRUE(meshes);
    EXPECT_TRUE(textures->IsWeakMode());
    EXPECT_FALSE(manager.GetProfileTexturePool()->IsWeakMode());
    EXPECT_TRUE(meshes->IsWeakCaching());
    // The mesh pool works on the manager's own texture and program pools. With pools of its own, a
    // texture used by a mesh and also asked for directly would be loaded twice.
    EXPECT_TRUE(meshes->GetTexturePool() == textures);
    EXPECT_TRUE(meshes->GetProgramPool() == PointerTo<Engine::GLProgramPool>(manager.GetProgramPool()));
    EXPECT_EQ(manager.GetFontPool()->GetLibrary(), Game::GameManager::GetInstance().GetFreeTypeLibrary());
    EXPECT_TRUE(manager.GetImagePool());

    // Strong caching for a battle, weak again after a reset.
    manager.SetCacheMode(0, 0);
    // SetCacheMode changes the texture pool and the mesh pool together.
    EXPECT_FALSE(textures->IsWeakMode());
    EXPECT_FALSE(meshes->IsWeakCaching());
    manager.Reset();
    // Both pools are fetched again after Reset, because a pointer taken before it may refer to a
    // pool that has been replaced. The folder is not part of what Reset restores.
    EXPECT_TRUE(PointerTo<Engine::GLTexturePool>(manager.GetTexturePool())->IsWeakMode());
    EXPECT_TRUE(PointerTo<Engine::MeshPool>(manager.GetMeshPool())->IsWeakCaching());
    EXPECT_STREQ(manager.GetResourceFolder(), "res");
}

TEST_F(ResourceManagerTest, ClearDropsPoolsAndCachesAndFinalizeRestoresTheFolder) {
    ResourceManager& manager = Manager();
    WriteTable("ux/ui_text.txt", {{"a", "A"}});
    // This read puts the table into the text cache. The file is rewritten after Clear, so the
    // answer "B" below proves that the cache was dropped and not just the pools.
    EXPECT_EQ(manager.GetUIText("a"), Engine::StringToUTF8("A"));
    PointerTo<Engine::GLTexture> blank = manager.GetBlankTexture();
    manager.Clear();
    EXPECT_FALSE(manager.GetTexturePool().Get());
    EXPECT_FALSE(manager.GetFontPool());
    // The blank texture stays until the defaults are restored.
    EXPECT_TRUE(manager.GetBlankTexture() == blank);
    WriteTable("ux/ui_text.txt", {{"a", "B"}});
    EXPECT_EQ(manager.GetUIText("a"), Engine::StringToUTF8("B"));
    // Finalize goes further than Clear: the folder is "." again and the blank texture is given up,
    // so the next request makes another one.
    manager.Finalize();
    EXPECT_STREQ(manager.GetResourceFolder(), ".");
    EXPECT_FALSE(manager.GetBlankTexture() == blank);
}

TEST_F(ResourceManagerTest, UpdateClearsTheFontsGlyphUsage) {
    ResourceManager& manager = Manager();
    Engine::MakeDirectories(Res("font"));
    ASSERT_TRUE(Engine::CopyFile(kDejaVu, Res("font/DejaVuSans.ttf")));
    PointerTo<Engine::GLFont> font = manager.GetFont("font/DejaVuSans.ttf", 16, 16);
    ASSERT_TRUE(font->BeginDraw());
    font->DrawAt("ab", 0, 20, kWidth, kHeight);
    font->EndDraw();
    // Adds up the use counts of all glyph slots. Drawing "ab" uses two glyphs once each, so the
    // sum is 2 until the frame step sets the counts back to 0.
    auto used = [&font] {
        uint32_t total = 0;
        for (const auto& slot : font->GetSlots()) {
            total += slot.second;
        }
        return total;
    };
    EXPECT_EQ(used(), 2u);
    manager.Update(0.016);
    EXPECT_EQ(used(), 0u);
}

TEST_F(ResourceManagerTest, BlankTextureIsOneOpaqueBluePixel) {
    ResourceManager& manager = Manager();
    PointerTo<Engine::GLTexture>& blank = manager.GetBlankTexture();
    ASSERT_TRUE(blank);
    // The getter hands out a reference to the one pointer the manager keeps, so two calls must
    // yield the same address and not just equal pointers.
    EXPECT_TRUE(&manager.GetBlankTexture() == &blank);
    EXPECT_EQ(blank->GetFormat(), 4);
    EXPECT_EQ(blank->GetImageWidth(), 1);
    EXPECT_EQ(blank->GetImageHeight(), 1);
    // One pixel is four bytes in the order red, green, blue, alpha: 0, 0, 255, 255 is full blue at
    // full opacity.
    const std::vector<uint8_t> pixel = TestSupport::ReadTextureLevel(blank->GetHandle(), 0, 1, 1);
    EXPECT_EQ(pixel, (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0xFF}));
}

// After a context loss the old GL names mean nothing, and deleting them could hit new objects that
// were given the same numbers. The context in this test stays alive, so each old name can still be
// asked for afterwards to prove that no delete call was made for it.
TEST_F(ResourceManagerTest, InvalidateKeepsTheMeshPoolRebuildsTheOthersAndDeletesNoGLName) {
    ResourceManager& manager = Manager();
    ASSERT_TRUE(Fx::SaveMeshFile(Res("m.vym"), Fx::Node::Named("m")));
    Engine::MakeDirectories(Res("font"));
    ASSERT_TRUE(Engine::CopyFile(kDejaVu, Res("font/DejaVuSans.ttf")));
    // A set without any cuts is enough here, since the test needs just the texture that the set
    // names.
    std::ofstream(Res("a.vyc"))
        << "Version 3\nTexture a.png\nWidth 4\nHeight 4\nFit 1\nWorld 20\nPPU 51.2\nHeader\n";

    PointerTo<Engine::MeshNode> mesh = manager.GetAnimation("m.vym", false);
    ASSERT_TRUE(mesh);
    PointerTo<Engine::GLTexture> blank = manager.GetBlankTexture();
    // There is no such file, yet the manager returns a texture object with a GL name of its own.
    PointerTo<Engine::GLTexture> texture = manager.GetTexture("missing.png", 0, false);
    PointerTo<Engine::GLTexture> profile = manager.GetProfileTexture("p.png");
    PointerTo<Engine::GLFont> font = manager.GetFont("font/DejaVuSans.ttf", 16, 16);
    PointerTo<Game::SpriteCut> cut = manager.GetSpriteCut("a.vyc");
    PointerTo<Engine::GLTexture> atlas = cut->GetTexture();
    ASSERT_TRUE(blank && texture && profile && font && atlas);
    // The numbers are copied out before the call, because the objects that hold them are gone or
    // emptied after it.
    const unsigned names[] = {blank->GetHandle(), texture->GetHandle(), profile->GetHandle(),
                              atlas->GetHandle(), font->GetAtlasTexture()};
    const unsigned fontProgram = font->GetProgram()->GetProgram();

    const Engine::MeshPool* meshPool = PointerTo<Engine::MeshPool>(manager.GetMeshPool()).Get();
    // Watched, not held: a replaced pool is told apart by its reference, as a new one may take the
    // freed pool's address.
    const Engine::WeakPointerTo<Engine::GLTexturePool> texturePool(manager.GetTexturePool());
    PointerTo<Engine::GLFontPool> fontPool = manager.GetFontPool();
    PointerTo<Engine::ImagePool> imagePool = manager.GetImagePool();
    manager.InvalidateGLResources();

    PointerTo<Engine::MeshPool> meshesAfter(manager.GetMeshPool());
    EXPECT_EQ(meshesAfter.Get(), meshPool);
    EXPECT_TRUE(meshesAfter->IsWeakCaching());
    // The mesh pool survives but must be joined to the new texture pool; otherwise meshes loaded
    // later would go on using the pool that was dropped.
    EXPECT_TRUE(meshesAfter->GetTexturePool() == PointerTo<Engine::GLTexturePool>(manager.GetTexturePool()));
    // The same tree comes back without a new load, so its cache entry outlived the call.
    EXPECT_TRUE(manager.GetAnimation("m.vym", false) == mesh);
    EXPECT_FALSE(texturePool == PointerTo<Engine::GLTexturePool>(manager.GetTexturePool()));
    EXPECT_FALSE(manager.GetFontPool() == fontPool);
    EXPECT_FALSE(manager.GetImagePool() == imagePool);
    // The test still holds these pointers, but the objects behind them were ended, so they read as
    // empty.
    EXPECT_FALSE(blank);
    EXPECT_FALSE(font);
    EXPECT_FALSE(texture);
    // The set is not cached any more; its own texture was forgotten.
    EXPECT_FALSE(manager.GetSpriteCut("a.vyc") == cut);
    for (unsigned name : names) {
        EXPECT_TRUE(glIsTexture(name)) << name;
    }
    EXPECT_TRUE(glIsProgram(fontProgram));
}

TEST_F(ResourceManagerTest, SpriteCutSetsAreSharedWhileHeldAndFailuresAreCached) {
    ResourceManager& manager = Manager();
    // After the heading line a cut takes two lines: its name, then its numbers beginning with the
    // id. The file written below therefore holds cut 1 with the name "one".
    const std::string body =
        "Version 3\nTexture a.png\nWidth 100\nHeight 100\nFit 0\nWorld 20\nPPU 10\nName Id\n";
    std::ofstream(Res("a.vyc")) << body << "one\n1 0 0 10 10 0 0 0 0 0 0\n";
    PointerTo<Game::SpriteCut> first = manager.GetSpriteCut("a.vyc");
    EXPECT_EQ(first->GetCutById(1).name, "one");
    // The file changes while the set is still held, and the request returns the held set without
    // looking at the file. Once the last holder lets go, the weak entry is gone and the next
    // request reads "two".
    std::ofstream(Res("a.vyc")) << body << "two\n1 0 0 10 10 0 0 0 0 0 0\n";
    EXPECT_TRUE(manager.GetSpriteCut("a.vyc") == first);
    first.Release();
    EXPECT_EQ(manager.GetSpriteCut("a.vyc")->GetCutById(1).name, "two");

    // A missing file gives an empty set rather than an empty pointer, and that set is shared like
    // any other.
    PointerTo<Game::SpriteCut> missing = manager.GetSpriteCut("missing.vyc");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetCuts().count, 0);
    EXPECT_TRUE(manager.GetSpriteCut("missing.vyc") == missing);
}

// 101 strong pictures are allowed; the next request empties the pool and leaves a weak one in its place.
TEST_F(ResourceManagerTest, ProfileTexturesAreEmptiedAt101) {
    ResourceManager& manager = Manager();
    PointerTo<Engine::GLTexture> first = manager.GetProfileTexture("p0.png");
    for (int i = 1; i < 101; ++i) {
        // Nobody keeps these textures, so it is the strong pool that holds them: p0 and p1 to p100
        // make 101 entries.
        ASSERT_TRUE(manager.GetProfileTexture(("p" + std::to_string(i) + ".png").c_str()));
    }
    EXPECT_EQ(manager.GetProfileTexturePool()->GetCount(), 101u);
    EXPECT_TRUE(first);
    EXPECT_TRUE(manager.GetProfileTexture("another.png"));
    EXPECT_FALSE(first);
    EXPECT_TRUE(manager.GetProfileTexturePool()->IsWeakMode());
    // The texture of the last request was a temporary that ended with its statement, and a weak
    // pool keeps no entry alive, so the count is back at 0.
    EXPECT_EQ(manager.GetProfileTexturePool()->GetCount(), 0u);
    // An explicit reset does the same.
    manager.Reset();
    EXPECT_FALSE(manager.GetProfileTexturePool()->IsWeakMode());
    manager.ResetProfileTexturePool();
    EXPECT_TRUE(manager.GetProfileTexturePool()->IsWeakMode());
}

TEST_F(ResourceManagerTest, TexturesComeFromTheResourceFolderOrAGivenPath) {
    ResourceManager& manager = Manager();
    PointerTo<Engine::GLTexture> a = manager.GetTexture("a.png", 0, false);
    // With the last argument true the name is used as a finished path, with false the folder is
    // put in front of it. Both forms reach the same file and share one cached texture, while
    // "a.png" taken as a finished path is another file and so another texture.
    EXPECT_TRUE(manager.GetTexture(ResourcePath("a.png").c_str(), 0, true) == a);
    EXPECT_FALSE(manager.GetTexture("a.png", 0, true) == a);
}

// Children of a loaded tree are sorted by descending world x once, when the tree is loaded.
TEST_F(ResourceManagerTest, AnimationsAreSortedOnlyWhenFreshlyLoaded) {
    ResourceManager& manager = Manager();
    PointerTo<Fx::Node> root = Fx::Node::Named("root");
    for (float x : {1.0f, 3.0f, 2.0f}) {
        PointerTo<Fx::Node> child = Fx::Node::Add(root, Fx::Node::Named("c" + std::to_string(int(x))));
        // Element 12 of the matrix is the x translation. The children are added in the order 1, 3,
        // 2, which is neither ascending nor descending, so a sort in either direction would show.
        child->world.m[12] = x;
    }
    ASSERT_TRUE(Fx::SaveMeshFile(Res("a.vya"), root));
    // The same tree under a second name gets its own cache entry, so the sorted load above cannot
    // influence this one.
    ASSERT_TRUE(Fx::SaveMeshFile(Res("b.vya"), root));
    auto order = [](const PointerTo<Engine::MeshNode>& tree) {
        std::string names;
        for (const PointerTo<Engine::MeshNode>& child : tree->children) {
            names += child->name + " ";
        }
        return names;
    };
    PointerTo<Engine::MeshNode> sorted = manager.GetAnimation("a.vya", true);
    EXPECT_EQ(order(sorted), "c3 c2 c1 ");
    PointerTo<Engine::MeshNode> unsorted = manager.GetAnimation("b.vya", false);
    EXPECT_EQ(order(unsorted), "c1 c3 c2 ");
    // The tree is still held by the pointer above and comes from the cache, so asking for sorting
    // now has no effect.
    EXPECT_EQ(order(manager.GetAnimation("b.vya", true)), "c1 c3 c2 ");
}

TEST_F(ResourceManagerTest, CompareAnimationNodesIsAStrictWeakOrdering) {
    auto node = [](float x) {
        PointerTo<Engine::MeshNode> n;
        n.Create()->worldMatrix.MakeIdentity();
        n->worldMatrix.m[12] = x;
        return n;
    };
    const PointerTo<Engine::MeshNode> none;
    // Ending the object through a second pointer leaves a pointer that was set once but now reads
    // as empty. It has to rank equal to one that was never set: neither comes before the other.
    PointerTo<Engine::MeshNode> destroyed = node(1);
    PointerTo<Engine::MeshNode> alias = destroyed;
    alias.Destroy();
    const PointerTo<Engine::MeshNode> live = node(0);
    const PointerTo<Engine::MeshNode> nan = node(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(Game::CompareAnimationNodes(live, none));
    EXPECT_FALSE(Game::CompareAnimationNodes(none, live));
    EXPECT_TRUE(Game::CompareAnimationNodes(live, destroyed));
    EXPECT_FALSE(Game::CompareAnimationNodes(none, destroyed));
    EXPECT_FALSE(Game::CompareAnimationNodes(destroyed, none));
    // NaN compares false with every number, so a plain x comparison would make it equal to all of
    // them and break the ordering. It ranks behind usable nodes instead, and not before itself.
    EXPECT_TRUE(Game::CompareAnimationNodes(live, nan));
    EXPECT_FALSE(Game::CompareAnimationNodes(nan, live));
    EXPECT_FALSE(Game::CompareAnimationNodes(nan, nan));
    EXPECT_TRUE(Game::CompareAnimationNodes(node(2), node(1)));
    EXPECT_FALSE(Game::CompareAnimationNodes(node(1), node(1)));

    std::vector<PointerTo<Engine::MeshNode>> nodes;
    // Of the 200 entries 29 are empty (multiples of 7), 16 are infinite (multiples of 11 that are
    // not multiples of 7) and 155 have x from 0 to 12 with many repeats. std::sort may leave its
    // range when the comparison is inconsistent, so a mixed list of this size tests it well.
    for (int i = 0; i < 200; ++i) {
        nodes.push_back(i % 7 == 0    ? none
                        : i % 11 == 0 ? node(std::numeric_limits<float>::infinity())
                                      : node(i % 13));
    }
    std::sort(nodes.begin(), nodes.end(), &Game::CompareAnimationNodes);
    // Finds the end of the usable nodes. Positive infinity would come first by descending x, but
    // it is grouped with the empty pointers at the back, in no fixed order among them.
    auto firstNull = std::find_if(nodes.begin(), nodes.end(), [](const PointerTo<Engine::MeshNode>& n) {
        return !n || std::isinf(n->worldMatrix.m[12]);
    });
    EXPECT_TRUE(std::is_sorted(nodes.begin(), firstNull, &Game::CompareAnimationNodes));
    EXPECT_TRUE(std::all_of(firstNull, nodes.end(), [](const PointerTo<Engine::MeshNode>& n) {
        return !n || std::isinf(n->worldMatrix.m[12]);
    }));
}

TEST_F(ResourceManagerTest, FileHeadLinesKeepTwoLinesOfAtMost511Bytes) {
    ResourceManager& manager = Manager();
    const std::string longLine(600, 'x');
    std::ofstream(Res("one.txt")) << "font.vyc\n";
    std::ofstream(Res("two.txt")) << "  font.vyc  \r\n\n  prefix_\nthird\n";
    std::ofstream(Res("long.txt")) << longLine << "\nsecond\n";
    std::ofstream(Res("blank.txt")) << "\nfirst\nsecond\n";
    // The first line loses its line end but keeps its blanks; the second is the next line that is
    // not blank, without its leading blanks. Of 600 characters 511 are kept and the rest is
    // skipped, so "second" is still found. An empty first line gives two empty results, whatever
    // follows it.
    const struct {
        const char* name;
        std::string first, second;
    } cases[] = {
        {"one.txt", "font.vyc", ""},
        {"two.txt", "  font.vyc  ", "prefix_"},
        {"long.txt", longLine.substr(0, 511), "second"},
        {"blank.txt", "", ""},
        {"missing.txt", "", ""},
    };
    for (const auto& c : cases) {
        const auto lines = manager.GetFileHeadLines(c.name);
        EXPECT_EQ(lines.first, c.first) << c.name;
        EXPECT_EQ(lines.second, c.second) << c.name;
    }
    // Cached, the missing file too.
    std::ofstream(Res("missing.txt")) << "now\n";
    EXPECT_EQ(manager.GetFileHeadLines("missing.txt").first, "");
}

// DejaVu Sans through the manager draws X in the text colour, Y in red and Z in the text colour again.
TEST_F(ResourceManagerTest, DrawsTaggedTextWithAFontFromTheResourceFolder) {
    ResourceManager& manager = Manager();
    Engine::MakeDirectories(Res("font"));
    ASSERT_TRUE(Engine::CopyFile(kDejaVu, Res("font/DejaVuSans.ttf")));
    PointerTo<Engine::GLFont> font = manager.GetFont("font/DejaVuSans.ttf", 16, 16);
    ASSERT_TRUE(font);
    // The tag with a colour switches to it and the empty tag goes back to the text colour. Tags
    // take no room, so the measured width is that of the three letters.
    const std::basic_string<unsigned int> text = Engine::UTF8ToU32String("X[#FF0000]Y[#]Z");
    const int width = font->MeasureWidth(text);
    ASSERT_GT(width, 20);
    ASSERT_LT(width, kWidth);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ASSERT_TRUE(font->BeginDraw());
    // Green text beside red text keeps the channels apart: a lit green pixel can come just from X
    // or Z, and a lit red one just from Y.
    font->SetTextColors(Engine::Color(0, 1, 0, 1), Engine::Color(1, 1, 1, 1));
    font->DrawAt(text.c_str(), 2, 30, kWidth, kHeight);
    font->EndDraw();
    glDisable(GL_BLEND);

    const std::basic_string<unsigned int> x = Engine::UTF8ToU32String("X");
    const std::basic_string<unsigned int> xy = Engine::UTF8ToU32String("XY");
    const int xEnd = 2 + font->MeasureWidth(x);
    const int yEnd = 2 + font->MeasureWidth(xy);
    // Counts the pixels in columns x0 up to but not including x1 whose channel is above 128. It
    // scans the full height, so the result does not depend on where the baseline lies.
    auto count = [this](int x0, int x1, int channel) {
        int lit = 0;
        for (int px = x0; px < x1; ++px) {
            for (int py = 0; py < kHeight; ++py) {
                lit += ReadPixel(px, py)[static_cast<size_t>(channel)] > 128 ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_GT(count(2, xEnd, 1), 5);
    EXPECT_EQ(count(2, xEnd, 0), 0);
    EXPECT_GT(count(xEnd, yEnd, 0), 5);
    EXPECT_EQ(count(xEnd, yEnd, 1), 0);
    EXPECT_GT(count(yEnd, 2 + width, 1), 5);
    EXPECT_EQ(count(yEnd, 2 + width, 0), 0);
    // One column is left free for a soft edge. Any light beyond it would mean that the tags
    // themselves were drawn.
    EXPECT_EQ(count(2 + width + 1, kWidth, 1), 0);
}

} // namespace
