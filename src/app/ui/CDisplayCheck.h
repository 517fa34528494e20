#pragma once
// Whether the window can be shown at all, asked before the toolkit starts. The check's X connection
// stays open while the object lives: an X server whose last client leaves resets itself (Xvfb does),
// and a toolkit that connects during that reset fails. Keep the object until the toolkit has its own.
struct _XDisplay;

class CDisplayCheck {
public:
    CDisplayCheck() = default;
    CDisplayCheck(const CDisplayCheck&) = delete;
    CDisplayCheck& operator=(const CDisplayCheck&) = delete;
    ~CDisplayCheck();

    // True when a Wayland display is named, or the X display named by DISPLAY can be opened (and is
    // then held open).
    bool Open();

private:
    _XDisplay* m_pDisplay = nullptr;
};
