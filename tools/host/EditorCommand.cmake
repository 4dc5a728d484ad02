# The editor command of kolbrin-host: a window of the host's for the plug-in's editor (Xlib)
# and screenshots of it (JUCE's PNG writer).
find_package(X11 REQUIRED)
target_sources(kolbrin_host PRIVATE EditorCommand.cpp HostWindow.cpp)
target_link_libraries(kolbrin_host PRIVATE X11::X11)
