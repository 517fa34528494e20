// notice-server-standin RECORD [--invoke] -- PROGRAM ARGS...: a stand-in for the desktop's
// notification service on a private session bus (start it under dbus-run-session). It takes the name
// org.freedesktop.Notifications, then starts the program; each Notify call is appended to RECORD
// as one line ("app=... | icon=... | summary=... | body=... | actions=a,b", line breaks in texts as
// "\n"). With --invoke it answers each notice with the ActionInvoked signal of its "default" action.
// It ends a moment after the program, with the program's exit status.
#include <gio/gio.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// GDBus checks incoming calls against these signatures before it calls OnMethod, which therefore
// unpacks Notify without testing types. An argument changed here needs the same change in the
// format strings there.
const char INTROSPECTION[] =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
    "</interface></node>";

// State shared by the callbacks, which get it as pData. It lives on main's stack and needs no
// lock, because the callbacks run inside g_main_loop_run on main's thread.
struct CServer {
    std::string m_strRecord;
    bool m_bInvoke = false;
    std::vector<std::string> m_lstCommand;
    guint32 m_nNextId = 1;
    int m_nExitStatus = 1;
    GMainLoop* m_pLoop = nullptr;
    GDBusConnection* m_pBus = nullptr;
};

// pszText must not be null. A line break becomes two characters, a backslash and an n, which keeps
// a text of several lines within one line of the record.
std::string OneLine(const char* pszText)
{
    std::string strOut;
    for (const char* p = pszText; *p; ++p)
        strOut += (*p == '\n') ? std::string("\\n") : std::string(1, *p);
    return strOut;
}

void OnMethod(GDBusConnection* pBus, const gchar*, const gchar*, const gchar*, const gchar* pszMethod,
              GVariant* pParams, GDBusMethodInvocation* pCall, gpointer pData)
{
    auto* pServer = static_cast<CServer*>(pData);
    if (g_strcmp0(pszMethod, "Notify") == 0) {
        const gchar *pszApp, *pszIcon, *pszSummary, *pszBody;
        guint32 nReplaces = 0;
        GVariantIter* pActions = nullptr;
        GVariant* pHints = nullptr;
        gint32 nTimeout = 0;
        // The strings read with & point into pParams and are not freed; the action iterator and
        // the hints are owned here and released below. The replaced id, hints and timeout are
        // taken out only because the format must cover the whole tuple.
        g_variant_get(pParams, "(&su&s&s&sas@a{sv}i)", &pszApp, &nReplaces, &pszIcon, &pszSummary, &pszBody, &pActions,
                      &pHints, &nTimeout);
        std::string strActions;
        const gchar* pszAction = nullptr;
        // The array alternates action keys and labels, and both are recorded: the pair "default",
        // "Open" gives "default,Open".
        while (g_variant_iter_next(pActions, "&s", &pszAction))
            strActions += (strActions.empty() ? "" : ",") + std::string(pszAction);
        g_variant_iter_free(pActions);
        g_variant_unref(pHints);
        const guint32 nId = pServer->m_nNextId++;
        // Opened and closed for each notice, so the line is in the file before the caller gets its
        // reply.
        if (FILE* pFile = std::fopen(pServer->m_strRecord.c_str(), "a")) {
            std::fprintf(pFile, "app=%s | icon=%s | summary=%s | body=%s | actions=%s\n", pszApp, pszIcon,
                         OneLine(pszSummary).c_str(), OneLine(pszBody).c_str(), strActions.c_str());
            std::fclose(pFile);
        }
        // The reply goes out before the signal, so the caller can already know the id that
        // ActionInvoked carries.
        g_dbus_method_invocation_return_value(pCall, g_variant_new("(u)", nId));
        if (pServer->m_bInvoke)
            g_dbus_connection_emit_signal(pBus, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                          "ActionInvoked", g_variant_new("(us)", nId, "default"), nullptr);
        return;
    }
    if (g_strcmp0(pszMethod, "GetCapabilities") == 0) {
        const gchar* caps[] = {"actions", "body", nullptr};
        g_dbus_method_invocation_return_value(pCall, g_variant_new("(^as)", caps));
        return;
    }
    if (g_strcmp0(pszMethod, "GetServerInformation") == 0) {
        g_dbus_method_invocation_return_value(pCall, g_variant_new("(ssss)", "stand-in", "tarvex-tests", "1", "1.2"));
        return;
    }
    // CloseNotification ends here: a null value sends an empty reply, so the caller is not left
    // waiting.
    g_dbus_method_invocation_return_value(pCall, nullptr);
}

