// The pack's scenes, backgrounds, models, animations and effect meshes: coloured shapes that the engine's
// own readers load, so the road is seen whole without the game's art.
#include "devworld/ContentPack.h"
#include "devworld/ContentPackParts.h"
#include "devworld/MeshFixture.h"
#include "devworld/PNGWriter.h"
#include "devworld/SceneFileWriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace DevWorld::Pack {

namespace {

namespace Fx = TestSupport::MeshFixture;
namespace Sf = TestSupport::SceneFile;
using Engine::PointerTo;

// Every animation code the battle and the portraits play, as the file-name variation it maps to.
constexpr const char* kAnimationVariations[] = {"00",   "01",   "02", "03", "04", "05_0", "05_1",
                                                "05_2", "05_3", "06", "07", "09", "10",   "11"};

struct Colour {
    uint8_t r, g, b;
};

// Background cuts, 64 x 64 texels each.
enum BackgroundCut : uint32_t { kTitleSky = 1, kVillageGreen = 2, kMapParchment = 3, kBattleField = 4 };

// The battle field: the camera follows the heroes well past one screen.
constexpr float kBattleFieldWidths = 8.0f;

bool WriteBackgroundAtlas(const std::string& res) {
    constexpr int kBlock = 64;
    const Colour top[] = {{30, 40, 90}, {110, 170, 230}, {200, 180, 130}, {90, 130, 190}};
    const Colour bottom[] = {{80, 50, 120}, {60, 140, 60}, {170, 150, 100}, {120, 100, 60}};
    TestSupport::PNGWriter png;
    png.width = kBlock * 4;
    png.height = kBlock;
    png.colorType = 2;
    for (int y = 0; y < kBlock; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const int i = x / kBlock;
            const bool lower = y >= kBlock * 5 / 8;
            const Colour c = lower ? bottom[i] : top[i];
            // A faint band pattern so a screenshot is never one colour.
            const int shade = ((x / 8 + y / 8) % 2) * 10;
            png.samples.push_back(static_cast<uint16_t>(std::min(255, c.r + shade)));
            png.samples.push_back(static_cast<uint16_t>(std::min(255, c.g + shade)));
            png.samples.push_back(static_cast<uint16_t>(std::min(255, c.b + shade)));
        }
    }
    std::string cuts =
        std::string("Version 3\nTexture ") + File::kBackgroundAtlas + "\nWidth " + std::to_string(png.width) +
        "\nHeight " + std::to_string(kBlock) +
        "\nFit 1\nWorld 20\nPixelsPerUnit 51.2\nName Id Left Top Right Bottom BL BT BR BB PX PY\n";
    const char* names[] = {"title", "village", "map", "battle"};
    for (int i = 0; i < 4; ++i) {
        const int left = i * kBlock + 1;
        cuts += std::string(names[i]) + "\n" + std::to_string(i + 1) + " " + std::to_string(left) + " 1 " +
                std::to_string(left + kBlock - 2) + " " + std::to_string(kBlock - 1) + " 0 0 0 0 " +
                std::to_string(left + kBlock / 2 - 1) + " " + std::to_string(kBlock / 2) + "\n";
    }
    return WriteFile(res + "/" + File::kBackgroundAtlas, png.Encode()) &&
           WriteFile(res + "/" + File::kBackgroundCuts, cuts);
}

// `widths` stretches the picture along x about its centre, for a field the camera follows the heroes across.
bool WriteBackground(const std::string& res, const std::string& file, uint32_t cut, float widths = 1.0f) {
    PointerTo<Sf::SpriteNodeBody> root = Sf::SpriteNodeBody::Named("background");
    PointerTo<Sf::SpriteNodeBody> picture =
        Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("picture"));
    picture->Cut(File::kBackgroundCuts, cut);
    // About 12.5 units square, centred on the cameras' height: the lower band (the ground) reaches just above
    // the characters' feet.
    picture->scaleX = picture->scaleY = 3.0f;
    picture->y = 2.0f;
    picture->scaleX *= widths;
    const std::string path = res + "/" + file;
    if (!WriteFile(path, "") || !Sf::SaveSpriteFile(path, root)) {
        LogCannotWrite(path);
        return false;
    }
    return true;
}

std::string ModelBase(int id) {
    return std::string(File::kMeshPrefix) + std::to_string(id);
}

// The camera the plays expect of a scene file: orthographic, looking along +y with z up, the height of the
// UI's design screen; the plays move it along x and z and keep it 200 units back.
PointerTo<Fx::Camera> PlayCamera() {
    PointerTo<Fx::Camera> camera;
    camera.Create();
    float* v = camera->view;
    const float view[23] = {0, -200.0f, 2.0f, // position
                            0, 1,       0,    // direction
                            0,                // direction parameter
                            0, 0,       1,    // up
                            0, 1,       0,    // forward
                            1, 0,       0,    // right
                            0, 0,       0,    // target
                            0,                // target parameter
                            0, 0,       0};   // angles
    std::copy(view, view + 23, v);
    camera->mode = 0;
    const float projection[8] = {0.785398f, 1.7777778f, 0.1f, 1000.0f, 11.111112f, 6.25f, 0.01f, 399.99f};
    std::copy(projection, projection + 8, camera->projection);
    camera->perspective = 0;
    return camera;
}

