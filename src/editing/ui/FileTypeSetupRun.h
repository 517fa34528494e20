#pragma once
// The file-type setup run and the folder-types editor as the document's setup dialogs take them
// (CSetupDialogHost::m_fnRunFileTypeSetup and m_fnEditFolderTypes). The run keeps one
// CFileTypeDlg, made at first use as a child of the window it is given, so the dialog keeps its
// folders between uses. User-interface thread only.
#include "editing/ui/CSetupDialogs.h"

// The "File Type Property Setup" run over one kept dialog.
FileTypeSetupRun MakeFileTypeSetupRun();
// "Folder File Type Setup" on the copy dialog's folder types and flags word.
FolderTypesEditor MakeFolderTypesEditor();
// Fills the host's file-type run, folder-types editor and folder chooser where they are empty.
void AddFileTypeDialogs(CSetupDialogHost& host);
