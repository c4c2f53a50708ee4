// Feeds arbitrary bytes to the chunked-file loader as a whole file with root records.
#include "engine/core/Loader.h"
#include "engine/core/PointerMapper.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace LoaderFuzzTarget {

constexpr uint32_t kRootTag = 0x51061053;

class FuzzNode;

std::vector<FuzzNode*>& LiveNodes() {
    static std::vector<FuzzNode*> nodes;
    return nodes;
}

class FuzzNode {
public:
    FuzzNode() { LiveNodes().push_back(this); }
    std::string name;
    std::basic_string<unsigned int> text;
    uint32_t value = 0;
    std::vector<Engine::PointerTo<FuzzNode>> children;
    Engine::WeakPointerTo<FuzzNode> parent;
    Engine::PointerTo<FuzzNode> link;
    char* raw = nullptr;

    ~FuzzNode() {
        delete[] raw;
        std::erase(LiveNodes(), this);
    }

    void Load(Engine::Loader& loader) {
        for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
            uint32_t size = 0;
            switch (loader.ReadChunkHeader(&size)) {
            case 1:
                loader(name);
                break;
            case 2:
                loader(text);
                break;
            case 3:
                loader.Read(value);
                break;
            case 4: {
                Engine::PointerTo<FuzzNode> child;
                loader(child);
                if (child) {
                    children.push_back(child);
                }
                break;
            }
            case 5:
                loader(parent);
                break;
            case 6:
                loader(link);
                break;
            case 7:
                if (raw == nullptr) {
                    loader(raw, static_cast<int>(size));
                }
                break;
            case 8: {
                Engine::Loader nested(loader);
                nested.ReadChunkCount();
                Load(nested);
                break;
            }
            default:
                break;
            }
            loader.SkipChunk();
        }
    }
};

// Arbitrary input can link objects into strong cycles; cutting the strong links
// of every node alive lets them all go.
void CutStrongLinks() {
    std::vector<Engine::PointerTo<FuzzNode>> holders;
    for (FuzzNode* n : LiveNodes()) {
        holders.emplace_back(n);
    }
    for (const auto& n : holders) {
        n.Get()->children.clear();
        n.Get()->link.Release();
    }
}

} // namespace LoaderFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace LoaderFuzzTarget;
    if (size == 0) {
        return 0;
    }
    std::vector<uint8_t> copy(data, data + size);
    std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
    if (file == nullptr) {
        return 0;
    }
    Engine::PointerTo<FuzzNode> result;
    {
        Engine::Loader top(file, "fuzz.vyu");
        top.ReadChunkCount();
        for (uint32_t i = 0; i < top.GetRecordCount(); ++i) {
            if (top.ReadChunkHeader() == kRootTag) {
                Engine::PointerMapper mapper;
                Engine::Loader root(top, &mapper);
                root.ReadChunkCount();
                root(result);
            }
            top.SkipChunk();
        }
    }
    std::fclose(file);
    result.Release();
    CutStrongLinks();
    return 0;
}
