#pragma once
// The "Notify" row of the "Set Options" dialog: when an unattended run shows a desktop notice (on
// failure, always, never). The dialog grows by one row above its OK and Cancel buttons for it.
// User-interface thread only.
class wxChoice;
class wxDialog;
class CDlgBuilder;

// Adds the label and the choice to a dialog built from the options template; returns the choice.
wxChoice* AddNotifyChoice(wxDialog* pDialog, CDlgBuilder& controls);
