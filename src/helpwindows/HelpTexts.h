#pragma once
// The help and About texts, compiled into the program as resources (one
// file per page under texts/) and read on first use.

#include <QString>
#include <string>

#include "help/HelpPageText.h"

namespace torvek {

// The texts of the resource file texts/<file>; an empty set when the
// program holds no such file.
const HelpPageText& helpTexts(const std::string& file);

// file's text of key as a Qt string.
QString helpText(const std::string& file, const std::string& key);

}  // namespace torvek
