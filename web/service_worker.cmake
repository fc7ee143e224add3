# Writes the service worker for the folder of pages: the list of every file
# in it with its SHA-256, and a build id made from that list, so that any
# change to any file makes a new worker with a cache of its own.
#   cmake -DSITE=FOLDER -DTEMPLATE=sw.js.in -P service_worker.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
set(FILES "")
set(listing "")
foreach(name IN LISTS names)
  if(name STREQUAL "sw.js" OR name MATCHES "^\\." OR IS_DIRECTORY ${SITE}/${name})
    continue()
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND FILES "  [\"${name}\", \"${hash}\"],\n")
  string(APPEND listing "${name} ${hash}\n")
endforeach()
string(SHA256 id "${listing}")
string(SUBSTRING ${id} 0 16 BUILD_ID)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
