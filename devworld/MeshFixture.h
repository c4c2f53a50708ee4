/*
 * Turns a graph of plain builder objects into tagged chunks. Fields are public and keep usable
 * defaults; a test fills in what it needs, links builders with PointerTo, and passes the root to
 * SaveMeshFile or SaveObjectFile. Each Save opens a chunk, writes its fields in a fixed order and
 * closes it, handing linked objects to the same Saver. Override fields and raw records allow
 * counts, sizes and records that disagree with the data, and RootWithBody lays out a whole file by
 * hand without a Saver.
 */
#pragma once

// Builders of model, animation and camera files, written with the engine's own Saver. Each builder's Save
// writes the records its engine class reads; one builder object is one object id, so a bone and its node
// are the same builder. Header-only so that benchmarks can write fixtures too.

#include "engine/core/ChunkedFile.h"
#include "engine/core/Matrix4.h"
#include "engine/core/PointerMapper.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Saver.h"
#include "engine/core/WeakPointerTo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport::MeshFixture {

using Engine::Matrix4;
using Engine::PointerTo;
using Engine::Saver;

// Tags the top-level record that holds a root node; both SaveMeshFile forms and RootWithBody use
// it.
constexpr uint32_t kRootTag = 0x50FD2023;

// Value kinds and modes of animation controllers.
constexpr uint32_t kBool = 0x47EDC006;
constexpr uint32_t kInt = 0x47EDC009;
constexpr uint32_t kFloat = 0x47EDC00D;
constexpr uint32_t kDouble = 0x47EDC00E;
constexpr uint32_t kVector2 = 0x47EDC011;
constexpr uint32_t kVector3 = 0x47EDC012;
constexpr uint32_t kVector4 = 0x47EDC013;
constexpr uint32_t kQuaternion = 0x47EDC014;
constexpr uint32_t kStep = 0x47EDC017;
constexpr uint32_t kLinear = 0x47EDC018;
constexpr uint32_t kSpherical = 0x47EDC019;
constexpr uint32_t kCatmullRom = 0x480D116D;
constexpr uint32_t kTrigger = 0x489D106B;

// These are controller ids, not value kinds: Binder::Move passes the first three as the id
// argument of Controller::Of.
constexpr uint32_t kTranslation = 0x513D606C;
constexpr uint32_t kRotation = 0x513D606D;
constexpr uint32_t kScale = 0x513D606E;
constexpr uint32_t kVisibility = 0x513D6070;
constexpr uint32_t kColor = 0x513D6071;

// Little-endian bytes, for payloads written by hand.
class Bytes {
public:
    // The numeric writers copy the value as it lies in memory, so the result is little-endian
    // because the host is.
    Bytes& U8(uint8_t v) { return Raw(&v, 1); }
    Bytes& U16(uint16_t v) { return Raw(&v, 2); }
    Bytes& U32(uint32_t v) { return Raw(&v, 4); }
    Bytes& F32(float v) { return Raw(&v, 4); }
    Bytes& F64(double v) { return Raw(&v, 8); }
    Bytes& Raw(const void* p, size_t n) {
        m_data.append(static_cast<const char*>(p), n);
        return *this;
    }
    Bytes& Raw(const std::string& s) { return Raw(s.data(), s.size()); }
    // A string field: u32 length + 1, the characters, a zero byte.
    Bytes& Str(const std::string& s) {
        // The length counts the closing zero: "ab" becomes 03 00 00 00 61 62 00, and an empty
        // string 01 00 00 00 00.
        U32(static_cast<uint32_t>(s.size() + 1));
        Raw(s);
        return U8(0);
    }
    Bytes& Matrix(const Matrix4<float>& m) { return Raw(m.m, sizeof m.m); }
    const std::string& Data() const { return m_data; }
    // The implicit conversion lets a chain such as Bytes().F32(v) be passed straight to
    // Controller::Add or stored as a RawRecord payload. It returns a copy.
    operator std::string() const { return m_data; }

private:
    std::string m_data;
};

