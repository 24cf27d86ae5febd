#pragma once
// A row's gadget image: the first image of its gadget in the loaded
// ScrnGadg.gdg, decoded with white (and, with the black rule, near-black)
// transparent. It is held as the tag of the row's GDG-offset cell, always as
// a GadgetImagePtr, so the fit and check rules read its size and the preview
// draws it without reading the archive again.
//
// The plain library only needs the size; how the pixels are held is the
// decoder's choice: the windows decode straight into displayable pictures
// (gadgets/ui/GadgetPictures.h), tests and tools into pixel buffers.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/BinaryStream.h"
#include "core/PixelBuffer.h"
#include "pictures/RGBSurface.h"

namespace torvek {

class GadgetImage {
 public:
  virtual ~GadgetImage() = default;
  virtual int32_t width() const = 0;
  virtual int32_t height() const = 0;
};
using GadgetImagePtr = std::shared_ptr<const GadgetImage>;

// The gadget image a cell tag holds, or nullptr (no tag, or a tag of another
// kind, such as a difference mark).
const GadgetImage* gadgetImageOf(const std::any& tag);
GadgetImagePtr gadgetImagePtrOf(const std::any& tag);

// Makes an image of width x height from the stream's position, which holds
// at least width * height * 2 bytes (the caller checked); nullptr and the
// reason in result when it cannot (TooFewData, NoSurface).
using GadgetImageDecoder =
    std::function<GadgetImagePtr(BinaryReader& stream, int32_t width, int32_t height, WhiteRule rule,
                                 SurfaceResult& result)>;

// An image held as plain 0x00RRGGBB pixels, top row first; white stands for
// transparent.
class PixelGadgetImage : public GadgetImage {
 public:
  explicit PixelGadgetImage(PixelBuffer pixels) : pixels_(std::move(pixels)) {}
  int32_t width() const override { return pixels_.width; }
  int32_t height() const override { return pixels_.height; }
  const PixelBuffer& pixels() const { return pixels_; }

 private:
  PixelBuffer pixels_;
};
// The plain library's decoder: PixelGadgetImage.
GadgetImageDecoder pixelGadgetImageDecoder();

// Why a row got no gadget image.
enum class GadgetImageError : uint8_t {
  None,
  TableOutsideFile,   // the table offset, or its first 16-byte record, lies past the end
  NoPicture,          // a width or height below 1, or too large a picture
  PixelsOutsideFile,  // the pixel offset lies at or past the end
  TooFewPixels,       // fewer than width * height * 2 bytes from the pixel offset
};

struct GadgetImageRead {
  GadgetImagePtr image;  // set only with error None
  GadgetImageError error = GadgetImageError::TableOutsideFile;
};

// Decodes the first image of the gadget whose image table starts at
// tableOffset. Every offset and size is checked against the stream's length
// in 64 bits before a picture is made, so a damaged archive never makes the
// reader allocate or read beyond its data.
GadgetImageRead readGadgetImage(BinaryReader& stream, uint32_t tableOffset, WhiteRule rule,
                                const GadgetImageDecoder& decoder);

}  // namespace torvek
