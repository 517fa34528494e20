#pragma once
// The splash (bitmap 115) that a start without a switch shows in the middle of the screen. It closes
// itself after its time or on a click, and stays on top meanwhile; the start-up's message boxes take
// it as their owner and stand on it. User-interface thread only.
class wxWindow;

// Shows the splash for nMilliseconds (0: until it is clicked or destroyed) and returns its window.
wxWindow* ShowSplashScreen(int nMilliseconds);
