# `cpack` makes a Debian package of the install's layout under /usr, with the agent's XDG
# autostart entry in /etc/xdg/autostart. Its scripts register the keyboard, enable the agent's
# user unit for every user's session and reload the udev rules; removing the package undoes each
# step.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Halvra suite developers <halvra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Settings suite for the Halvra mechanical gaming keyboard")
set(CPACK_PACKAGE_DESCRIPTION "DeviceHub, the keyboard's settings plug-in and the BoardAgent \
background program: modes, profiles, key assignment, macros, polling and lighting for an X11 \
desktop session.")
# Installed through DESTDIR with the prefix /usr, so that the files that name the programs
# (menu entry, user unit) name them where the package puts them.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "")
foreach(script postinst prerm postrm)
    configure_file(${CMAKE_SOURCE_DIR}/install/debian/${script}.in
        ${CMAKE_BINARY_DIR}/debian/${script} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/${script})
endforeach()
# The agent's XDG autostart entry is the package's one file in /etc: a configuration file the
# administrator may change, kept until the package is purged (its TryExec makes a kept entry of a
# removed package do nothing).
file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "/etc/xdg/autostart/halvra-agent.desktop\n")
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
