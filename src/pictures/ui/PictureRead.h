#pragma once
// The reading of one picture file that may take a while, from the file as
// it was opened and judged (RegularFile). A file is decoded by a decoder
// program while the event loop runs on, so menus open and windows repaint
// meanwhile: a PICT file by the PICT decoder, any other format Qt reads by
// the picture decoder, once the file's head has told its format, and a
// size within the limits where it tells one (pictures/PictureFileHead.h,
// which reads header fields only). During the decoding the wait cursor
// shows over the program and, after about a second, a progress window of
// its own with a Cancel button. Cancel, the decoder's deadline and the
// decoder's failure stop only the decoder.
//
// A file named as a PICT goes to the PICT decoder first and to Qt's formats
// when the PICT decoder gives no picture; any other goes to Qt's formats
// first and to the PICT decoder when it is in none of them. A picture that
// another program handed over as the bytes of a picture file, in a format
// Qt reads, is read from a file in memory that holds them, as a file of
// that format.
//
// The outcome comes through done, once: at once when nothing had to be
// decoded, else from the event loop as soon as no command runs, inside a
// command scope of its own (done may show a message, and nothing else starts
// meanwhile). A read that is destroyed (with its owner) or cancelled by its
// owner stops the decoder and gives no outcome.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/MemoryFile.h"
#include "files/RegularFile.h"
#include "platform/Picture.h"

namespace torvek {

class DecoderProcess;
class WindowProgress;
struct DecoderRun;
struct DecoderProgram;

struct PictureOutcome {
  platform::PicturePtr picture;
  // Without a picture: the message that tells why a PICT file was refused,
  // why a file named as one is none (too short for one), or why a file of a
  // format Qt knows was (its size, its length, damaged, its decoder's
  // deadline); empty when the file is in no format that can be read.
  std::string refusal;
  bool cancelled = false;  // the user stopped the decoding
};

// After how long the progress window shows.
inline constexpr int kPictureProgressDelayMs = 1000;

class PictureRead : public QObject {
 public:
  using Done = std::function<void(const PictureOutcome&)>;

  // Reads file, opened from path (whose name the messages give and whose
  // extension says PICT or not). Returns the read while it is under way (a
  // child of owner), or nullptr when done has been called already.
  static PictureRead* start(RegularFile file, const std::string& path, QObject* owner, Done done);
  // Reads a picture another program handed over (a drop, a paste) as the
  // bytes of a picture file, in the format (as Qt names it, "png") named
  // for them, which counts where the bytes show none, as a file's extension
  // does. They are first put into a memory file, a part at each turn of the
  // event loop, which then goes to the picture decoder as a file does.
  // name is what the messages and the progress window call the picture
  // ("the pasted picture"). Returns the read under way, as start does.
  static PictureRead* startHandedOver(QByteArray bytes, const std::string& name, const std::string& format,
                                      QObject* owner, Done done);
  ~PictureRead() override;

  // The owner stops the read: no outcome follows.
  void cancel();

 private:
  enum class Reader { Pict, Qt };

  PictureRead(std::optional<RegularFile> file, std::string name, std::string namedFormat,
              std::vector<Reader> readers, QObject* owner, Done done);
  static PictureRead* begin(PictureRead* read);
  void fill();
  void next();
  void tryPict();
  void tryQt();
  void startDecoder(const DecoderProgram& program, std::vector<std::string> arguments);
  void decoderEnded(const DecoderRun& run);
  void readerGave(PictureOutcome outcome);
  void finish(PictureOutcome outcome);
  void deliver();
  void showProgress();
  void cancelledByUser();
  void beginWaiting();
  void endWaiting();

  std::optional<RegularFile> file_;  // none while the bytes handed over are put into one
  QByteArray handedOver_;
  std::optional<MemoryFile> filling_;
  QTimer fillTimer_;
  std::string name_;
  std::string namedFormat_;      // by the file's name, or for the bytes handed over
  bool pictFirst_;
  std::vector<Reader> readers_;  // still to try, the next first
  Reader reading_ = Reader::Pict;
  std::string format_;           // the format Qt found, while its decoder runs
  bool formatKnown_ = false;     // and whether the file is of that format beyond doubt
  PictureOutcome kept_;          // the PICT decoder's refusal, while Qt's formats are tried after it
  Done done_;
  bool async_ = false;           // the outcome comes after start() returned
  PictureOutcome outcome_;
  bool finished_ = false;
  DecoderProcess* decoder_ = nullptr;
  QTimer progressTimer_;
  QPointer<WindowProgress> progress_;
  bool waiting_ = false;         // holds the wait cursor
};

}  // namespace torvek
