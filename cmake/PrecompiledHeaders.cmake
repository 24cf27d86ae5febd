# Precompiled headers: the standard, Qt and GoogleTest headers that the
# files include most, parsed once per target instead of once per file. The
# sanitizer build of the test command compiles the whole program and its
# tests a second time, and parsing these headers is most of the work of a
# window's or a test's file. Off unless asked for: a header precompiled for
# a target is seen by all its files, so a file that forgot an include still
# compiles; only a build that is also made without them (as the test
# command's first build is) may use them.
option(TORVEK_PRECOMPILE_HEADERS "Precompile the most used standard, Qt and GoogleTest headers" OFF)

# Not <filesystem>: it brings std::quoted along, which argument-dependent
# lookup would then prefer to a file's own function of that name.
set(TORVEK_PRECOMPILED_STANDARD
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(TORVEK_PRECOMPILED_QT
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QFontMetrics> <QGroupBox> <QImage> <QKeyEvent>
  <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton>
  <QRadioButton> <QScrollBar> <QString> <QTabWidget> <QTimer> <QTreeView> <QWidget>)
set(TORVEK_PRECOMPILED_GTEST <gtest/gtest.h>)

# Gives target the precompiled standard headers and those of the lists
# named after it (QT, GTEST), when precompiled headers are asked for.
function(torvek_precompile_headers target)
  if(NOT TORVEK_PRECOMPILE_HEADERS)
    return()
  endif()
  set(headers ${TORVEK_PRECOMPILED_STANDARD})
  foreach(list IN LISTS ARGN)
    list(APPEND headers ${TORVEK_PRECOMPILED_${list}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
