#pragma once
// The settings' messages in the window program: a box with the message's icon and an OK button.
#include "settings/CSettings.h"

class CWxMessageSink : public IMessageSink {
public:
    void ShowMessage(const std::string& strText, const std::string& strCaption, EIcon nIcon) override;
};
