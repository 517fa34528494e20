#pragma once
// The first start in a user account, standing for the installer of the installation key.
#include <string>

class CFileHive;

// When the machine hive's file does not exist at all, creates it with the installation key
// "Software\Zellor Software\Tarvex\1.00" holding "Install Path" = $XDG_STATE_HOME/tarvex (the
// folder is created with the folders above it, 0700 as a run makes a missing log folder; the run
// logs go there) and "Help File" = strHelpFile, written as one change. A file that exists is left
// as it is, but for a "Help File" that names no book (a start from a build tree that is gone wrote
// it): that becomes strHelpFile when it names one. False, with one line in strError, when the
// folder or the file cannot be made; nothing is written then.
// Called once at start, on the user-interface thread, before the settings are read.
bool EnsureInstallation(CFileHive& machineHive, const std::string& strHelpFile, std::string& strError);

// The folder the first start writes as "Install Path": $XDG_STATE_HOME/tarvex.
std::string GetDefaultInstallPath();
