// tarvex-batch: reads and writes batch files on the command line (see CBatchTool).
#include "CBatchTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return CBatchTool::Run(args, std::cout, std::cerr);
}
