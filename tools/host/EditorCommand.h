#pragma once

#include <ostream>

namespace PMA
{

// kolbrin-host editor PLUGIN [options]: opens the plug-in's editor in a window of the host's
// the way a Linux VST2 host does (effEditGetRect, effEditOpen with the X window, effEditIdle
// every 20 ms, effEditClose), optionally while audio runs on another thread, and can save
// screenshots. args[0] is the plug-in path; the options follow. Returns the exit code.
int runEditorCommand(int numArgs, char** args, std::ostream& out);

} // namespace PMA
