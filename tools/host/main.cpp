// kolbrin-host: a small command-line VST2 host.
//
//   kolbrin-host info PLUGIN            what a host sees of the plug-in
//   kolbrin-host demo PLUGIN [FOLDER]   the same, then renders every factory program into
//                                       WAV files in FOLDER (default out/demo) and prints
//                                       the programs' level changes
//   kolbrin-host editor PLUGIN [...]    opens the editor in a window of the host's; see
//                                       EditorCommand.h for screenshots and repeated opening
//   kolbrin-host levels ..., wav-levels ...
//                                       level measurements for test scripts; see
//                                       LevelCommands.h

#include "Demo.h"
#include "EditorCommand.h"
#include "LevelCommands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc >= 3 && command == "info")
        return PMA::runInfo(argv[2], std::cout);
    if (argc >= 3 && command == "demo")
        return PMA::runDemo(argv[2], argc > 3 ? argv[3] : "out/demo", std::cout);
    if (argc >= 3 && command == "editor")
        return PMA::runEditorCommand(argc - 2, argv + 2, std::cout);
    if (PMA::isLevelCommand(command))
        return PMA::runLevelCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);

    std::cerr << "usage: kolbrin-host info PLUGIN\n"
                 "       kolbrin-host demo PLUGIN [OUTPUT_FOLDER]\n"
                 "       kolbrin-host editor PLUGIN [--screenshot FILE.png] [--about-screenshot FILE.png]\n"
                 "                           [--cycles N] [--hold MILLISECONDS] [--audio]\n"
                 "       kolbrin-host levels | wav-levels ... (without further arguments: their usage)\n";
    return 2;
}
