/*
 * Ties a layout's file name to the node tree fetched for it through the ResourceManager. Load and
 * Save move only the name; the tree is fetched on first need. m_loaded guards that fetch, so a
 * name set afterwards does not change the tree.
 */
#include "engine/ui/UIFileReference.h"

#include "engine/core/Loader.h"
#include "engine/core/Saver.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

namespace Game {

UIFileReference::~UIFileReference() {
    m_loaded = 0;
    m_root.Release();
    m_fileName.clear();
}

void UIFileReference::SetFileName(const char* name) {
    m_fileName = name != nullptr ? name : "";
}

void UIFileReference::LoadReferencedFile() {
    if (m_loaded != 0) {
        return;
    }
    m_root = ResourceManager::GetInstance()->LoadUIFile(m_fileName.c_str(), true);
    m_loaded = 1;
}

void UIFileReference::OnCopied() {
    if (m_loaded != 0) {
        // The member copy shares the source's tree.
        m_root = m_root.Copy();
    } else {
        // An unloaded source has no tree to copy, so the copy fetches its own at once.
        LoadReferencedFile();
    }
}

void UIFileReference::InvalidateGLResources() {
    LoadReferencedFile();
    if (UINode* root = m_root.Get()) {
        root->InvalidateGLResources();
    }
}

void UIFileReference::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kTagFileReference) {
            loader(m_fileName);
        }
        // Runs after a read as well as for unknown tags, so the next header read starts at the
        // next record.
        loader.SkipChunk();
    }
}

void UIFileReference::Save(Engine::Saver& saver) const {
    saver.BeginChunk(kTagFileReference);
    saver(m_fileName);
    saver.EndChunk();
}

} // namespace Game
