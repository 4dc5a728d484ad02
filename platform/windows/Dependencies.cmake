# Static libraries for this arch that Debian does not ship for MinGW, built at configure time
# into one prefix: libpng and libjpeg from Debian's source packages (Debian's JUCE uses them
# instead of the copies JUCE bundles), and GoogleTest from the sources Debian installs for
# the tests. The pinned versions are the ones the archive serves for bookworm; should one
# disappear, the archive's current version is taken with a warning.

set(PMA_LIBPNG_VERSION "1.6.39-2+deb12u5" CACHE STRING "Debian source version of libpng1.6")
set(PMA_LIBJPEG_VERSION "1:2.1.5-2" CACHE STRING "Debian source version of libjpeg-turbo")

# Downloads and unpacks one Debian source package (with Debian's patches applied) into
# ${workDir}/source; returns its path.
function(pmaFetchDebianSource package version workDir outSource)
    set(source "${workDir}/source")
    set(${outSource} "${source}" PARENT_SCOPE)
    if(EXISTS "${workDir}/.unpacked")
        file(READ "${workDir}/.unpacked" unpacked)
        if(unpacked STREQUAL "${package}=${version}")
            return()
        endif()
    endif()

    file(REMOVE_RECURSE "${workDir}")
    file(MAKE_DIRECTORY "${workDir}/download")
    execute_process(COMMAND apt-get source -q --download-only "${package}=${version}"
                    WORKING_DIRECTORY "${workDir}/download" RESULT_VARIABLE failed
                    OUTPUT_QUIET ERROR_VARIABLE errors)
    if(failed)
        message(WARNING "${package} ${version} is not served any more (${errors}); taking the current version")
        execute_process(COMMAND apt-get source -q --download-only "${package}"
                        WORKING_DIRECTORY "${workDir}/download" RESULT_VARIABLE failed
                        OUTPUT_QUIET ERROR_VARIABLE errors)
        if(failed)
            message(FATAL_ERROR "Cannot download the source of ${package}: ${errors}\n"
                                "scripts/windows-setup.sh adds the deb-src entry that apt-get source needs.")
        endif()
    endif()

    # apt has already checked the files against the signed archive index.
    file(GLOB dsc "${workDir}/download/${package}_*.dsc")
    execute_process(COMMAND dpkg-source --no-check -x "${dsc}" "${source}"
                    WORKING_DIRECTORY "${workDir}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
    if(failed)
        message(FATAL_ERROR "Cannot unpack ${dsc}: ${errors}")
    endif()
    file(WRITE "${workDir}/.unpacked" "${package}=${version}")
endfunction()

function(pmaBuildWithToolchain name source build prefix)
    set(common -G "${CMAKE_GENERATOR}" "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}"
               -DPMA_WINDOWS_DEPS_BUILD=ON "-DPMA_WINDOWS_DEPS_PREFIX=${prefix}"
               -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=${prefix}" "-DCMAKE_INSTALL_LIBDIR=${prefix}/lib")
    file(REMOVE_RECURSE "${build}")
    foreach(step configure build install)
        if(step STREQUAL "configure")
            set(command "${CMAKE_COMMAND}" -S "${source}" -B "${build}" ${common} ${ARGN})
        elseif(step STREQUAL "build")
            # JOBS, when set, bounds the compile jobs as it does for the project's own build.
            set(command "${CMAKE_COMMAND}" --build "${build}" --parallel $ENV{JOBS})
        else()
            set(command "${CMAKE_COMMAND}" --install "${build}")
        endif()
        execute_process(COMMAND ${command} RESULT_VARIABLE failed OUTPUT_FILE "${build}-${step}.log"
                        ERROR_FILE "${build}-${step}.log")
        if(failed)
            message(FATAL_ERROR "${name}: ${step} failed, see ${build}-${step}.log")
        endif()
    endforeach()
endfunction()

# Each library is rebuilt only when its recipe, version or the compiler flags changed.
function(pmaDependencyIsCurrent name fingerprint outCurrent)
    set(${outCurrent} FALSE PARENT_SCOPE)
    if(EXISTS "${PMA_WINDOWS_DEPS_PREFIX}/.built-${name}")
        file(READ "${PMA_WINDOWS_DEPS_PREFIX}/.built-${name}" previous)
        if(previous STREQUAL fingerprint)
            set(${outCurrent} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

function(pmaBuildImageLibraries prefix work fingerprint)
    pmaDependencyIsCurrent(images "${fingerprint}" current)
    if(current)
        return()
    endif()
    message(STATUS "Building static libpng and libjpeg for ${CMAKE_SYSTEM_PROCESSOR}")

    pmaFetchDebianSource(libpng1.6 "${PMA_LIBPNG_VERSION}" "${work}/libpng" pngSource)
    pmaBuildWithToolchain(libpng "${pngSource}" "${work}/libpng-build" "${prefix}"
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DZLIB_USE_STATIC_LIBS=ON)

    pmaFetchDebianSource(libjpeg-turbo "${PMA_LIBJPEG_VERSION}" "${work}/libjpeg" jpegSource)
    pmaBuildWithToolchain(libjpeg "${jpegSource}" "${work}/libjpeg-build" "${prefix}"
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF)

    # JUCE includes jpeglib.h with JPEG_INTERNALS defined, which pulls in jpegint.h.
    file(COPY "${jpegSource}/jpegint.h" DESTINATION "${prefix}/include")

    # JUCE includes jpeglib.h inside a namespace after <windows.h>, so rpcndr.h has already
    # declared ::boolean and libjpeg's guard would leave the namespace without one. The
    # same typedef again is harmless.
    set(jconfig "${prefix}/include/jconfig.h")
    file(READ "${jconfig}" content)
    set(guarded "#ifndef __RPCNDR_H__            /* don't conflict if rpcndr.h already read */\ntypedef unsigned char boolean;\n#endif")
    string(FIND "${content}" "${guarded}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "libjpeg's jconfig.h no longer has the expected boolean typedef:\n${content}")
    endif()
    string(REPLACE "${guarded}" "typedef unsigned char boolean;" content "${content}")
    file(WRITE "${jconfig}" "${content}")

    file(WRITE "${prefix}/.built-images" "${fingerprint}")
endfunction()

set(PMA_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources (Debian's googletest package)")

function(pmaBuildGoogleTest prefix work fingerprint)
    pmaDependencyIsCurrent(googletest "${fingerprint}" current)
    if(current)
        return()
    endif()
    if(NOT EXISTS "${PMA_GOOGLETEST_SOURCE}/CMakeLists.txt")
        message(FATAL_ERROR "No GoogleTest sources in ${PMA_GOOGLETEST_SOURCE}: install Debian's googletest")
    endif()
    message(STATUS "Building GoogleTest for ${CMAKE_SYSTEM_PROCESSOR}")
    pmaBuildWithToolchain(googletest "${PMA_GOOGLETEST_SOURCE}" "${work}/googletest-build" "${prefix}"
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -DBUILD_SHARED_LIBS=OFF)
    file(WRITE "${prefix}/.built-googletest" "${fingerprint}")
endfunction()

function(pmaBuildWindowsDependencies prefix withTests)
    set(work "${CMAKE_BINARY_DIR}/windows-deps-build")
    file(MD5 "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" recipe)
    set(common "${CMAKE_CXX_COMPILER};${CMAKE_C_FLAGS};${CMAKE_CXX_FLAGS};${recipe}")

    pmaBuildImageLibraries("${prefix}" "${work}" "${PMA_LIBPNG_VERSION};${PMA_LIBJPEG_VERSION};${common}")
    if(withTests)
        pmaBuildGoogleTest("${prefix}" "${work}" "${common}")
    endif()
endfunction()
