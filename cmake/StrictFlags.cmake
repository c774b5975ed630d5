# One INTERFACE target carries the warning and sanitizer flags; every target links it.
add_library(trackloom_flags INTERFACE)
target_compile_features(trackloom_flags INTERFACE cxx_std_20)
target_compile_options(trackloom_flags INTERFACE -Wall -Wextra)

option(TRACKLOOM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TRACKLOOM_SANITIZE)
  target_compile_options(trackloom_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(trackloom_flags INTERFACE -fsanitize=address,undefined)
endif()

option(TRACKLOOM_TSAN "Build with ThreadSanitizer" OFF)
if(TRACKLOOM_TSAN)
  target_compile_options(trackloom_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(trackloom_flags INTERFACE -fsanitize=thread)
endif()
