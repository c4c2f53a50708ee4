/*
 * Exercises the texture pool from files on disk to texels read back from GL. A test writes small
 * solid-colour images into a temporary directory, asks the pool for a path with a quality
 * category, and tells from the colour and format code which file was used. Rewriting a file after
 * a request shows whether the next one came from the cache or from disk. The pool starts in weak
 * mode, where a texture lives as long as someone holds it; SetCacheMode(weak, clear) switches
 * modes, and GetCount counts the strong map alone.
 */
#include "engine/render/GLTexturePool.h"
#include "engine/render/TextureQuality.h"
#include "tests/support/GLTest.h"
#include "devworld/JPEGWriter.h"
#include "devworld/KTXWriter.h"
#include "devworld/PNGWriter.h"
#include "tests/support/PVRWriter.h"
#include "devworld/TempDir.h"
#include "tests/support/TextureReadback.h"

#include <GLES2/gl2.h>

#include <filesystem>
#include <vector>

namespace {

using Engine::GLTexture;
using Engine::GLTexturePool;
using Engine::PointerTo;
using Pixels = std::vector<uint8_t>;

// PNG is lossless, so tests can compare these bytes exactly. Colour type 6 is RGBA, hence four
// samples a pixel even though alpha is constantly 255.
std::string SolidPNG(uint8_t r, uint8_t g, uint8_t b, int width = 4, int height = 4) {
    TestSupport::PNGWriter w;
    w.width = width;
    w.height = height;
    w.colorType = 6;
    for (int i = 0; i < width * height; ++i)
        w.samples.insert(w.samples.end(), {r, g, b, 255});
    return w.Encode();
}

// JPEG is lossy: a decoded colour may differ slightly from the one asked for, so tests allow a
// margin or check the format code instead.
std::string SolidJPEG(uint8_t r, uint8_t g, uint8_t b) {
    TestSupport::JPEGWriter w;
    w.width = w.height = 8;
    for (int i = 0; i < 64; ++i)
        w.pixels.insert(w.pixels.end(), {r, g, b});
    return w.Encode();
}

std::string SolidKTX(uint8_t r, uint8_t g, uint8_t b) {
    TestSupport::KTXWriter w;
    w.width = w.height = 2;
    std::string level;
    for (int i = 0; i < 4; ++i)
        level += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b), '\xff'};
    w.levels = {level};
    return w.Encode();
}

class GLTexturePoolTest : public TestSupport::GLTest {
protected:
    // The top-left texel, or nothing when there is no texture.
    static Pixels Corner(const PointerTo<GLTexture>& texture) {
        if (!texture)
            return {};
        return TestSupport::ReadTextureLevel(texture->GetHandle(), 0, 1, 1);
    }

    std::string Path(const std::string& name) const { return m_dir.File(name); }

    TestSupport::TempDir m_dir;
    GLTexturePool m_pool;
};

TEST_F(GLTexturePoolTest, KeysByThePathAsSpelled) {
    m_dir.Write("ui/a.png", SolidPNG(255, 0, 0));
    PointerTo<GLTexture> one = m_pool.GetTexture(Path("ui/a.png").c_str(), 3);
    PointerTo<GLTexture> same = m_pool.GetTexture(Path("ui/a.png").c_str(), 3);
    // The doubled slash names the same file on disk, but the pool compares the spelling and does
    // not normalise it, so a second texture is loaded.
    PointerTo<GLTexture> other = m_pool.GetTexture((m_dir.Path() + "/ui//a.png").c_str(), 3);
    ASSERT_TRUE(one);
    ASSERT_TRUE(other);
    EXPECT_EQ(one, same);
    EXPECT_FALSE(one == other);
    EXPECT_EQ(Corner(one), (Pixels{255, 0, 0, 255}));
    EXPECT_EQ(Corner(other), (Pixels{255, 0, 0, 255}));
    EXPECT_EQ(one->GetFormat(), 4);
}

