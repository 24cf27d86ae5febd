#pragma once
// The PICT decoder program's answer for what decoding gave
// (decoderprocess/DecoderReply.h): a picture as opaque 32-bit rows, a frame
// over the limits as its size, or the status and its reason. A picture
// without a size the editor reads is answered as refused.

#include <string>

#include "pictures/PictFrame.h"

namespace torvek {

std::string pictAnswer(const PictPicture& read);

}  // namespace torvek
