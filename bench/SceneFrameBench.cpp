// One frame of a battle scene on the headless GL context at 1280 x 720: skinned 60-bone characters of 2,160
// triangles with shadows and a looping animation, 60 two-quad effects, and a UI of 300 atlas images and 40
// text lines; Scene::Update, Scene::Render and glFinish. The frame time is reported against the 35 fps
// budget of 28.6 ms (30 characters) and against half of it (10 characters), with the CPU time of all
// threads beside it. BattleHudFrame draws the characters with the battle HUD's 30 small scene views
// opened over that UI while the current play is a battle, so each view clears the depth its scene leaves.
// llvmpipe's rasteriser threads are left to the environment (LP_NUM_THREADS unset: one per CPU). Every file
// is written with the engine's own writers into a temporary resource folder.
#include "Game/manager/GameManager.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/IndexTo.h"
#include "engine/core/StringUtil.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "platform/gl/GLContext.h"
#include "devworld/MeshFixture.h"
#include "devworld/PNGWriter.h"
#include "devworld/LayoutWriter.h"
#include "devworld/TempDir.h"
#include "tests/support/BattleHudLayout.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <time.h>
#include <vector>

namespace SceneFrameBenches {

namespace Fx = TestSupport::MeshFixture;
using Engine::Matrix4;
using Engine::PointerTo;
using Engine::Vector3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kBudgetMs = 1000.0 / 35.0;
constexpr int kBones = 60;
constexpr int kBonesPerGroup = 20;
// The division must leave no remainder, or the last bones would fall outside the groups; 60 / 20
// gives 3.
constexpr int kGroups = kBones / kBonesPerGroup;
// Each bone carries a patch of 3 x 6 quads: 36 triangles, 2,160 for the character.
constexpr int kPatchColumns = 3;
constexpr int kPatchRows = 6;
constexpr int kPatchVertices = (kPatchColumns + 1) * (kPatchRows + 1);
constexpr int kPatchTriangles = kPatchColumns * kPatchRows * 2;
constexpr int kEffects = 60;
constexpr int kImages = 300;
constexpr int kTextLines = 40;
constexpr float kAnimationLength = 1.0f;
// Each frame advances the simulation by this fixed step, however long it took to draw, so a slow
// machine plays the same animation steps as a fast one.
constexpr double kFrameTime = 1.0 / 35.0;

// Bone 0 is plain "Bip001" and bone 7 is "Bip001 Bone07". The model, the animation and the check
// of the moving bone all take their names from here, so a change reaches all three together.
std::string BoneName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Bip001 Bone%02d", i);
    return i == 0 ? std::string("Bip001") : std::string(name);
}

// Bone 20 hangs from 10, bone 50 from 25 and bone 59 from 58. For bones above 0 the result is
// lower than the argument, so walking up always ends at bone 0. Bone 0 yields itself, and callers
// have to stop there.
int ParentOf(int bone) {
    return bone % 10 == 0 ? bone / 2 : bone - 1;
}

// Chains of ten bones going up, each chain leaning off an earlier bone.
Vector3<float> BoneOffset(int bone) {
    if (bone == 0) {
        return {0, 0, 0.4f};
    }
    // The chains lean to alternate sides: bones 10, 30 and 50 step to -0.12 in x, bones 20 and 40
    // to +0.12. The other bones climb 0.09 in z.
    return bone % 10 == 0 ? Vector3<float>(0.12f * static_cast<float>(bone / 10 % 2 == 0 ? 1 : -1), 0, 0.05f)
                          : Vector3<float>(0.01f, 0, 0.09f);
}

// Adds up the offsets from the bone to the root. A plain sum is enough because the rest pose has
// translations only. Bone 2 gives 0.09 + 0.09 + 0.4 = 0.58 in z; for bone 0 the loop does not run
// and its own offset is the answer.
Vector3<float> RestPosition(int bone) {
    Vector3<float> p = BoneOffset(bone);
    for (int b = bone; b != 0;) {
        b = ParentOf(b);
        p = p + BoneOffset(b);
    }
    return p;
}

