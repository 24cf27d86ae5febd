#include "pictdecoder/PictPicture.h"

#include <wand/MagickWand.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "pictures/PictOpcodes.h"

namespace torvek {
namespace {

// ImageMagick's rules for this program, added to whatever policy the system
// gives it. The module loader asks for read and write rights on the module
// it loads; the PICT coder itself may only read.
constexpr const char* kPolicy = R"(<policymap>
  <policy domain="coder" rights="none" pattern="*"/>
  <policy domain="coder" rights="read" pattern="PICT"/>
  <policy domain="module" rights="none" pattern="*"/>
  <policy domain="module" rights="read | write" pattern="PICT"/>
  <policy domain="delegate" rights="none" pattern="*"/>
  <policy domain="filter" rights="none" pattern="*"/>
  <policy domain="path" rights="none" pattern="@*"/>
</policymap>)";

// Formats and helpers an attacker would aim at; the policy must refuse each.
constexpr const char* kOtherCoders[] = {"MVG", "MSL", "URL", "HTTPS", "EPHEMERAL", "INLINE", "TEXT",
                                        "SVG", "PS",  "PDF", "PNG",   "JPEG"};
constexpr const char* kDelegates[] = {"ps:alpha", "eps", "pdf", "https:decode", "svg:decode", "html"};

bool allowed(PolicyDomain domain, PolicyRights rights, const char* pattern) {
  return IsRightsAuthorized(domain, rights, pattern) != MagickFalse;
}

uint64_t limitOf(ResourceType type) { return static_cast<uint64_t>(GetMagickResourceLimit(type)); }

PictReaderSafety setUp() {
  PictReaderSafety s;
  // Without signal handlers of its own (MagickWandGenesis asks for none).
  MagickWandGenesis();
  ExceptionInfo* exception = AcquireExceptionInfo();
  s.policyInstalled = SetMagickSecurityPolicy(kPolicy, exception) != MagickFalse;
  exception = DestroyExceptionInfo(exception);

  // ImageMagick keeps the lower of these and the system policy's values.
  // The pixels must fit in memory: no memory-mapped or disk cache. One
  // thread, since reads come one at a time.
  SetMagickResourceLimit(WidthResource, kPictMaxSide);
  SetMagickResourceLimit(HeightResource, kPictMaxSide);
  SetMagickResourceLimit(AreaResource, kPictImageMagickArea);
  SetMagickResourceLimit(MemoryResource, kPictMaxMemory);
  SetMagickResourceLimit(MapResource, 0);
  SetMagickResourceLimit(DiskResource, 0);
  SetMagickResourceLimit(ThreadResource, 1);
  s.widthLimit = limitOf(WidthResource);
  s.heightLimit = limitOf(HeightResource);
  s.areaLimit = limitOf(AreaResource);
  s.memoryLimit = limitOf(MemoryResource);
  s.mapLimit = limitOf(MapResource);
  s.diskLimit = limitOf(DiskResource);
  s.threadLimit = limitOf(ThreadResource);

  // Checked by asking ImageMagick, whatever the call above answered.
  s.readsPict = allowed(CoderPolicyDomain, ReadPolicyRights, "PICT");
  s.refusesOtherCoders = !allowed(CoderPolicyDomain, WritePolicyRights, "PICT");
  s.refusesOtherModules = true;
  for (const char* coder : kOtherCoders) {
    if (allowed(CoderPolicyDomain, ReadPolicyRights, coder) || allowed(CoderPolicyDomain, WritePolicyRights, coder))
      s.refusesOtherCoders = false;
    if (allowed(ModulePolicyDomain, ReadPolicyRights, coder)) s.refusesOtherModules = false;
  }
  s.refusesDelegates = true;
  for (const char* delegate : kDelegates) {
    if (allowed(DelegatePolicyDomain, ExecutePolicyRights, delegate)) s.refusesDelegates = false;
  }
  s.refusesIndirectPaths = !allowed(PathPolicyDomain, ReadPolicyRights, "@/etc/passwd");
  return s;
}

using Wand = std::unique_ptr<MagickWand, MagickWand* (*)(MagickWand*)>;

// ImageMagick's reason, without the place in its own sources it names
// after " @ " and without the quoted file name, which is empty for a read
// from memory.
std::string reasonOf(MagickWand* wand) {
  ExceptionType severity = UndefinedException;
  char* text = MagickGetException(wand, &severity);
  std::string reason = text ? text : "";
  if (text) MagickRelinquishMemory(text);
  if (const size_t at = reason.find(" @ "); at != std::string::npos) reason.erase(at);
  if (reason.ends_with(" `'")) reason.erase(reason.size() - 3);
  return reason;
}

}  // namespace

