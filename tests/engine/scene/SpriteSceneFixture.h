#pragma once

// Sprite scenes over the living-scene fixture: an atlas with its cut set below the resource folder, sprite
// files written with the fixture writer, and scenes drawn with a camera that shows the sprite plane
// straight: plane (x, y) lands on clip (x / 10, y / 10), so the 64 x 64 surface shows -10..10 at 3.2
// pixels per unit.

#include "engine/core/ChunkedFile.h"
#include "engine/render/GLProgram.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "devworld/NameTableWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/scene/SpriteNode.h"
#include "tests/engine/scene/LivingSceneFixture.h"
#include "devworld/PNGWriter.h"
#include "devworld/SceneFileWriter.h"

#include <GLES2/gl2.h>

#include <string>

namespace SpriteScene {

namespace Sf = TestSupport::SceneFile;
using Engine::PointerTo;
using TestSupport::Rgba;

class Fixture : public LivingScene::Fixture {
protected:
    static constexpr float kPlaneScale = 0.1f;

    // A 32 x 32 atlas "spr/atlas.png": quadrants red (top left), green (top right), blue (bottom left) and
    // yellow (bottom right). Cut set "spr/atlas.vyc" at 3.2 texels per unit (one texel, one pixel):
    //   1 "red"    the red quadrant, pivot at its centre;
    //   2 "frame"  the whole atlas with 8-texel borders, pivot at the centre;
    //   3 "whole"  the whole atlas without borders, pivot at the centre;
    //   4 "left"   the red quadrant with its pivot at its left edge's middle.
    // Cut set "spr/geometry.vyc": the same atlas at 8 texels per unit, cut 1 "two" the red quadrant (2 x 2
    // units, pivot at the centre).
    void WriteAtlas() {
        TestSupport::PNGWriter png;
        png.width = 32;
        png.height = 32;
        png.colorType = 6;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool left = x < 16;
                const bool top = y < 16;
                const Rgba c = top ? (left ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})
                                   : (left ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 0, 255});
                png.samples.insert(png.samples.end(), {c[0], c[1], c[2], c[3]});
            }
        }
        m_dir.Write("res/spr/atlas.png", png.Encode());
        m_dir.Write("res/spr/atlas.vyc", "Version 3\nTexture spr/atlas.png\nWidth 32\nHeight 32\nFit 0\n"
                                         "World 20\nPixelsPerUnit 3.2\nName Id L T R B BL BT BR BB PX PY\n"
                                         "red\n1 0 0 16 16 0 0 0 0 8 8\n"
                                         "frame\n2 0 0 32 32 8 8 8 8 16 16\n"
                                         "whole\n3 0 0 32 32 0 0 0 0 16 16\n"
                                         "left\n4 0 0 16 16 0 0 0 0 0 8\n"
                                         "yellow\n5 16 16 32 32 0 0 0 0 24 24\n");
        m_dir.Write("res/spr/geometry.vyc", "Version 3\nTexture spr/atlas.png\nWidth 32\nHeight 32\nFit 0\n"
                                            "World 20\nPixelsPerUnit 8\nName Id L T R B BL BT BR BB PX PY\n"
                                            "two\n1 0 0 16 16 0 0 0 0 8 8\n");
    }

    void WriteSprites(const std::string& name, const PointerTo<Sf::SpriteNodeBody>& root) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        ASSERT_TRUE(Sf::SaveSpriteFile(Res(name), root));
    }

    PointerTo<Game::SpriteNode> LoadSprites(const std::string& name) {
        return Game::SpriteNode::LoadFromFile(Res(name).c_str());
    }

    // A render context whose camera shows the sprite plane straight on the surface.
    Game::SceneRenderContext PlaneContext() {
        Game::SceneRenderContext context;
        context.threshold = 0.001f;
        for (float& c : context.color) {
            c = 1;
        }
        context.viewMatrix = Engine::Matrix4<float>(true);
        // Undoes the quarter turn that stands the sprite plane upright.
        context.viewMatrix.Rotate(-1.5707964f, 1, 0, 0);
        context.projectionMatrix = Engine::Matrix4<float>::GetScalingMatrix(kPlaneScale, kPlaneScale, 0.001f);
        const float half = 1.0f / kPlaneScale;
        context.viewRect[0] = -half;
        context.viewRect[1] = half;
        context.viewRect[2] = 2 * half;
        context.viewRect[3] = 2 * half;
        context.programPool = PointerTo<Engine::GLProgramPool>(Manager().GetProgramPool());
        context.texturePool = PointerTo<Engine::GLTexturePool>(Manager().GetTexturePool());
        return context;
    }

    // Clears to black and draws the scene.
    void Draw(Game::Scene& scene, const Game::SceneRenderContext& context, int category = 0) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.Render(context, category);
        glFinish();
    }

    // A layout "ui/<name>.vyu" written with the UI toolkit's own writer: a root covering the design screen
    // and, unless the cut is 0, an image of that atlas cut over the UI rectangle given.
    void WriteLayout(const std::string& name, uint32_t cut = 0,
                     const Game::UIRect& rect = Game::UIRect(-1, 1, 2, 2)) {
        Engine::PointerTo<Game::UINode> root;
        root.Create()->SetName(name);
        root->SetRect(Game::UIRect(-5.2083333f, 3.125f, 10.416667f, 6.25f));
        if (cut != 0) {
            Engine::PointerTo<Game::UINode> image;
            image.Create()->SetName(name + " image");
            image->SetRect(rect);
            image->SetFlags(0);
            image->AttachView(Game::ViewFactory::GetInstance().CreateView("Image"), "Image");
            image->GetView()->SetCutFile("spr/atlas.vyc");
            image->GetView()->SetCutId(cut);
            root->AddChild(image, true);
        }
        Engine::MakeDirectories(Res("ui"));
        ASSERT_TRUE(
            Engine::SaveChunkedFile(Res("ui/" + name + ".vyu").c_str(), Game::UINode::kTagLayoutRoot, root));
    }

    // The name table with the resource fixture's entries and these type-0 names.
    void WriteNames(const std::vector<std::pair<uint32_t, std::string>>& names) {
        TestSupport::NameTableWriter writer;
        writer.Add(10008, "ux/ui_text_message.txt")
            .Add(10009, "ux/ui_text_setting.txt")
            .Add(10010, "ux/ui_text.txt")
            .Add(10011, "ux/ui_text_tooltip.txt")
            .Add(10012, "ux/unused.txt")
            .Add(10013, "ux/ui_text_banned.txt")
            .Add(10014, "ux/ui_text_tip.txt")
            .Add(31001, ".vym")
            .Add(31002, "char/hero_")
            .Add(31003, "char/costume_");
        for (const auto& [id, name] : names) {
            writer.Add(id, name);
        }
        ASSERT_TRUE(writer.Write(m_dir.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Clear();
        Game::GameDataNameTable::GetInstance().Load();
    }

    // The pixel under a point of the UI screen (the game manager's 16:9 UI rectangle over the surface).
    Rgba UIPixel(float x, float y) const {
        const float width =
            Game::GameManager::GetUIScreenWidth(Game::GameManager::GetInstance().GetViewAspect());
        return PixelAt(x / (width / 2), y / (Game::GameManager::GetUIScreenHeight() / 2));
    }

    // The pixel under a point of the sprite plane.
    Rgba PlanePixel(float x, float y) const { return PixelAt(x * kPlaneScale, y * kPlaneScale); }
};

} // namespace SpriteScene
