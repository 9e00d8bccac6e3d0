// The shipped sound table: every game sound has a clip, and every clip is audible, of the length
// its entry asks for, unclipped, and ends (or loops) without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/SoundBank.h"
#include "engine/core/Resources.h"
#include "engine/storage/Assets.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

using nlohmann::json;

namespace {

// The game's sound names (NONE excepted: it means "no sound").
const char* const kSoundNames[] = {"MENUBG",
                                   "GAMEPLAYBG",
                                   "COMPLETION",
                                   "LEVELFAILED",
                                   "BUTTONCLICK",
                                   "POPUP",
                                   "GUITAR1",
                                   "GUITAR2",
                                   "GUITAR3",
                                   "GUITAR4",
                                   "GUITAR5",
                                   "GUITAR6",
                                   "GUITAR7",
                                   "ACTIVITYCOMPLETE",
                                   "BICYCLEPEDALING",
                                   "BIRTHDAY",
                                   "BROOMSWEEPING",
                                   "COFFEEMACHINE",
                                   "DISHWASHER",
                                   "EFFECTBEFOREBATH",
                                   "ENERGYBARREFILL",
                                   "ENERGYDOWN",
                                   "ENERGYUP",
                                   "GARDENING",
                                   "SHOWER",
                                   "VACUUMCLEANER",
                                   "LOTTERYJACKPOT",
                                   "MEDITATESUCCESS",
                                   "NEWEVENT",
                                   "PIANO",
                                   "ROULETTESTART",
                                   "ROULETTELOOP",
                                   "ROULETTEEND",
                                   "SKIPPINGROPE",
                                   "SLOTMACHINEJACKPOT",
                                   "TREADMILL",
                                   "VICTORY",
                                   "WASHINGMACHINE",
                                   "CLAPPING",
                                   "CURRENCYPLACED",
                                   "CUSTOMIZATIONDONE",
                                   "ACTIVITYPROGRESS",
                                   "PARTYPOPPER",
                                   "TYPEWRITER",
                                   "SLOTMACHINELOOP",
                                   "LEVELUP"};

// What an entry asks for, worked out from the table itself.
struct Expected {
    double seconds = 0;  // 0: not fixed by the entry
    // Lower bound in seconds, used where the last note may ring on past its beats. At 0 the check
    // on it passes for any clip.
    double atLeast = 0;
};

// Works out the length from the entry's keys alone, without the synthesiser, so the two can be
// compared. The cases are tried in order and the first that fits wins: music by its bars, an even
// looping train by its intervals, a single sound by its duration, and notes by their beats.
Expected ExpectedLength(const json& e) {
    Expected x;
    const std::string kind = e.at("kind");
    const int repeat = e.value("repeat", 1);
    // Music counts as a loop even when its entry has no "loop" key.
    const bool loop = e.value("loop", false) || kind == "music";
    if (kind == "music") {
        // One bar for each chord. Four chords with the default 4 beats at the default tempo of 96
        // give 16 * 60 / 96 = 10 s.
        x.seconds = e.at("chords").size() * e.value("beatsPerBar", 4) * 60.0 / e.value("tempo", 96.0);
    } else if (repeat > 1 && loop && e.value("slowdown", 1.0) == 1.0) {
        // Holds only when the gaps are equal, hence the test on slowdown. Ten events 0.12 s apart
        // loop after 1.2 s, whatever the length of a single event.
        x.seconds = repeat * e.at("interval").get<double>();
    } else if (repeat == 1 && e.contains("duration")) {
        x.seconds = e.at("duration").get<double>();
    } else if (e.contains("notes") && e.contains("tempo")) {
        double beats = 0;
        // A note is either a plain name, worth one beat, or a pair of name and beats. ["C5",
        // ["G5", 3]] adds up to 4 beats.
        for (const auto& n : e.at("notes")) beats += n.is_array() ? n[1].get<double>() : 1.0;
        // At tempo 90 those 4 beats take 2.67 s. A one-shot may last longer while its last note
        // fades, so this is only a lower bound; a loop has to match it exactly.
        x.atLeast = beats * 60.0 / e.at("tempo").get<double>();
        if (loop) x.seconds = x.atLeast;
    }
    // An entry that fits none of the cases leaves both fields at 0, and is then checked only
    // against the general limits of 0.02 to 30 s.
    return x;
}

}  // namespace

