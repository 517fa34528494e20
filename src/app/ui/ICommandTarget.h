#pragma once
// A stage of the frame's command route that is neither a view nor the document: the frame's own
// commands and the application's.
class wxUpdateUIEvent;

class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // True if the command was handled.
    virtual bool OnCommand(int nId) = 0;
    // True if this target decides the command's enabled and checked state.
    virtual bool OnUpdateCommand(int nId, wxUpdateUIEvent& event) = 0;
};
