#pragma once
// The texts of one help page (or of the About window), kept as a text file
// so that they can be read and corrected apart from the code. The file is
// UTF-8 and holds sections, each headed by a line "@@ " and the key of the
// text that follows:
//
//   @@ caption
//   General usage
//   @@ StaticTextGeneral(0)
//   This program can modify ...
//
// A key names a control as the window code does ("StaticTextBTD(2)" for
// element 2 of an array, "PushButton1" for a single control); "caption" is
// the page's caption. A text is every line up to the next heading, joined by
// LF, with trailing empty lines dropped; TABs and inner empty lines stay.
// CR LF line ends read as LF. Lines before the first heading are ignored.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace torvek {

class HelpPageText {
 public:
  static HelpPageText parse(std::string_view file);

  // The text of that key; "" when the file has none.
  const std::string& text(const std::string& key) const;
  const std::string& text(const std::string& name, int32_t index) const;
  bool has(const std::string& key) const { return texts_.count(key) != 0; }
  const std::map<std::string, std::string>& all() const { return texts_; }

  // "Name(3)" for an array element, "Name" for index -1.
  static std::string key(const std::string& name, int32_t index);

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace torvek
