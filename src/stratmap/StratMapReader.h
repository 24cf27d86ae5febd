#pragma once
// Reading StratMap.txt. The file is positional: sixteen sections of count
// lines and comma-separated rows, with comment lines ("#" first) between
// them; the reader knows where it stands only by counting. Every comment line
// goes to the comment block of the section it stands in, so comments between
// rows come back in the block before their section. The version is told by
// the comment lines after the SEMAP rows: "SENAME" within the first 12
// characters keeps the SENAME section (WaR/TLD); any other line skips to the
// naval section (LSA).
//
// A file whose first data line is not a whole number (the map count), that
// holds a NUL or another control byte than TAB, CR and LF (a last Ctrl+Z may
// stay), or that begins as a text BTD does (its version number where the map
// count would stand, with fewer lines than that count of maps takes), is not
// a StratMap file and is refused, as is one beyond the limits below ("File
// too large", "Map name too long"); otherwise
// nothing in its content is an error: a file that ends early is read as far
// as it goes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

// Limits far above any real file (the game takes 64 maps and 128 arrows,
// names of 8 characters) that bound what a hostile file can make the reader
// hold: the lists grow by one row per line, and each map name is copied into
// every arrow that refers to the map. A count line above kStratMapMaxRows or
// a longer map name makes the file refused, and a larger file is refused
// unread (StratMapFiles.h). The editing commands and the writer keep to the
// same limits, so that every file saved opens again.
inline constexpr int32_t kStratMapMaxRows = 20000;
inline constexpr size_t kStratMapMaxNameBytes = 255;
// A StratMap.txt is a few kilobytes, and even 2,000 maps with 8,000 arrows
// take less than half a megabyte.
inline constexpr uint64_t kStratMapMaxFileBytes = 8ull * 1024 * 1024;

struct StratMapReadResult {
  // A new document holding the file (path still empty) on success.
  std::unique_ptr<StratMapDocument> document;
  // True when a comment line told the version; otherwise the document has
  // the start version.
  bool versionDecided = false;
  std::optional<StratMapError> error;
};

// Reads the bytes of a StratMap.txt. startVersion is the version the reading
// window has, kept when the file does not tell it; name is the file's name
// for messages. The lists' map numbers are padded and carried into the other
// lists at the end (ActualizeIndexFormat).
StratMapReadResult readStratMap(std::string_view bytes, int32_t startVersion,
                                const std::string& name, const Settings& s = appSettings());

}  // namespace torvek
