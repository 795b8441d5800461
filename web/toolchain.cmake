# What the web build needs of Debian's emscripten beyond its own flags: toml++ from the
# system's headers (header-only; its pkg-config flags would force its shared library), a
# <coroutine> for a standard library that has only the experimental one, and exceptions
# as WebAssembly instructions (a quarter smaller than exceptions done in JavaScript).
set(QX_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${QX_WEB_INCLUDE})
if(NOT EXISTS ${QX_WEB_INCLUDE}/toml++)
  file(CREATE_LINK /usr/include/toml++ ${QX_WEB_INCLUDE}/toml++ SYMBOLIC)
endif()
add_library(qx_tomlplusplus INTERFACE)
target_include_directories(qx_tomlplusplus SYSTEM INTERFACE ${QX_WEB_INCLUDE})
target_compile_definitions(qx_tomlplusplus INTERFACE TOML_HEADER_ONLY=1)
add_library(tomlplusplus::tomlplusplus ALIAS qx_tomlplusplus)

include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# What the native tools made for the page (make web runs them first): the baked fonts,
# the Arabic display forms and the icons.
set(QUORLEX_BAKED_DIR "" CACHE PATH "folder of bake_text's and web_icons' output")
if(NOT EXISTS ${QUORLEX_BAKED_DIR}/fonts.bin OR NOT EXISTS ${QUORLEX_BAKED_DIR}/arabic_forms.cpp)
  message(FATAL_ERROR "QUORLEX_BAKED_DIR must hold the output of bake_text and web_icons (make web does this)")
endif()
set(QUORLEX_BAKED_ARABIC ${QUORLEX_BAKED_DIR}/arabic_forms.cpp)

# The page runs on one thread: its hint reads the winning lines baked for it, and the
# search that runs on threads of its own is left out.
add_compile_definitions(QUORLEX_NO_THREADS)

# Small code: optimised for size, across every library at link time.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
add_compile_options(-flto)
add_link_options(-flto)

# std::function keeps the type of every lambda it holds for target_type(), which the
# game never asks: without it the page is 40 KB of type names lighter. (Only the
# header-only parts of the library read this; RTTI itself stays for the engine.)
add_compile_definitions(_LIBCPP_NO_RTTI)
