# The pkg-config files name the directories that the tree is installed to.
# They are written at install time, for the prefix of that install (cmake
# --install --prefix included), with absolute paths: pkg-config moves those
# under PKG_CONFIG_SYSROOT_DIR and leaves out the system's own.

# Installs TEMPLATE, less its ".in", into the library directory's pkgconfig/.
# The template names @TARNIX_PC_PREFIX@, @TARNIX_PC_LIBDIR@,
# @TARNIX_PC_INCLUDEDIR@ and @TARNIX_PC_VERSION@.
function(tarnix_install_pkg_config template)
  get_filename_component(name ${template} NAME_WLE)
  set(output ${CMAKE_BINARY_DIR}/pkgconfig/${name})
  install(CODE "include(\"${CMAKE_CURRENT_FUNCTION_LIST_FILE}\")
    tarnix_write_pkg_config(\"${template}\" \"${output}\" \"\${CMAKE_INSTALL_PREFIX}\"
      \"${CMAKE_INSTALL_LIBDIR}\" \"${CMAKE_INSTALL_INCLUDEDIR}\" \"${PROJECT_VERSION}\")")
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# At install time: a directory under the prefix is written as "${prefix}/DIR",
# one given as an absolute path as it is.
function(tarnix_write_pkg_config template output prefix libdir includedir version)
  set(TARNIX_PC_PREFIX ${prefix})
  set(TARNIX_PC_VERSION ${version})
  foreach(dir libdir includedir)
    string(TOUPPER ${dir} name)
    if(IS_ABSOLUTE "${${dir}}")
      set(TARNIX_PC_${name} "${${dir}}")
    else()
      set(TARNIX_PC_${name} "\${prefix}/${${dir}}")
    endif()
  endforeach()
  configure_file(${template} ${output} @ONLY)
endfunction()
