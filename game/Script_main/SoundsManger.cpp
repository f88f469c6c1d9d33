/*
 * Plays the effects and the music loop according to two switches held in memory and mirrored in
 * the settings store. start reads the switches and posts the first music start; after that the
 * setters change them, and playMusicIfOn brings the music source in line. Effects pass through
 * playClip, which reads its switch at each call.
 */
#include "game/Script_main/SoundsManger.h"

#include "engine/app/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Settings.h"
#include "game/Script_main/AccessSettings.h"
#include "game/Script_main/Singleton.h"
#include "game/Script_main/StoredKeys.h"

engine::Ref<SoundsManger> SoundsManger::instance;

void SoundsManger::awake() {
  claimSingleton(*this, instance);
}

void SoundsManger::start() {
  // A key not stored yet reads as its default of 1, so both start switched on.
  engine::KeyValueStore& store = engine::settings(world());
  effectsOn_ = stored::soundEffects.read(store) != 0;
  musicOn_ = stored::music.read(store) != 0;
  // Decoding the loop would slow the first screen, which no sound can reach yet (the device opens after
  // it): the music starts with the next frame.
  world().post([manager = engine::Ref<SoundsManger>(this)] {
    // The call runs later, so it first checks that the manager still exists.
    if (manager) manager->playMusicIfOn();
  });
}

void SoundsManger::setEffects(bool on) {
  // Only later effects are concerned: nothing here stops one that is already sounding.
  effectsOn_ = on;
  stored::soundEffects.write(engine::settings(world()), on ? 1 : 0);
}

void SoundsManger::setMusic(bool on) {
  musicOn_ = on;
  stored::music.write(engine::settings(world()), on ? 1 : 0);
  playMusicIfOn();
}

void SoundsManger::playMusicIfOn() {
  if (!musicSource) return;
  if (!musicOn_) {
    musicSource->stop();
    return;
  }
  // A loop already running is left alone, so switching on twice does not restart it.
  if (musicSource->isPlaying()) return;
  musicSource->clip = world().service<engine::Resources>().audioClip(music_loop);
  musicSource->setLoop(true);
  musicSource->play();
}

void SoundsManger::playClip(const std::string& path) {
  // The clip is fetched only once all three conditions hold, so nothing is decoded for a silent
  // effect.
  if (audioSource && effectsOn_ && !path.empty())
    audioSource->playOneShot(world().service<engine::Resources>().audioClip(path));
}

void SoundsManger::drawPitch() {
  if (audioSource) audioSource->setPitch(random_.range(0.8f, 1.2f));
}

void SoundsManger::clickSquare() {
  playClip(click_square);
  drawPitch();
}

void SoundsManger::clickBtn() {
  playClip(click_btn);
  drawPitch();
}

void SoundsManger::collect_coins_sound() { playClip(collect_coins); }
void SoundsManger::collect_help_sound() { playClip(collect_help); }
void SoundsManger::collect_help_hint() { playClip(collect_hint); }
void SoundsManger::run_true_effect() { playClip(true_effect); }
void SoundsManger::run_false_effect() {
  // A wrong answer is felt as well as heard (and felt with the sound off).
  access_settings::buzz(world(), access_settings::kWrongBuzzMs);
  playClip(false_effect);
}
void SoundsManger::run_old_effect() { playClip(old_effect); }
