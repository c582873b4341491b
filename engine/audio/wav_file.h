// A stereo WAV file of 32-bit float samples, written as the sound is mixed: for listening to a
// headless run and for measuring what the game plays (loudness, peaks, clicks) with the usual
// tools. The header's sizes are written when the file is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {

class WavWriter {
 public:
  // Opens `path` for `sampleRate` stereo frames a second; ok() tells whether it could.
  WavWriter(const std::string& path, int sampleRate);
  ~WavWriter();  // closes the file, sizes filled in
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool ok() const { return file_ != nullptr && !failed_; }
  // Appends `frames` interleaved left/right frames.
  void write(const float* interleaved, int frames);
  // Frames written so far.
  uint64_t frames() const { return frames_; }

 private:
  void writeHeader();

  std::FILE* file_ = nullptr;
  int rate_;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace eng
