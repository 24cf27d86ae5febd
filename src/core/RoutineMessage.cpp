/*
 * Builds the messages that name their routine: routineError and routineWarning hand their own kind
 * word to one shared builder, so routineError("Load", "bad header") gives "Error (Load): bad
 * header".
 */
#include "core/RoutineMessage.h"

namespace torvek {
namespace {

std::string routineMessage(std::string_view kind, std::string_view routine, std::string_view text) {
  std::string m;
  m.reserve(kind.size() + routine.size() + text.size() + 4);
  m.append(kind).append(" (").append(routine).append("): ").append(text);
  return m;
}

}  // namespace

std::string routineError(std::string_view routine, std::string_view text) {
  return routineMessage("Error", routine, text);
}

std::string routineWarning(std::string_view routine, std::string_view text) {
  return routineMessage("Warning", routine, text);
}

}  // namespace torvek
