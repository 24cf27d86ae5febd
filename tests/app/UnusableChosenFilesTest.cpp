// Every command that takes a file or folder the user chose, in every window,
// fed every kind of unusable input the way the user gives it: through the
// file dialog, a Recent menu entry, the selected row of the installation
// list, a drop or a paste. For each pair the command says, in a message that
// names the file, why it cannot be used; asks nothing and shows no dialog
// beyond the ones it needs; returns; and changes no file and no document.
//
// The table is commands x inputs. An input that a kind of file cannot be
// (a StratMap.txt has no header, and no short one is refused) is left out
// in the table of kinds, which says why.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppTestFixture.h"
#include "btd/BTDTestBytes.h"
#include "btdwindow/WindowBTDEdit.h"
#include "core/Clipboard.h"
#include "files/FileProblem.h"
#include "gadgets/GadgetTestSupport.h"
#include "menus/MenuBar2.h"
#include "menus/MenuBar3.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "preview/WindowCCScreen.h"
#include "stratmap/StratMapLists.h"
#include "stratmapwindow/WindowStratMap.h"
#include "support/ArchiveTestData.h"
#include "support/FolderState.h"
#include "support/HangGuard.h"
#include "support/PictFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using namespace torvek;
using namespace torvek::test;
namespace fs = std::filesystem;

