# Writes the SCORM 1.2 package of the browser pages: every file of the site
# folder, the chapters' launch pages and their script, and imsmanifest.xml
# naming each file once (a launch page in its SCO's resource, every other
# file in the one resource they all depend on), in a zip whose entries are in name order, dated
# alike and of one mode, so that one commit always gives the same bytes.
#   cmake -DSITE=FOLDER -DSOURCE=web -DSTAGE=FOLDER -DOUTPUT=FILE.zip -DVERSION=X.Y.Z -P package.cmake
foreach(variable SITE SOURCE STAGE OUTPUT VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "package.cmake needs -D${variable}=...")
  endif()
endforeach()

# Each chapter is a SCO of its own, launched by its own page.
set(chapters preposition interjection)
set(title_preposition "Part C - The preposition")
set(title_interjection "Part E - The interjection")
set(page_title_preposition "Part C - The preposition")
set(page_title_interjection "Part E - The interjection")

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(GLOB site_files LIST_DIRECTORIES false ${SITE}/*)
list(FILTER site_files EXCLUDE REGEX "/\\.[^/]*$")
file(COPY ${site_files} ${SOURCE}/site/exercises.js ${SOURCE}/scorm/scorm.js ${SOURCE}/scorm/scorm.css
     DESTINATION ${STAGE})
foreach(chapter IN LISTS chapters)
  set(CHAPTER ${chapter})
  set(PAGE_TITLE ${page_title_${chapter}})
  configure_file(${SOURCE}/scorm/launch.html.in ${STAGE}/scorm-${chapter}.html @ONLY)
endforeach()

file(GLOB names RELATIVE ${STAGE} ${STAGE}/*)
list(SORT names)
set(file_lines "")
foreach(name IN LISTS names)
  # The names go into the manifest as they are.
  if(NOT name MATCHES "^[A-Za-z0-9][A-Za-z0-9._-]*$")
    message(FATAL_ERROR "package.cmake: a file name the manifest cannot hold as it is: ${name}")
  endif()
  if(NOT name MATCHES "^scorm-[a-z]+\\.html$")
    string(APPEND file_lines "      <file href=\"${name}\"/>\n")
  endif()
endforeach()

set(items "")
set(sco_resources "")
foreach(chapter IN LISTS chapters)
  string(APPEND items
    "      <item identifier=\"item_${chapter}\" identifierref=\"sco_${chapter}\" isvisible=\"true\">\n"
    "        <title>${title_${chapter}}</title>\n"
    "      </item>\n")
  string(APPEND sco_resources
    "    <resource identifier=\"sco_${chapter}\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"scorm-${chapter}.html\">\n"
    "      <file href=\"scorm-${chapter}.html\"/>\n"
    "      <dependency identifierref=\"tutorial_files\"/>\n"
    "    </resource>\n")
endforeach()

file(WRITE ${STAGE}/imsmanifest.xml
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<manifest identifier=\"grammar_tutorial_${VERSION}\" version=\"${VERSION}\"
          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"
          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default=\"grammar_tutorial\">
    <organization identifier=\"grammar_tutorial\">
      <title>Chapter 2: The Parts of Speech</title>
${items}    </organization>
  </organizations>
  <resources>
${sco_resources}    <resource identifier=\"tutorial_files\" type=\"webcontent\" adlcp:scormtype=\"asset\">
${file_lines}    </resource>
  </resources>
</manifest>
")

# The zip's earliest date, the same for every entry; one mode for all.
list(PREPEND names imsmanifest.xml)
foreach(name IN LISTS names)
  file(CHMOD ${STAGE}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
execute_process(COMMAND touch -d "1980-01-02 00:00:00 UTC" ${names}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUTPUT}.part)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q -9 ${OUTPUT}.part ${names}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.part ${OUTPUT})
