#pragma once

#include <ostream>
#include <string>

namespace PMA
{

// Loads a plug-in as a host does, prints what the host sees, renders a test signal through
// every factory program into WAV files in outputFolder and prints each program's level
// change at a few frequencies. Returns the process exit code.
int runDemo(const std::string& pluginPath, const std::string& outputFolder, std::ostream& out);

// Only the report, without rendering.
int runInfo(const std::string& pluginPath, std::ostream& out);

} // namespace PMA
