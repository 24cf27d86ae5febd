#pragma once
// Whether the tests were built with AddressSanitizer, which changes what a
// decoder can hold itself to (it reserves far more address space than any
// cap, and sets the core file size itself as a program starts).

namespace torvek::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace torvek::test
