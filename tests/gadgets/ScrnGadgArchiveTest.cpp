#include "gadgets/ScrnGadgArchive.h"

#include <gtest/gtest.h>

#include "gadgets/GadgetTestSupport.h"
#include "gadgets/ScrnGadgLoad.h"

using namespace torvek;
using namespace torvek::test;

TEST(ScrnGadgArchive, ARowWithoutImageIsGivenItBackForDrawing) {
  TempDir dir;
  const std::string path = dir.path() + "/ScrnGadg.gdg";
  writeFile(path, gdgArchive({gadget("STRAMAPAREA00", 6, 5), gadget("STRAMAPAREA01", 7, 5)}));
  StratMapDocument doc;
  setRows(doc, SmList::SM, {mapRow(0), mapRow(1)});
  ScrnGadgArchive archive;
  {
    auto stream = BinaryReader::openFile(path);
    ASSERT_TRUE(loadScrnGadg(doc, archive, *stream, path, defaultSettings()).adopted);
  }
  ListBoxData& list = doc.list(SmList::SM);
  const GadgetImagePtr decoded = gadgetImagePtrOf(list.CellTag(1, MapCol::GdgOffset));
  ASSERT_TRUE(decoded);

  // As after an undo: the offset text is back, the image is not. The image
  // of the load is given back from the archive's cache...
  list.setCellTag(1, MapCol::GdgOffset, {});
  EXPECT_EQ(archive.rowImage(list, 1, MapCol::GdgOffset), decoded);
  EXPECT_EQ(gadgetImagePtrOf(list.CellTag(1, MapCol::GdgOffset)), decoded);

  // ...and an offset the load never read is read from the file.
  list.setCell(0, MapCol::GdgOffset, list.Cell(1, MapCol::GdgOffset));
  list.setCellTag(0, MapCol::GdgOffset, {});
  archive.adopt(path, 2);  // an empty cache
  const GadgetImagePtr fromFile = archive.rowImage(list, 0, MapCol::GdgOffset);
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->width(), 7);

  // No offset text, or no archive: nothing.
  list.setCell(0, MapCol::GdgOffset, "1234");
  list.setCellTag(0, MapCol::GdgOffset, {});
  EXPECT_EQ(archive.rowImage(list, 0, MapCol::GdgOffset), nullptr);
  ScrnGadgArchive none;
  list.setCellTag(1, MapCol::GdgOffset, {});
  EXPECT_EQ(none.rowImage(list, 1, MapCol::GdgOffset), nullptr);
}
