// Typed reads and writes, defaults, type mismatches and when a flush writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <variant>

#include "engine/storage/PrefsStore.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::PrefsStore;
using hwtest::LogCapture;
using hwtest::TempDir;

namespace {

using Value = std::variant<bool, std::int32_t, std::string>;

// A key with a typed value. The alternative held by the variant decides which setter and getter
// the helpers below use.
struct Entry {
    std::string key;
    Value value;
};

// A variant holds one alternative at a time, so exactly one of the three branches runs.
void Set(PrefsStore& store, const Entry& e) {
    if (auto b = std::get_if<bool>(&e.value)) store.SetBool(e.key, *b);
    if (auto i = std::get_if<std::int32_t>(&e.value)) store.SetInt(e.key, *i);
    if (auto s = std::get_if<std::string>(&e.value)) store.SetString(e.key, *s);
}

// Reads the key back with the getter of the value's own type and a default that differs from it.
Value Get(const PrefsStore& store, const Entry& e) {
    // The default is made to differ from the expected value: the opposite bool, 1 for 0 and 0 for
    // other numbers, or the text with a "?" added. A lost key or a wrong type therefore cannot
    // pass for a correct read.
    if (auto b = std::get_if<bool>(&e.value)) return store.GetBool(e.key, !*b);
    if (auto i = std::get_if<std::int32_t>(&e.value)) return store.GetInt(e.key, *i == 0 ? 1 : 0);
    return store.GetString(e.key, std::get<std::string>(e.value) + "?");
}

// False, 0 and the empty text are easily confused with "not set", and the two limits would show a
// lost sign or range. The quoted and unicode entries need escaping or several bytes per character.
// Texts are wrapped in std::string because a bare literal could turn into a bool under older
// std::variant rules.
const std::vector<Entry> kEntries = {
    {"isMusic", true},
    {"isFirstlaunch", false},
    {"coins", std::int32_t{0}},
    {"energy", std::int32_t{42}},
    {"lowest", std::numeric_limits<std::int32_t>::min()},
    {"highest", std::numeric_limits<std::int32_t>::max()},
    {"currentGameVersion", std::string("-1")},
    {"empty", std::string()},
    {"lastActiveTime", std::string("2026-12-23T10:00:00")},
    {"quoted", std::string("say \"hi\"\\ \n\ttab")},
    {"unicode", std::string("Tavi\xE2\x80\x99s tea \xE2\x98\x95 \xF0\x9F\x8F\xA0")},
    {"Sofa2", true},
    {"Dress3", false},
};

}  // namespace

TEST(PrefsStore, EveryTypeRoundTripsThroughTheFile) {
    TempDir dir;
    auto file = dir / "prefs.json";
    {
        // The inner scope ends the first store before the file is opened again, so the second one
        // can only know what was written.
        PrefsStore store(file);
        for (const auto& e : kEntries) Set(store, e);
        for (const auto& e : kEntries) EXPECT_EQ(Get(store, e), e.value) << e.key << " in memory";
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore reopened(file);
    for (const auto& e : kEntries) {
        EXPECT_TRUE(reopened.HasKey(e.key)) << e.key;
        EXPECT_EQ(Get(reopened, e), e.value) << e.key << " after reopening";
    }
}

TEST(PrefsStore, AbsentKeysReadAsTheDefault) {
    TempDir dir;
    PrefsStore store(dir / "prefs.json");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 250), 250);
    // The second read uses another default, which shows that the first one was not stored along
    // the way.
    EXPECT_EQ(store.GetInt("coins", -7), -7);
    EXPECT_TRUE(store.GetBool("showRateUs", true));
    EXPECT_FALSE(store.GetBool("showRateUs", false));
    EXPECT_EQ(store.GetString("currentGameVersion", "-1"), "-1");
    // Reading never creates the key.
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.IsDirty());
}

