#pragma once
// Turns a dialog filter of file-type names joined by ";" ("special/BTD;any
// file") into Qt name filters ("special/BTD (*.BTD)", "any file (*)"). Names
// that name no known type are left out; when nothing is left, every file
// can be chosen.

#include <QStringList>
#include <string>

namespace torvek::platform {

QStringList qtNameFilters(const std::string& typeNames);

}  // namespace torvek::platform
