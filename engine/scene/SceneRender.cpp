// Drawing a scene: background sprites, objects, shadows, characters, effects, foreground sprites and UI.
#include "engine/scene/Scene.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshRenderContext.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/DebugTextOverlay.h"
#include "engine/scene/DepthOrder.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRenderContext.h"
#include "engine/scene/SpriteNode.h"
#include "engine/ui/UIHost.h"
#include "engine/ui/UINode.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace Game {

namespace {

// One pair of texts for the sprite and UI programs; the program pool caches programs by these pointers,
// so both passes normally share one program.
const char kVertexShader[] = "attribute vec2 position;attribute vec2 texCoord;varying vec2 texCoordVarying;"
                             "uniform mat4 modelViewProjection;void main(){\ttexCoordVarying = texCoord;"
                             "\tgl_Position = modelViewProjection * vec4(position, 0.0, 1.0);}";
// The texel is multiplied by the pass colour, so a white texture yields exactly that colour.
const char kFragmentShader[] = "varying mediump vec2 texCoordVarying;uniform lowp vec4 ambientLight;"
                               "uniform sampler2D texture;void main(){"
                               "\tlowp vec4 texPix = texture2D(texture, texCoordVarying);"
                               "\tgl_FragColor = texPix * ambientLight;}";

constexpr float kRenderHalfPi = 1.5707964f;
// Errors queued before the validation are drained, at most this many.
constexpr int kMaxQueuedErrors = 64;

// The context's depth clear: within its clear rectangle when it has one (and within the scissor box already
// set, which limited the clear before), the scissor state put back afterwards.
void ClearSceneDepth(const SceneRenderContext& context) {
    // With no rectangle of its own the clear still obeys the current scissor state. In either
    // branch it has an effect only while the depth mask is on.
    if (context.depthClearClipped == 0) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint saved[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, saved);
    const int32_t* rect = context.depthClearRect;
    int left = rect[0];
    int bottom = rect[1];
    int right = rect[0] + rect[2];
    int top = rect[1] + rect[3];
    // Both boxes become edges and are intersected. A clear rectangle {100, 50, 200, 100} under a
    // scissor box {0, 0, 250, 120} leaves left 100, bottom 50, right 250, top 120, so 150 x 70
    // pixels are cleared.
    if (scissorWasOn != GL_FALSE) {
        left = std::max(left, saved[0]);
        bottom = std::max(bottom, saved[1]);
        right = std::min(right, saved[0] + saved[2]);
        top = std::min(top, saved[1] + saved[3]);
    }
    // Boxes that do not overlap clear nothing; a negative size passed to glScissor would be a GL
    // error and leave the old box in force.
    if (right > left && top > bottom) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(left, bottom, right - left, top - bottom);
        glClear(GL_DEPTH_BUFFER_BIT);
        glScissor(saved[0], saved[1], saved[2], saved[3]);
        if (scissorWasOn == GL_FALSE) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
}

// Returns 0 both for an empty pointer and for a program without a GL handle, so callers need one
// test.
GLuint HandleOf(const Engine::PointerTo<Engine::GLProgram>& program) {
    const Engine::GLProgram* object = program.Get();
    return object != nullptr ? object->GetProgram() : 0;
}

// A program of the pool, rebuilt once when GL no longer knows it (left over from a lost context).
Engine::PointerTo<Engine::GLProgram> GetValidProgram(ResourceManager& manager) {
    Engine::PointerTo<Engine::GLProgram> program = manager.GetProgram(kVertexShader, kFragmentShader);
    if (!program) {
        return program;
    }
    // Older errors would be mistaken for a failed validation below. The bound ends the loop even
    // if GL keeps reporting errors.
    for (int i = 0; i < kMaxQueuedErrors && glGetError() != GL_NO_ERROR; ++i) {
    }
    // A handle GL does not know raises an error here. A known program that merely fails validation
    // does not; that only sets its status.
    glValidateProgram(program->GetProgram());
    if (glGetError() != GL_NO_ERROR || program->GetProgram() == 0) {
        // The second program is returned without another validation, and it may be empty, so the
        // callers still test its handle.
        program.Destroy();
        program.Release();
        program = manager.GetProgram(kVertexShader, kFragmentShader);
    }
    return program;
}

// Fills out with the list's non-empty members in drawing order. The pointers are raw and hold no
// reference, so they are good only while the list keeps its members. Index 0 marks the end of the
// list.
template <class T>
void CollectFarToNear(const Engine::ListOf<Engine::PointerTo<T>>& list, std::vector<T*>& out) {
    out.clear();
    out.reserve(list.count);
    for (int index = list.head; index != 0; index = list.Next(index)) {
        if (T* member = list.Item(index).Get()) {
            InsertFarToNear(out, member);
        }
    }
}

} // namespace