TEST(PrefsStore, AValueOfAnotherTypeReadsAsTheDefault) {
    TempDir dir;
    auto file = dir / "prefs.json";
    // As a hand-edited or older file might hold them.
    hwtest::WriteFile(file, R"({"b": true, "i": 7, "s": "7", "big": 1099511627776, "huge": 18446744073709551615,
        "min": -2147483648, "max": 2147483647, "tooLow": -2147483649, "f": 1.5, "whole": 2.0, "n": null, "a": [1],
        "o": {"x": 1}})");
    LogCapture log;
    PrefsStore store(file);
    ASSERT_TRUE(log.Errors().empty());

    struct Case {
        const char* key;
        std::int32_t asInt;
        bool asBool;
        std::string asString;
    };
    // Defaults used below: int -1, bool false, text "d".
    const Case cases[] = {
        {"b", -1, true, "d"},
        {"i", 7, false, "d"},
        {"s", -1, false, "7"},
        {"big", -1, false, "d"},
        {"huge", -1, false, "d"},
        {"min", std::numeric_limits<std::int32_t>::min(), false, "d"},
        {"max", std::numeric_limits<std::int32_t>::max(), false, "d"},
        {"tooLow", -1, false, "d"},
        {"f", -1, false, "d"},
        {"whole", -1, false, "d"},
        {"n", -1, false, "d"},
        {"a", -1, false, "d"},
        {"o", -1, false, "d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store.GetBool(c.key, false), c.asBool) << c.key;
        EXPECT_EQ(store.GetString(c.key, "d"), c.asString) << c.key;
        EXPECT_TRUE(store.HasKey(c.key)) << c.key;
    }

    // Values the store does not understand are kept when it saves.
    store.SetInt("i", 8);
    ASSERT_TRUE(store.Flush());
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("i", -1), 8);
    EXPECT_TRUE(reopened.HasKey("a"));
    EXPECT_TRUE(reopened.HasKey("o"));
}

TEST(PrefsStore, ChangingTheTypeOfAKeyReplacesTheValue) {
    PrefsStore store;
    store.SetInt("Hair", 3);
    store.SetBool("Hair", true);
    // The int is gone and the bool is not read as 1, so the default comes back. A key holds one
    // value, not one for each type.
    EXPECT_EQ(store.GetInt("Hair", -1), -1);
    EXPECT_TRUE(store.GetBool("Hair", false));
    store.SetString("Hair", "3");
    EXPECT_FALSE(store.GetBool("Hair", false));
    EXPECT_EQ(store.GetString("Hair", ""), "3");
}

TEST(PrefsStore, OnlyRealChangesMakeTheStoreDirty) {
    struct Case {
        const char* name;
        void (*op)(PrefsStore&);
        bool dirty;
    };
    const Case cases[] = {
        {"same int", [](PrefsStore& s) { s.SetInt("a", 1); }, false},
        {"other int", [](PrefsStore& s) { s.SetInt("a", 2); }, true},
        {"int key set as bool", [](PrefsStore& s) { s.SetBool("a", true); }, true},
        {"same bool", [](PrefsStore& s) { s.SetBool("b", true); }, false},
        {"other bool", [](PrefsStore& s) { s.SetBool("b", false); }, true},
        {"same text", [](PrefsStore& s) { s.SetString("s", "x"); }, false},
        {"other text", [](PrefsStore& s) { s.SetString("s", "y"); }, true},
        {"new key", [](PrefsStore& s) { s.SetInt("new", 0); }, true},
        {"delete absent key", [](PrefsStore& s) { s.DeleteKey("zz"); }, false},
        {"delete key", [](PrefsStore& s) { s.DeleteKey("a"); }, true},
        {"delete all", [](PrefsStore& s) { s.DeleteAll(); }, true},
        {"read",
         [](PrefsStore& s) {
             (void)s.GetInt("a", 0);
             (void)s.HasKey("zz");
         },
         false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto file = dir / "prefs.json";
        PrefsStore store(file);
        store.SetInt("a", 1);
        store.SetBool("b", true);
        store.SetString("s", "x");
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());

        // With the file gone, a flush that writes shows itself by bringing the file back.
        std::filesystem::remove(file);
        c.op(store);
        EXPECT_EQ(store.IsDirty(), c.dirty) << c.name;
        EXPECT_TRUE(store.Flush()) << c.name;
        EXPECT_EQ(std::filesystem::exists(file), c.dirty) << c.name;
        EXPECT_FALSE(store.IsDirty()) << c.name;
    }
}

