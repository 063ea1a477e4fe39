# Makes the catalogue template afresh and compares its texts with the one in
# the tree, both ways: a text added to the sources without running the
# quorrin_pot target, or one gone from them, fails.
execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE_TEXTS=${TEMPLATE_TEXTS}
                        -DXGETTEXT=${XGETTEXT} -DMSGCAT=${MSGCAT} -DMETAINFO_ITS=${METAINFO_ITS}
                        -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR} -DOUTPUT=${OUTPUT}
                        -P ${SOURCE_DIR}/po/make_pot.cmake
                RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "the catalogue template could not be made")
endif()
foreach(pair "${COMMITTED};${OUTPUT}" "${OUTPUT};${COMMITTED}")
    list(GET pair 0 have)
    list(GET pair 1 want)
    execute_process(COMMAND ${MSGCMP} --use-untranslated ${have} ${want} RESULT_VARIABLE rc
                    ERROR_VARIABLE why)
    if(rc)
        message(FATAL_ERROR "po/quorrin.pot is not the sources' (build the target quorrin_pot):\n${why}")
    endif()
endforeach()
