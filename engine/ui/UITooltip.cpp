/*
 * Builds tooltip rows from a layout file, sizes them to their text and controls how long the
 * tooltip stays visible. BindTemplateNodes finds the sample and parent nodes that ShowTooltip
 * needs, so it has to run, at load or after a copy, before rows are added. ShowTooltip adds a row
 * but does not make the tooltip visible; SetShown does that and starts the time that Update
 * checks. Update then hides a plain tooltip or rebuilds a sticky one, while OnMouseInput hides a
 * touched one through the host's task queue.
 */
#include "engine/ui/UITooltip.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/core/Clock.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/ViewFactory.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <utility>

namespace Game {

namespace {

double Now() {
    return Engine::Clock().GetSeconds();
}

// The text box of a template or row node; null, through the missing-object path, when there is none.
UITextbox* TextboxOf(const Engine::PointerTo<UINode>& node, const char* where) {
    UITextbox* textbox = node ? dynamic_cast<UITextbox*>(node->GetView().Get()) : nullptr;
    if (textbox == nullptr) {
        Engine::OnNullPointerAccess(where);
    }
    return textbox;
}

// Pushes a task on the host's queue; nothing without a host.
void TooltipQueuePush(const Engine::PointerTo<Engine::Task>& task) {
    if (UIHost* host = UIHost::GetHost()) {
        if (Engine::TaskQueue* queue = host->GetTaskQueue().Get()) {
            queue->Push(task);
        }
    }
}

} // namespace

UITooltip::~UITooltip() = default;

const char* UITooltip::GetTypeName() const {
    return "UITooltip";
}

Engine::WeakPointerTo<UIView> UITooltip::GetWeakPointer() {
    return Engine::WeakPointerTo<UITooltip>(this);
}

Engine::PointerTo<UIView> UITooltip::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UITooltip::CopyRaw() const {
    Engine::PointerTo<UITooltip> copy = Engine::PointerTo<UITooltip>(const_cast<UITooltip*>(this)).CopyRaw();
    if (UITooltip* object = copy.Get()) {
        object->m_shownAt = 0;
    }
    return copy;
}

void UITooltip::ResetTooltipFields() {
    m_layoutVariant = 0;
    m_maxRowWidth = 0;
    m_maxRowHeight = 0;
    m_extendLeft = false;
    m_shown = false;
    m_shownAt = 0;
    m_sticky = false;
    m_alignToMinWidth = false;
}

void UITooltip::Reset() {
    ResetTooltipFields();
    UIView::Reset();
}

void UITooltip::OnCopied() {
    // After CopyRaw the copy still points at the original's sample and parent nodes, so they are
    // looked up again from the copy's own owner.
    BindTemplateNodes();
}

void UITooltip::OnUINodeLoaded() {
    BindTemplateNodes();
}

void UITooltip::BindTemplateNodes() {
    // Cleared even when there is no owner. A caller that wants a sticky tooltip must therefore
    // call SetSticky after the load or copy, not before.
    m_sticky = false;
    UINode* node = OwnerOrReport("UITooltip::BindTemplateNodes");
    if (node == nullptr) {
        return;
    }
    m_sampleNode = node->FindNode("tooltip_sample", true);
    m_rowParent = node->FindNode("tooltip_parent", true);
    if (m_sampleNode) {
        if (UITextbox* sample = TextboxOf(m_sampleNode, "UITooltip sample view")) {
            sample->SetLineSpacing(kLineSpacing);
        }
    }
}

void UITooltip::SetShown(bool show) {
    UINode* node = OwnerOrReport("UITooltip::SetShown");
    if (node == nullptr) {
        return;
    }
    if (show) {
        m_shown = true;
        node->SetFlag(UINode::kFlagHidden, false);
        // Showing a tooltip that is already visible restarts its five seconds.
        m_shownAt = Now();
    } else {
        m_shownAt = 0;
        m_shown = false;
        node->SetFlag(UINode::kFlagHidden, true);
    }
}

// The row is built apart from the tree and attached only at the end, so an early return leaves no
// half-built row behind. The clearing comes first, though: a call with clearRows that returns
// early leaves the tooltip without rows.
void UITooltip::ShowTooltip(const UIString& text, float x, float minWidth, float margin, bool clearRows,
                            bool showFrame, int alignment) {
    UINode* tooltip = OwnerOrReport("UITooltip::ShowTooltip");
    if (tooltip == nullptr) {
        return;
    }
    // Keeps the owner node alive until the raw pointer above is used for the last time.
    Engine::PointerTo<UINode> hold(GetOwner());
    if (clearRows) {
        m_maxRowWidth = 0;
        m_maxRowHeight = 0;
        m_alignToMinWidth = false;
        if (UINode* parent = m_rowParent.Get()) {
            parent->RemoveAllChildren();
        }
    }

    Engine::PointerTo<UINode> row;
    row.Create();
    Engine::PointerTo<UIFileReference> reference;
    reference.Create();
    const uint32_t id = m_layoutVariant == 1 ? kLayoutIdVariant1 : kLayoutIdOther;
    const std::string name = GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, id);
    if (name.size() >= kLayoutNameSize) {
        // Cut to the buffer it would name another file; such a row is dropped like a missing one.
        Platform::Log(Platform::LogLevel::Warning, "UI",
                      "tooltip row layout name of id %u is longer than %zu bytes", id, kLayoutNameSize - 1);
        return;
    }
    reference->SetFileName(name.c_str());
    row->AttachView(ViewFactory::GetInstance().CreateView("ContainerView"), "ContainerView");
    row->SetFileReference(reference);
    row->UpdateViewContents();
    row->SetRect(UIRect(x, 0, 0, 0));

