# Copies the executable alone into a fresh folder, as a broken install would leave it: with no
# front end module beside it, or (MODULE_TEXT given) a file of that text in the module's place.
#   cmake -DEXECUTABLE=... -DDIR=... -DMODULE_NAME=... [-DMODULE_TEXT=...] -P copy_without_front_end.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
file(COPY "${EXECUTABLE}" DESTINATION "${DIR}")
if(DEFINED MODULE_TEXT)
  file(WRITE "${DIR}/${MODULE_NAME}" "${MODULE_TEXT}")
endif()
