# Compiler and linker flags of our own code.

add_compile_options(-Wall -Wextra -Wshadow -Werror $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)

if(WIN32)
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
    # Without this, MinGW's std::recursive_mutex never frees its state or its event handle.
    add_compile_definitions(_GTHREAD_USE_RECURSIVE_MUTEX_INIT_FUNC)
    # No compiler runtime travels with the DLL.
    add_link_options(-static $<$<CONFIG:Release>:-s>)
endif()

if(CORVANE_TESTS)
    add_compile_options(-O1 -g1)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    if(WIN32)
        add_compile_options(-fsanitize=undefined,float-cast-overflow -fsanitize-undefined-trap-on-error)
    else()
        add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
        add_link_options(-fsanitize=address,undefined)
    endif()
endif()
