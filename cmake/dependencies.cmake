# The third-party libraries, as the targets deps::freetype, deps::glew, deps::swscale and GTest::gmock.

function(corvane_dependency name)
    cmake_parse_arguments(ARG "" "INCLUDE" "LIBRARIES;DEFINITIONS" ${ARGN})
    add_library(deps::${name} INTERFACE IMPORTED)
    set_target_properties(deps::${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
        INTERFACE_LINK_LIBRARIES "${ARG_LIBRARIES}"
        INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINITIONS}")
endfunction()

if(WIN32)
    set(CORVANE_DEPS "" CACHE PATH "The prefix that cmake/setup.sh has filled")
    set(lib ${CORVANE_DEPS}/lib)
    corvane_dependency(freetype INCLUDE ${CORVANE_DEPS}/include/freetype2 LIBRARIES ${lib}/libfreetype.a z)
    corvane_dependency(glew INCLUDE ${CORVANE_DEPS}/include LIBRARIES ${lib}/libglew.a opengl32
        DEFINITIONS GLEW_STATIC GLEW_NO_GLU)
    corvane_dependency(swscale INCLUDE ${CORVANE_DEPS}/include LIBRARIES ${lib}/libswscale.a ${lib}/libavutil.a bcrypt)
else()
    corvane_dependency(swscale LIBRARIES swscale avutil)
endif()

if(CORVANE_TESTS)
    set(INSTALL_GTEST OFF)
    add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
