/*
 * Tests the text format of sprite cut sets and the values worked out from it. Each set is written
 * as a file in the resource folder, loaded, and asked for its header values, its cuts by name or
 * id, and its pixels per unit. Some of these answers depend on the atlas texture, which GetTexture
 * looks up through the resource manager, so those tests also write an image or clear the pool
 * first. Files of another version, missing files, short numbers and over-long lines are loaded as
 * well.
 */
#include "engine/scene/SpriteCut.h"

#include "engine/render/GLTexture.h"
#include "engine/render/TextureQuality.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/resources/ResourceManagerFixture.h"
#include "devworld/PNGWriter.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <string>

namespace {

using Engine::PointerTo;
using Game::SpriteCut;

// Eight lines read by their position: other tests write T, W or PPU as the key and load just the
// same. The texture name contains a space, so a value runs to the end of its line. The last line
// is a column heading and gives no cut.
const std::string kHeader = "Version 3\n"
                            "Texture ui/atlas one.png\n"
                            "Width 512\n"
                            "Height 512\n"
                            "Fit 1\n"
                            "World 20\n"
                            "PixelsPerUnit 51.2\n"
                            "Name Id Left Top Right Bottom BL BT BR BB PX PY\n";

class SpriteCutTest : public TestSupport::ResourceManagerFixture {
protected:
    // A set loaded from `text`, written as a file of the resource folder.
    PointerTo<SpriteCut> Load(const std::string& text) {
        m_dir.Write("res/set.vyc", text);
        PointerTo<SpriteCut> set;
        set.Create();
        // The result is dropped on purpose of use: a set whose file was refused is returned like
        // any other, so that a test can look at what it holds.
        set->Load(Res("set.vyc").c_str());
        return set;
    }

    void WriteAtlas(const std::string& name, int width, int height) {
        TestSupport::PNGWriter png;
        png.width = width;
        png.height = height;
        // Colour type 6 is RGBA in PNG, hence four samples for each pixel below.
        png.colorType = 6;
        png.samples.assign(static_cast<size_t>(width * height * 4), 200);
        m_dir.Write("res/" + name, png.Encode());
    }
};

TEST_F(SpriteCutTest, ReadsTheHeaderAndDividesCutsByTheDeclaredSize) {
    // A cut takes two lines, its name and then its id with ten numbers. The name may hold spaces,
    // as "button big ok" does.
    PointerTo<SpriteCut> set = Load(kHeader + "button big ok\n"
                                              "7 0 0 256 128 8 16 32 64 128.5 64.25\n"
                                              "icon\n"
                                              "8 256 128 512 512 0 0 0 0 0 0\n");
    EXPECT_EQ(set->GetTextureName(), "ui/atlas one.png");
    uint32_t width = 0;
    uint32_t height = 0;
    set->GetTextureSize(width, height);
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(height, 512u);
    EXPECT_TRUE(set->GetFitToTexture());
    EXPECT_EQ(set->GetWorldWidth(), 20.0f);
    ASSERT_EQ(set->GetCuts().count, 2);

    const SpriteCut::CutInfo& cut = set->GetCutByName("button big ok");
    EXPECT_EQ(cut.id, 7u);
    // Edges, borders and pivot are all pixels over the declared 512: right is 256 / 512 = 0.5 and
    // bottom 128 / 512 = 0.25. No image is written here, so the header alone sets the divisor.
    const float expected[] = {0,           0,           0.5f,        0.25f,        8 / 512.0f,
                              16 / 512.0f, 32 / 512.0f, 64 / 512.0f, 128.5f / 512, 64.25f / 512};
    const float actual[] = {cut.left,      cut.top,         cut.right,        cut.bottom, cut.borderLeft,
                            cut.borderTop, cut.borderRight, cut.borderBottom, cut.pivotU, cut.pivotV};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
    }
    EXPECT_EQ(set->GetCutById(8).name, "icon");
    EXPECT_FLOAT_EQ(set->GetCutById(8).bottom, 1.0f);
}

