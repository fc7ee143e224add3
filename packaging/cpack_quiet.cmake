# Read by CPack before it builds the packages. Its DEB generator says
# "CPACK_DEBIAN_PACKAGE_DEPENDS not set, the package will have no
# dependencies." for every package without a Depends field of its own: here
# the web package, which needs none, while the programs' package gets its
# Depends from dpkg-shlibdeps. That line is left out; every other message
# is passed on as it was given.
function(message)
  if(ARGC EQUAL 2 AND ARGV0 STREQUAL "STATUS" AND ARGV1 MATCHES "^CPACK_DEBIAN_PACKAGE_DEPENDS not set")
    return()
  endif()
  set(arguments "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND arguments " [==[${ARGV${i}}]==]")
  endforeach()
  cmake_language(EVAL CODE "_message(${arguments})")
endfunction()
