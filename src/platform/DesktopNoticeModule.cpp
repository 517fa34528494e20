// tarvex-notice.so: the desktop notice's D-Bus work with GIO's GDBus, in a module of its own so that
// only a run that sends a notice maps GLib (ShowDesktopNotice loads it in the child it forks).
#include "platform/DesktopNotice.h"

#include <gio/gio.h>

#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

constexpr char SERVICE[] = "org.freedesktop.Notifications";
constexpr char OBJECT[] = "/org/freedesktop/Notifications";
constexpr char ACTION_KEY[] = "default";

// What the waiting child keeps while its loop runs.
struct CWaitState {
    // Filled in from the reply to Notify. The signal handler runs from the main loop, which starts
    // later, so it compares against the real id.
    guint32 m_nId = 0;
    bool m_bInvoked = false;
    GMainLoop* m_pLoop = nullptr;
};

// Handles both signals of the service. They can concern other programs' notices too, so one with a
// different id is ignored. Either match quits the loop, but m_bInvoked is set by the action alone.
void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* pszSignal, GVariant* pParams,
              gpointer pData)
{
    auto* pState = static_cast<CWaitState*>(pData);
    guint32 nId = 0;
    if (g_strcmp0(pszSignal, "ActionInvoked") == 0) {
        const gchar* pszKey = nullptr;
        // "&s" borrows the string from pParams, so pszKey is not freed and is valid only as long
        // as pParams is.
        g_variant_get(pParams, "(u&s)", &nId, &pszKey);
        if (nId == pState->m_nId && g_strcmp0(pszKey, ACTION_KEY) == 0) {
            pState->m_bInvoked = true;
            g_main_loop_quit(pState->m_pLoop);
        }
    } else if (g_strcmp0(pszSignal, "NotificationClosed") == 0) {
        guint32 nReason = 0;
        g_variant_get(pParams, "(uu)", &nId, &nReason);
        if (nId == pState->m_nId)
            g_main_loop_quit(pState->m_pLoop);
    }
}

gboolean OnTimeout(gpointer pData)
{
    g_main_loop_quit(static_cast<CWaitState*>(pData)->m_pLoop);
    return G_SOURCE_REMOVE;
}

// Without the connection no further signal can arrive, so the wait ends here instead of lasting
// until the timeout.
void OnClosed(GDBusConnection*, gboolean, GError*, gpointer pData)
{
    g_main_loop_quit(static_cast<CWaitState*>(pData)->m_pLoop);
}

} // namespace

} // namespace platform

// The child's whole work. Writes one byte to fdReport ('1' shown, '0' not) and returns the exit status.
extern "C" __attribute__((visibility("default"))) int TarvexSendDesktopNotice(
    const platform::CDesktopNotice& notice, const std::function<void()>& fnOnAction, int fdReport, int nSendSeconds,
    int nWaitSeconds)
{
    using namespace platform;
    // Closes the descriptor after the byte, so each path through the function calls it exactly
    // once.
    auto report = [fdReport](char c) {
        while (write(fdReport, &c, 1) < 0 && errno == EINTR) {
        }
        close(fdReport);
    };
    GError* pError = nullptr;
    GDBusConnection* pBus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &pError);
    if (pBus == nullptr) {
        g_clear_error(&pError);
        report('0');
        return 1;
    }
    // GDBus otherwise ends the process when a shared bus connection closes, and OnClosed would not
    // get to end the wait.
    g_dbus_connection_set_exit_on_close(pBus, FALSE);
    CWaitState state;
    state.m_pLoop = g_main_loop_new(nullptr, FALSE);
    // Subscribed before the notice goes, so that an action picked at once is not missed.
    const guint nSubscription = g_dbus_connection_signal_subscribe(pBus, nullptr, SERVICE, nullptr, OBJECT, nullptr,
                                                                    G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, &state, nullptr);
    // Actions are a flat list of key and label pairs: a label "Open" gives ["default", "Open"]. An
    // empty label leaves the list empty.
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    if (!notice.m_strActionLabel.empty()) {
        g_variant_builder_add(&actions, "s", ACTION_KEY);
        g_variant_builder_add(&actions, "s", notice.m_strActionLabel.c_str());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // The urgency hint must be a byte: 2 is critical, 1 normal.
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(notice.m_bUrgent ? 2 : 1));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("tarvex"));
    // Id 0 asks for a new notice rather than replacing one, and -1 leaves the display time to the
    // service. With NO_AUTO_START a service that is not running makes the call fail, which is
    // reported as '0'. The timeout is in milliseconds: 10 seconds become 10000.
    GVariant* pResult = g_dbus_connection_call_sync(
        pBus, SERVICE, OBJECT, SERVICE, "Notify",
        g_variant_new("(susssasa{sv}i)", notice.m_strAppName.c_str(), 0u, notice.m_strIcon.c_str(),
                      notice.m_strTitle.c_str(), notice.m_strBody.c_str(), &actions, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, nSendSeconds * 1000, nullptr, &pError);
    if (pResult == nullptr) {
        g_clear_error(&pError);
        report('0');
        return 1;
    }
    g_variant_get(pResult, "(u)", &state.m_nId);
    g_variant_unref(pResult);
    // Reported before the wait, since ShowDesktopNotice blocks on this byte and should not wait
    // for the user.
    report('1');
    if (!notice.m_strActionLabel.empty() && fnOnAction) {
        g_signal_connect(pBus, "closed", G_CALLBACK(OnClosed), &state);
        g_timeout_add_seconds(static_cast<guint>(nWaitSeconds), OnTimeout, &state);
        g_main_loop_run(state.m_pLoop);
        // Runs after the loop has ended, not inside the signal handler, so a slow action holds up
        // no dispatching.
        if (state.m_bInvoked)
            fnOnAction();
    }
    // The subscription holds a pointer to the local state, so it is dropped before the function
    // returns.
    g_dbus_connection_signal_unsubscribe(pBus, nSubscription);
    g_object_unref(pBus);
    g_main_loop_unref(state.m_pLoop);
    return 0;
}

