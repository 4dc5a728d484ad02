# The editor command of kolbrin-host: a window of the host's for the plug-in's editor (Xlib)
# and screenshots of it (JUCE's PNG writer).
find_package(X11 REQUIRED)
set(KOLBRIN_HOST_EDITOR_SOURCES EditorCommand.cpp HostWindow.cpp)
target_sources(kolbrin_host PRIVATE ${KOLBRIN_HOST_EDITOR_SOURCES})
kolbrin_warnings_on_sources(${KOLBRIN_HOST_EDITOR_SOURCES})
target_link_libraries(kolbrin_host PRIVATE juce::juce_graphics X11::X11)