namespace {

// --- The inputs --------------------------------------------------------------------------

enum class Input { Empty, OneByte, Fifo, LinkToDevZero, NoReadPermission, Folder, DanglingLink, LinkLoop, Sparse2GiB,
                   CutHeader, CutIndex };

constexpr Input kInputs[] = {Input::Empty,        Input::OneByte,  Input::Fifo,     Input::LinkToDevZero,
                             Input::NoReadPermission, Input::Folder, Input::DanglingLink, Input::LinkLoop,
                             Input::Sparse2GiB,   Input::CutHeader, Input::CutIndex};

const char* inputName(Input input) {
  switch (input) {
    case Input::Empty: return "Empty";
    case Input::OneByte: return "OneByte";
    case Input::Fifo: return "Fifo";
    case Input::LinkToDevZero: return "LinkToDevZero";
    case Input::NoReadPermission: return "NoReadPermission";
    case Input::Folder: return "Folder";
    case Input::DanglingLink: return "DanglingLink";
    case Input::LinkLoop: return "LinkLoop";
    case Input::Sparse2GiB: return "Sparse2GiB";
    case Input::CutHeader: return "CutHeader";
    case Input::CutIndex: return "CutIndex";
  }
  return "";
}

// --- The kinds of file the commands take ------------------------------------------------

// Bytes of a file of the kind, or why the kind has no such file.
struct Cut {
  std::string bytes;
  const char* none = nullptr;  // set: no such input for the kind
};

struct Kind {
  const char* defaultName;  // the chosen item's name
  bool folder;              // the command takes a folder
  std::function<std::string()> sound;  // a usable file of the kind (a file inside, for a folder)
  Cut oneByte;
  Cut cutHeader;
  Cut cutIndex;
  // Folders only: where a cut file lies inside the chosen folder, and
  // whether an empty folder is refused (else why it is not).
  const char* cutFileInside = nullptr;
  const char* emptyFolderUsable = nullptr;
  // Usable files beside the cut one, so that the command gets as far as it.
  int usableFilesBeside = 0;
};

std::string stratMapSound() { return readFile(std::string(TORVEK_TEST_DATA_DIR) + "/stratmap/campaign-v0.txt"); }
std::string pixSound() { return pixArchive(sortedPixImages(3)); }
std::string gdgSound() {
  return gdgArchive({gadget("STRAMAPAREA00", 30, 40), gadget("STRAMAPAREA01", 70, 80)});
}
// A CC5-binary BTD: a header of stamp and map index (5 bytes), then its VL
// records of 32 bytes, which index the map's locations.
std::string btdSound() {
  return rawBinaryBTD(16, 12, {{2, 3, 50, "Bridge", 0xFD}, {20, 5, 100, "Church", 0xFF}}, "Hill", "Allies go",
                      "Axis stay");
}
std::string tgaSound() { return toolTga(4, 3, pixelBytes(12, 7)); }
std::string pictSound() { return pictFixture("tiny.pct"); }

const char* const kNoIndexTga = "a TGA file has no index";
const char* const kNoIndexPict = "a PICT file has no index";

const Kind kStratMapTxt{"Chosen.txt", false, stratMapSound,
                        {{}, "a StratMap.txt has no header: a short one is read as far as it goes"},
                        {{}, "a StratMap.txt has no header"},
                        {{}, "a StratMap.txt has no index"}};
const Kind kPix{"Chosen.pix", false, pixSound, {pixSound().substr(0, 1)}, {pixSound().substr(0, 10)},
                {pixSound().substr(0, 12 + 48 + 20)}};  // 3 entries told, 1 there
const Kind kGdg{"Chosen.gdg", false, gdgSound, {gdgSound().substr(0, 1)}, {gdgSound().substr(0, 10)},
                {gdgSound().substr(0, 12 + 44 + 30)}};  // 2 entries told, 1 there
const Kind kBtd{"Chosen.btd", false, btdSound, {btdSound().substr(0, 1)}, {btdSound().substr(0, 4)},
                {btdSound().substr(0, 5 + 32 + 16)}};
const Kind kTga{"Chosen.tga", false, tgaSound, {tgaSound().substr(0, 1)}, {tgaSound().substr(0, 10)},
                {{}, kNoIndexTga}};
const Kind kPict{"Chosen.pct", false, pictSound, {pictSound().substr(0, 1)}, {pictSound().substr(0, 300)},
                 {{}, kNoIndexPict}};

// The folder kinds get the file inputs in place of the folder, a folder the
// process may not read for NoReadPermission, an empty folder for Folder,
// and a folder holding one file of their kind cut short for the cut inputs.
const Kind kMapsFolder{"Chosen", true, [] { return std::string("10\r\nHill\r\n120 X Max\r\n90 Y Max\r\n"); },
                       {}, {{}, "a Maps folder's files are read when a map is chosen (see LoadBTD)"},
                       {{}, "a Maps folder's files are read when a map is chosen (see LoadBTD)"},
                       nullptr, "an installation without maps is an installation"};
const Kind kBtdFolder{"Chosen", true, btdSound, {}, {btdSound().substr(0, 4)}, {btdSound().substr(0, 5 + 32 + 16)},
                      "Cut.BTD"};
// A CCImages rebuild takes no folder of fewer than 16 TGA files.
const Kind kPixFolder{"Chosen", true, tgaSound, {}, {tgaSound().substr(0, 10)}, {{}, kNoIndexTga}, "Cut.tga",
                      nullptr, 16};
const Kind kGdgFolder{"Chosen", true, tgaSound, {}, {tgaSound().substr(0, 10)}, {{}, kNoIndexTga},
                      "0000 STRAMAPAREA00/Cut.tga"};

// --- What each pair must say ---------------------------------------------------------------

// A message that names the file and gives the reason.
struct Expect {
  std::string named;                // the name the message holds
  std::vector<std::string> reasons;  // one of these words (any letter case)
  bool contents = false;            // the reason lies in the contents: later dialogs may come first
};

// The program's words for a file that ends before what its header or index
// promises, whichever reader tells it.
const std::vector<std::string> kEndsEarly = {"unexpected end of file", "unexpected EOF", "too short", "too few"};

std::optional<Expect> expectFor(const Kind& kind, Input input, const std::string& name) {
  const auto check = [&](FileProblem problem) {
    const std::string words = kind.folder ? folderProblemText(problem, FolderUse::Read) : fileProblemText(problem);
    return Expect{name, {words}};
  };
  const auto cut = [&](const Cut& c) -> std::optional<Expect> {
    if (c.none) return std::nullopt;
    if (!kind.folder) return Expect{name, kEndsEarly, true};
    return Expect{fs::path(kind.cutFileInside).filename().string(), kEndsEarly, true};
  };
  switch (input) {
    case Input::Empty: return check(kind.folder ? FileProblem::NotFolder : FileProblem::Empty);
    case Input::OneByte:
      if (kind.folder) return check(FileProblem::NotFolder);
      if (kind.oneByte.none) return std::nullopt;
      return Expect{name, kEndsEarly, true};
    case Input::Fifo: return check(kind.folder ? FileProblem::NotFolder : FileProblem::Fifo);
    case Input::LinkToDevZero: return check(kind.folder ? FileProblem::NotFolder : FileProblem::Device);
    case Input::NoReadPermission: return check(FileProblem::NoPermission);
    case Input::Folder:
      if (!kind.folder) return check(FileProblem::Folder);
      if (kind.emptyFolderUsable) return std::nullopt;
      return Expect{name, {""}};  // the command's own words for a folder with nothing to use
    case Input::DanglingLink: return check(FileProblem::DanglingLink);
    case Input::LinkLoop: return check(FileProblem::LinkLoop);
    case Input::Sparse2GiB: return check(kind.folder ? FileProblem::NotFolder : FileProblem::TooLarge);
    case Input::CutHeader: return cut(kind.cutHeader);
    case Input::CutIndex: return cut(kind.cutIndex);
  }
  return std::nullopt;
}

// Puts the input at path. For NoReadPermission, rights then holds root's
// rights away, so that the file modes bind the process.
void makeInput(const Kind& kind, Input input, const std::string& path, std::optional<WithoutRootRights>& rights) {
  const auto cutInto = [&](const Cut& c) {
    if (!kind.folder) return writeFile(path, c.bytes);
    const fs::path inside = fs::path(path) / kind.cutFileInside;
    fs::create_directories(inside.parent_path());
    writeFile(inside.string(), c.bytes);
    for (int i = 0; i < kind.usableFilesBeside; ++i)
      writeFile((inside.parent_path() / ("Usable" + std::to_string(i) + inside.extension().string())).string(),
                kind.sound());
  };
  switch (input) {
    case Input::Empty: writeFile(path, ""); break;
    case Input::OneByte: writeFile(path, kind.folder ? std::string("x") : kind.oneByte.bytes); break;
    case Input::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Input::LinkToDevZero: fs::create_symlink("/dev/zero", path); break;
    case Input::NoReadPermission:
      if (kind.folder) {
        fs::create_directory(path);
        writeFile(path + "/" + (kind.cutFileInside ? fs::path(kind.cutFileInside).filename().string() : "Hill.TXT"),
                  kind.sound());
      } else {
        writeFile(path, kind.sound());
      }
      ASSERT_EQ(::chmod(path.c_str(), 0), 0);
      rights.emplace();
      break;
    case Input::Folder: fs::create_directory(path); break;
    case Input::DanglingLink: fs::create_symlink(path + ".gone", path); break;
    case Input::LinkLoop: fs::create_symlink(path, path); break;
    case Input::Sparse2GiB:
      writeFile(path, kind.folder ? std::string() : kind.sound());
      fs::resize_file(path, uintmax_t(2) << 30);
      break;
    case Input::CutHeader: cutInto(kind.cutHeader); break;
    case Input::CutIndex: cutInto(kind.cutIndex); break;
  }
}

// --- The commands -----------------------------------------------------------------------------

enum class Way { Dialog, Recent, MapRow, InstallationRow, Drop, Paste };
enum class Bar { BTD, StratMap, Preview };
// When a command may show dialogs after the one that chose the input: never
// (it checks the input first), or only when the input's problem lies in its
// contents, which a command may read once it has its output's place.
enum class Later { Never, ForContents, Always };

struct Command {
  const char* name;
  const Kind* kind;
  Way way;
  Bar bar;
  const char* item;  // the menu item, or the recent array
  RecentKind recent = RecentKind::Stratmaps;
  const char* fixedName = nullptr;  // the name the input must have
  Later later = Later::Never;
  const char* laterAnswer = nullptr;  // relative to the test's folder
};

const Command kCommands[] = {
    // The BTD window.
    {"SelectMapsFolder", &kMapsFolder, Way::Dialog, Bar::BTD, "FileSelectInstallation"},
    {"RecentInstallation", &kMapsFolder, Way::Recent, Bar::BTD, "MenuRecentInstallation", RecentKind::Installations},
    {"LoadBTDOfSelectedMap", &kBtd, Way::MapRow, Bar::BTD, "FileLoadBTD", {}, "Hill.BTD"},
    {"ImportBTD", &kBtd, Way::Dialog, Bar::BTD, "FileImportBTD"},
    {"ConvertBTDFolder", &kBtdFolder, Way::Dialog, Bar::BTD, "FolderConvertBTDCC4toCCWaR", {}, nullptr,
     Later::Always, "out"},
    {"LoadStratMapOfInstallation", &kStratMapTxt, Way::InstallationRow, Bar::BTD, "FileLoadStratMaptxt", {},
     "StratMap.txt"},
    // The StratMap window.
    {"LoadStratMap", &kStratMapTxt, Way::Dialog, Bar::StratMap, "FileLoadStratMaptxt"},
    {"RecentStratMap", &kStratMapTxt, Way::Recent, Bar::StratMap, "MenuRecentStratmap", RecentKind::Stratmaps},
    {"AddCCImages", &kPix, Way::Dialog, Bar::StratMap, "FileLoadCCImagespix"},
    {"RecentCCImages", &kPix, Way::Recent, Bar::StratMap, "Menu2RecentCCImages", RecentKind::CCImages},
    {"AddScrnGadg", &kGdg, Way::Dialog, Bar::StratMap, "FileLoadScrngadggdg"},
    {"RecentScrnGadg", &kGdg, Way::Recent, Bar::StratMap, "Menu2RecentScrnGadg", RecentKind::ScrnGadg},
    {"ExtractCCImages", &kPix, Way::Dialog, Bar::StratMap, "FileToolPixExtract"},
    {"RebuildCCImages", &kPixFolder, Way::Dialog, Bar::StratMap, "FileToolPixRebuild", {}, nullptr,
     Later::ForContents, "out/New.pix"},
    {"ExtractScrnGadg", &kGdg, Way::Dialog, Bar::StratMap, "FileToolGDGExtract"},
    {"RebuildScrnGadg", &kGdgFolder, Way::Dialog, Bar::StratMap, "FileToolGDGRebuild", {}, nullptr,
     Later::ForContents, "out/New.gdg"},
    // The gadget preview.
    {"PreviewAddCCImages", &kPix, Way::Dialog, Bar::Preview, "FileLoadCCImagespix"},
    {"PreviewRecentCCImages", &kPix, Way::Recent, Bar::Preview, "Menu3RecentCCImages", RecentKind::CCImages},
    {"PreviewAddScrnGadg", &kGdg, Way::Dialog, Bar::Preview, "FileLoadScrngadggdg"},
    {"PreviewRecentScrnGadg", &kGdg, Way::Recent, Bar::Preview, "Menu3RecentScrnGadg", RecentKind::ScrnGadg},
    {"ImportTarga", &kTga, Way::Dialog, Bar::Preview, "FileImportTarga"},
    {"RecentTarga", &kTga, Way::Recent, Bar::Preview, "Menu3RecentTarga", RecentKind::Targas},
    {"ImportPicture", &kPict, Way::Dialog, Bar::Preview, "FileImportPicture"},
    {"RecentPicture", &kPict, Way::Recent, Bar::Preview, "Menu3RecentPicture", RecentKind::Pictures},
    {"DropTga", &kTga, Way::Drop, Bar::Preview, nullptr},
    {"DropPict", &kPict, Way::Drop, Bar::Preview, nullptr},
    {"PasteTga", &kTga, Way::Paste, Bar::Preview, "EditPaste"},
    {"PastePict", &kPict, Way::Paste, Bar::Preview, "EditPaste"},
};

// --- What must not change ------------------------------------------------------------------

std::string cellsOf(const ListBoxData& list) {
  std::string text;
  for (int32_t r = 0; r < list.ListCount(); ++r) {
    for (int32_t c = 0; c < list.ColumnCount(); ++c) text += list.CellRef(r, c) + "\t";
    text += "\n";
  }
  return text;
}

std::string hashed(const std::string& text) { return std::to_string(std::hash<std::string>{}(text)); }

using Documents = std::map<std::string, std::string>;

std::string join(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += "\n  \"" + item + "\"";
  return text.empty() ? " (none)" : text;
}

// The entries that differ, as "key: before -> after" (empty when none).
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  std::map<std::string, std::pair<std::string, std::string>> changed;
  for (const auto& [key, value] : before) changed[key].first = value;
  for (const auto& [key, value] : after) changed[key].second = value;
  std::string text;
  for (const auto& [key, values] : changed)
    if (values.first != values.second)
      text += "\n  " + key + ": " + (values.first.empty() ? "-" : values.first.substr(0, 120)) + " -> " +
              (values.second.empty() ? "-" : values.second.substr(0, 120));
  return text;
}

