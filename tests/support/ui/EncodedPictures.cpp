/*
 * Saves an image through a QBuffer into a QByteArray; a failed save fails the test, naming the
 * format.
 */
#include "support/ui/EncodedPictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>

namespace torvek::test {

std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes.toStdString();
}

}  // namespace torvek::test
