#pragma once
// Data another program hands over in a drag or on the clipboard, as the
// system gives it to the editor: the bytes of a picture file in each format
// the program offers, from which Qt makes its decoded picture only when
// that is asked for, decoding them there and then as Qt does for such data.

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <utility>
#include <vector>

namespace torvek::test {

class OtherProgramsData : public QMimeData {
 public:
  // Each offered format: its mime type and the bytes it gives.
  using Offered = std::vector<std::pair<QString, QByteArray>>;
  explicit OtherProgramsData(Offered offered) : offered_(std::move(offered)) {}

  QStringList formats() const override;
  bool hasFormat(const QString& type) const override { return formats().contains(type); }
  // How often the decoded picture was asked for.
  int decodings() const { return decodings_; }

 protected:
  QVariant retrieveData(const QString& type, QMetaType wanted) const override;

 private:
  Offered offered_;
  mutable int decodings_ = 0;
};

}  // namespace torvek::test
