#pragma once

// Builders of sprite scenes (".vys") and scene files (".vyg"), written with the engine's own Saver. One
// builder object is one object id of the file, so a node named as a child and as a parent is one node.
// Header-only so that benchmarks can write fixtures too.

#include "engine/core/ChunkTags.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Saver.h"
#include "engine/core/WeakPointerTo.h"
#include "devworld/MeshFixture.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport::SceneFile {

using Engine::PointerTo;
using Engine::Saver;
namespace Fx = TestSupport::MeshFixture;

constexpr uint32_t kSpriteRootTag = 0x51061053;
constexpr uint32_t kSceneRootTag = 0x51062054;

// An atlas cut: the cut set's name and the cut id (0: by name).
class SpriteBody {
public:
    std::string cutSet;
    uint32_t cutId = 0;

    void Save(Saver& s) {
        s.BeginChunk(0x512C4065);
        s(cutSet);
        s.Write(cutId);
        s.EndChunk();
    }
};

class MeshSpriteBody {
public:
    std::string mesh;
    uint8_t isEffect = 0;
    uint8_t mirrored = 0;
    uint8_t boundsEmpty = 1;
    float bounds[4] = {};

    void Save(Saver& s) {
        s.BeginChunk(0x51C7F099);
        s(mesh);
        s.Write(isEffect);
        s.Write(mirrored);
        s.Write(boundsEmpty);
        s.WriteBytes(bounds, sizeof bounds);
        s.EndChunk();
    }
};

class SpriteIncludeBody {
public:
    std::string file;

    void Save(Saver& s) {
        s.BeginChunk(0x51061052);
        s(file);
        s.EndChunk();
    }
};

class SpriteNodeBody {
public:
    std::string name;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    uint32_t flags = 0;
    uint8_t flipped = 0;
    float parallax = 0;
    int8_t order = 0;
    Engine::WeakPointerTo<SpriteNodeBody> parent;
    // When not negative, the parent field names this object id (stored elsewhere, at offset 0) instead of
    // `parent`: an id the file never defines, for example.
    int64_t parentReference = -1;
    PointerTo<SpriteBody> sprite;
    PointerTo<MeshSpriteBody> mesh;
    PointerTo<SpriteIncludeBody> include;
    std::vector<PointerTo<SpriteNodeBody>> children;

    static PointerTo<SpriteNodeBody> Named(const std::string& name, float x = 0, float y = 0, int order = 0) {
        PointerTo<SpriteNodeBody> node;
        node.Create()->name = name;
        node->x = x;
        node->y = y;
        node->order = static_cast<int8_t>(order);
        return node;
    }

    // Appends the child and names this node as its parent.
    static PointerTo<SpriteNodeBody> Add(const PointerTo<SpriteNodeBody>& parent,
                                         const PointerTo<SpriteNodeBody>& child) {
        child->parent = parent;
        parent->children.push_back(child);
        return child;
    }

    PointerTo<SpriteBody>& Cut(const std::string& set, uint32_t id) {
        sprite.Create()->cutSet = set;
        sprite->cutId = id;
        return sprite;
    }

    void Save(Saver& s) {
        s.BeginChunk(0x51C9009B);
        s(name);
        // The 30-byte scalar part, packed as the file has it.
        char scalars[30];
        std::memcpy(scalars + 0, &x, 4);
        std::memcpy(scalars + 4, &y, 4);
        std::memcpy(scalars + 8, &rotation, 4);
        std::memcpy(scalars + 12, &scaleX, 4);
        std::memcpy(scalars + 16, &scaleY, 4);
        std::memcpy(scalars + 20, &flags, 4);
        std::memcpy(scalars + 24, &flipped, 1);
        std::memcpy(scalars + 25, &parallax, 4);
        std::memcpy(scalars + 29, &order, 1);
        s.WriteBytes(scalars, sizeof scalars);
        if (parentReference >= 0) {
            Saver field(s);
            field.BeginChunk(Engine::kChunkTagObjectElsewhere);
            field.Write(static_cast<uint32_t>(parentReference));
            field.Write(uint32_t{0});
            field.EndChunk();
        } else {
            s(parent);
        }
        s(sprite);
        s(mesh);
        s(include);
        s.Write(static_cast<uint32_t>(children.size()));
        for (const PointerTo<SpriteNodeBody>& child : children) {
            s(child);
        }
        s.EndChunk();
    }
};

inline bool SaveSpriteFile(const std::string& path, const PointerTo<SpriteNodeBody>& root) {
    return Engine::SaveChunkedFile(path.c_str(), kSpriteRootTag, root);
}

// A scene body: records in the order they are added.
class SceneBody {
public:
    // A camera record; an empty reference writes a null field.
    SceneBody& Camera(const PointerTo<Fx::Camera>& camera) {
        records.push_back([camera](Saver& s) {
            s.BeginChunk(0x51061052);
            s(camera);
            s.EndChunk();
        });
        return *this;
    }
    SceneBody& Characters(const std::vector<PointerTo<Fx::SceneCharacterBody>>& members) {
        return Members(0x510F4058, members);
    }
    SceneBody& Objects(const std::vector<PointerTo<Fx::SceneObjectBody>>& members) {
        return Members(0x510F4059, members);
    }
    SceneBody& Effects(const std::vector<PointerTo<Fx::SceneEffectBody>>& members) {
        return Members(0x51A1F004, members);
    }
    SceneBody& Background(const std::string& name) { return Text(0x510F405A, name); }
    SceneBody& UI(const std::string& name) { return Text(0x51627076, name); }
    SceneBody& Raw(uint32_t tag, const std::string& payload) {
        records.push_back([tag, payload](Saver& s) { Fx::WriteRaw(s, {tag, payload}); });
        return *this;
    }

    void Save(Saver& s) {
        for (const auto& record : records) {
            record(s);
        }
    }

    std::vector<std::function<void(Saver&)>> records;

private:
    template <class T> SceneBody& Members(uint32_t tag, const std::vector<PointerTo<T>>& members) {
        records.push_back([tag, members](Saver& s) {
            s.BeginChunk(tag);
            s.Write(static_cast<uint32_t>(members.size()));
            for (const PointerTo<T>& member : members) {
                s(member);
            }
            s.EndChunk();
        });
        return *this;
    }
    SceneBody& Text(uint32_t tag, const std::string& text) {
        records.push_back([tag, text](Saver& s) {
            s.BeginChunk(tag);
            s(text);
            s.EndChunk();
        });
        return *this;
    }
};

inline bool SaveSceneFile(const std::string& path, const PointerTo<SceneBody>& scene) {
    return Engine::SaveChunkedFile(path.c_str(), kSceneRootTag, scene);
}

// A file of several root records, each holding the scene given.
inline bool SaveSceneFile(const std::string& path, const std::vector<PointerTo<SceneBody>>& scenes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    Engine::PointerMapper mapper;
    Saver saver(file, true, &mapper);
    saver.BeginBlock();
    for (const PointerTo<SceneBody>& scene : scenes) {
        saver.BeginChunk(kSceneRootTag);
        {
            Saver payload(saver);
            payload(scene);
        }
        saver.EndChunk();
    }
    saver.WriteChunkCount();
    return saver.Close();
}

} // namespace TestSupport::SceneFile
