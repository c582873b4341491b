// Graphics quality levels: what the 3D view costs and how it looks. Low fits a low-end phone at
// 60 frames a second; High is the full picture. Software is built for a rasteriser that runs on
// the CPU (llvmpipe, SwiftShader): no shadow map (a soft blob under each machine instead), light
// and fog reckoned per vertex, the sky a few rows of coloured triangles. Auto picks Software for such
// a renderer and for a GPU that measures slow in its first seconds, High otherwise.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

struct RenderSettings;

enum class GraphicsQuality { Auto, Low, Medium, High, Software };

// "Auto", "Low", "Medium", "High", "Software".
std::string_view qualityName(GraphicsQuality q);
// The level named `text` (exactly as qualityName spells it, any case); nothing for other texts.
std::optional<GraphicsQuality> parseQuality(std::string_view text);

// Writes a level's multisampling, render scale, shadow map, shadow distance, fog, particle share
// and shading into `s`; the look (colours, light) stays. `q` is not Auto.
void applyQuality(GraphicsQuality q, RenderSettings& s);

// Whether a GL_RENDERER string names a renderer that runs on the CPU.
bool isSoftwareRenderer(std::string_view glRenderer);

// Auto's measure of a real GPU: the frames of the first seconds that drew a 3D view on High. Too
// slow when their median is over 1/45 s (the display would not keep 60 frames a second).
class SlowGpuMeter {
 public:
  static constexpr int kSkipFrames = 20;     // the first frames build scenes and compile
  static constexpr int kMeasureFrames = 90;  // then a second and a half at 60 a second
  static constexpr float kSlowSeconds = 1.0f / 45;

  // One frame's length; ignored once decided.
  void addFrame(float seconds);
  bool decided() const { return decided_; }
  // Only meaningful once decided.
  bool slow() const { return slow_; }

 private:
  int seen_ = 0;
  float frames_[kMeasureFrames] = {};
  bool decided_ = false, slow_ = false;
};

}  // namespace eng
