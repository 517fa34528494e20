#include "platform/DesktopNotice.h"

#include "platform/CUniqueFd.h"
#include "platform/LoadedModule.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The module beside the program (the build tree) or in lib/tarvex/modules under its prefix, as the
// window's; null when it cannot be loaded.
DesktopNoticeSender LoadNoticeModule()
{
    const std::string strFolder = GetFolderOf(GetExecutablePath());
    std::string strModule = strFolder + "/tarvex-notice.so";
    if (!PathEntryExists(strModule))
        strModule = strFolder + "/../lib/tarvex/modules/tarvex-notice.so";
    std::string strError;
    return reinterpret_cast<DesktopNoticeSender>(LoadModuleSymbol(strModule, NOTICE_MODULE_SYMBOL, strError));
}

} // namespace

bool HasSessionBus()
{
    const char* pszAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (pszAddress != nullptr && *pszAddress != '\0')
        return true;
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    if (pszRuntime == nullptr || *pszRuntime != '/')
        return false;
    struct stat st {};
    return ::stat((std::string(pszRuntime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool ShowDesktopNotice(const CDesktopNotice& notice, const std::function<void()>& fnOnAction, int nSendSeconds,
                       int nWaitSeconds)
{
    // Never let GLib start a bus of its own (dbus-launch) where there is none.
    if (!HasSessionBus())
        return false;
    int fdPipe[2];
    if (pipe2(fdPipe, O_CLOEXEC) != 0)
        return false;
    CUniqueFd readEnd(fdPipe[0]);
    CUniqueFd writeEnd(fdPipe[1]);
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        readEnd.Reset();
        // Its own session: a terminal's hang-up or Ctrl+C meant for the run does not end it.
        setsid();
        // Nothing it or GLib says reaches the run's output (cron mails what a job prints).
        const int nDevNull = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (nDevNull >= 0) {
            dup2(nDevNull, STDIN_FILENO);
            dup2(nDevNull, STDOUT_FILENO);
            dup2(nDevNull, STDERR_FILENO);
        }
        const DesktopNoticeSender fnSend = LoadNoticeModule();
        if (fnSend == nullptr) {
            const char c = '0';
            while (write(writeEnd.Get(), &c, 1) < 0 && errno == EINTR) {
            }
            _exit(1);
        }
        _exit(fnSend(notice, fnOnAction, writeEnd.Release(), nSendSeconds, nWaitSeconds));
    }
    writeEnd.Reset();
    // The child is not waited for: it may stay for the action, and init takes it when we end.
    pollfd pfd{readEnd.Get(), POLLIN, 0};
    int nReady = 0;
    do {
        nReady = poll(&pfd, 1, (nSendSeconds + 1) * 1000);
    } while (nReady < 0 && errno == EINTR);
    char c = '0';
    if (nReady <= 0 || read(readEnd.Get(), &c, 1) != 1)
        return false;
    return c == '1';
}

} // namespace platform