// A record written as given, after a builder's own records.
struct RawRecord {
    uint32_t tag = 0;
    std::string payload;
};

// The payload goes out uninterpreted, so any string lengths or object ids inside it must already
// be encoded by the caller.
inline void WriteRaw(Saver& s, const RawRecord& r) {
    s.BeginChunk(r.tag);
    s.WriteBytes(r.payload.data(), static_cast<uint32_t>(r.payload.size()));
    s.EndChunk();
}

// Callers run this after closing their own chunks, so the extras become sibling records in vector
// order, not nested ones.
inline void WriteExtra(Saver& s, const std::vector<RawRecord>& extra) {
    for (const RawRecord& r : extra) {
        WriteRaw(s, r);
    }
}

inline Matrix4<float> Identity() {
    return Matrix4<float>(true);
}

inline Matrix4<float> Translation(float x, float y, float z) {
    return Matrix4<float>::GetTranslationMatrix(x, y, z);
}

// Its tag is also used by Map and Node for quite different layouts: a tag has meaning only within
// the class whose body holds it.
class TextureFile {
public:
    std::string name;

    void Save(Saver& s) {
        s.BeginChunk(0x50F5400C);
        s(name);
        s.EndChunk();
    }
};

class Map {
public:
    uint32_t flags = 0x1000;
    float parameters[4] = {0, 0, 1, 1};
    uint32_t words[3] = {};
    Matrix4<float> matrix = Identity();
    uint8_t byte = 0;
    PointerTo<TextureFile> texture;

    void Save(Saver& s) {
        // Fields are written one at a time, not as a block of the object's memory, so the padding
        // after the single byte never gets into the file.
        s.BeginChunk(0x50F5400C);
        s.Write(flags);
        s.WriteBytes(parameters, sizeof parameters);
        s.WriteBytes(words, sizeof words);
        s.WriteBytes(matrix.m, sizeof matrix.m);
        s.Write(byte);
        s(texture);
        s.EndChunk();
    }
};

class Material {
public:
    uint8_t twoSided = 0;
    // SetColor changes only the first three of these bytes; the other 41 keep what they held.
    uint8_t color[44] = {};
    uint32_t blendMode = 0;
    uint8_t kept[6] = {};
    // All five slots are written with no count, empty ones included, so a map's position in the
    // array is what identifies it.
    PointerTo<Map> maps[5];

    void SetColor(uint8_t r, uint8_t g, uint8_t b) {
        color[0] = r;
        color[1] = g;
        color[2] = b;
    }

    void Save(Saver& s) {
        s.BeginChunk(0x51A4408C);
        s.Write(twoSided);
        s.WriteBytes(color, sizeof color);
        s.Write(blendMode);
        s.EndChunk();
        // The map pointers go into a second record, apart from the plain values, and the order
        // within it is fixed: the six kept bytes first, then the maps.
        s.BeginChunk(0x50F64018);
        s.WriteBytes(kept, sizeof kept);
        for (const PointerTo<Map>& map : maps) {
            s(map);
        }
        s.EndChunk();
    }
};

// A vertex stream; the byte size written is the data's unless overridden.
struct Stream {
    uint32_t frameSize = 0;
    uint16_t elementSize = 0;
    std::string data;
    // Any negative value means "use the real size", so an override of 0 is possible. The 64-bit
    // type leaves the full uint32_t range free for overrides.
    int64_t byteSize = -1;

