#pragma once
// The preferences file's XML property-list text. Not a general XML or
// property-list parser: the writers emit one fixed layout (three header
// lines, "<dict>", one line per entry, "</dict>", "</plist>", LF line ends)
// and the reader is a line scanner that finds a key element and the value
// element after it, also when the value stands on a later line.
//
// Entry line: TAB "<key>" key "</key>" TAB value-element LF. The key's first
// letter is written in upper case. "&", "<" and ">" in keys and string values
// are written as "&amp;", "&lt;" and "&gt;", and every control character but
// TAB as a character reference ("&#10;"), so a value can never be taken for
// markup nor cut its line; all of them are decoded when read, also
// hexadecimal references. Other bytes are written as they are, also bytes
// that are no UTF-8, and read back alike: every text comes back byte for
// byte. An "&" that starts no entity or reference reads as itself, so files
// written without escaping still load.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvek::PListAccess {

// --- Writers: each appends whole lines to out ---
void WritePListHeader(std::string& out);
void WritePListDictBegin(std::string& out);
void WritePListDictEnd(std::string& out);
void WritePListFooter(std::string& out);
// The entry writers write nothing for an empty key.
void WritePListStringValue(std::string& out, std::string_view key, std::string_view value);
void WritePListIntegerValue(std::string& out, std::string_view key, int32_t value);
void WritePListBoolValue(std::string& out, std::string_view key, bool value);

std::string escapeText(std::string_view text);
std::string decodeEntities(std::string_view text);
// decodeEntities into out, whose room is kept.
void decodeEntitiesInto(std::string& out, std::string_view text);

// The value of the entry read last.
struct PListValue {
  enum class Kind { Text, Number, Boolean };
  Kind kind = Kind::Text;
  // Text: a string value (entities decoded) or a dict's raw inner text.
  // Number: the integer element's text as it stood.
  std::string text;
  double number = 0;      // Number: the text read as a number (leading number, 0 if none)
  bool plainInteger = false;  // Number: the text is exactly one decimal integer
  bool boolean = false;   // Boolean

  bool isText() const { return kind == Kind::Text; }
  bool isNumber() const { return kind == Kind::Number; }
  bool isBoolean() const { return kind == Kind::Boolean; }
};

// Reads entries from the whole text of a property list. Lines end at LF,
// CR LF or CR.
//
//   PListReader r(bytes);
//   r.ReadUntilDictBegin();
//   while (!r.atEnd()) {
//     std::string key = r.ReadPListEntry();
//     if (!key.empty()) use(key, r.VariantPListValue);
//   }
class PListReader {
 public:
  explicit PListReader(std::string text)
      : text_(std::move(text)), nextLf_(text_.find('\n')), nextCr_(text_.find('\r')) {}

  bool atEnd() const { return pos_ >= text_.size(); }

  // Consumes lines up to and including the first that contains "<dict>"
  // (anything else on that line is lost), or to the end.
  void ReadUntilDictBegin();

  // The key of the next complete entry, with its value in VariantPListValue;
  // "" (and an empty text value) when the input ends first. Lines that are
  // not key lines are skipped; a key line is one with "<key>" and, after it,
  // the line's first "</key>", not at the line's start. The value element is
  // the first of "<dict>", "<string>", "<integer>", "<true/>", "<false/>"
  // found after the key (joining following lines, with nothing between, until
  // one appears); its closing tag may also stand on a later line: a string
  // keeps the line ends it spans as they stood, a dict or an integer is
  // joined with nothing between. The rest of the line where the value ends is
  // not read.
  // The key stays valid until the next call.
  const std::string& ReadPListEntry();

  PListValue VariantPListValue;

 private:
  // A line without its line end; valid while the reader lives.
  std::string_view readLine();

  std::string text_;
  size_t pos_ = 0;
  // Where the line read last ended: its line end is text_[lineEndAt_, pos_).
  size_t lineEndAt_ = 0;
  // The first LF and CR (npos: none) at or after a position not beyond
  // pos_; searched again only once pos_ has passed them.
  size_t nextLf_;
  size_t nextCr_;
  // Kept from entry to entry, so that their room is reused.
  std::string key_;
  std::string rest_;
};

}  // namespace torvek::PListAccess