TEST_F(SpriteCutTest, LookupsTakeTheFirstMatchOrASharedPlaceholder) {
    PointerTo<SpriteCut> set = Load(kHeader + "a\n1 1 0 0 0 0 0 0 0 0 0\n"
                                              "a\n2 2 0 0 0 0 0 0 0 0 0\n"
                                              "b\n1 3 0 0 0 0 0 0 0 0 0\n"
                                              "zero\n0 4 0 0 0 0 0 0 0 0 0\n");
    // Two cuts are named "a" and two have the id 1. The earlier one in the file wins in both
    // lookups.
    EXPECT_EQ(set->GetCutByName("a").id, 1u);
    EXPECT_EQ(set->GetCutById(1).name, "a");
    // Id 0 finds a real cut if the set has one; the "Not Selected" placeholder is for sets that do
    // not.
    EXPECT_EQ(set->GetCutById(0).name, "zero");

    PointerTo<SpriteCut> empty = Load(kHeader);
    const struct {
        const char* name;
        const char* expected;
    } names[] = {{"Not Selected", "Not Selected"}, {"missing", "Not Found"}, {"", "Not Found"}};
    for (const auto& n : names) {
        const SpriteCut::CutInfo& cut = empty->GetCutByName(n.name);
        EXPECT_EQ(cut.name, n.expected);
        EXPECT_EQ(cut.right, 0.0f);
    }
    // Both placeholders carry id 0, so a caller can tell "nothing chosen" from "no such cut" by
    // the name but not by the id.
    EXPECT_EQ(empty->GetCutById(0).name, "Not Selected");
    EXPECT_EQ(empty->GetCutById(0).id, 0u);
    EXPECT_EQ(empty->GetCutById(9).name, "Not Found");
    EXPECT_EQ(empty->GetCutById(9).id, 0u);
}

TEST_F(SpriteCutTest, OtherVersionsAndMissingFilesGiveNoCuts) {
    PointerTo<SpriteCut> version2 =
        Load("Version 2\nTexture a.png\nWidth 64\nHeight 64\nFit 1\nWorld 20\nPPU 1\nH\n"
             "a\n1 0 0 1 1 0 0 0 0 0 0\n");
    EXPECT_EQ(version2->GetCuts().count, 0);
    EXPECT_EQ(version2->GetTextureName(), "");
    // Started at 1 so that the zeros checked below must have been written by the call.
    uint32_t width = 1;
    uint32_t height = 1;
    version2->GetTextureSize(width, height);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
    // Never loaded: no texture is looked up.
    EXPECT_FALSE(version2->GetTexture());

    PointerTo<SpriteCut> missing;
    missing.Create();
    EXPECT_FALSE(missing->Load(Res("none.vyc").c_str()));
    // The path is kept even though the load failed.
    EXPECT_EQ(missing->GetPath(), Res("none.vyc"));
    EXPECT_EQ(missing->GetCuts().count, 0);
    EXPECT_EQ(missing->GetCutByName("a").name, "Not Found");
}

TEST_F(SpriteCutTest, AZeroTextureSizeGivesNonFiniteValuesButLookupsWork) {
    PointerTo<SpriteCut> set =
        Load("Version 3\nTexture a.png\nWidth 0\nHeight 0\nFit 1\nWorld 20\nPPU 51.2\nH\n"
             "a\n1 0 5 10 10 0 0 0 0 0 0\n");
    const SpriteCut::CutInfo& cut = set->GetCutById(1);
    EXPECT_EQ(cut.name, "a");
    // left is 0 / 0, which is NaN; top is 5 / 0 and right 10 / 0, both infinite. Lookups compare
    // the name or id and are not affected.
    EXPECT_TRUE(std::isnan(cut.left));
    EXPECT_TRUE(std::isinf(cut.top));
    EXPECT_FALSE(std::isfinite(cut.right));
}

