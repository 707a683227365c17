# Run by cpack between staging the files and packing them: every staged folder gets mode 755,
# so that the package is the same whatever umask its builder has.
# SPDX-License-Identifier: Zlib
file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
