#include "platform/IconFiles.h"

#include <QIconEngine>
#include <QPainter>
#include <QPaintDevice>
#include <algorithm>
#include <set>
#include <utility>

namespace torvek::platform {
namespace {

// Hands every request to a QIcon that is given a file when the first
// request that it serves comes.
class IconFilesEngine : public QIconEngine {
 public:
  IconFilesEngine(QString pattern, std::vector<int> sizes) : pattern_(std::move(pattern)), sizes_(std::move(sizes)) {
    std::sort(sizes_.begin(), sizes_.end());
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (sizes_.empty()) return {};
    readSide(sizeFor(size));
    // At a ratio of 1 the icon asks its engine for exactly this size.
    return read_.pixmap(size, 1.0, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (sizes_.empty()) return {};
    const int side = sizeFor(size);
    QSize actual(side, side);
    if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }

  // Files count as pictures of the normal mode, off state.
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> out;
    if (mode != QIcon::Normal || state != QIcon::Off) return out;
    for (int side : sizes_) out.append(QSize(side, side));
    return out;
  }

  bool isNull() override { return sizes_.empty(); }
  QString key() const override { return QStringLiteral("IconFilesEngine"); }
  QIconEngine* clone() const override { return new IconFilesEngine(*this); }

 private:
  // The size whose picture answers a request for size: the smallest that
  // covers its area, else the largest (the rule of Qt's own engine).
  int sizeFor(const QSize& size) const {
    const qint64 wanted = qint64{size.width()} * size.height();
    for (int side : sizes_)
      if (qint64{side} * side >= wanted) return side;
    return sizes_.back();
  }

  void readSide(int side) {
    if (!readSizes_.insert(side).second) return;
    read_.addFile(pattern_.arg(side), QSize(side, side));
  }

  QString pattern_;
  std::vector<int> sizes_;
  QIcon read_;
  std::set<int> readSizes_;
};

}  // namespace

QIcon iconFromFiles(const QString& pattern, const std::vector<int>& sizes) {
  return QIcon(new IconFilesEngine(pattern, sizes));
}

}  // namespace torvek::platform
