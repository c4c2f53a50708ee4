#pragma once

// The textured, tinted program the UI benchmarks draw with, and the render context pointed at it.

#include "Game/manager/GameManager.h"
#include "engine/core/PointerTo.h"
#include "engine/render/GLTexture.h"
#include "engine/ui/UIRenderContext.h"

#include <GLES2/gl2.h>

namespace UIBench {

// Compiles and links the program, makes it current and turns blending on.
inline GLuint BuildProgram() {
    static const char* const vertex =
        "attribute vec2 position;\n"
        "attribute vec2 texCoord;\n"
        "uniform mat4 modelViewProjection;\n"
        "varying vec2 v;\n"
        "void main() { v = texCoord; gl_Position = modelViewProjection * vec4(position, 0.0, 1.0); }\n";
    static const char* const fragment =
        "precision mediump float;\n"
        "uniform sampler2D texture;\n"
        "uniform vec4 ambientLight;\n"
        "varying vec2 v;\n"
        "void main() { gl_FragColor = texture2D(texture, v) * ambientLight; }\n";
    auto compile = [](GLenum type, const char* source) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    glUseProgram(program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return program;
}

// The whole UI screen through the program, with the texture for views that have none.
inline void PointContext(Game::UIRenderContext& ui, GLuint program,
                         const Engine::PointerTo<Engine::GLTexture>& defaultTexture) {
    const Game::UIRect screen = Game::GameManager::GetInstance().GetUIScreenRect();
    ui.uiMatrix = Engine::Matrix4<float>(true);
    ui.uiMatrix.m[0] = 2.0f / screen.width;
    ui.uiMatrix.m[5] = 2.0f / screen.height;
    ui.positionLocation = glGetAttribLocation(program, "position");
    ui.texCoordLocation = glGetAttribLocation(program, "texCoord");
    ui.textureLocation = glGetUniformLocation(program, "texture");
    ui.colorLocation = glGetUniformLocation(program, "ambientLight");
    ui.matrixLocation = glGetUniformLocation(program, "modelViewProjection");
    ui.defaultTexture = defaultTexture;
    ui.clipRect = screen;
}

} // namespace UIBench
