#pragma once
// The message sink of a run without a window: each message goes to standard error as one line
// beginning with "tarvex: " (line breaks become blanks). Safe to call from any thread.
#include "settings/CSettings.h"

class CStderrMessageSink : public IMessageSink {
public:
    void ShowMessage(const std::string& strText, const std::string& strCaption, EIcon nIcon) override;
};
