#pragma once
// The settings' messages in the window program: a box with the message's icon and an OK button,
// centred on the window the owner finder names (the splash at start-up) or on the screen.
#include "settings/CSettings.h"

#include <functional>

class wxWindow;

class CWxMessageSink : public IMessageSink {
public:
    void ShowMessage(const std::string& strText, const std::string& strCaption, EIcon nIcon) override;

    // The window the boxes stand on; none (or a window not shown) centres them on the screen.
    void SetOwnerFinder(std::function<wxWindow*()> fnOwner) { m_fnOwner = std::move(fnOwner); }

private:
    std::function<wxWindow*()> m_fnOwner;
};
