// The baseline for the window runs of still_screens.py: what any SDL program pays for a still screen.
// It opens a window and a renderer, opens one font and draws one line, presents that first frame, prints
// "first frame", then sleeps in SDL_WaitEvent until the window closes or --quit-after seconds pass.
// With --frames N it first draws N more frames as a 60-fps loop would (clear, the line, present) and
// prints the longest, timed as the game times its frames: from the frame's start to its present.
// --screen WxH sizes the window (414x896 by default), so that it can stand beside the game at its size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  double quitAfter = 0;
  int frames = 0;
  std::string font;
  int width = 414, height = 896;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--screen") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2)
      return 2;
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--font") == 0) font = argv[i + 1];
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!window || !renderer) return 1;
  TTF_Font* ttf = font.empty() ? nullptr : TTF_OpenFont(font.c_str(), 28);
  SDL_SetRenderDrawColor(renderer, 40, 60, 140, 255);
  SDL_RenderClear(renderer);
  SDL_Texture* texture = nullptr;
  SDL_Rect at{20, 20, 0, 0};
  if (ttf) {
    SDL_Surface* line = TTF_RenderUTF8_Blended(ttf, "hello", SDL_Color{255, 255, 255, 255});
    texture = SDL_CreateTextureFromSurface(renderer, line);
    at.w = line->w;
    at.h = line->h;
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_FreeSurface(line);
  }
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "first frame\n");
  std::fflush(stderr);
  const double frequency = double(SDL_GetPerformanceFrequency());
  double longest = 0;
  for (int i = 0; i < frames; ++i) {
    const Uint64 began = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 40, Uint8(60 + i % 2), 140, 255);
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderPresent(renderer);
    const double took = double(SDL_GetPerformanceCounter() - began) / frequency;
    longest = took > longest ? took : longest;
  }
  if (frames > 0) {
    std::fprintf(stderr, "longest frame %.1f ms\n", longest * 1000);
    std::fflush(stderr);
  }
  if (texture) SDL_DestroyTexture(texture);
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
