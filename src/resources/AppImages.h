#pragma once
// The program's own images, drawn in code with an alpha channel (anti-aliased edges blend with
// whatever they are drawn on): the application icon, the run arrow and the splash picture.
#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// The application icon at a size (16, 32, 48): two sheets and a run arrow, transparent around them.
wxBitmap CreateAppIconBitmap(int nSize);

// The Start command's image: a green run arrow (the theme's is a pale outline).
wxBitmap CreateRunBitmap(int nSize);

// The icon at the usual sizes, for the window manager.
wxIconBundle CreateAppIcons();

// The splash picture (bitmap 115): the program's name, what it does, and the company.
wxBitmap CreateSplashBitmap();
