// Bodies of scene objects, characters and effects from scene files: the first byte picks the member, the
// rest is the file, read with the member's own body reader; then the placement is worked out again.
#include "engine/core/ChunkedFile.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace SceneMemberFuzzTarget {

constexpr uint32_t kRootTag = 0x51062054;

template <class T> void Read(const char* path) {
    Engine::PointerTo<T> member = Engine::LoadChunkedFile<T>(path, kRootTag);
    if (member) {
        member->UpdateTransform();
        member->GetPosition();
    }
}

} // namespace SceneMemberFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace SceneMemberFuzzTarget;
    if (size < 1) {
        return 0;
    }
    const std::string& path = FuzzSupport::Input().Hold(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        Read<Game::SceneObject>(path.c_str());
        break;
    case 1:
        Read<Game::SceneCharacter>(path.c_str());
        break;
    default:
        Read<Game::SceneEffect>(path.c_str());
        break;
    }
    return 0;
}