    // Copies the vector's memory, so T must be trivially copyable. The element size is stored
    // without being compared to sizeof(T): nine floats with an element size of 12 give 36 bytes,
    // which is three positions.
    template <class T> static Stream Of(const std::vector<T>& values, uint16_t elementSize) {
        Stream s;
        s.elementSize = elementSize;
        s.data.assign(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        return s;
    }

    // The size field and the data are independent: with 12 bytes of data and byteSize 100, the
    // header says 100 and 12 bytes follow. The frame size and element size are written as set,
    // with no check against the data.
    void Write(Saver& s) const {
        s.Write(byteSize >= 0 ? static_cast<uint32_t>(byteSize) : static_cast<uint32_t>(data.size()));
        s.Write(frameSize);
        s.Write(elementSize);
        s.Write(uint16_t{0});
        s.WriteBytes(data.data(), static_cast<uint32_t>(data.size()));
    }
};

// Bones point at nodes while nodes reach vertex buffers through mesh and submesh. This declaration
// breaks that circle, and it is why VertexBuffer::Save is defined only after Node.
class Node;

class VertexBuffer {
public:
    struct Bone {
        // Holds the same builder object as the node tree, not a copy, so the bone and the tree
        // refer to one object id.
        PointerTo<Node> node;
        Matrix4<float> offset = Identity();
    };

    uint32_t keptCount = 0;
    uint32_t bonesPerVertex = 0;
    Stream streams[4]; // positions, second, texture coordinates, bone weights
    std::vector<Stream> boneIndexStreams;
    std::vector<std::vector<Bone>> groups;
    std::vector<RawRecord> extra;

    // Names for slots of the fixed stream array; slot 1 has no accessor and is reached through
    // streams directly.
    Stream& Positions() { return streams[0]; }
    Stream& TexCoords() { return streams[2]; }
    Stream& BoneWeights() { return streams[3]; }

    void Save(Saver& s);
};

class IndexBuffer {
public:
    // Only written to the file; it does not change how the indices are stored, which is always two
    // bytes each. Four-byte indices need count and rawData as well.
    uint32_t bytesPerIndex = 2;
    uint32_t glType = 0x1403; // GL_UNSIGNED_SHORT
    std::vector<uint16_t> indices;
    // Written instead of the indices (with this count) when set.
    int64_t count = -1;
    std::string rawData;

    void Save(Saver& s) {
        s.BeginChunk(0x50F64014);
        s.Write(bytesPerIndex);
        s.Write(count >= 0 ? static_cast<uint32_t>(count) : static_cast<uint32_t>(indices.size()));
        s.Write(glType);
        // The same test picks both the count and the bytes, so a count of 0 already switches to
        // rawData and ignores the indices. Without an override, the indices {0, 1, 2} give a count
        // of 3 and 6 bytes.
        if (count >= 0) {
            s.WriteBytes(rawData.data(), static_cast<uint32_t>(rawData.size()));
        } else {
            s.WriteBytes(indices.data(), static_cast<uint32_t>(indices.size() * 2));
        }
        s.EndChunk();
    }
};

class SubMesh {
public:
    uint32_t boneGroup = 0;
    uint32_t kept[2] = {};
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = 0;
    PointerTo<Material> material;
    PointerTo<VertexBuffer> vertexBuffer;
    PointerTo<IndexBuffer> indexBuffer;

    // Writes two records, the plain numbers first and the three object pointers second. The
    // triangle range is not checked against the index buffer.
    void Save(Saver& s) {
        s.BeginChunk(0x50F64014);
        s.Write(boneGroup);
        s.Write(kept[0]);
        s.Write(kept[1]);
        s.Write(firstTriangle);
        s.Write(triangleCount);
        s.EndChunk();
        s.BeginChunk(0x50F64015);
        s(material);
        s(vertexBuffer);
        s(indexBuffer);
        s.EndChunk();
    }
};

class Mesh {
public:
    std::vector<PointerTo<SubMesh>> subMeshes;

    // The record is written even for a mesh without submeshes, with a count of 0, unlike Node's
    // child record, which is left out when empty.
    void Save(Saver& s) {
        s.BeginChunk(0x50F64011);
        s.Write(static_cast<uint32_t>(subMeshes.size()));
        for (const PointerTo<SubMesh>& subMesh : subMeshes) {
            s(subMesh);
        }
        s.EndChunk();
    }
};

struct Key {
    float time = 0;
    // The value already encoded as bytes; its length is not compared with the controller's
    // valueSize.
    std::string value;
};

class Controller {
public:
    uint32_t id = 0;
    double cellLength = 0.3;
    // Written as a field of its own after the cell length, so a test can make it differ from id;
    // Of sets both alike.
    uint32_t storedId = 0;
    uint32_t mode = kLinear;
    uint32_t keyKind = kFloat;
    uint32_t valueSize = 4;
    uint32_t targetKind = kFloat;
    std::string name;
    std::vector<Key> keys;

