# Run by CPack once the packages are built: each is finished by
# finish_deb.sh, dated by the release.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND ${CPACK_TUTORIAL_FINISH_DEB} ${CPACK_TUTORIAL_SOURCE_DATE_EPOCH} ${deb}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