std::string Png(int width, int height, int seed) {
    TestSupport::PNGWriter png;
    png.width = width;
    png.height = height;
    // Colour type 6 is RGBA, so each pixel below must append exactly four samples, row by row from
    // the top.
    png.colorType = 6;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The seed shifts red and green so the textures differ. Alpha is 0 in every sixteenth
            // column and 255 elsewhere, which gives each image both transparent and opaque parts.
            png.samples.insert(png.samples.end(), {static_cast<uint16_t>((x * 4 + seed * 40) & 0xFF),
                                                   static_cast<uint16_t>((y * 4 + seed * 90) & 0xFF),
                                                   static_cast<uint16_t>((x ^ y) & 0xFF),
                                                   static_cast<uint16_t>(x % 16 == 0 ? 0 : 255)});
        }
    }
    return png.Encode();
}

// The model: a root over the skeleton and a skin node whose mesh draws one sub-mesh per bone group of
// twenty, all from one vertex buffer, each vertex following its bone and the bone's parent.
PointerTo<Fx::Node> Hero() {
    PointerTo<Fx::Node> root = Fx::Node::Named("hero");
    std::vector<PointerTo<Fx::Node>> bones(kBones);
    for (int i = 0; i < kBones; ++i) {
        bones[i] = Fx::Node::Named(BoneName(i));
        const Vector3<float> o = BoneOffset(i);
        bones[i]->local = Fx::Translation(o.x, o.y, o.z);
        // ParentOf(i) is lower than i, so the parent node exists by now; bone 0 goes under the
        // root instead.
        Fx::Node::Add(i == 0 ? root : bones[ParentOf(i)], bones[i]);
    }

    std::vector<float> positions;
    std::vector<float> coords;
    std::vector<uint8_t> weights;
    // All groups share one vertex buffer, so each group has an index stream of its own that covers
    // every vertex, not just the vertices it draws.
    std::vector<std::vector<uint8_t>> boneIndices(kGroups);
    std::vector<uint16_t> indices;
    for (int g = 0; g < kGroups; ++g) {
        for (int i = g * kBonesPerGroup; i < (g + 1) * kBonesPerGroup; ++i) {
            // The number of vertices so far, at three floats each. The whole model has 60 x 28 =
            // 1,680 vertices, well within a 16-bit index.
            const uint16_t first = static_cast<uint16_t>(positions.size() / 3);
            const Vector3<float> p = RestPosition(i);
            for (int r = 0; r <= kPatchRows; ++r) {
                for (int c = 0; c <= kPatchColumns; ++c) {
                    // The columns lie on an arc of radius 0.08 around the bone, from 0 to 2.4
                    // radians, so the patch is curved and not flat.
                    const float angle = static_cast<float>(c) * 0.8f;
                    positions.insert(positions.end(),
                                     {p.x + 0.08f * std::cos(angle), p.y - 0.08f * std::sin(angle),
                                      p.z - 0.05f + 0.02f * static_cast<float>(r)});
                    coords.insert(coords.end(), {static_cast<float>(c) / kPatchColumns,
                                                 static_cast<float>(r) / kPatchRows});
                    // The two weights add up to 255, the full range of a byte: about 78 % for the
                    // bone and 22 % for its parent.
                    weights.insert(weights.end(), {200, 55});
                    for (int other = 0; other < kGroups; ++other) {
                        // Indices are local to the group. A vertex of bone 23 in group 1 gets 3
                        // for itself and 2 for its parent 22. Bone 20's parent is 10, in group 0,
                        // which group 1 cannot address, so both of its indices name bone 20
                        // itself.
                        const int parent = ParentOf(i);
                        const bool parentInGroup = parent / kBonesPerGroup == g;
                        const uint8_t own = static_cast<uint8_t>(i - g * kBonesPerGroup);
                        const uint8_t up =
                            static_cast<uint8_t>(parentInGroup ? parent - g * kBonesPerGroup : own);
                        // Other groups get zeros as placeholders, which keeps every stream at two
                        // entries per vertex and in step with the positions.
                        boneIndices[other].insert(boneIndices[other].end(), {other == g ? own : uint8_t{0},
                                                                             other == g ? up : uint8_t{0}});
                    }
                }
            }
            for (int r = 0; r < kPatchRows; ++r) {
                for (int c = 0; c < kPatchColumns; ++c) {
                    // a and b are neighbours in one row, d and e the vertices above them. With
                    // first = 28, row 1 and column 2 they are 34, 35, 38 and 39, and the quad
                    // becomes the triangles 34-35-39 and 34-39-38.
                    const uint16_t a = static_cast<uint16_t>(first + r * (kPatchColumns + 1) + c);
                    const uint16_t b = static_cast<uint16_t>(a + 1);
                    const uint16_t d = static_cast<uint16_t>(a + kPatchColumns + 1);
                    const uint16_t e = static_cast<uint16_t>(d + 1);
                    indices.insert(indices.end(), {a, b, e, a, e, d});
                }
            }
        }
    }

    PointerTo<Fx::VertexBuffer> vb;
    vb.Create()->bonesPerVertex = 2;
    // The second argument is the size of one vertex's entry in bytes: three floats make 12, two
    // floats 8, and two byte weights 2.
    vb->Positions() = Fx::Stream::Of(positions, 12);
    vb->TexCoords() = Fx::Stream::Of(coords, 8);
    vb->BoneWeights() = Fx::Stream::Of(weights, 2);
    for (int g = 0; g < kGroups; ++g) {
        vb->boneIndexStreams.push_back(Fx::Stream::Of(boneIndices[g], 2));
        std::vector<Fx::VertexBuffer::Bone> group;
        for (int i = g * kBonesPerGroup; i < (g + 1) * kBonesPerGroup; ++i) {
            const Vector3<float> p = RestPosition(i);
            // Subtracting the rest position takes a vertex from model space into the space of its
            // bone. This is the complete inverse only while the rest pose has no rotation or
            // scale. The bones are pushed in ascending order, so their places match the local
            // indices written above.
            group.push_back({bones[i], Fx::Translation(-p.x, -p.y, -p.z)});
        }
        vb->groups.push_back(group);
    }
    PointerTo<Fx::IndexBuffer> ib;
    ib.Create()->indices = indices;
    PointerTo<Fx::Material> skin;
    skin.Create()->maps[1].Create()->texture.Create()->name = "hero.png";
    PointerTo<Fx::Node> skinNode = Fx::Node::Named("skin");
    skinNode->mesh.Create();
    for (int g = 0; g < kGroups; ++g) {
        PointerTo<Fx::SubMesh> part;
        part.Create()->material = skin;
        part->vertexBuffer = vb;
        part->indexBuffer = ib;
        part->boneGroup = static_cast<uint32_t>(g);
        // The index loop emitted 36 triangles per bone in bone order, so each group owns a
        // contiguous run of 720, starting at triangle 0, 720 or 1,440. Changing the order of that
        // loop would break these ranges.
        part->firstTriangle = static_cast<uint32_t>(g * kBonesPerGroup * kPatchTriangles);
        part->triangleCount = static_cast<uint32_t>(kBonesPerGroup * kPatchTriangles);
        skinNode->mesh->subMeshes.push_back(part);
    }
    Fx::Node::Add(root, skinNode);
    return root;
}

