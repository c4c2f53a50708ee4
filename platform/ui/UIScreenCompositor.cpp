/*
 * Draws the shown windows' pictures as textured quads over the game's frame with OpenGL ES 2.
 * After a game frame, ComposeOverGameFrame copies the bare frame into a texture before it draws
 * the layers, so that ComposeOverKeptFrame can later redraw that copy with changed layers when the
 * game has drawn nothing new. A digest of the layers decides whether such a redraw is needed, and
 * a flag keeps the redrawn result from being composed a second time. The GL state is saved before
 * and restored after each composition, and all GL objects belong to one context and are forgotten
 * when it changes.
 */
#include "platform/ui/UIScreenCompositor.h"

#include "platform/log/Log.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreenWindow.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

constexpr const char* kCompositorTag = "Compositor";

// Positions arrive in clip space already, so the shader needs no matrix.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The layers' pictures are premultiplied on upload, so edges blend without dark fringes when scaled.
constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_picture;
void main() {
    gl_FragColor = texture2D(u_picture, v_texCoord);
}
)";

// These two indices are also the ones SavedState saves and restores; an attribute at another index
// would leave the game's setting changed.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;

// Returns 0 on failure, after logging the compiler's message and deleting the shader, so the
// caller need only test for 0.
GLuint CompileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log(LogLevel::Error, kCompositorTag, "shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Everything the compositor changes of the game's GL state, as found, and put back.
struct SavedState {
    GLint program = 0;
    GLint arrayBuffer = 0;
    GLint activeTexture = GL_TEXTURE0;
    GLint texture = 0;
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLboolean blend = GL_FALSE;
    GLboolean depthTest = GL_FALSE;
    GLboolean scissorTest = GL_FALSE;
    GLboolean cullFace = GL_FALSE;
    GLboolean stencilTest = GL_FALSE;
    GLboolean ditherOn = GL_FALSE;
    GLint blendSrcRgb = GL_ONE, blendDstRgb = GL_ZERO, blendSrcAlpha = GL_ONE, blendDstAlpha = GL_ZERO;
    GLint blendEquationRgb = GL_FUNC_ADD, blendEquationAlpha = GL_FUNC_ADD;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLint unpackAlignment = 4;
    // One record per vertex attribute index that the quads use, including the buffer its pointer
    // refers to.
    struct Attribute {
        GLint enabled = 0;
        GLint size = 4;
        GLint type = GL_FLOAT;
        GLint normalized = 0;
        GLint stride = 0;
        GLint buffer = 0;
        void* pointer = nullptr;
    } attributes[2];

    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Texture bindings belong to a unit, so the game's active unit is read first and unit 0
        // selected before its binding is read. Unit 0 then stays active, which the drawing code
        // relies on.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        stencilTest = glIsEnabled(GL_STENCIL_TEST);
        ditherOn = glIsEnabled(GL_DITHER);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        for (GLuint i = 0; i < 2; ++i) {
            Attribute& a = attributes[i];
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
            glGetVertexAttribPointerv(i, GL_VERTEX_ATTRIB_ARRAY_POINTER, &a.pointer);
        }
    }

    static void Set(GLenum capability, GLboolean on) {
        if (on) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    void Restore() const {
        for (GLuint i = 0; i < 2; ++i) {
            const Attribute& a = attributes[i];
            // glVertexAttribPointer ties the attribute to the buffer bound at that moment, so each
            // attribute's own buffer has to be bound first. The game's general buffer binding is
            // put back after the loop.
            glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(a.buffer));
            glVertexAttribPointer(i, a.size, static_cast<GLenum>(a.type), a.normalized ? GL_TRUE : GL_FALSE,
                                  a.stride, a.pointer);
            if (a.enabled) {
                glEnableVertexAttribArray(i);
            } else {
                glDisableVertexAttribArray(i);
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glUseProgram(static_cast<GLuint>(program));
        // The saved texture belongs to unit 0, so it is bound there before the game's own active
        // unit is selected again.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depthTest);
        Set(GL_SCISSOR_TEST, scissorTest);
        Set(GL_CULL_FACE, cullFace);
        Set(GL_STENCIL_TEST, stencilTest);
        Set(GL_DITHER, ditherOn);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb),
                                static_cast<GLenum>(blendEquationAlpha));
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    }
};

