#pragma once

// Test classes stored through pointer fields, and builders of hand-made chunked bytes.

#include "engine/core/ChunkTags.h"
#include "engine/core/Loader.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Saver.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace ChunkTest {

constexpr uint32_t kRootTag = 0x51062054;
constexpr uint32_t kTagName = 0x7E570001;
constexpr uint32_t kTagValue = 0x7E570002;
constexpr uint32_t kTagText = 0x7E570003;
constexpr uint32_t kTagChild = 0x7E570004;
constexpr uint32_t kTagParent = 0x7E570005;
constexpr uint32_t kTagShared = 0x7E570006;
constexpr uint32_t kTagSelf = 0x7E570007;
constexpr uint32_t kTagBytes = 0x7E570008;
constexpr uint32_t kTagOther = 0x7E570009;

struct Counts {
    int constructed = 0;
    int destroyed = 0;
    int Alive() const { return constructed - destroyed; }
};

inline Counts& NodeCounts() {
    static Counts counts;
    return counts;
}

class Node;

// Every Node alive, so that tests can undo the strong cycles a corrupt file may build.
inline std::vector<Node*>& LiveNodes() {
    static std::vector<Node*> nodes;
    return nodes;
}

class OtherNode;

// A node with every kind of field: strings, a number, UTF-32 text, strong
// children (one record each), a weak parent, a strong shared link and a weak
// link to itself.
class Node {
public:
    Node() {
        ++NodeCounts().constructed;
        LiveNodes().push_back(this);
    }
    ~Node() {
        ++NodeCounts().destroyed;
        std::erase(LiveNodes(), this);
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    int32_t value = 0;
    std::basic_string<unsigned int> text;
    std::basic_string<unsigned char> bytes;
    std::vector<Engine::PointerTo<Node>> children;
    Engine::WeakPointerTo<Node> parent;
    Engine::PointerTo<Node> shared;
    Engine::WeakPointerTo<Node> self;
    Engine::PointerTo<OtherNode> other;

    void Load(Engine::Loader& loader);
    void Save(Engine::Saver& saver);
};

// A class of its own, to check that one id never serves two classes.
class OtherNode {
public:
    uint32_t magic = 0x0DDBA11;
    std::string label;

    void Load(Engine::Loader& loader) {
        for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
            if (loader.ReadChunkHeader() == kTagName) {
                loader(label);
            }
            loader.SkipChunk();
        }
    }
    void Save(Engine::Saver& saver) {
        saver.BeginChunk(kTagName);
        saver(label);
        saver.EndChunk();
    }
};

inline void Node::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        switch (loader.ReadChunkHeader()) {
        case kTagName:
            loader(name);
            break;
        case kTagValue:
            loader.Read(value);
            break;
        case kTagText:
            loader(text);
            break;
        case kTagBytes:
            loader(bytes);
            break;
        case kTagChild: {
            Engine::PointerTo<Node> child;
            loader(child);
            if (child) {
                children.push_back(child);
            }
            break;
        }
        case kTagParent:
            loader(parent);
            break;
        case kTagShared:
            loader(shared);
            break;
        case kTagSelf:
            loader(self);
            break;
        case kTagOther:
            loader(other);
            break;
        default:
            break;
        }
        loader.SkipChunk();
    }
}

inline void Node::Save(Engine::Saver& saver) {
    saver.BeginChunk(kTagName);
    saver(name);
    saver.EndChunk();
    saver.BeginChunk(kTagValue);
    saver.Write(value);
    saver.EndChunk();
    saver.BeginChunk(kTagText);
    saver(text);
    saver.EndChunk();
    saver.BeginChunk(kTagBytes);
    saver(bytes);
    saver.EndChunk();
    for (const Engine::PointerTo<Node>& child : children) {
        saver.BeginChunk(kTagChild);
        saver(child);
        saver.EndChunk();
    }
    saver.BeginChunk(kTagParent);
    saver(parent);
    saver.EndChunk();
    saver.BeginChunk(kTagShared);
    saver(shared);
    saver.EndChunk();
    saver.BeginChunk(kTagSelf);
    saver(self);
    saver.EndChunk();
    if (other) {
        saver.BeginChunk(kTagOther);
        saver(other);
        saver.EndChunk();
    }
}

// Cuts the strong links of every node alive, so that objects kept only by
// cycles go once nothing else holds them.
inline void CutStrongLinks() {
    std::vector<Engine::PointerTo<Node>> holders;
    for (Node* n : LiveNodes()) {
        holders.emplace_back(n);
    }
    for (const Engine::PointerTo<Node>& n : holders) {
        n.Get()->children.clear();
        n.Get()->shared.Release();
    }
}

// Little-endian building blocks of hand-made files.
inline std::string U32(uint32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

inline std::string Record(uint32_t tag, const std::string& payload) {
    return U32(tag) + U32(static_cast<uint32_t>(payload.size()) + 8) + payload;
}

inline std::string Block(std::initializer_list<std::string> records) {
    std::string out = U32(static_cast<uint32_t>(records.size()));
    for (const std::string& r : records) {
        out += r;
    }
    return out;
}

inline std::string Str(const std::string& text) {
    return U32(static_cast<uint32_t>(text.size()) + 1) + text + std::string(1, '\0');
}

inline std::string Inline(uint32_t id, const std::string& body) {
    return Record(Engine::kChunkTagInlineObject, U32(id) + body);
}

inline std::string Elsewhere(uint32_t id, uint32_t offset) {
    return Record(Engine::kChunkTagObjectElsewhere, U32(id) + U32(offset));
}

inline std::string NullRecord() {
    return Record(Engine::kChunkTagNullObject, "");
}

// A pointer field holding one pointer record.
inline std::string Field(const std::string& pointerRecord) {
    return Block({pointerRecord});
}

// A whole file: one root record whose pointer field holds `pointerRecord`.
inline std::string RootFile(const std::string& pointerRecord) {
    return Block({Record(kRootTag, U32(0) + Field(pointerRecord))});
}

// Bytes before the root object's body in a RootFile: block count, root header,
// root count, field count, inline header and id.
constexpr uint32_t kRootBodyOffset = 4 + 8 + 4 + 4 + 8 + 4;

} // namespace ChunkTest