// A looping swing of every bone; the animation's nodes are written in another order than the model's
// (children last to first), as exporters do.
PointerTo<Fx::Node> Swing() {
    PointerTo<Fx::Node> root = Fx::Node::Named("hero");
    std::vector<PointerTo<Fx::Node>> bones(kBones);
    for (int i = 0; i < kBones; ++i) {
        bones[i] = Fx::Node::Named(BoneName(i));
        const Vector3<float> o = BoneOffset(i);
        Fx::Controller t = Fx::Controller::Of(Fx::kTranslation, Fx::kVector3, 12, Fx::kLinear);
        Fx::Controller r = Fx::Controller::Of(Fx::kRotation, Fx::kQuaternion, 16, Fx::kSpherical);
        Fx::Controller s = Fx::Controller::Of(Fx::kScale, Fx::kVector3, 12, Fx::kLinear);
        // Five keys at 0, 0.25, 0.5, 0.75 and 1 second. The sine moves a quarter turn per key, so
        // the fifth key equals the first and the loop closes without a jump. Adding the bone's
        // index shifts neighbouring bones by a quarter turn too.
        for (int k = 0; k <= 4; ++k) {
            const float time = kAnimationLength * static_cast<float>(k) / 4;
            // A quaternion holds half the rotation angle, so a swing of 0.3 radians to either side
            // becomes 0.15 here.
            const float half = 0.5f * 0.3f * std::sin(static_cast<float>(k + i) * 1.5707964f);
            // The translation keys repeat the offset of the rest pose and the scale stays 1, so
            // the bones keep their lengths and only turn.
            t.Vector3(time, o.x, o.y, o.z);
            r.Quaternion(time, 0, std::sin(half), 0, std::cos(half));
            s.Vector3(time, 1, 1, 1);
        }
        bones[i]->binder.Create()->controllers = {t, r, s};
    }
    for (int i = kBones - 1; i > 0; --i) {
        Fx::Node::Add(bones[ParentOf(i)], bones[i]);
    }
    Fx::Node::Add(root, bones[0]);
    return root;
}

