/*
 * Lends tests a headless GL ES 2 context and brings it back to a fresh state each time it changes
 * hands. A fixture takes the context in SetUp and gives it back in TearDown, and between the two a
 * process-wide holder is the only owner of the spare. Taking empties that holder, resizes the
 * surface if needed and runs the reset; only when no usable spare is left is a new context made.
 * The GL helpers act on whichever context is current, so they need one to be current before they
 * are called.
 */
#include "tests/support/GLTest.h"

#include "tests/support/ResetProcessState.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace TestSupport {

namespace {

// The holder itself is allocated once and never destroyed, so no static destructor competes with
// the exit handler that empties it.
std::unique_ptr<Platform::GLContext>& SpareContext() {
    static auto& spare = *new std::unique_ptr<Platform::GLContext>();
    return spare;
}

// Deletes every object of one kind a test left behind: the names below a newly generated one.
template <typename Gen, typename Is, typename Delete> void DeleteLeftObjects(Gen gen, Is is, Delete remove) {
    GLuint next = 0;
    gen(1, &next);
    std::vector<GLuint> left;
    for (GLuint name = 1; name <= next; ++name) {
        // A generated name that was never bound is not an object yet, so the probe has to be
        // matched by its number. With textures 1 and 2 left over and 3 generated, 1 and 2 pass the
        // test, 3 passes by equality, and all three go.
        if (is(name) == GL_TRUE || name == next) {
            left.push_back(name);
        }
    }
    if (!left.empty()) {
        remove(static_cast<GLsizei>(left.size()), left.data());
    }
}

void DeleteLeftProgramsAndShaders() {
    // Programs and shaders share one name space that has no generator to probe: a new shader's name bounds
    // it.
    const GLuint next = glCreateShader(GL_VERTEX_SHADER);
    // Unlike generated names, the probing shader is an object as soon as it is created, so the
    // loop finds and deletes it without a special case.
    for (GLuint name = 1; name <= next; ++name) {
        if (glIsProgram(name) == GL_TRUE) {
            glDeleteProgram(name);
        } else if (glIsShader(name) == GL_TRUE) {
            glDeleteShader(name);
        }
    }
}

// The state a new GL ES 2 context starts in, with no objects.
void ResetToNewContext(int width, int height) {
    // Everything is unbound before anything is deleted: GL keeps a program alive while it is
    // current, and an attribute array keeps its buffer while it refers to it.
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint index = 0; index < attributes; ++index) {
        const GLuint i = static_cast<GLuint>(index);
        glDisableVertexAttribArray(i);
        // With buffer 0 bound above, this also drops the attribute's reference to a buffer of the
        // last test.
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttrib4f(i, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    DeleteLeftObjects(glGenTextures, glIsTexture, glDeleteTextures);
    DeleteLeftObjects(glGenBuffers, glIsBuffer, glDeleteBuffers);
    DeleteLeftObjects(glGenFramebuffers, glIsFramebuffer, glDeleteFramebuffers);
    DeleteLeftObjects(glGenRenderbuffers, glIsRenderbuffer, glDeleteRenderbuffers);
    DeleteLeftProgramsAndShaders();

    for (GLenum capability :
         {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL, GL_SAMPLE_ALPHA_TO_COVERAGE,
          GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST}) {
        glDisable(capability);
    }
    // Dithering is the one capability that starts enabled in GL ES 2.
    glEnable(GL_DITHER);
    glBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ZERO);
    // The write masks and the scissor limit glClear, so they are opened up before the clear below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDepthFunc(GL_LESS);
    glDepthRangef(0.0f, 1.0f);
    glLineWidth(1.0f);
    glPolygonOffset(0.0f, 0.0f);
    glSampleCoverage(1.0f, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glHint(GL_GENERATE_MIPMAP_HINT, GL_DONT_CARE);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // One call may report just one of several recorded errors, so the loop runs until none is left
    // for the next test to trip over.
    while (glGetError() != GL_NO_ERROR) {
    }
}

} // namespace

std::unique_ptr<Platform::GLContext> TakeHeadlessContext(int width, int height, std::string* error) {
    std::unique_ptr<Platform::GLContext> context = std::move(SpareContext());
    // The context must be current before its size is compared or changed; a spare that fails any
    // step is destroyed below before a new one is made.
    if (context && context->MakeCurrent() &&
        ((context->Width() == width && context->Height() == height) ||
         context->ResizeSurface(width, height))) {
        ResetToNewContext(width, height);
        return context;
    }
    context.reset();
    return Platform::GLContext::CreateHeadless(width, height, error);
}

void KeepHeadlessContext(std::unique_ptr<Platform::GLContext> context) {
    if (context) {
        // Gone at exit before the leak check scans the heap, and while the driver, loaded with the first
        // context, is still there.
        static const bool released = std::atexit([] { SpareContext().reset(); }) == 0;
        (void)released;
        SpareContext() = std::move(context);
    }
}

void GLTest::SetUp() {
    std::string error;
    m_context = TakeHeadlessContext(kWidth, kHeight, &error);
    ASSERT_NE(m_context, nullptr) << error;
}

// Singletons let go of their textures and programs while the context they were made in is current.
void GLTest::TearDown() {
    // The move leaves m_context null, and a null one after a failed SetUp is ignored by
    // KeepHeadlessContext.
    ResetProcessState();
    KeepHeadlessContext(std::move(m_context));
}

Rgba GLTest::ReadPixel(int x, int y) const {
    Rgba pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

unsigned int DrawDepthProbe(unsigned int program) {
    if (program == 0) {
        // With the default depth range, clip depth 0.5 is stored as 0.5 * 0.5 + 0.5 = 0.75: a
        // pixel cleared to 1 turns white, one holding 0.7 keeps its colour.
        const char* vertex = "attribute vec2 p; void main() { gl_Position = vec4(p, 0.5, 1.0); }";
        const char* fragment = "void main() { gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0); }";
        program = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            // An attached shader is only marked here and goes away with the program.
            glDeleteShader(shader);
        }
        // A location takes effect at the next link, so it is bound first.
        glBindAttribLocation(program, 0, "p");
        glLinkProgram(program);
    }
    const float points[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // The corners come from client memory; with a buffer bound, GL would take the pointer for an
    // offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glFinish();
    return program;
}

} // namespace TestSupport