struct Pair {
  size_t command;
  Input input;
};

class UnusableChosenFiles : public AppTest, public ::testing::WithParamInterface<Pair> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    setUi(&ui);
    setClipboard(&clip);
    app->deliverOpenEvent();
    settle();
    btd = &WindowBTDEdit::instance();
    // Reachable by the user the no-permission inputs run as, with the
    // StratMap.txt the commands start from: that user may not reach the
    // checkout's fixtures.
    ::chmod(dir.path().c_str(), 0755);
    writeFile(dir.file("StratMap.txt"), stratMapSound());
  }

  void TearDown() override {
    rights.reset();
    for (platform::Window* w : platform::Window::openWindows())
      if (auto* sm = dynamic_cast<WindowStratMap*>(w)) sm->document().MarkChanged(false);
    if (btd->document().changed()) ui.yesNoAnswers.push_back(true);
    closeAllWindows();
    setClipboard(nullptr);
    setUi(nullptr);
    AppTest::TearDown();
  }

  WindowStratMap* stratMap() {
    if (!sm) {
      sm = app->CreateNewWindowStratMap(std::nullopt);
      settle();
      EXPECT_TRUE(sm->LoadStratMapTXT(dir.file("StratMap.txt")));
      settle();
    }
    return sm;
  }

  WindowCCScreen* preview() {
    if (!pv) {
      WindowStratMap* w = stratMap();
      choose(w, MenuBar2::instance(), "ShowWindowsGadgPreview");
      pv = dynamic_cast<WindowCCScreen*>(w->previewWindow());
      EXPECT_NE(pv, nullptr);
    }
    return pv;
  }

  platform::Window* windowOf(Bar bar) {
    switch (bar) {
      case Bar::BTD: return btd;
      case Bar::StratMap: return stratMap();
      case Bar::Preview: return preview();
    }
    return nullptr;
  }

  // Chooses the item as the user does: enabled by the window's pass first.
  void choose(platform::Window* window, MenuBarModel& bar, const std::string& name, int32_t index = -1) {
    MenuItem* item = index >= 0 ? bar.find(name, index) : bar.find(name);
    ASSERT_NE(item, nullptr) << name;
    platform::Application::enableMenuItems(window, bar);
    ASSERT_TRUE(item->enabled()) << name << " cannot be chosen";
    platform::Application::dispatchMenuItem(window, *item);
  }

  MenuBarModel& barOf(Bar bar) {
    switch (bar) {
      case Bar::BTD: return this->bar;
      case Bar::StratMap: return MenuBar2::instance();
      case Bar::Preview: return MenuBar3::instance();
    }
    return this->bar;
  }

  // The folder of the installation list's rows; its map Hill has a data file.
  std::string mapsFolder() {
    const std::string maps = dir.file("maps");
    fs::create_directory(maps);
    writeFile(maps + "/Hill.TXT", crlfLines({"10", "Hill Top", "120 X Max", "90 Y Max", "rest"}));
    return maps;
  }

  // Where the input lies.
  std::string inputPath(const Command& c) {
    if (c.way == Way::MapRow || c.way == Way::InstallationRow) return mapsFolder() + "/" + c.fixedName;
    fs::create_directory(dir.file("in"));
    return dir.file("in") + "/" + (c.fixedName ? c.fixedName : c.kind->defaultName);
  }

  // What the command needs before the input is given: the installation row,
  // the StratMap window, the preview.
  void prepare(const Command& c) {
    InstallationList& list = btd->installations();
    if (c.way == Way::MapRow || c.way == Way::InstallationRow) {
      ASSERT_TRUE(list.AddInstallationToList(dir.file("maps")));
      const int32_t row = list.data().ListCount() - 1;
      list.data().setListIndex(row);
      if (c.way == Way::MapRow) {
        list.data().setExpanded(row, true);
        ASSERT_EQ(list.data().Cell(row + 1, 1), "Hill");
        list.data().setListIndex(row + 1);
      }
    }
    windowOf(c.bar);
  }

  void putInRecentMenu(const Command& c, const std::string& path) {
    appSettings().addToRecent(c.recent, path);
    switch (c.recent) {
      case RecentKind::Installations: app->PopulateMenuRecentInstallations(); break;
      case RecentKind::Stratmaps: stratMap()->PopulateMenuRecentStratmaps(); break;
      case RecentKind::CCImages: stratMap()->PopulateMenuRecentCCImages(); break;
      case RecentKind::ScrnGadg: stratMap()->PopulateMenuRecentScrnGadg(); break;
      case RecentKind::Targas: preview()->PopulateMenuRecentTarga(); break;
      case RecentKind::Pictures: preview()->PopulateMenuRecentPicture(); break;
    }
    const MenuItem* first = barOf(c.bar).find(c.item, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->text(), path);
  }

  // Gives the input to the command the way the user does.
  void give(const Command& c, const std::string& path, bool laterAnswers) {
    platform::Window* window = windowOf(c.bar);
    switch (c.way) {
      case Way::Dialog:
        ui.pathAnswers.push_back(path);
        if (laterAnswers && c.laterAnswer) ui.pathAnswers.push_back(dir.file(c.laterAnswer));
        choose(window, barOf(c.bar), c.item);
        break;
      case Way::Recent: choose(window, barOf(c.bar), c.item, 0); break;
      case Way::MapRow:
      case Way::InstallationRow: choose(window, barOf(c.bar), c.item); break;
      case Way::Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        auto* canvas = platform::control<platform::Canvas>(window, "CanvasScreen");
        // The drag enters the canvas first, which makes it the drop's target.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &enter);
        EXPECT_TRUE(enter.isAccepted()) << "the canvas takes no dropped file";
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &drop);
        break;
      }
      case Way::Paste: {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QGuiApplication::clipboard()->setMimeData(data);
        choose(window, barOf(c.bar), c.item);
        break;
      }
    }
    settle();
    // A picture is decoded while the program goes on.
    if (pv) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !pv || !pv->backdropReading(); }, 60000));
    }
    settle();
  }

  Documents documents() {
    Documents d;
    const BTDDocument& doc = btd->document();
    const BTDFieldTexts& f = doc.fields();
    d["BTD"] = doc.path() + " changed " + std::to_string(doc.changed()) + " undo " +
               std::to_string(doc.undoAvailable()) + " " +
               hashed(f.version + "|" + f.mapIndex + "|" + f.mapName + "|" + f.briefingAllied + "|" +
                      f.briefingAxis + "|" + cellsOf(doc.vls()));
    d["installations"] = cellsOf(btd->installations().data());
    int stratMapWindows = 0;
    for (platform::Window* w : platform::Window::openWindows()) {
      auto* window = dynamic_cast<WindowStratMap*>(w);
      if (!window || window->isClosed()) continue;
      ++stratMapWindows;
      const StratMapDocument& doc = window->document();
      std::string lists;
      for (SmList which : kAllSmLists) lists += cellsOf(doc.list(which));
      const StratMapGadgets& g = window->gadgets();
      d["StratMap " + std::to_string(stratMapWindows)] =
          doc.path() + " changed " + std::to_string(doc.changed()) + " undo " +
          std::to_string(doc.undoAvailable()) + " " + hashed(lists) + " gdg " +
          g.scrnGadg().path() + " " + std::to_string(g.scrnGadg().entryCount()) + " pix " + g.ccImagesPath() + " " +
          std::to_string(g.ccImagesEntryCount()) + " backdrop " + std::to_string(g.backdrop() != nullptr);
    }
    if (pv) d["preview"] = pv->title();
    for (int k = 0; k < kRecentKindCount; ++k) {
      std::string recent;
      for (const std::string& path : appSettings().recentList(static_cast<RecentKind>(k)))
        if (!path.empty()) recent += path + ";";
      d["recent list " + std::to_string(k)] = recent;
    }
    return d;
  }

  ScriptedUi ui;
  MemoryClipboard clip;
  TempDir dir;
  WindowBTDEdit* btd = nullptr;
  WindowStratMap* sm = nullptr;
  WindowCCScreen* pv = nullptr;
  std::optional<WithoutRootRights> rights;
};