    // Uses one kind for both keys and target, the usual matching case. The cell length, name and
    // keys keep their defaults, and valueSize must be given to suit the kind, such as 12 for three
    // floats.
    static Controller Of(uint32_t id, uint32_t kind, uint32_t valueSize, uint32_t mode) {
        Controller c;
        c.id = c.storedId = id;
        c.keyKind = c.targetKind = kind;
        c.valueSize = valueSize;
        c.mode = mode;
        return c;
    }

    // The typed helpers only encode the value and do not look at keyKind, so calling Float on a
    // vector controller stores a 4-byte key there.
    Controller& Float(float time, float v) { return Add(time, Bytes().F32(v)); }
    Controller& Vector3(float time, float x, float y, float z) {
        return Add(time, Bytes().F32(x).F32(y).F32(z));
    }
    Controller& Quaternion(float time, float x, float y, float z, float w) {
        return Add(time, Bytes().F32(x).F32(y).F32(z).F32(w));
    }
    // Keys stay in call order; nothing sorts them by time, so a test wanting ascending times must
    // add them that way.
    Controller& Add(float time, const std::string& value) {
        keys.push_back({time, value});
        return *this;
    }

    // The layout depends on named, so the caller must pass the same flag that chose the chunk tag.
    void Write(Saver& s, bool named) const {
        s.Write(id);
        s.Write(cellLength);
        s.Write(storedId);
        s.Write(mode);
        s.Write(keyKind);
        s.Write(valueSize);
        s.Write(targetKind);
        s.Write(static_cast<uint32_t>(keys.size()));
        if (named) {
            s(name);
        }
        // The key count goes out a second time, after the optional name and directly before the
        // keys. Both copies are needed to keep later fields at their offsets.
        s.Write(static_cast<uint32_t>(keys.size()));
        for (const Key& k : keys) {
            // Each key is its time followed by its value bytes, so a three-float key takes 4 + 12
            // = 16 bytes.
            s.Write(k.time);
            s.WriteBytes(k.value.data(), static_cast<uint32_t>(k.value.size()));
        }
    }
};

class Binder {
public:
    std::vector<Controller> controllers;
    // Written as the record that carries a name per controller.
    bool named = false;
    std::vector<RawRecord> extra;

    void Save(Saver& s) {
        // One flag selects both the tag and, through Controller::Write, whether names follow;
        // changing only one of them would describe a layout that was not written.
        s.BeginChunk(named ? 0x51396069 : 0x52E2700A);
        s.Write(static_cast<uint32_t>(controllers.size()));
        for (const Controller& c : controllers) {
            c.Write(s, named);
        }
        s.EndChunk();
        WriteExtra(s, extra);
    }

