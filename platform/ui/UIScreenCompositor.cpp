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

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The layers' pictures are premultiplied on upload, so edges blend without dark fringes when scaled. A moving
// view's picture is faded by `u_alpha` and cut by up to four clips: rounded rectangles of the space each
// clip's rows map the fragment's window pixel to, their edges ramped over a pixel as the painter ramps them.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_picture;
uniform float u_alpha;
uniform int u_clipCount;
uniform vec3 u_clipX[4];
uniform vec3 u_clipY[4];
uniform vec4 u_clipShape[4];
float ClipCoverage(vec3 rowX, vec3 rowY, vec4 shape) {
    vec2 p = vec2(dot(rowX.xy, gl_FragCoord.xy) + rowX.z, dot(rowY.xy, gl_FragCoord.xy) + rowY.z);
    vec2 halfSize = shape.xy;
    float r = clamp(shape.z, 0.0, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - halfSize) - (halfSize - r);
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - distance * shape.w, 0.0, 1.0);
}
void main() {
    float cover = u_alpha;
    for (int i = 0; i < 4; ++i) {
        if (i >= u_clipCount) {
            break;
        }
        cover *= ClipCoverage(u_clipX[i], u_clipY[i], u_clipShape[i]);
    }
    gl_FragColor = texture2D(u_picture, v_texCoord) * cover;
}
)";

constexpr int kShaderClips = 4;

// A picture whole, faded by `u_alpha`: the layers' own pictures, and moving ones that no clip cuts but along
// whole pixels (the scissor's).
constexpr const char* kPlainFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_picture;
uniform float u_alpha;
void main() {
    gl_FragColor = texture2D(u_picture, v_texCoord) * u_alpha;
}
)";

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;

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
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
}

std::uint64_t MixDigest(std::uint64_t digest, std::uint64_t value) {
    return (digest ^ value) * 1099511628211ull;
}

} // namespace

struct UIScreenCompositor::GL {
    struct Program {
        GLuint name = 0;
        GLint picture = -1;
        GLint alpha = -1;
        GLint clipCount = -1;
        GLint clipX = -1;
        GLint clipY = -1;
        GLint clipShape = -1;

        bool Make(const char* fragmentSource) {
            const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
            const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
            if (vertex == 0 || fragment == 0) {
                glDeleteShader(vertex);
                glDeleteShader(fragment);
                return false;
            }
            name = glCreateProgram();
            glAttachShader(name, vertex);
            glAttachShader(name, fragment);
            glBindAttribLocation(name, kPositionAttribute, "a_position");
            glBindAttribLocation(name, kTexCoordAttribute, "a_texCoord");
            glLinkProgram(name);
            glDeleteShader(vertex);
            glDeleteShader(fragment);
            GLint ok = GL_FALSE;
            glGetProgramiv(name, GL_LINK_STATUS, &ok);
            if (ok != GL_TRUE) {
                Log(LogLevel::Error, kCompositorTag, "the layers' program does not link");
                glDeleteProgram(name);
                name = 0;
                return false;
            }
            picture = glGetUniformLocation(name, "u_picture");
            alpha = glGetUniformLocation(name, "u_alpha");
            clipCount = glGetUniformLocation(name, "u_clipCount");
            clipX = glGetUniformLocation(name, "u_clipX");
            clipY = glGetUniformLocation(name, "u_clipY");
            clipShape = glGetUniformLocation(name, "u_clipShape");
            glUseProgram(name);
            glUniform1i(picture, 0);
            return true;
        }
    };
    Program plain;
    Program clipped;
    // The program current while the layers are drawn: none yet.
    const Program* current = nullptr;
    bool failed = false;
    // The game's last frame, as it drew it: kept while the game draws no other.
    GLuint kept = 0;
    int keptWidth = 0;
    int keptHeight = 0;
    bool keptCurrent = false;
    // The layers' pictures, by the serial of their painting.
    struct Texture {
        GLuint name = 0;
        bool used = false;
    };
    std::map<std::uint64_t, Texture> textures;

    bool Ready() {
        if (plain.name != 0 || failed) {
            return plain.name != 0;
        }
        if (!plain.Make(kPlainFragmentShader) || !clipped.Make(kFragmentShader)) {
            glDeleteProgram(plain.name);
            plain.name = 0;
            failed = true;
            return false;
        }
        return true;
    }

