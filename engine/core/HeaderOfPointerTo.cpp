/*
 * Frees the control block itself; its object is destroyed separately, beforehand.
 */
#include "engine/core/HeaderOfPointerTo.h"

namespace Engine::Detail {

void FreeHeader(HeaderOfPointerTo* header) noexcept {
    delete header;
}

} // namespace Engine::Detail
