// --check-content: the shipped content passes; each kind of fault in a copy of it is reported on
// one line that names the row or field, and the result is non-zero.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/GameEntry.h"
#include "game/content/ContentCheck.h"
#include "tests/support/game/ContentDatabaseFixture.h"

namespace {
using content_test::Exec;
using content_test::Scalar;

// Runs the content check on private copies of the shipped database and configuration, breaks one
// thing at a time and reads the report. Set-up copies both files into the test's own directory, so
// edits never reach the shipped ones; SQL damages the database, and a parse, edit and rewrite
// damages the JSON. The report text and its result code are then compared with what the damage
// should cause. Two tests go through the asset roots instead of explicit paths, to cover the way
// the program itself finds its files.
const std::filesystem::path kShippedDb = std::filesystem::path(HW_BINARY_DIR) / "assets" / "Orrindale.db";
const std::filesystem::path kShippedConfig =
    std::filesystem::path(HW_SOURCE_DIR) / "assets" / "Configurations" / "GameData.json";

class ContentCheckTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal assertion here stops the test before the copy below could throw on a missing
        // file.
        ASSERT_TRUE(std::filesystem::exists(kShippedDb)) << "build the content_db target first";
        db = dir.Path() / "Orrindale.db";
        config = dir.Path() / "GameData.json";
        std::filesystem::copy_file(kShippedDb, db);
        std::filesystem::copy_file(kShippedConfig, config);
    }
    std::string Check(int* code = nullptr) {
        std::ostringstream out;
        const int result = game::WriteContentReport(game::CheckContentFiles(db, config), out);
        // The code is optional, for tests that look only at the text.
        if (code) *code = result;
        return out.str();
    }
    // The default condition is true for every row, so the lowest Id is returned. It comes back as
    // text and can be joined straight into SQL or an expected message.
    std::string AnyActivityId(const std::string& where = "1 = 1") {
        return Scalar(db, "SELECT Id FROM Activities WHERE " + where + " ORDER BY Id LIMIT 1");
    }
    // The file is parsed completely before it is reopened and truncated, so the edit works on the
    // whole document and the result is still valid JSON.
    void EditConfig(const std::function<void(nlohmann::json&)>& edit) {
        std::ifstream in(config);
        nlohmann::json j = nlohmann::json::parse(in);
        edit(j);
        std::ofstream(config, std::ios::trunc) << j.dump(2);
    }
    // Counts newline characters, so a last line without one would not be counted.
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    std::filesystem::path db, config;
};

TEST_F(ContentCheckTest, TheShippedContentPasses) {
    int code = -1;
    const std::string out = Check(&code);
    EXPECT_EQ(code, 0) << out;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(out.rfind("Content OK: ", 0), 0u) << out;
    EXPECT_EQ(Lines(out), 1);
}

TEST_F(ContentCheckTest, TheShippedContentPassesThroughTheAssetRoots) {
    std::ostringstream out;
    EXPECT_EQ(game::CheckContent(out), 0) << out.str();
}

TEST_F(ContentCheckTest, APrerequisiteThatPointsNowhereNamesTheRow) {
    const std::string id = AnyActivityId();
    Exec(db, "UPDATE Activities SET DependingActivityId = 9999 WHERE Id = " + id);
    int code = 0;
    const std::string out = Check(&code);
    EXPECT_NE(code, 0);
    // The space after the Id matters: without it, a search for row 1 would also be satisfied by
    // row 12.
    EXPECT_NE(out.find("Activities row Id=" + id + " "), std::string::npos) << out;
    EXPECT_NE(out.find("DependingActivityId 9999 names no activity"), std::string::npos) << out;
    EXPECT_EQ(Lines(out), 2) << out;  // the problem and the count
}

TEST_F(ContentCheckTest, ThroughTheAssetRootsACopyWithABrokenPrerequisiteFails) {
    const std::string id = AnyActivityId();
    Exec(db, "UPDATE Activities SET DependingActivityId = 9999 WHERE Id = " + id);
    // The asset root is global state, so it is cleared again at the end; otherwise later tests
    // would look in this directory.
    engine::Paths::SetAssetRoot(dir.Path());
    std::ostringstream out;
    EXPECT_EQ(game::CheckContent(out), 1);
    EXPECT_NE(out.str().find("Activities row Id=" + id), std::string::npos) << out.str();
    engine::Paths::SetAssetRoot({});
}

// One way to damage the database, with the text that must show up in the report.
struct Fault {
    const char* name;
    std::string sql;       // applied to the copy (constraint checks off)
    const char* expected;  // a fragment of the one line that reports it
};

class ContentFaultTest : public ContentCheckTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ContentFaultTest, IsReportedOnOneLine) {
    Exec(db, "PRAGMA ignore_check_constraints = ON; " + GetParam().sql);
    int code = 0;
    const std::string out = Check(&code);
    EXPECT_EQ(code, 1);
    // Only the fragment is required, so a fault that touches several rows may produce further
    // lines.
    EXPECT_NE(out.find(GetParam().expected), std::string::npos) << out;
}

// Subqueries pick the rows, so the cases do not depend on particular Ids: with Ids 3, 7 and 9
// these give 3 and 7.
const std::string kFirst = "(SELECT MIN(Id) FROM Activities)";
const std::string kSecond = "(SELECT MIN(Id) FROM Activities WHERE Id > (SELECT MIN(Id) FROM Activities))";

