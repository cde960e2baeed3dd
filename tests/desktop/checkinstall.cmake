# cmake -DBUILD_DIR=... -DPREFIX=... -P checkinstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(f bin/drawwise
          share/applications/drawwise.desktop
          share/icons/hicolor/scalable/apps/drawwise.svg
          share/mime/packages/drawwise.xml
          share/drawwise/drawwise-help.html
          share/drawwise/Sample.LTO
          share/drawwise/games.json)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
file(READ "${PREFIX}/share/applications/drawwise.desktop" entry)
if(NOT entry MATCHES "\nExec=drawwise %f\n")
    message(FATAL_ERROR "the menu entry does not open files with drawwise")
endif()
file(REMOVE_RECURSE "${PREFIX}")