TEST_F(SpriteCutTest, OverLongNamesAreCutAndTheRestOfTheFileStillReads) {
    const std::string longName(2000, 'n');
    const std::string longKey(400, 'k');
    PointerTo<SpriteCut> set = Load(
        "Version 3\n" + longKey + " " + longName + "\nWidth 100\nHeight 100\nFit 0\n" + "World 20\nPPU 10\n" +
        longName + "\n" + longName + "\n" + "1 10 20 30 40 0 0 0 0 0 0\nnext\n2 0 0 0 0 0 0 0 0 0 0\n");
    // A name keeps its first 1,023 characters and the rest of its line is passed over. Were the
    // rest taken for the next line, each later value would be read one line off; the scale, both
    // cuts and bottom at 40 / 100 = 0.4 show that the reader stays in step.
    EXPECT_EQ(set->GetTextureName(), longName.substr(0, 1023));
    EXPECT_EQ(set->GetPixelsPerUnit(), 10.0f);
    ASSERT_EQ(set->GetCuts().count, 2);
    EXPECT_EQ(set->GetCutById(1).name, longName.substr(0, 1023));
    EXPECT_FLOAT_EQ(set->GetCutById(1).bottom, 0.4f);
    EXPECT_EQ(set->GetCutById(2).name, "next");
}

// A cut whose numbers stop early keeps the earlier cut's values; a number cut at a line end ends the list.
TEST_F(SpriteCutTest, ShortReadsKeepEarlierValuesAndAStuckReadEndsTheList) {
    PointerTo<SpriteCut> set = Load(kHeader + "a\n1 2 4 6 8 10 12 14 16 18 20\n"
                                              "b\n3 64\n"
                                              "c\n5 0 0 0 -\n"
                                              "d\n6 0 0 0 0 0 0 0 0 0 0\n");
    ASSERT_EQ(set->GetCuts().count, 3);
    const SpriteCut::CutInfo& b = set->GetCutByName("b");
    EXPECT_EQ(b.id, 3u);
    // b supplies just its id and left. From top onwards it repeats the numbers of a, here 4 and,
    // for the pivot, 20.
    EXPECT_FLOAT_EQ(b.left, 64 / 512.0f);
    EXPECT_FLOAT_EQ(b.top, 4 / 512.0f);
    EXPECT_FLOAT_EQ(b.pivotV, 20 / 512.0f);
    const SpriteCut::CutInfo& c = set->GetCutByName("c");
    EXPECT_EQ(c.id, 5u);
    // c has a lone minus sign where bottom should be, so the 8 of a, carried on through b,
    // remains. The list ends at this point: c itself is kept, and d is not read.
    EXPECT_FLOAT_EQ(c.bottom, 8 / 512.0f);
    EXPECT_EQ(set->GetCutByName("d").name, "Not Found");
}

TEST_F(SpriteCutTest, TheAtlasIsACategoryTwoClampedTextureAndSetsTheFittedScale) {
    Game::ResourceManager& manager = Manager();
    WriteAtlas("ui/atlas one.png", 64, 32);
    Engine::SetTextureQualityLevel2(1);
    PointerTo<SpriteCut> set = Load(kHeader);
    PointerTo<Engine::GLTexture> texture = set->GetTexture();
    // Set to 2 ahead of the ASSERT, which leaves the test at once when it fails and would leave
    // the level at 1 for the tests after it.
    Engine::SetTextureQualityLevel2(2);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(set->GetTexture() == texture);
    // The manager hands out the same object for this name in category 2, so the set shares the
    // pooled texture and holds no copy of its own.
    EXPECT_TRUE(manager.GetTexture("ui/atlas one.png", 2, false) == texture);
    EXPECT_EQ(texture->GetScale(), 2);
    // glGetTexParameteriv reads from the texture that is bound, so the atlas has to be bound
    // first.
    glBindTexture(GL_TEXTURE_2D, texture->GetHandle());
    GLint wrap[2] = {};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap[1]);
    EXPECT_EQ(wrap[0], GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrap[1], GL_CLAMP_TO_EDGE);
    // With Fit 1 the scale is the image's width over the world width, 64 / 20 = 3.2. Neither the
    // 51.2 nor the width of 512 given in the file counts.
    EXPECT_FLOAT_EQ(set->GetPixelsPerUnit(), 64 / 20.0f);

    // After a context loss the set looks its texture up again.
    set->InvalidateGLResources();
    // The texture object outlives the loss but has no GL name any more.
    EXPECT_EQ(texture->GetHandle(), 0u);
    texture.Release();
    manager.Reset();
    PointerTo<Engine::GLTexture> again = set->GetTexture();
    ASSERT_TRUE(again);
    EXPECT_NE(again->GetHandle(), 0u);
}

