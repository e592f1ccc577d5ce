#pragma once
// PNG files for the gallery: any PNG read as 8-bit RGB, RGB written, nearest-neighbour scaling.
#include <cstdint>
#include <string>
#include <vector>

namespace gallery {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel
};

// Reads a PNG of any colour type (a palette dump included) as 8-bit RGB.
bool ReadRgbPng(const std::string& path, RgbImage& image, std::string& error);

// Width, height and colour type (PNG_COLOR_TYPE_*) from a PNG's header.
bool ReadPngHeader(const std::string& path, int& width, int& height, int& colour_type);

bool WriteRgbPng(const std::string& path, const RgbImage& image);

// Each pixel becomes a factor x factor square.
RgbImage ScaleNearest(const RgbImage& image, int factor);

}  // namespace gallery
