#pragma once
// The association of batch files with the program on a freedesktop system: a shared MIME type for
// *.qmr ("QMR Document") and a desktop entry that opens such a file with this program, both under
// the user's data folder ($XDG_DATA_HOME). Each file is written only when it is missing or says
// something else, so an unchanged installation writes nothing. Start-up calls it on the
// user-interface thread; a failure is reported in the result and never stops the start.
#include <string>
#include <vector>

namespace association {

// The MIME type name the association uses.
inline constexpr char MIME_TYPE[] = "application/x-qmr";

// Where the two files go below a data folder.
std::string GetMimePackagePath(const std::string& strDataHome);   // mime/packages/tarvex-qmr.xml
std::string GetDesktopEntryPath(const std::string& strDataHome);  // applications/tarvex.desktop

// The shared-MIME-info package text of the type.
std::string BuildMimePackage();

// The desktop entry text: Exec= the program quoted, then %f. False when the path cannot stand in
// an Exec line (a line break, or bytes that are not UTF-8).
bool BuildDesktopEntry(const std::string& strProgram, std::string& strText);

// The program quoted as one Exec argument, with the quoting and the value escapes of the desktop
// entry format ("%" doubled).
std::string QuoteExecArgument(const std::string& strArgument);

struct CResult {
    bool m_bInstalled = false;       // an installed desktop entry and MIME type already cover the program
    bool m_bMimeWritten = false;      // written, or removed (a build's, under an installed program)
    bool m_bDesktopWritten = false;   // the same for the desktop entry
    std::string m_strError;   // one line for the first failure; empty when all is in place
};

// True when one of the data folders (as $XDG_DATA_DIRS lists them) holds the installed desktop entry
// (applications/tarvex.desktop) whose Exec line starts this same program, and the installed MIME type
// (mime/packages/tarvex.xml) of *.qmr.
bool IsCoveredByInstallation(const std::vector<std::string>& lstDataDirs, const std::string& strProgram);

// Writes what is missing or different; writes nothing when the installed files already cover the
// program (IsCoveredByInstallation over platform::GetDataDirs()), and then removes the user's
// association when a build of the program wrote it (exactly as written, for another program path),
// since it would shadow the installed one. True when the association is in place afterwards.
bool WriteFileAssociation(const std::string& strDataHome, const std::string& strProgram, CResult& result);

// After a write: starts the desktop's cache builders (update-mime-database, update-desktop-database)
// detached on the changed folder, where they are installed; nothing is waited for.
void RefreshDesktopCaches(const std::string& strDataHome, const CResult& result);

// The running program's full path (/proc/self/exe), or empty.
std::string GetProgramPath();

} // namespace association
