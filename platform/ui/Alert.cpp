/*
 * Puts alerts on screen as GTK message dialogs and turns whichever way one closes into a single
 * completion call. Show builds the dialog and lists the alert; clicks, PressButton and Dismiss all
 * travel through the dialog's "response" signal into Complete, which unlists the alert, destroys
 * the widget and only then runs the completion. Without a display Show goes straight to Complete.
 * The list of visible alerts and the host frame are shared by the process, which lets SetHostFrame
 * re-centre every open dialog.
 */
#include "platform/ui/Alert.h"

#include "platform/foundation/DisplayServer.h"

#include "platform/log/Log.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

constexpr const char* kAlertTag = "Alert";

// Holds plain pointers and owns nothing: Show appends, and both Complete and the destructor erase,
// so an entry never outlives its alert.
std::vector<Alert*>& VisibleAlerts() {
    static std::vector<Alert*> alerts;
    return alerts;
}

// The game window's place on the desktop.
struct AlertHostFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Has no area until SetHostFrame is first called, and Place then leaves the dialog alone.
AlertHostFrame& HostFrame() {
    static AlertHostFrame frame;
    return frame;
}

} // namespace

// Stays allocated after the answer with `widget` null: m_dialog tells that the alert was shown,
// `widget` that it is still up.
struct Alert::Dialog {
    GtkWidget* widget = nullptr;
    gulong responseHandler = 0;
    bool placed = false;
    int x = 0;
    int y = 0;
};

// The first call decides for the whole process: a failed start is remembered and not tried again.
bool InitializeUIToolkit() {
    static int state = 0; // 0 not tried, 1 up, 2 no display
    if (state == 0) {
        // On the game window's display server: a toolkit on another one could not place its windows over
        // the game's. GDK takes GDK_BACKEND's order before the allowed backends, so one the user set says
        // the same: naming only the other server, it would leave the toolkit no display at all.
        if (const char* server = DesktopDisplayServer()) {
            if (const char* asked = std::getenv("GDK_BACKEND");
                asked != nullptr && std::strcmp(asked, server) != 0) {
                setenv("GDK_BACKEND", server, 1);
            }
            // Has to precede gtk_init_check, which opens the display and thereby settles the
            // backend.
            gdk_set_allowed_backends(server);
        }
        // Unlike gtk_init, the check variant returns false without a display, where gtk_init would
        // end the process.
        state = gtk_init_check(nullptr, nullptr) ? 1 : 2;
        if (state == 2) {
            Log(LogLevel::Warning, kAlertTag, "no display for native dialogs; alerts go to the log");
        } else {
            Log(LogLevel::Debug, kAlertTag, "toolkit on %s (%s)",
                G_OBJECT_TYPE_NAME(gdk_display_get_default()),
                gdk_display_get_name(gdk_display_get_default()));
        }
    }
    return state == 1;
}

// Does nothing inside gtk_main, whose own loop already turns the context.
void IterateUIEvents() {
    // Only a started toolkit has a context worth turning.
    if (gtk_main_level() == 0 && gdk_display_get_default() != nullptr) {
        // Repeats until an iteration dispatches nothing, so several queued events are handled in
        // one call; FALSE keeps it from blocking.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
}

Alert::Alert(std::string title, std::string message, std::string cancelButton,
             std::vector<std::string> otherButtons)
    : m_title(std::move(title)), m_message(std::move(message)), m_cancelButton(std::move(cancelButton)),
      m_otherButtons(std::move(otherButtons)) {}

// Destroying an alert that is still up closes its dialog without running the completion. The
// handler holds `this`, so it is disconnected before the widget goes.
Alert::~Alert() {
    std::erase(VisibleAlerts(), this);
    if (m_dialog && m_dialog->widget != nullptr) {
        g_signal_handler_disconnect(m_dialog->widget, m_dialog->responseHandler);
        gtk_widget_destroy(m_dialog->widget);
    }
}

int Alert::GetButtonCount() const {
    return static_cast<int>(m_otherButtons.size()) + (m_cancelButton.empty() ? 0 : 1);
}

bool Alert::IsVisible() const {
    return m_dialog && m_dialog->widget != nullptr;
}

// An alert can be shown once; a later call returns and drops its completion. m_completed covers
// the path without a display, where m_dialog is never set.
void Alert::Show(Completion completion) {
    if (m_dialog || m_completed) {
        return;
    }
    m_completion = std::move(completion);
    if (!InitializeUIToolkit()) {
        Log(LogLevel::Info, kAlertTag, "alert: %s / %s", m_title.c_str(), m_message.c_str());
        Complete(GetCancelButtonIndex());
        return;
    }
    m_dialog = std::make_unique<Dialog>();
    // Texts are passed through "%s", so a percent sign in a title or message is not read as a
    // format.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_OTHER,
                                               GTK_BUTTONS_NONE, "%s", m_title.c_str());
    if (!m_message.empty()) {
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", m_message.c_str());
    }
    // Responses are the button indices, so a click hands over exactly the index the caller counts.
    int index = 0;
    // With cancel "No" and others "Yes" and "Later" the responses are 0, 1 and 2; without a cancel
    // button "Yes" becomes 0.
    if (!m_cancelButton.empty()) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), m_cancelButton.c_str(), index++);
    }
    for (const std::string& button : m_otherButtons) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), button.c_str(), index++);
    }
    gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
    m_dialog->widget = dialog;
    m_dialog->responseHandler =
        g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint response, gpointer self) {
                             Alert* alert = static_cast<Alert*>(self);
                             // GTK's own responses are negative, such as the delete event when the
                             // window is closed, so they fall outside the button range and become
                             // the cancel index, which is -1 without a cancel button.
                             alert->Complete(response >= 0 && response < alert->GetButtonCount()
                                                 ? response
                                                 : alert->GetCancelButtonIndex());
                         }),
                         this);
    VisibleAlerts().push_back(this);
    gtk_widget_show_all(dialog);
    // Comes after `widget` is set and shown: Place returns early without a widget and reads the
    // window's current size.
    Place();
}

