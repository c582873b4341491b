#include "engine/audio/wav_file.h"

#include <cstring>
#include <vector>

namespace eng {

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(uint8_t(v >> s));
}
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 4;

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate) : rate_(sampleRate) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_) writeHeader();
}

WavWriter::~WavWriter() {
  if (!file_) return;
  std::fseek(file_, 0, SEEK_SET);
  writeHeader();
  std::fclose(file_);
}

void WavWriter::write(const float* interleaved, int frames) {
  if (!file_ || frames <= 0) return;
  // Little-endian floats, as every machine the game runs on stores them.
  size_t n = size_t(frames) * kChannels;
  if (std::fwrite(interleaved, sizeof(float), n, file_) != n) failed_ = true;
  frames_ += uint64_t(frames);
}

// RIFF / WAVE with an IEEE-float fmt chunk and a fact chunk, as float WAV files carry.
void WavWriter::writeHeader() {
  uint64_t data = frames_ * kChannels * kBytesPerSample;
  uint32_t data32 = data > 0xFFFFFFF0u ? 0xFFFFFFF0u : uint32_t(data);  // a longer run is cut
  std::vector<uint8_t> h;
  putTag(h, "RIFF");
  put32(h, 4 + (8 + 18) + (8 + 4) + 8 + data32);
  putTag(h, "WAVE");
  putTag(h, "fmt ");
  put32(h, 18);
  put16(h, 3);  // WAVE_FORMAT_IEEE_FLOAT
  put16(h, kChannels);
  put32(h, uint32_t(rate_));
  put32(h, uint32_t(rate_ * kChannels * kBytesPerSample));
  put16(h, kChannels * kBytesPerSample);
  put16(h, 8 * kBytesPerSample);
  put16(h, 0);  // no extension
  putTag(h, "fact");
  put32(h, 4);
  put32(h, uint32_t(data32 / (kChannels * kBytesPerSample)));
  putTag(h, "data");
  put32(h, data32);
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
}

}  // namespace eng
