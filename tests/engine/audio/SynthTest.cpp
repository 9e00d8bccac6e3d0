// The synthesiser: note names, tuning, determinism, trains and loops, and faulty entries.
#include <gtest/gtest.h>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthPrimitives.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

using engine::Synth;
using nlohmann::json;

TEST(SynthNotes, NamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    };
    // Equal temperament multiplies by the twelfth root of 2 for each semitone from A4. C4 is nine
    // semitones below, so 440 * 2^(-9/12) = 261.63. A#3 and Bb3 are two spellings of one pitch.
    const Case cases[] = {{"A4", 440.0f},  {"C4", 261.63f}, {"A#3", 233.08f}, {"Bb3", 233.08f},
                          {"E3", 164.81f}, {"C8", 4186.0f}, {"C0", 16.35f},   {"F#5", 739.99f}};
    for (const auto& c : cases) {
        auto f = engine::synth::NoteFrequency(c.name);
        ASSERT_TRUE(f) << c.name;
        // A tolerance of 0.1 percent is far below the 5.9 percent between neighbouring semitones,
        // so a note that is one step off can't pass.
        EXPECT_NEAR(*f, c.hz, c.hz * 0.001f) << c.name;
    }
    // Covers a letter past G, a missing octave, an octave of two digits or below zero, empty text,
    // trailing characters and a doubled sharp.
    for (const char* bad : {"H4", "C", "C#", "A10", "A-1", "", "a4x", "C##4"})
        EXPECT_FALSE(engine::synth::NoteFrequency(bad)) << bad;
}

TEST(SynthTuning, NotesSoundAtTheirPitch) {
    struct Case {
        json entry;
        double hz;
    };
    // Each entry sounds a single pitch, so the measured pitch has one clear answer. The hum is
    // given only its first harmonic for the same reason.
    const Case cases[] = {
        {{{"name", "sine"}, {"kind", "melody"}, {"wave", "sine"}, {"tempo", 60}, {"notes", {"A4"}}}, 440.0},
        {{{"name", "square"}, {"kind", "melody"}, {"wave", "square"}, {"tempo", 60}, {"notes", {"C5"}}}, 523.25},
        // A plucked string's pitch is set by its delay line's length.
        {{{"name", "pluck-a3"}, {"kind", "pluck"}, {"notes", {"A3"}}}, 220.0},
        {{{"name", "pluck-e4"}, {"kind", "pluck"}, {"notes", {"E4"}}}, 329.63},
        {{{"name", "hum"}, {"kind", "hum"}, {"duration", 1.0}, {"tone", {{"freq", 150}, {"harmonics", {1}}}}}, 150.0},
    };
    for (const auto& c : cases) {
        auto clip = Synth::Render(c.entry);
        ASSERT_TRUE(clip) << c.entry.dump();
        // The pitch is measured from the finished samples and may be off by 1 percent. For A4 that
        // is 4.4 Hz, while the next semitone lies 26 Hz away, so a wrong note or octave still
        // fails.
        EXPECT_NEAR(audio_test::PitchOf(clip->pcm(), clip->frequency()), c.hz, c.hz * 0.01) << c.entry.dump();
    }
}

TEST(SynthRender, SameEntrySameSamplesAndSeedChangesNoise) {
    const json entry = {{"name", "hiss"}, {"kind", "noise"}, {"duration", 0.2}};
    // Noise is the hard case for repeatability. Two renders of the same entry must agree sample
    // for sample, so its random numbers can't depend on earlier renders.
    auto a = Synth::Render(entry), b = Synth::Render(entry);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pcm(), b->pcm());
    json seeded = entry;
    // Only the seed differs from the first entry, so any change in the samples comes from it.
    seeded["seed"] = 1234;
    auto c = Synth::Render(seeded);
    ASSERT_TRUE(c);
    EXPECT_NE(a->pcm(), c->pcm());
}

TEST(SynthRender, OutputIsPcm16At44kMonoAtTheAskedPeak) {
    auto clip = Synth::Render({{"name", "p"}, {"kind", "pop"}, {"gain", 0.5}});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    int peak = 0;
    for (auto v : clip->pcm()) peak = std::max(peak, std::abs(int(v)));
    // The gain sets the peak of the finished clip: 0.5 * 32767 is 16383.5, with 2 steps allowed
    // for rounding.
    EXPECT_NEAR(peak, 0.5 * 32767, 2);
}

