# Install rules and the Debian package (CPack's DEB generator):
#
#   cmake --build build && (cd build && cpack -G DEB)   -> build/deb/tessivo-dorvex_<version>-1_<arch>.deb
#
# (scripts/common.sh's build_package builds only what the package holds, then runs cpack.)
# /usr/lib/vst3 and /usr/lib/lv2 hold the plug-ins, /usr/lib/lv2 also the factory presets' LV2 bundle and
# /usr/share/vst3/presets/Tessivo/Tessivo Dorvex their .vstpreset files, /usr/bin the standalone
# application (as tessivo-dorvex) and the two tools, each with a manual page; the demo sample library is shipped in
# /usr/share/tessivo-dorvex/library and copied by the maintainer scripts (packaging/scripts) into the
# sample library folder the plug-in reads, /opt/Application Support/Tessivo, file by file and never
# over a file that is already there.
include(GNUInstallDirs)

# CPack installs without building "all" first (the tests and benchmarks would be built for nothing):
# scripts/common.sh's build_package builds the targets the package ships, then runs cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TESSIVO_PACKAGE tessivo-dorvex)
set(TESSIVO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TESSIVO_PACKAGE_WORK ${PROJECT_BINARY_DIR}/packaging)
set(TESSIVO_SHIPPED_LIBRARY ${CMAKE_INSTALL_DATADIR}/${TESSIVO_PACKAGE}/library)
set(TESSIVO_LIBRARY_FOLDER "/opt/Application Support/Tessivo")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(data_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The plug-in bundles as the build made them, in the folders hosts search (not multiarch ones); their
# shared objects are plug-ins, not programs (0644).
get_target_property(vst3_bundle TessivoDorvex_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
get_target_property(lv2_bundle TessivoDorvex_LV2 JUCE_PLUGIN_ARTEFACT_FILE)
install(DIRECTORY "${vst3_bundle}" DESTINATION lib/vst3 FILE_PERMISSIONS ${data_permissions})
install(DIRECTORY "${lv2_bundle}" DESTINATION lib/lv2 FILE_PERMISSIONS ${data_permissions})
# The factory presets as hosts list them (tools/host-presets): the LV2 preset bundle beside the plug-in,
# the .vstpreset files in the system-wide VST3 preset folder for this vendor and plug-in.
install(DIRECTORY "${TESSIVO_LV2_PRESET_BUNDLE}" DESTINATION lib/lv2 FILE_PERMISSIONS ${data_permissions})
install(DIRECTORY "${TESSIVO_VST3_PRESET_FOLDER}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/vst3/presets/Tessivo/Tessivo Dorvex"
        FILE_PERMISSIONS ${data_permissions})
install(PROGRAMS $<TARGET_FILE:TessivoDorvex_Standalone> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${TESSIVO_PACKAGE})
install(TARGETS tessivo-render tessivo-library RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, compressed as Debian wants them (no name or time stamp in the gzip header).
set(manual_pages)
foreach(page tessivo-dorvex tessivo-render tessivo-library)
    # The pages name the version the project declares.
    set(versioned ${TESSIVO_PACKAGE_WORK}/${page}.1)
    configure_file(${TESSIVO_PACKAGING_DIR}/man/${page}.1 ${versioned} @ONLY)
    set(compressed ${TESSIVO_PACKAGE_WORK}/${page}.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9nc ${versioned} > ${compressed}
        DEPENDS ${versioned}
        VERBATIM)
    list(APPEND manual_pages ${compressed})
endforeach()
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 PERMISSIONS ${data_permissions})

set(changelog ${TESSIVO_PACKAGE_WORK}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSIVO_PACKAGE_WORK}
    COMMAND gzip -9nc ${TESSIVO_PACKAGING_DIR}/changelog > ${changelog}
    DEPENDS ${TESSIVO_PACKAGING_DIR}/changelog
    VERBATIM)

# The application icon, drawn by the artwork generator.
set(icon ${TESSIVO_PACKAGE_WORK}/${TESSIVO_PACKAGE}.png)
add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSIVO_PACKAGE_WORK}
    COMMAND tessivo-make-artwork --icon 256 ${icon}
    DEPENDS tessivo-make-artwork
    VERBATIM)