TEST(PrefsStore, DeletedKeysStayDeletedAfterReopening) {
    TempDir dir;
    auto file = dir / "prefs.json";
    PrefsStore store(file);
    store.SetInt("coins", 5);
    store.SetInt("gems", 2);
    store.DeleteKey("coins");
    ASSERT_TRUE(store.Flush());
    {
        // This store only lives inside the braces, so it is gone before the first one writes the
        // file again.
        PrefsStore reopened(file);
        EXPECT_FALSE(reopened.HasKey("coins"));
        EXPECT_EQ(reopened.GetInt("gems", 0), 2);
    }
    // Deleting the last keys is a change like any other: the flush has to write an empty save over
    // the old one, or gems would come back.
    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
    PrefsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("gems"));
}

TEST(PrefsStore, AMemoryOnlyStoreKeepsValuesAndWritesNothing) {
    TempDir dir;
    PrefsStore store;
    store.SetInt("coins", 9);
    EXPECT_TRUE(store.IsDirty());
    // The flush succeeds and clears the dirty flag without a file, and the values stay readable
    // afterwards.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetInt("coins", 0), 9);
    EXPECT_TRUE(store.File().empty());
}

TEST(PrefsStore, TextThatIsNotUtf8IsRefused) {
    PrefsStore store;
    LogCapture log;
    // Each text breaks UTF-8 in its own way: a byte that never occurs, a sequence cut off after
    // its first byte, an overlong form, a surrogate, and a code point beyond the last valid one.
    // Checking only for stray high bytes would miss some of these.
    const std::string bad[] = {"\xFF", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const auto& text : bad) {
        store.SetString("name", text);
        EXPECT_FALSE(store.HasKey("name")) << "bytes of length " << text.size();
    }
    // Each refused text leaves one error, five in all. The bad key below comes after this count
    // and is not part of it.
    EXPECT_EQ(log.Errors().size(), std::size(bad));
    store.SetInt("\xFF", 1);
    EXPECT_FALSE(store.HasKey("\xFF"));
    // Refused writes leave nothing to save, so the store stays clean.
    EXPECT_FALSE(store.IsDirty());
}

TEST(PrefsStore, AFailedFlushSaysSoAndKeepsTheChangesPending) {
    TempDir dir;
    auto blocker = dir / "not-a-folder";
    hwtest::WriteFile(blocker, "x");
    LogCapture log;
    PrefsStore store(blocker / "prefs.json");
    store.SetInt("coins", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("could not save preferences"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(store.GetInt("coins", 0), 3);
}

TEST(PrefsStore, OpeningAnotherFileDropsUnflushedValues) {
    TempDir dir;
    PrefsStore store(dir / "a.json");
    store.SetInt("coins", 3);
    ASSERT_TRUE(store.Flush());
    store.SetInt("coins", 4);
    // Unlike Prefs::Open, which saves the old stores first, opening another file on a PrefsStore
    // discards what is pending. Callers that want to keep changes have to flush before this call.
    store.Open(dir / "b.json");
    EXPECT_FALSE(store.HasKey("coins"));
    store.Open(dir / "a.json");
    // Reading 3 and not 4 proves that the pending value was not written to the first file either.
    EXPECT_EQ(store.GetInt("coins", 0), 3);
}
