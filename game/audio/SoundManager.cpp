/*
 * Plays the game's sounds through a fixed set of sources and a growing pool, and keeps the
 * sources' mute flags in step with the player settings and the game's mode. Requests to play are
 * dropped while their setting is off. Mode changes arrive through onStateChange at
 * OnStateChangeAction, which mutes or unmutes and picks the music. Muted effects are also stopped,
 * whereas music silenced by MuteMusic runs on unheard. Awake has to register the instance before
 * OnEnable, or the modes are not followed.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/GAManager.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
using engine::AudioSource;

// Stopping as well as muting means a later Unmute does not bring back the rest of an old effect; a
// loop has to be requested again.
void MuteAndStop(AudioSource* source) {
    if (!source) return;
    source->mute = true;
    source->Stop();
}

void Unmute(AudioSource* source) {
    if (source) source->mute = false;
}

}  // namespace

// Without a game manager the game counts as not paused, so unmuting still works.
bool SoundManager::Paused() {
    const GameManager* gm = Reach(GameManager::Instance);
    return gm && gm->currentState == GameState::PAUSED;
}

void SoundManager::Awake() {
    // Muting comes before the instance check so that a duplicate is silent too until it is
    // destroyed.
    MuteMusic();
    MuteSound();
    if (!Instance) {
        Instance = this;
        // The hook looks Instance up at each call instead of capturing this, so it does nothing
        // once the slot is empty.
        Seams::playSoundEffects = [](SoundNames sound) {
            if (SoundManager* manager = Instance.Get()) manager->PlaySoundEffects(sound);
        };
        engine::World::Current()->DontDestroyOnLoad(gameObject());
    } else if (Instance.Get() != this) {
        engine::World::Current()->Destroy(gameObject());
    }
}

void SoundManager::OnEnable() {
    if (Instance.Get() != this) return;  // a duplicate on its way out does not follow the modes
    stateToken_ = GameManager::onStateChange.Subscribe([this](GameState s) { OnStateChangeAction(s); });
}

void SoundManager::OnDisable() {
    // Token 0 means nothing was subscribed, as for a duplicate that OnEnable turned away.
    if (stateToken_ == 0) return;
    GameManager::onStateChange.Unsubscribe(stateToken_);
    stateToken_ = 0;
}

void PlayEffect(SoundNames sound, Caller where) {
    if (SoundManager* manager = Reach(SoundManager::Instance, where)) manager->PlaySoundEffects(sound);
}

void SoundManager::Start() { PrepareSoundList(); }

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the slot or the hook of the registered manager.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    Seams::playSoundEffects = nullptr;
}

void SoundManager::PrepareSoundList() {
    // Find relies on audioClipsNames[i] naming clips[i], so the list is rebuilt whole and in the
    // same order. Changing clips later calls for another rebuild.
    audioClipsNames.clear();
    for (const SoundClip& c : clips) audioClipsNames.push_back(SoundNameText(c.name));
    // The settings are applied once the saved preferences are surely loaded.
    Invoke("SetSoundState", 0.4f, &SoundManager::SetSoundState);
    for (const auto& clip : match3Sounds)
        if (clip) match3NameToSound[clip->name()] = clip;
}

// The first entry wins when a name is listed twice. The result is null until the list is prepared,
// and it points into clips, so it must not be kept across a change to that vector.
const SoundManager::SoundClip* SoundManager::Find(SoundNames sound) const {
    const std::string name = SoundNameText(sound);
    auto it = std::find(audioClipsNames.begin(), audioClipsNames.end(), name);
    if (it == audioClipsNames.end()) return nullptr;
    const auto index = static_cast<std::size_t>(it - audioClipsNames.begin());
    // The index check covers a clips vector that became shorter after the names were collected.
    return index < clips.size() ? &clips[index] : nullptr;
}

void SoundManager::StartMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioSource* music = backgroundMusic.Get();
    if (!music || !clip) return;
    if (music->clip != clip) {
        music->clip = clip;
        music->Play();
    } else if (!music->isPlaying()) {
        music->Play();
    }
}

void SoundManager::PlaySoundEffects(SoundNames sound) {
    if (!UserPrefs::isSound) return;
    const SoundClip* s = Find(sound);
    if (!s || !s->clip) return;
    if (s->type == SoundType::ONESHOT) {
        if (AudioSource* fx = soundeffect.Get()) fx->PlayOneShot(s->clip);
    } else if (AudioSource* loop = loopingSounds.Get(); loop && !loop->isPlaying()) {
        loop->clip = s->clip;
        loop->loop = true;
        loop->Play();
    }
}

void SoundManager::StopLoopingSound() {
    if (AudioSource* loop = loopingSounds.Get()) loop->Stop();
}

void SoundManager::PlaySoundOnPopupSource(SoundNames sound) {
    if (!UserPrefs::isSound) return;
    const SoundClip* s = Find(sound);
    AudioSource* popup = popupSounds.Get();
    if (!s || !s->clip || !popup) return;
    if (s->type == SoundType::LOOP) {
        popup->clip = s->clip;
        popup->loop = true;
        popup->Play();
    } else {
        // The source may still be looping an earlier popup sound. That loop is ended and its flag
        // cleared before the one-shot plays.
        if (popup->loop) {
            popup->Stop();
            popup->loop = false;
        }
        popup->PlayOneShot(s->clip);
    }
}

// The error is logged only for a name that has no entry; an entry without a clip returns null
// silently.
std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(SoundNames name) {
    if (const SoundClip* s = Find(name)) return s->clip;
    engine::Log::Error(engine::Log::Cat("The sound ", SoundNameText(name), " is not in the sound list"));
    return nullptr;
}

void SoundManager::PlayCustomBgMusic(SoundNames name) {
    if (!UserPrefs::isMusic) return;
    AudioSource* music = backgroundMusic.Get();
    auto clip = GetAudioClip(name);
    if (!music || !clip) return;
    // Unlike StartMusic, this restarts the track even when the same clip is already playing. The
    // mute flag is left alone, so on a muted source the music runs unheard.
    music->clip = clip;
    music->Play();
}

void SoundManager::ChangeGameMusic(SoundNames menuOrGameplay) {
    if (!UserPrefs::isMusic) return;
    const SoundClip* s = Find(menuOrGameplay);
    AudioSource* music = backgroundMusic.Get();
    if (!s || !s->clip || !music) return;
    music->clip = s->clip;
    music->Play();
}

void SoundManager::MuteMusic() {
    if (AudioSource* music = backgroundMusic.Get()) music->mute = true;
}

void SoundManager::UnMuteMusic() {
    AudioSource* music = backgroundMusic.Get();
    // Music that is not muted is left as it is, even if stopped. While paused the request is
    // dropped, and the next mode change applies the setting again.
    if (!music || !music->mute || Paused()) return;
    music->mute = false;
    if (!music->isPlaying() && music->clip) music->Play();
}

void SoundManager::MuteSound() {
    MuteAndStop(soundeffect.Get());
    MuteAndStop(popupSounds.Get());
    MuteAndStop(loopingSounds.Get());
}

void SoundManager::UnMuteSound() {
    if (Paused()) return;
    Unmute(soundeffect.Get());
    Unmute(popupSounds.Get());
    Unmute(loopingSounds.Get());
}

void SoundManager::MuteSoundAndMusicOtherThanPopup() {
    // Music is stopped here, not just muted, so its counterpart below has to call Play again and
    // the track does not simply carry on.
    MuteAndStop(backgroundMusic.Get());
    MuteAndStop(soundeffect.Get());
    MuteAndStop(loopingSounds.Get());
}

void SoundManager::UnmuteSoundAndMusicOtherThanPopup() {
    AudioSource* music = backgroundMusic.Get();
    if (UserPrefs::isMusic && music && music->mute) {
        music->mute = false;
        if (!music->isPlaying() && music->clip) music->Play();
    }
    if (UserPrefs::isSound) {
        Unmute(soundeffect.Get());
        Unmute(loopingSounds.Get());
    }
}

void SoundManager::SetSoundState() {
    if (UserPrefs::isMusic) UnMuteMusic();
    else MuteMusic();
    if (UserPrefs::isSound) UnMuteSound();
    else MuteSound();
}

// True brings the music back and false mutes it; the effect sources are not touched. With the
// music setting off there is nothing to do, since the music must stay muted.
void SoundManager::StartStopBgSoundForAd(bool value) {
    if (!UserPrefs::isMusic) return;
    if (value) UnMuteMusic();
    else MuteMusic();
}

void SoundManager::ToggleSound() {
    // The setting is flipped first, so the branches below act on the new value.
    UserPrefs::isSound = !UserPrefs::isSound;
    if (!UserPrefs::isSound) {
        LogDesign("Settings:SoundOff");
        MuteSound();
    } else {
        LogDesign("Settings:SoundOn");
        UnMuteSound();
    }
    UserPrefs::Save();
}

void SoundManager::ToggleMusic() {
    UserPrefs::isMusic = !UserPrefs::isMusic;
    if (!UserPrefs::isMusic) {
        LogDesign("Settings:MusicOff");
        MuteMusic();
    } else {
        LogDesign("Settings:MusicOn");
        UnMuteMusic();
    }
    UserPrefs::Save();
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    if (!UserPrefs::isSound || !clip) return;
    AudioSource* player = nullptr;
    // Takes the first idle player and adds one only when all are busy: with two players both
    // sounding, a third sound creates the third player. Entries whose source is gone are skipped.
    for (auto& p : soundPool)
        if (AudioSource* s = p.Get(); s && !s->isPlaying()) {
            player = s;
            break;
        }
    if (!player) {
        engine::GameObject* go = engine::World::Current()->CreateObject("SoundPlayer", transform());
        player = go->AddComponent<AudioSource>();
        soundPool.emplace_back(player);
    }
    player->clip = clip;
    // A reused player still holds the loop flag of its last sound, so it is set every time.
    player->loop = loop;
    player->mute = false;
    player->Play();
}

void SoundManager::PlaySound(const std::string& soundName, bool loop) {
    auto it = match3NameToSound.find(soundName);
    if (it != match3NameToSound.end()) PlaySound(it->second, loop);
}

void SoundManager::StopSound(const std::string& soundName) {
    // The search does not end at the first match, because the same clip may be sounding on several
    // players.
    for (auto& p : soundPool)
        if (AudioSource* s = p.Get(); s && s->clip && s->clip->name() == soundName && s->isPlaying()) {
            s->Stop();
            s->loop = false;
        }
}

void SoundManager::AddSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& soundsToAdd) {
    // Clips are keyed by name, so a later clip with the same name replaces the earlier one.
    for (const auto& clip : soundsToAdd)
        if (clip) match3NameToSound[clip->name()] = clip;
}

void SoundManager::RemoveSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& soundsToAdd) {
    for (const auto& clip : soundsToAdd)
        if (clip) match3NameToSound.erase(clip->name());
}

void SoundManager::SetSoundEnabled(bool soundEnabled) {
    engine::Prefs::Engine().SetInt("sound_enabled", soundEnabled ? 1 : 0);
    engine::Prefs::Engine().Flush();
}

void SoundManager::SetMusicEnabled(bool musicEnabled) {
    engine::Prefs::Engine().SetInt("music_enabled", musicEnabled ? 1 : 0);
    engine::Prefs::Engine().Flush();
    if (!musicEnabled)
        if (AudioSource* kitMusic = bgMusic.Get()) kitMusic->mute = true;
}

void SoundManager::OnStateChangeAction(GameState state) {
    // A mode change can arrive before Start has built the list, and Find would then return
    // nothing.
    if (audioClipsNames.empty()) PrepareSoundList();
    switch (state) {
        case GameState::PAUSED:
        case GameState::LOADING:
            MuteSound();
            MuteMusic();
            return;
        // The unmute calls below ask Paused(), so currentState must already hold the new mode when
        // this runs; otherwise leaving PAUSED would stay silent.
        case GameState::GAMEPLAY:
            if (UserPrefs::isMusic) {
                UnMuteMusic();
                if (const SoundClip* s = Find(SoundNames::GAMEPLAYBG)) StartMusic(s->clip);
            }
            if (UserPrefs::isSound) UnMuteSound();
            return;
        default: break;
    }
    if (UserPrefs::isSound) UnMuteSound();
    if (UserPrefs::isMusic) UnMuteMusic();
    if (state == GameState::TASKCOMPLETE) {
        // The unmuting just above is still needed here: it frees the popup source, which PAUSED or
        // LOADING may have muted, before the other sources are silenced for the completion sound.
        MuteSoundAndMusicOtherThanPopup();
        if (UserPrefs::isSound)
            if (const SoundClip* s = Find(SoundNames::COMPLETION); s && s->clip)
                if (AudioSource* popup = popupSounds.Get()) popup->PlayOneShot(s->clip);
    } else if (state == GameState::MAINMENU && UserPrefs::isMusic) {
        const SoundClip* s = Find(SoundNames::MENUBG);
        AudioSource* music = backgroundMusic.Get();
        // Only a change of track is handled, so menu music already set as the clip is not
        // restarted when the menu is entered again.
        if (s && s->clip && music && music->clip != s->clip) StartMusic(s->clip);
    }
}

}  // namespace game