// A quad of half-size `half` in the plane the placement turns towards the camera (x and z of the file).
PointerTo<Fx::Node> Plane(const std::string& name, float cx, float half, const std::string& texture,
                          uint32_t blendMode) {
    PointerTo<Fx::VertexBuffer> vb;
    // Four corners with y at 0, counted around from the low x, low z one; the texture coordinates
    // below follow the same order.
    vb.Create()->Positions() = Fx::Stream::Of(
        std::vector<float>{cx - half, 0, -half, cx + half, 0, -half, cx + half, 0, half, cx - half, 0, half},
        12);
    vb->TexCoords() = Fx::Stream::Of(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}, 8);
    PointerTo<Fx::IndexBuffer> ib;
    ib.Create()->indices = {0, 2, 1, 0, 3, 2};
    PointerTo<Fx::Material> material;
    material.Create()->blendMode = blendMode;
    material->twoSided = 1;
    material->maps[1].Create()->texture.Create()->name = texture;
    PointerTo<Fx::SubMesh> part;
    part.Create()->material = material;
    part->vertexBuffer = vb;
    part->indexBuffer = ib;
    part->triangleCount = 2;
    PointerTo<Fx::Node> node = Fx::Node::Named(name);
    node->mesh.Create()->subMeshes = {part};
    return node;
}

PointerTo<Fx::Node> Spark() {
    PointerTo<Fx::Node> root = Fx::Node::Named("fx");
    // The root moves out and returns to its start at one second, taking both planes with it. Two
    // planes of one quad each make 120 quads for the 60 effects.
    root->binder = Fx::Binder::Move({{0, {0, 0, 0}}, {0.5f, {0.1f, 0, 0.1f}}, {1.0f, {0, 0, 0}}});
    Fx::Node::Add(root, Plane("glow", -0.1f, 0.25f, "spark.png", 0x51A4408B));
    Fx::Node::Add(root, Plane("ring", 0.1f, 0.2f, "spark.png", 0x51A44089));
    return root;
}

PointerTo<Fx::Node> Shadow() {
    PointerTo<Fx::Node> root = Fx::Node::Named("shadow");
    Fx::Node::Add(root, Plane("blob", 0, 0.3f, "shadow.png", 0x51A44089));
    return root;
}

// A file that cannot be opened gives an empty string, which the World constructor reports as a
// missing font.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The resource folder, the managers and the files; one per program run.
struct World {
    // Declared first and therefore destroyed last, after the temporary folder.
    std::unique_ptr<Platform::GLContext> context;
    TestSupport::TempDir dir;
    // Empty once the constructor has succeeded, otherwise the reason for the first failure.
    // Callers have to test it before using the managers, because the constructor returns early
    // without throwing.
    std::string error;

