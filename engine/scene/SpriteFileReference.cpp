/*
 * Keeps an included file's name and reads its node tree when GetRoot is first called.
 * GetPixelsPerUnit uses the root already stored and does not load the file, so it answers the
 * default before that call.
 */
#include "engine/scene/SpriteFileReference.h"

#include "engine/core/Loader.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SpriteNode.h"

namespace Game {

SpriteFileReference::~SpriteFileReference() {
    m_root.Release();
}

void SpriteFileReference::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kTagFileReference) {
            loader(m_fileName);
        }
        loader.SkipChunk();
    }
}

Engine::PointerTo<SpriteNode> SpriteFileReference::GetRoot() {
    if (m_loaded == 0) {
        m_root = SpriteNode::LoadFromFile(ResourcePath(m_fileName).c_str());
        m_loaded = 1;
    }
    return m_root;
}

float SpriteFileReference::GetPixelsPerUnit() {
    if (SpriteNode* root = m_root.Get()) {
        // Not passed on: a root without a scale of its own returns the same default.
        uint8_t found = 0;
        return root->GetPixelsPerUnit(&found);
    }
    return SpriteNode::kDefaultPixelsPerUnit;
}

} // namespace Game
