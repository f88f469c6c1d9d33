// BuildSettings: what differs between builds and is never written in code: the store page forms, the
// maker's social profile and page (a web address for iOS, an app deep link elsewhere), the maker's other
// games, the advertising unit ids and the addresses of the game's service (gift codes, cloud save). Read once per run from the
// resource "game_data/build_settings".
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace engine {
class World;
}

struct LinkPair {
  // Opened on iOS.
  std::string web;
  // Opened on every other platform.
  std::string app;
  HURUF_JSON_MEMBERS(LinkPair, web, app)
  const std::string& forPlatform(bool ios) const { return ios ? web : app; }
};

struct BuildSettings {
  static constexpr const char* resourcePath = "game_data/build_settings";

  // The store page is the prefix followed by the game's store id (ios_id) or package (android_packege).
  std::string ios_store_prefix = "https://apps.apple.com/app/";
  std::string android_store_prefix = "market://details?id=";
  LinkPair social_profile;
  LinkPair social_page;
  LinkPair other_game1;
  LinkPair other_game2;
  std::string ad_interstitial_android;
  std::string ad_interstitial_ios;
  std::string ad_rewarded_android;
  std::string ad_rewarded_ios;
  // The interstitial unit's pacing: at most one per interval seconds, none in the first grace seconds of a
  // run. A network's unit holds these itself (docs/adverts.md); the local service reads them from here.
  double ad_interstitial_interval = 180;
  double ad_interstitial_grace = 300;
  // The gift-code service's base address (https) and, when set, the CA bundle (PEM file) that signs its
  // certificate instead of the system's CAs.
  std::string gift_code_service;
  std::string gift_code_ca_bundle;
  // The cloud-save service's base address (https; the same service as the gift codes, whose CA bundle it
  // shares). A window syncs with it; a headless run only with the address --sync gives.
  std::string sync_service;
  HURUF_JSON_MEMBERS(BuildSettings, ios_store_prefix, android_store_prefix, social_profile, social_page,
                     other_game1, other_game2, ad_interstitial_android, ad_interstitial_ios, ad_rewarded_android,
                     ad_rewarded_ios, ad_interstitial_interval, ad_interstitial_grace, gift_code_service, gift_code_ca_bundle, sync_service)

  // The settings of this run (read on first use; a missing file is logged and the defaults kept).
  static const BuildSettings& of(engine::World& world);
  // The game's own store page for this platform.
  std::string storePage(bool ios, const std::string& iosId, const std::string& androidPackage) const {
    return ios ? ios_store_prefix + iosId : android_store_prefix + androidPackage;
  }
};
