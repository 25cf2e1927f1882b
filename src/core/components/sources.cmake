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
    ${CMAKE_CURRENT_LIST_DIR}/VideoView.h
    ${CMAKE_CURRENT_LIST_DIR}/VideoView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoSurface.h
    ${CMAKE_CURRENT_LIST_DIR}/VideoSurface.cpp
)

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