struct Standing {
    int model;
    float x;
    bool mirrored;
};

bool WriteScene(const std::string& res, const std::string& file, const std::string& background,
                const std::string& ui, const std::vector<Standing>& characters = {}) {
    PointerTo<Sf::SceneBody> scene;
    scene.Create()->Camera(PlayCamera()).Background(background);
    if (!characters.empty()) {
        std::vector<PointerTo<Fx::SceneCharacterBody>> members;
        for (const Standing& standing : characters) {
            PointerTo<Fx::SceneCharacterBody> member;
            member.Create()->position[0] = standing.x;
            member->mirrored = standing.mirrored ? 1 : 0;
            member->mesh = ModelBase(standing.model) + File::kMeshSuffix;
            member->animation = ModelBase(standing.model) + "_00.vya";
            // The files first: loading the mesh puts the character back at the origin.
            member->order = {0x51061052, 0x510F605D};
            members.push_back(member);
        }
        scene->Characters(members);
    }
    if (!ui.empty()) {
        scene->UI(ui);
    }
    const std::string path = res + "/" + file;
    if (!WriteFile(path, "") || !Sf::SaveSceneFile(path, scene)) {
        LogCannotWrite(path);
        return false;
    }
    return true;
}

PointerTo<Fx::SubMesh> Part(const Colour& colour, const std::vector<float>& positions,
                            const std::vector<uint16_t>& indices) {
    PointerTo<Fx::VertexBuffer> vb;
    vb.Create()->Positions() = Fx::Stream::Of(positions, 12);
    std::vector<float> uv;
    for (size_t i = 0; i < positions.size() / 3; ++i) {
        uv.push_back(static_cast<float>(i % 2));
        uv.push_back(static_cast<float>((i / 2) % 2));
    }
    vb->TexCoords() = Fx::Stream::Of(uv, 8);
    PointerTo<Fx::IndexBuffer> ib;
    ib.Create()->indices = indices;
    PointerTo<Fx::Material> material;
    material.Create()->SetColor(colour.r, colour.g, colour.b);
    material->twoSided = 1;
    PointerTo<Fx::SubMesh> part;
    part.Create()->material = material;
    part->vertexBuffer = vb;
    part->indexBuffer = ib;
    part->triangleCount = static_cast<uint32_t>(indices.size() / 3);
    return part;
}

// A box from (x0, y0, z0) to (x1, y1, z1).
PointerTo<Fx::SubMesh> Box(const Colour& colour, float x0, float y0, float z0, float x1, float y1, float z1) {
    const std::vector<float> p = {x0, y0, z0, x1, y0, z0, x1, y1, z0, x0, y1, z0,
                                  x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1};
    const std::vector<uint16_t> i = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                     3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    return Part(colour, p, i);
}

// A standing figure, z up as the scene's characters are: a coloured body, a head and a pale band that shows
// which way it faces (+x).
PointerTo<Fx::Node> Figure(const Colour& body) {
    PointerTo<Fx::Node> root = Fx::Node::Named("Bip01");
    PointerTo<Fx::Node> figure = Fx::Node::Add(root, Fx::Node::Named("body"));
    figure->mesh.Create()->subMeshes = {Box(body, -0.3f, -0.2f, 0.0f, 0.3f, 0.2f, 1.1f),
                                        Box({240, 210, 170}, -0.22f, -0.22f, 1.1f, 0.22f, 0.22f, 1.55f),
                                        Box({250, 250, 250}, 0.3f, -0.05f, 0.55f, 0.7f, 0.05f, 0.65f)};
    return root;
}

// The body rises and falls over `length` seconds; different lengths tell the actions apart.
PointerTo<Fx::Node> Motion(float length, float lift) {
    PointerTo<Fx::Node> root = Fx::Node::Named("Bip01");
    PointerTo<Fx::Node> body = Fx::Node::Add(root, Fx::Node::Named("body"));
    body->binder = Fx::Binder::Move({{0.0f, {0, 0, 0}}, {length * 0.5f, {0, 0, lift}}, {length, {0, 0, 0}}});
    return root;
}

bool SaveMesh(const std::string& path, const PointerTo<Fx::Node>& root) {
    if (!WriteFile(path, "") || !Fx::SaveMeshFile(path, root)) {
        LogCannotWrite(path);
        return false;
    }
    return true;
}

PointerTo<Fx::Node> EffectMesh(const Colour& colour, float half) {
    PointerTo<Fx::Node> root = Fx::Node::Named("effect");
    PointerTo<Fx::Node> quad = Fx::Node::Add(root, Fx::Node::Named("flash"));
    quad->mesh.Create()->subMeshes = {
        Part(colour, {-half, 0, -half, half, 0, -half, half, 0, half, -half, 0, half}, {0, 1, 2, 0, 2, 3})};
    quad->binder = Fx::Binder::Move({{0.0f, {0, 0, 0}}, {0.4f, {0, 0, 0.2f}}});
    return root;
}