TEST_F(GLTexturePoolTest, ServesAPngPathFromItsSiblingsInOrder) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, std::string>> files;
        int format;
        Pixels corner;
    } cases[] = {
        {"jpg sibling", {{"t.jpg", SolidJPEG(0, 0, 255)}}, 2, {0, 0, 255, 255}},
        {"ktx sibling", {{"t.ktx", SolidKTX(0, 255, 0)}}, 11, {0, 255, 0, 255}},
        {"ktx before jpg",
         {{"t.jpg", SolidJPEG(0, 0, 255)}, {"t.ktx", SolidKTX(0, 255, 0)}},
         11,
         {0, 255, 0, 255}},
        {"no file at all: black placeholder", {}, 4, {0, 0, 0, 255}},
        {"the png itself, whatever the case of its extension",
         {{"t.PnG", SolidPNG(9, 8, 7)}},
         4,
         {9, 8, 7, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        for (const auto& file : c.files)
            dir.Write(file.first, file.second);
        // Just the last case asks for "t.PnG"; the others ask for "t.png", which they do not
        // write, so the pool has to look beside it.
        const bool upper = !c.files.empty() && std::string(c.files[0].first) == "t.PnG";
        GLTexturePool pool;
        PointerTo<GLTexture> texture = pool.GetTexture(dir.File(upper ? "t.PnG" : "t.png").c_str(), 3);
        ASSERT_TRUE(texture);
        // The code identifies the source: 2 from a JPEG, 11 from this KTX, 4 from a PNG but also
        // from the placeholder, which is why the colour is checked too.
        EXPECT_EQ(texture->GetFormat(), c.format);
        const Pixels corner = Corner(texture);
        ASSERT_EQ(corner.size(), 4u);
        EXPECT_NEAR(corner[2], c.corner[2], 2);
        EXPECT_NEAR(corner[1], c.corner[1], 2);
        EXPECT_EQ(corner[3], c.corner[3]);
    }
}

TEST_F(GLTexturePoolTest, TheMissingFilePlaceholderIsFourByFourOpaqueBlack) {
    // Category 0 is one the quality levels can shrink, yet the placeholder must report scale 1 and
    // have its full 16 texels.
    PointerTo<GLTexture> texture = m_pool.GetTexture(Path("nothing.png").c_str(), 0);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetTextureWidth(), 4);
    EXPECT_EQ(texture->GetTextureHeight(), 4);
    EXPECT_EQ(texture->GetScale(), 1);
    EXPECT_EQ(TestSupport::ReadTextureLevel(texture->GetHandle(), 0, 4, 4),
              (Pixels{0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,
                      0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255,
                      0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255, 0, 0,   0, 255}));
}

TEST_F(GLTexturePoolTest, OtherPathsTryTheSiblingsThenTheFileItself) {
    // A ".jpg" path is its own sibling; a path without extension is decoded as PNG, then JPEG.
    m_dir.Write("photo.jpg", SolidJPEG(255, 255, 255));
    m_dir.Write("noext", SolidPNG(1, 2, 3));
    m_dir.Write("jpegdata.bin", SolidJPEG(250, 250, 250));
    m_dir.Write("garbage.bin", "not an image");
    EXPECT_EQ(m_pool.GetTexture(Path("photo.jpg").c_str(), 3)->GetFormat(), 2);
    // The temporary handle lives to the end of the full expression, so the texture survives the
    // readback although the pool holds it weakly.
    EXPECT_EQ(Corner(m_pool.GetTexture(Path("noext").c_str(), 3)), (Pixels{1, 2, 3, 255}));
    EXPECT_EQ(m_pool.GetTexture(Path("jpegdata.bin").c_str(), 3)->GetFormat(), 2);
    // Text that neither decoder accepts gives the placeholder here, whereas a broken ".png" gives
    // a null pointer, as ADecodeFailureIsCachedUntilThePoolIsCleared shows.
    PointerTo<GLTexture> garbage = m_pool.GetTexture(Path("garbage.bin").c_str(), 3);
    ASSERT_TRUE(garbage); // undecodable and not a png: the placeholder
    EXPECT_EQ(garbage->GetTextureWidth(), 4);
    EXPECT_EQ(Corner(garbage), (Pixels{0, 0, 0, 255}));
}

TEST_F(GLTexturePoolTest, ABareNameFindsItsSiblingBesideIt) {
    m_dir.Write("bare.jpg", SolidJPEG(0, 0, 255));
    // The working directory belongs to the whole process. It is put back before the ASSERT below,
    // which returns from the test on failure. "bare.png" has no slash, so the sibling must be
    // found without a directory part.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
    PointerTo<GLTexture> texture = m_pool.GetTexture("bare.png", 3);
    std::filesystem::current_path(previous);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetFormat(), 2);
}