gboolean Quit(gpointer pData)
{
    g_main_loop_quit(static_cast<CServer*>(pData)->m_pLoop);
    return G_SOURCE_REMOVE;
}

void OnChildExit(GPid pid, gint nStatus, gpointer pData)
{
    auto* pServer = static_cast<CServer*>(pData);
    // A normal exit passes its status on; death by a signal is reported as shells do it, so
    // SIGKILL (9) gives 137.
    pServer->m_nExitStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    g_spawn_close_pid(pid);
    // With --invoke, a moment for the program's waiting notice process to take the signal.
    g_timeout_add(pServer->m_bInvoke ? 500 : 0, Quit, pServer);
}

// Starting the program only once the name is held lets its first notice find this server. The argv
// pointers borrow the strings of m_lstCommand, and the null ends the list.
void OnNameAcquired(GDBusConnection*, const gchar*, gpointer pData)
{
    auto* pServer = static_cast<CServer*>(pData);
    std::vector<gchar*> argv;
    for (std::string& strArg : pServer->m_lstCommand)
        argv.push_back(strArg.data());
    argv.push_back(nullptr);
    GPid pid = 0;
    GError* pError = nullptr;
    // Without G_SPAWN_DO_NOT_REAP_CHILD the watch below could not collect the exit status. PATH is
    // not searched, so PROGRAM has to be a path.
    if (!g_spawn_async(nullptr, argv.data(), nullptr, static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CHILD_INHERITS_STDIN),
                       nullptr, nullptr, &pid, &pError)) {
        std::fprintf(stderr, "notice-server-standin: %s\n", pError->message);
        g_clear_error(&pError);
        pServer->m_nExitStatus = 127;
        g_main_loop_quit(pServer->m_pLoop);
        return;
    }
    g_child_watch_add(pid, OnChildExit, pServer);
}

// GDBus also calls this when it cannot connect to the bus. Status 125 keeps the case apart from
// 127, a program that could not be spawned.
void OnNameLost(GDBusConnection*, const gchar*, gpointer pData)
{
    std::fprintf(stderr, "notice-server-standin: the name org.freedesktop.Notifications is taken or there is no bus\n");
    static_cast<CServer*>(pData)->m_nExitStatus = 125;
    g_main_loop_quit(static_cast<CServer*>(pData)->m_pLoop);
}

// GDBus calls this before it requests the name, so the object is there by the time a client can
// find the name. The registration keeps its own reference to the interface, which is why the node
// info can be released here.
void OnBusAcquired(GDBusConnection* pBus, const gchar*, gpointer pData)
{
    static const GDBusInterfaceVTable VTABLE = {OnMethod, nullptr, nullptr, {}};
    GDBusNodeInfo* pInfo = g_dbus_node_info_new_for_xml(INTROSPECTION, nullptr);
    g_dbus_connection_register_object(pBus, "/org/freedesktop/Notifications", pInfo->interfaces[0], &VTABLE, pData,
                                      nullptr, nullptr);
    g_dbus_node_info_unref(pInfo);
    static_cast<CServer*>(pData)->m_pBus = pBus;
}

} // namespace

int main(int argc, char** argv)
{
    CServer server;
    int i = 1;
    if (i < argc)
        server.m_strRecord = argv[i++];
    if (i < argc && std::string(argv[i]) == "--invoke") {
        server.m_bInvoke = true;
        ++i;
    }
    if (i < argc && std::string(argv[i]) == "--")
        ++i;
    for (; i < argc; ++i)
        server.m_lstCommand.emplace_back(argv[i]);
    // For "out.txt --invoke -- prog x" the steps above leave out.txt as the record and prog and x
    // as the command; both parts are required.
    if (server.m_strRecord.empty() || server.m_lstCommand.empty()) {
        std::fprintf(stderr, "usage: notice-server-standin RECORD [--invoke] -- PROGRAM ARGS...\n");
        return 2;
    }
    server.m_pLoop = g_main_loop_new(nullptr, FALSE);
    // The callbacks come only once the loop below runs, and they quit it through m_pLoop, so the
    // loop has to exist first.
    const guint nOwner = g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                                        OnBusAcquired, OnNameAcquired, OnNameLost, &server, nullptr);
    g_main_loop_run(server.m_pLoop);
    g_bus_unown_name(nOwner);
    g_main_loop_unref(server.m_pLoop);
    return server.m_nExitStatus;
}
