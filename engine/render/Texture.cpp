/*
 * Takes an image name from a mesh map's records and pairs it with the folder of the file being
 * loaded. Load fills the two parts and GetPath joins them on request, giving an empty string while
 * no name is held.
 */
#include "engine/render/Texture.h"

#include "engine/core/FileUtility.h"
#include "engine/core/Loader.h"
#include "engine/core/RelativePath.h"
#include "engine/core/StringUtil.h"
#include "engine/render/MeshRecordReading.h"
#include "platform/log/Log.h"

namespace Engine {

void Texture::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kRecordTexture) {
            std::string name;
            if (MeshRecordReading::ReadString(loader, name)) {
                directory = GetDirectoryPath(loader.GetPath() != nullptr ? loader.GetPath() : "");
                // The name comes with downloaded content: it names a file beside the mesh, never one that
                // leaves its folder.
                if (IsContainedRelativePath(name)) {
                    // Only the name is lowered; directory keeps the case of the loader's path.
                    fileName = ToLower(std::move(name));
                } else {
                    if (!name.empty()) {
                        Platform::Log(Platform::LogLevel::Error, "Texture",
                                      "texture name %s in %s leaves its folder", name.c_str(),
                                      loader.GetPath() != nullptr ? loader.GetPath() : "a mesh");
                    }
                    // Also drops a name kept from an earlier record, so GetPath cannot return a
                    // stale path.
                    fileName.clear();
                }
            }
        }
        loader.SkipChunk();
    }
}

std::string Texture::GetPath() const {
    return fileName.empty() ? std::string() : directory + "/" + fileName;
}

} // namespace Engine
