# Usage analytics: the event logger the screens call and the client interface it reports to, with
# our client that keeps the events in a local JSON-lines log.
target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Analytics2.h
    ${CMAKE_CURRENT_LIST_DIR}/Analytics2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsClient.h
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventLog.h
    ${CMAKE_CURRENT_LIST_DIR}/EventLog.cpp)