bool PictReaderSafety::usable() const {
  return policyInstalled && readsPict && refusesOtherCoders && refusesOtherModules && refusesDelegates &&
         refusesIndirectPaths && widthLimit <= kPictMaxSide && heightLimit <= kPictMaxSide &&
         areaLimit <= kPictImageMagickArea && memoryLimit <= kPictMaxMemory && mapLimit == 0 && diskLimit == 0;
}

const PictReaderSafety& pictReaderSafety() {
  // Set up once, before the first read, whichever thread comes first.
  static const PictReaderSafety safety = setUp();
  return safety;
}

namespace {

DecoderStatus verdictBeforeDecoding(std::span<const unsigned char> bytes, std::string* forImageMagick) {
  if (const DecoderStatus verdict = pictVerdictFromFrame(bytes); verdict != DecoderStatus::Ok) return verdict;
  if (!pictReaderSafety().usable()) return DecoderStatus::Unavailable;
  if (walkPictOpcodes(bytes, forImageMagick) == PictEnd::CutShort) return DecoderStatus::CutShort;
  return DecoderStatus::Ok;
}

}  // namespace

DecoderStatus pictVerdictBeforeDecoding(std::span<const unsigned char> bytes) {
  return verdictBeforeDecoding(bytes, nullptr);
}

PictPicture decodePictPicture(std::span<const unsigned char> file) {
  PictPicture out;
  // What ImageMagick reads: the file, or a copy with some rows written out
  // otherwise (pictures/PictOpcodes.h).
  std::string changed;
  out.status = verdictBeforeDecoding(file, &changed);
  if (out.status == DecoderStatus::TooLarge) {
    if (const std::optional<PictFrame> frame = readPictFrame(file)) out.frame = *frame;
  }
  if (out.status != DecoderStatus::Ok) return out;
  const std::span<const unsigned char> bytes =
      changed.empty() ? file : std::span(reinterpret_cast<const unsigned char*>(changed.data()), changed.size());
  out.status = DecoderStatus::Refused;
  Wand wand(NewMagickWand(), DestroyMagickWand);
  if (!wand) return out;
  // The format is set, so ImageMagick never guesses it from the bytes.
  if (MagickSetFormat(wand.get(), "PICT") == MagickFalse ||
      MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) {
    out.detail = reasonOf(wand.get());
    return out;
  }
  // A read that succeeds may still have reported an error or a warning:
  // part of the picture was not decoded (QuickTime JPEG data, say, which
  // only the JPEG coder reads) and stands black in what was read.
  if (MagickGetExceptionType(wand.get()) != UndefinedException) {
    out.detail = reasonOf(wand.get());
    return out;
  }
  MagickSetFirstIterator(wand.get());
  const size_t width = MagickGetImageWidth(wand.get());
  const size_t height = MagickGetImageHeight(wand.get());
  if (!pictSizeAllowed(static_cast<int64_t>(width), static_cast<int64_t>(height))) {
    out.detail = "the picture is larger than its limits";
    return out;
  }
  // Straight into the picture: four bytes a pixel, the pad byte ("P")
  // written as 0, in the order that makes 0x00RRGGBB in this machine's
  // byte order.
  constexpr const char* kPixelMap = std::endian::native == std::endian::little ? "BGRP" : "PRGB";
  PixelBuffer picture;
  picture.pixels.resize(width * height);
  if (MagickExportImagePixels(wand.get(), 0, 0, width, height, kPixelMap, CharPixel, picture.pixels.data()) ==
      MagickFalse) {
    out.detail = reasonOf(wand.get());
    return out;
  }
  picture.width = static_cast<int32_t>(width);
  picture.height = static_cast<int32_t>(height);
  out.picture = std::move(picture);
  out.status = DecoderStatus::Ok;
  return out;
}

}  // namespace torvek
