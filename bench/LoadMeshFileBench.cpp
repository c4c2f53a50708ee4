// LoadMeshFile of a 5 MB model (a few sub-meshes over one large vertex and index buffer) against fread of
// the same file into memory.
#include "engine/render/LoadMeshFile.h"
#include "engine/render/MeshNode.h"
#include "devworld/MeshFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace LoadMeshFileBenches {

namespace Fx = TestSupport::MeshFixture;
using Engine::PointerTo;

constexpr uint32_t kVertices = 160000;
constexpr uint32_t kTriangles = 300000;

const std::string& FixturePath() {
    // Runs once, on the first call; later calls, from either benchmark, get the same path, so both
    // read the same file.
    static const std::string path = [] {
        char pattern[] = "/tmp/kelvarin-mesh-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        // mkstemp has already created the file and replaced the X's in pattern with its real name.
        // Only that name is needed from here on, so the descriptor is closed at once.
        if (fd >= 0) {
            close(fd);
        }
        PointerTo<Fx::Node> root = Fx::Node::Named("Scene Root");
        PointerTo<Fx::VertexBuffer> vb;
        vb.Create()->Positions().data.assign(kVertices * 12, '\x01');
        vb->Positions().elementSize = 12;
        vb->TexCoords().data.assign(kVertices * 8, '\x02');
        vb->TexCoords().elementSize = 8;
        PointerTo<Fx::IndexBuffer> ib;
        ib.Create()->indices.assign(kTriangles * 3, 7);
        // All eight nodes point at the same vertex and index buffer and differ only in name,
        // texture name and triangle range.
        for (int n = 0; n < 8; ++n) {
            PointerTo<Fx::Node> node = Fx::Node::Add(root, Fx::Node::Named("Mesh" + std::to_string(n)));
            PointerTo<Fx::SubMesh> part;
            part.Create()->vertexBuffer = vb;
            part->indexBuffer = ib;
            part->material.Create()->maps[1].Create()->texture.Create()->name =
                "Skin" + std::to_string(n) + ".png";
            // Each part takes 300000 / 8 = 37500 triangles. Part 7 starts at 262500 and ends at
            // 300000, so the parts cover the index buffer without gap or overlap.
            part->firstTriangle = kTriangles / 8 * n;
            part->triangleCount = kTriangles / 8;
            node->mesh.Create()->subMeshes = {part};
        }
        Fx::SaveMeshFile(pattern, root);
        return std::string(pattern);
    }();
    // Constructed after path and therefore destroyed before it at exit, which keeps the string
    // alive while the destructor removes the file.
    static const struct Remover {
        ~Remover() { std::remove(path.c_str()); }
    } remover;
    return path;
}

void LoadMeshFile(benchmark::State& state) {
    const std::string& path = FixturePath();
    for (auto _ : state) {
        PointerTo<Engine::MeshNode> tree = Engine::LoadMeshFile(path.c_str());
        benchmark::DoNotOptimize(tree.Get());
    }
}
BENCHMARK(LoadMeshFile)->Unit(benchmark::kMillisecond);

void FreadWholeFile(benchmark::State& state) {
    const std::string& path = FixturePath();
    // Kept outside the loop so that only the first iteration allocates; later ones resize to the
    // same length and reuse the memory.
    std::vector<char> buffer;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        buffer.resize(static_cast<size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
        std::fclose(file);
    }
    state.counters["bytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(FreadWholeFile)->Unit(benchmark::kMillisecond);

} // namespace LoadMeshFileBenches