// Sets what the compositor's quads need of the GL state: the window's own framebuffer whole, no test that
// could drop a fragment, every channel written, and client-side vertex arrays.
void DrawOnTheWindow(int pixelWidth, int pixelHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With no buffer bound, the pointers given to glVertexAttribPointer are read as plain memory
    // addresses, as DrawQuad needs.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
}

// One FNV-1a step taken over a whole 64-bit value. The result depends on order, so the same layers
// stacked differently give a different digest.
std::uint64_t MixDigest(std::uint64_t digest, std::uint64_t value) {
    return (digest ^ value) * 1099511628211ull;
}

} // namespace

// The GL objects of a single context. It has no destructor that deletes them: it is replaced when
// the context has changed, and the old names could then refer to unrelated objects in the new one.
struct UIScreenCompositor::GL {
    GLuint program = 0;
    GLint pictureUniform = -1;
    // Remembers a failed build, so that it is not tried and logged again on every frame; only a
    // new context clears it.
    bool failed = false;
    // The game's last frame, as it drew it.
    GLuint kept = 0;
    // The size of the kept copy's storage, which decides whether it can be refilled in place and
    // whether it still fits the window.
    int keptWidth = 0;
    int keptHeight = 0;
    struct Texture {
        GLuint name = 0;
        // The paint count and picture address of the last upload; a difference in either one
        // triggers a new upload. The address is only compared, never followed.
        std::uint64_t paints = 0;
        const UIImage* picture = nullptr;
    };
    std::map<const UIScreenWindow*, Texture> textures;

    // Builds the program on first use and afterwards just reports the outcome. It needs a current
    // GL context.
    bool Ready() {
        if (program != 0 || failed) {
            return program != 0;
        }
        const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
        const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
        if (vertex == 0 || fragment == 0) {
            failed = true;
            return false;
        }
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect at link time, so they have to be bound before
        // glLinkProgram.
        glBindAttribLocation(program, kPositionAttribute, "a_position");
        glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
        glLinkProgram(program);
        // Attached shaders are only marked for deletion here and go away together with the
        // program.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log(LogLevel::Error, kCompositorTag, "the layers' program does not link");
            glDeleteProgram(program);
            program = 0;
            failed = true;
            return false;
        }
        pictureUniform = glGetUniformLocation(program, "u_picture");
        return true;
    }

    // Leaves the new texture bound, so callers can go on to set parameters or upload. OpenGL ES 2
    // needs edge clamping for sizes that are not powers of two, and a filter without mipmaps
    // because none are made; otherwise the texture would sample as black.
    static GLuint NewTexture() {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return name;
    }

    // A quad from (left, top) to (right, bottom) in clip space, the texture's (u0, v0) at the first corner.
    static void DrawQuad(float left, float top, float right, float bottom, float u0, float v0, float u1,
                         float v1) {
        // Corners run top left, top right, bottom left, bottom right, the order in which a strip
        // of two triangles fills the rectangle.
        const GLfloat positions[8] = {left, top, right, top, left, bottom, right, bottom};
        const GLfloat coords[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, coords);
        // Client-side arrays are read during this call, so the local arrays above need not outlive
        // it.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
};

UIScreenCompositor::UIScreenCompositor() : m_gl(std::make_unique<GL>()) {}

// Defined here because destroying the unique_ptr needs the complete GL type, which the header does
// not have.
UIScreenCompositor::~UIScreenCompositor() = default;

UIScreenCompositor& UIScreenCompositor::GetInstance() {
    // Allocated once and never deleted, so no destructor runs at exit and the reference stays
    // valid until the process ends.
    static auto* compositor = new UIScreenCompositor();
    return *compositor;
}

