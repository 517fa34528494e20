#pragma once
// The window program's one entry: the tarvex program calls it for every start without "/I"
// (a WindowStarter, app/UnattendedRun.h). Returns the process exit code.
class CCommandLine;

int RunWindowApp(const CCommandLine& commandLine);
