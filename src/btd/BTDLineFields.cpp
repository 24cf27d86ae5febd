#include "btd/BTDLineFields.h"

#include <algorithm>

#include "core/TextLines.h"

namespace torvek {
namespace {

constexpr char CR = 13;
constexpr char LF = 10;
constexpr char TAB = 9;
// A piece of the stream at a time: small beside the file, large beside a
// value.
constexpr uint64_t kPieceBytes = 64 * 1024;

bool isSpecial(char c) { return c == TAB || c == CR || c == LF; }

}  // namespace

bool BTDLineFields::refill() {
  base_ = in_.position();
  chunk_ = {};
  at_ = 0;
  if (in_.eof()) return false;
  const uint64_t size = std::min(in_.remaining(), kPieceBytes);
  if (const unsigned char* held = in_.readHeld(size)) {
    chunk_ = std::string_view(reinterpret_cast<const char*>(held), static_cast<size_t>(size));
  } else {
    copied_ = in_.readBytes(size);
    chunk_ = copied_;
  }
  return !chunk_.empty();
}

void BTDLineFields::seekTo(uint64_t position) {
  if (position >= base_ && position <= base_ + chunk_.size()) {
    at_ = static_cast<size_t>(position - base_);
    return;
  }
  in_.seek(position);
  base_ = position;
  chunk_ = {};
  at_ = 0;
}

void BTDLineFields::decideMode() {
  const uint64_t start = base_ + at_;
  bool seenCR = false, seenLF = false;
  while (at_ < chunk_.size() || refill()) {
    const char c = chunk_[at_];
    if (c == CR) {
      seenCR = true;
    } else if (c == LF) {
      seenLF = true;
    } else {
      break;
    }
    ++at_;
  }
  mode_ = seenCR && seenLF ? kEolCRLF : seenCR ? kEolCR : kEolLF;
  seekTo(start);
}

bool BTDLineFields::next(size_t maxFields, size_t maxBytes, std::vector<std::string>& fields) {
  fields.clear();
  bool inField = false;  // within a non-empty field
  bool keeping = false;  // and that field is kept
  while (at_ < chunk_.size() || refill()) {
    const char c = chunk_[at_];
    if (!isSpecial(c)) {
      // The field's bytes up to the next TAB or line-end byte, in one step.
      size_t end = at_;
      while (end < chunk_.size() && !isSpecial(chunk_[end])) ++end;
      if (!inField) {
        inField = true;
        keeping = fields.size() < maxFields;
        if (keeping) fields.emplace_back();
      }
      if (keeping) {
        std::string& field = fields.back();
        const size_t room = maxBytes + 1 - field.size();
        field.append(chunk_.substr(at_, std::min(end - at_, room)));
        if (field.size() > maxBytes) {
          at_ += room;
          return false;
        }
      }
      at_ = end;
      continue;
    }
    if (c == TAB) {
      inField = false;
      ++at_;
      continue;
    }
    if (mode_ == kUndecided) {
      decideMode();
      continue;
    }
    ++at_;
    // A line-end byte that does not end the line is dropped, as gmReadLine
    // drops it: the field goes on after it.
    if ((c == LF && mode_ != kEolCR) || (c == CR && mode_ == kEolCR)) break;
  }
  ++lines_;
  return true;
}

}  // namespace torvek
