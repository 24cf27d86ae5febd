#include "artwork/AppPictures.h"

#include "platform/ListBoxQtSurface.h"

namespace torvek {
namespace {

// Loads on first use, then hands out the cached object. A missing resource
// leaves the slot empty so the next call tries again.
PicturePtr cached(PicturePtr& slot, int number, bool whiteTransparent) {
  if (slot) return slot;
  slot = loadPictureResource(number);
  if (slot && whiteTransparent) slot->setTransparent(1);
  return slot;
}

}  // namespace

// The pictures in their fixed order: getter, resource number, white
// transparent. Both the getters and the table come from this one list.
#define TORVEK_PICTURES(X)                \
  X(imageQuestionMarkRed, 168, false)     \
  X(imageAlertMitIcon, 169, true)         \
  X(imageMyIcon96, 171, true)             \
  X(blacktriangleformenu, 172, true)      \
  X(imageSelectedRowBar, 173, false)      \
  X(imageTooLong, 174, false)             \
  X(greyborder1800, 175, false)           \
  X(greybuttonABig, 177, false)           \
  X(greybuttonPlusAbove, 180, false)      \
  X(greybuttonPlusBelow, 181, false)      \
  X(greybuttonASmall, 182, false)         \
  X(greybuttonMinus, 183, false)          \
  X(greybuttonDuplicate, 185, false)      \
  X(greybuttonEmpty, 186, false)          \
  X(greybuttonRedLight, 190, false)       \
  X(greybuttonYellowLight, 191, false)    \
  X(greybuttonDifferences, 192, false)    \
  X(greybuttonAllOkay, 193, false)        \
  X(greybuttonSearchDiffs, 194, false)    \
  X(greyAllied800, 195, false)            \
  X(greyAxis800, 196, false)              \
  X(greyDraggingEnabled84x16, 197, false) \
  X(blackanchorformenu, 198, true)        \
  X(imageCheckBoxEmpty, 199, false)       \
  X(imageCheckBoxBlue, 200, false)        \
  X(imageMaker79x96, 201, false)          \
  X(imageMiniScreenshot1, 202, false)     \
  X(imageHelpGeneralMacSM, 203, false)    \
  X(imageHelpGeneralMacBTD, 204, false)   \
  X(imageHelpGDGdoubleentry, 207, false)  \
  X(imageHelpGDGresultoutput, 208, false) \
  X(blackbarslistboxesslider, 209, false) \
  X(greybuttonEmptyLarge, 210, false)

#define TORVEK_PICTURE_GETTER(getter, number, transparent) \
  PicturePtr getter() {                                    \
    static PicturePtr slot;                                \
    return cached(slot, number, transparent);              \
  }
TORVEK_PICTURES(TORVEK_PICTURE_GETTER)
#undef TORVEK_PICTURE_GETTER

const std::vector<PictureResource>& pictureResources() {
#define TORVEK_PICTURE_ROW(getter, number, transparent) {#getter, number, transparent, getter},
  static const std::vector<PictureResource> table = {TORVEK_PICTURES(TORVEK_PICTURE_ROW)};
#undef TORVEK_PICTURE_ROW
  return table;
}

#undef TORVEK_PICTURES

}  // namespace torvek

namespace torvek {

void useAppPicturesInListBoxes() {
  setListBoxPictureProvider([](const std::string& name) -> const QImage* {
    for (const PictureResource& r : pictureResources()) {
      if (name == r.name) {
        // The getters cache their picture for the run, so the image stays put.
        const PicturePtr picture = r.getter();
        return picture ? &picture->drawable() : nullptr;
      }
    }
    return nullptr;
  });
}

}  // namespace torvek
