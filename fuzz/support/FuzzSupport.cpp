/*
 * Backs the shared fuzz helpers: sanitizer malloc and free hooks feed one running heap total, kept
 * only while an AllocationMeter is live and only on the thread that made it. countKeptBlock adds
 * to that same total, and check compares its peak with a bound. fail prints the property and
 * aborts. shown and isUtf8 serve the failure messages and the text checks.
 */
#include "support/FuzzSupport.h"

#include <pthread.h>
#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "core/Cp1252.h"
#include "core/Settings.h"

namespace torvek::fuzz {
namespace {

// One meter at a time, on the thread that runs the inputs; libFuzzer's own
// threads (the memory watcher) allocate too and must not count.
std::atomic<bool> g_metering{false};
// Plain, not atomic: only the metered thread touches these once the flag is on, and the
// constructor sets them before it turns the flag on.
pthread_t g_thread;
int64_t g_current = 0;
int64_t g_peak = 0;

bool metered() { return g_metering.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), g_thread); }

void countTaken(int64_t bytes) {
  if (!metered()) return;
  g_current += bytes;
  // g_current can drop below zero when older blocks are freed, while g_peak starts at 0 and only
  // rises.
  if (g_current > g_peak) g_peak = g_current;
}

void mallocHook(const volatile void*, size_t size) { countTaken(static_cast<int64_t>(size)); }

void freeHook(const volatile void* p) {
  if (!p || !metered()) return;
  // Blocks taken before the meter started count as freed too: the peak can
  // only come out lower for them, never higher.
  g_current -= static_cast<int64_t>(__sanitizer_get_allocated_size(p));
}

// The sanitizer call returns nonzero on success.
bool installHooks() { return __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0; }

}  // namespace

const Settings& defaultSettings() {
  static const Settings settings = [] {
    Settings s;
    s.InitProperties();
    return s;
  }();
  return settings;
}

void fail(const char* file, int line, const char* condition, const std::string& detail) {
  std::fprintf(stderr, "\n*** PROPERTY FAILED at %s:%d: %s\n*** %s\n", file, line, condition, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

AllocationMeter::AllocationMeter() {
  // The hooks are installed once per process, so a failed install fails every later meter too.
  static const bool installed = installHooks();
  if (!installed) fail(__FILE__, __LINE__, "installed", "the allocator hooks could not be installed");
  g_thread = pthread_self();
  g_current = 0;
  g_peak = 0;
  g_metering.store(true);
}

AllocationMeter::~AllocationMeter() { g_metering.store(false); }

uint64_t AllocationMeter::peak() const { return static_cast<uint64_t>(g_peak); }

void AllocationMeter::check(size_t size, AllocationBound bound) const {
  FUZZ_CHECK(peak() <= bound.forSize(size), "the reader held " + std::to_string(peak()) + " bytes for an input of " +
                                                std::to_string(size) + " bytes (at most " +
                                                std::to_string(bound.forSize(size)) + " allowed)");
}

void countKeptBlock(int64_t bytes) { countTaken(bytes); }

std::string shown(std::string_view bytes) {
  std::string out = "\"";
  // At most 200 bytes are shown; for example a newline becomes \x0A and a quote \x22.
  for (unsigned char c : bytes.substr(0, 200)) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (bytes.size() > 200) out += "...";
  return out + "\"";
}

bool isUtf8(std::string_view s) {
  // A run of ASCII is UTF-8 as it stands.
  for (size_t i = asciiPrefixLength(s); i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The leading byte gives the sequence length: 0xE2 >> 4 == 14 gives 3, while a stray
    // continuation byte such as 0x80 gives 0 and fails.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

}  // namespace torvek::fuzz