// A host at (100, 50) sized 800 × 600 and a dialog of 300 × 200 give x = 100 + 250 = 350 and y =
// 50 + 200 = 250. Without a host area an already placed dialog stays where it is.
void Alert::Place() {
    const AlertHostFrame& host = HostFrame();
    if (!IsVisible() || host.width <= 0 || host.height <= 0) {
        return;
    }
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(m_dialog->widget), &width, &height);
    m_dialog->x = host.x + (host.width - width) / 2;
    m_dialog->y = host.y + (host.height - height) / 2;
    m_dialog->placed = true;
    gtk_window_move(GTK_WINDOW(m_dialog->widget), m_dialog->x, m_dialog->y);
}

// The frame is kept even when no alert is up, since the next Show centres over it.
void Alert::SetHostFrame(int x, int y, int width, int height) {
    HostFrame() = {x, y, width, height};
    // A copy: nothing here answers an alert, but the list is the alerts' own.
    const std::vector<Alert*> alerts = VisibleAlerts();
    for (Alert* alert : alerts) {
        alert->Place();
    }
}

// On false the outputs are left untouched.
bool Alert::GetPlacedPosition(int* x, int* y) const {
    if (!IsVisible() || !m_dialog->placed) {
        return false;
    }
    *x = m_dialog->x;
    *y = m_dialog->y;
    return true;
}

// The response signal is emitted during this call, so the completion has run, and may have freed
// the alert, by the time it returns. An index outside the buttons completes with the cancel index.
void Alert::PressButton(int index) {
    if (IsVisible()) {
        gtk_dialog_response(GTK_DIALOG(m_dialog->widget), index);
    }
}

void Alert::Dismiss() {
    if (IsVisible()) {
        gtk_dialog_response(GTK_DIALOG(m_dialog->widget), GTK_RESPONSE_DELETE_EVENT);
    }
}

// Every path to an answer ends here. The flag is set before anything else, so a second response,
// or one raised while the dialog is torn down, returns at once.
void Alert::Complete(int index) {
    if (m_completed) {
        return;
    }
    m_completed = true;
    std::erase(VisibleAlerts(), this);
    if (m_dialog && m_dialog->widget != nullptr) {
        GtkWidget* widget = m_dialog->widget;
        g_signal_handler_disconnect(widget, m_dialog->responseHandler);
        // Cleared before the destroy, so IsVisible is already false while GTK tears the widget
        // down.
        m_dialog->widget = nullptr;
        gtk_widget_destroy(widget);
    }
    // The completion may free this alert: nothing of it is used afterwards.
    Completion completion = std::move(m_completion);
    if (completion) {
        completion(index);
    }
}

// Returns a copy, so answering an alert while walking the result does not disturb the walk; a
// pointer in it still dangles once its alert is freed.
std::vector<Alert*> Alert::GetVisibleAlerts() {
    return VisibleAlerts();
}

} // namespace Platform