    // Translation, rotation and scale keys of a moving node.
    static PointerTo<Binder> Move(std::vector<std::pair<float, Engine::Vector3<float>>> positions) {
        PointerTo<Binder> b;
        b.Create();
        // Every position adds one key to each of the three controllers at the same time, with the
        // rotation fixed at the identity quaternion (0, 0, 0, 1) and the scale at 1. Two positions
        // thus give three controllers of two keys; an empty list gives three without keys.
        Controller t = Controller::Of(kTranslation, kVector3, 12, kLinear);
        Controller r = Controller::Of(kRotation, kQuaternion, 16, kSpherical);
        Controller sc = Controller::Of(kScale, kVector3, 12, kLinear);
        for (const auto& [time, p] : positions) {
            t.Vector3(time, p.x, p.y, p.z);
            r.Quaternion(time, 0, 0, 0, 1);
            sc.Vector3(time, 1, 1, 1);
        }
        b->controllers = {t, r, sc};
        return b;
    }
};

class Node {
public:
    Matrix4<float> local = Identity();
    // The three matrices are independent fields: nothing here derives the object or world matrix
    // from local or from the parent, so a test that moves a node sets each one it cares about.
    Matrix4<float> object = Identity();
    Matrix4<float> world = Identity();
    float visibility = 1;
    float effectiveVisibility = 1;
    uint8_t propagate = 1;
    std::string name;
    // Weak because the parent already holds this node in its children; strong pointers both ways
    // would form a cycle.
    Engine::WeakPointerTo<Node> parent;
    std::vector<PointerTo<Node>> children;
    PointerTo<Mesh> mesh;
    PointerTo<Binder> binder;
    // When false, the matrices, visibility, name and parent are all left out, while the child,
    // mesh and binder records are still written.
    bool writeNodeRecord = true;
    std::vector<RawRecord> extra;

    static PointerTo<Node> Named(const std::string& name) {
        PointerTo<Node> n;
        n.Create()->name = name;
        return n;
    }

    // Appends the child and makes this node its parent.
    static PointerTo<Node> Add(const PointerTo<Node>& parent, const PointerTo<Node>& child) {
        // Sets both directions, which the file stores in separate records. An earlier parent's
        // list is not changed, so a child should be added once. Returning the child lets calls
        // nest downwards: Add(Add(root, a), b) puts b under a.
        child->parent = parent;
        parent->children.push_back(child);
        return child;
    }

    void Save(Saver& s) {
        if (writeNodeRecord) {
            s.BeginChunk(0x50F5400C);
            s.WriteBytes(local.m, sizeof local.m);
            s.WriteBytes(object.m, sizeof object.m);
            s.WriteBytes(world.m, sizeof world.m);
            s.Write(visibility);
            s.Write(effectiveVisibility);
            s.Write(propagate);
            s(name);
            s(parent);
            s.EndChunk();
        }
        // Children, mesh and binder each have their own optional record, and an empty one is
        // omitted entirely instead of being written with a zero count or a null pointer.
        if (!children.empty()) {
            s.BeginChunk(0x50F5400D);
            s.Write(static_cast<uint32_t>(children.size()));
            for (const PointerTo<Node>& child : children) {
                s(child);
            }
            s.EndChunk();
        }
        if (mesh) {
            s.BeginChunk(0x50F5400E);
            s(mesh);
            s.EndChunk();
        }
        if (binder) {
            s.BeginChunk(0x50F7901C);
            s(binder);
            s.EndChunk();
        }
        WriteExtra(s, extra);
    }
};

// Sits below Node because handing bone.node to the Saver needs the complete Node type.
inline void VertexBuffer::Save(Saver& s) {
    s.BeginChunk(0x50F64014);
    s.Write(keptCount);
    s.Write(bonesPerVertex);
    s.EndChunk();
    s.BeginChunk(0x51A8008F);
    // All four streams are written in slot order without a count, so an unused one still
    // contributes its header with size 0.
    for (const Stream& stream : streams) {
        stream.Write(s);
    }
    s.EndChunk();
    if (!boneIndexStreams.empty()) {
        s.BeginChunk(0x51A80090);
        s.Write(static_cast<uint32_t>(boneIndexStreams.size()));
        for (const Stream& stream : boneIndexStreams) {
            stream.Write(s);
        }
        s.EndChunk();
    }
    // Counts are nested: the number of groups, then for each group its bone count followed by its
    // bones. Groups of two and one bones give 2, 2, bone, bone, 1, bone.
    if (!groups.empty()) {
        s.BeginChunk(0x50F65019);
        s.Write(static_cast<uint32_t>(groups.size()));
        for (const std::vector<Bone>& group : groups) {
            s.Write(static_cast<uint32_t>(group.size()));
            for (const Bone& bone : group) {
                s(bone.node);
                s.WriteBytes(bone.offset.m, sizeof bone.offset.m);
            }
        }
        s.EndChunk();
    }
    WriteExtra(s, extra);
}

class Camera {
public:
    float view[23] = {};
    uint32_t mode = 0;
    float projection[8] = {};
    uint8_t perspective = 1;
    // Each flag drops one whole record, so a file with only half of the camera can be made.
    bool writeView = true;
    bool writeProjection = true;