    // `program` current, at full alpha.
    void Use(const Program& program) {
        if (current != &program) {
            glUseProgram(program.name);
            current = &program;
        }
        glUniform1f(program.alpha, 1.0f);
    }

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
        const GLfloat positions[8] = {left, top, right, top, left, bottom, right, bottom};
        const GLfloat coords[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, coords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    // A whole texture on the quad whose corners, in clip space, are its top left, top right, bottom left
    // and bottom right.
    static void DrawCorners(const GLfloat (&positions)[8]) {
        static const GLfloat coords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, coords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
};

UIScreenCompositor::UIScreenCompositor() : m_gl(std::make_unique<GL>()) {}

UIScreenCompositor::~UIScreenCompositor() = default;

UIScreenCompositor& UIScreenCompositor::GetInstance() {
    static auto* compositor = new UIScreenCompositor();
    return *compositor;
}

void UIScreenCompositor::UseContext(std::uint64_t context) {
    if (context != m_context) {
        // The old context's objects went with it.
        m_gl = std::make_unique<GL>();
        m_shownDigest = 0;
        m_keptFrameShown = false;
        m_context = context;
    }
}

void UIScreenCompositor::SetFrameRedraw(std::function<void()> redraw) {
    m_redraw = std::move(redraw);
}

std::uint64_t UIScreenCompositor::LayersDigest() {
    std::uint64_t digest = 14695981039346656037ull;
    const auto mix = [&digest](double v) {
        digest = MixDigest(digest, static_cast<std::uint64_t>(std::llround(v * 4096.0)));
    };
    for (const UIScreenWindow* window : UIScreenWindow::ShownWindows()) {
        digest = MixDigest(digest, reinterpret_cast<std::uintptr_t>(window));
        for (const UIScreenWindow::Part& part : window->GetParts()) {
            digest = MixDigest(digest, part.serial);
            const CGAffineTransform& t = part.toScreen;
            for (const double v : {t.a, t.b, t.c, t.d, t.tx, t.ty, part.alpha}) {
                mix(v);
            }
            for (const UIViewPainter::ClipShape& clip : part.clips) {
                const CGAffineTransform& c = clip.toLocal;
                for (const double v :
                     {c.a, c.b, c.c, c.d, c.tx, c.ty, clip.size.width, clip.size.height, clip.radius}) {
                    mix(v);
                }
            }
        }
    }
    return digest;
}

bool UIScreenCompositor::DrawLayers(int pixelWidth, int pixelHeight) {
    GL& gl = *m_gl;
    for (auto& [serial, texture] : gl.textures) {
        texture.used = false;
    }
    const CGRect screen = UIApplication::GetInstance().GetScreenBounds();
    bool drawn = false;
    if (screen.size.width > 0.0 && screen.size.height > 0.0) {
        // The window's pixels (gl_FragCoord, rows from the bottom) to the screen's points.
        const CGAffineTransform fragmentToScreen{
            screen.size.width / pixelWidth,      0.0, 0.0, -screen.size.height / pixelHeight, screen.origin.x,
            screen.origin.y + screen.size.height};
        const auto clipX = [&](double x) {
            return static_cast<GLfloat>((x - screen.origin.x) / screen.size.width * 2.0 - 1.0);
        };
        const auto clipY = [&](double y) {
            return static_cast<GLfloat>(1.0 - (y - screen.origin.y) / screen.size.height * 2.0);
        };
        for (const UIScreenWindow* window : UIScreenWindow::ShownWindows()) {
            for (const UIScreenWindow::Part& part : window->GetParts()) {
                const UIImage* picture = part.picture;
                if (picture == nullptr || picture->GetWidth() <= 0 || picture->GetHeight() <= 0 ||
                    part.clips.size() > static_cast<std::size_t>(kShaderClips)) {
                    continue;
                }
                GL::Texture& texture = gl.textures.try_emplace(part.serial).first->second;
                texture.used = true;
                if (!drawn) {
                    gl.current = nullptr;
                    glEnable(GL_BLEND);
                    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
                    // Premultiplied colour over the frame; the frame's own alpha stays.
                    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    drawn = true;
                }
                if (texture.name == 0) {
                    // A picture new to the screen: uploaded once.
                    texture.name = GL::NewTexture();
                    std::vector<std::uint8_t> premultiplied = picture->GetPixels();
                    for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
                        const unsigned a = premultiplied[i + 3];
                        for (std::size_t c = 0; c < 3; ++c) {
                            premultiplied[i + c] =
                                static_cast<std::uint8_t>((premultiplied[i + c] * a + 127) / 255);
                        }
                    }
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture->GetWidth(), picture->GetHeight(), 0,
                                 GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
                    ++m_uploads;
                } else {
                    glBindTexture(GL_TEXTURE_2D, texture.name);
                }
                if (part.alpha <= 0.0) {
                    continue;
                }
                // Clips that are rectangles on whole pixels of the window cut as the scissor does; the
                // others go to the clipping program.
                int scissor[4] = {0, 0, pixelWidth, pixelHeight};
                std::vector<const UIViewPainter::ClipShape*> shaped;
                for (const UIViewPainter::ClipShape& clip : part.clips) {
                    const CGAffineTransform m = CGAffineTransform::Concat(fragmentToScreen, clip.toLocal);
                    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
                    if (clip.radius <= 0.0 && m.b == 0.0 && m.c == 0.0 && m.a != 0.0 && m.d != 0.0) {
                        // The clip's rectangle in window pixels (rows from the bottom).
                        const double left = std::min(-m.tx / m.a, (clip.size.width - m.tx) / m.a);
                        const double right = std::max(-m.tx / m.a, (clip.size.width - m.tx) / m.a);
                        const double bottom = std::min(-m.ty / m.d, (clip.size.height - m.ty) / m.d);
                        const double top = std::max(-m.ty / m.d, (clip.size.height - m.ty) / m.d);
                        if (whole(left) && whole(right) && whole(bottom) && whole(top)) {
                            const int x0 = std::max(scissor[0], static_cast<int>(std::lround(left)));
                            const int y0 = std::max(scissor[1], static_cast<int>(std::lround(bottom)));
                            const int x1 =
                                std::min(scissor[0] + scissor[2], static_cast<int>(std::lround(right)));
                            const int y1 =
                                std::min(scissor[1] + scissor[3], static_cast<int>(std::lround(top)));
                            scissor[0] = x0;
                            scissor[1] = y0;
                            scissor[2] = std::max(0, x1 - x0);
                            scissor[3] = std::max(0, y1 - y0);
                            continue;
                        }
                    }
                    shaped.push_back(&clip);
                }
                if (scissor[2] <= 0 || scissor[3] <= 0) {
                    continue;
                }
                const bool scissored = scissor[0] != 0 || scissor[1] != 0 || scissor[2] != pixelWidth ||
                                       scissor[3] != pixelHeight;
                if (scissored) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
                }
                const GL::Program& program = shaped.empty() ? gl.plain : gl.clipped;
                gl.Use(program);
                glUniform1f(program.alpha, static_cast<GLfloat>(std::min(part.alpha, 1.0)));
                if (!shaped.empty()) {
                    glUniform1i(program.clipCount, static_cast<GLint>(shaped.size()));
                    GLfloat rowsX[kShaderClips * 3] = {};
                    GLfloat rowsY[kShaderClips * 3] = {};
                    GLfloat shapes[kShaderClips * 4] = {};
                    for (std::size_t i = 0; i < shaped.size(); ++i) {
                        const UIViewPainter::ClipShape& clip = *shaped[i];
                        const CGAffineTransform m = CGAffineTransform::Concat(fragmentToScreen, clip.toLocal);
                        const GLfloat x[3] = {static_cast<GLfloat>(m.a), static_cast<GLfloat>(m.c),
                                              static_cast<GLfloat>(m.tx)};
                        const GLfloat y[3] = {static_cast<GLfloat>(m.b), static_cast<GLfloat>(m.d),
                                              static_cast<GLfloat>(m.ty)};
                        std::copy(x, x + 3, rowsX + i * 3);
                        std::copy(y, y + 3, rowsY + i * 3);
                        const GLfloat shape[4] = {static_cast<GLfloat>(clip.size.width / 2.0),
                                                  static_cast<GLfloat>(clip.size.height / 2.0),
                                                  static_cast<GLfloat>(clip.radius),
                                                  static_cast<GLfloat>(clip.pixelsPerPoint)};
                        std::copy(shape, shape + 4, shapes + i * 4);
                    }
                    glUniform3fv(program.clipX, kShaderClips, rowsX);
                    glUniform3fv(program.clipY, kShaderClips, rowsY);
                    glUniform4fv(program.clipShape, kShaderClips, shapes);
                }
                const double w = picture->GetWidth();
                const double h = picture->GetHeight();
                GLfloat corners[8];
                int i = 0;
                for (const CGPoint corner :
                     {CGPoint{0.0, 0.0}, CGPoint{w, 0.0}, CGPoint{0.0, h}, CGPoint{w, h}}) {
                    const CGPoint p = part.toScreen.Apply(corner);
                    corners[i++] = clipX(p.x);
                    corners[i++] = clipY(p.y);
                }
                GL::DrawCorners(corners);
                if (scissored) {
                    glDisable(GL_SCISSOR_TEST);
                }
            }
        }
    }
    // Pictures no layer shows any more are freed.
    for (auto it = gl.textures.begin(); it != gl.textures.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.name);
            it = gl.textures.erase(it);
        } else {
            ++it;
        }
    }
    return drawn;
}

