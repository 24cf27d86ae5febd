#pragma once
// The lines of a text BTD read from a stream a piece at a time, each as the
// non-empty TAB fields the form keeps of it, for a reader that holds no more
// of a file than the values it takes: a kept field that passes its bound
// stops the reading in it, however far its line or the file goes on, and the
// fields a line's form ignores are passed over without being held.
//
// Lines end as gmReadLine ends them in the file's line-end mode, which the
// first run of CR and LF bytes decides (determineEolMode's rule). The mode
// is told when that run is reached rather than by a scan of the file first,
// so a first line without an end is not read a second time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

class BTDLineFields {
 public:
  // Reads in from where it stands.
  explicit BTDLineFields(BinaryReader& in) : in_(in) {}

  // True when no byte is left.
  bool atEnd() const { return at_ >= chunk_.size() && in_.eof(); }
  // Reads the next line into fields: its non-empty TAB fields in order, at
  // most maxFields of them (0 passes the line over). False, with the
  // reading stopped within it, as soon as a kept field holds more than
  // maxBytes bytes; that field is then the last of fields, cut short.
  bool next(size_t maxFields, size_t maxBytes, std::vector<std::string>& fields);
  // The lines read so far.
  int64_t lines() const { return lines_; }
  // Whether a line end was met, so that the file has more than one line.
  bool sawLineEnd() const { return mode_ != kUndecided; }

 private:
  static constexpr int32_t kUndecided = -2;

  // Holds the next bytes of the stream; false at its end.
  bool refill();
  // The mode from the run of line-end bytes that starts where the reading
  // stands, which it then stands at again.
  void decideMode();
  void seekTo(uint64_t position);

  BinaryReader& in_;
  std::string_view chunk_;  // the bytes held, from the stream's position base_
  uint64_t base_ = 0;
  size_t at_ = 0;
  std::string copied_;  // where the stream cannot lend its bytes
  int32_t mode_ = kUndecided;
  int64_t lines_ = 0;
};

}  // namespace torvek