void UIScreenCompositor::UseContext(std::uint64_t context) {
    if (context != m_context) {
        // The old context's objects went with it.
        m_gl = std::make_unique<GL>();
        // The fresh GL holds no kept frame, so ComposeOverKeptFrame declines until a game frame
        // has been copied in the new context.
        m_shownDigest = 0;
        m_keptFrameShown = false;
        m_context = context;
    }
}

// Sums up what is on show: which windows, in what order, how often each was painted and where it
// lies. A change to a picture counts only if the paint count changes with it.
std::uint64_t UIScreenCompositor::LayersDigest() {
    std::uint64_t digest = 14695981039346656037ull;
    for (const UIScreenWindow* window : UIScreenWindow::ShownWindows()) {
        digest = MixDigest(digest, reinterpret_cast<std::uintptr_t>(window));
        digest = MixDigest(digest, window->GetPaintCount());
        const CGRect frame = window->GetScreenFrame();
        for (const double v : {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height}) {
            // Positions are rounded to 1/64 of a point, so 10.5 becomes 672 and tiny
            // floating-point noise does not force a redraw.
            digest = MixDigest(digest, static_cast<std::uint64_t>(std::llround(v * 64.0)));
        }
    }
    return digest;
}

// Expects the program to be ready, the window set up by DrawOnTheWindow and texture unit 0 active.
// It changes blending and bindings freely, as the caller restores them.
void UIScreenCompositor::DrawLayers() {
    GL& gl = *m_gl;
    const std::vector<UIScreenWindow*> shown = UIScreenWindow::ShownWindows();
    // Textures of layers gone are freed.
    for (auto it = gl.textures.begin(); it != gl.textures.end();) {
        if (std::find(shown.begin(), shown.end(), it->first) == shown.end()) {
            glDeleteTextures(1, &it->second.name);
            it = gl.textures.erase(it);
        } else {
            ++it;
        }
    }
    const CGRect screen = UIApplication::GetInstance().GetScreenBounds();
    // Comes after the clean-up, so the last layer's texture is freed even when nothing is left to
    // draw. It also keeps the divisions by the screen size below from dividing by zero.
    if (shown.empty() || screen.size.width <= 0.0 || screen.size.height <= 0.0) {
        return;
    }
    glUseProgram(gl.program);
    glUniform1i(gl.pictureUniform, 0);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Premultiplied colour over the frame; the frame's own alpha stays.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (UIScreenWindow* window : shown) {
        const std::optional<UIImage>& picture = window->GetPicture();
        if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) {
            continue;
        }
        // Finds the window's entry or creates an empty one, whose name of 0 leads to a new
        // texture.
        GL::Texture& texture = gl.textures.try_emplace(window).first->second;
        if (texture.name == 0) {
            texture.name = GL::NewTexture();
            // Set to the largest value so that the comparison below fails and the first upload
            // takes place.
            texture.paints = ~std::uint64_t{0};
        }
        glBindTexture(GL_TEXTURE_2D, texture.name);
        if (texture.paints != window->GetPaintCount() || texture.picture != &*picture) {
            texture.paints = window->GetPaintCount();
            texture.picture = &*picture;
            std::vector<std::uint8_t> premultiplied = picture->GetPixels();
            for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
                const unsigned a = premultiplied[i + 3];
                for (std::size_t c = 0; c < 3; ++c) {
                    // Scales each colour by its alpha and rounds to nearest: 201 at alpha 128
                    // gives (25728 + 127) / 255 = 101, where plain division would give 100. The
                    // work is done in a local vector, so the window's picture keeps its plain
                    // colours.
                    premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * a + 127) / 255);
                }
            }
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture->GetWidth(), picture->GetHeight(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, premultiplied.data());
        }
        // The picture lies at the layer's frame, its pixels as many a point as it was painted at.
        const CGRect frame = window->GetScreenFrame();
        const double scale = window->GetPictureScale();
        const double left = frame.origin.x - screen.origin.x;
        const double top = frame.origin.y - screen.origin.y;
        // The size comes from the picture's pixels and not from the frame: 300 pixels painted at
        // scale 2 cover 150 points.
        const double right = left + picture->GetWidth() / scale;
        const double bottom = top + picture->GetHeight() / scale;
        const auto clipX = [&](double x) { return static_cast<float>(x / screen.size.width * 2.0 - 1.0); };
        // Screen y grows downwards and clip y upwards, hence the flip: on a screen 480 high, 0
        // maps to 1, 120 to 0.5 and 480 to -1.
        const auto clipY = [&](double y) { return static_cast<float>(1.0 - y / screen.size.height * 2.0); };
        GL::DrawQuad(clipX(left), clipY(top), clipX(right), clipY(bottom), 0.0f, 0.0f, 1.0f, 1.0f);
    }
}

