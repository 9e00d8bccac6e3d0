# Run by the content_db target: cmake -DSQLITE3=... -DOUTPUT=... -DSOURCES=a.sql;b.sql -P BuildContentDb.cmake
# Builds the database under a temporary name in one transaction and renames it into place only
# when every statement succeeded; on failure the temporary file is removed and the error shown,
# so no half-built database is ever left where the game would find it.

set(tmp "${OUTPUT}.building")
file(REMOVE "${tmp}" "${tmp}-journal")
set(args)
foreach(sql IN LISTS SOURCES)
  list(APPEND args ".read \"${sql}\"")
endforeach()
execute_process(
  COMMAND "${SQLITE3}" -bail "${tmp}" "PRAGMA foreign_keys = ON;" "BEGIN;" ${args} "COMMIT;" "VACUUM;"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  file(REMOVE "${tmp}" "${tmp}-journal")
  message(FATAL_ERROR "Orrindale.db not built: ${err}${out}")
endif()
file(RENAME "${tmp}" "${OUTPUT}")
