# JUCE for the MinGW cross builds: Debian's JUCE CMake functions and juceaide (which runs on
# the build machine), over the patched module copy that WindowsProject.cmake prepared.
include_guard(GLOBAL)

if(NOT PMA_JUCE_COPY_MODULES OR NOT PMA_DEBIAN_JUCE_CMAKE_DIR)
    message(FATAL_ERROR "This JUCE config is only for builds with the toolchains in platform/windows")
endif()

set(PACKAGE_PREFIX_DIR "/usr")
include("${PMA_DEBIAN_JUCE_CMAKE_DIR}/LV2_HELPER.cmake")

if(NOT TARGET juce::juceaide)
    add_executable(juce::juceaide IMPORTED)
    set_target_properties(juce::juceaide PROPERTIES IMPORTED_LOCATION "${PMA_JUCEAIDE}")
endif()

set(JUCE_MODULES_DIR "${PMA_JUCE_COPY_MODULES}" CACHE INTERNAL "The path to JUCE modules")

include("${PMA_DEBIAN_JUCE_CMAKE_DIR}/JUCEModuleSupport.cmake")
include("${PMA_DEBIAN_JUCE_CMAKE_DIR}/JUCEUtils.cmake")

file(GLOB pmaJuceModules LIST_DIRECTORIES true RELATIVE "${PMA_JUCE_COPY_MODULES}" "${PMA_JUCE_COPY_MODULES}/juce_*")
list(SORT pmaJuceModules)
foreach(module IN LISTS pmaJuceModules)
    juce_add_module("${PMA_JUCE_COPY_MODULES}/${module}" ALIAS_NAMESPACE juce)
endforeach()

# Debian's modules use the system image and zlib libraries instead of JUCE's bundled copies;
# here they are the static archives for this arch.
target_include_directories(juce_graphics INTERFACE "${PMA_WINDOWS_DEPS_PREFIX}/include")
target_link_libraries(juce_graphics INTERFACE "${PMA_WINDOWS_DEPS_PREFIX}/lib/libpng16.a"
                                              "${PMA_WINDOWS_DEPS_PREFIX}/lib/libjpeg.a" z)
target_link_libraries(juce_core INTERFACE z)

set(JUCE_FOUND TRUE)
