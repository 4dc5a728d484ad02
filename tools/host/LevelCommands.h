#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace PMA
{

// Level measurements for scripts that check other hosts against this one:
//
//   levels PLUGIN RATE VALUES FREQUENCIES
//       the level change of steady sines through the plug-in, with its parameters at VALUES
//       (normalised, in parameter order), at RATE, in single precision as most hosts process
//   wav-levels FILE START SECONDS AMPLITUDE FREQUENCIES
//       the level of each frequency in a WAV file relative to AMPLITUDE, measured over
//       SECONDS from START on
//
// VALUES and FREQUENCIES are comma-separated. Both print one line per frequency: the
// frequency, then the level in dB of the left and the right channel, so that a render here
// and a file rendered elsewhere compare line by line.
bool isLevelCommand(const std::string& command);

// args[0] is the command. Returns the process exit code: 2 for wrong arguments.
int runLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Parses "a,b,c" into numbers; false when any item is not a finite number.
bool parseNumberList(const std::string& text, std::vector<double>& numbers);

} // namespace PMA
