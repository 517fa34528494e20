#pragma once
// Which page of the help book explains a window: F1 in a dialog opens the page of its template, and
// the main window's help opens the book's contents. Plain data, no wx.

// The page (a file name of the book, with an anchor where one fits) for a dialog template id, or
// null when the book has none for it.
const char* GetHelpPage(int nTemplateId);

// Template ids of the windows the book explains (in a namespace of their own: the dialogs' template
// headers name some of them too).
namespace help {
inline constexpr int IDD_MAIN_WINDOW = 128;
inline constexpr int IDD_PROCESS_FILES = 130;
inline constexpr int IDD_COPY_SETUP = 131;
inline constexpr int IDD_FILE_TYPE_SETUP = 111;
inline constexpr int IDD_FOLDER_TYPES = 144;
inline constexpr int IDD_OPTIONS = 145;
inline constexpr int IDD_ATTRIBUTES = 146;
inline constexpr int IDD_SCRIPT_ENTRY = 160;
inline constexpr int IDD_SELECT_FOLDER = 102;
inline constexpr int IDD_SCHEDULE = 170;   // the Schedule dialog (built with sizers, no template)
inline constexpr int IDD_PREVIEW = 190;   // the "Preview" window (no template of its own: laid out by sizers)

} // namespace help
