// All music and sound effects: named sounds from the sound list set up by the scene, the two
// player settings (effects, music), muting that follows the game's mode, and the small sound
// interface of the match-3 kit. The first manager survives scene loads; a later one removes
// itself. Its sources start muted; the settings are applied 0.4 s after start and on every mode
// change, and nothing is audible while the game is paused.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/Caller.h"
#include "game/core/GameState.h"
#include "game/core/SoundNames.h"

namespace game {

class SoundManager : public engine::Component {
public:
    struct SoundClip {
        SoundClip() = default;
        explicit SoundClip(SoundNames name) : name(name) {}
        SoundClip(SoundNames name, std::shared_ptr<engine::AudioClip> clip, SoundType type)
            : name(name), clip(std::move(clip)), type(type) {}
        SoundNames name = SoundNames::BUTTONCLICK;
        std::shared_ptr<engine::AudioClip> clip;
        SoundType type = SoundType::ONESHOT;
    };

    static inline engine::ClassSlot<SoundManager> Instance;

    engine::Ref<engine::AudioSource> backgroundMusic;
    engine::Ref<engine::AudioSource> soundeffect;
    engine::Ref<engine::AudioSource> popupSounds;
    engine::Ref<engine::AudioSource> loopingSounds;
    // The match-3 kit's background music, muted through the kit's own music setting.
    engine::Ref<engine::AudioSource> bgMusic;
    std::vector<SoundClip> clips;
    std::vector<std::string> audioClipsNames;
    std::vector<std::shared_ptr<engine::AudioClip>> match3Sounds;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> match3NameToSound;
    // Players for the match-3 kit's sounds, on child objects; grown on demand.
    std::vector<engine::Ref<engine::AudioSource>> soundPool;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;

    void PlaySoundEffects(SoundNames sound);
    void StopLoopingSound();
    void PlaySoundOnPopupSource(SoundNames sound);
    std::shared_ptr<engine::AudioClip> GetAudioClip(SoundNames name);
    void PlayCustomBgMusic(SoundNames name);
    void ChangeGameMusic(SoundNames menuOrGameplay);
    void MuteMusic();
    void UnMuteMusic();
    void MuteSound();
    void UnMuteSound();
    void MuteSoundAndMusicOtherThanPopup();
    void UnmuteSoundAndMusicOtherThanPopup();
    void SetSoundState();
    void StartStopBgSoundForAd(bool value);
    void ToggleSound();
    void ToggleMusic();

    // The match-3 kit's interface.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop = false);
    void PlaySound(const std::string& soundName, bool loop = false);
    void StopSound(const std::string& soundName);
    void AddSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& soundsToAdd);
    void RemoveSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& soundsToAdd);
    void SetSoundEnabled(bool soundEnabled);
    void SetMusicEnabled(bool musicEnabled);

    void OnStateChangeAction(GameState state);

private:
    void PrepareSoundList();
    const SoundClip* Find(SoundNames sound) const;
    // Makes clip the music and starts it unless that clip already plays.
    void StartMusic(const std::shared_ptr<engine::AudioClip>& clip);
    static bool Paused();

    engine::EventToken stateToken_ = 0;
};

// PlaySoundEffects on the registered manager; a missing manager is reported to the caller once.
void PlayEffect(SoundNames sound, Caller where = Caller::Here());

}  // namespace game
