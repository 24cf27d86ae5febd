/*
 * Loads the application's pictures from resources lazily, one getter per picture, and lists every
 * getter by name in a table. Each getter owns a function-local static slot that cached fills on
 * the first successful load, and lookups by name go through the same getters and so share the same
 * cache. useAppPicturesInListBoxes installs a list-box provider that scans the table for a name
 * and hands out a pointer to that picture's drawable image.
 */
#include "core/ui/AppPictures.h"

#include "platform/ListBoxQtSurface.h"

namespace torvek {
namespace {

// Loads on first use, then hands out the cached object. A missing resource
// leaves the slot empty so the next call tries again.
PicturePtr cached(PicturePtr& slot, int number, bool whiteTransparent) {
  // A filled slot returns at once, so each picture is loaded and made transparent at most once per
  // run.
  if (slot) return slot;
  slot = loadPictureResource(number);
  // Transparency is set here, right after the load, for the getters whose flag is true; later
  // calls return before reaching this line.
  if (slot && whiteTransparent) slot->setTransparent(1);
  return slot;
}

}  // namespace

// Each expansion gets its own static slot, so no two getters share a cached picture.
#define TORVEK_PICTURE(getter, number, transparent) \
  PicturePtr getter() {                             \
    static PicturePtr slot;                         \
    return cached(slot, number, transparent);       \
  }

// The table in pictureResources repeats each name, number and flag; a picture added or changed
// here needs the same edit there, or lookups by name will not reach it.
TORVEK_PICTURE(imageQuestionMarkRed, 168, false)
TORVEK_PICTURE(imageAlertMitIcon, 169, true)
TORVEK_PICTURE(imageMyIcon96, 171, true)
TORVEK_PICTURE(blacktriangleformenu, 172, true)
TORVEK_PICTURE(imageBlueBarLeopard, 173, false)
TORVEK_PICTURE(imageTooLong, 174, false)
TORVEK_PICTURE(greyborder1800, 175, false)
TORVEK_PICTURE(greybuttonABig, 177, false)
TORVEK_PICTURE(greybuttonPlusAbove, 180, false)
TORVEK_PICTURE(greybuttonPlusBelow, 181, false)
TORVEK_PICTURE(greybuttonASmall, 182, false)
TORVEK_PICTURE(greybuttonMinus, 183, false)
TORVEK_PICTURE(greybuttonDuplicate, 185, false)
TORVEK_PICTURE(greybuttonEmpty, 186, false)
TORVEK_PICTURE(greybuttonRedLight, 190, false)
TORVEK_PICTURE(greybuttonYellowLight, 191, false)
TORVEK_PICTURE(greybuttonDifferences, 192, false)
TORVEK_PICTURE(greybuttonAllOkay, 193, false)
TORVEK_PICTURE(greybuttonSearchDiffs, 194, false)
TORVEK_PICTURE(greyAllied800, 195, false)
TORVEK_PICTURE(greyAxis800, 196, false)
TORVEK_PICTURE(greyDraggingEnabled84x16, 197, false)
TORVEK_PICTURE(blackanchorformenu, 198, true)
TORVEK_PICTURE(imageCheckBoxEmpty, 199, false)
TORVEK_PICTURE(imageCheckBoxBlue, 200, false)
TORVEK_PICTURE(imageMaker79x96, 201, false)
TORVEK_PICTURE(imageMiniScreenshot1, 202, false)
TORVEK_PICTURE(imageHelpGeneralMacSM, 203, false)
TORVEK_PICTURE(imageHelpGeneralMacBTD, 204, false)
TORVEK_PICTURE(imageHelpGDGdoubleentry, 207, false)
TORVEK_PICTURE(imageHelpGDGresultoutput, 208, false)
TORVEK_PICTURE(blackbarslistboxesslider, 209, false)
TORVEK_PICTURE(greybuttonEmptyLarge, 210, false)

#undef TORVEK_PICTURE

const std::vector<PictureResource>& pictureResources() {
  // Built once, on the first call, and handed out by reference; the name scan takes the first row
  // whose name matches.
  static const std::vector<PictureResource> table = {
      {"imageQuestionMarkRed", 168, false, imageQuestionMarkRed},
      {"imageAlertMitIcon", 169, true, imageAlertMitIcon},
      {"imageMyIcon96", 171, true, imageMyIcon96},
      {"blacktriangleformenu", 172, true, blacktriangleformenu},
      {"imageBlueBarLeopard", 173, false, imageBlueBarLeopard},
      {"imageTooLong", 174, false, imageTooLong},
      {"greyborder1800", 175, false, greyborder1800},
      {"greybuttonABig", 177, false, greybuttonABig},
      {"greybuttonPlusAbove", 180, false, greybuttonPlusAbove},
      {"greybuttonPlusBelow", 181, false, greybuttonPlusBelow},
      {"greybuttonASmall", 182, false, greybuttonASmall},
      {"greybuttonMinus", 183, false, greybuttonMinus},
      {"greybuttonDuplicate", 185, false, greybuttonDuplicate},
      {"greybuttonEmpty", 186, false, greybuttonEmpty},
      {"greybuttonRedLight", 190, false, greybuttonRedLight},
      {"greybuttonYellowLight", 191, false, greybuttonYellowLight},
      {"greybuttonDifferences", 192, false, greybuttonDifferences},
      {"greybuttonAllOkay", 193, false, greybuttonAllOkay},
      {"greybuttonSearchDiffs", 194, false, greybuttonSearchDiffs},
      {"greyAllied800", 195, false, greyAllied800},
      {"greyAxis800", 196, false, greyAxis800},
      {"greyDraggingEnabled84x16", 197, false, greyDraggingEnabled84x16},
      {"blackanchorformenu", 198, true, blackanchorformenu},
      {"imageCheckBoxEmpty", 199, false, imageCheckBoxEmpty},
      {"imageCheckBoxBlue", 200, false, imageCheckBoxBlue},
      {"imageMaker79x96", 201, false, imageMaker79x96},
      {"imageMiniScreenshot1", 202, false, imageMiniScreenshot1},
      {"imageHelpGeneralMacSM", 203, false, imageHelpGeneralMacSM},
      {"imageHelpGeneralMacBTD", 204, false, imageHelpGeneralMacBTD},
      {"imageHelpGDGdoubleentry", 207, false, imageHelpGDGdoubleentry},
      {"imageHelpGDGresultoutput", 208, false, imageHelpGDGresultoutput},
      {"blackbarslistboxesslider", 209, false, blackbarslistboxesslider},
      {"greybuttonEmptyLarge", 210, false, greybuttonEmptyLarge},
  };
  return table;
}

}  // namespace torvek

namespace torvek {

void useAppPicturesInListBoxes() {
  // The lambda captures nothing; all its state lives in the table and the getters' slots.
  setListBoxPictureProvider([](const std::string& name) -> const QImage* {
    for (const PictureResource& r : pictureResources()) {
      if (name == r.name) {
        // The getters cache their picture for the run, so the image stays put.
        const PicturePtr picture = r.getter();
        // A picture that failed to load gives nullptr here, and the next lookup of that name tries
        // the load again.
        return picture ? &picture->drawable() : nullptr;
      }
    }
    // A name the table does not hold also gives nullptr.
    return nullptr;
  });
}

}  // namespace torvek
