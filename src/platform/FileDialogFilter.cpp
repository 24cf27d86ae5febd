/*
 * Copies each name filter that fileDialogNameFilters derives from the type names into a
 * QStringList, in the same order.
 */
#include "platform/FileDialogFilter.h"

#include "core/FileTypes.h"

namespace torvek::platform {

QStringList qtNameFilters(const std::string& typeNames) {
  QStringList filters;
  for (const std::string& f : fileDialogNameFilters(typeNames)) filters << QString::fromStdString(f);
  return filters;
}

}  // namespace torvek::platform
