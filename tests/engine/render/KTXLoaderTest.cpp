/*
 * Checks that KTXLoader turns a KTX file into a GL texture with the right size, format, filters
 * and content, and yields no texture for files it refuses. Files are built with KTXWriter in a
 * temporary directory, and the results are read back from GL by handle. The GLTest fixture is used
 * because these checks make GL calls.
 */
#include "engine/render/KTXLoader.h"
#include "tests/support/GLTest.h"
#include "devworld/KTXWriter.h"
#include "devworld/TempDir.h"
#include "tests/support/TextureReadback.h"

#include <GLES2/gl2.h>

namespace {

using KTXLoaderTest = TestSupport::GLTest;

// Leaves texture 0 bound on GL_TEXTURE_2D, so a caller can't rely on an earlier binding.
GLint TextureParameter(GLuint texture, GLenum name) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

TEST_F(KTXLoaderTest, MakesAFormat11TextureWithFiltersForItsLevels) {
    TestSupport::TempDir dir;
    TestSupport::KTXWriter w;
    w.width = 4;
    w.height = 4;
    w.keyValueData = std::string(16, 'k');
    // Each level is a quarter of the one before at four bytes per pixel: 4 x 4 gives 64, 2 x 2
    // gives 16 and 1 x 1 gives 4.
    w.levels = {std::string(64, '\x11'), std::string(16, '\x22'), std::string(4, '\x33')};
    const std::string mipmapped = dir.Write("mip.ktx", w.Encode());
    // Only the base level is left. A minifying filter that uses mipmaps would make such a texture
    // incomplete, so GL_LINEAR is expected for it.
    w.levels.resize(1);
    const std::string single = dir.Write("single.ktx", w.Encode());

    const struct {
        const std::string& path;
        GLint minFilter;
    } cases[] = {{mipmapped, GL_LINEAR_MIPMAP_NEAREST}, {single, GL_LINEAR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        KTXLoader loader(c.path.c_str());
        ASSERT_TRUE(loader.GetTexture());
        const Engine::GLTexture& texture = *loader.GetTexture();
        EXPECT_EQ(loader.GetFormat(), 11);
        EXPECT_EQ(texture.GetFormat(), 11);
        EXPECT_EQ(texture.GetTextureWidth(), 4);
        EXPECT_EQ(texture.GetImageHeight(), 4);
        EXPECT_EQ(texture.GetScale(), 1);
        EXPECT_TRUE(glIsTexture(texture.GetHandle()));
        EXPECT_EQ(TextureParameter(texture.GetHandle(), GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(TextureParameter(texture.GetHandle(), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        // Level 0 was filled with 0x11, so its first pixel must read back as four such bytes; 0x22
        // would mean a wrong level.
        EXPECT_EQ(TestSupport::ReadTextureLevel(texture.GetHandle(), 0, 1, 1),
                  (std::vector<uint8_t>(4, 0x11)));
    }
}

TEST_F(KTXLoaderTest, GivesNoTextureForMissingOrRefusedFiles) {
    TestSupport::TempDir dir;
    TestSupport::KTXWriter cube;
    cube.width = cube.height = 4;
    // A cube map has six faces, which can't become a single 2D texture.
    cube.faces = 6;
    cube.levels = {std::string(64, '\0')};
    for (const std::string& path : {dir.File("missing.ktx"), dir.Write("cube.ktx", cube.Encode()),
                                    dir.Write("text.ktx", "not a texture")}) {
        SCOPED_TRACE(path);
        KTXLoader loader(path.c_str());
        EXPECT_FALSE(loader.GetTexture());
        // Format 20 goes with the absence of a texture.
        EXPECT_EQ(loader.GetFormat(), 20);
    }
}

} // namespace