    void Save(Saver& s) {
        if (writeView) {
            s.BeginChunk(0x510F505C);
            s.WriteBytes(view, sizeof view);
            s.Write(mode);
            s.EndChunk();
        }
        if (writeProjection) {
            s.BeginChunk(0x51061052);
            s.WriteBytes(projection, sizeof projection);
            s.Write(perspective);
            s.EndChunk();
        }
    }
};

// Bodies of the scene's members as scene files store them. Each writes its records in `order` (a record
// written twice applies twice), then `extra`; `placementBytes` below the record's size writes it short.
struct SceneMemberBody {
    // Tags to write, in sequence. The derived constructors fill in the normal order; a test can
    // reorder, repeat or remove entries.
    std::vector<uint32_t> order;
    std::vector<RawRecord> extra;
    int64_t placementBytes = -1;

    void WritePlacement(Saver& s, uint32_t tag, const Bytes& payload) const {
        const std::string& data = payload.Data();
        // The smaller of the two lengths wins, so an override can shorten the record but never pad
        // it. An object's placement is 1 + 4 = 5 bytes; placementBytes 3 keeps the mirror byte and
        // two bytes of the scale, and 0 leaves an empty record.
        const size_t n = placementBytes >= 0 ? static_cast<size_t>(placementBytes) : data.size();
        s.BeginChunk(tag);
        s.WriteBytes(data.data(), static_cast<uint32_t>(std::min(n, data.size())));
        s.EndChunk();
    }
};

// A scene object: mirror and scale (0x510F605D); mesh, animation and position (0x51061052).
class SceneObjectBody : public SceneMemberBody {
public:
    uint8_t mirrored = 0;
    float scale = 1;
    std::string mesh;
    std::string animation;
    float position[3] = {};

    SceneObjectBody() { order = {0x510F605D, 0x51061052}; }

    void Save(Saver& s) {
        // A tag that matches neither branch writes nothing; records with other tags belong in
        // extra.
        for (uint32_t tag : order) {
            if (tag == 0x510F605D) {
                WritePlacement(s, tag, Bytes().U8(mirrored).F32(scale));
            } else if (tag == 0x51061052) {
                s.BeginChunk(tag);
                s(mesh);
                s(animation);
                // The position is in this record, not in the placement record, so placementBytes
                // cannot cut it for a scene object.
                s.WriteBytes(position, sizeof position);
                s.EndChunk();
            }
        }
        WriteExtra(s, extra);
    }
};

// A scene character: position, mirror and scale (0x510F605D); mesh and animation names (0x51061052).
class SceneCharacterBody : public SceneMemberBody {
public:
    float position[3] = {};
    uint8_t mirrored = 0;
    float scale = 1;
    std::string mesh;
    std::string animation;

    SceneCharacterBody() { order = {0x510F605D, 0x51061052}; }

    void Save(Saver& s) {
        for (uint32_t tag : order) {
            if (tag == 0x510F605D) {
                // Here the position leads the placement record, which makes it 12 + 1 + 4 = 17
                // bytes; cutting it to 12 keeps the position alone.
                WritePlacement(
                    s, tag,
                    Bytes().F32(position[0]).F32(position[1]).F32(position[2]).U8(mirrored).F32(scale));
            } else if (tag == 0x51061052) {
                s.BeginChunk(tag);
                s(mesh);
                s(animation);
                s.EndChunk();
            }
        }
        WriteExtra(s, extra);
    }
};

// A scene effect: position, mirror, scales and rotation (0x5215B0A4); effect file name (0x51061052).
class SceneEffectBody : public SceneMemberBody {
public:
    float position[3] = {};
    uint8_t mirrored = 0;
    float scaleA = 1;
    float scaleB = 1;
    float rotation = 0;
    std::string name;

