#include "engine/render/quality.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <string>

#include "engine/render/renderer.h"

namespace eng {

namespace {

constexpr std::array<std::string_view, 5> kNames = {"Auto", "Low", "Medium", "High", "Software"};

bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view qualityName(GraphicsQuality q) { return kNames[size_t(q)]; }

std::optional<GraphicsQuality> parseQuality(std::string_view text) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (sameText(text, kNames[i])) return GraphicsQuality(i);
  return std::nullopt;
}

void applyQuality(GraphicsQuality q, RenderSettings& s) {
  assert(q != GraphicsQuality::Auto && "resolve Auto first");
  struct Level {
    int msaa;
    float scale;
    int shadowMap, shadowTaps;
    float shadowDistance, fogStart, fogEnd, particles;
    bool perVertex;           // light and fog per vertex, no highlights, the sky in triangles
    float coarseBeyondRadii;  // round meshes farther than this many radii are drawn coarse
    float edgesCoarseBeyondRadii;        // rounded boxes farther than this many, with flat bevels
    float smallestPixels, detailPixels;  // radii on screen below which meshes, details are left out
  };
  // Low lights 56 % of the pixels with one shadow tap; High is the full picture. (A depth pass
  // first, so that each pixel is lit once, made llvmpipe slower: it binds every triangle twice
  // and its early depth test already skips most of what lies behind.)
  // Software has no shadow map at all: on a CPU rasteriser its pass bins every caster's
  // triangles a second time.
  // Software also leaves out what is a few pixels across at its scale: a CPU rasteriser shades
  // every vertex and sets up every triangle of a mesh however little of the view it covers.
  // Its rounded boxes are bevelled flat from two radii: a bevel a few pixels wide at its scale.
  constexpr Level kLow{0, 0.75f, 1024, 1, 40, 50, 260, 0.5f, false, 14, 14, 0, 0};
  constexpr Level kMedium{2, 1.0f, 1024, 5, 50, 55, 290, 0.75f, false, 14, 14, 0, 0};
  constexpr Level kHigh{4, 1.0f, 2048, 5, 60, 60, 320, 1.0f, false, 14, 14, 0, 0};
  constexpr Level kSoftware{0, 0.5f, 0, 1, 0, 50, 260, 0.5f, true, 6, 2, 2, 5};
  const Level& l = q == GraphicsQuality::Low      ? kLow
                   : q == GraphicsQuality::Medium ? kMedium
                   : q == GraphicsQuality::High   ? kHigh
                                                  : kSoftware;
  s.msaaSamples = l.msaa;
  s.renderScale = l.scale;
  s.shadowMapSize = l.shadowMap;
  s.shadowTaps = l.shadowTaps;
  s.shadowDistance = l.shadowDistance;
  s.fogStart = l.fogStart;
  s.fogEnd = l.fogEnd;
  s.particleShare = l.particles;
  s.perVertexShading = l.perVertex;
  s.coarseBeyondRadii = l.coarseBeyondRadii;
  s.edgesCoarseBeyondRadii = l.edgesCoarseBeyondRadii;
  s.smallestPixels = l.smallestPixels;
  s.detailPixels = l.detailPixels;
}

bool isSoftwareRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view name : {"llvmpipe", "softpipe", "swiftshader", "swrast"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

void SlowGpuMeter::addFrame(float seconds) {
  if (decided_) return;
  int i = seen_++ - kSkipFrames;
  if (i < 0) return;
  frames_[i] = seconds;
  if (i + 1 < kMeasureFrames) return;
  std::nth_element(frames_, frames_ + kMeasureFrames / 2, frames_ + kMeasureFrames);
  slow_ = frames_[kMeasureFrames / 2] > kSlowSeconds;
  decided_ = true;
}

}  // namespace eng
