// SubMesh::Render of a 60-bone skinned mesh (three bone groups of 20, one sub-mesh each) on Mesa's
// llvmpipe, against bare glDrawElements of the same arrays with the same program, set up once. Each
// iteration ends with glFinish so that both measure finished frames.
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/LoadMeshFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshRenderContext.h"
#include "engine/render/MeshShaders.h"
#include "engine/render/SubMesh.h"
#include "engine/render/VertexBuffer.h"
#include "platform/gl/GLContext.h"
#include "devworld/MeshFixture.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace SubMeshRenderBenches {

namespace Fx = TestSupport::MeshFixture;
using Engine::MeshNode;
using Engine::PointerTo;
using Engine::SubMesh;
using Engine::VertexBuffer;

// 60 x 50 = 3000 vertices, so every index fits in 16 bits. The 59 x 49 cells give 5782 triangles.
constexpr int kColumns = 60;
constexpr int kRows = 50;
constexpr int kGroups = 3;
constexpr int kBonesPerGroup = 20;

// What both benchmarks share: the GL context, the loaded model, and the pools and default texture
// that SubMesh::Render is given.
struct Scene {
    std::unique_ptr<Platform::GLContext> context;
    PointerTo<MeshNode> model;
    Engine::MeshRenderContext ctx;
};

// A grid over the view, each vertex weighted between two bones of each group.
PointerTo<Fx::Node> Model() {
    PointerTo<Fx::Node> root = Fx::Node::Named("Root");
    std::vector<std::vector<Fx::VertexBuffer::Bone>> groups(kGroups);
    for (int b = 0; b < kGroups * kBonesPerGroup; ++b) {
        // All bones hang directly under the root, each moved slightly along x. Bone 59 is shifted
        // by 0.059, so the skinned grid stays close to its rest shape.
        PointerTo<Fx::Node> bone = Fx::Node::Add(root, Fx::Node::Named("Bone" + std::to_string(b)));
        bone->local = Fx::Translation(0.001f * b, 0, 0);
        // Integer division assigns bones 0-19 to group 0, 20-39 to group 1 and 40-59 to group 2.
        // Vertices then refer to a bone by its place within the group.
        groups[b / kBonesPerGroup].push_back({bone, Fx::Identity()});
    }
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::string weights;
    std::vector<std::string> indices(kGroups);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            positions.insert(positions.end(),
                             {-0.9f + 1.8f * x / (kColumns - 1), -0.9f + 1.8f * y / (kRows - 1), 0});
            texCoords.insert(texCoords.end(),
                             {static_cast<float>(x) / kColumns, static_cast<float>(y) / kRows});
            // The two weight bytes add up to 0xff, so once normalised they sum to 1.
            weights += "\xa0\x5f";
            for (int g = 0; g < kGroups; ++g) {
                // Every group gets the same local indices, always below 20. The vertex at x = 3, y
                // = 4 uses 7 and 25 % 20 = 5, which means bones 7 and 5 in group 0 but 27 and 25
                // in group 1. Where x is a multiple of 10 the two indices are equal.
                indices[g] += static_cast<char>((x + y) % kBonesPerGroup);
                indices[g] += static_cast<char>((x * 7 + y) % kBonesPerGroup);
            }
        }
    }
    PointerTo<Fx::VertexBuffer> vb;
    vb.Create()->bonesPerVertex = 2;
    // The second argument is the size of one vertex in bytes: three floats make 12 here, two make
    // 8 below.
    vb->Positions() = Fx::Stream::Of(positions, 12);
    vb->TexCoords() = Fx::Stream::Of(texCoords, 8);
    vb->BoneWeights().data = weights;
    vb->BoneWeights().elementSize = 2;
    // One index stream per bone group, all over the same vertices. Its position in the list must
    // match the position of its group in groups.
    for (int g = 0; g < kGroups; ++g) {
        Fx::Stream s;
        s.data = indices[g];
        s.elementSize = 2;
        vb->boneIndexStreams.push_back(s);
    }
    vb->groups = groups;
    PointerTo<Fx::IndexBuffer> ib;
    ib.Create();
    for (int y = 0; y + 1 < kRows; ++y) {
        for (int x = 0; x + 1 < kColumns; ++x) {
            // Each cell is cut into two triangles along one diagonal. For the first cell these are
            // 0, 1, 61 and 0, 61, 60.
            const uint16_t i = static_cast<uint16_t>(y * kColumns + x);
            ib->indices.insert(ib->indices.end(),
                               {i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + kColumns + 1), i,
                                static_cast<uint16_t>(i + kColumns + 1),
                                static_cast<uint16_t>(i + kColumns)});
        }
    }
    const uint32_t triangles = static_cast<uint32_t>(ib->indices.size() / 3);
    PointerTo<Fx::Material> material;
    material.Create()->SetColor(200, 120, 40);
    PointerTo<Fx::Node> skin = Fx::Node::Add(root, Fx::Node::Named("Skin"));
    skin->mesh.Create();
    for (uint32_t g = 0; g < kGroups; ++g) {
        PointerTo<Fx::SubMesh> part;
        part.Create()->boneGroup = g;
        part->material = material;
        part->vertexBuffer = vb;
        part->indexBuffer = ib;
        // Computing both ends from the total leaves no gap or overlap despite the rounding. With
        // 5782 triangles the parts start at 0, 1927 and 3854 and hold 1927, 1927 and 1928.
        part->firstTriangle = triangles * g / kGroups;
        part->triangleCount = triangles * (g + 1) / kGroups - part->firstTriangle;
        skin->mesh->subMeshes.push_back(part);
    }
    return root;
}

