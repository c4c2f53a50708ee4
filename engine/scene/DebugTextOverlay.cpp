/*
 * Queues positioned texts and plain lines in one function-local state and draws each set with a
 * shared font. Texts move from pending to frame and are deleted once drawn; while drawing is not
 * yet possible they wait in frame, and lines stay in their own list. Both draw functions check for
 * content first, then the font, then BeginDraw, so nothing is loaded for an empty overlay and a
 * successful BeginDraw is matched by EndDraw. No locking guards the state.
 */
#include "engine/scene/DebugTextOverlay.h"

#include "engine/core/Color.h"
#include "engine/core/FileUtility.h"
#include "engine/core/PointerTo.h"
#include "engine/core/StringUtil.h"
#include "engine/render/GLFont.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"

#include <vector>

namespace Game {

namespace {

constexpr float kDebugCanvas = 1024.0f;
constexpr const char* kDebugFontName = "boot2/font/default.ttf";

// The overlay's state. Records still queued when the program ends are deleted with it.
struct DebugOverlayState {
    std::vector<_TDEBUG_TEXT*> pending;
    std::vector<_TDEBUG_TEXT*> frame;
    Engine::PointerTo<Engine::GLFont> font;
    bool enabled = false;
    std::vector<std::string> lines;

    ~DebugOverlayState() { DeleteTexts(); }
    void DeleteTexts() {
        // Both lists own their records, so each is emptied here; a null left in frame by a draw is
        // harmless to delete.
        for (auto* list : {&pending, &frame}) {
            while (!list->empty()) {
                delete list->back();
                list->pop_back();
            }
        }
    }
};

DebugOverlayState& DebugOverlay() {
    // Built on the first call from any function here and destroyed at program exit.
    static DebugOverlayState state;
    return state;
}

// The font, made on first need; false (nothing to draw this frame) while it had to be made or is missing.
bool DebugFontReady() {
    DebugOverlayState& state = DebugOverlay();
    if (state.font) {
        return true;
    }
    const ResourcePath path(kDebugFontName);
    if (Engine::IsFileExist(path.c_str())) {
        state.font = ResourceManager::GetInstance()->GetFont(kDebugFontName, 16, 30);
    }
    // Reports false even when the font was just obtained; the next call finds it in state.font.
    // While the file is missing, each call looks for it again.
    return false;
}

void DebugDrawString(Engine::GLFont& font, const std::string& utf8, int x, int y) {
    font.DrawAt(utf8.c_str(), static_cast<float>(x), static_cast<float>(y), kDebugCanvas, kDebugCanvas);
}

} // namespace

void DrawDebugTexts() {
    DebugOverlayState& state = DebugOverlay();
    if (!state.enabled) {
        while (!state.pending.empty()) {
            delete state.pending.back();
            state.pending.pop_back();
        }
        return;
    }
    // Popping from the back reverses the queue: a, b, c becomes c, b, a in frame. The draw loop
    // walks frame backwards, so a is drawn first and c ends up on top.
    while (!state.pending.empty()) {
        state.frame.push_back(state.pending.back());
        state.pending.pop_back();
    }
    if (state.frame.empty() || !DebugFontReady() || !state.font->BeginDraw()) {
        return;
    }
    static constexpr int kOutline[8][2] = {{2, 2},  {-2, 2}, {-2, -2}, {2, -2},
                                           {0, -2}, {2, 0},  {0, 2},   {-2, 0}};
    const Engine::Color black(0, 0, 0, 1);
    const Engine::Color white(1, 1, 1, 1);
    Engine::GLFont& font = *state.font;
    for (auto it = state.frame.rbegin(); it != state.frame.rend(); ++it) {
        _TDEBUG_TEXT* text = *it;
        const std::basic_string<unsigned char> bytes = Engine::StringToUTF8(text->text);
        const std::string utf8(bytes.begin(), bytes.end());
        font.SetTextColors(black, white);
        // Eight black copies, shifted by 2 canvas units, form the outline. The text's own colour
        // must come last to lie over them, which makes nine draws per text.
        for (const auto& offset : kOutline) {
            DebugDrawString(font, utf8, text->x + offset[0], text->y + offset[1]);
        }
        font.SetTextColors(Engine::Color(text->colour[0], text->colour[1], text->colour[2], text->colour[3]),
                           white);
        DebugDrawString(font, utf8, text->x, text->y);
        delete text;
        *it = nullptr;
    }
    font.EndDraw();
    state.frame.clear();
}

void DrawDebugLines() {
    DebugOverlayState& state = DebugOverlay();
    if (state.lines.empty() || !DebugFontReady() || !state.font->BeginDraw()) {
        return;
    }
    Engine::GLFont& font = *state.font;
    font.SetTextColors(Engine::Color(0, 1, 0, 1), Engine::Color(1, 1, 1, 1));
    for (size_t i = 0; i < state.lines.size(); ++i) {
        // Lines start at y 50 and step by 50, so the third is at 150 and the twentieth at 1000;
        // later ones start below the 1024 canvas.
        DebugDrawString(font, state.lines[i], 10, 50 * static_cast<int>(i + 1));
    }
    while (!state.lines.empty()) {
        state.lines.pop_back();
    }
    font.EndDraw();
}

void QueueDebugText(_TDEBUG_TEXT* text) {
    if (text != nullptr) {
        DebugOverlay().pending.push_back(text);
    }
}

void QueueDebugLine(const std::string& line) {
    DebugOverlay().lines.push_back(line);
}

void SetDebugTextsEnabled(bool enabled) {
    DebugOverlay().enabled = enabled;
}

bool IsDebugTextsEnabled() {
    return DebugOverlay().enabled;
}

// Counts both lists, since texts held back by an unready font have already left pending.
int CountDebugTexts() {
    const DebugOverlayState& state = DebugOverlay();
    return static_cast<int>(state.pending.size() + state.frame.size());
}

int CountDebugLines() {
    return static_cast<int>(DebugOverlay().lines.size());
}

void ResetDebugOverlay() {
    DebugOverlayState& state = DebugOverlay();
    state.DeleteTexts();
    state.lines.clear();
    state.font.Release();
    state.enabled = false;
}

} // namespace Game
