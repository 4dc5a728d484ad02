# JUCE for every program of ours other than the plug-in: the command-line host, the artwork
# tool and the resource tests link this one static library, so a build folder (one per
# toolchain) compiles these modules once. The plug-in keeps its own JUCE, compiled with the
# plug-in's configuration; tests that run the plug-in's code in-process take that one.
#
# The modules are linked privately so that their sources are compiled here and nowhere else;
# their include paths and definitions are handed on by hand, as JUCE's own documentation does
# for shared code.
add_library(kolbrin_tools_juce STATIC)
target_link_libraries(kolbrin_tools_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_graphics
        juce::juce_audio_basics
        juce::juce_audio_formats
    PUBLIC
        juce::juce_recommended_config_flags)
target_compile_definitions(kolbrin_tools_juce PRIVATE
    JUCE_STANDALONE_APPLICATION=1
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    # The programs are console programs with main(); JUCE picks its Windows entry points by it.
    $<$<PLATFORM_ID:Windows>:_CONSOLE=1>)
target_compile_definitions(kolbrin_tools_juce INTERFACE $<TARGET_PROPERTY:kolbrin_tools_juce,COMPILE_DEFINITIONS>)
target_include_directories(kolbrin_tools_juce INTERFACE $<TARGET_PROPERTY:kolbrin_tools_juce,INCLUDE_DIRECTORIES>)