TEST_F(GLTexturePoolTest, ADecodeFailureIsCachedUntilThePoolIsCleared) {
    const std::string path = m_dir.Write("broken.png", "\x89PNG\r\n\x1a\n broken");
    m_pool.SetCacheMode(false, false);
    EXPECT_FALSE(m_pool.GetTexture(path.c_str(), 3));
    // The file is now good, so a null result below can come from nothing but the remembered
    // failure. That failure occupies an entry too, hence a count of 1.
    m_dir.Write("broken.png", SolidPNG(4, 5, 6));
    EXPECT_FALSE(m_pool.GetTexture(path.c_str(), 3));
    EXPECT_EQ(m_pool.GetCount(), 1u);
    m_pool.Clear();
    EXPECT_EQ(Corner(m_pool.GetTexture(path.c_str(), 3)), (Pixels{4, 5, 6, 255}));

    // A found sibling that fails (no PVRTC here, or a broken file) is cached the same way.
    m_dir.Write("compressed.pvr", "PVR but not really");
    // A sibling that exists but fails ends the search: the result is null and not the black
    // placeholder.
    EXPECT_FALSE(m_pool.GetTexture(Path("compressed.png").c_str(), 3));
}

TEST_F(GLTexturePoolTest, WeakModeReloadsOnceDroppedAndStrongModeKeeps) {
    const std::string path = m_dir.Write("w.png", SolidPNG(10, 10, 10));
    PointerTo<GLTexture> held = m_pool.GetTexture(path.c_str(), 3);
    m_dir.Write("w.png", SolidPNG(20, 20, 20));
    EXPECT_EQ(m_pool.GetTexture(path.c_str(), 3), held);
    EXPECT_EQ(m_pool.GetCount(), 0u); // the strong map is not used in weak mode
    // Drops the last reference, which destroys the texture in weak mode; the next request reads
    // the file as rewritten, 20 instead of 10.
    held.Release();
    EXPECT_EQ(Corner(m_pool.GetTexture(path.c_str(), 3)), (Pixels{20, 20, 20, 255}));

    m_pool.SetCacheMode(false, false);
    const std::string kept = m_dir.Write("s.png", SolidPNG(30, 30, 30));
    // The returned handle dies with this statement, so what keeps the texture is the strong map
    // alone.
    m_pool.GetTexture(kept.c_str(), 3);
    m_dir.Write("s.png", SolidPNG(40, 40, 40));
    EXPECT_EQ(Corner(m_pool.GetTexture(kept.c_str(), 3)), (Pixels{30, 30, 30, 255}));
    EXPECT_EQ(m_pool.GetCount(), 1u);
}

