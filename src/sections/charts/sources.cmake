# The chart engine: the geometry as pure functions, the hourly chart strip with its series and
# container, the plot engine with its chart view, and the frame clock of their animations.
target_sources(cirranel_sections PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChartGeometry.h
    ${CMAKE_CURRENT_LIST_DIR}/ChartGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChartFonts.h
    ${CMAKE_CURRENT_LIST_DIR}/ChartFonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameClock.h
    ${CMAKE_CURRENT_LIST_DIR}/FrameClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HourlyChart.h
    ${CMAKE_CURRENT_LIST_DIR}/HourlyChart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HourlyChartSeries.h
    ${CMAKE_CURRENT_LIST_DIR}/HourlyChartSeries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HourlyChartContainer.h
    ${CMAKE_CURRENT_LIST_DIR}/HourlyChartContainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Plot.h
    ${CMAKE_CURRENT_LIST_DIR}/Plot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIChart.h
    ${CMAKE_CURRENT_LIST_DIR}/UIChart.cpp)
target_include_directories(cirranel_sections PUBLIC ${CMAKE_CURRENT_LIST_DIR})
