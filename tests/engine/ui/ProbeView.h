#pragma once

#include "engine/core/PointerTo.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <string>
#include <vector>

namespace TestSupport {

// A view that writes what the node asks of it into a shared event list and answers input as told.
class ProbeView : public Game::UIView {
public:
    const char* GetTypeName() const override { return "ProbeView"; }
    Engine::WeakPointerTo<Game::UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<ProbeView>(this);
    }
    Engine::PointerTo<Game::UIView> CopyRaw() const override {
        return Engine::PointerTo<ProbeView>(const_cast<ProbeView*>(this)).CopyRaw();
    }
    Engine::PointerTo<Game::UIView> Copy() const override {
        Engine::PointerTo<Game::UIView> copy = CopyRaw();
        copy->OnCopied();
        return copy;
    }

    void Update(double, double) override { Note("update"); }
    void UpdateContent() override { Note("content"); }
    void OnTextChanged() override { ++textChanges; }
    void OnUINodeLoaded() override { Note("loaded"); }
    void OnUINodeUnloaded() override { Note("unloaded"); }
    void OnVisibilityChanged(bool hidden) override { Note(hidden ? "hidden" : "shown"); }
    void OnGraphicsReloaded() override {
        Note("reloaded");
        UIView::OnGraphicsReloaded();
    }
    bool IsMouseInputInside(const Game::GameMouseInput&) override { return inside; }
    bool OnMouseInput(const Game::GameMouseInput&, bool childHandled) override {
        Note(childHandled ? "mouse+child" : "mouse");
        return answer;
    }
    bool OnKeyInput(const Game::UIKeyInput&) override {
        Note("key");
        return answer;
    }
    Engine::Rectangle<float, true> GetContentRect(bool* empty) override {
        ++contentRects;
        if (fixedContent) {
            if (empty != nullptr) {
                *empty = false;
            }
            return content;
        }
        return UIView::GetContentRect(empty);
    }

    void Note(const char* what) {
        if (events != nullptr) {
            const Game::UINode* node = GetOwner().Get();
            events->push_back((node != nullptr ? node->GetName() : std::string("?")) + ":" + what);
        }
    }

    std::vector<std::string>* events = nullptr;
    bool answer = false;
    bool inside = true;
    bool fixedContent = false;
    Engine::Rectangle<float, true> content;
    int textChanges = 0;
    int contentRects = 0;
};

// Gives the node a probe view writing into `events`; returns the view.
inline ProbeView* AttachProbe(Game::UINode& node, std::vector<std::string>* events) {
    Engine::PointerTo<ProbeView> view;
    ProbeView* probe = view.Create();
    probe->events = events;
    node.AttachView(Engine::PointerTo<Game::UIView>(view), "Probe");
    return probe;
}

} // namespace TestSupport
