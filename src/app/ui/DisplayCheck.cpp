/*
 * Decides from the environment, and for X by opening and closing a real connection.
 */
#include "app/ui/DisplayCheck.h"

#include <X11/Xlib.h>
#include <cstdlib>

bool CanOpenDisplay()
{
    // A non-empty Wayland name is enough; no connection is tried.
    const char* pszWayland = std::getenv("WAYLAND_DISPLAY");
    if (pszWayland != nullptr && *pszWayland != '\0')
        return true;
    const char* pszDisplay = std::getenv("DISPLAY");
    if (pszDisplay == nullptr || *pszDisplay == '\0')
        return false;
    Display* pDisplay = XOpenDisplay(pszDisplay);
    if (pDisplay == nullptr)
        return false;
    XCloseDisplay(pDisplay);
    return true;
}