TEST_F(GLTexturePoolTest, SwitchingModesKeepsWhatTheRulesKeep) {
    // Entries: a texture held elsewhere, one held by nobody else, and a cached failure.
    const std::string held = m_dir.Write("held.png", SolidPNG(1, 1, 1));
    const std::string loose = m_dir.Write("loose.png", SolidPNG(2, 2, 2));
    const std::string failed = m_dir.Write("failed.png", "\x89PNG\r\n\x1a\n");

    const struct {
        const char* name;
        bool toWeak;
        bool clear;
        bool heldSurvives;
        bool looseSurvives;
        bool failureCached;
        size_t strongCount;
    } cases[] = {
        {"weak to strong", false, false, true, false, true, 2},
        {"strong to weak", true, false, true, false, false, 0},
        {"weak to strong, clearing", false, true, false, false, false, 0},
        {"strong to weak, clearing", true, true, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_dir.Write("failed.png", "\x89PNG\r\n\x1a\n");
        GLTexturePool pool;
        pool.SetCacheMode(!c.toWeak, false);
        PointerTo<GLTexture> heldTexture = pool.GetTexture(held.c_str(), 3);
        // The temporary handle is gone after this line. In a weak pool the texture goes with it; a
        // strong pool keeps it until the switch.
        const GLuint looseName = pool.GetTexture(loose.c_str(), 3)->GetHandle();
        EXPECT_FALSE(pool.GetTexture(failed.c_str(), 3));
        m_dir.Write("failed.png", SolidPNG(3, 3, 3));

        pool.SetCacheMode(c.toWeak, c.clear);
        EXPECT_EQ(pool.IsWeakMode(), c.toWeak);
        // Weak to strong carries over the held texture and the remembered failure, so 2. In the
        // other rows the strong map ends up empty.
        EXPECT_EQ(pool.GetCount(), c.strongCount);
        EXPECT_EQ(static_cast<bool>(heldTexture), c.heldSurvives);
        if (c.heldSurvives) {
            EXPECT_EQ(pool.GetTexture(held.c_str(), 3), heldTexture);
        }
        // A loose texture of a strong pool is destroyed at once; one of a weak pool was gone already.
        EXPECT_FALSE(glIsTexture(looseName));
        // The file is good by now: null means that the failure was carried over, a texture means
        // that it was forgotten and the file read.
        EXPECT_EQ(static_cast<bool>(pool.GetTexture(failed.c_str(), 3)), !c.failureCached);
    }

    // Asking for the mode the pool is in changes nothing.
    GLTexturePool pool;
    PointerTo<GLTexture> texture = pool.GetTexture(held.c_str(), 3);
    // The clear flag is ignored as well when the mode does not change; otherwise the held texture
    // would be gone.
    pool.SetCacheMode(true, true);
    EXPECT_TRUE(texture);
}

TEST_F(GLTexturePoolTest, ClearDestroysAndInvalidateAllForgets) {
    const std::string path = m_dir.Write("c.png", SolidPNG(7, 7, 7));
    for (bool strong : {false, true}) {
        SCOPED_TRACE(strong ? "strong" : "weak");
        m_pool.SetCacheMode(!strong, false);
        PointerTo<GLTexture> texture = m_pool.GetTexture(path.c_str(), 3);
        GLuint name = texture->GetHandle();
        m_pool.Clear();
        EXPECT_FALSE(texture);
        EXPECT_FALSE(glIsTexture(name));

        texture = m_pool.GetTexture(path.c_str(), 3);
        ASSERT_TRUE(texture);
        name = texture->GetHandle();
        // Unlike Clear, this nulls the handle but leaves the GL texture alive, so the test has to
        // delete it.
        m_pool.InvalidateAll();
        EXPECT_FALSE(texture);
        EXPECT_TRUE(glIsTexture(name));
        glDeleteTextures(1, &name);
        EXPECT_EQ(m_pool.GetCount(), 0u);
    }
}

TEST_F(GLTexturePoolTest, QualityLevelsDownscaleTheirCategories) {
    const std::string path = m_dir.Write("big.png", SolidPNG(50, 60, 70, 512, 512));
    // The category 0 rows give the rule from level to scale: level 0 divides by 4, level 1 by 2,
    // and levels 2 and 7 keep the full size. Categories 3 and 9 stay at scale 1 even at level 0.
    const struct {
        int level;
        int category;
        int scale;
    } cases[] = {{0, 0, 4}, {1, 0, 2}, {2, 0, 1}, {7, 0, 1}, {0, 1, 4}, {1, 2, 2}, {0, 3, 1}, {0, 9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " category " << c.category);
        Engine::SetTextureQualityLevel0(c.level);
        Engine::SetTextureQualityLevel1(c.level);
        Engine::SetTextureQualityLevel2(c.level);
        GLTexturePool pool;
        PointerTo<GLTexture> texture = pool.GetTexture(path.c_str(), c.category);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetScale(), c.scale);
        // Sizes are reported in source pixels while the GL level is smaller, 128 a side at scale
        // 4. Checking the last texel shows that the upload reaches the far corner of that level.
        EXPECT_EQ(texture->GetTextureWidth(), 512);
        EXPECT_EQ(texture->GetImageWidth(), 512);
        const int side = 512 / c.scale;
        const Pixels texels = TestSupport::ReadTextureLevel(texture->GetHandle(), 0, side, side);
        ASSERT_EQ(texels.size(), static_cast<size_t>(side * side * 4));
        EXPECT_EQ(Pixels(texels.end() - 4, texels.end()), (Pixels{50, 60, 70, 255}));
    }
    Engine::SetTextureQualityLevel1(0);
    EXPECT_EQ(Engine::GetTextureQualityLevel(1), 0);
    EXPECT_EQ(Engine::GetTextureScaleFactor(1), 4);
}

} // namespace
