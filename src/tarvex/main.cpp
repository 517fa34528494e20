// tarvex: runs batch files; "/I" runs one unattended. The window's start is the one hook below.
#include "app/UnattendedRun.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, StartWindowNotBuilt);
}
