// The files a drag or the clipboard names are the files their URLs name,
// byte for byte, whatever the bytes of a name; a URL that names no file of
// this machine (another host, or a name cut by a zero byte) gives none.

#include "platform/MimeFiles.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/PictureClipboard.h"
#include "support/TempDir.h"

using namespace torvek;
using test::TempDir;

namespace {

// A list of URLs as another program offers it in a drag or on the
// clipboard: its bytes as they come. (Qt's own data would keep it as URLs.)
class UriList : public QMimeData {
 public:
  explicit UriList(const std::string& list) : list_(QByteArray::fromStdString(list)) {}
  bool hasFormat(const QString& type) const override { return type == kType; }
  QStringList formats() const override { return {kType}; }

 protected:
  QVariant retrieveData(const QString& type, QMetaType) const override {
    return type == kType ? QVariant(list_) : QVariant();
  }

 private:
  static constexpr QLatin1StringView kType{"text/uri-list"};
  QByteArray list_;
};

using Paths = std::vector<std::string>;

}  // namespace

TEST(MimeFiles, EachLocalFileUrlGivesTheBytesOfItsPath) {
  struct Case {
    const char* what;
    std::string list;
    Paths paths;
  } cases[] = {
      {"escapes of bytes that are no UTF-8", "file:///d/a%FF%FE%C3b.png\r\n", {"/d/a\xFF\xFE\xC3" "b.png"}},
      {"the same bytes unescaped", "file:///d/a\xFF\xFE\xC3" "b.png\r\n", {"/d/a\xFF\xFE\xC3" "b.png"}},
      {"UTF-8, a space and a percent sign", "file:///d/%C3%A9t%C3%A9%20x%25.png", {"/d/\xC3\xA9t\xC3\xA9 x%.png"}},
      {"an escape that is none", "file:///d/100%zz.png", {"/d/100%zz.png"}},
      {"this machine by name, or by no host", "FILE://LocalHost/d/x.png\nfile:/d/y.png", {"/d/x.png", "/d/y.png"}},
      {"a zero byte would cut the name", "file:///d/probe.pct%00.png\r\nfile:///d/b.png\r\n", {"/d/b.png"}},
      {"another host, another scheme, a comment, a relative path",
       "file://server/d/z.png\r\nhttp://h/d/w.png\r\n# file:///d/c.png\r\nfile:d/v.png\r\n", {}},
      {"a query or a fragment is no part of a name", "file:///d/q.png?x=1\r\nfile:///d/f.png#top", {"/d/q.png", "/d/f.png"}},
      {"order kept, blank lines skipped", "\r\nfile:///d/2.png\r\n\r\n  file:///d/1.png  \r\n", {"/d/2.png", "/d/1.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UriList data(c.list);
    EXPECT_EQ(platform::localFilePaths(&data), c.paths);
  }
  EXPECT_TRUE(platform::localFilePaths(nullptr).empty());
  // A program's own URLs give their paths back.
  QMimeData own;
  own.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/\u00E9t\u00E9 #1.png"))});
  EXPECT_EQ(platform::localFilePaths(&own), (Paths{"/d/\xC3\xA9t\xC3\xA9 #1.png"}));
}

TEST(MimeFiles, ADroppedOrCopiedNameThatIsNoUtf8OpensItsOwnFile) {
  TempDir dir;
  const std::string name = dir.file("a\xFF\xFE\xC3" "b.png");
  test::writeFile(name, "the picture");
  test::writeFile(dir.file("probe.pct"), "another file");
  const std::string url = "file://" + QByteArray::fromStdString(dir.path()).toPercentEncoding("/").toStdString();
  const std::string dropped = url + "/a%FF%FE%C3b.png\r\n";
  const std::string cut = url + "/probe.pct%00.png\r\n";

  platform::Canvas canvas;
  std::vector<Paths> drops;
  canvas.onDropFiles = [&](const Paths& paths) { drops.push_back(paths); };
  canvas.setAcceptsDrops(true);
  for (const std::string& list : {dropped, cut}) {
    const UriList data(list);
    // The drag enters the canvas first, which makes it the drop's target.
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &enter);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &drop);
  }
  ASSERT_EQ(drops, (std::vector<Paths>{{name}}));  // the name with a zero byte names no file
  EXPECT_EQ(test::readFile(drops.front().front()), "the picture");

  QGuiApplication::clipboard()->setMimeData(new UriList(dropped));
  EXPECT_EQ(platform::clipboardFiles(), Paths{name});
  QGuiApplication::clipboard()->setMimeData(new UriList(cut));
  EXPECT_EQ(platform::clipboardFiles(), Paths{});
  QGuiApplication::clipboard()->clear();
}
