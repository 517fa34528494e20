#pragma once
// The program without its window: the command line, and the unattended ("/I") run, which opens the
// settings of this user account, does the first-start set-up, opens the batch file and runs it
// headless. Every message goes to standard error as one line, a settings file found damaged (and
// kept aside) too.
#include <string>

class CCommandLine;

// What the program does for a start that needs the window: the window replaces this.
using WindowStarter = int (*)(const CCommandLine& commandLine);

// The whole program: parses the command line (--help and --version print and give 0, a usage error
// gives 2), runs "/I" unattended, and hands every other start to `fnStartWindow`.
int RunProgram(int argc, const char* const* argv, WindowStarter fnStartWindow);

// The unattended run. Returns the exit code: 1 when errors were counted, the batch file cannot be
// opened, the log cannot be created or the settings are unusable; else 0.
int RunUnattended(const CCommandLine& commandLine);

// The stand-in for the window while it is not built: says so on standard error and gives 2.
int StartWindowNotBuilt(const CCommandLine& commandLine);

// The help book of this installation: <program folder>/../share/tarvex/tarvex-help.zip.
std::string GetInstalledHelpFile();
