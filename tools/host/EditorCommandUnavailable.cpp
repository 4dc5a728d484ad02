#include "EditorCommand.h"

namespace PMA
{

// The editor command hosts the editor in an X window. Windows builds have none; their editor
// is tested in a Win32 host window by tests/windows.
int runEditorCommand(int, char**, std::ostream& out)
{
    out << "kolbrin-host editor: not available in this build (it needs X11)\n";
    return 2;
}

} // namespace PMA