    World() {
        // Created in the body and not in an initialiser: `error` is declared after `context` and
        // would not yet exist to receive the message.
        context = Platform::GLContext::CreateHeadless(kWidth, kHeight, &error);
        if (context == nullptr) {
            error = "no GL context: " + error;
            return;
        }
        // The data directory has to point at the temporary folder before the resource manager gets
        // its relative folder "res" below.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", dir.Path().c_str());
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.SetViewSize(kWidth, kHeight);
        if (!manager.InitializeFontLibrary()) {
            error = "no FreeType";
            return;
        }
        const std::string font = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (font.empty()) {
            error = "no DejaVu Sans";
            return;
        }
        dir.Write("res/font/sans.ttf", font);
        dir.Write("res/char/hero.png", Png(128, 128, 1));
        dir.Write("res/eff/spark.png", Png(32, 32, 2));
        dir.Write("res/eff/shadow.png", Png(32, 32, 3));
        dir.Write("res/spr/atlas.png", Png(256, 256, 4));
        std::string cuts = "Version 3\nTexture spr/atlas.png\nWidth 256\nHeight 256\nFit 0\nWorld 20\n"
                           "PixelsPerUnit 32\nName Id L T R B BL BT BR BB PX PY\n";
        for (int i = 0; i < 64; ++i) {
            // The atlas is cut into 8 x 8 cells of 32 pixels, with the centre as the last pair of
            // numbers. Cell 10 starts at 64, 32, ends at 96, 64, has its centre at 80, 48 and is
            // written with id 11, as ids start at 1.
            const int l = i % 8 * 32;
            const int t = i / 8 * 32;
            cuts += "cut" + std::to_string(i + 1) + "\n" + std::to_string(i + 1) + " " + std::to_string(l) +
                    " " + std::to_string(t) + " " + std::to_string(l + 32) + " " + std::to_string(t + 32) +
                    " 0 0 0 0 " + std::to_string(l + 16) + " " + std::to_string(t + 16) + "\n";
        }
        dir.Write("res/spr/atlas.vyc", cuts);
        // The layouts are saved by path and not through dir.Write, so their folder is made first.
        Engine::MakeDirectories(dir.File("res/ui"));
        if (!Fx::SaveMeshFile(dir.File("res/char/hero.vym"), Hero()) ||
            !Fx::SaveMeshFile(dir.File("res/char/hero_swing.vym"), Swing()) ||
            !Fx::SaveMeshFile(dir.File("res/eff/spark.vym"), Spark()) ||
            !Fx::SaveMeshFile(dir.File("res/eff/eff_shadow.vym"), Shadow()) || !WriteLayouts()) {
            error = "fixture files not written";
            return;
        }
        PointerTo<Game::ResourceManager>& resources = Game::ResourceManager::GetInstance();
        // The folder is set before Initialize, and both come after every file has been written.
        resources->SetResourceFolder("res");
        resources->Initialize();
    }

