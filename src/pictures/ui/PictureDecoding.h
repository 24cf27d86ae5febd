#pragma once
// The 16-bit decoders on displayable pictures: rows are decoded straight
// into the picture's memory. ReadRGBsurface and ReadRGBsurfaceBlackLikeWhite
// show their message through the dialog seam; pictureFromRGBsurface is the
// quiet form for callers that make their own picture and report on their own.

#include <QImage>
#include <cstdint>

#include "core/BinaryStream.h"
#include "pictures/RGBSurface.h"
#include "platform/Picture.h"

namespace torvek {

using platform::Picture;
using platform::PicturePtr;

// Where to decode into image (32-bit, opaque).
PixelTarget pixelTargetOf(QImage& image);
// Makes image a new 32-bit picture of the asked size for the readers.
PixelAllocator allocateImage(QImage& image);

// Fills picture, at its own size, from the stream's position in the
// stream's byte order. A missing stream or picture does nothing (and gives
// NoSurface); too few bytes show the decoder's message and leave picture and
// stream position alone. The caller turns the picture's transparency on
// where white must not be drawn.
SurfaceResult ReadRGBsurface(BinaryReader* stream, Picture* picture, bool topDown);
SurfaceResult ReadRGBsurfaceBlackLikeWhite(BinaryReader* stream, Picture* picture, bool topDown);

// A new width x height picture (at the depth gInternalColorDepth) decoded
// from the stream, or nullptr with result saying why: TooFewData (nothing
// read) or NoSurface (the size is not a picture's, or no memory for it).
PicturePtr pictureFromRGBsurface(BinaryReader& stream, int32_t width, int32_t height, bool topDown, WhiteRule rule,
                                 SurfaceResult& result);

}  // namespace torvek