// The cycle case needs both updates: with Ids 3 and 7, row 3 depends on 7 and row 7 on 3, while
// neither names itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentFaultTest,
    ::testing::Values(
        Fault{"Category", "UPDATE Activities SET ActivityType = 5 WHERE Id = " + kFirst,
              "ActivityType 5 is not 0, 1 or 2"},
        Fault{"FamilyMember", "UPDATE Activities SET FamilyMember = 4 WHERE Id = " + kFirst,
              "FamilyMember 4 is not 0 to 3"},
        Fault{"SelfPrerequisite", "UPDATE Activities SET DependingActivityId = Id WHERE Id = " + kFirst,
              "names the activity itself"},
        Fault{"PrerequisiteCycle",
              "UPDATE Activities SET DependingActivityId = " + kSecond + " WHERE Id = " + kFirst +
                  "; UPDATE Activities SET DependingActivityId = " + kFirst + " WHERE Id = " + kSecond,
              "lead back to it"},
        Fault{"EventOfActivity", "UPDATE Activities SET EventId = 777 WHERE Id = " + kFirst,
              "EventId 777 names no event"},
        Fault{"NegativeEventTime", "UPDATE Events SET EventTime = -2 WHERE Id = (SELECT MIN(Id) FROM Events)",
              "EventTime -2 is negative"},
        Fault{"EventActivity", "UPDATE Events SET ActivityId = 4242 WHERE Id = (SELECT MIN(Id) FROM Events)",
              "ActivityId 4242 names no activity"},
        Fault{"EventPrerequisite",
              "UPDATE Events SET DependingActivityId = 4343 WHERE Id = (SELECT MIN(Id) FROM Events)",
              "DependingActivityId 4343 names no activity"},
        Fault{"DetailOwner",
              "UPDATE ActivitiesDetail SET ActivityId = 5151 WHERE Id = (SELECT MIN(Id) FROM ActivitiesDetail)",
              "ActivitiesDetail row Id="},
        Fault{"NegativeIcon", "UPDATE Jobs SET IconIndex = -1 WHERE Id = (SELECT MIN(Id) FROM Jobs)",
              "IconIndex -1 is negative"},
        Fault{"MissingTable", "DROP TABLE Jobs", "Table Jobs: missing"},
        Fault{"MissingColumn", "ALTER TABLE Events DROP COLUMN SmallIconIndex", "column SmallIconIndex is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentCheckTest, ARepeatedCompletionTextKeyIsReported) {
    EditConfig([](nlohmann::json& j) {
        auto& texts = j["configuration"]["completionText"];
        // The first entry is appended again unchanged, so its key occurs twice.
        texts.push_back(texts[0]);
    });
    const std::string out = Check();
    EXPECT_NE(out.find("duplicate key"), std::string::npos) << out;
}

TEST_F(ContentCheckTest, AnActivityWithoutACompletionTextIsReported) {
    const std::string name = Scalar(db, "SELECT ActivityName FROM Activities ORDER BY Id LIMIT 1");
    EditConfig([&](nlohmann::json& j) {
        auto& texts = j["configuration"]["completionText"];
        // The entry is renamed and not removed, which tests two things at once: the activity loses
        // its text, and a key that matches no activity is left over.
        for (auto& t : texts)
            if (t["key"] == name) t["key"] = "Nobody does this";
    });
    const std::string out = Check();
    EXPECT_NE(out.find("(\"" + name + "\"): no completionText entry"), std::string::npos) << out;
    EXPECT_EQ(out.find("Nobody does this"), std::string::npos) << out;  // keys may name choices too
}

TEST_F(ContentCheckTest, UnusableConfigurationValuesNameTheirField) {
    // One value has the wrong type, the other the right type but a value out of range. Both must
    // be reported in a single run, so the check may not stop at the first.
    EditConfig([](nlohmann::json& j) {
        j["configuration"]["maxEnergy"] = "fifty";
        j["configuration"]["xpTarget"] = 0;
    });
    const std::string out = Check();
    EXPECT_NE(out.find("GameData.configuration.maxEnergy"), std::string::npos) << out;
    EXPECT_NE(out.find("GameData.configuration.xpTarget: must be above 0"), std::string::npos) << out;
}

TEST_F(ContentCheckTest, UnreadableFilesAreOneLineEach) {
    // The temporary streams close at the end of their statements, so the contents are on disk
    // before the check opens the files.
    std::ofstream(config, std::ios::trunc) << "{ not json";
    std::ofstream(db, std::ios::trunc) << "not a database";
    int code = 0;
    const std::string out = Check(&code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("not an SQLite database"), std::string::npos) << out;
    EXPECT_NE(out.find("not valid JSON"), std::string::npos) << out;
    // One line for each file and one for the count; an unreadable database must not also produce a
    // line for every table it lacks.
    EXPECT_EQ(Lines(out), 3) << out;
}

TEST_F(ContentCheckTest, TheCheckNeverChangesTheDatabase) {
    const auto before = std::filesystem::last_write_time(db);
    // The sum backs up the timestamp, which could miss a write made within the file system's time
    // resolution.
    const std::string count = Scalar(db, "SELECT SUM(CompletionCount) FROM Activities");
    Check();
    EXPECT_EQ(std::filesystem::last_write_time(db), before);
    EXPECT_EQ(Scalar(db, "SELECT SUM(CompletionCount) FROM Activities"), count);
}

}  // namespace
