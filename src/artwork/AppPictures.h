#pragma once
// The program's 33 fixed pictures, each with a getter named after it. A
// getter draws its picture on first use and hands out that same object for
// the rest of the run: windows compare a control's picture with a getter's
// result by identity (a checked picture check box shows imageCheckBoxBlue),
// so there is never a second object for one picture.
//
// The pictures are drawn in code by the program itself; four of them have
// white made transparent (imageAlertMitIcon, imageMyIcon96,
// blacktriangleformenu, blackanchorformenu).

#include <string>
#include <vector>

#include "platform/Picture.h"

namespace torvek {

using platform::PicturePtr;

PicturePtr imageQuestionMarkRed();      // 20 x 20, problem marker
PicturePtr imageAlertMitIcon();         // 64 x 64, alert icon of the prompts
PicturePtr imageMyIcon96();             // 96 x 96, program icon
PicturePtr blacktriangleformenu();      // 9 x 7, pop-up marker in list cells
PicturePtr imageSelectedRowBar();       // 1800 x 64, bar under selected rows
PicturePtr imageTooLong();              // 20 x 20, briefing-too-long marker
PicturePtr greyborder1800();            // 1800 x 34, border bar under lists
PicturePtr greybuttonABig();            // 33 x 27 button faces ...
PicturePtr greybuttonPlusAbove();
PicturePtr greybuttonPlusBelow();
PicturePtr greybuttonASmall();
PicturePtr greybuttonMinus();
PicturePtr greybuttonDuplicate();
PicturePtr greybuttonEmpty();
PicturePtr greybuttonRedLight();
PicturePtr greybuttonYellowLight();
PicturePtr greybuttonDifferences();
PicturePtr greybuttonAllOkay();
PicturePtr greybuttonSearchDiffs();
PicturePtr greyAllied800();             // 18 x 800, vertical heading "Allied"
PicturePtr greyAxis800();               // 18 x 800, vertical heading "Axis"
PicturePtr greyDraggingEnabled84x16();  // 84 x 16, drag-reorder label
PicturePtr blackanchorformenu();        // 12 x 12, anchor mark in list rows
PicturePtr imageCheckBoxEmpty();        // 16 x 16, unchecked check box
PicturePtr imageCheckBoxBlue();         // 16 x 16, checked check box
PicturePtr imageMaker79x96();           // 79 x 96
PicturePtr imageMiniScreenshot1();      // 96 x 96
PicturePtr imageHelpGeneralMacSM();     // 500 x 105, help illustrations ...
PicturePtr imageHelpGeneralMacBTD();    // 500 x 105
PicturePtr imageHelpGDGdoubleentry();   // 330 x 160
PicturePtr imageHelpGDGresultoutput();  // 350 x 351
PicturePtr blackbarslistboxesslider();  // 10 x 30, splitter grip
PicturePtr greybuttonEmptyLarge();      // 82 x 27, wide blank button face

struct PictureResource {
  const char* name;
  int number;
  bool whiteTransparent;
  PicturePtr (*getter)();
};

// The 33 pictures in their fixed order.
const std::vector<PictureResource>& pictureResources();

// Reads the application's picture with that resource number (a fresh
// object every call); nullptr when there is none.
PicturePtr loadPictureResource(int number);

// Lets list boxes draw the row bar, anchor and pop-up marks from these
// pictures instead of their stand-ins.
void useAppPicturesInListBoxes();

}  // namespace torvek
