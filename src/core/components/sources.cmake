# Small view pieces several screens share: shapes, the rotating wrapper, the radio button, the blur
# panel, the safe-area wrapper, tree-wide keys, size readers, tinting and list chunking; the looping
# video players, the error animation, the round and close buttons, and the sheet names and handle.
target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Chunked.h
    ${CMAKE_CURRENT_LIST_DIR}/ComponentHelpers.h
    ${CMAKE_CURRENT_LIST_DIR}/ComponentHelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EdgeInsets.h
    ${CMAKE_CURRENT_LIST_DIR}/ShapeGeometry.h
    ${CMAKE_CURRENT_LIST_DIR}/ShapeGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TintedImage.h
    ${CMAKE_CURRENT_LIST_DIR}/TintedImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tinting.h
    ${CMAKE_CURRENT_LIST_DIR}/Tinting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewKeys.h
    ${CMAKE_CURRENT_LIST_DIR}/ViewKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SheetSections.h
    ${CMAKE_CURRENT_LIST_DIR}/VideoPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/QtVideoPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/QtVideoPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaPlayback.h
    ${CMAKE_CURRENT_LIST_DIR}/MediaModule.h
    ${CMAKE_CURRENT_LIST_DIR}/MediaModule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoView.h
    ${CMAKE_CURRENT_LIST_DIR}/VideoView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoSurface.h
    ${CMAKE_CURRENT_LIST_DIR}/VideoSurface.cpp
)

# The media module: the players' Qt Multimedia side, a shared module next to the program that
# MediaModule opens when the first player is made, so that the program itself does not load Qt
# Multimedia (and the PulseAudio and sound-file libraries under it) at start.
add_library(cirranel_media MODULE ${CMAKE_CURRENT_LIST_DIR}/media/QtMediaPlayback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaPlayback.h)
target_include_directories(cirranel_media PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cirranel_media PRIVATE Qt6::Core Qt6::Gui Qt6::Multimedia)
set_target_properties(cirranel_media PROPERTIES
    PREFIX ""
    OUTPUT_NAME cirranel-media
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# Programs and tests outside bin/ find it where the build put it.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MediaModule.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS CIRRANEL_MEDIA_MODULE_BUILD_PATH="$<TARGET_FILE:cirranel_media>")
# Whatever links the core library gets the module built too.
add_dependencies(cirranel_core cirranel_media)

# Paths relative to the library's folder: Qt 6.4 writes absolute ones verbatim into the qmldir.
qt_target_qml_sources(cirranel_core
    QML_FILES
        components/Arrow.qml
        components/Blur.qml
        components/LocalSafeArea.qml
        components/RadioButton.qml
        components/ReadFrame.qml
        components/ReadSize.qml
        components/Rotated.qml
        components/RoundCorner.qml
        components/PlayerView.qml
        components/ErrorAnimation.qml
        components/CloseButton.qml
        components/RoundIconButton.qml
        components/NavigationViewCloseButton.qml)

# The generated QML type registration includes the headers of registered types by bare file name.
target_include_directories(cirranel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
