# cmake -DSRC=... -DDST=... -P CopyResources.cmake
# Copies every resource file except the plain catalogue sources, only when it changed.
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(rel IN LISTS files)
  if(rel MATCHES "\\.tsv$" OR rel MATCHES "(^|/)README")
    continue()
  endif()
  get_filename_component(dir "${DST}/${rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}/${rel}" "${DST}/${rel}" ONLY_IF_DIFFERENT)
endforeach()
