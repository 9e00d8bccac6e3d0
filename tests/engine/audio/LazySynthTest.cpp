// Clips made lazily: the length worked out from an entry without synthesising matches what the
// synthesiser makes, for every entry of the shipped table and for the trains and loops whose
// length comes from their rhythm; a lazy clip renders once, the same samples as Render, on
// whichever thread asks first; a faulty entry is refused when measured, as when rendered; loading
// the bank without a sound card synthesises nothing.
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/storage/Assets.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

using nlohmann::json;

namespace {

// Gathers the table's clips and then seven written here. A table that fails to load adds nothing
// and raises no failure at this point; the caller's check on the count catches it.
std::vector<json> Entries() {
    std::vector<json> out;
    if (auto table = engine::Assets::LoadJson(engine::SoundBank::defaultTable))
        for (const auto& e : table->at("clips")) out.push_back(e);
    // Trains, loops and chords whose length the measuring must follow exactly.
    for (const char* text :
         {R"({"name": "T1", "kind": "click", "repeat": 5, "interval": 0.1, "slowdown": 1.3})",
          R"({"name": "T2", "kind": "pluck", "notes": ["C4+E4+G4", ["R", 2], "A4"], "strum": 0.03})",
          R"({"name": "T3", "kind": "chime", "notes": ["C6", "E6"], "loop": true})",
          R"({"name": "T4", "kind": "water", "duration": 1.3, "loop": true, "bubbles": {"rate": 20}})",
          R"({"name": "T5", "kind": "pop", "repeat": 10, "interval": 0.12, "jitter": 0.03, "loop": true})",
          R"({"name": "T6", "kind": "fanfare", "notes": ["C5", ["G5", 3]], "tempo": 90})",
          R"({"name": "T7", "kind": "music", "tempo": 100, "chords": ["C4+E4+G4", "F4+A4+C5"], "melody": ["C5", "D5"],
                "drums": {"hat": 0.5}})"})
        out.push_back(json::parse(text));
    return out;
}

TEST(LazySynth, MeasuredLengthsAreTheRenderedOnes) {
    hwtest::LogCapture log;
    const auto entries = Entries();
    // The seven entries written in Entries can't pass this alone. At least 34 more must come from
    // the table, so a table that didn't load stops the test here.
    ASSERT_GT(entries.size(), 40u);
    for (const json& e : entries) {
        SCOPED_TRACE(e.at("name").get<std::string>());
        const auto measured = engine::Synth::MeasureEntry(e);
        auto rendered = engine::Synth::Render(e);
        ASSERT_TRUE(measured);
        ASSERT_TRUE(rendered);
        EXPECT_EQ(measured->loop, rendered->loopable());
        // Random shifts move the last event of a one-shot train, so its end isn't known
        // beforehand. A looping train keeps its fixed length even with jitter: T5 is 10 intervals
        // of 0.12 s, which is 1.2 s or 52920 samples, so it goes to the exact comparison.
        const bool jitteredTrain = e.value("jitter", 0.0) > 0 && e.value("repeat", 1) > 1 && !e.value("loop", false);
        if (jitteredTrain) EXPECT_EQ(measured->samples, 0u) << "only the samples can tell";
        else EXPECT_EQ(measured->samples, rendered->samples());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

TEST(LazySynth, ALazyClipRendersOnceTheSameSamplesOnTheFirstThreadToAsk) {
    const json e = json::parse(R"({"name": "Bell", "kind": "chime", "notes": ["C6", "E6", "G6"]})");
    auto eager = engine::Synth::Render(e);
    auto lazy = engine::Synth::Lazy(e);
    ASSERT_TRUE(eager && lazy);
    EXPECT_FALSE(lazy->rendered());
    EXPECT_EQ(lazy->samples(), eager->samples()) << "the length is known before the samples";
    EXPECT_FLOAT_EQ(lazy->length(), eager->length());
    // Asked a second time because samples() and length() were called in between, and neither may
    // have set off the rendering.
    EXPECT_FALSE(lazy->rendered());
    std::vector<std::int16_t> fromThread;
    // Two threads ask for the samples at about the same time. This one copies them out, while the
    // test's own thread keeps a reference to the clip's data.
    std::thread t([&] { fromThread = lazy->pcm(); });
    const auto& here = lazy->pcm();
    // The join must come before the comparisons, since fromThread is written by the other thread
    // until then.
    t.join();
    EXPECT_TRUE(lazy->rendered());
    EXPECT_EQ(here, eager->pcm());
    EXPECT_EQ(fromThread, eager->pcm());

    const json jittered =
        json::parse(R"({"name": "Steps", "kind": "click", "repeat": 6, "interval": 0.1, "jitter": 0.02})");
    auto steps = engine::Synth::Lazy(jittered);
    ASSERT_TRUE(steps);
    // Measuring gives 0 for this train because it has jitter and no loop. The lazy clip therefore
    // has to make its samples to answer samples(), which the next line confirms.
    EXPECT_EQ(steps->samples(), engine::Synth::Render(jittered)->samples()) << "an unknown length renders when asked";
    EXPECT_TRUE(steps->rendered());
}

TEST(LazySynth, FaultyEntriesAreRefusedWhenMeasuredAsWhenRendered) {
    struct Case {
        const char* entry;
        // Text that the logged error must contain, here the name of the faulty key.
        const char* key;
    };
    const Case cases[] = {
        {R"({"name": "A", "kind": "hum", "tone": {"freq": 2}})", "freq"},
        {R"({"name": "B", "kind": "water", "bubbles": {"rate": 0}})", "rate"},
        {R"({"name": "C", "kind": "music", "tempo": 100, "chords": ["C4"], "arpeggio": {"step": 0.01}})", "step"},
        {R"({"name": "D", "kind": "click", "repeat": 3})", "interval"},
        {R"({"name": "E", "kind": "melody", "notes": ["H9"]})", "notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        hwtest::LogCapture log;
        const json e = json::parse(c.entry);
        // Measuring, making a lazy clip and rendering each have to refuse the entry by themselves.
        // Lazy in particular must fail now and not hand out a clip that fails later.
        EXPECT_FALSE(engine::Synth::MeasureEntry(e));
        EXPECT_FALSE(engine::Synth::Lazy(e));
        EXPECT_FALSE(engine::Synth::Render(e));
        // One error from each of the three calls above, so a call that fails silently or reports
        // twice breaks the count.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.key), 3) << log.Joined();
    }
}

TEST(LazySynth, LoadingTheBankWithoutASoundCardSynthesisesNothing) {
    // Starts from an empty bank, so that clips already rendered by an earlier test aren't met
    // here.
    engine::SoundBank::Clear();
    ASSERT_GT(engine::SoundBank::Load(), 40u);
    for (const auto& name : engine::SoundBank::Names()) {
        SCOPED_TRACE(name);
        // This check has to come before samples() is called on the same clip, because a clip of
        // unknown length renders when asked for it.
        EXPECT_FALSE(engine::SoundBank::Get(name)->rendered());
        EXPECT_GT(engine::SoundBank::Get(name)->samples(), 0u);
    }
    engine::SoundBank::Clear();
}

}  // namespace
