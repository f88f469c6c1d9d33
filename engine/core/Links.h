// Opening a link: a web address, an app's deep link or a store page, handed to the system. Headless runs
// and tests put their own opener in place (to log or record the link instead of starting a browser).
#pragma once

#include <functional>
#include <string>

namespace engine {

using LinkOpener = std::function<void(const std::string& url)>;

// Opens the link with the current opener; an empty link is logged and ignored.
void openUrl(const std::string& url);
// Replaces the opener; an empty function restores the system's (SDL_OpenURL). Returns the previous one.
LinkOpener setLinkOpener(LinkOpener opener);

}  // namespace engine