# The demo library, written by its generator.
set(demo_library ${TESSIVO_PACKAGE_WORK}/library)
set(demo_library_stamp ${TESSIVO_PACKAGE_WORK}/library.stamp)
add_custom_command(OUTPUT ${demo_library_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${demo_library}
    COMMAND tessivo-make-library ${demo_library}
    COMMAND ${CMAKE_COMMAND} -E touch ${demo_library_stamp}
    DEPENDS tessivo-make-library
    VERBATIM)

# Everything the package needs besides the built programs; `package` builds it first.
add_custom_target(tessivo_package_files ALL DEPENDS ${manual_pages} ${changelog} ${icon} ${demo_library_stamp})
add_dependencies(tessivo_package_files tessivo_host_preset_files)

install(FILES ${changelog} ${TESSIVO_PACKAGING_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${TESSIVO_PACKAGE} PERMISSIONS ${data_permissions})
install(FILES ${TESSIVO_PACKAGING_DIR}/${TESSIVO_PACKAGE}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications PERMISSIONS ${data_permissions})
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps PERMISSIONS ${data_permissions})
install(FILES ${TESSIVO_PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${TESSIVO_PACKAGE} PERMISSIONS ${data_permissions})
install(DIRECTORY ${demo_library}/ DESTINATION ${TESSIVO_SHIPPED_LIBRARY} FILE_PERMISSIONS ${data_permissions})
# The library folder itself belongs to the package, so that dpkg removes it once it is empty.
install(DIRECTORY DESTINATION "${TESSIVO_LIBRARY_FOLDER}")

# CPACK_STRIP_FILES strips only what install(TARGETS) installs, and keeps the compiler's notes; the
# plug-in bundles and the programs are stripped here as Debian's tools strip shared objects and programs.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        file(GLOB_RECURSE plugins \"\${root}/lib/vst3/*.so\" \"\${root}/lib/lv2/*.so\")
        foreach(file \${plugins})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note --strip-unneeded \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
        foreach(program ${TESSIVO_PACKAGE} tessivo-library tessivo-render)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                    \"\${root}/${CMAKE_INSTALL_BINDIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

# ---- CPack ------------------------------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TESSIVO_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tessivo)
set(CPACK_PACKAGE_CONTACT "Tessivo maintainers <maintainers@tessivo.invalid>")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/deb)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The library folder's absolute path must land in the package's staging tree, not on this machine.
set(CPACK_SET_DESTDIR ON)

set(CPACK_DEBIAN_PACKAGE_NAME ${TESSIVO_PACKAGE})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tessivo.invalid/dorvex)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "sampled sub-bass instrument (VST3, LV2 and standalone)
Tessivo Dorvex plays one monophonic sampler voice, with envelope, legato glide,
transpose and fine tuning, from a library of sample folders or from any audio
file dropped on its window, and runs it through a fixed chain: pre EQ, one- to
three-band distortion, post EQ, stereo widener, saturation, a low-mid cut and
output gain. Every setting is an automatable parameter.
.
This package contains the VST3 and LV2 plug-ins with their factory presets,
the standalone application,
tessivo-library (makes library instruments from audio files, lists and checks
the library) and tessivo-render (plays a MIDI file through the instrument into
a WAV file), and the demo sample library.")
# The shared-library scan finds what the programs link; the framework opens the X11 libraries at run
# time, and JACK only when it is there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libjack-jackd2-0 | libjack0, libxss1")
set(CPACK_DEBIAN_PACKAGE_PROVIDES "vst3-plugin, lv2-plugin")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${TESSIVO_PACKAGING_DIR}/scripts/postinst ${TESSIVO_PACKAGING_DIR}/scripts/prerm ${TESSIVO_PACKAGING_DIR}/scripts/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