    // Unlike the other two bodies, the record with the name comes first by default and the
    // placement second.
    SceneEffectBody() { order = {0x51061052, 0x5215B0A4}; }

    void Save(Saver& s) {
        for (uint32_t tag : order) {
            if (tag == 0x5215B0A4) {
                // The full record is 12 + 1 + 3 * 4 = 25 bytes, with the rotation last and so the
                // first field lost to a short placementBytes.
                WritePlacement(s, tag,
                               Bytes()
                                   .F32(position[0])
                                   .F32(position[1])
                                   .F32(position[2])
                                   .U8(mirrored)
                                   .F32(scaleA)
                                   .F32(scaleB)
                                   .F32(rotation));
            } else if (tag == 0x51061052) {
                s.BeginChunk(tag);
                s(name);
                s.EndChunk();
            }
        }
        WriteExtra(s, extra);
    }
};

// A model or animation file with one root.
inline bool SaveMeshFile(const std::string& path, const PointerTo<Node>& root) {
    return Engine::SaveChunkedFile(path.c_str(), kRootTag, root);
}

// A file whose top block holds one root record per root, then the raw records given.
inline bool SaveMeshFile(const std::string& path, const std::vector<PointerTo<Node>>& roots,
                         const std::vector<RawRecord>& topRecords = {}) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // One mapper serves every root, so a node reachable from two roots keeps a single object id.
    // It is declared before the Saver that points to it and therefore outlives it.
    Engine::PointerMapper mapper;
    Saver saver(file, true, &mapper);
    saver.BeginBlock();
    for (const PointerTo<Node>& root : roots) {
        saver.BeginChunk(kRootTag);
        {
            // The inner scope destroys this nested Saver before EndChunk closes the record around
            // its output.
            Saver payload(saver);
            payload(root);
        }
        saver.EndChunk();
    }
    WriteExtra(saver, topRecords);
    // Comes after the roots and the raw top records, since the count has to cover both.
    saver.WriteChunkCount();
    return saver.Close();
}

// A file of any one object under a root tag (a camera for a test, say).
template <class T> bool SaveObjectFile(const std::string& path, uint32_t rootTag, const PointerTo<T>& root) {
    return Engine::SaveChunkedFile(path.c_str(), rootTag, root);
}

// Bytes of a whole file: one root record whose pointer field is an inline object with the body records
// given, each a (tag, payload) pair. For bodies no builder would write.
inline std::string RootWithBody(const std::vector<RawRecord>& body) {
    // A record's size includes its own 8 bytes of tag and size, so a 5-byte payload is stored with
    // size 13.
    Bytes records;
    for (const RawRecord& r : body) {
        records.U32(r.tag).U32(static_cast<uint32_t>(8 + r.payload.size())).Raw(r.payload);
    }
    // The file is built from the inside out because each enclosing size needs the finished bytes
    // it wraps.
    Bytes object;
    object.U32(0).U32(static_cast<uint32_t>(body.size())).Raw(records.Data()); // id 0, body block
    Bytes field;
    // The pointer field is itself a block: a count of 1, then one chunk holding the object.
    field.U32(1).U32(0x50F63010).U32(static_cast<uint32_t>(8 + object.Data().size())).Raw(object.Data());
    Bytes root;
    root.U32(0).Raw(field.Data());
    Bytes file;
    // With an empty body the object is 8 bytes, the field 20 and the root 24, so this chunk's size
    // is 32 and the whole file 36 bytes.
    file.U32(1).U32(kRootTag).U32(static_cast<uint32_t>(8 + root.Data().size())).Raw(root.Data());
    return file;
}

} // namespace TestSupport::MeshFixture
