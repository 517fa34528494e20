#pragma once
// What the document and its views need of the main frame, without knowing its class.
class wxWindow;

class IViewFrame {
public:
    virtual ~IViewFrame() = default;
    // The frame window: the parent of the document's dialogs.
    virtual wxWindow* GetFrameWindow() = 0;
    // Minimised, or started minimised by a switch and not shown normally since.
    virtual bool IsFrameMinimized() const = 0;
};
