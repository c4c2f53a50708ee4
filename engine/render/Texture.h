#pragma once

#include <cstdint>
#include <string>

namespace Engine {

class Loader;

// The image file a mesh map draws with: always looked up beside the file that names it, in lower case.
class Texture {
public:
    static constexpr uint32_t kRecordTexture = 0x50F5400C;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void Load(Loader& loader);
    // directory + "/" + file name.
    std::string GetPath() const;

    std::string directory;
    std::string fileName;
};

} // namespace Engine