// The effects the game names by file: the number popups' carriers, the status marks and the rest.
constexpr const char* kNamedEffects[] = {"eff/3010.vym", "eff/3111.vym", "eff/3520.vym", "eff/3521.vym",
                                         "eff/3522.vym", "eff/3523.vym", "eff/3524.vym", "eff/3552.vym",
                                         "eff/3553.vym", "eff/3700.vym", "eff/3702.vym", "eff/3704.vym",
                                         "eff/3706.vym", "eff/3708.vym", "eff/4105.vym", "eff/4106.vym"};

bool WriteNamedEffects(const std::string& res) {
    for (const char* file : kNamedEffects) {
        if (!SaveMesh(res + "/" + file, EffectMesh({255, 255, 200}, 0.1f))) {
            return false;
        }
    }
    return true;
}

struct ModelSpec {
    int id;
    Colour colour;
};

std::vector<ModelSpec> Models() {
    const WorldIds& ids = Ids();
    return {{ids.heroTemplates.at(0), {60, 110, 230}},
            {ids.heroTemplates.at(1), {60, 190, 90}},
            {ids.enemyTemplate, {220, 60, 50}}};
}

} // namespace

const std::vector<std::pair<uint32_t, std::string>>& EffectFiles() {
    static const std::vector<std::pair<uint32_t, std::string>> files = {
        {31021, "eff/dev_glow.vym"},  {31027, "eff/dev_flash.vym"}, {31028, "eff/dev_glow.vym"},
        {31029, "eff/dev_flash.vym"}, {31030, "eff/dev_glow.vym"},  {31031, "eff/dev_glow.vym"},
        {31032, "eff/dev_glow.vym"},  {31033, "eff/dev_glow.vym"},  {31034, "eff/dev_glow.vym"},
        {31035, "eff/dev_glow.vym"},  {31036, "eff/dev_glow.vym"},  {31037, "eff/dev_glow.vym"},
        {31050, "eff/dev_flash.vym"}, {31051, "eff/dev_flash.vym"}};
    return files;
}

std::vector<std::string> ModelFiles() {
    std::vector<std::string> files;
    for (const ModelSpec& model : Models()) {
        files.push_back(ModelBase(model.id) + File::kMeshSuffix);
        for (const char* variation : kAnimationVariations) {
            files.push_back(ModelBase(model.id) + "_" + variation + ".vya");
        }
    }
    return files;
}

bool WriteModels(const std::string& res) {
    for (const ModelSpec& model : Models()) {
        if (!SaveMesh(res + "/" + ModelBase(model.id) + File::kMeshSuffix, Figure(model.colour))) {
            return false;
        }
        int n = 0;
        for (const char* variation : kAnimationVariations) {
            const float length = 0.6f + 0.1f * static_cast<float>(n++ % 5);
            if (!SaveMesh(res + "/" + ModelBase(model.id) + "_" + variation + ".vya",
                          Motion(length, 0.15f))) {
                return false;
            }
        }
    }
    return SaveMesh(res + "/eff/dev_flash.vym", EffectMesh({255, 240, 120}, 0.5f)) &&
           SaveMesh(res + "/eff/dev_glow.vym", EffectMesh({120, 220, 255}, 0.4f)) &&
           SaveMesh(res + "/eff/3100.vym", EffectMesh({255, 255, 255}, 0.3f)) && WriteNamedEffects(res);
}

std::vector<std::string> SceneFiles() {
    return {File::kTitleScene, File::kVillageScene, File::kLoadingScene, File::kWorldMapScene,
            std::string(File::kBattleScenePrefix) + "0001.vyg"};
}

bool WriteScenes(const std::string& res) {
    const std::string battle = std::string(File::kBattleScenePrefix) + "0001.vyg";
    const std::vector<int>& heroes = Ids().heroTemplates;
    if (!WriteBackgroundAtlas(res)) {
        return false;
    }
    // The village picks its background by the hour; every choice is the same green.
    for (const char* village : {"bg/main_00.vys", "bg/main_01.vys", "bg/main_02.vys", "bg/main_03.vys"}) {
        if (!WriteBackground(res, village, kVillageGreen)) {
            return false;
        }
    }
    return WriteBackground(res, File::kTitleBackground, kTitleSky) &&
           WriteBackground(res, "bg/worldmap.vys", kMapParchment) &&
           WriteBackground(res, "bg/battle.vys", kBattleField, kBattleFieldWidths) &&
           WriteScene(res, File::kTitleScene, File::kTitleBackground, File::kRootLayout) &&
           WriteScene(res, File::kVillageScene, "bg/main_01.vys", File::kVillageLayout,
                      {{heroes[0], -1.5f, false}, {heroes[1], 1.5f, true}}) &&
           WriteScene(res, File::kLoadingScene, File::kTitleBackground, "") &&
           WriteScene(res, File::kWorldMapScene, "bg/worldmap.vys", File::kWorldMapLayout) &&
           WriteScene(res, battle, "bg/battle.vys", File::kBattleHudLayout);
}

} // namespace DevWorld::Pack
