# The install steps that depend on where the suite goes, run last by `cmake --install` (and by
# cpack, which installs into a staging folder through DESTDIR).
#
# An install whose prefix lies in the user's home is a per-user install: its user unit goes to
# share/systemd/user, and it registers the keyboard in the user's own machine-level registry
# file ($XDG_CONFIG_HOME/halvra/registry/machine.reg), which the suite reads together with the
# system's. Any other install registers in the system's file (first $XDG_CONFIG_DIRS folder,
# default /etc/xdg). A DESTDIR install stages files only: the package's scripts register.
#
# The agent starts with every desktop session in one of two ways, never both: sessions run by
# systemd (they reach graphical-session.target: GNOME, Plasma) start the user unit, which an
# install enables; every other session (Xfce, MATE, Cinnamon, LXQt, i3 with an autostart runner)
# runs the XDG autostart entry, which tells systemd's and GNOME's session managers to skip it
# (X-systemd-skip, X-GNOME-HiddenUnderSystemd). The entry lies in the XDG configuration folder
# the registration uses (autostart/ there); the package's is /etc/xdg/autostart.

# Absolute already (HalvraInstall.cmake); made so here too for a script that includes this alone.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(destdir "$ENV{DESTDIR}")
set(bin_dir "${prefix}/bin")
set(halvra_dir "${prefix}/${HALVRA_INSTALL_LIBDIR}")
# Files configured for this install, apart from those of installs to other places made at the
# same time from the same build.
string(MD5 install_key "${destdir}${prefix}")
set(configured_dir "${HALVRA_BINARY_DIR}/install-configured/${install_key}")

function(halvra_is_per_user prefix out)
    set(home "$ENV{HOME}")
    set(${out} FALSE PARENT_SCOPE)
    if(home AND NOT home STREQUAL "/")
        string(FIND "${prefix}/" "${home}/" at)
        if(at EQUAL 0)
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

# The XDG folder whose halvra/registry/machine.reg the install registers in.
function(halvra_registry_folder per_user out)
    if(per_user)
        set(folder "$ENV{XDG_CONFIG_HOME}")
        if(NOT folder MATCHES "^/")
            set(folder "$ENV{HOME}/.config")
        endif()
    else()
        string(REGEX REPLACE ":.*" "" folder "$ENV{XDG_CONFIG_DIRS}")
        if(NOT folder MATCHES "^/")
            set(folder "/etc/xdg")
        endif()
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Installs a template with @HALVRA_BIN_DIR@ replaced, under its name without ".in". A macro, so
# that the installed file joins this scope's list of installed files.
macro(halvra_install_template template destination)
    get_filename_component(template_name "${template}" NAME)
    string(REGEX REPLACE "\\.in$" "" template_name "${template_name}")
    set(HALVRA_BIN_DIR "${bin_dir}")
    configure_file("${template}" "${configured_dir}/${template_name}" @ONLY)
    file(INSTALL DESTINATION "${destination}" TYPE FILE
        FILES "${configured_dir}/${template_name}")
endmacro()

halvra_is_per_user("${prefix}" per_user)
if(per_user)
    set(unit_dir "${prefix}/share/systemd/user")
else()
    set(unit_dir "${prefix}/lib/systemd/user")
endif()
foreach(unit IN LISTS HALVRA_USER_UNITS)
    halvra_install_template("${unit}" "${unit_dir}")
endforeach()
halvra_install_template("${HALVRA_SOURCE_DIR}/install/${HALVRA_DESKTOP_ID}.desktop.in"
    "${prefix}/share/applications")

if(destdir)
    halvra_install_template("${HALVRA_SOURCE_DIR}/install/halvra-agent.desktop.in"
        "/etc/xdg/autostart")
    return()
endif()

# A real install: register the keyboard, start the agent with each session, then leave the list
# of installed files and an uninstaller that removes them, the registration and the unit's
# enabling, and nothing of the user's settings.
halvra_registry_folder("${per_user}" registry_folder)
halvra_install_template("${HALVRA_SOURCE_DIR}/install/halvra-agent.desktop.in"
    "${registry_folder}/autostart")
# What `systemctl --user enable` (per user) or `--global enable` would link; systemd reads the
# user units of $XDG_CONFIG_HOME/systemd/user and of each $XDG_CONFIG_DIRS folder's.
set(wants_dir "${registry_folder}/systemd/user/graphical-session.target.wants")
file(MAKE_DIRECTORY "${wants_dir}")
foreach(unit IN LISTS HALVRA_USER_UNITS)
    get_filename_component(unit_name "${unit}" NAME)
    string(REGEX REPLACE "\\.in$" "" unit_name "${unit_name}")
    file(CREATE_LINK "${unit_dir}/${unit_name}" "${wants_dir}/${unit_name}" SYMBOLIC)
endforeach()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "XDG_CONFIG_DIRS=${registry_folder}"
        "${halvra_dir}/register-keyboard" "${bin_dir}/halvra-reg"
        "${prefix}/${HALVRA_INSTALL_KEYBOARD_DIR}" "${HALVRA_VERSION}"
    RESULT_VARIABLE registered OUTPUT_QUIET)
if(NOT registered EQUAL 0)
    message(FATAL_ERROR "Could not register the keyboard in ${registry_folder}/halvra/registry")
endif()
message(STATUS "Registered the keyboard in ${registry_folder}/halvra/registry/machine.reg")

set(HALVRA_PREFIX "${prefix}")
set(HALVRA_INSTALL_LIBDIR "${HALVRA_INSTALL_LIBDIR}")
set(HALVRA_REGISTRY_FOLDER "${registry_folder}")
configure_file("${HALVRA_SOURCE_DIR}/install/uninstall.in"
    "${configured_dir}/uninstall" @ONLY)
file(INSTALL DESTINATION "${halvra_dir}" TYPE PROGRAM
    FILES "${configured_dir}/uninstall")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${halvra_dir}/installed-files")
list(REMOVE_DUPLICATES CMAKE_INSTALL_MANIFEST_FILES)
string(REPLACE ";" "\n" listed "${CMAKE_INSTALL_MANIFEST_FILES}")
file(WRITE "${halvra_dir}/installed-files" "${listed}\n")

# udev reads rules from /usr/lib and /usr/local/lib as well as /etc; a system install makes
# the running udev read the new rule at once.
find_program(udevadm udevadm PATHS /usr/sbin /sbin /usr/bin /bin)
if(NOT per_user AND udevadm AND EXISTS /run/udev/control)
    execute_process(COMMAND "${udevadm}" control --reload-rules)
    execute_process(COMMAND "${udevadm}" trigger --subsystem-match=hidraw)
endif()

message(STATUS "Uninstall with: ${halvra_dir}/uninstall")
message(STATUS "The agent starts with your next desktop session; to start it now: ${bin_dir}/BoardAgent &")
if(per_user)
    message(STATUS "For keyboard access without root, once: sudo install -m 644 "
        "${prefix}/lib/udev/rules.d/70-halvra-keyboard.rules /etc/udev/rules.d/ "
        "&& sudo udevadm control --reload-rules && sudo udevadm trigger")
endif()
