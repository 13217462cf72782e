# Helpers shared by every folder of the build.

# Adds a folder when it exists and has its own CMakeLists.txt.
function(halvra_add_folder folder)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
        add_subdirectory(${folder})
    endif()
endfunction()

# halvra_shared_library(name sources...): a library that programs and the plug-ins they load
# share. A process holds one copy of it, so that the hub and its plug-in see one window
# registry, one queue per thread, one clock and one display. Built into lib/ of the build tree
# and installed into lib/halvra/, where the programs and the other libraries find it through
# their run path.
function(halvra_shared_library name)
    add_library(${name} SHARED ${ARGN})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
        OUTPUT_NAME halvra_${name})
    halvra_install_with_run_path(${name} LIBRARY ${HALVRA_INSTALL_LIBDIR} "$ORIGIN")
    set_property(GLOBAL APPEND PROPERTY HALVRA_INSTALLED_TARGETS ${name})
endfunction()

# halvra_install_with_run_path(target LIBRARY|RUNTIME destination run_path): installs a target
# whose installed run path is run_path (relative to $ORIGIN). CMake would build such a target
# with the build tree's run path padded by empty entries (":::"), room for the installed one
# that it writes over it at install time; the loader reads an empty entry as the current folder,
# so a library planted where a program is started would be loaded. Here the build tree's run
# path is the build's library folder, repeated until it has that room, and the install sets the
# installed run path itself.
function(halvra_install_with_run_path target kind destination run_path)
    set(build_path "${CMAKE_BINARY_DIR}/lib")
    set(padded "${build_path}")
    string(LENGTH "${run_path}" wanted)
    string(LENGTH "${padded}" length)
    while(length LESS wanted)
        string(APPEND padded ":${build_path}")
        string(LENGTH "${padded}" length)
    endwhile()
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "${padded}")
    install(TARGETS ${target} ${kind} DESTINATION ${destination})
    install(CODE "file(RPATH_SET
        FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
        NEW_RPATH \"${run_path}\")")
endfunction()

# halvra_test(NAME name LABEL unit|integration|e2e SOURCES ... LIBS ... [LAUNCHER command...])
# Builds one GoogleTest program and registers its tests with CTest under the label. A launcher
# is the command that CTest runs the program through (to list its tests as well).
function(halvra_test)
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;LAUNCHER" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
    if(T_LAUNCHER)
        set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${T_LAUNCHER}")
    endif()
    gtest_discover_tests(${T_NAME}
        PROPERTIES LABELS ${T_LABEL}
        DISCOVERY_TIMEOUT 60)
    if(T_LABEL STREQUAL "unit" OR T_LABEL STREQUAL "integration")
        set_property(GLOBAL APPEND PROPERTY HALVRA_SANITIZER_TESTS ${T_NAME})
    endif()
endfunction()

# halvra_fuzz(NAME name SOURCES ... LIBS ...): a libFuzzer target, built with clang only.
function(halvra_fuzz)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set_property(GLOBAL APPEND PROPERTY HALVRA_FUZZ_TARGETS ${F_NAME})
endfunction()

# halvra_bench(NAME name SOURCES ... LIBS ...): a Google Benchmark program.
function(halvra_bench)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

include(GoogleTest)

# halvra_e2e_under_window_managers(target filter): registers the end-to-end tests of a program
# whose names match the GoogleTest filter once more under each window manager the e2e runs use
# (openbox, and icewm, which nests client windows a level deeper), named with the manager as a
# suffix ("HubE2eTest.Closes.openbox"). Without a manager the tests run as registered by
# halvra_test.
function(halvra_e2e_under_window_managers target filter)
    foreach(manager openbox icewm)
        gtest_discover_tests(${target}
            TEST_SUFFIX ".${manager}"
            TEST_FILTER "${filter}"
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS e2e ENVIRONMENT HALVRA_WM=${manager})
    endforeach()
endfunction()
