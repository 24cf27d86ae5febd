/*
 * Turns dropped or pasted data into local file paths. It reads the raw text/uri-list bytes and
 * converts each file: URL byte by byte, with percent escapes decoded to raw bytes and no charset
 * conversion. localPathOfUrl accepts "file:" in any letter case, an empty or localhost host, and
 * only absolute paths, with any query or fragment dropped.
 */
#include "platform/MimeFiles.h"

#include <QMimeData>
#include <algorithm>

namespace torvek::platform {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded; every other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<std::string> localPathOfUrl(std::string_view url) {
  constexpr std::string_view kScheme = "file:";
  if (url.size() < kScheme.size() || !sameLetters(url.substr(0, kScheme.size()), kScheme)) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !sameLetters(host, "localhost")) return std::nullopt;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));  // a query or a fragment is no part of the path
  if (!rest.starts_with('/')) return std::nullopt;
  std::string path;
  path.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    // An escape needs two hex digits after the "%": "%41" becomes 'A', while "a%zz" or a "%4" at
    // the end stays as written.
    const int high = rest[i] == '%' && i + 2 < rest.size() ? hexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? hexDigit(rest[i + 2]) : -1;
    if (low >= 0) {
      path.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      path.push_back(rest[i]);
    }
  }
  // A decoded NUL such as "%00" refuses the whole path.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

std::vector<std::string> localFilePaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  // The list as it was given, one URL a line: Qt's own URLs of it decode
  // each as UTF-8, which changes any other byte of a name.
  const QByteArray list = data->data(QStringLiteral("text/uri-list"));
  const std::string_view text(list.constData(), size_t(list.size()));
  for (size_t start = 0; start < text.size();) {
    // With no further newline, find answers npos and the line runs to the end; trimming drops the
    // carriage return of CRLF lines.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;  // a comment
    if (std::optional<std::string> path = localPathOfUrl(line)) paths.push_back(std::move(*path));
  }
  return paths;
}

}  // namespace torvek::platform