    bool WriteLayouts() {
        // The rectangle starts at its top left corner and is centred on the origin: x runs from
        // -5.21 to 5.21 and y from 3.125 down to -3.125.
        const Game::UIRect screen(-5.2083333f, 3.125f, 10.416667f, 6.25f);
        PointerTo<Game::UINode> base;
        base.Create()->SetName("base");
        base->SetRect(screen);
        if (!Engine::SaveChunkedFile(dir.File("res/ui/base.vyu").c_str(), Game::UINode::kTagLayoutRoot,
                                     base)) {
            return false;
        }
        PointerTo<Game::UINode> hud;
        hud.Create()->SetName("hud");
        hud->SetRect(screen);
        // 300 icons in 12 rows of 25 along the edges of the screen, 40 text lines in two columns between.
        for (int i = 0; i < kImages; ++i) {
            PointerTo<Game::UINode> image;
            image.Create()->SetName("icon" + std::to_string(i));
            const float x = screen.x + 0.05f + static_cast<float>(i % 25) * 0.41f;
            // Icons 0 to 149 fill six rows from the top; the other 150 repeat those rows 3.55
            // lower. The upper block ends near y = 0.695 and the lower begins at -0.475, leaving
            // the band between them to the text.
            const float y =
                screen.y - 0.05f - static_cast<float>(i / 25 % 6) * 0.4f - (i / 150 == 0 ? 0.0f : 3.55f);
            image->SetRect(Game::UIRect(x, y, 0.38f, 0.38f));
            image->SetFlags(0);
            image->AttachView(Game::ViewFactory::GetInstance().CreateView("Image"), "Image");
            image->GetView()->SetCutFile("spr/atlas.vyc");
            // Ids run from 1 to 64 and then repeat, matching the ids in the cut file.
            image->GetView()->SetCutId(static_cast<uint32_t>(i % 64 + 1));
            hud->AddChild(image, true);
        }
        for (int i = 0; i < kTextLines; ++i) {
            PointerTo<Game::UINode> text;
            text.Create()->SetName("line" + std::to_string(i));
            const float x = i < kTextLines / 2 ? -4.5f : 0.4f;
            // Twenty lines per column, 0.06 apart, from y = 0.7 down to -0.44.
            const float y = 0.7f - static_cast<float>(i % (kTextLines / 2)) * 0.06f;
            text->SetRect(Game::UIRect(x, y, 4.0f, 0.06f));
            text->SetFlags(0);
            text->AttachView(Game::ViewFactory::GetInstance().CreateView("Textbox"), "Textbox");
            text->SetFontName("font/sans.ttf");
            text->SetFontScale(0.25f);
            text->SetTextAlignment(1);
            text->SetText(Engine::UTF8ToU32String("Hero " + std::to_string(i) +
                                                  " deals [#FFCC00]1,234[#] damage to the enemy line"));
            hud->AddChild(text, true);
        }
        return Engine::SaveChunkedFile(dir.File("res/ui/hud.vyu").c_str(), Game::UINode::kTagLayoutRoot,
                                       hud) &&
               TestSupport::LayoutWriter::Write(dir.File("res/ui/battle_hud.vyu"),
                                                TestSupport::BattleHudLayout());
    }
};

World& TheWorld() {
    // Built on the first call and kept until the program ends. Later calls with other arguments
    // reuse the files and managers, and a failed set-up is reported again by each of them without
    // another attempt.
    static World world;
    return world;
}

struct Battle {
    PointerTo<Game::Scene> scene;
    std::vector<Engine::IndexTo<Game::SceneCharacter>> characters;
    Game::SceneRenderContext context;
    double time = 0;
};

