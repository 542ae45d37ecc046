# Run by CPack on the staged files of every package before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# the modes a package carries are the same whatever the builder's umask (folders and programs 0755,
# other files 0644), and every file's time is the commit's (SOURCE_DATE_EPOCH, which scripts/setup
# sets), whatever the time of the build. Archives and the installer take both from the staged files.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT IS_DIRECTORY "${stage}")
  message(FATAL_ERROR "CPack staged nothing in '${stage}'")
endif()
execute_process(COMMAND find "${stage}" -type d -exec chmod 0755 {} +
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find "${stage}" -type f -perm /111 -exec chmod 0755 {} +
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find "${stage}" -type f ! -perm /111 -exec chmod 0644 {} +
                COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND find "${stage}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