void UIScreenCompositor::ComposeOverGameFrame(int pixelWidth, int pixelHeight, std::uint64_t context) {
    UseContext(context);
    if (m_keptFrameShown) {
        // The frame shown now is the kept one with the layers over it already.
        m_keptFrameShown = false;
        return;
    }
    GL& gl = *m_gl;
    // A new frame of the game: the one kept is no longer what the game shows.
    gl.keptCurrent = false;
    if (pixelWidth <= 0 || pixelHeight <= 0 ||
        (UIScreenWindow::ShownWindows().empty() && gl.textures.empty())) {
        m_shownDigest = LayersDigest();
        return;
    }
    if (!gl.Ready()) {
        return;
    }
    SavedState saved;
    saved.Save();
    DrawOnTheWindow(pixelWidth, pixelHeight);
    DrawLayers(pixelWidth, pixelHeight);
    m_shownDigest = LayersDigest();
    saved.Restore();
}

bool UIScreenCompositor::ComposeOverKeptFrame(int pixelWidth, int pixelHeight, std::uint64_t context) {
    UseContext(context);
    GL& gl = *m_gl;
    const std::uint64_t digest = LayersDigest();
    if (digest == m_shownDigest || pixelWidth <= 0 || pixelHeight <= 0 || !gl.Ready()) {
        return false;
    }
    if (!gl.keptCurrent || gl.keptWidth != pixelWidth || gl.keptHeight != pixelHeight) {
        if (!m_redraw) {
            return false;
        }
        // The game's frame as it drew it last, drawn again and kept for the turns it draws none.
        m_redraw();
        SavedState saved;
        saved.Save();
        DrawOnTheWindow(pixelWidth, pixelHeight);
        if (gl.kept == 0) {
            gl.kept = GL::NewTexture();
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        glBindTexture(GL_TEXTURE_2D, gl.kept);
        if (gl.keptWidth != pixelWidth || gl.keptHeight != pixelHeight) {
            glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, pixelWidth, pixelHeight, 0);
            gl.keptWidth = pixelWidth;
            gl.keptHeight = pixelHeight;
        } else {
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, pixelWidth, pixelHeight);
        }
        ++m_copies;
        gl.keptCurrent = true;
        saved.Restore();
    }
    SavedState saved;
    saved.Save();
    DrawOnTheWindow(pixelWidth, pixelHeight);
    glDisable(GL_BLEND);
    gl.current = nullptr;
    gl.Use(gl.plain);
    glBindTexture(GL_TEXTURE_2D, gl.kept);
    // The copy keeps the frame's rows bottom first, as the frame has them.
    GL::DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    DrawLayers(pixelWidth, pixelHeight);
    m_shownDigest = digest;
    m_keptFrameShown = true;
    saved.Restore();
    return true;
}

} // namespace Platform
