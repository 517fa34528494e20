#pragma once
// Gives the document its setup dialogs with the program's own pickers: "Select File" for the
// script dialog's browse button. Called once at start-up, after the document is made.
class CQMRDoc;

void InstallSetupDialogs(CQMRDoc& doc);
