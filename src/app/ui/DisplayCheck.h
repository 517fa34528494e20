#pragma once
// Whether the window can be shown at all: GTK aborts the process when it has no display, so the
// program asks first and ends with a message instead.

// True when a Wayland display is named, or the X display named by DISPLAY can be opened.
bool CanOpenDisplay();
