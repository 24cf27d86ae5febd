# Which library a source file belongs to.
#
# Folders that are windows, the Qt framework layer or the application object
# (which knows every window) are wholly GUI code:
#   platform, app, btdwindow, stratmapwindow, preview, prefswindow, helpwindows.
# In every other folder (core, menus, btd, mapview, stratmap, archivetools, help,
# gadgets, previewlogic, prefs) files are plain C++, except those under a `ui/`
# subfolder, which use Qt.
set(TORVEK_WINDOW_FOLDERS btdwindow stratmapwindow preview prefswindow helpwindows)
set(TORVEK_GUI_FOLDERS platform app ${TORVEK_WINDOW_FOLDERS})
# All that a window folder may include of app/: the application's services
# to the windows. Window folders never include each other, so windows reach
# each other only through it.
set(TORVEK_APP_INTERFACE app/AppServices.h)

function(torvek_collect_sources root model_out gui_out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(model "")
  set(gui "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel ${root} ${f})
    string(REGEX MATCH "^[^/]+" top "${rel}")
    if(top IN_LIST TORVEK_GUI_FOLDERS OR rel MATCHES "(^|/)ui/" OR NOT rel MATCHES "/")
      list(APPEND gui ${f})
    else()
      list(APPEND model ${f})
    endif()
  endforeach()
  set(${model_out} ${model} PARENT_SCOPE)
  set(${gui_out} ${gui} PARENT_SCOPE)
endfunction()
