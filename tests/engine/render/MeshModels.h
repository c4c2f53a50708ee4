/*
 * Builds small fixture models in memory for tests to save to a file and load back as engine trees.
 * The helpers stack up: positions and indices make buffers, a material and buffers make a part,
 * and parts make a named node. Each call creates new objects, so two parts share a material or map
 * only if the caller assigns the same pointer to both.
 */
#pragma once

// Small models shared by the mesh tests: quads in the z = 0 plane, indexed as two counter-clockwise
// triangles.

#include "devworld/MeshFixture.h"

#include <string>
#include <vector>

namespace MeshModels {

namespace Fx = TestSupport::MeshFixture;
using Engine::PointerTo;

// Corners run lower left, lower right, upper right, upper left, an order that QuadIndices relies
// on. Centre (5, 0) with half 1 spans x from 4 to 6 and y from -1 to 1.
inline std::vector<float> QuadPositions(float cx, float cy, float half) {
    return {cx - half, cy - half, 0, cx + half, cy - half, 0,
            cx + half, cy + half, 0, cx - half, cy + half, 0};
}

inline PointerTo<Fx::VertexBuffer> Quad(float cx, float cy, float half) {
    PointerTo<Fx::VertexBuffer> vb;
    // The strides are in bytes: three floats make 12 for a position, and two make 8 for a texture
    // coordinate.
    vb.Create()->Positions() = Fx::Stream::Of(QuadPositions(cx, cy, half), 12);
    vb->TexCoords() = Fx::Stream::Of(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}, 8);
    return vb;
}

inline PointerTo<Fx::IndexBuffer> QuadIndices() {
    PointerTo<Fx::IndexBuffer> ib;
    ib.Create()->indices = {0, 1, 2, 0, 2, 3};
    return ib;
}

inline PointerTo<Fx::Material> Flat(uint8_t r, uint8_t g, uint8_t b) {
    PointerTo<Fx::Material> m;
    m.Create()->SetColor(r, g, b);
    return m;
}

inline PointerTo<Fx::Material> Textured(const std::string& file, uint32_t blendMode = 0) {
    PointerTo<Fx::Material> m;
    m.Create()->blendMode = blendMode;
    m->maps[1].Create()->texture.Create()->name = file;
    return m;
}

// The triangle count is not derived from the indices. The default of 2 fits the six entries of
// QuadIndices; other index lists must pass their own count.
inline PointerTo<Fx::SubMesh> Part(const PointerTo<Fx::Material>& material,
                                   const PointerTo<Fx::VertexBuffer>& vb,
                                   const PointerTo<Fx::IndexBuffer>& ib, uint32_t triangles = 2) {
    PointerTo<Fx::SubMesh> s;
    s.Create()->material = material;
    s->vertexBuffer = vb;
    s->indexBuffer = ib;
    s->triangleCount = triangles;
    return s;
}

// A node named `name` whose mesh holds the parts.
inline PointerTo<Fx::Node> NodeWithParts(const std::string& name, std::vector<PointerTo<Fx::SubMesh>> parts) {
    PointerTo<Fx::Node> node = Fx::Node::Named(name);
    node->mesh.Create()->subMeshes = std::move(parts);
    return node;
}

inline PointerTo<Fx::Node> FlatQuadNode(const std::string& name, float cx, float cy, float half, uint8_t r,
                                        uint8_t g, uint8_t b) {
    return NodeWithParts(name, {Part(Flat(r, g, b), Quad(cx, cy, half), QuadIndices())});
}

// A red model part of three crossed double-sided squares of half-size `h` about the origin, seen from any
// side.
inline PointerTo<Fx::Node> CrossedSquaresNode(const std::string& name, float h) {
    // The squares lie in the planes z = 0, y = 0 and x = 0, in that order.
    const std::vector<std::vector<float>> planes = {
        {-h, -h, 0, h, -h, 0, h, h, 0, -h, h, 0},
        {-h, 0, -h, h, 0, -h, h, 0, h, -h, 0, h},
        {0, -h, -h, 0, h, -h, 0, h, h, 0, -h, h},
    };
    std::vector<PointerTo<Fx::SubMesh>> parts;
    for (const auto& plane : planes) {
        PointerTo<Fx::VertexBuffer> vb;
        vb.Create()->Positions() = Fx::Stream::Of(plane, 12);
        vb->TexCoords() = Fx::Stream::Of(std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}, 8);
        PointerTo<Fx::IndexBuffer> ib;
        // The last six indices repeat both triangles with reversed winding, so the square also
        // shows from behind under face culling. Twelve indices make the 4 triangles passed below.
        ib.Create()->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        parts.push_back(Part(Flat(255, 0, 0), vb, ib, 4));
    }
    return NodeWithParts(name, parts);
}

} // namespace MeshModels
