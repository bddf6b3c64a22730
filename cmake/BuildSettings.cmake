# Values the game is built with: keys, ids, addresses and links. Override with -D at configure time.
set(LUMIDOLL_SAVE_KEY "kqarnwlodhixjyem" CACHE STRING "AES-128 key of the player record (16 characters)")
set(LUMIDOLL_SAVE_IV "7395462071538264" CACHE STRING "AES-128 initialisation vector of the player record (16 characters)")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