    Engine::PointerTo<UINode> textNode = row->FindNode("t_text", false);
    Engine::PointerTo<UINode> imageNode = row->FindNode("t_image", false);
    if (!textNode || !imageNode) {
        return;
    }
    UITextbox* textbox = TextboxOf(textNode, "UITooltip row text view");
    if (textbox == nullptr) {
        return;
    }
    if (!m_sampleNode) {
        Engine::OnNullPointerAccess("UITooltip sample node");
        return;
    }
    // Spacing, font scale and text must be in place before the width and line count are read
    // below, as the frame is sized from them.
    textbox->SetLineSpacing(kLineSpacing);
    textNode->SetFontScale(m_sampleNode->GetFontScale());
    textNode->SetTextAlignment(alignment);
    textNode->SetText(text);

    float w = textbox->GetTextWidth();
    if (!clearRows) {
        w += margin / 2;
    }
    // The minimum width does not include the margin. With minWidth 2 and margin 0.5, a text width
    // of 1 gives a frame of 2.5 and a width of 3 gives 3.5; in a row added without clearing, 3
    // first grows to 3.25 and gives 3.75.
    const float frameWidth = w < minWidth ? minWidth + margin : w + margin;
    const float fontScale = textNode->GetFontScale();
    // Two lines at font scale 0.5 and spacing 1.3 with margin 0.5 give 0.5 * 2 * 1.3 + 0.5 = 1.8.
    const float frameHeight =
        fontScale * static_cast<float>(textbox->GetLines().count) * textbox->GetLineSpacing() + margin;
    UIRect frame = imageNode->GetRect();
    frame.width = frameWidth;
    frame.height = frameHeight;
    // Extending left puts the frame's right edge at 0 instead of its left edge.
    frame.x = m_extendLeft ? -frameWidth : 0;
    frame.y = fontScale;
    imageNode->SetRect(frame);
    // Updated before the text is placed, so the right alignment below already counts this row.
    m_maxRowWidth = std::max(m_maxRowWidth, frameWidth);
    m_maxRowHeight = std::max(m_maxRowHeight, frameHeight);

    UIRect textRect = textNode->GetRect();
    textRect.width = 0;
    textRect.height = 0;
    textRect.y = -margin / 4;
    // Extending left overrides the alignment when x is chosen. With an alignment other than 1 or 2
    // and no left extension, x keeps the value from the layout.
    if (m_extendLeft) {
        textRect.x = -frameWidth + margin / 2;
    } else if (alignment == 2) {
        // With minWidth 4, margin 0.5 and a widest row of 6, the text goes to 3.75 with the switch
        // set and to 5.75 without it. The switch is cleared here only when it takes effect.
        if (m_alignToMinWidth && m_maxRowWidth > minWidth && minWidth != 0) {
            m_alignToMinWidth = false;
            textRect.x = minWidth - margin / 2;
        } else {
            textRect.x = m_maxRowWidth - margin / 2;
        }
    } else if (alignment == 1) {
        textRect.x = margin / 2;
    }
    textNode->SetRect(textRect);

    imageNode->SetFlag(UINode::kFlagExactTouch, true);
    if (!showFrame) {
        imageNode->SetFlag(UINode::kFlagHidden, true);
    }
    if (!m_rowParent) {
        Engine::OnNullPointerAccess("UITooltip row parent");
        return;
    }
    m_rowParent->AddChild(row, true);
    // Sent after AddChild, so the new row is already in the tree when the notice goes out. It
    // passes the current hidden flag and does not change it.
    tooltip->NotifyVisibilityChanged(tooltip->HasFlag(UINode::kFlagHidden));
}

void UITooltip::Update(double /*dt*/, double /*time*/) {
    if (!m_shown || Now() - m_shownAt <= kTimeoutSeconds) {
        return;
    }
    if (m_sticky) {
        // The time shown is not renewed: past the timeout a sticky tooltip is rebuilt at every update.
        ShowTooltip(m_stickyText, 0, 0, 0.25f, true, true, 1);
    } else {
        SetShown(false);
    }
}

bool UITooltip::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    // Both the start and the end of a touch count, moves do not, and the position is not tested
    // here.
    const bool touch = (input.began != 0 || input.ended != 0) && input.button == 0;
    if (touch && !m_sticky) {
        // The hide takes two task-queue runs, so the tooltip is still drawn in the frame after the touch.
        class DelayedHideTask : public Engine::Task {
        public:
            void Run() override {
                class DelayedHideTask2 : public Engine::Task {
                public:
                    void Run() override {
                        if (UINode* object = node.Get()) {
                            // Only the node's flag changes here; m_shown stays set until Update
                            // reaches the timeout and calls SetShown.
                            object->SetFlag(UINode::kFlagHidden, true);
                        }
                    }

                    Engine::PointerTo<UINode> node;
                };
                Engine::PointerTo<DelayedHideTask2> second;
                second.Create()->node = node;
                TooltipQueuePush(Engine::PointerTo<Engine::Task>(second));
            }

            Engine::PointerTo<UINode> node;
        };
        Engine::PointerTo<DelayedHideTask> first;
        // The tasks hold the node and not this view, so they do not depend on the tooltip object
        // still existing when they run.
        first.Create()->node = Engine::PointerTo<UINode>(GetOwner());
        TooltipQueuePush(Engine::PointerTo<Engine::Task>(first));
    }
    // The touch is not taken, so other views can still react to it.
    return false;
}

} // namespace Game
