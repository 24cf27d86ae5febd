#pragma once
// Which dropped files the gadget preview takes as a backdrop.

#include <string>

namespace torvek {

// A file the canvas takes when dropped: a PICT, TARGA, BMP, JPEG or PNG
// picture by its name (any file while the file-type set is not set up).
bool droppableBackdropFile(const std::string& path);

}  // namespace torvek