// Built once on the first call and never deleted, so no GL object in it is released during program
// exit, when the context might no longer be usable.
Scene& GetScene() {
    static Scene* scene = [] {
        // The last argument 0 keeps a value already set in the environment. It has to come before
        // the context is created.
        setenv("EGL_PLATFORM", "surfaceless", 0);
        auto* s = new Scene;
        s->context = Platform::GLContext::CreateHeadless(256, 256);
        char path[] = "/tmp/kelvarin-skin-bench-XXXXXX";
        // mkstemp creates the file and opens it. Only the name is needed, so the descriptor is
        // closed at once.
        const int fd = mkstemp(path);
        if (fd >= 0) {
            close(fd);
        }
        // The model goes through a file, so the benchmarks draw what LoadMeshFile produces and not
        // the structures built above. The file can go as soon as it is loaded.
        Fx::SaveMeshFile(path, Model());
        s->model = Engine::LoadMeshFile(path);
        std::remove(path);
        s->ctx.programPool.Create();
        s->ctx.texturePool.Create();
        const uint8_t white[4] = {255, 255, 255, 255};
        s->ctx.defaultTexture.Create()->Create(white, 4, 1, 1, 1.0f);
        glViewport(0, 0, 256, 256);
        return s;
    }();
    return *scene;
}

void SubMeshRender(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!scene.context || !scene.model) {
        state.SkipWithError("no GL context or model");
        return;
    }
    // The bones do not move between frames, so the world matrices are computed once, outside the
    // timed loop.
    scene.model->UpdateWorldMatrix(Fx::Identity());
    MeshNode* skin = scene.model->FindNamedNode("Skin");
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (PointerTo<SubMesh>& part : skin->mesh->subMeshes) {
            part->Render(skin, scene.ctx);
        }
        glFinish();
    }
}
BENCHMARK(SubMeshRender)->Unit(benchmark::kMicrosecond);

void BareDrawElements(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!scene.context || !scene.model) {
        state.SkipWithError("no GL context or model");
        return;
    }
    scene.model->UpdateWorldMatrix(Fx::Identity());
    MeshNode* skin = scene.model->FindNamedNode("Skin");
    SubMesh& first = *skin->mesh->subMeshes.Item(skin->mesh->subMeshes.head);
    // This call also fills first.boneMatrices, which is uploaded below, so it has to come after
    // the world matrices are updated.
    first.Render(skin, scene.ctx); // builds the program and its locations
    VertexBuffer& vb = *first.vertexBuffer;
    const SubMesh::SkinnedLocations& l = first.skinnedLocations;
    glUseProgram(first.skinnedProgram->GetProgram());
    // The grid already spans -0.9 to 0.9 in x and y, so an identity projection keeps it in view.
    const Engine::Matrix4<float> identity(true);
    glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, identity.m);
    // Uploaded once, from the first part. All three parts are then drawn with this group's
    // matrices and index stream, which leaves the per-part upload out of the floor.
    glUniformMatrix4fv(l.boneMatrices, first.boneMatrices.count, GL_FALSE, first.boneMatrices.elements[0].m);
    const float white[4] = {1, 1, 1, 1};
    const float none[4] = {0, 0, 0, 0};
    glUniform4fv(l.ambientLight, 1, white);
    glUniform4fv(l.blendingColor, 1, none);
    glUniform4fv(l.alphaTest, 1, none);
    glUniform1i(l.albedoTexture, 0);
    glBindTexture(GL_TEXTURE_2D, scene.ctx.defaultTexture->GetHandle());
    glEnableVertexAttribArray(l.position);
    glVertexAttribPointer(l.position, 3, GL_FLOAT, GL_FALSE, 0,
                          vb.streams[VertexBuffer::kPositions].data.get());
    glEnableVertexAttribArray(l.texCoord);
    glVertexAttribPointer(l.texCoord, 2, GL_FLOAT, GL_FALSE, 0,
                          vb.streams[VertexBuffer::kTexCoords].data.get());
    glEnableVertexAttribArray(l.boneWeights);
    // GL_TRUE scales the weight bytes to 0..1. The bone indices below pass GL_FALSE, because index
    // 7 has to reach the shader as 7.0 and not as 7/255.
    glVertexAttribPointer(l.boneWeights, 2, GL_UNSIGNED_BYTE, GL_TRUE, 0,
                          vb.streams[VertexBuffer::kBoneWeights].data.get());
    glEnableVertexAttribArray(l.boneIndices);
    glVertexAttribPointer(l.boneIndices, 2, GL_UNSIGNED_BYTE, GL_FALSE, 0,
                          vb.boneIndexStreams.elements[0].data.get());
    // A byte pointer, so the offset in the loop is in bytes: three indices of two bytes are 6 per
    // triangle, and the second part starts at 1927 x 6 = 11562.
    const unsigned char* indices = first.indexBuffer->data.get();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (PointerTo<SubMesh>& part : skin->mesh->subMeshes) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part->triangleCount * 3), GL_UNSIGNED_SHORT,
                           indices + part->firstTriangle * 6);
        }
        glFinish();
    }
    // The context is shared with the other benchmark, so the arrays enabled here are switched off
    // again before returning.
    for (int location : {l.position, l.texCoord, l.boneWeights, l.boneIndices}) {
        glDisableVertexAttribArray(location);
    }
}
BENCHMARK(BareDrawElements)->Unit(benchmark::kMicrosecond);

} // namespace SubMeshRenderBenches
