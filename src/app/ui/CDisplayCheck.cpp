/*
 * Trusts the environment for Wayland and contacts an X server only when no Wayland display is
 * named.
 */
#include "app/ui/CDisplayCheck.h"

#include <X11/Xlib.h>
#include <cstdlib>

CDisplayCheck::~CDisplayCheck()
{
    if (m_pDisplay != nullptr)
        XCloseDisplay(m_pDisplay);
}

bool CDisplayCheck::Open()
{
    const char* pszWayland = std::getenv("WAYLAND_DISPLAY");
    if (pszWayland != nullptr && *pszWayland != '\0')
        return true;
    const char* pszDisplay = std::getenv("DISPLAY");
    if (pszDisplay == nullptr || *pszDisplay == '\0')
        return false;
    // A repeated call reuses the connection already held instead of opening a second one.
    if (m_pDisplay == nullptr)
        m_pDisplay = XOpenDisplay(pszDisplay);
    return m_pDisplay != nullptr;
}