// Makes the 1 x 1 texture on first use and again once its handle is 0. Each draw comes through
// here before its first pass, so the contexts are given a texture that has a handle.
Engine::PointerTo<Engine::GLTexture>& Scene::EnsureDefaultTexture() {
    if (!m_defaultTexture || m_defaultTexture->GetHandle() == 0) {
        // White, so that the colour a pass asks for is the colour drawn: the resource manager's blank
        // texture is blue and would keep only the blue of every material colour and view tint.
        const uint8_t white[4] = {255, 255, 255, 255};
        m_defaultTexture.Create();
        m_defaultTexture->Create(white, 4, 1, 1, 1.0f);
    }
    return m_defaultTexture;
}

// Emptying the sprite program is what makes the next Render call CreatePrograms, which fetches
// both programs and their locations again.
void Scene::ReleasePrograms() {
    m_spriteProgram.Release();
    m_uiProgram.Release();
}

// Without a resource manager both programs stay as they were. When they are empty, the sprite and
// UI passes draw nothing and the next Render tries again.
void Scene::CreatePrograms() {
    ResourceManager* manager = ResourceManager::GetInstance().Get();
    if (manager == nullptr) {
        return;
    }
    m_spriteProgram = GetValidProgram(*manager);
    const GLuint sprite = HandleOf(m_spriteProgram);
    // Locations belong to one linked program and must be fetched again with it. With no program
    // they are -1; RenderSprites and RenderUI return on handle 0 before using them.
    m_spriteMatrixLocation = sprite != 0 ? glGetUniformLocation(sprite, "modelViewProjection") : -1;
    Engine::PointerTo<Engine::GLTexture>& white = EnsureDefaultTexture();

    SpriteRenderContext& s = m_spriteContext;
    std::fill(s.color, s.color + 4, 1.0f);
    s.showOutlines = 0;
    s.showOrigins = 0;
    s.crossHalfSize[0] = s.crossHalfSize[1] = 1.0f;
    std::fill(s.outlineColor, s.outlineColor + 4, 1.0f);
    s.viewMatrix.MakeIdentity();
    s.projectionMatrix.MakeIdentity();
    s.positionLocation = sprite != 0 ? glGetAttribLocation(sprite, "position") : -1;
    s.texCoordLocation = sprite != 0 ? glGetAttribLocation(sprite, "texCoord") : -1;
    s.textureLocation = sprite != 0 ? glGetUniformLocation(sprite, "texture") : -1;
    s.colorLocation = sprite != 0 ? glGetUniformLocation(sprite, "ambientLight") : -1;
    s.defaultTexture = white;

    // Fetched after the sprite program was checked and, if need be, replaced, so the same text
    // pointers lead the pool to the checked program.
    m_uiProgram = manager->GetProgram(kVertexShader, kFragmentShader);
    const GLuint ui = HandleOf(m_uiProgram);
    UIRenderContext& u = m_uiContext;
    u.outlineAll = 0;
    u.markCenters = 0;
    u.outlineEmpty = 0;
    std::fill(u.color, u.color + 4, 1.0f);
    u.markerHalfWidth = 1.0f;
    u.markerHalfHeight = 1.0f;
    std::fill(u.outlineColor, u.outlineColor + 4, 1.0f);
    u.worldMatrix.MakeIdentity();
    u.uiMatrix.MakeIdentity();
    u.positionLocation = ui != 0 ? glGetAttribLocation(ui, "position") : -1;
    u.texCoordLocation = ui != 0 ? glGetAttribLocation(ui, "texCoord") : -1;
    u.textureLocation = ui != 0 ? glGetUniformLocation(ui, "texture") : -1;
    u.colorLocation = ui != 0 ? glGetUniformLocation(ui, "ambientLight") : -1;
    u.matrixLocation = ui != 0 ? glGetUniformLocation(ui, "modelViewProjection") : -1;
    u.defaultTexture = white;
    u.linearFilter = 1;
    u.renderHidden = 0;
}