TEST(SynthRender, TrainsAndLoopsHaveTheirRhythmicLength) {
    struct Case {
        json entry;
        // Expected length of the whole clip in seconds, with repeats and tails included.
        double seconds;
        bool loopable;
    };
    // The first train starts its third click at 0.4 s and ends 0.03 s later, at 0.43 s. With
    // slowdown 2 the gaps grow from 0.1 to 0.2 s, so the last click starts at 0.3 s and ends at
    // 0.31 s. Four beats at tempo 120 take 2 s, and two bars of 3 beats take 3 s. The music entry
    // is loopable without asking for it.
    const Case cases[] = {
        // A train lasts until its last event has rung out.
        {{{"name", "t"}, {"kind", "click"}, {"duration", 0.03}, {"repeat", 3}, {"interval", 0.2}}, 0.43, false},
        // A looping train is exactly its intervals long; the last tail wraps into the start.
        {{{"name", "l"}, {"kind", "click"}, {"duration", 0.03}, {"repeat", 4}, {"interval", 0.25}, {"loop", true}},
         1.0,
         true},
        {{{"name", "s"}, {"kind", "click"}, {"duration", 0.01}, {"repeat", 3}, {"interval", 0.1}, {"slowdown", 2.0}},
         0.31,
         false},
        {{{"name", "h"}, {"kind", "machine"}, {"duration", 1.5}, {"loop", true}}, 1.5, true},
        {{{"name", "m"}, {"kind", "melody"}, {"tempo", 120}, {"notes", {"C5", "E5", "G5", "C6"}}, {"loop", true}},
         2.0,
         true},
        {{{"name", "b"},
          {"kind", "music"},
          {"tempo", 120},
          {"beatsPerBar", 3},
          {"chords", {"C4+E4+G4", "F4+A4+C5"}},
          {"pad", json::object()}},
         3.0,
         true},
    };
    for (const auto& c : cases) {
        auto clip = Synth::Render(c.entry);
        ASSERT_TRUE(clip) << c.entry.dump();
        // Compared in samples, with one sample allowed for rounding: 0.43 s is 18963 samples.
        EXPECT_NEAR(clip->samples(), c.seconds * 44100, 1.0) << c.entry.dump();
        EXPECT_EQ(clip->loopable(), c.loopable) << c.entry.dump();
    }
}

TEST(SynthRender, LoopedTextureRunsOnWithoutASeam) {
    for (const char* kind : {"machine", "water"}) {
        // Both kinds get the same tone as well as their noise, so the loop has to close for the
        // steady part and the random part alike.
        auto clip = Synth::Render({{"name", "x"},
                                   {"kind", kind},
                                   {"duration", 1.0},
                                   {"loop", true},
                                   {"tone", {{"freq", 97}, {"harmonics", {1, 0.5}}}}});
        ASSERT_TRUE(clip);
        const auto& s = clip->pcm();
        int maxStep = 0;
        // Looks only at neighbours inside the clip. The jump from the end back to the start is
        // left out, because it is what gets judged against this maximum.
        for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep) << kind;
    }
}

TEST(SynthErrors, FaultyEntryGivesNothingAndOneLineNamingIt) {
    struct Case {
        json entry;
        // Part of the message that the one logged error must contain.
        const char* fragment;
    };
    const Case cases[] = {
        {{{"kind", "click"}}, "has no name"},
        {{{"name", "A"}}, "A.kind: missing"},
        {{{"name", "B"}, {"kind", "banjo"}}, "unknown kind \"banjo\""},
        {{{"name", "C"}, {"kind", "melody"}, {"notes", {"H4"}}}, "unknown note \"H4\""},
        {{{"name", "D"}, {"kind", "melody"}, {"notes", {"A4"}}, {"tempo", "fast"}}, "D.tempo: expected a number"},
        {{{"name", "E"}, {"kind", "click"}, {"repeat", 3}}, "E.interval"},
        {{{"name", "F"}, {"kind", "pop"}, {"gain", 2}}, "F.gain"},
        {{{"name", "G"}, {"kind", "music"}, {"chords", json::array()}}, "G.chords"},
        {{{"name", "H"}, {"kind", "music"}, {"chords", {"C4"}}, {"bass", {{"pattern", {5}}}}}, "H.bass.pattern"},
        {{{"name", "I"}, {"kind", "pluck"}, {"notes", json::array({json::array({"A4", -1})})}},
         "I.notes: beats must be above 0"},
        {{{"name", "J"}, {"kind", "whoosh"}, {"duration", 0}}, "J.duration"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the counts below belong to this entry alone.
        hwtest::LogCapture log;
        EXPECT_EQ(Synth::Render(c.entry), nullptr) << c.entry.dump();
        // Exactly one error is expected. Rendering has to stop at the first fault, without further
        // messages that follow from it.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Joined();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.fragment), 1) << c.fragment << " in " << log.Joined();
    }
}
