#pragma once
// The pixels of the help window's four illustrations (picture resources
// 203, 204, 207, 208): what the help texts beside them describe, drawn by
// the program itself.

#include <QImage>
#include <QString>

namespace torvek {

QImage helpPictureWindowsMenuStratMap();  // 500 x 105: reaching the StratMap windows
QImage helpPictureWindowsMenuBTD();       // 500 x 105: reaching the BTD window
QImage helpPictureGdgDoubleEntry();       // 330 x 160: the doubled-entry message
QImage helpPictureGdgResult();            // 350 x 351: folders and files of an extraction

// The message that the doubled-entry picture shows: the extraction's own
// warning for the second MAPBUTTON of the pictured extraction.
QString helpGdgDoubleEntryMessage();

}  // namespace torvek
