#pragma once
// The Save and Save as commands of a StratMap window, once the destination
// is known: the question about arrows that lost a map, the save as one
// undoable command, and the message when nothing was saved.

#include <string>

namespace torvek {

class StratMapDocument;

// When arrows have no start or end map, asks whether to remove them and
// save: Yes removes them and saves, as one command that one Undo takes
// back; Cancel saves nothing and changes nothing. A save that wrote nothing
// shows why (the system's reason on a second line). True when the file was
// written.
bool SaveStratMapTXT(StratMapDocument& doc, const std::string& path);

}  // namespace torvek
