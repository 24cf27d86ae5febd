# Which library a source file belongs to, and where each folder stands.
#
# Window folders: each holds windows of the program.
set(TORVEK_WINDOW_FOLDERS btdwindow stratmapwindow preview prefswindow helpwindows)
# All that the windows ask of the application object, in a folder below them
# that app/ implements from above. A window folder includes no other window
# folder and nothing of app/, so windows reach each other only through it.
set(TORVEK_APP_INTERFACE_FOLDER appservices)
set(TORVEK_APP_INTERFACE ${TORVEK_APP_INTERFACE_FOLDER}/AppServices.h)
# Qt folders below the windows: the framework layer, the program's drawn
# pictures, its dialogs, the BTD window's map browser, and the windows'
# interface to the application.
set(TORVEK_QT_FOLDERS platform artwork dialogs mapbrowser ${TORVEK_APP_INTERFACE_FOLDER})
# The windows, the Qt folders and the application object (which alone knows
# every window) are wholly GUI code. In every other folder files are plain
# C++, except those under a `ui/` subfolder, which use Qt.
set(TORVEK_GUI_FOLDERS ${TORVEK_QT_FOLDERS} app ${TORVEK_WINDOW_FOLDERS})

# Every folder of src/, from the bottom up: a folder includes only itself and
# the folders before it, so no include runs back up (a folder's ui/
# subfolder stands where its folder stands).
set(TORVEK_FOLDER_ORDER
  files         # plain bottom: opening a chosen file once and judging it, the one safe save
  core          # plain: settings, text, list data, the dialog seam
  decoderprocess # the editor's boundary with its decoder programs: finding, starting, limiting one, its answer
  menus         # the menu bars as data
  platform      # the framework layer on Qt
  artwork       # the program's own drawn pictures
  dialogs       # message box, questions, progress: the dialog seam on Qt
  pictures      # decoding and scaling pictures (TGA, PICT, map pictures, 16-bit pixels)
  pictdecoder   # the decoder programs: PICT (the one user of ImageMagick), in ui/ all other formats
  btd           # the BTD document and the BTD window's plain side
  mapbrowser    # the BTD window's map browser and overview on Qt
  stratmap      # the StratMap document and the StratMap window's plain side
  archivetools  # splitting and rebuilding CCImages.pix and ScrnGadg.gdg
  gadgets       # the screen gadgets of a StratMap window
  previewlogic  # the gadget preview without its window
  prefs         # the preferences window's plain side
  help          # the help window's plain side
  ${TORVEK_APP_INTERFACE_FOLDER}
  ${TORVEK_WINDOW_FOLDERS}
  app)
# The program's entry, the one file at the top of src/: it stands above
# every folder, app/ included.
set(TORVEK_PROGRAM_ENTRY main.cpp)
# The one folder whose files use ImageMagick: the PICT decoder program.
set(TORVEK_IMAGEMAGICK_FOLDER pictdecoder)
# The help pages, which the program reads from its resources: text, not
# code.
set(TORVEK_HELP_TEXTS_FOLDER helpwindows/texts)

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