void UIScreenCompositor::ComposeOverGameFrame(int pixelWidth, int pixelHeight, std::uint64_t context) {
    UseContext(context);
    // ComposeOverKeptFrame sets this flag and the next call here uses it up. Without the early
    // return, the layers would be copied into the kept frame and then drawn over themselves.
    if (m_keptFrameShown) {
        // The frame shown now is the kept one with the layers over it already.
        m_keptFrameShown = false;
        return;
    }
    if (pixelWidth <= 0 || pixelHeight <= 0 || !m_gl->Ready()) {
        return;
    }
    GL& gl = *m_gl;
    SavedState saved;
    // Has to come before any other GL call that changes state, the creation of the kept texture
    // included.
    saved.Save();
    DrawOnTheWindow(pixelWidth, pixelHeight);
    // The game's frame as drawn, for the turns it draws none.
    if (gl.kept == 0) {
        gl.kept = GL::NewTexture();
        // The copy is drawn back at exactly its own size, one texel to a pixel, so no smoothing is
        // wanted.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, gl.kept);
    if (gl.keptWidth != pixelWidth || gl.keptHeight != pixelHeight) {
        // Allocates new storage when the size changes; otherwise the branch below refills what is
        // there. Either way the copy is taken before DrawLayers, so it never contains the layers.
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, pixelWidth, pixelHeight, 0);
        gl.keptWidth = pixelWidth;
        gl.keptHeight = pixelHeight;
    } else {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, pixelWidth, pixelHeight);
    }
    DrawLayers();
    m_shownDigest = LayersDigest();
    saved.Restore();
}

// Returns true if it drew a new picture into the window's framebuffer, and false if it left that
// untouched.
bool UIScreenCompositor::ComposeOverKeptFrame(int pixelWidth, int pixelHeight, std::uint64_t context) {
    UseContext(context);
    GL& gl = *m_gl;
    const std::uint64_t digest = LayersDigest();
    // An equal digest means the layers already look as last drawn. A kept frame of another size
    // would be stretched, so a resized window waits for the next game frame.
    if (digest == m_shownDigest || gl.kept == 0 || gl.keptWidth != pixelWidth ||
        gl.keptHeight != pixelHeight || !gl.Ready()) {
        return false;
    }
    SavedState saved;
    saved.Save();
    DrawOnTheWindow(pixelWidth, pixelHeight);
    // The kept frame has to replace whatever the framebuffer holds; DrawLayers turns blending on
    // again for the layers.
    glDisable(GL_BLEND);
    glUseProgram(gl.program);
    glUniform1i(gl.pictureUniform, 0);
    glBindTexture(GL_TEXTURE_2D, gl.kept);
    // The copy keeps the frame's rows bottom first, as the frame has them.
    GL::DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    // If no layer is shown any more, this draws nothing and the bare game frame remains, which is
    // how a closed layer disappears.
    DrawLayers();
    m_shownDigest = digest;
    // Tells the next ComposeOverGameFrame that this frame is already complete.
    m_keptFrameShown = true;
    saved.Restore();
    return true;
}

} // namespace Platform
