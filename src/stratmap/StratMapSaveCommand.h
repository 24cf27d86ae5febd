#pragma once
// The Save and Save as commands of a StratMap window, once the destination
// is known: the question about arrows that lost a map, the save as one
// undoable command, and the message when a save failed or the user is still
// to be told something of it.

#include <string>

namespace torvek {

class StratMapDocument;

// When arrows have no start or end map, asks whether to remove them and
// save: Yes removes them and saves, as one command that one Undo takes
// back; Cancel saves nothing and changes nothing. A save that failed shows
// why (the system's reason on a second line); one that was done shows what
// the user is still to be told (the set-id bits the system cleared). True
// when the file was written.
bool SaveStratMapTXT(StratMapDocument& doc, const std::string& path);

}  // namespace torvek
