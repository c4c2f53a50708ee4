#include "engine/render/Texture.h"

#include "engine/core/FileUtility.h"
#include "engine/core/Loader.h"
#include "engine/core/StringUtil.h"
#include "engine/render/MeshRecordReading.h"

namespace Engine {

void Texture::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kRecordTexture) {
            std::string name;
            if (MeshRecordReading::ReadString(loader, name)) {
                fileName = ToLower(std::move(name));
                directory = GetDirectoryPath(loader.GetPath() != nullptr ? loader.GetPath() : "");
            }
        }
        loader.SkipChunk();
    }
}

std::string Texture::GetPath() const {
    return directory + "/" + fileName;
}

} // namespace Engine
