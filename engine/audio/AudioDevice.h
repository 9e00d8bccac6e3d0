// The process's one connection to the sound card, through SDL_mixer. It opens on first use and
// closes when the world is torn down. With no device — a headless run, SDL_AUDIODRIVER=dummy, or
// no card at all — it stays closed, writes one warning line for that session and every call
// becomes a no-op, so the game runs the same, only silent.
#pragma once

namespace engine {

class AudioClip;

class AudioDevice {
public:
    // True when the mixer is open; the first call of a session decides (and warns when silent).
    static bool Open();
    static bool IsOpen();
    static void Close();
    // SDL's dummy driver counts as "no device" unless this is set (tests of the mixer path).
    static void SetAllowDummyDriver(bool allow);

    // A mixer channel now playing the clip, or -1 (silent, or every channel busy).
    static int Play(const AudioClip& clip, bool loop, float volume);
    // The channel calls act only while the channel still plays this clip: once a sound has ended,
    // its channel may already belong to another one.
    static bool IsPlaying(int channel, const AudioClip& clip);
    static void SetVolume(int channel, const AudioClip& clip, float volume);
    static void Halt(int channel, const AudioClip& clip);
    static void Pause(int channel, const AudioClip& clip);
    static void Resume(int channel, const AudioClip& clip);

    // Drops the mixer's copy of a clip that is going away.
    static void ForgetClip(const AudioClip* clip);
};

}  // namespace engine
