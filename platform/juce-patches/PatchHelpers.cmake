# Replaces one exact piece of text in a file of the JUCE copy. The text must occur exactly
# once: a JUCE update that changed it has to be looked at, not silently skipped.
function(pmaPatchJuce patchName relativePath expected replacement)
    set(path "${PMA_JUCE_MODULES}/${relativePath}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "JUCE patch '${patchName}': ${relativePath} does not exist")
    endif()
    file(READ "${path}" content)
    string(FIND "${content}" "${expected}" first)
    string(FIND "${content}" "${expected}" last REVERSE)
    if(first EQUAL -1)
        message(FATAL_ERROR "JUCE patch '${patchName}': the expected text is not in ${relativePath}:\n${expected}")
    endif()
    if(NOT first EQUAL last)
        message(FATAL_ERROR "JUCE patch '${patchName}': the expected text occurs more than once in ${relativePath}")
    endif()
    string(REPLACE "${expected}" "${replacement}" content "${content}")
    file(WRITE "${path}" "${content}")
endfunction()

# The patch scripts in the given folders, in the order they are applied: folder by folder,
# each folder's by name. This file holds no patch and is left out.
function(pmaJucePatchScripts out)
    set(scripts "")
    foreach(folder IN LISTS ARGN)
        file(GLOB found "${folder}/*.cmake")
        list(FILTER found EXCLUDE REGEX "/PatchHelpers\\.cmake$")
        list(SORT found)
        list(APPEND scripts ${found})
    endforeach()
    set(${out} "${scripts}" PARENT_SCOPE)
endfunction()

# What a patched copy is made from: the modules copied, the time of one installed file (which
# marks a JUCE update), and the content of every patch script and of these helpers. A copy whose
# recorded fingerprint differs is made again; an equal one is kept, so that nothing recompiles.
function(pmaJucePatchFingerprint out modules installedFile)
    set(fingerprint "${modules}")
    foreach(file IN LISTS ARGN CMAKE_CURRENT_FUNCTION_LIST_FILE)
        file(MD5 "${file}" hash)
        string(APPEND fingerprint ";${file}=${hash}")
    endforeach()
    file(TIMESTAMP "${installedFile}" installed UTC)
    string(APPEND fingerprint ";${installed}")
    set(${out} "${fingerprint}" PARENT_SCOPE)
endfunction()
