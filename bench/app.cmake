# The window's costs: shaping a line, and a whole frame of the match table drawn
# offscreen (the tick, the draw calls and the present).
majlis_add_bench(bench_app SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/FrameBench.cpp
  LIBS majlis_sdl majlis_match PkgConfig::SDL2)