bool containsWords(const std::string& message, const std::string& words) {
  const auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return s;
  };
  return lower(message).find(lower(words)) != std::string::npos;
}

}  // namespace

TEST_P(UnusableChosenFiles, IsToldByNameAndReasonAndChangesNothing) {
  const Command& c = kCommands[GetParam().command];
  const Input input = GetParam().input;
  const std::string path = inputPath(c);
  if (c.laterAnswer) fs::create_directories(dir.file("out"));
  const std::optional<Expect> expect = expectFor(*c.kind, input, fs::path(path).filename().string());
  ASSERT_TRUE(expect);

  makeInput(*c.kind, input, path, rights);
  if (rights && !rights->bound()) GTEST_SKIP() << "the input cannot be made unreadable for this process";
  prepare(c);
  if (c.way == Way::Recent) putInRecentMenu(c, path);
  ui.messages.clear();
  ui.dialogs.clear();
  ui.questions.clear();
  const auto filesBefore = folderState(dir.path());
  const Documents documentsBefore = documents();

  const bool laterAnswers = c.later == Later::Always || (c.later == Later::ForContents && expect->contents);
  {
    HangGuard guard(60, "a command given a file or folder that cannot be used");
    give(c, path, laterAnswers);
  }

  const bool told = std::any_of(ui.messages.begin(), ui.messages.end(), [&](const std::string& m) {
    return m.find(expect->named) != std::string::npos &&
           std::any_of(expect->reasons.begin(), expect->reasons.end(),
                       [&](const std::string& words) { return containsWords(m, words); });
  });
  EXPECT_TRUE(told) << "a message naming '" << expect->named << "' with " << join(expect->reasons)
                    << "\nmessages:" << join(ui.messages);
  EXPECT_EQ(ui.questions, std::vector<std::string>{});
  const size_t dialogs = (c.way == Way::Dialog ? 1u : 0u) + (laterAnswers && c.laterAnswer ? 1u : 0u);
  EXPECT_LE(ui.dialogs.size(), dialogs) << "dialogs shown:" << join(ui.dialogKinds);
  EXPECT_EQ(differences(filesBefore, folderState(dir.path())), "") << "files changed";
  EXPECT_EQ(differences(documentsBefore, documents()), "") << "documents changed";
  rights.reset();
}

namespace {

std::vector<Pair> everyPair() {
  std::vector<Pair> pairs;
  for (size_t c = 0; c < std::size(kCommands); ++c)
    for (Input input : kInputs)
      if (expectFor(*kCommands[c].kind, input, "")) pairs.push_back({c, input});
  return pairs;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryCommand, UnusableChosenFiles, ::testing::ValuesIn(everyPair()),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                           return std::string(kCommands[info.param.command].name) + "_" +
                                  inputName(info.param.input);
                         });
