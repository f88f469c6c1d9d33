// The baseline for the window runs of still_screens.py: what any SDL program pays for a still screen.
// It opens a window and a renderer, opens one font and draws one line, presents that first frame, prints
// "first frame", then sleeps in SDL_WaitEvent until the window closes or --quit-after seconds pass.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  double quitAfter = 0;
  std::string font;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--font") == 0) font = argv[i + 1];
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 414, 896, 0);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!window || !renderer) return 1;
  TTF_Font* ttf = font.empty() ? nullptr : TTF_OpenFont(font.c_str(), 28);
  SDL_SetRenderDrawColor(renderer, 40, 60, 140, 255);
  SDL_RenderClear(renderer);
  if (ttf) {
    SDL_Surface* line = TTF_RenderUTF8_Blended(ttf, "hello", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, line);
    SDL_Rect at{20, 20, line->w, line->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(line);
  }
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "first frame\n");
  std::fflush(stderr);
  const Uint64 start = SDL_GetTicks64();
  bool running = true;
  while (running) {
    const int left = quitAfter > 0 ? int(quitAfter * 1000) - int(SDL_GetTicks64() - start) : -1;
    if (quitAfter > 0 && left <= 0) break;
    SDL_Event event;
    if (left < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, left))
      if (event.type == SDL_QUIT) running = false;
  }
  if (ttf) TTF_CloseFont(ttf);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
