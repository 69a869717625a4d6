// png_check FILE WIDTH HEIGHT: exits 0 when FILE is a PNG of that size whose
// pixels are not all one colour (a screenshot that shows something).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "png_check: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return 1;
  int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  int rc = 0;
  if (s->w != w || s->h != h) {
    std::fprintf(stderr, "png_check: %s is %dx%d, expected %dx%d\n", argv[1], s->w, s->h, w, h);
    rc = 1;
  }
  std::set<Uint32> colours;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h && colours.size() < 16; y += 3) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w && colours.size() < 16; x += 3) colours.insert(row[x]);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  if (colours.size() < 16) {
    std::fprintf(stderr, "png_check: %s is nearly blank (%zu colours)\n", argv[1], colours.size());
    rc = 1;
  }
  return rc;
}
