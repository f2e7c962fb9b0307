# The start dialog: the only Qt in the game, kept in its own library so the game library
# stays free of widgets.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(velmora_start_dialog STATIC ${CMAKE_CURRENT_LIST_DIR}/core/start_dialog.cpp)
set_target_properties(velmora_start_dialog PROPERTIES AUTOMOC ON)
target_include_directories(velmora_start_dialog PUBLIC ${PROJECT_SOURCE_DIR})
# The game library brings the data and save folders.
target_link_libraries(velmora_start_dialog PUBLIC velmora_game Qt6::Widgets)
