/*
 * Turns a tree of layout nodes into the engine's chunk format and returns it as a byte string or
 * writes it to a path. Build runs a Saver over a temporary file and reads the result back, while
 * one Writer recurses through the nodes. That Writer hands out object ids and remembers body
 * offsets, so later fields can point back to objects already begun. Node settings can also bend
 * the output: a false child count, a substituted parent, an extra record or zero-length strings.
 */
#include "devworld/LayoutWriter.h"

#include "engine/core/ChunkTags.h"
#include "engine/core/Saver.h"
#include "engine/core/StringUtil.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace TestSupport {

namespace {

constexpr uint32_t kTagLayoutRoot = 0x51061053;
constexpr uint32_t kTagView = 0x51932086;
constexpr uint32_t kTagFileReference = 0x51061052;
constexpr uint32_t kTagUnknown = 0x7E57AB1E;

struct Writer {
    uint32_t nextId = 0;
    std::map<uint32_t, uint32_t> offsets; // id -> body offset

    // An empty string has two encodings: a bare zero count when zeroLength is set, otherwise
    // whatever the Saver writes for an empty string.
    void String(Engine::Saver& saver, const std::string& text, bool zeroLength) {
        if (text.empty() && zeroLength) {
            saver.Write(uint32_t{0});
            return;
        }
        saver(text);
    }

    void Text(Engine::Saver& saver, const std::string& utf8, bool zeroLength) {
        if (utf8.empty() && zeroLength) {
            saver.Write(uint32_t{0});
            return;
        }
        saver(Engine::UTF8ToU32String(utf8));
    }

    void Null(Engine::Saver& owner) {
        Engine::Saver field(owner);
        field.BeginChunk(Engine::kChunkTagNullObject);
        field.EndChunk();
    }

    // Writes id and body offset. An id that has not been started yet gets offset 0; the count
    // check also keeps the lookup from adding it to the map.
    void Reference(Engine::Saver& owner, uint32_t id) {
        Engine::Saver field(owner);
        field.BeginChunk(Engine::kChunkTagObjectElsewhere);
        field.Write(id);
        field.Write(offsets.count(id) != 0 ? offsets[id] : 0u);
        field.EndChunk();
    }

    // An inline pointer field whose body `writeBody` fills; answers the object's id.
    template <class Body> uint32_t Inline(Engine::Saver& owner, Body writeBody) {
        Engine::Saver field(owner);
        field.BeginChunk(Engine::kChunkTagInlineObject);
        // Ids follow writing order, parents first: a root with a view and one child gives root 0,
        // view 1, child 2.
        const uint32_t id = nextId++;
        field.Write(id);
        // Recorded before the body is written, because views and children refer to this object
        // while its body is still open.
        offsets[id] = field.GetPosition();
        {
            Engine::Saver body(field);
            writeBody(body, id);
        }
        field.EndChunk();
        return id;
    }

    void NodeField(Engine::Saver& owner, const LayoutWriter::Node& node, int64_t parentId) {
        Inline(owner, [&](Engine::Saver& body, uint32_t id) { NodeBody(body, node, id, parentId); });
    }

    // The statement order here is the field order in the output. A negative parentId marks a root,
    // which gets a null parent field unless parentReference is set.
    void NodeBody(Engine::Saver& body, const LayoutWriter::Node& node, uint32_t id, int64_t parentId) {
        const bool zero = node.zeroLengthStrings;
        if (node.unknownRecordFirst) {
            body.BeginChunk(kTagUnknown);
            body.Write(uint32_t{0xDEADBEEF});
            body.EndChunk();
        }
        body.BeginChunk(node.tag);
        String(body, node.name, zero);
        Text(body, node.text, zero);
        body.WriteBytes(node.rect, sizeof node.rect);
        body.Write(node.flags);
        // An explicit parentReference wins over the real parent, even on the root.
        if (node.parentReference >= 0) {
            Reference(body, static_cast<uint32_t>(node.parentReference));
        } else if (parentId < 0) {
            Null(body);
        } else {
            Reference(body, static_cast<uint32_t>(parentId));
        }
        String(body, node.typeName, zero);
        body.Write(node.anchorMode);
        body.Write(node.alignment);
        body.Write(node.anchorOffsetX);
        // The tag decides which fields exist: this one has no Y offset, and the tint colour below
        // belongs to a single other tag.
        if (node.tag != 0x51A7308E) {
            body.Write(node.anchorOffsetY);
        }
        String(body, node.fontName, zero);
        body.Write(node.fontScale);
        body.WriteBytes(node.textColor, sizeof node.textColor);
        if (node.tag == 0x5296F000) {
            body.WriteBytes(node.tintColor, sizeof node.tintColor);
        }
        String(body, node.actionName, zero);
        Text(body, node.actionText, zero);
        if (node.hasView) {
            Inline(body, [&](Engine::Saver& view, uint32_t) {
                view.BeginChunk(kTagView);
                String(view, node.cutFile, zero);
                view.Write(node.cutId);
                // This is the enclosing node's id, not the view's own, which the lambda ignores.
                Reference(view, id);
                view.EndChunk();
            });
        } else {
            Null(body);
        }
        if (!node.include.empty()) {
            Inline(body, [&](Engine::Saver& reference, uint32_t) {
                reference.BeginChunk(kTagFileReference);
                reference(node.include);
                reference.EndChunk();
            });
        } else {
            Null(body);
        }
        const uint32_t count = static_cast<uint32_t>(node.children.size() + node.childReferences.size());
        // A claimed count replaces only the number. With two children, one reference and a claim
        // of 5, the field says 5 but three entries follow.
        body.Write(node.claimedChildCount >= 0 ? static_cast<uint32_t>(node.claimedChildCount) : count);
        for (const LayoutWriter::Node& child : node.children) {
            NodeField(body, child, id);
        }
        for (uint32_t reference : node.childReferences) {
            Reference(body, reference);
        }
        body.EndChunk();
    }
};

} // namespace

// Returns an empty string when no temporary file can be created. Zero or negative extraTopRecords
// adds nothing after the root.
std::string LayoutWriter::Build(const Node& root, int extraTopRecords) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return {};
    }
    {
        // Scoped so that the Saver is gone before the file is read back and closed.
        Engine::Saver top(file, false, nullptr);
        top.BeginBlock();
        top.BeginChunk(kTagLayoutRoot);
        top.Write(uint32_t{1});
        Writer writer;
        writer.NodeField(top, root, -1);
        top.EndChunk();
        for (int i = 0; i < extraTopRecords; ++i) {
            top.BeginChunk(kTagUnknown);
            top.Write(uint32_t{0});
            top.EndChunk();
        }
        top.WriteChunkCount();
        top.Flush();
    }
    std::string bytes;
    // A C stream needs repositioning between writing and reading, and the read has to start at the
    // first byte.
    std::rewind(file);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, n);
    }
    std::fclose(file);
    return bytes;
}

LayoutWriter::Node LayoutWriter::SmallNode(const std::string& name, const std::string& type,
                                           std::vector<Node> children) {
    Node n;
    n.name = name;
    n.typeName = type;
    // An empty type yields a node without a view.
    n.hasView = !type.empty();
    n.rect[2] = 2;
    n.rect[3] = 1;
    n.children = std::move(children);
    return n;
}

bool LayoutWriter::Write(const std::string& path, const Node& root, int extraTopRecords) {
    const std::string bytes = Build(root, extraTopRecords);
    // Binary mode keeps newline bytes untranslated, which would otherwise shift the stored
    // offsets.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && out.good();
}

} // namespace TestSupport
