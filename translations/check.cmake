# Fails when a .ts file is out of step with the sources: a tr() text with no entry, an entry
# left unfinished, or an entry whose text the sources no longer have. lupdate runs on a copy,
# so the .ts files are left as they are, and lrelease's report of that copy is shown.
#   cmake -DLUPDATE=... -DLRELEASE=... -DSOURCES=list-file -DTS_DIR=... -DWORK_DIR=... -DSTAMP=... -P check.cmake
file(GLOB ts_files ${TS_DIR}/*.ts)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failed FALSE)
foreach(ts IN LISTS ts_files)
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK_DIR}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(COMMAND ${LUPDATE} -locations none @${SOURCES} -ts ${copy}
                    OUTPUT_VARIABLE lupdate_report ERROR_VARIABLE lupdate_report RESULT_VARIABLE lupdate_failed)
    execute_process(COMMAND ${LRELEASE} ${copy} -qm ${WORK_DIR}/${name}.qm
                    OUTPUT_VARIABLE lrelease_report ERROR_VARIABLE lrelease_report RESULT_VARIABLE lrelease_failed)
    string(REGEX MATCH "Generated [^\n]*" lrelease_summary "${lrelease_report}")
    string(REGEX MATCH "Ignored [^\n]*" lrelease_ignored "${lrelease_report}")
    message(STATUS "${name}: lrelease: ${lrelease_summary} ${lrelease_ignored}")
    if(lupdate_failed OR lrelease_failed)
        message(SEND_ERROR "${name}: lupdate or lrelease failed:\n${lupdate_report}${lrelease_report}")
        set(failed TRUE)
        continue()
    endif()
    # New texts come in unfinished; texts gone from the sources stay as vanished (obsolete when
    # they were never translated).
    file(READ ${copy} entries)
    string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)*<translation type=\"[a-z]+\""
           stale "${entries}")
    foreach(entry IN LISTS stale)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*type=\"([a-z]+)\"$" "\\2: \\1" entry "${entry}")
        string(APPEND problems "\n  ${entry}")
    endforeach()
    if(stale)
        message(SEND_ERROR "${name} is out of step with the sources (lupdate said: ${lupdate_report}):${problems}\n"
                "Run `cmake --build <build> --target update_translations`, then translate each new entry "
                "(and drop the attribute type=\"unfinished\").")
        set(failed TRUE)
        set(problems)
    endif()
endforeach()
if(NOT failed)
    file(TOUCH ${STAMP})
endif()