// Runs the passes in a fixed order, each behind its switch in the context. While a full-screen UI
// child exists (top is not 0) only the UI pass runs, since the others would be covered. Every pass
// puts back the depth, cull and mask state it changes, because the next one relies on it.
void Scene::Render(const SceneRenderContext& context, int textureCategory) {
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    if (!m_spriteProgram) {
        CreatePrograms();
    }
    const int top = FindTopFullScreenUI();
    Engine::PointerTo<Engine::GLTexture>& white = EnsureDefaultTexture();
    // Asked once per draw; without a host, a full-memory device's defaults and no battle.
    const SceneHost* host = SceneHost::GetHost();
    const bool battle = host != nullptr && host->IsCurrentPlayBattle();
    const bool characterBlending = host != nullptr && host->GetOptionUseCharacterAlphaBlending();
    const float characterAlphaTest =
        host != nullptr ? host->GetOptionChracterAlphaTestValue() : SceneHost::kDefaultCharacterAlphaTest;
    const float aspect = host != nullptr ? host->GetViewAspect() : SceneHost::kDefaultViewAspect;

    // Both sprite passes share the pass state; it is set whichever of them runs.
    const bool background = context.backgroundSprites != 0 && top == 0;
    const bool foreground = context.foregroundSprites != 0 && top == 0;
    if (background || foreground) {
        m_spriteContext.viewMatrix = context.viewMatrix;
        m_spriteContext.projectionMatrix = context.projectionMatrix;
        std::copy(context.color, context.color + 4, m_spriteContext.color);
        m_spriteContext.defaultTexture = white;
        m_spriteContext.viewRect = SpriteNode::Rect(context.viewRect[0], context.viewRect[1],
                                                    context.viewRect[2], context.viewRect[3]);
    }
    // Sprites are drawn with the depth test off, which also stops depth writes, so the background
    // never hides the meshes that follow.
    if (background) {
        m_spriteContext.drawForeground = 0;
        m_spriteContext.drawBackground = 1;
        RenderSprites();
    }

    // One mesh context serves all the mesh passes. Each pass sets blending and the alpha threshold
    // itself before drawing, as the previous one may have left other values.
    Engine::MeshRenderContext mesh;
    mesh.viewMatrix = context.viewMatrix;
    mesh.projectionMatrix = context.projectionMatrix;
    std::copy(context.color, context.color + 4, mesh.color);
    mesh.alphaTestThreshold = kMeshAlphaTest;
    mesh.defaultTexture = white;
    mesh.texturePool = context.texturePool;
    mesh.programPool = context.programPool;
    const float blending[4] = {1, 1, 1, 0};
    std::copy(blending, blending + 4, mesh.blendingColor);
    mesh.textureCategory = textureCategory;

    if (context.objects != 0 && m_objects.count > 0 && top == 0) {
        mesh.alphaBlending = 1;
        mesh.alphaTestThreshold = kMeshAlphaTest;
        // Objects expect back faces to be culled on entry; a mirrored one switches to front faces
        // for its own draw and then switches back.
        glEnable(GL_CULL_FACE);
        for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
            if (SceneObject* object = m_objects.Item(index).Get()) {
                object->Render(mesh);
            }
        }
        glDisable(GL_CULL_FACE);
    }

    if (context.shadows != 0 && m_characters.count > 0 && top == 0) {
        // Shadows lie over the background and objects whatever their depth, and leave no depth
        // behind, so the characters drawn next are not cut by them. The threshold of 0 keeps their
        // faint texels.
        mesh.alphaBlending = 1;
        mesh.alphaTestThreshold = 0;
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        for (int index = m_characters.head; index != 0; index = m_characters.Next(index)) {
            if (SceneCharacter* character = m_characters.Item(index).Get()) {
                character->RenderShadow(mesh);
            }
        }
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    bool clearDepthAtEnd = false;
    if (context.characters != 0 && m_characters.count > 0 && top == 0) {
        // The character options apply here and to the early effects below, so both blend and cut
        // texels alike.
        mesh.alphaBlending = characterBlending ? 1 : 0;
        mesh.alphaTestThreshold = characterAlphaTest;
        // Ordered by position y, while their placement takes the depth from z: kept as the game has it.
        std::vector<SceneCharacter*> ordered;
        CollectFarToNear(m_characters, ordered);
        glEnable(GL_CULL_FACE);
        for (SceneCharacter* character : ordered) {
            character->Render(mesh);
        }
        glDisable(GL_CULL_FACE);
        // Set only when the character pass ran. Category 1 outside a battle clears depth after the
        // UI; in a battle this stays false and the clear comes before the UI instead.
        clearDepthAtEnd = textureCategory != 0 && !battle;
    }

    if (context.effects != 0 && m_effects.count > 0 && top == 0) {
        std::vector<SceneEffect*> all;
        CollectFarToNear(m_effects, all);
        std::vector<SceneEffect*> pass;
        // Room for every effect, so neither half below makes the vector grow.
        pass.reserve(all.size());

        mesh.alphaBlending = characterBlending ? 1 : 0;
        mesh.alphaTestThreshold = characterAlphaTest;
        // copy_if keeps the order, so each half is still sorted far to near.
        std::copy_if(all.begin(), all.end(), std::back_inserter(pass),
                     [](SceneEffect* e) { return e->IsEarlyPass(); });
        glEnable(GL_CULL_FACE);
        for (SceneEffect* effect : pass) {
            effect->Render(mesh);
        }
        glDisable(GL_CULL_FACE);

        pass.clear();
        std::copy_if(all.begin(), all.end(), std::back_inserter(pass),
                     [](SceneEffect* e) { return !e->IsEarlyPass(); });
        mesh.alphaBlending = 1;
        mesh.alphaTestThreshold = kMeshAlphaTest;
        glEnable(GL_CULL_FACE);
        // The later effects blend over the scene without writing depth, so overlapping ones do not
        // cut holes in each other.
        glDepthMask(GL_FALSE);
        for (SceneEffect* effect : pass) {
            effect->Render(mesh);
        }
        // The mask must be on again for the passes that follow and for the depth clears, which
        // would otherwise do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        mesh.alphaBlending = 0;
    }

    if (foreground) {
        m_spriteContext.drawForeground = 1;
        m_spriteContext.drawBackground = 0;
        RenderSprites();
    }

    if (context.ui != 0) {
        if (battle) {
            ClearSceneDepth(context);
        }
        // The UI works in its own units with the origin at the screen's centre and y up. The eye
        // sits at z 10 looking at the origin, so the plane z = 0 lies 10 units away, between the
        // near and far distances of 1 and 100.
        const float width = UIHost::GetUIScreenWidth(aspect);
        const float height = UIHost::GetUIScreenHeight();
        Engine::Matrix4<float> look;
        look.MakeLookAtViewMatrix(Engine::Vector3<float>(0, 0, 10), Engine::Vector3<float>(0, 0, 0),
                                  Engine::Vector3<float>(0, 1, 0));
        Engine::Matrix4<float> ortho;
        ortho.MakeOrthogonalProjectionMatrix(width, height, 1, 100);
        m_uiContext.uiMatrix = look;
        m_uiContext.uiMatrix *= ortho;
        // Same order as uiMatrix, view first and then projection. This one carries the scene's
        // camera, for what the UI places by world position.
        m_uiContext.worldMatrix = context.viewMatrix * context.projectionMatrix;
        std::copy(context.color, context.color + 4, m_uiContext.color);
        m_uiContext.defaultTexture = white;
        // Left and top edge, then size: a UI 1600 wide and 900 high gives left -800 and top 450.
        m_uiContext.clipRect = UIRect(-width / 2, height / 2, width, height);
        std::copy(context.viewRect, context.viewRect + 4, m_uiContext.viewRect);
        std::copy(context.secondVector, context.secondVector + 4, m_uiContext.secondVector);
        RenderUI();
    }

    // Waits until the UI is drawn, when the depth mask is on again.
    if (clearDepthAtEnd) {
        ClearSceneDepth(context);
    }
    // The caller's program is restored, while the texture and array buffer are simply unbound.
    // Sprite drawing passes client memory to GL, which needs no array buffer bound.
    glUseProgram(static_cast<GLuint>(previousProgram));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Draws one sprite pass. Both passes walk the same tree from m_background; the drawForeground and
// drawBackground flags set by Render choose the nodes, so they and the matrices must be set first.
void Scene::RenderSprites() {
    SpriteNode* background = m_background.Get();
    const GLuint program = HandleOf(m_spriteProgram);
    if (background == nullptr || program == 0) {
        return;
    }
    // Keeps the root alive should drawing it replace m_background.
    Engine::PointerTo<SpriteNode> hold = m_background;
    glUseProgram(program);
    SpriteRenderContext& s = m_spriteContext;
    // The shared context is turned upright for this pass only. Without the restore at the end, the
    // foreground pass would turn an already turned matrix a second time.
    const Engine::Matrix4<float> saved = s.viewMatrix;
    // The sprite plane stands upright: its x and y become the world's x and z, facing the camera that looks
    // along +y.
    Engine::Matrix4<float> upright(true);
    upright.Rotate(kRenderHalfPi, 1, 0, 0);
    upright *= s.viewMatrix;
    s.viewMatrix = upright;
    // The translation of the inverted view matrix is the camera's position in the sprite plane's
    // own space, which the nodes use to work out their world rectangles.
    const Engine::Matrix4<float> inverse = upright.GetInversed();
    s.cameraOffset = Engine::Vector3<float>(inverse.m[12], inverse.m[13], inverse.m[14]);
    const Engine::Matrix4<float> mvp = upright * s.projectionMatrix;
    glUniformMatrix4fv(m_spriteMatrixLocation, 1, GL_FALSE, mvp.m);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnableVertexAttribArray(static_cast<GLuint>(s.positionLocation));
    glEnableVertexAttribArray(static_cast<GLuint>(s.texCoordLocation));

    background->Render(s);

    glDisableVertexAttribArray(static_cast<GLuint>(s.positionLocation));
    glDisableVertexAttribArray(static_cast<GLuint>(s.texCoordLocation));
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    s.viewMatrix = saved;
}

// Draws the root's children in list order, later ones on top, then the debug texts and lines. An
// empty or hidden root skips all of it, the debug drawing included.
void Scene::RenderUI() {
    UINode* root = m_uiRoot.Get();
    const GLuint program = HandleOf(m_uiProgram);
    if (root == nullptr || root->HasFlag(UINode::kFlagHidden) || program == 0) {
        return;
    }
    Engine::PointerTo<UINode> hold = m_uiRoot;
    glUseProgram(program);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    const UINode::ChildList& children = root->GetChildren();
    // Children before the topmost full-screen one are covered and left out: with A, B and C where
    // B is full-screen, B and C are drawn.
    int start = FindTopFullScreenUI();
    if (start == 0) {
        start = children.head;
    }
    for (int index = start; index != 0;) {
        // The reference keeps the child alive while its own Render may remove it from the list.
        Engine::PointerTo<UINode> child = children.Item(index);
        if (UINode* object = child.Get()) {
            object->Render(m_uiContext);
        }
        // If the slot was freed or now holds another object, its link no longer continues this
        // walk. The walk stops, and the remaining children are left for the next draw.
        if (children.IsFree(index) || children.Item(index).GetHeader() != child.GetHeader()) {
            break;
        }
        index = children.Next(index);
    }
    DrawDebugTexts();
    DrawDebugLines();
    // Render may clear depth right after this, and that needs the mask on.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

} // namespace Game