// Characters on a grid over the ground, effects over them, the HUD open; with `sceneViews` the battle HUD's
// scene views over it.
std::unique_ptr<Battle> MakeBattle(int characters, bool sceneViews, std::string& error) {
    auto battle = std::make_unique<Battle>();
    Game::Scene& scene = *battle->scene.Create();
    scene.SetViewportSize(kWidth, kHeight);
    scene.LoadUIRoot("ui/base.vyu");
    // The root must be loaded before a layout can be opened over it. The battle HUD is opened
    // last, and only when asked for.
    if (!scene.GetUIRoot() || !scene.OpenUI("ui/hud.vyu", false, false) ||
        (sceneViews && !scene.OpenUI("ui/battle_hud.vyu", false, false))) {
        error = "the UI did not load";
        return nullptr;
    }
    Game::ResourceManager& resources = *Game::ResourceManager::GetInstance();
    // Every character loads its mesh through this one pool of the resource manager.
    const PointerTo<Engine::MeshPool> pool(resources.GetMeshPool());
    for (int i = 0; i < characters; ++i) {
        Engine::IndexTo<Game::SceneCharacter> character;
        character.Create()->LoadMesh("char/hero.vym", pool);
        // Ten characters to a row: character 13 stands at x = -7 + 3 x 1.55 = -2.35 and z = -2.2 +
        // 1.1 = -1.1.
        character->SetPosition(Vector3<float>(-7.0f + static_cast<float>(i % 10) * 1.55f, 0,
                                              -2.2f + static_cast<float>(i / 10) * 1.1f));
        character->SetScale(2.5f);
        character->SetBodyParameters(1.0f, 1.0f, 1.0f, 0, 0);
        scene.AddCharacter(character);
        // A negative result means the animation could not be started.
        if (character->PlayAnimationFile("char/hero_swing.vym", Engine::AnimationMesh::Loop) < 0) {
            error = "the animation did not load";
            return nullptr;
        }
        // Characters start at different points of the swing.
        character->AdvanceTime(0.1 * i);
        battle->characters.push_back(character);
    }
    for (int i = 0; i < kEffects; ++i) {
        // Twelve effects to a row in five rows. The last argument alternates, so half of the
        // effects get true and half false.
        scene.CreateEffect("eff/spark.vym",
                           Vector3<float>(-7.5f + static_cast<float>(i % 12) * 1.3f, 0,
                                          -2.0f + static_cast<float>(i / 12) * 0.9f),
                           1.5f, 1.5f, 0, false, true, false, i % 2 == 0);
    }

    Game::SceneRenderContext& c = battle->context;
    c.threshold = 0.001f;
    for (float& v : c.color) {
        v = 1;
    }
    // Looking along +y at the ground: x across, z up, y into the depth range.
    c.viewMatrix = Matrix4<float>(true);
    c.viewMatrix.Rotate(-1.5707964f, 1, 0, 0);
    // An orthographic view: clip space ends at 1, so x is visible to 1 / 0.12, about 8.3 units
    // either way, which holds the grids of characters and effects. The vertical factor carries the
    // aspect ratio so that shapes are not stretched.
    c.projectionMatrix = Matrix4<float>::GetScalingMatrix(0.12f, 0.12f * kWidth / kHeight, 0.004f);
    c.viewRect[0] = -10;
    c.viewRect[1] = 10;
    c.viewRect[2] = 20;
    c.viewRect[3] = 20;
    c.programPool = PointerTo<Engine::GLProgramPool>(resources.GetProgramPool());
    c.texturePool = PointerTo<Engine::GLTexturePool>(resources.GetTexturePool());
    return battle;
}

// One complete frame: time, managers, scene, drawing. The warm-up, the check and the measured loop
// all use it, so each call moves the battle on by one step.
void Frame(Battle& battle) {
    battle.time += kFrameTime;
    // As the game manager's update does: the resource manager (glyph use of the frame), then the scene.
    Game::ResourceManager::GetInstance()->Update(kFrameTime);
    battle.scene->Update(kFrameTime, battle.time);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    battle.scene->Render(battle.context, 0);
    // Waits until the drawing is complete. Without it the measured time could end while commands
    // are still queued.
    glFinish();
}

// Draws with the given context but without an update, so the battle's time stands still. Pixels
// with any red, green or blue count; alpha is ignored, and something drawn in pure black is not
// counted.
size_t DrawnPixels(Battle& battle, const Game::SceneRenderContext& context) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    battle.scene->Render(context, 0);
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    size_t drawn = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        drawn += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0 ? 1 : 0;
    }
    return drawn;
}

// Counts a view only once it holds a scene, so a scene view that exists but is still empty makes
// the check fail.
int CountSceneViews(const Game::UINode& node) {
    const auto* view = dynamic_cast<const Game::UISceneView*>(node.GetView().Get());
    int count = view != nullptr && view->PeekScene() ? 1 : 0;
    const Game::UINode::ChildList& children = node.GetChildren();
    // Children are linked by index, and index 0 ends the list.
    for (int index = children.head; index != 0; index = children.Next(index)) {
        if (const Game::UINode* child = children.Item(index).Get()) {
            count += CountSceneViews(*child);
        }
    }
    return count;
}

