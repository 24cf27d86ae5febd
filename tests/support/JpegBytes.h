#pragma once
// JPEG files put together marker by marker for the tests, independently of
// any JPEG library: a baseline picture of noise as large as wanted, made in
// a moment, and a progressive picture whose many scans hold nothing but runs
// of empty bands, which costs a decoder a pass over every block per scan
// while the file stays small.

#include <cstdint>
#include <string>

namespace torvek::test {

// A baseline JPEG of width x height pixels in three components (no
// subsampling), each block a random colour with acPerBlock random
// frequencies; seed picks the noise.
std::string noiseJpeg(int width, int height, int acPerBlock, uint32_t seed = 1);

// A progressive grey JPEG of width x height pixels: a scan of the blocks'
// mean values (all 0), then scans times the band of all other frequencies,
// each coded as runs of empty blocks.
std::string emptyBandScansJpeg(int width, int height, int scans);

}  // namespace torvek::test
