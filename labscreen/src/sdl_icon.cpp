// The window's icon, decoded from the program's PNG bytes.
#include <png.h>

#include "sdl_parts.h"

namespace labscreen::detail {

SDL_Surface* DecodeIcon(const unsigned char* png, std::size_t size,
                        std::vector<std::uint8_t>& rgba) {
  if (!png || size == 0) return nullptr;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png, size)) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  // Only the header has been read so far, so the limit caps what the resize below may take: 1024 x
  // 1024 x 4 bytes, 4 MiB.
  if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
    png_image_free(&image);
    return nullptr;
  }
  rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return nullptr;
  // The surface points into rgba and holds no copy, so the caller must keep rgba alive and
  // unresized until the surface is freed.
  return SDL_CreateRGBSurfaceWithFormatFrom(
      rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
      static_cast<int>(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace labscreen::detail
