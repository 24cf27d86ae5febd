/*
 * Finds a runnable decoder among its places and turns the way a run ended into the message the
 * editor shows. findDecoder walks the places in order, skips missing ones and keeps the reason of
 * the first one present that cannot run. decoderRunTrouble builds its text from the run's end,
 * code, deadline and standard-error words, after decoderNamed. saidWords reduces those words to
 * their first non-blank printable line, cut short.
 */
#include "decoderprocess/DecoderRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "files/FileProblem.h"

namespace torvek {
namespace {

// "20", "0.3": a deadline in milliseconds as seconds.
std::string secondsText(int ms) {
  // Adding 1000 keeps leading zeros in the fraction: 1050 ms gives "1" and "1050" minus its first
  // digit, "050", trimmed to "1.05"; 300 ms gives "0.3".
  std::string text = std::to_string(ms / 1000);
  if (const int rest = ms % 1000; rest != 0) {
    std::string fraction = std::to_string(1000 + rest).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

// Why the program at path cannot be run; empty when it can. A file the user
// may run but not read runs all the same.
std::string whyNotRunnable(const std::string& path) {
  // Only these problems still allow an exec; any other is reported in fileProblemText's words.
  switch (const FileProblem problem = fileProblem(path)) {
    case FileProblem::None:
    case FileProblem::Empty:
    case FileProblem::NoPermission:
    case FileProblem::Unreadable:
    case FileProblem::TooLarge:
      break;
    default:
      return fileProblemText(problem);
  }
  // AT_EACCESS checks execute permission with the effective ids, as exec itself would.
  if (::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) return "no permission to run the file";
  return {};
}

// The first line of what a decoder said that holds anything, as a message
// shows it: 'it said "..."', cut at kDecoderSaidShown characters; empty
// when it said nothing.
std::string saidWords(const std::string& said) {
  size_t start = 0;
  while (start < said.size()) {
    // The last line may have no newline: npos is cut to the text's size.
    const size_t end = std::min(said.find('\n', start), said.size());
    // Control bytes become '?' before trimming, so a line holding only a tab counts as words; a
    // line of blanks only is skipped.
    std::string line = printable(said.substr(start, end - start));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) {
      line.erase(0, first);
      // The cut keeps kDecoderSaidShown characters and adds "...".
      if (line.size() > kDecoderSaidShown) line = line.substr(0, kDecoderSaidShown) + "...";
      return "it said \"" + line + "\"";
    }
    // On the last line end equals the size, so start passes it and the loop ends.
    start = end + 1;
  }
  return {};
}

// " (signal 6)", " (signal 6; it said "...")".
std::string withSaid(const std::string& what, const std::string& said) {
  const std::string words = saidWords(said);
  // With neither a reason nor words, nothing is added, not even empty parentheses.
  if (what.empty()) return words.empty() ? "" : " (" + words + ")";
  return " (" + what + (words.empty() ? "" : "; " + words) + ")";
}

}  // namespace

std::string decoderNamed(const DecoderProgram& program) { return std::string(program.title) + " " + program.name; }

std::string decoderAnswerUnreadable(const DecoderProgram& program, const std::string& said) {
  return decoderNamed(program) + " gave an answer that cannot be read" + withSaid({}, said);
}

std::string decoderUnlimited(const DecoderProgram& program, const std::string& detail) {
  return decoderNamed(program) + " could not hold itself to its limits (" + printable(detail) + ")";
}

std::string printable(const std::string& text) {
  std::string out;
  for (const char c : text) out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  return out;
}

std::vector<std::string> decoderPlaces(const std::string& programFolder, const std::string& fromProgramFolder,
                                       const DecoderProgram& program) {
  const std::filesystem::path folder(programFolder);
  std::vector<std::string> places{(folder / program.name).string()};
  // The second place is added only when fromProgramFolder names another folder; lexically_normal
  // folds the ".." of "bin/../libexec/torvek".
  if (!fromProgramFolder.empty() && fromProgramFolder != ".") {
    places.push_back((folder / fromProgramFolder / program.name).lexically_normal().string());
  }
  return places;
}

FoundDecoder findDecoder(const std::vector<std::string>& places) {
  FoundDecoder found;
  std::string looked;
  for (const std::string& place : places) {
    // Every place tried is listed, comma-separated, for a Missing detail.
    looked += (looked.empty() ? "" : ", ") + place;
    if (fileProblem(place) == FileProblem::Missing) continue;
    const std::string why = whyNotRunnable(place);
    if (why.empty()) {
      found.program = place;
      // Clears any NotStarted kept from an earlier place that could not run.
      found.run = {};
      return found;
    }
    // The default end is Exited, so only the first place present but not runnable sets the reason;
    // later ones leave it.
    if (found.run.end != DecoderRun::End::NotStarted) {
      found.run.end = DecoderRun::End::NotStarted;
      found.run.detail = place + ": " + why;
    }
  }
  // NotStarted survives when some place existed; otherwise Missing, whose detail is empty when
  // places is empty.
  if (found.run.end != DecoderRun::End::NotStarted) {
    found.run.end = DecoderRun::End::Missing;
    found.run.detail = looked;
  }
  return found;
}

std::string decoderRunTrouble(const DecoderRun& run, const DecoderProgram& program) {
  using End = DecoderRun::End;
  const std::string named = decoderNamed(program);
  switch (run.end) {
    case End::Cancelled:
      return {};
    case End::Missing:
      return named + " is missing (looked for " + run.detail + ")";
    case End::NotStarted:
      return named + " could not be started (" + run.detail + ")";
    case End::TimedOut:
      return run.processorTime
                 ? named + " used more than " + secondsText(run.deadlineMs) + " seconds of processor time"
                 : named + " used no processor time for " + secondsText(run.deadlineMs) + " seconds";
    case End::Killed:
      return named + " stopped without an answer" + withSaid("signal " + std::to_string(run.code), run.said);
    case End::TooLong:
      return decoderAnswerUnreadable(program, run.said);
    case End::FileSizeLimit:
      return named + " could not write its answer, which is longer than the system's file-size limit (" +
             std::to_string(run.fileSizeLimit) + " bytes)";
    case End::Exited:
      break;
  }
  // A nonzero exit with no bytes is told as stopping without an answer; a nonzero exit with bytes,
  // or an exit of 0 without a taken answer, is told as unreadable. An exit of 0 with an answer
  // gives no trouble here, and checking its content is left to the reader.
  if (run.code != 0 && (!run.answer || run.answer->bytes().empty()))
    return named + " stopped without an answer" + withSaid("exit status " + std::to_string(run.code), run.said);
  if (run.code != 0 || !run.answer) return decoderAnswerUnreadable(program, run.said);
  return {};
}

}  // namespace torvek