TEST_F(SpriteCutTest, PixelsPerUnitWithoutTextureOrFitting) {
    // No texture pool: the atlas is taken as 1,024 texels wide.
    ResourceManagerFixture::Manager().Clear();
    PointerTo<SpriteCut> fitted = Load(kHeader);
    EXPECT_FALSE(fitted->GetTexture());
    // 1,024 texels over a world width of 20 give 51.2.
    EXPECT_FLOAT_EQ(fitted->GetPixelsPerUnit(), 51.2f);
    PointerTo<SpriteCut> fixed = Load("Version 3\nT a.png\nW 64\nH 64\nFit 0\nWorld 10\nPPU 33.5\nH\n");
    // With Fit 0 the file's own number is used; fitting would have given 1,024 / 10 = 102.4.
    EXPECT_FLOAT_EQ(fixed->GetPixelsPerUnit(), 33.5f);
    PointerTo<SpriteCut> fresh;
    fresh.Create();
    // A set that was never loaded has fitting on and a world width of 20, so it arrives at 51.2 as
    // well.
    EXPECT_FLOAT_EQ(fresh->GetPixelsPerUnit(), 51.2f);
}

TEST_F(SpriteCutTest, ResetGoesBackToTheConstructionValuesAndReleasesTheAtlas) {
    Manager();
    WriteAtlas("ui/atlas one.png", 64, 32);
    // Fit, world width and scale all differ from the values a new set has, so the checks after the
    // reset would notice one left behind.
    PointerTo<SpriteCut> set =
        Load("Version 3\nT ui/atlas one.png\nW 64\nH 32\nFit 0\nWorld 10\nPPU 33.5\nH\n"
             "a\n1 0 0 8 8 0 0 0 0 0 0\n");
    PointerTo<Engine::GLTexture> texture = set->GetTexture();
    ASSERT_TRUE(texture);
    const uint32_t heldBefore = texture.GetHeader()->strongCount;

    set->Reset();
    // The test still holds the texture itself, so a count lower by exactly one means that the set
    // gave up its own reference and nothing else.
    EXPECT_EQ(texture.GetHeader()->strongCount, heldBefore - 1);
    EXPECT_EQ(set->GetTextureName(), "");
    uint32_t width = 1;
    uint32_t height = 1;
    set->GetTextureSize(width, height);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
    EXPECT_EQ(set->GetCuts().count, 0);
    EXPECT_TRUE(set->GetFitToTexture());
    EXPECT_FLOAT_EQ(set->GetWorldWidth(), 20.0f);
    EXPECT_EQ(set->GetPath(), "");
    // Texture done again: nothing is looked up, and the fitted scale falls back to 1,024 texels.
    EXPECT_FALSE(set->GetTexture());
    EXPECT_FLOAT_EQ(set->GetPixelsPerUnit(), 51.2f);
    EXPECT_EQ(set->GetCutByName("a").name, "Not Found");
}

} // namespace
