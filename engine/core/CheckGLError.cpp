#include "engine/core/CheckGLError.h"

#include <GLES2/gl2.h>

namespace Engine {

bool CheckGLError(const char* /*label*/, int /*number*/, const char* /*text*/) {
    return glGetError() != GL_NO_ERROR;
}

} // namespace Engine
