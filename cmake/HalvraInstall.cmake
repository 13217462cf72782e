# The layout of an install, and the rules through which each program, plug-in and tool joins it.
#
#   bin/                          the programs (links into their folders) and the tools
#   lib/halvra/                   the suite's shared libraries
#   lib/halvra/DeviceHub/         the hub with its own description files and pictures
#   lib/halvra/BoardAgent/        the agent and the tray program with the files they read
#   lib/halvra/BoardSetting/      the keyboard's plug-in folder: Setting.so, InputHook.so, every
#                                 description file and picture they read, and a link to the
#                                 tray program, which the settings page starts from there
#   lib/udev/rules.d/             the keyboard's udev rule
#   lib/systemd/user/             the agent's user unit (share/systemd/user in a per-user install)
#   share/applications/           the hub's menu entry
#   share/icons/hicolor/*/apps/   the hub's icon
#
# Programs that read description files beside themselves live in their folder; links name them
# elsewhere. A program's module folder and its run path both follow a link to the real file.

# A relative prefix (cmake --install BUILD --prefix relative/path) names a folder below the one
# the install runs in. It is made absolute before anything is installed, so that the registered
# plug-in Path, the menu entry's Exec= and the user unit name the installed files wherever the
# programs are started from. This runs first: install rules run in the order they are declared.
install(CODE "
    if(NOT IS_ABSOLUTE \"\${CMAKE_INSTALL_PREFIX}\")
        get_filename_component(CMAKE_INSTALL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
        message(STATUS \"Install prefix: \${CMAKE_INSTALL_PREFIX}\")
    endif()")

set(HALVRA_INSTALL_HUB_DIR ${HALVRA_INSTALL_LIBDIR}/DeviceHub)
set(HALVRA_INSTALL_AGENT_DIR ${HALVRA_INSTALL_LIBDIR}/BoardAgent)
set(HALVRA_INSTALL_KEYBOARD_DIR ${HALVRA_INSTALL_LIBDIR}/BoardSetting)
set(HALVRA_INSTALL_BIN_DIR bin)
set(HALVRA_DESKTOP_ID halvra-devicehub)
set(HALVRA_INSTALL_LINKS ${CMAKE_BINARY_DIR}/install-links)

# The description files and pictures a stage folder holds join the install as they are
# generated; programs and libraries staged there are installed by their own rules.
set(HALVRA_DATA_PATTERNS PATTERN "*.xml" PATTERN "*.png" PATTERN "*.jpg" PATTERN "*.bmp"
    PATTERN "*.gif")

function(halvra_install_folder place out)
    if(NOT HALVRA_INSTALL_${place}_DIR)
        message(FATAL_ERROR "No install place ${place}: HUB, AGENT, KEYBOARD or BIN")
    endif()
    set(${out} ${HALVRA_INSTALL_${place}_DIR} PARENT_SCOPE)
endfunction()

# Installs a relative link named name into the place's folder, pointing at target_path (relative
# to the install prefix).
function(halvra_install_link name place target_path)
    halvra_install_folder(${place} folder)
    file(RELATIVE_PATH relative /prefix/${folder} /prefix/${target_path})
    set(link ${HALVRA_INSTALL_LINKS}/${place}/${name})
    file(MAKE_DIRECTORY ${HALVRA_INSTALL_LINKS}/${place})
    file(CREATE_LINK ${relative} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${folder})
endfunction()

# halvra_install_program(target HUB|AGENT [LINKED_FROM place...]): installs a program into the
# hub's or the agent's folder and links it from bin/ and from each further place named.
function(halvra_install_program target place)
    cmake_parse_arguments(P "" "" "LINKED_FROM" ${ARGN})
    halvra_install_folder(${place} folder)
    halvra_install_with_run_path(${target} RUNTIME ${folder} "$ORIGIN/..")
    set_property(GLOBAL APPEND PROPERTY HALVRA_INSTALLED_TARGETS ${target})
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    foreach(link_place BIN ${P_LINKED_FROM})
        halvra_install_link(${name} ${link_place} ${folder}/${name})
    endforeach()
endfunction()

# halvra_install_plugin(target): a library the hub or the plug-in loads at run time from the
# keyboard's folder ("Setting.so", "InputHook.so").
function(halvra_install_plugin target)
    halvra_install_with_run_path(${target} LIBRARY ${HALVRA_INSTALL_KEYBOARD_DIR} "$ORIGIN/..")
    set_property(GLOBAL APPEND PROPERTY HALVRA_INSTALLED_TARGETS ${target})
endfunction()

# halvra_install_tool(target): a command-line tool in bin/.
function(halvra_install_tool target)
    halvra_install_with_run_path(${target} RUNTIME bin "$ORIGIN/../${HALVRA_INSTALL_LIBDIR}")
    set_property(GLOBAL APPEND PROPERTY HALVRA_INSTALLED_TARGETS ${target})
endfunction()

# halvra_install_user_unit(template): a systemd user unit; "@HALVRA_BIN_DIR@" in the template
# becomes the installed bin/ folder.
function(halvra_install_user_unit template)
    set_property(GLOBAL APPEND PROPERTY HALVRA_USER_UNITS ${CMAKE_CURRENT_SOURCE_DIR}/${template})
endfunction()

# The staged folders' data, the icon and the steps that depend on the prefix given at install
# time: the menu entry and the user unit name the installed programs, and a real install (not
# the package's) registers the keyboard and leaves an uninstaller.
function(halvra_install_suite)
    get_property(units GLOBAL PROPERTY HALVRA_USER_UNITS)
    # Builds what an install holds, for the demo and for installing without a full build.
    get_property(installed GLOBAL PROPERTY HALVRA_INSTALLED_TARGETS)
    add_custom_target(suite DEPENDS ${installed} skins)
    install(DIRECTORY ${HALVRA_STAGE_HUB}/ DESTINATION ${HALVRA_INSTALL_HUB_DIR}
        FILES_MATCHING ${HALVRA_DATA_PATTERNS})
    install(DIRECTORY ${HALVRA_STAGE_PLUGIN}/ DESTINATION ${HALVRA_INSTALL_KEYBOARD_DIR}
        FILES_MATCHING ${HALVRA_DATA_PATTERNS})
    file(MAKE_DIRECTORY ${HALVRA_STAGE_PROGRAMS})
    install(DIRECTORY ${HALVRA_STAGE_PROGRAMS}/ DESTINATION ${HALVRA_INSTALL_AGENT_DIR}
        FILES_MATCHING ${HALVRA_DATA_PATTERNS})
    install(FILES ${HALVRA_STAGE_HUB}/skins/hub_icon.png
        DESTINATION share/icons/hicolor/48x48/apps RENAME ${HALVRA_DESKTOP_ID}.png)
    install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/register-keyboard
        DESTINATION ${HALVRA_INSTALL_LIBDIR})
    install(CODE "
        set(HALVRA_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
        set(HALVRA_BINARY_DIR \"${CMAKE_BINARY_DIR}\")
        set(HALVRA_VERSION \"${PROJECT_VERSION}\")
        set(HALVRA_INSTALL_LIBDIR \"${HALVRA_INSTALL_LIBDIR}\")
        set(HALVRA_INSTALL_KEYBOARD_DIR \"${HALVRA_INSTALL_KEYBOARD_DIR}\")
        set(HALVRA_DESKTOP_ID \"${HALVRA_DESKTOP_ID}\")
        set(HALVRA_USER_UNITS \"${units}\")
        include(\"${CMAKE_SOURCE_DIR}/install/InstallSteps.cmake\")")
endfunction()
