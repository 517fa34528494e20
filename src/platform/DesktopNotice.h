#pragma once
// Desktop notices: one notification through the session's freedesktop notification service
// (org.freedesktop.Notifications over D-Bus, with GIO's GDBus), with one action. The D-Bus work is
// in the module tarvex-notice.so (DesktopNoticeModule.cpp, the platform layer's one user of GLib),
// loaded only by the process that sends a notice. Main thread, while no other thread of ours runs
// (it forks).
#include <functional>
#include <string>

namespace platform {

struct CDesktopNotice {
    std::string m_strAppName = "Tarvex";
    std::string m_strIcon;          // an icon name of the theme, such as "dialog-error"
    std::string m_strTitle;         // UTF-8
    std::string m_strBody;          // UTF-8, with "&", "<" and ">" escaped (servers may read markup)
    std::string m_strActionLabel;   // the default action's label, or empty for none
    bool m_bUrgent = false;         // urgency "critical": stays until the user closes it
};

// Whether a session bus can be reached without starting one: $DBUS_SESSION_BUS_ADDRESS, or the
// socket $XDG_RUNTIME_DIR/bus. Cron without a desktop has neither.
bool HasSessionBus();

// Shows the notice. The work is done by a child process, so that the program never waits for a
// user: the call returns once the service has taken the notice (true) or refused it, or there is
// no session bus or no service (false, nothing shown), within `nSendSeconds`. With an action, the
// child then waits at most `nWaitSeconds` for it and runs `fnOnAction` (in the child) when the user
// picks it; it ends when the notice is closed. Nothing is printed.
bool ShowDesktopNotice(const CDesktopNotice& notice, const std::function<void()>& fnOnAction, int nSendSeconds = 10,
                       int nWaitSeconds = 600);

// The module's one function: sends the notice, writes '1' (shown) or '0' to fdReport and closes it,
// then waits for the action as ShowDesktopNotice says. Returns the child's exit status.
using DesktopNoticeSender = int (*)(const CDesktopNotice& notice, const std::function<void()>& fnOnAction, int fdReport,
                                    int nSendSeconds, int nWaitSeconds);
inline constexpr char NOTICE_MODULE_SYMBOL[] = "TarvexSendDesktopNotice";

} // namespace platform