// What must have happened for the frame to count: models and animation loaded and moving, effects live,
// the screen drawn over, the scene views (when asked for) holding their scenes.
std::string CheckWorkDone(Battle& battle, int characters, int sceneViews) {
    if (CountSceneViews(*battle.scene->GetUIRoot()) != sceneViews) {
        return "the HUD's scene views are missing";
    }
    if (static_cast<int>(battle.scene->GetCharacters().count) != characters ||
        static_cast<int>(battle.scene->GetEffects().count) != kEffects) {
        return "members missing from the scene";
    }
    for (const Engine::IndexTo<Game::SceneCharacter>& character : battle.characters) {
        if (!character->GetMeshNode() || !character->IsBodyValid() || character->GetItems().count == 0) {
            return "a character's model or animation did not load";
        }
    }
    const PointerTo<Engine::MeshNode> tree = battle.characters[0]->GetMeshNode();
    // The last bone sits at the end of its chain, so its world matrix also picks up the turns of
    // all its ancestors.
    const Engine::MeshNode* tip = tree->FindNamedNode(BoneName(kBones - 1));
    if (tip == nullptr) {
        return "the skeleton did not load";
    }
    // Copies, because the frame in between changes the node's own matrix.
    const Matrix4<float> before = tip->GetWorldMatrix();
    Frame(battle);
    const Matrix4<float> after = tip->GetWorldMatrix();
    bool moved = false;
    for (int i = 0; i < 16; ++i) {
        moved = moved || std::fabs(before.m[i] - after.m[i]) > 1e-6f;
    }
    if (!moved) {
        return "the animation does not move the bones";
    }
    // The characters alone, then the UI alone, must each cover part of the screen.
    Game::SceneRenderContext only = battle.context;
    only.shadows = only.effects = only.ui = only.objects = 0;
    // At least 1 % of the screen, 9,216 pixels; the UI below must reach 5 %, 46,080 pixels.
    if (DrawnPixels(battle, only) < static_cast<size_t>(kWidth) * kHeight / 100) {
        return "no character drawn";
    }
    // Starts again from the battle's own context, so that the switches cleared for the characters
    // are back on.
    only = battle.context;
    only.characters = only.shadows = only.effects = only.objects = 0;
    if (DrawnPixels(battle, only) < static_cast<size_t>(kWidth) * kHeight / 20) {
        return "no UI drawn";
    }
    // An empty text means that every check passed.
    return {};
}

double ProcessCpuMs() {
    timespec now{};
    // This clock adds up the CPU time of all threads in the process, so it can grow faster than
    // real time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void RunFrames(benchmark::State& state, int characters, int sceneViews) {
    World& world = TheWorld();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    std::string error;
    std::unique_ptr<Battle> battle = MakeBattle(characters, sceneViews > 0, error);
    if (battle == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Loads everything, compiles the programs and fills the glyph atlas.
    Frame(*battle);
    error = CheckWorkDone(*battle, characters, sceneViews);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    double totalMs = 0;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Frame(*battle);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // At least 1, so that the divisions below are always defined.
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // 30 characters or more get the full 28.6 ms, fewer get 14.3 ms. A frame of 20 ms is then 0.7
    // of the budget with 30 characters but 1.4 with 10.
    const double budget = characters >= 30 ? kBudgetMs : kBudgetMs / 2;
    const double frameMs = totalMs / frames;
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_ms"] = budget;
    state.counters["of_budget"] = frameMs / budget;
    // The work of every thread (llvmpipe rasterises on threads of its own), which a busy machine does not
    // stretch as it stretches the frame time.
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpuStart) / frames;
}

void SceneFrame(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)), 0);
}
// Real time decides how many iterations run, since the main thread's CPU time would miss what the
// rasteriser threads do.
BENCHMARK(SceneFrame)->Arg(30)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The battle HUD's five skill buttons hold six scene views each.
constexpr int kHudSceneViews = 30;

void BattleHudFrame(benchmark::State& state) {
    // Set before the battle is built, so the HUD's views see a battle from the first frame.
    // RunFrames also returns here after a failure, so the type is set back to 0 for the benchmarks
    // that follow.
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(Game::BattlefieldPlay::kType);
    RunFrames(state, static_cast<int>(state.range(0)), kHudSceneViews);
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}
BENCHMARK(BattleHudFrame)->Arg(30)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace SceneFrameBenches
