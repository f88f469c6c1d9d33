// The baseline of the browser benchmark (bench/web_page.py): what any SDL2 page pays to show one line of
// text. It loads the same libraries as the game's page (SDL2, SDL2_ttf with FreeType and HarfBuzz) and one
// of the game's fonts, draws one line, presents that first frame, marks the moment for the benchmark, and
// then does nothing more, as a still screen should.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 414, 896, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  TTF_Font* font = TTF_OpenFont("/font.ttf", 28);
  if (!renderer || !font) return 1;
  TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
  TTF_SetFontScriptName(font, "Arab");
  SDL_SetRenderDrawColor(renderer, 88, 140, 244, 255);
  SDL_RenderClear(renderer);
  const SDL_Color white{255, 255, 255, 255};
  if (SDL_Surface* line = TTF_RenderUTF8_Blended(font, "ألغاز الكلمات العربية", white)) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, line);
    const SDL_Rect at{(414 - line->w) / 2, 430, line->w, line->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_FreeSurface(line);
  }
  SDL_RenderPresent(renderer);
  EM_ASM(window.hurufFirstFrameAt = performance.now(););
  // The runtime stays up with nothing to do: the browser has no loop of ours to run.
  emscripten_exit_with_live_runtime();
  return 0;
}