TEST(SoundTable, HasAClipForEveryGameSound) {
    engine::SoundBank::Load();
    for (const char* name : kSoundNames) {
        EXPECT_TRUE(engine::SoundBank::Get(name)) << name;
        // Found by letter case ignored, and as an asset.
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        // The same clip is expected from both spellings, so letter case must not lead to a second
        // copy.
        EXPECT_EQ(engine::SoundBank::Get(lower), engine::SoundBank::Get(name)) << name;
        EXPECT_EQ(engine::Resources::LoadAsset<engine::AudioClip>(std::string("Sounds/") + name),
                  engine::SoundBank::Get(name));
    }
    EXPECT_EQ(engine::SoundBank::Get("NOSUCHSOUND"), nullptr);
    int music = 0;
    // Length stands in for the kind here: any clip longer than 10 s is counted as music.
    for (const auto& n : engine::SoundBank::Names()) music += engine::SoundBank::Get(n)->length() > 10 ? 1 : 0;
    EXPECT_GE(music, 1) << "at least one music loop";
}

TEST(SoundTable, EveryEntryRendersAudibleUnclippedAndOfItsLength) {
    auto table = engine::Assets::LoadJson(engine::SoundBank::defaultTable);
    ASSERT_TRUE(table);
    hwtest::LogCapture log;
    engine::SoundBank::Clear();
    // Load returns how many clips it took in. Equality with the table's size means that no entry
    // was refused or dropped as a duplicate.
    EXPECT_EQ(engine::SoundBank::Load(), table->at("clips").size());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();

    for (const auto& entry : table->at("clips")) {
        const std::string name = entry.at("name");
        SCOPED_TRACE(name);
        auto clip = engine::SoundBank::Get(name);
        ASSERT_TRUE(clip);
        // The samples are made here, on the first request, and not while the bank was loading.
        const auto& s = clip->pcm();
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(audio_test::Rms(s), 0.02);

        const Expected want = ExpectedLength(entry);
        if (want.seconds > 0) {
            // A tolerance of one and a half samples, about 34 microseconds, leaves room for
            // rounding seconds to whole samples.
            EXPECT_NEAR(clip->length(), want.seconds, 1.5 / 44100);
        }
        EXPECT_GE(clip->length() + 1.0 / 44100, want.atLeast);
        EXPECT_GE(clip->length(), 0.02);
        EXPECT_LE(clip->length(), 30.0);

        int peak = 0, maxStep = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Widened to int before abs, so that -32768 gives 32768 and doesn't overflow 16 bits.
            peak = std::max(peak, std::abs(int(s[i])));
            // Finds the largest jump between neighbouring samples, which is the measure for the
            // loop point below.
            if (i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        }
        // Touching full scale already counts as clipped, so the peak has to stay at 32766 or
        // lower.
        EXPECT_LT(peak, 32767) << "clipped";
        const bool loop = entry.value("loop", false) || entry.at("kind") == "music";
        EXPECT_EQ(clip->loopable(), loop);
        if (loop) {
            // When the clip repeats, its first sample follows its last. That jump may be no larger
            // than the largest one inside the clip, otherwise it would be heard as a click.
            EXPECT_LE(std::abs(s.back() - s.front()), maxStep) << "seam at the loop point";
        } else {
            // 64 is about 0.2 percent of full scale, low enough that stopping there makes no
            // audible step.
            EXPECT_LE(std::abs(int(s.back())), 64) << "one-shot must end in silence";
        }
    }
}

TEST(SoundTable, BrokenEntryIsLeftOutAndTheRestLoads) {
    hwtest::LogCapture log;
    // One good entry, one with text where a number belongs, and one whose name differs from the
    // first only in letter case. The last is well formed by itself and is refused purely as a
    // duplicate.
    const json table = {{"clips",
                         {{{"name", "GOOD"}, {"kind", "click"}},
                          {{"name", "BAD"}, {"kind", "click"}, {"freq", "high"}},
                          {{"name", "good"}, {"kind", "pop"}}}}};
    // The return value counts accepted clips, so the two refused entries must not show up in it.
    EXPECT_EQ(engine::SoundBank::LoadFromJson(table, "test-table"), 1u);
    EXPECT_TRUE(engine::SoundBank::Get("GOOD"));
    EXPECT_FALSE(engine::SoundBank::Get("BAD"));
    // The message names the entry and the key together, which lets someone editing the table find
    // the mistake.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "BAD.freq"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "listed twice"), 1);
    // A table must be an object holding "clips". A bare array loads nothing, and the error starts
    // with the source name passed as the second argument.
    EXPECT_EQ(engine::SoundBank::LoadFromJson(json::array(), "flat"), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "flat: expected"), 1);
    // Removes the test's own clips so that later tests don't find GOOD in the bank.
    engine::SoundBank::Clear();
}
