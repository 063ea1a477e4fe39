# Makes the catalogue template: the screen templates' texts (read by
# quorrin_template_texts), the code's (xgettext: tr() and N_()), and the
# launcher's and the metainfo's, merged into one .pot.
#   cmake -DTEMPLATE_TEXTS=<tool> -DSOURCE_DIR=<root> -DWORK_DIR=<dir> -DOUTPUT=<pot> -P make_pot.cmake
foreach(tool XGETTEXT MSGCAT METAINFO_ITS)
    if(NOT ${tool})
        message(FATAL_ERROR "make_pot: ${tool} is not set")
    endif()
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB templates ${SOURCE_DIR}/assets/screens/*.json)
list(SORT templates)
execute_process(COMMAND ${TEMPLATE_TEXTS} ${WORK_DIR}/templates.pot ${SOURCE_DIR} ${templates}
                RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "make_pot: the templates' texts could not be read")
endif()

set(code)
foreach(folder engine shell gallery settings match persistence)
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND code ${found})
endforeach()
list(SORT code)
execute_process(COMMAND ${XGETTEXT} --c++ --from-code=UTF-8 --keyword=tr --keyword=trn:1,2 --keyword=N_
                        --add-comments=TRANSLATORS: --package-name=quorrin
                        --msgid-bugs-address=quorrin@quorrin.org
                        -o ${WORK_DIR}/code.pot ${code}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "make_pot: xgettext failed on the code")
endif()
execute_process(COMMAND ${XGETTEXT} --language=Desktop --from-code=UTF-8
                        -k -kGenericName -kComment -kKeywords
                        -o ${WORK_DIR}/desktop.pot desktop/quorrin.desktop
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "make_pot: xgettext failed on the launcher")
endif()
execute_process(COMMAND ${XGETTEXT} --from-code=UTF-8 --its=${METAINFO_ITS}
                        -o ${WORK_DIR}/metainfo.pot desktop/org.quorrin.quorrin.metainfo.xml.in
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "make_pot: xgettext failed on the metainfo")
endif()
set(parts ${WORK_DIR}/templates.pot ${WORK_DIR}/code.pot)
foreach(part desktop metainfo)
    if(EXISTS ${WORK_DIR}/${part}.pot)
        list(APPEND parts ${WORK_DIR}/${part}.pot)
    endif()
endforeach()
# The first header is the templates' one, which carries no date.
execute_process(COMMAND ${MSGCAT} --use-first -o ${OUTPUT} ${parts} RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "make_pot: msgcat failed")
endif()
