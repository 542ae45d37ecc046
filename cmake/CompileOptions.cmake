# The compile options of the whole build: warnings on everywhere, the sanitizers when asked for, and
# harden(<target>) for what ships.
add_compile_options(-Wall -Wextra)
if(BRAKMOR_SANITIZE)
  set(SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# Hardened as the system's own programs are: the C library's checked string and memory calls where
# the compiler optimises (they need it; the sanitizers check those calls themselves), and a program
# binds every symbol at start-up so that its relocation table can be made read-only. Linux only: the
# Windows build keeps the MinGW-w64 defaults.
function(harden target)
  if(WIN32)
    return()
  endif()
  if(NOT BRAKMOR_SANITIZE)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
  endif()
endfunction()
